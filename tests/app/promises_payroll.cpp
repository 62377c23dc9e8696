// The payroll's windows under the two promises (promises.h): the employee
// file, the company's own data, the rates of a municipality, the month's
// work lines and deductions, the month's parameters, the point values of a
// pay and the control of its rows.  Their rows are of May 2013 (March 2013
// is locked in this company).
#include <QAbstractItemView>
#include <QTest>

#include "common/core/db/db.h"
#include "common/core/money.h"
#include "common/core/session.h"
#include "drive.h"
#include "payroll/core/company_data.h"
#include "payroll/core/employee.h"
#include "payroll/core/pay.h"
#include "payroll/ui/frmplakontrola.h"
#include "payroll/ui/frmvidrabota.h"
#include "promises.h"
#include "testenv.h"

namespace promises_payroll {

using namespace dxtest::promises;

// The municipality 120 and unit 1 in it.
void storeMunicipality(const QSqlDatabase& db) {
  if (dx::scalar(db, "SELECT COUNT(*) FROM dOpstina WHERE opsKluc = 120").toLongLong() == 0)
    dx::exec(db, "INSERT INTO dOpstina (opsKluc, opsNaziv) VALUES (120, 'CENTAR')");
  if (dx::scalar(db, "SELECT COUNT(*) FROM dDelEdinica WHERE ediKluc = 1").toLongLong() == 0)
    dx::exec(db, "INSERT INTO dDelEdinica (ediKluc, ediOpis, ediOpstina) VALUES (1, 'DIREKCIJA', 120)");
}

// An employee of unit 1 whom a pay takes: his municipality, account and points.
void storeEmployee(const QSqlDatabase& db) {
  storeMunicipality(db);
  dx::payroll::EmployeeBoxes e = dx::payroll::newEmployeeBoxes("10", QDate(2013, 5, 15));
  e.kluc = "7";
  e.ime = "ANA";
  e.prezime = "TRAJKOVSKA";
  e.ptt = "120";
  e.tekStedna = "300000001";
  e.bodRZ = "250";
  const dx::ResultOf<qint64> r = dx::payroll::saveEmployee(db, dx::firma().DozvoliKorisnik, e, std::nullopt);
  ASSERT_TRUE(r.isOk()) << r.message().toStdString();
}

// The parameters of May 2013: its hours, a point value of 100.
dx::payroll::MonthParams paramsOfMay() {
  dx::payroll::MonthParams m = dx::payroll::newMonthParams(2013, 5);
  m.casovi = 176;
  m.vrednostBod = dx::Money::fromDenars(100);
  return m;
}

// The employee's pay of May 2013, prepared.
void preparedPay(const QSqlDatabase& db) {
  storeEmployee(db);
  const dx::ResultOf<dx::payroll::Prepared> p =
      dx::payroll::preparePay(db, dx::firma().DozvoliKorisnik, paramsOfMay(), 120);
  ASSERT_TRUE(p.isOk()) << p.message().toStdString();
}

// The rows of that pay shown, as "Prika`i" shows them for the pay typed.
void showPayOfMay(QWidget* w) {
  setBoxText(w, "txtMesec", "5");
  setBoxText(w, "txtGodina", "2013");
  clickButton(w, "cmdPrikazi");
}

// The month's key typed as the user types it: month, year (and pay number).
void typeMonth(QWidget* w, const char* month, bool withPayNumber) {
  dxtest::focusOn(w, "txtMesec");
  dxtest::typeEnter(month);
  dxtest::typeEnter("2013");
  if (withPayNumber) dxtest::typeEnter("1");
  settleEvents();
}

void doubleClickFirstRow(QWidget* w, const char* grid) {
  auto* g = w->findChild<QAbstractItemView*>(grid);
  ASSERT_NE(g, nullptr);
  ASSERT_GT(g->model()->rowCount(), 0);
  g->setCurrentIndex(g->model()->index(0, 0));
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 0)).center());
  settleEvents();
}

QString cell(QWidget* w, const char* grid, int row, int column) {
  auto* g = w->findChild<QAbstractItemView*>(grid);
  return g && g->model()->rowCount() > row ? g->model()->index(row, column).data().toString() : QString();
}

const bool added = addCases({
    {.window = "frmKadrova",
     .name = "an employee",
     .store = storeEmployee,
     // The window opens on a new employee; the exit shows the first one.
     .showStored = [](QWidget* w) { clickButton(w, "cmdIzlez"); },
     .changeElsewhere =
         [](const QSqlDatabase& other) { dx::exec(other, "UPDATE dKadrova SET kadIme = 'VESNA' WHERE kadKluc = 7"); },
     .shown = [](QWidget* w) { return boxText(w, "txtIme"); },
     .shownAfterChange = "VESNA",
     .type = [](QWidget* w) { setBoxText(w, "txtIme", "MARIJA"); },
     .shownTyped = "MARIJA",
     .save = [](QWidget* w) { clickButton(w, "cmdPisi"); },
     .stored = [](const QSqlDatabase& db) { return dxtest::rows(db, "SELECT kadKluc, kadIme FROM dKadrova"); },
     .storedAfterSave = {"7|MARIJA"}},
    {.window = "frmOsnPodFirma",
     .name = "the company's data",
     .store =
         [](const QSqlDatabase& db) {
           dx::payroll::CompanyBoxes c = dx::payroll::newCompanyBoxes();
           c.kluc = "PROBA DOO";
           c.adresa = "PARTIZANSKA 1";
           ASSERT_TRUE(dx::payroll::saveCompanyData(db, dx::firma().DozvoliKorisnik, c, std::nullopt).isOk());
         },
     .showStored = [](QWidget*) {},
     .changeElsewhere =
         [](const QSqlDatabase& other) { dx::exec(other, "UPDATE dFirma SET firAdresa = 'ILINDENSKA 5'"); },
     .shown = [](QWidget* w) { return boxText(w, "txtAdresa"); },
     .shownAfterChange = "ILINDENSKA 5",
     .type = [](QWidget* w) { setBoxText(w, "txtAdresa", "MAKEDONSKA 9"); },
     .shownTyped = "MAKEDONSKA 9",
     .save = [](QWidget* w) { clickButton(w, "cmdSnimi"); },
     .stored = [](const QSqlDatabase& db) { return dxtest::rows(db, "SELECT firKluc, firAdresa FROM dFirma"); },
     .storedAfterSave = {"PROBA DOO|MAKEDONSKA 9"}},
    {.window = "frmPridOpstina",
     .name = "a municipality's rate",
     .store =
         [](const QSqlDatabase& db) {
           // The lowest municipality: the first row the window browses.
           dx::exec(db,
                    "INSERT INTO dOpstinPrid (oprOpstina, oprPridones, oprProcent, oprPrimac, oprBanka, oprZiroSka, "
                    "oprUplatnaSka, oprPrihSifra, oprBudzet, oprZiroSkaMG, oprUplatnaSkaMG, oprPrihSifraMG, "
                    "oprBudzetMG) VALUES (1, 1, 18, 'TREZORSKA SMETKA', 7, '100-0000000630-95', '843-03', '71', ' ', "
                    "'100-0000000630-95', '843-03', '71', ' ')");
         },
     // The window opens on a new row; the exit shows the first one.
     .showStored = [](QWidget* w) { clickButton(w, "cmdIzlez"); },
     .changeElsewhere =
         [](const QSqlDatabase& other) {
           dx::exec(other, "UPDATE dOpstinPrid SET oprPrimac = 'FOND PIO' WHERE oprOpstina = 1");
         },
     .shown = [](QWidget* w) { return boxText(w, "txtNazivPrimac"); },
     .shownAfterChange = "FOND PIO",
     .type = [](QWidget* w) { setBoxText(w, "txtNazivPrimac", "FOND ZDRAVSTVO"); },
     .shownTyped = "FOND ZDRAVSTVO",
     .save = [](QWidget* w) { clickButton(w, "cmdSnimi"); },
     .stored =
         [](const QSqlDatabase& db) {
           return dxtest::rows(db, "SELECT oprPridones, oprPrimac FROM dOpstinPrid WHERE oprOpstina = 1");
         },
     .storedAfterSave = {"1|FOND ZDRAVSTVO"}},
    {.window = "frmVidRabota",
     .name = "a picked work line",
     .store =
         [](const QSqlDatabase& db) {
           storeEmployee(db);
           dx::exec(db,
                    "INSERT INTO dNacin (nacKluc, nacOpis, nacNacin, nacTretman, nacKoeficient) VALUES (3, "
                    "'REDOVNA RABOTA', ?, ?, 1)",
                    {dx::value::yesNoToDb(true), dx::value::yesNoToDb(true)});
           dx::exec(db,
                    "INSERT INTO dVidRabota (vidGodina, vidMesec, vidVraboten, vidRabota, vidCasovi, vidIznos, "
                    "vidDelEdinica, vidRbrSpisok) VALUES (2013, 5, 7, 3, 160, 0, 1, 0)");
         },
     .showStored =
         [](QWidget* w) {
           typeMonth(w, "5", false);
           dynamic_cast<dx::payroll::FrmVidRabota*>(w)->pickRow(0);
           settleEvents();
         },
     .changeElsewhere =
         [](const QSqlDatabase& other) { dx::exec(other, "UPDATE dVidRabota SET vidCasovi = 150 WHERE vidMesec = 5"); },
     .shown = [](QWidget* w) { return boxText(w, "txtCasovi") + " " + cell(w, "DbGrid1", 0, 5); },
     .shownAfterChange = "150 150",
     .type = [](QWidget* w) { setBoxText(w, "txtCasovi", "120"); },
     .shownTyped = "120 160",
     .save = [](QWidget* w) { clickButton(w, "cmdSnimi"); },
     .stored =
         [](const QSqlDatabase& db) {
           return dxtest::rows(db, "SELECT vidVraboten, vidCasovi FROM dVidRabota WHERE vidMesec = 5");
         },
     .storedAfterSave = {"7|120"}},
    {.window = "frmZadrska",
     .name = "a picked deduction",
     .store =
         [](const QSqlDatabase& db) {
           storeEmployee(db);
           dx::exec(db, "INSERT INTO dKreditor (kreKluc, kreNaziv, kreOpis) VALUES (3, 'STOPANSKA', 'KREDIT')");
           dx::exec(db,
                    "INSERT INTO dZadrska (zadGodina, zadMesec, zadVraboten, zadKreditor, zadDokument, zadIznos) "
                    "VALUES (2013, 5, 7, 3, 'K-1', ?)",
                    {storedMoney(500)});
         },
     .showStored =
         [](QWidget* w) {
           typeMonth(w, "5", false);
           doubleClickFirstRow(w, "DbGrid1");
         },
     .changeElsewhere =
         [](const QSqlDatabase& other) { dx::exec(other, "UPDATE dZadrska SET zadDokument = 'K-2' WHERE zadMesec = 5"); },
     .shown = [](QWidget* w) { return boxText(w, "txtDokument") + " " + cell(w, "DbGrid1", 0, 5); },
     .shownAfterChange = "K-2 K-2",
     // A picked line's amount is typed again.
     .type =
         [](QWidget* w) {
           setBoxText(w, "txtDokument", "K-3");
           setBoxText(w, "txtIznos", "600");
         },
     .shownTyped = "K-3 K-1",
     .save = [](QWidget* w) { clickButton(w, "cmdSnimi"); },
     .stored =
         [](const QSqlDatabase& db) {
           return dxtest::rows(db, "SELECT zadVraboten, zadDokument, zadIznos FROM dZadrska WHERE zadMesec = 5");
         },
     .storedAfterSave = {"7|K-3|" + storedMoneyText(600)}},
    {.window = "frmPlataPodgotovka",
     .name = "a saved month",
     .store =
         [](const QSqlDatabase& db) {
           ASSERT_TRUE(dx::payroll::saveMonth(db, dx::firma().DozvoliKorisnik, paramsOfMay(), false).isOk());
         },
     .showStored = [](QWidget* w) { typeMonth(w, "5", true); },
     .changeElsewhere =
         [](const QSqlDatabase& other) {
           dx::exec(other, "UPDATE dMesec SET mesVrednostBod = ? WHERE mesMesec = 5",
                    {storedMoney(150)});
         },
     .shown = [](QWidget* w) { return boxText(w, "txtVrednostBod"); },
     .shownAfterChange = "150",
     .type = [](QWidget* w) { setBoxText(w, "txtVrednostBod", "175"); },
     .shownTyped = "175",
     .save = [](QWidget* w) { clickButton(w, "cmdSnimi"); },
     .stored =
         [](const QSqlDatabase& db) {
           return dxtest::rows(db, "SELECT mesMesec, mesVrednostBod FROM dMesec WHERE mesGodina = 2013");
         },
     .storedAfterSave = {"5|" + storedMoneyText(175)}},
    {.window = "frmPlaVrednostBod",
     .name = "the rows of a pay",
     .store = preparedPay,
     .showStored = showPayOfMay,
     .changeElsewhere =
         [](const QSqlDatabase& other) {
           dx::exec(other, "UPDATE dPlata SET plaVrednostBod = ? WHERE plaMesec = 5",
                    {storedMoney(150)});
         },
     // The point value each row holds, and the new one typed.
     .shown = [](QWidget* w) { return cell(w, "Grid2", 0, 3) + " " + boxText(w, "txtNova"); },
     .shownAfterChange = "150 0.00",
     .type = [](QWidget* w) { setBoxText(w, "txtNova", "175"); },
     .shownTyped = "100 175",
     .save = [](QWidget* w) { clickButton(w, "cmdZapisi"); },
     .stored =
         [](const QSqlDatabase& db) {
           return dxtest::rows(db, "SELECT plaVraboten, plaVrednostBod FROM dPlata WHERE plaMesec = 5");
         },
     .storedAfterSave = {"7|" + storedMoneyText(175)}},
    {.window = "frmPlaKontrola",
     .name = "an employee's pay row",
     .store = preparedPay,
     .showStored =
         [](QWidget* w) {
           showPayOfMay(w);
           dynamic_cast<dx::payroll::FrmPlaKontrola*>(w)->showEmployeeAt(0);
           settleEvents();
         },
     .changeElsewhere =
         [](const QSqlDatabase& other) { dx::exec(other, "UPDATE dPlata SET plaBodoviRZ = 300 WHERE plaMesec = 5"); },
     .shown = [](QWidget* w) { return boxText(w, "txtBodRZ"); },
     .shownAfterChange = "300",
     .type = [](QWidget* w) { setBoxText(w, "txtBodRZ", "275"); },
     .shownTyped = "275",
     .save = [](QWidget* w) { clickButton(w, "cmdPromeni1"); },
     .stored =
         [](const QSqlDatabase& db) {
           return dxtest::rows(db, "SELECT plaVraboten, plaBodoviRZ FROM dPlata WHERE plaMesec = 5");
         },
     .storedAfterSave = {"7|275"}},
});

}  // namespace promises_payroll
