// The journal review with its prints and maintenance, the journal copy and
// the account replacement, driven through their windows.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>

#include "common/core/clock.h"
#include "common/core/cyrillic.h"
#include "common/core/paths.h"
#include "common/core/db/transaction.h"
#include "finance/core/journal_maintenance.h"
#include "finance/core/journal_review.h"
#include "finance/ui/frmkontapromena.h"
#include "finance/ui/frmkopinalog.h"
#include "finance/ui/frmnalpregled.h"
#include "journal_window_fixture.h"

using namespace dx;
using namespace dx::finance;
using finance_test::JournalWindowTest;

namespace {

class ReviewTest : public JournalWindowTest {
 protected:
  void SetUp() override {
    JournalWindowTest::SetUp();
    // F/1 on two dates, F/2, G/1; a line of F/2 whose partner is missing.
    add("F", 1, 1, "10000", QDate(2013, 3, 5), 100, 0);
    add("F", 1, 2, "74000", QDate(2013, 3, 6), 0, 100);
    add("F", 2, 1, "10000", QDate(2013, 2, 1), 30, 0);
    add("F", 2, 2, "12000", QDate(2013, 2, 1), 0, 10, 999);
    add("G", 1, 1, "10000", QDate(2013, 1, 9), 5, 0);
  }
  static void add(const QString& vid, qint64 broj, qint64 stavka, const QString& konto, const QDate& d, qint64 dolzi,
                  qint64 pobaruva, qint64 partner = 1) {
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, nalDatIzd, "
        "nalDatDos, nalDolzi, nalPobaruva) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?)",
        {vid, broj, stavka, d, konto, partner, d, d, Money::fromDenars(dolzi).toDb(),
         Money::fromDenars(pobaruva).toDb()});
  }
  static QStringList listed(const ReviewList& l) {
    QStringList out;
    for (const ReviewRow& r : l.rows())
      out << QString("%1/%2 %3 %4").arg(r.vid).arg(r.broj).arg(r.datum.toString("MM-dd")).arg(r.saldo().toDouble());
    return out;
  }
};

TEST_F(ReviewTest, ListGroupsByKindNumberAndDateInEitherOrder) {
  ReviewList l;
  ReviewFilter f{" ", QDate(2013, 1, 1), QDate(2013, 3, 15), false};
  ASSERT_TRUE(l.open(db(), f).isOk());
  EXPECT_EQ(listed(l), (QStringList{"F/1 03-05 100", "F/1 03-06 -100", "F/2 02-01 20", "G/1 01-09 5"}));
  EXPECT_EQ(l.countAll().value, 4);
  f.byDate = true;
  ASSERT_TRUE(l.open(db(), f).isOk());
  EXPECT_EQ(listed(l), (QStringList{"G/1 01-09 5", "F/2 02-01 20", "F/1 03-05 100", "F/1 03-06 -100"}));
  f.vid = "F";
  f.od = QDate(2013, 3, 1);
  ASSERT_TRUE(l.open(db(), f).isOk());
  EXPECT_EQ(listed(l), (QStringList{"F/1 03-05 100", "F/1 03-06 -100"}));
  // A kind typed with trailing blanks is the kind, as kinds are stored and
  // compared; its leading blanks count.
  f.vid = "F  ";
  ASSERT_TRUE(l.open(db(), f).isOk());
  EXPECT_EQ(listed(l), (QStringList{"F/1 03-05 100", "F/1 03-06 -100"}));
  EXPECT_EQ(l.countAll().value, 2);
  f.vid = " F";
  ASSERT_TRUE(l.open(db(), f).isOk());
  EXPECT_TRUE(l.rows().empty());
}

// A journal whose sums leave the range of money lists them as an overflow
// instead of failing.
TEST_F(ReviewTest, SumsBeyondTheRangeOfMoneyListAsAnOverflow) {
  add("H", 1, 1, "10000", QDate(2013, 2, 2), 500'000'000'000'000, 0);
  add("H", 1, 2, "10000", QDate(2013, 2, 2), 500'000'000'000'000, 0);
  ReviewList l;
  ASSERT_TRUE(l.open(db(), {"H", QDate(2013, 1, 1), QDate(2013, 3, 15), false}).isOk());
  ASSERT_EQ(l.rows().size(), 1u);
  EXPECT_TRUE(l.rows()[0].vkDolzi.isOverflow());
  EXPECT_TRUE(l.rows()[0].vkPobaruva.isZero());
}

TEST_F(ReviewTest, ListPagesByKeyAcrossPageEnds) {
  sql("DELETE FROM dNalog");
  {
    Transaction tx(db(), TxMode::Immediate);
    for (int i = 1; i <= 250; ++i) add(i % 2 ? "A" : "B", i, 1, "10000", QDate(2013, 1, 1).addDays(i % 40), i, 0);
    ASSERT_TRUE(tx.commit());
  }
  for (bool byDate : {false, true}) {
    ReviewList l;
    ASSERT_TRUE(l.open(db(), {" ", QDate(2013, 1, 1), QDate(2013, 12, 31), byDate}).isOk());
    EXPECT_EQ(l.rows().size(), static_cast<size_t>(ReviewList::kPage));
    while (l.fetchMore()) {
    }
    ASSERT_EQ(l.rows().size(), 250u);
    for (size_t i = 1; i < l.rows().size(); ++i) {
      const ReviewRow &a = l.rows()[i - 1], &b = l.rows()[i];
      const bool ordered = byDate ? std::tie(a.datum, a.vid, a.broj) < std::tie(b.datum, b.vid, b.broj)
                                  : std::tie(a.vid, a.broj, a.datum) < std::tie(b.vid, b.broj, b.datum);
      ASSERT_TRUE(ordered) << i;
    }
  }
}

TEST_F(ReviewTest, WindowListsOpensAJournalAndPrints) {
  auto* w = open<FrmNalPregled>("frmNalPregled");
  EXPECT_EQ(text(w, "txtDatPoc"), "01-01-2013");
  EXPECT_EQ(text(w, "txtDatZav"), "15-03-2013");
  for (const char* off : {"cmdPecNalog", "cmdZbirenNalog", "cmdGrupno", "cmdPecati", "cmdBrisi", "cmdPromena"})
    EXPECT_FALSE(enabled(w, off)) << off;
  click(w, "cmdPrikazi");
  EXPECT_EQ(w->listedCount(), 4);
  settle();
  EXPECT_TRUE(cyr::caption(c<QLabel>(w, "lblDBGrid1")).endsWith("vkupno selekt.nalozi: 4"));
  EXPECT_TRUE(enabled(w, "cmdPecati"));
  EXPECT_FALSE(enabled(w, "cmdGrupno"));  // no kind given
  w->PrikaziNalog(2);  // F/2
  ASSERT_EQ(w->lines().size(), 2u);  // the line with a missing partner shows
  EXPECT_EQ(w->lines()[1].imePartner, kMissingName);
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblDBGrid2")), "prika`an e nalogot: 2 / F  od: 01-02-2013");
  for (const char* on : {"cmdPecati", "cmdPecNalog", "cmdBrisi", "cmdPromena"}) EXPECT_TRUE(enabled(w, on)) << on;

  click(w, "cmdPecNalog");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].selectionFormula, "{Dnalog.nalBroj} = {Naslov.Broj1} and {Dnalog.nalVid} = {Naslov.Tekst1}");
  EXPECT_EQ(runs[0].report->rows().size(), 2u);

  // A kind: the list of that kind, the grouped and summary prints.
  type(w, "txtVidNalog", "F");
  c<QRadioButton>(w, "optDatum")->setChecked(true);
  click(w, "cmdPrikazi");
  EXPECT_EQ(w->list().rows().size(), 3u);
  EXPECT_EQ(w->list().rows().front().broj, 2);  // by date
  EXPECT_TRUE(enabled(w, "cmdGrupno"));
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].sortFields[0], "+{Dnalog.nalDatum}");
  EXPECT_EQ(runs[1].report->rows().size(), 4u);
  click(w, "cmdGrupno");
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[2].report->rows().size(), 4u);
  msgs.inputs = {QString("5")};
  click(w, "cmdZbirenNalog");
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(msgs.prompts.back(), "Molam vnesete Delovna Edinica ( 0 = site delovni edinici )");
  EXPECT_TRUE(runs[3].selectionFormula.endsWith("{dNalog.nalPatnik} = 5"));
  EXPECT_EQ(runs[3].report->rows().size(), 0u);
  // A kind with a quote stays a literal of the formula.
  EXPECT_EQ(reviewFormula(ReviewPrint::Grupirani, {"a\"b", QDate(2013, 1, 1), QDate(2013, 1, 2)}, 0),
            "{Dnalog.nalDatum} >= {Naslov.Datum1} and {Dnalog.nalDatum} <= {Naslov.Datum2} and {Dnalog.nalVid} = "
            "\"a\"\"b\"");
}

// "otvoreni nalozi" prints only the journals whose debits and credits
// differ in the period: F/1 (balanced over its two dates) and the kind H,
// whose only journal is balanced, are left out, also from the totals.
TEST_F(ReviewTest, OpenJournalsPrintLeavesOutBalancedJournals) {
  add("H", 7, 1, "10000", QDate(2013, 3, 1), 40, 0);
  add("H", 7, 2, "74000", QDate(2013, 3, 1), 0, 40);
  auto* w = open<FrmNalPregled>("frmNalPregled");
  type(w, "txtVidNalog", " ");
  click(w, "cmdPrikazi");
  click(w, "cmdOtvoreni");
  ASSERT_EQ(runs.size(), 1u);
  QStringList shown;
  for (const dx::report::Band& b : runs[0].report->bands)
    if (b.kind == dx::report::Band::Detail) shown << b.cells[1] + "@" + b.cells[5] + "/" + b.cells[6];
    else shown << b.text + (b.cells.isEmpty() ? QString() : " " + b.cells[5] + "/" + b.cells[6]);
  for (QString& t : shown) t = t.trimmed();
  const QStringList want{cyr::toDisplay("Vid na nalog: F fakturi"), cyr::toDisplay("Nalog broj: 2"),
                         "1@30.00/0.00", "2@0.00/10.00", cyr::toDisplay("Vkupno nalog 2:") + " 30.00/10.00",
                         "30.00/10.00", cyr::toDisplay("Vid na nalog: G"), cyr::toDisplay("Nalog broj: 1"),
                         "1@5.00/0.00", cyr::toDisplay("Vkupno nalog 1:") + " 5.00/0.00", "5.00/0.00",
                         cyr::toDisplay("Vkupno:") + " 35.00/10.00"};
  EXPECT_EQ(shown, want);
}

TEST_F(ReviewTest, MaintenanceFromTheWindow) {
  auto* w = open<FrmNalPregled>("frmNalPregled");
  click(w, "cmdPrikazi");
  w->PrikaziNalog(0);  // F/1 from its first date row

  // The delete needs level 4 before it asks anything; the refusal names it.
  for (int level : {2, 3}) {
    setLevel(level);
    msgs.clear();
    click(w, "cmdBrisi");
    EXPECT_EQ(msgs.texts(), QStringList{kMsgNoRightDelete});
  }
  EXPECT_EQ(count("nalVid = 'F' AND nalBroj = 1"), 2);
  setLevel(4);

  // Redate: No, an invalid answer, a year 2000 date, then a real one.
  msgs.answers = {MsgAnswer::No};
  click(w, "cmdPromena");
  EXPECT_FALSE(enabled(w, "cmdPromena"));
  EXPECT_TRUE(enabled(w, "cmdBrisi"));
  w->PrikaziNalog(0);
  setTodayForTests(QDate(2013, 4, 2));
  msgs.clear();
  msgs.inputs = {QString("12-31-2000")};
  click(w, "cmdPromena");
  EXPECT_EQ(count("nalDatum = '2000-12-31'"), 0);
  w->PrikaziNalog(0);
  msgs.inputs = {QString("31-03-2013")};
  click(w, "cmdPromena");
  EXPECT_EQ(msgs.lastText(), "Pogresen datum na nalog");
  w->PrikaziNalog(0);
  msgs.inputs = {QString("03-04-2013")};
  click(w, "cmdPromena");
  setTodayForTests(QDate());
  EXPECT_EQ(count("nalVid = 'F' AND nalBroj = 1 AND nalDatum = '2013-03-04' AND nalDatDos = '2013-03-04'"), 2);
  EXPECT_EQ(w->list().rows().size(), 3u);  // one date now

  // Delete: refused in a locked month, then done.
  w->PrikaziNalog(0);
  ASSERT_EQ(w->opened()->broj, 1);
  lock(2013, 3);
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.lastText(), dx::access::kMsgPeriodLockedChange);
  EXPECT_EQ(count("nalVid = 'F' AND nalBroj = 1"), 2);
  sql("DELETE FROM dZabrana");
  w->PrikaziNalog(0);
  msgs.clear();
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.shown.front().text, "Dali sakate da go izbrisete prikazaniot nalog  1/F ?");
  EXPECT_EQ(count("nalVid = 'F' AND nalBroj = 1"), 0);
  EXPECT_EQ(w->list().rows().size(), 2u);
  EXPECT_FALSE(enabled(w, "cmdBrisi"));

  // popravi nul.
  sql("UPDATE dNalog SET nalOpis = NULL");
  msgs.clear();
  click(w, "cmdPopraviNull");
  EXPECT_EQ(msgs.shown.front().text, kMsgPopravkaZavrsi);
  EXPECT_EQ(count("nalOpis = '... '"), 3);
}

// The journal opened in the review and changed by another station before
// its delete or its new date (a line added, the journal moved): the write is
// refused with the message, nothing changes, and the list is read again;
// the journal opened anew takes the write.
TEST_F(ReviewTest, AJournalChangedElsewhereIsNotDeletedOrMovedUnseen) {
  auto* w = open<FrmNalPregled>("frmNalPregled");
  struct Case {
    const char* button;
    bool lineAdded;  // else moved to another date
  };
  int day = 7;
  for (const Case& c : {Case{"cmdBrisi", true}, Case{"cmdBrisi", false}, Case{"cmdPromena", true},
                        Case{"cmdPromena", false}}) {
    SCOPED_TRACE(QString("%1 %2").arg(c.button, c.lineAdded ? "line added" : "moved").toStdString());
    click(w, "cmdPrikazi");
    w->PrikaziNalog(0);
    ASSERT_EQ(w->opened()->broj, 1);
    ASSERT_EQ(w->opened()->vid, "F");
    if (c.lineAdded)
      ASSERT_TRUE(addLine(anotherStation(), access(4), "F", 1, line("10000", 5, QDate(2013, 3, 5)), kNoWindow));
    else
      ASSERT_EQ(redateJournal(anotherStation(), access(4), "F", 1, QDate(2013, 3, ++day), kNoWindow).value,
                count("nalBroj = 1 AND nalVid = 'F'"));
    const qint64 lines = count("nalVid = 'F' AND nalBroj = 1");
    const qint64 dates =
        scalar("SELECT COUNT(DISTINCT nalDatum) FROM dNalog WHERE nalVid = 'F' AND nalBroj = 1").toLongLong();
    msgs.clear();
    msgs.inputs = {QString("03-20-2013")};
    click(w, c.button);
    EXPECT_EQ(msgs.lastText(), doc::kMsgDocumentChanged);
    EXPECT_EQ(count("nalVid = 'F' AND nalBroj = 1"), lines);
    EXPECT_EQ(count("nalVid = 'F' AND nalBroj = 1 AND nalDatum = '2013-03-20'"), 0);
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT nalDatum) FROM dNalog WHERE nalVid = 'F' AND nalBroj = 1").toLongLong(),
              dates);
    EXPECT_TRUE(w->lines().empty());  // read again: the list anew, no journal open
    EXPECT_FALSE(enabled(w, "cmdBrisi"));
    EXPECT_FALSE(enabled(w, "cmdPromena"));
  }
  click(w, "cmdPrikazi");
  w->PrikaziNalog(0);
  msgs.clear();
  click(w, "cmdBrisi");
  EXPECT_EQ(count("nalVid = 'F' AND nalBroj = 1"), 0);
}

TEST_F(ReviewTest, CopyWindowCopiesIntoANewJournal) {
  auto* w = open<FrmKopiNalog>("frmKopiNalog");
  click(w, "cmdPrevzemi");
  EXPECT_EQ(msgs.texts(), (QStringList{kMsgCopyNoSource, kMsgCopyNotDone}));
  // The year's companies are listed, wherever their databases lie; a click
  // names the chosen one.
  auto* files = w->findChild<QListWidget*>("filDatoteki");
  ASSERT_EQ(files->count(), 1);
  EXPECT_EQ(files->item(0)->text(), dxtest::listedCompany("proba.db"));
  QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
  // Named as the user knows it: the file's path, on the server the
  // database's name (no path of a file that is not there); the copy still
  // reads that company.
  const QString proba = dxtest::shownCompany(dx::companyDbPath(2013, "proba"));
  EXPECT_EQ(text(w, "txtFirma"), proba);
  type(w, "txtVidNalog", "F");
  type(w, "txtBrojNalog1", "1");
  type(w, "txtVidNalog1", "K");
  type(w, "txtBrojK1", "5");
  msgs.clear();
  click(w, "cmdPrevzemi");
  EXPECT_EQ(msgs.lastText(), QString(kMsgCopyDone) + ": 2");
  EXPECT_EQ(count("nalVid = 'K' AND nalBroj = 5"), 2);
  click(w, "cmdPrevzemi");  // the target exists now
  EXPECT_EQ(msgs.texts().mid(1), (QStringList{kMsgCopyTargetExists, kMsgCopyNotDone}));
  EXPECT_EQ(count("nalVid = 'K'"), 2);
  // The company typed as the box names it (a path on files, the database's
  // name on the server) is read as well: the target is found again.
  type(w, "txtFirma", proba);
  msgs.clear();
  click(w, "cmdPrevzemi");
  EXPECT_EQ(msgs.texts(), (QStringList{kMsgCopyTargetExists, kMsgCopyNotDone}));
  // A file outside the data folder is not read.
  type(w, "txtFirma", "/etc/passwd");
  msgs.clear();
  click(w, "cmdPrevzemi");
  EXPECT_EQ(msgs.shown.front().text, kMsgCopyBadSource);
}

// The target kind typed after a click into its box, as a user types it:
// stored as typed, and the journal review finds the copy under it.
TEST_F(ReviewTest, TheTargetKindTypedAfterAClickIsStoredAsTyped) {
  auto* w = open<FrmKopiNalog>("frmKopiNalog");
  auto* files = w->findChild<QListWidget*>("filDatoteki");
  ASSERT_EQ(files->count(), 1);
  QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
  type(w, "txtVidNalog", "F");
  type(w, "txtBrojNalog1", "1");
  auto* kind = c(w, "txtVidNalog1");
  QTest::mouseClick(kind, Qt::LeftButton, {}, QPoint(kind->width() - 4, kind->height() / 2));
  settle();
  ASSERT_EQ(QApplication::focusWidget(), kind);
  QTest::keyClicks(kind, "TF");
  EXPECT_EQ(text(w, "txtVidNalog1"), "TF");
  type(w, "txtBrojK1", "9");
  msgs.clear();
  click(w, "cmdPrevzemi");
  EXPECT_EQ(msgs.lastText(), QString(kMsgCopyDone) + ": 2");
  EXPECT_EQ(count("nalVid = 'TF' AND nalBroj = 9"), 2);
  EXPECT_EQ(count("nalVid LIKE ' %'"), 0);
  w->close();
  settle();

  auto* review = open<FrmNalPregled>("frmNalPregled");
  type(review, "txtVidNalog", "TF");
  click(review, "cmdPrikazi");
  // F/1 stands on two dates: its copy is listed on both.
  ASSERT_EQ(review->list().rows().size(), 2u);
  for (const ReviewRow& r : review->list().rows()) {
    EXPECT_EQ(r.vid, "TF");
    EXPECT_EQ(r.broj, 9);
  }
}

TEST_F(ReviewTest, ReplaceWindowAsksThenReplacesAndCounts) {
  setLevel(3);
  auto* w = open<FrmKontaPromena>("frmKontaPromena");
  EXPECT_EQ(text(w, "txtVidNalog"), " ");
  for (const char* k : {"chkFin", "chkBlag", "chkOS"}) EXPECT_TRUE(c<QCheckBox>(w, k)->isChecked());
  type(w, "txtKontoS", "10");
  type(w, "txtKontoN", "74000");
  click(w, "cmdPrevzemi");
  EXPECT_EQ(msgs.lastText(), kMsgReplaceNotDone);
  type(w, "txtKontoS", "10000");
  msgs.clear();
  msgs.answers = {MsgAnswer::No};
  click(w, "cmdPrevzemi");
  EXPECT_EQ(count("nalKonto = '10000'"), 3);
  msgs.clear();
  click(w, "cmdPrevzemi");
  EXPECT_TRUE(msgs.lastText().startsWith(kMsgReplaceDone));
  EXPECT_TRUE(msgs.lastText().contains("dNalog.nalKonto: 3"));
  EXPECT_EQ(count("nalKonto = '10000'"), 0);
  // Again: no row holds the old account, and it says so.
  msgs.clear();
  click(w, "cmdPrevzemi");
  EXPECT_EQ(msgs.lastText(), kMsgReplaceNothing);
  // The new account as the old one: its lines hold it already, nothing is
  // written, and it says why.
  type(w, "txtKontoS", "74000");
  const auto held = count("nalKonto = '74000'");
  msgs.clear();
  click(w, "cmdPrevzemi");
  EXPECT_EQ(msgs.lastText(), kMsgReplaceSame);
  EXPECT_EQ(count("nalKonto = '74000'"), held);
}

}  // namespace
