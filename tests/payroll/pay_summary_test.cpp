// The pay summed by business unit: the separate ranges, the rounding of
// each cell and of the totals, the health top-up, and both prints.
#include <gtest/gtest.h>

#include "common/core/value.h"
#include "common/ui/report/report_output.h"
#include "payroll/core/pay_summary.h"
#include "slips_fixture.h"

namespace {

using namespace dx;
using namespace dx::payroll;
using slipfix::addMonth;
using slipfix::addPayRow;
using slipfix::PayRow;

class SummaryTest : public payfix::PayTest {
 protected:
  QStringList shown(const PaySummary& s) {
    QStringList out;
    for (const SummaryLine& l : s.lines) {
      QStringList cells{QString::number(l.unit), l.naziv};
      for (Money m : l.shown()) cells << value::amount(m);
      out << cells.join('|');
    }
    return out;
  }
  QString totals(const PaySummary& s) {
    QStringList cells;
    for (Money m : s.totals) cells << value::amount(m);
    return cells.join('|');
  }
};

TEST_F(SummaryTest, EachUnitsCellsAndTheTotalsRoundToWholeDenarsHalfUp) {
  payfix::exec("INSERT INTO dDelEdinica (ediKluc, ediOpis, ediOpstina) VALUES (3, 'Magacin', 120)");
  addPayRow({.vraboten = 1, .delEdinica = 1, .amounts = {{"plaNetoPlata", 100.50}}});
  addPayRow({.vraboten = 2, .delEdinica = 2, .amounts = {{"plaNetoPlata", 100.50}}});
  // Every sum of a line, the gross and the amount paid out from the
  // unrounded sums; -2.5 goes to -2.
  addPayRow({.vraboten = 3, .delEdinica = 3,
             .amounts = {{"plaNetoPlata", 1000.30}, {"plaBoleduvanje", 0.20}, {"plaHrana", 200.25}, {"plaPrevoz", 0.25},
                         {"plaZadrski", 50.5}, {"plaPersDanok15", 90.2}, {"plaPersDanok18", 0.3},
                         {"plaPersDanok24", 0}, {"plaPridBruto1", 300.49}, {"plaPridDoplata", -2.5},
                         {"plaPridNadBruto", 12.5}}});
  // A unit without a row of its own is left out.
  addPayRow({.vraboten = 4, .delEdinica = 9, .amounts = {{"plaNetoPlata", 5000}}});
  ResultOf<PaySummary> s = readPaySummary(bazaFirma(), {3, 2013, 1, 3, 2013, 1, 1, 999});
  ASSERT_TRUE(s.ok());
  EXPECT_EQ(shown(s.value),
            (QStringList{"1|Direkcija|101.00|0.00|0.00|101.00|0.00|0.00|101.00|0.00|0.00",
                         "2|Prodavnica|101.00|0.00|0.00|101.00|0.00|0.00|101.00|0.00|0.00",
                         // isplata 1000.5 + 200.5 - 50.5 = 1150.5; bruto 1000.5 + 90.5 + 300.49 = 1391.49
                         "3|Magacin|1,001.00|201.00|51.00|1,151.00|91.00|300.00|1,391.00|-2.00|13.00"}));
  // Net: 1201.5 -> 1202 (unrounded sums); to pay: 101 + 101 + 1151 (rounded lines).
  EXPECT_EQ(totals(s.value), "1,202.00|201.00|51.00|1,353.00|91.00|300.00|1,593.00|-2.00|13.00");
  EXPECT_EQ(s.value.doplZdrav, Money());
  EXPECT_EQ(s.value.doplataBox(), Money::fromDenars(-2));
}

TEST_F(SummaryTest, YearsMonthsAndPayNumbersAreSeparateRangesAndTheTopUpFollowsThem) {
  for (auto [g, m, b] : {std::tuple{2012, 3, 1}, {2012, 4, 2}, {2012, 8, 1}, {2013, 5, 1}, {2013, 5, 3}, {2013, 11, 1}}) {
    addPayRow({.godina = g, .mesec = m, .broj = b, .vraboten = 1, .amounts = {{"plaNetoPlata", 1000}}});
    addMonth(g, m, b, 176, 10.25);
  }
  struct Case {
    SummaryRange r;
    const char* neto;
    double topUp;
  };
  const Case cases[] = {
      {{3, 2012, 1, 5, 2013, 1, 1, 999}, "2,000.00", 20.5},   // 3/2012 and 5/2013 of pay 1
      {{3, 2012, 1, 5, 2013, 2, 1, 999}, "3,000.00", 30.75},  // and 4/2012 of pay 2
      {{3, 2012, 1, 5, 2013, 4, 1, 999}, "4,000.00", 41},
      {{11, 2012, 1, 2, 2013, 4, 1, 999}, "0.00", 0},         // no month is both >= 11 and <= 2
      {{1, 2012, 1, 12, 2013, 1, 2, 999}, "0.00", 41},        // no pay rows in units 2..999
  };
  for (const Case& c : cases) {
    ResultOf<PaySummary> s = readPaySummary(bazaFirma(), c.r);
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(value::amount(s.value.totals[0]), c.neto) << c.r.mesec1 << "/" << c.r.broj2;
    EXPECT_EQ(s.value.doplZdrav, Money::fromDouble(c.topUp).zaokruzi());
  }
}

TEST(SummaryBoxes, EachBoxHasItsMessage) {
  EXPECT_EQ(summaryBoxRefusal(SummaryBox::MesecOd, 0)->message(), "Molam vnesete poceten MESEC");
  EXPECT_EQ(summaryBoxRefusal(SummaryBox::MesecDo, 13)->message(), "Molam vnesete kraen MESEC");
  EXPECT_EQ(summaryBoxRefusal(SummaryBox::GodinaOd, 2003)->message(), "Molam vnesete GODINA");
  EXPECT_EQ(summaryBoxRefusal(SummaryBox::GodinaDo, 2051)->focus(), "txtGodinaK");
  EXPECT_EQ(summaryBoxRefusal(SummaryBox::GodinaDo, 2051)->message(), "Molam vnesete krajna GODINA");
  EXPECT_EQ(summaryBoxRefusal(SummaryBox::BrojDo, 5)->message(), "Dozvoleni se najmalku 1,  a najmnogu 4 plati vo 1 mesec");
  EXPECT_FALSE(summaryBoxRefusal(SummaryBox::GodinaDo, 2050).has_value());
  EXPECT_FALSE(summaryBoxRefusal(SummaryBox::BrojOd, 4).has_value());
}

TEST_F(SummaryTest, BothPrintsTakeThePayNumberRangeOfTheGrid) {
  addPayRow({.broj = 1, .vraboten = 1, .delEdinica = 1, .amounts = {{"plaNetoPlata", 1000}}});
  addPayRow({.broj = 2, .vraboten = 1, .delEdinica = 1, .amounts = {{"plaNetoPlata", 500}, {"plaZadrski", 100}}});
  addPayRow({.broj = 1, .vraboten = 2, .delEdinica = 2, .amounts = {{"plaNetoPlata", 700}}});
  addPayRow({.broj = 3, .vraboten = 2, .delEdinica = 2, .amounts = {{"plaNetoPlata", 9}}});
  std::vector<report::ReportRun> runs;
  report::setReportSinkForTests([&](const report::ReportRun& r) { runs.push_back(r); });
  const SummaryRange r{3, 2013, 1, 3, 2013, 2, 1, 999};
  report::showReport(summaryLaunch(r, true, "", ""), nullptr);
  report::showReport(summaryLaunch(r, false, "", ""), nullptr);
  report::setReportSinkForTests({});
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].templateFile, kSummaryPostingTemplate);
  EXPECT_EQ(runs[1].templateFile, kSummaryPaymentTemplate);
  EXPECT_EQ(dxtest::rows(bazaNaslov(), "SELECT Broj1, Broj2, Broj3, Broj4, Broj5, Broj6, Broj7, Iznos1 FROM Naslov"),
            (QStringList{"3|2013|1|3|2013|1|999|20000"}));
  // Posting: one line per unit; payment: one per pay row, pays 1 and 2.
  const std::vector<QStringList> posting = runs[0].rows();
  ASSERT_EQ(posting.size(), 2u);
  EXPECT_TRUE(posting[0].contains("1,500.00")) << posting[0].join('|').toStdString();
  EXPECT_TRUE(posting[1].contains("700.00")) << posting[1].join('|').toStdString();
  EXPECT_EQ(runs[1].rows().size(), 3u);
  EXPECT_GE(runs[1].pageCount, 1);
}

}  // namespace
