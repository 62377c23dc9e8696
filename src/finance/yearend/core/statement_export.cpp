#include "finance/yearend/core/statement_export.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "common/core/file_out.h"
#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/workbook/workbook.h"

namespace dx::yearend {

namespace {

Result exportFailed() { return Result::refused(kMsgExportFailed).shownAs(MsgIcon::Information); }

// The number a cell begins with ("012", " 12a", 12.0); 0 when none.
double leadingNumber(const QVariant& v) {
  if (!v.isValid()) return 0;
  if (v.typeId() == QMetaType::Double) return v.toDouble();
  const QString t = v.toString().trimmed();
  int n = 0;
  while (n < t.size() && (t[n].isDigit() || (t[n] == '.' && n > 0))) ++n;
  return n == 0 ? 0 : t.left(n).toDouble();
}

// A workbook of the sheets' cells alone (a template the program cannot fill
// in place: .xls, .ods), written as .xlsx.
bool writeCells(const QString& path, const std::vector<WorkSheet>& sheets) {
  lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
  if (!wb) return false;
  lxw_error err = LXW_NO_ERROR;
  for (const WorkSheet& s : sheets) {
    lxw_worksheet* ws = workbook_add_worksheet(wb, s.name.left(31).toUtf8().constData());
    if (!ws) {
      err = LXW_ERROR_MEMORY_MALLOC_FAILED;
      break;
    }
    for (size_t r = 0; r < s.cells.size() && err == LXW_NO_ERROR; ++r)
      for (size_t c = 0; c < s.cells[r].size() && err == LXW_NO_ERROR; ++c) {
        const QVariant& v = s.cells[r][c];
        if (!v.isValid()) continue;
        if (v.typeId() == QMetaType::Double)
          err = worksheet_write_number(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), v.toDouble(), nullptr);
        else
          err = worksheet_write_string(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                       v.toString().toUtf8().constData(), nullptr);
      }
  }
  const lxw_error closed = workbook_close(wb);
  return err == LXW_NO_ERROR && closed == LXW_NO_ERROR;
}

// The filled workbook saved as `path`, written beside it and put there whole:
// an .xlsx template as a copy of itself with the figures in their cells (its
// styles, widths, merged cells and print settings kept), another as its
// cells.
Result saveFilled(const QString& templatePath, const QString& sheetName, const std::vector<WorkSheet>& book,
                  const std::vector<workbook::NumberCell>& filled, const QString& path) {
  const QString part = path + ".part";
  QFile::remove(part);
  const QString suffix = QFileInfo(templatePath.trimmed()).suffix().toLower();
  // Nothing filled (no sheet of that name, no computation yet): the
  // template as it is.
  const bool written = suffix != "xlsx"  ? writeCells(part, book)
                       : filled.empty() ? QFile::copy(templatePath, part)
                                        : workbook::fillCopy(templatePath, sheetName, filled, part).isOk();
  if (!written) {
    QFile::remove(part);
    return exportFailed();
  }
  QFile::remove(path);
  if (!QFile::rename(part, path)) {
    QFile::remove(part);
    return exportFailed();
  }
  return Result::ok();
}

}  // namespace

QVariant WorkSheet::cell(int row, int col) const {
  if (row < 0 || col < 0 || row >= static_cast<int>(cells.size()) || col >= static_cast<int>(cells[row].size()))
    return {};
  return cells[row][col];
}

void WorkSheet::set(int row, int col, const QVariant& v) {
  if (row < 0 || col < 0) return;
  if (row >= static_cast<int>(cells.size())) cells.resize(row + 1);
  if (col >= static_cast<int>(cells[row].size())) cells[row].resize(col + 1);
  cells[row][col] = v;
}

ResultOf<std::vector<WorkSheet>> readWorkbook(const QString& path) {
  // Every text as the form's workbook holds it: it is written back.
  ResultOf<workbook::Workbook> wb = workbook::Workbook::open(path, workbook::Texts::AsWritten);
  if (!wb) return exportFailed();
  std::vector<WorkSheet> out;
  const QStringList names = wb.value.sheetNames();
  for (int s = 0; s < wb.value.sheetCount(); ++s) {
    WorkSheet w;
    w.name = names[s];
    for (int r = 1; r <= wb.value.lastRow(s); ++r)
      for (int c = 0; c < wb.value.lastColumn(s); ++c) {
        const workbook::Cell& cell = wb.value.cell(s, r, c);
        switch (cell.kind) {
          case workbook::CellKind::Number: w.set(r - 1, c, cell.number); break;
          case workbook::CellKind::Text:
          case workbook::CellKind::Error: w.set(r - 1, c, cell.text); break;
          case workbook::CellKind::Empty: break;
        }
      }
    out.push_back(std::move(w));
  }
  return ResultOf<std::vector<WorkSheet>>::okWith(std::move(out));
}

ResultOf<QStringList> sheetNames(const QString& path) {
  ResultOf<std::vector<WorkSheet>> w = readWorkbook(path);
  if (!w) return static_cast<const Result&>(w);
  QStringList names;
  for (const WorkSheet& s : w.value) names << s.name;
  return ResultOf<QStringList>::okWith(names);
}

QStringList statementWorkbooks(const QString& prefix) {
  const QDir dir(QDir(kFolder()).filePath(kWorkbookFolder));
  QStringList out;
  for (const QString& f : dir.entryList({"*.xls", "*.xlsx", "*.ods"}, QDir::Files, QDir::Name | QDir::IgnoreCase))
    if (f.startsWith(prefix, Qt::CaseInsensitive)) out << f;
  return out;
}

Result fillStatementSheet(WorkSheet& sheet, const Statement& s, const std::map<int, double>& notes,
                          const ExportColumns& c, std::vector<workbook::NumberCell>* written) {
  if (c.aop < 1 || c.note < 0 || c.current < 0 || c.previous < 0) return exportFailed();
  auto put = [&](int row, int col, double v) {
    sheet.set(row, col, v);
    if (written) written->push_back({row, col, v});
  };
  std::map<int, const StatementLine*> lines;
  for (const StatementLine& l : s.lines) lines[l.aop] = &l;
  const int lastRow = 2 * s.highestPlusOne;
  for (int r = 0; r < lastRow; ++r) {
    const double number = leadingNumber(sheet.cell(r, c.aop - 1));
    if (number <= 0) continue;
    const double n = std::nearbyint(number);  // a half to the even one
    // The official forms number their lines up to 1000; a statement of
    // more lines reads their numbers too.
    if (n > 1000 && s.highestPlusOne <= 1001) return exportFailed();
    const auto it = lines.find(static_cast<int>(n));
    if (it == lines.end()) continue;
    const StatementLine& l = *it->second;
    const auto note = notes.find(l.aop);
    if (c.note > 0) put(r, c.note - 1, note != notes.end() ? note->second : l.column1.toDouble());
    if (c.current > 0) put(r, c.current - 1, l.column2.toDouble());
    if (c.previous > 0 && s.withPrevious) put(r, c.previous - 1, l.previous.toDouble());
  }
  return Result::ok();
}

ResultOf<QString> exportStatement(const QString& templatePath, const QString& sheetName, const ExportColumns& c,
                                  const Statement& s, const std::map<int, double>& notes, const QString& companyCode) {
  if (templatePath.trimmed().isEmpty()) return Result::refused(kMsgChooseWorkbook).shownAs(MsgIcon::Information);
  const QString folder = QDir(QDir(kFolder()).filePath(kWorkbookFolder)).filePath(fileout::safeFileName(companyCode));
  if (companyCode.trimmed().isEmpty() || !isInside(QDir(kFolder()).filePath(kWorkbookFolder), folder))
    return exportFailed();
  ResultOf<std::vector<WorkSheet>> book = readWorkbook(templatePath);
  if (!book) return static_cast<const Result&>(book);
  const QString stem = QFileInfo(templatePath.trimmed()).completeBaseName() + ".xlsx";
  if (!QDir().mkpath(folder)) return exportFailed();
  Result filled = exportFailed();
  std::vector<workbook::NumberCell> written;
  for (WorkSheet& w : book.value)
    if (w.name == sheetName) filled = fillStatementSheet(w, s, notes, c, &written);
  if (!filled) {
    // What was filled is kept for a look, under its own name.
    saveFilled(templatePath, sheetName, book.value, written,
               QDir(folder).filePath(QString::fromLatin1(kErrorPrefix) + stem));
    return filled;
  }
  const QString target = QDir(folder).filePath(stem);
  if (Result w = saveFilled(templatePath, sheetName, book.value, written, target); !w) return w;
  return ResultOf<QString>::okWith(target);
}

}  // namespace dx::yearend
