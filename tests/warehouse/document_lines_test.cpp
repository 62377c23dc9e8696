// The storekeeper's document lines: the stock of an article (every row up
// to the date counts, the line being changed included), the shop and
// vehicle in the remark, the number proposal by the greatest text, and a
// company file of an earlier build gaining the table's indexes.
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"
#include "common/core/numbering.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "testenv.h"
#include "warehouse/core/document_lines.h"

namespace {

using dx::schema::DbKind;

class DocumentLinesTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "mag"));
  }
  static QSqlDatabase db() { return dx::bazaFirma(); }
  static void line(int mag, int vid, const QString& broj, int stavka, const QDate& d, const QString& art, double kol) {
    QSqlQuery q = dx::exec(db(),
                           "INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka, magDatum, magArtikal, "
                           "magKolicina) VALUES (?, ?, ?, ?, ?, ?, ?)",
                           {mag, vid, broj, stavka, dx::value::dateToDb(d), art, kol});
    ASSERT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
  }
  static double stock(const QString& art, int mag, const QDate& d) {
    const dx::ResultOf<double> z = dx::warehouse::stockOn(db(), art, mag, d);
    EXPECT_TRUE(z) << z.errorText().toStdString();
    return z.value;
  }
};

TEST_F(DocumentLinesTest, StockCountsEveryRowUpToTheDateByTheDirectionOfItsKind) {
  line(1, 1, "00001/13", 1, QDate(2013, 3, 1), "A1", 10);
  line(1, 41, "00001/13", 1, QDate(2013, 3, 5), "A1", 4);
  line(1, 41, "00002/13", 1, QDate(2013, 3, 20), "A1", 3);
  line(1, 90, "00001/13", 1, QDate(2013, 3, 2), "A1", 100);  // moves no quantity
  line(2, 1, "00001/13", 1, QDate(2013, 3, 1), "A1", 50);    // another store
  line(1, 1, "00003/13", 1, QDate(2013, 3, 1), "A2", 7);     // another article
  EXPECT_DOUBLE_EQ(stock("A1", 1, QDate(2013, 3, 10)), 6);
  EXPECT_DOUBLE_EQ(stock("A1", 1, QDate(2013, 3, 20)), 3);  // the whole day counts
  EXPECT_DOUBLE_EQ(stock("A1", 1, QDate(2013, 2, 28)), 0);
  EXPECT_DOUBLE_EQ(stock("a1", 1, QDate(2013, 3, 10)), 6);  // article codes compare without case

  line(1, 39, "00009/13", 1, QDate(2013, 3, 1), "A1", 2);
  line(1, 40, "00009/13", 1, QDate(2013, 3, 1), "A1", 0.5);
  line(1, 79, "00009/13", 1, QDate(2013, 3, 1), "A1", 0.25);
  line(1, 80, "00009/13", 1, QDate(2013, 3, 1), "A1", 9);
  EXPECT_DOUBLE_EQ(stock("A1", 1, QDate(2013, 3, 10)), 7.25);
}

TEST_F(DocumentLinesTest, TheIssueBeingEnteredAndItsLineBeingChangedCount) {
  line(1, 1, "00001/13", 1, QDate(2013, 3, 1), "A1", 10);
  line(1, 41, "00005/13", 1, QDate(2013, 3, 5), "A1", 8);
  // The second line of the same article, and the first while it is being
  // changed: the saved 8 counts either way.
  EXPECT_DOUBLE_EQ(stock("A1", 1, QDate(2013, 3, 5)), 2);
  // An entry made earlier but dated later does not count.
  line(1, 41, "00006/13", 1, QDate(2013, 4, 1), "A1", 1);
  EXPECT_DOUBLE_EQ(stock("A1", 1, QDate(2013, 3, 5)), 2);
  EXPECT_DOUBLE_EQ(stock("A1", 1, QDate(2013, 4, 1)), 1);
}

TEST_F(DocumentLinesTest, DirectionOfKinds) {
  using dx::warehouse::Direction;
  const std::pair<int, Direction> cases[] = {{1, Direction::In},    {39, Direction::In},   {40, Direction::Out},
                                             {79, Direction::Out},  {80, Direction::None}, {99, Direction::None}};
  for (const auto& [vid, dir] : cases) EXPECT_EQ(dx::warehouse::directionOf(vid), dir) << vid;
}

TEST(WarehouseRemark, ShopPaddedOrCutToThirtyFiveVehicleCutToFifteenReadBackUnevenly) {
  using dx::warehouse::packRemark;
  using dx::warehouse::unpackRemark;
  const QString z = packRemark("ABC", "SK-1234-AB");
  EXPECT_EQ(z, "ABC" + QString(32, ' ') + "SK-1234-AB");
  EXPECT_EQ(z.size(), 45);
  EXPECT_EQ(unpackRemark(z).shop, "ABC" + QString(32, ' '));
  EXPECT_EQ(unpackRemark(z).vehicle, QString(5, ' ') + "SK-1234-AB");

  const QString shop40 = "0123456789012345678901234567890123456789";
  const QString veh20 = "SK-12345678901234567";
  const QString full = packRemark(shop40, veh20);
  EXPECT_EQ(full, shop40.left(35) + veh20.left(15));
  EXPECT_EQ(full.size(), 50);
  EXPECT_EQ(unpackRemark(full).shop, shop40.left(35));
  EXPECT_EQ(unpackRemark(full).vehicle, veh20.left(15));

  // A long shop with a short vehicle: the vehicle comes back behind the
  // shop's last characters.
  const QString shortVeh = packRemark(shop40, "SK-");
  EXPECT_EQ(unpackRemark(shortVeh).vehicle, shop40.mid(23, 12) + "SK-");
}

TEST_F(DocumentLinesTest, TheRemarkIsStoredWithItsBlanks) {
  const QString z = dx::warehouse::packRemark("ABC", "SK-1234-AB");
  QSqlQuery q = dx::exec(db(),
                         "INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka, magZabeleska) "
                         "VALUES (1, 41, '00001/13', 1, ?)",
                         {z});
  ASSERT_FALSE(q.lastError().isValid());
  const QString back = dx::scalar(db(), "SELECT magZabeleska FROM dMagac WHERE magBrojDok = '00001/13'").toString();
  EXPECT_EQ(back, z);
  EXPECT_EQ(dx::warehouse::unpackRemark(back).vehicle, "     SK-1234-AB");
}

// A kind's numbers run over every store: the proposal follows the greatest
// text of the kind, whichever store holds it.
TEST_F(DocumentLinesTest, TheProposalFollowsTheGreatestTextOfTheKindInEveryStore) {
  const QDate d2024(2024, 6, 1);
  auto propose = [&](int vid) {
    const dx::ResultOf<QString> r = dx::numbering::proposeWarehouseNumber(db(), vid, d2024);
    EXPECT_TRUE(r) << r.errorText().toStdString();
    return r.value;
  };
  EXPECT_EQ(propose(41), "00001/24");
  line(1, 41, "00012/23", 1, QDate(2013, 3, 1), "A1", 1);
  line(1, 41, "00003/24", 1, QDate(2013, 3, 1), "A1", 1);
  EXPECT_EQ(propose(41), "00013/24");  // the text decides, whatever its year
  line(2, 41, "123", 1, QDate(2013, 3, 1), "A1", 1);
  EXPECT_EQ(propose(41), "00124/24");  // another store's number typed by hand beats 00012/23
  EXPECT_EQ(propose(1), "00001/24");   // another kind
  line(2, 41, "99999/24", 1, QDate(2013, 3, 1), "A1", 1);
  EXPECT_EQ(propose(41), "00000/24");
  line(3, 41, "X-7", 1, QDate(2013, 3, 1), "A1", 1);
  EXPECT_EQ(propose(41), "00001/24");  // a text without leading digits counts as 0
  // Whether another store's document of the kind holds a number.
  EXPECT_TRUE(dx::numbering::heldByAnotherStore(db(), 1, 41, "123", dx::numbering::Book::Warehouse).value);
  EXPECT_FALSE(dx::numbering::heldByAnotherStore(db(), 2, 41, "123", dx::numbering::Book::Warehouse).value);
  EXPECT_FALSE(dx::numbering::heldByAnotherStore(db(), 1, 1, "123", dx::numbering::Book::Warehouse).value);

  // 00012/13 and 12/13 are two documents: a number is in use only as typed.
  line(4, 41, "00012/13", 1, QDate(2013, 3, 1), "A1", 1);
  const dx::ResultOf<bool> used = dx::numbering::inUse(db(), dx::numbering::warehouseScope(4, 41), "12/13");
  ASSERT_TRUE(used);
  EXPECT_FALSE(used.value);
  EXPECT_TRUE(dx::numbering::inUse(db(), dx::numbering::warehouseScope(4, 41), "00012/13").value);
}

TEST_F(DocumentLinesTest, AnEarlierCompanyGainsTheIndexesAndKeepsItsLineKey) {
  const QSqlDatabase d = db();
  const dx::schema::Table* t = dx::schema::findTable(DbKind::Company, "dMagac");
  ASSERT_NE(t, nullptr);
  const QString added = dx::schema::indexName(*t, 3);
  QSqlQuery q(d);
  ASSERT_TRUE(q.exec("DROP INDEX " + dx::Dialect::of(d).definedName(added))) << q.lastError().text().toStdString();
  ASSERT_TRUE(dx::schema::recordVersion(d, dx::schema::versionStamp(DbKind::Company, 9)));
  QStringList names;
  ASSERT_TRUE(dx::Dialect::objectNames(d, &names));
  ASSERT_FALSE(names.contains(added, Qt::CaseInsensitive));

  const dx::Result r = dx::schema::bringUpToDate(d, DbKind::Company);
  ASSERT_TRUE(r) << r.errorText().toStdString();
  EXPECT_GE(dx::schema::storedVersion(d).value, dx::schema::versionStamp(DbKind::Company, 10));
  names.clear();
  ASSERT_TRUE(dx::Dialect::objectNames(d, &names));
  for (int i = 1; i <= 3; ++i)
    EXPECT_TRUE(names.contains(dx::schema::indexName(*t, i), Qt::CaseInsensitive)) << i;

  // The line key: a second line of the same number is refused.
  line(1, 41, "00001/13", 1, QDate(2013, 3, 1), "A1", 1);
  QSqlQuery dup = dx::exec(d,
                           "INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka) "
                           "VALUES (1, 41, '00001/13', 1)");
  EXPECT_TRUE(dup.lastError().isValid());
  line(1, 41, "1/13", 1, QDate(2013, 3, 1), "A1", 1);  // another number, another document
}

}  // namespace
