// Numbering: the formats of document numbers, journal and document counters
// read by index, the take inside a write transaction only, and two stations
// racing for numbers on one database file.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <atomic>
#include <set>
#include <thread>

#include "common/core/db/db.h"
#include "common/core/numbering.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "testenv.h"

using namespace dx;
using namespace dx::numbering;

namespace {

const QDate k2026(2026, 3, 15);

TEST(DocumentNumbers, NextNumberByRule) {
  struct C {
    std::optional<QString> last;
    DocNumbering how;
    QDate today;
    std::optional<QString> next;
  } cases[] = {
      {std::nullopt, DocNumbering::FiveDigitsYear, k2026, "00001/26"},
      {"00012/25", DocNumbering::FiveDigitsYear, k2026, "00013/26"},  // the year of today, not of the last number
      {"00041/24", DocNumbering::FiveDigitsYear, QDate(2005, 1, 1), "00042/05"},
      {"99998/26", DocNumbering::FiveDigitsYear, k2026, "99999/26"},
      {"99999/26", DocNumbering::FiveDigitsYear, k2026, "00000/26"},  // wraps to five zeros
      {"00000/PS", DocNumbering::FiveDigitsYear, k2026, "00001/26"},
      {"  00007/26", DocNumbering::FiveDigitsYear, k2026, "00008/26"},
      {"abc", DocNumbering::FiveDigitsYear, k2026, "00001/26"},       // no leading digits: value 0
      {"12345678901", DocNumbering::PlainAfterLongNumber, k2026, "12345678902"},
      {" 00012345678 ", DocNumbering::PlainAfterLongNumber, k2026, "12345679"},
      {"1234567890", DocNumbering::PlainAfterLongNumber, k2026, "67891/26"},  // ten characters: the standard form
      {"00005/26", DocNumbering::PlainAfterLongNumber, k2026, "00006/26"},
      {"1234567890/26", DocNumbering::PlainAfterLongNumber, k2026, "1234567891"},  // long: on from its leading digits
      {"1500", DocNumbering::PlainAfterAnyNumber, k2026, "1501"},
      {std::nullopt, DocNumbering::PlainAfterAnyNumber, k2026, "00001/26"},
      {"00012/26", DocNumbering::PlainAfterAnyNumber, k2026, "13"},
      {"1234567890123456789012", DocNumbering::PlainAfterAnyNumber, k2026, std::nullopt},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(c.last.value_or("(none)").toStdString());
    EXPECT_EQ(nextDocumentNumber(c.last, c.today, c.how), c.next);
  }
  EXPECT_EQ(fiveDigitsYear(123456, k2026), "23456/26");
}

class NumberingTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    path = makeCompany(2026, "broj");
    openSession(path);
    // The company database holds the stock lines with their index already.
    ASSERT_TRUE(exec(db(), documentNumberIndexSql(db())).isActive());
  }
  static QSqlDatabase db() { return bazaFirma(); }
  static void journalLine(const QSqlDatabase& d, const QString& kind, qint64 broj) {
    ASSERT_TRUE(exec(d, "INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES (?, ?, 1)", {kind, broj}).isActive());
  }
  static void documentLine(const QSqlDatabase& d, int store, int kind, const QString& broj) {
    ASSERT_TRUE(exec(d, "INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka) VALUES (?, ?, ?, 1)",
                     {store, kind, broj})
                    .isActive());
  }
  // The query plan of the counter's read, one line per step.
  static QString plan(const Scope& scope, Read read) {
    QVariantList values;
    for (const auto& w : scope.where) values << w.second;
    QSqlQuery q = exec(db(), "EXPLAIN QUERY PLAN " + highestSql(db(), scope, read), values);
    QStringList steps;
    while (q.next()) steps << q.value(3).toString();
    return steps.join(" | ");
  }
  QString path;
};

TEST_F(NumberingTest, JournalNumbersPerKind) {
  EXPECT_EQ(proposeJournalNumber(db(), "FIN").value, 1);
  journalLine(db(), "FIN", 7);
  journalLine(db(), "FIN", 3);
  journalLine(db(), " PS", 40);  // a kind with a blank is a kind of its own
  EXPECT_EQ(proposeJournalNumber(db(), "FIN").value, 8);
  EXPECT_EQ(proposeJournalNumber(db(), "fin").value, 8);  // kinds compare without letter case
  EXPECT_EQ(proposeJournalNumber(db(), "PS").value, 1);
  EXPECT_EQ(proposeJournalNumber(db(), " PS").value, 41);
  // A kind whose numbers end at 32767 has no number after it.
  journalLine(db(), "ZAV", 32767);
  const ResultOf<qint64> full = proposeJournalNumber(db(), "ZAV", 32767);
  EXPECT_TRUE(full.isRefused());
  EXPECT_EQ(full.message(), kMsgNoFreeNumber);
  // The read is one seek down the journal's index (the plan of the file
  // engine).
  if (dxtest::onServer()) return;
  const QString p = plan(journalScope("FIN"), Read::Whole);
  EXPECT_TRUE(p.contains("USING COVERING INDEX") || p.contains("USING INDEX")) << p.toStdString();
  EXPECT_FALSE(p.contains("TEMP B-TREE")) << p.toStdString();
}

TEST_F(NumberingTest, TheTakeNeedsATransactionHoldingTheWriteLock) {
  journalLine(db(), "FIN", 4);
  const ResultOf<qint64> outside = takeJournalNumber(db(), "FIN");
  ASSERT_TRUE(outside.isDbError());
  EXPECT_EQ(outside.errorText(), kMsgNoWriteTransaction);
  {
    Transaction deferred(db());
    EXPECT_TRUE(takeJournalNumber(db(), "FIN").isDbError());
    Transaction inner(db(), TxMode::Immediate);  // the outermost one decides
    EXPECT_TRUE(takeJournalNumber(db(), "FIN").isDbError());
  }
  Transaction writer(db(), TxMode::Immediate);
  const ResultOf<qint64> taken = takeJournalNumber(db(), "FIN");
  ASSERT_TRUE(taken.isOk());
  EXPECT_EQ(taken.value, 5);
  {
    Transaction inner(db());  // a savepoint inside the writer may take too
    EXPECT_EQ(takeCounter(db(), Scope{"dNalog", "nalStavka", {{"nalVid", "FIN"}, {"nalBroj", 4}}}).value, 2);
  }
}

// A kind's numbers are one sequence over every store: the proposal and the
// take follow the highest value of the kind in any store, so that two
// stores never share a number of one kind.
TEST_F(NumberingTest, DocumentNumbersOfAKindOverEveryStore) {
  EXPECT_EQ(proposeDocumentNumber(db(), 1, k2026).value, "00001/26");
  documentLine(db(), 1, 1, "00012/25");
  documentLine(db(), 1, 1, "00003/26");
  documentLine(db(), 4, 1, "00009/26");   // another store, the same sequence
  documentLine(db(), 1, 41, "00070/26");  // another kind
  EXPECT_EQ(proposeDocumentNumber(db(), 1, k2026).value, "00013/26");  // by value: 12 beats 9
  documentLine(db(), 2, 1, "00050/26");
  EXPECT_EQ(proposeDocumentNumber(db(), 1, k2026).value, "00051/26");
  EXPECT_EQ(proposeDocumentNumber(db(), 41, k2026).value, "00071/26");
  EXPECT_EQ(heldByAnotherStore(db(), 1, 1, "00050/26").value, true);
  EXPECT_EQ(heldByAnotherStore(db(), 2, 1, "00050/26").value, false);  // its own store's
  EXPECT_EQ(heldByAnotherStore(db(), 1, 41, "00050/26").value, false);  // another kind
  documentLine(db(), 3, 2, "1500");
  EXPECT_EQ(proposeDocumentNumber(db(), 2, k2026, DocNumbering::PlainAfterAnyNumber).value, "1501");
  // A number of the five-digit form goes on from its leading digits.
  documentLine(db(), 4, 3, "00001/26");
  EXPECT_EQ(proposeDocumentNumber(db(), 3, k2026, DocNumbering::PlainAfterAnyNumber).value, "2");
  documentLine(db(), 5, 3, "2");
  EXPECT_EQ(proposeDocumentNumber(db(), 3, k2026, DocNumbering::PlainAfterAnyNumber).value, "3");
  documentLine(db(), 6, 6, "00001/26");
  EXPECT_EQ(proposeDocumentNumber(db(), 6, k2026, DocNumbering::PlainAfterLongNumber).value, "00002/26");

  // After the counter wrapped, the proposal is 00000 again and again; the
  // take skips the numbers in use in any store, so that no two documents
  // of the kind share one.
  documentLine(db(), 5, 5, "99999/26");
  documentLine(db(), 5, 5, "00000/26");
  documentLine(db(), 6, 5, "00001/26");
  EXPECT_EQ(proposeDocumentNumber(db(), 5, k2026).value, "00000/26");
  Transaction writer(db(), TxMode::Immediate);
  EXPECT_EQ(takeDocumentNumber(db(), 5, k2026).value, "00002/26");
  EXPECT_EQ(takeDocumentNumber(db(), 1, k2026).value, "00051/26");

  if (dxtest::onServer()) return;  // the plan of the file engine
  QString p = plan(documentScope(1, 1), Read::LeadingDigits);
  EXPECT_TRUE(p.contains("ix_dMater_broj")) << p.toStdString();
  EXPECT_FALSE(p.contains("TEMP B-TREE")) << p.toStdString();
  p = plan(kindScope(1), Read::LeadingDigits);
  EXPECT_TRUE(p.contains("ix_dMater_vid_num")) << p.toStdString();
  EXPECT_FALSE(p.contains("TEMP B-TREE")) << p.toStdString();
}

// The transfers of both windows post as "PREN" under their number's value:
// each counter passes over the values the other kind's documents (in any
// store) and the journals of the kind hold; other kinds keep to their own.
TEST_F(NumberingTest, TransferCountersPassOverTheValuesTheirSharedJournalHolds) {
  const QDate k2026(2026, 5, 4);
  EXPECT_EQ(proposeTransferNumber(db(), 22, 45, k2026).value, "20001/26");
  documentLine(db(), 22, 46, "20001/26");
  documentLine(db(), 2, 46, "20002/26");
  exec(db(), "INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES ('PREN', 20003, 1), ('PREN', 20005, 1)");
  EXPECT_EQ(proposeTransferNumber(db(), 22, 45, k2026).value, "20004/26");
  EXPECT_EQ(proposeTransferNumber(db(), 22, 46, k2026).value, "20004/26");
  documentLine(db(), 22, 45, "20004/26");
  EXPECT_EQ(proposeTransferNumber(db(), 22, 46, k2026).value, "20006/26");
  EXPECT_EQ(proposeTransferNumber(db(), 12, 44, k2026).value, "20001/26");  // a requisition shares nothing
  // A long run of values held: found a few reads at a time.
  for (int n = 20006; n < 20300; ++n) documentLine(db(), 2, 46, QString("%1/26").arg(n));
  EXPECT_EQ(firstFreeJournalValue(db(), transferJournal(), 20001).value, 20300);
  Transaction writer(db(), TxMode::Immediate);
  EXPECT_EQ(takeTransferNumber(db(), 22, 45, k2026).value, "20300/26");

  // The read of a range of values goes by the index of the values.
  if (dxtest::onServer()) return;  // the plan of the file engine
  QSqlQuery q = exec(db(), "EXPLAIN QUERY PLAN " + sharedJournalValuesSql(db()), {45, 20001, 20065});
  QStringList steps;
  while (q.next()) steps << q.value(3).toString();
  EXPECT_TRUE(steps.join(" | ").contains("ix_dMater_vid_num")) << steps.join(" | ").toStdString();
}

// Two stations, each on its own connection to the one company file, save
// journals and documents as fast as they can; no number is given twice.
TEST_F(NumberingTest, TwoStationsRacingNeverGetOneNumber) {
  exec(db(), "PRAGMA journal_mode=WAL");
  constexpr int kRounds = 120;
  std::atomic<int> failures{0};
  std::vector<std::string> errors[2];
  auto station = [&](int no) {
    const QString name = QString("station_%1").arg(no);
    {
      if (!openDatabase(name, path).ok) {
        ++failures;
        return;
      }
      const QSqlDatabase d = QSqlDatabase::database(name, false);
      for (int i = 0; i < kRounds; ++i) {
        const Result r = inTransaction(d, TxMode::Immediate, [&]() -> Result {
          const ResultOf<qint64> broj = takeJournalNumber(d, "FIN");
          if (!broj) return broj;
          for (int line = 1; line <= 2; ++line) {
            QSqlQuery q(d);
            if (Result w = run(q, "INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalOpis) VALUES (?, ?, ?, ?)",
                               {"FIN", broj.value, line, name});
                !w)
              return w;
          }
          const ResultOf<QString> dok = takeDocumentNumber(d, 1, k2026);
          if (!dok) return dok;
          QSqlQuery q(d);
          return run(q, "INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka) VALUES (1, 1, ?, 1)",
                     {dok.value});
        });
        if (!r.isOk()) {
          ++failures;
          errors[no].push_back((r.errorText() + r.message()).toStdString());
        }
      }
    }
    closeDatabase(name);
  };
  std::thread a(station, 0), b(station, 1);
  a.join();
  b.join();
  EXPECT_EQ(failures.load(), 0) << (errors[0].empty() ? "" : errors[0].front())
                                << (errors[1].empty() ? "" : errors[1].front());

  // Every journal number once, with its two lines from one station.
  QSqlQuery q = exec(db(), "SELECT nalBroj, COUNT(*), COUNT(DISTINCT nalOpis) FROM dNalog WHERE nalVid = 'FIN' "
                           "GROUP BY nalBroj ORDER BY nalBroj");
  int expected = 1;
  while (q.next()) {
    EXPECT_EQ(q.value(0).toInt(), expected++);
    EXPECT_EQ(q.value(1).toInt(), 2);
    EXPECT_EQ(q.value(2).toInt(), 1);
  }
  EXPECT_EQ(expected - 1, 2 * kRounds);
  std::set<QString> documents;
  QSqlQuery d = exec(db(), "SELECT matBrojDok FROM dMater");
  while (d.next()) EXPECT_TRUE(documents.insert(d.value(0).toString()).second) << d.value(0).toString().toStdString();
  EXPECT_EQ(documents.size(), size_t(2 * kRounds));
  EXPECT_EQ(*documents.rbegin(), fiveDigitsYear(2 * kRounds, k2026));
}

}  // namespace
