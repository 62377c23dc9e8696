// The books of the shop at a warehouse from small fixtures: the trade book's
// previous balance and control break, the bill review's grouping, pages and
// totals, and the delete of a bill with its refusals.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "access/core/locks.h"
#include "common/core/db/db.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "materials/core/journal_number.h"
#include "testenv.h"
#include "warehouse/core/shop_books.h"

using namespace dx;
using namespace dx::warehouse;

namespace {

class ShopBooksTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "proba"));
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (5, 'Kupuvac 5')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (47, 'Smetka', 'SM'), (95, 'Dneven izvestaj', "
        "'DF'), (96, 'Kartici', 'DK')");
    sql("INSERT INTO dArtikal (artKluc, artOpis) VALUES ('A1', 'Artikal 1'), ('B2', 'Artikal 2')");
    RightsRow& r = firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[rightsFieldIndex("dozProdPriMag")] = 4;
  }
  static void sql(const QString& text, const QVariantList& v = {}) {
    QSqlQuery q = exec(bazaFirma(), text, v);
    EXPECT_FALSE(q.lastError().isValid()) << text.toStdString() << ": " << q.lastError().text().toStdString();
  }
  // A line of store 1 unless given.
  static void put(int vid, const QString& broj, int stavka, const QDate& datum, double kol, double prodazna,
                  double danok, qint64 partner = 5, int store = 1, const QString& art = "A1",
                  const QDate& dospeva = {}) {
    sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matDospeva, matPartner, "
        "matArtikal, matKolicina, matProdazna, matDanok, matDeviza, matDevCena) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'MKD', 0)",
        {store, vid, broj, stavka, value::dateToDb(datum), value::dateToDb(dospeva.isValid() ? dospeva : datum),
         partner, art, kol, Money::fromDouble(prodazna).toDb(), Money::fromDouble(danok).toDb()});
  }
  static Money m(const char* v) { return *Money::parse(v); }
  static TradeBookFilter year() { return {1, QDate(2013, 1, 1), QDate(2013, 12, 31)}; }
  static BillFilter bills(BillOrder o = BillOrder::Number) { return {1, QDate(2013, 1, 1), QDate(2013, 12, 31), o}; }
  static int lines() { return scalar(bazaFirma(), "SELECT COUNT(*) FROM dMater").toInt(); }
};

// A bill counts as supply and sale, a daily report as takings; kind 96 and
// other stores never; the day before the start only in the previous balance;
// a kind missing from the kinds' table only in the previous balance.
TEST_F(ShopBooksTest, TradeBookRowsAndPreviousBalance) {
  const QDate start(2013, 1, 1), end(2013, 12, 31);
  put(47, "00010/13", 1, QDate(2013, 3, 1), 2, 500, 90);  // 1,180.00
  put(47, "00009/13", 1, QDate(2013, 3, 1), 1, 100, 18);  // same date: text order
  put(95, "1", 1, QDate(2013, 3, 1), 1, 1000, 180);       // same date: after the bills
  put(95, "2", 1, end, 1, 50, 9);                          // on the period's end
  put(47, "00001/13", 1, start, 1, 10, 0);                 // on its start
  put(96, "3", 1, QDate(2013, 3, 2), 1, 999, 0);           // card takings: never
  put(47, "00011/13", 1, QDate(2013, 3, 2), 1, 999, 0, 5, 2);  // another store
  put(47, "00099/12", 1, start.addDays(-1), 3, 10, 1.8);   // 35.40 before the period
  put(95, "9", 1, QDate(2012, 6, 1), 1, 100, 0);
  put(47, "00012/13", 1, end.addDays(1), 1, 77, 0);        // after it

  const ResultOf<TradeBook> b = readTradeBook(bazaFirma(), year());
  ASSERT_TRUE(b) << b.errorText().toStdString();
  const TradeBook& t = b.value;
  struct Row {
    const char* naziv;
    int vid;
    const char* broj;
    QDate datum;
    const char *nab, *prod, *pazar;
  } expect[] = {
      {"PLT", 47, "00001/13", start, "10", "10", "0"},
      {"PLT", 47, "00009/13", QDate(2013, 3, 1), "118", "118", "0"},
      {"PLT", 47, "00010/13", QDate(2013, 3, 1), "1180", "1180", "0"},
      {"DFI", 95, "1", QDate(2013, 3, 1), "0", "0", "1180"},
      {"DFI", 95, "2", end, "0", "0", "59"},
  };
  ASSERT_EQ(t.rows.size(), std::size(expect));
  for (size_t i = 0; i < t.rows.size(); ++i) {
    const TradeBookRow& r = t.rows[i];
    EXPECT_EQ(r.number, int(i) + 1);
    EXPECT_EQ(r.naziv, expect[i].naziv) << i;
    EXPECT_EQ(r.vid, expect[i].vid) << i;
    EXPECT_EQ(r.broj, expect[i].broj) << i;
    EXPECT_EQ(r.datum, expect[i].datum) << i;
    EXPECT_EQ(r.nabavna, m(expect[i].nab)) << i;
    EXPECT_EQ(r.prodazna, m(expect[i].prod)) << i;
    EXPECT_EQ(r.pazar, m(expect[i].pazar)) << i;
  }
  EXPECT_EQ(t.pocNabavna, m("35.4"));
  EXPECT_EQ(t.pocProdazna, m("35.4"));
  EXPECT_EQ(t.pocPazar, m("100"));
  EXPECT_EQ(t.nabavna, m("1308"));
  EXPECT_EQ(t.prodazna, m("1308"));
  EXPECT_EQ(t.pazar, m("1239"));
  EXPECT_EQ(t.vkPazar(), m("1339"));
  EXPECT_TRUE(t.hasTurnover());

  // Without its kind in the kinds' table a bill leaves the period, but not
  // the previous balance.
  sql("DELETE FROM dDokum WHERE dokKluc = 47");
  const TradeBook noKind = readTradeBook(bazaFirma(), year()).value;
  ASSERT_EQ(noKind.rows.size(), 2u);
  EXPECT_TRUE(noKind.nabavna.isZero());
  EXPECT_EQ(noKind.pocNabavna, m("35.4"));

  // An empty period: no row, the totals are the previous balance.
  const TradeBook empty = readTradeBook(bazaFirma(), {1, QDate(2014, 2, 1), QDate(2014, 2, 28)}).value;
  EXPECT_TRUE(empty.rows.empty());
  EXPECT_FALSE(empty.hasTurnover());
  EXPECT_EQ(empty.vkPazar(), m("1339"));
}

// The control break: a run of groups of one kind and number is one document
// (dated by its last group); the same number again after another document is
// a new one.
TEST_F(ShopBooksTest, ControlBreakJoinsConsecutiveGroupsOnly) {
  const QDate d1(2013, 5, 1), d2(2013, 5, 2), d3(2013, 5, 3);
  TradeBook b;
  walkTradeBook({{47, "1", d1, m("10")}, {47, "1", d2, m("5")}, {95, "1", d2, m("7")}, {47, "1", d3, m("1")}}, b);
  ASSERT_EQ(b.rows.size(), 3u);
  EXPECT_EQ(b.rows[0].nabavna, m("15"));
  EXPECT_EQ(b.rows[0].datum, d2);
  EXPECT_EQ(b.rows[1].naziv, "DFI");
  EXPECT_EQ(b.rows[1].pazar, m("7"));
  EXPECT_TRUE(b.rows[1].prodazna.isZero());
  EXPECT_EQ(b.rows[2].number, 3);
  EXPECT_EQ(b.prodazna, m("16"));
  // Zero amounts are listed, but the period has no turnover.
  walkTradeBook({{47, "2", d1, Money()}}, b);
  EXPECT_EQ(b.rows.size(), 1u);
  EXPECT_FALSE(b.hasTurnover());
  walkTradeBook({}, b);
  EXPECT_TRUE(b.rows.empty());
}

// One row per head; a line whose partner has no row is left out; the sums
// at sale price (purchase side = without VAT, difference 0); the totals over
// every bill; both orders, paged without repeats.
TEST_F(ShopBooksTest, BillListGroupsSumsOrdersAndPages) {
  put(47, "00002/13", 1, QDate(2013, 2, 1), 2, 100, 18);
  put(47, "00002/13", 2, QDate(2013, 2, 1), 1, 50, 9, 5, 1, "B2");
  put(47, "00002/13", 3, QDate(2013, 2, 1), 1, 1, 0, 8);       // partner 8 has no row: not summed
  put(47, "00001/13", 1, QDate(2013, 3, 1), 1, 10, 1.8);
  put(47, "00001/13", 2, QDate(2013, 3, 1), 1, 10, 1.8, 5, 1, "A1", QDate(2013, 4, 1));  // other due date
  put(47, "00003/13", 1, QDate(2013, 1, 5), 1, 5, 0, 8);       // only such lines: not listed
  put(41, "00004/13", 1, QDate(2013, 1, 5), 1, 5, 0);          // another kind
  put(47, "00005/13", 1, QDate(2013, 1, 5), 1, 5, 0, 5, 2);    // another store

  BillRows rows;
  ASSERT_TRUE(rows.open(bazaFirma(), bills()));
  ASSERT_EQ(rows.rows().size(), 3u);
  EXPECT_TRUE(rows.atEnd());
  const BillRow& b2 = rows.rows()[2];
  EXPECT_EQ(b2.broj, "00002/13");
  EXPECT_EQ(b2.dobavuvac, "Kupuvac 5");
  EXPECT_EQ(b2.nabavna, m("250"));
  EXPECT_EQ(b2.bezDdv, m("250"));
  EXPECT_TRUE(b2.razlika.isZero());
  EXPECT_EQ(b2.ddv, m("45"));
  EXPECT_EQ(b2.prodazna, m("295"));
  EXPECT_EQ(rows.rows()[0].broj, "00001/13");
  EXPECT_EQ(rows.rows()[1].broj, "00001/13");

  ASSERT_TRUE(rows.open(bazaFirma(), bills(BillOrder::Date)));
  EXPECT_EQ(rows.rows()[0].broj, "00002/13");

  const ResultOf<BillTotals> t = billTotals(bazaFirma(), bills());
  ASSERT_TRUE(t);
  EXPECT_EQ(t.value.count, 3);
  EXPECT_EQ(t.value.nabavna, m("270"));
  EXPECT_EQ(t.value.bezDdv, m("270"));
  EXPECT_TRUE(t.value.razlika.isZero());
  EXPECT_EQ(t.value.ddv, m("48.6"));
  EXPECT_EQ(t.value.prodazna, m("318.6"));

  // A period whose start lies after its end lists nothing.
  EXPECT_EQ(billTotals(bazaFirma(), {1, QDate(2013, 12, 1), QDate(2013, 1, 1)}).value.count, 0);

  // Pages: every bill once, in order.
  for (int i = 0; i < BillRows::kPage + 5; ++i)
    put(47, QString("1%1/13").arg(i, 4, 10, QChar('0')), 1, QDate(2013, 6, 1), 1, 1, 0);
  ASSERT_TRUE(rows.open(bazaFirma(), bills()));
  EXPECT_EQ(rows.rows().size(), size_t(BillRows::kPage));
  EXPECT_FALSE(rows.atEnd());
  EXPECT_TRUE(rows.fetchMore());
  EXPECT_TRUE(rows.atEnd());
  ASSERT_EQ(rows.rows().size(), size_t(BillRows::kPage + 8));
  for (size_t i = 1; i < rows.rows().size(); ++i)
    EXPECT_LE(rows.rows()[i - 1].broj, rows.rows()[i].broj) << i;
  EXPECT_EQ(rows.rows().back().broj, "10204/13");
}

TEST_F(ShopBooksTest, BillLinesJoinTheirArticles) {
  put(47, "00001/13", 2, QDate(2013, 2, 1), 1, 50, 9, 5, 1, "B2");
  put(47, "00001/13", 1, QDate(2013, 2, 1), 2, 100, 18);
  put(47, "00001/13", 3, QDate(2013, 2, 1), 2, 100, 18, 5, 1, "ZZ");  // no such article: not shown
  const materials::SqlQuery s = billLinesQuery(1, "00001/13");
  QSqlQuery q = exec(bazaFirma(), s.sql, s.values);
  QStringList seen;
  while (q.next())
    seen << q.value("matArtikal").toString() + " " + q.value("ImeArtikal").toString() + " " +
                value::amount(Money::fromDb(q.value("Prodazna")));
  EXPECT_EQ(seen, (QStringList{"A1 Artikal 1 118.00", "B2 Artikal 2 59.00"}));
}

// The delete takes every line of the number (whatever head a line has, its
// article known or not) and nothing else; refused without level 4, for a
// posted bill and in a locked month, with every line kept.
TEST_F(ShopBooksTest, DeleteRemovesTheWholeBillOrIsRefused) {
  auto fixture = [] {
    sql("DELETE FROM dMater");
    put(47, "00003/13", 1, QDate(2013, 3, 1), 1, 10, 0);
    put(47, "00003/13", 2, QDate(2013, 3, 5), 1, 10, 0, 5, 1, "ZZ");
    put(47, "00004/13", 1, QDate(2013, 3, 1), 1, 10, 0);
    put(47, "00003/13", 1, QDate(2013, 3, 1), 1, 10, 0, 5, 2);  // another store's bill of that number
  };
  struct Case {
    const char* name;
    int level;
    const char* setup;
    const char* message;
  } cases[] = {
      {"level 3", 3, nullptr, kShopRights.msgDelete},
      {"posted", 4, "INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES ('SM', 3, 1)", materials::kMsgPostedLine1},
      {"locked", 4, "INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)", access::kMsgPeriodLocked},
  };
  for (const Case& c : cases) {
    fixture();
    sql("DELETE FROM dNalog");
    sql("DELETE FROM dZabrana");
    if (c.setup) sql(c.setup);
    firma().DozvoliKorisnik.levels[rightsFieldIndex("dozProdPriMag")] = c.level;
    const Result r = deleteBill(bazaFirma(), firma().DozvoliKorisnik, 1, "00003/13", firma().ProfilFirma);
    EXPECT_FALSE(r) << c.name;
    EXPECT_TRUE(r.messages().join("\n").contains(c.message)) << c.name << ": " << r.messages().join("|").toStdString();
    EXPECT_EQ(lines(), 4) << c.name;
  }
  // A journal of another kind or number does not guard the bill.
  fixture();
  sql("DELETE FROM dZabrana");
  sql("DELETE FROM dNalog");
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES ('SM', 4, 1), ('FA', 3, 1)");
  firma().DozvoliKorisnik.levels[rightsFieldIndex("dozProdPriMag")] = 4;
  ASSERT_TRUE(deleteBill(bazaFirma(), firma().DozvoliKorisnik, 1, "00003/13", firma().ProfilFirma));
  EXPECT_EQ(lines(), 2);
  EXPECT_EQ(scalar(bazaFirma(), "SELECT COUNT(*) FROM dMater WHERE matBrojDok = '00003/13'").toInt(), 1);
}

}  // namespace
