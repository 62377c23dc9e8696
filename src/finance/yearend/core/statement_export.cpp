#include "finance/yearend/core/statement_export.h"

#include <freexl.h>
#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <ixion/address.hpp>
#include <ixion/model_context.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>

#include "common/core/file_out.h"
#include "common/core/messages.h"
#include "common/core/paths.h"

namespace dx::yearend {

namespace {

Result exportFailed() { return Result::refused(kMsgExportFailed).shownAs(MsgIcon::Information); }

ResultOf<std::vector<WorkSheet>> readWithOrcus(const QString& path, bool ods) {
  std::vector<WorkSheet> out;
  try {
    orcus::spreadsheet::document doc{orcus::spreadsheet::range_size_t{1048576, 16384}};
    orcus::spreadsheet::import_factory factory{doc};
    if (ods) {
      orcus::orcus_ods app(&factory);
      app.read_file(QFile::encodeName(path).toStdString());
    } else {
      orcus::orcus_xlsx app(&factory);
      app.read_file(QFile::encodeName(path).toStdString());
    }
    const ixion::model_context& cx = doc.get_model_context();
    for (size_t s = 0; s < doc.get_sheet_count(); ++s) {
      WorkSheet w;
      w.name = QString::fromStdString(std::string(doc.get_sheet_name(static_cast<orcus::spreadsheet::sheet_t>(s))));
      const ixion::abs_range_t range = cx.get_data_range(static_cast<ixion::sheet_t>(s));
      if (range.valid())
        for (ixion::row_t r = 0; r <= range.last.row; ++r)
          for (ixion::col_t c = 0; c <= range.last.column; ++c) {
            const ixion::abs_address_t a(static_cast<ixion::sheet_t>(s), r, c);
            switch (cx.get_celltype(a)) {
              case ixion::celltype_t::string:
                w.set(r, c, QString::fromStdString(std::string(cx.get_string_value(a))));
                break;
              case ixion::celltype_t::numeric:
              case ixion::celltype_t::boolean:
              case ixion::celltype_t::formula:
                try {
                  w.set(r, c, cx.get_numeric_value(a));
                } catch (...) {
                }
                break;
              default: break;
            }
          }
      out.push_back(std::move(w));
    }
  } catch (...) {
    return exportFailed();
  }
  return ResultOf<std::vector<WorkSheet>>::okWith(std::move(out));
}

ResultOf<std::vector<WorkSheet>> readWithFreexl(const QString& path) {
  const void* h = nullptr;
  if (freexl_open(QFile::encodeName(path).constData(), &h) != FREEXL_OK) {
    if (h) freexl_close(h);
    return exportFailed();
  }
  std::vector<WorkSheet> out;
  unsigned int count = 0;
  bool ok = freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &count) == FREEXL_OK;
  for (unsigned short s = 0; ok && s < count; ++s) {
    WorkSheet w;
    const char* name = nullptr;
    ok = freexl_get_worksheet_name(h, s, &name) == FREEXL_OK && freexl_select_active_worksheet(h, s) == FREEXL_OK;
    if (!ok) break;
    w.name = QString::fromUtf8(name);
    unsigned int rows = 0;
    unsigned short cols = 0;
    ok = freexl_worksheet_dimensions(h, &rows, &cols) == FREEXL_OK;
    for (unsigned int r = 0; ok && r < rows; ++r)
      for (unsigned short c = 0; c < cols; ++c) {
        FreeXL_CellValue v;
        if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK) continue;
        if (v.type == FREEXL_CELL_INT) w.set(static_cast<int>(r), c, static_cast<double>(v.value.int_value));
        else if (v.type == FREEXL_CELL_DOUBLE) w.set(static_cast<int>(r), c, v.value.double_value);
        else if (v.type == FREEXL_CELL_TEXT || v.type == FREEXL_CELL_SST_TEXT || v.type == FREEXL_CELL_DATE ||
                 v.type == FREEXL_CELL_DATETIME || v.type == FREEXL_CELL_TIME)
          w.set(static_cast<int>(r), c, QString::fromUtf8(v.value.text_value));
      }
    out.push_back(std::move(w));
  }
  freexl_close(h);
  if (!ok) return exportFailed();
  return ResultOf<std::vector<WorkSheet>>::okWith(std::move(out));
}

// The number a cell begins with ("012", " 12a", 12.0); 0 when none.
double leadingNumber(const QVariant& v) {
  if (!v.isValid()) return 0;
  if (v.typeId() == QMetaType::Double) return v.toDouble();
  const QString t = v.toString().trimmed();
  int n = 0;
  while (n < t.size() && (t[n].isDigit() || (t[n] == '.' && n > 0))) ++n;
  return n == 0 ? 0 : t.left(n).toDouble();
}

Result writeWorkbook(const QString& path, const std::vector<WorkSheet>& sheets) {
  const QString part = path + ".part";
  const QByteArray partName = QFile::encodeName(part);
  lxw_workbook* wb = workbook_new(partName.constData());
  if (!wb) return exportFailed();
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
  if (err == LXW_NO_ERROR) err = closed;
  if (err != LXW_NO_ERROR) {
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
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (!QFileInfo(path).isFile()) return exportFailed();
  if (suffix == "xls") return readWithFreexl(path);
  return readWithOrcus(path, suffix == "ods");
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
                          const ExportColumns& c) {
  if (c.aop < 1 || c.note < 0 || c.current < 0 || c.previous < 0) return exportFailed();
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
    if (c.note > 0) sheet.set(r, c.note - 1, note != notes.end() ? note->second : l.column1.toDouble());
    if (c.current > 0) sheet.set(r, c.current - 1, l.column2.toDouble());
    if (c.previous > 0 && s.withPrevious) sheet.set(r, c.previous - 1, l.previous.toDouble());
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
  for (WorkSheet& w : book.value)
    if (w.name == sheetName) filled = fillStatementSheet(w, s, notes, c);
  if (!filled) {
    // What was filled is kept for a look, under its own name.
    writeWorkbook(QDir(folder).filePath(QString::fromLatin1(kErrorPrefix) + stem), book.value);
    return filled;
  }
  const QString target = QDir(folder).filePath(stem);
  if (Result w = writeWorkbook(target, book.value); !w) return w;
  return ResultOf<QString>::okWith(target);
}

}  // namespace dx::yearend
