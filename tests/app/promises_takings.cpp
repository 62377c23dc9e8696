// A shop's daily takings under the two promises (promises.h): the earlier
// reports of the store and kind with their totals, and a new report's line.
#include <QDate>
#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/money.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "drive.h"
#include "promises.h"
#include "retail/core/daily_takings.h"
#include "testenv.h"

namespace promises_takings {

using namespace dxtest::promises;

// One report line of store 10, cash, as a station enters it.
void report(const QSqlDatabase& db, const char* broj, int stavka, int day, qint64 iznos, qint64 ddv) {
  dx::retail::TakingsEntry e;
  e.magacin = 10;
  e.vid = dx::retail::kTakingsCash;
  e.broj = broj;
  e.stavka = stavka;
  e.datum = QDate(2013, 4, day);
  e.tarifa = 1;
  e.procent = 18;
  e.iznos = dx::Money::fromDenars(iznos);
  e.ddv = dx::Money::fromDenars(ddv);
  const dx::Result r = dx::retail::saveTakings(db, dx::firma().DozvoliKorisnik, e);
  EXPECT_TRUE(r.isOk()) << r.errorText().toStdString();
}

const bool added = addCases({
    {.window = "frmDnevenPazar",
     .name = "a report entered",
     // The shop, the takings' article and kind, tariff 1 at 18 %, and one
     // earlier report (March is locked in the registry's company).
     .store =
         [](const QSqlDatabase& db) {
           for (const char* sql :
                {"INSERT INTO dDelObj (delKluc, delIme) SELECT 10, 'Prodavnica 10' WHERE NOT EXISTS "
                 "(SELECT 1 FROM dDelObj WHERE delKluc = 10)",
                 "INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) SELECT 95, 'Dneven pazar', 'DP' WHERE NOT "
                 "EXISTS (SELECT 1 FROM dDokum WHERE dokKluc = 95)",
                 "INSERT INTO dDanok (danKluc, danProcent) SELECT 1, 18 WHERE NOT EXISTS "
                 "(SELECT 1 FROM dDanok WHERE danKluc = 1)",
                 "UPDATE dDanok SET danProcent = 18 WHERE danKluc = 1",
                 "INSERT INTO dArtikal (artKluc, artOpis, artGrupa, artEdm, artTarifa) SELECT '2000', 'Pazar', 999, "
                 "'kom', 1 WHERE NOT EXISTS (SELECT 1 FROM dArtikal WHERE artKluc = '2000')"})
             dx::exec(db, sql);
           report(db, "DFI 1", 1, 10, 1180, 180);
         },
     // Store 10 and kind 95 typed, the earlier report taken up.
     .showStored =
         [](QWidget* w) {
           dxtest::focusOn(w, "txtSifMag");
           dxtest::typeEnter("10");
           dxtest::typeEnter("95");
           settleEvents();
         },
     .changeElsewhere = [](const QSqlDatabase& other) { report(other, "DFI 2", 2, 11, 500, 76); },
     .shown = [](QWidget* w) { return boxText(w, "txtVkProdazna"); },
     .shownAfterChange = "1,680.00",
     // The next report typed from the date box on, as the user does.
     .type =
         [](QWidget* w) {
           dxtest::focusOn(w, "txtDatum");
           for (const char* typed : {"12042013", "1", "dfi 3", "2360", "360"}) dxtest::typeEnter(typed);
           settleEvents();
         },
     // The totals of a new date begin at 0; the report saved adds to them.
     .shownTyped = "0",
     .save = [](QWidget* w) { clickButton(w, "cmdZapisi"); },
     .stored =
         [](const QSqlDatabase& db) {
           QStringList out;
           QSqlQuery q = dx::exec(db,
                                  "SELECT matStavka, matOrgDokum, matProdazna, matDanok, matProcent FROM dMater "
                                  "WHERE matMagacin = 10 AND matVidDok = 95 ORDER BY matStavka");
           while (q.next())
             out << QString("%1|%2|%3|%4|%5")
                        .arg(q.value(0).toString(), q.value(1).toString().trimmed(),
                             dx::value::amount(dx::Money::fromDb(q.value(2))),
                             dx::value::amount(dx::Money::fromDb(q.value(3))),
                             QString::number(q.value(4).toDouble()));
           return out;
         },
     .storedAfterSave = {"1|DFI 1|1,180.00|180.00|18", "2|DFI 3|2,360.00|360.00|18"}},
});

// The takings write new report lines only: the reports shown are never
// written, and the save of one typed while another station entered its own
// adds a line beside it (the next line, when the other took the one
// proposed), writing over nothing.
const bool notTried = writesNotTried({
    {"frmDnevenPazar",
     "it writes new report lines only: the reports it shows are never written, and a report saved after another "
     "station entered one adds its own line beside it (the next line, when the other took the one proposed), "
     "writing over nothing"},
});

}  // namespace promises_takings
