// Dependent costs and customs spread over the lines of a receipt.
#include "materials/core/costs.h"
#include "materials/core/customs.h"
#include "materials_fixture.h"
#include "posting/core/receipt_posting.h"
#include "posting/core/window_postings.h"

using namespace dx;
using namespace dx::materials;

namespace materials_test {

class CostsTest : public MaterialsTest {
 protected:
  Money zavTros(int stavka, const QString& broj = "00001/13") {
    return Money::fromDb(scalar("SELECT matZavTros FROM dMater WHERE matBrojDok = ? AND matStavka = ?", {broj, stavka}));
  }
};

TEST(Zaokruzi, HalfGoesUp) {
  const std::pair<double, double> cases[] = {{2.5, 3}, {2.4999, 2}, {-2.5, -2}, {-2.5001, -3}, {-0.4, 0}};
  for (const auto& [x, want] : cases) EXPECT_EQ(zaokruzi(Money::fromDouble(x)), Money::fromDouble(want)) << x;
}

// Two costs of 1000 and 500 over lines of 10 x 100 and 20 x 25: 100 and 25
// per unit; a line of quantity 0 gets 0; a total of 0 touches nothing.
TEST_F(CostsTest, SpreadByValue) {
  put(line(1, "00001/13", 1, "A1", 10, 100));
  put(line(1, "00001/13", 2, "B2", 20, 25));
  put(line(1, "00001/13", 3, "C3", 0, 40));
  CostRow c1{1, "F-1", 7, QDate(2013, 3, 1), QDate(2013, 3, 31), money(1000), money(180), {}};
  CostRow c2{2, "F-2", 7, QDate(2013, 3, 1), QDate(2013, 3, 31), money(500), money(90), {}};
  const DocKey key{1, 1, "00001/13"};
  ASSERT_TRUE(saveCost(bazaFirma(), rights(), key, c1, "PM", "ProfilOsnoven").isOk());
  ASSERT_TRUE(saveCost(bazaFirma(), rights(), key, c2, "PM", "ProfilOsnoven").isOk());
  // A second cost of a kind the receipt has is refused by the key.
  EXPECT_TRUE(saveCost(bazaFirma(), rights(), key, c2, "PM", "ProfilOsnoven").isDbError());
  const ResultOf<CostTotals> t = costTotals(bazaFirma(), key);
  ASSERT_TRUE(t.isOk());
  EXPECT_EQ(t.value.iznos, money(1500));
  EXPECT_EQ(t.value.danok, money(270));
  ASSERT_TRUE(rasporediTrosoci(bazaFirma(), rights(), key, t.value.iznos, "PM", "ProfilOsnoven").isOk());
  EXPECT_EQ(zavTros(1), money(100));
  EXPECT_EQ(zavTros(2), money(25));
  EXPECT_EQ(zavTros(3), Money());

  ASSERT_TRUE(deleteCost(bazaFirma(), rights(), key, 1, "PM", "ProfilOsnoven").isOk());
  ASSERT_TRUE(deleteCost(bazaFirma(), rights(), key, 2, "PM", "ProfilOsnoven").isOk());
  ASSERT_TRUE(rasporediTrosoci(bazaFirma(), rights(), key, Money(), "PM", "ProfilOsnoven").isOk());
  EXPECT_EQ(zavTros(1), money(100));  // earlier spread stays
}

// The cost checks in their order: each failure its message, the last one
// names the box.
TEST(CostChecks, EachFailureItsMessage) {
  CostRow ok{1, "F-1", 7, {}, {}, Money::fromDenars(1), {}, {}};
  EXPECT_TRUE(checkCost(ok).empty());
  CostRow bad = ok;
  bad.partner = 0;
  bad.dokument.clear();
  const auto checks = checkCost(bad);
  ASSERT_EQ(checks.size(), 2u);
  EXPECT_EQ(checks[0].text, kMsgCostPartner);
  EXPECT_EQ(checks[1].title, kTitleCostDocument);
  EXPECT_EQ(checks.back().focus, "txtBrojDok");
  bad = ok;
  bad.iznos = Money::fromDouble(0.99);
  ASSERT_EQ(checkCost(bad).size(), 1u);
  EXPECT_EQ(checkCost(bad)[0].text, kMsgCostAmount);
}

// The worked example: lines A (10 x 50, group 1), B (5 x 100, group 1), C
// (2 x 300, group 2); group 1 duty 100, VAT 180, costs 20; group 2 duty 60,
// VAT 108.  Written by line number, also past a line whose article is gone.
TEST_F(CostsTest, CustomsSharesByGroup) {
  put(line(2, "00001/13", 1, "A1", 10, 50));
  put(line(2, "00001/13", 2, "GONE", 3, 10));
  put(line(2, "00001/13", 3, "B2", 5, 100));
  put(line(2, "00001/13", 4, "C3", 2, 300));
  const DocKey key{1, 2, "00001/13"};
  ResultOf<std::vector<CustomsLine>> lines = readCustomsLines(bazaFirma(), key);
  ASSERT_TRUE(lines.isOk());
  ASSERT_EQ(lines.value.size(), 4u);
  EXPECT_EQ(lines.value[1].opis, "");
  CustomsGroups groups;
  EXPECT_FALSE(groups.save(1, {Money(), Money::fromDouble(0.5), Money()}));
  EXPECT_FALSE(groups.save(1, {Money(), Money(), money(50)}));
  EXPECT_TRUE(groups.save(1, {money(100), money(180), money(20)}));
  EXPECT_TRUE(groups.save(2, {money(60), money(108), Money()}));
  EXPECT_TRUE(groups.save(3, {money(1), Money(), Money()}));
  EXPECT_FALSE(groups.save(100, {money(1), Money(), Money()}));
  lines.value[1].group = 5;  // a group never saved
  lines.value[3].group = 2;
  distributeCustoms(lines.value, groups);
  ASSERT_TRUE(writeCustoms(bazaFirma(), rights(), key, lines.value, "UV", "ProfilOsnoven").isOk());
  auto col = [&](const char* c, int stavka) {
    return Money::fromDb(scalar(QString("SELECT %1 FROM dMater WHERE matStavka = ?").arg(c), {stavka}));
  };
  EXPECT_EQ(col("matRabatIzn", 1), money(6));
  EXPECT_EQ(col("matDanok", 1), money(9));
  EXPECT_EQ(col("matRabatIzn", 2), Money());
  EXPECT_EQ(col("matRabatIzn", 3), money(12));
  EXPECT_EQ(col("matDanok", 3), money(18));
  EXPECT_EQ(col("matRabatIzn", 4), money(30));
  EXPECT_EQ(col("matDanok", 4), money(54));
  const CustomsGroup t = groups.totals();
  EXPECT_EQ(t.carina + t.trosoci, money(181));

  // A deleted group leaves its lines with 0; the others keep their groups.
  EXPECT_TRUE(groups.remove(2));
  distributeCustoms(lines.value, groups);
  EXPECT_EQ(lines.value[3].carina, Money());
  EXPECT_EQ(lines.value[0].carina, money(5));
  EXPECT_EQ(groups.nextNumber(), 4);
}

// A group worth 0 and a line of quantity 0 get 0, never a division error.
TEST(CustomsShares, ZeroValuesGiveZero) {
  CustomsGroups g;
  ASSERT_TRUE(g.save(1, {Money::fromDenars(100), Money::fromDenars(10), Money()}));
  std::vector<CustomsLine> lines(2);
  lines[0].kolicina = 0;
  lines[0].cena = Money::fromDenars(10);
  lines[1].kolicina = 5;
  lines[1].cena = Money();
  distributeCustoms(lines, g);
  for (const CustomsLine& l : lines) {
    EXPECT_EQ(l.carina, Money());
    EXPECT_EQ(l.ddv, Money());
  }
}

// The posting entry: a journal that exists (under the kind's journal kind
// or "PRIEM") is refused; other kinds than 1 and 2 are refused; the
// enabling rule of the button.
TEST_F(CostsTest, PostingEntry) {
  auto prepare = [](int vid, const QString& broj, const QString& vidNalog) {
    posting::ReceiptHead h;
    h.magacin = 1;
    h.vidDok = vid;
    h.brojDok = broj;
    h.vidNalog = vidNalog;
    return posting::prepareReceiptPosting(bazaFirma(), rights(), h);
  };
  EXPECT_EQ(prepare(40, "00001/13", "IZ").message(), posting::kMsgNoAutoPosting);
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES ('PM', 1, 1)");
  const Result twice = prepare(1, "00001/13", "PM");
  EXPECT_EQ(twice.message(), posting::kMsgJournalExists);
  EXPECT_EQ(twice.title(), "Nalog broj:1 / PM");
  // A domestic receipt the posting window posted under "PRIEM" is posted too.
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES ('PRIEM', 2, 1)");
  EXPECT_EQ(prepare(1, "00002/13", "PM").message(), posting::kMsgJournalExists);
  EXPECT_TRUE(posting::postingEnabled(true, false, false));
  EXPECT_FALSE(posting::postingEnabled(false, false, false));
  EXPECT_FALSE(posting::postingEnabled(true, true, false));
  EXPECT_FALSE(posting::postingEnabled(true, false, true));
}

}  // namespace materials_test
