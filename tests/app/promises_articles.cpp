// The article catalogue's entry window under the two promises (promises.h).
#include "common/core/db/db.h"
#include "promises.h"
#include "testenv.h"

namespace promises_articles {

using namespace dxtest::promises;

const bool added = addCases({
    {.window = "frmArtikal",
     .name = "the fixture's article",
     // The window opens on a new article; the exit shows the first one.
     .showStored = [](QWidget* w) { clickButton(w, "cmdIzlez"); },
     .changeElsewhere =
         [](const QSqlDatabase& other) {
           dx::exec(other, "UPDATE dArtikal SET artOpis = 'OD DRUG' WHERE artKluc = '123456789012345'");
         },
     .shown = [](QWidget* w) { return boxText(w, "txtKluc") + "|" + boxText(w, "txtIme1"); },
     .shownAfterChange = "123456789012345|OD DRUG",
     .type = [](QWidget* w) { setBoxText(w, "txtIme1", "TIPKANO"); },
     .shownTyped = "123456789012345|TIPKANO",
     .save = [](QWidget* w) { clickButton(w, "cmdPisi"); },
     .stored = [](const QSqlDatabase& db) { return dxtest::rows(db, "SELECT artKluc, artOpis FROM dArtikal"); },
     .storedAfterSave = {"123456789012345|TIPKANO"}},
});

}  // namespace promises_articles
