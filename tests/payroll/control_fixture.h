#pragma once
// A pay of March 2013 ready to calculate: four employees (one with sick
// leave, one whose net takes the minimum-base top-up, one union member),
// their work lines, a loan instalment; and the month's hand rows that the
// emptying and deletion of a pay must leave or take.
#include "pay_fixture.h"
#include "payroll/core/calculation.h"

namespace controlfix {

using namespace dx;
using payfix::exec;

inline Money d(std::int64_t denars) { return Money::fromDenars(denars); }

class ControlTest : public payfix::PayTest {
 protected:
  static constexpr payroll::PayKey kPay{2013, 3, 1};

  void SetUp() override {
    PayTest::SetUp();
    const std::pair<int, std::pair<bool, double>> kinds[] = {{1, {true, 1}},  {2, {true, 1}},  {32, {true, 0}},
                                                             {41, {true, 0}}, {91, {false, 0}}};
    for (const auto& [k, kind] : kinds)
      exec("INSERT INTO dNacin (nacKluc, nacOpis, nacNacin, nacKoeficient) VALUES (?, 'v', ?, ?)",
           {k, kind.first ? 1 : 0, kind.second});
    payfix::Emp a{1, "Ana", "Antova", "120", 300, 0};
    a.hrana = 2;
    a.prevoz = 1;
    payfix::addEmployee(a);
    payfix::Emp b{2, "Boris", "Borov", "130", 300, 0};
    b.hrana = 1;
    payfix::addEmployee(b);
    payfix::Emp c{3, "Cane", "Canev", "120", 100, 0};
    c.delEdinica = 2;
    payfix::addEmployee(c);
    payfix::Emp u{4, "Dime", "Dimov", "120", 300, 0};
    u.mleko = 1;
    payfix::addEmployee(u);
    payroll::MonthParams mp = payroll::newMonthParams(2013, 3);
    payroll::applyYearDefaults(mp, *payroll::yearDefaults(2013));
    mp.casovi = 168;
    mp.vrednostBod = d(50);
    mp.hrana = d(3000);
    mp.prevoz = d(1500);
    ASSERT_TRUE(payroll::preparePay(bazaFirma(), firma().DozvoliKorisnik, mp, 120).isOk());
    line(1, 2, 168, 0);
    line(2, 2, 120, 0);
    line(2, 32, 24, 1500);
    line(2, 41, 24, 0);
    line(3, 2, 128, 0);
    line(3, 32, 40, 875);
    deduction(4, 5, 2500);
  }

  static void line(int emp, int kind, int hours, std::int64_t amount, int mesec = 3) {
    exec("INSERT INTO dVidRabota (vidGodina, vidMesec, vidVraboten, vidRabota, vidCasovi, vidIznos, vidDelEdinica, "
         "vidRbrSpisok) VALUES (2013, ?, ?, ?, ?, ?, 1, 1)",
         {mesec, emp, kind, hours, d(amount).toDb()});
  }
  static void deduction(int emp, int kreditor, std::int64_t amount, int mesec = 3) {
    exec("INSERT INTO dZadrska (zadGodina, zadMesec, zadVraboten, zadKreditor, zadDokument, zadIznos) "
         "VALUES (2013, ?, ?, ?, 'd', ?)",
         {mesec, emp, kreditor, d(amount).toDb()});
  }
  // A row of another pay number of the month (as an older file may hold).
  static void otherPay(int broj, int emp = 1) {
    exec("INSERT INTO dPlata (plaGodina, plaMesec, plaPlataBroj, plaVraboten, plaIme, plaPrezime, plaNetoPlata) "
         "VALUES (2013, 3, ?, ?, 'Ana', 'Antova', ?)",
         {broj, emp, d(9000).toDb()});
    exec("INSERT INTO dPridones (priGodina, priMesec, priPlataBroj, priVraboten, priPridones, priIznos) "
         "VALUES (2013, 3, ?, ?, 1, ?)",
         {broj, emp, d(100).toDb()});
    exec("INSERT INTO dMesec (mesGodina, mesMesec, mesBroj, mesCasovi, mesMinPIO) VALUES (2013, 3, ?, 168, ?)",
         {broj, d(30595).toDb()});
  }
  static void calculate(const payroll::PayKey& key = kPay) {
    ResultOf<payroll::CalcParams> p = payroll::calcParamsFor(bazaFirma(), key);
    ASSERT_TRUE(p.isOk()) << p.message().toStdString();
    Result r = payroll::calculatePay(bazaFirma(), firma().DozvoliKorisnik, p.value);
    ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
  }
  static qint64 count(const QString& sql, const QVariantList& v = {}) { return payfix::count(sql, v); }
  static Money money(const QString& sql, const QVariantList& v = {}) {
    return Money::fromDb(scalar(bazaFirma(), sql, v));
  }
  static Money net(int emp, int broj = 1) {
    return money("SELECT plaNetoPlata FROM dPlata WHERE plaVraboten = ? AND plaPlataBroj = ?", {emp, broj});
  }
};

}  // namespace controlfix
