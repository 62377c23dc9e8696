// The statement written into the official workbook: the rows whose AOP cell
// names a line of the statement get its note, current and previous
// amounts; every other cell of the template is kept; the copy goes to the
// company's folder, a failed fill to "SoGreska_" beside it, and a template
// that cannot be read writes nothing.
#include <xlsxwriter.h>

#include <QDir>
#include <QFile>

#include "common/core/paths.h"
#include "finance/yearend/core/statement_export.h"
#include "finance/yearend/core/statement_workbook.h"
#include "yearend_fixture.h"

using namespace dx;
using namespace dx::yearend;

namespace {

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
  // A sheet the workbook lacks; a company code that would leave the folder.
  EXPECT_EQ(exportStatement(t, "Nema", ExportColumns{}, statement(), {}, "proba").message(), kMsgExportFailed);
  EXPECT_EQ(exportStatement(t, "Bilans", ExportColumns{}, statement(), {}, "..").message(), kMsgExportFailed);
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
