// The review window driven as the storekeeper drives it: search, totals,
// a document shown line by line and deleted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include "drive.h"
#include "look.h"
#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/session.h"
#include "common/core/report/launch.h"
#include "common/core/value.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "testenv.h"
#include "warehouse/ui/frmfaktpregled.h"
#include "warehouse/ui/warehouse_windows.h"
#include "warehouse/ui/whole_document_windows.h"

using namespace dx;
using namespace dx::warehouse;

namespace {

class ReviewWindowTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "proba"));
    registerWarehouseWindows();
    firma().AktivnaGodina = 2013;
    firma().RabotenDatum = QDate(2013, 12, 31);
    RightsRow& r = firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[rightsFieldIndex("dozFakturiMag")] = 4;
    r.levels[rightsFieldIndex("dozPriemMag")] = 4;
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (5, 'Kupuvac 5')");
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin 1')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis) VALUES (41, 'Faktura'), (1, 'Priem')");
    sql("INSERT INTO dArtikal (artKluc, artOpis) VALUES ('A1', 'Artikal 1')");
  }
  void TearDown() override {
    closeAllWindows();
    QApplication::processEvents();
    DxTest::TearDown();
  }
  static void sql(const QString& text, const QVariantList& v = {}) {
    QSqlQuery q = exec(bazaFirma(), text, v);
    EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
  }
  static void put(const QString& broj, int stavka, double kol, double prodazna, double danok) {
    sql("INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka, magDatum, magDospeva, magPartner, "
        "magArtikal, magKolicina, magProdazna, magDanok, magPatnik, magProfCentar, magZabeleska) "
        "VALUES (1, 41, ?, ?, ?, ?, 5, 'A1', ?, ?, ?, 0, ' ', 'z')",
        {broj, stavka, value::dateToDb(QDate(2013, 3, 1)), value::dateToDb(QDate(2013, 3, 31)), kol, Money::fromDouble(prodazna).toDb(),
         Money::fromDouble(danok).toDb()});
  }
  template <class W = QWidget>
  static W* c(QWidget* w, const char* n) {
    return w->findChild<W*>(n);
  }
  // An invoice of two lines, shown in the review, and its change window
  // opened by the review's button.
  static FrmPromeniMag* changeOfTwoLines() {
    put("00001/13", 1, 2, 100, 18);
    put("00001/13", 2, 1, 50, 9);
    auto* w = showWindow<FrmFaktPregled>(FrmFaktPregled::kName);
    w->prikazi();
    w->prikaziDokument();
    c<QPushButton>(w, "cmdPromena")->click();
    return findWindow<FrmPromeniMag>(FrmPromeniMag::kName);
  }
};

TEST_F(ReviewWindowTest, SearchTotalsShowAndDelete) {
  put("00001/13", 1, 2, 100, 18);
  put("00001/13", 2, 1, 50, 9);
  put("00002/13", 1, 1, 10, 1.8);
  auto* w = showWindow<FrmFaktPregled>(FrmFaktPregled::kName);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(c<QLineEdit>(w, "txtDatPoc")->text(), "01-01-2013");
  EXPECT_EQ(c<QLineEdit>(w, "txtVidDok")->text(), "41");
  EXPECT_FALSE(c<QPushButton>(w, "cmdBrisi")->isEnabled());
  EXPECT_FALSE(c<QLabel>(w, "lblProdazna")->isVisible());

  w->prikazi();
  EXPECT_EQ(w->totals().count, 2);
  EXPECT_EQ(c<QLabel>(w, "lblProdazna")->text(), "306.80");
  dxtest::expectTotalsUnderColumns(w, w->headGrid(), {{"lblBezDDV", 12}, {"lblDDV", 13}, {"lblProdazna", 14}});
  dxtest::shoot(w, "frmFaktPregled-totals");
  EXPECT_EQ(c<QLabel>(w, "lblGlava")->text(), cyr::toDisplay(reviewCaption(2)));
  EXPECT_EQ(w->headGrid()->model()->rowCount(), 2);

  w->prikaziDokument();
  EXPECT_EQ(w->shownNumber(), "00001/13");
  EXPECT_TRUE(c<QPushButton>(w, "cmdFaktura")->isEnabled());
  EXPECT_EQ(c<QTableView>(w, "DbGrid2")->model()->rowCount(), 2);
  EXPECT_EQ(c<QLabel>(w, "lblStavki")->text(), cyr::toDisplay("prika`an e dokumentot: 1 / 41 - 00001/13"));

  msgs.answers = {MsgAnswer::No};
  c<QPushButton>(w, "cmdBrisi")->click();
  EXPECT_EQ(msgs.lastText(), "Dali sakate da go izbrisete prikazaniot dokument  1/41-'00001/13' ?");
  EXPECT_EQ(scalar(bazaFirma(), "SELECT COUNT(*) FROM dMagac").toInt(), 3);
  EXPECT_FALSE(c<QPushButton>(w, "cmdBrisi")->isEnabled());

  w->prikaziDokument();
  msgs.answers = {MsgAnswer::Yes};
  c<QPushButton>(w, "cmdBrisi")->click();
  EXPECT_EQ(scalar(bazaFirma(), "SELECT COUNT(*) FROM dMagac").toInt(), 1);
  EXPECT_EQ(w->totals().count, 1);
}

TEST_F(ReviewWindowTest, CopyAndChangeTakeTheCurrentRow) {
  put("00001/13", 1, 2, 100, 18);
  put("00001/13", 2, 1, 50, 9);
  auto* w = showWindow<FrmFaktPregled>(FrmFaktPregled::kName);
  w->prikazi();
  w->prikaziDokument();

  c<QPushButton>(w, "cmdKopiraj")->click();
  auto* k = findWindow<FrmKopirajMag>(FrmKopirajMag::kName);
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->windowTitle(), "Kopiranje na dokumentot: 1/41-'00001/13'");
  EXPECT_EQ(c<QLineEdit>(k, "txtSifDob")->text(), "5");
  EXPECT_EQ(c<QLineEdit>(k, "txtDatDok")->text(), "01-03-2013");
  msgs.clear();
  EXPECT_EQ(c<QLineEdit>(k, "txtVidDok")->text(), "41");  // the document's own kind
  EXPECT_FALSE(k->kopiraj());  // the same number in the same warehouse and kind
  EXPECT_EQ(msgs.texts().last(), kMsgCopyFailed);
  // The reason under the refusal's title; the closing box under none of it.
  ASSERT_GE(msgs.shown.size(), 2u);
  const auto& reason = msgs.shown[msgs.shown.size() - 2];
  const auto& closing = msgs.shown.back();
  EXPECT_EQ(reason.title, kTitleNumberTaken);
  EXPECT_NE(closing.title, kTitleNumberTaken);
  EXPECT_EQ(closing.icon, MsgIcon::Information);
  c<QLineEdit>(k, "txtVidDok")->setText("1");
  c<QLineEdit>(k, "txtBrojDok")->setText("00009/13");
  msgs.clear();
  msgs.answers = {MsgAnswer::Yes};
  EXPECT_TRUE(k->kopiraj());
  EXPECT_EQ(msgs.texts().value(0), copyQuestion({1, 41, "00001/13"}));
  EXPECT_EQ(scalar(bazaFirma(), "SELECT COUNT(*) FROM dMagac WHERE magVidDok = 1").toInt(), 2);
  QApplication::processEvents();

  c<QPushButton>(w, "cmdPromena")->click();
  auto* p = findWindow<FrmPromeniMag>(FrmPromeniMag::kName);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->windowTitle(), "Promena na dokumentot: 1/41-'00001/13'");
  c<QLineEdit>(p, "txtDatDok")->setText("15-03-2013");
  c<QLineEdit>(p, "txtOrgDokum")->setText("F-77");
  msgs.answers = {MsgAnswer::Yes};
  EXPECT_TRUE(p->promeni()) << msgs.texts().join(" | ").toStdString();
  EXPECT_EQ(scalar(bazaFirma(),
                   "SELECT COUNT(*) FROM dMagac WHERE magVidDok = 41 AND magOrgDokum = 'F-77' AND magZabeleska = 'z' "
                   "AND magDatum = ?",
                   {value::dateToDb(QDate(2013, 3, 15))})
                .toInt(),
            2);
}

// The change window reads its document again as it comes back (on a
// server as the notice comes): the note another station wrote shows as its
// carrier and vehicle, and a change of the date alone keeps that note as
// it was written.
TEST_F(ReviewWindowTest, ChangeWindowShowsTheHeadAsStoredAndKeepsAnUntouchedNote) {
  auto* p = changeOfTwoLines();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(c<QLineEdit>(p, "txtPrevoznik")->text(), "z");
  exec(anotherStation(), "UPDATE dMagac SET magZabeleska = 'napomena od drug'");
  dxtest::changeReaches(p, dxtest::onServer());
  EXPECT_EQ(c<QLineEdit>(p, "txtPrevoznik")->text(), "napomena od drug");
  EXPECT_TRUE(c<QLabel>(p, "lblPromena")->isVisible());
  c<QLineEdit>(p, "txtDatDok")->setText("10-03-2013");
  msgs.answers = {MsgAnswer::Yes};
  EXPECT_TRUE(p->promeni()) << msgs.texts().join(" | ").toStdString();
  EXPECT_EQ(dxtest::rows(bazaFirma(), "SELECT DISTINCT magZabeleska FROM dMagac"), QStringList{"napomena od drug"});
  EXPECT_EQ(scalar(bazaFirma(), "SELECT COUNT(*) FROM dMagac WHERE magDatum = ?", {value::dateToDb(QDate(2013, 3, 10))})
                .toInt(),
            2);
}

// Another station changes the document while the change window stays in
// front (on files nothing tells the window until it comes back): the change
// pressed then is refused with the kit's message, nothing of it written,
// and the window shows the document as stored.  A line removed counts as a
// change though the first line's head is the same.
TEST_F(ReviewWindowTest, ChangeOverAnotherStationsChangeIsRefusedAndReadAgain) {
  struct Case {
    const char* statement;
    const char* orgDokum;  // shown after the refusal
    int lines;
  };
  for (const Case& k : {Case{"UPDATE dMagac SET magOrgDokum = 'OD DRUG'", "OD DRUG", 2},
                        Case{"DELETE FROM dMagac WHERE magStavka = 2", "", 1}}) {
    SCOPED_TRACE(k.statement);
    sql("DELETE FROM dMagac");
    auto* p = changeOfTwoLines();
    ASSERT_NE(p, nullptr);

    exec(anotherStation(), k.statement);
    c<QLineEdit>(p, "txtDatDok")->setText("10-03-2013");
    c<QLineEdit>(p, "txtOrgDokum")->setText("MOE");
    msgs.clear();
    msgs.answers = {MsgAnswer::Yes};
    EXPECT_FALSE(p->promeni());
    EXPECT_EQ(msgs.texts().last(), doc::kMsgDocumentChanged);
    EXPECT_EQ(msgs.shown.back().icon, MsgIcon::Critical);
    EXPECT_EQ(scalar(bazaFirma(), "SELECT COUNT(*) FROM dMagac").toInt(), k.lines);
    EXPECT_EQ(dxtest::rows(bazaFirma(), "SELECT DISTINCT magDatum FROM dMagac"), QStringList{"2013-03-01"});
    EXPECT_EQ(scalar(bazaFirma(), "SELECT COUNT(*) FROM dMagac WHERE magOrgDokum = 'MOE'").toInt(), 0);
    EXPECT_EQ(c<QLineEdit>(p, "txtOrgDokum")->text(), k.orgDokum);
    EXPECT_EQ(c<QLineEdit>(p, "txtDatDok")->text(), "01-03-2013");
    EXPECT_EQ(findWindow<FrmPromeniMag>(FrmPromeniMag::kName), p);
    // Read again, the next press writes.
    c<QLineEdit>(p, "txtDatDok")->setText("10-03-2013");
    msgs.answers = {MsgAnswer::Yes};
    EXPECT_TRUE(p->promeni()) << msgs.texts().join(" | ").toStdString();
    EXPECT_EQ(dxtest::rows(bazaFirma(), "SELECT DISTINCT magDatum FROM dMagac"), QStringList{"2013-03-10"});
    closeAllWindows();
    QApplication::processEvents();
  }
}

// The review's prints: the shown document with all its lines, the groups
// up to 19 ("kafe") or above ("uvoz."), the note of the kind in the box, the
// list with its filters; the parameter row each writes.
TEST_F(ReviewWindowTest, PrintsSelectLinesByGroupAndFillTheParameterRow) {
  std::vector<report::ReportRun> runs;
  report::setReportSinkForTests([&](const report::ReportRun& r) { runs.push_back(r); });
  put("00001/13", 1, 1, 100, 18);
  put("00001/13", 2, 1, 50, 9);
  put("00001/13", 3, 1, 10, 1.8);
  sql("UPDATE dMagac SET magGrupa = CASE magStavka WHEN 1 THEN 5 WHEN 2 THEN 19 ELSE 20 END");
  auto* w = showWindow<FrmFaktPregled>(FrmFaktPregled::kName);
  auto naslov = [](const char* col) { return scalar(bazaNaslov(), QString("SELECT %1 FROM Naslov").arg(col)); };

  // Before any document is shown, the list prints with the number a blank.
  w->prikazi();
  c<QPushButton>(w, "cmdPecati")->click();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, kTplSpecifikacija);
  EXPECT_EQ(runs[0].selectionFormula, reviewListFormula(w->printBoxes()));
  EXPECT_EQ(runs[0].sortFields[0], kSortBroj);
  EXPECT_EQ(runs[0].rows().size(), 3u);
  EXPECT_EQ(naslov("Tekst7").toString(), " ");
  EXPECT_EQ(naslov("Broj5").toInt(), 0);
  EXPECT_EQ(naslov("Tekst1").toString(), "Magacin 1");

  w->prikaziDokument();
  // The lines as designed: the invoice price hidden, the price before
  // discount after the quantity.
  auto* lines = c<QTableView>(w, "DbGrid2");
  EXPECT_TRUE(lines->isColumnHidden(3));
  EXPECT_EQ(lines->horizontalHeader()->visualIndex(12), 5);
  EXPECT_EQ(w->headGrid()->horizontalHeader()->visualIndex(12), 2);  // the sale value after the date
  struct Case {
    const char* option;
    const char* button;
    const char* tpl;
    size_t lines;
    int vidPecatenje;
  } cases[] = {
      {"optZbirno", "cmdFaktura", kTplFakturaPregled, 3, 1},
      {"optKafe", "cmdFaktura", kTplFakturaPregled, 2, 1},
      {"optUvoz", "cmdIspratnica", kTplIspratnicaPregled, 1, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.option);
    runs.clear();
    c<QRadioButton>(w, k.option)->setChecked(true);
    c<QPushButton>(w, k.button)->click();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].templateFile, k.tpl);
    EXPECT_EQ(runs[0].rows().size(), k.lines);
    EXPECT_EQ(naslov("Tekst7").toString(), "00001/13");
    EXPECT_EQ(naslov("Broj5").toInt(), k.vidPecatenje);
    EXPECT_EQ(naslov("Broj7").toInt(), 19);
  }

  // The note follows the kind box at the click: a receipt kind prints the
  // goods-received note, and the button reads "dokum." from then on.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  c<QLineEdit>(w, "txtVidDok")->setFocus();
  c<QLineEdit>(w, "txtVidDok")->setText("1");
  c<QLineEdit>(w, "txtSifDobavuvac")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(cyr::caption(c<QPushButton>(w, "cmdIspratnica")), "dokum.");
  EXPECT_FALSE(c<QPushButton>(w, "cmdFaktura")->isEnabled());
  runs.clear();
  c<QPushButton>(w, "cmdIspratnica")->click();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, kTplPriemnicaPregled);
  EXPECT_EQ(naslov("Broj2").toInt(), 1);
  report::setReportSinkForTests({});
}

// The profit centre is checked as it is typed: a code it does not hold asks
// its list; emptied, the box reads one blank (all) again.
TEST_F(ReviewWindowTest, ProfitCentreCheckedAsTyped) {
  sql("INSERT INTO dProfCentar (prfKluc, prfNaziv) VALUES ('P1', 'Centar 1')");
  registerWindow("frmProfCentar1", [] {
    auto* l = new QWidget;
    l->setObjectName("frmProfCentar1");
    return l;
  });
  auto* w = showWindow<FrmFaktPregled>(FrmFaktPregled::kName);
  auto* prof = c<QLineEdit>(w, "txtProfCentar");
  prof->setText("P1");
  EXPECT_EQ(findWindow("frmProfCentar1"), nullptr);
  prof->setText("X");
  QWidget* list = findWindow("frmProfCentar1");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(firma().caller(Caller::FaktPregled), 1);
  list->close();
  QApplication::processEvents();
  prof->setText("");
  EXPECT_EQ(prof->text(), " ");
  closeAllWindows();
  unregisterWindow("frmProfCentar1");
}

}  // namespace
