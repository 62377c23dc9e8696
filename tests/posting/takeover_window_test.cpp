// The take-over window: reached through its menu entry under its rights
// test, its opening state, a companion database that is not there, the
// pickers under its code 26, and a listing taken over and posted through
// its buttons.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "app/core/menu.h"
#include "app/ui/application.h"
#include "app/ui/mainwindow.h"
#include "common/core/cyrillic.h"
#include "common/core/db/db_place.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "posting/core/posting_texts.h"
#include "posting/ui/frmknizi.h"
#include "takeover_fixture.h"

using namespace dx;
using namespace dx::posting;
using posting_test::MagRow;
using posting_test::Row;
using posting_test::TakeoverTest;

namespace {

class TakeoverWindowTest : public TakeoverTest {
 protected:
  void SetUp() override {
    TakeoverTest::SetUp();
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin 1'), (3, 'Gotovi proizvodi')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (41, 'Fakturi', 'F'), (1, 'Priem', 'PRIEM')");
    main = std::make_unique<app::MainWindow>();
    app::installShell(main.get());
  }
  void TearDown() override {
    closeAllWindows();
    main.reset();
    app::setDispatchHost({});
    TakeoverTest::TearDown();
  }

  FrmKnizi* open() {
    QAction* a = main->item("mnuPrevzMagFakturi");
    EXPECT_TRUE(a && a->isEnabled());
    if (!a) return nullptr;
    a->trigger();
    settle();
    return dynamic_cast<FrmKnizi*>(findWindow(FrmKnizi::kName));
  }
  template <class W = QLineEdit>
  static W* c(QWidget* w, const char* name) {
    W* x = w->findChild<W*>(name);
    EXPECT_NE(x, nullptr) << name;
    return x;
  }
  static void settle() {
    for (int i = 0; i < 8; ++i) QCoreApplication::processEvents();
  }
  static QString cell(QTableView* g, int row, int col) { return g->model()->index(row, col).data().toString(); }
  static void choose(FrmKnizi* w, const char* store, const char* kind) {
    c(w, "txtMagacin1")->setText(store);
    c(w, "txtVidDok1")->setText(kind);
    c(w, "txtDatPoc")->setText("01-01-2013");
    c(w, "txtDatZav")->setText("31-12-2013");
  }

  std::unique_ptr<app::MainWindow> main;
};

TEST_F(TakeoverWindowTest, OpensFromItsEntryUnderItsRightWithItsDefaults) {
  ASSERT_NE(main->item("mnuPrevzMag"), nullptr);
  EXPECT_FALSE(main->item("mnuPrevzMag")->isVisible());
  setLevel(0);
  msgs.clear();
  main->item("mnuPrevzMagFakturi")->trigger();
  settle();
  EXPECT_EQ(msgs.lastText(), "Nemate dozvola za pristap do Fakturi vo Materijalnoto");
  EXPECT_EQ(findWindow(FrmKnizi::kName), nullptr);

  setLevel(2);
  msgs.clear();
  FrmKnizi* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(msgs.shown.empty()) << msgs.lastText().toStdString();
  EXPECT_EQ(w->windowTitle(), "Prevzemanje i Kontiranje");
  EXPECT_EQ(c(w, "txtMagacin1")->text(), "3");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblMagacin1")), "Gotovi proizvodi");
  EXPECT_EQ(c(w, "txtVidDok1")->text(), "41");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblVidDok1")), "Fakturi");
  EXPECT_EQ(c(w, "txtDatPoc")->text(), "02-01-2013");
  EXPECT_EQ(c(w, "txtDatZav")->text(), value::date(firma().RabotenDatum));
  EXPECT_EQ(c(w, "txtRazlika")->text(), "1");
  EXPECT_TRUE(c<QRadioButton>(w, "optBez")->isChecked());
  EXPECT_EQ(cyr::caption(c<QRadioButton>(w, "optDO")), "Nab.cena do datum na dokument");
  EXPECT_EQ(c<QLabel>(w, "lblImeBaza")->text(), shownName(companion));
  for (const char* b : {"cmdSnimi", "cmdKontiraj"}) EXPECT_FALSE(c<QPushButton>(w, b)->isEnabled()) << b;
  for (const char* t : {"txtIzlez", "txtSaldo", "txtVlez"}) EXPECT_EQ(c(w, t)->text(), "0") << t;
  EXPECT_EQ(w->grid()->model()->headerData(1, Qt::Horizontal).toString(), cyr::toDisplay("vid dokum."));

  // The pickers ask under 26, which the window gives back when it closes.
  c<QPushButton>(w, "cmdMagacin1")->click();
  settle();
  EXPECT_EQ(firma().caller(Caller::Izvestaj), FrmKnizi::kCallerValue);
  EXPECT_NE(findWindow("frmDelobj1"), nullptr);
  c<QPushButton>(w, "cmdIzlez")->click();
  settle();
  EXPECT_EQ(findWindow(FrmKnizi::kName), nullptr);
  EXPECT_EQ(firma().caller(Caller::Izvestaj), 0);
}

TEST_F(TakeoverWindowTest, WithoutItsCompanionDatabaseTheWindowSaysSoAndStaysUsable) {
  closeDatabase(kWriter);
  dxtest::removeDatabase(companion);
  msgs.clear();
  FrmKnizi* w = open();
  ASSERT_NE(w, nullptr);
  ASSERT_FALSE(msgs.shown.empty());
  EXPECT_TRUE(msgs.lastText().startsWith("Magacinskata baza ")) << msgs.lastText().toStdString();
  msgs.clear();
  choose(w, "1", "41");
  w->prikazi();
  EXPECT_TRUE(msgs.lastText().startsWith("Magacinskata baza "));
  // A threshold that is no number is named before anything is read.
  c(w, "txtRazlika")->setText("x");
  w->prikazi();
  EXPECT_EQ(msgs.lastText(), QString(kMsgBadThreshold) + "x");
  EXPECT_FALSE(c<QPushButton>(w, "cmdSnimi")->isEnabled());
  // Once it is there, the same window lists from it.
  makeCompany(2013, "Magacin-proba");
  c(w, "txtRazlika")->setText("1");
  msgs.clear();
  w->prikazi();
  EXPECT_TRUE(msgs.shown.empty()) << msgs.lastText().toStdString();
}

TEST_F(TakeoverWindowTest, ListsTakesOverAndPostsTheListedDocuments) {
  put({.vid = 1, .broj = "R1", .datum = QDate(2013, 2, 1), .kol = 10, .fakt = 100});
  putMagAll({{.broj = "00021/13", .kol = 2, .prod = 150, .danok = 27}, {.broj = "00022/13", .kol = 1, .prod = 10}});
  FrmKnizi* w = open();
  ASSERT_NE(w, nullptr);
  msgs.clear();
  w->prevzemi();
  EXPECT_EQ(msgs.lastText(), kMsgRunNotListed);

  choose(w, "1", "41");
  c<QPushButton>(w, "cmdPregled")->click();
  settle();
  QTableView* g = w->grid();
  ASSERT_EQ(g->model()->rowCount(), 2);
  EXPECT_EQ(cell(g, 0, 1), "41");
  EXPECT_EQ(cell(g, 0, 2), "00021/13");
  EXPECT_EQ(cell(g, 0, 3), "354.00");
  EXPECT_EQ(cell(g, 0, 4), "354.00");
  EXPECT_EQ(cell(g, 0, 5), "0.00");
  EXPECT_EQ(cell(g, 0, 7), "");
  EXPECT_EQ(c(w, "txtIzlez")->text(), "364.00");
  EXPECT_EQ(c(w, "txtVlez")->text(), "0.00");
  EXPECT_EQ(c(w, "txtSaldo")->text(), "-364.00");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblMagacin1")), "Magacin 1");
  ASSERT_TRUE(c<QPushButton>(w, "cmdSnimi")->isEnabled());
  EXPECT_FALSE(c<QPushButton>(w, "cmdKontiraj")->isEnabled());

  msgs.clear();
  c<QPushButton>(w, "cmdSnimi")->click();
  settle();
  EXPECT_EQ(msgs.lastText(), kMsgTaken);
  EXPECT_EQ(materLines("matVidDok = 41"), 2);
  ASSERT_TRUE(c<QPushButton>(w, "cmdKontiraj")->isEnabled());

  // The boxes changed since the listing: neither button runs.
  c(w, "txtMagacin1")->setText("3");
  msgs.clear();
  w->kontiraj();
  EXPECT_EQ(msgs.lastText(), kMsgRunBoxesChanged);
  c(w, "txtMagacin1")->setText("1");

  msgs.clear();
  c<QPushButton>(w, "cmdKontiraj")->click();
  settle();
  EXPECT_EQ(msgs.lastText(), kMsgRunPosted);
  EXPECT_EQ(journal("FM", 21), QStringList({"70100 D200 p1 u0 00021/13 /31 Stoki vo sklad",
                                            "31000 C200 p1 u0 00021/13 /31 Stoki vo sklad"}));
  EXPECT_EQ(count("nalVid = 'FM' AND nalBroj = 22"), 2);
}

}  // namespace
