// The sales breakdown listing of the five windows over one fixture: the
// breaks at each detail, kilograms and pieces, returns, the price bases,
// the chosen article, the order of the articles, the checks that fail and
// what they leave, and a listing far beyond any reserve of rows.
#include <gtest/gtest.h>

#include "breakdown_fixture.h"

using namespace dx;
using namespace dx::sales;

namespace {

const QString kHyphens(37, '-');
const QString kEquals(21, '=');

QString art(const char* key, const char* name, const char* kg, const char* pcs, const char* price, const char* amt) {
  return QString("||||%1|%2|%3|%4|%5|%6").arg(key, name, kg, pcs, price, amt);
}
QString grp(const char* number, const char* name, const char* kg, const char* pcs, const char* amt) {
  return QString("||%1|%2|||%3|%4|0|%5").arg(number, name, kg, pcs, amt);
}
QString first(const char* key, const char* name, const char* kg, const char* pcs, const char* amt) {
  return QString("%1|%2|||||%3|%4|0|%5").arg(key, name, kg, pcs, amt);
}
QString groupLine() { return QString("||||%1|%1|%1|%1|%1|%1").arg(kHyphens); }
QString firstLine() { return QString("||%1|%1|%1|%1|%1|%1|%1|%1").arg(kEquals); }
QString empty() { return QString("|||||||||"); }

class BreakdownListingTest : public sales_fixture::SalesFixture {};

TEST_F(BreakdownListingTest, ByUnitAtEachDetail) {
  struct Case {
    const char* name;
    Detail detail;
    QStringList rows;
  } cases[] = {
      {"samo patnici",
       Detail::First,
       {first("1", "Petre", "12.240", "29.400", "1,380.00"), first("2", "Marko", "5.500", "16.000", "760.00")}},
      {"+grupi",
       Detail::Groups,
       {grp("1", "Pijalaci", "12.000", "27.000", "1,140.00"), grp("5", "Slatki", "0.240", "2.400", "240.00"),
        firstLine(), first("1", "Petre", "12.240", "29.400", "1,380.00"), empty(),
        grp("1", "Pijalaci", "3.500", "14.000", "740.00"), grp("7", "Sitno", "2.000", "2.000", "20.00"), firstLine(),
        first("2", "Marko", "5.500", "16.000", "760.00"), empty()}},
      // Articles by their code as text: "10" before "2", "007" before "7".
      {"grupi+artikli",
       Detail::Articles,
       {art("10", "Voda", "7.000", "7.000", "20.00", "140.00"), art("2", "Sok 250", "5.000", "20.000", "50.00", "1,000.00"),
        groupLine(), grp("1", "Pijalaci", "12.000", "27.000", "1,140.00"),
        art("A7", "Cokolado", "0.240", "2.400", "100.00", "240.00"), groupLine(),
        grp("5", "Slatki", "0.240", "2.400", "240.00"), firstLine(), first("1", "Petre", "12.240", "29.400", "1,380.00"),
        empty(), art("2", "Sok 250", "3.500", "14.000", "52.86", "740.00"), groupLine(),
        grp("1", "Pijalaci", "3.500", "14.000", "740.00"), art("007", "Gumi mali", "1.000", "1.000", "10.00", "10.00"),
        art("7", "Gumi", "1.000", "1.000", "10.00", "10.00"), groupLine(), grp("7", "Sitno", "2.000", "2.000", "20.00"),
        firstLine(), first("2", "Marko", "5.500", "16.000", "760.00"), empty()}},
  };
  for (const Case& c : cases) {
    BreakdownBoxes b = defaults(BreakdownKind::ByUnit);
    b.detail = c.detail;
    const Listed l = list(BreakdownKind::ByUnit, b);
    EXPECT_TRUE(l.outcome.listed) << c.name;
    EXPECT_EQ(l.rows, c.rows) << c.name;
    EXPECT_EQ(totalKilograms(l.outcome), QString("17.740")) << c.name;
    EXPECT_EQ(totalPieces(l.outcome, configOf(BreakdownKind::ByUnit)), QString("45.400")) << c.name;
    EXPECT_EQ(totalAmount(l.outcome), QString("2,140.00")) << c.name;
  }
  // The article key keeps its trailing blanks in the grid.
  BreakdownBoxes b = defaults(BreakdownKind::ByUnit);
  b.detail = Detail::Articles;
  const Listed l = list(BreakdownKind::ByUnit, b);
  BreakdownModel model(configOf(BreakdownKind::ByUnit));
  model.setRows(l.outcome.rows);
  EXPECT_EQ(model.cell(0, 4), QString("10             "));
  EXPECT_EQ(model.cell(0, 0), QString(" "));
  EXPECT_EQ(l.labels.store, QString("Magacin Centar"));
  EXPECT_EQ(l.labels.kind, QString("site dokumenti"));
}

TEST_F(BreakdownListingTest, PriceBasesKindsAndFilters) {
  struct Case {
    const char* name;
    std::function<void(BreakdownBoxes&)> edit;
    QStringList rows;
    bool anyTotal;
  } cases[] = {
      // Unit 1 at each price: the return of 10 of article "2" counts against the 30 sold.
      {"rabat", [](BreakdownBoxes& b) { b.price = PriceBasis::Rabat; b.unit = "1"; b.group2 = "1"; },
       {art("10", "Voda", "7.000", "7.000", "0.00", "0.00"), art("2", "Sok 250", "5.000", "20.000", "5.00", "100.00"),
        groupLine(), grp("1", "Pijalaci", "12.000", "27.000", "100.00"), firstLine(),
        first("1", "Petre", "12.000", "27.000", "100.00"), empty()},
       true},
      {"bruto", [](BreakdownBoxes& b) { b.price = PriceBasis::Bruto; b.unit = "1"; b.group2 = "1"; },
       {art("10", "Voda", "7.000", "7.000", "20.00", "140.00"), art("2", "Sok 250", "5.000", "20.000", "55.00", "1,100.00"),
        groupLine(), grp("1", "Pijalaci", "12.000", "27.000", "1,240.00"), firstLine(),
        first("1", "Petre", "12.000", "27.000", "1,240.00"), empty()},
       true},
      {"so ddv", [](BreakdownBoxes& b) { b.price = PriceBasis::SoDDV; b.unit = "1"; b.group2 = "1"; },
       {art("10", "Voda", "7.000", "7.000", "21.00", "147.00"), art("2", "Sok 250", "5.000", "20.000", "59.00", "1,180.00"),
        groupLine(), grp("1", "Pijalaci", "12.000", "27.000", "1,327.00"), firstLine(),
        first("1", "Petre", "12.000", "27.000", "1,327.00"), empty()},
       true},
      // Only returns: all negative, and no price where the pieces are below 0.
      {"kind 3", [](BreakdownBoxes& b) { b.kind = "3"; },
       {art("2", "Sok 250", "-2.500", "-10.000", "0", "-500.00"), groupLine(),
        grp("1", "Pijalaci", "-2.500", "-10.000", "-500.00"), firstLine(), first("1", "Petre", "-2.500", "-10.000", "-500.00"),
        empty()},
       true},
      // A kind that neither adds nor subtracts: its rows, all zero, and nothing enabled.
      {"kind 1", [](BreakdownBoxes& b) { b.kind = "1"; },
       {art("10", "Voda", "0.000", "0.000", "0", "0.00"), groupLine(), grp("1", "Pijalaci", "0.000", "0.000", "0.00"),
        firstLine(), first("2", "Marko", "0.000", "0.000", "0.00"), empty()},
       false},
      // One customer; the line without a business unit is never listed.
      {"customer 10", [](BreakdownBoxes& b) { b.customer = "10"; b.detail = Detail::First; },
       {first("1", "Petre", "8.000", "23.000", "1,060.00")},
       true},
      {"groups 5 to 7", [](BreakdownBoxes& b) { b.group1 = "5"; b.group2 = "7"; b.detail = Detail::Groups; },
       {grp("5", "Slatki", "0.240", "2.400", "240.00"), firstLine(), first("1", "Petre", "0.240", "2.400", "240.00"),
        empty(), grp("7", "Sitno", "2.000", "2.000", "20.00"), firstLine(), first("2", "Marko", "2.000", "2.000", "20.00"),
        empty()},
       true},
      {"nothing in the period", [](BreakdownBoxes& b) { b.dateFrom = "01-12-2024"; }, {}, false},
  };
  for (const Case& c : cases) {
    BreakdownBoxes b = defaults(BreakdownKind::ByUnit);
    b.detail = Detail::Articles;
    c.edit(b);
    const Listed l = list(BreakdownKind::ByUnit, b);
    EXPECT_TRUE(l.outcome.listed) << c.name;
    EXPECT_EQ(l.rows, c.rows) << c.name;
    EXPECT_EQ(l.outcome.anyTotal(), c.anyTotal) << c.name;
  }
}

TEST_F(BreakdownListingTest, ArticlesByCustomer) {
  struct Case {
    const char* name;
    const char* article;
    Detail detail;
    QStringList rows;
  } cases[] = {
      // Customers in the order of their numbers, 2 before 10 before 100.
      {"all, customers only", " ", Detail::First,
       {first("2", "Dvojka", "2.000", "2.000", "20.00"), first("10", "Market Centar", "34.000", "124.000", "6,067.00"),
        first("11", "Market Bit", "1.500", "6.000", "300.00"), first("12", "Kiosk", "0.340", "3.400", "340.00"),
        first("20", "Bitola Trade", "2.000", "8.000", "440.00"), first("100", "Lanec Vero", "4.000", "4.000", "80.00")}},
      // With an article chosen only the customer breaks: one article and one
      // group row a customer, under the group of its last line.
      {"A7 chosen", "A7", Detail::Articles,
       {art("A7", "Cokolado", "0.340", "3.400", "100.00", "340.00"), groupLine(), grp("7", "Sitno", "0.340", "3.400", "340.00"),
        firstLine(), first("12", "Kiosk", "0.340", "3.400", "340.00"), empty()}},
      {"2 chosen, groups", "2", Detail::Groups,
       {grp("1", "Pijalaci", "30.000", "120.000", "6,000.00"), firstLine(),
        first("10", "Market Centar", "30.000", "120.000", "6,000.00"), empty(), grp("1", "Pijalaci", "1.500", "6.000", "300.00"),
        firstLine(), first("11", "Market Bit", "1.500", "6.000", "300.00"), empty(),
        grp("1", "Pijalaci", "2.000", "8.000", "440.00"), firstLine(), first("20", "Bitola Trade", "2.000", "8.000", "440.00"),
        empty()}},
      // Without an article the two groups of A7 are two blocks.
      {"customer 12, all", "", Detail::Articles,
       {art("A7", "Cokolado", "0.240", "2.400", "100.00", "240.00"), groupLine(), grp("5", "Slatki", "0.240", "2.400", "240.00"),
        art("A7", "Cokolado", "0.100", "1.000", "100.00", "100.00"), groupLine(), grp("7", "Sitno", "0.100", "1.000", "100.00"),
        firstLine(), first("12", "Kiosk", "0.340", "3.400", "340.00"), empty()}},
  };
  for (const Case& c : cases) {
    BreakdownBoxes b = defaults(BreakdownKind::ArticleByBuyer);
    b.article = c.article;
    b.detail = c.detail;
    if (QString(c.name).startsWith("customer 12")) b.customer = "12";
    const Listed l = list(BreakdownKind::ArticleByBuyer, b);
    EXPECT_TRUE(l.outcome.listed) << c.name;
    EXPECT_EQ(l.rows, c.rows) << c.name;
    if (QString(c.article).trimmed().isEmpty()) {
      EXPECT_EQ(l.boxes.article, QString(" ")) << c.name;  // an emptied box lists all articles
      EXPECT_EQ(l.labels.article, QString("site  artikli")) << c.name;
    } else {
      EXPECT_NE(l.labels.article, QString("site  artikli")) << c.name;
    }
  }
  // More returns than sales: negative pieces and a positive price.
  sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, matPatnik, matArtikal, "
      "matGrupa, matKolicina, matProdazna) VALUES (1, 3, 'P9', 1, ?, 20, 0, '2', 1, 12, ?)",
      {value::dateToDb(QDate(2024, 8, 1)), Money::fromDenars(55).toDb()});
  BreakdownBoxes b = defaults(BreakdownKind::ArticleByBuyer);
  b.customer = "20";
  b.detail = Detail::Articles;
  EXPECT_EQ(list(BreakdownKind::ArticleByBuyer, b).rows.first(),
            art("2", "Sok 250", "-1.000", "-4.000", "55.00", "-220.00"));
}

TEST_F(BreakdownListingTest, CustomersOfAPlace) {
  struct Case {
    const char* name;
    const char* place;
    Detail detail;
    const char* placeAfter;
    const char* placeTo;
    QStringList rows;
    const char* pieces;
  } cases[] = {
      // Numeric order of the articles: "2" before "10"; whole pieces.
      {"skopje", "skopje", Detail::Articles, "SKOPJE", "SKOPJE",
       {art("2", "Sok 250", "30.000", "120", "50.00", "6,000.00"), art("10", "Voda", "3.000", "3", "20.00", "60.00"),
        groupLine(), grp("1", "Pijalaci", "33.000", "123", "6,060.00"), art("X", "Razno", "1.000", "1", "7.00", "7.00"),
        groupLine(), grp("1000", "Ostanato", "1.000", "1", "7.00"), firstLine(),
        first("10", "Market Centar", "34.000", "124", "6,067.00"), empty(), art("2", "Sok 250", "1.500", "6", "50.00", "300.00"),
        groupLine(), grp("1", "Pijalaci", "1.500", "6", "300.00"), firstLine(), first("11", "Market Bit", "1.500", "6", "300.00"),
        empty(), art("10", "Voda", "4.000", "4", "20.00", "80.00"), groupLine(), grp("1", "Pijalaci", "4.000", "4", "80.00"),
        firstLine(), first("100", "Lanec Vero", "4.000", "4", "80.00"), empty(), empty()},
       "134"},
      // No place: every customer, the one without a place too; 2.4 pieces show as 2.
      {"every place", "", Detail::First, " ", "ZZZZZZZZZZZZZ",
       {first("2", "Dvojka", "2.000", "2", "20.00"), first("10", "Market Centar", "34.000", "124", "6,067.00"),
        first("11", "Market Bit", "1.500", "6", "300.00"), first("12", "Kiosk", "0.340", "3", "340.00"),
        first("20", "Bitola Trade", "2.000", "8", "440.00"), first("100", "Lanec Vero", "4.000", "4", "80.00"), empty()},
       "147"},
      {"a place nobody has", "Kumanovo", Detail::First, "KUMANOVO", "KUMANOVO", {empty(), empty()}, "0"},
  };
  for (const Case& c : cases) {
    BreakdownBoxes b = defaults(BreakdownKind::ByBuyer);
    b.place = c.place;
    b.placeTo = "whatever";
    b.detail = c.detail;
    const Listed l = list(BreakdownKind::ByBuyer, b);
    EXPECT_EQ(l.rows, c.rows) << c.name;
    EXPECT_EQ(l.boxes.place, QString(c.placeAfter)) << c.name;
    EXPECT_EQ(l.boxes.placeTo, QString(c.placeTo)) << c.name;
    EXPECT_EQ(totalPieces(l.outcome, configOf(BreakdownKind::ByBuyer)), QString(c.pieces)) << c.name;
  }
  // Of two codes of one number, "007" and "7", the listing keeps a fixed order.
  BreakdownBoxes b = defaults(BreakdownKind::ByBuyer);
  b.customer = "2";
  b.detail = Detail::Articles;
  const QStringList rows = list(BreakdownKind::ByBuyer, b).rows;
  ASSERT_GE(rows.size(), 2);
  EXPECT_EQ(rows[0], art("007", "Gumi mali", "1.000", "1", "10.00", "10.00"));
  EXPECT_EQ(rows[1], art("7", "Gumi", "1.000", "1", "10.00", "10.00"));
}

TEST_F(BreakdownListingTest, RetailChain) {
  // The members of chain 100 (its own row among them), member by member.
  BreakdownBoxes b = defaults(BreakdownKind::Chain);
  b.customer = "100";
  BreakdownLabels labels;
  labels.chain = "Drug lanec";
  Listed l = list(BreakdownKind::Chain, b, labels);
  EXPECT_EQ(l.rows, (QStringList{first("10", "Market Centar", "34.000", "124", "6,067.00"),
                                 first("11", "Market Bit", "1.500", "6", "300.00"),
                                 first("100", "Lanec Vero", "4.000", "4", "80.00"), empty(), empty(), empty(), empty()}));
  EXPECT_EQ(l.labels.chain, QString("Lanec Vero"));
  EXPECT_EQ(l.labels.customer, QString("Lanec Vero"));

  // The summary of the chain: its sum by group and article, one chain row.
  b = defaults(BreakdownKind::ChainSummary);
  b.customer = "100";
  b.group2 = "9999";
  b.detail = Detail::Articles;
  l = list(BreakdownKind::ChainSummary, b);
  EXPECT_EQ(l.rows, (QStringList{art("2", "Sok 250", "31.500", "126", "50.00", "6,300.00"),
                                 art("10", "Voda", "7.000", "7", "20.00", "140.00"), groupLine(),
                                 grp("1", "Pijalaci", "38.500", "133", "6,440.00"), art("X", "Razno", "1.000", "1", "7.00", "7.00"),
                                 groupLine(), grp("1000", "Ostanato", "1.000", "1", "7.00"), firstLine(),
                                 first("100", "Lanec Vero", "39.500", "134", "6,447.00"), empty(), empty(), empty(), empty(),
                                 empty()}));

  // Chain key 0 (an option clicked): the customers posted under no other
  // partner, none here; no lookup, and the chain's name stays.
  b.customer = "0";
  labels.chain = "Lanec Vero";
  l = list(BreakdownKind::ChainSummary, b, labels);
  EXPECT_TRUE(l.outcome.listed);
  EXPECT_EQ(l.rows.size(), 5);
  EXPECT_EQ(l.labels.chain, QString("Lanec Vero"));
  EXPECT_EQ(l.labels.customer, QString("site kupuva~i"));
}

TEST_F(BreakdownListingTest, FailedChecks) {
  struct Case {
    const char* name;
    BreakdownKind kind;
    std::function<void(BreakdownBoxes&)> edit;
    const char* list;
    int code;
    const char* message;
    int rows;  // -1: the grid is left as it was
  } cases[] = {
      {"store of none", BreakdownKind::ByUnit, [](BreakdownBoxes& b) { b.store = "9"; }, "", 0,
       "Molam odberete magacin !!!", -1},
      {"store of letters", BreakdownKind::ByBuyer, [](BreakdownBoxes& b) { b.store = "1a"; }, "", 0,
       "Molam odberete magacin !!!", 2},
      {"customer unknown", BreakdownKind::ByUnit, [](BreakdownBoxes& b) { b.customer = "55"; }, "frmDelPar1", 99, "", -1},
      {"customer of letters", BreakdownKind::ArticleByBuyer, [](BreakdownBoxes& b) { b.customer = "x"; }, "frmDelPar1",
       101, "", -1},
      {"kind unknown", BreakdownKind::ArticleByBuyer, [](BreakdownBoxes& b) { b.kind = "77"; }, "frmViddok1", 101, "", -1},
      {"unit unknown", BreakdownKind::ByUnit, [](BreakdownBoxes& b) { b.unit = "9"; }, "frmPatnik1", 100, "", -1},
      {"article unknown", BreakdownKind::ArticleByBuyer, [](BreakdownBoxes& b) { b.article = "ZZ"; }, "frmArtikal1", 100,
       "", -1},
      {"customer of a place unknown", BreakdownKind::ByBuyer, [](BreakdownBoxes& b) { b.customer = "55"; },
       "frmDelPar1", 96, "", 2},
      {"chain unknown", BreakdownKind::Chain, [](BreakdownBoxes& b) { b.customer = "55"; }, "frmDelPar1", 97, "", 5},
      {"kind of the summary unknown", BreakdownKind::ChainSummary,
       [](BreakdownBoxes& b) { b.customer = "100"; b.kind = "77"; }, "frmViddok1", 98, "", 5},
      {"bad start", BreakdownKind::ByUnit, [](BreakdownBoxes& b) { b.dateFrom = "32-01-2024"; }, "", 0,
       "Pogresen poceten datum: 32-01-2024", -1},
      {"end before start", BreakdownKind::Chain, [](BreakdownBoxes& b) { b.dateTo = "31-12-2023"; }, "", 0,
       "Pogresen kraen datum: 31-12-2023", -1},
      {"group of letters", BreakdownKind::ByBuyer, [](BreakdownBoxes& b) { b.group2 = "abc"; }, "", 0,
       "Pogresna grupa: abc", -1},
      {"groups upside down", BreakdownKind::ByUnit, [](BreakdownBoxes& b) { b.group1 = "50"; b.group2 = "7"; }, "", 0,
       "Grupata od ne mo`e da bide pogolema od grupata do", -1},
  };
  for (const Case& c : cases) {
    msgs.shown.clear();
    BreakdownBoxes b = defaults(c.kind);
    if (configOf(c.kind).chainKey && b.customer == "0") b.customer = "100";
    c.edit(b);
    const Listed l = list(c.kind, b);
    EXPECT_FALSE(l.outcome.listed) << c.name;
    EXPECT_EQ(l.outcome.openList, QString(c.list)) << c.name;
    EXPECT_EQ(l.outcome.callerCode, c.code) << c.name;
    if (*c.message) {
      ASSERT_EQ(msgs.shown.size(), 1u) << c.name;
      EXPECT_EQ(msgs.shown[0].text, QString(c.message)) << c.name;
    } else {
      EXPECT_TRUE(msgs.shown.empty()) << c.name;
    }
    EXPECT_EQ(l.outcome.replaced, c.rows >= 0) << c.name;
    if (c.rows >= 0) {
      EXPECT_EQ(l.rows.size(), c.rows) << c.name;
    }
    EXPECT_FALSE(l.outcome.anyTotal()) << c.name;
  }
}

// Far more rows than any reserve the grid once had: every customer with a
// line of its own writes six rows at "grupi+artikli".
TEST_F(BreakdownListingTest, LargeListingHasNoCap) {
  QSqlDatabase db = bazaFirma();
  ASSERT_TRUE(db.transaction());
  QSqlQuery p(db), line(db);
  p.prepare("INSERT INTO dDobkup (dobKluc, dobIme1, dobMesto, dobRabat2) VALUES (?, ?, 'Veles', ?)");
  line.prepare("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, matPatnik, "
               "matArtikal, matGrupa, matKolicina, matProdazna) VALUES (1, 41, ?, 1, ?, ?, 1, '2', 1, 1, ?)");
  const int customers = 6000;
  for (int i = 0; i < customers; ++i) {
    p.bindValue(0, 1000 + i);
    p.bindValue(1, QString("Kupuvac %1").arg(i));
    p.bindValue(2, 1000 + i);
    ASSERT_TRUE(p.exec()) << p.lastError().text().toStdString();
    line.bindValue(0, QString("V%1").arg(i));
    line.bindValue(1, value::dateToDb(QDate(2024, 9, 1)));
    line.bindValue(2, 1000 + i);
    line.bindValue(3, Money::fromDenars(1).toDb());
    ASSERT_TRUE(line.exec()) << line.lastError().text().toStdString();
  }
  ASSERT_TRUE(db.commit());
  BreakdownBoxes b = defaults(BreakdownKind::ByBuyer);
  b.place = "veles";
  b.detail = Detail::Articles;
  const Listed l = list(BreakdownKind::ByBuyer, b);
  EXPECT_EQ(l.rows.size(), customers * 6 + 1);
  EXPECT_EQ(totalPieces(l.outcome, configOf(BreakdownKind::ByBuyer)), QString("6,000"));
  EXPECT_EQ(l.rows[customers * 6 - 2], first("6999", "Kupuvac 5999", "0.250", "1", "1.00"));
}

}  // namespace
