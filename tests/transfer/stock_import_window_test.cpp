// The stock-workbook take-over window through its dispatch entry: the two
// layouts' captions and boxes, the recognition on a file click, and a run
// of the ZumRak layout from the client's workbooks in the exchange folder.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <xlsxwriter.h>

#include "common/core/paths.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "look.h"
#include "stock_import_fixture.h"
#include "transfer/ui/frmprevzpelmoradok.h"
#include "transfer/ui/transfer_windows.h"

using namespace dx;
using namespace dx::transfer;

namespace stockimport_test {

namespace {

using Rows = std::vector<std::vector<QString>>;

// A workbook of one sheet, a cell a string (numbers as numbers).
void writeBook(const QString& path, const Rows& rows, const char* sheet = "List1") {
  lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
  lxw_worksheet* ws = workbook_add_worksheet(wb, sheet);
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

class StockImportWindowTest : public StockImportTest {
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
  FrmPrevzPelmoraDok* open() {
    auto* w = showWindow<FrmPrevzPelmoraDok>(kStockImportWindow);
    EXPECT_NE(w, nullptr);
    return w;
  }
  QString caption(FrmPrevzPelmoraDok* w, KindBox b) { return cyr::caption(w->box(b)); }
  QString folder;
};

TEST_F(StockImportWindowTest, LayoutsSetCaptionsAndBoxes) {
  FrmPrevzPelmoraDok* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Prevzemanje Dokumenti Materijalno");
  for (int i = 0; i < kKindBoxCount; ++i) EXPECT_TRUE(w->box(static_cast<KindBox>(i))->isVisibleTo(w)) << i;
  EXPECT_EQ(caption(w, KindBox::Fakturi), "41 - Golemoproda`ba");
  dxtest::shoot(w, "frmprevzpelmoradok");

  w->findChild<QRadioButton*>("optZumRak")->click();
  EXPECT_EQ(w->chosenLayout(), Layout::ZumRak);
  EXPECT_EQ(caption(w, KindBox::MaterVlezDoma), "1 - Fakturi od doma{en dobav. i od Uvoz");
  EXPECT_EQ(caption(w, KindBox::Fakturi), "41 - Fakturi");
  for (KindBox b : {KindBox::MaterVlezUvoz, KindBox::RabNalozi}) EXPECT_FALSE(w->box(b)->isVisibleTo(w));
  for (KindBox b : {KindBox::Povratnici, KindBox::Smetki, KindBox::Trebuvanja, KindBox::Prenosnici})
    EXPECT_TRUE(w->box(b)->isVisibleTo(w));
  auto* zum = w->findChild<QRadioButton*>("optZumRak");
  auto* pel = w->findChild<QRadioButton*>("optPelmora");
  EXPECT_EQ(zum->font().pointSize(), 14);
  EXPECT_EQ(zum->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  EXPECT_EQ(pel->font().pointSize(), 10);
  dxtest::shoot(w, "frmprevzpelmoradok-zumrak");

  pel->click();
  EXPECT_EQ(caption(w, KindBox::MaterVlezDoma), "1 - Fakturi od doma{en dobavuva~");
  EXPECT_EQ(caption(w, KindBox::MaterVlezUvoz), "2 - Fakturi od uvoz");
  EXPECT_EQ(caption(w, KindBox::Fakturi), "41 - Golemoproda`ba");
  for (KindBox b : {KindBox::MaterVlezUvoz, KindBox::RabNalozi, KindBox::Smetki}) EXPECT_TRUE(w->box(b)->isVisibleTo(w));
  for (KindBox b : {KindBox::Povratnici, KindBox::Trebuvanja, KindBox::Prenosnici})
    EXPECT_FALSE(w->box(b)->isVisibleTo(w));
  EXPECT_EQ(pel->font().pointSize(), 14);
  EXPECT_EQ(zum->font().pointSize(), 10);

  w->prevzemi();
  EXPECT_EQ(msgs.texts(), QStringList{"Molam odberete EXCEL dokument od koja ke prevzemate podatoci!!!"});
}

// A click on a file clears every box and ticks the one its name gives; the
// sheet list shows the workbook's sheets; without a layout it asks for one.
TEST_F(StockImportWindowTest, FileClickRecognisesTheKind) {
  writeBook(QDir(folder).filePath("Z_2013FAKTURI_DEVIZNI.xlsx"), {{"Datum"}});
  writeBook(QDir(folder).filePath("Z_2013KOMINTENTI.xlsx"), {{"SIFRA"}});
  FrmPrevzPelmoraDok* w = open();
  ASSERT_NE(w, nullptr);
  w->chooseWorkbook("Z_2013KOMINTENTI.xlsx");
  EXPECT_EQ(msgs.texts(), QStringList{"Molam odberete ZA KOJA FIRMA gi prevzemate podatocite"});
  EXPECT_EQ(w->findChild<QLineEdit*>("txtFirma")->text(), QDir(folder).filePath("Z_2013KOMINTENTI.xlsx"));
  for (int i = 0; i < kKindBoxCount; ++i) EXPECT_FALSE(w->box(static_cast<KindBox>(i))->isChecked());

  msgs.clear();
  w->chooseLayout(Layout::ZumRak);
  for (KindBox b : {KindBox::Fakturi, KindBox::DE, KindBox::Trebuvanja}) w->box(b)->setChecked(true);
  w->chooseWorkbook("Z_2013FAKTURI_DEVIZNI.xlsx");
  EXPECT_TRUE(msgs.texts().isEmpty());
  for (int i = 0; i < kKindBoxCount; ++i)
    EXPECT_EQ(w->box(static_cast<KindBox>(i))->isChecked(), static_cast<KindBox>(i) == KindBox::Izvoz) << i;
  EXPECT_EQ(w->findChild<QComboBox*>("cmbSheets")->currentText(), "List1");
}

// Partners, articles, then an invoice workbook with an article missing:
// the stop and the closing message; corrected and taken over again.
TEST_F(StockImportWindowTest, ZumRakRunFromTheExchangeFolder) {
  writeBook(QDir(folder).filePath("Z_2013KOMINTENTI.xlsx"),
            {{"SIFRA", "Naziv"}, {"204", "Kupuvac", "", "Partizanska 3", "4030000000001"}});
  writeBook(QDir(folder).filePath("Z_2013ARTIKLI.xlsx"), {{"SIFRA", "Naziv"}, {"1001", "Brasno", "", "", "5"}});
  const Rows invoices = {{"Datum"},
                         {"15-03-2013", "12", "M03", "204", "", "14-04-2013", "1001", "", "10", "105", "5", "80"},
                         {"16-03-2013", "13", "M03", "204", "", "14-04-2013", "1002", "", "2", "105", "5", "80"}};
  writeBook(QDir(folder).filePath("Z_2013FAKTURI.xlsx"), invoices);
  FrmPrevzPelmoraDok* w = open();
  ASSERT_NE(w, nullptr);
  w->showFolder(folder);
  w->findChild<QRadioButton*>("optZumRak")->click();
  w->chooseWorkbook("Z_2013KOMINTENTI.xlsx");
  w->findChild<QPushButton*>("cmdPrevzemi")->click();
  EXPECT_EQ(msgs.texts(), QStringList{"Prevzemanjeto zavrsi"});
  EXPECT_FALSE(w->box(KindBox::DelPar)->isChecked());
  w->chooseWorkbook("Z_2013ARTIKLI.xlsx");
  w->prevzemi();
  EXPECT_EQ(rows("SELECT artKluc, artTarifa FROM dArtikal"), QStringList{"1001|2"});

  msgs.clear();
  w->chooseWorkbook("Z_2013FAKTURI.xlsx");
  ASSERT_TRUE(w->box(KindBox::Fakturi)->isChecked());
  w->prevzemi();
  // The end names the stop, once, under its title: the document it met is
  // not taken, nor the rest.
  ASSERT_EQ(msgs.shown.size(), 1u) << msgs.texts().join("; ").toStdString();
  EXPECT_EQ(msgs.shown[0].title, "Prvo prevzemete gi SIFRARNICITE !!!");
  EXPECT_EQ(msgs.shown[0].text, "Prevzemanjeto zavrsi: prevzemeni se 1 od 2 dokumenti i sifri\n"
                                "Prevzemanjeto e prekinato: Fali ARTIKAL: 1002   vo dokument: 3 - 41 - 00013/13");
  EXPECT_EQ(lines(41), QStringList{"3|00012/13|1|1001"});
  EXPECT_TRUE(w->box(KindBox::Fakturi)->isChecked());
  EXPECT_EQ(w->findChild<QLabel*>("lblDoKade")->text(), "4 - ");

  article("1002");
  msgs.clear();
  w->prevzemi();
  EXPECT_EQ(msgs.texts(), QStringList{"Prevzemanjeto zavrsi\nDokumenti koi vekje postojat i ne se prevzemeni "
                                      "povtorno: 1"});
  EXPECT_EQ(lines(41), (QStringList{"3|00012/13|1|1001", "3|00013/13|1|1002"}));
  dxtest::shoot(w, "frmprevzpelmoradok-run");
}

}  // namespace stockimport_test
