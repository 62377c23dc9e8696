// The transfer review as its user works it: opened from the menu, a list
// with its count and total, a document's lines, a posted one refused, a
// delete taking both sides, both prints.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "app/ui/mainwindow.h"
#include "common/ui/report/report_render.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "materials/core/transfer.h"
#include "materials/ui/frmprenospregl.h"
#include "materials_fixture.h"

namespace {

using namespace dx;
using namespace dx::materials;

class TransferReviewWindowTest : public materials_test::MaterialsWindowTest {
 protected:
  void SetUp() override {
    MaterialsWindowTest::SetUp();
    withMainWindow();
    withStandIns();
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (3, 'Gotovi proizvodi')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (45, 'Prenos izlez', 'PR'), (5, 'Prenos priem', 'PR')");
    firma().DozvoliKorisnik.levels.fill(4);
    auto r = line(1, "R1", 1, "A1", 100, 10);
    put(r);
    for (const char* broj : {"10001/13", "10002/13"})
      for (const char* art : {"A1", "A1"}) {
        TransferLine t;
        t.giving = 1;
        t.receiving = 3;
        t.broj = broj;
        t.datum = QDate(2013, 3, 10);
        t.artikal = art;
        t.kolicina = 2;
        ASSERT_TRUE(saveTransferLine(bazaFirma(), rights(), t, false, QDate(2013, 3, 10), {}).isOk());
      }
  }
  FrmPrenosPregl* open() {
    main->item("mnuPrenosPRegl")->trigger();
    settle();
    auto* w = findWindow<FrmPrenosPregl>(FrmPrenosPregl::kName);
    EXPECT_NE(w, nullptr);
    c(w, "txtDatPoc")->setText("01-01-2013");
    c(w, "txtDatZav")->setText("31-12-2013");
    return w;
  }
  static qint64 rows(const char* where) {
    return scalar(QString("SELECT COUNT(*) FROM dMater WHERE %1").arg(where)).toLongLong();
  }
};

TEST_F(TransferReviewWindowTest, ListShowDeleteAndPrint) {
  auto* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(c<QPushButton>(w, "cmdPecati")->isEnabled());
  EXPECT_EQ(c(w, "txtVidDok")->text(), "45");
  w->prikazi();
  EXPECT_EQ(w->totals().count, 2);
  EXPECT_EQ(w->totals().total, Money::fromDouble(80));
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblNabavna")), "80.00");
  EXPECT_TRUE(c<QPushButton>(w, "cmdPecati")->isEnabled());
  EXPECT_FALSE(c<QPushButton>(w, "cmdBrisi")->isEnabled());

  w->headGrid()->setCurrentIndex(w->headGrid()->model()->index(1, 0));
  w->prikaziDokument();
  EXPECT_EQ(w->shownNumber(), "10002/13");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblStavki")), "prika`an e dokumentot: 1 / 45 - 10002/13");

  // Both prints: the note of the shown document, then the list.
  click(w, "cmdPecPriemnica");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs.back().rows().size(), 2u);
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs.back().rows().size(), 4u);
  if (qEnvironmentVariableIsSet("DX_SHOT")) {
    w->grab().save(qEnvironmentVariable("DX_SHOT") + "/pregled.png");
    for (size_t i = 0; i < runs.size(); ++i)
      report::renderToPdf(*runs[i].report, qEnvironmentVariable("DX_SHOT") + QString("/pregled-%1.pdf").arg(i));
  }

  // A posted note is refused; then the delete takes both sides.
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES ('PREN', 10002, 1)");
  msgs.clear();
  msgs.answers = {MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.texts().value(0), "Dali sakate da go izbrisete prikazaniot dokument  1/45-'10002/13' ?");
  EXPECT_TRUE(msgs.texts().contains(postedMessage()));
  EXPECT_EQ(rows("matBrojDok = '10002/13'"), 4);
  EXPECT_FALSE(c<QPushButton>(w, "cmdBrisi")->isEnabled());
  sql("DELETE FROM dNalog");
  w->headGrid()->setCurrentIndex(w->headGrid()->model()->index(1, 0));
  w->prikaziDokument();
  msgs.answers = {MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(rows("matBrojDok = '10002/13'"), 0);
  EXPECT_EQ(w->totals().count, 1);
  EXPECT_FALSE(c<QPushButton>(w, "cmdPecPriemnica")->isEnabled());

  // The receiving side, reviewed under store 3 and kind 5.
  c(w, "txtSifMag")->setText("3");
  c(w, "txtVidDok")->setText("5");
  w->prikazi();
  EXPECT_EQ(w->totals().count, 1);
  // A store missing from the list is told and lists nothing.
  c(w, "txtSifMag")->setText("8");
  msgs.clear();
  w->prikazi();
  EXPECT_EQ(msgs.texts(), QStringList({kMsgNoSuchStore}));
  EXPECT_EQ(w->totals().count, 0);
  EXPECT_FALSE(c<QLabel>(w, "lblNabavna")->isVisible());
}

}  // namespace

// The delete and the lines name the document as it was listed and picked:
// boxes typed over since (another kind, another store) change neither.
TEST_F(TransferReviewWindowTest, DeleteTakesTheDocumentAsListed) {
  auto* w = open();
  ASSERT_NE(w, nullptr);
  w->prikazi();
  w->headGrid()->setCurrentIndex(w->headGrid()->model()->index(0, 0));
  c(w, "txtVidDok")->setText("5");
  c(w, "txtSifMag")->setText("3");
  w->prikaziDokument();
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblStavki")), "prika`an e dokumentot: 1 / 45 - 10001/13");
  EXPECT_EQ(w->linesGrid()->model()->rowCount(), 2);
  msgs.clear();
  msgs.answers = {MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.texts().value(0), "Dali sakate da go izbrisete prikazaniot dokument  1/45-'10001/13' ?");
  EXPECT_EQ(rows("matBrojDok = '10001/13'"), 0);
  EXPECT_EQ(rows("matBrojDok = '10002/13'"), 4);
  EXPECT_FALSE(c<QPushButton>(w, "cmdPecPriemnica")->isEnabled());
}
