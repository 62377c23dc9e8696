// The import window under its Pelmora option, as a user runs it: partner,
// article, receipt, work-order and sales workbooks from the exchange folder,
// each recognised by its file name, one after the other.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <xlsxwriter.h>

#include "common/core/paths.h"
#include "common/ui/windows.h"
#include "look.h"
#include "stock_import_fixture.h"
#include "transfer/core/pelmora_import.h"
#include "transfer/ui/frmprevzpelmoradok.h"
#include "transfer/ui/transfer_windows.h"

using namespace dx;
using namespace dx::transfer;

namespace stockimport_test {

namespace {

using PelmoraRows = std::vector<std::vector<QString>>;

// A workbook of one sheet: numbers as numbers, other cells as strings.
void writePelmoraBook(const QString& path, const PelmoraRows& rows) {
  lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
  lxw_worksheet* ws = workbook_add_worksheet(wb, "List1");
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const QString& v = rows[r][c];
      bool number = false;
      const double d = v.toDouble(&number);
      if (v.isEmpty()) continue;
      if (number)
        worksheet_write_number(ws, r, c, d, nullptr);
      else
        worksheet_write_string(ws, r, c, v.toUtf8().constData(), nullptr);
    }
  workbook_close(wb);
}

}  // namespace

class PelmoraWindowTest : public StockImportTest {
 protected:
  void SetUp() override {
    StockImportTest::SetUp();
    registerTransferWindows();
    folder = mapLegacyPath("J:\\Prenos");
    ASSERT_TRUE(QDir().mkpath(folder));
  }
  void TearDown() override {
    closeAllWindows();
    QApplication::processEvents();
    StockImportTest::TearDown();
  }
  QString folder;
};

TEST_F(PelmoraWindowTest, CodeListsThenDocumentsFromTheExchangeFolder) {
  const QString name = folder + "/";
  writePelmoraBook(name + "PARTNERI.xlsx",
                   {{"SIFRA", "Naziv"}, {"300", "Dobavuvac", "MK-1000", "", "4030"}, {"301", "Kupuvac"}});
  writePelmoraBook(name + "ARTIKLI.xlsx", {{"Artikli"},
                                          {},
                                          {"Sifra", "Naziv", "Grupa", "", "Tarifa", "Znak"},
                                          {"M100", "Brasno", "77", "", "2", "T"},
                                          {"P100", "Leb", "78", "", "1", "T"}});
  writePelmoraBook(name + "PRI_VLEZ.xlsx",
                   {{"Priemi"},
                    {"", "PR/2013-000001", "F-1", "05-03-2013", "05-04-2013", "300", "Dobavuvac", "M100", "200", "100",
                     "", "", "5", "18"},
                    {"", "PR/2013-000002", "F-2", "05-03-2013", "05-04-2013", "300", "Dobavuvac", "M999", "300", "1",
                     "", "", "5", "18"}});
  writePelmoraBook(name + "RAB_NALOZI.xlsx",
                   {{"Nalozi"},
                    {"RN/2013-0000001-A", "06-03-2013", "N1", "06-03-2013", "P100", "", "", "10", "", "", "M100", "",
                     "", "4"},
                    {"RN/2013-0000001-B", "06-03-2013", "N2", "06-03-2013", "P100", "", "", "5", "", "", "M100", "",
                     "", "1"}});
  writePelmoraBook(name + "FAKTURI_1_GOLEMO.xlsx",
                   {{"Prodazba"},
                    {"100", "00100/2013-000001", "07-03-2013", "07-04-2013", "301", "Kupuvac", "P100", "200", "1", "", "",
                     "20", "18"},
                    {"100", "00320/2013-000002", "07-03-2013", "07-04-2013", "301", "Kupuvac", "P100", "1", "1", "", "",
                     "20", "18"}});
  auto* w = showWindow<FrmPrevzPelmoraDok>(kStockImportWindow);
  ASSERT_NE(w, nullptr);
  w->showFolder(folder);
  w->findChild<QRadioButton*>("optPelmora")->click();
  setLevel(3);
  for (const char* book : {"PARTNERI.xlsx", "ARTIKLI.xlsx"}) {
    w->chooseWorkbook(book);
    w->findChild<QPushButton*>("cmdPrevzemi")->click();
  }
  EXPECT_FALSE(w->box(KindBox::DelPar)->isChecked());
  EXPECT_FALSE(w->box(KindBox::Artikal)->isChecked());
  EXPECT_EQ(rows("SELECT dobKluc, dobIme1, dobPtt, dobDanBroj FROM dDobkup WHERE dobKluc >= 300 ORDER BY dobKluc"),
            QStringList({"300|Dobavuvac|1000|4030", "301|Kupuvac|0|301"}));
  EXPECT_EQ(rows("SELECT gruKluc, gruOpis FROM dGrupa WHERE gruKluc IN (77, 78) ORDER BY gruKluc"),
            QStringList({"77|???", "78|???"}));
  // The partners' workbook again: nothing asked, nothing written, and why.
  msgs.clear();
  w->chooseWorkbook("PARTNERI.xlsx");
  w->findChild<QPushButton*>("cmdPrevzemi")->click();
  EXPECT_EQ(msgs.texts(), QStringList{"Nitu eden dokument ne e prevzemen.\n" + QString::fromLatin1(kMsgRowsStored).arg(2)});

  // A receipt naming an article the catalogue lacks: nothing of it, then again after the article.
  msgs.clear();
  w->chooseWorkbook("PRI_VLEZ.xlsx");
  ASSERT_TRUE(w->box(KindBox::MaterVlezDoma)->isChecked());
  w->prevzemi();
  // The stop is told once, in the closing under its title.
  ASSERT_EQ(msgs.shown.size(), 1u) << msgs.texts().join("; ").toStdString();
  EXPECT_EQ(msgs.shown[0].title, "Prvo prevzemete gi SIFRARNICITE !!!");
  EXPECT_TRUE(msgs.shown[0].text.contains(
      "Prevzemanjeto e prekinato: Fali ARTIKAL: M999   vo dokument: 3 - 1 - PR/2013-000002"))
      << msgs.shown[0].text.toStdString();
  EXPECT_EQ(msgs.shown[0].text.count("Fali ARTIKAL"), 1);
  EXPECT_EQ(lines(1), QStringList{"4|PR/2013-000001|1|M100"});
  article("M999");
  w->prevzemi();
  EXPECT_EQ(lines(1), (QStringList{"4|PR/2013-000001|1|M100", "3|PR/2013-000002|1|M999"}));

  // Work orders from store 1: the receipt went to store 4, so the issues cost 0
  // until store 1 holds the material.
  sql("UPDATE dMater SET matMagacin = 1 WHERE matBrojDok = 'PR/2013-000001'");
  w->chooseWorkbook("RAB_NALOZI.xlsx");
  ASSERT_TRUE(w->box(KindBox::RabNalozi)->isChecked());
  w->prevzemi();
  EXPECT_EQ(rows("SELECT matBrojDok, matKolicina, matFaktCena FROM dMater WHERE matVidDok = 6 ORDER BY matBrojDok"),
            QStringList({"RN/2013-0000001-A|10|20000", "RN/2013-0000001-B|5|10000"}));

  msgs.clear();
  w->chooseWorkbook("FAKTURI_1_GOLEMO.xlsx");
  ASSERT_TRUE(w->box(KindBox::Fakturi)->isChecked());
  w->prevzemi();
  EXPECT_EQ(lines(41), QStringList{"4|00100/2013-000001|1|P100"});
  // The bill's row in a box of its own, titled by its column H, then the end.
  ASSERT_EQ(msgs.shown.size(), 2u) << msgs.texts().join("; ").toStdString();
  EXPECT_EQ(msgs.shown[0].text, kMsgBillsElsewhere);
  EXPECT_EQ(msgs.shown[0].title, "za dokument: 1");
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Information);
  EXPECT_TRUE(msgs.shown[1].text.startsWith("Prevzemanjeto zavrsi")) << msgs.shown[1].text.toStdString();
  EXPECT_EQ(w->findChild<QLabel*>("lblDoKade")->text(), "4 - 0");
  // Both sales boxes: each row sent to the other choice, nothing written.
  w->box(KindBox::Smetki)->setChecked(true);
  msgs.clear();
  sql("DELETE FROM dMater WHERE matVidDok = 41");
  w->prevzemi();
  EXPECT_TRUE(lines(41).isEmpty());
  EXPECT_TRUE(lines(47).isEmpty());
  ASSERT_EQ(msgs.shown.size(), 3u) << msgs.texts().join("; ").toStdString();
  EXPECT_EQ(msgs.shown[0].text, kMsgInvoicesElsewhere);
  EXPECT_EQ(msgs.shown[0].title, "za dokument: 200");
  EXPECT_EQ(msgs.shown[1].text, kMsgBillsElsewhere);
  EXPECT_EQ(msgs.shown[1].title, "za dokument: 1");
  // Every row refused: the end says that nothing was taken and lists them.
  EXPECT_TRUE(msgs.shown[2].text.startsWith("Nitu eden dokument ne e prevzemen.\n\nSlednite redovi ne se prevzemeni:\n"))
      << msgs.shown[2].text.toStdString();
  dxtest::shoot(w, "frmprevzpelmoradok-pelmora");
}

}  // namespace stockimport_test
