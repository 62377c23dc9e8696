// The levelling window and its review driven through their keys and
// buttons: a levelling over two tariffs with a reduction and the price list
// ticked, a line changed and one deleted, printed, posted and posted again;
// the review's pick, both prints and its delete; the menu's openers and the
// store lists' answers; bad input told and nothing written.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "another_station.h"
#include "drive.h"
#include "app/core/menu.h"
#include "codelists/ui/codelist_windows.h"
#include "codelists/ui/frmartikal1.h"
#include "common/core/cyrillic.h"
#include "common/core/doc/document.h"
#include "common/ui/doc/change_notice.h"
#include "common/core/report/launch.h"
#include "common/ui/codelist/list_window.h"
#include "common/ui/picker.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "level_fixture.h"
#include "retail/core/levelling.h"
#include "retail/ui/frmnivelacija.h"
#include "retail/ui/frmnivelpregl.h"
#include "retail/ui/retail_windows.h"
#include "outage.h"

using namespace dx;
using namespace dx::retail;

namespace {

class LevellingWindowTest : public level_test::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    retail::registerRetailWindows();
    codelists::registerCodeListWindows();
    app::DispatchHost h;
    h.showWindow = [](const QString& w) { return dx::showWindow(w) != nullptr; };
    h.windowAvailable = [](const QString& w) { return hasWindowFactory(w); };
    app::setDispatchHost(h);
    report::setReportSinkForTests([this](const report::ReportRun& r) { runs.push_back(r); });
  }
  void TearDown() override {
    report::setReportSinkForTests({});
    app::setDispatchHost({});
    closeAllWindows();
    QApplication::processEvents();
    LevelTest::TearDown();
  }
  template <class W = QLineEdit>
  static W* c(QWidget* w, const char* n) {
    W* x = w->findChild<W*>(n);
    EXPECT_NE(x, nullptr) << n;
    return x;
  }
  static void settle() {
    for (int i = 0; i < 8; ++i) QCoreApplication::processEvents();
  }
  static void go(QWidget* w, const char* n) {
    c<QWidget>(w, n)->setFocus(Qt::TabFocusReason);
    settle();
  }
  // Types into the focused box key by key, as the user does.
  static void keys(QWidget* w, const char* n, const QString& text) {
    go(w, n);
    auto* e = c(w, n);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
    settle();
  }
  static void enter(QWidget* w, const char* n) {
    QTest::keyClick(c<QWidget>(w, n), Qt::Key_Return);
    settle();
  }
  static QString text(QWidget* w, const char* n) { return controlValue(c(w, n)).toString(); }
  static void click(QWidget* w, const char* n) {
    auto* b = c<QPushButton>(w, n);
    ASSERT_TRUE(b->isEnabled()) << n;
    b->click();
    settle();
  }
  static bool enabled(QWidget* w, const char* n) { return c<QWidget>(w, n)->isEnabled(); }
  static QString exitCaption(QWidget* w) { return cyr::caption(c<QPushButton>(w, "cmdIzlez")); }
  static bool focused(QWidget* w, const char* n) { return QApplication::focusWidget() == c<QWidget>(w, n); }

  FrmNivelacija* open() {
    EXPECT_EQ(app::dispatch("mnuMalNivelacija"), app::Outcome::Shown);
    auto* w = findWindow<FrmNivelacija>(FrmNivelacija::kName);
    EXPECT_NE(w, nullptr);
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    settle();
    return w;
  }
  // Shop 10, the number proposed, the date accepted: up to the article box.
  static void header(FrmNivelacija* w, const QString& shop = "10") {
    keys(w, "txtSifMag", shop);
    enter(w, "txtSifMag");
    enter(w, "txtBrojDok");
    QTest::keyClicks(c(w, "txtDatum"), "15032024");
    enter(w, "txtDatum");
  }
  // One line typed key by key and saved with Enter on the save button.
  static void line(FrmNivelacija* w, const QString& art, const QString& kol, const QString& stara,
                   const QString& nova) {
    go(w, "txtArtikal");
    QTest::keyClicks(c(w, "txtArtikal"), art);
    enter(w, "txtArtikal");
    QTest::keyClicks(c(w, "txtKolicina"), kol);
    enter(w, "txtKolicina");
    if (!stara.isNull()) {
      c(w, "txtStaraCena")->selectAll();
      QTest::keyClicks(c(w, "txtStaraCena"), stara);
    }
    enter(w, "txtStaraCena");
    QTest::keyClicks(c(w, "txtNovaCena"), nova);
    enter(w, "txtNovaCena");
    if (focused(w, "cmdZapisi")) enter(w, "cmdZapisi");
  }
  // The lines levelled, as `from` reads them.
  static QStringList levelled(const QSqlDatabase& from = db()) {
    return dxtest::rows(from,
                        "SELECT matStavka, matArtikal, matKolicina, matFaktCena, matProdazna, matDanok FROM dMater "
                        "WHERE matVidDok = 81 ORDER BY matStavka");
  }

  std::vector<report::ReportRun> runs;
};

TEST_F(LevellingWindowTest, MenuOpensAtEveryLevelButZero) {
  RightsRow& r = firma().DozvoliKorisnik;
  for (const char* item : {"mnuMalNivelacija", "mnuMalNivelPRegl"}) {
    r.levels[rightsFieldIndex("dozNivelacii")] = 0;
    msgs.clear();
    EXPECT_EQ(app::dispatch(item), app::Outcome::Refused) << item;
    EXPECT_EQ(msgs.lastText(), QString(item) == "mnuMalNivelacija" ? "Nemate dozvola za pristap do Nivelacija na ceni"
                                                                 : "Nemate dozvola za pristap do Pregled na Nivelacii");
    r.levels[rightsFieldIndex("dozNivelacii")] = 1;
    EXPECT_EQ(app::dispatch(item), app::Outcome::Shown) << item;
  }
  EXPECT_NE(findWindow(FrmNivelacija::kName), nullptr);
  EXPECT_NE(findWindow(FrmNivelPregl::kName), nullptr);
}

TEST_F(LevellingWindowTest, KindMissingIsToldAtOpening) {
  sql("DELETE FROM dDokum WHERE dokKluc = 81");
  FrmNivelacija* w = open();
  EXPECT_EQ(msgs.lastText(), kMsgNoKind81);
  EXPECT_EQ(msgs.shown.back().title, kTitleNoKind81);
  EXPECT_EQ(text(w, "txtVidNalog"), "");
}

TEST_F(LevellingWindowTest, DoneWalkThroughTheKeys) {
  FrmNivelacija* w = open();
  EXPECT_TRUE(focused(w, "txtSifMag"));
  EXPECT_EQ(exitCaption(w), "izlezi");
  for (const char* b : {"cmdPecati", "cmdSnimi", "cmdBrisi", "cmdKontiraj", "cmdZapisi"}) EXPECT_FALSE(enabled(w, b)) << b;
  header(w);
  EXPECT_EQ(text(w, "txtImeMag"), "Prodavnica 1");
  EXPECT_EQ(text(w, "txtBrojDok"), "0001/81");
  EXPECT_TRUE(focused(w, "txtArtikal"));
  EXPECT_FALSE(enabled(w, "txtSifMag"));
  EXPECT_EQ(exitCaption(w), "zavr{i");

  // The price list ticked; the old price proposed from it; a typed comma
  // is the decimal point.
  c<QCheckBox>(w, "chkCena")->setChecked(true);
  line(w, "A1", "10", QString(), "141,6");
  EXPECT_EQ(text(w, "txtStavka"), "2");
  line(w, "B2", "4", QString(), "47,25");  // a reduction at 5 %
  line(w, "C3", "2", "50", "60");           // no price in the list: typed
  EXPECT_EQ(levelled(), (QStringList{"1|A1|10|1180000|1416000|36000", "2|B2|4|525000|472500|-2500",
                                     "3|C3|2|500000|600000|15254"}));
  EXPECT_EQ(price("A1"), Money::fromDouble(141.6));
  EXPECT_EQ(price("B2"), Money::fromDouble(47.25));
  EXPECT_EQ(text(w, "txtVkProdazna"), "235.00");

  // The line of C3 picked, changed: 3 at 58.
  auto* grid = c<QTableView>(w, "DbGrid1");
  w->pickRow(0);  // the newest line first
  settle();
  EXPECT_EQ(text(w, "txtStavka"), "3");
  EXPECT_EQ(exitCaption(w), "izlezi");
  keys(w, "txtKolicina", "3");
  keys(w, "txtNovaCena", "58");
  // The line's save button writes nothing for a picked line.
  c<QPushButton>(w, "cmdZapisi")->click();
  settle();
  EXPECT_EQ(levelled().size(), 3);
  EXPECT_EQ(text(w, "txtStavka"), "3");
  go(w, "txtArtikal");
  click(w, "cmdSnimi");
  EXPECT_EQ(levelled()[2], "3|C3|3|500000|580000|12203");
  EXPECT_EQ(price("C3"), Money::fromDouble(58));
  EXPECT_EQ(text(w, "txtVkProdazna"), "239.00");
  EXPECT_EQ(text(w, "txtStavka"), "4");

  // The line of A1 deleted (No first, then Yes); its price stays.
  grid->setCurrentIndex(grid->model()->index(2, 0));
  msgs.answers = {MsgAnswer::No};
  click(w, "cmdBrisi");
  EXPECT_EQ(levelled().size(), 3);
  grid->setCurrentIndex(grid->model()->index(2, 0));
  msgs.answers = {MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.lastText(), "Uspesno izbrisana stavka");
  EXPECT_EQ(levelled(), (QStringList{"2|B2|4|525000|472500|-2500", "3|C3|3|500000|580000|12203"}));
  EXPECT_EQ(price("A1"), Money::fromDouble(141.6));
  EXPECT_EQ(text(w, "txtVkProdazna"), "3.00");
  // The next line takes the highest number left plus 1.
  line(w, "A1", "1", "141.6", "150");
  EXPECT_EQ(levelled().last().left(4), "4|A1");

  // Printed: the document's template, its parameter row.
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, "J:\\Prodavnica\\crNivelacija.rpt");
  EXPECT_EQ(runs[0].sortFields[0], "+{Dmater.matStavka}");
  EXPECT_EQ(runs[0].rows().size(), 3u);

  // Posted, and posted again refused.
  msgs.clear();
  click(w, "cmdKontiraj");
  EXPECT_EQ(msgs.lastText(), "Uspesno proknizena nivelacija vo Dizivevazto");
  EXPECT_GT(count("dNalog", "nalVid = 'NIVEL' AND nalBroj = 1"), 0);
  const qint64 lines = count("dNalog");
  click(w, "cmdKontiraj");
  EXPECT_EQ(msgs.lastText(), "Toj nalog e veke proknizen vo Dizivevazto !!!\nNalogot 1 / NIVEL go ima dokumentot 0001/81 (vid na "
                             "dokument 81, deloven objekt 10).");
  EXPECT_EQ(count("dNalog"), lines);

  // Finished; opened again it is posted: read only, printing still works.
  click(w, "cmdIzlez");
  EXPECT_EQ(exitCaption(w), "izlezi");
  EXPECT_EQ(text(w, "txtBrojDok"), "0");
  keys(w, "txtSifMag", "10");
  enter(w, "txtSifMag");
  keys(w, "txtBrojDok", "0001/81");
  msgs.clear();
  enter(w, "txtBrojDok");
  EXPECT_EQ(msgs.lastText(), QString("Dokumentot e VEKE PROKNIZEN vo DIZIVEVAZTO !!!\n"
                                     "Ne e dozvoleno dovnesuvanje, menuvanje ili brisenje dodeka ne go izbrisete "
                                     "NALOGOT vo dizivevazto !!!"));
  for (const char* b : {"txtArtikal", "cmdZapisi", "cmdSnimi", "cmdBrisi", "cmdKontiraj", "DbGrid1"})
    EXPECT_FALSE(enabled(w, b)) << b;
  EXPECT_TRUE(enabled(w, "cmdPecati"));
  EXPECT_EQ(text(w, "txtDatum"), "15-03-2024");
}

TEST_F(LevellingWindowTest, BadInputIsToldAndNothingWritten) {
  FrmNivelacija* w = open();
  header(w);
  // A quantity that is 0 to four decimals sends the focus back to the quantity.
  go(w, "txtArtikal");
  QTest::keyClicks(c(w, "txtArtikal"), "A1");
  enter(w, "txtArtikal");
  QTest::keyClicks(c(w, "txtKolicina"), "0,00004");
  msgs.clear();
  enter(w, "txtKolicina");
  EXPECT_EQ(msgs.lastText(), "Molam vnesete kolicina");
  EXPECT_TRUE(focused(w, "txtKolicina"));
  // Letters never reach the boxes.
  keys(w, "txtKolicina", "2x");
  EXPECT_EQ(text(w, "txtKolicina"), "2");
  // A price pasted that is no number: the save names each failed box.
  c(w, "txtNovaCena")->setText("1.2.3");
  msgs.clear();
  c<QPushButton>(w, "cmdZapisi")->click();
  settle();
  EXPECT_TRUE(msgs.texts().contains("vnesete NOVA CENA"));
  EXPECT_EQ(msgs.lastText(), FrmNivelacija::kMsgIncomplete);
  // An article gone from the catalogue at the save.
  c(w, "txtNovaCena")->setText("150");
  sql("DELETE FROM dArtikal WHERE artKluc = 'A1'");
  msgs.clear();
  c<QPushButton>(w, "cmdZapisi")->click();
  settle();
  EXPECT_TRUE(msgs.texts().contains("Ne postoi artikal so sifra: A1"));
  EXPECT_EQ(count("dMater"), 0);
  // A store that is no whole number (pasted) is told at the number box.
  click(w, "cmdIzlez");
  c(w, "txtSifMag")->setText("1x");
  msgs.clear();
  go(w, "txtBrojDok");
  EXPECT_EQ(msgs.lastText(), "Vnesenata vrednost ne e broj: 1x");
  EXPECT_EQ(count("dMater"), 0);
}

TEST_F(LevellingWindowTest, DeletingTheOnlyLineOpensTheHead) {
  FrmNivelacija* w = open();
  header(w);
  line(w, "A1", "1", QString(), "150");
  ASSERT_EQ(levelled().size(), 1);
  auto* grid = c<QTableView>(w, "DbGrid1");
  grid->setCurrentIndex(grid->model()->index(0, 0));
  msgs.clear();
  msgs.answers = {MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.texts().mid(1), (QStringList{"Uspesno izbrisana stavka", "Izbrisani se site stavki vo toj dokument"}));
  EXPECT_EQ(msgs.shown.back().title, "CELOSNO IZBRISAN DOKUMENT !!!");
  EXPECT_TRUE(levelled().isEmpty());
  EXPECT_TRUE(enabled(w, "txtSifMag"));
  EXPECT_FALSE(enabled(w, "txtArtikal"));
  EXPECT_TRUE(focused(w, "txtSifMag"));
  EXPECT_EQ(text(w, "txtVkProdazna"), "0.00");
  EXPECT_EQ(text(w, "txtStavka"), "1");
  EXPECT_EQ(price("A1"), Money::fromDouble(118));
}

TEST_F(LevellingWindowTest, RightsAndLocksAtTheSave) {
  FrmNivelacija* w = open();
  firma().DozvoliKorisnik.levels[rightsFieldIndex("dozNivelacii")] = 1;
  header(w);
  msgs.clear();
  line(w, "A1", "1", QString(), "150");
  EXPECT_EQ(msgs.lastText(), kMsgNoRightAdd);
  EXPECT_EQ(count("dMater"), 0);
  firma().DozvoliKorisnik.levels[rightsFieldIndex("dozNivelacii")] = 2;
  lock(2024, 3);
  msgs.clear();
  line(w, "A1", "1", QString(), "150");
  EXPECT_EQ(msgs.lastText(), "Toj Period ( Mesec/Godina ) e zabranet za knizenje !!!");
  EXPECT_EQ(count("dMater"), 0);
}

TEST_F(LevellingWindowTest, StoreListsAnswerBothWindows) {
  FrmNivelacija* w = open();
  // An empty store becomes 0, which no store has: the list opens.
  c(w, "txtSifMag")->clear();
  go(w, "txtBrojDok");
  EXPECT_EQ(text(w, "txtSifMag"), "0");
  EXPECT_EQ(firma().caller(Caller::Nivelacija), 1);
  auto* list = findWindow<codelist::ListWindow>("frmDelobj1");
  ASSERT_NE(list, nullptr);
  QTableView* g = list->grid();
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, 0)).center());
  settle();
  EXPECT_EQ(text(w, "txtSifMag"), "11");
  EXPECT_EQ(text(w, "txtBrojDok"), "0001/81");  // proposed once the store is known
  EXPECT_EQ(text(w, "txtImeMag"), "Prodavnica 2");
  EXPECT_TRUE(QTest::qWaitForWindowActive(w));
  EXPECT_TRUE(focused(w, "txtBrojDok"));
  EXPECT_EQ(firma().caller(Caller::Nivelacija), 0);

  // The article list answers into the line and sends the focus to the
  // quantity, the line kept.
  enter(w, "txtBrojDok");
  QTest::keyClicks(c(w, "txtDatum"), "15032024");
  enter(w, "txtDatum");
  ASSERT_TRUE(focused(w, "txtArtikal"));
  msgs.inputs = {QString()};
  click(w, "cmdArt1");
  auto* articles = dynamic_cast<codelists::FrmArtikal1*>(findWindow("frmArtikal1"));
  ASSERT_NE(articles, nullptr);
  g = articles->grid();
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, 0)).center());
  settle();
  EXPECT_TRUE(QTest::qWaitForWindowActive(w));
  settle();
  EXPECT_EQ(text(w, "txtArtikal"), "A1");  // the list shows the names in order
  EXPECT_EQ(text(w, "txtImeArtikal"), "Sok");
  EXPECT_TRUE(focused(w, "txtKolicina"));
  EXPECT_EQ(text(w, "txtStaraCena"), "118.00");
  EXPECT_EQ(firma().caller(Caller::Nivelacija), 0);

  // The review button opens the review with the focus in its shop box; its
  // own "..." asks under 2.
  click(w, "cmdPregled");
  auto* r = findWindow<FrmNivelPregl>(FrmNivelPregl::kName);
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(QTest::qWaitForWindowActive(r));
  settle();
  EXPECT_TRUE(focused(r, "txtSifMag"));
  click(r, "cmdDel1");
  list = findWindow<codelist::ListWindow>("frmDelobj1");
  ASSERT_NE(list, nullptr);
  g = list->grid();
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, 0)).center());
  settle();
  EXPECT_EQ(text(r, "txtSifMag"), "11");
  EXPECT_EQ(text(r, "txtImeMag"), "Prodavnica 2");
  EXPECT_EQ(firma().caller(Caller::Nivelacija), 0);
}

class LevellingReviewWindowTest : public LevellingWindowTest {
 protected:
  FrmNivelPregl* openReview() {
    EXPECT_EQ(app::dispatch("mnuMalNivelPRegl"), app::Outcome::Shown);
    auto* w = findWindow<FrmNivelPregl>(FrmNivelPregl::kName);
    EXPECT_NE(w, nullptr);
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    settle();
    return w;
  }
  static QString label(QWidget* w, const char* n) { return cyr::caption(c<QLabel>(w, n)); }
  static void pick(FrmNivelPregl* w, int row) {
    auto* g = c<QTableView>(w, "DbGrid1");
    g->setCurrentIndex(g->model()->index(row, 0));
    QTest::keyClick(g, Qt::Key_Return);
    settle();
  }
};

TEST_F(LevellingReviewWindowTest, PickPrintsAndDelete) {
  stored(10, "0001/81", 1, "A1", 10, 118, 141.6, 3.6, 1);
  stored(10, "0001/81", 2, "B2", 4, 52.5, 47.25, -0.25, 2);
  stored(10, "0002/81", 1, "A1", 2, 141.6, 130, -1.7695, 1);
  FrmNivelPregl* w = openReview();
  EXPECT_EQ(text(w, "txtDatPoc"), "01-01-2024");
  EXPECT_EQ(text(w, "txtDatZav"), "15-03-2024");
  for (const char* b : {"cmdNivelacija", "cmdPecati", "cmdBrisi"}) EXPECT_FALSE(enabled(w, b)) << b;
  click(w, "cmdPrikazi");
  EXPECT_EQ(w->totals().count, 2);
  EXPECT_TRUE(c<QLabel>(w, "lblNova")->isVisible());
  EXPECT_EQ(label(w, "lblZgolemNamal"), "191.80");
  EXPECT_TRUE(enabled(w, "cmdPecati"));
  EXPECT_FALSE(enabled(w, "cmdBrisi"));

  pick(w, 0);
  EXPECT_EQ(w->chosen(), "0001/81");
  EXPECT_EQ(c<QTableView>(w, "DbGrid2")->model()->rowCount(), 2);
  EXPECT_TRUE(cyr::caption(c<QLabel>(w, "lblStavki")).endsWith("10 / 81 - 0001/81"));

  // The list's print and the document's print, each with its parameter row.
  click(w, "cmdPecati");
  click(w, "cmdNivelacija");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].templateFile, "j:\\Prodavnica\\crNivelPregl.rpt");
  EXPECT_EQ(runs[0].rows().size(), 2u);
  EXPECT_EQ(runs[1].templateFile, "J:\\Prodavnica\\crNivelacija.rpt");
  EXPECT_EQ(runs[1].rows().size(), 2u);

  // A posted document is refused; an unposted one deleted whole.
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalKonto, nalDatum) VALUES ('NIVEL', 1, 1, '66300', ?)",
      {value::dateToDb(QDate(2024, 3, 15))});
  msgs.answers = {MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.shown[msgs.shown.size() - 2].text, "Dali sakate da go izbrisete prikazaniot dokument  10/81-'0001/81' ?");
  EXPECT_EQ(msgs.lastText(), QString("Dokumentot e VEKE PROKNIZEN vo DIZIVEVAZTO !!!\n"
                                     "Ne e dozvoleno dovnesuvanje, menuvanje ili brisenje dodeka ne go izbrisete "
                                     "NALOGOT vo dizivevazto !!!"));
  EXPECT_EQ(count("dMater"), 3);
  EXPECT_FALSE(enabled(w, "cmdBrisi"));
  pick(w, 1);
  msgs.answers = {MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(dxtest::rows(db(), "SELECT DISTINCT matBrojDok FROM dMater"), QStringList{"0001/81"});
  EXPECT_EQ(w->totals().count, 1);
}

TEST_F(LevellingReviewWindowTest, EmptyPeriodAndBadBoxes) {
  FrmNivelPregl* w = openReview();
  click(w, "cmdPrikazi");
  EXPECT_EQ(w->totals().count, 0);
  EXPECT_FALSE(c<QLabel>(w, "lblNova")->isVisible());
  EXPECT_FALSE(enabled(w, "cmdPecati"));
  EXPECT_TRUE(cyr::caption(c<QLabel>(w, "lblGlava")).endsWith("dokumenti: 0"));
  c(w, "txtVidDok")->setText("8a");
  msgs.clear();
  click(w, "cmdPrikazi");
  EXPECT_EQ(msgs.lastText(), "Vnesenata vrednost ne e broj: 8a");
  c(w, "txtVidDok")->setText("81");
  c(w, "txtDatPoc")->setText("31-02-2024");
  msgs.clear();
  click(w, "cmdPrikazi");
  EXPECT_EQ(msgs.lastText(), "Pogresen poceten datum: 31-02-2024");
  EXPECT_EQ(w->totals().count, 0);
}

// The delete takes the document as it was picked: a shop typed into the box
// afterwards neither names nor deletes that shop's levelling of the same
// number.
TEST_F(LevellingReviewWindowTest, DeleteTakesTheDocumentAsPicked) {
  stored(10, "0001/81", 1, "A1", 10, 118, 141.6, 3.6, 1);
  stored(11, "0001/81", 1, "A1", 10, 118, 141.6, 3.6, 1);
  FrmNivelPregl* w = openReview();
  click(w, "cmdPrikazi");
  pick(w, 0);
  c(w, "txtSifMag")->setText("11");
  msgs.answers = {MsgAnswer::Yes};
  msgs.clear();
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.texts().value(0), "Dali sakate da go izbrisete prikazaniot dokument  10/81-'0001/81' ?");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matMagacin = 10").toInt(), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matMagacin = 11").toInt(), 1);
}

TEST_F(LevellingReviewWindowTest, DeleteNeedsTheDeleteLevel) {
  stored(10, "0001/81", 1, "A1", 10, 118, 141.6, 3.6, 1);
  firma().DozvoliKorisnik.levels[rightsFieldIndex("dozNivelacii")] = 3;
  FrmNivelPregl* w = openReview();
  click(w, "cmdPrikazi");
  pick(w, 0);
  msgs.answers = {MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.lastText(), kMsgNoRightDeleteDocument);
  EXPECT_EQ(count("dMater"), 1);
}

// A levelling another station adds a line to while this window shows it:
// the window reads it again (on a server as the change is told, on files
// when it is brought to the front), its grid, total and next line number
// agree with what is stored, and its status line says so.
TEST_F(LevellingWindowTest, ALevellingAnotherStationChangedIsReadAgainAndSaidSo) {
  FrmNivelacija* w = open();
  header(w);
  line(w, "C3", "2", "50", "60");
  ASSERT_EQ(levelled().size(), 1);
  auto* grid = c<QTableView>(w, "DbGrid1");
  ASSERT_EQ(grid->model()->rowCount(), 1);
  auto* status = w->findChild<QLabel*>("lblPromena");
  ASSERT_NE(status, nullptr);
  EXPECT_FALSE(status->isVisible());
  {
    auto rules = std::make_shared<LevellingRules>();
    rules->rights = firma().DozvoliKorisnik;
    rules->vidNalog = "NIVEL";
    ASSERT_NO_FATAL_FAILURE(
        dxtest::addSecondLineElsewhere(anotherStation(), levellingDocumentDef(rules), levellingKey(10, text(w, "txtBrojDok")), "matStavka"));
  }
  dxtest::changeReaches(w, dxtest::onServer());
  EXPECT_EQ(grid->model()->rowCount(), 2);
  EXPECT_TRUE(status->isVisible());
  EXPECT_EQ(status->text(), doc::kMsgChangedElsewhere);
  EXPECT_EQ(text(w, "txtVkProdazna"), "40.00");
  EXPECT_EQ(text(w, "txtStavka"), "3");
  line(w, "C3", "1", "60", "70");
  EXPECT_EQ(levelled().size(), 3);
  EXPECT_EQ(levelled().last().section('|', 0, 0), "3");
  EXPECT_EQ(text(w, "txtStavka"), "4");
}


// The server stopped under a levelling: the save of its next line says once
// why (not that the article is missing), the line stays as typed and the
// grid as it was, nothing is written; the server back, the same save
// writes the line once.
TEST_F(LevellingWindowTest, ALineSavedWhileTheServerIsStoppedKeepsWhatWasTypedAndIsWrittenOnce) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  FrmNivelacija* w = open();
  header(w);
  line(w, "C3", "2", "50", "60");
  ASSERT_EQ(levelled().size(), 1);
  go(w, "txtArtikal");
  QTest::keyClicks(c(w, "txtArtikal"), "C3");
  enter(w, "txtArtikal");
  QTest::keyClicks(c(w, "txtKolicina"), "1");
  enter(w, "txtKolicina");
  c(w, "txtStaraCena")->selectAll();
  QTest::keyClicks(c(w, "txtStaraCena"), "60");
  enter(w, "txtStaraCena");
  QTest::keyClicks(c(w, "txtNovaCena"), "70");
  enter(w, "txtNovaCena");
  ASSERT_TRUE(focused(w, "cmdZapisi"));
  outage.stop();
  msgs.clear();
  click(w, "cmdZapisi");
  ASSERT_TRUE(dxtest::saidOnceOutOfReach(msgs));
  EXPECT_EQ(c<QTableView>(w, "DbGrid1")->model()->rowCount(), 1);
  EXPECT_EQ(text(w, "txtArtikal"), "C3");
  EXPECT_EQ(text(w, "txtKolicina"), "1");
  EXPECT_EQ(text(w, "txtNovaCena"), "70");
  outage.start();
  // Nothing of it was written, as another station reads.
  EXPECT_EQ(levelled(anotherStation("stanica3")).size(), 1);
  msgs.clear();
  click(w, "cmdZapisi");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
  const QStringList stored = levelled(anotherStation("stanica3"));
  ASSERT_EQ(stored.size(), 2);
  EXPECT_EQ(stored.last().section('|', 0, 1), "2|C3");
  EXPECT_EQ(c<QTableView>(w, "DbGrid1")->model()->rowCount(), 2);
}

}  // namespace
