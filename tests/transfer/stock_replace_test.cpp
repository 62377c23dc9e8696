// The replacement of the company's stock documents by a branch's: which
// months lose their lines and journals (locks of either side, the active
// year only), which branch lines are added (missing keys only, store 3
// under its profile, the unit trimmed), and that a failure or an unreadable
// branch leaves every company line in place.
#include <gtest/gtest.h>

#include "branch_fixture.h"
#include "common/core/db/dialect.h"
#include "transfer/core/stock_replace.h"

using namespace dx;
using namespace dx::transfer;

class StockReplaceTest : public dxtest::BranchFixture {
 protected:
  ResultOf<StockOutcome> replace(const QString& branchPath, StockReplace how) {
    QSqlDatabase branch = readBranch(branchPath);
    ResultOf<BranchStock> pre = readBranchStock(branch);
    EXPECT_TRUE(pre.isOk()) << pre.message().toStdString();
    if (how.year == 0) how.year = 2024;
    return replaceStock(bazaFirma(), firma().DozvoliKorisnik, branch, pre.value, how);
  }
  static QStringList lines() {
    return companyRows(
        "SELECT matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matKolicina FROM dMater "
        "ORDER BY matDatum, matMagacin, matBrojDok, matStavka");
  }
};

TEST(StockMonths, NeitherSideLocksAMonthOfTheYear) {
  using P = access::Period;
  struct Case {
    std::vector<P> branch, company;
    std::vector<int> months;
  };
  const std::vector<int> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const std::vector<Case> cases{
      {{}, {}, all},
      {{{2024, 5}}, {}, {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12}},
      {{}, {{2024, 1}, {2024, 12}}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      // Another year's lock, and months out of range, spare nothing.
      {{{2023, 5}, {2024, 0}, {2024, 13}}, {{2025, 2}}, all},
      {{{2024, 3}}, {{2024, 3}, {2024, 4}}, {1, 2, 5, 6, 7, 8, 9, 10, 11, 12}},
  };
  for (const Case& c : cases) EXPECT_EQ(monthsToReplace(2024, c.branch, c.company), c.months);
}

TEST_F(StockReplaceTest, OpenMonthsReplacedLockedOnesAndOtherYearsKept) {
  // The company: January (open), February (locked in the branch), March
  // (locked in the company) of 2024, and January of 2023.
  line(bazaFirma(), 1, 41, "00001/24", 1, "2024-01-10");
  line(bazaFirma(), 1, 41, "00002/24", 1, "2024-02-10");
  line(bazaFirma(), 2, 1, "00003/24", 1, "2024-03-10");
  line(bazaFirma(), 1, 41, "00009/23", 1, "2023-01-10");
  // The edges of the months replaced: the last days of January and
  // December go, the first day of February and of the next year stay.
  line(bazaFirma(), 1, 41, "00004/24", 1, "2024-01-31");
  line(bazaFirma(), 1, 41, "00005/24", 1, "2024-02-01");
  line(bazaFirma(), 1, 41, "00006/24", 1, "2024-12-31");
  line(bazaFirma(), 1, 41, "00007/25", 1, "2025-01-01");
  for (const char* kind : {"TREB", "PROIZ", "F", "PRIEM", "FM"}) journal(bazaFirma(), kind, 1, "2024-01-20");
  journal(bazaFirma(), "TREB", 2, "2024-03-20");
  journal(bazaFirma(), "F", 3, "2023-01-20");
  lock(bazaFirma(), 2024, 3);

  const QString path = makeBranch();
  QSqlDatabase b = writeBranch(path);
  lock(b, 2024, 2);
  lock(b, 2023, 1);
  line(b, 1, 41, "00001/24", 1, "2024-01-10", "A1", 7);  // comes back from the branch
  line(b, 1, 41, "00002/24", 1, "2024-02-10", "A1", 8);  // the company keeps its own
  line(b, 1, 41, "00002/24", 2, "2024-02-11", "A1", 9);  // a locked month gains what it lacks
  line(b, 3, 41, "O'NEIL/24", 1, "2024-04-01", "A1", 5);

  ResultOf<StockOutcome> r = replace(path, {.deleteLines = true, .deleteJournals = true});
  ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
  EXPECT_EQ(r.value.months, (std::vector<int>{1, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(r.value.linesDeleted, 3);
  EXPECT_EQ(r.value.journalLinesDeleted, 3);
  EXPECT_EQ(r.value.branchLines, 4);
  EXPECT_EQ(r.value.linesAdded, 3);
  EXPECT_TRUE(r.value.leftOut.isEmpty());
  EXPECT_EQ(r.value.lastShown, "3-41-O'NEIL/24");
  EXPECT_EQ(lines(), (QStringList{"1|41|00009/23|1|2023-01-10|1", "1|41|00001/24|1|2024-01-10|7",
                                  "1|41|00005/24|1|2024-02-01|1", "1|41|00002/24|1|2024-02-10|1",
                                  "1|41|00002/24|2|2024-02-11|9", "2|1|00003/24|1|2024-03-10|1",
                                  "3|41|O'NEIL/24|1|2024-04-01|5", "1|41|00007/25|1|2025-01-01|1"}));
  EXPECT_EQ(companyRows("SELECT nalVid, nalBroj FROM dNalog ORDER BY nalDatum, nalVid"),
            (QStringList{"F|3", "FM|1", "PRIEM|1", "TREB|2"}));

  // Again from the same branch: the lines are all there, nothing doubles.
  ResultOf<StockOutcome> again = replace(path, {});
  ASSERT_TRUE(again.isOk());
  EXPECT_EQ(again.value.linesAdded, 0);
  EXPECT_EQ(lines().size(), 8);
}

TEST_F(StockReplaceTest, AnswersNoDeleteNothingAndTheCopyStillRuns) {
  line(bazaFirma(), 1, 41, "00001/24", 1, "2024-01-10");
  journal(bazaFirma(), "TREB", 1, "2024-01-20");
  const QString path = makeBranch();
  QSqlDatabase b = writeBranch(path);
  line(b, 1, 41, "00005/24", 1, "2024-01-15");
  // A document the company has gains the line it lacks alone.
  line(b, 1, 41, "00001/24", 1, "2024-01-11", "A9", 9);
  line(b, 1, 41, "00001/24", 2, "2024-01-11", "A9", 7);
  // Only the journals.
  ResultOf<StockOutcome> r = replace(path, {.deleteLines = false, .deleteJournals = true});
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(r.value.linesDeleted, 0);
  EXPECT_EQ(r.value.journalLinesDeleted, 1);
  EXPECT_EQ(r.value.linesAdded, 2);
  EXPECT_EQ(companyRows("SELECT matBrojDok, matStavka, matKolicina FROM dMater ORDER BY matBrojDok, matStavka"),
            (QStringList{"00001/24|1|1", "00001/24|2|7", "00005/24|1|1"}));
}

TEST_F(StockReplaceTest, StoreThreeLinesAreLookedUpWhereTheyAreWrittenAndUnitsTrimmed) {
  const QString path = makeBranch();
  QSqlDatabase b = writeBranch(path);
  line(b, 1, 41, "00001/24", 1, "2024-01-10", "A1", 1, "  kilogram ");
  line(b, 2, 41, "00001/24", 1, "2024-01-11", "A1", 2, "   ");  // the same key once in store 3
  line(b, 1, 41, "00001/24", 2, "2024-01-12", "A1", 3, QVariant());
  line(b, 1, 41, "00001/24", 3, "2024-01-13", "A1", 4, "l");
  ResultOf<StockOutcome> r = replace(path, {.storeThree = true});
  ASSERT_TRUE(r.isOk()) << r.errorText().toStdString();
  EXPECT_EQ(r.value.linesAdded, 3);
  EXPECT_EQ(r.value.lastShown, "1-41-00001/24");  // the branch's own store
  ASSERT_EQ(r.value.leftOut.size(), 1);
  EXPECT_TRUE(r.value.leftOut.first().contains("3-41-00001/24 stavka 1")) << r.value.leftOut.first().toStdString();
  EXPECT_EQ(companyRows("SELECT matMagacin, matStavka, matEdm, matKolicina FROM dMater ORDER BY matStavka"),
            (QStringList{"3|1|kil|1", "3|2||3", "3|3|l|4"}));
  EXPECT_EQ(companyRows("SELECT COUNT(*) FROM dMater WHERE matEdm IS NULL"), QStringList{"1"});
  // A blank unit is written as one blank.
  sql(b, "DELETE FROM dMater WHERE matMagacin = 1");
  line(b, 1, 41, "00002/24", 1, "2024-01-14", "A1", 5, "   ");
  ResultOf<StockOutcome> again = replace(path, {.storeThree = true});
  ASSERT_TRUE(again.isOk());
  EXPECT_EQ(again.value.linesAdded, 1);  // store 2's line is found under store 3
  EXPECT_EQ(companyRows("SELECT matEdm FROM dMater WHERE matBrojDok = '00002/24'"), QStringList{" "});
  EXPECT_EQ(companyRows("SELECT COUNT(*) FROM dMater"), QStringList{"4"});
}

// Numbers that differ in letter case alone are one key to both engines: two
// stores made one by store 3 give the first line, the other named.
TEST_F(StockReplaceTest, StoreThreeKeysThatDifferInLetterCaseAloneAreOneKey) {
  const QString path = makeBranch();
  QSqlDatabase b = writeBranch(path);
  line(b, 1, 41, "ab1/24", 1, "2024-01-10", "A1", 1, "kom");
  line(b, 2, 41, "AB1/24", 1, "2024-01-11", "A1", 2, "kom");
  line(b, 2, 41, "AB1/24", 2, "2024-01-11", "A1", 3, "kom");
  ResultOf<StockOutcome> r = replace(path, {.storeThree = true});
  ASSERT_TRUE(r.isOk()) << r.errorText().toStdString();
  EXPECT_EQ(r.value.linesAdded, 2);
  ASSERT_EQ(r.value.leftOut.size(), 1);
  EXPECT_TRUE(r.value.leftOut.first().contains("3-41-AB1/24 stavka 1")) << r.value.leftOut.first().toStdString();
  EXPECT_EQ(companyRows("SELECT matBrojDok, matStavka, matKolicina FROM dMater ORDER BY matStavka"),
            (QStringList{"ab1/24|1|1", "AB1/24|2|3"}));
}

TEST_F(StockReplaceTest, AFailedCopyPutsTheDeletedMonthsBack) {
  line(bazaFirma(), 1, 41, "00001/24", 1, "2024-01-10");
  journal(bazaFirma(), "F", 1, "2024-01-20");
  const QString path = makeBranch();
  QSqlDatabase b = writeBranch(path);
  line(b, 1, 41, "00007/24", 1, "2024-01-15", "BAD");
  dxtest::refuseWrites(bazaFirma(), "no_bad", "INSERT", "dMater", "NEW.matArtikal = 'BAD'", "refused");
  ResultOf<StockOutcome> r = replace(path, {.deleteLines = true, .deleteJournals = true});
  dxtest::allowWrites(bazaFirma(), "no_bad", "dMater");
  ASSERT_TRUE(r.isDbError());
  EXPECT_TRUE(r.errorText().contains("refused")) << r.errorText().toStdString();
  EXPECT_EQ(lines(), QStringList{"1|41|00001/24|1|2024-01-10|1"});
  EXPECT_EQ(companyRows("SELECT nalVid FROM dNalog"), QStringList{"F"});
}

TEST_F(StockReplaceTest, AnUnreadableBranchIsRefusedBeforeAnyDelete) {
  for (const char* table : {"dMater", "dZabrana"}) {
    const QString path = makeBranch(QString("HUPO_%1.db").arg(table));
    sql(writeBranch(path), QString("DROP TABLE %1").arg(table));
    ResultOf<BranchStock> pre = readBranchStock(readBranch(path));
    ASSERT_TRUE(pre.refusedBecause(StockRefusal::BranchUnreadable)) << table;
    EXPECT_TRUE(pre.message().contains(table)) << pre.message().toStdString();
  }
}

TEST_F(StockReplaceTest, TheReplacementNeedsTheDeleteLevel) {
  line(bazaFirma(), 1, 41, "00001/24", 1, "2024-01-10");
  const QString path = makeBranch();
  setLevel(3);
  ResultOf<StockOutcome> r = replace(path, {.deleteLines = true});
  EXPECT_TRUE(r.refusedBecause(StockRefusal::NoRight));
  EXPECT_EQ(r.message(), kMsgNoRightStock);
  EXPECT_EQ(lines().size(), 1);
}

TEST_F(StockReplaceTest, ManyLinesComeWholeInTheirOrder) {
  const QString path = makeBranch();
  QSqlDatabase b = writeBranch(path);
  {
    Transaction tx(b, TxMode::Immediate);
    for (int i = 1; i <= 450; ++i)
      line(b, 1 + i % 2, 41, QString("%1/24").arg(i / 10, 5, 10, QChar('0')), i % 10 + 1, "2024-06-01");
    ASSERT_TRUE(tx.commit());
  }
  ResultOf<StockOutcome> r = replace(path, {});
  ASSERT_TRUE(r.isOk()) << r.errorText().toStdString();
  EXPECT_EQ(r.value.branchLines, 450);
  EXPECT_EQ(r.value.linesAdded, 450);
  EXPECT_EQ(r.value.lastShown, "1-41-00045/24");
  EXPECT_EQ(companyRows("SELECT COUNT(DISTINCT matBrojDok) FROM dMater"), QStringList{"46"});
}

TEST_F(StockReplaceTest, AChangeOfMostLinesLeavesTheIndexesAsTheyWere) {
  // Every line of the company goes and more come than stayed: the indexes
  // beside the key are made anew after the change, as they stood (a file's
  // statistics with them), and a run that fails leaves them untouched.
  const bool server = Dialect::of(bazaFirma()).isServer();
  auto indexes = [&] {
    return companyRows(server ? "SELECT indexname, indexdef FROM pg_indexes WHERE tablename = 'dmater' ORDER BY indexname"
                              : "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'dMater' "
                                "ORDER BY name");
  };
  auto statistics = [&] {
    return server ? QStringList()
                  : companyRows("SELECT idx, stat FROM sqlite_stat1 WHERE tbl = 'dMater' ORDER BY idx");
  };
  line(bazaFirma(), 1, 41, "00001/24", 1, "2024-01-10");
  line(bazaFirma(), 1, 41, "00001/24", 2, "2024-01-10", "A2");
  if (!server) company("ANALYZE");
  const QStringList before = indexes();
  const QStringList stats = statistics();
  ASSERT_GE(before.size(), 4);
  if (!server) ASSERT_GE(stats.size(), 4);

  const QString path = makeBranch();
  QSqlDatabase b = writeBranch(path);
  for (int i = 1; i <= 5; ++i) line(b, 2, 1, "00005/24", i, "2024-05-02", QString("B%1").arg(i));
  line(b, 2, 1, "00006/24", 1, "2024-06-02", "BAD");
  dxtest::refuseWrites(bazaFirma(), "no_bad", "INSERT", "dMater", "NEW.matArtikal = 'BAD'", "refused");
  ResultOf<StockOutcome> failed = replace(path, {.deleteLines = true});
  dxtest::allowWrites(bazaFirma(), "no_bad", "dMater");
  ASSERT_TRUE(failed.isDbError());
  EXPECT_EQ(indexes(), before);
  EXPECT_EQ(statistics(), stats);
  EXPECT_EQ(lines().size(), 2);

  ResultOf<StockOutcome> r = replace(path, {.deleteLines = true});
  ASSERT_TRUE(r.isOk()) << r.errorText().toStdString();
  EXPECT_EQ(r.value.linesDeleted, 2);
  EXPECT_EQ(r.value.linesAdded, 6);
  EXPECT_EQ(indexes(), before);
  EXPECT_EQ(statistics(), stats);
  // The lines are found along the indexes made anew.
  EXPECT_EQ(companyRows("SELECT COUNT(*) FROM dMater WHERE matArtikal = 'b3' AND matMagacin = 2"), QStringList{"1"});
}
