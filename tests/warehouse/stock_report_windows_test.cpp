// The warehouse stock windows driven as the storekeeper drives them: the
// stock list through its menu entry, its print and its road into the METG
// card; the article card's prices, script and lists; the sales card opened
// from an issue line; the refusals before anything is read.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "app/core/menu.h"
#include "codelists/ui/codelist_windows.h"
#include "common/core/messages.h"
#include "common/ui/picker.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "finance/cards/core/card_opener.h"
#include "finance/ui/journal_ui.h"
#include "warehouse/ui/frmkartprodazba.h"
#include "warehouse/ui/frmlagermag.h"
#include "warehouse/ui/frmmagkartica.h"
#include "warehouse/ui/warehouse_windows.h"
#include "whrep_fixture.h"

using namespace dx;
using namespace dx::warehouse;

namespace whrep_test {

class StockReportWindowsTest : public WhRepTest {
 protected:
  void SetUp() override {
    WhRepTest::SetUp();
    registerWarehouseWindows();
    codelists::registerCodeListWindows();
    app::setDispatchHost({.showWindow = [](const QString& n) { return dx::showWindow(n) != nullptr; },
                          .windowAvailable = [](const QString& n) { return windowBuilt(n); }});
    report::setReportSinkForTests([this](const report::ReportRun& r) { runs.push_back(r); });
    // A year of A1 in warehouse 1: a receipt, two issues to buyer 7, a
    // return, and B2 received and issued in equal quantities.
    add({.vid = 1, .broj = "00001/13", .datum = QDate(2013, 2, 1), .kol = 10, .fakt = 100, .danok = 18});
    add({.vid = 41, .broj = "00002/13", .datum = QDate(2013, 3, 1), .partner = 7, .kol = 4, .prod = 150,
         .danok = 27, .rabatProc = 10, .patnik = 3});
    add({.vid = 44, .broj = "00003/13", .datum = QDate(2013, 3, 2), .partner = 7, .kol = 1, .prod = 100,
         .danok = 18, .patnik = 3});
    add({.vid = 3, .broj = "00004/13", .datum = QDate(2013, 3, 3), .partner = 7, .kol = 1, .prod = 100,
         .danok = 18, .patnik = 3});
    add({.vid = 1, .broj = "00005/13", .datum = QDate(2013, 2, 1), .artikal = "B2", .edm = "kg", .kol = 5,
         .danok = 2});
    add({.vid = 45, .broj = "00006/13", .datum = QDate(2013, 2, 2), .artikal = "B2", .edm = "kg", .kol = 5,
         .prod = 10});
  }
  void TearDown() override {
    cards::clearRequests();
    WhRepTest::TearDown();
    app::setDispatchHost({});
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
  static void click(QWidget* w, const char* name) {
    c<QAbstractButton>(w, name)->click();
    settle();
  }
  static QString cell(QTableView* g, int r, int col) { return g->model()->index(r, col).data().toString(); }
  static void pickKey(const char* listName, const QString& key) {
    QWidget* list = findWindow(listName);
    ASSERT_TRUE(list) << listName;
    auto* g = list->findChild<QTableView*>();
    ASSERT_TRUE(g);
    for (int r = 0; r < g->model()->rowCount(); ++r)
      if (g->model()->index(r, 0).data().toString().trimmed() == key) g->setCurrentIndex(g->model()->index(r, 0));
    ASSERT_EQ(g->currentIndex().data().toString().trimmed(), key);
    QTest::keyClick(g, Qt::Key_F1);
    settle();
  }
  static QString param(const report::ReportRun& run, const char* col) {
    return dx::scalar(bazaNaslov(), QString("SELECT %1 FROM Naslov").arg(col)).toString();
  }
  std::vector<report::ReportRun> runs;
};

// Through the hidden menu entry: the list by name and by code, its totals,
// the movement options, the print of the boxes as they stand.
TEST_F(StockReportWindowsTest, StockListShowsPrintsAndOpensTheMetgCard) {
  ASSERT_EQ(app::dispatch("mnuLagerMagacin"), app::Outcome::Shown);
  auto* w = findWindow<FrmLagerMag>(FrmLagerMag::kName);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), "Lager lista  - Magacinsko");
  EXPECT_EQ(c(w, "txtDatPoc")->text(), "01-01-2013");
  EXPECT_EQ(c(w, "txtGrupa2")->text(), "9999");
  EXPECT_TRUE(c<QRadioButton>(w, "optNaziv")->isChecked());
  EXPECT_FALSE(c<QPushButton>(w, "cmdPecati")->isEnabled());
  EXPECT_FALSE(w->grid()->isEnabled());

  click(w, "cmdPregled");
  QTableView* g = w->grid();
  ASSERT_EQ(g->model()->rowCount(), 2);
  EXPECT_EQ(cell(g, 0, 1), "B2");  // Brasno before Sapun
  EXPECT_EQ(cell(g, 0, 6), "0.000");
  EXPECT_EQ(cell(g, 0, 7), "0");
  EXPECT_EQ(cell(g, 0, 8), "0");
  // A1: in 10 + 1 (the return), out 5; value 10 x 18 + 118 - 4 x 177 - 118.
  EXPECT_EQ(cell(g, 1, 6), "6.000");
  EXPECT_EQ(cell(g, 1, 8), "-528.00");
  EXPECT_EQ(cell(g, 1, 7), "-88.00");
  EXPECT_EQ(c(w, "txtVlez")->text(), "16.000");
  EXPECT_EQ(c(w, "txtIzlez")->text(), "10.000");
  EXPECT_EQ(c(w, "txtNabVrednost")->text(), "-568.00");  // B2's 10 - 50 counts
  EXPECT_TRUE(c<QPushButton>(w, "cmdPecati")->isEnabled());
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblImeMagacin")), "Magacin 1");

  click(w, "optSifra");
  EXPECT_EQ(cell(g, 0, 1), "A1");
  click(w, "optPriem");
  EXPECT_EQ(c(w, "txtIzlez")->text(), "0.000");

  // A kind and a partner, then the print with them.
  c(w, "txtVidDok")->setText("41");
  c(w, "txtSifDob")->setText("7");
  click(w, "cmdPregled");
  ASSERT_EQ(g->model()->rowCount(), 1);
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblImeDok")), "Faktura");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblImeDob")), "Kupuvac 7");
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, "j:\\Magacin\\crSosMag.rpt");
  EXPECT_EQ(runs[0].sortFields[0], "+{Dmagac.magDatum}");
  EXPECT_TRUE(runs[0].selectionFormula.endsWith(
      " and {Dmagac.magPartner} = {Naslov.Broj2} and {Dmagac.magVidDok} = {Naslov.Broj3} and {Dmagac.magGrupa} >= "
      "{Naslov.Broj4} and {Dmagac.magGrupa} <= {Naslov.Broj5}"));
  EXPECT_EQ(param(runs[0], "Broj3"), "41");
  EXPECT_EQ(param(runs[0], "Tekst2"), "Kupuvac 7");
  EXPECT_EQ(param(runs[0], "firma"), "proba");
  EXPECT_FALSE(c<QPushButton>(w, "cmdPecati")->isEnabled());

  // Enter on the row: the METG card of A1 with the list's warehouse,
  // period, partner and kind, every movement, shown at once.
  c(w, "txtVidDok")->setText("0");
  c(w, "txtDatZav")->setText("02-03-2013");
  click(w, "optSite");
  g->setCurrentIndex(g->model()->index(0, 0));
  QTest::keyClick(g, Qt::Key_Return);
  settle();
  auto* k = findWindow<FrmMagCard>(FrmMagCard::kMetg);
  ASSERT_TRUE(k) << msgs.texts().join("|").toStdString() << g->isEnabled();
  EXPECT_EQ(firma().caller(Caller::Lager), 0);
  EXPECT_EQ(c(k, "txtArtikal")->text(), "A1");
  EXPECT_EQ(c(k, "txtSifDob")->text(), "7");
  EXPECT_EQ(c(k, "txtDatZav")->text(), "02-03-2013");
  EXPECT_TRUE(c<QRadioButton>(k, "optSite")->isChecked());
  ASSERT_EQ(k->card().lines.size(), 2u);  // the partner's invoice and bill, up to the 2nd
  EXPECT_EQ(k->windowTitle(), "Magacinska kartica - METG  za Artikal: 'A1' - Sapun");
  EXPECT_EQ(cell(k->grid(), 1, 5), "Smetka");
  EXPECT_EQ(c(k, "txtSaldo")->text(), "-5.000");

  // "samo izlezi" redraws at once; the print takes the boxes.
  c(k, "txtSifDob")->setText("0");
  click(k, "optIzlez");
  EXPECT_EQ(k->card().lines.size(), 2u);
  click(k, "cmdPecati");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].templateFile, "j:\\Magacin\\crKartMETG.rpt");
  EXPECT_TRUE(runs[1].selectionFormula.endsWith("{Naslov.Datum2} and {Dmagac.magViddok} < 80 and {Dmagac.magViddok} > 39"));
  EXPECT_EQ(param(runs[1], "Tekst7"), "A1");
}

// Boxes that do not read are refused with a message before anything is
// read; a warehouse not in the list is refused by name; a failed read
// leaves the window open.
TEST_F(StockReportWindowsTest, BadInputIsRefusedBeforeTheQuery) {
  auto* w = dynamic_cast<FrmLagerMag*>(showWindow(FrmLagerMag::kName));
  ASSERT_TRUE(w);
  struct Case {
    const char* box;
    const char* text;
    QString message;
  };
  const Case cases[] = {
      {"txtMagacin", "1a", "Magacinot mora da bide cel broj: 1a"},
      {"txtGrupa2", "x", "Grupata mora da bide cel broj: x"},
      {"txtSifDob", "2.5", "Delovniot partner mora da bide cel broj: 2.5"},
      {"txtVidDok", "-", "Vidot na dokumentot mora da bide cel broj: -"},
      {"txtDatPoc", "32-01-2013", "Pogresen poceten datum: 32-01-2013"},
      {"txtDatZav", "", "Pogresen kraen datum: "},
      {"txtGrupa1", "", ""},  // an empty group reads as 0
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.box);
    const QString keep = c(w, k.box)->text();
    c(w, k.box)->setText(k.text);
    msgs.clear();
    w->Prikazi();
    if (QString(k.box) == "txtGrupa1") {
      EXPECT_TRUE(msgs.texts().isEmpty());  // ... and reads
    } else {
      EXPECT_EQ(msgs.texts(), QStringList{k.message});
      EXPECT_EQ(w->grid()->model()->rowCount(), 0);
    }
    c(w, k.box)->setText(keep);
  }
  c(w, "txtMagacin")->setText("8");
  msgs.clear();
  w->Prikazi();
  EXPECT_EQ(msgs.texts(), QStringList{"Molam odberete magacin !!!"});
  EXPECT_EQ(msgs.shown.back().title, "Pogresen magacin");

  // A partner not in the register opens its list, no message.
  c(w, "txtMagacin")->setText("1");
  c(w, "txtSifDob")->setText("99");
  msgs.clear();
  w->Prikazi();
  EXPECT_TRUE(msgs.texts().isEmpty());
  EXPECT_TRUE(findWindow("frmDelPar1"));
  EXPECT_EQ(firma().caller(Caller::Izvestaj), 100);
  closeWindow(findWindow("frmDelPar1"));
  firma().caller(Caller::Izvestaj) = 0;

  // A failed read.
  c(w, "txtSifDob")->setText("0");
  sql("DROP TABLE dMagac");
  msgs.clear();
  w->Prikazi();
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].title, "Greska pri citanje !!!");
  EXPECT_EQ(findWindow(FrmLagerMag::kName), w);
}

// The article card: the price options retitle and revalue, the script
// renames without a query, the lists answer 13 into its boxes, the print
// writes the script and the price.
TEST_F(StockReportWindowsTest, ArticleCardPricesScriptListsAndPrint) {
  ASSERT_EQ(app::dispatch("frmMagKartica"), app::Outcome::Shown);
  auto* k = findWindow<FrmMagCard>(FrmMagCard::kArtikal);
  ASSERT_TRUE(k);
  EXPECT_EQ(k->windowTitle(), "Magacinska Kartica");
  EXPECT_TRUE(c(k, "txtViddok"));

  // The article list answers 13 into the card.
  click(k, "cmdArtikal1");
  EXPECT_EQ(firma().caller(Caller::Izvestaj), 13);
  pickKey("frmArtikal1", "A1");
  EXPECT_EQ(c(k, "txtArtikal")->text(), "A1");
  EXPECT_EQ(firma().caller(Caller::Izvestaj), 0);
  click(k, "cmdViddok1");
  pickKey("frmViddok1", "41");
  EXPECT_EQ(c(k, "txtViddok")->text(), "41");
  c(k, "txtViddok")->setText("0");

  click(k, "cmdPregled");
  QTableView* g = k->grid();
  ASSERT_EQ(g->model()->rowCount(), 4);
  EXPECT_EQ(g->model()->headerData(8, Qt::Horizontal).toString(), finance::cyrText("nab.cena"));
  EXPECT_EQ(cell(g, 0, 8), "100.0000");
  EXPECT_EQ(cell(g, 0, 5), "10");
  EXPECT_EQ(c(k, "txtNabVrednost")->text(), "1,000.00");
  click(k, "optProdCena");
  EXPECT_EQ(g->model()->headerData(8, Qt::Horizontal).toString(), finance::cyrText("prod.cena"));
  EXPECT_EQ(c(k, "txtNabVrednost")->text(), "-600.00");  // - 4 x 150 - 100 + 100
  EXPECT_EQ(c(k, "txtSaldo")->text(), "6");

  click(k, "optLatinica");
  EXPECT_EQ(c<QLabel>(k, "lblImeArtikal")->text(), "Soap");
  EXPECT_EQ(c<QLabel>(k, "lblImeArtikal")->font().family(), "Arial");
  EXPECT_EQ(k->windowTitle(), "Kartica na Artikal: 'A1' - Soap");
  click(k, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, "J:\\Magacin\\crMagKartica.rpt");
  EXPECT_EQ(runs[0].sortFields[0], "+{dMagac.magDatum}");
  EXPECT_EQ(param(runs[0], "Broj6"), "0");
  EXPECT_EQ(param(runs[0], "Broj7"), "0");
  click(k, "optKirilica");
  click(k, "optNabCena");
  click(k, "cmdPecati");
  EXPECT_EQ(param(runs[1], "Broj6"), "1");
  EXPECT_EQ(param(runs[1], "Broj7"), "1");

  // An empty article and a warehouse not in the list: both messages.
  c(k, "txtArtikal")->setText("");
  c(k, "txtMagacin")->setText("8");
  msgs.clear();
  k->Prikazi();
  EXPECT_EQ(msgs.texts(), QStringList({"Molam odberete artikal !!!", "Molam odberete magacin !!!"}));
  EXPECT_EQ(g->model()->rowCount(), 4);
}

// The issue window's "kartica": a typed request with the line's article,
// warehouse and buyer; the card shows the buyer's returns, invoices and
// bills at once and sets the issue window's code back.
TEST_F(StockReportWindowsTest, SalesCardFromAnIssueLine) {
  QWidget issue;
  issue.setObjectName("frmFakturaMag");
  auto* ime = new QLineEdit(&issue);
  ime->setObjectName("txtImePartner");
  ime->setText("Kupuvac 7");
  cards::CardRequest r{cards::Road::FakturaMag};
  r.artikal = "A1";
  r.magacin = 1;
  r.partner = 7;
  r.opener = &issue;
  cards::postRequest(FrmKartProdazba::kName, r);
  firma().caller(Caller::FakturaMag) = 150;
  auto* k = dynamic_cast<FrmKartProdazba*>(showWindow(FrmKartProdazba::kName));
  ASSERT_TRUE(k);
  EXPECT_EQ(firma().caller(Caller::FakturaMag), 0);
  EXPECT_EQ(cyr::caption(c<QLabel>(k, "lblImeDok")), "site vid. dokumenti");
  ASSERT_EQ(k->lines().size(), 3u);
  QTableView* g = k->grid();
  EXPECT_EQ(cell(g, 0, 1), "41");
  EXPECT_EQ(cell(g, 0, 3), "4.000");
  EXPECT_EQ(cell(g, 0, 4), "196.67");  // 177 / 0.9
  EXPECT_EQ(cell(g, 0, 6), "177.00");
  EXPECT_EQ(cell(g, 0, 8), "Patnik 3");
  EXPECT_EQ(cell(g, 2, 3), "-1.000");  // the return
  EXPECT_EQ(k->windowTitle(), "Kartica za prodazba za Artikal: 'A1' - Sapun");
  EXPECT_TRUE(c<QPushButton>(k, "cmdPecati")->isEnabled());
  click(k, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u) << msgs.texts().join("|").toStdString();
  EXPECT_EQ(runs[0].templateFile, "j:\\Magacin\\crKartProdazba.rpt");
  EXPECT_TRUE(runs[0].selectionFormula.endsWith(
      "({Dmagac.magViddok} = 3 or {Dmagac.magVidDok} = 41 or {Dmagac.magViddok} = 44 )"));
  EXPECT_EQ(param(runs[0], "Tekst2"), "Kupuvac 7");

  // Its lists answer 104.
  click(k, "cmdViddok1");
  pickKey("frmViddok1", "44");
  EXPECT_EQ(c(k, "txtVidDok")->text(), "44");
  click(k, "cmdPregled");
  EXPECT_EQ(k->lines().size(), 1u);

  // Opened from the entry: no request, an empty card.
  closeWindow(k);
  settle();
  auto* e = dynamic_cast<FrmKartProdazba*>(showWindow(FrmKartProdazba::kName));
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->lines().empty());
  EXPECT_EQ(c(e, "txtArtikal")->text(), "");
  EXPECT_EQ(cyr::caption(c<QLabel>(e, "lblImeDob")), "site del.partneri");
}

// Every road into a card needs the right to see the warehouse stock.
TEST_F(StockReportWindowsTest, CardsNeedTheStockRight) {
  firma().DozvoliKorisnik.levels[rightsFieldIndex("dozSostojbaMag")] = 0;
  firma().caller(Caller::FakturaMag) = 150;
  EXPECT_EQ(showWindow(FrmKartProdazba::kName), nullptr);
  EXPECT_EQ(msgs.texts(), QStringList{"Nemate dozvola za pristap do Sostojbata vo Magacin"});
  EXPECT_EQ(firma().caller(Caller::FakturaMag), 0);
  EXPECT_EQ(app::dispatch("mnuLagerMagacin"), app::Outcome::Refused);
}

}  // namespace whrep_test
