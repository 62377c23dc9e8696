// The shop review: the list's sums per document and kind, its totals and
// count, the lines of a document and the delete of the document shown.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "access/core/locks.h"
#include "materials/core/journal_number.h"
#include "retail/core/shop_review.h"
#include "shoprev_fixture.h"

namespace {

using dx::Money;
using dx::retail::DocKey;
using dx::retail::ShopReviewFilter;
using shoprev_test::ShopRevTest;

class ShopReviewTest : public ShopRevTest {
 protected:
  // A document of two tariffs with costs and customs; one of a partner the
  // register lacks; one of partner 7 on the period's last day.
  void twoDocuments(int vid) {
    put(10, vid, "0001/21", 1, QDate(2013, 1, 1), 5, {2, 100, 10, 5, 18, 236, 18});
    put(10, vid, "0001/21", 2, QDate(2013, 1, 1), 5, {1, 50, 0, 0, 2.5, 105, 5}, "B2");
    put(10, vid, "0002/21", 1, QDate(2013, 2, 1), 999, {1, 10, 0, 0, 0, 20, 18});
    put(10, vid, "0003/21", 1, QDate(2013, 3, 31), 7, {1, 10, 0, 0, 1.8, 11.8, 18});
    // Another shop and another kind stay out.
    put(11, vid, "0001/21", 1, QDate(2013, 1, 1), 5, {1, 1, 0, 0, 0, 1, 18});
    put(10, 31, "0001/21", 1, QDate(2013, 1, 1), 5, {1, 1, 0, 0, 0, 1, 18});
  }
  static ShopReviewFilter filter(int vid, qint64 partner = dx::retail::kAllSuppliers) {
    return {10, vid, partner, QDate(2013, 1, 1), QDate(2013, 3, 31)};
  }
  struct Row {
    QString broj;
    Money nabavna, ddv, razlika, vkDdv, prodazna, zavTros;
  };
  std::vector<Row> list(const ShopReviewFilter& f) {
    const auto q = dx::retail::shopReviewQuery(f);
    QSqlQuery r = dx::exec(db(), q.sql, q.values);
    EXPECT_FALSE(r.lastError().isValid()) << r.lastError().text().toStdString();
    std::vector<Row> out;
    while (r.next())
      out.push_back({r.value("matBrojDok").toString(), Money::fromDb(r.value("VkNabavna")),
                     Money::fromDb(r.value("VkDDV")), Money::fromDb(r.value("VkRazlika")),
                     Money::fromDb(r.value("VkupenDDV")), Money::fromDb(r.value("VkProdazna")),
                     Money::fromDb(r.value("VkZavTros"))});
    return out;
  }
};

TEST_F(ShopReviewTest, SumsAndTotalsPerKind) {
  // Kind 2 counts the customs into the purchase value, other kinds not;
  // the price difference takes them off for every kind.
  struct Case {
    int vid;
    double nabavna;
  } cases[] = {{21, 308.5}, {2, 318.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vid);
    sql("DELETE FROM dMater");
    twoDocuments(c.vid);
    const auto rows = list(filter(c.vid));
    ASSERT_EQ(rows.size(), 2u);  // partner 999 is not in the register
    EXPECT_EQ(rows[0].broj, "0001/21");
    EXPECT_EQ(rows[0].nabavna, money(c.nabavna));
    EXPECT_EQ(rows[0].ddv, money(38.5));
    EXPECT_EQ(rows[0].vkDdv, money(77));       // 472 x 18/118 + 105 x 5/105
    EXPECT_EQ(rows[0].prodazna, money(577));
    EXPECT_EQ(rows[0].razlika, money(220));    // 577 - 250 - 20 - 10 - 77
    EXPECT_EQ(rows[0].zavTros, money(30));
    EXPECT_EQ(rows[1].broj, "0003/21");        // the period's last day is in it
    const auto t = dx::retail::shopReviewTotals(db(), filter(c.vid));
    ASSERT_TRUE(t.isOk()) << t.errorText().toStdString();
    EXPECT_EQ(t.value.count, 2);
    EXPECT_EQ(t.value.nabavna, money(c.nabavna + 11.8));
    EXPECT_EQ(t.value.ddv, money(40.3));
    EXPECT_EQ(t.value.vkupenDdv, money(78.8));
    EXPECT_EQ(t.value.prodazna, money(588.8));
    EXPECT_EQ(t.value.razlika, money(220));
  }
}

TEST_F(ShopReviewTest, SupplierFilterAndGrouping) {
  twoDocuments(21);
  // One supplier: its documents with the same sums; 100000 is every supplier.
  const auto one = list(filter(21, 5));
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].razlika, money(220));
  EXPECT_EQ(dx::retail::shopReviewTotals(db(), filter(21, 100000)).value.count, 2);
  // A document whose lines differ in date shows as two rows.
  put(10, 21, "0004/21", 1, QDate(2013, 3, 1), 5, {1, 1, 0, 0, 0, 2, 18});
  put(10, 21, "0004/21", 2, QDate(2013, 3, 2), 5, {1, 1, 0, 0, 0, 2, 18});
  EXPECT_EQ(dx::retail::shopReviewTotals(db(), filter(21)).value.count, 4);
  // Nothing in the period: no rows, no totals.
  ShopReviewFilter empty = filter(21);
  empty.od = empty.doDatum = QDate(2013, 6, 1);
  const auto t = dx::retail::shopReviewTotals(db(), empty);
  EXPECT_EQ(t.value, dx::retail::ShopReviewTotals{});
}

// A daily report sells at sale prices: its VAT column is the VAT the takings
// hold, not a purchase value, so the list and its lines show none.
TEST_F(ShopReviewTest, ADailyReportShowsNoPurchaseValue) {
  for (int vid : {95, 96}) {
    SCOPED_TRACE(vid);
    put(10, vid, "245", 1, QDate(2013, 3, 8), 1, {1, 0, 0, 0, 180, 1180, 18});
    const auto q = dx::retail::shopReviewQuery(filter(vid));
    QSqlQuery r = dx::exec(db(), q.sql, q.values);
    ASSERT_TRUE(r.next()) << r.lastError().text().toStdString();
    EXPECT_TRUE(r.value("VkNabavna").isNull());
    EXPECT_EQ(Money::fromDb(r.value("VkDDV")), money(180));
    EXPECT_EQ(Money::fromDb(r.value("VkProdazna")), money(1180));
    const auto lq = dx::retail::shopReviewLinesQuery({10, vid, "245"});
    QSqlQuery lines = dx::exec(db(), lq.sql, lq.values);
    ASSERT_TRUE(lines.next()) << lines.lastError().text().toStdString();
    EXPECT_TRUE(lines.value("NabCena").isNull());
  }
}

TEST_F(ShopReviewTest, LinesOfTheDocument) {
  twoDocuments(21);
  put(10, 21, "0001/21", 3, QDate(2013, 1, 1), 5, {1, 1, 0, 0, 0, 2, 18}, "NEMA");  // no such article
  const auto q = dx::retail::shopReviewLinesQuery({10, 21, "0001/21"});
  QSqlQuery r = dx::exec(db(), q.sql, q.values);
  QStringList seen;
  while (r.next()) {
    seen << r.value("matStavka").toString();
    if (r.value("matStavka").toInt() == 1) {
      EXPECT_EQ(Money::fromDb(r.value("NabCena")), money(133));
      EXPECT_EQ(Money::fromDb(r.value("Trosoci")), money(15));
      EXPECT_NEAR(r.value("ObvrskaDDV").toDouble() / Money::kScale, 36, 1e-6);
      EXPECT_NEAR(r.value("RazlCena").toDouble() / Money::kScale, 85, 1e-6);
    }
  }
  EXPECT_EQ(seen.join(","), "1,2");
}

TEST_F(ShopReviewTest, DeleteTakesTheShownDocumentWithItsCosts) {
  twoDocuments(21);
  sql("INSERT INTO dTrosoci (trsMagacin, trsVidPriem, trsBrojPriem, trsVidTrosok, trsIznos) VALUES "
      "(10, 21, '0001/21', 1, 100), (11, 21, '0001/21', 1, 100)");
  const dx::Result r = dx::retail::deleteShopDocument(db(), rights(), {10, 21, "0001/21"});
  ASSERT_TRUE(r.isOk()) << r.errorText().toStdString();
  EXPECT_EQ(count("dMater", "matMagacin = 10 AND matVidDok = 21 AND matBrojDok = '0001/21'"), 0);
  EXPECT_EQ(count("dTrosoci", "trsMagacin = 10"), 0);
  // Another shop's document of the same number, its costs and kind 31 stay.
  EXPECT_EQ(count("dMater", "matBrojDok = '0001/21'"), 2);
  EXPECT_EQ(count("dTrosoci", "trsMagacin = 11"), 1);
  EXPECT_EQ(dx::retail::deleteQuestion({10, 21, "0001/21"}),
            "Dali sakate da go izbrisete prikazaniot dokument  10/21-'0001/21' ?");
}

TEST_F(ShopReviewTest, DeleteRefusals) {
  twoDocuments(21);
  // Document 3 is posted (journal PP 3); January, document 1's month, is locked.
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalKonto, nalDatum) VALUES ('PP', 3, 1, '6630', ?)",
      {dx::value::dateToDb(QDate(2013, 3, 31))});
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 1)");
  struct Case {
    const char* what;
    int level;
    DocKey key;
    QString message;
  } cases[] = {
      {"no right", 3, {10, 21, "0001/21"}, "Nemate dozvola za brisenje vo Sostojba vo Prodavnica"},
      {"posted", 4, {10, 21, "0003/21"}, dx::materials::postedMessage()},
      {"locked", 4, {10, 21, "0001/21"}, dx::access::kMsgPeriodLocked},
      {"gone", 4, {10, 21, "0009/21"}, "Dokumentot 10/21-'0009/21' ne postoi: nisto ne e izbrisano."},
  };
  const qint64 before = count("dMater");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setLevels(c.level, 2, 2);
    const dx::Result r = dx::retail::deleteShopDocument(db(), rights(), c.key);
    ASSERT_TRUE(r.isRefused());
    EXPECT_EQ(r.message(), c.message);
  }
  EXPECT_EQ(count("dMater"), before);
}

}  // namespace
