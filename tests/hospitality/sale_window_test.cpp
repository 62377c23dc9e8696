// The outlet sale window as a waiter's manager uses it, through the keys: a
// kind-47 sale in outlet 22 of a drink and a dish, a line refused for a
// missing recipe and one for short stock, a line deleted with its
// consumption, the total, the four prints, the posting and a second one
// refused, a buyer's return of kind 3; the checks on the way through the
// header; and the parameter rows of the prints from the window and from the
// review.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include "app/core/menu.h"
#include "app/ui/application.h"
#include "app/ui/mainwindow.h"
#include "common/core/report/launch.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "drive.h"
#include "hospitality/core/sale_posting.h"
#include "hospitality/core/sale_prints.h"
#include "hospitality/core/sale_window.h"
#include "hospitality/ui/frmugoprodazba.h"
#include "look.h"
#include "outage.h"
#include "materials/ui/form_kit.h"
#include "purchase_fixture.h"

namespace {

using namespace dx;
using namespace dx::hospitality;

constexpr const char* kLongStore = "Kafule Centar - Gradski Park 1";
constexpr const char* kLongBuyer = "Gostinski Kupuvac DOOEL Skopje";
constexpr const char* kLongDish = "Supa od domati so svezi zelencuk i pecivo, porcija za dvajca gosti";

class SaleWindowTest : public purchase_test::PurchaseTest {
 protected:
  void SetUp() override {
    PurchaseTest::SetUp();
    QStringList accounts = {"10096", "12000", "44210", "44222", "71000"};
    for (int t = 1; t <= 10; ++t) accounts << "7400" + QString::number(t) << "2300" + QString::number(t);
    for (const QString& k : accounts)
      sql("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, ?, -1)", {k, "Konto " + k});
    sql("UPDATE dDobkup SET dobIme1 = 'Firma Ugostitel', dobMesto = 'Ohrid', dobAdresa = 'Kej Makedonija 5', "
        "dobDanBroj = '4020990123456' WHERE dobKluc = 1");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (500, ?)", {kLongBuyer});
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (20, 'Restoran'), (22, ?)", {kLongStore});
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (47, 'Prodazba', 'SM'), "
        "(3, 'Povratnica', 'SV')");
    sql("DELETE FROM dDanok");
    sql("INSERT INTO dDanok (danKluc, danOpis, danProcent) VALUES (1, 'DDV 18', 18), (2, 'DDV 5', 5), (3, 'DDV 0', 0)");
    article("1005", kLongDish, 1, 5, 120, 118, 100);
    article("2010", "Pivo", 1, 6, 90, 80, 70);
    article("3000", "Kafe", 1, 6, 60, 50, 40);  // no recipe
    article("S1", "Brasno", 1, 1);
    article("S2", "Meso", 1, 1);
    article("S3", "Zelencuk", 2, 2);
    article("P1", "Pivo 0.5 l", 1, 1);
    sql("INSERT INTO dNormativi (norGotovProizvod, norVarijanta, norStavka, norOpis, norSurovina, norKolicina) "
        "VALUES ('1005', 1, 1, 's', 'S1', 0.2), ('1005', 1, 2, 's', 'S2', 1.5), ('1005', 1, 3, 's', 'S3', 0), "
        "('2010', 1, 1, 's', 'P1', 1)");
    // Outlet 22's stock: S1 5 at 10, S2 10 at 3.5, S3 4 at 2, P1 3 at 5.
    put(head(5, "20001/13", 22), {{.tarifa = 1, .kol = 5, .fakt = 10, .artikal = "S1"},
                                  {.tarifa = 1, .kol = 10, .fakt = 3.5, .artikal = "S2"},
                                  {.tarifa = 2, .kol = 4, .fakt = 2, .artikal = "S3"},
                                  {.tarifa = 1, .kol = 3, .fakt = 5, .artikal = "P1"}});
    RightsRow& r = firma().DozvoliKorisnik;
    r.levels[rightsFieldIndex(kSaleRightsField)] = 4;
    firma().RabotenDatum = QDate(2013, 3, 10);
    report::setReportSinkForTests([this](const report::ReportRun& run) { runs.push_back(run); });
    main = std::make_unique<app::MainWindow>();
    app::installShell(main.get());
  }
  void TearDown() override {
    report::setReportSinkForTests({});
    closeAllWindows();
    main.reset();
    app::setDispatchHost({});
    QApplication::processEvents();
    PurchaseTest::TearDown();
  }
  static void article(const QString& code, const QString& name, int tarifa, int grupa, double c1 = 0, double c2 = 0,
                      double c3 = 0) {
    sql("INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artEdm, artGrupa, artTarifa, artProdCena1, artProdCena2, "
        "artProdCena3) VALUES (?, ?, ?, 'por', ?, ?, ?, ?, ?)",
        {code, name, name, grupa, tarifa, Money::fromDouble(c1).toDb(), Money::fromDouble(c2).toDb(),
         Money::fromDouble(c3).toDb()});
  }
  template <class W = QLineEdit>
  static W* c(QWidget* w, const char* name) {
    return dxtest::child<W>(w, name);
  }
  static QString focusName() { return dxtest::focusName(); }
  static QString kit_text(QWidget* w, const char* n) { return materials::kit::text(c<QWidget>(w, n)); }
  static void go(QWidget* w, const char* box) { dxtest::focusOn(w, box); }
  static void type(const QString& text) { dxtest::typeEnter(text); }
  static void click(QWidget* w, const char* button) {
    auto* b = c<QPushButton>(w, button);
    ASSERT_TRUE(b->isEnabled()) << button;
    b->click();
    dxtest::settle();
  }
  // Picks the row of `key` in a list window, as F1 in its grid does.
  static void pickKey(QWidget* list, const QString& key) {
    auto* g = list->findChild<QTableView*>();
    ASSERT_TRUE(g);
    for (int r = 0; r < g->model()->rowCount(); ++r)
      if (g->model()->index(r, 0).data().toString().trimmed() == key) g->setCurrentIndex(g->model()->index(r, 0));
    ASSERT_EQ(g->currentIndex().data().toString().trimmed(), key);
    QTest::keyClick(g, Qt::Key_F1);
    dxtest::settle();
  }
  static bool enabled(QWidget* w, const char* name) { return c<QWidget>(w, name)->isEnabled(); }
  FrmUgoProdazba* open() {
    main->item("mnuUgoProdazbaVnes")->trigger();
    dxtest::settle();
    return findWindow<FrmUgoProdazba>(FrmUgoProdazba::kName);
  }
  // The header through Enter: outlet, kind, number (proposed), date, due
  // date, buyer, note; the focus ends in the article box.
  void header(FrmUgoProdazba* w, const QString& store, const QString& kind) {
    go(w, "txtSifMag");
    type(store);
    ASSERT_EQ(focusName(), "txtVidDok");
    type(kind);
    ASSERT_EQ(focusName(), "txtBrojDok");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    dxtest::settle();
    ASSERT_EQ(focusName(), "txtDatum");
    type("10-03-2013");
    ASSERT_EQ(focusName(), "txtDospeva");
    type("25-03-2013");
    ASSERT_EQ(focusName(), "txtPartner");
    type("500");
    ASSERT_EQ(focusName(), "txtZabeleska");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    dxtest::settle();
    ASSERT_EQ(focusName(), "txtArtikal");
  }
  // A line: article, Enter, quantity, Enter, price (the proposal kept when
  // empty), Enter to the save button, which is pressed when it has the focus.
  void line(FrmUgoProdazba* w, const QString& art, const QString& kol, const QString& price = {}) {
    go(w, "txtArtikal");
    type(art);
    if (focusName() != "txtKolicina") return;
    type(kol);
    if (focusName() != "txtProdazna") return;
    if (price.isEmpty()) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      dxtest::settle();
    } else {
      type(price);
    }
    if (focusName() == "cmdZapisi") c<QPushButton>(w, "cmdZapisi")->click();
    dxtest::settle();
  }
  // The rows of a number: "<kind>/<line> <article> q<quantity>".
  static QStringList rows(const QString& broj) {
    QSqlQuery q = exec(bazaFirma(),
                       "SELECT matVidDok, matStavka, matArtikal, matKolicina FROM dMater WHERE matBrojDok = ? "
                       "ORDER BY matVidDok, matStavka",
                       {broj});
    QStringList out;
    while (q.next())
      out << QString("%1/%2 %3 q%4")
                 .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                      QString::number(q.value(3).toDouble()));
    return out;
  }
  // The sum of column `col` of a print's rows, as printed.
  static double columnSum(const report::ReportRun& r, int col) {
    double s = 0;
    for (const QStringList& row : r.rows()) s += value::readNumber(row.value(col)).value_or(0);
    return s;
  }
  static QString naslov(const char* column) {
    return dx::scalar(bazaNaslov(), QString("SELECT %1 FROM Naslov").arg(column)).toString();
  }

  std::unique_ptr<app::MainWindow> main;
  std::vector<report::ReportRun> runs;
};

TEST_F(SaleWindowTest, ASaleOfADrinkAndADishPrintedPostedAndAReturn) {
  FrmUgoProdazba* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Prodazba od Ugostitelstvo");
  EXPECT_EQ(c(w, "txtSifMag")->text(), "20");
  EXPECT_EQ(c(w, "txtVidDok")->text(), "47");
  EXPECT_EQ(c(w, "txtBrojDok")->text(), " ");
  EXPECT_EQ(c(w, "txtPartner")->text(), "1");
  for (const char* d : {"txtDatum", "txtDospeva", "txtOrgDatum"}) EXPECT_EQ(c(w, d)->text(), "10-03-2013") << d;
  EXPECT_EQ(c(w, "txtVkupno")->text(), "0.00");
  EXPECT_TRUE(c<QRadioButton>(w, "optDatum")->isChecked());
  for (const char* b : {"cmdPLT", "cmdProdazba", "cmdRazdolz", "cmdZadolz", "cmdBrisi", "cmdSnimi", "cmdKontiraj"})
    EXPECT_FALSE(enabled(w, b)) << b;
  for (const char* h : {"txtTarifa", "txtProcent", "txtDanok", "lblDDV"}) EXPECT_TRUE(c<QWidget>(w, h)->isHidden()) << h;

  header(w, "22", "47");
  EXPECT_EQ(kit_text(w, "txtImeMag"), kLongStore);
  EXPECT_EQ(c(w, "txtBrojDok")->text(), "20001/47");
  EXPECT_EQ(c(w, "txtVidNalog")->text(), "SM");
  EXPECT_EQ(kit_text(w, "txtImePartner"), kLongBuyer);
  EXPECT_EQ(cyr::caption(c<QPushButton>(w, "cmdIzlez")), "zavr{i");
  EXPECT_FALSE(enabled(w, "txtSifMag"));

  // The drink: outlet 22's price artProdCena2, the cost of its recipe.
  go(w, "txtArtikal");
  type("2010");
  EXPECT_EQ(c(w, "txtProdazna")->text(), "80.00");
  type("1");
  EXPECT_EQ(c(w, "txtFaktCena")->text(), "5.0000");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblZaliha")), "3");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  dxtest::settle();
  ASSERT_EQ(focusName(), "cmdZapisi");
  c<QPushButton>(w, "cmdZapisi")->click();
  dxtest::settle();
  EXPECT_EQ(rows("20001/47"), (QStringList{"35/1 2010 q1", "47/1 2010 q1", "65/51 P1 q1"}));
  EXPECT_EQ(c(w, "txtStavka")->text(), "2");
  EXPECT_EQ(focusName(), "txtArtikal");
  // The dish, two portions at 118.
  line(w, "1005", "2", "118");
  EXPECT_EQ(rows("20001/47").size(), 8);
  EXPECT_EQ(c(w, "txtVkupno")->text(), "316.00");
  EXPECT_EQ(w->grid()->model()->rowCount(), 2);
  // Highest line first.
  EXPECT_EQ(w->grid()->model()->index(0, 0).data().toString(), "2");

  // No recipe: "Fali normativ !!!!" when the quantity is left, the focus
  // back on the article; nothing written.
  msgs.clear();
  line(w, "3000", "1", "50");
  EXPECT_EQ(msgs.texts().value(0), "Fali normativ !!!!");
  EXPECT_EQ(rows("20001/47").size(), 8);
  // Short stock: S2 has 7 left, five portions need 7.5.  The check stops,
  // the save refuses with the stock left, nothing written.
  msgs.clear();
  go(w, "txtArtikal");
  type("1005");
  type("5");
  EXPECT_EQ(msgs.texts().value(0), "Od surovinata: S2 imate samo: 7 ,a potrebni se: 7.5");
  EXPECT_EQ(focusName(), "txtKolicina");
  c(w, "txtProdazna")->setText("118");
  msgs.clear();
  EXPECT_FALSE(w->saveLine());
  EXPECT_EQ(msgs.texts(), (QStringList{"Na zaliha imate samo: 7",
                                      "Vnesete ispravni vrednosti vo site polinja za da moze da bide zapisana "
                                      "stavkata !!!"}));
  EXPECT_EQ(rows("20001/47").size(), 8);

  // The drink's line deleted with its produced and consumption rows.
  w->grid()->setCurrentIndex(w->grid()->model()->index(1, 0));
  w->pickLine();
  dxtest::settle();
  EXPECT_EQ(c(w, "txtStavka")->text(), "1");
  EXPECT_EQ(c(w, "txtArtikal")->text(), "2010");
  EXPECT_TRUE(enabled(w, "cmdBrisi"));
  EXPECT_FALSE(enabled(w, "cmdZapisi"));
  msgs.clear();
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.texts(), (QStringList{"Dali sakate da ja izbrisete prikazanata stavka ?", "Uspesno izbrisana stavka"}));
  EXPECT_EQ(rows("20001/47"), (QStringList{"35/2 1005 q2", "47/2 1005 q2", "65/101 S1 q0.4", "65/102 S2 q3",
                                           "65/103 S3 q2"}));
  EXPECT_EQ(c(w, "txtVkupno")->text(), "236.00");
  EXPECT_EQ(w->total(), Money::fromDenars(236));
  EXPECT_EQ(c(w, "txtStavka")->text(), "3");

  // The four prints; each note's figures add up: the dishes charged at the
  // cost of the ingredients discharged.
  go(w, "txtArtikal");
  runs.clear();
  for (const char* b : {"cmdProdazba", "cmdRazdolz", "cmdZadolz", "cmdPLT"}) click(w, b);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].templateFile, "J:\\Ugostitelstvo\\crTrebuvanje.rpt");
  EXPECT_EQ(runs[3].templateFile, "J:\\Ugostitelstvo\\crUgostPLT.rpt");
  EXPECT_EQ(runs[0].sortFields[0], "+{Dmater.matStavka}");
  EXPECT_EQ(runs[0].selectionFormula,
            "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} = {Naslov.Broj2} and "
            "{Dmater.matBrojDok} = {Naslov.Tekst7}");
  EXPECT_EQ(runs[0].rows().size(), 1u);
  EXPECT_EQ(runs[1].rows().size(), 1u);
  EXPECT_EQ(runs[2].rows().size(), 3u);
  EXPECT_EQ(runs[3].rows().size(), 1u);
  EXPECT_DOUBLE_EQ(columnSum(runs[0], 8), 236);   // Prod.vrednost
  EXPECT_DOUBLE_EQ(columnSum(runs[1], 6), 18.5);  // 2 x 9.25
  EXPECT_DOUBLE_EQ(columnSum(runs[2], 6), 18.5);  // 4 + 10.50 + 4
  EXPECT_DOUBLE_EQ(columnSum(runs[3], 10), 236);
  EXPECT_DOUBLE_EQ(columnSum(runs[3], 11), 36);   // the VAT in 2 x 118
  EXPECT_EQ(naslov("Tekst6"), "Firma Ugostitel");
  EXPECT_EQ(naslov("Tekst3"), "4020990123456");
  dxtest::shoot(w, "ugoprodazba", runs);
  // The window stays on the screen with its longest values.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(screen.contains(w->frameGeometry())) << screen.width() << "x" << screen.height();

  // Posted; a second posting is refused.
  msgs.clear();
  click(w, "cmdKontiraj");
  EXPECT_EQ(msgs.lastText(), kMsgSalePosted);
  EXPECT_GT(scalar(bazaFirma(), "SELECT COUNT(*) FROM dNalog WHERE nalVid = 'SM' AND nalBroj = 20001").toInt(), 0);
  EXPECT_FALSE(enabled(w, "cmdKontiraj"));
  EXPECT_TRUE(w->state().posted());
  EXPECT_FALSE(w->post());
  msgs.clear();
  EXPECT_FALSE(kontirajUgoProdazba(bazaFirma(), firma().DozvoliKorisnik, w->head()));
  EXPECT_EQ(msgs.lastText(), QString(kMsgSaleJournalExists) +
                                 "\nNalogot 20001 / SM go ima dokumentot 20001/47 (vid na dokument 47, deloven "
                                 "objekt 22).");
  // Opened again: read only, with the posted message; the prints stay.
  click(w, "cmdIzlez");
  EXPECT_EQ(cyr::caption(c<QPushButton>(w, "cmdIzlez")), "izlezi");
  EXPECT_EQ(c(w, "txtSifMag")->text(), "20");
  go(w, "txtSifMag");
  type("22");
  type("47");
  c(w, "txtBrojDok")->setText("20001/47");
  msgs.clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  dxtest::settle();
  EXPECT_TRUE(msgs.texts().join("|").contains("Dokumentot e VEKE PROKNIZEN vo DIZIVEVAZTO !!!"));
  EXPECT_EQ(c(w, "txtPartner")->text(), "500");
  EXPECT_EQ(c(w, "txtStavka")->text(), "3");
  EXPECT_EQ(c(w, "txtVkupno")->text(), "236.00");
  EXPECT_EQ(focusName(), "txtArtikal");
  for (const char* b : {"cmdZapisi", "cmdBrisi", "cmdKontiraj"}) EXPECT_FALSE(enabled(w, b)) << b;
  EXPECT_TRUE(enabled(w, "cmdProdazba"));
  w->grid()->setCurrentIndex(w->grid()->model()->index(0, 0));
  w->pickLine();
  EXPECT_FALSE(enabled(w, "cmdBrisi"));

  // A buyer's return of kind 3: its own number, posted as a return.
  click(w, "cmdIzlez");
  header(w, "22", "3");
  EXPECT_EQ(c(w, "txtBrojDok")->text(), "20001/3");
  line(w, "2010", "1", "80");
  EXPECT_EQ(rows("20001/3"), (QStringList{"3/1 2010 q1", "35/1 2010 q1", "65/51 P1 q1"}));
  go(w, "txtArtikal");
  msgs.clear();
  click(w, "cmdKontiraj");
  EXPECT_EQ(msgs.lastText(), kMsgReturnPosted);
  EXPECT_GT(scalar(bazaFirma(), "SELECT COUNT(*) FROM dNalog WHERE nalVid = 'SV' AND nalBroj = 20001").toInt(), 0);
}

// Another station adds a line to the sale this window shows, or deletes
// the sale: the window reads it again before any action (on a server as the
// change is told, else when it gets the focus back) and says so in its
// status line.  Its grid, total, prints and the stock label of the line
// being typed agree with what is stored; the next line follows the other
// station's; a sale deleted opens its header again.
TEST_F(SaleWindowTest, ASaleChangedElsewhereIsReadAgainAndSaidSo) {
  for (const bool deleted : {true, false}) {
    SCOPED_TRACE(deleted ? "deleted" : "a line added");
    closeAllWindows();
    dxtest::settle();
    FrmUgoProdazba* w = open();
    ASSERT_NE(w, nullptr);
    header(w, "22", "47");
    line(w, "2010", "1", "80");
    ASSERT_EQ(w->grid()->model()->rowCount(), 1);
    // A second drink typed: P1 covers 2 more.
    go(w, "txtArtikal");
    type("2010");
    type("1");
    ASSERT_EQ(cyr::caption(c<QLabel>(w, "lblZaliha")), "2");
    auto* status = w->findChild<QLabel*>("lblPromena");
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(status->isVisible());

    const QSqlDatabase other = anotherStation();
    const SaleHead h = w->head();
    if (deleted) {
      ASSERT_TRUE(deleteSale(other, firma().DozvoliKorisnik, h));
    } else {
      // The other station's drink uses one more P1.
      SaleLineOptions o;
      o.read = readSaleAsRead(other, h).value;
      ASSERT_TRUE(saveSaleLine(other, firma().DozvoliKorisnik, h, {"2010", 1, Money::fromDenars(80)}, o));
    }
    dxtest::changeReaches(w, dxtest::onServer());
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->text(), doc::kMsgChangedElsewhere);
    EXPECT_EQ(w->grid()->model()->rowCount(), deleted ? 0 : 2);
    EXPECT_EQ(c(w, "txtVkupno")->text(), deleted ? "0.00" : "160.00");
    EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblZaliha")), deleted ? "3" : "1");
    if (deleted) {
      EXPECT_TRUE(enabled(w, "txtSifMag"));
      EXPECT_FALSE(enabled(w, "cmdProdazba"));
      continue;
    }
    EXPECT_EQ(c(w, "txtStavka")->text(), "3");
    runs.clear();
    click(w, "cmdProdazba");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].rows().size(), 2u);
    EXPECT_DOUBLE_EQ(columnSum(runs[0], 8), 160);
    // The drink typed goes in after the other station's line.
    msgs.clear();
    go(w, "txtProdazna");
    type("80");
    ASSERT_EQ(focusName(), "cmdZapisi");
    c<QPushButton>(w, "cmdZapisi")->click();
    dxtest::settle();
    EXPECT_FALSE(msgs.texts().contains(doc::kMsgDocumentChanged)) << msgs.texts().join(" | ").toStdString();
    EXPECT_EQ(rows(h.brojDok).filter(QRegularExpression("^47/")),
              (QStringList{"47/1 2010 q1", "47/2 2010 q1", "47/3 2010 q1"}));
    EXPECT_EQ(c(w, "txtVkupno")->text(), "240.00");
    EXPECT_FALSE(status->isVisible());
  }
}

// The server stopped between the line typed and its save: the save says
// once why, the grid and the line typed stay; once the server is back the
// same save writes the line once.
TEST_F(SaleWindowTest, ALineSavedWhileTheServerIsStoppedKeepsWhatWasTypedAndIsWrittenOnce) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  FrmUgoProdazba* w = open();
  ASSERT_NE(w, nullptr);
  header(w, "22", "47");
  line(w, "2010", "1", "80");
  ASSERT_EQ(w->grid()->model()->rowCount(), 1);
  const QString broj = w->head().brojDok;
  go(w, "txtArtikal");
  type("2010");
  type("1");
  go(w, "txtProdazna");
  type("80");
  ASSERT_EQ(focusName(), "cmdZapisi");
  outage.stop();
  msgs.clear();
  c<QPushButton>(w, "cmdZapisi")->click();
  dxtest::settle();
  ASSERT_TRUE(dxtest::saidOnceOutOfReach(msgs));
  EXPECT_EQ(w->grid()->model()->rowCount(), 1);
  EXPECT_EQ(c(w, "txtArtikal")->text(), "2010");
  EXPECT_EQ(c(w, "txtKolicina")->text(), "1");
  EXPECT_EQ(c(w, "txtVkupno")->text(), "80.00");
  outage.start();
  msgs.clear();
  click(w, "cmdZapisi");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(w->grid()->model()->rowCount(), 2);
  EXPECT_EQ(rows(broj).filter(QRegularExpression("^47/")), (QStringList{"47/1 2010 q1", "47/2 2010 q1"}));
}

TEST_F(SaleWindowTest, TheChecksOnTheWayThroughTheHeaderAndTheLine) {
  // Without the right the menu tells so and opens nothing.
  firma().DozvoliKorisnik.levels[rightsFieldIndex(kSaleRightsField)] = 0;
  main->item("mnuUgoProdazbaVnes")->trigger();
  dxtest::settle();
  EXPECT_EQ(msgs.lastText(), "Nemate dozvola za pristap do Dneven Pazar");
  EXPECT_EQ(findWindow<QWidget>(FrmUgoProdazba::kName), nullptr);
  firma().DozvoliKorisnik.levels[rightsFieldIndex(kSaleRightsField)] = 2;
  FrmUgoProdazba* w = open();
  ASSERT_NE(w, nullptr);
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 2)");
  go(w, "txtSifMag");
  type("22");
  type("47");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  dxtest::settle();
  // A locked month: the date emptied, the focus to the outlet.
  msgs.clear();
  type("15-02-2013");
  EXPECT_EQ(msgs.lastText(), "Toj Period ( Mesec/Godina ) e zabranet za knizenje !!!");
  EXPECT_EQ(c(w, "txtDatum")->text(), "");
  EXPECT_EQ(focusName(), "txtSifMag");
  // No date: the buyer box sends the focus back to it; a bad date is named.
  go(w, "txtPartner");
  EXPECT_EQ(focusName(), "txtDatum");
  msgs.clear();
  type("32-13-2013");
  EXPECT_EQ(msgs.lastText(), "Pogresen datum: 32-13-2013");
  EXPECT_EQ(focusName(), "txtDatum");
  type("10-03-2013");
  msgs.clear();
  type("99");
  EXPECT_EQ(msgs.lastText(), "Pogresen datum na dospevanje: 99");
  type("10-03-2013");
  // Buyer 0: the message, and the partner list opens for a choice; its
  // answer comes into this window and moves on to the note.
  msgs.clear();
  type("0");
  EXPECT_EQ(msgs.texts().value(0), "Molam vnesete deloven partner");
  QWidget* list = findWindow<QWidget>("frmDelPar1");
  ASSERT_NE(list, nullptr);
  pickKey(list, "500");
  EXPECT_EQ(c(w, "txtPartner")->text(), "500");
  EXPECT_EQ(kit_text(w, "txtImePartner"), kLongBuyer);
  EXPECT_EQ(firma().caller(Caller::Faktura), 0);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  go(w, "txtZabeleska");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  dxtest::settle();
  ASSERT_EQ(focusName(), "txtArtikal");
  // The article list answers into the article boxes, the focus to the
  // quantity.
  click(w, "cmdArtikal");
  list = findWindow<QWidget>("frmArtikal1");
  ASSERT_NE(list, nullptr);
  pickKey(list, "2010");
  EXPECT_EQ(c(w, "txtArtikal")->text(), "2010");
  EXPECT_EQ(kit_text(w, "txtImeArtikal"), "Pivo");
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));

  // Below cost only warns; the VAT per unit is worked out; Enter in the
  // price box opens the save button.
  go(w, "txtArtikal");
  type("1005");
  type("1");  // cost 10 x 0.2 + 3.5 x 1.5 + 2 = 9.25
  msgs.clear();
  type("9");
  EXPECT_EQ(msgs.lastText(), "Prodaznata cena e POMALA od nabavnata !!!");
  EXPECT_EQ(c(w, "txtDanok")->text(), "1.3729");
  EXPECT_EQ(focusName(), "cmdZapisi");
  EXPECT_TRUE(enabled(w, "cmdZapisi"));
  // A quantity of 0 is refused when the price box is reached.
  go(w, "txtArtikal");
  type("1005");
  msgs.clear();
  type("0");
  EXPECT_EQ(msgs.texts().value(0), "Molam vnesete kolicina");
  EXPECT_EQ(focusName(), "txtKolicina");
  // The stock option: "bez ograni~uvawe" counts a receipt dated later (S3
  // has 4 up to the date; five portions need 5).
  put(head(5, "20002/13", 22), {{.tarifa = 2, .kol = 10, .fakt = 2, .artikal = "S3", .datum = QDate(2013, 4, 1)}});
  type("5");
  EXPECT_FALSE(w->lastCheck().covered());
  c<QRadioButton>(w, "optDenes")->setChecked(true);
  go(w, "txtKolicina");
  type("5");
  EXPECT_TRUE(w->lastCheck().covered());
  c(w, "txtProdazna")->setText("118");
  ASSERT_TRUE(w->saveLine());
  EXPECT_EQ(c(w, "txtVkupno")->text(), "590.00");

  // A delete needs level 4.
  w->grid()->setCurrentIndex(w->grid()->model()->index(0, 0));
  w->pickLine();
  dxtest::settle();
  msgs.clear();
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.lastText(), kMsgNoSaleRightDelete);
  EXPECT_EQ(scalar(bazaFirma(), "SELECT COUNT(*) FROM dMater WHERE matBrojDok = '20001/47'").toInt(), 5);
  // The only line deleted: the document is empty, the header opens again.
  firma().DozvoliKorisnik.levels[rightsFieldIndex(kSaleRightsField)] = 4;
  w->grid()->setCurrentIndex(w->grid()->model()->index(0, 0));
  w->pickLine();
  dxtest::settle();
  msgs.clear();
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.texts(), (QStringList{"Dali sakate da ja izbrisete prikazanata stavka ?", "Uspesno izbrisana stavka",
                                      "Izbrisani se site stavki vo toj dokument"}));
  EXPECT_EQ(scalar(bazaFirma(), "SELECT COUNT(*) FROM dMater WHERE matBrojDok = '20001/47'").toInt(), 0);
  EXPECT_EQ(c(w, "txtVkupno")->text(), "0.00");
  for (const char* b : {"txtSifMag", "txtVidDok", "txtBrojDok", "txtPartner", "txtDatum", "txtDospeva"})
    EXPECT_TRUE(enabled(w, b)) << b;
  EXPECT_EQ(focusName(), "txtSifMag");
  // "pregled " opens the goods-invoice review on its store box.
  click(w, "cmdPregled");
  EXPECT_NE(findWindow<QWidget>("frmFaktPreglMat"), nullptr);
}

// The parameter row of each print, from the window and from the review.
TEST_F(SaleWindowTest, ThePrintsParameterRows) {
  const PltCompany own{true, "Firma Ugostitel", "Ohrid", "Kej Makedonija 5", "4020990123456"};
  SalePrintHead win{22, 41, "20001/41", std::nullopt};
  SalePrintHead rev = win;
  rev.brojDok = "20001/41-123456789012345";
  rev.review = SaleReviewPrint{QDate(2013, 1, 1), QDate(2013, 12, 31), 1, 99, "Kafule", "Prodazba"};
  auto row = [](const report::Params& p) {
    QStringList out;
    for (const report::Param& x : p) out << x.column + "=" + x.value.toString();
    out.sort();
    return out.join(" ");
  };
  struct Case {
    const char* what;
    report::Params params;
    const char* row;
  } cases[] = {
      {"window, sale", saleNaslov(win, SalePrintMode::Sale),
       "Broj1=22 Broj2=41 Broj4=1 Broj5=41 Broj6=22 Tekst3=nepoznat kupuva~ Tekst6=  Tekst7=20001/41"},
      {"window, charge", saleNaslov(win, SalePrintMode::Charge),
       "Broj1=22 Broj2=35 Broj4=1 Broj5=35 Broj6=22 Tekst3=nepoznat kupuva~ Tekst6=  Tekst7=20001/41"},
      {"window, discharge", saleNaslov(win, SalePrintMode::Discharge),
       "Broj1=22 Broj2=65 Broj4=1 Broj5=65 Broj6=22 Tekst3=nepoznat kupuva~ Tekst6=  Tekst7=20001/41"},
      {"window, plt", saleNaslov(win, SalePrintMode::Plt, own),
       "Broj1=22 Broj2=41 Broj4=1 Broj5=41 Broj6=22 Tekst3=4020990123456 Tekst4=Kej Makedonija 5 Tekst5=Ohrid "
       "Tekst6=Firma Ugostitel Tekst7=20001/41"},
      {"window, plt without partner 1", saleNaslov(win, SalePrintMode::Plt, {}),
       "Broj1=22 Broj2=41 Broj4=1 Broj5=41 Broj6=22 Tekst3=nepoznat kupuva~ Tekst6=  Tekst7=20001/41"},
      // The review: kind 47 whatever it lists, its period and groups, the
      // number cut to 20 characters, Broj5 the mode on the PLT form.
      {"review, sale", saleNaslov(rev, SalePrintMode::Sale),
       "Broj1=22 Broj2=47 Broj3=11 Broj4=1 Broj5=47 Broj6=1 Broj7=99 Datum1=2013-01-01 Datum2=2013-12-31 "
       "Tekst1=Kafule Tekst2=Prodazba Tekst3=nepoznat kupuva~ Tekst6=  Tekst7=20001/41-12345678901"},
      {"review, plt", saleNaslov(rev, SalePrintMode::Plt, own),
       "Broj1=22 Broj2=41 Broj3=11 Broj4=1 Broj5=4 Broj6=1 Broj7=99 Datum1=2013-01-01 Datum2=2013-12-31 "
       "Tekst1=Kafule Tekst2=Prodazba Tekst3=4020990123456 Tekst4=Kej Makedonija 5 Tekst5=Ohrid "
       "Tekst6=Firma Ugostitel Tekst7=20001/41-12345678901"},
  };
  for (const Case& c : cases) EXPECT_EQ(row(c.params), c.row) << c.what;
  // Partner 1 read from the company.
  const ResultOf<PltCompany> read = readPltCompany(bazaFirma());
  ASSERT_TRUE(read.isOk());
  EXPECT_EQ(read.value.ime, "Firma Ugostitel");
  EXPECT_EQ(read.value.danBroj, "4020990123456");
}

}  // namespace
