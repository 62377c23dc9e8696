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
