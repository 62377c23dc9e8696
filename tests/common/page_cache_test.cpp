// The larger memory of a long write: on a file the page cache while it
// stands, on a server the sort memory of its transaction, each back as it
// was afterwards; the bulk writer still writes after it on either engine.
#include <gtest/gtest.h>

#include "common/core/db/bulk_insert.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "testenv.h"

using namespace dx;

namespace {

class PageCacheTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2024, "cache"));
  }
  static QString setting(const QSqlDatabase& db) {
    return scalar(db, Dialect::of(db).isServer() ? "SELECT current_setting('work_mem')" : "PRAGMA cache_size")
        .toString();
  }
};

}  // namespace

TEST_F(PageCacheTest, HoldsWhileItStandsAndTheBulkWriterStillWritesAfterIt) {
  QSqlDatabase db = bazaFirma();
  const bool server = Dialect::of(db).isServer();
  const QString before = setting(db);
  const Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    {
      const LargerPageCache cache(db, 64, 32);
      EXPECT_EQ(setting(db), server ? QString("32MB") : QString("-65536"));
      BulkInsert ins(db, "dPatnik", {"patKluc", "patIme"});
      for (int u = 1; u <= 3; ++u) EXPECT_TRUE(ins.add({u, QString("edinica %1").arg(u)}));
      if (!ins.flush()) return Result::dbError(ins.error());
    }
    EXPECT_EQ(setting(db), before);
    return Result::ok();
  });
  ASSERT_TRUE(r.isOk()) << r.errorText().toStdString();
  EXPECT_EQ(setting(db), before);
  EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM dPatnik WHERE patKluc BETWEEN 1 AND 3").toInt(), 3);
  // Without a server's size nothing changes there.
  inTransaction(db, TxMode::Immediate, [&]() -> Result {
    const LargerPageCache cache(db, 64);
    EXPECT_EQ(setting(db), server ? before : QString("-65536"));
    return Result::ok();
  });
}
