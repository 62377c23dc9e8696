// The movement cards of an article (article, consignment, material card),
// the sales card per buyer, and what their prints write and select.
#include "materials/core/article_card.h"

#include "common/core/cyrillic.h"
#include "common/core/report/launch.h"
#include "common/core/report/report_data.h"
#include "materials/core/move_rows.h"
#include "materials_fixture.h"

using namespace dx;
using namespace dx::materials;

namespace materials_test {

class ArticleCardTest : public MaterialsTest {
 protected:
  struct L {
    int magacin = 1;
    int vid = 1;
    QString broj;
    QDate datum;
    int partner = 5;
    QString artikal = "A1";
    double kol = 0;
    double fakt = 0, zav = 0, rabat = 0, dev = 0, prod = 0, danok = 0;
    double rabatProc = 0;
    int patnik = 0;
  };
  static void add(const L& l, int stavka = 1) {
    sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, matArtikal, "
        "matKolicina, matFaktCena, matZavTros, matRabatIzn, matDevCena, matProdazna, matDanok, matRabatProc, "
        "matPatnik, matTarifa, matGrupa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 10)",
        {l.magacin, l.vid, l.broj, stavka, value::dateToDb(l.datum), l.partner, l.artikal, l.kol,
         money(l.fakt).toDb(), money(l.zav).toDb(), money(l.rabat).toDb(), money(l.dev).toDb(),
         money(l.prod).toDb(), money(l.danok).toDb(), l.rabatProc, l.patnik});
  }
  static CardFilter year() {
    CardFilter f;
    f.artikal = "A1";
    f.magacin = 1;
    f.od = QDate(2013, 1, 1);
    f.doo = QDate(2013, 12, 31);
    return f;
  }
  static Card read(CardKind k, const CardFilter& f) {
    ResultOf<Card> c = readCard(bazaFirma(), k, f);
    EXPECT_TRUE(c.ok()) << c.message().toStdString();
    return c.value;
  }
  static QStringList kinds(const Card& c) {
    QStringList s;
    for (const CardLine& l : c.lines) s << QString("%1/%2").arg(l.vid).arg(l.broj);
    return s;
  }
  // A year of one article: receipts, issues, a transfer out and in (the
  // partner holds a store code: 2, no partner row), consignment, a count.
  void stockYear() {
    add({.vid = 1, .broj = "R1", .datum = QDate(2013, 2, 1), .kol = 10, .fakt = 100, .zav = 5, .rabat = 3, .dev = 2, .prod = 150});
    add({.vid = 2, .broj = "U1", .datum = QDate(2013, 2, 1), .kol = 4, .fakt = 80, .zav = 6, .rabat = 4, .dev = 1.5, .prod = 140});
    add({.vid = 41, .broj = "F2", .datum = QDate(2013, 2, 1), .kol = 3, .fakt = 101, .prod = 160});
    add({.vid = 41, .broj = "F10", .datum = QDate(2013, 2, 1), .kol = 1, .fakt = 101, .prod = 160});
    add({.vid = 45, .broj = "P1", .datum = QDate(2013, 3, 1), .partner = 2, .kol = 2, .fakt = 99});
    add({.vid = 5, .broj = "P2", .datum = QDate(2013, 3, 2), .partner = 2, .kol = 1, .fakt = 98});
    add({.vid = 50, .broj = "K1", .datum = QDate(2013, 4, 1), .partner = 7, .kol = 5, .fakt = 100, .prod = 170});
    add({.vid = 30, .broj = "K1", .datum = QDate(2013, 4, 1), .partner = 7, .kol = 2.75, .fakt = 100, .prod = 170});
    add({.vid = 90, .broj = "X1", .datum = QDate(2013, 5, 1), .kol = 1, .fakt = 100});
    // Outside the card: another article, another store, the next year.
    add({.vid = 1, .broj = "R8", .datum = QDate(2013, 2, 1), .artikal = "B2", .kol = 9});
    add({.magacin = 2, .vid = 1, .broj = "R9", .datum = QDate(2013, 2, 1), .kol = 9});
    add({.vid = 1, .broj = "R7", .datum = QDate(2014, 1, 1), .kol = 9});
  }
};

// The article card: order (date, kind, number as text), direction by kind,
// running balance and value at the purchase cost of each kind; the
// transfer lines stay on the card with a blank name.
TEST_F(ArticleCardTest, ArticleCardAtPurchaseCost) {
  stockYear();
  const Card c = read(CardKind::Artikal, year());
  EXPECT_EQ(kinds(c), QStringList({"1/R1", "2/U1", "41/F10", "41/F2", "45/P1", "5/P2", "30/K1", "50/K1"}));
  EXPECT_EQ(c.lines[0].cena, money(105));  // kind 1: price + costs
  EXPECT_EQ(c.lines[1].cena, money(90));   // kind 2: + customs
  EXPECT_EQ(c.lines[2].cena, money(101));  // issues at their cost
  EXPECT_EQ(c.lines[5].cena, money(98));   // transfer in at its price
  EXPECT_EQ(c.lines[4].dobIme, "");
  EXPECT_EQ(c.lines[4].partner, 2);
  EXPECT_EQ(c.lines[0].dobIme, "Dobavuvac 5");
  EXPECT_EQ(c.lines[6].smer, CardDirection::In);   // the sign-off is a receipt here
  EXPECT_EQ(c.lines[7].smer, CardDirection::Out);  // the charge an issue
  EXPECT_DOUBLE_EQ(c.vlez, 10 + 4 + 1 + 2.75);
  EXPECT_DOUBLE_EQ(c.izlez, 3 + 1 + 2 + 5);
  EXPECT_DOUBLE_EQ(c.saldo, 17.75 - 11);
  EXPECT_DOUBLE_EQ(c.lines[3].saldo, 10);
  const Money v = money(1050) + money(360) - money(303) - money(101) - money(198) + money(98) + money(275) - money(500);
  EXPECT_EQ(c.vrednost, v);
  EXPECT_EQ(c.lines.back().vrednost, v);
  EXPECT_TRUE(c.moved());
}

// A transfer's line names the other store, never the partner whose code
// equals the store's, on the card and on its paper; a line of another kind
// with that code names the partner.
TEST_F(ArticleCardTest, ATransferNamesTheOtherStore) {
  sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (2, 'Dobavuvac Prima')");
  add({.vid = 1, .broj = "R1", .datum = QDate(2013, 2, 1), .partner = 2, .kol = 10, .fakt = 100});
  add({.vid = 45, .broj = "10001/13", .datum = QDate(2013, 3, 1), .partner = 2, .kol = 4, .fakt = 100});
  add({.vid = 5, .broj = "20001/13", .datum = QDate(2013, 3, 2), .partner = 2, .kol = 1, .fakt = 100});
  sql("UPDATE dMater SET matPaketi = 5 WHERE matVidDok = 45");
  sql("UPDATE dMater SET matPaketi = 45 WHERE matVidDok = 5");
  const Card c = read(CardKind::Artikal, year());
  ASSERT_EQ(kinds(c), QStringList({"1/R1", "45/10001/13", "5/20001/13"}));
  EXPECT_EQ(c.lines[0].dobIme, "Dobavuvac Prima");
  EXPECT_EQ(c.lines[1].dobIme, "Magacin 2");
  EXPECT_EQ(c.lines[2].dobIme, "Magacin 2");
  for (CardKind k : {CardKind::Prodavnica, CardKind::Metg})
    EXPECT_EQ(read(k, year()).lines[1].dobIme, "Magacin 2") << int(k);

  // The paper: the same names on each line.
  const CardFilter f = year();
  report::Launch l = report::Launch::forSession(QString::fromLatin1(cardTemplate(CardKind::Artikal)));
  for (int i = 0; i <= cardLastSlot(CardKind::Artikal); ++i)
    l.dataFiles[size_t(i)] = i == cardParameterSlot(CardKind::Artikal) ? report::parameterData() : report::companyData();
  l.sortFields[0] = "+{Dmater.matDatum}";
  l.naslov = cardNaslov(CardKind::Artikal, f, CardHeading{"Magacin 1", " ", " ", "Artikal 1", "kom", false, {}});
  l.formula = cardFormula(CardKind::Artikal, f);
  struct Rows : report::ReportOutput {
    bool deliver(const report::ReportRun& run, QString*) override {
      rows = run.rows();
      return true;
    }
    std::vector<QStringList> rows;
  } paper;
  ASSERT_TRUE(report::runReport(l, paper));
  ASSERT_EQ(paper.rows.size(), 3u);
  auto names = [](const QStringList& row, const QString& name) {
    return row.contains(name) || row.contains(cyr::toDisplay(name));
  };
  EXPECT_TRUE(names(paper.rows[0], "Dobavuvac Prima")) << paper.rows[0].join("|").toStdString();
  EXPECT_TRUE(names(paper.rows[1], "Magacin 2")) << paper.rows[1].join("|").toStdString();
  EXPECT_TRUE(names(paper.rows[2], "Magacin 2")) << paper.rows[2].join("|").toStdString();
  // Which rows name a store: both sides of each move, by the other side's kind.
  EXPECT_TRUE(namesStore(45, 5) && namesStore(5, 45) && namesStore(15, 55) && namesStore(6, 46) &&
              namesStore(48, 48));
  EXPECT_FALSE(namesStore(5, 0) || namesStore(5, 3) || namesStore(1, 5) || namesStore(45, 15));
}

// Each price option, a kind of its own, the movement options and the
// consignment box; a kind typed overrides both.
TEST_F(ArticleCardTest, ArticleCardOptions) {
  stockYear();
  CardFilter f = year();
  struct Case {
    CardPrice cena;
    Money first;
  } prices[] = {{CardPrice::Faktura, money(100)}, {CardPrice::Deviza, money(2)}, {CardPrice::Prodazna, money(150)}};
  for (const Case& k : prices) {
    f.cena = k.cena;
    EXPECT_EQ(read(CardKind::Artikal, f).lines[0].cena, k.first);
  }
  EXPECT_STREQ(priceTitle(CardPrice::Deviza), "dev.cena");
  f = year();
  f.movement = CardMovement::Priem;
  EXPECT_EQ(kinds(read(CardKind::Artikal, f)), QStringList({"1/R1", "2/U1", "5/P2", "30/K1"}));
  f.bezKonsignacija = true;
  EXPECT_EQ(kinds(read(CardKind::Artikal, f)), QStringList({"1/R1", "2/U1", "5/P2"}));
  f.movement = CardMovement::Izlez;
  const Card out = read(CardKind::Artikal, f);
  EXPECT_EQ(kinds(out), QStringList({"41/F10", "41/F2", "45/P1"}));
  EXPECT_DOUBLE_EQ(out.saldo, -6);
  f.bezKonsignacija = false;
  f.movement = CardMovement::Site;
  f.vid = 90;
  const Card count = read(CardKind::Artikal, f);
  EXPECT_EQ(kinds(count), QStringList({"90/X1"}));
  EXPECT_EQ(count.lines[0].smer, CardDirection::Out);
  f.vid = 30;
  f.bezKonsignacija = true;
  EXPECT_EQ(kinds(read(CardKind::Artikal, f)), QStringList({"30/K1"}));
  // A partner; a partner with no line; a period without lines.
  f = year();
  f.partner = 2;
  EXPECT_EQ(kinds(read(CardKind::Artikal, f)), QStringList({"45/P1", "5/P2"}));
  f.partner = -1;
  EXPECT_TRUE(read(CardKind::Artikal, f).lines.empty());
  f = year();
  f.od = QDate(2013, 2, 2);
  f.doo = QDate(2013, 3, 1);  // both ends included
  EXPECT_EQ(kinds(read(CardKind::Artikal, f)), QStringList({"45/P1"}));
  f.od = QDate(2013, 6, 1);
  const Card empty = read(CardKind::Artikal, f);
  EXPECT_TRUE(empty.lines.empty());
  EXPECT_FALSE(empty.moved());
}

// The consignment card: charges in, sign-offs out, other kinds counted
// nowhere; the purchase price is the line's price on every kind.
TEST_F(ArticleCardTest, ConsignmentCard) {
  stockYear();
  add({.vid = 30, .broj = "K2", .datum = QDate(2013, 4, 2), .partner = 99, .kol = 1, .fakt = 100});
  CardFilter f = year();
  Card c = read(CardKind::Konsignacija, f);
  EXPECT_EQ(kinds(c), QStringList({"30/K1", "50/K1", "30/K2"}));
  EXPECT_DOUBLE_EQ(c.lines[0].saldo, -2.75);  // the sign-off of the same day first
  EXPECT_DOUBLE_EQ(c.vlez, 5);
  EXPECT_DOUBLE_EQ(c.izlez, 3.75);
  EXPECT_DOUBLE_EQ(c.saldo, 1.25);
  EXPECT_EQ(c.vrednost, money(125));
  EXPECT_EQ(c.lines[2].dobIme, "");  // a partner with no row stays on the card
  f.movement = CardMovement::Priem;
  EXPECT_EQ(kinds(read(CardKind::Konsignacija, f)), QStringList({"50/K1"}));
  f.movement = CardMovement::Izlez;
  EXPECT_EQ(kinds(read(CardKind::Konsignacija, f)), QStringList({"30/K1", "30/K2"}));
  f.partner = 7;
  EXPECT_EQ(kinds(read(CardKind::Konsignacija, f)), QStringList({"30/K1"}));
  // Another kind typed: its lines, counted nowhere.
  f = year();
  f.vid = 1;
  c = read(CardKind::Konsignacija, f);
  EXPECT_EQ(kinds(c), QStringList({"1/R1"}));
  EXPECT_EQ(c.lines[0].smer, CardDirection::None);
  EXPECT_FALSE(c.moved());
  // The purchase price does not add costs here.
  EXPECT_EQ(cardPrice(CardKind::Konsignacija, CardPrice::Nabavna, 1, {money(10), money(1), money(2), {}, {}}),
            money(10));
}

// The material card: quantities, the kind's name (blank for a kind with no
// row), receipts and issues by option.
TEST_F(ArticleCardTest, MaterialCard) {
  stockYear();
  CardFilter f = year();
  Card c = read(CardKind::Metg, f);
  ASSERT_EQ(c.lines.size(), 8u);
  EXPECT_EQ(c.lines[0].dokOpis, "Priem");
  EXPECT_EQ(c.lines[4].dokOpis, "");
  EXPECT_DOUBLE_EQ(c.saldo, 6.75);
  f.movement = CardMovement::Izlez;
  c = read(CardKind::Metg, f);
  EXPECT_DOUBLE_EQ(c.vlez, 0);
  EXPECT_DOUBLE_EQ(c.izlez, 11);
  f.movement = CardMovement::Priem;
  f.bezKonsignacija = true;  // the material card has no such box
  EXPECT_EQ(read(CardKind::Metg, f).lines.size(), 4u);
}

// The sales card: kinds 3, 41 and 44 of one buyer, returns negative,
// the price before the discount, lines of a unit with no row left out.
TEST_F(ArticleCardTest, SalesCard) {
  sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (1, 'Prodavac 1')");
  add({.vid = 41, .broj = "F1", .datum = QDate(2013, 2, 1), .kol = 2, .prod = 81.36, .danok = 14.64, .rabatProc = 20, .patnik = 1});
  add({.vid = 3, .broj = "V1", .datum = QDate(2013, 2, 2), .kol = 1, .prod = 100, .danok = 18, .patnik = 1});
  add({.vid = 44, .broj = "S1", .datum = QDate(2013, 2, 3), .kol = 1, .prod = 0, .danok = 0, .rabatProc = 100, .patnik = 1});
  add({.vid = 41, .broj = "F2", .datum = QDate(2013, 2, 4), .kol = 1, .prod = 100, .patnik = 9});
  add({.vid = 1, .broj = "R1", .datum = QDate(2013, 2, 4), .kol = 1, .patnik = 1});
  add({.vid = 41, .broj = "F3", .datum = QDate(2013, 2, 4), .partner = 7, .kol = 1, .patnik = 1});
  SalesFilter f{"A1", 1, 5, 0, QDate(2013, 1, 1), QDate(2013, 12, 31)};
  ResultOf<std::vector<SalesLine>> r = readSalesCard(bazaFirma(), f);
  ASSERT_TRUE(r.ok());
  const std::vector<SalesLine>& s = r.value;
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].cenaRabat, money(96));
  EXPECT_EQ(s[0].cenaDdv, money(120));
  EXPECT_EQ(s[0].patIme, "Prodavac 1");
  EXPECT_DOUBLE_EQ(s[1].kolicina, -1);
  EXPECT_EQ(s[1].cenaDdv, money(118));  // no discount: the price paid
  EXPECT_FALSE(s[2].cenaDdv.has_value());
  EXPECT_EQ(s[2].cenaRabat, money(0));
  f.vid = 1;
  r = readSalesCard(bazaFirma(), f);
  ASSERT_EQ(r.value.size(), 1u);
  EXPECT_DOUBLE_EQ(r.value[0].kolicina, -1);
  // An empty discount leaves the price before it empty.
  sql("UPDATE dMater SET matRabatProc = NULL WHERE matBrojDok = 'F1'");
  f.vid = 0;
  EXPECT_FALSE(readSalesCard(bazaFirma(), f).value[0].cenaDdv.has_value());
  // Rounding of the price before the discount: to two decimals, half to even.
  EXPECT_EQ(priceBeforeDiscount(money(10), 50), money(20));
  EXPECT_EQ(priceBeforeDiscount(money(1), 3), money(1.03));  // 1.030927...
  EXPECT_FALSE(priceBeforeDiscount(money(10), 100).has_value());
}

// The prints: parameter row and selection formula of each card, and the
// lines each formula selects from the stock table.
TEST_F(ArticleCardTest, PrintRowsAndFormulas) {
  CardFilter f = year();
  f.partner = 5;
  CardHeading h{"Magacin 1", "Dobavuvac 5", "site dokumenti", "Artikal 1", "kom", true,
                QStringList{"Nasa firma", "Ulica 1", "Skopje", "4030"}};
  auto get = [](const report::Params& p, const char* col) {
    for (const report::Param& x : p)
      if (x.column == col) return x.value;
    return QVariant();
  };
  report::Params a = cardNaslov(CardKind::Artikal, f, h);
  EXPECT_EQ(get(a, "Tekst7").toString(), "A1");
  EXPECT_EQ(get(a, "Tekst2").toString(), "Dobavuvac 5");
  EXPECT_EQ(get(a, "Broj6").toLongLong(), 0);  // latinica
  EXPECT_EQ(get(a, "Broj2").toLongLong(), 5);
  h.latinica = false;
  EXPECT_EQ(get(cardNaslov(CardKind::Konsignacija, f, h), "Broj6").toLongLong(), 1);
  report::Params m = cardNaslov(CardKind::Metg, f, h);
  EXPECT_EQ(get(m, "Tekst2").toString(), "Ulica 1");
  EXPECT_EQ(get(m, "Tekst4").toString(), "4030");
  EXPECT_EQ(get(m, "Tekst5").toString(), "A1");
  EXPECT_EQ(get(m, "Tekst6").toString(), "kom");
  EXPECT_EQ(get(m, "Tekst7").toString(), "Artikal 1");
  EXPECT_EQ(get(m, "Broj5").toLongLong(), 2013);
  h.firma.reset();
  EXPECT_FALSE(get(cardNaslov(CardKind::Metg, f, h), "Tekst2").isValid());
  SalesFilter s{"A1", 1, 5, 0, f.od, f.doo};
  report::Params p = salesNaslov(s, h);
  EXPECT_EQ(get(p, "Tekst4").toString(), "Artikal 1");
  EXPECT_FALSE(get(p, "Broj6").isValid());

  const QString head =
      "{Dmater.matArtikal} = {Naslov.Tekst7} and {Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= "
      "{Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2}";
  f.partner = 0;
  EXPECT_EQ(cardFormula(CardKind::Artikal, f), head + " and {Dmater.matViddok} < 80");
  f.bezKonsignacija = true;
  f.movement = CardMovement::Priem;
  EXPECT_EQ(cardFormula(CardKind::Artikal, f),
            head + " and {Dmater.matViddok} < 40 and {Dmater.matViddok} <> 30 and {Dmater.matViddok} <> 50");
  f.vid = 30;
  f.partner = 7;
  EXPECT_EQ(cardFormula(CardKind::Artikal, f),
            head + " and {Dmater.matPartner} = {Naslov.Broj2} and {Dmater.matVidDok} = {Naslov.Broj3}");
  f = year();
  f.movement = CardMovement::Izlez;
  EXPECT_EQ(cardFormula(CardKind::Konsignacija, f), head + " and {Dmater.matViddok} < 80 and {Dmater.matViddok} = 30");
  EXPECT_TRUE(cardFormula(CardKind::Metg, f).startsWith("{Dmater.matArtikal} = {Naslov.Tekst5}"));
  EXPECT_TRUE(cardFormula(CardKind::Metg, f).endsWith("< 80 and {Dmater.matViddok} > 39"));
  EXPECT_TRUE(salesFormula(s).endsWith(
      "{dMater.matPartner} = {Naslov.Broj2} and ({dMater.matViddok} = 3 or {dMater.matVidDok} = 41 or "
      "{dMater.matViddok} = 44 )"));
}

}  // namespace materials_test
