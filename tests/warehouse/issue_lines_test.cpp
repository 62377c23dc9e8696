// The values of an issue line (price without VAT, discount, VAT, amount;
// the export invoice without VAT) and the posted test of an issue.
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "common/core/db/db.h"
#include "common/core/session.h"
#include "testenv.h"
#include "warehouse/core/issue_lines.h"

namespace {

using dx::Money;
using dx::warehouse::IssueLineInput;

Money m(const char* text) { return *Money::parse(text); }

TEST(IssueLineValues, PriceWithoutVatDiscountVatAndAmount) {
  struct Case {
    IssueLineInput in;
    const char *bez, *rabat, *neto, *danok, *so, *iznos;
    double procent;
  };
  const Case cases[] = {
      {{118, 18, 10, 2, 41}, "100", "10", "90", "16.2", "106.2", "212.4", 18},
      {{10, 18, 0, 1, 41}, "8.4746", "0", "8.4746", "1.5254", "10", "10", 18},
      {{118, 18, 10, 2, 43}, "118", "11.8", "106.2", "0", "106.2", "212.4", 0},  // export: no VAT
      {{100, 5, 0, 3, 44}, "95.2381", "0", "95.2381", "4.7619", "100", "300", 5},
      {{0, 18, 0, 5, 41}, "0", "0", "0", "0", "0", "0", 18},
  };
  for (const Case& c : cases) {
    const auto v = dx::warehouse::issueLineValues(c.in);
    const std::string at = std::to_string(c.in.cena) + " kind " + std::to_string(c.in.vidDok);
    EXPECT_EQ(v.cenaBezDdv, m(c.bez)) << at;
    EXPECT_EQ(v.rabatIzn, m(c.rabat)) << at;
    EXPECT_EQ(v.prodaznaNeto, m(c.neto)) << at;
    EXPECT_EQ(v.danok, m(c.danok)) << at;
    EXPECT_EQ(v.cenaSoDdv, m(c.so)) << at;
    EXPECT_EQ(v.iznos, m(c.iznos)) << at;
    EXPECT_EQ(v.procent, c.procent) << at;
  }
}

TEST(IssueLineValues, NumberValueIsItsLeadingDigits) {
  EXPECT_EQ(dx::warehouse::numberValue("00012/24"), 12);
  EXPECT_EQ(dx::warehouse::numberValue("123"), 123);
  EXPECT_EQ(dx::warehouse::numberValue(" "), 0);
  EXPECT_EQ(dx::warehouse::numberValue("A-7"), 0);
}

TEST(IssueLineBoxes, NumbersPassAnythingElseIsRefusedWithItsMessage) {
  using dx::warehouse::LineBox;
  using dx::warehouse::readLineBox;
  struct Case {
    LineBox box;
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {LineBox::Kolicina, "2.5", true, 2.5},   {LineBox::Kolicina, "", true, 0},     {LineBox::Kolicina, " ", true, 0},
      {LineBox::Kolicina, "1.2.3", false, 0},  {LineBox::Kolicina, "-", false, 0},   {LineBox::Cena, "118", true, 118},
      {LineBox::Cena, "1..5", false, 0},       {LineBox::RabatProc, "10", true, 10}, {LineBox::RabatProc, "-", false, 0},
      {LineBox::Paketi, "3", true, 3},         {LineBox::Paketi, "1.5", false, 0},   {LineBox::Denovi, "15", true, 15},
      {LineBox::Denovi, "x", false, 0},
  };
  for (const Case& c : cases) {
    const dx::ResultOf<double> r = readLineBox(c.box, c.text);
    EXPECT_EQ(bool(r), c.ok) << c.text;
    if (c.ok) EXPECT_EQ(r.value, c.value) << c.text;
  }
  EXPECT_EQ(readLineBox(LineBox::Kolicina, "1.2.3").message(), "Kolicinata ne e ispraven broj !!!");
  EXPECT_EQ(dx::warehouse::shownStock(5), "5");
  EXPECT_EQ(dx::warehouse::shownStock(2.5), "2.5");
}

class IssuePostedTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "kon"));
  }
};

TEST_F(IssuePostedTest, TheJournalOfTheKindAndTheNumbersValueDecide) {
  const QSqlDatabase db = dx::bazaFirma();
  QSqlQuery q = dx::exec(db, "INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES ('IF', 12, 1)");
  ASSERT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
  auto posted = [&](const QString& vid, const QString& broj) {
    const dx::ResultOf<bool> r = dx::warehouse::issuePosted(db, vid, broj);
    EXPECT_TRUE(r) << r.errorText().toStdString();
    return r.value;
  };
  EXPECT_TRUE(posted("IF", "00012/13"));
  EXPECT_TRUE(posted("IF", "12/24"));  // the year suffix takes no part
  EXPECT_TRUE(posted("if", "00012/13"));
  EXPECT_FALSE(posted("IF", "00013/13"));
  EXPECT_FALSE(posted("FN", "00012/13"));
  EXPECT_FALSE(posted("", "00012/13"));
}

}  // namespace
