// The customers ranked by turnover on the customer accounts: the first N
// with their ties, the accounts and partners that count, each measure, and
// the shares of each place and of the whole list.
#include "sales/core/turnover.h"
#include "summary_fixture.h"

using namespace dx;
using namespace dx::sales;

namespace sales_test {

namespace {

TurnoverFilter year(qint64 n = 10) {
  TurnoverFilter f;
  f.od = QDate(2013, 1, 1);
  f.doo = QDate(2013, 12, 31);
  f.najDobri = n;
  return f;
}

QString partners(const Turnover& t) {
  QStringList p;
  for (const TurnoverLine& l : t.lines) p << QString::number(l.row.partner);
  return p.join(",");
}

}  // namespace

// The N highest debit turnovers, those tied with the N-th kept; 0 lists
// everyone.  Only accounts beginning "1200" in the period count, and only
// partners in the register.
TEST_F(SummaryTest, TheFirstNKeepTheirTies) {
  nal("12000", 11, 500, 100);
  nal("12001", 11, 100, 0);
  nal("12000", 12, 300, 0);
  nal("12000", 13, 300, 350);
  nal("12000", 14, 200, 0);
  nal("12010", 15, 9000, 0);                     // another account
  nal("12000", 15, 9000, 0, QDate(2012, 12, 31));  // before the period
  nal("12000", 99, 9000, 0);                     // not in the register
  ResultOf<Turnover> r = readTurnover(bazaFirma(), year(2));
  ASSERT_TRUE(r.isOk()) << r.errorText().toStdString();
  // By place, then turnover: BITOLA 12; SKOPJE 11, 13.
  EXPECT_EQ(partners(r.value), "12,11,13");
  EXPECT_EQ(r.value.lines[1].row.dolzi, money(600));
  EXPECT_EQ(r.value.vkupno, money(1200));
  EXPECT_EQ(partners(readTurnover(bazaFirma(), year(1)).value), "11");
  EXPECT_EQ(partners(readTurnover(bazaFirma(), year(0)).value), "12,14,11,13");
  EXPECT_EQ(partners(readTurnover(bazaFirma(), year(3)).value), "12,11,13");
  TurnoverFilter f = year(0);
  f.mesto = "SKOPJE";
  const Turnover s = readTurnover(bazaFirma(), f).value;
  EXPECT_EQ(partners(s), "11,13");
  for (const TurnoverLine& l : s.lines) EXPECT_DOUBLE_EQ(l.procMesto, l.procVkupno);
  f.mesto = "STRUGA";
  EXPECT_TRUE(readTurnover(bazaFirma(), f).value.lines.empty());
  EXPECT_FALSE(readTurnover(bazaFirma(), f).value.printable());
}

// Each measure with its shares: a place's rows stand together and share its
// total (summing to 100), an overpaid partner has a negative debt share, a
// total of 0 gives no share.
TEST_F(SummaryTest, MeasuresShareByPlaceName) {
  auto row = [](qint64 p, const char* mesto, double d, double c) {
    return TurnoverRow{p, mesto, "ime", Money::fromDouble(d), Money::fromDouble(c)};
  };
  const std::vector<TurnoverRow> rows{row(12, "BITOLA", 300, 100), row(14, "bitola ", 100, 100),
                                      row(11, "SKOPJE", 600, 700), row(13, "SKOPJE", 200, 0)};
  const Turnover promet = summariseTurnover(rows, TurnoverMeasure::Promet);
  EXPECT_EQ(promet.vkupno, money(1200));
  EXPECT_DOUBLE_EQ(promet.lines[0].procMesto, 75);
  EXPECT_DOUBLE_EQ(promet.lines[1].procMesto, 25);
  EXPECT_DOUBLE_EQ(promet.lines[2].procMesto, 75);
  EXPECT_DOUBLE_EQ(promet.lines[2].procVkupno, 50);
  const Turnover uplati = summariseTurnover(rows, TurnoverMeasure::Plakanja);
  EXPECT_EQ(uplati.lines[2].iznos, money(700));
  EXPECT_DOUBLE_EQ(uplati.lines[3].procMesto, 0);
  const Turnover dolg = summariseTurnover(rows, TurnoverMeasure::Dolg);
  EXPECT_EQ(dolg.vkupno, money(300));
  EXPECT_EQ(dolg.lines[2].iznos, money(-100));
  EXPECT_DOUBLE_EQ(dolg.lines[2].procMesto, -100);  // -100 of SKOPJE's 100
  EXPECT_DOUBLE_EQ(dolg.lines[1].procMesto, 0);     // BITOLA 200 + 0
  EXPECT_DOUBLE_EQ(dolg.lines[2].procVkupno, roundTenThousandth(-100.0 / 300 * 100));
  EXPECT_DOUBLE_EQ(summariseTurnover({row(1, "X", 5, 5)}, TurnoverMeasure::Dolg).lines[0].procVkupno, 0);

  // The database gives a place's rows together, whatever their ranks.
  nal("12000", 11, 600, 700);
  nal("12000", 12, 300, 100);
  nal("12000", 13, 200, 0);
  nal("12000", 14, 100, 100);
  TurnoverFilter f = year(0);
  f.measure = TurnoverMeasure::Dolg;
  const Turnover t = readTurnover(bazaFirma(), f).value;
  EXPECT_EQ(partners(t), "12,14,11,13");
  EXPECT_EQ(t.vkupno, money(300));
  const report::Params p = turnoverNaslov(f, {"01-01-2013", "31-12-2013"});
  EXPECT_EQ(p[2].value.toString(), "1200");
  EXPECT_EQ(p[9].value.toInt(), 3);
  const std::vector<report::Params> izlez = turnoverIzlez(t);
  ASSERT_EQ(izlez.size(), 4u);
  EXPECT_EQ(izlez[0][1].value.toLongLong(), 12);
}

}  // namespace sales_test
