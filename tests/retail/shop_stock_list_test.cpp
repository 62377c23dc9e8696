// The stock lists and article cards of a shop and of an outlet: the price
// options and lists, the outlets' kind 5, the order by the code's value, the
// prints' parameters and formulas.
#include "materials/core/article_card.h"
#include "materials/core/stock_list.h"
#include "shopbooks_fixture.h"

using namespace dx;
using namespace dx::materials;

namespace shopbooks_test {

class ShopListTest : public ShopBooksTest {
 protected:
  static StockListFilter year(qint64 magacin) {
    StockListFilter f;
    f.magacin = magacin;
    f.od = QDate(2013, 1, 1);
    f.doo = QDate(2013, 12, 31);
    f.grupaDo = 9999;
    return f;
  }
  static StockList list(const StockListDef& def, const StockListFilter& f) {
    ResultOf<StockList> r = readStockList(bazaFirma(), def, f);
    EXPECT_TRUE(r.isOk()) << r.errorText().toStdString();
    return r.value;
  }
  static Card card(CardKind kind, const CardFilter& f) {
    ResultOf<Card> r = readCard(bazaFirma(), kind, f);
    EXPECT_TRUE(r.isOk()) << r.errorText().toStdString();
    return r.value;
  }
};

// The shop's value under each price option: purchase cost with the costs of
// kinds 1 and 2 only, the sale prices of the lines with the levelling's
// change (81: new price less old), or price list 1 for every line; the
// levelling moves no quantity and counts nothing at the other prices.
TEST_F(ShopListTest, ShopValuesByPriceOption) {
  add({10, 1, "1/1", "A1", 10, 100, 150, QDate(2013, 2, 1), 5});      // 10 x 105
  add({10, 2, "2/2", "A1", 5, 100, 150, QDate(2013, 2, 2), 5, 7});    // 5 x 112
  add({10, 21, "3/21", "A1", 2, 100, 160, QDate(2013, 2, 3), 9, 9});  // 2 x 100
  add({10, 41, "4/41", "A1", 4, 90, 170});                            // - 4 x 90
  add({10, 81, "5/81", "A1", 13, 150, 180});                           // levelling: 13 x 30 at sale prices
  add({11, 1, "1/1", "A1", 99, 1, 1});                                 // another store
  struct Case {
    StockValuation cena;
    double vrednost;
  };
  for (const Case& c : {Case{StockValuation::Nabavna, 1050 + 560 + 200 - 360},
                        Case{StockValuation::Prodazna, 1500 + 750 + 320 - 680 + 13 * 30},
                        Case{StockValuation::Cenovnik, 13 * 50}}) {
    StockListFilter f = year(10);
    f.cena = c.cena;
    const StockList l = list(StockListDef::prodavnica(), f);
    ASSERT_EQ(l.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(l.lines[0].saldo(), 13);
    EXPECT_EQ(l.lines[0].vrednost, money(c.vrednost)) << int(c.cena);
  }
  // The levelling typed as the kind is listed with nothing counted at
  // purchase cost, and with its change at sale prices.
  StockListFilter f = year(10);
  f.vidDok = 81;
  const StockList l = list(StockListDef::prodavnica(), f);
  ASSERT_EQ(l.lines.size(), 1u);
  EXPECT_FALSE(l.printable());
  f.cena = StockValuation::Prodazna;
  EXPECT_EQ(list(StockListDef::prodavnica(), f).vrednost, money(13 * 30));
  // An outlet's list takes no levelling.
  add({20, 1, "1/1", "A1", 2, 100, 150});
  add({20, 81, "5/81", "A1", 2, 150, 180});
  f = year(20);
  f.cena = StockValuation::Prodazna;
  EXPECT_EQ(list(StockListDef::ugostitelstvo(), f).vrednost, money(300));
  // The "cenovnik" column names the list it reads.
  EXPECT_EQ(priceListCaption(StockListDef::prodavnica(), 10), "cenovnik 1");
  EXPECT_EQ(priceListCaption(StockListDef::ugostitelstvo(), 22), "cenovnik 2");
  EXPECT_EQ(priceListCaption(StockListDef::ugostitelstvo(), 23), "cenovnik");
}

// An outlet values "cenovnik" at its own list (21: 1, 22: 2, 20: 3) and an
// outlet without one at 0; its purchase receipt (kind 5) adds its costs.
TEST_F(ShopListTest, OutletPriceListsAndKindFive) {
  for (int m : {20, 21, 22, 23}) {
    add({m, 5, "1/5", "A1", 10, 20, 0, QDate(2013, 2, 1), 2});
    add({m, 41, "2/41", "A1", 4, 20, 0});
  }
  struct Case {
    int magacin;
    double cena;  // 6 left
  };
  for (const Case& c : {Case{20, 70}, Case{21, 50}, Case{22, 60.125}, Case{23, 0}}) {
    StockListFilter f = year(c.magacin);
    f.cena = StockValuation::Cenovnik;
    const StockList l = list(StockListDef::ugostitelstvo(), f);
    ASSERT_EQ(l.lines.size(), 1u) << c.magacin;
    EXPECT_EQ(l.lines[0].vrednost, money(c.cena).times(6.0)) << c.magacin;
    EXPECT_EQ(l.lines[0].cena(), money(c.cena)) << c.magacin;
    f.cena = StockValuation::Nabavna;
    EXPECT_EQ(list(StockListDef::ugostitelstvo(), f).lines[0].vrednost, money(10 * 22 - 4 * 20)) << c.magacin;
  }
  // The shop's list has no kind-5 rule for costs.
  StockListFilter f = year(20);
  EXPECT_EQ(list(StockListDef::prodavnica(), f).lines[0].vrednost, money(10 * 20 - 4 * 20));
}

// "po {ifra" and "po grupa" order an outlet's codes by their value; the
// group boxes bound its list on the screen as in its print.
TEST_F(ShopListTest, OutletOrdersCodesByValueAndBoundsGroups) {
  sql("INSERT INTO dArtikal (artKluc, artOpis) VALUES ('10', 'Deset'), ('9', 'Devet'), ('2', 'Dva')");
  for (const char* a : {"10", "9", "2"}) add({20, 1, QString("1/%1").arg(a), a, 1, 1});
  // An article of a group beyond the bound (its row's group does not count).
  sql("INSERT INTO dArtikal (artKluc, artOpis, artGrupa) VALUES ('G1', 'Grupa', 5000)");
  add({20, 1, "9/1", "G1", 1, 1, 0, QDate(2013, 3, 5), 0, 0, 0, 5, 1});
  StockListFilter f = year(20);
  f.grupaDo = 1000;
  for (StockOrder o : {StockOrder::Sifra, StockOrder::Grupa}) {
    f.order = o;
    std::vector<QString> keys;
    for (const StockListLine& l : list(StockListDef::ugostitelstvo(), f).lines) keys.push_back(l.kluc);
    EXPECT_EQ(keys, (std::vector<QString>{"2", "9", "10"}));
  }
  // The shop orders the codes as texts.
  f.order = StockOrder::Sifra;
  std::vector<QString> keys;
  for (const StockListLine& l : list(StockListDef::prodavnica(), f).lines) keys.push_back(l.kluc);
  EXPECT_EQ(keys, (std::vector<QString>{"10", "2", "9"}));
}

// The prints: the shop's Broj2 is the price option; the outlet's group texts
// go to Tekst4/5 and its print of every kind bounds no group.
TEST_F(ShopListTest, PrintParametersAndFormulas) {
  StockListFilter f = year(10);
  f.cena = StockValuation::Cenovnik;
  f.grupaOd = 1000;
  const StockListPrintState s{"01-01-2013", "31-12-2013", "Prodavnica 10", " ", "site dokumenti", 4, "1000", "9999"};
  auto get = [](const report::Params& p, const char* col) {
    for (const report::Param& x : p)
      if (x.column == col) return x.value;
    return QVariant();
  };
  const report::Params shop = stockListNaslov(StockListDef::prodavnica(), f, s);
  EXPECT_EQ(get(shop, "Broj2").toInt(), 3);
  EXPECT_EQ(get(shop, "Tekst2").toString(), " ");
  EXPECT_EQ(get(shop, "Tekst4").toString(), " ");
  const report::Params ugo = stockListNaslov(StockListDef::ugostitelstvo(), f, s);
  EXPECT_EQ(get(ugo, "Tekst4").toString(), "1000");
  EXPECT_EQ(get(ugo, "Tekst5").toString(), "9999");
  EXPECT_EQ(get(ugo, "Broj4").toInt(), 1000);

  const QString stem =
      "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= "
      "{Naslov.Datum2}";
  const QString grupa = " and {dArtikal.artGrupa} >= {Naslov.Broj4} and {dArtikal.artGrupa} <= {Naslov.Broj5}";
  EXPECT_EQ(stockListFormula(StockListDef::prodavnica(), f), stem + grupa + " and {Dmater.matViddok} < 80");
  EXPECT_EQ(stockListFormula(StockListDef::ugostitelstvo(), f), stem);
  f.kinds = KindOption::Priem;
  EXPECT_EQ(stockListFormula(StockListDef::ugostitelstvo(), f), stem + grupa + " and {Dmater.matViddok} < 40");
  f.vidDok = 5;
  EXPECT_EQ(stockListFormula(StockListDef::ugostitelstvo(), f),
            stem + " and {Dmater.matVidDok} = {Naslov.Broj3}" + grupa);
}

// The cards: "cenovnik" carries the present list price on every line (the
// outlet's list, to two decimals; none for an outlet without one); a line
// whose partner has no row (a transfer) stays; a typed levelling moves no
// quantity and, but at sale prices, no value.
TEST_F(ShopListTest, CardsPriceListsAndPartnersOutward) {
  add({10, 21, "1/21", "A1", 10, 30, 45, QDate(2013, 2, 1)});
  add({10, 65, "2/65", "A1", 3, 30, 45, QDate(2013, 2, 2), 0, 0, 0, 11});  // to store 11: no partner row
  add({10, 81, "3/81", "A1", 7, 45, 50, QDate(2013, 2, 3)});
  CardFilter f;
  f.artikal = "A1";
  f.magacin = 10;
  f.od = QDate(2013, 1, 1);
  f.doo = QDate(2013, 12, 31);
  f.cena = CardPrice::Cenovnik;
  Card c = card(CardKind::Prodavnica, f);
  ASSERT_EQ(c.lines.size(), 2u);
  EXPECT_EQ(c.lines[1].dobIme, "");
  EXPECT_DOUBLE_EQ(c.saldo, 7);
  EXPECT_EQ(c.vrednost, money(7 * 50));
  EXPECT_EQ(c.lines[0].cena, money(50));
  f.vid = 81;
  c = card(CardKind::Prodavnica, f);
  ASSERT_EQ(c.lines.size(), 1u);
  EXPECT_EQ(c.lines[0].smer, CardDirection::None);
  EXPECT_DOUBLE_EQ(c.saldo, 0);
  EXPECT_EQ(c.vrednost, Money());
  f.cena = CardPrice::Prodazna;
  EXPECT_EQ(card(CardKind::Prodavnica, f).vrednost, money(7 * 5));
  f.cena = CardPrice::Cenovnik;

  struct Case {
    int magacin;
    double cena;
  };
  for (const Case& k : {Case{22, 60.12}, Case{21, 50}, Case{20, 70}, Case{23, 0}}) {
    add({k.magacin, 5, "1/5", "A1", 4, 12.3456, 0, QDate(2013, 2, 1)});
    CardFilter o = f;
    o.vid = 0;
    o.magacin = k.magacin;
    Card u = card(CardKind::Ugostitel, o);
    ASSERT_EQ(u.lines.size(), 1u);
    EXPECT_EQ(u.lines[0].cena, money(k.cena)) << k.magacin;
    EXPECT_EQ(u.vrednost, money(k.cena).times(4.0)) << k.magacin;
    // "fakturna" keeps the four decimals in the value.
    o.cena = CardPrice::Faktura;
    u = card(CardKind::Ugostitel, o);
    EXPECT_EQ(u.vrednost, money(12.3456).times(4.0));
  }
}

// The cards' prints: their templates, and Broj7 the price option (1 to 5).
TEST_F(ShopListTest, CardPrints) {
  EXPECT_STREQ(cardTemplate(CardKind::Prodavnica), "j:\\Prodavnica\\crMatKartica.rpt");
  EXPECT_STREQ(cardTemplate(CardKind::Ugostitel), "j:\\Ugostitelstvo\\crUgoKartica.rpt");
  CardFilter f;
  f.artikal = "A1";
  f.magacin = 21;
  for (auto [cena, broj7] : {std::pair{CardPrice::Nabavna, 1}, {CardPrice::Faktura, 2}, {CardPrice::Deviza, 3},
                             {CardPrice::Prodazna, 4}, {CardPrice::Cenovnik, 5}}) {
    f.cena = cena;
    for (const report::Param& p : cardNaslov(CardKind::Ugostitel, f, {})) {
      if (p.column == "Broj7") EXPECT_EQ(p.value.toInt(), broj7);
      if (p.column == "Broj6") EXPECT_EQ(p.value.toInt(), 1);
      if (p.column == "Tekst7") EXPECT_EQ(p.value.toString(), "A1");
    }
  }
}

}  // namespace shopbooks_test
