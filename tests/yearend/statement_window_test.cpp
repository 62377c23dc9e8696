// The statement window as a bookkeeper meets it: a scheme computed for the
// year with the previous year's company database picked in its lists, the
// note numbers typed against lines, the print with the scheme's headings;
// a management scheme refused, no previous year said and computed without
// it, a previous year of another company warned about; a scheme added while
// the window is open found, or why none is taken said.
#include <xlsxwriter.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

#include "common/core/db/db.h"
#include "common/core/paths.h"
#include "finance/ui/journal_ui.h"
#include "finance/yearend/core/statement_export.h"
#include "finance/yearend/core/statement_workbook.h"
#include "finance/yearend/ui/frmpsbilansi.h"
#include "look.h"
#include "yearend_fixture.h"

using namespace dx;
using namespace dx::yearend;

namespace {

class StatementWindowTest : public yearend_test::YearEndTest {
 protected:
  void SetUp() override {
    YearEndTest::SetUp();
    sql("INSERT INTO dVidBilans (vblKluc, vblOpis, vblKolona1, vblKolona2, vblKolona3) "
        "VALUES (1, 'Bilans na uspeh', 'Zabeleska', 'Tekovna godina', 'Prethodna godina')");
    sql("INSERT INTO dVidBilans (vblKluc, vblOpis) VALUES (150, 'Upravuvacki')");
    rule(1, 201, "Prihodi od prodazba", "74", 2);
    rule(1, 202, "Rashodi", "4", 1);
    rule(1, 203, "Dobivka", "A201");
    rule(1, 203, "Dobivka", "A202", 3, 2);
    journalLine("10", 1, 1, QDate(2013, 3, 1), "74000", 1, 0, "0", "900000");
    journalLine("10", 1, 2, QDate(2013, 3, 1), "40000", 1, 0, "600000.5", "0");
    journalLine("10", 1, 3, QDate(2013, 3, 1), "12000", 1, 0, "900000", "0");
    previous_ = makeCompany(2012, "proba");
    ASSERT_TRUE(openDatabase("lani", previous_).ok);
    journalLine("10", 1, 1, QDate(2012, 6, 1), "74000", 1, 0, "0", "700000", QSqlDatabase::database("lani", false));
    journalLine("10", 1, 2, QDate(2012, 6, 1), "40000", 1, 0, "650000", "0", QSqlDatabase::database("lani", false));
    closeDatabase("lani");
  }
  static QStringList gridRows(QTableView* g) {
    QStringList out;
    for (int r = 0; r < g->model()->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < g->model()->columnCount(); ++c)
        if (c != 1) cells << g->model()->data(g->model()->index(r, c)).toString();
      out << cells.join(" | ");
    }
    return out;
  }
  static void pickYear(FrmPSbilansi* w, const QString& file) {
    auto* files = w->findChild<QListWidget*>("filDatoteki2");
    const QList<QListWidgetItem*> items = files->findItems(file, Qt::MatchFixedString);
    ASSERT_EQ(items.size(), 1) << file.toStdString();
    files->setCurrentItem(items.front());
    emit files->itemClicked(items.front());
  }
  QString previous_;
};

}  // namespace

TEST_F(StatementWindowTest, TheYearsStatementWithThePreviousYearNotesAndItsPrint) {
  // The official form of the scheme, and another scheme's.
  const QString forms = QDir(kFolder()).filePath(kWorkbookFolder);
  QDir().mkpath(forms);
  for (const char* name : {"Bil_uspeh.xlsx", "Drug.xlsx"}) {
    lxw_workbook* wb = workbook_new(QFile::encodeName(QDir(forms).filePath(name)).constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "BU");
    worksheet_write_number(ws, 4, 2, 203, nullptr);
    workbook_close(wb);
  }
  auto* w = show<FrmPSbilansi>(kStatementWindow);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), kStatementCaption);
  msgs.clear();
  click(w, "cmdExcel");
  EXPECT_EQ(msgs.texts(), QStringList{kMsgChooseWorkbook});
  EXPECT_EQ(txt(w, "txtDatPoc")->displayText(), "01-01-2013");
  EXPECT_EQ(txt(w, "txtDel2")->text(), "9999");
  EXPECT_FALSE(w->findChild<QPushButton*>("cmdPecNalog")->isEnabled());
  // The previous years of the same company, in last year's folder.
  auto* files = w->findChild<QListWidget*>("filDatoteki2");
  ASSERT_EQ(files->count(), 1);
  pickYear(w, files->item(0)->text());
  EXPECT_EQ(txt(w, "txtFirma")->text(), dxtest::shownCompany(previous_));

  txt(w, "txtVidBilans")->setText("1");
  msgs.clear();
  click(w, "cmdPrikazi");
  settle();
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("|").toStdString();
  EXPECT_EQ(gridRows(w->grid()), (QStringList{"201 | 0 | 900,000.00 | 700,000.00", "202 | 0 | 600,000.50 | 650,000.00",
                                              "203 | 0 | 299,999.50 | 50,000.00"}));
  EXPECT_EQ(w->statement().highestPlusOne, 204);
  ASSERT_TRUE(w->findChild<QPushButton*>("cmdPecNalog")->isEnabled());

  // A note number typed against line 202; letters are refused.
  QAbstractItemModel* m = w->grid()->model();
  EXPECT_TRUE(m->setData(m->index(1, 2), "7", Qt::EditRole));
  EXPECT_FALSE(m->setData(m->index(0, 2), "sedum", Qt::EditRole));
  EXPECT_EQ(msgs.lastText(), QString(kMsgNoteNotNumber).arg("sedum"));
  EXPECT_EQ(readNoteNumbers(bazaNaslov()).value, (std::map<int, double>{{202, 7.0}}));

  msgs.answers = {MsgAnswer::Yes};
  click(w, "cmdPecNalog");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].sortFields[0], "+{datBilansi.Stavka}");
  const std::vector<QStringList> rows = runs[0].rows();
  ASSERT_EQ(rows.size(), 3u);
  QStringList line = rows[1];
  line[1] = line[1].trimmed();
  EXPECT_EQ(line.join("|"), QString("202|" + cyr::toDisplay("Rashodi") + "|7|600,000.50|650,000.00"));
  QSqlQuery q = exec(bazaNaslov(), "SELECT Tekst1, Tekst2, Tekst3, Broj1 FROM Naslov");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(QString("%1/%2/%3/%4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString())
                .arg(q.value(3).toInt()),
            "Zabeleska/Tekovna godina/Prethodna godina/1");
  dxtest::shoot(w, "yearend_statement", runs);

  // Into the scheme's form: its workbooks alone are offered after the
  // computation, the office's own and the program's.
  auto* books = w->findChild<QListWidget*>("filDatoteki");
  ASSERT_EQ(books->count(), 2);
  EXPECT_EQ(books->item(0)->text(), "Bil_uspeh.xlsx");
  EXPECT_EQ(books->item(1)->text(), kShippedWorkbook);
  emit books->itemClicked(books->item(0));
  EXPECT_EQ(w->findChild<QComboBox*>("cmbSheets")->currentText(), "BU");
  msgs.clear();
  click(w, "cmdExcel");
  EXPECT_EQ(msgs.texts(), QStringList{kMsgExportDone});
  const ResultOf<std::vector<WorkSheet>> back = readWorkbook(QDir(forms).filePath("proba/Bil_uspeh.xlsx"));
  ASSERT_TRUE(back.isOk());
  EXPECT_EQ(back.value[0].cell(4, 4).toDouble(), 299999.5);
  EXPECT_EQ(back.value[0].cell(4, 5).toDouble(), 50000.0);
}

TEST_F(StatementWindowTest, AManagementSchemeNoPreviousYearAndAnotherCompany) {
  auto* w = show<FrmPSbilansi>(kStatementWindow);
  ASSERT_NE(w, nullptr);
  txt(w, "txtVidBilans")->setText("150");
  click(w, "cmdPrikazi");
  settle();
  EXPECT_EQ(msgs.lastText(), kMsgSchemeBelow100);
  EXPECT_EQ(w->grid()->model()->rowCount(), 0);

  // Without a previous year: said, and computed with zeros there.
  txt(w, "txtVidBilans")->setText("1");
  msgs.clear();
  click(w, "cmdPrikazi");
  settle();
  EXPECT_EQ(msgs.texts(), QStringList{kMsgNoPreviousYear});
  EXPECT_EQ(gridRows(w->grid()).first(), "201 | 0 | 900,000.00 | 0.00");

  // Another company's file of last year: asked first; No computes nothing.
  const QString other = makeCompany(2012, "drugo");
  txt(w, "txtFirma")->setText(other);
  msgs.clear();
  msgs.answers = {MsgAnswer::No};
  click(w, "cmdPrikazi");
  settle();
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_TRUE(msgs.lastText().startsWith(QString(kWarnOtherCompany).arg("drugo", "proba")));
  EXPECT_EQ(w->grid()->model()->rowCount(), 3);  // the statement before stays in datBilansi
  EXPECT_FALSE(w->findChild<QPushButton*>("cmdPecNalog")->isEnabled());

  // The units: 5 to 5 takes none of these lines.
  txt(w, "txtFirma")->clear();
  txt(w, "txtDel1")->setText("5");
  enter(w, "txtDel2");
  EXPECT_EQ(txt(w, "txtDel2")->text(), "5");
  click(w, "cmdPrikazi");
  settle();
  EXPECT_EQ(gridRows(w->grid()).first(), "201 | 0 | 0.00 | 0.00");
}

// A company in its first year: its own file is no previous year and is
// refused with the way out; "bez prethodna godina" computes without one, the
// previous year's column empty in the grid and the print, and the statement
// goes into the program's own workbook with that column left empty.
TEST_F(StatementWindowTest, AFirstYearWithoutAPreviousYearIntoTheShippedWorkbook) {
  auto* w = show<FrmPSbilansi>(kStatementWindow);
  ASSERT_NE(w, nullptr);
  txt(w, "txtVidBilans")->setText("1");
  txt(w, "txtFirma")->setText(firma().PatekaFirma);
  msgs.clear();
  click(w, "cmdPrikazi");
  settle();
  EXPECT_EQ(msgs.texts(), QStringList{QString(kMsgOwnDatabase).arg(QDir::toNativeSeparators(firma().PatekaFirma)) +
                                      "\n" + kHintFirstYear});
  EXPECT_EQ(w->grid()->model()->rowCount(), 0);

  auto* none = w->findChild<QCheckBox*>("chkBezPrethodna");
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(cyr::caption(none), kNoPreviousYearChoice);
  none->setChecked(true);
  EXPECT_TRUE(txt(w, "txtFirma")->text().isEmpty());
  EXPECT_FALSE(w->findChild<QListWidget*>("filDatoteki2")->isEnabled());
  msgs.clear();
  click(w, "cmdPrikazi");
  settle();
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("|").toStdString();
  EXPECT_EQ(gridRows(w->grid()), (QStringList{"201 | 0 | 900,000.00 | ", "202 | 0 | 600,000.50 | ",
                                              "203 | 0 | 299,999.50 | "}));
  msgs.answers = {MsgAnswer::No};
  click(w, "cmdPecNalog");
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_EQ(runs[0].rows().size(), 3u);
  EXPECT_EQ(runs[0].rows()[0].last(), "");
  EXPECT_EQ(runs[0].rows()[0][3], "900,000.00");
  dxtest::shoot(w, "yearend_statement_first_year", runs);

  // The program's workbook, offered for the scheme and filled.
  auto* books = w->findChild<QListWidget*>("filDatoteki");
  const QList<QListWidgetItem*> shipped = books->findItems(kShippedWorkbook, Qt::MatchFixedString);
  ASSERT_EQ(shipped.size(), 1);
  emit books->itemClicked(shipped.front());
  auto* sheets = w->findChild<QComboBox*>("cmbSheets");
  ASSERT_EQ(sheets->count(), 2);
  sheets->setCurrentIndex(1);
  EXPECT_EQ(w->findChild<QPushButton*>("cmdExcel")->text(), "export");
  msgs.clear();
  click(w, "cmdExcel");
  EXPECT_EQ(msgs.texts(), QStringList{kMsgExportDone});
  const ResultOf<std::vector<WorkSheet>> back =
      readWorkbook(QDir(kFolder()).filePath(QString("Bilansi/proba/") + kShippedWorkbook));
  ASSERT_TRUE(back.isOk());
  const WorkSheet& income = back.value[1];
  bool found = false;
  for (int row = 0; row < static_cast<int>(income.cells.size()); ++row) {
    if (income.cell(row, 2).toString() != "201") continue;
    found = true;
    EXPECT_EQ(income.cell(row, 4).toDouble(), 900000.0);
    EXPECT_FALSE(income.cell(row, 5).isValid());
  }
  EXPECT_TRUE(found);
}

// A scheme added or renamed in its entry window while the statement window
// is open is the scheme at "prika`i"; where the window takes none, it says
// why: no code typed, no scheme at all (no empty list is opened), a code no
// scheme has (the list of the schemes follows).
TEST_F(StatementWindowTest, ASchemeAddedWhileTheWindowIsOpenIsFoundOrTheWindowSaysWhyNot) {
  sql("DELETE FROM dVidBilans");
  auto* w = show<FrmPSbilansi>(kStatementWindow);
  ASSERT_NE(w, nullptr);
  w->findChild<QCheckBox*>("chkBezPrethodna")->setChecked(true);
  auto* print = w->findChild<QPushButton*>("cmdPecNalog");
  msgs.clear();
  click(w, "cmdPrikazi");
  settle();
  EXPECT_EQ(msgs.texts(), QStringList{kMsgChooseScheme});
  EXPECT_TRUE(txt(w, "txtVidBilans")->hasFocus());
  txt(w, "txtVidBilans")->setText("1");
  msgs.clear();
  click(w, "cmdPrikazi");
  settle();
  EXPECT_EQ(msgs.texts(), QStringList{kMsgNoSchemes});
  EXPECT_EQ(findWindow("frmVidBilansi1"), nullptr);
  EXPECT_FALSE(print->isEnabled());

  // Its entry window adds the scheme meanwhile.
  dx::codelist::EntryWindow* e = entry("frmVidBilans");
  ASSERT_NE(e, nullptr);
  setBox(e, "vblKluc", "1");
  setBox(e, "vblOpis", "Bilans na uspeh");
  click(e, "cmdSnimi");
  ASSERT_EQ(column("SELECT vblOpis FROM dVidBilans WHERE vblKluc = 1"), QStringList{"Bilans na uspeh"});
  w->activateWindow();
  settle();
  msgs.clear();
  click(w, "cmdPrikazi");
  settle();
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("|").toStdString();
  EXPECT_EQ(finance::boxValue(txt(w, "txtImeNalog")), "Bilans na uspeh");
  EXPECT_EQ(gridRows(w->grid()).first(), "201 | 0 | 900,000.00 | ");
  EXPECT_TRUE(print->isEnabled());

  // Renamed there: the statement is computed under the name it has now.
  sql("UPDATE dVidBilans SET vblOpis = 'Bilans na uspeh 2013', vblKolona1 = 'Zab.' WHERE vblKluc = 1");
  click(w, "cmdPrikazi");
  settle();
  EXPECT_EQ(finance::boxValue(txt(w, "txtImeNalog")), "Bilans na uspeh 2013");
  msgs.answers = {MsgAnswer::No};
  click(w, "cmdPecNalog");
  EXPECT_EQ(scalar(bazaNaslov(), "SELECT Tekst1 FROM Naslov").toString(), "Zab.");

  // A code no scheme has.
  txt(w, "txtVidBilans")->setText("7");
  msgs.clear();
  click(w, "cmdPrikazi");
  settle();
  EXPECT_EQ(msgs.texts(), QStringList{QString(kMsgSchemeMissing).arg(7)});
  EXPECT_NE(findWindow("frmVidBilansi1"), nullptr);
  EXPECT_FALSE(print->isEnabled());
}
