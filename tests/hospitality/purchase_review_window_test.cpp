// The review of the outlets' purchases as its user works it, opened from
// the menu: the defaults, the Enter chain and the list with its totals, a
// document shown, its prints, the copy and change windows on a posted
// document, the delete, and the pickers answering this window only.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "app/core/menu.h"
#include "app/ui/application.h"
#include "app/ui/mainwindow.h"
#include "codelists/core/orglists.h"
#include "common/core/answer_table.h"
#include "common/ui/picker.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "hospitality/ui/frmugopriempregl.h"
#include "look.h"
#include "materials/ui/doc_edit_windows.h"
#include "purchase_fixture.h"

namespace {

using namespace dx;
using namespace dx::hospitality;
using purchase_test::PurchaseTest;

class ReviewWindowTest : public PurchaseTest {
 protected:
  void SetUp() override {
    PurchaseTest::SetUp();
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (5, 'Nabavka na stoka vo ugostitelski objekt', 'UGO')");
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (20, 'Restoran Ezerski Biser - Ohrid, Kej Makedonija'), "
        "(21, 'Kafana'), (1, 'Magacin')");
    sql("DELETE FROM dDobkup WHERE dobKluc = 1");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1, dobMesto, dobAdresa, dobDanBroj) VALUES "
        "(1, 'Ugostitel DOO', 'Ohrid', 'Kej 5', '4020000000007'), "
        "(201, 'Trgovsko drustvo za promet na pijalaci i prehranbeni proizvodi DOOEL', '', '', '')");
    for (int i = 1; i <= 3; ++i)
      sql("INSERT INTO dArtikal (artKluc, artOpis, artTarifa, artGrupa, artEdm) VALUES (?, ?, 1, 1, 'kom')",
          {"A" + QString::number(i), "Vino crveno Vranec Special Selection 0,75 l " + QString::number(i)});
    firma().RabotenDatum = QDate(2013, 12, 31);
    report::setReportSinkForTests([this](const report::ReportRun& r) { runs.push_back(r); });
    main = std::make_unique<app::MainWindow>();
    app::installShell(main.get());
  }
  void TearDown() override {
    report::setReportSinkForTests({});
    closeAllWindows();
    main.reset();
    app::setDispatchHost({});
    PurchaseTest::TearDown();
  }
  FrmUgoPriemPregl* open() {
    main->item("mnuUgoPriemPregl")->trigger();
    settle();
    auto* w = findWindow<FrmUgoPriemPregl>(FrmUgoPriemPregl::kName);
    if (w) {
      w->activateWindow();
      settle();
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
  static QString focusName() {
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QString();
  }
  static void type(const QString& text) {
    QWidget* f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr);
    QTest::keyClicks(f, text);
    QTest::keyClick(f, Qt::Key_Return);
    settle();
  }
  static void click(QWidget* w, const char* button) {
    auto* b = c<QPushButton>(w, button);
    ASSERT_TRUE(b->isEnabled()) << button;
    b->click();
    settle();
  }
  static void post(const PurchaseHead& h) {
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalKonto, nalDatum) VALUES ('UGO', ?, 1, '22000', ?)",
        {outletJournalNumber(h.magacin, h.brojDok), value::dateToDb(h.datum)});
  }
  // Every filter box typed, Enter box to box, ending on "prika`i".
  void list(FrmUgoPriemPregl* w, const QString& supplier = "") {
    c(w, "txtSifMag")->setFocus(Qt::TabFocusReason);
    settle();
    c(w, "txtSifMag")->selectAll();
    type("20");
    EXPECT_EQ(focusName(), "txtVidDok");
    c(w, "txtVidDok")->selectAll();
    type("5");
    EXPECT_EQ(focusName(), "txtSifDobavuvac");
    c(w, "txtSifDobavuvac")->selectAll();
    type(supplier);
    EXPECT_EQ(focusName(), "txtDatPoc");
    type("");
    EXPECT_EQ(focusName(), "txtDatZav");
    type("");
    EXPECT_EQ(focusName(), "txtGrupa1");
    type("");
    EXPECT_EQ(focusName(), "txtGrupa2");
    type("");
    EXPECT_EQ(focusName(), "cmdPrikazi");
    click(w, "cmdPrikazi");
  }
  void showFirst(FrmUgoPriemPregl* w) {
    w->headGrid()->setFocus();
    w->headGrid()->setCurrentIndex(w->headGrid()->model()->index(0, 0));
    QTest::keyClick(w->headGrid(), Qt::Key_Return);
    settle();
  }

  std::unique_ptr<app::MainWindow> main;
  std::vector<report::ReportRun> runs;
};

TEST_F(ReviewWindowTest, ListShowPrintAndDelete) {
  PurchaseHead h = head();
  put(h, {{1, 2, 1234567.5, 222222.15, 5, 1}, {2, 3, 10.555, 0.53}, {1, 1, 7, 1.26}});
  putCosts(h, {{10, 1.8, 1}});
  PurchaseHead h2 = head(5, "00002/13");
  h2.partner = 201;
  h2.orgDokum = "FAKTURA-2013-000123456";
  put(h2, {{1, 1, 50, 9}});

  setLevel(0);
  main->item("mnuUgoPriemPregl")->trigger();
  settle();
  EXPECT_EQ(findWindow(FrmUgoPriemPregl::kName), nullptr);
  EXPECT_TRUE(msgs.texts().contains(kMsgNoAccess));
  setLevel(4);
  auto* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Pregled na Nabavki vo Ugostitelstvo");
  const std::pair<const char*, const char*> defaults[] = {{"txtSifMag", "20"},      {"txtVidDok", "5"},
                                                          {"txtSifDobavuvac", "99999"}, {"txtGrupa1", "0"},
                                                          {"txtGrupa2", "9999"},    {"txtDatPoc", "01-01-2013"},
                                                          {"txtDatZav", "31-12-2013"}};
  for (const auto& [n, v] : defaults) EXPECT_EQ(c(w, n)->text(), v) << n;
  EXPECT_EQ(controlValue(c(w, "txtImeDobavuvac")).toString(), "site del.partneri");
  for (const char* n : {"cmdPecati", "cmdPecPriemnica", "cmdBrisi", "cmdPromena", "cmdKopiraj"})
    EXPECT_FALSE(c<QPushButton>(w, n)->isEnabled()) << n;
  EXPECT_TRUE(c<QPushButton>(w, "cmdPLT")->isEnabled());
  EXPECT_FALSE(c<QLabel>(w, "lblFakt")->isVisible());
  EXPECT_EQ(w->headGrid()->model()->rowCount(), 0);
  dxtest::shoot(w, "frmUgoPriemPregl-opening");

  list(w);
  EXPECT_EQ(w->totals().count, 2);
  EXPECT_EQ(controlValue(c(w, "txtImeDobavuvac")).toString(), "site dobavuva~i");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblGlava")),
            "za da prika`ete nekoj dokument kliknete 2 pati na nego         vkupno selektirani dokumenti: 2");
  // 2 x 1,234,567.50 + 3 x 10.555 (31.67) + 7 + 50; VAT 444,444.30 + 1.59 + 1.26 + 9.
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblFakt")), "2,469,223.67");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblZavTros")), "12.00");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblDDV")), "444,456.15");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblNabavna")), "2,913,691.82");
  EXPECT_TRUE(c<QPushButton>(w, "cmdPecati")->isEnabled());
  settle();
  dxtest::expectTotalsUnderColumns(w, w->headGrid(),
                                   {{"lblFakt", 2}, {"lblZavTros", 3}, {"lblBezDDV", 4}, {"lblDDV", 5}, {"lblNabavna", 6}});

  showFirst(w);
  EXPECT_EQ(w->shownNumber(), "00001/13");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblStavki")), "prika`an e dokumentot: 20 / 5 - 00001/13");
  EXPECT_EQ(w->linesGrid()->model()->rowCount(), 3);
  for (const char* n : {"cmdPecPriemnica", "cmdBrisi", "cmdPromena", "cmdKopiraj"})
    EXPECT_TRUE(c<QPushButton>(w, n)->isEnabled()) << n;
  dxtest::shoot(w, "frmUgoPriemPregl");

  // The prints: the list, the note (the mark 1 from then on), the PLT.
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs.back().templateFile, kTemplateList);
  EXPECT_EQ(runs.back().rows().size(), 2u);
  click(w, "cmdPLT");
  EXPECT_EQ(runs.back().templateFile, kTemplatePlt);
  EXPECT_EQ(runs.back().rows().size(), 3u);
  click(w, "cmdPecPriemnica");
  EXPECT_EQ(runs.back().templateFile, kTemplateNote);
  EXPECT_EQ(runs.back().rows().size(), 3u);
  EXPECT_EQ(scalar(bazaNaslov(), "SELECT Broj4 FROM Naslov").toInt(), 1);
  EXPECT_EQ(scalar(bazaNaslov(), "SELECT Tekst7 FROM Naslov").toString(), "00001/13");
  dxtest::shoot(w, "frmUgoPriemPregl-prints", runs);

  // A posted document: delete, change and copy refused, nothing written.
  post(h);
  msgs.clear();
  msgs.answers = {MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.texts().value(0), "Dali sakate da go izbrisete prikazaniot dokument  20/5-'00001/13' ?");
  EXPECT_EQ(msgs.texts().value(1), postedMessage());
  EXPECT_EQ(count("dMater"), 4);
  EXPECT_FALSE(c<QPushButton>(w, "cmdBrisi")->isEnabled());
  showFirst(w);
  click(w, "cmdPromena");
  auto* change = findWindow<materials::FrmPromeni>(materials::FrmPromeni::kName);
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(change->windowTitle(), "Promena na dokumentot: 20/5-'00001/13'");
  EXPECT_EQ(c(change, "txtOrgDok")->text(), "F-77");
  msgs.clear();
  msgs.answers = {MsgAnswer::Yes};
  EXPECT_FALSE(change->promeni());
  EXPECT_TRUE(msgs.texts().contains(postedMessage()));
  change->close();
  settle();
  click(w, "cmdKopiraj");
  auto* copy = findWindow<materials::FrmKopiraj>(materials::FrmKopiraj::kName);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(c(copy, "txtBrojDok")->text(), "00001/13");
  // It writes under the outlets' rights and posted test, not the receipts'.
  EXPECT_EQ(copy->source().area, &kPurchaseRights);
  EXPECT_EQ(copy->windowTitle(), "Kopiranje na dokumentot: 20/5-'00001/13'");
  c(copy, "txtSifMag")->setText("21");
  msgs.clear();
  msgs.answers = {MsgAnswer::Yes};
  EXPECT_FALSE(copy->kopiraj());
  EXPECT_TRUE(msgs.texts().contains(postedMessage())) << msgs.texts().join("|").toStdString();
  EXPECT_EQ(count("dMater"), 4);
  copy->close();
  settle();

  // The unposted document 2 goes with the question answered Yes; its
  // recomputed list holds document 1 alone.
  sql("DELETE FROM dNalog");
  w->headGrid()->setCurrentIndex(w->headGrid()->model()->index(1, 0));
  w->prikaziDokument();
  EXPECT_EQ(w->shownNumber(), "00002/13");
  msgs.clear();
  msgs.answers = {MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(count("dMater"), 3);
  EXPECT_EQ(w->totals().count, 1);
  EXPECT_TRUE(c<QPushButton>(w, "cmdPecati")->isEnabled());
  EXPECT_FALSE(c<QPushButton>(w, "cmdKopiraj")->isEnabled());
}

TEST_F(ReviewWindowTest, PickersAnswerThisWindowOnly) {
  auto* w = open();
  ASSERT_NE(w, nullptr);
  showWindow("frmPriemPreglMat");
  settle();
  QWidget* other = findWindow("frmPriemPreglMat");
  ASSERT_NE(other, nullptr);
  const QString otherStore = other->findChild<QLineEdit*>("txtSifMag")->text();
  click(w, "cmdDel1");
  QWidget* list = findWindow("frmDelobj1");
  ASSERT_NE(list, nullptr);
  VratiIzbor(codelists::delobjAnswers(), PickRow(QVariantMap{{"delKluc", 21}, {"delIme", "Kafana"}}), true, list);
  settle();
  EXPECT_EQ(c(w, "txtSifMag")->text(), "21");
  EXPECT_EQ(controlValue(c(w, "txtImeMag")).toString(), "Kafana");
  EXPECT_EQ(other->findChild<QLineEdit*>("txtSifMag")->text(), otherStore);
  EXPECT_EQ(firma().caller(Caller::PriemPreglMat), 0);
  // The second group box asks with 2.
  click(w, "cmdGrupa2");
  EXPECT_EQ(firma().caller(Caller::PriemPreglMat), 2);
}

}  // namespace
