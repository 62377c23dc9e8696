// The trade book and the bill review of the shop at a warehouse, opened by
// their dispatch entries and driven as the bookkeeper drives them: the show,
// the drill into a document, the store list, the prints and their parameter
// rows, the pick and the delete of a bill, and the refusals of bad input.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include "look.h"
#include "app/core/menu.h"
#include "codelists/ui/codelist_windows.h"
#include "common/core/cyrillic.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/core/db/db.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/report/report_output.h"
#include "common/ui/windows.h"
#include "materials/core/journal_number.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/frmprikazdokmat.h"
#include "testenv.h"
#include "warehouse/ui/frmprodprimag.h"
#include "warehouse/ui/frmtrgprimag.h"
#include "warehouse/ui/warehouse_windows.h"

using namespace dx;
using namespace dx::warehouse;

namespace {

class ShopWindowsTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "proba"));
    registerWarehouseWindows();
    materials::registerDisplayWindows();
    codelists::registerCodeListWindows();
    app::DispatchHost h;
    h.showWindow = [](const QString& n) { return dx::showWindow(n) != nullptr; };
    h.windowAvailable = [](const QString& n) { return hasWindowFactory(n); };
    app::setDispatchHost(h);
    report::setReportSinkForTests([this](const report::ReportRun& r) { runs.push_back(r); });
    firma().AktivnaGodina = 2013;
    firma().RabotenDatum = QDate(2013, 12, 31);
    setLevel(4);
    sql("UPDATE dDobkup SET dobIme1 = 'Nasa firma', dobAdresa = 'Ulica 1', dobDanBroj = '4030', dobTelefon = "
        "'02111', dobFaks = '02112', dobZiro = '300-1', dobBanka = 3, dobMesto = 'Bitola' WHERE dobKluc = 1");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (5, 'Kupuvac 5')");
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin 1'), (2, 'Magacin 2')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (47, 'Smetka', 'SM'), (95, 'Dneven izvestaj', "
        "'DF')");
    sql("INSERT INTO dArtikal (artKluc, artOpis) VALUES ('A1', 'Artikal 1'), ('B2', 'Artikal 2')");
  }
  void TearDown() override {
    report::setReportSinkForTests({});
    closeAllWindows();
    QApplication::processEvents();
    app::setDispatchHost({});
    DxTest::TearDown();
  }
  static void setLevel(int level) {
    RightsRow& r = firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[rightsFieldIndex("dozProdPriMag")] = level;
  }
  static void sql(const QString& text, const QVariantList& v = {}) {
    QSqlQuery q = exec(bazaFirma(), text, v);
    EXPECT_FALSE(q.lastError().isValid()) << text.toStdString() << ": " << q.lastError().text().toStdString();
  }
  static void put(int vid, const QString& broj, int stavka, const QDate& datum, double kol, double prodazna,
                  double danok, int store = 1, const QString& art = "A1") {
    sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matDospeva, matPartner, "
        "matArtikal, matKolicina, matProdazna, matDanok, matDeviza, matVidNalog) "
        "VALUES (?, ?, ?, ?, ?, ?, 5, ?, ?, ?, ?, 'MKD', 'SM')",
        {store, vid, broj, stavka, value::dateToDb(datum), value::dateToDb(datum.addDays(15)), art, kol,
         Money::fromDouble(prodazna).toDb(), Money::fromDouble(danok).toDb()});
  }
  template <class W = QLineEdit>
  static W* c(QWidget* w, const char* n) {
    W* x = w->findChild<W*>(n);
    EXPECT_NE(x, nullptr) << n;
    return x;
  }
  static QString caption(QWidget* w, const char* n) { return cyr::caption(c<QWidget>(w, n)); }
  static void settle() {
    for (int i = 0; i < 8; ++i) QApplication::processEvents();
  }
  QVariant naslov(const char* col) { return scalar(bazaNaslov(), QString("SELECT %1 FROM Naslov").arg(col)); }
  static int lines() { return scalar(bazaFirma(), "SELECT COUNT(*) FROM dMater").toInt(); }

  std::vector<report::ReportRun> runs;
};

// Both windows open by their dispatch entries under dozProdPriMag; level 0
// is refused with the entries' message.
TEST_F(ShopWindowsTest, DispatchEntriesAskForTheShopRight) {
  for (const char* name : {FrmTrgPriMag::kName, FrmProdPriMag::kName}) {
    SCOPED_TRACE(name);
    ASSERT_NE(app::findMenuEntry(name), nullptr);
    setLevel(0);
    msgs.clear();
    EXPECT_EQ(app::dispatch(name), app::Outcome::Refused);
    EXPECT_EQ(msgs.lastText(), "Nemate dozvola za pristap do Prodavnicata pri Magacin");
    EXPECT_EQ(findWindow(name), nullptr);
    setLevel(1);
    EXPECT_EQ(app::dispatch(name), app::Outcome::Shown);
    EXPECT_NE(findWindow(name), nullptr);
  }
}

TEST_F(ShopWindowsTest, TradeBookShowDrillAndPrint) {
  put(47, "00001/13", 1, QDate(2012, 12, 31), 1, 100, 18);  // previous balance 118.00
  put(47, "00002/13", 1, QDate(2013, 3, 1), 2, 500, 90);    // 1,180.00
  put(95, "7", 1, QDate(2013, 3, 1), 1, 1000, 180);
  put(95, "9", 1, QDate(2013, 2, 1), 1, 100, 0);            // first by date, last by number
  put(47, "00003/13", 1, QDate(2013, 3, 2), 1, 10, 0, 2);   // another store
  ASSERT_EQ(app::dispatch(FrmTrgPriMag::kName), app::Outcome::Shown);
  auto* w = findWindow<FrmTrgPriMag>(FrmTrgPriMag::kName);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Trgovska Kniga za Prodavnica pri Magacin (ET obrazec)");
  EXPECT_EQ(c(w, "txtMagacin")->text(), "1");
  EXPECT_EQ(c(w, "txtDatPoc")->text(), "01-01-2013");
  EXPECT_EQ(c(w, "txtDatZav")->text(), "31-12-2013");
  EXPECT_EQ(caption(w, "lblVkDnPazar"), "0");
  EXPECT_FALSE(w->grid()->isEnabled());
  EXPECT_FALSE(c<QPushButton>(w, "cmdPecati")->isEnabled());
  // Before any show, a drill does nothing.
  w->drill();
  EXPECT_EQ(findWindow(materials::FrmPrikazDokMat::kName), nullptr);

  c<QPushButton>(w, "cmdPregled")->click();
  EXPECT_EQ(caption(w, "lblImeMagacin"), "Magacin 1");
  ASSERT_EQ(w->grid()->model()->rowCount(), 3);
  auto cell = [w](int r, int col) { return w->grid()->model()->index(r, col).data().toString(); };
  EXPECT_EQ(cell(0, 2), cyr::toDisplay("DFI"));
  EXPECT_EQ(cell(0, 8), "100.00");
  EXPECT_EQ(cell(1, 0), "2");
  EXPECT_EQ(cell(1, 2), cyr::toDisplay("PLT"));
  EXPECT_EQ(cell(1, 1), "01-03-2013");
  EXPECT_EQ(cell(1, 6), "1,180.00");
  EXPECT_EQ(cell(1, 8), "0.00");
  EXPECT_EQ(cell(2, 2), cyr::toDisplay("DFI"));
  EXPECT_EQ(cell(2, 8), "1,180.00");
  EXPECT_EQ(caption(w, "lblPocNabavna"), "118.00");
  EXPECT_EQ(caption(w, "lblNabavna"), "1,180.00");
  EXPECT_EQ(caption(w, "lblVkProdazna"), "1,298.00");
  EXPECT_EQ(caption(w, "lblVkDnPazar"), "1,280.00");
  EXPECT_TRUE(w->grid()->isEnabled());
  EXPECT_TRUE(c<QPushButton>(w, "cmdPecati")->isEnabled());

  // Enter on the daily report opens it in the display, which takes the
  // store the box holds at that moment.
  c(w, "txtMagacin")->setText("2");
  w->grid()->setCurrentIndex(w->grid()->model()->index(2, 0));
  QTest::keyClick(w->grid(), Qt::Key_Return);
  settle();
  auto* d = findWindow<materials::FrmPrikazDokMat>(materials::FrmPrikazDokMat::kName);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->mode(), materials::DisplayMode::WarehouseShop);
  EXPECT_EQ(d->key().magacin, 2);
  EXPECT_EQ(d->key().vid, 95);
  EXPECT_EQ(d->key().broj, "7");
  EXPECT_EQ(c(w, "txtVidDok")->text(), "95");
  EXPECT_EQ(c(w, "txtBrojDok")->text(), "7");
  EXPECT_EQ(firma().caller(Caller::Lager), 10);
  closeWindow(d);
  settle();
  EXPECT_EQ(firma().caller(Caller::Lager), 0);
  c(w, "txtMagacin")->setText("1");

  c<QPushButton>(w, "cmdPecati")->click();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, FrmTrgPriMag::kTemplate);
  EXPECT_EQ(runs[0].sortFields[0], "+{Dmater.matDatum}");
  EXPECT_EQ(runs[0].selectionFormula, FrmTrgPriMag::kFormula);
  EXPECT_EQ(runs[0].dataFiles[0], report::companyData());
  for (int i = 1; i < report::kDataSlots; ++i) EXPECT_TRUE(runs[0].dataFiles[i].isEmpty()) << i;
  // One row per document of store 1 in the period, in the book's order.
  const std::vector<QStringList> printed = runs[0].rows();
  ASSERT_EQ(printed.size(), 3u);
  QStringList numbers;
  for (const QStringList& r : printed) numbers << r.value(3);
  EXPECT_EQ(numbers, (QStringList{"9", "00002/13", "7"}));
  EXPECT_EQ(printed[1].value(4), "1,180.00");
  EXPECT_EQ(naslov("Broj1").toInt(), 1);
  EXPECT_EQ(naslov("Tekst1").toString(), "Magacin 1");
  EXPECT_EQ(naslov("Tekst2").toString(), "Nasa firma");
  EXPECT_EQ(naslov("Tekst3").toString(), "Bitola");
  EXPECT_EQ(naslov("Tekst4").toString(), "4030");
  EXPECT_EQ(naslov("Tekst5").toString(), " ");
  EXPECT_EQ(naslov("Tekst6").toString(), "Bitola");
  EXPECT_EQ(value::dateFromDb(naslov("Datum1")), QDate(2013, 1, 1));
  EXPECT_EQ(naslov("Broj2").toDouble(), 118.0);
  EXPECT_EQ(Money::fromDb(naslov("Iznos1")), Money::fromDenars(118));
  EXPECT_TRUE(Money::fromDb(naslov("Iznos3")).isZero());
  EXPECT_FALSE(c<QPushButton>(w, "cmdPecati")->isEnabled());  // a second print needs a new show
}

// What the book cannot take is refused before any read, with the grid left
// as it was; a failed read is reported under "Greska pri citanje !!!".
TEST_F(ShopWindowsTest, TradeBookRefusesBadInput) {
  put(47, "00002/13", 1, QDate(2013, 3, 1), 1, 100, 18);
  auto* w = showWindow<FrmTrgPriMag>(FrmTrgPriMag::kName);
  ASSERT_NE(w, nullptr);
  c<QPushButton>(w, "cmdPregled")->click();
  ASSERT_EQ(w->book().rows.size(), 1u);
  struct Case {
    const char *box, *text, *message;
  } cases[] = {
      {"txtMagacin", "1a", FrmTrgPriMag::kMsgStore},
      {"txtMagacin", "", FrmTrgPriMag::kMsgStore},
      {"txtMagacin", "9", FrmTrgPriMag::kMsgStore},
      {"txtDatPoc", "31-02-2013", "Pogresen poceten datum: 31-02-2013"},
      {"txtDatZav", "x", "Pogresen kraen datum: x"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matKolicina) "
        "VALUES (1, 95, ?, 1, ?, 1)",
        {QString("x%1").arg(lines()), value::dateToDb(QDate(2013, 4, 1))});
    const QString kept = c(w, k.box)->text();
    c(w, k.box)->setText(k.text);
    msgs.clear();
    w->prikazi();
    EXPECT_EQ(msgs.lastText(), k.message);
    if (k.message == FrmTrgPriMag::kMsgStore) EXPECT_EQ(msgs.shown.back().title, FrmTrgPriMag::kTitleStore);
    EXPECT_EQ(w->book().rows.size(), 1u);  // nothing read
    EXPECT_FALSE(w->grid()->isEnabled());
    c(w, k.box)->setText(kept);
  }
  sql("DROP TABLE dDokum");
  msgs.clear();
  w->prikazi();
  ASSERT_FALSE(msgs.shown.empty());
  EXPECT_EQ(msgs.shown.back().title, "Greska pri citanje !!!");
  EXPECT_EQ(findWindow(FrmTrgPriMag::kName), w);
}

// The print's heading names the company from its partner 1: a failed read
// of it is reported under "Greska pri citanje !!!" and nothing prints.
TEST_F(ShopWindowsTest, TradeBookPrintStopsWhenTheCompanyCannotBeRead) {
  put(47, "00002/13", 1, QDate(2013, 3, 1), 1, 100, 18);
  auto* w = showWindow<FrmTrgPriMag>(FrmTrgPriMag::kName);
  ASSERT_NE(w, nullptr);
  c<QPushButton>(w, "cmdPregled")->click();
  ASSERT_TRUE(c<QPushButton>(w, "cmdPecati")->isEnabled());
  sql("DROP TABLE dDobkup");
  msgs.clear();
  c<QPushButton>(w, "cmdPecati")->click();
  ASSERT_FALSE(msgs.shown.empty());
  EXPECT_EQ(msgs.shown.back().title, "Greska pri citanje !!!");
  EXPECT_TRUE(runs.empty());
}

// The store check on entering the start date: 0 or an unknown code opens
// the store list under the window's caller code, whose choice answers into
// that window's boxes.
TEST_F(ShopWindowsTest, StoreListAnswersIntoEitherWindow) {
  struct Case {
    const char *window, *codeBox, *nameControl;
    Caller caller;
    const char* typed;
  } cases[] = {
      {FrmTrgPriMag::kName, "txtMagacin", "lblImeMagacin", Caller::Lager, ""},
      {FrmProdPriMag::kName, "txtSifMag", "txtImeMag", Caller::FaktPreglMat, "7"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.window);
    QWidget* w = showWindow(k.window);
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    c(w, k.codeBox)->setText(k.typed);
    c(w, "txtDatPoc")->setFocus();
    settle();
    if (!*k.typed) EXPECT_EQ(c(w, k.codeBox)->text(), "0");
    QWidget* list = findWindow("frmDelobj1");
    ASSERT_NE(list, nullptr);
    EXPECT_NE(firma().caller(k.caller), 0);
    auto* g = list->findChild<QTableView*>();
    ASSERT_NE(g, nullptr);
    g->setCurrentIndex(g->model()->index(1, 0));
    QTest::keyClick(g, Qt::Key_Return);
    settle();
    EXPECT_EQ(c(w, k.codeBox)->text(), "2");
    EXPECT_EQ(materials::kit::text(c<QWidget>(w, k.nameControl)), "Magacin 2");
    EXPECT_EQ(firma().caller(k.caller), 0);
    closeWindow(w);
    settle();
  }
}

TEST_F(ShopWindowsTest, BillReviewListPickPrintsAndDelete) {
  put(47, "00002/13", 1, QDate(2013, 2, 1), 2, 100, 18);
  put(47, "00002/13", 2, QDate(2013, 2, 1), 1, 50, 9, 1, "B2");
  put(47, "00002/13", 3, QDate(2013, 2, 1), 1, 50, 9, 1, "ZZ");  // no such article: deleted all the same
  put(47, "00001/13", 1, QDate(2013, 3, 1), 1, 10, 1.8);
  put(47, "00002/13", 1, QDate(2013, 2, 1), 1, 10, 0, 2);         // store 2's bill of that number
  ASSERT_EQ(app::dispatch(FrmProdPriMag::kName), app::Outcome::Shown);
  auto* w = findWindow<FrmProdPriMag>(FrmProdPriMag::kName);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Pregled na Smetki (47) od Prodavnica pri Magacin");
  EXPECT_EQ(c(w, "txtVidDok")->text(), "47");
  EXPECT_TRUE(c<QRadioButton>(w, "optDokument")->isChecked());
  for (const char* b : {"cmdPlt", "cmdIspratnica", "cmdPecati", "cmdBrisi"})
    EXPECT_FALSE(c<QPushButton>(w, b)->isEnabled()) << b;
  EXPECT_FALSE(c<QLabel>(w, "lblProdazna")->isVisible());

  c<QRadioButton>(w, "optDatum")->setChecked(true);
  c<QPushButton>(w, "cmdPrikazi")->click();
  EXPECT_EQ(w->totals().count, 2);
  EXPECT_EQ(w->billsGrid()->model()->rowCount(), 2);
  EXPECT_EQ(w->billsGrid()->model()->index(0, 0).data().toString(), "00002/13");  // by date
  EXPECT_EQ(w->billsGrid()->model()->index(0, 6).data().toString(), " 354.00");
  EXPECT_EQ(caption(w, "lblProdazna"), "365.80");
  EXPECT_EQ(caption(w, "lblNabavna"), "310.00");
  EXPECT_EQ(caption(w, "lblRazlika"), "0.00");
  EXPECT_TRUE(caption(w, "lblGlava").endsWith("vkupno selektirani dokumenti: 2"));
  dxtest::expectTotalsUnderColumns(w, w->billsGrid(),
                                   {{"lblNabavna", 2}, {"lblRazlika", 3}, {"lblBezDDV", 4}, {"lblDDV", 5},
                                    {"lblProdazna", 6}});
  dxtest::shoot(w, "frmProdPriMag-totals");
  EXPECT_TRUE(c<QPushButton>(w, "cmdPecati")->isEnabled());

  // "pregled" before a pick.
  c<QPushButton>(w, "cmdPecati")->click();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, FrmProdPriMag::kTemplateList);
  EXPECT_EQ(runs[0].sortFields[0], "+{Dmater.matDatum}");
  EXPECT_EQ(runs[0].selectionFormula, FrmProdPriMag::kFormulaList);
  EXPECT_EQ(runs[0].rows().size(), 4u);

  // A pick, then the box changed to another store: the lines, prints and
  // delete stay with the picked bill's store.
  w->billsGrid()->setCurrentIndex(w->billsGrid()->model()->index(0, 0));
  w->prikaziDokum();
  EXPECT_EQ(w->pickedNumber(), "00002/13");
  EXPECT_EQ(w->linesGrid()->model()->rowCount(), 2);
  EXPECT_EQ(caption(w, "lblStavki"), "prika`an e dokumentot: 1 / 47 - 00002/13");
  for (const char* b : {"cmdPlt", "cmdIspratnica", "cmdBrisi"}) EXPECT_TRUE(c<QPushButton>(w, b)->isEnabled()) << b;
  c(w, "txtSifMag")->setText("2");

  // Each print's parameter row, as the table of the prints gives it.
  struct Field {
    const char* col;
    QVariant list, plt, dispatch;
  } fields[] = {
      {"Broj1", 1, 1, 1},
      {"Broj2", 47, 47, 47},
      {"Broj3", 10, 10, 5},
      {"Broj4", 1, 1, 47},
      {"Broj6", 0, 0, 0},
      {"Broj7", 0, 0, 3},
      {"Tekst1", "Magacin 1", "Magacin 1", "Nasa firma"},
      {"Tekst2", "Smetka od Magacin", "Smetka od Magacin", "Ulica 1"},
      {"Tekst3", "Prodavnica pri Magacin", "4030", "4030"},
      {"Tekst4", {}, "Ulica 1", "02111"},
      {"Tekst5", {}, "Bitola", "02112"},
      {"Tekst6", " ", "Nasa firma", "300-1"},
      {"Tekst7", "00002/13", "00002/13", "00002/13"},
  };
  for (int kind = 1; kind <= 2; ++kind) {
    runs.clear();
    c<QPushButton>(w, kind == 1 ? "cmdPlt" : "cmdIspratnica")->click();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].templateFile, kind == 1 ? FrmProdPriMag::kTemplatePlt : FrmProdPriMag::kTemplateDispatch);
    EXPECT_EQ(runs[0].sortFields[0], "+{Dmater.matStavka}");
    EXPECT_EQ(runs[0].selectionFormula, FrmProdPriMag::kFormulaBill);
    EXPECT_EQ(runs[0].rows().size(), 3u) << kind;
    for (const Field& f : fields) {
      const QVariant want = kind == 1 ? f.plt : f.dispatch;
      if (want.isValid()) EXPECT_EQ(naslov(f.col).toString(), want.toString()) << kind << " " << f.col;
    }
  }
  EXPECT_EQ(naslov("Broj5").toInt(), 47);
  // The list, with the box at store 1 again.
  c(w, "txtSifMag")->setText("1");
  runs.clear();
  c<QPushButton>(w, "cmdPecati")->click();
  for (const Field& f : fields)
    if (f.list.isValid()) EXPECT_EQ(naslov(f.col).toString(), f.list.toString()) << f.col;
  c(w, "txtSifMag")->setText("2");

  // A posted bill is refused and kept; then the journal goes and the bill
  // goes whole, its prints disabled.
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES ('SM', 2, 1)");
  msgs.clear();
  msgs.answers = {MsgAnswer::Yes};
  c<QPushButton>(w, "cmdBrisi")->click();
  EXPECT_EQ(msgs.texts().value(0), "Dali sakate da go izbrisete prikazaniot dokument  1/47-'00002/13' ?");
  EXPECT_TRUE(msgs.texts().join("\n").contains(materials::kMsgPostedLine1));
  EXPECT_EQ(lines(), 5);
  EXPECT_FALSE(c<QPushButton>(w, "cmdBrisi")->isEnabled());
  EXPECT_TRUE(c<QPushButton>(w, "cmdPlt")->isEnabled());

  sql("DELETE FROM dNalog");
  w->prikaziDokum();
  msgs.answers = {MsgAnswer::Yes};
  c<QPushButton>(w, "cmdBrisi")->click();
  EXPECT_EQ(lines(), 2);
  EXPECT_EQ(scalar(bazaFirma(), "SELECT matMagacin FROM dMater WHERE matBrojDok = '00002/13'").toInt(), 2);
  EXPECT_EQ(w->totals().count, 1);
  EXPECT_EQ(w->linesGrid()->model()->rowCount(), 0);
  for (const char* b : {"cmdPlt", "cmdIspratnica", "cmdBrisi"}) EXPECT_FALSE(c<QPushButton>(w, b)->isEnabled()) << b;
}

// A rights level below 4 and a locked month refuse the delete; bad boxes
// refuse the list before any read.
TEST_F(ShopWindowsTest, BillReviewRefusals) {
  put(47, "00001/13", 1, QDate(2013, 3, 1), 1, 10, 1.8);
  auto* w = showWindow<FrmProdPriMag>(FrmProdPriMag::kName);
  ASSERT_NE(w, nullptr);
  c<QPushButton>(w, "cmdPrikazi")->click();
  ASSERT_EQ(w->totals().count, 1);
  struct Case {
    const char* name;
    int level;
    const char* setup;
    QString message;
  } cases[] = {
      {"level 3", 3, nullptr, kShopRights.msgDelete},
      {"locked", 4, "INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)",
       "Toj Period ( Mesec/Godina ) e zabranet za knizenje !!!"},
  };
  for (const Case& k : cases) {
    setLevel(k.level);
    if (k.setup) sql(k.setup);
    w->prikaziDokum();
    msgs.clear();
    msgs.answers = {MsgAnswer::Yes};
    c<QPushButton>(w, "cmdBrisi")->click();
    EXPECT_TRUE(msgs.texts().contains(k.message)) << k.name << ": " << msgs.texts().join("|").toStdString();
    EXPECT_EQ(lines(), 1) << k.name;
  }
  // Answering No removes nothing but recounts.
  sql("DELETE FROM dZabrana");
  w->prikaziDokum();
  msgs.answers = {MsgAnswer::No};
  c<QPushButton>(w, "cmdBrisi")->click();
  EXPECT_EQ(lines(), 1);
  EXPECT_FALSE(c<QPushButton>(w, "cmdBrisi")->isEnabled());

  struct Bad {
    const char *box, *text, *message;
  } bad[] = {
      {"txtSifMag", "1x", FrmProdPriMag::kMsgNoStore},
      {"txtDatPoc", "1-13-2013", "Pogresen poceten datum: 1-13-2013"},
      {"txtDatZav", "", "Pogresen kraen datum: "},
  };
  for (const Bad& b : bad) {
    put(47, QString("0010%1/13").arg(lines()), 1, QDate(2013, 3, 1), 1, 10, 1.8);
    const QString kept = c(w, b.box)->text();
    c(w, b.box)->setText(b.text);
    msgs.clear();
    w->prikazi();
    EXPECT_EQ(msgs.lastText(), b.message) << b.text;
    EXPECT_EQ(w->totals().count, 1) << b.text;  // not read again
    c(w, b.box)->setText(kept);
  }
}

}  // namespace
