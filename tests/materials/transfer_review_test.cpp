// The review of the transfers: the list of a store, kind and period in text
// order of the numbers, a page at a time, its count and total, and the
// lines of a document.
#include <gtest/gtest.h>

#include "materials/core/transfer_review.h"
#include "materials_fixture.h"

namespace {

using namespace dx;
using namespace dx::materials;

class TransferReviewTest : public materials_test::MaterialsTest {
 protected:
  static void doc(int store, int kind, const QString& broj, double price, const QDate& d = QDate(2013, 3, 5),
                  const QString& art = "A1", int lines = 1) {
    for (int i = 1; i <= lines; ++i) {
      auto l = line(kind, broj, i, art, 2, price, d);
      l.matMagacin = store;
      put(l);
    }
    sql("UPDATE dMater SET matPartner = 3, matPaketi = 5 WHERE matBrojDok = ?", {broj});
  }
  static TransferReviewFilter filter(int store = 1, int kind = 45) {
    return {store, kind, QDate(2013, 1, 1), QDate(2013, 12, 31)};
  }
};

TEST_F(TransferReviewTest, ListsInTextOrderAPageAtATimeWithCountAndTotal) {
  for (const char* n : {"10/24", "9/24", "0010/24", "0009/24"}) doc(1, 45, n, 10);
  doc(1, 45, "0001/24", 0);                       // listed and counted, value 0
  doc(1, 45, "0002/24", 10, QDate(2014, 1, 1));   // after the period
  doc(1, 5, "0003/24", 10);                       // another kind
  doc(9, 45, "0004/24", 10);                      // a store missing from the list
  doc(1, 45, "0005/24", 1.5, QDate(2013, 3, 5), "B2", 3);

  auto all = transferReviewPage(bazaFirma(), filter(), 0, 100);
  ASSERT_TRUE(all.isOk()) << all.errorText().toStdString();
  QStringList numbers;
  for (const auto& r : all.value) numbers << r.broj;
  EXPECT_EQ(numbers, QStringList({"0001/24", "0005/24", "0009/24", "0010/24", "10/24", "9/24"}));
  const auto& five = all.value[1];
  EXPECT_EQ(five.vkFakt, Money::fromDouble(9));
  EXPECT_EQ(five.partner, 3);
  EXPECT_EQ(five.paketi, 5);
  EXPECT_EQ(five.dobavuvac, "Magacin 1");
  EXPECT_EQ(five.datum, QDate(2013, 3, 5));

  auto page = transferReviewPage(bazaFirma(), filter(), 2, 2);
  ASSERT_EQ(page.value.size(), 2u);
  EXPECT_EQ(page.value[0].broj, "0009/24");

  auto t = transferReviewTotals(bazaFirma(), filter());
  ASSERT_TRUE(t.isOk()) << t.errorText().toStdString();
  EXPECT_EQ(t.value.count, 6);
  EXPECT_EQ(t.value.total, Money::fromDouble(4 * 20 + 9));
  auto first = transferReviewScreen(bazaFirma(), filter(), 2);
  ASSERT_TRUE(first.isOk());
  ASSERT_EQ(first.value.rows.size(), 2u);
  EXPECT_EQ(first.value.rows[1].broj, "0005/24");
  EXPECT_EQ(first.value.totals.count, 6);
  EXPECT_EQ(first.value.totals.total, t.value.total);
  auto none = transferReviewTotals(bazaFirma(), filter(2, 45));
  EXPECT_EQ(none.value.count, 0);
  EXPECT_TRUE(none.value.total.isZero());
}

TEST_F(TransferReviewTest, LinesOfADocumentLeaveOutArticlesMissingFromTheCatalogue) {
  doc(1, 45, "0005/24", 1.5, QDate(2013, 3, 5), "B2", 3);
  doc(1, 45, "0005/24", 1.5, QDate(2013, 3, 5), "GONE", 0);
  auto l = line(45, "0005/24", 4, "GONE", 1, 1);
  put(l);
  auto lines = transferReviewLines(bazaFirma(), 1, 45, "0005/24");
  ASSERT_TRUE(lines.isOk());
  ASSERT_EQ(lines.value.size(), 3u);
  EXPECT_EQ(lines.value[0].stavka, 1);
  EXPECT_EQ(lines.value[0].imeArtikal, "Artikal 2");
  EXPECT_EQ(lines.value[2].faktCena, Money::fromDouble(1.5));
  EXPECT_EQ(deleteDocumentQuestion("1", "45", "0005/24"),
            "Dali sakate da go izbrisete prikazaniot dokument  1/45-'0005/24' ?");
}

}  // namespace
