// The cash-journal window: listing, choosing a journal, posting it and
// printing, the prints and the deletion, as a user drives them.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <QSqlQuery>

#include "cash_fixture.h"
#include "outage.h"
#include "cashdesk/ui/frmblagdnevnik.h"
#include "common/core/doc/document.h"
#include "common/core/result.h"
#include "common/ui/doc/change_notice.h"
#include "drive.h"
#include "common/core/report/launch.h"
#include "common/ui/report/report_output.h"
#include "common/ui/report/report_preview.h"
#include "no_printer.h"

namespace frm_blag_dnevnik_test {

using dx::Money;
using dx::cashdesk::FrmBlagDnevnik;

class FrmBlagDnevnikTest : public cash_test::CashTest {
 protected:
  void SetUp() override {
    CashTest::SetUp();
    for (const char* k : {"10200", "12000", "44000", "76904", "46903"})
      sql("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, ?, -1)", {k, QString("Konto ") + k});
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) SELECT 1, 'Firma' WHERE NOT EXISTS (SELECT 1 FROM dDobkup WHERE dobKluc = 1)");
    sql("INSERT INTO dPatnik (patKluc, patIme) SELECT 1, 'Centrala' WHERE NOT EXISTS (SELECT 1 FROM dPatnik WHERE patKluc = 1)");
    sql("INSERT INTO dVidBlagajna (blvKluc, blvOpis) VALUES (2, ' tro{kovna blagajna')");
    put(2, "00001/KP", QDate(2013, 3, 5), 100, 3);
    put(2, "00002/KP", QDate(2013, 3, 20), 100.40, 3);
    put(66, "00001/KI", QDate(2013, 4, 2), 30, 4, "44000");
    dx::report::setReportSinkForTests([this](const dx::report::ReportRun& r) { runs.push_back(r); });
    w = new FrmBlagDnevnik;
    w->findChild<QLineEdit*>("txtDatPoc")->setText("01-01-2013");
    w->findChild<QLineEdit*>("txtDatZav")->setText("31-12-2013");
  }
  void TearDown() override {
    delete w;
    dx::report::setReportSinkForTests({});
    CashTest::TearDown();
  }
  static void put(int kind, const QString& broj, const QDate& datum, double denari, int dnevnik,
                  const QString& konto = "12000") {
    sql("INSERT INTO dBlagajna (blaVidBlagajna, blaVidDokument, blaBrojDokument, blaDnevnik, blaDatum, blaPartner, "
        "blaPatnik, blaProfCentar, blaOpis, blaOsnov, blaDenari, blaCekovi, blaDeviza, blaKurs, blaDevIznos, blaKonto, "
        "blaZatvVid, blaZatvDok) VALUES (2, ?, ?, ?, ?, 1, 1, ' ', 'opis', 'osnov', ?, 0, 'MKD', 1, 0, ?, 1, ' ')",
        {kind, broj, dnevnik, dx::value::dateToDb(datum), Money::fromDouble(denari).toDb(), konto});
  }
  QPushButton* button(const char* name) const { return w->findChild<QPushButton*>(name); }
  QString cell(QTableView* g, int r, int c) const { return g->model()->index(r, c).data().toString(); }
  FrmBlagDnevnik* w = nullptr;
  std::vector<dx::report::ReportRun> runs;
};

TEST_F(FrmBlagDnevnikTest, ListsChoosesPostsOnceAndOffersThePrint) {
  EXPECT_FALSE(button("cmdKontiraj")->isEnabled());
  w->Prikazi();
  ASSERT_EQ(w->grid1()->model()->rowCount(), 2);
  EXPECT_EQ(cell(w->grid1(), 0, 1), "3");
  EXPECT_EQ(cell(w->grid1(), 0, 7), "200.40");
  EXPECT_EQ(cell(w->grid1(), 1, 4), "200.40");
  EXPECT_EQ(cell(w->grid1(), 1, 7), "170.40");
  EXPECT_EQ(w->findChild<QLabel*>("lblSaldo")->text(), "170.40");
  EXPECT_TRUE(button("cmdKontiraj")->isEnabled());
  EXPECT_FALSE(button("cmdBrisi")->isEnabled());

  w->PrikaziDokument(0);
  EXPECT_EQ(w->izbranDnevnik(), "3");
  EXPECT_EQ(w->grid2()->model()->rowCount(), 2);
  EXPECT_EQ(cell(w->grid2(), 0, 1), "00001/KP");
  EXPECT_EQ(cell(w->grid2(), 0, 8), "0");
  EXPECT_TRUE(button("cmdBrisi")->isEnabled());

  // Not a law office; the print goes to the printer.  The question names
  // the company by its name, not by its file.
  sql("UPDATE dDobkup SET dobIme1 = 'Advokat Petrovski' WHERE dobKluc = 1");
  msgs.clear();
  msgs.answers = {dx::MsgAnswer::No, dx::MsgAnswer::Ok};
  button("cmdKontiraj")->click();
  EXPECT_EQ(count("nalVid = 'BT' AND nalBroj = 3"), 3);  // the cash line and two receipts, rounded whole
  ASSERT_EQ(msgs.shown.size(), 2u);
  EXPECT_EQ(msgs.shown[0].text, "Dali Advokat Petrovski e ADVOKATSKA kancelarija ?");
  EXPECT_EQ(msgs.shown[1].text, "Dali ke go pecatite nalogot ?");
  EXPECT_EQ(msgs.shown[1].title, "Uspesno iskontiran blagajnicki dnevnik");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].selectionFormula, "{Dnalog.nalVid} = {Naslov.Tekst1} and {Dnalog.nalBroj} = {Naslov.Broj1}");
  EXPECT_EQ(runs[0].destination, dx::report::kPrinter);

  // Again: refused, the print still offered, without a word of success.
  msgs.clear();
  runs.clear();
  msgs.answers = {dx::MsgAnswer::No, dx::MsgAnswer::Ok, dx::MsgAnswer::Cancel};
  button("cmdKontiraj")->click();
  ASSERT_EQ(msgs.shown.size(), 3u);
  EXPECT_EQ(msgs.shown[1].text, "Toj blagajnicki dnevnik e veke kontiran");
  EXPECT_NE(msgs.shown[2].title, "Uspesno iskontiran blagajnicki dnevnik");
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(count("nalVid = 'BT'"), 3);

  // On a workstation without a printer the journal opens in the preview.
  dxtest::NoPrinter none;
  msgs.clear();
  msgs.answers = {dx::MsgAnswer::No, dx::MsgAnswer::Ok, dx::MsgAnswer::Ok};
  button("cmdKontiraj")->click();
  EXPECT_EQ(msgs.shown.size(), 3u) << msgs.texts().join(" | ").toStdString();
  EXPECT_EQ(msgs.shown.back().text, "Dali ke go pecatite nalogot ?");
  const auto previews = none.previews();
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_TRUE(previews[0]->isVisible());
  EXPECT_EQ(previews[0]->parentWidget(), w);
  EXPECT_EQ(previews[0]->report().rows().size(), 3u);
}

// The first click after the list is shown posts the diary the grid stands
// on: no row needs clicking first.
TEST_F(FrmBlagDnevnikTest, TheFirstClickPostsTheDiaryInSight) {
  w->Prikazi();
  ASSERT_TRUE(w->grid1()->currentIndex().isValid());
  msgs.answers = {dx::MsgAnswer::No, dx::MsgAnswer::No};
  button("cmdKontiraj")->click();
  EXPECT_EQ(w->izbranDnevnik(), "3");
  EXPECT_EQ(count("nalVid = 'BT' AND nalBroj = 3"), 3);
}

TEST_F(FrmBlagDnevnikTest, PostingNeedsLevelTwo) {
  setCashLevel(1);
  w->Prikazi();
  w->PrikaziDokument(0);
  msgs.clear();
  button("cmdKontiraj")->click();
  EXPECT_EQ(msgs.texts(), QStringList{"Nemate dozvola za Kontiranje blagajna !!!"});
  EXPECT_EQ(count(), 0);
}

TEST_F(FrmBlagDnevnikTest, PrintsTheJournalAndTheOverview) {
  w->findChild<QRadioButton*>("optDenari")->click();
  w->PrikaziDokument(1);
  button("cmdFaktura")->click();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].selectionFormula,
            "{dBlagajna.blaVidBlagajna} = {Naslov.Broj1} and {dBlagajna.blaDnevnik} = {Naslov.Broj3} and "
            "{dBlagajna.blaDatum} >= #01-01-2013# and {dBlagajna.blaDatum} <= #12-31-2013#");
  EXPECT_EQ(runs[0].sortFields[0], "+{dBlagajna.blaBrojDokument}");
  ASSERT_TRUE(runs[0].report);
  button("cmdPecati")->click();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].sortFields[0], "+ {dBlagajna.blaVidBlagajna}");
  EXPECT_EQ(dxtest::rows(dx::bazaNaslov(), "SELECT Tekst2, Broj2, Iznos2 FROM Naslov").value(0).left(14),
            "samo denari|2|");
}

TEST_F(FrmBlagDnevnikTest, DeletesTheChosenJournalAndListsAgain) {
  w->Prikazi();
  w->PrikaziDokument(1);
  msgs.clear();
  msgs.answers = {dx::MsgAnswer::Yes};
  button("cmdBrisi")->click();
  EXPECT_EQ(msgs.texts(), QStringList{"Dali sakate da go izbrisete prikazaniot dnevnik  2 / 4 ?"});
  EXPECT_EQ(countOf("dBlagajna"), 2);
  EXPECT_EQ(w->grid1()->model()->rowCount(), 1);
  EXPECT_EQ(w->grid2()->model()->rowCount(), 0);
  EXPECT_FALSE(button("cmdBrisi")->isEnabled());
  EXPECT_FALSE(button("cmdFaktura")->isEnabled());
}

// The server stopped under the window: the delete of the chosen journal is
// refused once with the reason, the lists and the journal shown stay; once
// the server is back the same delete deletes it once.
TEST_F(FrmBlagDnevnikTest, ADeleteWhileTheServerIsStoppedKeepsWhatIsShownAndDeletesOnceItIsBack) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  w->Prikazi();
  w->PrikaziDokument(1);
  ASSERT_EQ(w->grid1()->model()->rowCount(), 2);
  const int slips = w->grid2()->model()->rowCount();
  outage.stop();
  msgs.clear();
  msgs.answers = {dx::MsgAnswer::Yes};
  button("cmdBrisi")->click();
  ASSERT_EQ(msgs.shown.size(), 2u) << msgs.texts().join("\n").toStdString();  // the question, then why
  EXPECT_TRUE(msgs.shown[1].text.contains("8006")) << msgs.shown[1].text.toStdString();
  EXPECT_EQ(w->grid1()->model()->rowCount(), 2);
  EXPECT_EQ(w->grid2()->model()->rowCount(), slips);
  EXPECT_TRUE(button("cmdBrisi")->isEnabled());
  outage.start();
  EXPECT_EQ(countOf("dBlagajna"), 3);
  msgs.clear();
  msgs.answers = {dx::MsgAnswer::Yes};
  button("cmdBrisi")->click();
  EXPECT_EQ(msgs.texts(), QStringList{"Dali sakate da go izbrisete prikazaniot dnevnik  2 / 4 ?"});
  EXPECT_EQ(countOf("dBlagajna"), 2);
  EXPECT_EQ(w->grid1()->model()->rowCount(), 1);
}

// A write of another station (or of another window of this program) on
// its connection, in a transaction of its own.
void writeOn(const QSqlDatabase& db, const QString& statement, const QVariantList& values) {
  const dx::Result r = dx::inTransaction(db, dx::TxMode::Immediate, [&]() -> dx::Result {
    QSqlQuery q(db);
    return dx::run(q, statement, values);
  });
  ASSERT_TRUE(r.isOk()) << r.errorText().toStdString();
}

const char* const kAddSlip =
    "INSERT INTO dBlagajna (blaVidBlagajna, blaVidDokument, blaBrojDokument, blaDnevnik, blaDatum, blaPartner, "
    "blaPatnik, blaProfCentar, blaOpis, blaOsnov, blaDenari, blaCekovi, blaDeviza, blaKurs, blaDevIznos, blaKonto, "
    "blaZatvVid, blaZatvDok) VALUES (2, 2, '00003/KP', 3, '2013-03-25', 1, 1, ' ', 'opis', 'osnov', ?, 0, 'MKD', 1, "
    "0, '12000', 1, ' ')";

// Another station adds a slip to the journal the window shows, changes the
// amount of one or deletes the journal, or another window of this program
// adds one: the window reads the list and the journal again before any
// action (on a server as another station's change is told, else when it
// gets the focus back) and says so in its status line; its grids, totals
// and buttons agree with what is stored.
TEST_F(FrmBlagDnevnikTest, AJournalChangedElsewhereIsReadAgainAndSaidSo) {
  enum class Change { SlipAdded, AmountChanged, Deleted, SlipOfAnotherWindow };
  const struct {
    const char* name;
    Change change;
    int journals, slips;
    const char* saldo;
    bool chosen;
  } cases[] = {{"a slip added", Change::SlipAdded, 2, 3, "220.40", true},
               {"an amount changed", Change::AmountChanged, 2, 2, "270.40", true},
               {"deleted", Change::Deleted, 1, 0, "-30.00", false},
               {"a slip of another window", Change::SlipOfAnotherWindow, 2, 3, "220.40", true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    sql("DELETE FROM dBlagajna WHERE blaDnevnik = 3");
    put(2, "00001/KP", QDate(2013, 3, 5), 100, 3);
    put(2, "00002/KP", QDate(2013, 3, 20), 100.40, 3);
    w->Prikazi();
    w->PrikaziDokument(0);
    ASSERT_EQ(w->grid2()->model()->rowCount(), 2);
    auto* status = w->findChild<QLabel*>("lblPromena");
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(status->isVisible());
    const QVariant fifty = Money::fromDenars(50).toDb();
    switch (k.change) {
      case Change::SlipAdded: writeOn(anotherStation(), kAddSlip, {fifty}); break;
      case Change::AmountChanged:
        writeOn(anotherStation(), "UPDATE dBlagajna SET blaDenari = ? WHERE blaBrojDokument = '00001/KP'",
                {Money::fromDenars(200).toDb()});
        break;
      case Change::Deleted: writeOn(anotherStation(), "DELETE FROM dBlagajna WHERE blaDnevnik = 3", {}); break;
      case Change::SlipOfAnotherWindow: writeOn(dx::bazaFirma(), kAddSlip, {fifty}); break;
    }
    w->show();
    dxtest::changeReaches(w, dxtest::onServer() && k.change != Change::SlipOfAnotherWindow);
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->text(), dx::doc::kMsgChangedElsewhere);
    EXPECT_EQ(w->grid1()->model()->rowCount(), k.journals);
    EXPECT_EQ(w->grid2()->model()->rowCount(), k.slips);
    EXPECT_EQ(w->findChild<QLabel*>("lblSaldo")->text(), k.saldo);
    EXPECT_EQ(w->izbranDnevnik(), k.chosen ? "3" : "");
    EXPECT_EQ(button("cmdBrisi")->isEnabled(), k.chosen);
    EXPECT_EQ(button("cmdFaktura")->isEnabled(), k.chosen);
    if (k.chosen) EXPECT_EQ(cell(w->grid1(), 0, 7), k.change == Change::AmountChanged ? "300.40" : "250.40");
    w->hide();
  }
}

// The posting takes the journal as the window read it: when another station
// changed it since and the window has not yet read it again, the posting is
// refused and writes nothing, and the window shows the journal as it stands;
// posted again then, it posts what is stored.
TEST_F(FrmBlagDnevnikTest, APostingOfAJournalChangedSinceItWasReadIsRefused) {
  w->Prikazi();
  w->PrikaziDokument(0);
  writeOn(anotherStation(), kAddSlip, {Money::fromDenars(50).toDb()});
  msgs.clear();
  msgs.answers = {dx::MsgAnswer::No};
  button("cmdKontiraj")->click();
  ASSERT_EQ(msgs.shown.size(), 2u) << msgs.texts().join(" | ").toStdString();
  EXPECT_EQ(msgs.shown[1].text, dx::doc::kMsgDocumentChanged);
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(w->grid2()->model()->rowCount(), 3);
  EXPECT_EQ(cell(w->grid1(), 0, 7), "250.40");

  msgs.clear();
  msgs.answers = {dx::MsgAnswer::No, dx::MsgAnswer::Cancel};
  button("cmdKontiraj")->click();
  EXPECT_EQ(msgs.shown.size(), 2u) << msgs.texts().join(" | ").toStdString();
  EXPECT_EQ(count("nalVid = 'BT' AND nalBroj = 3"), 4);  // the cash line and three receipts
}

// The delete takes the journal as the window read it: a slip another
// station added since, not read yet (as while the question is open), refuses
// it once; nothing is deleted, the journal is shown as it stands, and the
// next delete deletes it whole.
TEST_F(FrmBlagDnevnikTest, ADeleteOfAJournalChangedSinceItWasReadIsRefused) {
  w->Prikazi();
  w->PrikaziDokument(0);
  ASSERT_EQ(w->grid2()->model()->rowCount(), 2);
  writeOn(anotherStation(), kAddSlip, {Money::fromDenars(50).toDb()});
  msgs.clear();
  msgs.answers = {dx::MsgAnswer::Yes};
  button("cmdBrisi")->click();
  ASSERT_EQ(msgs.shown.size(), 2u) << msgs.texts().join(" | ").toStdString();
  EXPECT_EQ(msgs.shown[1].text, dx::doc::kMsgDocumentChanged);
  EXPECT_EQ(countOf("dBlagajna"), 4);
  EXPECT_EQ(w->grid2()->model()->rowCount(), 3);
  EXPECT_EQ(w->izbranDnevnik(), "3");

  msgs.clear();
  msgs.answers = {dx::MsgAnswer::Yes};
  button("cmdBrisi")->click();
  EXPECT_EQ(msgs.shown.size(), 1u) << msgs.texts().join(" | ").toStdString();
  EXPECT_EQ(countOf("dBlagajna"), 1);
}

}  // namespace frm_blag_dnevnik_test
