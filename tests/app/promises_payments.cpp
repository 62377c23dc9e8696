// The payments' windows under the two promises (promises.h).
#include <QDate>

#include "common/core/db/db.h"
#include "common/core/value.h"
#include "common/core/session.h"
#include "payments/core/cheques.h"
#include "payments/ui/frmcekovi.h"
#include "promises.h"
#include "testenv.h"

namespace promises_payments {

using namespace dxtest::promises;

const QDate kDay(2013, 4, 15);


const bool added = addCases({
    {.window = "frmCekovi",
     .name = "picked cheque",
     .store =
         [](const QSqlDatabase& db) {
           dx::exec(db, "INSERT INTO dBanka (banKluc, banIme) VALUES (777, 'PROBNA')");
           dx::exec(db,
                    "INSERT INTO dCekovi (cekDatum, cekStavka, cekBanka, cekSerBroj, cekTekovna, cekIzdaden, cekIznos) "
                    "VALUES (?, 1, 777, 'AA1', '300-1', '15-04-2013', ?)",
                    {dx::value::dateToDb(kDay), storedMoney(1200)});
         },
     .showStored =
         [](QWidget* w) {
           auto* c = dynamic_cast<dx::payments::FrmCekovi*>(w);
           setBoxText(w, "txtDatum", dx::value::date(kDay));
           c->confirmDay();
           settleEvents();
           c->pickRow(0);
           settleEvents();
         },
     // As another station's window changes it: the cheque takes the day's
     // next line.
     .changeElsewhere =
         [](const QSqlDatabase& other) {
           EXPECT_TRUE(dx::payments::saveCheque(other, dx::firma().DozvoliKorisnik, kDay, 0, 1,
                                                {"777", "AA1", "300-1", "15-04-2013", "1500"})
                           .isOk());
         },
     .shown = [](QWidget* w) { return boxText(w, "txtIznos"); },
     .shownAfterChange = "1,500.00",
     .type = [](QWidget* w) { setBoxText(w, "txtIznos", "900"); },
     .shownTyped = "900",
     .save = [](QWidget* w) { dynamic_cast<dx::payments::FrmCekovi*>(w)->saveChange(); },
     .stored = [](const QSqlDatabase& db) { return dxtest::rows(db, "SELECT cekSerBroj, cekIznos FROM dCekovi"); },
     .storedAfterSave = {"AA1|" + storedMoneyText(900)}},
});

}  // namespace promises_payments
