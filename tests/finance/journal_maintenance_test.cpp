#include <gtest/gtest.h>

#include <QDir>

#include "common/core/paths.h"
#include "common/core/db/schema.h"
#include "finance/core/journal_maintenance.h"
#include "finance_fixture.h"

using namespace dx;
using namespace dx::finance;
using finance_test::FinanceTest;

namespace {

class JournalMaintenanceTest : public FinanceTest {
 protected:
  void SetUp() override {
    FinanceTest::SetUp();
    // Journal F/1 has lines on two dates; F/2 one line; G/1 one line.
    add("F", 1, 1, "10000", QDate(2013, 3, 5));
    add("F", 1, 2, "22000", QDate(2013, 3, 6));
    add("F", 2, 1, "10200", QDate(2013, 4, 1));
    add("G", 1, 1, "10200", QDate(2013, 5, 1));
  }
  static void add(const QString& vid, qint64 broj, qint64 stavka, const QString& konto, const QDate& d) {
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalDatIzd, nalDatDos, nalDolzi) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {vid, broj, stavka, d, konto, d, d, Money::fromDenars(10).toDb()});
  }
};

TEST_F(JournalMaintenanceTest, DeleteWholeJournalAtLevelFourOutsideLockedMonths) {
  ResultOf<int> low = deleteJournal(db(), access(3), "F", 1, kNoWindow);
  EXPECT_EQ(low.message(), kMsgNoRightDelete);
  lock(2013, 3);
  EXPECT_TRUE(deleteJournal(db(), access(4), "F", 1, kNoWindow).refusedBecause(JournalRefusal::PeriodLocked));
  EXPECT_EQ(count(), 4);
  sql("DELETE FROM dZabrana");
  ResultOf<int> d = deleteJournal(db(), access(4), "F", 1, kNoWindow);
  ASSERT_TRUE(d.isOk());
  EXPECT_EQ(d.value, 2);  // both dates of the journal
  EXPECT_EQ(count("nalVid = 'F'"), 1);
}

TEST_F(JournalMaintenanceTest, RedateSetsAllThreeDatesOfEveryLine) {
  EXPECT_EQ(redateJournal(db(), access(2), "F", 1, QDate(2013, 6, 1), kNoWindow).message(), kMsgNoRightChange);
  lock(2013, 6);
  EXPECT_TRUE(redateJournal(db(), access(3), "F", 1, QDate(2013, 6, 1), kNoWindow).refusedBecause(JournalRefusal::PeriodLocked));
  lock(2013, 3);
  EXPECT_TRUE(redateJournal(db(), access(3), "F", 1, QDate(2013, 7, 1), kNoWindow).refusedBecause(JournalRefusal::PeriodLocked));
  sql("DELETE FROM dZabrana");
  ResultOf<int> r = redateJournal(db(), access(3), "F", 1, QDate(2013, 7, 1), kNoWindow);
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(r.value, 2);
  EXPECT_EQ(count("nalVid = 'F' AND nalBroj = 1 AND nalDatum = '2013-07-01' AND nalDatIzd = '2013-07-01' AND "
                  "nalDatDos = '2013-07-01'"),
            2);
  EXPECT_EQ(count("nalDatum = '2013-04-01'"), 1);  // other journals untouched

  struct Case {
    const char* text;
    QDate date;
  };
  const Case cases[] = {{"03-04-2012", QDate(2012, 3, 4)}, {"12-31-2000", QDate(2000, 12, 31)},
                        {"13-01-2012", QDate()},           {"", QDate()},
                        {"02-30-2012", QDate()},           {"3-4-12", QDate()}};
  for (const Case& c : cases) EXPECT_EQ(readMonthDayYear(c.text), c.date) << c.text;
}

TEST_F(JournalMaintenanceTest, PopraviNulFillsOnlyMissingTextsOutsideLockedMonths) {
  sql("UPDATE dNalog SET nalDokument = NULL, nalOpis = NULL");
  sql("UPDATE dNalog SET nalOpis = '' WHERE nalVid = 'G'");  // empty text stays
  lock(2013, 4);
  EXPECT_EQ(popraviNul(db(), access(2)).message(), kMsgNoRightChange);
  ResultOf<Repair> r = popraviNul(db(), access(3));
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(r.value.dokument, 3);
  EXPECT_EQ(r.value.opis, 2);
  EXPECT_EQ(r.value.locked, 1);  // F/2 in April
  EXPECT_EQ(count("nalDokument = '... '"), 3);
  EXPECT_EQ(count("nalOpis = ''"), 1);
  EXPECT_EQ(count("nalBroj = 2 AND nalDokument IS NULL AND nalOpis IS NULL"), 1);
}

TEST_F(JournalMaintenanceTest, CopyFromAnotherCompanyIntoANewJournalOnly) {
  const QString other = makeCompany(2012, "stara");
  {
    openSession(other);
    add("F", 7, 3, "10000", QDate(2013, 3, 9));
    add("F", 7, 8, "22000", QDate(2013, 3, 9));
  }
  openSession(dx::companyDbPath(2013, "proba"));
  ASSERT_EQ(count(), 4);

  CopyRequest req{other, "F", 7, "H", 12};
  EXPECT_EQ(copyJournal(db(), access(1), req).message(), kMsgNoRightWrite);
  ResultOf<int> c = copyJournal(db(), access(2), req);
  ASSERT_TRUE(c.isOk()) << c.message().toStdString() << c.errorText().toStdString();
  EXPECT_EQ(c.value, 2);
  EXPECT_EQ(joined("SELECT nalStavka FROM dNalog WHERE nalVid = 'H' AND nalBroj = 12 ORDER BY nalStavka"), "3,8");
  // Onto an existing journal: refused, nothing added.
  ResultOf<int> again = copyJournal(db(), access(2), req);
  EXPECT_TRUE(again.refusedBecause(JournalRefusal::Posted));
  EXPECT_EQ(count("nalVid = 'H'"), 2);
  // Locked month of the open company.
  lock(2013, 3);
  req.targetBroj = 13;
  EXPECT_TRUE(copyJournal(db(), access(2), req).refusedBecause(JournalRefusal::PeriodLocked));
  sql("DELETE FROM dZabrana");
  // A journal without lines, a file that is no company, no file at all.
  req.sourceBroj = 99;
  // A source without lines copies nothing and says so, never "Uspesno".
  ResultOf<int> empty = copyJournal(db(), access(2), req);
  ASSERT_TRUE(empty.isOk());
  EXPECT_EQ(empty.value, 0);
  EXPECT_EQ(copyText(empty.value), "Nalozite NE se kopirani\nNalogot od koj se kopira nema stavki.");
  EXPECT_EQ(copyText(c.value), "Uspesno kopirani nalozi: 2");
  req.sourceBroj = 7;
  req.sourcePath = QDir(root->path()).filePath("nema.db");
  EXPECT_TRUE(copyJournal(db(), access(2), req).isRefused());
  req.sourcePath = " ";
  EXPECT_EQ(copyJournal(db(), access(2), req).message(), kMsgCopyNoSource);
  // Within the company itself.
  req = {dx::companyDbPath(2013, "proba"), "F", 1, "F", 30};
  ASSERT_TRUE(copyJournal(db(), access(2), req).isOk());
  EXPECT_EQ(count("nalVid = 'F' AND nalBroj = 30"), 2);
  EXPECT_EQ(count("nalBroj = 13"), 0);
}

TEST_F(JournalMaintenanceTest, ReplaceAccountWholeValuesOneTransaction) {
  add("F", 3, 1, "102", QDate(2013, 5, 2));
  sql("INSERT INTO dVidDokBlagajna (bldKluc, bldKonto) VALUES (1, '10200')");
  Replacement rep{" 10200 ", "10300", " ", true, true, true};
  EXPECT_EQ(replaceAccount(db(), access(2), rep).message(), kMsgNoRightChange);
  ResultOf<Replaced> r = replaceAccount(db(), access(3), rep);
  ASSERT_TRUE(r.isOk()) << r.errorText().toStdString();
  EXPECT_EQ(r.value.total(), 3);  // two journal lines and the cash kind
  EXPECT_EQ(count("nalKonto = '10300'"), 2);
  EXPECT_EQ(count("nalKonto = '102'"), 1);  // a whole value, not a prefix
  EXPECT_EQ(scalar("SELECT bldKonto FROM dVidDokBlagajna").toString(), "10300");

  // One kind only; a locked month on a line to change refuses the lot.
  rep = {"10300", "10400", "G", true, true, false};
  lock(2013, 5);
  EXPECT_TRUE(replaceAccount(db(), access(3), rep).refusedBecause(JournalRefusal::PeriodLocked));
  EXPECT_EQ(scalar("SELECT bldKonto FROM dVidDokBlagajna").toString(), "10300");
  sql("DELETE FROM dZabrana");
  r = replaceAccount(db(), access(3), rep);
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(count("nalKonto = '10400'"), 1);  // G only
  EXPECT_EQ(scalar("SELECT bldKonto FROM dVidDokBlagajna").toString(), "10400");  // the kind limits the journal only

  // The same account as old and new: every line holds it already, nothing
  // is written (not even under a locked month), and the closing says why.
  lock(2013, 5);
  rep = {"10400", " 10400 ", " ", true, true, true};
  r = replaceAccount(db(), access(3), rep);
  ASSERT_TRUE(r.isOk()) << r.errorText().toStdString();
  EXPECT_EQ(r.value.total(), 0);
  EXPECT_EQ(count("nalKonto = '10400'"), 1);
  EXPECT_EQ(replacementText(r.value), kMsgReplaceSame);
  sql("DELETE FROM dZabrana");
  // One real change among lines holding the new account already: counted 1.
  rep = {"10000", "10400", " ", true, false, false};
  r = replaceAccount(db(), access(3), rep);
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(r.value.total(), 1);
  EXPECT_EQ(count("nalKonto = '10400'"), 2);
  EXPECT_TRUE(replacementText(r.value).startsWith(kMsgReplaceDone));
  EXPECT_TRUE(replacementText(r.value).contains("dNalog.nalKonto: 1"));

  for (Replacement bad : {Replacement{"10", "10400"}, Replacement{"10400", " 1 "},
                          Replacement{"10400", "10500", "", false, false, false}}) {
    ResultOf<Replaced> x = replaceAccount(db(), access(3), bad);
    EXPECT_EQ(x.message(), kMsgReplaceNotDone);
  }
}

}  // namespace
