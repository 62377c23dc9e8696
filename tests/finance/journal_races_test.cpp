// Two stations on one journal at one moment, each on a thread and a
// connection of its own, through the journal writer's calls the journal
// windows make: the review deletes the journal it shows while the entry
// window adds a line to it or changes one, or while another review gives
// it a new date.  The test program of the sanitizer build runs this file
// too (tests/races), so it needs the core libraries alone.
#include <gtest/gtest.h>

#include <latch>
#include <set>
#include <thread>

#include "common/core/db/db.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "finance/core/journal_maintenance.h"
#include "finance/core/journal_writer.h"
#include "testenv.h"

namespace journal_races_test {

using namespace dx;
using namespace dx::finance;

class JournalRaceTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    path = makeCompany(2013, "nal");
    openSession(path);
    for (const char* k : {"10200", "22000", "12000"}) {
      QSqlQuery q = exec(bazaFirma(), "INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, 'konto', -1)", {k});
      ASSERT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
    }
  }
  static Access full() {
    Access a;
    a.rights.open = a.rights.hasRow = true;
    a.rights.levels[rightsFieldIndex("dozNalozi")] = kLevelDelete;
    return a;
  }
  static JournalLine line(const QString& konto, qint64 dolzi, qint64 pobaruva, const QString& opis = {}) {
    JournalLine l;
    l.konto = konto;
    l.datum = QDate(2013, 3, 5);  // the journal's date, as the entry window gives it
    l.opis = opis;
    l.dolzi = Money::fromDenars(dolzi);
    l.pobaruva = Money::fromDenars(pobaruva);
    return l;
  }
  QString path;
};

// Whichever write comes first, no line of a deleted journal is left, the
// journal never holds two dates, a write that comes second is refused as the
// document changed (told, never a database error), and the station refused
// reads the journal again as it now stands.
TEST_F(JournalRaceTest, AJournalDeleteRacingALineAddALineChangeOrANewDate) {
  constexpr int kRuns = 100;
  enum class Race { Add, Change, NewDate };
  const std::pair<Race, const char*> races[] = {
      {Race::Add, "delete against a line add"},
      {Race::Change, "delete against a line change"},
      {Race::NewDate, "delete against a new date"}};
  const QDate datum(2013, 3, 5), nov(2013, 3, 9);
  int base = 0;
  for (const auto& [race, what] : races) {
    SCOPED_TRACE(what);
    int fragments = 0, splitHeads = 0, untold = 0, staleRereads = 0;
    std::set<int> ends;
    base += 1000;
    for (int run = 0; run < kRuns; ++run) {
      const qint64 broj = base + run;
      const ResultOf<Posted> posted =
          postJournal(bazaFirma(), full(), {"NA", broj, datum, {line("10200", 100, 0), line("22000", 0, 100)}});
      ASSERT_TRUE(posted) << posted.message().toStdString() << posted.errorText().toStdString();
      std::latch ready(2);
      std::vector<Result> results(2);
      std::vector<std::optional<bool>> readAgain(2);  // a refused station's new record: has it lines?
      auto station = [&](int i) {
        const QString name = QString("racer%1").arg(i);
        {
          EXPECT_TRUE(openDatabase(name, path).ok);
          const QSqlDatabase db = QSqlDatabase::database(name, false);
          // The delete and the new date write the whole journal: counted.
          const bool whole = i == 0 || race == Race::NewDate;
          const ResultOf<doc::AsRead> read = readJournalAsRead(db, "NA", broj, whole);
          EXPECT_TRUE(read.isOk());
          const ResultOf<std::vector<JournalLine>> lines = readJournal(db, "NA", broj);
          EXPECT_TRUE(lines.isOk() && lines.value.size() == 2);
          ready.arrive_and_wait();
          if (i == 0) {
            results[i] = deleteJournal(db, full(), "NA", broj, read.value);
          } else if (race == Race::Add) {
            results[i] = addLine(db, full(), "NA", broj, line("12000", 5, 0, "vtora stanica"), read.value);
          } else if (race == Race::Change) {
            JournalLine changed = lines.value.back();
            changed.opis = "vtora stanica";
            results[i] = changeLine(db, full(), "NA", broj, lines.value.back(), changed, read.value);
          } else {
            results[i] = redateJournal(db, full(), "NA", broj, nov, read.value);
          }
          if (results[i].isRefused()) {
            const ResultOf<doc::AsRead> again = readJournalAsRead(db, "NA", broj, whole);
            EXPECT_TRUE(again.isOk());
            readAgain[i] = again.value.stored();
          }
        }
        closeDatabase(name);
      };
      std::thread t0(station, 0), t1(station, 1);
      t0.join();
      t1.join();
      int oks = 0;
      for (const Result& r : results) {
        if (r) {
          ++oks;
          continue;
        }
        EXPECT_FALSE(r.isDbError()) << r.errorText().toStdString();
        if (!r.refusedBecause(doc::DocRefusal::DocumentChanged) || r.message() != doc::kMsgDocumentChanged) {
          ++untold;
          ADD_FAILURE() << "refused with: " << r.message().toStdString();
        }
      }
      const int lines = scalar(bazaFirma(), "SELECT COUNT(*) FROM dNalog WHERE nalBroj = ?", {broj}).toInt();
      const int dates =
          scalar(bazaFirma(), "SELECT COUNT(DISTINCT nalDatum) FROM dNalog WHERE nalBroj = ?", {broj}).toInt();
      ends.insert(lines);
      // Gone, or whole: as read with the other station's line, or under its new date.
      const std::set<int> whole = race == Race::Add ? std::set<int>{0, 3} : race == Race::Change ? std::set<int>{0}
                                                                                                 : std::set<int>{0, 2};
      if (!whole.count(lines)) ++fragments;
      if (dates > 1) ++splitHeads;
      if (race == Race::NewDate && lines == 2)
        EXPECT_EQ(value::dateFromDb(scalar(bazaFirma(), "SELECT MIN(nalDatum) FROM dNalog WHERE nalBroj = ?", {broj})),
                  nov);
      // The change never stands in the way of the delete; otherwise one of
      // the two writes goes through and the other is refused.
      EXPECT_EQ(oks, race == Race::Change ? (results[1] ? 2 : 1) : 1) << "run " << run;
      if (race == Race::Change) EXPECT_TRUE(results[0]) << results[0].message().toStdString();
      for (const std::optional<bool>& again : readAgain)
        if (again && *again != (lines > 0)) ++staleRereads;
    }
    EXPECT_EQ(fragments, 0);
    EXPECT_EQ(splitHeads, 0);
    EXPECT_EQ(untold, 0);
    EXPECT_EQ(staleRereads, 0);
  }
}

}  // namespace journal_races_test
