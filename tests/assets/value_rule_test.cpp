// The value of an asset from its movements in both ways of splitting the
// kinds, and the texts of its status and kind of insurance.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "assets/core/value_rule.h"
#include "common/core/session.h"
#include "testenv.h"

namespace value_rule_test {

using namespace dx;
using namespace dx::assets;

struct SideCase {
  int kind;
  ValueSide card;
  ValueSide overview;
};

TEST(AssetValueRule, EachKindCountsOnItsSideInBothModes) {
  const SideCase cases[] = {
      {0, ValueSide::Base, ValueSide::Base},
      {1, ValueSide::Base, ValueSide::Base},
      {39, ValueSide::Base, ValueSide::Base},
      {40, ValueSide::WrittenOff, ValueSide::WrittenOff},
      {41, ValueSide::WrittenOff, ValueSide::WrittenOff},
      {79, ValueSide::WrittenOff, ValueSide::WrittenOff},
      {80, ValueSide::Neither, ValueSide::WrittenOff},
      {99, ValueSide::Neither, ValueSide::WrittenOff},
  };
  for (const SideCase& c : cases) {
    EXPECT_EQ(sideOf(c.kind, ValueMode::Card), c.card) << c.kind;
    EXPECT_EQ(sideOf(c.kind, ValueMode::Overview), c.overview) << c.kind;
  }
  EXPECT_TRUE(isAddition(4));
  EXPECT_FALSE(isAddition(5));
}

TEST(AssetValueRule, StatusAndInsuranceTexts) {
  EXPECT_EQ(statusText("1"), "aktivno");
  EXPECT_EQ(statusText("2"), "rashoduvano");
  EXPECT_EQ(statusText("3"), "prodadeno");
  for (const char* s : {"", "0", "4", "x"}) EXPECT_EQ(statusText(s), "POGRE[EN STATUS") << s;
  const char* const texts[] = {"ne e osigureno", "kasko", "od po`ar", "od kra`ba", "od kvar", "celosno"};
  for (int k = 0; k <= 5; ++k) {
    EXPECT_EQ(insuranceText(k), texts[k]);
    EXPECT_EQ(insuranceText(QString::number(k)), texts[k]);
  }
  for (const QVariant& v : {QVariant(6), QVariant(-1), QVariant("a"), QVariant()})
    EXPECT_EQ(insuranceText(v), "POGRE[NO  OSIGURUVAWE") << v.toString().toStdString();
  EXPECT_FALSE(insuranceNeedsInsurer(1));
  EXPECT_TRUE(insuranceNeedsInsurer(2));
}

class AssetValueTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2024, "vr"));
  }
  void movement(qint64 asset, QDate month, int kind, qint64 denars) {
    QSqlQuery q(bazaFirma());
    q.prepare("INSERT INTO dAmort (amoSifra, amoMesec, amoVidPromena, amoIznos) VALUES (?, ?, ?, ?)");
    q.addBindValue(asset);
    q.addBindValue(month);
    q.addBindValue(kind);
    q.addBindValue(qlonglong(Money::fromDenars(denars).raw()));
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
  }
};

TEST_F(AssetValueTest, SumsTheAssetsOwnMovementsByModeAndDate) {
  movement(1, QDate(2024, 1, 15), 1, 12000);   // purchase
  movement(1, QDate(2024, 2, 29), 39, 1000);   // addition
  movement(1, QDate(2024, 2, 29), 41, 100);    // depreciation
  movement(1, QDate(2024, 3, 31), 40, 200);    // write-off
  movement(1, QDate(2024, 3, 31), 80, 5000);   // recorded only
  movement(2, QDate(2024, 1, 15), 1, 777);     // another asset

  const AssetValue card = assetValue(bazaFirma(), 1, ValueMode::Card).value;
  EXPECT_EQ(card.base, Money::fromDenars(13000));
  EXPECT_EQ(card.writtenOff, Money::fromDenars(300));
  EXPECT_EQ(card.present(), Money::fromDenars(12700));

  const AssetValue overview = assetValue(bazaFirma(), 1, ValueMode::Overview).value;
  EXPECT_EQ(overview.writtenOff, Money::fromDenars(5300));
  EXPECT_EQ(overview.present(), Money::fromDenars(7700));

  const AssetValue february = assetValue(bazaFirma(), 1, ValueMode::Card, QDate(2024, 2, 29)).value;
  EXPECT_EQ(february.base, Money::fromDenars(13000));
  EXPECT_EQ(february.writtenOff, Money::fromDenars(100));

  const ResultOf<AssetValue> none = assetValue(bazaFirma(), 3, ValueMode::Card);
  ASSERT_TRUE(none.isOk());
  EXPECT_EQ(none.value.base, Money());
  EXPECT_EQ(none.value.present(), Money());

  AssetValue summed;
  for (auto [kind, d] : {std::pair{1, 100}, {45, 10}, {85, 7}}) summed.add(kind, Money::fromDenars(d), ValueMode::Card);
  EXPECT_EQ(summed.present(), Money::fromDenars(90));
}

}  // namespace value_rule_test
