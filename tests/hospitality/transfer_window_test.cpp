// The outlet transfer windows as a user drives them from the menu: a
// transfer 22 -> 21 entered with Enter through its boxes (the proposed
// number, a storekeeper's document that sets the date, a stock refusal,
// three lines), a line deleted on both sides, both notes, the posting and
// a second posting refused, the posted lock when the number is entered
// again, no line after "zavr{i" until a number is accepted; the review's
// list with its total, lines, prints and the delete of both sides.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <optional>

#include "app/ui/application.h"
#include "app/ui/mainwindow.h"
#include "common/core/db/write_note.h"
#include "common/core/messages.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "drive.h"
#include "hospitality/core/transfer_posting.h"
#include "hospitality/ui/frmugoprenosnica.h"
#include "hospitality/ui/frmugoprenospregl.h"
#include "look.h"
#include "materials/core/journal_number.h"
#include "materials/ui/form_kit.h"
#include "transfer_fixture.h"
#include "outage.h"

namespace transfer_window_test {

using namespace dx;
using namespace dx::hospitality;

class TransferWindowTest : public transfer_fixture::TransferTest {
 protected:
  void SetUp() override {
    TransferTest::SetUp();
    report::setReportSinkForTests([this](const report::ReportRun& r) { runs.push_back(r); });
    main = std::make_unique<app::MainWindow>();
    app::installShell(main.get());
  }
  void TearDown() override {
    closeAllWindows();
    main.reset();
    report::setReportSinkForTests({});
    TransferTest::TearDown();
  }
  template <class W>
  W* open(const char* item, const char* name) {
    main->item(item)->trigger();
    dxtest::settle();
    auto* w = qobject_cast<W*>(findWindow(name));
    EXPECT_NE(w, nullptr);
    return w;
  }
  // The storekeeper's M-7 of 8 March stored, the transfer window opened
  // from the menu.
  FrmUgoPrenosnica* openOverM7() {
    sql("INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka, magDatum, magArtikal, magKolicina) "
        "VALUES (22, 46, 'M-7', 1, ?, 'A1', 2)",
        {value::dateToDb(QDate(2013, 3, 8))});
    return open<FrmUgoPrenosnica>("mnuPrenKafana", FrmUgoPrenosnica::kName);
  }
  static void click(QWidget* w, const char* n) {
    dxtest::child<QPushButton>(w, n)->click();
    dxtest::settle();
  }
  static void enter() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    dxtest::settle();
  }
  static QString text(QWidget* w, const char* n) { return materials::kit::text(dxtest::child(w, n)); }
  bool shown(const QString& t) const {
    for (const auto& m : msgs.shown)
      if (m.text == t) return true;
    return false;
  }
  std::unique_ptr<app::MainWindow> main;
  std::vector<report::ReportRun> runs;
  ScopedRecordingMessages msgs;
};

TEST_F(TransferWindowTest, TransferEnteredPostedAndPrinted) {
  auto* w = openOverM7();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Prenosnica od/vo Magacin");
  EXPECT_EQ(text(w, "txtMagDava"), "22");
  EXPECT_EQ(text(w, "txtImeMagDava"), "Surovini");
  EXPECT_EQ(text(w, "txtMagPrima"), "21");
  EXPECT_EQ(text(w, "txtImeMagPrima"), "Gotovi proizvodi");
  for (const char* b : {"cmdPecati", "cmdIspratnica", "cmdBrisi", "cmdSnimi", "cmdKontiraj", "cmdZapisi"})
    EXPECT_FALSE(dxtest::child<QPushButton>(w, b)->isEnabled()) << b;
  EXPECT_FALSE(dxtest::child(w, "txtArtikal")->isEnabled());

  // The header with Enter: the number proposed, the storekeeper's document's date, the date accepted.
  const QString broj = "20001/" + QString::number(QDate::currentDate().year() % 100).rightJustified(2, '0');
  dxtest::focusOn(w, "txtBrojDok");
  EXPECT_EQ(text(w, "txtBrojDok"), broj);
  enter();
  EXPECT_EQ(dxtest::focusName(), "txtOrgDokum");
  dxtest::typeEnter("M-7");
  EXPECT_EQ(dxtest::focusName(), "txtDatum");
  EXPECT_EQ(text(w, "txtDatum"), "08-03-2013");
  enter();
  EXPECT_EQ(dxtest::focusName(), "txtArtikal");
  EXPECT_FALSE(dxtest::child(w, "txtMagDava")->isEnabled());
  EXPECT_EQ(cyr::caption(dxtest::child<QPushButton>(w, "cmdIzlez")), "zavr{i");

  // A line above the stock, then three lines.  Each save, the delete and
  // the posting write through the window's frame, nothing beside it (the
  // prints fill their report's own tables).
  auto noting = std::make_optional<writenote::Noting>();
  const auto nothingBeside = [&] {
    for (const writenote::Written& x : noting->outside(bazaFirma()))
      ADD_FAILURE() << "written beside the frame: " << x.sql.toStdString();
  };
  dxtest::typeEnter("A1");
  EXPECT_EQ(text(w, "txtNabavna"), "10.2500");
  EXPECT_EQ(cyr::caption(w->findChild<QLabel*>("lblZaliha")), "12.500");
  dxtest::typeEnter("13");
  EXPECT_TRUE(shown("Na zaliha imate samo: 12.5"));
  EXPECT_EQ(dxtest::focusName(), "txtKolicina");
  dxtest::typeEnter("2");
  EXPECT_EQ(dxtest::focusName(), "cmdZapisi");
  click(w, "cmdZapisi");
  for (const auto& [a, q] : std::vector<std::pair<const char*, const char*>>{{"A2", "3"}, {"A3", "1"}}) {
    dxtest::focusOn(w, "txtArtikal");
    dxtest::typeEnter(a);
    dxtest::typeEnter(q);
    click(w, "cmdZapisi");
  }
  EXPECT_EQ(w->grid()->model()->rowCount(), 3);
  EXPECT_EQ(text(w, "txtVkupno"), "29.00");
  EXPECT_EQ(text(w, "txtStavka"), "4");
  EXPECT_EQ(rows(broj).size(), 6);

  // Line 2 picked and deleted: both its rows go, the total follows the stored rows.
  w->grid()->setCurrentIndex(w->grid()->model()->index(1, 0));
  w->pickLine();
  dxtest::settle();
  EXPECT_EQ(text(w, "txtStavka"), "2");
  msgs.answers = {MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_TRUE(shown("Uspesno izbrisana stavka"));
  QStringList left;
  for (const QString& r : rows(broj)) left << r.section(' ', 0, 1);
  EXPECT_EQ(left, (QStringList{"22/46/1 A1", "22/46/3 A3", "21/6/1 A1", "21/6/3 A3"}));
  EXPECT_EQ(text(w, "txtVkupno"), "24.50");

  // Both notes, then the posting, then a second one refused.
  nothingBeside();
  noting.reset();
  dxtest::focusOn(w, "txtArtikal");
  click(w, "cmdPecati");
  click(w, "cmdIspratnica");
  noting.emplace();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].rows().size(), 2u);
  EXPECT_EQ(runs[1].rows().size(), 2u);
  ASSERT_TRUE(dxtest::child<QPushButton>(w, "cmdKontiraj")->isEnabled());
  click(w, "cmdKontiraj");
  EXPECT_EQ(msgs.shown.back().text, "Uspesno proknizen dokument !!!");
  EXPECT_EQ(journal("PREN", 20001), (QStringList{"31001 D25 p1 u0 Prenosnica priem", "31002 C25 p1 u0 Prenosnica izlez"}));
  click(w, "cmdKontiraj");
  EXPECT_EQ(msgs.shown.back().text, "Toj nalog e veke proknizen vo Dizivevazto !!!\nNalogot 20001 / PREN go ima dokumentot "
                                    "20001/26 (vid na dokument 46, deloven objekt 22).");
  EXPECT_EQ(count("dNalog"), 2);
  nothingBeside();
  noting.reset();
  dxtest::shoot(w, "frmUgoPrenosnica", runs);

  // "zavr{i": back to 22 -> 21 and no line until a number is accepted.
  click(w, "cmdIzlez");
  EXPECT_EQ(text(w, "txtMagDava"), "22");
  EXPECT_EQ(text(w, "txtBrojDok"), " ");
  EXPECT_EQ(cyr::caption(dxtest::child<QPushButton>(w, "cmdIzlez")), "izlezi");
  EXPECT_FALSE(dxtest::child(w, "txtArtikal")->isEnabled());
  EXPECT_FALSE(w->saveLine());
  // The date accepted without a number: the number is asked for, the lines stay shut.
  dxtest::focusOn(w, "txtDatum");
  enter();
  EXPECT_EQ(dxtest::focusName(), "txtBrojDok");
  EXPECT_TRUE(dxtest::child(w, "txtMagDava")->isEnabled());
  EXPECT_FALSE(dxtest::child(w, "txtArtikal")->isEnabled());

  // The number again: shown posted, nothing more saved.
  dxtest::focusOn(w, "txtBrojDok");
  dxtest::child(w, "txtBrojDok")->setText(broj);
  dxtest::focusOn(w, "txtOrgDokum");
  EXPECT_TRUE(w->state().posted());
  EXPECT_TRUE(shown(postedMessage()));
  EXPECT_EQ(w->grid()->model()->rowCount(), 2);
  EXPECT_FALSE(dxtest::child<QPushButton>(w, "cmdZapisi")->isEnabled());
  dxtest::child(w, "txtArtikal")->setText("A2");
  dxtest::child(w, "txtKolicina")->setText("1");
  EXPECT_FALSE(w->saveLine());
  EXPECT_EQ(rows(broj).size(), 4);
}

// A number whose journal the warehouse transfer holds: a new transfer may
// not take it (the note named, the next free number back in the box);
// a transfer stored under it before the numbers were kept apart opens, is
// told that it cannot be posted under that journal, and is not locked as
// posted.
TEST_F(TransferWindowTest, ANumberWhoseJournalTheWarehouseTransferHoldsIsRefusedAsSuch) {
  const QString yy = QString::number(QDate::currentDate().year() % 100).rightJustified(2, '0');
  const QString taken = "20001/" + yy, stored = "20005/" + yy;
  for (const QString& broj : {taken, stored})
    sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, matArtikal, "
        "matKolicina, matFaktCena) VALUES (22, 45, ?, 1, ?, 1, 'A1', 1, 10)",
        {broj, value::dateToDb(QDate(2013, 3, 9))});
  // Stored before the numbers were kept apart (a save now refuses it).
  EXPECT_TRUE(save(transfer(stored), "A1", 1, true).refusedBecause(TransferRefusal::NumberTaken));
  sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, matPaketi, matArtikal, "
      "matKolicina, matFaktCena) VALUES (22, 46, ?, 1, ?, 21, 6, 'A1', 1, 10), (21, 6, ?, 1, ?, 22, 46, 'A1', 1, 10)",
      {stored, value::dateToDb(QDate(2013, 3, 9)), stored, value::dateToDb(QDate(2013, 3, 9))});
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPatnik, nalDokument, nalPobaruva) "
      "VALUES ('PREN', 20005, 1, ?, '31002', 22, ?, 100000)",
      {value::dateToDb(QDate(2013, 3, 9)), stored});
  auto* w = open<FrmUgoPrenosnica>("mnuPrenKafana", FrmUgoPrenosnica::kName);
  ASSERT_NE(w, nullptr);
  dxtest::focusOn(w, "txtBrojDok");
  EXPECT_EQ(text(w, "txtBrojDok"), "20006/" + yy);  // past its own and the warehouse's notes
  msgs.shown.clear();
  dxtest::typeEnter(taken);
  ASSERT_FALSE(msgs.shown.empty());
  EXPECT_EQ(msgs.shown.front().text,
            QString("Brojot %1 ne moze da se zeme za ovoj dokument:\nNalogot 20001 / PREN e za dokumentot %1 (vid na "
                    "dokument 45, deloven objekt 22), koj ne e uste proknizen.\nPredlozen e sledniot sloboden broj: "
                    "20006/%2")
                .arg(taken, yy));
  EXPECT_FALSE(shown(materials::postedMessage()));
  EXPECT_EQ(text(w, "txtBrojDok"), "20006/" + yy);
  EXPECT_EQ(dxtest::focusName(), "txtBrojDok");

  // The stored transfer of the warehouse journal's number.
  msgs.shown.clear();
  dxtest::typeEnter(stored);
  EXPECT_TRUE(shown(QString("Nalogot 20005 / PREN go ima dokumentot %1 (vid na dokument 45, deloven objekt 22).\n"
                            "Ovoj dokument ne moze da se proknizi pod toj nalog.")
                        .arg(stored)))
      << msgs.texts().join(" | ").toStdString();
  EXPECT_FALSE(shown(materials::postedMessage()));
  EXPECT_FALSE(w->state().posted());
  // Its posting is refused, the warehouse's note named.
  EXPECT_TRUE(postTransfer(bazaFirma(), firma().DozvoliKorisnik, transfer(stored)).refusedBecause(TransferRefusal::Posted));
}

TEST_F(TransferWindowTest, ReviewListsPrintsAndDeletesBothSides) {
  for (const char* n : {"20001/13", "20002/13"}) ASSERT_TRUE(save(transfer(n), "A1", 2).isOk());
  ASSERT_TRUE(save(transfer("20001/13"), "A2", 3).isOk());
  auto* w = open<FrmUgoPrenosPregl>("mnuPrenKafanaPregl", FrmUgoPrenosPregl::kName);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Pregled na Prenosnici od/vo Magacin");
  EXPECT_EQ(text(w, "txtSifMag"), "20");
  EXPECT_EQ(text(w, "txtVidDok"), "46");
  dxtest::child(w, "txtSifMag")->setText("22");
  dxtest::child(w, "txtDatPoc")->setText("01-03-2013");
  dxtest::child(w, "txtDatZav")->setText("31-03-2013");
  w->prikazi();
  EXPECT_EQ(w->totals().count, 2);
  EXPECT_EQ(w->totals().total, Money::fromDouble(45.5));
  w->headGrid()->setCurrentIndex(w->headGrid()->model()->index(0, 0));
  w->prikaziDokument();
  EXPECT_EQ(w->shownNumber(), "20001/13");
  EXPECT_EQ(dxtest::child<QTableView>(w, "DbGrid2")->model()->rowCount(), 2);
  click(w, "cmdPecati");
  click(w, "cmdPecPriemnica");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].rows().size(), 3u);
  EXPECT_EQ(runs[1].rows().size(), 2u);
  dxtest::shoot(w, "frmUgoPrenosPregl", runs);

  // Posted: refused; the other goes on both sides.
  ASSERT_TRUE(postTransfer(bazaFirma(), firma().DozvoliKorisnik, transfer("20001/13")).isOk());
  msgs.answers = {MsgAnswer::Yes};
  w->brisi();
  EXPECT_EQ(rows("20001/13").size(), 4);
  w->headGrid()->setCurrentIndex(w->headGrid()->model()->index(1, 0));
  w->prikaziDokument();
  ASSERT_EQ(w->shownNumber(), "20002/13");
  msgs.answers = {MsgAnswer::Yes};
  w->brisi();
  EXPECT_TRUE(rows("20002/13").isEmpty());
  EXPECT_EQ(w->totals().count, 1);
}

// The header of a new transfer of 22 -> 21 from the storekeeper's M-7, up
// to the article box, and one line of 2 A1 saved; the transfer's number.
static QString transferWithALine(FrmUgoPrenosnica* w) {
  dxtest::focusOn(w, "txtBrojDok");
  const QString broj = materials::kit::text(dxtest::child(w, "txtBrojDok"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  dxtest::settle();
  dxtest::typeEnter("M-7");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  dxtest::settle();
  dxtest::typeEnter("A1");
  dxtest::typeEnter("2");
  dxtest::child<QPushButton>(w, "cmdZapisi")->click();
  dxtest::settle();
  return broj;
}

// A transfer another station adds a line to while this window shows it:
// the window reads it again (on a server as the change is told, on files
// when it is brought to the front), says so in its status line, its grid,
// total and next line are the transfer's as it now stands, and the next
// line saved follows the other station's.
TEST_F(TransferWindowTest, ATransferChangedElsewhereIsReadAgainAndSaidSo) {
  auto* w = openOverM7();
  ASSERT_NE(w, nullptr);
  const QString broj = transferWithALine(w);
  ASSERT_EQ(rows(broj).size(), 2);
  auto* status = w->findChild<QLabel*>("lblPromena");
  ASSERT_NE(status, nullptr);
  EXPECT_FALSE(status->isVisible());
  const QString total = text(w, "txtVkupno");
  {
    const QSqlDatabase other = anotherStation();
    TransferHead h = transfer(broj);
    h.datum = QDate(2013, 3, 8);
    const ResultOf<doc::AsRead> read = readTransferAsRead(other, h);
    ASSERT_TRUE(read);
    const ResultOf<SavedTransferLine> s =
        saveTransferLine(other, firma().DozvoliKorisnik, h, {"A2", 3}, false, QDate(2013, 3, 10), read.value);
    ASSERT_TRUE(s) << (s.isRefused() ? s.message() : s.errorText()).toStdString();
    ASSERT_EQ(s.value.stavka, 2);
  }
  msgs.clear();
  dxtest::changeReaches(w, dxtest::onServer());
  EXPECT_TRUE(status->isVisible());
  EXPECT_EQ(status->text(), doc::kMsgChangedElsewhere);
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(" / ").toStdString();
  EXPECT_EQ(w->grid()->model()->rowCount(), 2);
  EXPECT_NE(text(w, "txtVkupno"), total);
  EXPECT_EQ(text(w, "txtStavka"), "3");
  dxtest::focusOn(w, "txtArtikal");
  dxtest::typeEnter("A3");
  dxtest::typeEnter("1");
  click(w, "cmdZapisi");
  EXPECT_EQ(rows(broj).size(), 6);
  EXPECT_EQ(w->grid()->model()->rowCount(), 3);
  EXPECT_EQ(text(w, "txtStavka"), "4");
}


// The server stopped under a transfer: the save of its next line says once
// why, the line stays as typed and the grid as it was, nothing is written;
// the server back, the same save writes the line once, on both sides.
TEST_F(TransferWindowTest, ALineSavedWhileTheServerIsStoppedKeepsWhatWasTypedAndIsWrittenOnce) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  auto* w = openOverM7();
  ASSERT_NE(w, nullptr);
  const QString broj = transferWithALine(w);
  ASSERT_EQ(rows(broj).size(), 2);
  dxtest::focusOn(w, "txtArtikal");
  dxtest::typeEnter("A2");
  dxtest::typeEnter("3");
  outage.stop();
  msgs.clear();
  click(w, "cmdZapisi");
  ASSERT_TRUE(dxtest::saidOnceOutOfReach(msgs));
  EXPECT_EQ(w->grid()->model()->rowCount(), 1);
  EXPECT_EQ(text(w, "txtArtikal"), "A2");
  EXPECT_EQ(text(w, "txtKolicina"), "3");
  outage.start();
  EXPECT_EQ(rows(broj).size(), 2);
  msgs.clear();
  click(w, "cmdZapisi");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(rows(broj).size(), 4);
  EXPECT_EQ(w->grid()->model()->rowCount(), 2);
}

}  // namespace transfer_window_test
