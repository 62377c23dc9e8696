// The kind of order each caller code stands for, and how the picked account
// keys are cut into the boxes of a public-revenue order.
#include <gtest/gtest.h>

#include "payments/core/order_answers.h"
#include "payments/core/order_kind.h"
#include "testenv.h"

namespace order_answers_test {

using namespace dx::payments;

TEST(OrderKindTest, EachOperationReadsTheCallerCodeByItsOwnRule) {
  struct Case {
    int code;
    const char* saved;  // the kind a save takes
    const char* printed;  // the form a print prints; "" none
  };
  const Case cases[] = {{0, "PP10", ""},      {10, "PP10", "PP10"}, {11, "PP10", "PP10"}, {12, "PP10", ""},
                        {25, "PP10", ""},     {29, "PP10", ""},     {30, "PP30", "PP30"}, {31, "PP30", "PP30"},
                        {35, "PP30", ""},     {40, "PP40", "PP40"}, {41, "PP40", "PP40"}, {45, "PP40", ""},
                        {50, "PP50", "PP50"}, {51, "PP50", "PP50"}, {255, "PP50", "PP50"}};
  for (const Case& c : cases) {
    EXPECT_EQ(kindText(saveKind(c.code)), c.saved) << c.code;
    const auto f = printForm(c.code);
    EXPECT_EQ(f ? kindText(*f) : QString(), c.printed) << c.code;
  }
}

TEST(OrderKindTest, ASavedOrderLoadsOnlyAtACodeOfItsKind) {
  struct Case {
    const char* kind;
    int code;
    bool loads;
  };
  const Case cases[] = {{"PP10", 10, true},  {"PP10", 11, true},  {"PP10", 12, false}, {"PP10", 0, false},
                        {"PP10", 30, false}, {"PP30", 30, true},  {"PP30", 39, true},  {"PP30", 40, false},
                        {"PP40", 41, true},  {"PP40", 49, true},  {"PP50", 50, true},  {"PP50", 200, true},
                        {"PP50", 41, false}, {"pp30", 30, false}, {"", 30, false}};
  for (const Case& c : cases) EXPECT_EQ(loadFits(c.kind, c.code), c.loads) << c.kind << " " << c.code;
}

TEST(OrderAnswersTest, AccountsAreCutByPosition) {
  using Parts = std::array<QString, 3>;
  EXPECT_EQ(splitPaymentAccount("840-014-03113"), (Parts{"840", "014", "03113"}));
  EXPECT_EQ(splitPaymentAccount("84001403113"), (Parts{"840", "140", "03113"}));
  EXPECT_EQ(splitPaymentAccount("840"), (Parts{"840", "", "840"}));
  EXPECT_EQ(splitPaymentAccount(""), (Parts{"", "", ""}));
  EXPECT_EQ(splitBudgetAccount("630010001963019"), (Parts{"6300100019", "630", "19"}));
  // Twelve digits: the second and third parts overlap.
  EXPECT_EQ(splitBudgetAccount("630010001963"), (Parts{"6300100019", "63", "63"}));
  EXPECT_EQ(splitBudgetAccount("6300100019-630-19"), (Parts{"6300100019", "-63", "19"}));
}

TEST(OrderAnswersTest, TheListsAnswerOnlyTheirFormsAndKeepTheCode) {
  auto codes = [](const std::vector<dx::PickAnswer>& entries) {
    std::vector<int> out;
    for (const dx::PickAnswer& e : entries) {
      EXPECT_EQ(e.caller, dx::Caller::Virman);
      EXPECT_EQ(e.window, "frmVirman");
      EXPECT_FALSE(e.codeAfter.has_value());
      out.push_back(e.value);
    }
    return out;
  };
  EXPECT_EQ(codes(sifraAnswers()), (std::vector<int>{10, 30, 40}));
  EXPECT_EQ(codes(smetkaAnswers()), (std::vector<int>{50}));
  EXPECT_EQ(codes(prihodAnswers()), (std::vector<int>{50}));
  EXPECT_EQ(codes(budzetAnswers()), (std::vector<int>{50}));
  const dx::PickRow row(QVariantMap{{"virBudzet", "630010001963019"}, {"virBudzetOpis", "Opstina"}});
  const dx::PickAnswer b = budzetAnswers().front();
  ASSERT_EQ(b.writes.size(), 3u);
  EXPECT_EQ(b.writes[2].control, "txtPP50Budzet3");
  EXPECT_EQ(b.writes[2].compute(row).toString(), "19");
  EXPECT_EQ(b.focus, "txtPP50Prihod1");
  const dx::PickRow code(QVariantMap{{"virSifra", 220}, {"virSifraOpis", "Plakanje"}});
  EXPECT_EQ(sifraAnswers()[1].writes[0].compute(code).toString(), "220");
  EXPECT_EQ(sifraAnswers()[1].focus, "txtPP30Datum");
}

}  // namespace order_answers_test
