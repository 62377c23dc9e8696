// The shop-bill and import-delivery windows through their dispatch entries,
// as a user goes through them: the boxes they open with, Enter box to box,
// the number proposed from the date box, the store, kind and currency
// pickers, a workbook of the folder written as a document, the same month
// refused and the window closed, and a file that is no workbook.
#include <xlsxwriter.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "cashbook_fixture.h"
#include "codelists/core/codelists.h"
#include "codelists/core/orglists.h"
#include "codelists/ui/codelist_windows.h"
#include "common/core/paths.h"
#include "common/core/workbook/workbook.h"
#include "common/ui/picker.h"
#include "common/ui/windows.h"
#include "look.h"
#include "transfer/core/import_documents.h"
#include "transfer/ui/frmvcitajexcel.h"
#include "transfer/ui/transfer_windows.h"

namespace cashbook_test {

using namespace dx;
using namespace dx::transfer;

namespace {

// A workbook in the shops' exchange folder: the sheet "Mart" (rows from
// `rows`, each a list of cells from column A) and an empty "Prazen".
QString bramikWorkbook(const QString& name, const std::vector<std::vector<QString>>& rows) {
  const QString folder = mapLegacyPath("C:\\Prenos\\Bramik");
  EXPECT_TRUE(QDir().mkpath(folder));
  const QString path = folder + "/" + name;
  lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
  lxw_worksheet* ws = workbook_add_worksheet(wb, "Mart");
  workbook_add_worksheet(wb, "Prazen");
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const QString& v = rows[r][c];
      bool number = false;
      const double d = v.toDouble(&number);
      if (v.isEmpty()) continue;
      // Barcodes stay texts, as the chains export them.
      if (number && c != 0 && c != 1)
        worksheet_write_number(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), d, nullptr);
      else
        worksheet_write_string(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), v.toUtf8().constData(),
                               nullptr);
    }
  EXPECT_EQ(workbook_close(wb), LXW_NO_ERROR);
  return path;
}

}  // namespace

class SheetWindowsTest : public CashbookTest {
 protected:
  void SetUp() override {
    CashbookTest::SetUp();
    registerTransferWindows();
    codelists::registerCodeListWindows();
    firma().RabotenDatum = QDate(2013, 3, 5);
  }
  void TearDown() override {
    closeAllWindows();
    QApplication::processEvents();
    CashbookTest::TearDown();
  }
  static FrmVcitajExcel* open(const char* name) {
    auto* w = showWindow<FrmVcitajExcel>(name);
    if (w) {
      w->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    return w;
  }
  static void settle() {
    for (int i = 0; i < 8; ++i) QCoreApplication::processEvents();
  }
  static QString focusName() {
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QString();
  }
};

TEST_F(SheetWindowsTest, BoxesEnterChainAndTheNumberFromTheDate) {
  for (const char* name : {kBillsWindow, kImportDocWindow}) EXPECT_TRUE(windowBuilt(name)) << name;
  FrmVcitajExcel* w = open(kBillsWindow);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Vcituvanje SMETKI od Excel");
  EXPECT_EQ(w->box("txtSifMag")->text(), "10");
  EXPECT_EQ(w->box("txtVidDok")->text(), "51");
  EXPECT_EQ(w->box("txtDatum")->text(), "05-03-2013");
  EXPECT_EQ(w->box("txtBrojDokum")->text(), proposedSheetNumber("10", QDate::currentDate()));
  EXPECT_EQ(w->box("txtDeviza"), nullptr);
  w->box("txtSifMag")->setFocus();
  settle();
  for (const char* next : {"txtVidDok", "txtDatum", "txtBrojDokum", "cmdZapisi"}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_EQ(focusName(), next);
    if (QString(next) == "txtBrojDokum") EXPECT_EQ(w->box("txtBrojDokum")->text(), "1003/13");
  }
  closeWindow(w);

  FrmVcitajExcel* u = open(kImportDocWindow);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->windowTitle(), "Vcituvanje Uvozi od Excel");
  EXPECT_EQ(u->box("txtVidDok")->text(), "2");
  EXPECT_EQ(u->box("txtDeviza")->text(), "EUR");
  EXPECT_EQ(u->box("txtKurs")->text(), "61.166");
  u->box("txtDatum")->setText("15-11-2024");
  u->box("txtDatum")->setFocus();
  settle();
  for (const char* next : {"txtBrojDokum", "txtDeviza", "txtKurs", "cmdZapisi"}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_EQ(focusName(), next);
  }
  EXPECT_EQ(u->box("txtBrojDokum")->text(), "1011/24");
}

TEST_F(SheetWindowsTest, PickersAnswerTheirBoxes) {
  FrmVcitajExcel* u = open(kImportDocWindow);
  ASSERT_NE(u, nullptr);
  u->findChild<QPushButton*>("cmdMag")->click();
  settle();
  EXPECT_EQ(firma().caller(Caller::Nivelacija), 4);
  VratiIzbor(codelists::delobjAnswers(), PickRow(QVariantMap{{"delKluc", 12}, {"delIme", "Prodavnica"}}), true,
             findWindow("frmDelobj1"));
  settle();
  EXPECT_EQ(u->box("txtSifMag")->text(), "12");
  EXPECT_EQ(focusName(), "txtVidDok");
  u->findChild<QPushButton*>("cmdVidDok")->click();
  settle();
  VratiIzbor(codelists::viddokAnswers(), PickRow(QVariantMap{{"dokKluc", 5}, {"dokOpis", "Priem"}}), true,
             findWindow("frmViddok1"));
  settle();
  EXPECT_EQ(u->box("txtVidDok")->text(), "5");
  EXPECT_EQ(focusName(), "txtBrojDokum");
  EXPECT_EQ(u->box("txtBrojDokum")->text(), "1203/13");  // the store just picked, the date box's month
  u->findChild<QPushButton*>("cmdDeviza")->click();
  settle();
  EXPECT_EQ(firma().caller(Caller::Nalog), 101);
  VratiIzbor(codelists::devizaAnswers(), PickRow(QVariantMap{{"devKluc", "USD"}, {"devNaziv", "Dolar"}}), true,
             findWindow("frmDeviza1"));
  settle();
  EXPECT_EQ(u->box("txtDeviza")->text(), "USD");
  EXPECT_EQ(focusName(), "txtKurs");
  EXPECT_EQ(firma().caller(Caller::Nalog), 0);

  // The bills window asks with 3.
  FrmVcitajExcel* w = open(kBillsWindow);
  w->findChild<QPushButton*>("cmdMag")->click();
  settle();
  EXPECT_EQ(firma().caller(Caller::Nivelacija), 3);
  VratiIzbor(codelists::delobjAnswers(), PickRow(QVariantMap{{"delKluc", 14}, {"delIme", "Prodavnica"}}), true,
             findWindow("frmDelobj1"));
  settle();
  EXPECT_EQ(w->box("txtSifMag")->text(), "14");
  EXPECT_EQ(u->box("txtSifMag")->text(), "12");
}

TEST_F(SheetWindowsTest, AMonthOfBillsWrittenThenRefusedAndTheWindowClosed) {
  bramikWorkbook("mart.xlsx", {{"G1", "5310001", "K1", "Mleko 1 l", "", "", "", "2", "", "", "", "236"},
                               {"G2", "5310002", "K2", "Leb", "", "", "", "3", "", "", "", "10"},
                               {"Article total"}});
  QFile junk(mapLegacyPath("C:\\Prenos\\Bramik") + "/los.xls");
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("no workbook at all");
  junk.close();
  FrmVcitajExcel* w = open(kBillsWindow);
  ASSERT_NE(w, nullptr);
  auto* files = w->findChild<QListWidget*>("filDatoteki");
  EXPECT_EQ(files->count(), 2);
  w->chooseWorkbook("mart.xlsx");
  auto* sheets = w->findChild<QComboBox*>("cmbSheets");
  EXPECT_EQ(sheets->count(), 2);
  EXPECT_EQ(sheets->currentText(), "Mart");
  // A file that is no workbook lets the earlier one go.
  w->chooseWorkbook("los.xls");
  EXPECT_TRUE(msgs.lastText().startsWith(workbook::kMsgWorkbookUnreadable)) << msgs.lastText().toStdString();
  EXPECT_EQ(sheets->count(), 0);
  EXPECT_TRUE(w->izbor().isEmpty());
  EXPECT_TRUE(w->findChild<QLabel*>("txtIzbor")->text().isEmpty());
  msgs.clear();
  w->zapisi();
  EXPECT_EQ(msgs.texts(), QStringList{"Molam odberete EXCEL dokument od koj ke se vcituvaat podatocite !!!"});
  EXPECT_EQ(count("dMater"), 0);

  w->chooseWorkbook("mart.xlsx");
  w->box("txtBrojDokum")->setText("1003/13");
  msgs.clear();
  w->zapisi();
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_TRUE(msgs.lastText().startsWith("Zavrsi")) << msgs.lastText().toStdString();
  EXPECT_TRUE(msgs.lastText().contains("vid nalog \"I\""));
  EXPECT_EQ(rows("SELECT matStavka, matArtikal, matProdazna, matDatum FROM dMater ORDER BY matStavka").size(), 2);
  EXPECT_EQ(count("dArtikal"), 2);
  dxtest::shoot(w, "frmvcitajexcelmat");

  msgs.clear();
  w->zapisi();
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, kMsgBillsLoaded);
  EXPECT_EQ(msgs.shown[0].title, "Vo Prodavnica: 10  Vid Dokument: 51  Smetka Broj: 1003/13");
  settle();
  EXPECT_EQ(findWindow(kBillsWindow), nullptr);
  EXPECT_EQ(count("dMater"), 2);
}

TEST_F(SheetWindowsTest, AnImportDeliveryInEuroAndARateRefused) {
  bramikWorkbook("uvoz.xlsx", {{"BARKOD", "NAZIV", "KOLICINA"},
                               {"0038001", "Kafe", "10", "", "", "", "", "", "6116.60", "1000"},
                               {"0"}});
  FrmVcitajExcel* u = open(kImportDocWindow);
  ASSERT_NE(u, nullptr);
  u->chooseWorkbook("uvoz.xlsx");
  u->box("txtKurs")->setText("0");
  msgs.clear();
  u->zapisi();
  settle();
  EXPECT_TRUE(msgs.lastText().startsWith("Pogresen kurs: 0")) << msgs.lastText().toStdString();
  EXPECT_EQ(focusName(), "txtKurs");
  EXPECT_EQ(count("dMater"), 0);
  u->box("txtKurs")->setText("61.166");
  msgs.clear();
  u->zapisi();
  EXPECT_TRUE(msgs.lastText().startsWith("Zavrsi")) << msgs.lastText().toStdString();
  EXPECT_EQ(rows("SELECT matArtikal, matFaktCena, matDevCena, matProdazna, matDeviza, matVidNalog FROM dMater"),
            QStringList{"0038001|6116600|100000|1000000|EUR|UVOZ"});
  EXPECT_EQ(rows("SELECT artBarKod FROM dArtikal"), QStringList{"0038001"});
}

TEST_F(SheetWindowsTest, LongValuesFitALaptop) {
  const QString deep = mapLegacyPath("C:\\Prenos\\Bramik") + "/Prodavnica Centar Skopje vo Trgovskiot centar/2013";
  ASSERT_TRUE(QDir().mkpath(deep));
  for (const char* name : {kBillsWindow, kImportDocWindow}) {
    FrmVcitajExcel* w = open(name);
    ASSERT_NE(w, nullptr);
    w->showFolder(deep);
    bramikWorkbook("Prodavnica Centar Skopje vo Trgovskiot centar/2013/Smetki za mesec mart 2013 godina.xlsx",
                   {{"G1", "5310001", "K1", "Mleko", "", "", "", "1", "", "", "", "1"}});
    w->showFolder(deep);
    w->chooseWorkbook("Smetki za mesec mart 2013 godina.xlsx");
    w->box("txtSifMag")->setText("99999");
    w->box("txtVidDok")->setText("999");
    w->box("txtBrojDokum")->setText("999912/2013-ABC");
    if (QLineEdit* k = w->box("txtKurs")) k->setText("61.695012");
    w->resize(w->size());
    settle();
    const QRect screen(0, 0, 1366, 768);
    EXPECT_LE(w->frameGeometry().width(), screen.width()) << name;
    EXPECT_LE(w->frameGeometry().height(), screen.height()) << name;
    for (const char* b : {"txtSifMag", "txtVidDok", "txtDatum", "txtBrojDokum"})
      EXPECT_GE(w->box(b)->width(), w->box(b)->fontMetrics().horizontalAdvance(w->box(b)->text())) << b;
    dxtest::shoot(w, QString(name) + "-long");
    closeWindow(w);
  }
}

}  // namespace cashbook_test
