// The retail trade book: the kinds in each turnover mode, the balance
// brought forward, the break on kind and number, the print's parameters.
#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"
#include "materials/core/transfer.h"
#include "retail/core/trade_book.h"
#include "shopbooks_fixture.h"

using namespace dx;
using namespace dx::retail;

namespace shopbooks_test {

class TradeBookTest : public ShopBooksTest {
 protected:
  static TradeBookFilter march(TurnoverMode mode, TradeOption o = TradeOption::Site) {
    TradeBookFilter f;
    f.magacin = 10;
    f.od = QDate(2024, 3, 1);
    f.doo = QDate(2024, 3, 31);
    f.mode = mode;
    f.vid = tradeBookKind(o, mode);
    return f;
  }
  static TradeBook book(const TradeBookFilter& f) {
    ResultOf<TradeBook> r = readTradeBook(bazaFirma(), f);
    EXPECT_TRUE(r.isOk()) << r.errorText().toStdString();
    return r.value;
  }
  // The shop's March of 2024 and what came before it.
  void example() {
    add({10, 1, "0001/1", "A1", 100, 70, 100, QDate(2024, 1, 2), 5, 0, 7.6});  // 8,260.00 / 10,000.00
    add({10, 95, "100", "A1", 1, 0, 4000, QDate(2024, 2, 1)});
    add({10, 51, "0001/51", "A1", 1, 0, 900, QDate(2024, 2, 2)});
    add({10, 21, "0003/21", "A1", 10, 100, 150, QDate(2024, 3, 5), 2, 0, 18.36, 5, 10, "F-123"});
    add({10, 81, "0001/81", "A1", 6, 150, 160, QDate(2024, 3, 10)});
    add({10, 95, "145", "A1", 1, 0, 2350, QDate(2024, 3, 11)});
    add({11, 21, "0009/21", "A1", 10, 100, 150, QDate(2024, 3, 5)});  // another shop
  }
};

// The book of a month in both modes, as a bookkeeper checks it by hand.
TEST_F(TradeBookTest, MonthInBothModes) {
  example();
  TradeBook b = book(march(TurnoverMode::Dizivevaz));
  EXPECT_EQ(b.pocetno.nabavna, money(8260));
  EXPECT_EQ(b.pocetno.prodazna, money(10000));
  EXPECT_EQ(b.pocetno.promet, money(4000));
  ASSERT_EQ(b.rows.size(), 3u);
  const TradeBookRow& r = b.rows[0];
  EXPECT_EQ(r.number, 1);
  EXPECT_EQ(r.vid, 21);
  EXPECT_EQ(r.broj, "0003/21");
  EXPECT_EQ(r.orgDokum, "F-123");
  EXPECT_EQ(r.naziv, "Priemnica");
  EXPECT_EQ(r.datum, QDate(2024, 3, 5));
  EXPECT_EQ(r.iznos.nabavna, money(1203.60));
  EXPECT_EQ(r.iznos.prodazna, money(1500));
  EXPECT_EQ(b.rows[1].iznos.prodazna, money(60));
  EXPECT_EQ(b.rows[2].iznos.promet, money(2350));
  EXPECT_EQ(b.period.nabavna, money(1203.60));
  EXPECT_EQ(b.period.prodazna, money(1560));
  EXPECT_EQ(b.period.promet, money(2350));
  EXPECT_EQ(b.vkupno().nabavna, money(9463.60));
  EXPECT_EQ(b.vkupno().prodazna, money(11560));
  EXPECT_EQ(b.vkupno().promet, money(6350));
  EXPECT_TRUE(b.printable());

  // "materijalno": the fiscal reports leave the book, the bills come in.
  b = book(march(TurnoverMode::Materijalno));
  EXPECT_EQ(b.pocetno.promet, money(900));
  ASSERT_EQ(b.rows.size(), 2u);
  EXPECT_EQ(b.period.promet, money(0));

  // "smetki" is the mode's turnover kind; the balance covers it alone.
  b = book(march(TurnoverMode::Dizivevaz, TradeOption::Smetki));
  EXPECT_EQ(b.pocetno.nabavna, money(0));
  EXPECT_EQ(b.pocetno.promet, money(4000));
  ASSERT_EQ(b.rows.size(), 1u);
  EXPECT_EQ(b.rows[0].vid, 95);
  b = book(march(TurnoverMode::Materijalno, TradeOption::Smetki));
  EXPECT_EQ(b.pocetno.promet, money(900));
  EXPECT_TRUE(b.rows.empty());
  EXPECT_FALSE(b.printable());
}

// Each kind by the table: returns and transfers out subtract, a levelling
// moves the sale value by its difference, an invoice brings its VAT, the
// cancelled bills subtract, a kind outside the table is listed at 0.00.
TEST_F(TradeBookTest, KindTable) {
  struct Case {
    int vid;
    TurnoverMode mode;
    double druga;  // the kind's second sum
    double nab, prod, promet;
  };
  const Case cases[] = {
      {1, TurnoverMode::Dizivevaz, 120, 120, 150, 0},    {2, TurnoverMode::Dizivevaz, 120, 120, 150, 0},
      {21, TurnoverMode::Materijalno, 120, 120, 150, 0}, {35, TurnoverMode::Dizivevaz, 120, 120, 150, 0},
      {61, TurnoverMode::Dizivevaz, 120, -120, -150, 0}, {65, TurnoverMode::Dizivevaz, 120, -120, -150, 0},
      {81, TurnoverMode::Dizivevaz, 100, 0, 50, 0},      {31, TurnoverMode::Dizivevaz, 0, 0, 0, -150},
      {41, TurnoverMode::Dizivevaz, 18, 0, 0, 168},      {51, TurnoverMode::Materijalno, 0, 0, 0, 150},
      {51, TurnoverMode::Dizivevaz, 0, 0, 0, 0},         {95, TurnoverMode::Dizivevaz, 0, 0, 0, 150},
      {95, TurnoverMode::Materijalno, 0, 0, 0, 0},       {96, TurnoverMode::Dizivevaz, 0, 0, 0, 0},
      {15, TurnoverMode::Dizivevaz, 120, 120, 150, 0},   {56, TurnoverMode::Materijalno, 120, -120, -150, 0},
      {55, TurnoverMode::Dizivevaz, 0, 0, 0, 0},         {16, TurnoverMode::Dizivevaz, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    const TradeAmounts a = tradeAmounts(c.vid, {money(150), money(c.druga)}, c.mode);
    EXPECT_EQ(a.nabavna, money(c.nab)) << c.vid;
    EXPECT_EQ(a.prodazna, money(c.prod)) << c.vid;
    EXPECT_EQ(a.promet, money(c.promet)) << c.vid;
  }
  // The database sums each kind's second sum: an invoice's VAT, a
  // levelling's old value, a receipt's purchase value; a bill none.
  add({10, 41, "0001/41", "A1", 2, 30, 59, QDate(2024, 3, 1), 0, 0, 9});
  add({10, 81, "0001/81", "A1", 3, 150, 160, QDate(2024, 3, 1)});
  add({10, 21, "0001/21", "A1", 2, 100, 150, QDate(2024, 3, 1), 2, 1, 18});
  add({10, 95, "9", "A1", 1, 77, 500, QDate(2024, 3, 1), 0, 0, 90});
  const TradeBook t = book(march(TurnoverMode::Dizivevaz));
  EXPECT_EQ(t.period.promet, money(2 * (59 + 9) + 500));
  EXPECT_EQ(t.period.prodazna, money(3 * 10 + 2 * 150));
  EXPECT_EQ(t.period.nabavna, money(2 * (100 + 2 + 1 + 18)));
  sql("DELETE FROM dMater");
  // A price reduction lowers the sale value; a document outside the table
  // is listed with nothing and leaves the print closed.
  add({10, 81, "0002/81", "A1", 4, 160, 150, QDate(2024, 3, 2)});
  add({10, 96, "7", "A1", 1, 0, 500, QDate(2024, 3, 3)});
  TradeBook b = book(march(TurnoverMode::Dizivevaz));
  ASSERT_EQ(b.rows.size(), 2u);
  EXPECT_EQ(b.rows[0].iznos.prodazna, money(-40));
  EXPECT_TRUE(b.rows[1].iznos.isZero());
  b = book(march(TurnoverMode::Dizivevaz, TradeOption::Nivel));
  EXPECT_EQ(b.rows.size(), 1u);
  b = book(march(TurnoverMode::Dizivevaz, TradeOption::Fakturi));
  EXPECT_TRUE(b.rows.empty());
}

// The book reads the shop's kinds one by one: a shop without lines, or
// with lines of the kind its mode leaves out alone, reads an empty book;
// a kind the document-kind list lacks is listed without a name.
TEST_F(TradeBookTest, KindsOfTheShopAlone) {
  TradeBook b = book(march(TurnoverMode::Dizivevaz));
  EXPECT_TRUE(b.rows.empty());
  EXPECT_TRUE(b.pocetno.isZero());
  add({10, 51, "0001/51", "A1", 1, 0, 900, QDate(2024, 2, 2)});
  add({10, 51, "0002/51", "A1", 1, 0, 900, QDate(2024, 3, 2)});
  b = book(march(TurnoverMode::Dizivevaz));
  EXPECT_TRUE(b.rows.empty());
  EXPECT_TRUE(b.pocetno.isZero());
  add({10, 777, "1", "A1", 1, 0, 5, QDate(2024, 3, 9)});
  b = book(march(TurnoverMode::Materijalno));
  EXPECT_EQ(b.pocetno.promet, money(900));
  ASSERT_EQ(b.rows.size(), 2u);
  EXPECT_EQ(b.rows[0].vid, 51);
  EXPECT_EQ(b.rows[1].vid, 777);
  EXPECT_EQ(b.rows[1].naziv, "");
  EXPECT_EQ(b.period.promet, money(900));
}

// Goods a warehouse sends into the shop enter its book as supply at their
// sale value, the goods the shop sends back as withdrawals, before the
// period and in it; the warehouse's own rows of both stay out of the
// shop's book and count nothing in the warehouse's.
TEST_F(TradeBookTest, TransfersInAndOut) {
  sql("INSERT INTO dDelObj (delKluc, delIme) SELECT 3, 'Magacin 3' WHERE NOT EXISTS "
      "(SELECT 1 FROM dDelObj WHERE delKluc = 3)");
  setShopLevel("dozTrebuvanja", 4);
  add({3, 1, "0001/1", "A1", 20, 70, 0, QDate(2024, 2, 1)});
  auto transfer = [](const materials::TransferKinds& k, int from, int to, const QString& broj, double kol,
                     const QDate& datum) {
    materials::TransferLine t;
    t.kinds = &k;
    t.giving = from;
    t.receiving = to;
    t.broj = broj;
    t.datum = datum;
    t.artikal = "A1";
    t.edm = "kom";
    t.kolicina = kol;
    t.grupa = 10;
    t.tarifa = 1;
    t.procent = 18;
    t.prodazna = money(125);
    const auto r = materials::saveTransferLine(bazaFirma(), firma().DozvoliKorisnik, t, false, datum, {});
    ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
  };
  transfer(materials::kShopTransfer, 3, 10, "30001/24", 8, QDate(2024, 2, 20));
  transfer(materials::kShopTransfer, 3, 10, "30002/24", 4, QDate(2024, 3, 4));
  transfer(materials::kShopReturn, 10, 3, "10001/24", 2, QDate(2024, 3, 12));
  add({10, 95, "145", "A1", 1, 0, 250, QDate(2024, 3, 15)});

  TradeBook b = book(march(TurnoverMode::Dizivevaz));
  EXPECT_EQ(b.pocetno.nabavna, money(8 * 70));
  EXPECT_EQ(b.pocetno.prodazna, money(8 * 125));
  ASSERT_EQ(b.rows.size(), 3u);
  EXPECT_EQ(b.rows[0].vid, 15);
  EXPECT_EQ(b.rows[0].broj, "30002/24");
  EXPECT_EQ(b.rows[0].iznos.nabavna, money(4 * 70));
  EXPECT_EQ(b.rows[0].iznos.prodazna, money(4 * 125));
  EXPECT_EQ(b.rows[1].vid, 56);
  EXPECT_EQ(b.rows[1].iznos.nabavna, money(-2 * 70));
  EXPECT_EQ(b.rows[1].iznos.prodazna, money(-2 * 125));
  EXPECT_EQ(b.rows[2].iznos.promet, money(250));
  EXPECT_EQ(b.period.prodazna, money(2 * 125));
  EXPECT_EQ(b.vkupno().prodazna, money(10 * 125));
  EXPECT_EQ(b.vkupno().nabavna, money(10 * 70));

  TradeBookFilter warehouse = march(TurnoverMode::Dizivevaz);
  warehouse.magacin = 3;
  b = book(warehouse);
  EXPECT_EQ(b.rows.size(), 2u);  // the 55 and the 16 listed, at 0.00
  EXPECT_FALSE(b.printable());
  EXPECT_TRUE(b.pocetno.prodazna.isZero());
}

// Groups of one document (two dates, two source numbers, or two partners
// under one kind) make one row, dated as its later group, even when another
// document falls between its dates; the totals are the rows' sums.
TEST_F(TradeBookTest, BreaksOnKindAndNumber) {
  add({10, 21, "0005/21", "A1", 1, 10, 20, QDate(2024, 3, 4), 0, 0, 0, 5, 10, "F-1"});
  add({10, 21, "0005/21", "B2", 2, 10, 20, QDate(2024, 3, 8), 0, 0, 0, 7, 10, "F-2"});
  add({10, 21, "0006/21", "A1", 1, 10, 20, QDate(2024, 3, 6)});
  for (TradeOption o : {TradeOption::Site, TradeOption::Priemi}) {
    const TradeBook b = book(march(TurnoverMode::Dizivevaz, o));
    ASSERT_EQ(b.rows.size(), 2u);
    EXPECT_EQ(b.rows[0].broj, "0005/21");
    EXPECT_EQ(b.rows[0].datum, QDate(2024, 3, 8));
    EXPECT_EQ(b.rows[0].orgDokum, "F-2");
    EXPECT_EQ(b.rows[0].iznos.nabavna, money(30));
    EXPECT_EQ(b.rows[1].broj, "0006/21");
    EXPECT_EQ(b.rows[1].number, 2);
    EXPECT_EQ(b.period.nabavna, money(40));
  }
  // An empty period keeps the balance brought forward.
  TradeBookFilter f = march(TurnoverMode::Dizivevaz);
  f.od = QDate(2024, 4, 1);
  f.doo = QDate(2024, 4, 30);
  const TradeBook e = book(f);
  EXPECT_TRUE(e.rows.empty());
  EXPECT_EQ(e.pocetno.nabavna, money(40));
}

// The print: the left-out kind, the balance of the display and the company;
// the formula prints the kinds the screen listed.
TEST_F(TradeBookTest, PrintParameters) {
  TradeBookFilter f = march(TurnoverMode::Materijalno);
  TradeAmounts poc{money(1), money(2), money(3)};
  const report::Params p = tradeBookNaslov(f, {"01-03-2024", "31-03-2024", "Firma", "Skopje", "4030"}, poc);
  auto get = [&](const char* col) {
    for (const report::Param& x : p)
      if (x.column == col) return x.value;
    return QVariant();
  };
  EXPECT_EQ(get("Broj2").toInt(), 95);
  EXPECT_EQ(get("Broj1").toInt(), 10);
  EXPECT_EQ(get("Tekst3").toString(), "4030");
  EXPECT_EQ(get("Iznos3").value<Money>(), money(3));
  const QString all =
      "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} <> {Naslov.Broj2} and {Dmater.matDatum} >= "
      "{Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and {dMater.matVidDok} <> 55";
  EXPECT_EQ(tradeBookFormula(f), all);
  f = march(TurnoverMode::Dizivevaz, TradeOption::Uvozi);
  EXPECT_EQ(tradeBookFormula(f), all + " and {Dmater.matVidDok} = {Naslov.Broj3}");
  EXPECT_EQ(leftOutKind(TurnoverMode::Dizivevaz), 51);
}

}  // namespace shopbooks_test

namespace shopbooks_test {

// A company file of an earlier build gains the index the book reads from,
// and its lines are read as before.
TEST_F(TradeBookTest, AnEarlierCompanyGainsTheBooksIndex) {
  const QSqlDatabase d = bazaFirma();
  const bool server = Dialect::of(d).isServer();
  const QString added = "ix_dMater_sums";
  QSqlQuery q(d);
  ASSERT_TRUE(q.exec("DROP INDEX " + Dialect::of(d).definedName(added)));
  // On a server the earlier build's index of the article was on the citext.
  if (server) {
    ASSERT_TRUE(q.exec("DROP INDEX ix_dMater_article"));
    ASSERT_TRUE(q.exec("CREATE INDEX ix_dMater_1 ON dMater (matArtikal, matMagacin, matDatum, matVidDok, "
                       "matKolicina, matFaktCena, matZavTros, matRabatIzn)"));
  }
  ASSERT_TRUE(schema::recordVersion(d, schema::versionStamp(schema::DbKind::Company, 30)));
  example();
  const Result r = schema::bringUpToDate(d, schema::DbKind::Company);
  ASSERT_TRUE(r) << r.errorText().toStdString();
  EXPECT_GE(schema::storedVersion(d).value, schema::versionStamp(schema::DbKind::Company, 32));
  QStringList names, stock;
  ASSERT_TRUE(Dialect::objectNames(d, &names));
  for (const QString& n : names)
    if (n.startsWith("ix_dmater_", Qt::CaseInsensitive)) stock << n.toLower();
  stock.sort();
  EXPECT_EQ(stock, (QStringList{server ? "ix_dmater_article" : "ix_dmater_1", "ix_dmater_broj", "ix_dmater_sums",
                                "ix_dmater_vid_num"}));
  EXPECT_EQ(book(march(TurnoverMode::Dizivevaz)).period.promet, money(2350));
}

// On a server the period's lines are grouped as the book's index gives
// them: no sort of the lines before the grouping, only of its groups.
TEST_F(TradeBookTest, ServerGroupsThePeriodAlongTheIndex) {
  const QSqlDatabase d = bazaFirma();
  if (!Dialect::of(d).isServer()) GTEST_SKIP() << "a server's plan";
  example();
  QSqlQuery q(d);
  ASSERT_TRUE(q.exec("ANALYZE dMater"));
  // The plan of a volume on a handful of lines: the index read, grouped in
  // its order or sorted first, whichever the query allows.
  for (const char* s : {"SET enable_seqscan = off", "SET enable_bitmapscan = off", "SET enable_hashagg = off",
                        "SET max_parallel_workers_per_gather = 0"})
    ASSERT_TRUE(q.exec(s));
  QVariantList params;
  const TradeBookFilter f = march(TurnoverMode::Dizivevaz);
  const ResultOf<QVariantList> kinds = tradeBookKinds(d, f);
  ASSERT_TRUE(kinds.isOk()) << kinds.errorText().toStdString();
  EXPECT_EQ(kinds.value, (QVariantList{1, 21, 81, 95}));  // the bills of 51 left out
  QString sql = tradePeriodSql(Dialect::of(d), f, kinds.value, &params);
  for (const QVariant& v : params) {
    const bool quoted = v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QString;
    sql.replace(sql.indexOf('?'), 1, quoted ? "'" + v.toString() + "'" : v.toString());
  }
  QStringList plan;
  const bool explained = q.exec("EXPLAIN " + sql);
  while (explained && q.next()) plan << q.value(0).toString();
  QSqlQuery(d).exec("RESET ALL");
  ASSERT_TRUE(explained) << q.lastError().text().toStdString();
  const QString text = plan.join("\n");
  EXPECT_TRUE(text.contains("GroupAggregate")) << text.toStdString();
  EXPECT_FALSE(text.contains("Sort Key: m.matdatum")) << text.toStdString();
}

}  // namespace shopbooks_test
