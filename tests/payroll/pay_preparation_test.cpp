// A pay's month parameters (year defaults, maximum and minimum base, hours,
// the point value of the minimum net, save and change) and its preparation
// (checks, refusals, the rows written, one transaction).
#include <gtest/gtest.h>

#include "access/core/locks.h"
#include "common/core/value.h"
#include "pay_fixture.h"

namespace pay_preparation_test {

using namespace dx;
using namespace dx::payroll;
using payfix::count;
using payfix::exec;

Money d(std::int64_t denars) { return Money::fromDenars(denars); }
Money m(const char* text) { return *Money::parse(text); }

TEST(PayMonthTest, YearDefaultsAndBases) {
  struct Row {
    int year;
    std::optional<std::int64_t> exemption, minGross;
  };
  const Row rows[] = {{2005, std::nullopt, std::nullopt}, {2006, 2966, std::nullopt}, {2009, 7000, std::nullopt},
                      {2010, 7035, 29829},                {2011, 7316, 30349},       {2012, 7470, 30591},
                      {2013, 7269, 30595},                {2031, 7269, 30595}};
  for (const Row& r : rows) {
    const std::optional<YearDefaults> y = yearDefaults(r.year);
    ASSERT_EQ(y.has_value(), r.exemption.has_value()) << r.year;
    if (!y) continue;
    EXPECT_EQ(y->osloboduvanje, d(*r.exemption)) << r.year;
    EXPECT_EQ(y->minPIO.has_value(), r.minGross.has_value()) << r.year;
    if (r.minGross) EXPECT_EQ(*y->minPIO, d(*r.minGross)) << r.year;
  }
  // A year the table does not name keeps what the month shows.
  MonthParams mp = newMonthParams(2005, 3);
  mp.osloboduvanje = d(5000);
  if (auto y = yearDefaults(2005)) applyYearDefaults(mp, *y);
  EXPECT_EQ(mp.osloboduvanje, d(5000));
  EXPECT_EQ(mp.minPIO, d(29829));
  applyYearDefaults(mp, *yearDefaults(2009));
  EXPECT_EQ(mp.osloboduvanje, d(7000));
  EXPECT_EQ(mp.minPIO, d(29829));

  // Six times the minimal gross from 2012, four times before, a half to even.
  EXPECT_EQ(maximumBase(2013, d(30595)), d(183570));
  EXPECT_EQ(maximumBase(2012, d(30591)), d(183546));
  EXPECT_EQ(maximumBase(2011, d(30349)), d(121396));
  EXPECT_EQ(maximumBase(2013, m("100.25")), d(602));
  EXPECT_EQ(maximumBase(2013, m("100.75")), d(604));
  EXPECT_EQ(maximumBase(2011, m("100.125")), d(400));  // 400.5 -> 400
  EXPECT_EQ(minimumBase(d(30595), 50), d(15298));        // 15297.5 -> 15298
  EXPECT_EQ(minimumBase(d(30591), 50), d(15296));        // 15295.5 -> 15296

  EXPECT_EQ(monthHours(2013, 3), 168);
  EXPECT_EQ(monthHours(2013, 2), 160);
  EXPECT_EQ(monthHours(2024, 2), 168);

  // The point value that pays the minimum net: rates 27 % and 10 %.
  RateSums rates;
  rates.below30 = Percent::whole(27);
  rates.above90 = Percent::whole(10);
  EXPECT_EQ(minimumNetPointValue(d(30595), 50, d(7269), rates), m("10777.686"));
  // No rates: the minimum base itself.
  EXPECT_EQ(minimumNetPointValue(d(30595), 50, d(7269), RateSums{}), d(15298));
  // Below the exemption the tax is negative and raises the value.
  // 5000 - 1350 = 3650; tax (3650 - 7269) x 10 % = -361.9.
  EXPECT_EQ(minimumNetPointValue(d(10000), 50, d(7269), rates), m("4011.9"));
  EXPECT_EQ(loweredPointValue(d(1000), d(300), d(200)), d(500));
}

class PayPreparationTest : public payfix::PayTest {
 protected:
  static MonthParams month(int broj = 1) {
    MonthParams mp = newMonthParams(2013, 3);
    mp.key.broj = broj;
    applyYearDefaults(mp, *yearDefaults(2013));
    mp.casovi = monthHours(2013, 3);
    mp.vrednostBod = d(50);
    mp.hrana = d(3000);
    return mp;
  }
  static qint64 payRows() { return count("SELECT COUNT(*) FROM dPlata"); }
  static qint64 priRows() { return count("SELECT COUNT(*) FROM dPridones"); }
  static qint64 months() { return count("SELECT COUNT(*) FROM dMesec"); }
};

TEST_F(PayPreparationTest, MonthSavedReadAndChanged) {
  RightsRow& rights = firma().DozvoliKorisnik;
  MonthParams mp = month();
  // Without hours nothing is written, and nothing said.
  mp.casovi = 0;
  ResultOf<bool> w = saveMonth(bazaFirma(), rights, mp, false);
  ASSERT_TRUE(w.isOk());
  EXPECT_FALSE(w.value);
  EXPECT_EQ(months(), 0);

  mp.casovi = 168;
  mp.procent = 60;
  w = saveMonth(bazaFirma(), rights, mp, false);
  ASSERT_TRUE(w.isOk());
  EXPECT_TRUE(w.value);
  ResultOf<std::optional<MonthParams>> back = readMonth(bazaFirma(), mp.key);
  ASSERT_TRUE(back.isOk() && back.value);
  MonthParams expected = mp;
  expected.maksimalec = d(183570);
  EXPECT_EQ(*back.value, expected);
  // A second new row of the key is refused.
  EXPECT_EQ(saveMonth(bazaFirma(), rights, mp, false).message(), kMsgMonthSaved);

  // A change needs level 3 and keeps the percentage as typed.
  mp.osloboduvanje = d(7300);
  payfix::setLevel(2);
  EXPECT_EQ(saveMonth(bazaFirma(), rights, mp, true).message(), kMsgNoRightPayChange);
  payfix::setLevel(3);
  ASSERT_TRUE(saveMonth(bazaFirma(), rights, mp, true).isOk());
  back = readMonth(bazaFirma(), mp.key);
  EXPECT_EQ(back.value->osloboduvanje, d(7300));
  EXPECT_EQ(back.value->procent, 60);
  EXPECT_EQ(months(), 1);
  MonthParams other = mp;
  other.key.mesec = 4;
  EXPECT_EQ(saveMonth(bazaFirma(), rights, other, true).message(), kMsgMonthGone);
  payfix::setLevel(1);
  EXPECT_EQ(saveMonth(bazaFirma(), rights, other, false).message(), kMsgNoRightPay);
}

TEST_F(PayPreparationTest, ParameterChecksAndPayNumber) {
  struct Case {
    const char* minGross;
    double pct;
    const char* point;
    std::vector<QString> boxes;
  };
  const Case cases[] = {
      {"20000", 1, "1", {}},
      {"50000", 1000, "300000", {}},
      {"19999", 50, "50", {"txtMinPIO"}},
      {"50001", 50, "50", {"txtMinPIO"}},
      {"30595", 0, "50", {"txtMinZdravstvo"}},
      {"30595", 1001, "50", {"txtMinZdravstvo"}},
      {"30595", 50, "0.5", {"txtVrednostBod"}},
      {"30595", 50, "300001", {"txtVrednostBod"}},
      {"0", 0, "0", {"txtMinPIO", "txtMinZdravstvo", "txtVrednostBod"}},
  };
  for (const Case& c : cases) {
    MonthParams mp = month();
    mp.minPIO = m(c.minGross);
    mp.procent = c.pct;
    mp.vrednostBod = m(c.point);
    std::vector<QString> boxes;
    for (const BoxRefusal& r : preparationRefusals(mp)) boxes.push_back(r.box);
    EXPECT_EQ(boxes, c.boxes) << c.minGross << " " << c.pct << " " << c.point;
  }
  const auto r = preparationRefusals([] {
    MonthParams mp = month();
    mp.minPIO = d(1);
    return mp;
  }());
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].text, kMsgMinPIO);

  EXPECT_FALSE(payNumberRefusal(1));
  ASSERT_TRUE(payNumberRefusal(2));
  EXPECT_EQ(payNumberRefusal(2)->message(), kMsgOnlyOnePay);
  payfix::addEmployee({1, "Ana", "Antova", "120", 100, 0});
  EXPECT_EQ(preparePay(bazaFirma(), firma().DozvoliKorisnik, month(2), 120).message(), kMsgOnlyOnePay);
  MonthParams bad = month();
  bad.vrednostBod = Money();
  EXPECT_EQ(preparePay(bazaFirma(), firma().DozvoliKorisnik, bad, 120).message(), kMsgPointValue);
  EXPECT_EQ(payRows() + months(), 0);
}

TEST_F(PayPreparationTest, RowsCopiedPerEmployeeAndRate) {
  payfix::addEmployee({1, "Ana", "Antova", "120", 100, 5});
  payfix::Emp b{2, "Boris", "Borov", "184", 0, 3};
  b.delEdinica = 2;
  b.hrana = 2;
  b.mleko = 1;
  payfix::addEmployee(b);
  payfix::Emp gone{3, "Cane", "Canev", "100", 10, 0};
  gone.rabOdnos = 3;
  gone.tekStedna = "";
  payfix::addEmployee(gone);

  MonthParams mp = month();
  mp.konecna = false;
  ResultOf<Prepared> p = preparePay(bazaFirma(), firma().DozvoliKorisnik, mp, 120);
  ASSERT_TRUE(p.isOk()) << p.message().toStdString();
  EXPECT_TRUE(p.value.monthSaved);
  EXPECT_EQ(p.value.payRows, 2);
  EXPECT_EQ(p.value.contributionRows, 2 * static_cast<int>(payfix::kRates.size()));
  EXPECT_EQ(payRows(), 2);
  EXPECT_EQ(scalar(bazaFirma(), "SELECT mesMinZdravstvo FROM dMesec").toLongLong(), d(183570).raw());

  QSqlQuery q(bazaFirma());
  ASSERT_TRUE(q.exec("SELECT plaVraboten, plaIme, plaPrezime, plaOpstina, plaDelEdinica, plaKakoHrana, plaKakoMleko, "
                     "plaBodoviRZ, plaBodoviMT, plaVrednostBod, plaOsloboduvanje, plaNetoPlata, plaKonecna, "
                     "plaTekStedna, plaBanka, plaProfCentar FROM dPlata ORDER BY plaVraboten"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(1).toString(), "Ana");
  EXPECT_EQ(q.value(3).toString(), "120");
  EXPECT_EQ(q.value(7).toDouble(), 100);
  EXPECT_EQ(q.value(8).toDouble(), 5);
  EXPECT_EQ(Money::fromDb(q.value(9)), d(50));
  EXPECT_EQ(Money::fromDb(q.value(10)), d(7269));
  EXPECT_EQ(Money::fromDb(q.value(11)), Money());
  EXPECT_FALSE(value::yesNoFromDb(q.value(12)));
  EXPECT_EQ(q.value(13).toString(), "300000001");
  EXPECT_EQ(q.value(14).toInt(), 5);
  EXPECT_EQ(q.value(15).toString(), "PC1");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 2);
  EXPECT_EQ(q.value(4).toInt(), 2);
  EXPECT_EQ(q.value(5).toInt(), 2);
  EXPECT_EQ(q.value(6).toInt(), 1);
  EXPECT_FALSE(q.next());

  // Tax rows take the employee's municipality; code 90 and below the rates'.
  EXPECT_EQ(count("SELECT priOpstina FROM dPridones WHERE priVraboten = 2 AND priPridones = 91"), 184);
  EXPECT_EQ(count("SELECT priOpstina FROM dPridones WHERE priVraboten = 2 AND priPridones = 90"), 120);
  EXPECT_EQ(count("SELECT priDelEdinica FROM dPridones WHERE priVraboten = 2 AND priPridones = 1"), 2);
  EXPECT_EQ(scalar(bazaFirma(), "SELECT priZiroSka FROM dPridones WHERE priVraboten = 1 AND priPridones = 3").toString(),
            "Z3");
  EXPECT_EQ(scalar(bazaFirma(), "SELECT priProcent FROM dPridones WHERE priVraboten = 1 AND priPridones = 2").toDouble(),
            7.3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM dPridones WHERE priKonecna <> 0 OR priIznos <> 0"), 0);
  EXPECT_EQ(payState(bazaFirma(), mp.key).value, PayState::Prepared);
  EXPECT_EQ(payState(bazaFirma(), {2013, 4, 1}).value, PayState::NotPrepared);

  // A second preparation of the pay writes no second set.
  EXPECT_EQ(preparePay(bazaFirma(), firma().DozvoliKorisnik, mp, 120).message(), kMsgPayHasRows);
  exec("DELETE FROM dMesec");
  EXPECT_EQ(preparePay(bazaFirma(), firma().DozvoliKorisnik, mp, 120).message(), kMsgPayHasRows);
  EXPECT_EQ(payRows(), 2);

  // Without rate rows of the municipality: pay rows only.  Without hours:
  // no month row, the rows all the same.
  MonthParams april = mp;
  april.key.mesec = 4;
  april.casovi = 0;
  p = preparePay(bazaFirma(), firma().DozvoliKorisnik, april, 999);
  ASSERT_TRUE(p.isOk());
  EXPECT_FALSE(p.value.monthSaved);
  EXPECT_EQ(p.value.payRows, 2);
  EXPECT_EQ(p.value.contributionRows, 0);
}

TEST_F(PayPreparationTest, RefusedEmployeesLeaveNothingWritten) {
  payfix::addEmployee({1, "Ana", "Antova", "120", 100, 0});
  payfix::Emp b{2, "Boris", "Borov", "99", 0, 0};
  b.tekStedna = "0";
  payfix::addEmployee(b);
  payfix::addEmployee({3, "Cane", "Canev", "185", 10, 0, ""});
  payfix::addEmployee({4, "Dime", "Dimov", "abc", 10, 0});

  ResultOf<Prepared> p = preparePay(bazaFirma(), firma().DozvoliKorisnik, month(), 120);
  ASSERT_TRUE(p.isRefused());
  EXPECT_EQ(p.messages(), QStringList({"Nema BODOVI za vraboten: 2 - Boris Borov",
                                       "Pogresna Opstina: 99za vraboten: 2 - Boris Borov",
                                       "Pogresna Banka/Tekovna za vraboten: 2 - Boris Borov",
                                       "Pogresna Opstina: 185za vraboten: 3 - Cane Canev",
                                       "Pogresna Banka/Tekovna za vraboten: 3 - Cane Canev",
                                       "Pogresna Opstina: abcza vraboten: 4 - Dime Dimov", kMsgCorrectEmployees}));
  EXPECT_EQ(p.title(), kTitleEmployeeRefused);
  EXPECT_EQ(payRows() + priRows() + months(), 0);

  // Corrected, the pay is prepared; 100 and 184 are municipalities.
  exec("UPDATE dKadrova SET kadPtt = '100', kadBodRZ = 1, kadTekStedna = '2100' WHERE kadKluc IN (2, 3, 4)");
  exec("UPDATE dKadrova SET kadPtt = '184' WHERE kadKluc = 4");
  p = preparePay(bazaFirma(), firma().DozvoliKorisnik, month(), 120);
  ASSERT_TRUE(p.isOk()) << p.message().toStdString();
  EXPECT_EQ(payRows(), 4);
}

TEST_F(PayPreparationTest, RightsLocksAndNoEmployees) {
  payfix::setLevel(1);
  EXPECT_EQ(preparePay(bazaFirma(), firma().DozvoliKorisnik, month(), 120).message(), kMsgNoRightPay);
  payfix::setLevel(2);
  exec("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
  payfix::addEmployee({1, "Ana", "Antova", "120", 100, 0});
  EXPECT_EQ(preparePay(bazaFirma(), firma().DozvoliKorisnik, month(), 120).message(),
            access::kMsgPeriodLockedChange);
  EXPECT_EQ(payRows() + months(), 0);
  exec("DELETE FROM dZabrana");
  // The month's pay journal posted: the pay is closed, whatever its number.
  exec("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalKonto, nalDolzi, nalPobaruva) "
       "VALUES ('PLATA', 3, 1, '42000', 100, 0)");
  EXPECT_EQ(preparePay(bazaFirma(), firma().DozvoliKorisnik, month(), 120).message(), kMsgPayPosted);
  EXPECT_EQ(payRows() + months(), 0);
  exec("UPDATE dNalog SET nalBroj = 4");
  exec("DELETE FROM dKadrova");
  ResultOf<Prepared> p = preparePay(bazaFirma(), firma().DozvoliKorisnik, month(), 120);
  ASSERT_TRUE(p.isOk());
  EXPECT_EQ(p.value.payRows, 0);
  EXPECT_TRUE(p.value.monthSaved);
}

}  // namespace pay_preparation_test
