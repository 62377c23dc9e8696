// The period locks under the two promises (promises.h).
#include "common/core/db/db.h"
#include "promises.h"
#include "testenv.h"

namespace promises_access {

using namespace dxtest::promises;

QString period(QWidget* w) { return boxText(w, "txtMesec") + "/" + boxText(w, "txtGodina"); }

const bool added = addCases({
    {.window = "frmZabrana",
     .name = "a locked month",
     .store = [](const QSqlDatabase& db) { dx::exec(db, "INSERT INTO dZabrana (zabMesec, zabGodina) VALUES (5, 2013)"); },
     // The window opens on a new period; the exit shows the first lock.
     .showStored = [](QWidget* w) { clickButton(w, "cmdIzlez"); },
     .changeElsewhere =
         [](const QSqlDatabase& other) {
           dx::exec(other, "UPDATE dZabrana SET zabMesec = 4 WHERE zabMesec = 3 AND zabGodina = 2013");
         },
     .shown = period,
     .shownAfterChange = "4/2013",
     .type = [](QWidget* w) { setBoxText(w, "txtMesec", "6"); },
     .shownTyped = "6/2013",
     .save = [](QWidget* w) { clickButton(w, "cmdSnimi"); },
     .stored =
         [](const QSqlDatabase& db) {
           return dxtest::rows(db, "SELECT zabMesec, zabGodina FROM dZabrana ORDER BY zabGodina, zabMesec");
         },
     .storedAfterSave = {"3|2013", "5|2013", "6|2013"}},
});

}  // namespace promises_access
