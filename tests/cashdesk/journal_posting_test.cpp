// The posting of a cash journal: the lines made from its documents (a table
// of cases), the refusals, and the posting written into the journal.
#include <gtest/gtest.h>

#include "cash_fixture.h"
#include "cashdesk/core/cash_journal.h"
#include "cashdesk/core/journal_posting.h"

namespace cash_posting_test {

using dx::Money;
using dx::cashdesk::CashDoc;
using dx::cashdesk::PostingInput;
using dx::cashdesk::PostingRefusal;

Money m(double v) { return Money::fromDouble(v); }

CashDoc doc(int kind, const QString& broj, double denari, qint64 unit = 3, const QString& konto = "12000",
            int zatvVid = 1) {
  CashDoc d;
  d.vidDokument = kind;
  d.broj = broj;
  d.partner = 25;
  d.patnik = unit;
  d.konto = konto;
  d.opis = "  uplata od partner  ";
  d.osnov = "  " + QString(50, 'x');
  d.denari = m(denari);
  d.zatvVid = zatvVid;
  d.datum = QDate(2013, 3, 5);
  return d;
}

// konto D|P amount unit partner, line by line.
QStringList shown(const dx::finance::Journal& j) {
  QStringList out;
  for (const auto& l : j.lines)
    out << QString("%1 %2%3 u%4 p%5")
               .arg(l.konto, l.pobaruva.isZero() ? "D" : "P")
               .arg(dx::value::amount(l.pobaruva.isZero() ? l.dolzi : l.pobaruva))
               .arg(l.patnik)
               .arg(l.partner);
  return out;
}

struct Case {
  const char* name;
  int desk;
  std::vector<CashDoc> docs;
  QStringList lines;
  bool ddv = true;
  int vidFirma = 1;
  bool lawOffice = false;
};

TEST(CashPostingLines, MakesTheLinesOfEachKindOfJournal) {
  const std::vector<Case> cases = {
      {"petty cash: receipts and a payment",
       2,
       {doc(2, "00001/KP", 100), doc(2, "00002/KP", 100), doc(66, "00001/KI", 50.50, 3, "44000")},
       {"10200 D200.00 u3 p1", "10200 P51.00 u3 p1", "12000 P100.00 u3 p25", "12000 P100.00 u3 p25",
        "44000 D51.00 u3 p25"}},
      {"rounding: each line on its own, the remainder on one line",
       2,
       {doc(2, "00001/KP", 100.40), doc(2, "00002/KP", 100.40), doc(66, "00001/KI", 50.50, 3, "44000")},
       {"10200 D201.00 u3 p1", "10200 P51.00 u3 p1", "12000 P100.00 u3 p25", "12000 P100.00 u3 p25",
        "44000 D51.00 u3 p25", "76904 P1.00 u0 p1"}},
      {"rounding the other way",
       2,
       {doc(2, "00001/KP", 100.60), doc(2, "00002/KP", 100.60)},
       {"10200 D201.00 u3 p1", "12000 P101.00 u3 p25", "12000 P101.00 u3 p25", "46903 D1.00 u0 p1"}},
      {"non-profit company",
       2,
       {doc(2, "00001/KP", 10)},
       {"10100 D10.00 u3 p1", "12000 P10.00 u3 p25"},
       true,
       2},
      {"law office: both cash accounts 48900, desk 1 too",
       1,
       {doc(2, "00001/KP", 10), doc(66, "00001/KI", 4, 3, "44000")},
       {"48900 D10.00 u3 p1", "48900 P4.00 u3 p1", "12000 P10.00 u3 p25", "44000 D4.00 u3 p25"},
       true,
       1,
       true},
      {"payment at 18 %",
       2,
       {doc(66, "00001/KI", 118, 3, "44000", 18)},
       {"10200 P118.00 u3 p1", "44000 D100.00 u3 p25", "99018 D100.00 u3 p1", "99518 P100.00 u3 p1",
        "13001 D18.00 u3 p1"}},
      {"payment at 5 %: a half goes to the even denar",
       2,
       {doc(66, "00001/KI", 10.50, 3, "44000", 5)},
       {"10200 P11.00 u3 p1", "44000 D11.00 u3 p25", "99005 D11.00 u3 p1", "99505 P11.00 u3 p1",
        "13002 D0.00 u3 p1"}},
      {"takings of kind 11 at 18 %",
       1,
       {doc(11, "00001/KP", 1180, 2, "", 18)},
       {"10201 D1,180.00 u2 p1", "74001 P1,000.00 u2 p1", "70100 D1,000.00 u2 p1", "66300 P1,180.00 u2 p1",
        "66401 D180.00 u0 p1", "23001 P180.00 u2 p1"}},
      {"takings at rate 1 (and 0 counting as 1)",
       1,
       {doc(11, "00001/KP", 1000, 2, "", 1), doc(11, "00002/KP", 180, 2, "", 0)},
       {"10201 D1,180.00 u2 p1", "74000 P1,180.00 u2 p1", "70100 D1,180.00 u2 p1", "66300 P1,180.00 u2 p1"}},
      {"takings of kind 12 only: revenue and VAT",
       1,
       {doc(12, "00001/KP", 105, 2, "", 5)},
       {"10201 D105.00 u2 p1", "74002 P100.00 u2 p1", "23002 P5.00 u2 p1"}},
      {"takings: another receipt counts at rate 1, payments keep their lines",
       1,
       {doc(2, "00001/KP", 50, 2), doc(11, "00002/KP", 118, 2, "", 18), doc(66, "00001/KI", 20, 2, "44000")},
       {"10201 D168.00 u2 p1", "74000 P50.00 u2 p1", "70100 D50.00 u2 p1", "66300 P50.00 u2 p1",
        "74001 P100.00 u2 p1", "70100 D100.00 u2 p1", "66300 P118.00 u2 p1", "66401 D18.00 u0 p1",
        "23001 P18.00 u2 p1", "10201 P20.00 u2 p1", "44000 D20.00 u2 p25"}},
      {"\"NE\": takings at rate 1",
       1,
       {doc(11, "00001/KP", 118, 2, "", 18)},
       {"10201 D118.00 u2 p1", "74000 P118.00 u2 p1", "70100 D118.00 u2 p1", "66300 P118.00 u2 p1"},
       false},
      {"kinds 11 and 12 outside desk 1 are ordinary receipts",
       2,
       {doc(11, "00001/KP", 30, 3, "12000", 18)},
       {"10200 D30.00 u3 p1", "12000 P30.00 u3 p25"}},
      {"unit 0 counts as 1 in the cash line, stays 0 on its own line; every unit present gets its cash line",
       2,
       {doc(2, "00001/KP", 10, 0), doc(2, "00002/KP", 20, 700)},
       {"10200 D10.00 u1 p1", "10200 D20.00 u700 p1", "12000 P10.00 u0 p25", "12000 P20.00 u700 p25"}},
      {"documents of 0 get no line of their own",
       2,
       {doc(2, "00001/KP", 0), doc(66, "00001/KI", 5, 3, "44000")},
       {"10200 P5.00 u3 p1", "44000 D5.00 u3 p25"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PostingInput in{.desk = c.desk, .dnevnik = 3, .datum = QDate(2013, 3, 31), .ddvObvrznik = c.ddv,
                    .lawOffice = c.lawOffice, .vidFirma = c.vidFirma, .docs = c.docs};
    const auto j = dx::cashdesk::journalLines(in);
    ASSERT_TRUE(j.isOk()) << j.messages().join("; ").toStdString();
    EXPECT_EQ(shown(j.value), c.lines);
    EXPECT_EQ(j.value.vid, dx::cashdesk::journalKind(c.desk));
    EXPECT_EQ(j.value.broj, 3);
  }
}

TEST(CashPostingLines, TextsDocumentsAndDates) {
  PostingInput in{.desk = 2, .dnevnik = 4, .datum = QDate(2013, 4, 30),
                  .docs = {doc(2, "00007/KP", 10), doc(66, "00003/KI", 10, 3, "44000")}};
  const auto j = dx::cashdesk::journalLines(in);
  ASSERT_TRUE(j.isOk());
  const auto& l = j.value.lines;
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0].opis, "Kasa denari");
  EXPECT_EQ(l[0].dokument, "Blagajna 4");
  EXPECT_EQ(l[0].datIzd, QDate(2013, 4, 30));
  EXPECT_EQ(l[2].opis, "uplata od partner");
  EXPECT_EQ(l[2].dokument, "00007/KP");
  EXPECT_EQ(l[2].datIzd, QDate(2013, 3, 5));
  EXPECT_EQ(l[3].opis, QString(40, 'x'));  // the basis trimmed, then cut to 40
  EXPECT_EQ(l[3].stavka, 4);
}

TEST(CashPostingLines, JournalKindsOfTheDesks) {
  // As kinds are stored: without trailing blanks.
  EXPECT_EQ(dx::cashdesk::journalKind(1), "BP");
  EXPECT_EQ(dx::cashdesk::journalKind(2), "BT");
  EXPECT_EQ(dx::cashdesk::journalKind(3), "B3");
  EXPECT_EQ(dx::cashdesk::journalKind(0), "");
  EXPECT_EQ(dx::cashdesk::journalKind(10000), "");  // "B10000" is wider than a kind
}

TEST(CashPostingLines, RefusesWhatCannotBePosted) {
  struct Bad {
    const char* name;
    int desk;
    std::vector<CashDoc> docs;
    PostingRefusal why;
  };
  const std::vector<Bad> cases = {
      {"negative unit", 2, {doc(2, "00001/KP", 10, -1)}, PostingRefusal::BadUnit},
      {"takings rate above 20", 1, {doc(11, "00001/KP", 10, 1, "", 21)}, PostingRefusal::BadRate},
      {"takings rate below 0", 1, {doc(12, "00001/KP", 10, 1, "", -5)}, PostingRefusal::BadRate},
      {"takings that total below 0 leave the cash line alone", 1, {doc(11, "00001/KP", -10, 1, "", 18)},
       PostingRefusal::Unbalanced},
      {"a desk without a journal kind", 10000, {doc(2, "00001/KP", 10)}, PostingRefusal::BadDesk},
      {"nothing to post", 2, {doc(2, "00001/KP", 0), doc(66, "00001/KI", 0)}, PostingRefusal::Empty},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.name);
    const auto j = dx::cashdesk::journalLines({.desk = c.desk, .dnevnik = 3, .datum = QDate(2013, 3, 31), .docs = c.docs});
    EXPECT_TRUE(j.refusedBecause(c.why));
  }
}

// ---- written into the journal ------------------------------------------------------

class CashPostingTest : public cash_test::CashTest {
 protected:
  void SetUp() override {
    CashTest::SetUp();
    for (const char* k : {"10200", "10201", "12000", "44000", "99018", "99518", "13001", "76904", "46903"})
      sql("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, ?, -1)", {k, QString("Konto ") + k});
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) SELECT 1, 'Firma' WHERE NOT EXISTS (SELECT 1 FROM dDobkup WHERE dobKluc = 1)");
    sql("INSERT INTO dPatnik (patKluc, patIme) SELECT 1, 'Centrala' WHERE NOT EXISTS (SELECT 1 FROM dPatnik WHERE patKluc = 1)");
  }
  static void put(int desk, int kind, const QString& broj, const QDate& datum, double denari, int dnevnik,
                  const QString& konto = "12000", int zatvVid = 1, int patnik = 1) {
    sql("INSERT INTO dBlagajna (blaVidBlagajna, blaVidDokument, blaBrojDokument, blaDnevnik, blaDatum, blaPartner, "
        "blaPatnik, blaProfCentar, blaOpis, blaOsnov, blaDenari, blaCekovi, blaDeviza, blaKurs, blaDevIznos, blaKonto, "
        "blaZatvVid, blaZatvDok) VALUES (?, ?, ?, ?, ?, 1, ?, ' ', 'opis', 'osnov', ?, 0, 'MKD', 1, 0, ?, ?, ' ')",
        {desk, kind, broj, dnevnik, dx::value::dateToDb(datum), patnik, Money::fromDouble(denari).toDb(), konto,
         zatvVid});
  }
  static dx::finance::Access cash(int level) {
    dx::finance::Access a;
    a.field = "dozBlagajna";
    a.rights.open = a.rights.hasRow = true;
    a.rights.levels[dx::rightsFieldIndex("dozBlagajna")] = level;
    return a;
  }
  static PostingInput input(int desk, int dnevnik) {
    return {.desk = desk, .dnevnik = dnevnik, .datum = QDate(2013, 3, 31)};
  }
};

TEST_F(CashPostingTest, PostsTheWholeJournalOfTheYearOnceInOneTransaction) {
  put(2, 2, "00001/KP", QDate(2013, 3, 5), 100.40, 3);
  put(2, 2, "00002/KP", QDate(2013, 3, 20), 100.40, 3);
  put(2, 66, "00001/KI", QDate(2013, 3, 21), 118, 3, "44000", 18);
  put(2, 2, "00003/KP", QDate(2013, 4, 2), 7, 4);   // another journal
  put(3, 2, "00001/KP", QDate(2013, 3, 2), 9, 3);   // another desk
  const auto r = dx::cashdesk::postCashJournal(db(), cash(2), input(2, 3), 2013);
  ASSERT_TRUE(r.isOk()) << r.messages().join("; ").toStdString();
  EXPECT_EQ(r.value.lines, 9);
  EXPECT_EQ(r.value.dolzi, r.value.pobaruva);
  EXPECT_EQ(joined("SELECT nalKonto FROM dNalog WHERE nalVid = 'BT' AND nalBroj = 3 ORDER BY nalStavka"),
            "10200,10200,12000,12000,44000,99018,99518,13001,76904");
  EXPECT_TRUE(dx::cashdesk::isJournalPosted(db(), 2, 3).value);
  EXPECT_FALSE(dx::cashdesk::isJournalPosted(db(), 2, 4).value);

  const auto again = dx::cashdesk::postCashJournal(db(), cash(2), input(2, 3), 2013);
  EXPECT_TRUE(again.refusedBecause(PostingRefusal::Posted));
  EXPECT_EQ(again.messages(), QStringList{"Toj blagajnicki dnevnik e veke kontiran"});
  EXPECT_EQ(count("nalVid = 'BT'"), 9);
}

TEST_F(CashPostingTest, RefusesBeforeWritingAnything) {
  put(2, 2, "00001/KP", QDate(2013, 3, 5), 100, 3);
  put(9, 2, "00001/KP", QDate(2013, 3, 5), 100, 3);
  put(1, 11, "00001/KP", QDate(2013, 3, 5), 100, 3, "", 25);
  // A right below 2.
  EXPECT_TRUE(dx::cashdesk::postCashJournal(db(), cash(1), input(2, 3), 2013).refusedBecause(PostingRefusal::NoRight));
  // A takings rate outside 0 to 20.
  EXPECT_TRUE(dx::cashdesk::postCashJournal(db(), cash(2), input(1, 3), 2013).refusedBecause(PostingRefusal::BadRate));
  // A journal of no documents in that year.
  EXPECT_TRUE(dx::cashdesk::postCashJournal(db(), cash(2), input(2, 3), 2012).refusedBecause(PostingRefusal::Empty));
  // A locked month.
  lock(2013, 3);
  const auto locked = dx::cashdesk::postCashJournal(db(), cash(2), input(2, 3), 2013);
  EXPECT_FALSE(locked.isOk());
  EXPECT_EQ(locked.messages(), QStringList{"Toj Period ( Mesec/Godina ) e zabranet za knizenje !!!"});
  EXPECT_EQ(count(), 0);
}

TEST_F(CashPostingTest, AnotherDeskPostsUnderAKindOfItsOwn) {
  put(9, 2, "00001/KP", QDate(2013, 3, 5), 100, 3);
  put(2, 2, "00001/KP", QDate(2013, 3, 5), 100, 3);
  ASSERT_TRUE(dx::cashdesk::postCashJournal(db(), cash(2), input(9, 3), 2013).isOk());
  EXPECT_EQ(count("nalVid = 'B9' AND nalBroj = 3"), 2);
  // Desk 2's journal 3 is not posted by it.
  EXPECT_FALSE(dx::cashdesk::isJournalPosted(db(), 2, 3).value);
  EXPECT_TRUE(dx::cashdesk::postCashJournal(db(), cash(2), input(2, 3), 2013).isOk());
}

// The slips of unit 0 post onto unit 1; without unit 1 the refusal says
// why a unit nobody chose is asked for, and nothing is written.
TEST_F(CashPostingTest, SlipsOfUnitZeroPostOnUnitOne) {
  put(2, 2, "00001/KP", QDate(2013, 3, 5), 100, 3, "12000", 1, 0);
  put(2, 2, "00002/KP", QDate(2013, 3, 6), 50, 3, "12000", 1, 0);
  sql("DELETE FROM dPatnik WHERE patKluc = 1");
  const auto refused = dx::cashdesk::postCashJournal(db(), cash(2), input(2, 3), 2013);
  EXPECT_TRUE(refused.refusedBecause(dx::CodeRefusal::Missing));
  EXPECT_EQ(refused.messages(),
            QStringList{"Delovnata edinica 1 ne postoi vo sifrarnikot na delovni edinici !!!\n"
                        "Dokumentite bez delovna edinica (0) se knizat na delovna edinica 1."});
  EXPECT_EQ(count(), 0);

  sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (1, 'Centrala')");
  const auto r = dx::cashdesk::postCashJournal(db(), cash(2), input(2, 3), 2013);
  ASSERT_TRUE(r.isOk()) << r.messages().join("; ").toStdString();
  EXPECT_EQ(joined("SELECT nalPatnik FROM dNalog WHERE nalKonto = '10200'"), "1");
}

TEST_F(CashPostingTest, AnUnknownAccountUndoesThePosting) {
  put(2, 2, "00001/KP", QDate(2013, 3, 5), 100, 3, "55555");
  const auto r = dx::cashdesk::postCashJournal(db(), cash(2), input(2, 3), 2013);
  EXPECT_FALSE(r.isOk());
  EXPECT_EQ(count(), 0);
}

}  // namespace cash_posting_test
