// The review and the daily takings windows as their user works them: opened
// from the menu, driven through keys; the list, a document, a delete, the
// prints and books, the hand-over; two reports of two tariffs entered.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QHeaderView>
#include <QTest>

#include "common/ui/doc/change_notice.h"
#include "common/ui/picker.h"
#include "common/ui/report/report_render.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "retail/core/daily_takings.h"
#include "retail/core/shop_review_prints.h"
#include "retail/core/takings_handover.h"
#include "retail/ui/frmdnevenpazar.h"
#include "retail/ui/frmpriemprodpregl.h"
#include "drive.h"
#include "outage.h"
#include "shoprev_fixture.h"

namespace {

using namespace dx;
using namespace dx::retail;
using shoprev_test::ShopRevWindowTest;

class ReviewWindowTest : public ShopRevWindowTest {
 protected:
  FrmPriemProdPregl* open() { return ShopRevWindowTest::open<FrmPriemProdPregl>("mnuMaloPregled", FrmPriemProdPregl::kName); }
  // Store, kind, supplier and period typed as keys, then "prikaz".
  void list(FrmPriemProdPregl* w, const QString& mag, const QString& vid, const QString& from = "01012013",
            const QString& to = "31122013") {
    go(w, "txtSifMag");
    c(w, "txtSifMag")->selectAll();
    type(mag);
    EXPECT_EQ(focusName(), "txtVidDok");
    c(w, "txtVidDok")->selectAll();
    type(vid);
    EXPECT_EQ(focusName(), "txtSifDobavuvac");
    type("");
    EXPECT_EQ(focusName(), "txtDatPoc");
    type(from);
    EXPECT_EQ(focusName(), "txtDatZav");
    type(to);
    EXPECT_EQ(focusName(), "cmdPrikazi");
    click(w, "cmdPrikazi");
  }
  static QString shot() { return qEnvironmentVariable("DX_SHOT"); }
  void keepPdf(const QString& name) {
    if (!shot().isEmpty() && !runs.empty() && runs.back().report)
      report::renderToPdf(*runs.back().report, shot() + "/" + name + ".pdf");
  }
};

TEST_F(ReviewWindowTest, ListShowAndDeleteTheShownDocument) {
  put(10, 21, "0001/21", 1, {2013, 3, 1}, 5, {2, 100, 10, 5, 18, 236, 18});
  put(10, 21, "0001/21", 2, {2013, 3, 1}, 5, {1, 50, 0, 0, 2.5, 105, 5}, "B2");
  put(10, 21, "0002/21", 1, {2013, 3, 5}, 7, {1, 10, 0, 0, 1.8, 11.8, 18});
  put(11, 21, "0001/21", 1, {2013, 3, 1}, 5, {1, 10, 0, 0, 1.8, 11.8, 18});
  sql("INSERT INTO dTrosoci (trsMagacin, trsVidPriem, trsBrojPriem, trsVidTrosok, trsIznos) VALUES "
      "(10, 21, '0001/21', 1, 100)");
  // Without the review's right the menu refuses it.
  setLevels(0, 2, 2);
  main->item("mnuMaloPregled")->trigger();
  settle();
  EXPECT_EQ(findWindow(FrmPriemProdPregl::kName), nullptr);
  EXPECT_TRUE(msgs.texts().contains("Nemate dozvola za pristap do Sostojba vo Prodavnica"));
  setLevels(4, 2, 2);
  auto* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->headGrid()->model()->rowCount(), 0);
  for (const char* n : {"cmdPecati", "cmdProdazba", "cmdBrisi"}) EXPECT_FALSE(c<QPushButton>(w, n)->isEnabled()) << n;
  for (const char* n : {"cmdPecPriemnica", "cmdPLT", "cmdDFI", "cmdISK", "cmdBlagajna", "cmdPrikazi", "cmdIzlez"})
    EXPECT_TRUE(c<QPushButton>(w, n)->isEnabled()) << n;
  // No totals before a list is read (blank, whether its column is in sight or not).
  for (const char* n : {"lblNabavna", "lblDDV", "lblRazlika", "lblVkDDV", "lblProdazna"})
    EXPECT_TRUE(cyr::caption(c<QLabel>(w, n)).trimmed().isEmpty()) << n;
  EXPECT_TRUE(c<QRadioButton>(w, "optStoki")->isChecked());

  list(w, "10", "21");
  EXPECT_EQ(w->totals().count, 2);
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblGlava")),
            "za da prika`ete nekoj dokument kliknete 2 pati na nego         vkupno selektirani dokumenti: 2");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblProdazna")), "588.80");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblRazlika")), "220.00");
  // Each total stands under its own column, its right edge on the column's,
  // in the columns' order (the price difference before the VAT it holds),
  // with the caption left of the first.
  settle();
  {
    QTableView* grid = w->headGrid();
    const QHeaderView* header = grid->horizontalHeader();
    const std::pair<const char*, int> under[] = {
        {"lblNabavna", 2}, {"lblDDV", 3}, {"lblRazlika", 4}, {"lblVkDDV", 5}, {"lblProdazna", 6}};
    for (const auto& [name, column] : under) {
      auto* l = c<QLabel>(w, name);
      if (!l->isVisible()) continue;  // its column is scrolled out of sight
      const int right = grid->viewport()->mapTo(w, QPoint(header->sectionViewportPosition(column) +
                                                              header->sectionSize(column), 0)).x();
      EXPECT_EQ(l->mapTo(w, QPoint(l->width(), 0)).x(), right) << name;
    }
    ASSERT_TRUE(c<QLabel>(w, "lblNabavna")->isVisible());
    auto* caption = c<QLabel>(w, "lblVkupno");
    EXPECT_TRUE(caption->isVisible());
    EXPECT_LE(caption->mapTo(w, QPoint(caption->width(), 0)).x(), c<QLabel>(w, "lblNabavna")->mapTo(w, QPoint(0, 0)).x());
    EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblRazlika")), "220.00");
  }
  EXPECT_TRUE(c<QPushButton>(w, "cmdPecati")->isEnabled());
  EXPECT_TRUE(w->siteDokumenti());
  // A list with no documents keeps none of the last list's totals.
  list(w, "10", "21", "01012014", "31122014");
  settle();
  for (const char* n : {"lblNabavna", "lblDDV", "lblRazlika", "lblVkDDV", "lblProdazna"})
    EXPECT_TRUE(cyr::caption(c<QLabel>(w, n)).trimmed().isEmpty()) << n;
  list(w, "10", "21");

  // Enter in the list shows its current document.
  w->headGrid()->setFocus();
  w->headGrid()->setCurrentIndex(w->headGrid()->model()->index(0, 0));
  QTest::keyClick(w->headGrid(), Qt::Key_Return);
  settle();
  EXPECT_EQ(w->shownNumber(), "0001/21");
  EXPECT_FALSE(w->siteDokumenti());
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblStavki")), "prika`an e dokumentot: 10 / 21 - 0001/21");
  EXPECT_EQ(w->findChild<QTableView*>("DbGrid2")->model()->rowCount(), 2);
  if (!shot().isEmpty()) w->grab().save(shot() + "/frmPriemProdPregl.png");

  // The store box changed since: the question and the delete keep to the
  // document shown.
  c(w, "txtSifMag")->setText("11");
  msgs.clear();
  msgs.answers = {MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.texts().value(0), "Dali sakate da go izbrisete prikazaniot dokument  10/21-'0001/21' ?");
  EXPECT_EQ(count("dMater", "matMagacin = 10 AND matBrojDok = '0001/21'"), 0);
  EXPECT_EQ(count("dTrosoci"), 0);
  EXPECT_EQ(count("dMater", "matMagacin = 11"), 1);
  EXPECT_EQ(w->totals().count, 1);
  EXPECT_FALSE(c<QPushButton>(w, "cmdBrisi")->isEnabled());
}

TEST_F(ReviewWindowTest, PrintsAndTheBooksOfDailyReports) {
  takings(95, "245", 1, {2013, 3, 1}, 1, 1180);
  takings(95, "isk 7", 2, {2013, 3, 1}, 1, 118);
  takings(96, "ISK8", 3, {2013, 3, 2}, 2, 105);
  takings(96, "ABC1", 4, {2013, 3, 2}, 1, 236);
  takings(95, "999", 1, {2013, 3, 2}, 1, 236, 11);  // another shop
  put(10, 21, "0001/21", 1, {2013, 3, 1}, 5, {2, 100, 10, 5, 18, 236, 18});
  put(10, 31, "0001/31", 1, {2013, 3, 3}, 1, {1, 0, 0, 0, 0, 50, 18});
  auto* w = open();
  ASSERT_NE(w, nullptr);
  // The books take the store and the period, never the kind box.
  list(w, "10", "21");
  auto numbers = [this](int column) {
    QStringList out;
    for (const QStringList& r : runs.back().rows()) out << r.value(column);
    return out.join(",");
  };
  click(w, "cmdDFI");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs.back().templateFile, kTemplateDfi);
  EXPECT_EQ(numbers(1), "245,ABC1");
  keepPdf("crKnigaDFI");
  click(w, "cmdISK");
  EXPECT_EQ(numbers(1), "isk 7,ISK8");
  keepPdf("crKnigaISK");
  // The sales review holds kind 31 beside the chosen kind.
  click(w, "cmdProdazba");
  EXPECT_EQ(numbers(0), "0001/21,0001/31");
  keepPdf("crProdProdazba");
  click(w, "cmdPecati");
  EXPECT_EQ(numbers(0), "0001/21");
  keepPdf("crPriemProdPregl");
  // The goods-received note: every document of the store and kind while
  // none is shown, then the shown one.
  msgs.clear();
  click(w, "cmdPecPriemnica");
  EXPECT_EQ(msgs.texts(), QStringList());
  EXPECT_EQ(runs.back().selectionFormula,
            "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} =  {Naslov.Broj2}");
  w->prikaziDokument();
  click(w, "cmdPecPriemnica");
  EXPECT_EQ(runs.back().selectionFormula,
            "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} =  {Naslov.Broj2} and {Dmater.matBrojDok} = "
            "{Naslov.Tekst7}");
  EXPECT_EQ(runs.back().rows().size(), 1u);
  keepPdf("crPriemnicaProd");
}

TEST(ReviewPrintLaunch, PltAndNoteSelections) {
  ReviewPrintState s{"10", "2", "5", "", "", "", {2013, 1, 1}, {2013, 3, 31}, "0001/2", false};
  const CompanyRow company{true, "Firma", "Skopje", "Ul. 1", "4030"};
  report::Launch l = reviewPrintLaunch(ReviewPrint::Plt, s, company);
  EXPECT_EQ(l.templateFile, kTemplatePlt);
  EXPECT_EQ(l.formula,
            "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} = {Naslov.Broj2} and {Dmater.matBrojDok} = "
            "{Naslov.Tekst7} and {dMater.matGrupa} < 100");
  s.siteDokumenti = true;
  l = reviewPrintLaunch(ReviewPrint::Plt, s, company);
  EXPECT_EQ(l.formula,
            "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} = {Naslov.Broj2} and {dMater.matDatum} >= "
            "{Naslov.Datum1} and {dMater.matDatum} <= {Naslov.Datum2} and {dMater.matGrupa} < 100");
  auto field = [&](const char* col) {
    for (const report::Param& p : *l.naslov)
      if (p.column == col) return p.value.toString();
    return QString("<none>");
  };
  EXPECT_EQ(field("Tekst6"), "Firma");
  EXPECT_EQ(field("Tekst3"), "4030");
  // Kind 2: the import note; one supplier: the one-supplier formula.
  EXPECT_EQ(reviewPrintLaunch(ReviewPrint::Priemnica, s, company).templateFile, kTemplateImportNote);
  l = reviewPrintLaunch(ReviewPrint::KnigaIsk, s, company);
  EXPECT_EQ(l.formula,
            "{Dmater.matMagacin} = {Naslov.Broj1} and ({Dmater.matVidDok} = 95 OR {Dmater.matVidDok} = 96) and "
            "{Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and {Dmater.matPartner} = "
            "{Naslov.Broj3} and ucase(left({dMater.matBrojDok}, 3)) = {Naslov.Tekst6}");
  EXPECT_EQ(field("Tekst6"), "ISK");
  EXPECT_EQ(field("Tekst2"), "Skopje Ul. 1");
}

TEST_F(ReviewWindowTest, HandoverFromTheReview) {
  handoverCodes();
  takings(95, "245", 1, {2013, 3, 8}, 1, 1180);
  takings(95, "245", 2, {2013, 3, 8}, 2, 1050);
  auto* w = open();
  ASSERT_NE(w, nullptr);
  msgs.clear();
  click(w, "cmdBlagajna");  // kind 21
  EXPECT_EQ(msgs.texts(), QStringList{kMsgChooseKind});
  EXPECT_EQ(focusName(), "txtVidDok");
  c(w, "txtVidDok")->setText("95");
  msgs.clear();
  click(w, "cmdBlagajna");  // no listing yet
  EXPECT_EQ(msgs.texts(), QStringList{kMsgListFirst});
  list(w, "10", "95");
  settle();
  // A daily report holds no purchase value: none in its column, no total of it.
  EXPECT_EQ(w->headGrid()->model()->index(0, 2).data().toString(), "");
  EXPECT_TRUE(cyr::caption(c<QLabel>(w, "lblNabavna")).trimmed().isEmpty());
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblProdazna")), "2,230.00");
  c<QRadioButton>(w, "optUslugi")->setChecked(true);
  msgs.clear();
  click(w, "cmdBlagajna");
  EXPECT_EQ(msgs.texts(), QStringList{kMsgDone});
  EXPECT_EQ(count("dBlagajna", "blaVidDokument = 12"), 2);
  EXPECT_EQ(count("dBlagajna", "blaVidDokument = 171"), 2);
  msgs.clear();
  click(w, "cmdBlagajna");
  EXPECT_EQ(msgs.texts(), QStringList{kMsgDone});
  EXPECT_EQ(count("dBlagajna"), 4);
}

class TakingsWindowTest : public ShopRevWindowTest {
 protected:
  FrmDnevenPazar* open() { return ShopRevWindowTest::open<FrmDnevenPazar>("mnuMalProdazba", FrmDnevenPazar::kName); }
  // One report from the date box on.
  void report(FrmDnevenPazar* w, const QString& datum, const QString& tarifa, const QString& broj,
              const QString& iznos, const QString& ddv) {
    ASSERT_EQ(focusName(), "txtDatum");
    type(datum);
    ASSERT_EQ(focusName(), "txtTarifa");
    c(w, "txtTarifa")->selectAll();
    type(tarifa);
    ASSERT_EQ(focusName(), "txtOrgDokum");
    c(w, "txtOrgDokum")->selectAll();
    type(broj);
    ASSERT_EQ(focusName(), "txtIznos");
    c(w, "txtIznos")->selectAll();
    type(iznos);
    ASSERT_EQ(focusName(), "txtDDVmkd");
    c(w, "txtDDVmkd")->selectAll();
    type(ddv);
    ASSERT_EQ(focusName(), "cmdZapisi");
    click(w, "cmdZapisi");
  }
};

TEST_F(TakingsWindowTest, TwoTariffsOfOneReportThroughKeys) {
  auto* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), FrmDnevenPazar::kTitle);
  EXPECT_FALSE(c(w, "txtDatum")->isEnabled());
  EXPECT_FALSE(c<QPushButton>(w, "cmdZapisi")->isEnabled());
  go(w, "txtSifMag");
  type("");
  EXPECT_EQ(focusName(), "txtVidDok");
  EXPECT_EQ(controlValue(c(w, "txtImeMag")).toString(), "Prodavnica 10");
  type("");  // 95, no earlier reports: on to the date
  EXPECT_EQ(focusName(), "txtDatum");
  EXPECT_TRUE(w->entering());
  report(w, "05032013", "1", "dfi 12", "1180", "180");
  EXPECT_EQ(c(w, "txtDDViznos")->text(), "180.00");
  report(w, "05032013", "2", "dfi 12", "1050", "50");
  EXPECT_EQ(c(w, "txtVkProdazna")->text(), "2,230.00");
  EXPECT_EQ(c(w, "txtVkDDVmkd")->text(), "230.00");
  EXPECT_EQ(c(w, "txtStavka")->text(), "3");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matVidDok = 95 AND matBrojDok = 'DFI 12'").toInt(), 2);
  EXPECT_EQ(scalar("SELECT SUM(matTarifa) FROM dMater").toInt(), 3);
  EXPECT_EQ(w->findChild<QTableView*>("DbGrid1")->model()->rowCount(), 2);
  if (!qEnvironmentVariable("DX_SHOT").isEmpty()) w->grab().save(qEnvironmentVariable("DX_SHOT") + "/frmDnevenPazar.png");

  // A VAT that is no number is refused naming it; nothing written.
  report(w, "06032013", "1", "ISK 1", "100", "1.2.3");
  EXPECT_TRUE(msgs.texts().contains("Pogresen DDV: 1.2.3"));
  EXPECT_EQ(count("dMater"), 2);

  // Finished: back to store 10 and kind 95; a kind 41 is refused.
  click(w, "cmdIzlez");
  EXPECT_FALSE(w->entering());
  EXPECT_EQ(c(w, "txtVidDok")->text(), "95");
  EXPECT_EQ(c(w, "txtVkProdazna")->text(), "0");
  go(w, "txtVidDok");
  msgs.clear();
  c(w, "txtVidDok")->selectAll();
  type("41");
  EXPECT_EQ(msgs.texts(), QStringList{kMsgTakingsKinds});
  EXPECT_EQ(focusName(), "txtVidDok");
  // Kind 95 again finds the reports: the next line and their totals.
  c(w, "txtVidDok")->selectAll();
  type("95");
  EXPECT_EQ(c(w, "txtStavka")->text(), "3");
  EXPECT_EQ(c(w, "txtVkProdazna")->text(), "2,230.00");
  EXPECT_EQ(w->windowTitle(), "Posleden vnesen dneven pazar e od: 05-03-2013");
  // "pregled " opens the review with the focus in its store box.
  click(w, "cmdPregled");
  auto* review = findWindow<FrmPriemProdPregl>(FrmPriemProdPregl::kName);
  ASSERT_NE(review, nullptr);
  EXPECT_EQ(focusName(), "txtSifMag");
}

// The store's earlier reports taken up, then another station enters one
// more: the window shows it before the user types on (on a server as it is
// committed, on files as the window gets the focus back) and says so; the
// list, the totals of the reports and the next line are theirs as stored.
TEST_F(TakingsWindowTest, AReportEnteredElsewhereIsShown) {
  TakingsEntry e;
  e.broj = "DFI 12";
  e.datum = QDate(2013, 3, 5);
  e.procent = 18;
  e.iznos = Money::fromDouble(1180);
  e.ddv = Money::fromDouble(180);
  ASSERT_TRUE(saveTakings(bazaFirma(), rights(), e));
  auto* w = open();
  ASSERT_NE(w, nullptr);
  go(w, "txtSifMag");
  type("");
  type("");  // 95: the earlier report taken up
  EXPECT_EQ(c(w, "txtStavka")->text(), "2");
  EXPECT_EQ(c(w, "txtVkProdazna")->text(), "1,180.00");
  auto* status = w->findChild<QLabel*>("lblPromena");
  ASSERT_NE(status, nullptr);
  EXPECT_FALSE(status->isVisible());

  e.broj = "DFI 13";
  e.stavka = 2;
  e.iznos = Money::fromDouble(500);
  e.ddv = Money::fromDouble(76);
  ASSERT_TRUE(saveTakings(anotherStation(), rights(), e));
  msgs.clear();
  dxtest::changeReaches(w, dxtest::onServer());
  EXPECT_TRUE(status->isVisible());
  EXPECT_EQ(status->text(), doc::kMsgChangedElsewhere);
  EXPECT_EQ(w->findChild<QTableView*>("DbGrid1")->model()->rowCount(), 2);
  EXPECT_EQ(c(w, "txtVkProdazna")->text(), "1,680.00");
  EXPECT_EQ(c(w, "txtVkDDVmkd")->text(), "256.00");
  EXPECT_EQ(c(w, "txtStavka")->text(), "3");
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(" / ").toStdString();
}

// The server stopped between the report typed and its save: the save says
// once why, the list and the report typed stay; once the server is back the
// same save writes the report once.
TEST_F(TakingsWindowTest, AReportSavedWhileTheServerIsStoppedKeepsWhatWasTypedAndIsWrittenOnce) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  auto* w = open();
  ASSERT_NE(w, nullptr);
  go(w, "txtSifMag");
  type("");
  type("");
  report(w, "05032013", "1", "dfi 12", "1180", "180");
  ASSERT_EQ(w->findChild<QTableView*>("DbGrid1")->model()->rowCount(), 1);
  ASSERT_EQ(focusName(), "txtDatum");
  type("05032013");
  c(w, "txtTarifa")->selectAll();
  type("2");
  c(w, "txtOrgDokum")->selectAll();
  type("dfi 12");
  c(w, "txtIznos")->selectAll();
  type("1050");
  c(w, "txtDDVmkd")->selectAll();
  type("50");
  ASSERT_EQ(focusName(), "cmdZapisi");
  outage.stop();
  msgs.clear();
  click(w, "cmdZapisi");
  ASSERT_TRUE(dxtest::saidOnceOutOfReach(msgs));
  EXPECT_EQ(w->findChild<QTableView*>("DbGrid1")->model()->rowCount(), 1);
  EXPECT_EQ(c(w, "txtVkProdazna")->text(), "1,180.00");
  EXPECT_EQ(c(w, "txtIznos")->text(), "1050");
  EXPECT_EQ(c(w, "txtDDVmkd")->text(), "50");
  outage.start();
  msgs.clear();
  click(w, "cmdZapisi");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(w->findChild<QTableView*>("DbGrid1")->model()->rowCount(), 2);
  EXPECT_EQ(c(w, "txtVkProdazna")->text(), "2,230.00");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matVidDok = 95 AND matBrojDok = 'DFI 12'").toInt(), 2);
}

}  // namespace

namespace {

// The "..." buttons of both windows ask their lists; the row picked comes
// back into the code and name boxes of the window that asked.
TEST_F(ReviewWindowTest, PickersAnswerIntoTheAskingWindow) {
  struct Case {
    const char* item;
    const char* window;
    const char* button;
    const char* list;
    QString code;
    const char* codeBox;
    const char* nameBox;
    QString name;
  } cases[] = {
      {"mnuMaloPregled", FrmPriemProdPregl::kName, "cmdDel1", "frmDelobj1", "11", "txtSifMag", "txtImeMag",
       "Prodavnica 11"},
      {"mnuMaloPregled", FrmPriemProdPregl::kName, "cmdDok1", "frmViddok1", "96", "txtVidDok", "txtImeDok",
       "Dneven pazar kartici"},
      {"mnuMaloPregled", FrmPriemProdPregl::kName, "cmdDob1", "frmDelPar1", "7", "txtSifDobavuvac",
       "txtImeDobavuvac", "Dobavuvac 7"},
      {"mnuMalProdazba", FrmDnevenPazar::kName, "cmdMag1", "frmDelobj1", "11", "txtSifMag", "txtImeMag",
       "Prodavnica 11"},
      {"mnuMalProdazba", FrmDnevenPazar::kName, "cmdDok1", "frmViddok1", "96", "txtVidDok", "txtImeDok",
       "Dneven pazar kartici"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.button + std::string(" of ") + k.window);
    main->item(k.item)->trigger();
    settle();
    QWidget* w = findWindow(k.window);
    ASSERT_NE(w, nullptr);
    click(w, k.button);
    QWidget* list = findWindow(k.list);
    ASSERT_NE(list, nullptr);
    auto* g = list->findChild<QTableView*>();
    ASSERT_NE(g, nullptr);
    while (g->model()->canFetchMore({})) g->model()->fetchMore({});
    int row = -1;
    for (int r = 0; r < g->model()->rowCount() && row < 0; ++r)
      if (g->model()->index(r, 0).data().toString().trimmed() == k.code) row = r;
    ASSERT_GE(row, 0);
    g->setFocus();
    g->setCurrentIndex(g->model()->index(row, 0));
    QTest::keyClick(g, Qt::Key_Return);
    settle();
    EXPECT_EQ(c(w, k.codeBox)->text(), k.code);
    EXPECT_EQ(controlValue(c(w, k.nameBox)).toString(), k.name);
    closeWindow(w);
    settle();
  }
}

}  // namespace
