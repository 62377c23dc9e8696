// The journal kinds of the cash desk and of the cash-book take-over ("BP",
// "BT", "BK") as this build stores them and as a file of an earlier build
// held them ("BP  ", "BT  ", "BK  "): brought up to date, the file holds
// every kind without its trailing blanks, in the journal, its kept sums and
// the lists; a journal the journal window wrote under "BT" with the number
// of a cash journal holds the cash journal's lines after its own; the
// journal review finds every journal by its kind; and neither the cash desk
// nor the take-over posts a cash journal or a diary a second time.
#include <QDate>

#include "cashbook_fixture.h"
#include "cashdesk/core/journal_posting.h"
#include "common/core/db/schema.h"
#include "reviewed_journals.h"
#include "transfer/core/cashbook_posting.h"

namespace cashbook_test {

using namespace dx;
using namespace dx::transfer;

namespace {

class StoredKindsTest : public CashbookTest {
 protected:
  void SetUp() override {
    CashbookTest::SetUp();
    chart();
    firma().DozvoliKorisnik.levels.fill(4);
  }
  // A cash document of 2013-03-15 of unit 3.
  static void document(int desk, const char* broj, int kind, qint64 dnevnik, const char* amount, int vat = 1,
                       const char* konto = "1000") {
    sql("INSERT INTO dBlagajna (blaVidBlagajna, blaVidDokument, blaBrojDokument, blaDnevnik, blaDatum, blaPartner, "
        "blaPatnik, blaOpis, blaOsnov, blaDenari, blaKonto, blaZatvVid) VALUES (?, ?, ?, ?, ?, 1, 3, 'Opis', 'Osnov', "
        "?, ?, ?)",
        {desk, kind, broj, dnevnik, QDate(2013, 3, 15), Money::parse(amount)->toDb(), konto, vat});
  }
  // The cash desk's posting of a cash journal, and the take-over's of a
  // diary.
  static ResultOf<finance::Posted> cashJournal(int desk, qint64 dnevnik) {
    return cashdesk::postCashJournal(bazaFirma(), finance::Access{firma().DozvoliKorisnik, "dozBlagajna"},
                                     {.desk = desk, .dnevnik = dnevnik, .datum = QDate(2013, 3, 15)}, 2013);
  }
  static ResultOf<finance::Posted> diary(int desk, qint64 dnevnik) {
    return postDiary(bazaFirma(), firma().DozvoliKorisnik, desk, dnevnik, QDate(2013, 3, 31));
  }
  // The journal review of 2013 asked for `kind` as typed: "kind/number".
  static QStringList reviewed(const QString& kind) {
    return dxtest::reviewedKindsAndNumbers(bazaFirma(), kind, 2013);
  }
  // The company as an earlier build leaves it, brought up to date.
  static void bringUpToDate() {
    const int program = schema::programVersion(schema::DbKind::Company);
    ASSERT_TRUE(schema::recordVersion(bazaFirma(), schema::versionStamp(schema::DbKind::Company, program - 1)).isOk());
    const Result up = schema::bringUpToDate(bazaFirma(), schema::DbKind::Company);
    ASSERT_TRUE(up.isOk()) << up.message().toStdString() << up.errorText().toStdString();
  }
};

}  // namespace

TEST_F(StoredKindsTest, AnEarlierBuildsPaddedDeskKindsComeUpToDateAndNoJournalPostsTwice) {
  // A cash book of desk 1 (diary 4) and a card book of desk 3 (diary 1)
  // taken over, the petty cash of desk 2 in its cash journals 3 and 5.
  document(1, "00001/KP-2", 1, 4, "1000", 1, "740011");
  document(1, "00002/KI-3", 51, 4, "118", 18, "4600");
  document(3, "00001/KP-7", 1, 1, "2000", 1, "740012");
  document(2, "00001/KP", 2, 3, "500");
  document(2, "00001/KI", 66, 3, "118", 18, "4600");
  document(2, "00002/KP", 2, 5, "300");
  // As this build posts them: the kinds without trailing blanks.
  ASSERT_TRUE(diary(1, 4));
  ASSERT_TRUE(diary(3, 1));
  ASSERT_TRUE(cashJournal(2, 3));
  EXPECT_EQ(dxtest::paddedKinds(bazaFirma()), QStringList{});
  EXPECT_EQ(reviewed("BP"), QStringList{"BP/4"});
  EXPECT_EQ(reviewed("BK  "), QStringList{"BK/1"});
  EXPECT_EQ(reviewed("BT"), QStringList{"BT/3"});

  // As an earlier build stored them: with two trailing blanks, in the
  // journal and in its lists; the journal window then wrote a journal "BT"
  // of the cash journal's number, which the earlier build told apart.
  sql("UPDATE dNalog SET nalVid = nalVid || '  '");
  const qint64 cashLines = count("dNalog", "nalVid = 'BT  ' AND nalBroj = 3");
  ASSERT_GT(cashLines, 2);
  finance::JournalLine debit{.konto = "1000", .dolzi = *Money::parse("10")};
  finance::JournalLine credit{.konto = "4600", .pobaruva = *Money::parse("10")};
  ASSERT_TRUE(finance::postJournal(bazaFirma(), finance::Access{firma().DozvoliKorisnik},
                                   finance::Journal{"BT", 3, QDate(2013, 3, 15), {debit, credit}}));
  sql("INSERT INTO dVidNal (vdnKluc, vdnOpis) VALUES ('BP  ', 'Blagajna - dneven pazar'), ('BT  ', 'Tro{kovna'), "
      "('BT', 'Tro{kovna blagajna'), ('BK  ', 'Blagajna - karti~ki')");
  sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (95, 'Dneven izve{taj', 'BP  '), (90, 'Popis', ' ')");
  sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matArtikal, matKolicina, "
      "matVidNalog, matBrojNalog) VALUES (1, 41, '00001/13', 1, '2013-03-01', 'A1', 1, 'F  ', 1), "
      "(1, 90, '00002/13', 1, '2013-03-01', 'A1', 1, ' ', 0)");
  sql("INSERT INTO dKniga (kniVid, kniStavka, kniVidNalog, kniBrojNalog) VALUES (2, 1, 'TF  ', 7)");
  EXPECT_EQ(reviewed("BP"), QStringList{});  // what the earlier build's review found

  bringUpToDate();
  EXPECT_EQ(dxtest::paddedKinds(bazaFirma()), QStringList{});
  // The padded kind beside its kind without blanks goes, the other keeps its
  // name; the stored blank of a line without a kind stays.
  EXPECT_EQ(rows("SELECT vdnKluc, vdnOpis FROM dVidNal ORDER BY vdnKluc"),
            (QStringList{"BK|Blagajna - karti~ki", "BP|Blagajna - dneven pazar", "BT|Tro{kovna blagajna"}));
  EXPECT_EQ(rows("SELECT dokVidNalog || '|' FROM dDokum ORDER BY dokKluc"), (QStringList{" |", "BP|"}));
  EXPECT_EQ(rows("SELECT matVidNalog || '|' FROM dMater ORDER BY matBrojDok"), (QStringList{"F|", " |"}));
  EXPECT_EQ(rows("SELECT kniVidNalog FROM dKniga"), QStringList{"TF"});
  // One journal BT/3: the window's lines, then the cash journal's after a gap
  // of ten.
  QStringList lines{"1", "2"};
  for (qint64 i = 1; i <= cashLines; ++i) lines << QString::number(12 + i);
  EXPECT_EQ(rows("SELECT nalStavka FROM dNalog WHERE nalVid = 'BT' AND nalBroj = 3 ORDER BY nalStavka"), lines);
  // The sums the database keeps per kind follow the lines.
  EXPECT_EQ(rows("SELECT nzVid, SUM(nzBroj), SUM(nzDolzi), SUM(nzPobaruva) FROM dNalogZbir WHERE nzBroj > 0 "
                 "GROUP BY nzVid ORDER BY nzVid"),
            rows("SELECT nalVid, COUNT(*), SUM(nalDolzi), SUM(nalPobaruva) FROM dNalog GROUP BY nalVid ORDER BY nalVid"));
  // The review finds each by its kind, typed as stored or as before.
  EXPECT_EQ(reviewed("BP"), QStringList{"BP/4"});
  EXPECT_EQ(reviewed("BP  "), QStringList{"BP/4"});
  EXPECT_EQ(reviewed("BK"), QStringList{"BK/1"});
  EXPECT_EQ(reviewed("BT  "), QStringList{"BT/3"});

  // Neither posting posts a journal of the file again, under the desk's
  // kind or the other's; a cash journal not yet posted posts once.
  const qint64 before = count("dNalog");
  EXPECT_TRUE(cashJournal(2, 3).refusedBecause(cashdesk::PostingRefusal::Posted));
  EXPECT_TRUE(cashJournal(1, 4).refusedBecause(cashdesk::PostingRefusal::Posted));
  EXPECT_TRUE(diary(2, 3).refusedBecause(DiaryRefusal::Posted));
  EXPECT_TRUE(diary(1, 4).refusedBecause(DiaryRefusal::Posted));
  EXPECT_TRUE(diary(3, 1).refusedBecause(DiaryRefusal::Posted));
  EXPECT_EQ(count("dNalog"), before);
  const ResultOf<finance::Posted> next = cashJournal(2, 5);
  ASSERT_TRUE(next) << next.message().toStdString() << next.errorText().toStdString();
  EXPECT_EQ(next.value.vid, "BT");
  EXPECT_EQ(reviewed("BT"), (QStringList{"BT/3", "BT/5"}));
  EXPECT_TRUE(cashJournal(2, 5).refusedBecause(cashdesk::PostingRefusal::Posted));
  EXPECT_TRUE(diary(2, 5).refusedBecause(DiaryRefusal::Posted));

  // Brought up to date again, nothing moves.
  const QStringList all = rows("SELECT nalVid, nalBroj, nalStavka, nalKonto FROM dNalog ORDER BY nalVid, nalBroj, nalStavka");
  bringUpToDate();
  EXPECT_EQ(rows("SELECT nalVid, nalBroj, nalStavka, nalKonto FROM dNalog ORDER BY nalVid, nalBroj, nalStavka"), all);
}

}  // namespace cashbook_test
