// The invoice books under the two promises (promises.h): the stored entry a
// book shows, changed by another station, and a save over that change.
#include <QDate>
#include <QLineEdit>

#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/value.h"
#include "promises.h"
#include "testenv.h"
#include "vat/ui/frmkniga.h"
#include "vat/ui/frmknigaqelvan.h"

namespace promises_vat {

using namespace dxtest::promises;

// Entry 1 of the incoming book, of the fixture's partner, unit and account.
void storeEntry(const QSqlDatabase& db) {
  const QVariant day = dx::value::dateToDb(QDate(2013, 5, 10));
  dx::exec(db,
           "INSERT INTO dKniga (kniVid, kniStavka, kniArhBroj, kniArhDatum, kniFraBroj, kniDatum, kniDospeva, "
           "kniPartner, kniPatnik, kniKontoVk, kniIznosVk, kniKonto1, kniIznos1, kniOsnov18, kniOsnov5, kniOsnov0, "
           "kniDDV18, kniDDV5, kniZabeleska) "
           "VALUES (2, 1, 7, ?, 'F-100', ?, ?, 99998, 99998, '100000', ?, '100000', ?, 0, 0, 0, 0, 0, 'kniga')",
           {day, day, day, storedMoney(500), storedMoney(500)});
}

// The stored entry 1 shown by its number, as leaving the box shows it.
void showEntry(QWidget* w, const char* next) {
  auto* stavka = w->findChild<QLineEdit*>("txtStavka");
  stavka->setFocus();
  setBoxText(w, "txtStavka", "1");
  w->findChild<QLineEdit*>(next)->setFocus();
  settleEvents();
}

// The save of a stored entry asks whether to post it again: not posted.
void answerNotPosted() {
  auto* recording = dynamic_cast<dx::RecordingMessages*>(&dx::messages());
  if (recording) recording->answers.push_back(dx::MsgAnswer::No);
}

const auto changeElsewhere = [](const QSqlDatabase& other) {
  dx::exec(other, "UPDATE dKniga SET kniFraBroj = 'F-201' WHERE kniVid = 2 AND kniStavka = 1");
};
const auto stored = [](const QSqlDatabase& db) {
  return dxtest::rows(db, "SELECT kniVid, kniStavka, kniFraBroj FROM dKniga ORDER BY kniVid, kniStavka");
};

const bool added = addCases({
    {.window = "frmKniga",
     .name = "stored entry",
     .store = storeEntry,
     .showStored = [](QWidget* w) { showEntry(w, "txtFraDatum"); },
     .changeElsewhere = changeElsewhere,
     .shown = [](QWidget* w) { return boxText(w, "txtFraBroj"); },
     .shownAfterChange = "F-201",
     .type = [](QWidget* w) { setBoxText(w, "txtFraBroj", "F-202"); },
     .shownTyped = "F-202",
     .save =
         [](QWidget* w) {
           answerNotPosted();
           dynamic_cast<dx::vat::FrmKniga*>(w)->zapisi();
         },
     .stored = stored,
     .storedAfterSave = {"2|1|F-202"}},
    {.window = "frmKnigaQelvan",
     .name = "stored entry",
     .store = storeEntry,
     .showStored = [](QWidget* w) { showEntry(w, "txtArhBroj"); },
     .changeElsewhere = changeElsewhere,
     .shown = [](QWidget* w) { return boxText(w, "txtFraBroj"); },
     .shownAfterChange = "F-201",
     .type = [](QWidget* w) { setBoxText(w, "txtFraBroj", "F-202"); },
     .shownTyped = "F-202",
     .save =
         [](QWidget* w) {
           answerNotPosted();
           dynamic_cast<dx::vat::FrmKnigaQelvan*>(w)->zapisi();
         },
     .stored = stored,
     .storedAfterSave = {"2|1|F-202"}},
});

}  // namespace promises_vat
