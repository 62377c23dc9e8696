// The pay slips: the pay rows of a range, one employee's lines and totals,
// the parameter row and the captured prints of one slip and of a range.
#include <gtest/gtest.h>

#include "common/core/cyrillic.h"
#include "common/core/report/launch.h"
#include "common/ui/report/report_output.h"
#include "look.h"
#include "payroll/core/pay_slips.h"
#include "slips_fixture.h"

namespace {

using namespace dx;
using namespace dx::payroll;
using payfix::Emp;
using slipfix::addPayRow;
using slipfix::exec;

class SlipTest : public payfix::PayTest {
 protected:
  void SetUp() override {
    PayTest::SetUp();
    for (const Emp& e : {Emp{1, "Ana", "Petrova", "120", 100, 5}, Emp{2, "Boris", "Iliev", "120", 100, 5},
                         Emp{3, "Vera", "Stojanova", "130", 100, 5}, Emp{4, "Goce", "Delcev", "130", 100, 5}})
      payfix::addEmployee(e);
    exec("UPDATE dKadrova SET kadMaticBroj = '0101980450011' WHERE kadKluc = 1");
    exec("UPDATE dKadrova SET kadRabOdnos = 3 WHERE kadKluc = 4");
    addPayRow({.vraboten = 1, .ime = "Ana", .prezime = "Petrova", .delEdinica = 1,
               .amounts = {{"plaNetoPlata", 20000.25}, {"plaBoleduvanje", 1000.05}, {"plaHrana", 1000.25},
                           {"plaPrevoz", 1000.35}, {"plaZadrski", 500.15}, {"plaOsloboduvanje", 7269},
                           {"plaPersDanok15", 1500}, {"plaPersDanok18", 10}, {"plaPersDanok24", 5},
                           {"plaPridBruto1", 8000}, {"plaPridDoplata", 100}},
               .casNeto = 160, .casBoled = 16});
    addPayRow({.vraboten = 2, .ime = "Boris", .prezime = "Iliev", .delEdinica = 2, .amounts = {{"plaNetoPlata", 15000}}});
    addPayRow({.vraboten = 3, .ime = "Vera", .prezime = "Stojanova", .delEdinica = 2, .amounts = {{"plaNetoPlata", 16000}}});
    addPayRow({.vraboten = 4, .ime = "Goce", .prezime = "Delcev", .delEdinica = 1, .amounts = {{"plaNetoPlata", 9000}}});
    addPayRow({.broj = 2, .vraboten = 1, .ime = "Ana", .prezime = "Petrova", .amounts = {{"plaNetoPlata", 300}}});
    exec("INSERT INTO dNacin (nacKluc, nacOpis) VALUES (1, 'Redovna rabota'), (40, 'Boleduvanje')");
    exec("INSERT INTO dKreditor (kreKluc, kreNaziv) VALUES (10, 'Sindikat'), (20, 'Banka')");
    exec("INSERT INTO dMatPridones (mprKluc, mprOpis) VALUES (1, 'PIO'), (2, 'Zdravstvo'), (91, 'Personalen')");
  }
};

TEST_F(SlipTest, ListsThePayRowsOfTheRangesByEmployee) {
  auto keys = [](const PayRowRange& r) {
    ResultOf<std::vector<SlipRow>> rows = readSlipRows(bazaFirma(), r);
    EXPECT_TRUE(rows.ok());
    std::vector<qint64> k;
    for (const SlipRow& s : rows.value) k.push_back(s.vraboten);
    return k;
  };
  const PayKey pay{2013, 3, 1};
  EXPECT_EQ(keys({pay}), (std::vector<qint64>{1, 2, 3, 4}));
  EXPECT_EQ(keys({pay, 2, 3}), (std::vector<qint64>{2, 3}));
  EXPECT_EQ(keys({pay, 1, 9999, 2, 2}), (std::vector<qint64>{2, 3}));
  EXPECT_EQ(keys({{2013, 3, 2}}), (std::vector<qint64>{1}));
  EXPECT_TRUE(keys({{2013, 4, 1}}).empty());
  ResultOf<std::vector<SlipRow>> rows = readSlipRows(bazaFirma(), {pay, 1, 1});
  ASSERT_EQ(rows.value.size(), 1u);
  EXPECT_EQ(rows.value[0].ime, "Ana");
  EXPECT_EQ(rows.value[0].opstina, "120");
  EXPECT_EQ(rows.value[0].hrana, Money::fromRaw(10002500));
  EXPECT_EQ(rows.value[0].casNeto, 160);
}

TEST_F(SlipTest, TheSlipsLinesAreTheMonthsWorkAndWithholdingsAndThePaysContributions) {
  exec("INSERT INTO dVidRabota (vidGodina, vidMesec, vidVraboten, vidRabota, vidCasovi, vidIznos) VALUES "
       "(2013, 3, 1, 40, 16, 10000000), (2013, 3, 1, 1, 160, 200000000), (2013, 3, 1, 77, 1, 10000), "
       "(2013, 3, 2, 1, 176, 10000), (2013, 4, 1, 1, 8, 10000)");
  exec("INSERT INTO dZadrska (zadGodina, zadMesec, zadVraboten, zadKreditor, zadDokument, zadIznos) VALUES "
       "(2013, 3, 1, 20, 'Kredit 7', 4000000), (2013, 3, 1, 10, 'Clenarina', 1000000), "
       "(2013, 3, 1, 55, 'Bez kreditor', 10000)");
  slipfix::addTaxRow(1, 2, 1460, 120, 1, 3, 7.3);
  slipfix::addTaxRow(1, 1, 3600, 120, 1, 3, 18);
  slipfix::addTaxRow(1, 31, 0);         // nothing calculated: left out
  slipfix::addTaxRow(1, 50, 10);        // no code-list row: left out
  slipfix::addTaxRow(1, 91, 25, 120, 2);  // pay 2
  for (int broj : {1, 2}) {
    ResultOf<SlipLines> l = readSlipLines(bazaFirma(), {2013, 3, broj}, 1);
    ASSERT_TRUE(l.ok());
    ASSERT_EQ(l.value.work.size(), 2u) << "pay " << broj;
    EXPECT_EQ(l.value.work[0].vid, 1);
    EXPECT_EQ(l.value.work[0].opis, "Redovna rabota");
    EXPECT_EQ(l.value.work[0].casovi, 160);
    EXPECT_EQ(l.value.work[1].iznos, Money::fromDenars(1000));
    ASSERT_EQ(l.value.withholdings.size(), 2u);
    EXPECT_EQ(l.value.withholdings[0].naziv, "Sindikat");
    EXPECT_EQ(l.value.withholdings[1].dokument, "Kredit 7");
    EXPECT_EQ(l.value.withholdings[1].iznos, Money::fromDenars(400));
    if (broj == 1) {
      ASSERT_EQ(l.value.contributions.size(), 2u);
      EXPECT_EQ(l.value.contributions[0].opis, "PIO");
      EXPECT_DOUBLE_EQ(l.value.contributions[1].procent, 7.3);
      EXPECT_EQ(l.value.contributions[1].iznos, Money::fromDenars(1460));
    } else {
      ASSERT_EQ(l.value.contributions.size(), 1u);
      EXPECT_EQ(l.value.contributions[0].pridones, 91);
    }
  }
}

TEST(SlipTotals, AllowancesAndNetAtOneDecimalAHalfToTheEven) {
  SlipRow r;
  auto m = [](double d) { return Money::fromDouble(d); };
  r.neto = m(20000.25);
  r.boleduvanje = m(1000.05);
  r.hrana = m(1000.25);
  r.prevoz = m(1000.35);
  r.zadrski = m(500.15);
  r.osloboduvanje = m(7269);
  r.pers15 = m(1500);
  r.pers18 = m(10);
  r.pers24 = m(5);
  r.pridBruto1 = m(8000);
  r.pridDoplata = m(100);
  r.casNeto = 160;
  r.casBoled = 16;
  const SlipTotals t = slipTotals(r);
  EXPECT_EQ(t.hrana, m(1000.2));
  EXPECT_EQ(t.prevoz, m(1000.4));
  EXPECT_EQ(t.nadomestoci, m(2000.6));
  EXPECT_EQ(t.zadrski, m(500.2));
  // 2000.6 + 20000.25 + 1000.05 - 500.15 = 22500.75, to one decimal 22500.8.
  EXPECT_EQ(t.zaIsplata, m(22500.8));
  EXPECT_EQ(t.casovi, 176);
  EXPECT_EQ(t.vkNeto, m(20000.2) + m(1000.0));
  // r1(20000.25 + 1000.25 + 1000.35) + r1(1000.05) = 22000.8 + 1000.0
  EXPECT_EQ(t.neto, m(23000.8));
  EXPECT_EQ(t.pers15, m(1500));
  EXPECT_EQ(t.vkPridonesi, m(8100));
  EXPECT_EQ(t.bruto, m(20000.25 + 1000.05 + 1515 + 8100 + 1000.25 + 1000.35));
}

TEST(SlipBoxes, YearMonthAndPayNumberBounds) {
  struct Case {
    std::optional<Result> r;
    const char* message;
    const char* box;
  };
  const Case cases[] = {{yearRefusal(2003), kMsgPrepYear, "txtGodina"},   {yearRefusal(2004), nullptr, nullptr},
                        {yearRefusal(2050), nullptr, nullptr},            {yearRefusal(2051), kMsgPrepYear, "txtGodina"},
                        {monthRefusal(0), kMsgPrepMonth, "txtMesec"},     {monthRefusal(12), nullptr, nullptr},
                        {monthRefusal(13), kMsgPrepMonth, "txtMesec"},    {payNumberRangeRefusal(0), kMsgPayNumber, "txtBroj"},
                        {payNumberRangeRefusal(4), nullptr, nullptr},     {payNumberRangeRefusal(5), kMsgPayNumber, "txtBroj"}};
  for (const Case& c : cases) {
    if (!c.message) {
      EXPECT_FALSE(c.r.has_value());
      continue;
    }
    ASSERT_TRUE(c.r.has_value()) << c.message;
    EXPECT_EQ(c.r->message(), c.message);
    EXPECT_EQ(c.r->focus(), c.box);
  }
}

TEST_F(SlipTest, MonthHoursAndTheEmployeeAndUnitSets) {
  EXPECT_EQ(payMonthHours(bazaFirma(), {2013, 3, 1}).value, 176);
  slipfix::addMonth(2013, 3, 1, 168);
  EXPECT_EQ(payMonthHours(bazaFirma(), {2013, 3, 1}).value, 168);
  EXPECT_EQ(payMonthHours(bazaFirma(), {2013, 3, 2}).value, 176);
  ResultOf<SlipSets> s = readSlipSets(bazaFirma());
  ASSERT_TRUE(s.ok());
  EXPECT_EQ(s.value.employees.size(), 3);  // 4 has left
  EXPECT_EQ(s.value.employees.value(1), "0101980450011");
  EXPECT_TRUE(s.value.units.contains(2));
  EXPECT_FALSE(s.value.units.contains(3));
}

class SlipPrintTest : public SlipTest {
 protected:
  void SetUp() override {
    SlipTest::SetUp();
    slipfix::addTaxRow(1, 1, 3600, 120, 1, 3, 18);
    slipfix::addTaxRow(1, 2, 1460, 120, 1, 3, 7.3);
    slipfix::addTaxRow(1, 31, 0);
    slipfix::addTaxRow(2, 1, 2700, 120, 1, 3, 18);
    slipfix::addTaxRow(3, 91, 300);
    report::setReportSinkForTests([this](const report::ReportRun& r) { runs.push_back(r); });
  }
  void TearDown() override {
    report::setReportSinkForTests({});
    SlipTest::TearDown();
  }
  QStringList naslov() {
    return dxtest::rows(bazaNaslov(),
                        "SELECT Broj1, Broj2, Broj3, Broj4, Broj5, Broj6, Broj7, Iznos7, Tekst1, Tekst2 FROM Naslov");
  }
  std::vector<report::ReportRun> runs;
};

// The printed lines of one slip, as its detail rows show them: code,
// name (in the display font), hours / document / rate, amount.
QStringList cells(const std::vector<QStringList>& rows) {
  QStringList out;
  for (const QStringList& r : rows) out << r.join('|');
  return out;
}

TEST_F(SlipPrintTest, OneSlipAndTheWholeRangeInOneRun) {
  exec("INSERT INTO dVidRabota (vidGodina, vidMesec, vidVraboten, vidRabota, vidCasovi, vidIznos) VALUES "
       "(2013, 3, 1, 1, 160, 200002500), (2013, 3, 1, 40, 16, 10000500)");
  exec("INSERT INTO dZadrska (zadGodina, zadMesec, zadVraboten, zadKreditor, zadDokument, zadIznos) VALUES "
       "(2013, 3, 1, 20, 'Kredit 7', 5001500)");
  ResultOf<SlipSets> sets = readSlipSets(bazaFirma());
  SlipPrint p;
  p.range = {{2013, 3, 1}, 1, 9999, 1, 999};
  p.one = true;
  p.shown = 1;
  p.shownName = "Ana Petrova";
  p.hours = 168;
  ASSERT_TRUE(report::showReport(slipLaunch(bazaFirma(), p, sets.value).value, nullptr));
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, kSlipTemplate);
  EXPECT_EQ(runs[0].sortFields[0], "+{dPlata.plaVraboten}");
  EXPECT_EQ(runs[0].dataFiles[6], report::parameterData());
  const QStringList n = naslov();
  ASSERT_EQ(n.size(), 1);
  EXPECT_EQ(n[0], "3|2013|1|1|9999|1|999|1680000|Ana Petrova|0101980450011");
  // Every line the slip window shows of employee 1: the month's work by
  // kind, under it the hours and the net, the withholdings, the
  // contributions above 0, and the totals with the window's figures
  // (slipTotals: food 1000.25 at one decimal 1000.20, to pay 22500.80, the
  // gross with the allowances).
  auto c = [](const char* t) { return dx::cyr::toDisplay(t); };
  EXPECT_EQ(cells(runs[0].rows()),
            (QStringList{"1|" + c("Redovna rabota") + "|160.00|20,000.25",
                         "40|" + c("Boleduvanje") + "|16.00|1,000.05",
                         "|" + c("vkupno ~asovi i neto") + "|176|21,000.20",
                         "20|" + c("Banka") + "|" + c("Kredit 7") + "|500.15",
                         "1|" + c("PIO") + "|18.00|3,600.00",
                         "2|" + c("Zdravstvo") + "|7.30|1,460.00",
                         "|" + c("neto plata+hrana+prevoz:") + "||23,000.80",
                         "|" + c("dano~no osloboduvawe:") + "||7,269.00",
                         "|" + c("personalen danok") + "||1,500.00",
                         "|" + c("vkupno pridonesi vo bruto") + "||8,100.00",
                         "|" + c("bruto plata") + "||32,615.90",
                         "|" + c("hrana") + "||1,000.20",
                         "|" + c("prevoz") + "||1,000.40",
                         "|" + c("vkupno") + "||2,000.60",
                         "|" + c("vk zadr{ki") + "||500.20",
                         "|" + c("za isplata") + "||22,500.80"}));
  EXPECT_EQ(runs[0].pageCount, 1);

  // The range: employees 1 to 3 of units 1 and 2 (4 is in unit 1 too);
  // no one shown, a data-mailer print: each slip its own lines and totals.
  p = SlipPrint{};
  p.range = {{2013, 3, 1}, 1, 3, 1, 2};
  p.dataMailer = true;
  ASSERT_TRUE(report::showReport(slipLaunch(bazaFirma(), p, sets.value).value, nullptr));
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].templateFile, kSlipTemplateDM);
  EXPECT_TRUE(runs[1].selectionFormula.contains("{dPlata.plaVraboten} <= {Naslov.Broj5}"));
  EXPECT_EQ(naslov()[0], "3|2013|1|1|3|1|2|1760000| |0101980450011");
  EXPECT_EQ(runs[1].pageCount, 3);
  // Slip 1 as above (16 lines); 2 and 3 a line of hours, a contribution
  // each and their ten totals.
  const std::vector<QStringList> all = runs[1].rows();
  ASSERT_EQ(all.size(), 16u + 12u + 12u);
  EXPECT_EQ(all[16 + 11].join('|'), "|" + c("za isplata") + "||15,000.00");
  EXPECT_EQ(all[28 + 1].join('|'), "91|" + c("Personalen") + "|0.00|300.00");

  // One slip with no one shown selects nothing.
  p.one = true;
  p.shown = 0;
  ASSERT_TRUE(report::showReport(slipLaunch(bazaFirma(), p, sets.value).value, nullptr));
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_TRUE(runs[2].rows().empty());
  EXPECT_EQ(naslov()[0].section('|', 3, 3), "0");
  EXPECT_EQ(naslov()[0].section('|', 9, 9), " ");
  dxtest::shoot(nullptr, "pay-slips", runs);
}

}  // namespace
