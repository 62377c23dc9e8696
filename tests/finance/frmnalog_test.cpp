// The journal entry window: its states, the header's number proposal and
// journal opening, the line boxes' checks, saving, changing and deleting
// lines with their totals and balance colours, the rights and the locks.
#include <gtest/gtest.h>

#include <QScrollBar>

#include "common/core/doc/document.h"
#include "common/core/session.h"
#include "common/ui/app_style.h"
#include "common/ui/doc/change_notice.h"
#include "finance/core/journal_writer.h"
#include "finance/core/journal_maintenance.h"
#include "finance/core/journal_texts.h"
#include "finance/ui/frmnalog.h"
#include "finance/ui/frmkontapromena.h"
#include "finance/ui/frmnalpregled.h"
#include "drive.h"
#include "journal_window_fixture.h"
#include "outage.h"
#include "shown_numbers.h"

using namespace dx;
using namespace dx::finance;
using finance_test::JournalWindowTest;

namespace {

class FrmNalogTest : public JournalWindowTest {
 protected:
  FrmNalog* w = nullptr;
  void SetUp() override {
    JournalWindowTest::SetUp();
    w = open<FrmNalog>("frmNalog");
    msgs.clear();
  }
  // Opens journal kind/number through the header as the user does.
  void openJournal(const QString& kind, const QString& number = {}) {
    focusTo(w, "txtVidNalog");
    type(w, "txtVidNalog", kind);
    focusTo(w, "txtBrojNalog");
    if (!number.isEmpty()) type(w, "txtBrojNalog", number);
    focusTo(w, "txtDatumNalog");
  }
  // Types a line of a plain account and saves it.
  void saveLine(const QString& konto, const QString& dolzi, const QString& pobaruva, const QString& partner = "1") {
    typeLine(konto, dolzi, pobaruva, partner);
    click(w, "cmdZapisi");
  }
  // The same up to the save.
  void typeLine(const QString& konto, const QString& dolzi, const QString& pobaruva, const QString& partner = "1") {
    focusTo(w, "txtKonto");
    type(w, "txtKonto", konto);
    focusTo(w, "txtPartner");
    if (partner != "1") {
      type(w, "txtPartner", partner);
      focusTo(w, "txtDokument");
    }
    focusTo(w, "txtDolzi");
    type(w, "txtDolzi", dolzi);
    enter(w, "txtDolzi");
    if (focused() == "txtPobaruva") {
      type(w, "txtPobaruva", pobaruva);
      enter(w, "txtPobaruva");
    }
  }
  QString saldoStyle() { return c(w, "txtSaldo")->styleSheet(); }
  // A window of its own on journal F/broj of two lines, 100.00 a side.
  void twoLineJournal(int broj) {
    closeAllWindows();
    settle();
    w = open<FrmNalog>("frmNalog");
    openJournal("F", QString::number(broj));
    saveLine("10000", "100", "0");
    saveLine("74000", "0", "100");
    ASSERT_EQ(w->gridRows(), 2);
  }
};

TEST_F(FrmNalogTest, OpensClosedWithTheWorkDateAndAnEmptyGrid) {
  EXPECT_FALSE(w->journalOpen());
  EXPECT_EQ(w->gridRows(), 0);
  for (const char* d : {"txtDatumNalog", "txtDatum", "txtDospeva"}) EXPECT_EQ(text(w, d), "15-03-2013") << d;
  for (const char* on : {"txtVidNalog", "txtBrojNalog", "txtDatumNalog"}) EXPECT_TRUE(enabled(w, on)) << on;
  for (const char* off : {"txtKonto", "txtDolzi", "cmdZapisi", "cmdSnimi", "cmdBrisi", "cmdPecati", "DBGrid1"})
    EXPECT_FALSE(enabled(w, off)) << off;
  EXPECT_FALSE(c(w, "txtDeviza")->isVisibleTo(w));
  EXPECT_EQ(cyr::caption(c<QPushButton>(w, "cmdIzlez")), "izlezi");
}

TEST_F(FrmNalogTest, NumberProposalAndANewJournalThroughTheHeader) {
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto) VALUES ('F', 40, 1, '2013-03-01', '1')");
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto) VALUES ('F ', 90, 1, '2013-03-01', '1')");
  focusTo(w, "txtVidNalog");
  type(w, "txtVidNalog", "f");
  focusTo(w, "txtBrojNalog");
  EXPECT_EQ(text(w, "txtVidNalog"), "F");  // upper case
  EXPECT_EQ(text(w, "txtImeNalog"), "fakturi");
  EXPECT_EQ(text(w, "txtBrojNalog"), "41");
  EXPECT_TRUE(w->ispravno());
  enter(w, "txtBrojNalog");  // a new journal: the date box
  EXPECT_TRUE(w->journalOpen());
  EXPECT_EQ(focused(), "txtDatumNalog");
  EXPECT_EQ(w->gridRows(), 0);
  enter(w, "txtDatumNalog");
  // The account box starts the line: entry state, header shut, line 1.
  EXPECT_EQ(focused(), "txtKonto");
  EXPECT_TRUE(w->entering());
  EXPECT_EQ(cyr::caption(c<QPushButton>(w, "cmdIzlez")), "otka`i se");
  EXPECT_EQ(text(w, "txtStavka"), "1");
  for (const char* off : {"txtVidNalog", "txtBrojNalog", "txtDatumNalog"}) EXPECT_FALSE(enabled(w, off)) << off;

  // An unknown kind asks the kind list and still proposes a number.
  click(w, "cmdIzlez");  // cancel the line
  EXPECT_FALSE(w->entering());
  EXPECT_EQ(focused(), "txtVidNalog");
  type(w, "txtVidNalog", "XY");
  focusTo(w, "txtBrojNalog");
  EXPECT_FALSE(w->ispravno());
  EXPECT_EQ(text(w, "txtBrojNalog"), "1");
  EXPECT_EQ(firma().caller(Caller::Nalog), 1);  // until the kind list answers
  EXPECT_TRUE(findWindow("frmVidNalog1"));
  closeWindow("frmVidNalog1");
}

TEST_F(FrmNalogTest, HeaderRefusals) {
  // Number 0 and an empty kind when the date box gets the focus.
  focusTo(w, "txtVidNalog");
  type(w, "txtVidNalog", "F");
  focusTo(w, "txtBrojNalog");
  type(w, "txtBrojNalog", "");
  focusTo(w, "txtDatumNalog");
  ASSERT_FALSE(msgs.shown.empty());
  EXPECT_EQ(msgs.shown[0].text, kMsgNoNumber);
  EXPECT_EQ(msgs.shown[0].title, kTitleNoNumber);
  settle();
  EXPECT_EQ(focused(), "txtBrojNalog");
  EXPECT_EQ(text(w, "txtBrojNalog"), "1");  // proposed afresh

  // A typed date in a locked month: the closed state, the date kept.
  lock(2013, 2);
  msgs.clear();
  openJournal("F");
  type(w, "txtDatumNalog", "10-02-2013");
  focusTo(w, "txtKonto");
  EXPECT_EQ(msgs.lastText(), dx::access::kMsgPeriodLocked);
  EXPECT_FALSE(w->journalOpen());
  EXPECT_EQ(text(w, "txtDatumNalog"), "10-02-2013");
  EXPECT_EQ(focused(), "txtVidNalog");

  // Not a date.
  msgs.clear();
  openJournal("F");
  type(w, "txtDatumNalog", "31-02-2013");
  focusTo(w, "txtKonto");
  EXPECT_EQ(msgs.lastText(), "Pogresen datum: 31-02-2013");
  EXPECT_EQ(focused(), "txtDatumNalog");
}

TEST_F(FrmNalogTest, SavingLinesKeepsRunningTotalsAndColours) {
  openJournal("F");
  saveLine("10000", "100", "0");
  // Both amounts 0 (the button still enabled from the line before):
  // refused, the line number kept, the account emptied.
  focusTo(w, "txtKonto");
  type(w, "txtKonto", "74000");
  msgs.clear();
  click(w, "cmdZapisi");
  EXPECT_EQ(msgs.lastText(), kMsgNoAmount);
  EXPECT_EQ(text(w, "txtStavka"), "2");
  EXPECT_EQ(text(w, "txtKonto"), "");
  EXPECT_EQ(count(), 1);

  saveLine("74000", "0", "100");
  EXPECT_EQ(count("nalVid = 'F' AND nalBroj = 1"), 2);
  EXPECT_EQ(text(w, "txtVkDolzi"), "100.00");
  EXPECT_EQ(text(w, "txtVkPobaruva"), "100.00");
  EXPECT_EQ(text(w, "txtSaldo"), "0.00");
  EXPECT_TRUE(saldoStyle().contains("background-color: rgb(192,192,192); color: rgb(192,192,192)"));
  saveLine("10000", "50", "0");
  EXPECT_TRUE(saldoStyle().contains("rgb(192,255,192)"));
  saveLine("74000", "0", "80");
  EXPECT_TRUE(saldoStyle().contains("rgb(255,255,192)"));  // negative after a save: yellow
  EXPECT_EQ(text(w, "txtStavka"), "5");
  EXPECT_EQ(w->gridRows(), 4);
  EXPECT_EQ(focused(), "txtKonto");
  // Each line carries the journal date, partner 1 and "MKD".
  EXPECT_EQ(count("nalDatum = '2013-03-15' AND nalPartner = 1 AND nalDeviza = 'MKD' AND nalDatIzd = '2013-03-15'"), 4);

  // Reopening the journal: totals from the table, negative on blue.
  click(w, "cmdIzlez");
  openJournal("F", "1");
  settle();
  EXPECT_EQ(text(w, "txtStavka"), "5");
  EXPECT_EQ(text(w, "txtSaldo"), "-30.00");
  EXPECT_TRUE(saldoStyle().contains("rgb(192,192,255)"));
  EXPECT_EQ(text(w, "txtDatumNalog"), "15-03-2013");
  EXPECT_EQ(focused(), "txtKonto");
}

// Another station deletes the journal this window holds open, or moves its
// date, just before the window writes, before it learned of it: the write
// (a line added, a chosen line changed or deleted) is refused with the
// message and writes nothing, and the window reads the journal again and
// shows it as it stands: gone, or under its new date, which the next line
// then takes (the journal keeps one date).
TEST_F(FrmNalogTest, AJournalDeletedOrMovedByAnotherStationIsReadAgain) {
  enum class Write { Add, Change, Delete };
  int broj = 0;
  for (const bool deleted : {true, false})
    for (const Write write : {Write::Add, Write::Change, Write::Delete}) {
      SCOPED_TRACE(QString("%1, write %2").arg(deleted ? "deleted" : "moved").arg(int(write)).toStdString());
      ASSERT_NO_FATAL_FAILURE(twoLineJournal(++broj));
      const char* button = "cmdZapisi";
      switch (write) {
        case Write::Add: typeLine("10000", "5", "0"); break;
        case Write::Change:
          w->pickGridRow(1);
          settle();
          type(w, "txtDolzi", "7");
          button = "cmdSnimi";
          break;
        case Write::Delete:
          w->pickGridRow(1);
          settle();
          button = "cmdBrisi";
          break;
      }
      // The button pressed at once: no notice of the change is taken in
      // between.
      if (deleted)
        ASSERT_EQ(unpostJournal(anotherStation(), access(4), "F", broj).value, 2);
      else
        ASSERT_EQ(redateJournal(anotherStation(), access(4), "F", broj, QDate(2013, 3, 20), kNoWindow).value, 2);
      msgs.clear();
      click(w, button);
      EXPECT_TRUE(msgs.texts().contains(doc::kMsgDocumentChanged)) << msgs.texts().join(" | ").toStdString();
      EXPECT_EQ(count("nalBroj = ?", {broj}), deleted ? 0 : 2);
      EXPECT_EQ(count("nalBroj = ? AND nalDolzi = ?", {broj, Money::fromDenars(100).toDb()}), deleted ? 0 : 1);
      EXPECT_EQ(w->gridRows(), deleted ? 0 : 2);
      if (deleted) continue;
      EXPECT_EQ(text(w, "txtDatumNalog"), "20-03-2013");
      msgs.clear();
      saveLine("10000", "5", "0");
      EXPECT_FALSE(msgs.texts().contains(doc::kMsgDocumentChanged));
      EXPECT_EQ(count("nalBroj = ?", {broj}), 3);
      EXPECT_EQ(scalar("SELECT COUNT(DISTINCT nalDatum) FROM dNalog WHERE nalBroj = ?", {broj}).toInt(), 1);
      EXPECT_EQ(w->gridRows(), 3);
    }
}

// A chosen line another station changed or deleted just before this window
// writes it: the change or delete is refused, and the boxes show that line
// as it now stands, chosen again with its buttons, or no line at all with
// its buttons off: never a line the journal does not hold.
TEST_F(FrmNalogTest, AfterAStaleLineIsRefusedTheBoxesShowALineThatStandsOrNone) {
  int broj = 20;
  for (const bool deleted : {false, true})
    for (const char* button : {"cmdSnimi", "cmdBrisi"}) {
      SCOPED_TRACE(QString("%1, %2").arg(deleted ? "deleted" : "changed", button).toStdString());
      ASSERT_NO_FATAL_FAILURE(twoLineJournal(++broj));
      w->pickGridRow(0);  // line 2 (newest first)
      settle();
      ASSERT_TRUE(w->chosenLine());
      ASSERT_EQ(w->chosenLine()->stavka, 2);
      type(w, "txtPobaruva", "80");
      const QSqlDatabase other = anotherStation();
      const JournalLine stored = readJournal(other, "F", broj).value.front();
      ASSERT_EQ(stored.stavka, 2);
      if (deleted) {
        ASSERT_TRUE(deleteLine(other, access(4), "F", broj, stored, kNoWindow));
      } else {
        JournalLine theirs = stored;
        theirs.pobaruva = Money::fromDenars(120);
        ASSERT_TRUE(changeLine(other, access(4), "F", broj, stored, theirs, kNoWindow));
      }
      msgs.clear();
      click(w, button);
      settle();
      EXPECT_TRUE(msgs.texts().contains(kMsgLineChanged)) << msgs.texts().join(" | ").toStdString();
      EXPECT_EQ(count("nalBroj = ?", {broj}), deleted ? 1 : 2);
      EXPECT_EQ(w->gridRows(), deleted ? 1 : 2);
      if (deleted) {
        EXPECT_FALSE(w->chosenLine());
        EXPECT_EQ(text(w, "txtKonto"), "");
        EXPECT_EQ(text(w, "txtStavka"), "2");
        EXPECT_FALSE(enabled(w, "cmdSnimi"));
        EXPECT_FALSE(enabled(w, "cmdBrisi"));
      } else {
        ASSERT_TRUE(w->chosenLine());
        EXPECT_EQ(w->chosenLine()->stavka, 2);
        EXPECT_EQ(text(w, "txtStavka"), "2");
        EXPECT_EQ(text(w, "txtKonto"), "74000");
        EXPECT_EQ(text(w, "txtPobaruva"), "120.00");
        EXPECT_TRUE(enabled(w, "cmdSnimi"));
        EXPECT_TRUE(enabled(w, "cmdBrisi"));
        // The line as it stands takes the next change.
        type(w, "txtPobaruva", "90");
        msgs.clear();
        click(w, "cmdSnimi");
        EXPECT_FALSE(msgs.texts().contains(kMsgLineChanged)) << msgs.texts().join(" | ").toStdString();
        EXPECT_EQ(count("nalBroj = ? AND nalStavka = 2 AND nalPobaruva = ?", {broj, Money::fromDenars(90).toDb()}), 1);
      }
    }
}

// Another station adds a line to the journal this window shows, moves it to
// another date or deletes it, or another window of this program adds a
// line: the window reads the journal again before any action (on a server
// as another station's change is told, else when it gets the focus back)
// and says so in its status line.  Its grid with the names of the lines'
// partners, its totals, date box, next line number and print agree with
// what is stored, and the next line goes into the journal as it now stands.
TEST_F(FrmNalogTest, AJournalChangedElsewhereIsReadAgainAndSaidSo) {
  enum class Change { LineAdded, Moved, Deleted, LineOfAnotherWindow };
  const struct {
    const char* name;
    Change change;
    int rows;
    const char* dolzi;
    const char* saldo;
    const char* datum;
  } cases[] = {{"a line added", Change::LineAdded, 3, "130.00", "30.00", "15-03-2013"},
               {"moved", Change::Moved, 2, "100.00", "0.00", "20-03-2013"},
               {"deleted", Change::Deleted, 0, "0.00", "0.00", "15-03-2013"},
               {"a line of another window", Change::LineOfAnotherWindow, 3, "130.00", "30.00", "15-03-2013"}};
  int broj = 10;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_NO_FATAL_FAILURE(twoLineJournal(++broj));
    auto* status = w->findChild<QLabel*>("lblPromena");
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(status->isVisible());
    JournalLine third;
    third.datum = QDate(2013, 3, 15);
    third.konto = "12000";
    third.partner = 17;
    third.dolzi = Money::fromDenars(30);
    switch (k.change) {
      case Change::LineAdded: ASSERT_TRUE(addLine(anotherStation(), access(4), "F", broj, third, kNoWindow)); break;
      case Change::Moved:
        ASSERT_EQ(redateJournal(anotherStation(), access(4), "F", broj, QDate(2013, 3, 20), kNoWindow).value, 2);
        break;
      case Change::Deleted: ASSERT_EQ(unpostJournal(anotherStation(), access(4), "F", broj).value, 2); break;
      case Change::LineOfAnotherWindow: ASSERT_TRUE(addLine(bazaFirma(), access(4), "F", broj, third, kNoWindow)); break;
    }
    dxtest::changeReaches(w, dxtest::onServer() && k.change != Change::LineOfAnotherWindow);
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->text(), doc::kMsgChangedElsewhere);
    EXPECT_EQ(w->gridRows(), k.rows);
    EXPECT_EQ(text(w, "txtVkDolzi"), k.dolzi);
    EXPECT_EQ(text(w, "txtVkPobaruva"), k.rows ? "100.00" : "0.00");
    EXPECT_EQ(text(w, "txtSaldo"), k.saldo);
    EXPECT_EQ(text(w, "txtDatumNalog"), k.datum);
    EXPECT_EQ(text(w, "txtStavka"), QString::number(k.rows + 1));
    if (k.rows == 3) {
      // The newest line first, with the name of its partner.
      const QAbstractItemModel* m = w->grid()->model();
      EXPECT_EQ(m->index(0, 0).data().toString().trimmed(), "3");
      EXPECT_EQ(m->index(0, 13).data().toString(), "kupuvac");
    }
    runs.clear();
    click(w, "cmdPecati");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].rows().size(), size_t(k.rows));
    // The next line follows the journal as stored: no refusal, one date.
    msgs.clear();
    saveLine("10000", "5", "0");
    EXPECT_FALSE(msgs.texts().contains(doc::kMsgDocumentChanged)) << msgs.texts().join(" | ").toStdString();
    EXPECT_EQ(count("nalBroj = ?", {broj}), k.rows + 1);
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT nalDatum) FROM dNalog WHERE nalBroj = ?", {broj}).toInt(), 1);
    EXPECT_EQ(w->gridRows(), k.rows + 1);
    EXPECT_FALSE(status->isVisible());
  }
}

// A journal's totals that would leave the range of money are refused.
TEST_F(FrmNalogTest, TotalsBeyondTheRangeAreRefused) {
  openJournal("F", "2");
  saveLine("10000", "500000000000000", "0");
  msgs.clear();
  saveLine("10000", "500000000000000", "0");
  EXPECT_EQ(msgs.lastText(), QString(doc::kMsgAmountOverflow).arg("900,000,000,000,000.00"));
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(text(w, "txtVkDolzi"), "500,000,000,000,000.00");
}

TEST_F(FrmNalogTest, AccountFlagsDriveThePartnerBoxAndTheDescription) {
  openJournal("F");
  focusTo(w, "txtKonto");
  type(w, "txtKonto", "10000");
  focusTo(w, "txtPartner");
  settle();
  EXPECT_EQ(text(w, "txtPartner"), "1");
  EXPECT_FALSE(enabled(w, "txtPartner"));
  EXPECT_EQ(text(w, "txtImeKonto"), "opis 10000");
  EXPECT_EQ(focused(), "txtDokument");
  EXPECT_EQ(text(w, "txtOpis"), "opis 10000");  // proposed from the account
  EXPECT_EQ(text(w, "txtImePartner"), kNoPartnerName);  // partner 1's own name does not replace it

  // A per-partner account wants a real partner.
  focusTo(w, "txtKonto");
  type(w, "txtKonto", "12000");
  focusTo(w, "txtPartner");
  EXPECT_EQ(text(w, "txtPartner"), "0");
  EXPECT_TRUE(enabled(w, "txtPartner"));
  msgs.clear();
  focusTo(w, "txtDatum");
  EXPECT_EQ(msgs.lastText(), kMsgNoPartner);
  settle();
  EXPECT_EQ(focused(), "txtPartner");
  type(w, "txtPartner", "245");
  focusTo(w, "txtDokument");
  EXPECT_EQ(text(w, "txtOpis"), QString(50, 'k'));  // the first 50 characters of the name

  // An account that takes no postings.
  focusTo(w, "txtKonto");
  type(w, "txtKonto", "100");
  msgs.clear();
  focusTo(w, "txtPartner");
  EXPECT_EQ(msgs.lastText(), kMsgAccountNotPosting);

  // An unknown account asks the account list.
  focusTo(w, "txtKonto");
  type(w, "txtKonto", "99999");
  focusTo(w, "txtPartner");
  EXPECT_TRUE(findWindow("frmKplan1"));
  closeWindow("frmKplan1");
}

TEST_F(FrmNalogTest, DocumentDateChecksAndThe1200Rule) {
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, nalDokument) "
      "VALUES ('5', 3, 1, '2013-03-01', '12000', 17, 3, 'F-0012')");
  lock(2013, 1);
  openJournal("F");
  focusTo(w, "txtKonto");
  type(w, "txtKonto", "1200");
  focusTo(w, "txtPartner");
  type(w, "txtPartner", "17");
  focusTo(w, "txtDokument");
  type(w, "txtDokument", "F-0012");
  focusTo(w, "txtDatum");
  EXPECT_EQ(text(w, "txtPatnik"), "3");
  type(w, "txtDatum", "31-01-2013");
  msgs.clear();
  focusTo(w, "txtDospeva");
  EXPECT_EQ(msgs.lastText(), dx::access::kMsgPeriodLocked);
  EXPECT_EQ(focused(), "txtDatum");
  type(w, "txtDatum", "xx");
  focusTo(w, "txtDospeva");
  EXPECT_EQ(msgs.lastText(), "Pogresen datum na dokumentot: xx");
  type(w, "txtDatum", "01032013");  // eight digits: shown as a date once left
  focusTo(w, "txtDospeva");
  EXPECT_EQ(text(w, "txtDatum"), "01-03-2013");
  type(w, "txtDospeva", "1-13-2013");
  focusTo(w, "txtPatnik");
  EXPECT_EQ(msgs.lastText(), "Pogresen datum na dospevanje: 1-13-2013");
  type(w, "txtDospeva", "01042013");
  focusTo(w, "txtPatnik");
  EXPECT_EQ(text(w, "txtDospeva"), "01-04-2013");
  type(w, "txtPatnik", "3");
  focusTo(w, "txtOpis");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblDelEdinica")), "edinica tri");
  // A unit missing from the register asks the unit list.
  focusTo(w, "txtPatnik");
  type(w, "txtPatnik", "77");
  focusTo(w, "txtOpis");
  EXPECT_EQ(firma().caller(Caller::Nalog), 11);
}

// The unit box of a new line proposes the partner's unit only under the
// profile that keeps a unit per partner, and only over unit 0.
TEST_F(FrmNalogTest, UnitProposalFollowsTheCompanyProfile) {
  struct Case {
    const char* profil;
    const char* partner;
    const char* unitBefore;
    const char* unitAfter;
  };
  for (const Case& k : {Case{"ProfilOsnoven", "17", "0", "0"}, Case{"ProfilJovtRek", "17", "0", "3"},
                        Case{"profiljovtrek", "17", "0", "3"}, Case{"ProfilJovtRek", "17", "5", "5"},
                        Case{"ProfilJovtRek", "245", "0", "0"}, Case{"ProfilPelmora", "17", "0", "0"}}) {
    firma().ProfilFirma = k.profil;
    if (!w->journalOpen()) openJournal("F");
    focusTo(w, "txtKonto");
    type(w, "txtKonto", "12000");
    focusTo(w, "txtPartner");
    type(w, "txtPartner", k.partner);
    focusTo(w, "txtDokument");
    focusTo(w, "txtDatum");
    type(w, "txtPatnik", k.unitBefore);
    focusTo(w, "txtPatnik");
    EXPECT_EQ(text(w, "txtPatnik"), k.unitAfter) << k.profil << " partner " << k.partner;
  }
  // A chosen line in change mode keeps its unit.
  firma().ProfilFirma = "ProfilOsnoven";
  focusTo(w, "txtPatnik");
  type(w, "txtPatnik", "0");
  saveLine("12000", "100", "0", "17");
  ASSERT_EQ(count("nalPatnik = 0 AND nalPartner = 17"), 1);
  firma().ProfilFirma = "ProfilJovtRek";
  w->pickGridRow(0);
  ASSERT_EQ(w->rezimStavka(), 2);
  focusTo(w, "txtPatnik");
  EXPECT_EQ(text(w, "txtPatnik"), "0");
}

TEST_F(FrmNalogTest, AmountsLeadToTheButtonOfTheLineMode) {
  openJournal("F");
  focusTo(w, "txtKonto");
  type(w, "txtKonto", "10000");
  focusTo(w, "txtPartner");
  focusTo(w, "txtDolzi");
  type(w, "txtDolzi", "1500");
  enter(w, "txtDolzi");
  EXPECT_EQ(focused(), "cmdZapisi");
  EXPECT_TRUE(enabled(w, "cmdZapisi"));
  focusTo(w, "txtDolzi");
  type(w, "txtDolzi", "0");
  enter(w, "txtDolzi");
  EXPECT_EQ(focused(), "txtPobaruva");
  type(w, "txtPobaruva", "0");
  msgs.clear();
  enter(w, "txtPobaruva");
  ASSERT_EQ(msgs.shown.size(), 1u);  // once, not again when the box is left
  EXPECT_EQ(msgs.lastText(), kMsgNoDenarAmount);
  EXPECT_EQ(focused(), "txtDolzi");
  // Letters are refused in an amount box; a comma becomes a point.
  c(w, "txtDolzi")->clear();
  QTest::keyClicks(c(w, "txtDolzi"), "a3,5");
  EXPECT_EQ(text(w, "txtDolzi"), "3.5");

  // A currency account: "EUR" and the currency amount typed afresh.
  type(w, "txtDolzi", "0");  // (a debit would lead on to the button)
  focusTo(w, "txtKonto");
  type(w, "txtKonto", "10200");
  focusTo(w, "txtPartner");
  EXPECT_TRUE(c(w, "txtDeviza")->isVisibleTo(w));
  focusTo(w, "txtPobaruva");
  type(w, "txtPobaruva", "200");
  enter(w, "txtPobaruva");
  EXPECT_EQ(text(w, "txtDeviza"), "EUR");
  EXPECT_EQ(focused(), "txtDeviza");
  enter(w, "txtDeviza");
  EXPECT_EQ(text(w, "txtDevIznos"), "0.00");
  type(w, "txtDevIznos", "3.5");
  enter(w, "txtDevIznos");
  EXPECT_EQ(focused(), "cmdZapisi");
  click(w, "cmdZapisi");
  EXPECT_EQ(count("nalKonto = '10200' AND nalDeviza = 'EUR' AND nalDevPobaruva = ? AND nalDevDolzi = 0",
                  {Money::fromRaw(3'5000).toDb()}),
            1);
}

// Every number the window shows is in the one format: the opening zeros
// ("0.00", never "0,00"), the totals, and a chosen line's amounts beside
// them ("5,000.00", not "5000" beside "260,000.00").
TEST_F(FrmNalogTest, NumbersShowInTheOneFormat) {
  const QStringList whole{"txtBrojNalog", "txtStavka", "txtKonto", "txtPartner", "txtPatnik"};
  for (const char* n : {"txtDolzi", "txtPobaruva", "txtVkDolzi", "txtVkPobaruva", "txtSaldo"})
    EXPECT_EQ(text(w, n), "0.00") << n;
  EXPECT_EQ(dxtest::misshapenNumbers(w, whole), QStringList());
  openJournal("F");
  saveLine("10000", "5000", "0");
  saveLine("10000", "255000", "0");
  saveLine("74000", "0", "260000");
  EXPECT_EQ(text(w, "txtVkDolzi"), "260,000.00");
  click(w, "cmdIzlez");
  openJournal("F", "1");
  w->pickGridRow(2);  // line 1 (newest first)
  settle();
  EXPECT_EQ(text(w, "txtDolzi"), "5,000.00");
  EXPECT_EQ(text(w, "txtPobaruva"), "0.00");
  EXPECT_EQ(text(w, "txtVkDolzi"), "260,000.00");
  const QStringList codes = whole + QStringList{"#", cyrText("konto"), cyrText("partner"), cyrText("del.ed.")};
  EXPECT_EQ(dxtest::misshapenNumbers(w, codes), QStringList());
}

TEST_F(FrmNalogTest, ChangeAndDeleteAChosenLine) {
  openJournal("F");
  saveLine("10000", "100", "0");
  saveLine("74000", "0", "60");
  saveLine("74000", "0", "40");
  click(w, "cmdIzlez");  // leave the entry of a new line
  openJournal("F", "1");
  ASSERT_EQ(w->gridRows(), 3);
  w->pickGridRow(1);  // line 2 (newest first)
  settle();
  EXPECT_EQ(w->rezimStavka(), 2);
  EXPECT_EQ(text(w, "txtStavka"), "2");
  EXPECT_EQ(text(w, "txtPobaruva"), "60.00");
  EXPECT_FALSE(enabled(w, "cmdZapisi"));
  EXPECT_TRUE(enabled(w, "cmdSnimi"));

  // No to the delete question: the line stays chosen, a change rewrites it.
  msgs.answers = {MsgAnswer::No};
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.shown.back().text, kMsgAskDeleteLine);
  EXPECT_EQ(count(), 3);
  type(w, "txtPobaruva", "70");
  click(w, "cmdSnimi");
  EXPECT_EQ(count(), 3);  // no duplicate line
  EXPECT_EQ(scalar("SELECT nalPobaruva FROM dNalog WHERE nalStavka = 2").toLongLong(), Money::fromDenars(70).raw());
  EXPECT_EQ(w->rezimStavka(), 1);
  EXPECT_EQ(text(w, "txtStavka"), "4");
  EXPECT_EQ(text(w, "txtSaldo"), "-10.00");
  // The changed line is written: the boxes show no line, the next number
  // is proposed, and nothing is offered to change or delete.
  EXPECT_EQ(text(w, "txtKonto"), "");
  EXPECT_EQ(text(w, "txtPartner"), "0");
  EXPECT_FALSE(enabled(w, "cmdSnimi"));
  EXPECT_FALSE(enabled(w, "cmdBrisi"));

  // "promeni" with no line chosen writes nothing.
  type(w, "txtKonto", "10000");
  type(w, "txtDolzi", "5");
  click(w, "cmdSnimi");
  EXPECT_EQ(count(), 3);

  // A line of a month locked since the journal was read: refused before
  // the question, nothing deleted.
  w->pickGridRow(1);
  lock(2013, 3);
  msgs.clear();
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.texts(), QStringList{dx::access::kMsgPeriodLocked});
  EXPECT_EQ(count(), 3);
  sql("DELETE FROM dZabrana");

  // Deleting: the line goes, the totals follow, gaps stay.
  w->pickGridRow(1);
  msgs.clear();
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.texts(), (QStringList{kMsgAskDeleteLine, kMsgLineDeleted}));
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(text(w, "txtStavka"), "4");
  EXPECT_EQ(text(w, "txtSaldo"), "60.00");
  // bri{i without a chosen line deletes nothing.
  msgs.clear();
  click(w, "cmdBrisi");
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(count(), 2);

  // The last lines: the journal is gone and the header opens.
  w->pickGridRow(0);
  click(w, "cmdBrisi");
  w->pickGridRow(0);
  click(w, "cmdBrisi");
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(w->gridRows(), 0);
  EXPECT_TRUE(enabled(w, "txtVidNalog"));
  EXPECT_EQ(focused(), "txtVidNalog");
}

TEST_F(FrmNalogTest, LevelsGateSaveChangeAndDelete) {
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalDolzi) VALUES ('F', 1, 1, '2013-03-01', "
      "'10000', 10000)");
  setLevel(1);
  openJournal("F", "1");
  saveLine("10000", "100", "0");
  EXPECT_EQ(msgs.lastText(), kMsgNoRightWrite);
  EXPECT_EQ(count(), 1);
  setLevel(2);
  w->pickGridRow(0);
  type(w, "txtDolzi", "7");
  click(w, "cmdSnimi");
  EXPECT_EQ(msgs.lastText(), kMsgNoRightChange);
  EXPECT_EQ(focused(), "cmdIzlez");
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.lastText(), kMsgNoRightChange);
  EXPECT_EQ(scalar("SELECT nalDolzi FROM dNalog").toLongLong(), 10000);
}

TEST_F(FrmNalogTest, LockedJournalOpensReadOnlyAndLinesWithoutNamesShow) {
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, nalDolzi) VALUES "
      "('F', 2, 1, '2013-02-10', '12000', 999, 3, 50000), ('F', 2, 4, '2013-02-10', '10000', 1, 88, 0)");
  lock(2013, 2);
  openJournal("F", "2");
  EXPECT_EQ(msgs.lastText(), dx::access::kMsgPeriodLocked);
  EXPECT_FALSE(w->journalOpen());
  EXPECT_EQ(text(w, "txtDatumNalog"), "");
  EXPECT_EQ(text(w, "txtStavka"), "5");
  EXPECT_EQ(text(w, "txtVkDolzi"), "5.00");
  EXPECT_EQ(focused(), "txtVidNalog");
  ASSERT_EQ(w->gridRows(), 2);  // a missing partner or unit hides no line
  QAbstractItemModel* m = w->grid()->model();
  EXPECT_EQ(m->index(1, 13).data().toString(), " ??? ");
  EXPECT_EQ(m->index(0, 14).data().toString(), " ??? ");
}

// Only the journal's own month shuts it: the same month of another year and
// another month of its own year leave it open.
TEST_F(FrmNalogTest, AJournalOpensWhenOnlyOtherMonthsAreLocked) {
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, nalDolzi) VALUES "
      "('F', 2, 1, '2013-02-10', '12000', 17, 3, 50000)");
  lock(2012, 2);
  lock(2013, 3);
  openJournal("F", "2");
  EXPECT_TRUE(w->journalOpen());
  EXPECT_NE(msgs.lastText(), dx::access::kMsgPeriodLocked);
  EXPECT_EQ(text(w, "txtDatumNalog"), "10-02-2013");
  EXPECT_EQ(focused(), "txtKonto");
  lock(2013, 2);  // locked since: the next opening reads the locks again
  click(w, "cmdIzlez");
  openJournal("F", "2");
  EXPECT_EQ(msgs.lastText(), dx::access::kMsgPeriodLocked);
  EXPECT_FALSE(w->journalOpen());
}

TEST_F(FrmNalogTest, LineLookupAndExit) {
  openJournal("F");
  saveLine("10000", "100", "0");
  saveLine("74000", "0", "100");
  click(w, "cmdStavka");
  EXPECT_EQ(w->rezimStavka(), 2);
  EXPECT_EQ(focused(), "txtStavka");
  type(w, "txtStavka", "7");
  enter(w, "txtStavka");
  EXPECT_EQ(msgs.lastText(), "Stavka so broj: 7  ne postoi vo toj nalog !!!");
  type(w, "txtStavka", "2");
  enter(w, "txtStavka");
  EXPECT_EQ(text(w, "txtKonto"), "74000");
  EXPECT_EQ(text(w, "txtPobaruva"), "100.00");
  ASSERT_TRUE(w->chosenLine());
  EXPECT_EQ(w->chosenLine()->stavka, 2);

  // Print: the journal's lines in line order.
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].selectionFormula, "{Dnalog.nalVid} = {Naslov.Tekst1} and {Dnalog.nalBroj} = {Naslov.Broj1}");
  EXPECT_EQ(runs[0].sortFields[0], "+{Dnalog.nalStavka}");
  ASSERT_TRUE(runs[0].report);
  EXPECT_EQ(runs[0].report->rows().size(), 2u);

  // The exit closes even with an unbalanced journal once not entering.
  focusTo(w, "txtKonto");
  w->pickGridRow(0);
  click(w, "cmdSnimi");
  EXPECT_EQ(cyr::caption(c<QPushButton>(w, "cmdIzlez")), "izlezi");
  click(w, "cmdIzlez");
  EXPECT_FALSE(findWindow("frmNalog"));
}

// Counts the paints of every control of a window.
class PaintsPerControl : public QObject {
 public:
  explicit PaintsPerControl(QWidget* window) {
    for (QWidget* c : window->findChildren<QWidget*>()) c->installEventFilter(this);
  }
  QMap<QString, int> twice() const {
    QMap<QString, int> out;
    for (auto it = paints_.cbegin(); it != paints_.cend(); ++it)
      if (it.value() > 1) out.insert(it.key()->objectName(), it.value());
    return out;
  }
  int of(QWidget* c) const { return paints_.value(c); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints_[o];
    return false;
  }

 private:
  QHash<QObject*, int> paints_;
};

// Opening a journal moves the focus on to the account once the opening's
// callbacks are over: the window is painted once, the state that move
// leaves included, not a second time for the boxes and buttons it changes.
TEST_F(FrmNalogTest, OpeningAJournalPaintsTheWindowOnce) {
  // More lines than the grid shows: its scroll bar comes with them.
  sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
      "INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, nalDolzi) "
      "SELECT 'F', 2, i, '2013-03-10', '12000', 17, 3, 50000 FROM n");
  focusTo(w, "txtVidNalog");
  type(w, "txtVidNalog", "F");
  focusTo(w, "txtBrojNalog");
  type(w, "txtBrojNalog", "2");
  settle();
  PaintsPerControl paints(w);
  focusTo(w, "txtDatumNalog");
  ASSERT_TRUE(w->journalOpen());
  ASSERT_EQ(w->gridRows(), 60);
  EXPECT_TRUE(w->grid()->verticalScrollBar()->isVisible());
  EXPECT_EQ(focused(), "txtKonto");
  EXPECT_EQ(cyr::caption(c<QPushButton>(w, "cmdIzlez")), "otka`i se");
  EXPECT_TRUE(paints.twice().isEmpty()) << paints.twice().keys().join(", ").toStdString();
  // What looks as before is not painted: the line buttons, shut before and
  // shut again by the entry the move starts, and a total that stays.
  EXPECT_FALSE(c<QPushButton>(w, "cmdSnimi")->isEnabled());
  EXPECT_FALSE(c<QPushButton>(w, "cmdBrisi")->isEnabled());
  for (const char* same : {"cmdSnimi", "cmdBrisi", "txtVkPobaruva"})
    EXPECT_EQ(paints.of(c<QWidget>(w, same)), 0) << same;
}

// The windows paint the same pixels whether the frames of their boxes are
// kept and copied or painted by the style each time: the entry window shut
// and open on a journal (boxes focused, disabled, read-only, coloured by a
// style sheet), its review and the account change window.
TEST_F(FrmNalogTest, WindowsPaintAlikeWithKeptBoxFrames) {
  dx::installAppStyle();
  auto alike = [](QWidget* window, const char* what) {
    settle();
    dx::keepBoxFrames(false);
    const QImage painted = window->grab().toImage();
    dx::keepBoxFrames(true);
    const int before = dx::boxFramesCopied();
    EXPECT_EQ(window->grab().toImage(), painted) << what << ", frames kept";
    EXPECT_EQ(window->grab().toImage(), painted) << what << ", frames copied";
    EXPECT_GT(dx::boxFramesCopied(), before) << what;
  };
  alike(w, "journal shut");
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, nalDolzi) VALUES "
      "('F', 2, 1, '2013-03-10', '12000', 17, 3, 50000), ('F', 2, 2, '2013-03-10', '10000', 1, 0, 0)");
  openJournal("F", "2");
  ASSERT_TRUE(w->journalOpen());
  ASSERT_EQ(w->gridRows(), 2);
  EXPECT_EQ(focused(), "txtKonto");
  alike(w, "journal open");
  dx::closeAllWindows();
  settle();
  alike(open<FrmNalPregled>("frmNalPregled"), "journal review");
  alike(open<FrmKontaPromena>("frmKontaPromena"), "account change");
}

}  // namespace

namespace {

// The server stopped under a journal of three lines: a line saved, a line
// changed, a line deleted are each refused once with the reason; the grid,
// the totals and what was typed stay; once the server is back the same
// step writes once, without a word of another station.
TEST_F(FrmNalogTest, AWriteWhileTheServerIsStoppedKeepsTheJournalAndWhatWasTyped) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  closeAllWindows();
  settle();
  w = open<FrmNalog>("frmNalog");
  openJournal("F");
  saveLine("10000", "100", "0");
  saveLine("74000", "0", "60");
  saveLine("74000", "0", "40");
  ASSERT_EQ(w->gridRows(), 3);
  auto toldOnce = [this] {
    ASSERT_EQ(msgs.shown.size(), 1u) << msgs.texts().join("\n").toStdString();
    EXPECT_EQ(msgs.shown[0].title, kTitleGreskaZapisuvanje);
    EXPECT_TRUE(msgs.shown[0].text.contains("8006")) << msgs.shown[0].text.toStdString();
  };
  auto shown = [this] {
    return QStringList{QString::number(w->gridRows()), text(w, "txtVkDolzi"), text(w, "txtVkPobaruva"),
                       text(w, "txtStavka"), text(w, "txtKonto"), text(w, "txtDolzi")};
  };

  // A new line.
  typeLine("74000", "200", "0");
  const QStringList typed = shown();
  EXPECT_EQ(typed.mid(0, 5), (QStringList{"3", "100.00", "100.00", "4", "74000"}));
  outage.stop();
  msgs.clear();
  click(w, "cmdZapisi");
  toldOnce();
  EXPECT_EQ(shown(), typed);
  EXPECT_EQ(w->rezimStavka(), 1);
  outage.start();
  msgs.clear();
  click(w, "cmdZapisi");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(count("nalBroj = 1"), 4);
  EXPECT_EQ(w->gridRows(), 4);
  EXPECT_EQ(text(w, "txtVkDolzi"), "300.00");

  // A change of a chosen line.
  w->pickGridRow(1);  // line 3, newest first
  settle();
  type(w, "txtPobaruva", "45");
  outage.stop();
  msgs.clear();
  click(w, "cmdSnimi");
  toldOnce();
  EXPECT_EQ(w->rezimStavka(), 2);
  EXPECT_EQ(text(w, "txtPobaruva"), "45");
  EXPECT_EQ(w->gridRows(), 4);
  outage.start();
  msgs.clear();
  click(w, "cmdSnimi");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(scalar("SELECT nalPobaruva FROM dNalog WHERE nalStavka = 3").toLongLong(), Money::fromDenars(45).raw());
  EXPECT_EQ(count("nalBroj = 1"), 4);

  // A delete of a chosen line.
  w->pickGridRow(0);  // line 4
  settle();
  outage.stop();
  msgs.clear();
  msgs.answers = {MsgAnswer::Yes};
  click(w, "cmdBrisi");
  ASSERT_EQ(msgs.shown.size(), 2u) << msgs.texts().join("\n").toStdString();  // the question, then why
  EXPECT_TRUE(msgs.shown[1].text.contains("8006"));
  EXPECT_EQ(w->gridRows(), 4);
  EXPECT_EQ(text(w, "txtKonto"), "74000");
  outage.start();
  msgs.clear();
  msgs.answers = {MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.texts(), (QStringList{kMsgAskDeleteLine, kMsgLineDeleted}));
  EXPECT_EQ(count("nalBroj = 1"), 3);
  EXPECT_EQ(w->gridRows(), 3);
}

// One Enter in the account box while the server is stopped gives one
// message: the account's look-up tells it, and the journal's notice, reading
// again as the window comes back from the box, says in its status line that
// it could not read again.  The line typed on, saved once the server is
// back, has the account's name as its description, which the failed
// look-up could not fill.
TEST_F(FrmNalogTest, AnAccountLookedUpDuringAnOutageToldOnceAndTheLineSavedAfterHasItsDescription) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  closeAllWindows();
  settle();
  w = open<FrmNalog>("frmNalog");
  openJournal("F");
  saveLine("10000", "100", "0");
  focusTo(w, "txtKonto");
  type(w, "txtKonto", "74000");
  outage.stop();
  msgs.clear();
  enter(w, "txtKonto");
  dxtest::afterMessageBox(w);
  EXPECT_TRUE(dxtest::saidOnceOutOfReach(msgs));
  EXPECT_EQ(msgs.shown.front().title, kTitleGreskaCitanje);
  EXPECT_EQ(text(w, "txtKonto"), "74000");
  auto* status = w->findChild<QLabel*>("lblPromena");
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->isVisible());
  EXPECT_EQ(status->text(), doc::kMsgNotReadAgain);
  // A second action meets the outage and says it once again, no more.
  msgs.clear();
  focusTo(w, "txtDolzi");
  dxtest::afterMessageBox(w);
  EXPECT_LE(msgs.shown.size(), 1u) << msgs.texts().join("\n").toStdString();
  type(w, "txtDolzi", "0");
  type(w, "txtPobaruva", "100");
  outage.start();
  msgs.clear();
  click(w, "cmdZapisi");
  EXPECT_FALSE(msgs.texts().join("\n").contains("8006")) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(count("nalBroj = 1"), 2);
  EXPECT_EQ(scalar("SELECT nalOpis FROM dNalog WHERE nalKonto = '74000'").toString(), "opis 74000");
}

}  // namespace
