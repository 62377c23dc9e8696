#pragma once
// Two employees, two business units with the rates of their municipalities
// and the pays of March and April 2013 prepared: the ground of the
// calculation and point-value window tests.
#include "codelists_fixture.h"
#include "pay_fixture.h"
#include "payroll/core/pay.h"
#include "payroll/ui/payroll_windows.h"

namespace calcwin {

class CalcWindowTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::payroll::registerPayrollWindows();
    payfix::setLevel(4);
    dx::firma().RabotenDatum = QDate(2013, 3, 15);
    sql("INSERT INTO dDelEdinica (ediKluc, ediOpis, ediOpstina) VALUES (1, 'Direkcija', 120)");
    sql("INSERT INTO dDelEdinica (ediKluc, ediOpis, ediOpstina) VALUES (2, 'Prodavnica', 130)");
    payfix::addRates(120, payfix::kRates);
    payfix::addRates(130, {{1, 20}});
    payfix::Emp a{101, "Aleksandra", "Trajkovska-Petrovska", "120", 300, 0};
    a.mleko = 1;  // a union member
    payfix::addEmployee(a);
    payfix::Emp b{102, "Boris", "Petrovski", "130", 300, 0};
    b.delEdinica = 2;
    payfix::addEmployee(b);
    payfix::Emp c{103, "Vesna", "Ilievska", "121", 250, 0};
    c.delEdinica = 2;
    payfix::addEmployee(c);
    for (int mesec : {3, 4}) prepare(mesec);
    sql("INSERT INTO dZadrska (zadGodina, zadMesec, zadVraboten, zadKreditor, zadDokument, zadIznos) "
        "VALUES (2013, 4, 102, 5, 'kredit', ?)",
        {dx::Money::fromDenars(2500).toDb()});
  }
  // Prepares the month's pay 1: 168 hours, point value 50, no allowances.
  static void prepare(int mesec) {
    using namespace dx::payroll;
    MonthParams m = newMonthParams(2013, mesec);
    applyYearDefaults(m, *yearDefaults(2013));
    m.casovi = 168;
    m.vrednostBod = dx::Money::fromDenars(50);
    m.konecna = mesec != 3;
    ASSERT_TRUE(preparePay(dx::bazaFirma(), dx::firma().DozvoliKorisnik, m, 120).isOk());
  }
  static qint64 count(const QString& sql, const QVariantList& v = {}) { return payfix::count(sql, v); }
  static dx::Money money(const QString& sql, const QVariantList& v = {}) {
    return dx::Money::fromDb(dx::scalar(dx::bazaFirma(), sql, v));
  }
  // The pay's month's PLATA journal gets a line: the pay is posted.
  static void post(int mesec) {
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalKonto, nalDolzi, nalPobaruva) "
        "VALUES ('PLATA', ?, 1, '42000', 100, 0)",
        {mesec});
  }
};

}  // namespace calcwin
