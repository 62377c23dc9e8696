// The article, consignment, material and sales card windows driven as a
// user drives them: from the menu and from their openers, their refusals,
// the display, the options and the prints (rows selected, parameter row,
// PDF).
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <tuple>

#include "app/core/menu.h"
#include "app/ui/mainwindow.h"
#include "common/core/cyrillic.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "materials/ui/frmkartprodmat.h"
#include "materials/ui/frmmatkartica.h"
#include "materials_fixture.h"

using namespace dx;
using namespace dx::materials;

namespace materials_test {

class CardWindowsTest : public MaterialsWindowTest {
 protected:
  void SetUp() override {
    MaterialsWindowTest::SetUp();
    withMainWindow();
    firma().DozvoliKorisnik.levels.fill(1);
    sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (1, 'Prodavac 1')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (41, 'Faktura', 'FA'), (50, 'Zadolzuvanje', 'K'), "
        "(30, 'Odjava', 'K')");
    sql("UPDATE dDobkup SET dobIme1 = 'Nasa firma', dobAdresa = 'Ulica 1', dobMesto = 'Bitola', dobDanBroj = '4030' "
        "WHERE dobKluc = 1");
    int n = 0;
    auto add = [&n](int vid, const char* datum, int partner, double kol, double fakt, double zav = 0,
                    double prod = 0, double danok = 0, double rabat = 0) {
      sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, matArtikal, "
          "matKolicina, matFaktCena, matZavTros, matProdazna, matDanok, matRabatProc, matPatnik, matTarifa, "
          "matGrupa) VALUES (1, ?, ?, 1, ?, ?, 'A1', ?, ?, ?, ?, ?, ?, 1, 1, 10)",
          {vid, QString("D%1").arg(++n), value::dateToDb(QDate::fromString(datum, "yyyy-MM-dd")), partner, kol,
           money(fakt).toDb(), money(zav).toDb(), money(prod).toDb(), money(danok).toDb(), rabat});
    };
    add(1, "2013-02-01", 5, 10, 100, 5);
    add(41, "2013-02-03", 5, 4, 105, 0, 81.36, 14.64, 20);
    add(41, "2013-02-04", 5, 1, 105, 0, 100, 18);
    add(45, "2013-02-05", 2, 2, 105);  // a transfer: the partner is the other store
    add(50, "2013-03-01", 7, 3, 105);
    add(30, "2013-03-02", 7, 1.25, 105);
  }
  QVariant naslov(const char* col) { return dx::scalar(bazaNaslov(), QString("SELECT %1 FROM Naslov").arg(col)); }
  static QString cell(QTableView* g, int row, int col) { return g->model()->index(row, col).data().toString(); }
  static QString header(QTableView* g, int col) {
    return g->model()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
  }
  static void set(QWidget* w, const char* box, const QString& text) { c(w, box)->setText(text); }
  template <class W>
  W* opened(const char* item, const char* name) {
    main->item(item)->trigger();
    settle();
    return findWindow<W>(name);
  }
  static void pickKey(QWidget* list, const QString& key) {
    auto* g = list->findChild<QTableView*>();
    ASSERT_TRUE(g);
    for (int r = 0; r < g->model()->rowCount(); ++r)
      if (g->model()->index(r, 0).data().toString().trimmed() == key) g->setCurrentIndex(g->model()->index(r, 0));
    ASSERT_EQ(g->currentIndex().data().toString().trimmed(), key);
    QTest::keyClick(g, Qt::Key_F1);
    settle();
  }
  void toPdf() {
    report::setReportSinkForTests([this](const report::ReportRun& run) {
      runs.push_back(run);
      const QString path = root->path() + QString("/card%1.pdf").arg(runs.size());
      QString error;
      report::PdfOutput out(path);
      EXPECT_TRUE(out.deliver(run, &error)) << error.toStdString();
      QFile f(path);
      EXPECT_TRUE(f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-") << path.toStdString();
    });
  }
};

// The article card from the menu: defaults, the display at purchase cost,
// another price, the consignment box, the print and its rows.
TEST_F(CardWindowsTest, ArticleCardFromTheMenu) {
  toPdf();
  auto* w = opened<FrmMatKartica>("mnuKartart", FrmMatKartica::kArtikal);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Kartica na artikal");
  EXPECT_EQ(c(w, "txtMagacin")->text(), "1");
  EXPECT_EQ(c(w, "txtDatPoc")->text(), "01-01-2013");
  EXPECT_FALSE(c<QPushButton>(w, "cmdPecati")->isEnabled());
  set(w, "txtArtikal", "a1");  // any case
  set(w, "txtDatZav", "31-12-2013");
  click(w, "cmdPregled");
  QTableView* g = w->grid();
  ASSERT_EQ(g->model()->rowCount(), 6);
  EXPECT_EQ(w->windowTitle(), "Kartica na Artikal: 'a1' - Artikal 1");
  EXPECT_EQ(cell(g, 0, 8), "105.0000");
  EXPECT_EQ(cell(g, 0, 9), "1,050.00");
  EXPECT_EQ(cell(g, 3, 4), "");  // the transfer stays, name blank
  EXPECT_EQ(cell(g, 3, 7), "3.000");
  EXPECT_EQ(c(w, "txtVlez")->text(), "11.250");
  EXPECT_EQ(c(w, "txtIzlez")->text(), "10.000");
  EXPECT_EQ(c(w, "txtSaldo")->text(), "1.250");
  EXPECT_EQ(c(w, "txtNabVrednost")->text(), "131.25");  // 1,050 + 131.25 - 1,050
  EXPECT_TRUE(c<QPushButton>(w, "cmdPecati")->isEnabled());
  EXPECT_TRUE(g->isEnabled());
  // Another price recomputes at once and titles its column.
  c<QRadioButton>(w, "optDevCena")->click();
  settle();
  EXPECT_EQ(header(g, 8), cyr::toDisplay("dev.cena"));
  EXPECT_EQ(cell(g, 0, 8), "0.0000");
  c<QRadioButton>(w, "optNabCena")->click();
  c<QWidget>(w, "chkOdjava")->setProperty("checked", true);
  click(w, "cmdPregled");
  EXPECT_EQ(g->model()->rowCount(), 4);

  // The print: its template, slots, parameter row, and the lines it selects.
  c<QRadioButton>(w, "optLatinica")->click();
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, kTplMatKartica);
  EXPECT_EQ(runs[0].dataFiles[2], report::parameterData());
  EXPECT_EQ(runs[0].sortFields[0], "+{Dmater.matDatum}");
  EXPECT_EQ(runs[0].rows().size(), 4u);
  EXPECT_EQ(naslov("Tekst7").toString(), "a1");
  EXPECT_EQ(naslov("Broj6").toInt(), 0);
  EXPECT_EQ(naslov("Tekst1").toString(), "Magacin 1");
  EXPECT_FALSE(c<QPushButton>(w, "cmdPecati")->isEnabled());
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblImeArtikal")), "Article 1");
  EXPECT_EQ(w->windowTitle(), "Kartica na Artikal: 'a1' - Article 1");
}

// The card's paper: its column heads in the display font, as the window's,
// and the value's total the balance the window shows (two receipts of
// 20,935.0049 hold 41,870.01, not twice 20,935.00).
TEST_F(CardWindowsTest, ArticleCardPaperShowsTheWindowsValue) {
  for (const char* broj : {"R1", "R2"})
    sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, matArtikal, "
        "matKolicina, matFaktCena, matZavTros, matTarifa, matGrupa) VALUES (1, 1, ?, 1, ?, 5, 'B2', 1, ?, 0, 1, 20)",
        {broj, value::dateToDb(QDate(2013, 2, 1)), money(20935.0049).toDb()});
  auto* w = opened<FrmMatKartica>("mnuKartart", FrmMatKartica::kArtikal);
  ASSERT_NE(w, nullptr);
  set(w, "txtArtikal", "B2");
  set(w, "txtDatZav", "31-12-2013");
  click(w, "cmdPregled");
  EXPECT_EQ(c(w, "txtNabVrednost")->text(), "41,870.01");
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  const auto& r = *runs[0].report;
  ASSERT_FALSE(r.columns.empty());
  EXPECT_EQ(r.columns[0].caption, cyr::toDisplay("Datum"));
  ASSERT_FALSE(r.bands.empty());
  EXPECT_EQ(r.bands.back().kind, report::Band::Totals);
  EXPECT_TRUE(r.bands.back().cells.contains("41,870.01")) << r.bands.back().cells.join("|").toStdString();
}

// Bad input is refused before anything is read, the card shown stays; an
// unknown article and store give both messages; an unknown partner opens
// its list with the card's code.
TEST_F(CardWindowsTest, ArticleCardRefusals) {
  ScopedRecordingMessages msgs;
  auto* w = opened<FrmMatKartica>("mnuKartart", FrmMatKartica::kArtikal);
  ASSERT_NE(w, nullptr);
  set(w, "txtArtikal", "A1");
  set(w, "txtDatZav", "31-12-2013");
  click(w, "cmdPregled");
  ASSERT_EQ(w->grid()->model()->rowCount(), 6);
  struct Case {
    const char* box;
    const char* text;
    const char* message;
  } cases[] = {
      {"txtMagacin", "1a", "Magacinot mora da bide cel broj: 1a"},
      {"txtSifDob", "x", "Delovniot partner mora da bide cel broj: x"},
      {"txtViddok", "4.5", "Vidot na dokumentot mora da bide cel broj: 4.5"},
      {"txtDatPoc", "32-01-2013", "Pogresen poceten datum: 32-01-2013"},
      {"txtDatZav", "abc", "Pogresen kraen datum: abc"},
  };
  for (const Case& k : cases) {
    const QString before = c(w, k.box)->text();
    set(w, k.box, k.text);
    msgs.clear();
    click(w, "cmdPregled");
    EXPECT_EQ(msgs.texts().value(0), k.message) << k.box;
    EXPECT_EQ(w->grid()->model()->rowCount(), 6) << k.box;
    set(w, k.box, before);
  }
  msgs.clear();
  set(w, "txtArtikal", "ZZ");
  set(w, "txtMagacin", "9");
  click(w, "cmdPregled");
  EXPECT_EQ(msgs.texts(), QStringList({"Molam odberete artikal !!!", "Molam odberete magacin !!!"}));
  EXPECT_EQ(msgs.shown[0].title, "Pogresen artikal");
  EXPECT_EQ(w->grid()->model()->rowCount(), 6);
  msgs.clear();
  set(w, "txtArtikal", "A1");
  set(w, "txtMagacin", "1");
  set(w, "txtSifDob", "77");
  click(w, "cmdPregled");
  EXPECT_TRUE(msgs.texts().isEmpty());
  EXPECT_EQ(firma().caller(Caller::Izvestaj), 11);
  EXPECT_NE(findWindow("frmDelPar1"), nullptr);
  closeWindow(findWindow("frmDelPar1"));
  // The print refuses what is no date or code too, and prints nothing.
  set(w, "txtSifDob", "0");
  click(w, "cmdPregled");
  ASSERT_TRUE(c<QPushButton>(w, "cmdPecati")->isEnabled());
  set(w, "txtDatZav", "31-13-2013");
  msgs.clear();
  click(w, "cmdPecati");
  EXPECT_EQ(msgs.texts().value(0), "Pogresen kraen datum: 31-13-2013");
  EXPECT_TRUE(runs.empty());
  set(w, "txtDatZav", "31-12-2013");
  // An empty article is refused with the article's message.
  msgs.clear();
  set(w, "txtSifDob", "0");
  set(w, "txtArtikal", "");
  click(w, "cmdPregled");
  EXPECT_EQ(msgs.texts().value(0), "Molam odberete artikal !!!");
}

// Every road needs the stock right; the stock list's road copies its boxes
// and shows at once; a card shown again is only brought forward.
TEST_F(CardWindowsTest, RightsAndTheStockListRoad) {
  ScopedRecordingMessages msgs;
  firma().DozvoliKorisnik.levels.fill(0);
  firma().caller(Caller::Lager) = 7;
  EXPECT_EQ(showWindow(FrmMatKartica::kArtikal), nullptr);
  EXPECT_EQ(msgs.lastText(), "Nemate dozvola za pristap do Sostojba vo Materijalnoto");
  EXPECT_EQ(showWindow(FrmKartProdMat::kName), nullptr);
  firma().DozvoliKorisnik.levels.fill(1);

  // A stock list as far as the card reads it.
  auto* list = new QWidget;
  list->setObjectName("frmLagerLista");
  for (auto [n, v] : {std::pair{"txtArtikal", "A1"}, {"txtMagacin", "1"}, {"txtDatPoc", "01-02-2013"},
                      {"txtDatZav", "04-02-2013"}, {"txtSifDob", "0"}, {"txtViddok", "41"}}) {
    auto* b = new QLineEdit(list);
    b->setObjectName(n);
    b->setText(v);
  }
  trackWindow(list);
  firma().caller(Caller::Lager) = 7;
  auto* w = showWindow<FrmMatKartica>(FrmMatKartica::kArtikal);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(firma().caller(Caller::Lager), 0);
  EXPECT_EQ(c(w, "txtDatPoc")->text(), "01-02-2013");
  EXPECT_EQ(w->grid()->model()->rowCount(), 2);
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblImeDok")), "Faktura");
  // Shown again with another code: nothing is read, the code stays.
  c(list, "txtViddok")->setText("0");
  firma().caller(Caller::Lager) = 7;
  EXPECT_EQ(showWindow(FrmMatKartica::kArtikal), w);
  EXPECT_EQ(w->grid()->model()->rowCount(), 2);
  EXPECT_EQ(firma().caller(Caller::Lager), 7);
  closeWindow(w);
  // The inventory comparison's code 8 is answered by no card.
  firma().caller(Caller::Lager) = 8;
  w = showWindow<FrmMatKartica>(FrmMatKartica::kArtikal);
  EXPECT_EQ(c(w, "txtArtikal")->text(), "");
  EXPECT_EQ(firma().caller(Caller::Lager), 8);
  closeWindow(list);

  // The consignment card takes the consignment stock list's boxes.
  auto* kons = new QWidget;
  kons->setObjectName("frmLagerKons");
  for (auto [n, v] : {std::pair{"txtArtikal", "A1"}, {"txtMagacin", "1"}, {"txtDatPoc", "01-01-2013"},
                      {"txtDatZav", "31-12-2013"}, {"txtSifDob", "7"}, {"txtViddok", "0"}}) {
    auto* b = new QLineEdit(kons);
    b->setObjectName(n);
    b->setText(v);
  }
  trackWindow(kons);
  firma().caller(Caller::Lager) = 7;
  auto* k = showWindow<FrmMatKartica>(FrmMatKartica::kKonsignacija);
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(c(k, "txtSifDob")->text(), "7");
  EXPECT_EQ(k->grid()->model()->rowCount(), 2);
  EXPECT_EQ(firma().caller(Caller::Lager), 0);
  closeWindow(kons);
}

// The consignment card: kinds 50 and 30, whole quantities, its titles and
// its print; the material card: 13 columns, the kind's name, the company
// heading in its parameter row.
TEST_F(CardWindowsTest, ConsignmentAndMaterialCards) {
  toPdf();
  auto* k = opened<FrmMatKartica>("mnuMatKartKons", FrmMatKartica::kKonsignacija);
  ASSERT_NE(k, nullptr);
  set(k, "txtArtikal", "A1");
  set(k, "txtDatZav", "31-12-2013");
  click(k, "cmdPregled");
  QTableView* g = k->grid();
  ASSERT_EQ(g->model()->rowCount(), 2);
  EXPECT_EQ(header(g, 5), cyr::toDisplay("zadol`."));
  EXPECT_EQ(cell(g, 0, 5), "3");
  EXPECT_EQ(cell(g, 1, 7), "2");  // 1.75 shown whole
  EXPECT_EQ(c(k, "txtSaldo")->text(), "2");
  EXPECT_EQ(c(k, "txtNabVrednost")->text(), "183.75");
  c<QRadioButton>(k, "optIzlez")->click();
  settle();
  EXPECT_EQ(g->model()->rowCount(), 1);
  click(k, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, kTplMatKarticaKons);
  EXPECT_EQ(runs[0].rows().size(), 1u);
  EXPECT_EQ(naslov("Broj6").toInt(), 1);

  auto* m = opened<FrmMatKartica>("mnuMETG", FrmMatKartica::kMetg);
  ASSERT_NE(m, nullptr);
  set(m, "txtArtikal", "A1");
  set(m, "txtDatZav", "31-12-2013");
  click(m, "cmdPregled");
  g = m->grid();
  ASSERT_EQ(g->model()->columnCount(), 13);
  ASSERT_EQ(g->model()->rowCount(), 6);
  EXPECT_EQ(cell(g, 1, 5), "Faktura");
  EXPECT_EQ(cell(g, 3, 10), "");
  EXPECT_EQ(cell(g, 5, 8), "1.250");
  EXPECT_EQ(c(m, "txtEdm")->text(), "kom");
  EXPECT_TRUE(m->windowTitle().startsWith("METG Kartica na Artikal: 'A1' - "));
  EXPECT_EQ(c(m, "txtVlez")->text(), "11.250");
  click(m, "cmdPecati");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].templateFile, kTplMatMETG);
  EXPECT_EQ(runs[1].dataFiles[1], report::parameterData());
  EXPECT_EQ(runs[1].rows().size(), 6u);
  EXPECT_EQ(naslov("Tekst2").toString(), "Ulica 1");
  EXPECT_EQ(naslov("Tekst5").toString(), "A1");
  EXPECT_EQ(naslov("Tekst6").toString(), "kom");
  EXPECT_EQ(naslov("Broj5").toInt(), 2013);
}

// The sales card: the buyer's sales, returns negative, the price before
// the discount; the print needs two lines to come back; the invoice's road.
TEST_F(CardWindowsTest, SalesCard) {
  toPdf();
  auto* w = opened<FrmKartProdMat>("mnuKartProdMat", FrmKartProdMat::kName);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(c(w, "txtMagacin")->text(), "3");
  EXPECT_TRUE(c<QPushButton>(w, "cmdPecati")->isEnabled());
  // It prints before any display: the empty article gives no lines.
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].rows().empty());
  runs.clear();
  set(w, "txtArtikal", "A1");
  set(w, "txtMagacin", "1");
  set(w, "txtSifDob", "5");
  set(w, "txtDatZav", "31-12-2013");
  click(w, "cmdPregled");
  QTableView* g = w->grid();
  ASSERT_EQ(g->model()->rowCount(), 2);
  EXPECT_EQ(cell(g, 0, 3), "4.000");
  EXPECT_EQ(cell(g, 0, 4), "120.00");
  EXPECT_EQ(cell(g, 0, 6), "96.00");
  EXPECT_EQ(cell(g, 0, 8), "Prodavac 1");
  EXPECT_EQ(cell(g, 1, 4), "118.00");
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, kTplKartProdazbaMat);
  EXPECT_EQ(runs[0].rows().size(), 2u);
  EXPECT_EQ(naslov("Broj2").toInt(), 5);
  EXPECT_FALSE(c<QPushButton>(w, "cmdPecati")->isEnabled());
  // One line only: the print stays off.
  set(w, "txtDatPoc", "04-02-2013");
  click(w, "cmdPregled");
  EXPECT_EQ(g->model()->rowCount(), 1);
  EXPECT_FALSE(c<QPushButton>(w, "cmdPecati")->isEnabled());
  // A double click closes the card and resets the list code.
  firma().caller(Caller::Izvestaj) = 105;
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 0)).center());
  settle();
  EXPECT_EQ(findWindow(FrmKartProdMat::kName), nullptr);
  EXPECT_EQ(firma().caller(Caller::Izvestaj), 0);
}

// A new user's way through the article card: the article typed, Enter
// from box to box (the article and the store named on the way), Enter on
// "prika`i" shows the card.
TEST_F(CardWindowsTest, EnterWalksToTheCard) {
  ScopedRecordingMessages msgs;
  auto* w = opened<FrmMatKartica>("mnuKartart", FrmMatKartica::kArtikal);
  ASSERT_NE(w, nullptr);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  go(w, "txtArtikal");
  QTest::keyClicks(QApplication::focusWidget(), "A1");
  const char* path[] = {"txtMagacin", "txtDatPoc", "txtDatZav", "txtSifDob", "txtViddok", "cmdPregled"};
  for (const char* next : path) {
    if (QString(next) == "txtSifDob") c(w, "txtDatZav")->setText("31-12-2013");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_EQ(focusName(), next);
  }
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblImeMagacin")), "Magacin 1");
  EXPECT_TRUE(w->windowTitle().startsWith("Kartica na Artikal: 'A1'"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  EXPECT_EQ(w->grid()->model()->rowCount(), 6);
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join("|").toStdString();
}

// The lists answer each card under its own code: the store into the
// store box, the partner and the kind into theirs, the article with its
// name; the code goes back to 0.
TEST_F(CardWindowsTest, PickersAnswerEachCard) {
  ScopedRecordingMessages msgs;
  struct Case {
    const char* item;
    const char* name;
    int code;
  } cases[] = {{"mnuKartart", FrmMatKartica::kArtikal, 11},
               {"mnuMatKartKons", FrmMatKartica::kKonsignacija, 10},
               {"mnuMETG", FrmMatKartica::kMetg, 12},
               {"mnuKartProdMat", FrmKartProdMat::kName, 105}};
  for (const Case& k : cases) {
    auto* w = opened<QWidget>(k.item, k.name);
    ASSERT_NE(w, nullptr) << k.name;
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    click(w, "cmdMagacin1");
    EXPECT_EQ(firma().caller(Caller::Izvestaj), k.code) << k.name;
    QWidget* list = findWindow("frmDelobj1");
    ASSERT_NE(list, nullptr) << k.name;
    pickKey(list, "2");
    EXPECT_EQ(c(w, "txtMagacin")->text(), "2") << k.name;
    EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblImeMagacin")), "Magacin 2") << k.name;
    EXPECT_EQ(firma().caller(Caller::Izvestaj), 0) << k.name;
    for (auto [button, listName, key, box, label, shown] :
         {std::tuple{"cmdDobkup", "frmDelPar1", "7", "txtSifDob", "lblImeDob", "Spediter 7"},
          std::tuple{"cmdViddok1", "frmViddok1", "41", "txtViddok", "lblImeDok", "Faktura"}}) {
      w->activateWindow();
      click(w, button);
      list = findWindow(listName);
      ASSERT_NE(list, nullptr) << k.name << listName;
      pickKey(list, key);
      EXPECT_EQ(c(w, box)->text(), key) << k.name;
      EXPECT_EQ(cyr::caption(c<QLabel>(w, label)), shown) << k.name;
    }
    closeWindow(w);
    settle();
  }
  // The article list: the code and the name; the card's entry check then
  // names the article in the caption.
  auto* w = opened<FrmMatKartica>("mnuKartart", FrmMatKartica::kArtikal);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  msgs.inputs = {QString("Art")};
  click(w, "cmdArtikal1");
  QWidget* list = findWindow("frmArtikal1");
  ASSERT_NE(list, nullptr);
  pickKey(list, "B2");
  EXPECT_EQ(c(w, "txtArtikal")->text(), "B2");
  EXPECT_EQ(focusName(), "txtMagacin");
  EXPECT_EQ(w->windowTitle(), "Kartica na Artikal: 'B2' - Artikal 2");
}

}  // namespace materials_test
