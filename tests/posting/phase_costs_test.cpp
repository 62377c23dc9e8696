// The phase costs of a month: the period boxes, the overview's split by
// business unit, the spreading of a phase cost over the articles of each
// pass, the columns each phase writes and the lines its reset clears.
#include <gtest/gtest.h>

#include "phase_fixture.h"

using namespace dx;
using namespace dx::posting;
using posting_test::PhRow;

namespace {

class PhaseCostTest : public posting_test::PhaseTest {};

TEST(PhasePeriodTest, MonthAndYearBoxes) {
  struct Case {
    const char* mesec;
    const char* godina;
    const char* refusal;  // empty: accepted
    int godinaRead;
  };
  const Case cases[] = {
      {"1", "2011", "", 2011},  {"12", "2050", "", 2050}, {"3", "", "", 2013},     {"5", "2001", "", 2001},
      {"0", "2011", "Pogresen mesec"},  {"13", "2011", "Pogresen mesec"}, {"", "2011", "Pogresen mesec"},
      {"x", "2011", "Pogresen mesec"},  {"-1", "2011", "Pogresen mesec"}, {"5", "2000", "Pogresna godina"},
      {"5", "2051", "Pogresna godina"}, {"5", "20a1", "Pogresna godina"}, {"0", "2000", "Pogresen mesec"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mesec) + "/" + c.godina);
    ResultOf<PhasePeriod> p = readPhasePeriod(c.mesec, c.godina, 2013);
    if (*c.refusal) {
      EXPECT_TRUE(p.isRefused());
      EXPECT_EQ(p.message(), c.refusal);
      EXPECT_EQ(p.focus(), "txtMesec");
    } else {
      ASSERT_TRUE(p.isOk());
      EXPECT_EQ(p.value.godina, c.godinaRead);
    }
  }
}

TEST(PhaseSpreadTest, SharesAndCostsPerUnit) {
  auto m = [](double v) { return Money::fromDouble(v); };
  struct Case {
    const char* name;
    double cost;
    std::vector<ArticleSum> articles;
    std::vector<std::pair<QString, double>> costs;  // article, cost per unit
    QStringList zeroQuantity;
    bool nothing = false;
  };
  const std::vector<Case> cases = {
      {"worked example", 1000, {{"A", m(600), 10}, {"B", m(400), 20}}, {{"A", 60}, {"B", 20}}},
      {"thirds: share to 8 decimals, cost to 4",
       100,
       {{"A", m(1), 1}, {"B", m(1), 1}, {"C", m(1), 1}},
       {{"A", 33.3333}, {"B", 33.3333}, {"C", 33.3333}}},
      {"a cost per unit of a half ten-thousandth goes to the even one", 0.0005, {{"A", m(1), 2}}, {{"A", 0.0002}}},
      {"value 0 and negative left out; the negative raises the others' share",
       1000,
       {{"A", m(600), 1}, {"Z", m(0), 1}, {"N", m(-100), 1}},
       {{"A", 1200}}},
      {"quantity 0 left out and named", 100, {{"A", m(50), 0}, {"B", m(50), 5}}, {{"B", 10}}, {"A"}},
      {"a cost of 0 writes 0", 0, {{"A", m(5), 1}}, {{"A", 0}}},
      {"a total not above 0 spreads nothing", 100, {{"A", m(100), 1}, {"B", m(-100), 1}}, {}, {}, true},
      {"no articles", 100, {}, {}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SpreadResult s = spreadCost(m(c.cost), c.articles);
    EXPECT_EQ(s.totalNotPositive, c.nothing);
    std::vector<std::pair<QString, double>> got;
    for (const ArticleCost& a : s.costs) got.push_back({a.artikal, a.cena.toDouble()});
    EXPECT_EQ(got, c.costs);
    EXPECT_EQ(s.zeroQuantity, c.zeroQuantity);
  }
  // The share itself, rounded to eight decimals.
  const SpreadResult thirds = spreadCost(m(100), {{"A", m(1), 1}, {"B", m(2), 1}});
  EXPECT_DOUBLE_EQ(thirds.costs[0].share, 33.33333333);
  EXPECT_DOUBLE_EQ(thirds.costs[1].share, 66.66666667);
}

TEST(PhaseOverviewSplitTest, BusinessUnitsToPhases) {
  auto m = [](double v) { return Money::fromDouble(v); };
  const std::vector<UnitCost> units = {{std::nullopt, m(7)}, {-1, m(1)}, {0, m(10)},  {9, m(100)},
                                       {10, m(1000)},        {19, m(200)}, {20, m(300)}, {29, m(30)},
                                       {30, m(40)},          {50, m(5)},   {9999, m(0.5)}};
  const CostSplit s = classifyCosts(units);
  EXPECT_EQ(s.klasa4, m(1693.5));
  EXPECT_EQ(s.neRasp, m(111));
  EXPECT_EQ(s.faza1, m(1200));
  EXPECT_EQ(s.faza21, m(330));
  EXPECT_EQ(s.faza22, m(45.5));
  EXPECT_EQ(s.rasporeden(), m(1575.5));
}

TEST_F(PhaseCostTest, OverviewReadsTheMonthsClassFourDebitsAndStockSums) {
  putCost("41000", 9, 100);
  putCost("41000", 10, 1000);
  putCost("45000", 25, 300);
  putCost("41000", 30, 40);
  putCost("41000", QVariant(), 7);                              // no unit: the total only
  putCost("40000", 10, 99999);                                  // left out
  putCost("41000", 10, 0, 500);                                 // a credit: not read
  putCost("51000", 10, 777);                                    // not class 4
  putCost("45000", 10, 888, 0, QDate(2013, 4, 1));               // April
  putPh({.mag = 2, .vid = 6, .kol = 2, .fakt = 100, .zav = 5});
  putPh({.mag = 3, .vid = 8, .kol = 3, .fakt = 10, .r1 = 1, .r2 = 2});
  putPh({.mag = 3, .vid = 41, .kol = 1, .fakt = 1000, .zav = 9});
  putPh({.mag = 2, .vid = 6, .kol = 1, .fakt = 50, .zav = 1, .datum = QDate(2013, 4, 2)});
  ResultOf<PhaseOverview> o = readPhaseOverview(bazaFirma(), march());
  ASSERT_TRUE(o.isOk()) << o.errorText().toStdString();
  auto m = [](double v) { return Money::fromDouble(v); };
  EXPECT_EQ(o.value.costs.klasa4, m(1447));
  EXPECT_EQ(o.value.costs.neRasp, m(100));
  EXPECT_EQ(o.value.costs.faza1, m(1000));
  EXPECT_EQ(o.value.costs.faza21, m(300));
  EXPECT_EQ(o.value.costs.faza22, m(40));
  EXPECT_EQ(o.value.nabFaza1, m(200));
  EXPECT_EQ(o.value.raspFaza1, m(10));
  EXPECT_EQ(o.value.nabFaza2, m(30));
  EXPECT_EQ(o.value.raspFaza21, m(3));
  EXPECT_EQ(o.value.raspFaza22, m(6));

  ResultOf<PhaseOverview> empty = readPhaseOverview(bazaFirma(), {2013, 7});
  ASSERT_TRUE(empty.isOk());
  EXPECT_TRUE(empty.value.costs.klasa4.isZero());
  EXPECT_TRUE(empty.value.raspFaza1.isZero());
}

TEST_F(PhaseCostTest, PhaseOneSpreadsOverItsFourPassesOnly) {
  putCost("41000", 10, 1000);
  putCost("41000", 12, 5000, 0, QDate(2013, 4, 3));  // April's cost
  // pass 1: store 2 kind 6
  putPh({.mag = 2, .vid = 6, .broj = "1", .art = "A", .kol = 10, .fakt = 60});
  putPh({.mag = 2, .vid = 6, .broj = "1", .art = "B", .kol = 20, .fakt = 20});
  // pass 2: store 2 kind 48
  putPh({.mag = 2, .vid = 48, .broj = "2", .art = "A", .kol = 1, .fakt = 100});
  // pass 3: none; pass 4: store 3 kind 41
  putPh({.mag = 3, .vid = 41, .broj = "00001/13", .art = "A", .kol = 4, .fakt = 50});
  putPh({.mag = 3, .vid = 41, .broj = "00001/13", .art = "Z", .kol = 1, .fakt = 0, .zav = 7});
  putPh({.mag = 3, .vid = 41, .broj = "00002/13", .art = "N", .kol = 1, .fakt = 300});
  putPh({.mag = 3, .vid = 41, .broj = "00003/13", .art = "N", .kol = -1, .fakt = 100});
  // never touched: other kinds, another month
  putPh({.mag = 2, .vid = 46, .broj = "3", .art = "A", .kol = 1, .fakt = 10, .zav = 3});
  putPh({.mag = 3, .vid = 1, .broj = "4", .art = "A", .kol = 1, .fakt = 10, .zav = 4});
  putPh({.mag = 2, .vid = 6, .broj = "5", .art = "A", .kol = 1, .fakt = 10, .datum = QDate(2013, 4, 1)});

  ResultOf<DistributionOutcome> d = distributePhase(bazaFirma(), firma().DozvoliKorisnik, Phase::One, march());
  ASSERT_TRUE(d.isOk()) << d.message().toStdString() << d.errorText().toStdString();
  EXPECT_EQ(d.value.cost, Money::fromDenars(1000));
  EXPECT_EQ(column("matZavTros", 2, 6, "A"), (QStringList{"60.0000", "0.0000"}));
  EXPECT_EQ(column("matZavTros", 2, 6, "B"), QStringList{"20.0000"});
  EXPECT_EQ(column("matZavTros", 2, 48, "A"), QStringList{"1000.0000"});
  EXPECT_EQ(column("matZavTros", 3, 41, "A"), QStringList{"125.0000"});
  EXPECT_EQ(column("matZavTros", 3, 41, "Z"), QStringList{"7.0000"});
  EXPECT_EQ(column("matZavTros", 3, 41, "N"), (QStringList{"0.0000", "0.0000"}));
  EXPECT_EQ(column("matZavTros", 2, 46, "A"), QStringList{"3.0000"});
  EXPECT_EQ(column("matZavTros", 3, 1, "A"), QStringList{"4.0000"});
  EXPECT_EQ(column("matRabatIzn1", 2, 6, "A"), (QStringList{"0.0000", "0.0000"}));
  ASSERT_TRUE(d.value.distributed.has_value());
  EXPECT_EQ(*d.value.distributed, Money::fromDenars(507));  // 125 x 4 + 7
  ASSERT_TRUE(d.value.nabavna.has_value());
  EXPECT_EQ(*d.value.nabavna, Money::fromDenars(400));      // the last pass
  EXPECT_EQ(d.value.notes, QStringList{"magacin 3, vid 41 - artikal N so kolicina 0: ne e rasporeden"});
  // Its closing says how many articles took the cost, then the one left out.
  EXPECT_EQ(distributionText(d.value), QString("Rasporedeni artikli: %1 od %2\n\nNe e rasporedeno:\nmagacin 3, vid 41 - "
                                               "artikal N so kolicina 0: ne e rasporeden")
                                           .arg(d.value.articles)
                                           .arg(d.value.articles + 1));

  // April spreads April's cost, whatever was shown before.
  ResultOf<DistributionOutcome> apr = distributePhase(bazaFirma(), firma().DozvoliKorisnik, Phase::One, {2013, 4});
  ASSERT_TRUE(apr.isOk());
  EXPECT_EQ(column("matZavTros", 2, 6, "A"), (QStringList{"60.0000", "5000.0000"}));
  EXPECT_FALSE(apr.value.distributed.has_value());  // no invoices in April: the box keeps its figure
}

TEST_F(PhaseCostTest, PhasesTwoWriteTheirOwnColumnOnCutPiecesAndInvoices) {
  putCost("41000", 20, 1000);
  putCost("41000", 30, 300);
  putPh({.mag = 3, .vid = 8, .art = "A", .kol = 10, .fakt = 60, .zav = 1, .r2 = 9});
  putPh({.mag = 3, .vid = 8, .art = "B", .kol = 5, .fakt = 80});
  putPh({.mag = 3, .vid = 41, .broj = "00001/13", .art = "A", .kol = 2, .fakt = 100});
  putPh({.mag = 3, .vid = 1, .broj = "7", .art = "A", .kol = 1, .fakt = 10, .r1 = 4, .r2 = 4});  // real discounts
  putPh({.mag = 2, .vid = 6, .broj = "8", .art = "A", .kol = 1, .fakt = 10});

  ResultOf<DistributionOutcome> d21 = distributePhase(bazaFirma(), firma().DozvoliKorisnik, Phase::TwoOne, march());
  ASSERT_TRUE(d21.isOk());
  EXPECT_EQ(column("matRabatIzn1", 3, 8, "A"), QStringList{"60.0000"});
  EXPECT_EQ(column("matRabatIzn1", 3, 8, "B"), QStringList{"80.0000"});
  EXPECT_EQ(column("matRabatIzn1", 3, 41, "A"), QStringList{"500.0000"});
  EXPECT_EQ(column("matRabatIzn2", 3, 8, "A"), QStringList{"9.0000"});
  EXPECT_EQ(column("matZavTros", 3, 8, "A"), QStringList{"1.0000"});
  EXPECT_EQ(*d21.value.distributed, Money::fromDenars(1000));
  EXPECT_EQ(*d21.value.nabavna, Money::fromDenars(1000));  // the cut pieces

  ResultOf<DistributionOutcome> d22 = distributePhase(bazaFirma(), firma().DozvoliKorisnik, Phase::TwoTwo, march());
  ASSERT_TRUE(d22.isOk());
  EXPECT_EQ(column("matRabatIzn2", 3, 8, "A"), QStringList{"18.0000"});
  EXPECT_EQ(column("matRabatIzn2", 3, 8, "B"), QStringList{"24.0000"});
  EXPECT_EQ(column("matRabatIzn2", 3, 41, "A"), QStringList{"150.0000"});
  EXPECT_EQ(column("matRabatIzn1", 3, 8, "A"), QStringList{"60.0000"});
  EXPECT_EQ(*d22.value.nabavna, Money::fromDenars(200));  // the invoices
  EXPECT_EQ(column("matRabatIzn1", 3, 1, "A"), QStringList{"4.0000"});
  EXPECT_EQ(column("matRabatIzn2", 3, 1, "A"), QStringList{"4.0000"});
  EXPECT_EQ(column("matRabatIzn1", 2, 6, "A"), QStringList{"0.0000"});
}

TEST_F(PhaseCostTest, APassWithoutPositiveTotalIsNamedAndNoCapOnArticles) {
  putCost("41000", 10, 1001);
  putPh({.mag = 2, .vid = 48, .art = "A", .kol = 1, .fakt = 100, .zav = 3});
  putPh({.mag = 2, .vid = 48, .art = "B", .kol = 1, .fakt = -100});
  for (int i = 0; i < 1001; ++i)
    putPh({.mag = 2, .vid = 6, .broj = "P" + QString::number(i), .art = QString("ART-%1-KRAJ").arg(i, 4, 10, QChar('0')),
           .kol = 1, .fakt = 1});
  ResultOf<DistributionOutcome> d = distributePhase(bazaFirma(), firma().DozvoliKorisnik, Phase::One, march());
  ASSERT_TRUE(d.isOk());
  EXPECT_EQ(d.value.notes,
            QStringList{"magacin 2, vid 48 - vkupnata nabavna vrednost 0.00 ne e pogolema od 0: nisto ne e rasporedeno"});
  EXPECT_EQ(column("matZavTros", 2, 48, "A"), QStringList{"3.0000"});
  EXPECT_EQ(d.value.articles, 1001);
  EXPECT_EQ(d.value.left, 2);  // both articles of the pass without a total
  EXPECT_TRUE(distributionText(d.value).startsWith("Rasporedeni artikli: 1001 od 1003\n")) << distributionText(d.value).toStdString();
  EXPECT_EQ(column("matZavTros", 2, 6, "ART-1000-KRAJ"), QStringList{"1.0000"});
  EXPECT_EQ(scalar(bazaFirma(), "SELECT COUNT(*) FROM dMater WHERE matVidDok = 6 AND matZavTros = ?",
                   {Money::fromDenars(1).toDb()})
                .toInt(),
            1001);
}

TEST_F(PhaseCostTest, ResetsClearTheirPhaseOnThePassLinesOnly) {
  struct Line {
    int mag, vid;
    QDate datum;
  };
  const Line lines[] = {{2, 6, {2013, 3, 1}},  {2, 48, {2013, 3, 1}}, {3, 8, {2013, 3, 1}}, {3, 41, {2013, 3, 1}},
                        {2, 46, {2013, 3, 1}}, {3, 1, {2013, 3, 1}},  {4, 41, {2013, 3, 1}}, {3, 8, {2013, 4, 1}}};
  struct Case {
    Phase phase;
    const char* column;
    std::vector<bool> cleared;  // per line above
  };
  const Case cases[] = {
      {Phase::One, "matZavTros", {true, true, true, true, false, false, false, false}},
      {Phase::TwoOne, "matRabatIzn1", {false, false, true, true, false, false, false, false}},
      {Phase::TwoTwo, "matRabatIzn2", {false, false, true, true, false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    sql("DELETE FROM dMater");
    int i = 0;
    for (const Line& l : lines)
      putPh({.mag = l.mag, .vid = l.vid, .art = "A" + QString::number(i++), .kol = 1, .fakt = 1, .zav = 5, .r1 = 5,
             .r2 = 5, .datum = l.datum});
    ResultOf<int> r = resetPhase(bazaFirma(), firma().DozvoliKorisnik, c.phase, march());
    ASSERT_TRUE(r.isOk());
    i = 0;
    for (const Line& l : lines) {
      SCOPED_TRACE(i);
      for (const char* col : {"matZavTros", "matRabatIzn1", "matRabatIzn2"}) {
        const bool zero = std::string(col) == c.column && c.cleared[i];
        EXPECT_EQ(column(col, l.mag, l.vid, "A" + QString::number(i)), QStringList{zero ? "0.0000" : "5.0000"}) << col;
      }
      ++i;
    }
  }
}

TEST_F(PhaseCostTest, AMonthWithoutLinesOrJournalsSaysThatNothingWasDone) {
  putCost("41000", 10, 100);
  putPh({.mag = 2, .vid = 6, .art = "A", .kol = 1, .fakt = 10, .datum = QDate(2013, 4, 1)});  // April only
  ResultOf<DistributionOutcome> d = distributePhase(bazaFirma(), firma().DozvoliKorisnik, Phase::One, march());
  ASSERT_TRUE(d.isOk());
  EXPECT_EQ(distributionText(d.value), kMsgSpreadNothing);
  ResultOf<int> r = resetPhase(bazaFirma(), firma().DozvoliKorisnik, Phase::One, march());
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(resetText(r.value), kMsgResetNothing);
  EXPECT_EQ(resetText(3), "zavrsi");
  for (const char* vid : {kVidProiz, kVidFaktura}) {
    ResultOf<int> j = deletePhaseJournals(bazaFirma(), firma().DozvoliKorisnik, vid, march());
    ASSERT_TRUE(j.isOk()) << vid;
    EXPECT_EQ(deletionText(j.value), kMsgDeleteNothing) << vid;
  }
}

}  // namespace
