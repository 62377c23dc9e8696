// Two stations on one journal at one moment, each on a thread and a
// connection of its own.  The test program of the sanitizer build runs this
// file too (tests/races), so it needs the core libraries alone.
#include <gtest/gtest.h>

#include <latch>
#include <set>
#include <thread>

#include "common/core/codelist/rowset.h"
#include "common/core/db/db.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "journal_document.h"
#include "testenv.h"

namespace document_test {

class DocumentRaceTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    path = makeCompany(2013, "doc");
    openSession(path);
  }
  static QVariantMap journal(const QString& vid, int broj) { return {{"nalVid", vid}, {"nalBroj", broj}}; }
  static QVariantMap dated(QVariantMap head, const QDate& d) {
    head.insert("nalDatum", value::dateToDb(d));
    return head;
  }
  QString path;
};

// The same races at one moment, each station on a thread of its own: one
// adds a line, or changes one, while the other deletes the journal or moves
// its date.  Whichever order the two saves take, no line of a deleted
// journal is left, the journal never holds two dates, and a save that comes
// second is refused as the document changed (or the line changed
// elsewhere).
TEST_F(DocumentRaceTest, ALineAddOrChangeRacingADeleteOrAHeadChangeLeavesNoFragmentAndOneHead) {
  constexpr int kRuns = 100;
  enum class Race { DeleteAgainstAdd, HeadAgainstAdd, DeleteAgainstChange };
  const std::pair<Race, const char*> races[] = {{Race::DeleteAgainstAdd, "delete against a line add"},
                                                {Race::HeadAgainstAdd, "head change against a line add"},
                                                {Race::DeleteAgainstChange, "delete against a line change"}};
  int base = 1000;
  for (const auto& [race, what] : races) {
    SCOPED_TRACE(what);
    int fragments = 0, splitHeads = 0;
    base += 1000;
    for (int run = 0; run < kRuns; ++run) {
      const int broj = base + run;
      {
        Document stored(journalDef());
        stored.startNew(dated(journal("NA", broj), QDate(2013, 3, 5)));
        stored.addLine(journalLine(stored, "10200", 100, 0));
        stored.addLine(journalLine(stored, "22000", 0, 100));
        const Result saved = stored.save(bazaFirma());
        ASSERT_TRUE(saved) << saved.message().toStdString() << saved.errorText().toStdString();
      }
      std::latch ready(2);
      std::vector<Result> results(2);
      auto station = [&](int i) {
        const QString name = QString("racer%1").arg(i);
        {
          EXPECT_TRUE(openDatabase(name, path).ok);
          const QSqlDatabase db = QSqlDatabase::database(name, false);
          Document d(journalDef());
          EXPECT_TRUE(d.load(db, journal("NA", broj)));
          if (i == 0 && race == Race::HeadAgainstAdd) {
            d.setHead("nalDatum", value::dateToDb(QDate(2013, 3, 9)));
          } else if (i == 0) {
            while (d.lineCount() > 0) d.removeLine(0);
          } else if (race == Race::DeleteAgainstChange) {
            d.setValue(d.findLine(1), "nalOpis", "vtora stanica");
          } else {
            d.addLine(journalLine(d, "12000", 5, 0, "vtora stanica"));
          }
          ready.arrive_and_wait();
          results[i] = d.save(db);
          if (!results[i]) d.revert();
        }
        closeDatabase(name);
      };
      std::thread t0(station, 0), t1(station, 1);
      t0.join();
      t1.join();
      for (const Result& r : results) {
        if (r) continue;
        EXPECT_TRUE(r.refusedBecause(DocRefusal::DocumentChanged) || r.message() == codelist::kChangedElsewhere)
            << r.message().toStdString() << r.errorText().toStdString();
      }
      const int lines = scalar(bazaFirma(), "SELECT COUNT(*) FROM dNalog WHERE nalBroj = ?", {broj}).toInt();
      const int dates =
          scalar(bazaFirma(), "SELECT COUNT(DISTINCT nalDatum) FROM dNalog WHERE nalBroj = ?", {broj}).toInt();
      // Gone or whole: the journal as read, or with the other station's line.
      const std::set<int> whole = race == Race::DeleteAgainstAdd ? std::set<int>{0, 3}
                                  : race == Race::HeadAgainstAdd ? std::set<int>{2, 3}
                                                                 : std::set<int>{0, 2};
      if (!whole.count(lines)) ++fragments;
      if (dates > 1) ++splitHeads;
    }
    EXPECT_EQ(fragments, 0);
    EXPECT_EQ(splitHeads, 0);
  }
}

}  // namespace document_test
