// The VAT windows under the two promises (promises.h).  The fixture locks
// March 2013: the entries are of April.
#include <QLineEdit>

#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "finance/core/journal_writer.h"
#include "promises.h"
#include "testenv.h"
#include "vat/core/invoice_book.h"
#include "vat/ui/frmkniga.h"

namespace promises_vat {

using namespace dxtest::promises;

// The next question is answered No.
void answerNo() {
  auto* recording = dynamic_cast<dx::RecordingMessages*>(&dx::messages());
  if (recording) recording->answers.push_back(dx::MsgAnswer::No);
}

const bool added = addCases({
    {.window = "frmKniga",
     .name = "an incoming entry",
     .store =
         [](const QSqlDatabase& db) {
           dx::vat::BookEntry e;
           e.side = dx::vat::Side::Vlezni;
           e.stavka = 1;
           e.vidNalog = "TF";
           e.nalog = 12;
           e.datumNalog = e.arhDatum = QDate(2013, 4, 5);
           e.fraBroj = "F-200";
           e.fraDatum = QDate(2013, 4, 1);
           e.fraDospeva = QDate(2013, 4, 30);
           e.partner = 99998;
           e.patnik = 99998;
           e.kontoVk = "100000";
           e.iznosVk = dx::Money::fromDenars(1000);
           e.konto[0] = "100000";
           e.iznos[0] = dx::Money::fromDenars(1000);
           const auto r = dx::vat::saveEntry(db, dx::finance::Access::session(), {e, false, false, 0, {}, {}});
           EXPECT_TRUE(r.isOk()) << r.message().toStdString();
         },
     // The entry's number typed, and left: the entry is shown.
     .showStored =
         [](QWidget* w) {
           auto* stavka = w->findChild<QLineEdit*>("txtStavka");
           stavka->setFocus();
           stavka->setText("1");
           w->findChild<QLineEdit*>("txtFraDatum")->setFocus();
           settleEvents();
         },
     .changeElsewhere =
         [](const QSqlDatabase& other) {
           dx::exec(other, "UPDATE dKniga SET kniFraBroj = 'F-201' WHERE kniStavka = 1");
         },
     .shown = [](QWidget* w) { return boxText(w, "txtFraBroj"); },
     .shownAfterChange = "F-201",
     .type = [](QWidget* w) { setBoxText(w, "txtFraBroj", "F-202"); },
     .shownTyped = "F-202",
     // Saved without posting it again.
     .save =
         [](QWidget* w) {
           answerNo();
           dynamic_cast<dx::vat::FrmKniga*>(w)->zapisi();
           settleEvents();
         },
     .stored = [](const QSqlDatabase& db) { return dxtest::rows(db, "SELECT kniStavka, kniFraBroj FROM dKniga"); },
     .storedAfterSave = {"1|F-202"}},
});

}  // namespace promises_vat
