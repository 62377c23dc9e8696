// The cash journals of a desk: balances chained per amount, the documents of
// a journal, the journal's deletion and the parameters of its prints.
#include <gtest/gtest.h>

#include "cash_fixture.h"
#include "cashdesk/core/cash_journal.h"
#include "cashdesk/core/journal_posting.h"

namespace cash_journal_test {

using dx::Money;
using dx::cashdesk::CashAmount;
using dx::cashdesk::JournalFilter;

class CashJournalTest : public cash_test::CashTest {
 protected:
  static void put(int desk, int kind, const QString& broj, const QDate& datum, double denari, double cekovi,
                  int dnevnik) {
    sql("INSERT INTO dBlagajna (blaVidBlagajna, blaVidDokument, blaBrojDokument, blaDnevnik, blaDatum, blaPartner, "
        "blaPatnik, blaProfCentar, blaOpis, blaOsnov, blaDenari, blaCekovi, blaDeviza, blaKurs, blaDevIznos, blaKonto, "
        "blaZatvVid, blaZatvDok) VALUES (?, ?, ?, ?, ?, 1, 1, ' ', 'opis', 'osnov', ?, ?, 'MKD', 1, 0, '12000', 1, ' ')",
        {desk, kind, broj, dnevnik, dx::value::dateToDb(datum), Money::fromDouble(denari).toDb(),
         Money::fromDouble(cekovi).toDb()});
  }
  static dx::finance::Access cash(int level) {
    dx::finance::Access a;
    a.field = "dozBlagajna";
    a.rights.open = a.rights.hasRow = true;
    a.rights.levels[dx::rightsFieldIndex("dozBlagajna")] = level;
    return a;
  }
  // dnevnik first..last opening receipts payments closing, per row.
  static QStringList shown(const dx::cashdesk::JournalList& l) {
    QStringList out;
    for (const auto& r : l.rows)
      out << QString("%1 %2..%3 %4 %5 %6 %7")
                 .arg(r.dnevnik)
                 .arg(r.first.toString("dd.MM"), r.last.toString("dd.MM"), dx::value::amount(r.opening),
                      dx::value::amount(r.receipts), dx::value::amount(r.payments), dx::value::amount(r.closing()));
    return out;
  }
  void SetUp() override {
    CashTest::SetUp();
    put(2, 1, "00001/KP", QDate(2013, 2, 10), 100, 10, 2);     // before the period
    put(2, 50, "00001/KI", QDate(2013, 3, 14), 30, 0, 3);      // before the period, in March's journal
    put(2, 49, "00002/KP", QDate(2013, 3, 15), 200, 20, 3);    // kind 49: a receipt
    put(2, 50, "00002/KI", QDate(2013, 3, 20), 50, 5, 3);      // kind 50: a payment
    put(2, 1, "00003/KP", QDate(2013, 3, 31), 1, 0, 3);
    put(2, 2, "00004/KP", QDate(2013, 4, 2), 0, 40, 4);
    put(3, 1, "00001/KP", QDate(2013, 3, 16), 999, 999, 3);    // another desk
  }
};

TEST_F(CashJournalTest, ChainsTheBalancesOfEachAmountFromBeforeThePeriod) {
  struct Case {
    CashAmount amount;
    QStringList rows;
    const char* closing;
  };
  const std::vector<Case> cases = {
      {CashAmount::Vkupno,
       {"3 15.03..31.03 80.00 221.00 55.00 246.00", "4 02.04..02.04 246.00 40.00 0.00 286.00"},
       "286.00"},
      {CashAmount::Denari,
       {"3 15.03..31.03 70.00 201.00 50.00 221.00", "4 02.04..02.04 221.00 0.00 0.00 221.00"},
       "221.00"},
      {CashAmount::Cekovi,
       {"3 15.03..31.03 10.00 20.00 5.00 25.00", "4 02.04..02.04 25.00 40.00 0.00 65.00"},
       "65.00"},
  };
  for (const Case& c : cases) {
    const auto l = dx::cashdesk::listJournals(db(), {.desk = 2, .od = QDate(2013, 3, 15), .doo = QDate(2013, 4, 30),
                                                     .amount = c.amount});
    ASSERT_TRUE(l.isOk());
    EXPECT_EQ(shown(l.value), c.rows);
    EXPECT_EQ(dx::value::amount(l.value.closing()), c.closing);
    EXPECT_TRUE(l.value.hasMovement());
  }
}

TEST_F(CashJournalTest, TotalsFollowThePeriodNotTheLastJournal) {
  // In cheques only the first journal of the period moves.
  put(2, 1, "00005/KP", QDate(2013, 5, 3), 10, 0, 5);
  const auto l = dx::cashdesk::listJournals(db(), {.desk = 2, .od = QDate(2013, 4, 1), .doo = QDate(2013, 5, 31),
                                                   .amount = CashAmount::Cekovi});
  ASSERT_TRUE(l.isOk());
  ASSERT_EQ(l.value.rows.size(), 2u);
  EXPECT_TRUE(l.value.rows.back().receipts.isZero());
  EXPECT_TRUE(l.value.hasMovement());
  const auto none = dx::cashdesk::listJournals(db(), {.desk = 2, .od = QDate(2013, 6, 1), .doo = QDate(2013, 6, 30)});
  ASSERT_TRUE(none.isOk());
  EXPECT_TRUE(none.value.rows.empty());
  EXPECT_FALSE(none.value.hasMovement());
}

TEST_F(CashJournalTest, ReadsAJournalsDocumentsOfThePeriodPageByPage) {
  for (int i = 0; i < dx::cashdesk::JournalDocs::kPage + 5; ++i)
    put(4, i % 2 ? 60 : 1, QString("%1/K%2").arg(i, 5, 10, QChar('0')).arg(i % 2 ? "I" : "P"), QDate(2013, 7, 1 + i % 28),
        1, 0, 7);
  dx::cashdesk::JournalDocs docs;
  ASSERT_TRUE(docs.open(db(), {.desk = 4, .od = QDate(2013, 7, 1), .doo = QDate(2013, 7, 31)}, 7));
  EXPECT_EQ(docs.rows().size(), size_t(dx::cashdesk::JournalDocs::kPage));
  while (docs.fetchMore()) {
  }
  ASSERT_EQ(docs.rows().size(), size_t(dx::cashdesk::JournalDocs::kPage + 5));
  EXPECT_EQ(docs.rows().front().broj, "00000/KP");
  EXPECT_TRUE(docs.rows().front().isReceipt());
  EXPECT_EQ(docs.rows().back().vidDokument, 60);
  for (size_t i = 1; i < docs.rows().size(); ++i) {
    const auto& a = docs.rows()[i - 1];
    const auto& b = docs.rows()[i];
    EXPECT_TRUE(a.vidDokument < b.vidDokument || (a.vidDokument == b.vidDokument && a.broj < b.broj));
  }
  // Only the period: the March journal of desk 2 from the 15th.
  dx::cashdesk::JournalDocs march;
  ASSERT_TRUE(march.open(db(), {.desk = 2, .od = QDate(2013, 3, 15), .doo = QDate(2013, 3, 31)}, 3));
  EXPECT_EQ(march.rows().size(), 3u);
}

TEST_F(CashJournalTest, DeletesAWholeJournalOfTheDeskAtLevelFourUnlessPostedOrLocked) {
  // Level 3 is refused.
  EXPECT_TRUE(dx::cashdesk::deleteJournal(db(), cash(3), 2, 3).refusedBecause(dx::cashdesk::DeleteRefusal::NoRight));
  // A locked month of one of its documents.
  lock(2013, 3);
  EXPECT_TRUE(dx::cashdesk::deleteJournal(db(), cash(4), 2, 3).refusedBecause(dx::cashdesk::DeleteRefusal::Locked));
  sql("DELETE FROM dZabrana");
  // Posted.
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, nalDolzi, nalPobaruva) "
      "VALUES ('BT', 4, 1, ?, '10200', 1, 1, 0, 0)",
      {dx::value::dateToDb(QDate(2013, 4, 2))});
  EXPECT_TRUE(dx::cashdesk::deleteJournal(db(), cash(4), 2, 4).refusedBecause(dx::cashdesk::DeleteRefusal::Posted));
  EXPECT_EQ(countOf("dBlagajna"), 7);
  // The whole journal, also outside any period; the other desk keeps its own.
  const auto r = dx::cashdesk::deleteJournal(db(), cash(4), 2, 3);
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(r.value, 4);
  EXPECT_EQ(countOf("dBlagajna", "blaDnevnik = 3"), 1);
  EXPECT_EQ(dx::cashdesk::deleteJournalQuestion("2", "3"), "Dali sakate da go izbrisete prikazaniot dnevnik  2 / 3 ?");
}

TEST(CashJournalPrints, ParametersAndFormulas) {
  dx::cashdesk::JournalPrintState s{.datPoc = "01-06-2013", .datZav = "15-06-2013", .desk = "2", .deskName = "Blagajna",
                                    .dnevnik = "6", .opening = Money::fromDenars(10),
                                    .journalOpening = Money::fromDenars(7), .amount = CashAmount::Denari};
  const auto p = dx::cashdesk::journalNaslov(s);
  QStringList cols;
  for (const auto& x : p) cols << x.column + "=" + x.value.toString();
  EXPECT_TRUE(cols.contains("Tekst2=samo denari"));
  EXPECT_TRUE(cols.contains("Broj2=2"));
  EXPECT_TRUE(cols.contains("Broj3=6"));
  EXPECT_EQ(dx::cashdesk::journalFormula(QDate(2013, 6, 1), QDate(2013, 6, 15)),
            "{dBlagajna.blaVidBlagajna} = {Naslov.Broj1} and {dBlagajna.blaDnevnik} = {Naslov.Broj3} and "
            "{dBlagajna.blaDatum} >= #06-01-2013# and {dBlagajna.blaDatum} <= #06-15-2013#");
}

}  // namespace cash_journal_test
