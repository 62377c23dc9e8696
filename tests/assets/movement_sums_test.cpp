// The sums of the value movements the database keeps per asset, year,
// account, group and unit: after every kind of write (rows added one by one
// and many in one statement, amounts, kinds, dates and keys changed, rows
// deleted, movements without a date) the sums before any day equal those of
// the movements themselves, and a company of an earlier build gains them
// filled.
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "assets/core/depreciation.h"
#include "assets/core/movement_sums.h"
#include "common/core/db/db.h"
#include "common/core/db/row_reader.h"
#include "common/core/db/schema.h"
#include "common/core/session.h"
#include "testenv.h"

using dx::Money;
using namespace dx::assets;

namespace {

using Key = std::tuple<qint64, QString, QString, qint64>;

class MovementSumsTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2024, "zbir"));
  }
  static QSqlDatabase db() { return dx::bazaFirma(); }
  static void sql(const QString& text, const QVariantList& v = {}) {
    const QSqlQuery q = dx::exec(db(), text, v);
    ASSERT_FALSE(q.lastError().isValid()) << text.toStdString() << ": " << q.lastError().text().toStdString();
  }
  static void movement(qint64 asset, const QVariant& month, int kind, qint64 denars, const QString& konto = "020",
                       qint64 unit = 1) {
    sql("INSERT INTO dAmort (amoSifra, amoMesec, amoVidPromena, amoKonto, amoNomen, amoDelEdinica, amoIznos) "
        "VALUES (?, ?, ?, ?, '1', ?, ?)",
        {asset, month, kind, konto, unit, Money::fromDenars(denars).toDb()});
  }
  // The sums before `day` worked out here from the movements themselves.
  static std::map<Key, MovementSums> counted(const QDate& day) {
    std::map<Key, MovementSums> out;
    dx::RowReader rows(db(),
                       "SELECT amoSifra, amoKonto, amoNomen, amoDelEdinica, amoVidPromena, amoIznos FROM dAmort "
                       "WHERE amoMesec < ?",
                       {day});
    while (rows.next())
      out[{rows.value(0).toLongLong(), rows.value(1).toString(), rows.value(2).toString(),
           rows.value(3).toLongLong()}]
          .addMovement(rows.value(4).toInt(), Money::fromDb(rows.value(5)), 1);
    EXPECT_FALSE(rows.error().isValid());
    return out;
  }
  static void expectSums(const char* step) {
    const std::vector<QDate> days{QDate(2013, 1, 1), QDate(2013, 3, 15), QDate(2013, 6, 30), QDate(2013, 7, 1),
                                  QDate(2013, 12, 31), QDate(2014, 1, 1), QDate(2030, 1, 1)};
    const dx::ResultOf<SumsByAsset> kept = movementSumsBefore(db(), days);
    ASSERT_TRUE(kept.isOk()) << step << kept.errorText().toStdString();
    for (size_t i = 0; i < days.size(); ++i) {
      std::map<Key, MovementSums> got;
      for (const auto& [asset, keys] : kept.value)
        for (const KeyedSums& k : keys)
          if (k.before[i].count != 0 || !k.before[i].base.isZero()) got[{asset, k.konto, k.nomen, k.unit}] = k.before[i];
      const std::map<Key, MovementSums> want = counted(days[i]);
      const std::string what = std::string(step) + " before " + days[i].toString(Qt::ISODate).toStdString();
      ASSERT_EQ(got.size(), want.size()) << what;
      for (const auto& [key, w] : want) {
        const auto g = got.find(key);
        ASSERT_NE(g, got.end()) << what << " asset " << std::get<0>(key);
        const MovementSums& s = g->second;
        EXPECT_EQ(s.count, w.count) << what;
        EXPECT_EQ(s.base, w.base) << what;
        EXPECT_EQ(s.investment, w.investment) << what;
        EXPECT_EQ(s.writtenOff, w.writtenOff) << what;
        EXPECT_EQ(s.depreciation, w.depreciation) << what;
        EXPECT_EQ(s.neutral, w.neutral) << what;
        EXPECT_EQ(s.additionCount, w.additionCount) << what;
        EXPECT_EQ(s.additions, w.additions) << what;
      }
    }
    // An invalid day counts nothing.
    const dx::ResultOf<SumsByAsset> none = movementSumsBefore(db(), {QDate()});
    ASSERT_TRUE(none.isOk());
    EXPECT_TRUE(none.value.empty()) << step;
  }
  void fill() {
    movement(1, QDate(2012, 1, 1), 1, 12000);
    movement(1, QDate(2012, 6, 1), 4, 600);
    movement(1, QDate(2012, 12, 1), 41, 100);
    movement(1, QDate(2013, 1, 1), 41, 100);
    movement(1, QDate(2013, 6, 30), 45, 7);
    movement(1, QDate(2013, 7, 1), 85, 30);
    movement(1, QDate(2013, 12, 31), 2, 55);
    movement(1, QDate(2013, 3, 1), 41, 100, "022");  // another account of the same asset
    movement(2, QDate(2013, 2, 1), 1, 5000, "020", 2);
    movement(2, QVariant(), 1, 999, "020", 2);  // no date: counted nowhere
  }
};

TEST_F(MovementSumsTest, FollowEveryWriteOfTheMovements) {
  fill();
  expectSums("added");
  // Many rows in one statement.
  sql("INSERT INTO dAmort (amoSifra, amoMesec, amoVidPromena, amoKonto, amoNomen, amoDelEdinica, amoIznos) "
      "SELECT amoSifra, amoMesec, 41, amoKonto, amoNomen, amoDelEdinica, amoIznos FROM dAmort WHERE amoVidPromena < 5");
  expectSums("many added at once");
  sql("UPDATE dAmort SET amoIznos = amoIznos + ? WHERE amoVidPromena = 41", {Money::fromDenars(3).toDb()});
  expectSums("amounts changed");
  sql("UPDATE dAmort SET amoMesec = ?, amoVidPromena = 80, amoDelEdinica = 3 WHERE amoSifra = 1 AND amoVidPromena = 4",
      {QDate(2013, 8, 1)});
  sql("UPDATE dAmort SET amoKonto = '022' WHERE amoSifra = 2");
  sql("UPDATE dAmort SET amoMesec = ? WHERE amoMesec IS NULL", {QDate(2011, 5, 1)});
  expectSums("kinds, dates and keys changed");
  sql("DELETE FROM dAmort WHERE amoSifra = 1 AND amoMesec >= ?", {QDate(2013, 6, 1)});
  expectSums("some deleted");
  sql("DELETE FROM dAmort WHERE amoSifra = 2");
  expectSums("an asset's all deleted");
  EXPECT_EQ(dx::scalar(db(), "SELECT COUNT(*) FROM dAmortGod WHERE agSifra = 2").toLongLong(), 0);
}

// The calculation writes its rows and the delete of a period removes them
// many at a time: on a file their sums are kept by the writer itself, for
// more assets than one statement of them takes, and added to the kept rows
// of the months calculated before.
TEST_F(MovementSumsTest, FollowTheCalculationAndTheDeleteOfAPeriod) {
  dx::RightsRow rights;
  rights.open = rights.hasRow = true;
  rights.levels[dx::rightsFieldIndex(kRightsField)] = 4;
  sql("INSERT INTO dNomen (nomKluc, nomOpis, nomProcent) VALUES ('1', 'grupa', 20)");
  for (int a : {1, 2, 3})
    sql("INSERT INTO dOsnSr (osnKluc, osnNaziv, osnStatus, osnKonto, osnNomen, osnDelEdinica, osnDatumNabavka, "
        "osnDatumAktiviranje) VALUES (?, 'sredstvo', '1', '020', '1', ?, ?, ?)",
        {a, a, QDate(2012, a, 10), QDate(2012, a, 10)});
  fill();
  movement(3, QDate(2012, 3, 1), 1, 24000, "020", 3);
  for (int a = 4; a <= 90; ++a) {
    sql("INSERT INTO dOsnSr (osnKluc, osnNaziv, osnStatus, osnKonto, osnNomen, osnDelEdinica, osnDatumNabavka, "
        "osnDatumAktiviranje) VALUES (?, 'sredstvo', '1', '022', '1', ?, ?, ?)",
        {a, a % 4, QDate(2012, 5, 1), QDate(2012, 5, 1)});
    movement(a, QDate(2012, 5, 1), 1, 1000 + a, "022", a % 4);
  }
  const dx::ResultOf<CalcDone> q =
      calculateDepreciation(db(), rights, {QDate(2013, 1, 1), QDate(2013, 3, 31), QDate(2013, 3, 31)});
  ASSERT_TRUE(q.isOk()) << q.errorText().toStdString();
  EXPECT_EQ(q.value.assets, 90);
  expectSums("a quarter calculated");
  const dx::ResultOf<CalcDone> c =
      calculateDepreciation(db(), rights, {QDate(2013, 1, 1), QDate(2013, 12, 31), QDate(2013, 12, 31)});
  ASSERT_TRUE(c.isOk()) << c.errorText().toStdString();
  EXPECT_EQ(c.value.rows, 90 * 9);
  expectSums("calculated");
  const dx::ResultOf<int> d = deleteDepreciation(db(), rights, QDate(2013, 5, 1), QDate(2013, 9, 30));
  ASSERT_TRUE(d.isOk()) << d.errorText().toStdString();
  EXPECT_GT(d.value, 10);
  expectSums("a period deleted");
  // The triggers work again after them.
  movement(1, QDate(2013, 10, 1), 41, 5);
  sql("DELETE FROM dAmort WHERE amoSifra = 3 AND amoMesec = ?", {QDate(2013, 11, 1)});
  expectSums("written after");
}

TEST_F(MovementSumsTest, AnEarlierCompanyGainsThemFilled) {
  fill();
  sql("DELETE FROM dAmortGod");
  ASSERT_TRUE(dx::schema::recordVersion(db(), dx::schema::versionStamp(dx::schema::DbKind::Company, 26)).isOk());
  ASSERT_TRUE(dx::schema::bringUpToDate(db(), dx::schema::DbKind::Company).isOk());
  expectSums("filled");
  movement(3, QDate(2013, 4, 1), 1, 100);
  expectSums("added after");
}

}  // namespace
