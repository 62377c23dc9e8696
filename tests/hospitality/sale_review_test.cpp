// The review of outlet sales as a user drives it from the menu: the list of
// a store and kind with its totals under their columns, the lines of a
// picked sale, a list of the consumption rows, the list's print with its
// figures, and the delete of a sale with its produced and consumption rows,
// refused when posted or locked.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "app/ui/application.h"
#include "app/ui/mainwindow.h"
#include "common/core/messages.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/report/report_output.h"
#include "common/ui/windows.h"
#include "drive.h"
#include "hospitality/core/sale_posting.h"
#include "hospitality/ui/frmugoprodazbapregl.h"
#include "look.h"
#include "materials/ui/doc_edit_windows.h"
#include "materials/ui/form_kit.h"
#include "sale_fixture.h"

namespace sale_review_test {

using namespace dx;
using namespace dx::hospitality;

class SaleReviewTest : public sale_fixture::SaleTest {
 protected:
  void SetUp() override {
    SaleTest::SetUp();
    report::setReportSinkForTests([this](const report::ReportRun& r) { runs.push_back(r); });
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (22, 'Kafule Centar')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (47, 'Smetki', 'SM'), (65, 'Normativ', 'NOR')");
    // Two sales of the outlet and one of another month outside the period.
    const SaleHead a = saleHead(47, "20001/47"), b = saleHead(47, "20002/47");
    EXPECT_TRUE(save(a, "1005", 2, 118).isOk());  // cost 9.25 a portion
    EXPECT_TRUE(save(a, "2010", 1, 80).isOk());   // cost 5
    EXPECT_TRUE(save(b, "2010", 1, 79.99).isOk());
    main = std::make_unique<app::MainWindow>();
    app::installShell(main.get());
  }
  void TearDown() override {
    closeAllWindows();
    main.reset();
    report::setReportSinkForTests({});
    SaleTest::TearDown();
  }
  static QString caption(QWidget* w, const char* n) { return cyr::caption(dxtest::child<QWidget>(w, n)); }
  static void click(QWidget* w, const char* n) {
    dxtest::child<QPushButton>(w, n)->click();
    dxtest::settle();
  }
  FrmUgoProdazbaPregl* open() {
    main->item("mnuUgoProdazbaPregl")->trigger();
    dxtest::settle();
    auto* w = qobject_cast<FrmUgoProdazbaPregl*>(findWindow(FrmUgoProdazbaPregl::kName));
    EXPECT_NE(w, nullptr);
    return w;
  }
  void list(FrmUgoProdazbaPregl* w, const QString& store, const QString& kind) {
    dxtest::child(w, "txtSifMag")->setText(store);
    dxtest::child(w, "txtVidDok")->setText(kind);
    dxtest::child(w, "txtDatPoc")->setText("01-03-2013");
    dxtest::child(w, "txtDatZav")->setText("31-03-2013");
    w->prikazi();
  }
  std::unique_ptr<app::MainWindow> main;
  std::vector<report::ReportRun> runs;
  ScopedRecordingMessages msgs;
};

TEST_F(SaleReviewTest, ListsTotalsLinesAndPrint) {
  FrmUgoProdazbaPregl* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Pregled na Prodazba od Ugostitelstvo");
  EXPECT_EQ(dxtest::child(w, "txtSifMag")->text(), "20");
  EXPECT_EQ(dxtest::child(w, "txtVidDok")->text(), "47");
  for (const char* b : {"cmdPecati", "cmdBrisi", "cmdPromena", "cmdKopiraj"})
    EXPECT_FALSE(dxtest::child<QPushButton>(w, b)->isEnabled()) << b;

  list(w, "22", "47");
  EXPECT_EQ(w->totals().count, 2);
  // 236 + 80 + 79.99 with VAT; their VAT 36 + 12.2034 + 12.2019; cost 18.50 + 5 + 5.
  EXPECT_EQ(caption(w, "lblProdazna"), "395.99");
  EXPECT_EQ(caption(w, "lblDDV"), "60.40");
  EXPECT_EQ(caption(w, "lblBezDDV"), "335.59");
  EXPECT_EQ(caption(w, "lblNabavna"), "28.50");
  EXPECT_EQ(caption(w, "lblRazlika"), "307.09");
  EXPECT_TRUE(caption(w, "lblGlava").endsWith("vkupno selektirani dokumenti: 2"));
  EXPECT_EQ(materials::kit::text(dxtest::child(w, "txtImeMag")), "Kafule Centar");
  dxtest::expectTotalsUnderColumns(w, w->headGrid(),
                                   {{"lblNabavna", 5}, {"lblBezDDV", 6}, {"lblDDV", 7}, {"lblProdazna", 8},
                                    {"lblRazlika", 9}});
  EXPECT_TRUE(dxtest::child<QPushButton>(w, "cmdPecati")->isEnabled());

  w->headGrid()->setCurrentIndex(w->headGrid()->model()->index(0, 0));
  w->prikaziDokument();
  EXPECT_EQ(w->shownNumber(), "20001/47");
  EXPECT_EQ(dxtest::child<QTableView>(w, "DbGrid2")->model()->rowCount(), 2);
  EXPECT_EQ(dxtest::child(w, "txtSifPartner")->text(), "500");
  EXPECT_TRUE(dxtest::child<QPushButton>(w, "cmdBrisi")->isEnabled());

  // The print: the lines of both sales, grouped, adding up to the window's totals.
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, FrmUgoProdazbaPregl::kTemplateList);
  ASSERT_EQ(runs[0].rows().size(), 3u);
  QStringList totals;
  for (const report::Band& b : runs[0].report->bands)
    if (b.kind == report::Band::Totals) totals = b.cells;
  // Purchase value, without VAT, VAT, with VAT, margin: as the window shows them.
  for (const char* t : {"28.50", "335.59", "60.40", "395.99", "307.09"})
    EXPECT_TRUE(totals.contains(t)) << t << " in " << totals.join("|").toStdString();
  // The notes of the shown sale: its sale rows, the dishes charged (35),
  // the ingredients discharged (65), and the PLT form of the listed kind.
  for (const char* b : {"cmdFaktura", "cmdIspratnica", "cmdZadolz", "cmdPLT"}) click(w, b);
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[1].rows().size(), 2u);
  EXPECT_EQ(runs[2].rows().size(), 2u);
  EXPECT_EQ(runs[3].rows().size(), 4u);
  EXPECT_EQ(runs[4].rows().size(), 2u);
  dxtest::shoot(w, "frmUgoProdazbaPregl", runs);

  // Groups outside the range list nothing; the totals go.
  dxtest::child(w, "txtGrupa1")->setText("7");
  w->prikazi();
  EXPECT_EQ(w->totals().count, 0);
  EXPECT_FALSE(w->findChild<QWidget*>("lblProdazna")->isVisibleTo(w));

  // The consumption rows: no sale value, yet their lines open.
  dxtest::child(w, "txtGrupa1")->setText("1");
  list(w, "22", "65");
  EXPECT_EQ(w->totals().count, 2);
  EXPECT_TRUE(w->totals().prodazna.isZero());
  EXPECT_FALSE(w->findChild<QWidget*>("lblProdazna")->isVisibleTo(w));
  w->headGrid()->setCurrentIndex(w->headGrid()->model()->index(0, 0));
  w->prikaziDokument();
  EXPECT_EQ(dxtest::child<QTableView>(w, "DbGrid2")->model()->rowCount(), 4);
}

TEST_F(SaleReviewTest, DeleteTakesTheProducedAndConsumptionRowsAlong) {
  FrmUgoProdazbaPregl* w = open();
  ASSERT_NE(w, nullptr);
  list(w, "22", "47");
  w->headGrid()->setCurrentIndex(w->headGrid()->model()->index(1, 0));
  w->prikaziDokument();
  ASSERT_EQ(w->shownNumber(), "20002/47");

  // Locked, then posted: refused, nothing gone.
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
  msgs.answers = {MsgAnswer::Yes};
  w->brisi();
  EXPECT_EQ(rows("20002/47").size(), 3);
  sql("DELETE FROM dZabrana");
  ASSERT_TRUE(postSale(bazaFirma(), firma().DozvoliKorisnik, saleHead(47, "20002/47")).isOk());
  w->headGrid()->setCurrentIndex(w->headGrid()->model()->index(1, 0));
  w->prikaziDokument();
  msgs.answers = {MsgAnswer::Yes};
  w->brisi();
  EXPECT_EQ(rows("20002/47").size(), 3);
  EXPECT_EQ(msgs.shown.back().text.left(20), QString("Dokumentot e VEKE PROKNIZEN vo DIZIVEVAZTO !!!").left(20));
  // The change window writes a sale under the sales' rights and posted test:
  // the posted sale is refused.
  w->headGrid()->setCurrentIndex(w->headGrid()->model()->index(1, 0));
  w->prikaziDokument();
  click(w, "cmdPromena");
  auto* change = qobject_cast<materials::FrmPromeni*>(findWindow(materials::FrmPromeni::kName));
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(change->document().area, &kSaleRights);
  msgs.clear();
  msgs.answers = {MsgAnswer::Yes};
  EXPECT_FALSE(change->promeni());
  EXPECT_TRUE(msgs.texts().contains(postedMessage())) << msgs.texts().join("|").toStdString();
  change->close();
  dxtest::settle();

  // The other: asked, then gone with its 35 and 65 rows.
  w->headGrid()->setCurrentIndex(w->headGrid()->model()->index(0, 0));
  w->prikaziDokument();
  ASSERT_EQ(w->shownNumber(), "20001/47");
  msgs.answers = {MsgAnswer::No};
  w->brisi();
  EXPECT_EQ(rows("20001/47").size(), 8);
  EXPECT_FALSE(dxtest::child<QPushButton>(w, "cmdBrisi")->isEnabled());
  w->prikaziDokument();
  msgs.answers = {MsgAnswer::Yes};
  w->brisi();
  bool asked = false;
  for (const auto& m : msgs.shown) asked |= m.text == "Dali sakate da go izbrisete prikazaniot dokument  22/47-'20001/47' ?";
  EXPECT_TRUE(asked);
  EXPECT_TRUE(rows("20001/47").isEmpty());
  EXPECT_EQ(w->totals().count, 1);
}

}  // namespace sale_review_test
