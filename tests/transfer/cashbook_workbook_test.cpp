// The take-over window on workbooks written here, as a user goes through
// it: a cash turnover book chosen from the exchange folder (its kind ticked,
// date cells and number cells read), taken over, its diary printed, posted,
// posted again (refused) and its journal printed; a FIRMI sheet of number
// cells; export invoices whose rate is asked until it is a number above 0;
// the partners and the cash book as LibreOffice Calc and gnumeric save
// them, taken over and posted.
#include <xlsxwriter.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "cashbook_fixture.h"
#include "client_workbooks.h"
#include "common/core/cyrillic.h"
#include "common/core/paths.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/core/report/launch.h"
#include "common/ui/report/report_output.h"
#include "common/ui/windows.h"
#include "look.h"
#include "common/core/workbook/workbook_cells.h"
#include "transfer/ui/frmprevzqelvan.h"
#include "transfer/ui/transfer_windows.h"

namespace cashbook_test {

using namespace dx;
using namespace dx::transfer;
using namespace dx::workbook;

namespace {

// A workbook of one sheet "List1" in the exchange folder; `fill` writes it.
QString writeWorkbook(const QString& name, const std::function<void(lxw_workbook*, lxw_worksheet*)>& fill) {
  const QString folder = mapLegacyPath("J:\\Prenos");
  EXPECT_TRUE(QDir().mkpath(folder));
  const QString path = folder + "/" + name;
  lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
  lxw_worksheet* ws = workbook_add_worksheet(wb, "List1");
  workbook_add_worksheet(wb, "Prazen");
  fill(wb, ws);
  EXPECT_EQ(workbook_close(wb), LXW_NO_ERROR);
  return path;
}

}  // namespace

class CashbookWorkbookTest : public CashbookTest {
 protected:
  void SetUp() override {
    CashbookTest::SetUp();
    registerTransferWindows();
    chart();
  }
  void TearDown() override {
    report::setReportSinkForTests({});
    closeAllWindows();
    QApplication::processEvents();
    CashbookTest::TearDown();
  }
};

TEST_F(CashbookWorkbookTest, ACashBookTakenOverPrintedAndPosted) {
  writeWorkbook("PROMETNA BLAGAJNA GOTOVINA.xlsx", [](lxw_workbook* wb, lxw_worksheet* ws) {
    lxw_format* dateFmt = workbook_add_format(wb);
    format_set_num_format(dateFmt, "dd.mm.yyyy");
    lxw_datetime d = {2013, 3, 15, 0, 0, 0};
    worksheet_write_string(ws, 0, 0, "VID", nullptr);
    const char* kinds[] = {"KP", "KP", "KI"};
    const double amounts[] = {1000, 250.5, 118};
    for (int r = 1; r <= 3; ++r) {
      worksheet_write_string(ws, r, 0, kinds[r - 1], nullptr);
      worksheet_write_number(ws, r, 1, 120 + r, nullptr);
      worksheet_write_datetime(ws, r, 2, &d, dateFmt);
      worksheet_write_string(ws, r, 3, "Dneven promet", nullptr);
      worksheet_write_number(ws, r, 4, 3, nullptr);
      worksheet_write_number(ws, r, kinds[r - 1][1] == 'P' ? 5 : 6, amounts[r - 1], nullptr);
      worksheet_write_number(ws, r, 7, 1, nullptr);
      worksheet_write_number(ws, r, 8, 1, nullptr);
    }
    worksheet_write_string(ws, 4, 0, "Vkupno", nullptr);
  });
  auto* w = showWindow<FrmPrevzQelvan>(kImportWindow);
  ASSERT_NE(w, nullptr);
  w->chooseWorkbook("PROMETNA BLAGAJNA GOTOVINA.xlsx");
  EXPECT_TRUE(w->findChild<QCheckBox*>("chkGotovina")->isChecked());
  EXPECT_EQ(w->findChild<QComboBox*>("cmbSheets")->count(), 2);
  auto* date = w->findChild<QLineEdit*>("txtDatPoc");
  EXPECT_TRUE(date->isVisibleTo(w));
  date->setText("31-03-2013");
  w->prevzemi();
  EXPECT_EQ(msgs.lastText(), "Prevzemanjeto zavrsi");
  EXPECT_EQ(w->vidPrevzemanje(), Taken::Cash);
  EXPECT_EQ(w->brojDnevnik(), 1);
  EXPECT_EQ(rows("SELECT blaBrojDokument, blaDatum, blaDenari, blaZatvVid FROM dBlagajna ORDER BY blaBrojDokument"),
            QStringList({"00121/KP-2|2013-03-15|10000000|18", "00122/KP-3|2013-03-15|2505000|18",
                         "00123/KI-4|2013-03-15|1180000|18"}));
  EXPECT_TRUE(w->findChild<QPushButton*>("cmdPecati")->isEnabled());

  std::vector<report::ReportRun> runs;
  report::setReportSinkForTests([&](const report::ReportRun& r) { runs.push_back(r); });
  w->findChild<QPushButton*>("cmdPecati")->click();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].selectionFormula, kDiaryFormula);
  EXPECT_EQ(runs[0].rows().size(), 3u);
  EXPECT_EQ(runs[0].destination, report::kPreview);

  msgs.clear();
  msgs.answers = {MsgAnswer::Ok};
  w->findChild<QPushButton*>("cmdKontiraj")->click();
  EXPECT_EQ(msgs.texts(), QStringList{"Dali ke go pecatite nalogot BP   / 1 ?"});
  EXPECT_EQ(msgs.shown.back().title, "Uspesno kontiranje");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].destination, report::kPrinter);
  EXPECT_EQ(runs[1].selectionFormula, kJournalFormula);
  EXPECT_GT(runs[1].rows().size(), 5u);
  dxtest::shoot(w, "frmprevzqelvan_posted", runs);
  EXPECT_EQ(count("dNalog", "nalVid = 'BP' AND nalBroj = 1"), 11);  // 2 + 2 + 5 + one day's pair
  EXPECT_FALSE(w->findChild<QCheckBox*>("chkGotovina")->isChecked());

  msgs.clear();
  msgs.answers = {MsgAnswer::Ok, MsgAnswer::Cancel};
  w->findChild<QPushButton*>("cmdKontiraj")->click();
  EXPECT_EQ(msgs.texts(), QStringList({"Toj blagajnicki dnevnik e veke kontiran", "Dali ke go pecatite nalogot BP   / 1 ?"}));
  EXPECT_EQ(msgs.shown.back().title, "Kontiranje");  // nothing posted now: no word of success
  EXPECT_EQ(count("dNalog", "nalVid = 'BP' AND nalBroj = 1"), 11);

  // The same book taken over again: every row is stored already, nothing is
  // written, and the end says so.
  w->findChild<QCheckBox*>("chkGotovina")->setChecked(true);
  msgs.clear();
  w->prevzemi();
  EXPECT_EQ(msgs.lastText(), "Nitu eden red ne e prevzemen.\n" + QString::fromLatin1(kMsgRowsStored).arg(3));
  EXPECT_EQ(count("dBlagajna"), 3);
}

TEST_F(CashbookWorkbookTest, PartnersOfNumberCellsAndExportRatesAsked) {
  const QString firmi = writeWorkbook("FIRMI.xlsx", [](lxw_workbook*, lxw_worksheet* ws) {
    worksheet_write_string(ws, 0, 0, "ID", nullptr);
    worksheet_write_number(ws, 1, 0, 345, nullptr);
    worksheet_write_string(ws, 1, 1, "  Nova firma  ", nullptr);
    worksheet_write_formula_str(ws, 2, 0, "=1/0", nullptr, "#DIV/0!");
    worksheet_write_string(ws, 2, 1, "Greska", nullptr);
    worksheet_write_number(ws, 3, 0, 346, nullptr);
    worksheet_write_string(ws, 3, 1, "Vtora", nullptr);
  });
  ResultOf<std::shared_ptr<const SheetBook>> book = SheetBook::open(firmi);
  ASSERT_TRUE(book) << book.message().toStdString();
  std::shared_ptr<const Cells> sheet = book.value->sheet("List1");
  ASSERT_TRUE(sheet);
  ResultOf<SectionReport> r = importPartners(cx(), *sheet);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.value.written, 2);
  ASSERT_EQ(r.value.failures.size(), 1u);
  EXPECT_EQ(r.value.failures[0].row, 3);
  EXPECT_EQ(rows("SELECT dobKluc, dobIme1, dobZiro FROM dDobkup WHERE dobKluc > 300 ORDER BY dobKluc"),
            QStringList({"345|Nova firma|345", "346|Vtora|346"}));
  EXPECT_FALSE(book.value->sheet("Nema takov"));

  // The partners' sheet taken as a cash book: nothing written, and said.
  auto* w = showWindow<FrmPrevzQelvan>(kImportWindow);
  ASSERT_NE(w, nullptr);
  w->chooseWorkbook("FIRMI.xlsx");
  EXPECT_TRUE(w->findChild<QCheckBox*>("chkDelPar")->isChecked());
  w->findChild<QCheckBox*>("chkDelPar")->setChecked(false);
  w->findChild<QCheckBox*>("chkGotovina")->setChecked(true);
  msgs.clear();
  w->prevzemi();
  EXPECT_EQ(msgs.lastText(), "Nitu eden red ne e prevzemen.\nListot \"List1\" nema nitu eden red za: prometna blagajna - gotovina");
  EXPECT_EQ(count("dBlagajna"), 0);
  // Its diary holds no document: posting it writes nothing and says so.
  msgs.clear();
  w->kontiraj();
  EXPECT_EQ(msgs.texts(), QStringList{"Vo dnevnikot 1 nema dokumenti: nalogot ne e zapisan."});
  EXPECT_EQ(count("dNalog"), 0);
  w->findChild<QCheckBox*>("chkGotovina")->setChecked(false);

  writeWorkbook("IZLEZNI DEVIZNI.xlsx", [](lxw_workbook*, lxw_worksheet* ws) {
    worksheet_write_string(ws, 0, 0, "DELOVNA EDINICA", nullptr);
    worksheet_write_string(ws, 1, 0, "05", nullptr);
    worksheet_write_string(ws, 1, 1, "DE-0002", nullptr);
    worksheet_write_string(ws, 1, 2, "10.05.2013", nullptr);
    worksheet_write_number(ws, 1, 3, 25, nullptr);
    worksheet_write_string(ws, 1, 4, "eur", nullptr);
    worksheet_write_number(ws, 1, 5, 1, nullptr);
    worksheet_write_number(ws, 1, 8, 100.25, nullptr);
  });
  w->chooseWorkbook("IZLEZNI DEVIZNI.xlsx");
  EXPECT_TRUE(w->findChild<QCheckBox*>("chkIzvoz")->isChecked());
  w->findChild<QLineEdit*>("txtDatPoc")->setText("31-05-2013");
  msgs.clear();
  msgs.inputs = {QString("nula"), QString("0"), QString("61.6")};
  w->prevzemi();
  ASSERT_EQ(msgs.prompts.size(), 3u);
  EXPECT_EQ(msgs.prompts[0], "Molam vnesete KURS na EUR za fakturata broj: 50002/13  od: 10-05-2013");
  EXPECT_EQ(msgs.lastText(), "Prevzemanjeto zavrsi");
  EXPECT_EQ(w->vidPrevzemanje(), Taken::Export);
  EXPECT_EQ(w->vidUsluga(), "D");
  EXPECT_EQ(rows("SELECT uslBrojDok, uslCena, uslDeviza FROM dUslugi"), QStringList{"50002/13|61750000|EUR"});
  msgs.clear();
  w->kontiraj();
  EXPECT_EQ(msgs.lastText(), "Kontiranjeto zavrsi");
  EXPECT_EQ(rows("SELECT nalVid, nalBroj, nalKonto, nalDolzi, nalPobaruva, nalDeviza FROM dNalog ORDER BY nalStavka"),
            QStringList({"IZVOZ|50002|12100|61750000|0|EUR", "IZVOZ|50002|74200|0|52330000|MKD",
                         "IZVOZ|50002|76904|0|9420000|MKD"}));
}

// The partners' and the cash book's workbooks as LibreOffice Calc and
// gnumeric save them (.xlsx and .xls), chosen in the exchange folder under
// their names, their sheet picked, taken over and the diary posted: every
// stored text, amount and date as in the sheet, whichever program wrote it.
TEST_F(CashbookWorkbookTest, WorkbooksOfTheUsersProgramsTakenOverAndPosted) {
  const QString folder = mapLegacyPath("J:\\Prenos");
  ASSERT_TRUE(QDir().mkpath(folder));
  auto* w = showWindow<FrmPrevzQelvan>(kImportWindow);
  ASSERT_NE(w, nullptr);
  for (const QString& book : dxtest::clientWorkbooks()) {
    const QString suffix = QFileInfo(book).suffix();
    if (suffix == "ods") continue;
    SCOPED_TRACE(book.toStdString());
    sql("DELETE FROM dDobkup WHERE dobKluc > 100");
    for (const char* t : {"dMesta", "dBlagajna", "dNalog"}) sql(QString("DELETE FROM %1").arg(t));
    for (const char* name : {"FIRMI", "PROMETNA BLAGAJNA GOTOVINA"}) {
      QFile::remove(folder + "/" + name + "." + suffix);
      ASSERT_TRUE(QFile::copy(book, folder + "/" + name + "." + suffix));
    }
    w->showFolder(folder);
    w->chooseWorkbook("FIRMI." + suffix);
    auto* chk = w->findChild<QCheckBox*>("chkDelPar");
    EXPECT_TRUE(chk->isChecked());
    w->findChild<QComboBox*>("cmbSheets")->setCurrentText("FIRMI");
    w->prevzemi();
    EXPECT_EQ(rows("SELECT dobKluc, dobIme1, dobAdresa, dobMesto, dobDanBroj FROM dDobkup WHERE dobKluc > 100 "
                   "ORDER BY dobKluc"),
              QStringList({"101|Alfa Trade|Centar bb|Skopje|4030990123456", "102|Beta Komerc|Partizanska 2|Bitola|4002990123457",
                           "201|Gama|Centar bb|Prilep|4030990000011", "202|Delta|Partizanska 2|Prilep|202"}));
    EXPECT_EQ(rows("SELECT mesNaziv FROM dMesta ORDER BY mesNaziv"), QStringList({"Bitola", "Prilep", "Skopje"}));
    // The state says what was taken.
    auto* state = w->findChild<QLabel*>("lblStanje");
    EXPECT_EQ(cyr::caption(state), "prevzemeno: delovni partneri");
    EXPECT_EQ(state->text(), cyr::toDisplay("prevzemeno: delovni partneri"));
    // The same sheet again takes no partner, and the state does not say it did.
    chk->setChecked(true);
    w->prevzemi();
    EXPECT_FALSE(cyr::caption(state).contains("delovni partneri")) << cyr::caption(state).toStdString();
    // Partners of 300-character names and addresses and of places written
    // in Cyrillic: cut to their columns, the place "Битола" the one typed.
    chk->setChecked(true);
    w->findChild<QComboBox*>("cmbSheets")->setCurrentText("FIRMI CIRILICA");
    w->prevzemi();
    EXPECT_EQ(rows("SELECT dobKluc, dobIme1, dobAdresa, dobMesto FROM dDobkup WHERE dobKluc IN (103, 104) "
                   "ORDER BY dobKluc"),
              QStringList({"103|Dru{tvo za proizvodstvo, trgov|Ulica Partizanska broj 2, kat |Bitola",
                           "104|Beta Ko~o DOOEL|Partizanska 2|[tip"}));
    EXPECT_EQ(count("dMesta"), 4);
    EXPECT_EQ(count("dMesta", "mesNaziv = 'Bitola'"), 1);
    EXPECT_EQ(count("dMesta", "mesNaziv = '[tip'"), 1);

    w->chooseWorkbook("PROMETNA BLAGAJNA GOTOVINA." + suffix);
    EXPECT_TRUE(w->findChild<QCheckBox*>("chkGotovina")->isChecked());
    w->findChild<QComboBox*>("cmbSheets")->setCurrentText("PROMETNA");
    w->findChild<QLineEdit*>("txtDatPoc")->setText("31-03-2013");
    w->prevzemi();
    EXPECT_EQ(w->vidPrevzemanje(), Taken::Cash);
    EXPECT_TRUE(cyr::caption(state).startsWith("prevzemeno: blagajna 1 - gotovina\ndnevnik: "))
        << cyr::caption(state).toStdString();
    EXPECT_EQ(rows("SELECT blaBrojDokument, blaDatum, blaDenari, blaOsnov FROM dBlagajna ORDER BY blaBrojDokument"),
              QStringList({"00123/KP-2|2013-03-15|10000000|Dneven pazar", "00124/KI-3|2013-03-15|2000000|Nabavka",
                           "00125/KP-4|2013-03-16|11805000|Dneven pazar"}));
    msgs.clear();
    msgs.answers = {MsgAnswer::Cancel};
    w->kontiraj();
    EXPECT_GT(count("dNalog"), 5);  // the diary's journal, under its date
    EXPECT_EQ(rows("SELECT DISTINCT nalDatum FROM dNalog"), QStringList{"2013-03-31"});
    EXPECT_EQ(rows("SELECT SUM(nalDolzi) - SUM(nalPobaruva) FROM dNalog"), QStringList{"0"});
  }
}

// The invoice workbook imported and posted at once, as a user does it with
// the keyboard: the date typed into the box the workbook's choice opens,
// Enter to "Prevzemi", Enter to "kontiraj" (where the import leaves the
// focus): the invoices just imported are posted, under the batch date the
// import gave them.  Posted again, nothing is written and the window says
// why; a batch date that finds no invoice is said so.
TEST_F(CashbookWorkbookTest, InvoicesPostedStraightAfterTheirImport) {
  writeWorkbook("IZLEZNI FAKTURI.xlsx", [](lxw_workbook*, lxw_worksheet* ws) {
    worksheet_write_string(ws, 0, 0, "DELOVNA EDINICA", nullptr);
    const char* units[] = {"03", "07"};
    const char* numbers[] = {"IF-0456", "IF-0457"};
    const double amounts[] = {1180, 590};
    for (int r = 1; r <= 2; ++r) {
      worksheet_write_string(ws, r, 0, units[r - 1], nullptr);
      worksheet_write_string(ws, r, 1, numbers[r - 1], nullptr);
      worksheet_write_string(ws, r, 2, "15.03.2013", nullptr);
      worksheet_write_number(ws, r, 3, 25, nullptr);
      worksheet_write_number(ws, r, 4, 1, nullptr);
      worksheet_write_number(ws, r, 7, amounts[r - 1], nullptr);
    }
  });
  auto* w = showWindow<FrmPrevzQelvan>(kImportWindow);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  auto settle = [] {
    for (int i = 0; i < 6; ++i) QApplication::processEvents();
  };
  auto focusName = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
  auto* date = w->findChild<QLineEdit*>("txtDatPoc");
  w->chooseWorkbook("IZLEZNI FAKTURI.xlsx");
  settle();
  EXPECT_TRUE(w->findChild<QCheckBox*>("chkFakturi")->isChecked());
  ASSERT_EQ(focusName(), "txtDatPoc");
  QTest::keyClicks(date, "31032013");
  QTest::keyClick(date, Qt::Key_Return);
  settle();
  ASSERT_EQ(focusName(), "cmdPrevzemi");
  msgs.clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  EXPECT_EQ(msgs.lastText(), "Prevzemanjeto zavrsi");
  EXPECT_EQ(rows("SELECT uslBrojDok, uslDospeva FROM dUslugi ORDER BY uslBrojDok"),
            QStringList({"30456/13|2013-03-31", "70457/13|2013-03-31"}));
  EXPECT_EQ(date->text(), "31-03-2013");
  ASSERT_EQ(focusName(), "cmdKontiraj");
  msgs.clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  EXPECT_EQ(msgs.texts(), QStringList{"Kontiranjeto zavrsi"});
  EXPECT_EQ(rows("SELECT DISTINCT nalVid, nalBroj FROM dNalog ORDER BY nalBroj"), QStringList({"IF|30456", "IF|70457"}));
  const qint64 lines = count("dNalog");

  // Again: nothing written, and why.
  msgs.clear();
  w->kontiraj();
  EXPECT_EQ(msgs.texts(), QStringList{"Nitu edna faktura ne e iskontirana.\n\nNe se iskontirani:\n"
                                      "Faktura 30456/13: veke ima nalog IF / 30456\n"
                                      "Faktura 70457/13: veke ima nalog IF / 70457"});
  EXPECT_EQ(count("dNalog"), lines);

  // The same workbook under another batch date: nothing new stored, and
  // no invoice falls due on that date.
  w->chooseWorkbook("IZLEZNI FAKTURI.xlsx");
  settle();
  ASSERT_EQ(focusName(), "txtDatPoc");
  QTest::keyClicks(date, "30042013");
  QTest::keyClick(date, Qt::Key_Return);
  settle();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  msgs.clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  EXPECT_EQ(msgs.texts(), QStringList{"Nema prevzemeni fakturi so datum 30-04-2013: nitu edna faktura ne e iskontirana."});
  EXPECT_EQ(count("dNalog"), lines);
}

}  // namespace cashbook_test
