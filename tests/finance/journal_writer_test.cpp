#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <cstdio>
#include <libpq-fe.h>

#include "common/core/doc/document.h"
#include "common/core/db/dialect.h"
#include "common/core/db/transaction.h"
#include <functional>
#include "finance/core/journal_maintenance.h"
#include "finance_fixture.h"
#include "server_trace.h"

using namespace dx;
using namespace dx::finance;
using finance_test::FinanceTest;

namespace {

class JournalWriterTest : public FinanceTest {
 protected:
  void SetUp() override {
    FinanceTest::SetUp();
    // The accounts the journals of these tests name, the balancing ones too.
    for (const char* k : {"1", "10000", "10200", "12000", "22000", "23000", "74000", "76904", "46903"})
      sql("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, ?, -1)", {k, QString("Konto ") + k});
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (245, 'Partner 245')");
    sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (50, 'Edinica 50'), (99998, 'Edinica 99998')");
  }
};

TEST_F(JournalWriterTest, LevelsGateEachWrite) {
  Journal j{"F", 0, QDate(2013, 3, 5), {line("10000", 100), line("22000", -100)}};
  struct Case {
    int level;
    bool post, add, change, remove, unpost;
  };
  const Case cases[] = {{1, false, false, false, false, false},
                        {2, true, true, false, false, false},
                        {3, true, true, true, true, false},
                        {4, true, true, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    sql("DELETE FROM dNalog");
    ResultOf<Posted> p = postJournal(db(), access(c.level), j);
    EXPECT_EQ(p.isOk(), c.post);
    if (!c.post) {
      EXPECT_TRUE(p.refusedBecause(JournalRefusal::NoRight));
      EXPECT_EQ(p.message(), kMsgNoRightWrite);
      EXPECT_EQ(count(), 0);
      ASSERT_TRUE(postJournal(db(), access(4), j).isOk());
    }
    ResultOf<JournalLine> a = addLine(db(), access(c.level), "F", 1, line("10000", 5), kNoWindow);
    EXPECT_EQ(a.isOk(), c.add);
    ResultOf<std::vector<JournalLine>> lines = readJournal(db(), "F", 1);
    ASSERT_TRUE(lines.isOk());
    const JournalLine first = lines.value.back();  // line 1
    JournalLine changed = first;
    changed.opis = "izmeneto";
    Result ch = changeLine(db(), access(c.level), "F", 1, first, changed, kNoWindow);
    EXPECT_EQ(ch.isOk(), c.change);
    if (!c.change) EXPECT_EQ(ch.message(), kMsgNoRightChange);
    const JournalLine current = ch.isOk() ? changed : first;
    EXPECT_EQ(deleteLine(db(), access(c.level), "F", 1, current, kNoWindow).isOk(), c.remove);
    ResultOf<int> u = unpostJournal(db(), access(c.level), "F", 1);
    EXPECT_EQ(u.isOk(), c.unpost);
    if (c.unpost) EXPECT_EQ(count("nalVid = 'F'"), 0);
  }
}

TEST_F(JournalWriterTest, PostTakesNumbersAndRefusesAPostedJournal) {
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto) VALUES ('F', 40, 1, '2013-03-01', '1')");
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto) VALUES (' PS', 90, 1, '2013-03-01', '1')");
  Journal j{"F", 0, QDate(2013, 3, 5), {line("10000", 100), line("22000", -100)}};
  ResultOf<Posted> p = postJournal(db(), access(2), j);
  ASSERT_TRUE(p.isOk()) << p.message().toStdString() << p.errorText().toStdString();
  EXPECT_EQ(p.value.broj, 41);  // highest of the kind plus 1; " PS" is another kind
  EXPECT_EQ(p.value.lines, 2);
  EXPECT_EQ(p.value.dolzi, Money::fromDenars(100));
  EXPECT_EQ(joined("SELECT nalStavka FROM dNalog WHERE nalVid = 'F' AND nalBroj = 41 ORDER BY nalStavka"), "1,2");

  ResultOf<bool> posted = isPosted(db(), "F", 41);
  ASSERT_TRUE(posted.isOk());
  EXPECT_TRUE(posted.value);
  // A kind given with trailing blanks is the kind as stored; its leading
  // blanks count.
  EXPECT_TRUE(isPosted(db(), "F  ", 41).value);
  EXPECT_FALSE(isPosted(db(), " F", 41).value);
  EXPECT_FALSE(isPosted(db(), "F", 42).value);

  j.broj = 41;
  ResultOf<Posted> again = postJournal(db(), access(2), j);
  EXPECT_TRUE(again.refusedBecause(JournalRefusal::Posted));
  EXPECT_EQ(again.message(), kMsgPosted);
  EXPECT_EQ(count("nalVid = 'F' AND nalBroj = 41"), 2);

  j.broj = 7;  // a number the caller chooses
  ASSERT_TRUE(postJournal(db(), access(2), j).isOk());
  EXPECT_EQ(count("nalVid = 'F' AND nalBroj = 7"), 2);

  // A kind given with trailing blanks is written, numbered, read and
  // un-posted as the kind without them.
  const ResultOf<Posted> padded =
      postJournal(db(), access(2), Journal{"F  ", 0, QDate(2013, 3, 5), {line("10000", 100), line("22000", -100)}});
  ASSERT_TRUE(padded.isOk());
  EXPECT_EQ(padded.value.vid, "F");
  EXPECT_EQ(padded.value.broj, 42);
  EXPECT_EQ(count("nalVid = 'F' AND nalBroj = 42"), 2);
  EXPECT_EQ(readJournal(db(), "F ", 42).value.size(), 2u);
  EXPECT_EQ(unpostJournal(db(), access(4), "F    ", 42).value, 2);

  // Nothing to post takes no number.
  ResultOf<Posted> none = postJournal(db(), access(2), Journal{"F", 0, QDate(2013, 3, 5), {}});
  ASSERT_TRUE(none.isOk());
  EXPECT_EQ(none.value.lines, 0);
  EXPECT_EQ(count("nalVid = 'F'"), 5);
}

TEST_F(JournalWriterTest, LocksRefuseJournalAndDocumentDatesOldAndNew) {
  lock(2013, 2);
  // Posting: the journal date and a line's document date.
  Journal j{"F", 0, QDate(2013, 2, 10), {line("10000", 100, QDate())}};
  const PostingRules oneLine{Rounding::None, std::nullopt};  // no balancing line beside it
  ResultOf<Posted> p = postJournal(db(), access(4), j, oneLine);
  EXPECT_TRUE(p.refusedBecause(JournalRefusal::PeriodLocked));
  EXPECT_EQ(p.message(), "Toj Period ( Mesec/Godina ) e zabranet za knizenje !!!");
  j.datum = QDate(2013, 3, 1);
  j.lines[0].datIzd = QDate(2013, 2, 28);
  EXPECT_TRUE(postJournal(db(), access(4), j, oneLine).refusedBecause(JournalRefusal::PeriodLocked));
  j.lines[0].datDos = QDate(2013, 2, 28);  // the due date is not tested
  j.lines[0].datIzd = QDate(2013, 3, 1);
  ASSERT_TRUE(postJournal(db(), access(4), j, oneLine).isOk());
  EXPECT_EQ(count(), 1);

  // Lines: add into a locked month, change into and out of one, delete one.
  EXPECT_TRUE(addLine(db(), access(4), "F", 1, line("1", 5, QDate(2013, 2, 3)), kNoWindow).refusedBecause(JournalRefusal::PeriodLocked));
  std::vector<JournalLine> lines = readJournal(db(), "F", 1).value;
  ASSERT_EQ(lines.size(), 1u);
  JournalLine moved = lines[0];
  moved.datIzd = QDate(2013, 2, 1);
  EXPECT_TRUE(changeLine(db(), access(4), "F", 1, lines[0], moved, kNoWindow).refusedBecause(JournalRefusal::PeriodLocked));
  sql("UPDATE dNalog SET nalDatIzd = '2013-02-01'");  // a line that got into a locked month
  lines = readJournal(db(), "F", 1).value;
  JournalLine back = lines[0];
  back.datIzd = QDate(2013, 3, 1);
  EXPECT_TRUE(changeLine(db(), access(4), "F", 1, lines[0], back, kNoWindow).refusedBecause(JournalRefusal::PeriodLocked));
  EXPECT_TRUE(deleteLine(db(), access(4), "F", 1, lines[0], kNoWindow).refusedBecause(JournalRefusal::PeriodLocked));
  ResultOf<int> u = unpostJournal(db(), access(4), "F", 1);
  EXPECT_TRUE(u.refusedBecause(JournalRefusal::PeriodLocked));
  EXPECT_EQ(u.message(), "Toj Period ( Mesec/Godina ) e zabranet za promeni / brisenje !!!");
  EXPECT_EQ(count(), 1);
}

TEST_F(JournalWriterTest, RoundingAndBalancingSwitches) {
  auto amounts = [](const std::vector<JournalLine>& ls) {
    QStringList out;
    for (const JournalLine& l : ls)
      out << QString("%1 %2:%3/%4 %5")
                 .arg(l.stavka)
                 .arg(l.konto)
                 .arg(QString::number(l.dolzi.raw()), QString::number(l.pobaruva.raw()), l.opis);
    return out.join("; ");
  };
  Journal j{"5", 3, QDate(2013, 3, 5), {}};
  JournalLine a = line("12000", 0);
  a.dolzi = Money::fromRaw(1000'5000);  // 1000.50
  JournalLine b = line("74000", 0);
  b.pobaruva = Money::fromRaw(800'4999);  // 800.4999
  JournalLine c = line("23000", 0);
  c.pobaruva = Money::fromRaw(199'4000);  // 199.40
  j.lines = {a, b, c};

  // Balancing turned off: the lines as given, or rounded, apart as they are.
  EXPECT_EQ(amounts(applyRules(j, {Rounding::None, std::nullopt})),
            "1 12000:10005000/0 ; 2 74000:0/8004999 ; 3 23000:0/1994000 ");
  EXPECT_EQ(amounts(applyRules(j, {Rounding::WholeDenars, std::nullopt})),
            "1 12000:10010000/0 ; 2 74000:0/8000000 ; 3 23000:0/1990000 ");
  // The rules balance by default: the lines as given leave 0.6001 over.
  EXPECT_EQ(amounts(applyRules(j, {})),
            "1 12000:10005000/0 ; 2 74000:0/8004999 ; 3 23000:0/1994000 ; 4 76904:0/6001 Usloglasuvawe nalog");
  // Rounded, the debits exceed the credits by 2: a credit on 76904.
  const std::string roundedUp =
      "1 12000:10010000/0 ; 2 74000:0/8000000 ; 3 23000:0/1990000 ; 4 76904:0/20000 Usloglasuvawe nalog";
  EXPECT_EQ(amounts(applyRules(j, {Rounding::WholeDenars, Balancing{}})).toStdString(), roundedUp);
  EXPECT_EQ(amounts(applyRules(j, {.rounding = Rounding::WholeDenars})).toStdString(), roundedUp);
  // Credits above debits: a debit on 46903 with the caller's text.
  j.lines[0].dolzi = Money::fromDenars(990);
  Balancing bal;
  bal.debitText = "razlika";
  bal.debitDocument = "00012/13";
  bal.patnik = 50;
  const std::vector<JournalLine> out = applyRules(j, {Rounding::WholeDenars, bal});
  EXPECT_EQ(amounts(out), "1 12000:9900000/0 ; 2 74000:0/8000000 ; 3 23000:0/1990000 ; 4 46903:90000/0 razlika");
  EXPECT_EQ(out.back().dokument, "00012/13");
  EXPECT_EQ(out.back().patnik, 50);
  EXPECT_EQ(out.back().partner, 1);
  // Balanced: exactly the lines given, by default too.
  j.lines[0].dolzi = Money::fromDenars(999);
  EXPECT_EQ(applyRules(j, {Rounding::WholeDenars, Balancing{}}).size(), 3u);
  EXPECT_EQ(applyRules(j, {.rounding = Rounding::WholeDenars}), applyRules(j, {Rounding::WholeDenars, std::nullopt}));

  j.lines[0].dolzi = Money::fromDenars(990);
  ResultOf<Posted> p = postJournal(db(), access(2), j, {Rounding::WholeDenars, bal});
  ASSERT_TRUE(p.isOk());
  EXPECT_EQ(p.value.dolzi, p.value.pobaruva);
  EXPECT_EQ(scalar("SELECT SUM(nalDolzi) - SUM(nalPobaruva) FROM dNalog").toLongLong(), 0);
}

TEST_F(JournalWriterTest, CallersTransactionHoldsOrRollsBackThePosting) {
  Journal j{"F", 0, QDate(2013, 3, 5), {line("10000", 100), line("22000", -100)}};
  {
    // The caller's other write fails after the posting: nothing stays.
    Result r = inTransaction(db(), TxMode::Immediate, [&]() -> Result {
      ResultOf<Posted> p = postJournal(db(), access(2), j);
      if (!p) return p;
      EXPECT_EQ(count(), 2);  // visible inside the caller's transaction
      return Result::refused("drugo ne uspea");
    });
    EXPECT_TRUE(r.isRefused());
    EXPECT_EQ(count(), 0);
  }
  {
    // A failing line inside the posting undoes its earlier lines.
    Journal bad = j;
    bad.broj = 5;
    bad.lines[0].stavka = 1;
    bad.lines[1].stavka = 1;  // the same line number twice breaks the key
    ResultOf<Posted> p = postJournal(db(), access(2), bad);
    EXPECT_TRUE(p.isDbError());
    EXPECT_EQ(count(), 0);
  }
  ResultOf<Posted> ok = postJournal(db(), access(2), j);
  ASSERT_TRUE(ok.isOk());
  EXPECT_EQ(ok.value.broj, 1);  // the rolled-back number is taken again
}

// The kept sums per account, kind and day, and the same worked out from
// the lines, a row each.
QStringList keptByDay(const QString& sql) {
  QSqlQuery q = dx::exec(dx::bazaFirma(), sql);
  EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
  QStringList out;
  while (q.next())
    out << QString("%1 %2 %3: %4 %5 %6 %7")
               .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString())
               .arg(q.value(3).toLongLong())
               .arg(q.value(4).toLongLong())
               .arg(q.value(5).toLongLong())
               .arg(q.value(6).toLongLong());
  return out;
}
QStringList keptByDay() {
  return keptByDay("SELECT nzKonto, nzVid, nzDatum, nzBroj, nzIzvan, nzDolzi, nzPobaruva FROM dNalogZbir "
                  "ORDER BY nzKonto, nzVid, nzDatum");
}
QStringList linesByDay() {
  return keptByDay("SELECT nalKonto, nalVid, nalDatum, COUNT(*), 0, SUM(nalDolzi), SUM(nalPobaruva) FROM dNalog "
                  "GROUP BY nalKonto, nalVid, nalDatum ORDER BY nalKonto, nalVid, nalDatum");
}

// A generated journal of many lines (a year's closing, an opening
// carry-over) goes in statements of many lines and several requests: it is
// still written whole, exactly as given, or not at all, and so are the sums
// the database keeps of its lines per account, kind and day.
TEST_F(JournalWriterTest, AJournalOfManyLinesIsWrittenWholeOrNotAtAll) {
  constexpr int kLines = 17001;  // more than one request of statements
  Journal j{"ZAV", 1, QDate(2013, 12, 31), {}};
  for (int i = 0; i < kLines; ++i) {
    JournalLine l = line(i % 2 ? "12000" : (i % 4 ? "74000" : "10000"), i % 2 ? 1 + i : -(2 + i),
                         QDate(2013, 12, 29 + i % 3));
    l.partner = i % 3 ? 245 : 1;
    l.patnik = i % 5 ? 0 : 50;
    l.dokument = QString("D-%1").arg(i);
    l.opis = QString("Stavka %1").arg(i);
    j.lines.push_back(l);
  }
  const PostingRules rules;  // balanced on 76904 / 46903
  const std::vector<JournalLine> expected = applyRules(j, rules);
  const auto cacheSize = [] { return scalar("PRAGMA cache_size"); };
  const QVariant cacheBefore = Dialect::of(db()).isServer() ? QVariant() : cacheSize();
  // A journal of the same kind before it: the large one adds to its kept
  // rows and counts none of its lines again.
  const Journal small{"ZAV", 900, QDate(2013, 12, 31), {line("12000", 7, QDate(2013, 12, 31)), line("74000", -7, QDate(2013, 12, 31))}};
  ASSERT_TRUE(postJournal(db(), access(2), small).isOk());
  const QStringList keptBefore = keptByDay();
  ASSERT_EQ(keptBefore.size(), 2);

  struct Case {
    const char* name;
    bool inCallers;  // inside a transaction of the caller's, with a write of its own before
  };
  for (const Case& c : {Case{"own transaction", false}, Case{"caller's transaction", true}}) {
    SCOPED_TRACE(c.name);
    // The last line takes the number of the first: the key breaks in the
    // last statement, after thousands of lines went in.
    Journal bad = j;
    for (size_t i = 0; i < bad.lines.size(); ++i) bad.lines[i].stavka = static_cast<qint64>(i) + 1;
    bad.lines.back().stavka = 1;
    ResultOf<Posted> p;
    const Result outer = inTransaction(db(), TxMode::Immediate, [&]() -> Result {
      if (!c.inCallers) return Result::ok();
      sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2011, 1)");
      p = postJournal(db(), access(2), bad, rules);
      EXPECT_TRUE(p.isDbError());
      EXPECT_EQ(count("nalBroj = 1"), 0);  // the posting's own lines are undone at once
      EXPECT_EQ(keptByDay(), keptBefore);
      return Result::ok();    // the caller goes on and commits its own write
    });
    ASSERT_TRUE(outer.isOk());
    if (!c.inCallers) {
      p = postJournal(db(), access(2), bad, rules);
      EXPECT_TRUE(p.isDbError());
    }
    EXPECT_EQ(count("nalBroj = 1"), 0);
    EXPECT_EQ(keptByDay(), keptBefore);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM dZabrana WHERE zabGodina = 2011").toInt(), c.inCallers ? 1 : 0);
    sql("DELETE FROM dZabrana");
  }

  ResultOf<Posted> ok = postJournal(db(), access(2), j, rules);
  ASSERT_TRUE(ok.isOk()) << ok.message().toStdString();
  EXPECT_EQ(ok.value.lines, static_cast<int>(expected.size()));
  EXPECT_EQ(ok.value.dolzi, ok.value.pobaruva);
  ResultOf<std::vector<JournalLine>> back = readJournal(db(), "ZAV", 1);
  ASSERT_TRUE(back.isOk());
  std::vector<JournalLine> stored = back.value;
  std::reverse(stored.begin(), stored.end());
  EXPECT_TRUE(stored == expected);
  if (!Dialect::of(db()).isServer()) EXPECT_EQ(cacheSize(), cacheBefore);
  EXPECT_GE(keptByDay().size(), 9);  // three accounts on three days, the balancing lines too
  EXPECT_EQ(keptByDay(), linesByDay());
  // The lines written after it are kept line by line again.
  Journal after = small;
  after.broj = 901;
  ASSERT_TRUE(postJournal(db(), access(2), after).isOk());
  EXPECT_EQ(keptByDay(), linesByDay());

  // A locked month refuses the whole journal before a line is written.
  lock(2013, 12);
  Journal again = j;
  again.broj = 2;
  EXPECT_TRUE(postJournal(db(), access(2), again, rules).refusedBecause(JournalRefusal::PeriodLocked));
  EXPECT_EQ(count("nalBroj = 2"), 0);
}

// An account given with trailing blanks ("40000 " of a padded source) is
// stored as the account, by every write: a journal posted (a few lines and
// a generated one of thousands), a line added and a line changed.
TEST_F(JournalWriterTest, EveryWriteStoresTheAccountWithoutTrailingBlanks) {
  ASSERT_TRUE(postJournal(db(), access(2), Journal{"F", 1, QDate(2013, 3, 5),
                                                   {line("10000 ", 5), line("74000   ", -5)}})
                  .isOk());
  Journal large{"ZAV", 2, QDate(2013, 12, 31), {}};
  for (int i = 0; i < 4100; ++i) large.lines.push_back(line(i % 2 ? "12000  " : "22000 ", i % 2 ? 3 : -3));
  ASSERT_TRUE(postJournal(db(), access(2), large).isOk());
  ResultOf<JournalLine> added = addLine(db(), access(4), "F", 3, line("23000 ", 1), kNoWindow);
  ASSERT_TRUE(added.isOk()) << added.message().toStdString();
  EXPECT_EQ(added.value.konto, "23000");
  JournalLine changed = added.value;
  changed.konto = "10200    ";
  ASSERT_TRUE(changeLine(db(), access(4), "F", 3, added.value, changed, kNoWindow).isOk());
  EXPECT_EQ(count("nalKonto <> RTRIM(nalKonto)"), 0);
  EXPECT_EQ(joined("SELECT DISTINCT nalKonto FROM dNalog ORDER BY nalKonto"), "10000,10200,12000,22000,74000");
}

TEST_F(JournalWriterTest, LineNumbersAfterAddChangeAndDelete) {
  ResultOf<JournalLine> a = addLine(db(), access(4), "F", 9, line("10000", 1), kNoWindow);
  ASSERT_TRUE(a.isOk());
  EXPECT_EQ(a.value.stavka, 1);
  EXPECT_EQ(a.value.datIzd, QDate(2013, 3, 5));  // empty dates take the journal date
  JournalLine l = line("10000", 2);
  l.stavka = 5;
  EXPECT_EQ(addLine(db(), access(4), "F", 9, l, kNoWindow).value.stavka, 5);  // a free number is kept
  l.stavka = 1;  // taken by another station in between: after the highest
  EXPECT_EQ(addLine(db(), access(4), "F", 9, l, kNoWindow).value.stavka, 6);

  std::vector<JournalLine> lines = readJournal(db(), "F", 9).value;
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines.front().stavka, 6);  // highest first
  // Deleting a line leaves a gap; no renumbering.
  ASSERT_TRUE(deleteLine(db(), access(4), "F", 9, lines[1], kNoWindow).isOk());
  EXPECT_EQ(joined("SELECT nalStavka FROM dNalog ORDER BY nalStavka"),
            "1,6");
  // A change may move the line to a free number, not onto another line.
  JournalLine moved = lines[0];
  moved.stavka = 1;
  EXPECT_EQ(changeLine(db(), access(4), "F", 9, lines[0], moved, kNoWindow).message(), kMsgLineNumberTaken);
  moved.stavka = 3;
  ASSERT_TRUE(changeLine(db(), access(4), "F", 9, lines[0], moved, kNoWindow).isOk());
  EXPECT_EQ(count("nalStavka = 3"), 1);
  EXPECT_EQ(count("nalStavka = 6"), 0);
}

TEST_F(JournalWriterTest, ChangeAndDeleteRefuseALineChangedElsewhere) {
  ASSERT_TRUE(addLine(db(), access(4), "F", 1, line("10000", 100), kNoWindow).isOk());
  const JournalLine read = readJournal(db(), "F", 1).value.at(0);
  sql("UPDATE dNalog SET nalDolzi = ?", {Money::fromDenars(200).toDb()});  // another station
  JournalLine mine = read;
  mine.opis = "moe";
  Result ch = changeLine(db(), access(4), "F", 1, read, mine, kNoWindow);
  EXPECT_TRUE(ch.refusedBecause(JournalRefusal::ChangedElsewhere));
  EXPECT_TRUE(deleteLine(db(), access(4), "F", 1, read, kNoWindow).refusedBecause(JournalRefusal::ChangedElsewhere));
  EXPECT_EQ(scalar("SELECT nalDolzi FROM dNalog").toLongLong(), Money::fromDenars(200).raw());
  sql("DELETE FROM dNalog");
  EXPECT_TRUE(changeLine(db(), access(4), "F", 1, read, mine, kNoWindow).refusedBecause(JournalRefusal::ChangedElsewhere));
  EXPECT_EQ(count(), 0);  // a change never adds the line back
}

TEST_F(JournalWriterTest, ColumnsRoundTripAsWritten) {
  JournalLine l;
  l.stavka = 3;
  l.datum = QDate(2013, 3, 5);
  l.konto = "10200";
  l.partner = 245;
  l.patnik = 99998;
  l.dokument = "F-0012";
  l.opis = QString(50, 'x');
  l.datIzd = QDate(2013, 3, 1);
  l.datDos = QDate(2013, 4, 1);
  l.pobaruva = Money::fromRaw(123'4567);
  l.deviza = "EUR";
  l.devPobaruva = Money::fromRaw(2'0100);
  ASSERT_TRUE(addLine(db(), access(2), " PS", 2, l, kNoWindow).isOk());
  const std::vector<JournalLine> back = readJournal(db(), " PS", 2).value;
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0], l);
  EXPECT_TRUE(readJournal(db(), "PS", 2).value.empty());
}

// A line whose account, partner or business unit has no row is refused with
// its message and nothing is written (partner 1 and unit 0 mean none); so
// are dates outside the years of the books and amounts beyond the range of
// money, the balancing line of sums beyond it too.
TEST_F(JournalWriterTest, CodesDatesAndAmountsTheBooksCannotHold) {
  struct Case {
    const char* what;
    std::function<void(JournalLine&)> spoil;
    QString message;
  };
  const Case cases[] = {
      {"account", [](JournalLine& l) { l.konto = "99999"; }, "Kontoto 99999 ne postoi vo kontniot plan !!!"},
      {"partner", [](JournalLine& l) { l.partner = 77; },
       "Delovniot partner 77 ne postoi vo sifrarnikot na delovni partneri !!!"},
      {"unit", [](JournalLine& l) { l.patnik = 3; },
       "Delovnata edinica 3 ne postoi vo sifrarnikot na delovni edinici !!!"},
      {"date", [](JournalLine& l) { l.datum = QDate(1899, 12, 31); }, kMsgNoDate},
      {"document date", [](JournalLine& l) { l.datIzd = QDate(2101, 1, 1); }, QString(kMsgBadLineDate) + "01-01-2101"},
      {"amount", [](JournalLine& l) { l.dolzi = Money::fromDenars(Money::kMaxDenars) + Money::fromDenars(1); },
       QString(doc::kMsgAmountOverflow).arg("900,000,000,000,000.00")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JournalLine bad = line("10000", 100);
    c.spoil(bad);
    ResultOf<JournalLine> a = addLine(db(), access(4), "F", 1, bad, kNoWindow);
    EXPECT_TRUE(a.isRefused());
    EXPECT_EQ(a.message(), c.message);
    Journal j{"F", 0, QDate(2013, 3, 5), {bad, line("22000", -100)}};
    ResultOf<Posted> p = postJournal(db(), access(4), j);
    EXPECT_EQ(p.message(), c.message);
    EXPECT_EQ(count(), 0);
  }
  // The names of "none" need no rows.
  JournalLine none = line("10000", 100);
  none.partner = 1;
  none.patnik = 0;
  EXPECT_TRUE(addLine(db(), access(4), "F", 1, none, kNoWindow).isOk());
  // Two lines of 500,000,000,000,000 each are money; their balancing line is not.
  Journal big{"F", 0, QDate(2013, 3, 5), {line("10000", 500'000'000'000'000), line("12000", 500'000'000'000'000)}};
  ResultOf<Posted> p = postJournal(db(), access(4), big, {Rounding::None, Balancing{}});
  EXPECT_TRUE(p.refusedBecause(JournalRefusal::Invalid));
  EXPECT_EQ(count(), 1);
}

// A journal of thousands of partners (a year's closing, an opening
// carry-over): their lookup is not one statement of as many values, and a
// partner without its row is still named, wherever it stands.
TEST_F(JournalWriterTest, ThousandsOfPartnersAreLookedUpAndTheMissingOneNamed) {
  constexpr int kPartners = 3000;
  {
    Transaction tx(db(), TxMode::Immediate);
    for (int p = 1000; p < 1000 + kPartners; ++p) sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (?, 'P')", {p});
    ASSERT_TRUE(tx.commit());
  }
  Journal j{"ZAV", 1, QDate(2013, 12, 31), {}};
  for (int p = 1000; p < 1000 + kPartners; ++p) {
    JournalLine l = line(p % 2 ? "12000" : "22000", p % 2 ? 100 : -100);
    l.partner = p;
    j.lines.push_back(l);
  }
  for (const int missing : {1000, 2500, 1000 + kPartners - 1}) {
    SCOPED_TRACE(missing);
    sql("DELETE FROM dDobkup WHERE dobKluc = ?", {missing});
    const ResultOf<Posted> p = postJournal(db(), access(2), j);
    EXPECT_TRUE(p.isRefused());
    EXPECT_EQ(p.message(), QString("Delovniot partner %1 ne postoi vo sifrarnikot na delovni partneri !!!").arg(missing));
    EXPECT_EQ(count(), 0);
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (?, 'P')", {missing});
  }
  const ResultOf<Posted> p = postJournal(db(), access(2), j);
  ASSERT_TRUE(p.isOk()) << p.message().toStdString() << p.errorText().toStdString();
  EXPECT_EQ(count(), kPartners);
}

// Each write names the journal as its window read it.  Once another station
// has deleted the journal or moved its date, every write is refused as the
// document changed and writes nothing; a line added meanwhile refuses only
// the writes of the whole journal (its delete, its new date), which read it
// counted.  Read afresh, the journal takes the write.
TEST_F(JournalWriterTest, AWriteIsRefusedOnceTheJournalNoLongerStandsAsRead) {
  enum class Other { Deleted, Redated, LineAdded };
  enum class Write { Add, Change, Delete, DeleteJournal, Redate };
  struct Case {
    Other other;
    Write write;
    bool refused;
  };
  const Case cases[] = {
      {Other::Deleted, Write::Add, true},         {Other::Deleted, Write::Change, true},
      {Other::Deleted, Write::Delete, true},      {Other::Deleted, Write::DeleteJournal, true},
      {Other::Deleted, Write::Redate, true},      {Other::Redated, Write::Add, true},
      {Other::Redated, Write::Change, true},      {Other::Redated, Write::Delete, true},
      {Other::Redated, Write::DeleteJournal, true}, {Other::Redated, Write::Redate, true},
      {Other::LineAdded, Write::Add, false},      {Other::LineAdded, Write::Change, false},
      {Other::LineAdded, Write::Delete, false},   {Other::LineAdded, Write::DeleteJournal, true},
      {Other::LineAdded, Write::Redate, true},
  };
  QSqlDatabase other = anotherStation();
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("other %1, write %2").arg(int(c.other)).arg(int(c.write)).toStdString());
    sql("DELETE FROM dNalog");
    ASSERT_TRUE(postJournal(db(), access(4), {"F", 5, QDate(2013, 3, 5), {line("10000", 100), line("22000", -100)}}));
    const bool whole = c.write == Write::DeleteJournal || c.write == Write::Redate;
    ResultOf<doc::AsRead> read = readJournalAsRead(db(), "F", 5, whole);
    ASSERT_TRUE(read.isOk());
    ASSERT_TRUE(read.value.stored());
    const JournalLine first = readJournal(db(), "F", 5).value.back();
    switch (c.other) {
      case Other::Deleted: ASSERT_EQ(unpostJournal(other, access(4), "F", 5).value, 2); break;
      case Other::Redated: ASSERT_EQ(redateJournal(other, access(4), "F", 5, QDate(2013, 3, 9), kNoWindow).value, 2); break;
      case Other::LineAdded: ASSERT_TRUE(addLine(other, access(4), "F", 5, line("12000", 7), kNoWindow)); break;
    }
    const std::vector<JournalLine> before = readJournal(db(), "F", 5).value;
    JournalLine changed = first;
    changed.opis = "vtora stanica";
    auto write = [&](const doc::AsRead& r) -> Result {
      switch (c.write) {
        case Write::Add: return addLine(db(), access(4), "F", 5, line("12000", 5), r);
        case Write::Change: return changeLine(db(), access(4), "F", 5, first, changed, r);
        case Write::Delete: return deleteLine(db(), access(4), "F", 5, first, r);
        case Write::DeleteJournal: return deleteJournal(db(), access(4), "F", 5, r);
        case Write::Redate: return redateJournal(db(), access(4), "F", 5, QDate(2013, 3, 20), r);
      }
      return Result::ok();
    };
    const Result w = write(read.value);
    if (!c.refused) {
      EXPECT_TRUE(w.isOk()) << w.message().toStdString() << w.errorText().toStdString();
      continue;
    }
    EXPECT_TRUE(w.refusedBecause(doc::DocRefusal::DocumentChanged)) << w.message().toStdString();
    EXPECT_EQ(w.message(), doc::kMsgDocumentChanged);
    EXPECT_EQ(w.icon(), MsgIcon::Critical);
    EXPECT_TRUE(readJournal(db(), "F", 5).value == before);
    // Read again: a journal that is still there takes the write; one deleted
    // is begun again only by a line added to it as read without lines.
    ResultOf<doc::AsRead> again = readJournalAsRead(db(), "F", 5, whole);
    ASSERT_TRUE(again.isOk());
    EXPECT_EQ(again.value.stored(), c.other != Other::Deleted);
    if (c.other == Other::Deleted && c.write != Write::Add) continue;
    if (c.write == Write::Change || c.write == Write::Delete) continue;  // the line as read is gone or moved
    const Result retry = write(again.value);
    EXPECT_TRUE(retry.isOk()) << retry.message().toStdString() << retry.errorText().toStdString();
  }
}

// The journal's record is no default of the line and journal writes: a
// caller names its window's record, or kNoWindow (a run, a carry-over).
template <class Db>
constexpr bool addsWithoutRecord = requires(const Db& db, const Access& a, const JournalLine& l) {
  addLine(db, a, QString(), qint64(1), l);
};
template <class Db>
constexpr bool addsWithAnEmptyRecord = requires(const Db& db, const Access& a, const JournalLine& l) {
  addLine(db, a, QString(), qint64(1), l, {});
};
template <class Db>
constexpr bool changesWithoutRecord = requires(const Db& db, const Access& a, const JournalLine& l) {
  changeLine(db, a, QString(), qint64(1), l, l);
};
template <class Db>
constexpr bool deletesWithoutRecord = requires(const Db& db, const Access& a, const JournalLine& l) {
  deleteLine(db, a, QString(), qint64(1), l);
};
template <class Db>
constexpr bool deletesJournalWithoutRecord = requires(const Db& db, const Access& a) {
  deleteJournal(db, a, QString(), qint64(1));
};
template <class Db>
constexpr bool redatesWithoutRecord = requires(const Db& db, const Access& a) {
  redateJournal(db, a, QString(), qint64(1), QDate());
};
template <class Db>
constexpr bool addsWithoutAWindow = requires(const Db& db, const Access& a, const JournalLine& l) {
  addLine(db, a, QString(), qint64(1), l, kNoWindow);
};
static_assert(!addsWithoutRecord<QSqlDatabase> && !addsWithAnEmptyRecord<QSqlDatabase>);
static_assert(!changesWithoutRecord<QSqlDatabase> && !deletesWithoutRecord<QSqlDatabase>);
static_assert(!deletesJournalWithoutRecord<QSqlDatabase> && !redatesWithoutRecord<QSqlDatabase>);
static_assert(addsWithoutAWindow<QSqlDatabase>);

// A window's record that names no journal (one never read) or another
// journal refuses every write as the document changed, writing nothing;
// kNoWindow writes, the journal read inside the write alone.
TEST_F(JournalWriterTest, AWriteTestsTheRecordItIsGivenOrNamesNoWindow) {
  enum class Write { Add, Change, Delete, DeleteJournal, Redate };
  ResultOf<doc::AsRead> another = readJournalAsRead(db(), "F", 6);
  ASSERT_TRUE(another.isOk());
  const struct {
    const char* name;
    doc::AsRead record;
  } records[] = {{"never read", doc::AsRead{}}, {"of another journal", another.value}};
  for (const Write w : {Write::Add, Write::Change, Write::Delete, Write::DeleteJournal, Write::Redate}) {
    SCOPED_TRACE(int(w));
    sql("DELETE FROM dNalog");
    ASSERT_TRUE(postJournal(db(), access(4), {"F", 5, QDate(2013, 3, 5), {line("10000", 100), line("22000", -100)}}));
    const JournalLine first = readJournal(db(), "F", 5).value.back();
    JournalLine changed = first;
    changed.opis = "promena";
    auto write = [&](const JournalRead& r) -> Result {
      switch (w) {
        case Write::Add: return addLine(db(), access(4), "F", 5, line("12000", 5), r);
        case Write::Change: return changeLine(db(), access(4), "F", 5, first, changed, r);
        case Write::Delete: return deleteLine(db(), access(4), "F", 5, first, r);
        case Write::DeleteJournal: return deleteJournal(db(), access(4), "F", 5, r);
        case Write::Redate: return redateJournal(db(), access(4), "F", 5, QDate(2013, 3, 20), r);
      }
      return Result::ok();
    };
    const std::vector<JournalLine> before = readJournal(db(), "F", 5).value;
    for (const auto& rec : records) {
      SCOPED_TRACE(rec.name);
      const Result r = write(rec.record);
      EXPECT_TRUE(r.refusedBecause(doc::DocRefusal::DocumentChanged)) << r.message().toStdString();
      EXPECT_TRUE(readJournal(db(), "F", 5).value == before);
    }
    // The kind as codes compare: its case and trailing blanks aside.
    ResultOf<doc::AsRead> own = readJournalAsRead(db(), "f ", 5, w == Write::DeleteJournal || w == Write::Redate);
    ASSERT_TRUE(own.isOk());
    EXPECT_TRUE(namesJournal(own.value, "F", 5));
    EXPECT_FALSE(namesJournal(own.value, "F", 6));
    const Result r = write(kNoWindow);
    EXPECT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
    EXPECT_FALSE(readJournal(db(), "F", 5).value == before);
  }
}

}  // namespace

namespace {

// A posting on a server connection the server ended: before the posting, it
// goes through on the connection opened anew; in the middle of it, none of
// its lines is written, the user is told in Macedonian, and the next posting
// goes through.
TEST_F(JournalWriterTest, APostingOnAConnectionTheServerEnded) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files are never opened anew";
  const Journal j{"F", 0, QDate(2013, 3, 5), {line("10000", 100), line("22000", -100)}};
  dxtest::endServerSession(db());
  ResultOf<Posted> p = postJournal(db(), access(2), j);
  ASSERT_TRUE(p.isOk()) << p.errorText().toStdString();
  EXPECT_EQ(count(), 2);

  dxtest::endSessionOnInsert(db(), "cl_end", "dNalog", "NEW.nalStavka = 2");
  ResultOf<Posted> lost = postJournal(db(), access(2), j);
  ASSERT_TRUE(lost.isDbError());
  EXPECT_EQ(lost.errors().front().kind, DbErrorKind::ConnectionLost);
  EXPECT_FALSE(reportResult(lost));
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_TRUE(msgs.shown[0].text.contains(connectionLostHead())) << msgs.shown[0].text.toStdString();
  EXPECT_EQ(Transaction::depth(kBazaFirma), 0);

  EXPECT_EQ(count(), 2);  // nothing of the lost posting, read on the connection opened anew
  dxtest::allowWrites(db(), "cl_end", "dNalog");
  ASSERT_TRUE(postJournal(db(), access(2), j).isOk());
  EXPECT_EQ(joined("SELECT nalBroj FROM dNalog ORDER BY nalBroj, nalStavka"), "1,1,2,2");
}

// One journal line saved on a server is two requests, each answered once:
// the BEGIN with the writer lock, one read of every check (period lock,
// codes, highest line, the number's own row) and the INSERT go together,
// the COMMIT follows their answers; every statement with values runs as
// prepared once for the connection.  Counted in the client library's trace
// of what goes to the server and back.
TEST_F(JournalWriterTest, AJournalLineSaveOnTheServerIsTwoRequests) {
  if (!dxtest::onServer()) GTEST_SKIP() << "round trips are a server's";
  ASSERT_TRUE(postJournal(db(), access(4), {"F", 5, QDate(2013, 3, 5), {line("10000", 100), line("22000", -100)}}));
  JournalLine l = line("12000", 7);
  l.partner = 245;
  l.patnik = 50;
  // The first save prepares the statements the connection keeps.
  const ResultOf<doc::AsRead> read = readJournalAsRead(db(), "F", 5);
  ASSERT_TRUE(read.isOk());
  ASSERT_TRUE(addLine(db(), access(4), "F", 5, l, read.value));

  dxtest::ServerTrace trace(db());
  ResultOf<JournalLine> saved = addLine(db(), access(4), "F", 5, l, read.value);
  ASSERT_TRUE(trace.stop());
  ASSERT_TRUE(saved.isOk()) << saved.message().toStdString() << saved.errorText().toStdString();
  EXPECT_EQ(saved.value.stavka, 4);

  const QStringList& sent = trace.sent();
  EXPECT_EQ(trace.answered(), 2) << trace.sentText();
  ASSERT_GE(sent.size(), 4) << trace.sentText();
  EXPECT_TRUE(sent.front().contains("BEGIN")) << trace.sentText();
  EXPECT_TRUE(sent.join("\n").contains("pg_advisory_xact_lock")) << trace.sentText();
  EXPECT_TRUE(sent.back().contains("COMMIT")) << trace.sentText();
  for (const QString& s : sent) {
    // Nothing parsed again: the check read and the INSERT run by name.
    EXPECT_FALSE(s.contains("EXECUTE") || s.contains("dNalog", Qt::CaseInsensitive)) << trace.sentText();
  }
  EXPECT_EQ(count(), 4);
}

}  // namespace
