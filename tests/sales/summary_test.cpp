// The sales of a store per article and per article group: signs by kind,
// kilograms by weight, shares of the group and of the total, the kinds and
// buyers a filter chooses, and the print's formula and parameters.
#include "sales/core/summary.h"
#include "summary_fixture.h"

using namespace dx;
using namespace dx::sales;

namespace sales_test {

namespace {

SalesFilter year() {
  SalesFilter f;
  f.magacin = 1;
  f.od = QDate(2013, 1, 1);
  f.doo = QDate(2013, 12, 31);
  return f;
}

}  // namespace

// A sale (41 and 44) and a return (3) make one line, the return taken off
// every measure; an article only returned is negative; weights give the
// kilograms (0 as one kilogram a piece); groups beyond any fixed range
// count; lines of another store, kind, period or buyer do not.
TEST_F(SummaryTest, ArticlesNetReturnsAndWeighTheirPieces) {
  add({41, "A1", 10, 100, 60});
  add({44, "A1", 2, 100, 60});
  add({3, "A1", 4, 100, 60});
  add({3, "B2", 3, 20, 15});
  add({41, "D4", 5, 10, 4, QDate(2013, 3, 1), 5000});
  add({41, "A1", 99, 1, 1, QDate(2013, 3, 1), 7, 11, 2});  // another store
  add({40, "A1", 99, 1, 1});                               // no sale kind
  add({41, "A1", 99, 1, 1, QDate(2012, 12, 31)});          // before the period
  ResultOf<ArticleSales> r = readArticleSales(bazaFirma(), year(), SalesOrder::Grupa);
  ASSERT_TRUE(r.isOk()) << r.errorText().toStdString();
  const ArticleSales& s = r.value;
  ASSERT_EQ(s.lines.size(), 3u);
  const ArticleSalesLine& a = s.lines[0];
  EXPECT_EQ(a.kluc, "A1             ");
  EXPECT_EQ(a.opis, "Sok");
  EXPECT_EQ(a.grupa, 7);
  EXPECT_DOUBLE_EQ(a.m.kol, 8);
  EXPECT_DOUBLE_EQ(a.m.kgr, 2);  // 8 x 250 g
  EXPECT_EQ(a.m.prihod, money(800));
  EXPECT_EQ(a.m.razlika, money(320));
  const ArticleSalesLine& b = s.lines[1];
  EXPECT_EQ(b.kluc.trimmed(), "B2");
  EXPECT_DOUBLE_EQ(b.m.kol, -3);
  EXPECT_DOUBLE_EQ(b.m.kgr, -3);  // no weight: a kilogram a piece
  EXPECT_EQ(b.m.prihod, money(-60));
  EXPECT_EQ(s.lines[2].grupa, 5000);
  EXPECT_DOUBLE_EQ(s.total.kol, 10);
  EXPECT_DOUBLE_EQ(s.total.kgr, 4);
  EXPECT_EQ(s.total.prihod, money(790));
  EXPECT_EQ(s.total.razlika, money(320 - 15 + 30));
  // Group 7 holds A1 and B2: A1's revenue share of it 800 / 740.
  EXPECT_DOUBLE_EQ(a.prihGr, roundTenThousandth(800.0 / 740 * 100));
  EXPECT_DOUBLE_EQ(a.prihVk, roundTenThousandth(800.0 / 790 * 100));
  EXPECT_DOUBLE_EQ(s.lines[2].prihGr, 100);
  EXPECT_TRUE(s.printable());

  // One buyer, one kind: the chosen kind narrows the lines and no return is
  // taken off.
  add({41, "A1", 1, 100, 60, QDate(2013, 4, 1), 7, 12});
  SalesFilter f = year();
  f.partner = 12;
  r = readArticleSales(bazaFirma(), f, SalesOrder::Grupa);
  ASSERT_EQ(r.value.lines.size(), 1u);
  EXPECT_DOUBLE_EQ(r.value.total.kol, 1);
  f.partner = 0;
  f.vidDok = 44;
  r = readArticleSales(bazaFirma(), f, SalesOrder::Grupa);
  ASSERT_EQ(r.value.lines.size(), 1u);
  EXPECT_DOUBLE_EQ(r.value.lines[0].m.kol, 2);
  f.vidDok = 41;
  f.grupaOd = f.grupaDo = 7;
  r = readArticleSales(bazaFirma(), f, SalesOrder::Grupa);
  ASSERT_EQ(r.value.lines.size(), 1u);
  EXPECT_DOUBLE_EQ(r.value.lines[0].m.kol, 11);
}

// Shares as tables: a group whose revenue sums to 0 gives 0, a negative
// base a share like any other; keys that agree in their first 15
// characters (case aside) make one line; the orders of the options.
TEST_F(SummaryTest, ArticleSharesAndKeysAsTables) {
  auto row = [](const char* art, qint64 grupa, int vid, double kol, double prihod, double gram = 0) {
    return SalesRow{art, grupa, vid, art, gram, kol, Money::fromDouble(prihod), Money::fromDouble(prihod / 2)};
  };
  const ArticleSales s = summariseArticles({row("X", 1, 41, 2, 100), row("Y", 1, 3, 2, 100),
                                            row("ARTIKAL-DOLG-15-A", 2, 41, 1, 50), row("artikal-dolg-15-B", 2, 44, 1, 50),
                                            row("Z", 3, 3, 1, 30)});
  ASSERT_EQ(s.lines.size(), 4u);
  EXPECT_DOUBLE_EQ(s.lines[0].prihGr, 0);  // group 1 nets 0
  EXPECT_DOUBLE_EQ(s.lines[0].kgrGr, 0);
  EXPECT_DOUBLE_EQ(s.lines[2].m.kol, 2);   // the two long keys
  EXPECT_EQ(s.lines[2].kluc, "artikal-dolg-15");  // the last row's spelling
  EXPECT_DOUBLE_EQ(s.lines[2].prihGr, 100);
  EXPECT_DOUBLE_EQ(s.lines[3].prihGr, 100);  // -30 of -30
  EXPECT_DOUBLE_EQ(s.lines[3].prihVk, roundTenThousandth(-30.0 / 70 * 100));
  EXPECT_FALSE(summariseArticles({}).printable());
  EXPECT_TRUE(summariseArticles({}).lines.empty());

  add({41, "C3", 1, 10, 5, QDate(2013, 3, 1), 8});
  add({41, "B2", 1, 10, 5});
  add({41, "A1", 1, 10, 5});
  auto keys = [&](SalesOrder o) {
    QStringList k;
    for (const ArticleSalesLine& l : readArticleSales(bazaFirma(), year(), o).value.lines) k << l.kluc.trimmed();
    return k.join(",");
  };
  EXPECT_EQ(keys(SalesOrder::Grupa), "A1,B2,C3");
  EXPECT_EQ(keys(SalesOrder::Naziv), "A1,B2,C3");  // Sok, Voda in group 7
  sql("UPDATE dArtikal SET artOpis = 'Aaa' WHERE artKluc = 'B2'");
  EXPECT_EQ(keys(SalesOrder::Naziv), "B2,A1,C3");
  sql("UPDATE dMater SET matGrupa = 9 WHERE matArtikal = 'A1'");
  EXPECT_EQ(keys(SalesOrder::Sifra), "A1,B2,C3");
  EXPECT_EQ(keys(SalesOrder::Grupa), "B2,C3,A1");
}

// One line per group, the group of the stock line; kilograms rounded per
// row; the kilogram share to three places shown; revenue and difference
// shares only over a total above 0; lines of a group or an article missing
// from its register count nowhere.
TEST_F(SummaryTest, GroupsSumTheirLinesAndShareOverPositiveTotals) {
  add({41, "A1", 10, 100, 60});
  add({3, "A1", 2, 100, 60});
  add({44, "B2", 1, 5, 1});
  add({41, "C3", 6, 10, 8, QDate(2013, 3, 1), 8});
  add({41, "A1", 5, 10, 8, QDate(2013, 3, 1), 77});  // no such group
  add({41, "ZZ", 5, 10, 8});                         // no such article
  ResultOf<GroupSales> r = readGroupSales(bazaFirma(), year());
  ASSERT_TRUE(r.isOk()) << r.errorText().toStdString();
  const GroupSales& g = r.value;
  ASSERT_EQ(g.lines.size(), 2u);
  EXPECT_EQ(g.lines[0].grupa, 7);
  EXPECT_EQ(g.lines[0].opis, "Pijalaci");
  EXPECT_DOUBLE_EQ(g.lines[0].m.kol, 9);
  EXPECT_DOUBLE_EQ(g.lines[0].m.kgr, 3);  // 8 x 0.25 + 1
  EXPECT_EQ(g.lines[0].m.prihod, money(805));
  EXPECT_DOUBLE_EQ(g.lines[1].m.kgr, 6);
  EXPECT_DOUBLE_EQ(g.total.kgr, 9);
  EXPECT_DOUBLE_EQ(g.lines[0].kgrVk, 33.3333);
  EXPECT_EQ(g.total.razlika, money(320 + 4 + 12));
  EXPECT_TRUE(g.printable());

  auto row = [](qint64 grupa, int vid, double kol, double prihod) {
    return SalesRow{"", grupa, vid, "g", 0, kol, Money::fromDouble(prihod), Money::fromDouble(prihod)};
  };
  for (const double ret : {100.0, 150.0}) {  // returns equal to or above the sales
    const GroupSales z = summariseGroups({row(1, 41, 1, 100), row(2, 3, 2, ret)});
    EXPECT_DOUBLE_EQ(z.lines[0].prihVk, 0);
    EXPECT_DOUBLE_EQ(z.lines[1].razlVk, 0);
    EXPECT_DOUBLE_EQ(z.lines[1].kgrVk, 200);  // kilograms: any total not 0 (-2 of -1)
  }
  EXPECT_FALSE(summariseGroups({}).printable());
}

TEST_F(SummaryTest, TheSaleKindRange) {
  for (const auto& [kind, ok] : std::vector<std::pair<qint64, bool>>{{40, false}, {41, true}, {44, true}, {79, true},
                                                                     {80, false}, {3, false}})
    EXPECT_EQ(isSaleKind(kind), ok) << kind;
}

// The four selections of each print and what the parameter row carries.
TEST_F(SummaryTest, PrintFormulasByKindAndBuyer) {
  const QString head =
      "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= "
      "{Naslov.Datum2}";
  const QString groups = " and {Dmater.matGrupa} >= {Naslov.Broj2} and {Dmater.matGrupa} <= {Naslov.Broj3}";
  const QString buyer = " and {Dmater.matPartner} = {Naslov.Broj4}";
  const QString kind = " and {Dmater.matVidDok} = {Naslov.Broj5}";
  struct Case {
    SalesPrint p;
    qint64 vid, partner;
    QString formula;
  };
  const std::vector<Case> cases{
      {SalesPrint::Artikli, 0, 0,
       head + groups + " and ({Dmater.matViddok} = 3 or {Dmater.matViddok} = 41 or {Dmater.matVidDok} = 44 )"},
      {SalesPrint::Artikli, 0, 5,
       head + buyer + groups + " and ({Dmater.matViddok} = 3 or {Dmater.matViddok} = 41 or {Dmater.matVidDok} = 44 )"},
      {SalesPrint::Artikli, 41, -1, head + kind + groups},
      {SalesPrint::Artikli, 41, 5, head + buyer + kind + groups + " "},
      {SalesPrint::Grupi, 0, 0,
       head + groups + " and ({Dmater.matViddok} = 3 or {Dmater.matViddok} = 41 or {Dmater.matViddok} = 44 )"},
      {SalesPrint::Grupi, 44, 0, head + kind + "  and {Dmater.matGrupa} >= {Naslov.Broj2} and {Dmater.matGrupa} <= {Naslov.Broj3}"},
      {SalesPrint::Grupi, 44, 5, head + buyer + kind + groups + " "},
  };
  for (const Case& c : cases) {
    SalesFilter f = year();
    f.vidDok = c.vid;
    f.partner = c.partner;
    EXPECT_EQ(salesFormula(c.p, f), c.formula) << c.vid << " " << c.partner;
  }
  SalesFilter f = year();
  f.grupaOd = f.grupaDo = 7;
  const report::Params p = salesNaslov(SalesPrint::Grupi, f, {"01-01-2013", "31-12-2013", "Magacin 1", "site", "dok"});
  auto val = [&](const char* c) {
    for (const report::Param& x : p)
      if (x.column == c) return x.value.toString();
    return QString("-");
  };
  EXPECT_EQ(val("Tekst1"), "Magacin 1");
  EXPECT_EQ(val("Broj2"), "7");
  EXPECT_EQ(val("Broj6"), "0");
  EXPECT_EQ(val("Broj7"), "2");
  EXPECT_EQ(val("Tekst4"), " ");
}

}  // namespace sales_test
