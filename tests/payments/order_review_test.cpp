// The review of saved orders: each filter lists by bound values, its print
// selects the same rows with the typed text quoted, and the prompts follow
// the order.
#include <gtest/gtest.h>

#include "common/core/db/db.h"
#include "common/core/session.h"
#include "payments/core/order_review.h"
#include "testenv.h"

namespace order_review_test {

using namespace dx;
using namespace dx::payments;

class OrderReviewTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2024, "firma"));
    const char* rows[][4] = {{"Kirija", "PP30", "Proba", "O'Neil DOO"},
                             {"Danok", "PP50", "Proba", "Trezor"},
                             {"Gotovina", "PP10", "Blagajna", "O*Neil"},
                             {"Avans", "PP30", "O'Neil DOO", "Trezor"}};
    for (const auto& r : rows)
      exec(bazaFirma(), "INSERT INTO Virmani (virOpis, virVid, virIzdavacOpis, virPrimacOpis) VALUES (?, ?, ?, ?)",
           {r[0], r[1], r[2], r[3]});
  }
  QStringList listed(ReviewOrder o, ReviewFilter f, const QString& typed) {
    const ReviewQuery q = reviewQuery(o, f, typed);
    QStringList out;
    QSqlQuery r = exec(bazaFirma(), q.sql, q.params);
    while (r.next()) out << r.value(1).toString();
    return out;
  }
};

TEST_F(OrderReviewTest, FiltersListByBoundTextsAndPrintTheSameRows) {
  struct Case {
    ReviewOrder order;
    ReviewFilter filter;
    const char* typed;
    QStringList rows;
    const char* formula;
  };
  const Case cases[] = {
      {ReviewOrder::Vid, ReviewFilter::Vid, "PP30", {"Avans", "Kirija"}, "{Virmani.virVid} = 'PP30'"},
      {ReviewOrder::Vid, ReviewFilter::Vid, "", {"Gotovina", "Avans", "Kirija", "Danok"}, ""},
      {ReviewOrder::Opis, ReviewFilter::Primac, "O'", {"Kirija"}, "{Virmani.virPrimacOpis} like'O''*'"},
      {ReviewOrder::Opis, ReviewFilter::Primac, "O*", {"Gotovina"}, "{Virmani.virPrimacOpis} like'O\\**'"},
      {ReviewOrder::Izdavac, ReviewFilter::Izdavac, "o'n", {"Avans"}, "{Virmani.virIzdavacOpis} like'o''n*'"},
      {ReviewOrder::Opis, ReviewFilter::All, "x", {"Avans", "Danok", "Gotovina", "Kirija"}, ""},
      {ReviewOrder::Opis, ReviewFilter::Izdavac, "%", {}, "{Virmani.virIzdavacOpis} like'%*'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(listed(c.order, c.filter, c.typed), c.rows);
    EXPECT_EQ(reviewFormula(c.filter, c.typed), c.formula);
  }
  EXPECT_EQ(reviewSortFields(ReviewOrder::Izdavac),
            (std::array<QString, 4>{"+{Virmani.virIzdavacOpis}", "+{Virmani.virVid}", "+{Virmani.virOpis}", ""}));
}

TEST(OrderReviewPrompts, TheReceiversPromptHasTwoColonsUnderTheKindOrder) {
  EXPECT_EQ(reviewPrompt(ReviewOrder::Vid, ReviewFilter::Primac), "Vnesi pocetni bukvi od imeto na primacot::");
  EXPECT_EQ(reviewPrompt(ReviewOrder::Opis, ReviewFilter::Primac), "Vnesi pocetni bukvi od imeto na primacot:");
  EXPECT_EQ(reviewPrompt(ReviewOrder::Primac, ReviewFilter::Izdavac),
            "Vnesi pocetni bukvi od imeto na nalogodavacot:");
  EXPECT_TRUE(reviewPrompt(ReviewOrder::Vid, ReviewFilter::All).isEmpty());
}

}  // namespace order_review_test
