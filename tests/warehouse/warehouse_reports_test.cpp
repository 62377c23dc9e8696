// The warehouse stock reports read from small sets of lines: the stock
// list (grouping, the value rule, orders, filters), the two movement cards
// (running sums, order ties, partner join), the sales card (signs, the
// price before the discount), what each print writes and selects, and a
// company file of an earlier build gaining the stock list's index.
#include <QSqlQuery>

#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"
#include "warehouse/core/warehouse_reports.h"
#include "whrep_fixture.h"

using namespace dx;
using namespace dx::warehouse;

namespace whrep_test {

namespace {

LagerFilter year() {
  LagerFilter f;
  f.magacin = 1;
  f.od = QDate(2013, 1, 1);
  f.doo = QDate(2013, 12, 31);
  return f;
}

MagCardFilter cardYear(const QString& art = "A1") {
  MagCardFilter f;
  f.artikal = art;
  f.magacin = 1;
  f.od = QDate(2013, 1, 1);
  f.doo = QDate(2013, 12, 31);
  return f;
}

QString param(const report::Params& p, const QString& col) {
  for (const report::Param& x : p)
    if (x.column == col) return x.value.toString();
  return "<none>";
}

}  // namespace

class WarehouseReportsTest : public WhRepTest {
 protected:
  static LagerList lager(const LagerFilter& f) {
    ResultOf<LagerList> l = readLagerList(bazaFirma(), f);
    EXPECT_TRUE(l.ok()) << l.errorText().toStdString();
    return l.value;
  }
  static MagCard card(const MagCardFilter& f) {
    ResultOf<MagCard> c = readMagCard(bazaFirma(), f);
    EXPECT_TRUE(c.ok()) << c.errorText().toStdString();
    return c.value;
  }
  static QStringList codes(const LagerList& l) {
    QStringList s;
    for (const LagerRow& r : l.rows) s << r.artikal;
    return s;
  }
  static QStringList docs(const MagCard& c) {
    QStringList s;
    for (const MagCardLine& l : c.lines) s << QString("%1/%2").arg(l.vid).arg(l.broj);
    return s;
  }
};

// Receipts count with their VAT alone (the receipt window stores no sale
// price), issues take their sale value with VAT; the price is value /
// balance; a balance of 0 shows no price while its value stays in the total.
TEST_F(WarehouseReportsTest, StockListValuesEveryLineAtSalePricePlusVat) {
  add({.vid = 1, .kol = 10, .fakt = 100, .danok = 18});                      // in 10, value +180
  add({.vid = 41, .broj = "F1", .kol = 4, .prod = 150, .danok = 27});       // out 4, value -708
  add({.vid = 1, .broj = "R2", .artikal = "B2", .edm = "kg", .kol = 5, .fakt = 50, .danok = 9});
  add({.vid = 45, .broj = "I1", .artikal = "B2", .edm = "kg", .kol = 5, .prod = 60, .danok = 1});  // balance 0
  add({.vid = 90, .broj = "P1", .kol = 100, .prod = 1});                    // no movement: not read by "site"
  add({.vid = 1, .broj = "R0", .datum = QDate(2012, 12, 31), .kol = 99});    // before the period
  add({.magacin = 2, .vid = 1, .kol = 99});                                   // another store
  add({.vid = 1, .broj = "X", .artikal = "NEMA", .kol = 99});                 // no catalogue row

  const LagerList l = lager(year());
  ASSERT_EQ(codes(l), QStringList({"B2", "A1"}));  // by description: Brasno, Sapun
  const LagerRow& a = l.rows[1];
  EXPECT_DOUBLE_EQ(a.vlez, 10);
  EXPECT_DOUBLE_EQ(a.izlez, 4);
  EXPECT_DOUBLE_EQ(a.saldo(), 6);
  EXPECT_EQ(a.vrednost, money(180 - 708));
  EXPECT_EQ(a.cena(), money(-88));
  const LagerRow& b = l.rows[0];
  EXPECT_DOUBLE_EQ(b.saldo(), 0);
  EXPECT_FALSE(b.cena().has_value());
  EXPECT_EQ(b.vrednost, money(45 - 305));
  EXPECT_DOUBLE_EQ(l.vlez, 15);
  EXPECT_DOUBLE_EQ(l.izlez, 9);
  EXPECT_EQ(l.vrednost, money(180 - 708 + 45 - 305));
  EXPECT_TRUE(l.moved());
}

// The row builder: a row per article whatever its kinds and units (the unit
// of its last group), kinds of 80 and above count nothing, a change of
// letter case is no new article.
TEST_F(WarehouseReportsTest, RowBuilderBreaksOnTheArticleAlone) {
  const std::vector<LagerGroup> g{{"A1", "Sapun", "kom", 1, 10, money(10)},
                                  {"a1", "Sapun", "pak", 41, 3, money(6)},
                                  {"A1", "Sapun", "kom", 90, 7, money(100)},
                                  {"B2", "Brasno", "kg", 41, 2, money(4)}};
  const LagerList l = buildLagerList(g);
  ASSERT_EQ(l.rows.size(), 2u);
  EXPECT_EQ(l.rows[0].edm, "kom");
  EXPECT_DOUBLE_EQ(l.rows[0].vlez, 10);
  EXPECT_DOUBLE_EQ(l.rows[0].izlez, 3);
  EXPECT_EQ(l.rows[0].vrednost, money(4));
  EXPECT_DOUBLE_EQ(l.rows[1].izlez, 2);
  EXPECT_EQ(l.vrednost, money(0));
  EXPECT_TRUE(buildLagerList({}).rows.empty());
}

// The filters of the list, each against the same lines.
TEST_F(WarehouseReportsTest, StockListFiltersAndOrders) {
  add({.vid = 1, .partner = 5, .artikal = "10", .edm = "l", .kol = 1, .grupa = 10});
  add({.vid = 41, .broj = "F1", .partner = 7, .artikal = "9", .kol = 2, .grupa = 10});
  add({.vid = 90, .broj = "P1", .partner = 7, .artikal = "B2", .kol = 3, .grupa = 20});
  add({.vid = 1, .broj = "00002/13", .partner = 7, .artikal = "A1", .kol = 4, .grupa = 30});
  struct Case {
    const char* what;
    LagerFilter f;
    QStringList rows;
  };
  auto with = [](auto change) {
    LagerFilter f = year();
    change(f);
    return f;
  };
  const Case cases[] = {
      {"site, by name", year(), {"A1", "9", "10"}},
      {"by code, as text", with([](LagerFilter& f) { f.order = LagerOrder::Sifra; }), {"10", "9", "A1"}},
      {"samo priemi", with([](LagerFilter& f) { f.movement = Movement::Priem; }), {"A1", "10"}},
      {"samo izlezi", with([](LagerFilter& f) { f.movement = Movement::Izlez; }), {"9"}},
      {"a kind of 80 and above, options aside", with([](LagerFilter& f) {
         f.vidDok = 90;
         f.movement = Movement::Priem;
       }),
       {"B2"}},
      {"a partner", with([](LagerFilter& f) { f.partner = 7; }), {"A1", "9"}},
      {"the group range, both ends", with([](LagerFilter& f) {
         f.grupaOd = 20;
         f.grupaDo = 30;
       }),
       {"A1"}},
      {"the period's last day", with([](LagerFilter& f) { f.doo = QDate(2013, 3, 1); }), {"A1", "9", "10"}},
      {"a period without lines", with([](LagerFilter& f) { f.doo = QDate(2013, 2, 28); }), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(codes(lager(c.f)), c.rows) << c.what;
  // A kind of 80 and above lists its article with nothing moved.
  const LagerList k = lager(cases[4].f);
  EXPECT_DOUBLE_EQ(k.rows[0].vlez + k.rows[0].izlez, 0);
  EXPECT_FALSE(k.moved());
}

// Two articles of one description stay one row each under "naziv".
TEST_F(WarehouseReportsTest, ArticlesSharingADescriptionAreOneRowEach) {
  sql("UPDATE dArtikal SET artOpis = 'Isto' WHERE artKluc IN ('A1', 'B2')");
  add({.vid = 1, .artikal = "B2", .kol = 1});
  add({.vid = 1, .broj = "2", .artikal = "A1", .kol = 2});
  add({.vid = 41, .broj = "3", .artikal = "B2", .kol = 1});
  add({.vid = 41, .broj = "4", .artikal = "A1", .kol = 1});
  const LagerList l = lager(year());
  EXPECT_EQ(codes(l), QStringList({"A1", "B2"}));
  EXPECT_DOUBLE_EQ(l.rows[0].saldo(), 1);
  EXPECT_DOUBLE_EQ(l.rows[1].saldo(), 0);
}

// The card: date, kind, number as text; running quantity and value at the
// purchase price, four decimals each step; a line whose partner has no row
// is not read; no opening balance.
TEST_F(WarehouseReportsTest, CardRunsItsSumsInDateKindNumberOrder) {
  add({.vid = 41, .broj = "00010/13", .datum = QDate(2013, 3, 1), .kol = 1, .fakt = 0, .prod = 50});
  add({.vid = 41, .broj = "00009/13", .datum = QDate(2013, 3, 1), .kol = 2, .fakt = 3.3333});
  add({.vid = 1, .broj = "00020/13", .datum = QDate(2013, 3, 1), .kol = 10, .fakt = 1.23456, .prod = 0});
  add({.vid = 1, .broj = "00001/13", .datum = QDate(2013, 1, 5), .partner = 99, .kol = 50});  // no partner row
  add({.vid = 1, .broj = "00002/13", .datum = QDate(2012, 12, 31), .kol = 70});              // before the period
  add({.vid = 90, .broj = "00003/13", .datum = QDate(2013, 4, 1), .kol = 5, .fakt = 1});
  const MagCard c = card(cardYear());
  EXPECT_EQ(docs(c), QStringList({"1/00020/13", "41/00009/13", "41/00010/13"}));
  EXPECT_EQ(c.lines[0].cena, money(1.2346));
  EXPECT_EQ(c.lines[0].vrednost, money(12.346));
  EXPECT_DOUBLE_EQ(c.lines[1].saldo, 8);
  EXPECT_EQ(c.lines[1].vrednost, money(12.346 - 6.6666));
  EXPECT_EQ(c.lines[2].vrednost, c.lines[1].vrednost);  // an issue at price 0
  EXPECT_EQ(c.lines[0].dobIme, "Dobavuvac 5");
  EXPECT_EQ(c.lines[1].dokOpis, "Faktura");
  EXPECT_DOUBLE_EQ(c.vlez, 10);
  EXPECT_DOUBLE_EQ(c.izlez, 3);
  EXPECT_DOUBLE_EQ(c.saldo, 7);

  // At the sale price (the article card's other price).
  MagCardFilter p = cardYear();
  p.prodazna = true;
  const MagCard s = card(p);
  EXPECT_EQ(s.lines[0].vrednost, money(0));  // a receipt without a sale price
  EXPECT_EQ(s.lines[2].vrednost, money(-50));

  // A kind typed: its lines alone, options aside; 80 and above as issues.
  p = cardYear();
  p.vid = 90;
  p.movement = Movement::Priem;
  const MagCard k = card(p);
  ASSERT_EQ(docs(k), QStringList({"90/00003/13"}));
  EXPECT_TRUE(k.lines[0].izlez);
  EXPECT_DOUBLE_EQ(k.saldo, -5);

  // The options and the partner.
  p = cardYear();
  p.movement = Movement::Priem;
  EXPECT_EQ(docs(card(p)), QStringList({"1/00020/13"}));
  p.movement = Movement::Izlez;
  EXPECT_DOUBLE_EQ(card(p).saldo, -3);
  p.partner = 7;
  EXPECT_TRUE(card(p).lines.empty());
}

// The sales card: the buyer's returns, invoices and bills; returns (kinds up
// to 39) negative; the price before the discount to two decimals, half to
// even, none at 100 %; lines of an agent without a row left out.
TEST_F(WarehouseReportsTest, SalesCardSignsAndPriceBeforeDiscount) {
  add({.vid = 41, .broj = "F2", .datum = QDate(2013, 3, 1), .partner = 7, .kol = 2, .prod = 100, .danok = 18,
       .rabatProc = 10, .patnik = 3});
  add({.vid = 3, .broj = "V1", .datum = QDate(2013, 3, 1), .partner = 7, .kol = 1, .prod = 100, .danok = 18});
  add({.vid = 44, .broj = "S1", .datum = QDate(2013, 3, 2), .partner = 7, .kol = 1, .prod = 0, .danok = 0,
       .rabatProc = 100});
  add({.vid = 41, .broj = "F3", .datum = QDate(2013, 3, 3), .partner = 7, .kol = 1, .patnik = 55});  // no agent row
  add({.vid = 45, .broj = "I1", .datum = QDate(2013, 3, 3), .partner = 7, .kol = 1});                // not a sale
  add({.vid = 41, .broj = "F4", .datum = QDate(2013, 3, 3), .partner = 5, .kol = 1});                // another buyer
  SalesFilter f{"A1", 1, 7, 0, QDate(2013, 1, 1), QDate(2013, 12, 31)};
  ResultOf<std::vector<SalesLine>> r = readSalesCard(bazaFirma(), f);
  ASSERT_TRUE(r.ok());
  const std::vector<SalesLine>& l = r.value;
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].vid, 3);
  EXPECT_DOUBLE_EQ(l[0].kolicina, -1);
  EXPECT_EQ(l[1].cenaRabat, money(118));
  EXPECT_EQ(l[1].cenaDdv, money(131.11));
  EXPECT_EQ(l[1].patIme, "Patnik 3");
  EXPECT_EQ(l[0].cenaDdv, money(118));
  EXPECT_FALSE(l[2].cenaDdv.has_value());
  f.vid = 1;  // a receipt kind typed: listed, negated
  add({.vid = 1, .broj = "R1", .partner = 7, .kol = 4});
  r = readSalesCard(bazaFirma(), f);
  ASSERT_EQ(r.value.size(), 1u);
  EXPECT_DOUBLE_EQ(r.value[0].kolicina, -4);
  f.vid = -1;
  EXPECT_TRUE(readSalesCard(bazaFirma(), f).value.empty());
}

// What each print writes into the parameter row and selects, per option.
TEST_F(WarehouseReportsTest, PrintsWriteTheirRowAndFormula) {
  LagerFilter f = year();
  const LagerHeading h{"01-01-2013", "31-12-2013", "Magacin 1", "site del.partneri", "site dokumenti"};
  report::Params p = lagerNaslov(f, h);
  EXPECT_EQ(param(p, "Broj1"), "1");
  EXPECT_EQ(param(p, "Broj4"), "1");
  EXPECT_EQ(param(p, "Broj5"), "9999");
  EXPECT_EQ(param(p, "Broj7"), "1");
  EXPECT_EQ(param(p, "Tekst3"), "site dokumenti");
  EXPECT_EQ(param(p, "Tekst7"), " ");
  EXPECT_EQ(param(p, "Broj6"), "<none>");
  const QString base =
      "{Dmagac.magMagacin} = {Naslov.Broj1} and {Dmagac.magDatum} >= {Naslov.Datum1} and {Dmagac.magDatum} <= "
      "{Naslov.Datum2}";
  const QString grupa = " and {Dmagac.magGrupa} >= {Naslov.Broj4} and {Dmagac.magGrupa} <= {Naslov.Broj5}";
  EXPECT_EQ(lagerFormula(f), base + grupa + " and {Dmagac.magViddok} < 80");
  f.movement = Movement::Izlez;
  f.partner = 7;
  EXPECT_EQ(lagerFormula(f), base + " and {Dmagac.magPartner} = {Naslov.Broj2}" + grupa +
                                 " and {Dmagac.magViddok} < 80 and {Dmagac.magViddok} > 39");
  f.vidDok = 41;
  EXPECT_EQ(lagerFormula(f),
            base + " and {Dmagac.magPartner} = {Naslov.Broj2} and {Dmagac.magVidDok} = {Naslov.Broj3}" + grupa);

  MagCardFilter c = cardYear();
  CardHeading ch{"01-01-2013", "31-12-2013", "Magacin 1", "Kupuvac 7", "site dokumenti", false};
  p = metgNaslov(c, ch);
  EXPECT_EQ(param(p, "Tekst7"), "A1");
  EXPECT_EQ(param(p, "Broj7"), "0");
  EXPECT_EQ(param(p, "Broj6"), "<none>");
  const QString metg =
      "{Dmagac.magArtikal} = {Naslov.Tekst7} and {Dmagac.magMagacin} = {Naslov.Broj1} and {Dmagac.magDatum} >= "
      "{Naslov.Datum1} and {Dmagac.magDatum} <= {Naslov.Datum2}";
  c.movement = Movement::Priem;
  EXPECT_EQ(metgFormula(c), metg + " and {Dmagac.magViddok} < 40");
  c.partner = 7;
  c.vid = 41;
  EXPECT_EQ(metgFormula(c), metg + " and {Dmagac.magPartner} = {Naslov.Broj2} and {Dmagac.magVidDok} = {Naslov.Broj3}");

  MagCardFilter k = cardYear();
  k.prodazna = true;
  ch.latinica = true;
  p = magKarticaNaslov(k, ch);
  EXPECT_EQ(param(p, "Broj6"), "0");
  EXPECT_EQ(param(p, "Broj7"), "0");
  k.prodazna = false;
  ch.latinica = false;
  p = magKarticaNaslov(k, ch);
  EXPECT_EQ(param(p, "Broj6"), "1");
  EXPECT_EQ(param(p, "Broj7"), "1");
  const QString mk =
      "{dMagac.magArtikal} = {Naslov.Tekst7} and {dMagac.magMagacin} = {Naslov.Broj1} and {dMagac.magDatum} >= "
      "{Naslov.Datum1} and {dMagac.magDatum} <= {Naslov.Datum2}";
  k.movement = Movement::Izlez;
  EXPECT_EQ(magKarticaFormula(k), mk + " and {dMagac.magVidDok} < 80 and {dMagac.magVidDok} > 39");
  k.partner = -3;  // the grid's "not 0", the print's "1 or more"
  EXPECT_EQ(magKarticaFormula(k), mk + " and {dMagac.magVidDok} < 80 and {dMagac.magVidDok} > 39");

  SalesFilter s{"A1", 1, 7, 0, QDate(2013, 1, 1), QDate(2013, 12, 31)};
  p = salesNaslov(s, ch);
  EXPECT_EQ(param(p, "Tekst7"), "A1");
  EXPECT_EQ(param(p, "Broj2"), "7");
  const QString sb =
      "{Dmagac.magArtikal} = {Naslov.Tekst7} and {Dmagac.magMagacin} = {Naslov.Broj1} and {Dmagac.magDatum} >= "
      "{Naslov.Datum1} and {Dmagac.magDatum} <= {Naslov.Datum2} and {Dmagac.magPartner} = {Naslov.Broj2}";
  EXPECT_EQ(salesFormula(s),
            sb + " and ({Dmagac.magViddok} = 3 or {Dmagac.magVidDok} = 41 or {Dmagac.magViddok} = 44 )");
  s.vid = 41;
  EXPECT_EQ(salesFormula(s), sb + " and {Dmagac.magViddok} = {Naslov.Broj3}");
}

TEST_F(WarehouseReportsTest, AnEarlierCompanyGainsTheStockListIndex) {
  const QSqlDatabase d = bazaFirma();
  const schema::Table* t = schema::findTable(schema::DbKind::Company, "dMagac");
  ASSERT_NE(t, nullptr);
  const QString added = schema::indexName(*t, 4);
  QSqlQuery q(d);
  ASSERT_TRUE(q.exec("DROP INDEX " + Dialect::of(d).definedName(added)));
  ASSERT_TRUE(schema::recordVersion(d, schema::versionStamp(schema::DbKind::Company, 10)));
  add({.vid = 1, .kol = 3});
  const Result r = schema::bringUpToDate(d, schema::DbKind::Company);
  ASSERT_TRUE(r) << r.errorText().toStdString();
  EXPECT_GE(schema::storedVersion(d).value, schema::versionStamp(schema::DbKind::Company, 11));
  QStringList names;
  ASSERT_TRUE(Dialect::objectNames(d, &names));
  EXPECT_TRUE(names.contains(added, Qt::CaseInsensitive));
  EXPECT_DOUBLE_EQ(lager(year()).vlez, 3);  // its lines are read as before
}

}  // namespace whrep_test
