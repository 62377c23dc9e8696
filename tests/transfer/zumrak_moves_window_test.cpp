// The receipt, requisition and transfer workbooks taken over as a user does
// it: picked in the exchange folder of the stock-workbook window, their box
// ticked by the file name, "Prevzemi", the closing message.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <xlsxwriter.h>

#include "common/core/paths.h"
#include "common/ui/windows.h"
#include "look.h"
#include "stock_import_fixture.h"
#include "transfer/core/zumrak_costs.h"
#include "transfer/ui/frmprevzpelmoradok.h"
#include "transfer/ui/transfer_windows.h"

using namespace dx;
using namespace dx::transfer;

namespace stockimport_test {

namespace {

// A workbook of one sheet: each row's cells by column number (1 is A), a
// text that reads as a number written as a number.
void zrWriteBook(const QString& path, const std::vector<std::map<int, QString>>& rows) {
  lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
  lxw_worksheet* ws = workbook_add_worksheet(wb, "List1");
  for (size_t r = 0; r < rows.size(); ++r)
    for (const auto& [c, v] : rows[r]) {
      bool number = false;
      const double d = v.toDouble(&number);
      if (number)
        worksheet_write_number(ws, r, c - 1, d, nullptr);
      else
        worksheet_write_string(ws, r, c - 1, v.toUtf8().constData(), nullptr);
    }
  workbook_close(wb);
}

std::map<int, QString> zrCells(const QStringList& fromA) {
  std::map<int, QString> out;
  for (int i = 0; i < fromA.size(); ++i)
    if (!fromA.at(i).isEmpty()) out[i + 1] = fromA.at(i);
  return out;
}

}  // namespace

class ZumRakWindowTest : public StockImportTest {
 protected:
  void SetUp() override {
    StockImportTest::SetUp();
    registerTransferWindows();
    folder = mapLegacyPath("J:\\Prenos");
    ASSERT_TRUE(QDir().mkpath(folder));
    partner(500);
    partner(600);
    article("1001");
    article("1002", "kom", 4);
  }
  void TearDown() override {
    closeAllWindows();
    QApplication::processEvents();
    StockImportTest::TearDown();
  }
  // Picks the workbook in the window and runs it; the box it ticked.
  bool run(FrmPrevzPelmoraDok* w, const QString& file, KindBox box) {
    msgs.clear();
    w->chooseWorkbook(file);
    const bool ticked = w->box(box)->isChecked();
    w->findChild<QPushButton*>("cmdPrevzemi")->click();
    return ticked;
  }
  QString folder;
};

TEST_F(ZumRakWindowTest, ReceiptsWithCostsRequisitionsAndTransfers) {
  // Two receipt lines of 10 x 20 and 5 x 40 with the costs of a supplier's
  // invoice, the receipt's VAT and a carrier's invoice with its VAT.
  std::map<int, QString> first =
      zrCells({"15-03-2013", "12", "M01", "500", "Dobavuvac", "15-04-2013", "1001", "Brasno", "10", "", "MKD", "20",
               "18", "", "D"});
  const auto group = [&](int g, const QString& p, const QString& doc, const QString& amount, const QString& code) {
    const int c = costGroupColumn(g);
    if (!p.isEmpty()) first[c] = p;
    if (!doc.isEmpty()) first[c + 2] = doc;
    first[c + 3] = amount;
    first[c + 6] = code;
  };
  group(1, "500", "F1", "300", "22000");
  group(2, "", "", "54", "13100");
  group(3, "600", "T7", "118", "22000");
  group(4, "600", "T7", "18", "13000");
  zrWriteBook(QDir(folder).filePath("Z_2013VLEZ.xlsx"),
              {zrCells({"DATUM", "BROJ"}), first,
               zrCells({"15-03-2013", "12", "M01", "500", "Dobavuvac", "15-04-2013", "1002", "Secer", "5", "", "MKD",
                        "40", "18", "", "D"})});
  zrWriteBook(QDir(folder).filePath("Z_2013TREBUVANJA.xlsx"),
              {zrCells({"DATUM", "BROJ"}), zrCells({"20-03-2013", "7", "M01", "1001", "Brasno", "2", "20", "18"})});
  zrWriteBook(QDir(folder).filePath("Z_2013PRENOSNICI.xlsx"),
              {zrCells({"DATUM", "BROJ"}),
               zrCells({"21-03-2013", "3", "M01", "M005", "1002", "Secer", "-3", "118", "40", "18"}),
               zrCells({"21-03-2013", "3", "M01", "M005", "9999", "Nepoznat", "1", "118", "40", "18"})});

  auto* w = showWindow<FrmPrevzPelmoraDok>(kStockImportWindow);
  ASSERT_NE(w, nullptr);
  w->showFolder(folder);
  w->findChild<QRadioButton*>("optZumRak")->click();

  ASSERT_TRUE(run(w, "Z_2013VLEZ.xlsx", KindBox::MaterVlezDoma));
  EXPECT_EQ(msgs.texts(), QStringList{"Prevzemanjeto zavrsi"});
  EXPECT_EQ(lines(1, "matDanok"), (QStringList{"1|00012/13|1|1001|27000", "1|00012/13|2|1002|54000"}));
  EXPECT_EQ(rows("SELECT trsVidTrosok, trsPartner, trsDokument, trsIznos, trsDanok FROM dTrosoci "
                 "ORDER BY trsVidTrosok"),
            (QStringList{"1|500|F1|2460000|0", "2|600|T7|1000000|180000"}));

  ASSERT_TRUE(run(w, "Z_2013TREBUVANJA.xlsx", KindBox::Trebuvanja));
  EXPECT_EQ(lines(53, "matKolicina, matDanok"), QStringList{"1|00007/13|1|1001|2|36000"});
  // The same workbook again: nothing taken, and why.
  ASSERT_TRUE(run(w, "Z_2013TREBUVANJA.xlsx", KindBox::Trebuvanja));
  EXPECT_EQ(msgs.texts(), QStringList{"Nitu eden dokument ne e prevzemen.\n"
                                      "Dokumenti koi vekje postojat i ne se prevzemeni povtorno: 1"});
  // A sheet of another kind under a box: refused with its reason, and the
  // end says that nothing was taken, and why.
  msgs.clear();
  w->chooseWorkbook("Z_2013TREBUVANJA.xlsx");
  w->box(KindBox::Trebuvanja)->setChecked(false);
  w->box(KindBox::Prenosnici)->setChecked(true);
  w->prevzemi();
  // Told once: the end says that nothing was taken, and why.
  ASSERT_EQ(msgs.shown.size(), 1u) << msgs.texts().join("; ").toStdString();
  EXPECT_TRUE(msgs.shown[0].text.startsWith("Nitu eden dokument ne e prevzemen.\nPrevzemanjeto e prekinato: "))
      << msgs.shown[0].text.toStdString();
  EXPECT_GT(msgs.shown[0].text.size(),
            QString("Nitu eden dokument ne e prevzemen.\nPrevzemanjeto e prekinato: ").size() + 5);
  EXPECT_EQ(count("dMater", "matVidDok IN (55, 15)"), 0);

  // A transfer document whose second article is missing: nothing of it,
  // the stop's message, then the run ends.
  ASSERT_TRUE(run(w, "Z_2013PRENOSNICI.xlsx", KindBox::Prenosnici));
  ASSERT_EQ(msgs.shown.size(), 1u) << msgs.texts().join("; ").toStdString();
  EXPECT_EQ(msgs.shown[0].title, "Prvo prevzemete gi SIFRARNICITE !!!");
  EXPECT_EQ(msgs.shown[0].text, "Nitu eden dokument ne e prevzemen.\nPrevzemanjeto e prekinato: Fali Artikal: 9999 - "
                                "Nepoznat\r\n   vo dokument: 1 - 55 - 00003/13");
  EXPECT_EQ(count("dMater", "matVidDok IN (55, 15)"), 0);
  article("9999");
  msgs.clear();
  w->prevzemi();
  EXPECT_EQ(msgs.texts(), QStringList{"Prevzemanjeto zavrsi"});
  EXPECT_EQ(rows("SELECT matMagacin, matVidDok, matStavka, matArtikal, matKolicina, matProdazna, matDanok FROM dMater "
                 "WHERE matVidDok IN (55, 15) ORDER BY matStavka, matVidDok"),
            (QStringList{"5|15|1|1002|3|1000000|180000", "1|55|1|1002|3|1000000|180000",
                         "5|15|2|9999|1|1000000|180000", "1|55|2|9999|1|1000000|180000"}));
  dxtest::shoot(w, "frmprevzpelmoradok-transfers");
}

}  // namespace stockimport_test
