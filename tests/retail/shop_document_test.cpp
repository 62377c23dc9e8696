// The journal of a shop document: its kind and the number's leading digits,
// whatever the shop.
#include <gtest/gtest.h>

#include "../finance/finance_fixture.h"
#include "common/core/value.h"
#include "retail/core/shop_document.h"

namespace {

using finance_test::FinanceTest;
using ShopDocumentTest = FinanceTest;

TEST(ShopJournalNumber, LeadingDigits) {
  EXPECT_EQ(dx::retail::shopJournalNumber("0012/21"), 12);
  EXPECT_EQ(dx::retail::shopJournalNumber("0001/2"), 1);
  EXPECT_EQ(dx::retail::shopJournalNumber("/61"), 0);
}

TEST_F(ShopDocumentTest, PostedByKindAndNumberAlone) {
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalKonto, nalDatum) VALUES ('M', 12, 1, '6630', ?)",
      {dx::value::dateToDb(QDate(2013, 3, 5))});
  const QSqlDatabase db = dx::bazaFirma();
  EXPECT_TRUE(dx::retail::shopDocumentPosted(db, "M", "0012/21").value);
  EXPECT_FALSE(dx::retail::shopDocumentPosted(db, "M", "0013/21").value);
  EXPECT_FALSE(dx::retail::shopDocumentPosted(db, "K", "0012/21").value);
}

}  // namespace
