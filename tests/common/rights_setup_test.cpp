// The first set-up of a data root makes the rights database only while the
// root holds no company database of any year; a copy or another office's
// company elsewhere does not count, a company of another year does.
#include <QDir>
#include <functional>
#include <gtest/gtest.h>

#include "common/core/db/db_place.h"
#include "common/core/paths.h"
#include "common/core/db/schema.h"
#include "common/core/db/server.h"
#include "testenv.h"

namespace rights_setup_test {

using dx::schema::DbKind;
using dx::schema::RightsSetUp;

class RightsSetUpTest : public dxtest::DxTest {
 protected:
  void TearDown() override {
    if (!otherOffice.isEmpty()) dxtest::dropServerDatabases(otherOffice);
    DxTest::TearDown();
  }
  static void make(DbKind kind, const QString& path) {
    QString err;
    ASSERT_TRUE(dx::schema::createDatabase(kind, path, &err)) << err.toStdString();
  }
  QString otherOffice;  // a server prefix of another office
};

TEST_F(RightsSetUpTest, OnlyARootWithoutCompaniesGetsTheRightsDatabase) {
  struct Case {
    const char* name;
    std::function<void()> make;
    RightsSetUp outcome;
  };
  const std::vector<Case> cases = {
      {"nothing", [] {}, RightsSetUp::Created},
      {"an empty year folder", [] { QDir().mkpath(dx::yearFolder(2013)); }, RightsSetUp::Created},
      {"a company of an earlier year",
       [] {
         QDir().mkpath(dx::yearFolder(2013));
         make(DbKind::Company, dx::yearFolder(2011) + "/Stara.DB");
       },
       RightsSetUp::Refused},
      {"a company elsewhere",
       [this] {
         if (dxtest::onServer()) {
           // Another office's company on the same server.
           otherOffice = dxtest::uniquePrefix("o");
           QString err;
           ASSERT_TRUE(dx::server::createDatabase(
               otherOffice + "2013_abc", [](const QSqlDatabase&, QString*) { return true; }, &err,
               dxtest::serverSetting(otherOffice)))
               << err.toStdString();
         } else {
           // A backup's copy and a file outside the year folders.
           make(DbKind::Company, dx::kFolder() + "/Backup/20130315-120000/K/2013/abc.db");
           make(DbKind::Company, dx::kFolder() + "/drugo/abc.db");
         }
       },
       RightsSetUp::Created},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    root.reset();
    root = std::make_unique<dxtest::TempRoot>();
    c.make();
    QString err;
    EXPECT_EQ(dx::schema::setUpRightsDatabase(&err), c.outcome) << err.toStdString();
    EXPECT_EQ(dx::databaseExists(dx::rightsDbPath()), c.outcome == RightsSetUp::Created);
  }
}

}  // namespace rights_setup_test
