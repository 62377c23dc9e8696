// The workbook reader on workbooks written here: cell kinds, numbers, dates,
// leading numbers, error cells, long and Cyrillic texts, sheets, and files
// it cannot read.
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/core/cyrillic.h"
#include "common/core/workbook/workbook.h"
#include "client_workbooks.h"
#include "common/core/workbook/xlsx_package.h"
#include "workbook_twin.h"

using namespace dx;
using namespace dx::workbook;

namespace {

class WorkbookReader : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

  // Two sheets: "Fakturi" with one kind of cell per row, "Prazen" empty.
  QString writeXlsx() {
    const QString p = path("vlezni.xlsx");
    lxw_workbook* wb = workbook_new(QFile::encodeName(p).constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Fakturi");
    workbook_add_worksheet(wb, "Prazen");
    lxw_format* dateFmt = workbook_add_format(wb);
    format_set_num_format(dateFmt, "dd.mm.yyyy");
    worksheet_write_string(ws, 0, 0, "  F-12/3  ", nullptr);  // A1
    worksheet_write_number(ws, 1, 0, 1234, nullptr);         // A2
    worksheet_write_number(ws, 2, 0, -12.25, nullptr);       // A3
    lxw_datetime d = {2024, 3, 7, 0, 0, 0};
    worksheet_write_datetime(ws, 3, 0, &d, dateFmt);                        // A4
    worksheet_write_string(ws, 4, 0, "7.3.2024", nullptr);                  // A5
    worksheet_write_string(ws, 5, 0, " 2031 Skopje centar", nullptr);       // A6
    worksheet_write_string(ws, 6, 0, "1.234,5", nullptr);                   // A7
    worksheet_write_string(ws, 7, 0, "12,5", nullptr);                      // A8
    worksheet_write_formula_num(ws, 8, 0, "=A2*2", nullptr, 7);             // A9: saved result 7
    worksheet_write_formula_str(ws, 9, 0, "=1/0", nullptr, "#DIV/0!");      // A10
    worksheet_write_string(ws, 10, 0, std::string(300, 'x').c_str(), nullptr);  // A11
    worksheet_write_string(ws, 11, 0, "#N/A", nullptr);                     // A12
    worksheet_write_string(ws, 12, 0, "Sifra", nullptr);                    // A13
    worksheet_write_string(ws, 12, 27, "daleku", nullptr);                  // AB13
    worksheet_write_string(ws, 13, 0, "Лазар Кочо", nullptr);               // A14
    EXPECT_EQ(workbook_close(wb), LXW_NO_ERROR);
    return p;
  }
};

TEST(WorkbookColumns, LettersBothWays) {
  const struct {
    const char* letters;
    int index;
  } cases[] = {{"A", 0}, {"z", 25}, {"AA", 26}, {"AB", 27}, {"AZ", 51}, {"BA", 52}, {"XFD", 16383}};
  for (const auto& c : cases) {
    EXPECT_EQ(columnIndex(c.letters), c.index) << c.letters;
    EXPECT_EQ(columnLetters(c.index), QString(c.letters).toUpper()) << c.index;
  }
  for (const char* bad : {"", "1", "A1", "XFE"}) EXPECT_EQ(columnIndex(bad), -1) << bad;
}

TEST(WorkbookTexts, LeadingNumbersAndDates) {
  const struct {
    const char* text;
    double lead;
  } leads[] = {{"2031 Skopje", 2031}, {"  12.5kg", 12.5}, {"-3x", -3}, {"abc", 0}, {"", 0}, {".5", 0.5},
               {"1.2.3", 1.2},        {"+7", 7},          {"-", 0}};
  for (const auto& c : leads) EXPECT_DOUBLE_EQ(leadingNumberOf(c.text), c.lead) << c.text;

  const struct {
    const char* text;
    const char* date;  // dd-MM-yyyy, empty for none
  } dates[] = {{"07-03-2024", "07-03-2024"}, {"7.3.2024", "07-03-2024"}, {"7/3/24", "07-03-2024"},
               {"2024-03-07", "07-03-2024"}, {"2024-03-07T00:00:00", "07-03-2024"},
               {"31.02.2024", ""},           {"marz 2024", ""},         {"", ""}};
  for (const auto& c : dates) {
    const QDate d = dateFromText(c.text);
    EXPECT_EQ(d.isValid() ? d.toString("dd-MM-yyyy") : QString(), QString(c.date)) << c.text;
  }
  const struct {
    double serial;
    const char* date;
  } serials[] = {{1, "01-01-1900"}, {59, "28-02-1900"}, {61, "01-03-1900"}, {45358, "07-03-2024"},
                 {45358.75, "07-03-2024"}, {0, ""}, {-5, ""}};
  for (const auto& c : serials) {
    const QDate d = dateFromSerial(c.serial);
    EXPECT_EQ(d.isValid() ? d.toString("dd-MM-yyyy") : QString(), QString(c.date)) << c.serial;
  }
}

TEST_F(WorkbookReader, CellsOfAnXlsxAsTextNumberDateAndProblems) {
  ResultOf<Workbook> r = Workbook::open(writeXlsx());
  ASSERT_TRUE(r.isOk()) << r.message().toStdString();
  const Workbook& wb = r.value;
  EXPECT_EQ(wb.sheetNames(), QStringList({"Fakturi", "Prazen"}));
  EXPECT_EQ(wb.sheetIndex(" fakturi "), 0);
  EXPECT_EQ(wb.sheetIndex("Nema"), -1);
  EXPECT_EQ(wb.lastRow(1), 0);
  EXPECT_EQ(wb.lastRow(0), 14);
  EXPECT_EQ(wb.lastColumn(0), 28);

  const int s = 0;
  const struct {
    int row;
    CellKind kind;
    const char* text;
    std::optional<double> number;
    const char* date;
    double lead;
    bool problem;
  } cases[] = {
      {1, CellKind::Text, "F-12/3", std::nullopt, "", 0, false},
      {2, CellKind::Number, "1234", 1234, "18-05-1903", 1234, false},
      {3, CellKind::Number, "-12.25", -12.25, "", -12.25, false},
      {4, CellKind::Number, "45358", 45358, "07-03-2024", 45358, false},
      {5, CellKind::Text, "7.3.2024", std::nullopt, "07-03-2024", 7.3, false},
      {6, CellKind::Text, "2031 Skopje centar", std::nullopt, "", 2031, false},
      {7, CellKind::Text, "1.234,5", 1234.5, "", 1.234, false},
      {8, CellKind::Text, "12,5", 12.5, "", 12, false},
      {9, CellKind::Number, "7", 7, "07-01-1900", 7, false},  // the saved result, not A2*2
      {10, CellKind::Error, "", std::nullopt, "", 0, true},
      {12, CellKind::Error, "", std::nullopt, "", 0, true},
      {15, CellKind::Empty, "", std::nullopt, "", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(wb.cell(s, c.row, "A").kind, c.kind);
    EXPECT_EQ(wb.text(s, c.row, "A"), QString(c.text));
    EXPECT_EQ(wb.number(s, c.row, "A"), c.number);
    EXPECT_EQ(wb.dateText(s, c.row, "A"), QString(c.date));
    EXPECT_DOUBLE_EQ(wb.leadingNumber(s, c.row, "A"), c.lead);
    EXPECT_EQ(!wb.problem(s, c.row, "A").isEmpty(), c.problem);
  }
  EXPECT_EQ(wb.problem(s, 10, "A"), "Kelijata A10 sodrzi greska #DIV/0!");
  EXPECT_EQ(wb.text(s, 13, "AB"), "daleku");
  EXPECT_EQ(wb.cell(5, 1, "A").kind, CellKind::Empty);  // no such sheet
  // A long text whole (not empty, no problem); Cyrillic as the program stores what is typed for
  // its display font.
  EXPECT_EQ(wb.text(s, 11, "A"), QString(300, 'x'));
  EXPECT_EQ(wb.problem(s, 11, "A"), "");
  EXPECT_EQ(wb.text(s, 14, "A"), "Lazar Ko~o");

  // A workbook read to be written back keeps its texts as written.
  ResultOf<Workbook> written = Workbook::open(path("vlezni.xlsx"), Texts::AsWritten);
  ASSERT_TRUE(written.isOk());
  EXPECT_EQ(written.value.text(s, 14, "A"), QString::fromUtf8("Лазар Кочо"));
  EXPECT_EQ(written.value.text(s, 11, "A"), QString(300, 'x'));
}

// A workbook whose texts stand in the cells themselves (inline strings, as
// several exporters write them) reads as its twin that keeps them in the
// shared strings: every cell of every sheet alike.  Texts in runs, phonetic
// runs left out, and cells that give no reference of their own read too.
TEST_F(WorkbookReader, InlineStringsReadAsTheirSharedStringTwin) {
  const QString shared = writeXlsx();
  const QString twin = dxtest::inlineStringTwin(shared);
  ASSERT_FALSE(twin.isEmpty());
  ResultOf<Workbook> a = Workbook::open(shared);
  ResultOf<Workbook> b = Workbook::open(twin);
  ASSERT_TRUE(a.isOk() && b.isOk()) << b.message().toStdString();
  ASSERT_EQ(b.value.sheetNames(), a.value.sheetNames());
  int texts = 0;
  for (int s = 0; s < a.value.sheetCount(); ++s) {
    ASSERT_EQ(b.value.lastRow(s), a.value.lastRow(s)) << s;
    ASSERT_EQ(b.value.lastColumn(s), a.value.lastColumn(s)) << s;
    for (int r = 1; r <= a.value.lastRow(s); ++r)
      for (int c = 0; c < a.value.lastColumn(s); ++c) {
        const Cell& x = a.value.cell(s, r, c);
        const Cell& y = b.value.cell(s, r, c);
        SCOPED_TRACE(QString("%1 %2%3").arg(s).arg(columnLetters(c)).arg(r).toStdString());
        EXPECT_EQ(y.kind, x.kind);
        EXPECT_EQ(y.text, x.text);
        EXPECT_EQ(y.number, x.number);
        texts += x.kind == CellKind::Text;
      }
  }
  EXPECT_GE(texts, 6);
  EXPECT_EQ(b.value.cell(0, 1, "A").text, "  F-12/3  ");

  ResultOf<XlsxPackage> p = XlsxPackage::read(twin);
  ASSERT_TRUE(p.isOk());
  const QString part = p.value.sheetPart("Prazen");
  ASSERT_FALSE(part.isEmpty());
  p.value.setPart(part, R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="3"><c t="inlineStr"><is><r><t>Pro</t></r><r><rPr><b/></rPr><t xml:space="preserve">met </t></r><rPh sb="0" eb="1"><t>x</t></rPh></is></c><c r="C3" t="inlineStr"><is><t>C3</t></is></c><c><v>4</v></c></row>
<row><c t="inlineStr"><is><t>A4</t></is></c></row></sheetData></worksheet>)");
  const QString runs = path("runs.xlsx");
  ASSERT_TRUE(p.value.write(runs));
  ResultOf<Workbook> c = Workbook::open(runs);
  ASSERT_TRUE(c.isOk()) << c.message().toStdString();
  EXPECT_EQ(c.value.cell(1, 3, "A").text, "Promet ");
  EXPECT_EQ(c.value.text(1, 3, "C"), "C3");
  EXPECT_EQ(c.value.number(1, 3, "D"), 4);
  EXPECT_EQ(c.value.text(1, 4, "A"), "A4");
  EXPECT_EQ(c.value.text(0, 14, "A"), "Lazar Ko~o");
}

// The client workbooks as LibreOffice Calc and gnumeric save them (.xlsx,
// .xls and .ods) and their twin written here read cell by cell as their
// source: a text its text, a number its number, a date cell its day (in an
// .xls as well), a formula cell the result its file keeps (in .xls and .ods
// as well).  gnumeric's .xlsx keeps a text met more than once in its shared
// strings and every other in its cell, and defines the sheet's title as a
// string literal; LibreOffice's defines the text constant the user named:
// neither moves a shared string off its cell.
TEST_F(WorkbookReader, ClientWorkbooksReadCellByCellAsTheirSource) {
  const dxtest::ClientSource& source = dxtest::clientSource();
  ASSERT_GE(source.sheets.size(), 10u);
  QStringList books = dxtest::clientWorkbooks();
  {
    ResultOf<XlsxPackage> gn = XlsxPackage::read(books[3]);
    ASSERT_TRUE(gn.isOk()) << books[3].toStdString();
    EXPECT_TRUE(gn.value.part(gn.value.workbookPart()).contains("_xlnm.Sheet_Title\" localSheetId=\"0\">&quot;"));
    const QByteArray firmi = gn.value.part(gn.value.sheetPart("FIRMI"));
    EXPECT_TRUE(firmi.contains("t=\"s\"") && firmi.contains("t=\"inlineStr\"")) << "shared and inline strings";
    // The long and Cyrillic texts met once stand in their cells in
    // gnumeric's, in the shared strings in LibreOffice's.
    const QByteArray cyrillic = gn.value.part(gn.value.sheetPart("FIRMI CIRILICA"));
    EXPECT_TRUE(cyrillic.contains(QString::fromUtf8("<t>Бета Кочо ДООЕЛ</t>").toUtf8())) << "inline";
    ResultOf<XlsxPackage> lo = XlsxPackage::read(books[0]);
    ASSERT_TRUE(lo.isOk()) << books[0].toStdString();
    EXPECT_TRUE(lo.value.part(lo.value.workbookPart()).contains("name=\"Firma\" vbProcedure=\"false\">&quot;"));
    EXPECT_TRUE(lo.value.part(lo.value.sharedStringsPart()).contains(QString::fromUtf8("Бета Кочо ДООЕЛ").toUtf8()));
  }
  books << dxtest::clientTwin(path("primeri.xlsx"));
  for (const QString& book : books) {
    SCOPED_TRACE(book.toStdString());
    ResultOf<Workbook> r = Workbook::open(book);
    ASSERT_TRUE(r.isOk()) << r.message().toStdString();
    const Workbook& wb = r.value;
    int formulas = 0, dates = 0, longTexts = 0;
    for (const dxtest::SourceSheet& sheet : source.sheets) {
      const int s = wb.sheetIndex(sheet.name);
      ASSERT_GE(s, 0) << sheet.name.toStdString();
      for (int row = 1; row <= std::max(wb.lastRow(s), sheet.lastRow()); ++row)
        for (int c = 0; c < std::max(wb.lastColumn(s), 16); ++c) {
          const dxtest::SourceCell& want = sheet.cell(row, c);
          const Cell& got = wb.cell(s, row, c);
          const QString at = QString("%1!%2%3").arg(sheet.name, columnLetters(c)).arg(row);
          SCOPED_TRACE(at.toStdString());
          formulas += !want.formula.isEmpty();
          switch (want.kind) {
            case dxtest::SourceCell::Kind::Empty: EXPECT_EQ(got.kind, CellKind::Empty) << got.text.toStdString(); break;
            case dxtest::SourceCell::Kind::Text:
              // Whole, however long; Cyrillic in the form the program
              // stores what is typed for its display font.
              EXPECT_EQ(got.kind, isErrorName(want.text) ? CellKind::Error : CellKind::Text);
              EXPECT_EQ(got.text, cyr::fromDisplay(want.text));
              longTexts += want.text.size() >= 300;
              break;
            case dxtest::SourceCell::Kind::Number:
              EXPECT_EQ(got.kind, CellKind::Number) << got.text.toStdString();
              EXPECT_EQ(got.number, want.number);
              break;
            case dxtest::SourceCell::Kind::Date:
              ++dates;
              EXPECT_EQ(got.kind, CellKind::Number) << got.text.toStdString();
              EXPECT_EQ(wb.dateText(s, row, columnLetters(c)), want.date.toString("dd-MM-yyyy"));
              break;
          }
        }
    }
    EXPECT_GE(formulas, 10);
    EXPECT_GE(dates, 20);
    EXPECT_GE(longTexts, 5);
  }
}

TEST_F(WorkbookReader, CsvIsOneSheetOfTexts) {
  const QString p = path("izvod.csv");
  QFile f(p);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("Broj,Datum,Iznos\n\"F 1\",07.03.2024,1500.50\nF2,08-03-2024,#VALUE!\n");
  f.close();
  ResultOf<Workbook> r = Workbook::open(p);
  ASSERT_TRUE(r.isOk()) << r.message().toStdString();
  const Workbook& wb = r.value;
  ASSERT_EQ(wb.sheetCount(), 1);
  EXPECT_EQ(wb.text(0, 2, "A"), "F 1");
  EXPECT_EQ(wb.dateText(0, 2, "B"), "07-03-2024");
  EXPECT_EQ(wb.dateText(0, 3, "B"), "08-03-2024");
  EXPECT_EQ(wb.number(0, 2, "C"), 1500.5);
  EXPECT_EQ(wb.cell(0, 3, "C").kind, CellKind::Error);
  EXPECT_EQ(wb.number(0, 3, "C"), std::nullopt);
}

TEST_F(WorkbookReader, FilesThatAreNoWorkbookAreRefusedByName) {
  QFile f(path("lazna.xlsx"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("ova ne e eksel");
  f.close();
  QFile g(path("lazna.xls"));
  ASSERT_TRUE(g.open(QIODevice::WriteOnly));
  g.write("ova ne e eksel");
  g.close();
  for (const char* name : {"lazna.xlsx", "lazna.xls", "nema.xlsx", "beleska.doc"}) {
    ResultOf<Workbook> r = Workbook::open(path(name));
    ASSERT_TRUE(r.isRefused()) << name;
    EXPECT_EQ(r.message(), QString::fromUtf8(kMsgWorkbookUnreadable) + name);
  }
}

}  // namespace
