// The test whether a branch's database holds a table: names compared
// without the blanks around them and without regard to case, and a
// catalogue that cannot be read answering "absent".
#include <gtest/gtest.h>

#include "branch_fixture.h"
#include "transfer/core/table_exists.h"

using namespace dx::transfer;

class TableExistsTest : public dxtest::BranchFixture {};

TEST_F(TableExistsTest, NamesCompareTrimmedAndWithoutCase) {
  const QString path = makeBranch();
  QSqlDatabase w = writeBranch(path);
  sql(w, "CREATE TABLE PDVIDISPLATA_X (a INTEGER)");
  QSqlDatabase b = readBranch(path);
  struct Case {
    const char* name;
    bool exists;
  };
  for (const Case& c : std::vector<Case>{{"pdVidIsplata", true},
                                         {"  PDVIDISPLATA ", true},
                                         {"pdvidisplata_x", true},
                                         {"dpatninalozi", true},
                                         {"PDvidIsplat", false},
                                         {"", false},
                                         {"dNepostoi", false}})
    EXPECT_EQ(tableExists(b, c.name), c.exists) << c.name;
  // The branch of an earlier build, without the travel orders.
  sql(w, "DROP TABLE dPatniNalozi");
  EXPECT_FALSE(tableExists(readBranch(path), "dPatniNalozi"));
}

TEST_F(TableExistsTest, NoTablesOrAnUnreadableCatalogueMeanAbsent) {
  const QString empty = dx::jFolder() + "/Prenos/HUPO_prazna.db";
  QDir().mkpath(dx::jFolder() + "/Prenos");
  {
    // A database of no tables, made past the program.
    QSqlDatabase e = QSqlDatabase::addDatabase("QSQLITE", "prazna");
    e.setDatabaseName(empty);
    ASSERT_TRUE(e.open());
    sql(e, "CREATE TABLE t (a INTEGER)");
    sql(e, "DROP TABLE t");
    e.close();
  }
  QSqlDatabase::removeDatabase("prazna");
  EXPECT_FALSE(tableExists(readBranch(empty), "t"));
  QSqlDatabase closed = readBranch(makeBranch());
  closed.close();
  EXPECT_FALSE(tableExists(closed, "dMater"));
  EXPECT_FALSE(tableExists(QSqlDatabase(), "dMater"));
}
