// The stock lists of a store, the comparison with an inventory count and
// the recalculation of purchase prices, on the data as the documents write it.
#include "stop_after.h"
#include "access/core/locks.h"
#include "materials/core/inventory_count.h"
#include "materials/core/purchase_recalc.h"
#include "materials/core/stock_list.h"
#include "materials_fixture.h"

using namespace dx;
using namespace dx::materials;

namespace materials_test {

class StockListTest : public MaterialsTest {
 protected:
  void SetUp() override {
    MaterialsTest::SetUp();
    sql("UPDATE dArtikal SET artGramaza = 250 WHERE artKluc = 'A1'");
    sql("UPDATE dArtikal SET artProdCena1 = ? WHERE artKluc = 'A1'", {money(300).toDb()});
  }
  struct L {
    int vid;
    QString art;
    double kol;
    double cena;
    QDate datum = QDate(2013, 3, 1);
    qint64 grupa = 10;
    double tros = 0, carina = 0, prodazna = 0;
    qint64 partner = 5;
    int magacin = 1;
    QString broj = {};
  };
  // Writes a line with its own document number.
  void add(const L& l) {
    const QString broj = l.broj.isEmpty() ? QString("%1/13").arg(++seq_, 5, 10, QChar('0')) : l.broj;
    sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, matArtikal, "
        "matEdm, matKolicina, matFaktCena, matZavTros, matRabatIzn, matProdazna, matGrupa) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, 'kom', ?, ?, ?, ?, ?, ?)",
        {l.magacin, l.vid, broj, ++stavka_, value::dateToDb(l.datum), l.partner, l.art, l.kol,
         money(l.cena).toDb(), money(l.tros).toDb(), money(l.carina).toDb(), money(l.prodazna).toDb(), l.grupa});
  }
  static StockListFilter year() {
    StockListFilter f;
    f.magacin = 1;
    f.od = QDate(2013, 1, 1);
    f.doo = QDate(2013, 12, 31);
    return f;
  }
  static StockList list(const StockListFilter& f, const StockListDef& def = StockListDef::lager()) {
    ResultOf<StockList> r = readStockList(bazaFirma(), def, f);
    EXPECT_TRUE(r.isOk()) << r.errorText().toStdString();
    return r.value;
  }
  int seq_ = 0;
  int stavka_ = 0;
};

// Receipts count their cost by kind (dependent costs on kinds 1 and 2,
// customs on kind 2 alone, the price on other stock-in kinds), issues take
// out their price, kinds 80 and above nothing.
TEST_F(StockListTest, AccumulatesEachKindByItsRule) {
  add({1, "A1", 10, 100, QDate(2013, 2, 1), 10, 5, 7});  // 10 x 105
  add({2, "A1", 5, 100, QDate(2013, 2, 2), 10, 5, 7});   // 5 x 112
  add({3, "A1", 2, 50, QDate(2013, 2, 3), 10, 9, 9});    // 2 x 50
  add({41, "A1", 4, 90});                                // - 4 x 90
  add({90, "A1", 99, 99});
  add({1, "A1", 100, 1, QDate(2012, 12, 31)});  // before the period: no opening balance
  add({1, "A1", 100, 1, QDate(2013, 2, 1), 10, 0, 0, 0, 5, 2});  // another store
  StockList l = list(year());
  ASSERT_EQ(l.lines.size(), 1u);
  const StockListLine& a = l.lines[0];
  EXPECT_EQ(a.kluc, "A1");
  EXPECT_EQ(a.opis, "Artikal 1");
  EXPECT_DOUBLE_EQ(a.vlez, 17);
  EXPECT_DOUBLE_EQ(a.izlez, 4);
  EXPECT_DOUBLE_EQ(a.saldo(), 13);
  EXPECT_EQ(a.vrednost, money(1050 + 560 + 100 - 360));
  EXPECT_EQ(l.vrednost, a.vrednost);
  EXPECT_TRUE(l.printable());
  EXPECT_DOUBLE_EQ(l.lastBalance, 13);
  EXPECT_EQ(shownQuantity(StockListDef::lager(), a.vlez), "17.000");
  EXPECT_EQ(value::price(a.cena()), "103.8462");

  // The kind options; a typed kind reads that kind alone whatever the option.
  StockListFilter f = year();
  f.kinds = KindOption::Priem;
  l = list(f);
  EXPECT_DOUBLE_EQ(l.lines[0].saldo(), 17);
  f.kinds = KindOption::Izlez;
  l = list(f);
  EXPECT_DOUBLE_EQ(l.lines[0].saldo(), -4);
  EXPECT_EQ(l.lines[0].vrednost, money(-360));
  EXPECT_EQ(l.lines[0].cena(), money(90));
  f.vidDok = 90;  // read, counts nothing: listed with zeros
  l = list(f);
  ASSERT_EQ(l.lines.size(), 1u);
  EXPECT_DOUBLE_EQ(l.lines[0].vlez, 0);
  EXPECT_FALSE(l.printable());
}

// The balance options choose the lines and the totals cover the listed ones;
// a zero balance shows the remaining value as its price.
TEST_F(StockListTest, BalanceOptionsChooseLinesAndTotals) {
  add({1, "A1", 10, 10});
  add({41, "A1", 10, 8});  // balance 0, value 20
  add({1, "B2", 3, 10});
  StockListFilter f = year();
  struct Case {
    BalanceOption o;
    std::vector<QString> keys;
    double vlez;
  };
  for (const Case& c : {Case{BalanceOption::Se, {"A1", "B2"}, 13}, Case{BalanceOption::SoRazl, {"B2"}, 3},
                        Case{BalanceOption::So0, {"A1"}, 10}}) {
    f.saldo = c.o;
    const StockList l = list(f);
    std::vector<QString> keys;
    for (const StockListLine& x : l.lines) keys.push_back(x.kluc);
    EXPECT_EQ(keys, c.keys);
    EXPECT_DOUBLE_EQ(l.vlez, c.vlez);
  }
  f.saldo = BalanceOption::So0;
  EXPECT_EQ(list(f).lines[0].cena(), money(20));
  // The last closed balance is that of the last article read, listed or not.
  EXPECT_DOUBLE_EQ(list(f).lastBalance, 3);
}

// Kilograms: 3 units of 250 g are 0.750 kg, a weight of 0 counts 1 kg a
// unit; the value does not change.
TEST_F(StockListTest, KilogramsByWeight) {
  add({1, "A1", 3, 10});
  add({1, "B2", 2, 10});
  StockListFilter f = year();
  f.kgr = true;
  f.order = StockOrder::Sifra;
  const StockList l = list(f);
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_DOUBLE_EQ(l.lines[0].vlez, 0.75);
  EXPECT_EQ(l.lines[0].vrednost, money(30));
  EXPECT_EQ(l.lines[0].cena(), money(40));
  EXPECT_DOUBLE_EQ(l.lines[1].vlez, 2);
}

// Orders and break keys: an article whose rows carry two groups is one line
// under its own group in every order; keys equal in their first 15
// characters (also in another letter case) make one line.
TEST_F(StockListTest, OrdersAndBreakKeys) {
  sql("INSERT INTO dArtikal (artKluc, artOpis) VALUES ('LONGARTICLEKEY01', 'Zeta'), ('longarticlekey02', 'Alfa')");
  add({1, "A1", 1, 10, QDate(2013, 3, 1), 30});
  add({1, "A1", 2, 10, QDate(2013, 3, 1), 10});
  add({1, "B2", 4, 10, QDate(2013, 3, 1), 20});
  add({1, "LONGARTICLEKEY01", 5, 10, QDate(2013, 3, 1), 5});
  add({1, "longarticlekey02", 6, 10, QDate(2013, 3, 1), 5});
  StockListFilter f = year();
  auto shown = [&](StockOrder o) {
    f.order = o;
    QStringList s;
    for (const StockListLine& x : list(f).lines) s << QString("%1:%2:%3").arg(x.kluc.toUpper()).arg(x.grupa).arg(x.vlez);
    return s.join(" ");
  };
  EXPECT_EQ(shown(StockOrder::Grupa), "LONGARTICLEKEY0:1:11 A1:10:3 B2:20:4");
  EXPECT_EQ(shown(StockOrder::Sifra), "A1:10:3 B2:20:4 LONGARTICLEKEY0:1:11");
  EXPECT_EQ(shown(StockOrder::Naziv), "LONGARTICLEKEY0:1:6 A1:10:3 B2:20:4 LONGARTICLEKEY0:1:5");
}

// Partner, group range and "bez konsignacija" narrow the lines; the
// consignment kinds count nothing but their article stays listed.
TEST_F(StockListTest, FiltersAndConsignmentKinds) {
  add({1, "A1", 10, 10});
  add({50, "A1", 4, 10, QDate(2013, 3, 2), 10, 0, 0, 0, 7});
  add({30, "B2", 2, 10, QDate(2013, 3, 2), 20, 0, 0, 0, 7});
  StockListFilter f = year();
  f.bezKonsignacija = true;
  StockList l = list(f);
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_DOUBLE_EQ(l.lines[0].saldo(), 10);
  EXPECT_DOUBLE_EQ(l.lines[1].vlez, 0);
  f.bezKonsignacija = false;
  f.partner = 7;
  l = list(f);
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_DOUBLE_EQ(l.lines[0].izlez, 4);
  f.partner = 0;
  f.grupaOd = 15;
  l = list(f);
  ASSERT_EQ(l.lines.size(), 1u);
  EXPECT_EQ(l.lines[0].kluc, "B2");
  // A start after the end reads nothing.
  f = year();
  f.od = QDate(2014, 1, 1);
  l = list(f);
  EXPECT_TRUE(l.lines.empty());
  EXPECT_FALSE(l.anyRows);
}

// The consignment list: charges of kind 50 at their full cost, sign-offs of
// kind 30 at their price; other kinds read but count nothing.
TEST_F(StockListTest, ConsignmentChargesAndSignOffs) {
  const StockListDef& kons = StockListDef::konsignacija();
  add({50, "A1", 10, 100, QDate(2013, 3, 1), 10, 5, 2});
  add({30, "A1", 4, 90});
  add({1, "A1", 100, 1});
  add({50, "B2", 0.4, 10});
  StockListFilter f = year();
  StockList l = list(f, kons);
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_DOUBLE_EQ(l.lines[0].vlez, 10);
  EXPECT_DOUBLE_EQ(l.lines[0].izlez, 4);
  EXPECT_EQ(l.lines[0].vrednost, money(1070 - 360));
  EXPECT_EQ(l.lines[0].cena(), money(710.0 / 6));
  EXPECT_EQ(shownQuantity(kons, l.lines[1].saldo()), "0");
  f.saldo = BalanceOption::SoRazl;
  EXPECT_EQ(list(f, kons).lines.size(), 2u);
  f.kinds = KindOption::Priem;  // "odjavi": the sign-offs
  l = list(f, kons);
  ASSERT_EQ(l.lines.size(), 1u);
  EXPECT_DOUBLE_EQ(l.lines[0].saldo(), -4);
  f.kinds = KindOption::Site;
  f.saldo = BalanceOption::Se;
  f.vidDok = 41;
  l = list(f, kons);
  EXPECT_TRUE(l.lines.empty());
  f.vidDok = 1;
  l = list(f, kons);
  ASSERT_EQ(l.lines.size(), 1u);
  EXPECT_FALSE(l.printable());
}

// The print's selection formula follows the boxes and options as they stand.
TEST_F(StockListTest, PrintFormulas) {
  const QString head =
      "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= "
      "{Naslov.Datum2}";
  const QString grupa = " and {dArtikal.artGrupa} >= {Naslov.Broj4} and {dArtikal.artGrupa} <= {Naslov.Broj5}";
  const QString partner = " and {Dmater.matPartner} = {Naslov.Broj2}";
  StockListFilter f = year();
  const StockListDef& lager = StockListDef::lager();
  const StockListDef& kons = StockListDef::konsignacija();
  EXPECT_EQ(stockListFormula(lager, f), head + grupa + " and {Dmater.matViddok} < 80");
  f.kinds = KindOption::Izlez;
  f.bezKonsignacija = true;
  EXPECT_EQ(stockListFormula(lager, f), head + grupa +
                                            " and {Dmater.matViddok} < 80 and {Dmater.matViddok} > 39 and "
                                            "{Dmater.matVidDok} <> 30 and {Dmater.matVidDok} <> 50");
  EXPECT_EQ(stockListFormula(kons, f), head + grupa + " and {Dmater.matViddok} = 50");
  f.partner = 5;
  f.vidDok = 40;
  EXPECT_EQ(stockListFormula(lager, f), head + partner + " and {Dmater.matVidDok} = {Naslov.Broj3}" + grupa + " ");
  f.kinds = KindOption::Site;
  f.vidDok = 0;
  EXPECT_EQ(stockListFormula(kons, f),
            head + partner + grupa + " and ({Dmater.matViddok} = 30 or {Dmater.matVidDok} = 50)");

  f.kgr = true;
  f.order = StockOrder::Sifra;
  f.saldo = BalanceOption::So0;
  const report::Params p = stockListNaslov(StockListDef::lager(), f, {"01-01-2013", "31-12-2013", "Magacin 1", "site del.partner", "x", 6});
  std::map<QString, QVariant> m;
  for (const report::Param& x : p) m[x.column] = x.value;
  EXPECT_EQ(m["Broj6"].toInt(), 1);
  EXPECT_EQ(m["Broj7"].toInt(), 1);
  EXPECT_EQ(m["Broj2"].toInt(), 5);
  EXPECT_EQ(m["Iznos1"].value<Money>(), money(6));
  EXPECT_EQ(m["Iznos2"].value<Money>(), money(3));
  EXPECT_EQ(m["Tekst4"].toString(), " ");
}

// ---- the inventory comparison --------------------------------------------------

class CountListTest : public StockListTest {
 protected:
  static CountFilter filter() {
    CountFilter f;
    f.magacin = 1;
    f.od = QDate(2013, 1, 1);
    f.doo = QDate(2013, 6, 30);
    return f;
  }
  static CountList count(const CountFilter& f) {
    ResultOf<CountList> r = readCountList(bazaFirma(), f);
    EXPECT_TRUE(r.isOk()) << r.errorText().toStdString();
    return r.value;
  }
};

// The count is the kind-90 lines of the end date only (two counts add up);
// book stock is inputs less outputs; the shortage and surplus follow.
TEST_F(CountListTest, BookStockAgainstTheCount) {
  const QDate end(2013, 6, 30);
  add({1, "A1", 10, 100, QDate(2013, 2, 1), 10, 10, 0, 150});
  add({41, "A1", 2, 110, QDate(2013, 3, 1), 10, 0, 0, 160});
  add({90, "A1", 5, 0, end});
  add({90, "A1", 1, 0, end});
  add({90, "A1", 50, 0, QDate(2013, 6, 29)});  // a day early: nothing
  add({81, "A1", 50, 0, end});                 // price levelling: nothing
  add({90, "B2", 4, 0, end});                  // counted only
  add({1, "C3", 3, 10, QDate(2013, 2, 1)});    // not counted
  add({90, "A1", 9, 0, end, 10, 0, 0, 0, 5, 2});  // another store
  sql("INSERT INTO dArtikal (artKluc, artOpis, artGrupa) VALUES ('D4', 'Artikal 4', 50)");
  add({90, "D4", 9, 0, end, 10});                 // an article of a group outside the range
  CountFilter f = filter();
  f.grupaDo = 40;
  CountList l = count(f);
  ASSERT_EQ(l.lines.size(), 3u);
  const CountLine& a = l.lines[0];
  EXPECT_DOUBLE_EQ(a.smetk, 8);
  EXPECT_DOUBLE_EQ(a.popis, 6);
  EXPECT_DOUBLE_EQ(a.kusok, 2);
  EXPECT_DOUBLE_EQ(a.visok, 0);
  EXPECT_EQ(a.cena, money(1100 - 220) .dividedBy(8).value());  // 110
  EXPECT_EQ(a.finKusok, money(220));
  EXPECT_DOUBLE_EQ(l.lines[1].visok, 4);
  EXPECT_EQ(l.lines[1].cena, Money());
  EXPECT_DOUBLE_EQ(l.lines[2].kusok, 3);
  EXPECT_DOUBLE_EQ(l.popis, 10);
  EXPECT_DOUBLE_EQ(l.kusok, 5);
  EXPECT_TRUE(l.printable());

  // The unit price by the option.
  struct Case {
    CountPrice p;
    double cena;
  };
  for (const Case& c : {Case{CountPrice::Nabavna, 110}, Case{CountPrice::Prodazna, (1500.0 - 320) / 8},
                        Case{CountPrice::Cenovnik, 300}}) {
    f.cena = c.p;
    EXPECT_EQ(count(f).lines[0].cena, Money::fromDouble(c.cena)) << countPriceCaption(c.p);
  }
  // Only differences: an article whose book stock equals its count is left out.
  add({90, "A1", 2, 0, end});
  f.samoRazliki = true;
  l = count(f);
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_EQ(l.lines[0].kluc, "B2");
}

// Keys are compared by their first 15 characters, upper-cased.
TEST_F(CountListTest, KeysUpperCasedAndCut) {
  sql("INSERT INTO dArtikal (artKluc, artOpis) VALUES ('LONGARTICLEKEY01', 'X'), ('longarticlekey02', 'Y')");
  add({1, "LONGARTICLEKEY01", 5, 10});
  add({90, "longarticlekey02", 3, 0, QDate(2013, 6, 30)});
  const CountList l = count(filter());
  ASSERT_EQ(l.lines.size(), 1u);
  EXPECT_EQ(l.lines[0].kluc, "LONGARTICLEKEY0");
  EXPECT_DOUBLE_EQ(l.lines[0].kusok, 2);
}

// ---- the recalculation of purchase prices ------------------------------------------

class RecalcTest : public StockListTest {
 protected:
  void SetUp() override {
    StockListTest::SetUp();
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (41, 'Faktura', 'FA'), (47, 'Smetka', 'SM')");
    sql("UPDATE dDokum SET dokVidNalog = 'PM' WHERE dokKluc = 1");
    RightsRow& r = firma().DozvoliKorisnik;
    r.levels[rightsFieldIndex("dozSostojbaMat")] = 3;
  }
  ResultOf<RecalcOutcome> recalc(const QDate& od = QDate(2013, 1, 1), const QDate& doo = QDate(2013, 12, 31)) {
    return recalculatePurchasePrices(bazaFirma(), {1, od, doo}, firma().DozvoliKorisnik, firma().ProfilFirma);
  }
  static Money priceOf(const QString& broj) {
    return Money::fromDb(dx::scalar(bazaFirma(), "SELECT matFaktCena FROM dMater WHERE matBrojDok = ?", {broj}));
  }
};

// Each line takes the average as of its day: receipts of the day count,
// issues of the day do not, earlier issues count at their new price; two
// lines of one day get one price; the dependent cost becomes 0.
TEST_F(RecalcTest, MovingAverageLineByLine) {
  add({1, "A1", 10, 100, QDate(2013, 3, 1), 10, 10, 50, 0, 5, 1, "R1"});  // kind 1: 110 (customs not counted)
  add({41, "A1", 4, 1, QDate(2013, 3, 2), 10, 7, 0, 0, 5, 1, "F1"});
  add({47, "A1", 1, 1, QDate(2013, 3, 2), 10, 0, 0, 0, 5, 1, "S1"});
  add({2, "A1", 5, 100, QDate(2013, 3, 3), 10, 10, 20, 0, 5, 1, "U1"});  // kind 2: 130
  add({41, "A1", 2, 1, QDate(2013, 3, 3), 10, 0, 0, 0, 5, 1, "F2"});   // same day as a receipt
  add({3, "A1", 10, 100, QDate(2013, 3, 4), 10, 50, 50, 0, 5, 1, "V1"});  // kind 3: 100 alone
  add({41, "A1", 1, 1, QDate(2013, 3, 4), 10, 0, 0, 0, 5, 1, "F3"});
  add({81, "A1", 100, 1, QDate(2013, 3, 1), 10, 0, 0, 0, 5, 1, "N1"});

  ResultOf<RecalcOutcome> r = recalc();
  ASSERT_TRUE(r.isOk()) << r.errorText().toStdString();
  EXPECT_EQ(r.value.rewritten, 4);
  EXPECT_EQ(r.value.message(), "Presmetkata na nova nabavna cena zavrsi");
  EXPECT_EQ(priceOf("F1"), money(110));
  EXPECT_EQ(priceOf("S1"), money(110));
  // 5 left at 110 = 550, + 5 x 130 = 650: 1200 / 10.
  EXPECT_EQ(priceOf("F2"), money(120));
  // 8 at 120 = 960, + 1000: 1960 / 18.
  EXPECT_EQ(priceOf("F3"), money(1960.0 / 18));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matZavTros <> 0 AND matVidDok = 41").toInt(), 0);
  EXPECT_EQ(priceOf("R1"), money(100));

  // A second run over the same data finds every line at its price: it
  // writes nothing and says why.
  r = recalc();
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(r.value.rewritten, 0);
  EXPECT_EQ(r.value.unchanged, 4);
  EXPECT_EQ(r.value.message(), kMsgRecalcUnchanged);
  EXPECT_EQ(priceOf("F2"), money(120));
  EXPECT_EQ(priceOf("F3"), money(1960.0 / 18));
  // One line changed since (its price, or a dependent cost alone): that
  // line is the change counted.
  sql("UPDATE dMater SET matFaktCena = ? WHERE matBrojDok = 'F3'", {money(1).toDb()});
  sql("UPDATE dMater SET matZavTros = ? WHERE matBrojDok = 'S1'", {money(3).toDb()});
  r = recalc();
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(r.value.rewritten, 2);
  EXPECT_EQ(r.value.message(),
            QString("%1\n%2").arg(kMsgRecalcDone, QString::fromLatin1(kMsgRecalcHeld).arg(2)));
  EXPECT_EQ(priceOf("F3"), money(1960.0 / 18));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matZavTros <> 0 AND matVidDok = 47").toInt(), 0);
  sql("UPDATE dMater SET matFaktCena = ? WHERE matBrojDok = 'F3'", {money(1).toDb()});
  r = recalc();
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(r.value.rewritten, 1);
  EXPECT_EQ(r.value.unchanged, 3);
}

// The bar counts the articles walked; stopped after the first of two, the
// run's one transaction writes nothing and says so.
TEST_F(RecalcTest, StoppedItWritesNothing) {
  add({1, "A1", 10, 100, QDate(2013, 3, 1), 10, 0, 0, 0, 5, 1, "R1"});
  add({41, "A1", 4, 1, QDate(2013, 3, 2), 10, 7, 0, 0, 5, 1, "F1"});
  add({41, "B2", 1, 55, QDate(2013, 4, 1), 10, 0, 0, 0, 5, 1, "F2"});
  dxtest::StopAfter stop(1);
  const ResultOf<RecalcOutcome> r =
      recalculatePurchasePrices(bazaFirma(), {1, QDate(2013, 1, 1), QDate(2013, 12, 31)}, firma().DozvoliKorisnik,
                                firma().ProfilFirma, {}, stop);
  EXPECT_TRUE(r.refusedBecause(dx::Stopped::ByUser));
  EXPECT_EQ(r.message(), dx::kMsgStoppedNothingWritten);
  EXPECT_EQ(stop.totals, (QList<qint64>{2}));
  EXPECT_EQ(priceOf("F1"), money(1));
  EXPECT_EQ(priceOf("F2"), money(55));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matZavTros <> 0").toInt(), 1);
  // Run to its end, the bar reaches both.
  dxtest::StopAfter all;
  ASSERT_TRUE(recalculatePurchasePrices(bazaFirma(), {1, QDate(2013, 1, 1), QDate(2013, 12, 31)},
                                        firma().DozvoliKorisnik, firma().ProfilFirma, {}, all)
                  .isOk());
  EXPECT_EQ(all.last, 2);
  EXPECT_EQ(priceOf("F1"), money(100));
}

// Without an average the last unit cost counted stands; without any
// incoming line the price is 0; lines before the period count at their
// stored price and stay.
TEST_F(RecalcTest, FallbackAndPeriod) {
  add({1, "A1", 2, 100, QDate(2013, 3, 1), 10, 0, 0, 0, 5, 1, "R1"});
  add({41, "A1", 2, 80, QDate(2013, 3, 2), 10, 0, 0, 0, 5, 1, "F0"});  // before the period
  add({41, "A1", 1, 1, QDate(2013, 4, 1), 10, 0, 0, 0, 5, 1, "F1"});   // sold out: the last cost
  add({41, "B2", 1, 55, QDate(2013, 4, 1), 10, 0, 0, 0, 5, 1, "F2"});  // nothing came in
  ASSERT_TRUE(recalc(QDate(2013, 4, 1)).isOk());
  EXPECT_EQ(priceOf("F0"), money(80));
  EXPECT_EQ(priceOf("F1"), money(80));
  EXPECT_EQ(priceOf("F2"), Money());
  // A period without invoices or bills rewrites nothing, and says so.
  ResultOf<RecalcOutcome> none = recalc(QDate(2013, 6, 1), QDate(2013, 6, 30));
  ASSERT_TRUE(none.isOk());
  EXPECT_EQ(none.value.message(), kMsgRecalcNothing);
}

// Posted documents and locked months stay as stored and are named; the
// change level is needed.
TEST_F(RecalcTest, LeavesPostedAndLockedLinesAndNeedsTheRight) {
  add({1, "A1", 10, 100, QDate(2013, 2, 1), 10, 0, 0, 0, 5, 1, "R1"});
  add({41, "A1", 1, 1, QDate(2013, 3, 1), 10, 0, 0, 0, 5, 1, "00012/13"});
  add({41, "A1", 1, 1, QDate(2013, 4, 1), 10, 0, 0, 0, 5, 1, "00013/13"});
  add({41, "A1", 1, 1, QDate(2013, 5, 1), 10, 0, 0, 0, 5, 1, "00014/13"});
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES ('FA', 12, 1)");
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 4)");
  ResultOf<RecalcOutcome> r = recalc();
  ASSERT_TRUE(r.isOk()) << r.errorText().toStdString();
  EXPECT_EQ(r.value.rewritten, 1);
  EXPECT_EQ(r.value.leftOut, QStringList({"41 00012/13", "41 00013/13"}));
  EXPECT_EQ(r.value.message(),
            "Presmetana nova nabavna cena na stavki: 1 od 3\n\nNe se promeneti stavkite na proknizenite dokumenti i "
            "na zabranetite periodi:\n41 00012/13\n41 00013/13");
  EXPECT_EQ(priceOf("00012/13"), money(1));
  EXPECT_EQ(priceOf("00013/13"), money(1));
  // The kept lines count at their stored price: 8 left at 100 - 2 x (100 - 1).
  EXPECT_EQ(priceOf("00014/13"), money((1000 - 2) / 8.0));

  firma().DozvoliKorisnik.levels[rightsFieldIndex("dozSostojbaMat")] = 2;
  r = recalc();
  EXPECT_FALSE(r.isOk());
  EXPECT_EQ(r.message(), "Nemate dozvola za promena na nabavnata cena vo Materijalno");
}

}  // namespace materials_test
