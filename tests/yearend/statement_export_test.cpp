// The statement written into the official workbook: the rows whose AOP cell
// names a line of the statement get its note, current and previous
// amounts; every other cell of the template is kept; the copy goes to the
// company's folder, a failed fill to "SoGreska_" beside it, and a template
// that cannot be read writes nothing.
#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include "common/core/paths.h"
#include "common/core/workbook/xlsx_package.h"
#include "finance/yearend/core/statement_export.h"
#include "finance/yearend/core/statement_workbook.h"
#include "yearend_fixture.h"

using namespace dx;
using namespace dx::yearend;
using dx::workbook::XlsxPackage;

namespace {

// A cell as its sheet writes it: its style, its type, whether it holds a
// formula, its value.
struct XmlCell {
  QString style, type, value;
  bool formula = false;
};
std::map<QString, XmlCell> xmlCells(const QByteArray& sheet) {
  std::map<QString, XmlCell> out;
  QXmlStreamReader x(sheet);
  QString ref;
  while (!x.atEnd()) {
    x.readNext();
    if (!x.isStartElement()) continue;
    if (x.name() == u"c") {
      ref = x.attributes().value("r").toString();
      out[ref] = {x.attributes().value("s").toString(), x.attributes().value("t").toString(), {}, false};
    } else if (x.name() == u"f") {
      out[ref].formula = true;
    } else if (x.name() == u"v") {
      out[ref].value = x.readElementText();
    }
  }
  return out;
}

// The element `name` of a part as it is written (its first), with what it holds.
QByteArray element(const QByteArray& xml, const QByteArray& name) {
  const qsizetype at = xml.indexOf("<" + name);
  if (at < 0) return {};
  const qsizetype close = xml.indexOf("</" + name + ">", at);
  const qsizetype end = close >= 0 ? close + name.size() + 3 : xml.indexOf('>', at) + 1;
  return xml.mid(at, end - at);
}

// What the style of a cell (its index among the cell formats) shows: its
// number format, whether it is bold and whether it has borders.
struct CellLook {
  QString numberFormat;
  bool bold = false, borders = false;
};
CellLook lookOf(const QByteArray& styles, int style) {
  CellLook look;
  std::vector<std::tuple<int, int, int>> xfs;  // numFmtId, fontId, borderId
  std::map<int, QString> formats;
  std::vector<bool> boldFonts, borderedBorders;
  QXmlStreamReader x(styles);
  QString section;
  while (!x.atEnd()) {
    x.readNext();
    if (x.isEndElement() && (x.name() == u"font" || x.name() == u"border")) section.clear();
    if (!x.isStartElement()) continue;
    const auto a = x.attributes();
    if (x.name() == u"cellXfs" || x.name() == u"cellStyleXfs" || x.name() == u"fonts" || x.name() == u"borders")
      section = x.name().toString();
    else if (x.name() == u"numFmt") formats[a.value("numFmtId").toInt()] = a.value("formatCode").toString();
    else if (x.name() == u"xf" && section == "cellXfs")
      xfs.emplace_back(a.value("numFmtId").toInt(), a.value("fontId").toInt(), a.value("borderId").toInt());
    else if (x.name() == u"font") boldFonts.push_back(false), section = "font";
    else if (x.name() == u"b" && section == "font") boldFonts.back() = true;
    else if (x.name() == u"border") borderedBorders.push_back(false), section = "border";
    else if (section == "border" && a.hasAttribute("style")) borderedBorders.back() = true;
  }
  if (style < 0 || style >= static_cast<int>(xfs.size())) return look;
  const auto [fmt, font, border] = xfs[style];
  look.numberFormat = fmt == 3 ? QString("#,##0") : formats[fmt];
  look.bold = font < static_cast<int>(boldFonts.size()) && boldFonts[font];
  look.borders = border < static_cast<int>(borderedBorders.size()) && borderedBorders[border];
  return look;
}

class StatementExportTest : public yearend_test::YearEndTest {
 protected:
  // A template: a heading, AOP numbers in column C as numbers and texts.
  static QString makeTemplate(const QString& name, const std::vector<std::pair<int, QVariant>>& aops) {
    const QString folder = QDir(kFolder()).filePath(kWorkbookFolder);
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* first = workbook_add_worksheet(wb, "Upatstvo");
    worksheet_write_string(first, 0, 0, "Se popolnuva vo iznosi", nullptr);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Bilans");
    worksheet_write_string(ws, 1, 1, "Pozicija", nullptr);
    worksheet_write_string(ws, 1, 2, "AOP", nullptr);
    for (const auto& [row, v] : aops) {
      if (v.typeId() == QMetaType::QString)
        worksheet_write_string(ws, row - 1, 2, v.toString().toUtf8().constData(), nullptr);
      else
        worksheet_write_number(ws, row - 1, 2, v.toDouble(), nullptr);
      worksheet_write_string(ws, row - 1, 1, "tekst na pozicijata", nullptr);
    }
    workbook_close(wb);
    return path;
  }
  static Statement statement() {
    Statement s;
    s.lines = {StatementLine{1, "a", *Money::parse("1"), *Money::parse("10.5"), *Money::parse("100")},
               StatementLine{2, "b", *Money::parse("2"), Money(), *Money::parse("200")},
               StatementLine{3, "c", *Money::parse("3"), Money(), *Money::parse("300")},
               StatementLine{12, "d", *Money::parse("12"), *Money::parse("5"), *Money::parse("1200")}};
    s.highestPlusOne = 13;
    return s;
  }
  static QString shown(const WorkSheet& w, int row) {
    QStringList cells;
    for (int c = 1; c < 6; ++c) {
      const QVariant v = w.cell(row - 1, c);
      cells << (v.isValid() ? v.toString() : QString("-"));
    }
    return cells.join("|");
  }
};

}  // namespace

TEST_F(StatementExportTest, TheLinesGoIntoTheirRowsAndTheRestOfTheTemplateStays) {
  const QString t = makeTemplate("Bil_uspeh.xlsx", {{10, 1.0}, {11, QString("002")}, {12, 3.0}, {13, QString("012")},
                                                    {14, QString("abc")}, {15, 7.0}, {30, 1.0}});
  EXPECT_EQ(statementWorkbooks("bil"), QStringList{"Bil_uspeh.xlsx"});
  EXPECT_EQ(sheetNames(t).value, (QStringList{"Upatstvo", "Bilans"}));
  const ResultOf<QString> r = exportStatement(t, "Bilans", ExportColumns{}, statement(), {{12, 7.0}}, "proba");
  ASSERT_TRUE(r.isOk()) << r.message().toStdString();
  EXPECT_EQ(r.value, QDir(kFolder()).filePath("Bilansi/proba/Bil_uspeh.xlsx"));
  const ResultOf<std::vector<WorkSheet>> back = readWorkbook(r.value);
  ASSERT_TRUE(back.isOk());
  ASSERT_EQ(back.value.size(), 2u);
  EXPECT_EQ(back.value[0].cell(0, 0).toString(), "Se popolnuva vo iznosi");
  const WorkSheet& w = back.value[1];
  EXPECT_EQ(shown(w, 2), "Pozicija|AOP|-|-|-");
  EXPECT_EQ(shown(w, 10), "tekst na pozicijata|1|10.5|100|1");
  EXPECT_EQ(shown(w, 11), "tekst na pozicijata|002|0|200|2");
  EXPECT_EQ(shown(w, 12), "tekst na pozicijata|3|0|300|3");
  EXPECT_EQ(shown(w, 13), "tekst na pozicijata|012|7|1200|12");  // the note typed against line 12
  EXPECT_EQ(shown(w, 14), "tekst na pozicijata|abc|-|-|-");
  EXPECT_EQ(shown(w, 15), "tekst na pozicijata|7|-|-|-");        // no such line
  EXPECT_EQ(shown(w, 30), "tekst na pozicijata|1|-|-|-");        // beyond twice the highest line
  // The template itself is as it was.
  EXPECT_EQ(shown(readWorkbook(t).value[1], 10), "tekst na pozicijata|1|-|-|-");

  // The note column left alone.
  ExportColumns c;
  c.note = 0;
  ASSERT_TRUE(exportStatement(t, "Bilans", c, statement(), {}, "proba").isOk());
  EXPECT_EQ(shown(readWorkbook(r.value).value[1], 10), "tekst na pozicijata|1|-|100|1");
}

TEST_F(StatementExportTest, FailuresAreSaidAndLeaveTheirMark) {
  EXPECT_EQ(exportStatement("", "Bilans", ExportColumns{}, statement(), {}, "proba").message(), kMsgChooseWorkbook);
  const QString bad = QDir(kFolder()).filePath("Bilansi/pokvaren.xlsx");
  QDir().mkpath(QFileInfo(bad).absolutePath());
  QFile f(bad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a workbook");
  f.close();
  EXPECT_EQ(exportStatement(bad, "Bilans", ExportColumns{}, statement(), {}, "proba").message(), kMsgExportFailed);
  EXPECT_FALSE(QFile::exists(QDir(kFolder()).filePath("Bilansi/proba/pokvaren.xlsx")));

  const QString t = makeTemplate("Bil_1001.xlsx", {{3, 1.0}, {4, 1001.0}});
  EXPECT_EQ(exportStatement(t, "Bilans", ExportColumns{}, statement(), {}, "proba").message(), kMsgExportFailed);
  EXPECT_TRUE(QFile::exists(QDir(kFolder()).filePath("Bilansi/proba/SoGreska_Bil_1001.xlsx")));
  EXPECT_FALSE(QFile::exists(QDir(kFolder()).filePath("Bilansi/proba/Bil_1001.xlsx")));
  // A sheet the workbook lacks (the template kept as it is for a look); a
  // company code that would leave the folder.
  ASSERT_TRUE(QFile::remove(QDir(kFolder()).filePath("Bilansi/proba/SoGreska_Bil_1001.xlsx")));
  EXPECT_EQ(exportStatement(t, "Nema", ExportColumns{}, statement(), {}, "proba").message(), kMsgExportFailed);
  EXPECT_TRUE(QFile::exists(QDir(kFolder()).filePath("Bilansi/proba/SoGreska_Bil_1001.xlsx")));
  EXPECT_EQ(exportStatement(t, "Bilans", ExportColumns{}, statement(), {}, "..").message(), kMsgExportFailed);
}

// The statement in the form's own format: the company's copy of the shipped
// workbook is the template with the figures in its cells: every cell keeps
// its style (the amounts their "#,##0" and borders, the headings bold), the
// columns their widths, the merged cells, the print settings and the print
// titles stay, the figures are number cells and the shared strings are the
// template's.
TEST_F(StatementExportTest, TheCopyKeepsTheFormsStylesWidthsMergesAndPrintSettings) {
  const ResultOf<QString> made = ensureStatementWorkbook();
  ASSERT_TRUE(made.isOk());
  Statement s;
  // The previous year, column 1 (the note) and the current year.
  s.lines = {StatementLine{1, "a", *Money::parse("1400000"), *Money::parse("2"), *Money::parse("1500000.25")},
             StatementLine{64, "b", *Money::parse("12"), Money(), *Money::parse("98765.4321")},
             StatementLine{111, "c", *Money::parse("12"), Money(), *Money::parse("98765.4321")}};
  s.highestPlusOne = 112;
  const QString sheet = QString::fromUtf8("Биланс на состојба");
  const ResultOf<QString> r = exportStatement(made.value, sheet, ExportColumns{}, s, {}, "proba");
  ASSERT_TRUE(r.isOk()) << r.message().toStdString();

  ResultOf<XlsxPackage> before = XlsxPackage::read(made.value);
  ResultOf<XlsxPackage> after = XlsxPackage::read(r.value);
  ASSERT_TRUE(before.isOk() && after.isOk());
  const XlsxPackage& t = before.value;
  const XlsxPackage& w = after.value;
  EXPECT_EQ(w.part("xl/styles.xml"), t.part("xl/styles.xml"));
  EXPECT_EQ(w.part("xl/sharedStrings.xml"), t.part("xl/sharedStrings.xml"));
  EXPECT_EQ(element(w.part(w.workbookPart()), "definedNames"), element(t.part(t.workbookPart()), "definedNames"));
  EXPECT_TRUE(element(t.part(t.workbookPart()), "definedNames").contains("Print_Titles"));
  ASSERT_EQ(w.sheets().size(), t.sheets().size());
  for (size_t i = 0; i < t.sheets().size(); ++i) {
    const QByteArray tx = t.part(t.sheets()[i].part), wx = w.part(w.sheets()[i].part);
    SCOPED_TRACE(t.sheets()[i].name.toStdString());
    EXPECT_EQ(w.sheets()[i].name, t.sheets()[i].name);
    for (const char* e : {"cols", "mergeCells", "pageMargins", "pageSetup", "printOptions", "sheetPr"}) {
      EXPECT_EQ(element(wx, e), element(tx, e)) << e;
      if (QByteArray(e) != "printOptions") EXPECT_FALSE(element(tx, e).isEmpty()) << e;
    }
    EXPECT_TRUE(element(tx, "cols").contains("width=")) << "the template has its widths";
    const std::map<QString, XmlCell> tc = xmlCells(tx), wc = xmlCells(wx);
    EXPECT_EQ(wc.size(), tc.size());  // the blanks of the form took the figures
    for (const auto& [ref, c] : tc) {
      ASSERT_TRUE(wc.count(ref)) << ref.toStdString();
      EXPECT_EQ(wc.at(ref).style, c.style) << ref.toStdString();
    }
    if (t.sheets()[i].name != sheet) EXPECT_EQ(wx, tx) << "another sheet is as it was";
  }

  // The figures, as numbers, in the form's formats; AOP 001 is on row 6.
  const QByteArray wx = w.part(w.sheetPart(sheet));
  const std::map<QString, XmlCell> wc = xmlCells(wx);
  const QByteArray styles = w.part("xl/styles.xml");
  const struct {
    const char* ref;
    const char* value;
    const char* format;
  } figures[] = {{"D6", "2", ""}, {"E6", "1500000.25", "#,##0"}, {"F6", "1400000", "#,##0"},
                 {"E69", "98765.4321", "#,##0"}, {"F69", "12", "#,##0"}, {"D69", "0", ""}};
  for (const auto& f : figures) {
    SCOPED_TRACE(f.ref);
    const XmlCell& c = wc.at(f.ref);
    EXPECT_EQ(c.type, "");  // a number cell
    EXPECT_EQ(c.value, f.value);
    const CellLook look = lookOf(styles, c.style.toInt());
    EXPECT_EQ(look.numberFormat, f.format);
    EXPECT_TRUE(look.borders);
  }
  EXPECT_TRUE(lookOf(styles, wc.at("C4").style.toInt()).bold);   // the headings
  EXPECT_TRUE(lookOf(styles, wc.at("B1").style.toInt()).bold);   // the title
  EXPECT_EQ(wc.at("E7").value, "");  // AOP 002: no line of the statement
  // Every shared string a cell names is there.
  const int strings = static_cast<int>(w.part("xl/sharedStrings.xml").count("<si>"));
  for (const auto& [ref, c] : wc)
    if (c.type == "s") EXPECT_LT(c.value.toInt(), strings) << ref.toStdString();
  // And it reads back with its figures.
  const ResultOf<std::vector<WorkSheet>> back = readWorkbook(r.value);
  ASSERT_TRUE(back.isOk());
  EXPECT_EQ(back.value[0].cell(5, 4).toDouble(), 1500000.25);
  EXPECT_EQ(back.value[0].cell(5, 2).toString(), "001");
}

// A form with formulas: a figure written over a formula's cell is the
// figure (the formula goes, and so does the calculation chain that named
// it); the form's own totals stay formulas and are calculated again when the
// workbook opens.
TEST_F(StatementExportTest, AFigureOverAFormulaAndTheFormsTotals) {
  const QString folder = QDir(kFolder()).filePath(kWorkbookFolder);
  QDir().mkpath(folder);
  const QString path = QDir(folder).filePath("Bil_formuli.xlsx");
  {
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Bilans");
    lxw_format* amount = workbook_add_format(wb);
    format_set_num_format(amount, "#,##0.00");
    worksheet_set_column(ws, 4, 4, 22, nullptr);
    for (int r = 0; r < 3; ++r) worksheet_write_number(ws, r, 2, r + 1, nullptr);
    worksheet_write_formula_num(ws, 0, 4, "=E2+E3", amount, 0);  // line 1 sums lines 2 and 3
    worksheet_write_blank(ws, 1, 4, amount);
    worksheet_write_string(ws, 4, 1, "Vkupno", nullptr);
    worksheet_write_formula_num(ws, 4, 4, "=E2+E3", amount, 0);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
  }
  // A calculation chain, as the workbook application leaves one.
  {
    ResultOf<XlsxPackage> p = XlsxPackage::read(path);
    ASSERT_TRUE(p.isOk());
    p.value.setPart("xl/calcChain.xml",
                    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                    R"(<calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><c r="E1" i="1"/><c r="E5"/></calcChain>)");
    QByteArray rels = p.value.part("xl/_rels/workbook.xml.rels");
    rels.replace("</Relationships>", R"(<Relationship Id="rId99" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain" Target="calcChain.xml"/></Relationships>)");
    p.value.setPart("xl/_rels/workbook.xml.rels", rels);
    QByteArray types = p.value.part("[Content_Types].xml");
    types.replace("</Types>", R"(<Override PartName="/xl/calcChain.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml"/></Types>)");
    p.value.setPart("[Content_Types].xml", types);
    ASSERT_TRUE(p.value.write(path));
  }
  ExportColumns c;
  c.note = c.previous = 0;
  const ResultOf<QString> r = exportStatement(path, "Bilans", c, statement(), {}, "proba");
  ASSERT_TRUE(r.isOk()) << r.message().toStdString();
  ResultOf<XlsxPackage> after = XlsxPackage::read(r.value);
  ASSERT_TRUE(after.isOk());
  const XlsxPackage& w = after.value;
  const std::map<QString, XmlCell> cells = xmlCells(w.part(w.sheetPart("Bilans")));
  EXPECT_FALSE(cells.at("E1").formula);
  EXPECT_EQ(cells.at("E1").value, "100");
  EXPECT_EQ(cells.at("E2").value, "200");
  EXPECT_EQ(cells.at("E3").value, "300");
  EXPECT_EQ(cells.at("E1").style, cells.at("E2").style);
  EXPECT_TRUE(cells.at("E5").formula);  // the form's own total
  EXPECT_FALSE(w.has("xl/calcChain.xml"));
  EXPECT_FALSE(w.part("xl/_rels/workbook.xml.rels").contains("calcChain"));
  EXPECT_FALSE(w.part("[Content_Types].xml").contains("calcChain"));
  EXPECT_TRUE(element(w.part(w.workbookPart()), "calcPr").contains(R"(fullCalcOnLoad="1")"));
  const ResultOf<std::vector<WorkSheet>> back = readWorkbook(r.value);
  ASSERT_TRUE(back.isOk());
  EXPECT_EQ(back.value[0].cell(0, 4).toDouble(), 100);
}

// The workbook the program brings: laid out in K/Bilansi when missing and
// never over a file of its name; each sheet's lines under the headings,
// the AOP in column 3 rising line by line, the amount columns empty.  A
// first year's statement fills the note and the current year's column and
// leaves the previous year's empty.
TEST_F(StatementExportTest, TheShippedWorkbookTakesAFirstYearsStatement) {
  const ResultOf<QString> made = ensureStatementWorkbook();
  ASSERT_TRUE(made.isOk());
  EXPECT_EQ(made.value, QDir(kFolder()).filePath(QString("Bilansi/") + kShippedWorkbook));
  EXPECT_EQ(statementWorkbooks("Bil"), QStringList{kShippedWorkbook});
  const ResultOf<std::vector<WorkSheet>> book = readWorkbook(made.value);
  ASSERT_TRUE(book.isOk());
  ASSERT_EQ(book.value.size(), statementForms().size());
  for (size_t s = 0; s < statementForms().size(); ++s) {
    const FormSheet& form = statementForms()[s];
    const WorkSheet& sheet = book.value[s];
    SCOPED_TRACE(form.name);
    EXPECT_EQ(sheet.name, QString::fromUtf8(form.name));
    EXPECT_EQ(sheet.cell(3, 2).toString(), QString::fromUtf8("Ознака за АОП"));
    int previous = 0;
    for (size_t i = 0; i < form.lines.size(); ++i) {
      const int row = 4 + static_cast<int>(i);
      EXPECT_EQ(sheet.cell(row, 1).toString(), QString::fromUtf8(form.lines[i].text));
      const QString aop = sheet.cell(row, 2).toString();
      EXPECT_EQ(aop, QString::fromUtf8(form.lines[i].aop));
      if (aop.isEmpty()) continue;
      EXPECT_EQ(aop.size(), 3) << aop.toStdString();
      if (previous > 0) EXPECT_EQ(aop.toInt(), previous + 1) << "after " << previous;
      previous = aop.toInt();
      for (int c = 3; c < 6; ++c) EXPECT_FALSE(sheet.cell(row, c).isValid()) << aop.toStdString();
    }
  }
  EXPECT_EQ(book.value[0].cell(4 + 64, 2).toString(), "064");  // the balance sheet's total assets, after ASSETS
  // A workbook of that name already there is the office's own: kept.
  {
    QFile f(made.value);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("own");
  }
  ASSERT_TRUE(ensureStatementWorkbook().isOk());
  QFile f(made.value);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("own"));
  f.close();
  QFile::remove(made.value);

  // The income statement of a first year: no previous year.
  ASSERT_TRUE(ensureStatementWorkbook().isOk());
  Statement first;
  first.lines = {StatementLine{201, "a", Money(), Money(), *Money::parse("900000")},
                 StatementLine{202, "b", Money(), Money(), *Money::parse("900000")},
                 StatementLine{246, "c", Money(), Money(), *Money::parse("299999.5")}};
  first.highestPlusOne = 247;
  first.withPrevious = false;
  const ResultOf<QString> r =
      exportStatement(made.value, QString::fromUtf8("Биланс на успех"), ExportColumns{}, first, {{246, 3.0}}, "proba");
  ASSERT_TRUE(r.isOk()) << r.message().toStdString();
  const ResultOf<std::vector<WorkSheet>> back = readWorkbook(r.value);
  ASSERT_TRUE(back.isOk());
  const WorkSheet& income = back.value[1];
  auto rowOf = [&](const char* aop) {
    for (int row = 0; row < static_cast<int>(income.cells.size()); ++row)
      if (income.cell(row, 2).toString() == aop) return row + 1;
    return 0;
  };
  // Note, current year, previous year of a row.
  auto amounts = [&](const char* aop) {
    QStringList out;
    for (int c = 3; c < 6; ++c) {
      const QVariant v = income.cell(rowOf(aop) - 1, c);
      out << (v.isValid() ? QString::number(v.toDouble(), 'f', 1) : QString("-"));
    }
    return out.join("|");
  };
  EXPECT_EQ(amounts("201"), "0.0|900000.0|-");
  EXPECT_EQ(amounts("246"), "3.0|299999.5|-");
  EXPECT_EQ(amounts("203"), "-|-|-");  // no line of the statement
  EXPECT_TRUE(shown(income, rowOf("201")).startsWith(QString::fromUtf8("I. ПРИХОДИ ОД РАБОТЕЊЕТО")));
}
