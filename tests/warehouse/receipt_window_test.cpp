// The warehouse receipt window driven as the storekeeper drives it: the
// header box by box, lines with and without VAT, a picked line changed and
// deleted, the print, the finish; bad input told and nothing written.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include "another_station.h"
#include "drive.h"
#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/doc/document.h"
#include "common/ui/doc/change_notice.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/focus.h"
#include "common/ui/picker.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "testenv.h"
#include "materials/core/receipt.h"
#include "warehouse/core/issue_document.h"
#include "warehouse/core/warehouse_prints.h"
#include "warehouse/ui/frmpriemmag.h"
#include "warehouse/ui/warehouse_windows.h"
#include "outage.h"

using namespace dx;
using namespace dx::warehouse;

namespace {

class ReceiptWindowTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "proba"));
    registerWarehouseWindows();
    firma().RabotenDatum = QDate(2013, 3, 5);
    setLevel(4);
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin 1')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis) VALUES (1, 'Priemnica'), (41, 'Faktura')");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (5, 'Dobavuvac 5')");
    // The company's tax number, as its receipt notes carry it.
    sql("UPDATE dDobkup SET dobDanBroj = '4030993123456' WHERE dobKluc = 1");
    sql("INSERT INTO dDanok (danKluc, danOpis, danProcent) VALUES (1, 'Opsta', 18)");
    sql("INSERT INTO dArtikal (artKluc, artOpis, artTarifa, artGrupa, artEdm) VALUES "
        "('A1', 'Artikal 1', 1, 10, 'kom'), ('B2', 'Artikal 2', 1, 20, 'kg'), ('N9', 'Bez tarifa', 7, 1, 'kom')");
    report::setReportSinkForTests([this](const report::ReportRun& r) { runs.push_back(r); });
  }
  void TearDown() override {
    report::setReportSinkForTests({});
    closeAllWindows();
    QApplication::processEvents();
    DxTest::TearDown();
  }
  static void setLevel(int level) {
    RightsRow& r = firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[rightsFieldIndex("dozPriemMag")] = level;
  }
  static void sql(const QString& text, const QVariantList& v = {}) {
    QSqlQuery q = exec(bazaFirma(), text, v);
    EXPECT_FALSE(q.lastError().isValid()) << text.toStdString() << q.lastError().text().toStdString();
  }
  static QVariant one(const QString& text) { return scalar(bazaFirma(), text); }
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
  static void type(QWidget* w, const char* n, const QString& text) {
    go(w, n);
    setControlValue(c(w, n), text);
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

  FrmPriemMag* open() {
    auto* w = showWindow<FrmPriemMag>(FrmPriemMag::kName);
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    return w;
  }
  // The header of a new receipt of warehouse 1, kind 1, up to the article box.
  static void header(FrmPriemMag* w, bool vatPayer = true, bool withVat = true) {
    type(w, "txtSifMag", "1");
    type(w, "txtVidDok", "1");
    go(w, "txtBrojDok");
    go(w, "txtDatum");
    type(w, "txtPartner", "5");
    type(w, "txtOrgDokum", "F-12");
    c<QCheckBox>(w, "chkDDVObvrznik")->setChecked(vatPayer);
    c<QCheckBox>(w, "chkNabCena")->setChecked(withVat);
    type(w, "txtZabeleska", "napomena");
    QTest::keyClick(c(w, "txtZabeleska"), Qt::Key_Return);
    settle();
  }
  // One line from the article box to the save button, saved.
  static void line(FrmPriemMag* w, const QString& art, const QString& kol, const QString& cena, bool save = true) {
    go(w, "txtArtikal");
    setControlValue(c(w, "txtArtikal"), art);
    type(w, "txtKolicina", kol);
    type(w, "txtFaktCena", cena);
    go(w, "cmdZapisi");
    if (save) click(w, "cmdZapisi");
  }
  int lines() { return one("SELECT COUNT(*) FROM dMagac").toInt(); }

  std::vector<report::ReportRun> runs;
};

// A receipt with VAT: the proposed number, the head locked by Enter in the
// note, the VAT taken out of the typed price, the row written with the
// receipt's zeros, the totals, "pe~ati", and "zavr{i" back to a blank one.
TEST_F(ReceiptWindowTest, ReceiptWithVatLineByLineThenPrintAndFinish) {
  FrmPriemMag* w = open();
  EXPECT_EQ(exitCaption(w), "izlezi");
  EXPECT_EQ(text(w, "txtBrojDok"), " ");
  EXPECT_FALSE(enabled(w, "cmdPecati"));
  EXPECT_FALSE(enabled(w, "txtArtikal"));
  // Tab leads from the warehouse to the kind and on to the number.
  go(w, "txtSifMag");
  QTest::keyClick(c(w, "txtSifMag"), Qt::Key_Tab);
  settle();
  EXPECT_EQ(QApplication::focusWidget(), c(w, "txtVidDok"));
  header(w);
  EXPECT_EQ(text(w, "txtBrojDok"), "00001/13");
  EXPECT_EQ(text(w, "txtImeMag"), "Magacin 1");
  EXPECT_EQ(text(w, "txtImePartner"), "Dobavuvac 5");
  EXPECT_EQ(QApplication::focusWidget(), c(w, "txtArtikal"));
  EXPECT_FALSE(enabled(w, "txtSifMag"));
  EXPECT_FALSE(enabled(w, "chkNabCena"));
  EXPECT_EQ(exitCaption(w), "zavr{i");

  line(w, "A1", "3", "118", false);
  EXPECT_EQ(text(w, "txtFaktCena"), "100.00");
  EXPECT_EQ(text(w, "txtDDV"), "18.00");
  EXPECT_EQ(text(w, "txtIznos"), "300.00");
  click(w, "cmdZapisi");
  QSqlQuery q = exec(bazaFirma(),
                     "SELECT magStavka, magFaktCena, magDanok, magPaketi, magProdazna, magPatnik, magProfCentar, "
                     "magZabeleska, magOrgDokum, magGrupa, magPartner, magDatum FROM dMagac");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 1);
  EXPECT_EQ(Money::fromDb(q.value(1)), Money::fromDenars(100));
  EXPECT_EQ(Money::fromDb(q.value(2)), Money::fromDenars(18));
  EXPECT_EQ(q.value(3).toInt(), 0);
  EXPECT_TRUE(Money::fromDb(q.value(4)).isZero());
  EXPECT_EQ(q.value(5).toInt(), 0);
  EXPECT_EQ(q.value(6).toString(), " ");
  EXPECT_EQ(q.value(7).toString(), "napomena");
  EXPECT_EQ(q.value(8).toString(), "F-12");
  EXPECT_EQ(q.value(9).toInt(), 10);
  EXPECT_EQ(q.value(10).toInt(), 5);
  EXPECT_EQ(value::dateFromDb(q.value(11)), QDate(2013, 3, 5));
  EXPECT_EQ(text(w, "txtVkBezDDV"), "300.00");
  EXPECT_EQ(text(w, "txtVkDDV"), "54.00");
  EXPECT_EQ(text(w, "txtVkSoDDV"), "354.00");
  EXPECT_EQ(text(w, "txtStavka"), "2");
  EXPECT_EQ(QApplication::focusWidget(), c(w, "txtArtikal"));
  EXPECT_TRUE(enabled(w, "cmdPecati"));
  EXPECT_FALSE(enabled(w, "cmdSnimi"));  // no line picked
  EXPECT_FALSE(enabled(w, "cmdBrisi"));

  line(w, "B2", "2", "1180");
  EXPECT_EQ(lines(), 2);
  EXPECT_EQ(text(w, "txtVkSoDDV"), "2,714.00");
  EXPECT_EQ(c<QTableView>(w, "DbGrid1")->model()->rowCount(), 2);
  {
    auto* m = c<QTableView>(w, "DbGrid1")->model();
    EXPECT_EQ(m->data(m->index(0, 2)).toString(), "Artikal 2");
    EXPECT_EQ(m->data(m->index(1, 2)).toString(), "Artikal 1");
    EXPECT_EQ(m->data(m->index(1, 11)).toString(), "354.00");
  }

  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, kTplPriemnica);
  EXPECT_EQ(runs[0].selectionFormula, kFormulaDokument2);
  EXPECT_EQ(runs[0].rows().size(), 2u);
  EXPECT_FALSE(enabled(w, "cmdPecati"));  // again only through the article box

  click(w, "cmdIzlez");  // zavr{i
  EXPECT_EQ(exitCaption(w), "izlezi");
  EXPECT_EQ(text(w, "txtBrojDok"), " ");
  EXPECT_EQ(text(w, "txtVkSoDDV"), "0.00");
  EXPECT_TRUE(enabled(w, "txtSifMag"));
  EXPECT_FALSE(enabled(w, "cmdPecati"));
  EXPECT_EQ(c<QTableView>(w, "DbGrid1")->model()->rowCount(), 0);
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join("\n").toStdString();
  click(w, "cmdIzlez");  // izlezi
  settle();
  EXPECT_EQ(findWindow(FrmPriemMag::kName), nullptr);
}

// A supplier who is no VAT payer: the whole price is stored and no VAT;
// the stored receipt opened again by its number shows its head, its next
// line number and its totals, with the head locked.
TEST_F(ReceiptWindowTest, ReceiptWithoutVatAndReopened) {
  FrmPriemMag* w = open();
  header(w, false, true);
  line(w, "A1", "3", "118");
  EXPECT_EQ(Money::fromDb(one("SELECT magFaktCena FROM dMagac")), Money::fromDenars(118));
  EXPECT_TRUE(Money::fromDb(one("SELECT magDanok FROM dMagac")).isZero());
  click(w, "cmdIzlez");  // zavr{i

  type(w, "txtSifMag", "1");
  type(w, "txtVidDok", "1");
  go(w, "txtBrojDok");
  EXPECT_EQ(text(w, "txtBrojDok"), "00002/13");
  setControlValue(c(w, "txtBrojDok"), "00001/13");
  go(w, "txtDatum");
  settle();
  EXPECT_EQ(QApplication::focusWidget(), c(w, "txtArtikal"));
  EXPECT_EQ(text(w, "txtPartner"), "5");
  EXPECT_EQ(text(w, "txtOrgDokum"), "F-12");
  EXPECT_EQ(text(w, "txtStavka"), "2");
  EXPECT_EQ(text(w, "txtVkSoDDV"), "354.00");
  EXPECT_FALSE(enabled(w, "txtBrojDok"));
}

// A kind's numbers run over every store: warehouse 2's first receipt is
// proposed the number after warehouse 1's; warehouse 1's number typed there
// is told and gives way to the next of the kind, under which the receipt is
// saved.
TEST_F(ReceiptWindowTest, TwoStoresReceiptsOfAKindNeverShareANumber) {
  sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (2, 'Magacin 2')");
  sql("INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka, magDatum, magArtikal, magKolicina, "
      "magProfCentar) VALUES (1, 1, '00001/13', 1, ?, 'B2', 1, ' ')",
      {value::dateToDb(QDate(2013, 3, 1))});
  FrmPriemMag* w = open();
  type(w, "txtSifMag", "2");
  type(w, "txtVidDok", "1");
  go(w, "txtBrojDok");
  EXPECT_EQ(text(w, "txtBrojDok"), "00002/13");
  setControlValue(c(w, "txtBrojDok"), "00001/13");
  msgs.clear();
  go(w, "txtDatum");
  EXPECT_EQ(msgs.texts(), QStringList{QString(materials::kMsgNumberOfAnotherStore).arg("00001/13", "00002/13")});
  EXPECT_EQ(text(w, "txtBrojDok"), "00002/13");
  EXPECT_EQ(text(w, "txtStavka"), "1");  // a new receipt
  type(w, "txtPartner", "5");
  type(w, "txtOrgDokum", "F-12");
  type(w, "txtZabeleska", "napomena");
  QTest::keyClick(c(w, "txtZabeleska"), Qt::Key_Return);
  settle();
  line(w, "A1", "3", "118");
  EXPECT_EQ(one("SELECT COUNT(*) FROM dMagac WHERE magMagacin = 2 AND magVidDok = 1 AND magBrojDok = '00002/13'").toInt(),
            1);
  EXPECT_EQ(one("SELECT COUNT(*) FROM dMagac WHERE magBrojDok = '00001/13'").toInt(), 1);
}

// A picked line keeps its price and VAT when only its quantity changes;
// "izbri{i" asks, a No keeps the line; deleting the last line opens the head.
// An article code of the whole 15 characters the article list keys by,
// typed key by key into the article box, is taken whole and found.
TEST_F(ReceiptWindowTest, AFifteenCharacterArticleCodeIsTakenWholeAndFound) {
  sql("INSERT INTO dArtikal (artKluc, artOpis, artTarifa, artGrupa, artEdm) VALUES "
      "('ABCDEFGHIJ12345', 'Dolg kod', 1, 10, 'kom')");
  FrmPriemMag* w = open();
  header(w);
  go(w, "txtArtikal");
  msgs.clear();
  QTest::keyClicks(c(w, "txtArtikal"), "ABCDEFGHIJ12345");
  EXPECT_EQ(text(w, "txtArtikal"), "ABCDEFGHIJ12345");
  QTest::keyClick(c(w, "txtArtikal"), Qt::Key_Return);
  settle();
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(" | ").toStdString();
  EXPECT_EQ(text(w, "txtImeArtikal"), "Dolg kod");
  EXPECT_EQ(QApplication::focusWidget(), c(w, "txtKolicina"));
}

TEST_F(ReceiptWindowTest, PickedLineChangedAndDeleted) {
  FrmPriemMag* w = open();
  header(w);
  line(w, "A1", "3", "118");
  line(w, "B2", "1", "59");
  auto* grid = c<QTableView>(w, "DbGrid1");
  ASSERT_EQ(grid->model()->rowCount(), 2);

  w->pickRow(1);  // line 1 (the grid shows the highest first)
  settle();
  EXPECT_EQ(w->state().rezimStavka(), 2);
  EXPECT_EQ(text(w, "txtStavka"), "1");
  EXPECT_TRUE(enabled(w, "cmdSnimi"));
  type(w, "txtKolicina", "5");
  go(w, "txtFaktCena");
  QTest::keyClick(c(w, "txtFaktCena"), Qt::Key_Return);  // Enter leads to "promeni", not to a new line
  settle();
  EXPECT_EQ(QApplication::focusWidget(), c<QWidget>(w, "cmdSnimi"));
  EXPECT_FALSE(enabled(w, "cmdZapisi"));
  click(w, "cmdSnimi");
  EXPECT_EQ(one("SELECT magKolicina FROM dMagac WHERE magStavka = 1").toDouble(), 5.0);
  EXPECT_EQ(Money::fromDb(one("SELECT magFaktCena FROM dMagac WHERE magStavka = 1")), Money::fromDenars(100));
  EXPECT_EQ(Money::fromDb(one("SELECT magDanok FROM dMagac WHERE magStavka = 1")), Money::fromDenars(18));
  EXPECT_EQ(text(w, "txtVkSoDDV"), "649.00");  // 5 x 118 + 59
  EXPECT_EQ(text(w, "txtStavka"), "3");
  EXPECT_EQ(w->state().rezimStavka(), 1);
  EXPECT_FALSE(enabled(w, "cmdBrisi"));

  w->pickRow(0);
  settle();
  msgs.answers = {MsgAnswer::No};
  click(w, "cmdBrisi");
  EXPECT_EQ(lines(), 2);
  EXPECT_EQ(w->state().rezimStavka(), 1);

  w->pickRow(0);
  settle();
  msgs.answers = {MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(lines(), 1);
  EXPECT_EQ(msgs.lastText(), "Uspesno izbrisana stavka");
  EXPECT_EQ(text(w, "txtVkSoDDV"), "590.00");

  w->pickRow(0);
  settle();
  msgs.answers = {MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(lines(), 0);
  EXPECT_EQ(msgs.lastText(), "Izbrisani se site stavki vo toj dokument");
  EXPECT_EQ(msgs.shown.back().title, "CELOSNI IZBRISAN DOKUMENT !!!");
  settle();
  EXPECT_TRUE(enabled(w, "txtSifMag"));
  EXPECT_TRUE(enabled(w, "chkNabCena"));
  EXPECT_EQ(exitCaption(w), "zavr{i");
}

// A line confirmed after the article button (line mode 0) is written, not
// dropped, and the next takes the following number.
TEST_F(ReceiptWindowTest, LineOfModeZeroIsWritten) {
  FrmPriemMag* w = open();
  header(w);
  line(w, "A1", "1", "10");
  click(w, "cmdArt1");
  EXPECT_EQ(w->state().rezimStavka(), 0);
  if (QWidget* list = findWindow("frmArtikal1")) list->close();  // closed without a pick
  w->activateWindow();
  settle();
  setControlValue(c(w, "txtArtikal"), "B2");
  type(w, "txtKolicina", "2");
  type(w, "txtFaktCena", "20");
  go(w, "cmdZapisi");
  click(w, "cmdZapisi");
  EXPECT_EQ(lines(), 2);
  EXPECT_EQ(one("SELECT magArtikal FROM dMagac WHERE magStavka = 2").toString(), "B2");
  EXPECT_EQ(text(w, "txtStavka"), "3");
}

// The number box left for a list window that closed without a pick: its
// document was never read, so a save is sent back to the number.
TEST_F(ReceiptWindowTest, SaveBeforeTheNumberWasLeftWritesNothing) {
  FrmPriemMag* w = open();
  type(w, "txtVidDok", "1");
  go(w, "txtBrojDok");
  focus::quietly([&] { c(w, "txtPartner")->setFocus(); });
  settle();
  setControlValue(c(w, "txtPartner"), "5");
  go(w, "txtOrgDokum");
  QTest::keyClick(c(w, "txtZabeleska"), Qt::Key_Return);
  settle();
  line(w, "A1", "1", "10");
  EXPECT_EQ(msgs.lastText(), "Molam vnesete broj na dokument");
  EXPECT_EQ(lines(), 0);
  settle();
  EXPECT_EQ(QApplication::focusWidget(), c(w, "txtBrojDok"));
  EXPECT_TRUE(enabled(w, "txtBrojDok"));
}

// Bad input: each told in Macedonian, nothing written.
TEST_F(ReceiptWindowTest, BadInputWritesNothing) {
  struct Case {
    const char* what;
    const char *art, *kol, *cena;
    int level;
    QString told;
  } cases[] = {
      {"two points in the quantity", "A1", "1..2", "10", 4, QString(FrmPriemMag::kMsgNotNumber) + "1..2"},
      {"a lone minus", "A1", "-", "10", 4, QString(FrmPriemMag::kMsgNotNumber) + "-"},
      {"price no number", "A1", "1", "1..5", 4, QString(FrmPriemMag::kMsgNotNumber) + "1..5"},
      {"article without tariff", "N9", "1", "10", 4, QString(FrmPriemMag::kMsgNoTariff) + "N9"},
      {"no right to enter", "A1", "1", "10", 1, "So taa lozinka nemate pravo na vnesuvanje Priem vo Magacin!"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    setLevel(4);
    FrmPriemMag* w = open();
    header(w);
    setLevel(k.level);
    msgs.clear();
    line(w, k.art, k.kol, k.cena, false);
    if (enabled(w, "cmdZapisi")) c<QPushButton>(w, "cmdZapisi")->click();
    settle();
    EXPECT_TRUE(msgs.texts().contains(k.told)) << msgs.texts().join("\n").toStdString();
    EXPECT_EQ(lines(), 0);
    closeAllWindows();
    settle();
  }
}

// The head's own refusals: a kind of the invoicing program, a locked month,
// a code pasted that is no number.
TEST_F(ReceiptWindowTest, HeadRefusals) {
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 2)");
  FrmPriemMag* w = open();
  type(w, "txtVidDok", "41");
  go(w, "txtBrojDok");
  EXPECT_EQ(msgs.lastText(), FrmPriemMag::kMsgKindsElsewhere);
  EXPECT_EQ(QApplication::focusWidget(), c(w, "txtSifMag"));

  type(w, "txtVidDok", "1");
  go(w, "txtBrojDok");
  go(w, "txtDatum");
  setControlValue(c(w, "txtDatum"), "10-02-2013");
  go(w, "txtDospeva");
  EXPECT_EQ(msgs.lastText(), "Toj Period ( Mesec/Godina ) e zabranet za knizenje !!!");
  EXPECT_EQ(text(w, "txtDatum"), "");
  EXPECT_EQ(text(w, "txtOrgDatum"), "10-02-2013");

  type(w, "txtSifMag", "1x");
  go(w, "txtVidDok");
  EXPECT_EQ(msgs.lastText(), QString(FrmPriemMag::kMsgNotNumber) + "1x");
  EXPECT_EQ(lines(), 0);
}

// A receipt another station adds a line to while this window shows it: the
// window reads it again (on a server as the change is told, on files when
// it is brought to the front), its grid and totals agree with what is
// stored, its status line says so, and the next line follows the other's.
TEST_F(ReceiptWindowTest, AReceiptAnotherStationChangedIsReadAgainAndSaidSo) {
  FrmPriemMag* w = open();
  header(w);
  line(w, "A1", "3", "118");
  ASSERT_EQ(lines(), 1);
  auto* grid = c<QTableView>(w, "DbGrid1");
  ASSERT_EQ(grid->model()->rowCount(), 1);
  auto* status = w->findChild<QLabel*>("lblPromena");
  ASSERT_NE(status, nullptr);
  EXPECT_FALSE(status->isVisible());
  {
    auto rules = std::make_shared<DocRules>();
    rules->rights = firma().DozvoliKorisnik;
    rules->priem = true;
    ASSERT_NO_FATAL_FAILURE(
        dxtest::addSecondLineElsewhere(anotherStation(), warehouseDocumentDef(rules), warehouseKey(1, 1, text(w, "txtBrojDok")), "magStavka"));
  }
  dxtest::changeReaches(w, dxtest::onServer());
  EXPECT_EQ(grid->model()->rowCount(), 2);
  EXPECT_TRUE(status->isVisible());
  EXPECT_EQ(status->text(), doc::kMsgChangedElsewhere);
  EXPECT_EQ(text(w, "txtVkSoDDV"), "708.00");
  EXPECT_EQ(text(w, "txtStavka"), "3");
  line(w, "B2", "1", "118");
  EXPECT_EQ(lines(), 3);
  EXPECT_EQ(one("SELECT COUNT(*) FROM dMagac WHERE magStavka = 3 AND magArtikal = 'B2'").toInt(), 1);
}


// The server stopped under a receipt: the save of its next line says once
// why (not that the article is missing), the line stays as typed and the
// grid as it was, nothing is written; the server back, the same save
// writes the line once.
TEST_F(ReceiptWindowTest, ALineSavedWhileTheServerIsStoppedKeepsWhatWasTypedAndIsWrittenOnce) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  FrmPriemMag* w = open();
  header(w);
  line(w, "A1", "3", "118");
  ASSERT_EQ(lines(), 1);
  line(w, "B2", "2", "59", false);
  const QString price = text(w, "txtFaktCena");
  outage.stop();
  msgs.clear();
  click(w, "cmdZapisi");
  ASSERT_TRUE(dxtest::saidOnceOutOfReach(msgs));
  EXPECT_EQ(c<QTableView>(w, "DbGrid1")->model()->rowCount(), 1);
  EXPECT_EQ(text(w, "txtArtikal"), "B2");
  EXPECT_EQ(text(w, "txtKolicina"), "2");
  EXPECT_EQ(text(w, "txtFaktCena"), price);
  outage.start();
  EXPECT_EQ(lines(), 1);
  msgs.clear();
  click(w, "cmdZapisi");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(lines(), 2);
  EXPECT_EQ(one("SELECT COUNT(*) FROM dMagac WHERE magStavka = 2 AND magArtikal = 'B2' AND magKolicina = 2").toInt(), 1);
  EXPECT_EQ(c<QTableView>(w, "DbGrid1")->model()->rowCount(), 2);
}

}  // namespace
