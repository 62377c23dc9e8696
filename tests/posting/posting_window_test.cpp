// The posting window: reached through its menu entry, its opening state,
// keys and focus, the control account's defaults, the store and kind
// pickers, the grid and totals of a listing, the post and its closing
// message, and the presses it refuses.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QProgressBar>
#include <QTest>
#include <QRegularExpression>
#include <QTimer>

#include "app/core/menu.h"
#include "app/ui/application.h"
#include "app/ui/mainwindow.h"
#include "common/core/answer_registry.h"
#include "common/core/cyrillic.h"
#include "common/ui/picker.h"
#include "common/ui/progress_dialog.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "finance/core/journal_review.h"
#include "posting/core/posting_list.h"
#include "posting/core/posting_texts.h"
#include "posting/ui/frmknizi1.h"
#include "look.h"
#include "posting_fixture.h"

using namespace dx;
using namespace dx::posting;
using posting_test::PostingTest;

namespace {

class PostingWindowTest : public PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin 1'), (3, 'Gotovi proizvodi')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (41, 'Fakturi', 'F'), (3, 'Povratnici', 'F'), "
        "(99, 'Drugo', 'D')");
    main = std::make_unique<app::MainWindow>();
    app::installShell(main.get());
  }
  void TearDown() override {
    closeAllWindows();
    main.reset();
    app::setDispatchHost({});
    PostingTest::TearDown();
  }

  FrmKnizi1* open() {
    QAction* a = main->item("mnuPrevzMagKont");
    EXPECT_TRUE(a && a->isEnabled());
    if (!a) return nullptr;
    a->trigger();
    settle();
    auto* w = dynamic_cast<FrmKnizi1*>(findWindow(FrmKnizi1::kName));
    if (w) {
      w->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    return w;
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
  static void go(QWidget* w, const char* name) {
    c<QWidget>(w, name)->setFocus(Qt::TabFocusReason);
    settle();
  }
  static QString focusName() {
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QString();
  }
  static void enter() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
  }
  static QString cell(QTableView* g, int row, int col) {
    return g->model()->index(row, col).data().toString();
  }
  // Store 1, kind 41 at sale prices on the account the user typed.
  void chooseSales(FrmKnizi1* w) {
    go(w, "txtMagacin1");
    c(w, "txtMagacin1")->setText("1");
    go(w, "txtVidDok1");
    c(w, "txtVidDok1")->setText("41");
    go(w, "txtKonto");
    c(w, "txtKonto")->setText("12000");
    go(w, "txtDatPoc");
    c(w, "txtDatPoc")->setText("01-01-2013");
    go(w, "txtDatZav");
    c(w, "txtDatZav")->setText("31-12-2013");
    c(w, "txtRazlika")->setText("1");
    c<QRadioButton>(w, "optProdazna")->setChecked(true);
  }

  std::unique_ptr<app::MainWindow> main;
};

TEST_F(PostingWindowTest, OpensFromItsEntryWithItsDefaultsKeysAndFocus) {
  // The entry stays in its hidden submenu.
  ASSERT_NE(main->item("mnuPrevzMag"), nullptr);
  EXPECT_FALSE(main->item("mnuPrevzMag")->isVisible());
  // The store and kind it opens on, named from the company's lists.
  sql("UPDATE dDelObj SET delIme = 'Gotova stoka' WHERE delKluc = 3");
  sql("UPDATE dDokum SET dokOpis = 'Izlezni fakturi' WHERE dokKluc = 41");
  FrmKnizi1* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), FrmKnizi1::kTitle);
  EXPECT_EQ(c(w, "txtMagacin1")->text(), "3");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblMagacin1")), "Gotova stoka");
  EXPECT_EQ(c(w, "txtVidDok1")->text(), "41");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblVidDok1")), "Izlezni fakturi");
  EXPECT_EQ(c(w, "txtDatPoc")->text(), "02-01-2013");
  EXPECT_EQ(c(w, "txtDatZav")->text(), value::date(firma().RabotenDatum));
  EXPECT_TRUE(c<QRadioButton>(w, "optNabavna")->isChecked());
  EXPECT_EQ(c(w, "txtRazlika")->text(), "1");
  EXPECT_EQ(c(w, "txtKonto")->text(), "");
  for (const char* t : {"txtIzlez", "txtSaldo", "txtVlez"}) EXPECT_EQ(c(w, t)->text(), "0") << t;
  EXPECT_FALSE(c<QPushButton>(w, "cmdKontiraj")->isEnabled());
  EXPECT_EQ(w->grid()->model()->columnCount(), 8);
  EXPECT_EQ(w->grid()->model()->headerData(2, Qt::Horizontal).toString(), cyr::toDisplay("broj dokument"));

  // Digits only in the store and kind boxes; Enter walks store, kind,
  // period, the list button; the account box goes to the list button too.
  go(w, "txtMagacin1");
  c(w, "txtMagacin1")->clear();
  msgs.clear();
  QTest::keyClicks(c(w, "txtMagacin1"), "a3");
  EXPECT_EQ(c(w, "txtMagacin1")->text(), "3");
  EXPECT_EQ(msgs.beeps, 1);
  const QStringList chain = {"txtVidDok1", "txtDatPoc", "txtDatZav", "cmdPregled"};
  for (const QString& next : chain) {
    enter();
    EXPECT_EQ(focusName(), next);
  }

  // An empty store box becomes "3" on entering the first date box.
  c(w, "txtMagacin1")->clear();
  go(w, "txtDatPoc");
  EXPECT_EQ(c(w, "txtMagacin1")->text(), "3");

  // A period box holding no date is named on leaving it and keeps the focus.
  msgs.clear();
  c(w, "txtDatZav")->setText("31-13-2013");
  go(w, "txtDatZav");
  go(w, "txtRazlika");
  EXPECT_EQ(msgs.lastText(), "Pogresen kraen datum: 31-13-2013");
  EXPECT_EQ(focusName(), "txtDatZav");
  c(w, "txtDatZav")->setText("31-12-2013");

  // Kind 41 at store 3: leaving the kind box gives the sale option and
  // 12000; listing without visiting the account box puts 31000 back, and
  // the sale option stays on.
  go(w, "txtVidDok1");
  go(w, "txtDatPoc");
  EXPECT_TRUE(c<QRadioButton>(w, "optProdazna")->isChecked());
  EXPECT_EQ(c(w, "txtKonto")->text().trimmed(), "12000");
  w->prikazi();
  EXPECT_EQ(c(w, "txtKonto")->text(), "31000 ");
  EXPECT_TRUE(c<QRadioButton>(w, "optProdazna")->isChecked());

  // A typed account holds for the next listing only.
  go(w, "txtKonto");
  c(w, "txtKonto")->setText("66000");
  go(w, "txtRazlika");
  w->prikazi();
  EXPECT_EQ(c(w, "txtKonto")->text(), "66000");
  w->prikazi();
  EXPECT_EQ(c(w, "txtKonto")->text(), "31000 ");
  go(w, "txtKonto");
  enter();
  EXPECT_EQ(focusName(), "cmdPregled");

  c<QPushButton>(w, "cmdIzlez")->click();
  settle();
  EXPECT_EQ(findWindow(FrmKnizi1::kName), nullptr);
}

// Each picker asks under this window's own code (not the take-over
// window's 26), and the list's answer lands in this window's boxes.
TEST_F(PostingWindowTest, StoreAndKindPickersAnswerIntoTheWindow) {
  FrmKnizi1* w = open();
  ASSERT_NE(w, nullptr);
  auto answers = [](const QString& list) {
    for (const RegisteredAnswerTable& t : registeredAnswerTables())
      if (t.window == list && t.use == "pick") return t.table();
    return AnswerTable{};
  };
  struct Case {
    const char* button;
    const char* list;
    QVariantMap row;
    const char* box;
    const char* label;
    QString value, name;
  };
  const Case cases[] = {
      {"cmdMagacin1", "frmDelobj1", {{"delKluc", 1}, {"delIme", "Magacin 1"}}, "txtMagacin1", "lblMagacin1", "1",
       "Magacin 1"},
      {"cmdVidDok1", "frmViddok1", {{"dokKluc", 3}, {"dokOpis", "Povratnici"}}, "txtVidDok1", "lblVidDok1", "3",
       "Povratnici"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.list);
    const QString konto = c(w, "txtKonto")->text();
    c<QPushButton>(w, k.button)->click();
    settle();
    ASSERT_NE(findWindow(k.list), nullptr);
    EXPECT_EQ(firma().caller(Caller::Izvestaj), FrmKnizi1::kCallerValue);
    EXPECT_NE(FrmKnizi1::kCallerValue, 26);
    VratiIzbor(answers(k.list), PickRow(k.row), true, findWindow(k.list));
    settle();
    EXPECT_EQ(c(w, k.box)->text(), k.value);
    EXPECT_EQ(cyr::caption(c<QLabel>(w, k.label)), k.name);
    EXPECT_EQ(firma().caller(Caller::Izvestaj), 0);
    EXPECT_EQ(findWindow(k.list), nullptr);
    EXPECT_EQ(c(w, "txtKonto")->text(), konto);  // a pick runs no defaults of the kind box
  }
}

TEST_F(PostingWindowTest, ListsPostsOnceAndListsAgainMatched) {
  put([] {
    Row r;
    r.broj = "00001/13";
    r.prod = 100;
    r.danok = 18;
    r.fakt = 60;
    return r;
  }());
  put([] {
    Row r;
    r.broj = "00002/13";
    r.prod = 1000000;
    r.danok = 180000;
    r.fakt = 5;
    return r;
  }());
  FrmKnizi1* w = open();
  ASSERT_NE(w, nullptr);

  // No listing yet: the button is off, and a press is refused.
  msgs.clear();
  w->kontiraj();
  EXPECT_EQ(msgs.lastText(), kMsgRunNotListed);

  chooseSales(w);
  c<QPushButton>(w, "cmdPregled")->click();
  settle();
  QTableView* g = w->grid();
  ASSERT_EQ(g->model()->rowCount(), 2);
  EXPECT_EQ(cell(g, 0, 0), "1");
  EXPECT_EQ(cell(g, 0, 1), "41");
  EXPECT_EQ(cell(g, 0, 2), "00001/13");
  EXPECT_EQ(cell(g, 0, 3), "118.00");
  EXPECT_EQ(cell(g, 0, 4), "118.00");
  EXPECT_EQ(cell(g, 0, 5), "0.00");
  EXPECT_EQ(cell(g, 0, 6), "");
  EXPECT_EQ(cell(g, 0, 7), "");
  EXPECT_EQ(cell(g, 1, 3), "1,180,000.00");
  EXPECT_EQ(c(w, "txtIzlez")->text(), "1,180,118.00");
  EXPECT_EQ(c(w, "txtVlez")->text(), "0.00");
  EXPECT_EQ(c(w, "txtSaldo")->text(), "1,180,118.00");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblMagacin1")), "Magacin 1");
  ASSERT_TRUE(c<QPushButton>(w, "cmdKontiraj")->isEnabled());

  // The run reads the rows' amounts, not the grid's text.
  msgs.clear();
  c<QPushButton>(w, "cmdKontiraj")->click();
  settle();
  EXPECT_EQ(msgs.lastText(), kMsgRunPosted);
  EXPECT_EQ(count("nalVid = 'F' AND nalDokument = '00001/13'"), count("nalVid = 'F' AND nalBroj = 1"));
  EXPECT_GT(count("nalVid = 'F' AND nalBroj = 1"), 0);
  EXPECT_GT(count("nalVid = 'F' AND nalBroj = 2"), 0);
  const qint64 lines = count();
  // The grid still shows the state before the run.
  EXPECT_EQ(cell(g, 0, 5), "0.00");

  // A second press on the same listing is refused and writes nothing.
  msgs.clear();
  c<QPushButton>(w, "cmdKontiraj")->click();
  settle();
  EXPECT_EQ(msgs.lastText(), kMsgRunAlreadyRun);
  EXPECT_EQ(count(), lines);

  // Listed again: both matched to the denar, so none is shown, but the
  // totals count them.
  go(w, "txtKonto");
  c(w, "txtKonto")->setText("12000");
  go(w, "txtRazlika");
  c<QPushButton>(w, "cmdPregled")->click();
  settle();
  EXPECT_EQ(g->model()->rowCount(), 0);
  EXPECT_EQ(c(w, "txtVlez")->text(), "1,180,118.00");
  EXPECT_EQ(c(w, "txtSaldo")->text(), "0.00");

  // An empty listing leaves the button on; a press then says nothing.
  msgs.clear();
  c<QPushButton>(w, "cmdKontiraj")->click();
  settle();
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(count(), lines);
}

// A long run shows its bar and stops between two invoices when "prekini" is
// pressed: the invoices posted before stay posted, none after is, and the
// closing message says how far it came.
TEST_F(PostingWindowTest, ALongRunShowsItsBarAndStopsWhenAsked) {
  constexpr int kInvoices = 400;
  for (int i = 1; i <= kInvoices; ++i) {
    Row r;
    r.broj = QString("%1/13").arg(i, 5, 10, QChar('0'));
    r.prod = 100;
    r.danok = 18;
    r.fakt = 60;
    put(r);
  }
  FrmKnizi1* w = open();
  ASSERT_NE(w, nullptr);
  chooseSales(w);
  c<QPushButton>(w, "cmdPregled")->click();
  settle();
  ASSERT_EQ(w->grid()->model()->rowCount(), kInvoices);

  const int showAfter = ProgressDialog::showAfterMs();
  ProgressDialog::setShowAfterMs(0);
  int barMaximum = -1;
  bool pressed = false;
  // The user's hand: once the bar has moved a little, "prekini".
  QTimer hand;
  hand.setInterval(1);
  QObject::connect(&hand, &QTimer::timeout, [&] {
    auto* d = dynamic_cast<ProgressDialog*>(QApplication::activeModalWidget());
    if (!d || pressed) return;
    auto* bar = d->findChild<QProgressBar*>();
    if (!bar || bar->value() < 20) return;
    barMaximum = bar->maximum();
    EXPECT_EQ(cyr::caption(d->findChild<QPushButton*>(ProgressDialog::kStopButton)), "prekini");
    pressed = true;
    dxtest::shoot(d, "progress");
    QTest::mouseClick(d->findChild<QPushButton*>(ProgressDialog::kStopButton), Qt::LeftButton);
  });
  hand.start();
  msgs.clear();
  c<QPushButton>(w, "cmdKontiraj")->click();
  hand.stop();
  ProgressDialog::setShowAfterMs(showAfter);
  settle();

  ASSERT_TRUE(pressed);
  EXPECT_EQ(barMaximum, kInvoices);
  // "Rabotata e prekinata po N od 400. ..." and the count posted.
  const QString text = msgs.lastText();
  const QRegularExpressionMatch m =
      QRegularExpression("^Rabotata e prekinata po (\\d+) od 400\\. .*\nProknizeni dokumenti: (\\d+)").match(text);
  ASSERT_TRUE(m.hasMatch()) << text.toStdString();
  const int through = m.captured(1).toInt(), posted = m.captured(2).toInt();
  EXPECT_GT(through, 0);
  EXPECT_LT(through, kInvoices);
  EXPECT_EQ(posted, through);
  EXPECT_EQ(dx::scalar(dx::bazaFirma(), "SELECT COUNT(DISTINCT nalBroj) FROM dNalog WHERE nalVid = 'F'").toInt(), posted);
  EXPECT_EQ(dx::scalar(dx::bazaFirma(), "SELECT MAX(nalBroj) FROM dNalog WHERE nalVid = 'F'").toInt(), posted);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(PostingWindowTest, PressAfterTheStoreOrKindChangedIsRefused) {
  put([] {
    Row r;
    r.prod = 100;
    r.danok = 18;
    r.fakt = 60;
    return r;
  }());
  FrmKnizi1* w = open();
  ASSERT_NE(w, nullptr);
  struct Case {
    const char* box;
    const char* typed;
  };
  for (const Case& k : {Case{"txtMagacin1", "3"}, Case{"txtVidDok1", "3"}, Case{"txtMagacin1", ""}}) {
    SCOPED_TRACE(k.box);
    chooseSales(w);
    c<QPushButton>(w, "cmdPregled")->click();
    settle();
    ASSERT_EQ(w->grid()->model()->rowCount(), 1);
    c(w, k.box)->setText(k.typed);
    msgs.clear();
    c<QPushButton>(w, "cmdKontiraj")->click();
    settle();
    EXPECT_EQ(msgs.lastText(), kMsgRunBoxesChanged);
    EXPECT_EQ(count(), 0);
  }
}

// Input that cannot be listed is refused before the list; the grid, the
// totals and the button keep what the last listing showed.
TEST_F(PostingWindowTest, ListingRefusesWhatItCannotRead) {
  put([] {
    Row r;
    r.prod = 100;
    r.danok = 18;
    r.fakt = 60;
    return r;
  }());
  FrmKnizi1* w = open();
  ASSERT_NE(w, nullptr);
  struct Case {
    const char* box;
    const char* typed;
    QString message;
    QString title;
  };
  const Case cases[] = {
      {"txtMagacin1", "9", kMsgBadStore, kTitleBadStore},
      {"txtMagacin1", "", kMsgBadStore, kTitleBadStore},
      {"txtVidDok1", "77", kMsgBadKind, kTitleBadKind},
      {"txtVidDok1", "99", kMsgKindNotPosted, ""},
      {"txtDatPoc", "1-1-13x", "Pogresen poceten datum: 1-1-13x", ""},
      {"txtRazlika", "edno", QString(kMsgBadThreshold) + "edno", ""},
  };
  chooseSales(w);
  c<QPushButton>(w, "cmdPregled")->click();
  settle();
  ASSERT_EQ(w->grid()->model()->rowCount(), 1);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.box + std::string(" ") + k.typed);
    chooseSales(w);
    c(w, k.box)->setText(k.typed);
    msgs.clear();
    w->prikazi();
    settle();
    ASSERT_FALSE(msgs.shown.empty());
    EXPECT_EQ(msgs.shown.front().text, k.message);
    if (!k.title.isEmpty()) EXPECT_EQ(msgs.shown.front().title, k.title);
    EXPECT_EQ(w->grid()->model()->rowCount(), 1);
    EXPECT_EQ(c(w, "txtIzlez")->text(), "118.00");
    c(w, "txtDatPoc")->setText("01-01-2013");
  }
}

}  // namespace

namespace {

// A bookkeeper's day in the window: for each store and kind, list the year,
// post, list again.  The account box is left to its defaults.
TEST_F(PostingWindowTest, ADayAcrossTheKinds) {
  sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (2, 'Proizvodstvo'), (5, 'Prodavnica 5')");
  sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (1, 'Priemnici', 'P'), (21, 'Priem prodavnica', 'P'), "
      "(31, 'Storno smetki', 'SS'), (51, 'Smetki', 'S'), (44, 'Trebovanja', 'T'), (45, 'Prenosnici', 'PR'), "
      "(48, 'Gotovi proizvodi', 'GP'), (50, 'Konsignacija', 'K'), (52, 'Nalozi', 'T'), (53, 'Sopstveni potrebi', 'SP'), "
      "(55, 'Vo prodavnica', 'VP'), (56, 'Od prodavnica', 'OP'), (72, 'Surovini vo prodavnica', 'R')");
  sql("UPDATE dDokum SET dokVidNalog = 'PV' WHERE dokKluc = 3");
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 6)");
  auto doc = [](int mag, int vid, const char* broj, double kol, double fakt, double prod, double danok, qint64 partner,
                int month = 3) {
    Row r;
    r.mag = mag;
    r.vid = vid;
    r.broj = broj;
    r.kol = kol;
    r.fakt = fakt;
    r.prod = prod;
    r.danok = danok;
    r.partner = partner;
    r.datum = QDate(2013, month, 1);
    return r;
  };
  putAll({doc(1, 1, "00001/13", 10, 100, 0, 18, 25), doc(1, 1, "00002/13", 5, 0, 0, 0, 25),  // zero price
          doc(1, 1, "00003/13", 2, 50, 0, 9, 25, 6),                                           // June: locked
          doc(3, 3, "00001/13", 1, 60, 100, 18, 25), doc(1, 51, "00001/13", 2, 0, 118, 0, 25),
          doc(1, 31, "00001/13", 1, 0, 118, 0, 25), doc(1, 55, "00001/13", 10, 80, 100, 18, 3),
          doc(1, 56, "00001/13", 2, 80, 100, 18, 3), doc(1, 72, "00001/13", 10, 80, 118, 0, 25),
          doc(5, 21, "00001/13", 10, 80, 118, 14.4, 25), doc(1, 44, "00001/13", 10, 5.2, 0, 0, 2),
          doc(1, 45, "00001/13", 10, 12.3456, 0, 0, 3), doc(3, 53, "00001/13", 1, 100, 0, 18, 25),
          doc(1, 50, "00001/13", 1, 1234.5, 0, 0, 25), doc(1, 52, "00002/13", 1, 10, 0, 0, 25),  // TREB 2: 44 and 52 share the kind
          doc(2, 48, "00001/13", 10, 12.3456, 0, 0, 3)});
  sql("UPDATE dMater SET matProcent = 18");
  FrmKnizi1* w = open();
  ASSERT_NE(w, nullptr);
  struct Step {
    int store, kind;
    bool nabavna;       // compared at purchase prices
    int listed;         // rows of the first listing
    QString message;    // the closing message starts so
    int left;           // rows of the listing after the run
  };
  const QString posted = kMsgRunPosted, zero = "Proknizeni dokumenti: 1 od 3\n" + QString(kMsgRunZeroPrice);
  const Step steps[] = {
      {1, 1, true, 3, zero, 2},    {3, 3, false, 1, posted, 0},  {1, 51, false, 1, posted, 0},
      {1, 31, false, 1, posted, 0}, {1, 55, true, 1, posted, 0},  {1, 56, true, 1, posted, 0},
      {1, 72, true, 1, posted, 0},  {5, 21, true, 1, posted, 0},  {1, 44, true, 1, posted, 0},
      {1, 45, true, 1, posted, 0},  {3, 53, true, 1, posted, 0},  {1, 50, true, 1, posted, 0},
      {1, 52, true, 1, posted, 0},  {2, 48, true, 1, posted, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(QString("store %1 kind %2").arg(s.store).arg(s.kind).toStdString());
    // Typed as a user types: store, Enter, kind, Enter, the period, Enter.
    go(w, "txtMagacin1");
    c(w, "txtMagacin1")->clear();
    QTest::keyClicks(c(w, "txtMagacin1"), QString::number(s.store));
    enter();
    c(w, "txtVidDok1")->clear();
    QTest::keyClicks(c(w, "txtVidDok1"), QString::number(s.kind));
    enter();
    c(w, "txtDatPoc")->setText("01-01-2013");
    enter();
    c(w, "txtDatZav")->setText("31-12-2013");
    enter();
    c<QRadioButton>(w, s.nabavna ? "optNabavna" : "optProdazna")->setChecked(true);
    msgs.clear();
    EXPECT_EQ(focusName(), "cmdPregled");
    enter();
    EXPECT_TRUE(msgs.shown.empty()) << msgs.lastText().toStdString();
    EXPECT_EQ(w->grid()->model()->rowCount(), s.listed);
    c<QPushButton>(w, "cmdKontiraj")->click();
    settle();
    EXPECT_TRUE(msgs.lastText().startsWith(s.message)) << msgs.lastText().toStdString();
    if (s.kind == 1)
      EXPECT_TRUE(msgs.lastText().endsWith("00002/13 - artikl so nabavna cena = 0\n"
                                           "00003/13 - datumot 01-06-2013 e vo zabranet period za knizenje"))
          << msgs.lastText().toStdString();
    else
      EXPECT_FALSE(msgs.lastText().contains("\n")) << msgs.lastText().toStdString();
    c<QPushButton>(w, "cmdPregled")->click();
    settle();
    EXPECT_EQ(w->grid()->model()->rowCount(), s.left) << c(w, "txtKonto")->text().toStdString();
  }
  // Every journal the day wrote is in the journal review.
  finance::ReviewFilter f;
  f.od = QDate(2013, 1, 1);
  f.doo = QDate(2013, 12, 31);
  finance::ReviewList review;
  ASSERT_TRUE(review.open(bazaFirma(), f).isOk());
  while (review.fetchMore()) {
  }
  QStringList kinds;
  for (const finance::ReviewRow& r : review.rows()) kinds << r.vid + "/" + QString::number(r.broj);
  EXPECT_EQ(kinds, (QStringList{"GP/1", "K/1", "OP/1", "PLT/1", "PR/1", "PRIEM/1", "PV/1", "RAZN/1", "S/1", "SP/1",
                                "SS/1", "TREB/1", "TREB/2", "VP/1"}));
}

}  // namespace
