// The groups the program makes of a file's rows are those SQLite's GROUP BY
// makes of them: keys of mixed storage (an integer and a real of one value,
// nulls, texts that differ in letter case only), sums of whole numbers and
// of reals, dx_sum of amounts with a real among them, the least and the
// greatest value of mixed storage and of long texts; read whole and in
// parts side by side.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/core/db/file_grouping.h"
#include "common/core/db/sql_functions.h"

namespace file_grouping_test {

using dx::file_grouping::Fold;
using dx::file_grouping::Grouping;

// Every row of a statement, each value with its storage class.
QStringList rowsOf(const QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
  QStringList out;
  const int n = q.record().count();
  while (q.next()) {
    QStringList row;
    for (int i = 0; i < n; ++i)
      row << QString("%1:%2").arg(q.value(i).isNull() ? "null" : q.value(i).typeName(), q.value(i).toString());
    out << row.join(" | ");
  }
  out.sort();
  return out;
}

TEST(FileGroupingTest, GroupsAsSqliteGroupsThem) {
  QTemporaryDir dir;
  const QString file = dir.filePath("g.db");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "grouping_fill");
    db.setDatabaseName(file);
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("CREATE TABLE t (k LONG, a TEXT COLLATE NOCASE, n, m MONEY, w, d DATE)"));
    const char* rows[] = {
        "1, 'A7', 1, 100, 5, '2024-03-01'",   "1.0, 'A7', 2.5, 200, 'x', '2024-01-01'",
        "1, 'a7', 3, 0.6, 2.5, '2024-02-01'", "NULL, 'A7', NULL, NULL, NULL, NULL",
        "NULL, 'A7', 4, 50, 7, '2023-12-31'", "2.5, NULL, 1, 9223372036854775807, 1, '2024-05-05'",
        "2.5, NULL, 1, 10, 'a text longer than twenty-two bytes', '2024-05-06'",
        "2.5, NULL, 2, 20, 'a text longer than twenty-two bytes too', NULL",
        "3, 'b', 7, 1, X'00', '2024-06-01'",  "3, 'b', 8, 2, 4, '2024-06-02'",
    };
    // Each row four times, so that every part of a read side by side holds
    // some of each group.
    for (int copy = 0; copy < 4; ++copy)
      for (const char* r : rows) ASSERT_TRUE(q.exec(QString("INSERT INTO t VALUES (%1)").arg(r)));
    db.close();
  }
  QSqlDatabase::removeDatabase("grouping_fill");
  QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "grouping_read");
  db.setDatabaseName(file);
  db.setConnectOptions("QSQLITE_OPEN_READONLY");
  ASSERT_TRUE(db.open());
  ASSERT_TRUE(dx::addSqlFunctions(db));
  {
    const QString expected = "SELECT k, a, SUM(n), dx_sum(m), MIN(w), MAX(w), MIN(d), MAX(d), SUM(k) FROM t "
                             "WHERE n IS NOT 8 GROUP BY k, a COLLATE BINARY";
    const QStringList grouped = rowsOf(db, expected);
    ASSERT_EQ(grouped.size(), 5);
    for (const bool parts : {false, true}) {
      SCOPED_TRACE(parts ? "in parts" : "whole");
      Grouping g;
      g.select = "SELECT t.k, t.a, t.n, t.m, t.w, t.w, t.d, t.d, t.k FROM t";
      g.where = "t.n IS NOT ?";
      g.params = {8};
      g.keys = {{"k", "LONG"}, {"a", "TEXT COLLATE NOCASE"}};
      g.folds = {{"sn", Fold::Sum},  {"sm", Fold::MoneySum}, {"lw", Fold::Min},
                 {"gw", Fold::Max},  {"ld", Fold::Min},      {"gd", Fold::Max},
                 {"sk", Fold::Sum}};
      g.table = parts ? "groups_parts" : "groups_whole";
      if (parts) {
        g.file = file;
        g.rowNumber = "t.rowid";
      }
      QSqlError error;
      ASSERT_TRUE(dx::file_grouping::groupInto(db, g, &error)) << error.text().toStdString();
      EXPECT_EQ(rowsOf(db, "SELECT * FROM temp." + g.table), grouped);
      // The keys keep the table's collation: the texts order as its own.
      EXPECT_EQ(rowsOf(db, "SELECT a FROM temp." + g.table + " WHERE a = 'A7'").size(), 3);
    }
  }
  db.close();
}

// Parts read side by side see the file at one moment: a commit of another
// station while they begin makes them begin again (once), or read the rows
// whole (every time); the connection's own open transaction is read whole.
TEST(FileGroupingTest, PartsSeeOneMoment) {
  QTemporaryDir dir;
  const QString file = dir.filePath("m.db");
  QSqlDatabase writer = QSqlDatabase::addDatabase("QSQLITE", "grouping_writer");
  writer.setDatabaseName(file);
  ASSERT_TRUE(writer.open());
  QSqlQuery w(writer);
  ASSERT_TRUE(w.exec("PRAGMA journal_mode=WAL"));
  ASSERT_TRUE(w.exec("CREATE TABLE t (k LONG, n)"));
  for (int i = 0; i < 64; ++i) ASSERT_TRUE(w.exec(QString("INSERT INTO t VALUES (%1, 1)").arg(i % 3)));
  QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "grouping_reader");
  db.setDatabaseName(file);
  ASSERT_TRUE(db.open());
  ASSERT_TRUE(dx::addSqlFunctions(db));

  struct Case {
    const char* name;
    int commits;        // commits made while the parts begin
    bool inTransaction;  // the reading connection holds a change of its own
  };
  const Case cases[] = {{"a commit once", 1, false}, {"a commit each time", 100, false}, {"own change", 0, true}};
  int table = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int left = c.commits;
    dx::file_grouping::partsBegunHook = [&] {
      if (left-- > 0) EXPECT_TRUE(QSqlQuery(writer).exec("INSERT INTO t VALUES (7, 1)"));
    };
    QSqlQuery own(db);
    if (c.inTransaction) {
      ASSERT_TRUE(own.exec("BEGIN"));
      ASSERT_TRUE(own.exec("INSERT INTO t VALUES (9, 5)"));
    }
    Grouping g;
    g.select = "SELECT t.k, t.n FROM t";
    g.keys = {{"k", "LONG"}};
    g.folds = {{"sn", Fold::Sum}};
    g.table = QString("groups_%1").arg(++table);
    g.file = file;
    g.rowNumber = "t.rowid";
    QSqlError error;
    ASSERT_TRUE(dx::file_grouping::groupInto(db, g, &error)) << error.text().toStdString();
    EXPECT_EQ(rowsOf(db, "SELECT * FROM temp." + g.table), rowsOf(db, "SELECT k, SUM(n) FROM t GROUP BY k"));
    if (c.inTransaction) ASSERT_TRUE(own.exec("ROLLBACK"));
  }
  dx::file_grouping::partsBegunHook = nullptr;
  db.close();
  writer.close();
}

}  // namespace file_grouping_test
