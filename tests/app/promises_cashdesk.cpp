// The cash desk's windows under the two promises (promises.h): the cash
// journal shown with its documents, and its deletion.
#include <QDate>
#include <QLabel>

#include "cashdesk/ui/frmblagdnevnik.h"
#include "common/core/db/db.h"
#include "common/core/value.h"
#include "promises.h"
#include "testenv.h"

namespace promises_cashdesk {

using namespace dxtest::promises;

// Journal 5 of desk 2: two receipts of April (March is locked in the
// registry's company).
void storeJournal(const QSqlDatabase& db) {
  dx::exec(db, "INSERT INTO dVidBlagajna (blvKluc, blvOpis) SELECT 2, 'tro{kovna blagajna' WHERE NOT EXISTS "
               "(SELECT 1 FROM dVidBlagajna WHERE blvKluc = 2)");
  for (auto [broj, day, denars] : {std::tuple{"00001/KP", 5, 100}, std::tuple{"00002/KP", 20, 200}})
    dx::exec(db,
             "INSERT INTO dBlagajna (blaVidBlagajna, blaVidDokument, blaBrojDokument, blaDnevnik, blaDatum, "
             "blaPartner, blaPatnik, blaProfCentar, blaOpis, blaOsnov, blaDenari, blaCekovi, blaDeviza, blaKurs, "
             "blaDevIznos, blaKonto, blaZatvVid, blaZatvDok) VALUES (2, 2, ?, 5, ?, 99998, 99998, ' ', 'opis', "
             "'osnov', ?, 0, 'MKD', 1, 0, '100000', 1, ' ')",
             {broj, dx::value::dateToDb(QDate(2013, 4, day)), storedMoney(denars)});
}

QString saldo(QWidget* w) {
  auto* l = w->findChild<QLabel*>("lblSaldo");
  return l && l->isVisibleTo(w) ? l->text() : QString();
}

const bool added = addCases({
    {.window = "frmBlagDnevnik",
     .name = "journal deleted",
     .store = storeJournal,
     // The desk and the year listed, the journal chosen.
     .showStored =
         [](QWidget* w) {
           auto* j = dynamic_cast<dx::cashdesk::FrmBlagDnevnik*>(w);
           setBoxText(w, "txtVidBlag", "2");
           setBoxText(w, "txtDatPoc", "01-01-2013");
           setBoxText(w, "txtDatZav", "31-12-2013");
           j->Prikazi();
           settleEvents();
           j->PrikaziDokument(0);
           settleEvents();
         },
     .changeElsewhere =
         [](const QSqlDatabase& other) {
           dx::exec(other,
                    "UPDATE dBlagajna SET blaDenari = ? WHERE blaVidBlagajna = 2 AND blaDnevnik = 5 AND "
                    "blaBrojDokument = '00001/KP'",
                    {storedMoney(150)});
         },
     .shown = saldo,
     .shownAfterChange = "350.00",
     // Nothing is typed: the journal shown is deleted as it stands.
     .type = [](QWidget*) {},
     .shownTyped = "300.00",
     .save = [](QWidget* w) { clickButton(w, "cmdBrisi"); },
     .stored =
         [](const QSqlDatabase& db) {
           return dxtest::rows(db,
                               "SELECT blaBrojDokument, blaDenari FROM dBlagajna WHERE blaVidBlagajna = 2 AND "
                               "blaDnevnik = 5 ORDER BY blaBrojDokument");
         },
     .storedAfterSave = {}},
});

// The journal holds nothing typed: what another station changed is read
// again as the window comes to the front, before the user deletes or posts
// the journal, so no delete is made over a change not read.  A delete or a
// posting of a journal changed since the window read it (the change not yet
// read, as while the question of the delete is open) is refused in its
// transaction and the journal read again (tests/cashdesk).
const bool notTried = writesNotTried({
    {"frmBlagDnevnik",
     "it holds nothing typed: another station's change of the journal is read again as the window comes to the "
     "front, before the user deletes or posts it, so no delete is made over a change not read; a delete or posting "
     "of a journal changed since it was read is refused in its transaction (its area's tests)"},
});

}  // namespace promises_cashdesk
