// The shop receipt's lines without the window: numbers, pricing, the last
// receipt cost, the row of every kind, the save's guards and the spreading
// of the dependent costs.
#include <gtest/gtest.h>

#include "access/core/locks.h"
#include "materials/core/doc_maintenance.h"
#include "materials/core/journal_number.h"
#include "retail/core/shop_numbering.h"
#include "retail/core/shop_review.h"
#include "shoprec_fixture.h"

using namespace dx;
using namespace dx::retail;
using materials::WriteRefusal;

namespace shoprec_test {

// ---- numbering ----------------------------------------------------------------------

TEST_F(ShopRecTest, NumbersRunPerKindOverEveryShopByValue) {
  put(10, 21, "0009/21", 1, "A1", 1, 10, QDate(2013, 3, 1));
  put(10, 21, "0002/21", 1, "A1", 1, 10, QDate(2013, 3, 1));
  put(11, 21, "0040/21", 1, "A1", 1, 10, QDate(2013, 3, 1));  // another shop: the same sequence
  put(10, 61, "0070/61", 1, "A1", 1, 10, QDate(2013, 3, 1));  // another kind
  const QSqlDatabase db = bazaFirma();
  const struct {
    int shop, kind;
    const char* expected;
  } cases[] = {{10, 21, "0041/21"}, {11, 21, "0041/21"}, {10, 61, "0071/61"}, {10, 2, "0001/2"}, {12, 21, "0041/21"}};
  for (const auto& c : cases) {
    const ResultOf<QString> n = proposeShopNumber(db, c.shop, c.kind);
    ASSERT_TRUE(n.isOk());
    EXPECT_EQ(n.value, c.expected) << c.shop << "/" << c.kind;
  }
  EXPECT_EQ(nextShopNumber(9999, 21), "10000/21");  // grows, never wraps onto 0000
}

TEST_F(ShopRecTest, NumberTakenMeanwhileIsRefusedWithTheNextOne) {
  // Both stations proposed 0001/21; the other saved first.
  ASSERT_TRUE(add(head(21, "0001/21"), 1, in("A1", 10, 100, 150, 18), true));
  const ResultOf<QString> r = addShopLine(bazaFirma(), rights(), shopRow(head(21, "0001/21"), 1, in("B2", 1, 5, 9)),
                                          /*asNew=*/true, "PP");
  EXPECT_TRUE(r.refusedBecause(WriteRefusal::NumberTaken));
  EXPECT_EQ(r.value, "0002/21");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 1);
}

// ---- pricing ---------------------------------------------------------------------------

TEST(ShopPricing, FromTheTypedPrice) {
  auto m = [](double v) { return Money::fromDouble(v); };
  const struct {
    const char* name;
    ShopPriceInput in;
    double fakt, ddv, dev;
  } cases[] = {
      {"with VAT, payer", {21, m(118), 0, 18, true, true, 0}, 100, 18, 0},
      {"with VAT, no payer", {21, m(118), 0, 18, true, false, 0}, 118, 0, 0},
      {"without VAT, payer", {21, m(100), 0, 18, false, true, 0}, 100, 18, 0},
      {"without VAT, no payer", {21, m(100), 0, 18, false, false, 0}, 100, 0, 0},
      {"discount 10, rate 5", {21, m(200), 10, 5, false, true, 0}, 180, 9, 0},
      {"return priced as typed", {61, m(55), 0, 18, false, true, 0}, 55, 9.9, 0},
      {"import at the rate", {2, m(10), 0, 18, false, false, 61.5}, 615, 0, 10},
      {"import with discount", {2, m(10), 20, 18, false, false, 61.5}, 492, 0, 8},
      {"amount kind", {41, m(100), 10, 18, false, true, 0}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const ShopPrice p = shopLinePrice(c.in);
    EXPECT_EQ(p.faktCena, m(c.fakt)) << c.name;
    EXPECT_EQ(p.ddv, m(c.ddv)) << c.name;
    EXPECT_EQ(p.devCena, m(c.dev)) << c.name;
  }
  // Pricing twice gives the same: the discount is taken once.
  const ShopPriceInput twice{21, m(200), 10, 5, false, true, 0};
  EXPECT_EQ(shopLinePrice(twice).faktCena, shopLinePrice(twice).faktCena);
  EXPECT_EQ(shopMargin(m(236), 18, m(150)), m(50));
  EXPECT_EQ(shopMargin(m(100), 5, m(90)), m(5.24));  // 95.238.. - 90, to two decimals
}

// ---- last receipt cost and stock -------------------------------------------------

TEST_F(ShopRecTest, LastReceiptCostAndStock) {
  put(10, 21, "0001/21", 1, "A1", 10, 70, QDate(2013, 2, 1), 1, 1);  // earlier and dearer
  put(10, 21, "0002/21", 1, "A1", 5, 50, QDate(2013, 3, 1), 2, 3);   // the latest receipt: 55
  put(10, 41, "0001/41", 1, "A1", 3, 0, QDate(2013, 3, 2));          // a sale
  put(10, 95, "X1", 1, "A1", 1, 0, QDate(2013, 3, 2));               // takings do not count
  put(10, 21, "0003/21", 1, "A1", 7, 99, QDate(2013, 3, 9));         // after the date
  put(11, 21, "0001/21", 1, "A1", 4, 200, QDate(2013, 3, 1));        // another shop
  const ResultOf<LastReceipt> r = lastReceipt(bazaFirma(), 10, "A1", QDate(2013, 3, 5));
  ASSERT_TRUE(r.isOk());
  EXPECT_DOUBLE_EQ(r.value.zaliha, 12);
  EXPECT_EQ(r.value.posledna, money(55));
  const ResultOf<LastReceipt> none = lastReceipt(bazaFirma(), 10, "B2", QDate(2013, 3, 5));
  EXPECT_EQ(none.value.posledna, Money());
  EXPECT_DOUBLE_EQ(none.value.zaliha, 0);
}

// ---- the row of each kind ----------------------------------------------------------------

TEST_F(ShopRecTest, TheRowOfEachKind) {
  struct Case {
    int vid;
    const char* broj;
    ShopLineInput line;
    qint64 partner;
    double fakt, ddv, prod, rabatProc, devCena, kurs;
    const char* deviza;
  };
  ShopLineInput receipt = in("A1", 10, 100, 150, 18);
  receipt.rabatProc = 10;
  receipt.zabeleska = "zabeleska";
  ShopLineInput import = in("A1", 4, 615, 900);
  import.devCena = money(10);
  ShopLineInput sale = in("A1", 2, 40, 59, 7);
  sale.rabatProc = 5;
  sale.rabatIzn = money(3);
  const Case cases[] = {
      {21, "0007/21", receipt, 5, 100, 18, 150, 10, 0, 0, "MKD"},
      {2, "0001/2", import, 5, 615, 0, 900, 0, 10, 61.5, "EUR"},
      {61, "0001/61", in("A1", 3, 55, 150, 9.9), 5, 55, 9.9, 150, 0, 0, 0, "MKD"},
      {31, "0001/31", sale, 1, 0, 0, 59, 0, 0, 0, "MKD"},
      {41, "0001/41", sale, 1, 0, 0, 59, 0, 0, 0, "MKD"},
      {51, "0001/51", sale, 1, 0, 0, 59, 0, 0, 0, "MKD"},
  };
  sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (31, 'Smetka', 'IS'), (51, 'Kasa', 'IK')");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vid);
    ASSERT_TRUE(add(head(c.vid, c.broj), 1, c.line, true));
    QSqlQuery q = exec(bazaFirma(),
                       "SELECT matMagacin, matStavka, matDatum, matDospeva, matPartner, matVidNalog, matBrojNalog, "
                       "matOrgDatum, matOrgDokum, matZabeleska, matArtikal, matEdm, matKolicina, matPaketi, matGrupa, "
                       "matFaktCena, matZavTros, matProdazna, matDanok, matTarifa, matProcent, matRabatIzn, "
                       "matRabatProc, matDeviza, matDevCena, matDevKurs, matPatnik, matProfCentar, matRabatIzn1 "
                       "FROM dMater WHERE matVidDok = ? AND matBrojDok = ?",
                       {c.vid, c.broj});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 10);
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(value::dateFromDb(q.value(2)), QDate(2013, 3, 5));
    EXPECT_EQ(value::dateFromDb(q.value(3)), QDate(2013, 3, 5));
    EXPECT_EQ(q.value(4).toLongLong(), c.partner);
    EXPECT_EQ(q.value(5).toString(), "I");
    EXPECT_EQ(q.value(6).toInt(), 1);
    EXPECT_EQ(value::dateFromDb(q.value(7)), QDate(2013, 3, 4));
    EXPECT_EQ(q.value(8).toString(), "F-77");
    EXPECT_EQ(q.value(9).toString(), c.line.zabeleska);
    EXPECT_EQ(q.value(10).toString(), "A1");
    EXPECT_EQ(q.value(11).toString(), "kom");
    EXPECT_DOUBLE_EQ(q.value(12).toDouble(), c.line.kolicina);  // positive, the kind gives the direction
    EXPECT_EQ(q.value(13).toInt(), 0);
    EXPECT_EQ(q.value(14).toInt(), 10);
    EXPECT_EQ(Money::fromDb(q.value(15)), money(c.fakt));
    EXPECT_EQ(Money::fromDb(q.value(16)), Money());
    EXPECT_EQ(Money::fromDb(q.value(17)), money(c.prod));
    EXPECT_EQ(Money::fromDb(q.value(18)), money(c.ddv));
    EXPECT_EQ(q.value(19).toInt(), 1);
    EXPECT_DOUBLE_EQ(q.value(20).toDouble(), 18);
    EXPECT_EQ(Money::fromDb(q.value(21)), Money());
    EXPECT_DOUBLE_EQ(q.value(22).toDouble(), c.rabatProc);
    EXPECT_EQ(q.value(23).toString(), c.deviza);
    EXPECT_EQ(Money::fromDb(q.value(24)), money(c.devCena));
    EXPECT_DOUBLE_EQ(q.value(25).toDouble(), c.kurs);
    EXPECT_EQ(q.value(26).toInt(), 0);
    EXPECT_EQ(q.value(27).toString(), " ");
    EXPECT_EQ(Money::fromDb(q.value(28)), Money());  // the second discount keeps the table's default
    // Every saved line sets the article's shop price, in any kind.
    EXPECT_EQ(Money::fromDb(scalar("SELECT artProdCena1 FROM dArtikal WHERE artKluc = 'A1'")), money(c.prod));
  }
}

TEST_F(ShopRecTest, TotalsOfTheStoredLines) {
  const ShopHead h = head(21, "0001/21");
  ASSERT_TRUE(add(h, 1, in("A1", 10, 100, 150, 18), true));
  ShopLineInput b = in("B2", 4, 20, 30, 1);
  b.tarifa = 2;
  b.procent = 5;
  ASSERT_TRUE(add(h, 2, b));
  doc::Document d(shopDocumentDef(shopRules(rights(), "PP")));
  ASSERT_TRUE(d.load(bazaFirma(), materials::documentKey({10, 21, "0001/21"})).isOk());
  const ShopTotals t = shopTotals(d);
  EXPECT_EQ(t.bezDdv, money(1080));
  EXPECT_EQ(t.ddv, money(184));
  EXPECT_EQ(t.prodazna, money(1620));
  EXPECT_EQ(t.nabavnaSoDdv(), money(1264));
  EXPECT_EQ(Money::fromDb(scalar("SELECT artProdCena1 FROM dArtikal WHERE artKluc = 'B2'")), money(30));
}

// ---- guards ----------------------------------------------------------------------------------

// The window's model of a shop receipt another station deletes from the
// shop review, or re-heads from the change window, while it is held open:
// the next line is refused with the message, nothing is written under the
// number, and the model reads the document again (gone; the new head).
TEST_F(ShopRecTest, AReceiptDeletedOrReheadedMeanwhileTakesNoLine) {
  dx::firma().DozvoliKorisnik.levels.fill(4);
  const materials::DocKey key{10, 21, "0001/21"};
  ShopHead h = head(21, "0001/21");
  ASSERT_TRUE(add(h, 1, in("A1", 2, 100, 150), true));
  doc::Document d(shopDocumentDef(shopRules(rights(), "PP")));
  ASSERT_TRUE(d.load(bazaFirma(), materials::documentKey(key)));
  auto line = [&](int stavka) {
    d.addLine(toShopDocLine(shopRow(h, stavka, in("B2", 1, 50, 60))));
    const Result r = d.save(bazaFirma());
    if (!r) d.revert();
    return r;
  };
  auto rowsOf = [] { return scalar("SELECT COUNT(*) FROM dMater WHERE matVidDok = 21").toInt(); };
  auto expectChanged = [](const Result& r) {
    EXPECT_TRUE(r.refusedBecause(doc::DocRefusal::DocumentChanged)) << r.message().toStdString();
    EXPECT_EQ(r.message(), doc::kMsgDocumentChanged);
    EXPECT_EQ(r.icon(), MsgIcon::Critical);
  };
  ASSERT_TRUE(line(2));
  ASSERT_TRUE(deleteShopDocument(anotherStation(), rights(), key));
  expectChanged(line(3));
  EXPECT_EQ(rowsOf(), 0);
  EXPECT_EQ(d.lineCount(), 0);  // read again: gone
  ASSERT_TRUE(line(1));         // the number begins a new receipt

  const materials::HeadChange change{5, QDate(2013, 3, 6), QDate(2013, 4, 6), QDate(2013, 3, 6), "F-78"};
  ASSERT_TRUE(materials::changeDocument(anotherStation(), rights(), kShopRights, key, change, kShopProfile));
  expectChanged(line(2));
  EXPECT_EQ(rowsOf(), 1);
  ASSERT_EQ(d.lineCount(), 1);
  EXPECT_EQ(d.line(0).value("matOrgDokum").toString(), "F-78");
  // Entered again under the head the window now shows, the line goes in.
  h.datum = change.datum;
  h.dospeva = change.dospeva;
  h.orgDokum = change.orgDokum;
  ASSERT_TRUE(line(2));
  EXPECT_EQ(dxtest::rows(bazaFirma(), "SELECT DISTINCT matPartner, matDatum, matOrgDokum FROM dMater WHERE matVidDok = 21"),
            QStringList{"5|2013-03-06|F-78"});
}

TEST_F(ShopRecTest, RightsLocksAndThePostedGuard) {
  const ShopHead h = head(21, "0001/21");
  ASSERT_TRUE(add(h, 1, in("A1", 10, 100, 150, 18), true));
  const QSqlDatabase db = bazaFirma();
  const auto row = [&](double kol) { return shopRow(h, 1, in("A1", kol, 100, 150, 18)); };

  setLevel(1);
  Result r = addShopLine(db, rights(), shopRow(h, 2, in("B2", 1, 5, 9)), false, "PP");
  EXPECT_TRUE(r.isRefused());
  EXPECT_EQ(r.message(), kShopRights.msgAdd);
  setLevel(2);
  r = changeShopLine(db, rights(), row(3), "PP");
  EXPECT_EQ(r.message(), kShopRights.msgChange);
  setLevel(3);
  r = deleteShopLine(db, rights(), {10, 21, "0001/21"}, 1, "PP");
  EXPECT_EQ(r.message(), kShopRights.msgDelete);
  setLevel(4);

  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
  r = addShopLine(db, rights(), shopRow(h, 2, in("B2", 1, 5, 9)), false, "PP");
  EXPECT_TRUE(r.refusedBecause(WriteRefusal::Locked));
  EXPECT_EQ(r.message(), access::kMsgPeriodLocked);
  cost(10, 21, "0001/21", 1, 100);
  EXPECT_TRUE(spreadShopCosts(db, rights(), {10, 21, "0001/21"}, "PP").refusedBecause(WriteRefusal::Locked));
  sql("DELETE FROM dZabrana");

  // Posted: its journal is the kind's journal kind and the number's value,
  // whatever the shop.
  posted("PP", 1);
  r = addShopLine(db, rights(), shopRow(h, 2, in("B2", 1, 5, 9)), false, "PP");
  EXPECT_TRUE(r.refusedBecause(WriteRefusal::Posted));
  EXPECT_EQ(r.message(), materials::postedMessage());
  EXPECT_TRUE(changeShopLine(db, rights(), row(3), "PP").refusedBecause(WriteRefusal::Posted));
  EXPECT_TRUE(deleteShopLine(db, rights(), {10, 21, "0001/21"}, 1, "PP").refusedBecause(WriteRefusal::Posted));
  EXPECT_TRUE(spreadShopCosts(db, rights(), {10, 21, "0001/21"}, "PP").refusedBecause(WriteRefusal::Posted));
  EXPECT_FALSE(add(head(21, "0001/21", 11), 1, in("A1", 1, 100, 150), true));

  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 1);
  EXPECT_DOUBLE_EQ(scalar("SELECT matKolicina FROM dMater").toDouble(), 10);
  EXPECT_EQ(stored("matZavTros", "0001/21", 1), Money());
}

// Ten pieces received into the shop on 5 March, eight returned to the
// warehouse on 10 March: the receipt's line is neither deleted nor lowered
// below what went out, from the window or from the review, though the shop
// only tells of a short stock as its sales are typed.  Lowered to what
// stays, it is written.
TEST_F(ShopRecTest, AReceiptWhoseGoodsLeftTheShopStays) {
  const ShopHead h = head(21, "0001/21");
  ASSERT_TRUE(add(h, 1, in("A1", 10, 100, 150, 18), true));
  put(10, 56, "00001/13", 1, "A1", 8, 100, QDate(2013, 3, 10));
  firma().DozvoliKorisnik.levels[rightsFieldIndex(kShopReviewRights.field)] = 4;
  const QSqlDatabase db = bazaFirma();
  const Result results[] = {
      deleteShopLine(db, rights(), {10, 21, "0001/21"}, 1, "PP"),
      changeShopLine(db, rights(), shopRow(h, 1, in("A1", 7, 100, 150, 18)), "PP"),
      deleteShopDocument(db, rights(), {10, 21, "0001/21"}),
  };
  for (const Result& r : results) {
    EXPECT_TRUE(r.refusedBecause(WriteRefusal::NoStock)) << r.message().toStdString() << r.errorText().toStdString();
    EXPECT_EQ(r.message(), QString(materials::kMsgNoStock).arg(2));
    EXPECT_EQ(r.title(), materials::kTitleNoStockLeft);
  }
  EXPECT_DOUBLE_EQ(scalar("SELECT matKolicina FROM dMater WHERE matVidDok = 21").toDouble(), 10);
  EXPECT_TRUE(changeShopLine(db, rights(), shopRow(h, 1, in("A1", 8, 100, 150, 18)), "PP").isOk());
  EXPECT_DOUBLE_EQ(scalar("SELECT matKolicina FROM dMater WHERE matVidDok = 21").toDouble(), 8);
}

TEST_F(ShopRecTest, AFailedWriteUndoesTheLineAndThePrice) {
  const ShopHead h = head(21, "0001/21");
  // The shop price is written in the line's transaction: when it fails the
  // line is not written either, and the failure is told.
  dxtest::refuseWrites(bazaFirma(), "no_price", "UPDATE", "dArtikal", "1 = 1", "cenata ne moze");
  const ResultOf<QString> r = addShopLine(bazaFirma(), rights(), shopRow(h, 1, in("A1", 10, 100, 170, 18)), true, "PP");
  dxtest::allowWrites(bazaFirma(), "no_price", "dArtikal");
  EXPECT_TRUE(r.isDbError());
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 0);
  EXPECT_EQ(Money::fromDb(scalar("SELECT artProdCena1 FROM dArtikal WHERE artKluc = 'A1'")), money(150));
  // An article the catalogue lacks is refused, nothing written.
  EXPECT_FALSE(add(h, 1, in("ZZ", 1, 10, 20), true));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 0);
}

// ---- spreading -------------------------------------------------------------------------------

TEST_F(ShopRecTest, CostsSpreadByValueAndAgainAfterAChange) {
  const ShopHead h = head(21, "0001/21");
  ASSERT_TRUE(add(h, 1, in("A1", 10, 30, 50), true));
  ASSERT_TRUE(add(h, 2, in("B2", 5, 140, 200)));
  cost(10, 21, "0001/21", 1, 60);
  cost(10, 21, "0001/21", 2, 40);
  const materials::DocKey key{10, 21, "0001/21"};
  for (int pass = 0; pass < 2; ++pass) {  // the same values each time
    ASSERT_TRUE(spreadShopCosts(bazaFirma(), rights(), key, "PP").isOk());
    EXPECT_EQ(stored("matZavTros", "0001/21", 1), money(3));
    EXPECT_EQ(stored("matZavTros", "0001/21", 2), money(14));
  }
  // "promeni": the changed line's quantity moves the base; the stored costs
  // are spread again over the stored lines (10 x 30 + 15 x 140 = 2400).
  ASSERT_TRUE(changeShopLine(bazaFirma(), rights(), shopRow(h, 2, in("B2", 15, 140, 200)), "PP").isOk());
  EXPECT_EQ(stored("matZavTros", "0001/21", 1), money(1.25));
  EXPECT_EQ(stored("matZavTros", "0001/21", 2), money(5.8333));
  // A line of quantity 0 (written by an older program) takes none.
  put(10, 21, "0001/21", 3, "A1", 0, 500, QDate(2013, 3, 5));
  ASSERT_TRUE(spreadShopCosts(bazaFirma(), rights(), key, "PP").isOk());
  EXPECT_EQ(stored("matZavTros", "0001/21", 3), Money());
  EXPECT_EQ(stored("matZavTros", "0001/21", 1), money(1.25));
}

}  // namespace shoprec_test
