#include "common/core/workbook/workbook.h"

#include <freexl.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <ixion/address.hpp>
#include <ixion/cell.hpp>
#include <ixion/cell_access.hpp>
#include <ixion/formula_result.hpp>
#include <ixion/model_context.hpp>
#include <orcus/orcus_csv.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>

#include "common/core/cyrillic.h"
#include "common/core/workbook/xls_formulas.h"
#include "common/core/workbook/xlsx_package.h"

namespace dx::workbook {

namespace {

const Cell& wbEmptyCell() {
  static const Cell c;
  return c;
}

Result wbUnreadable(const QString& path) {
  return Result::refused(QString::fromUtf8(kMsgWorkbookUnreadable) + QFileInfo(path).fileName())
      .shownAs(MsgIcon::Information);
}

const char* const kWbErrorNames[] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?",
                                     "#NUM!",  "#N/A",    "#GETTING_DATA", "#SPILL!", "#CALC!"};

QString wbIxionErrorName(ixion::formula_error_t e) {
  switch (e) {
    case ixion::formula_error_t::division_by_zero: return QStringLiteral("#DIV/0!");
    case ixion::formula_error_t::ref_result_not_available: return QStringLiteral("#REF!");
    case ixion::formula_error_t::name_not_found: return QStringLiteral("#NAME?");
    case ixion::formula_error_t::no_range_intersection: return QStringLiteral("#NULL!");
    case ixion::formula_error_t::invalid_value_type: return QStringLiteral("#VALUE!");
    default: return QStringLiteral("#N/A");
  }
}

}  // namespace

int columnIndex(const QString& letters) {
  const QString t = letters.trimmed().toUpper();
  if (t.isEmpty()) return -1;
  int n = 0;
  for (QChar ch : t) {
    if (ch < 'A' || ch > 'Z') return -1;
    n = n * 26 + (ch.unicode() - 'A' + 1);
    if (n > 16384) return -1;
  }
  return n - 1;
}

QString columnLetters(int index) {
  QString s;
  for (int n = index + 1; n > 0; n = (n - 1) / 26) s.prepend(QChar('A' + (n - 1) % 26));
  return s;
}

std::optional<QString> plainAmount(const QString& text) {
  QString t = text.trimmed();
  t.replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' '));
  if (!t.contains(QLatin1Char(','))) {
    static const QRegularExpression blanks(QStringLiteral("^[-+]?\\d{1,3}( \\d{3})+(\\.\\d*)?$"));
    if (blanks.match(t).hasMatch()) t.remove(QLatin1Char(' '));
    return t;
  }
  static const QRegularExpression english(QStringLiteral("^[-+]?\\d{1,3}(,\\d{3})+\\.\\d*$"));
  if (english.match(t).hasMatch()) return t.remove(QLatin1Char(','));
  static const QRegularExpression comma(
      QStringLiteral("^([-+]?)(\\d{1,3}(?:\\.\\d{3})+|\\d{1,3}(?: \\d{3})+|\\d*),(\\d*)$"));
  const QRegularExpressionMatch m = comma.match(t);
  if (!m.hasMatch()) return std::nullopt;
  QString whole = m.captured(2);
  whole.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
  const QString frac = m.captured(3);
  if (whole.isEmpty() && frac.isEmpty()) return std::nullopt;
  return m.captured(1) + (whole.isEmpty() ? QStringLiteral("0") : whole) + QLatin1Char('.') + frac;
}

double leadingNumberOf(const QString& text) {
  int i = 0;
  const int n = static_cast<int>(text.size());
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  const int start = i;
  if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
  int digits = 0;
  bool point = false;
  while (i < n) {
    if (text[i].isDigit() && text[i].unicode() < 128) {
      ++digits;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
    ++i;
  }
  if (digits == 0) return 0;
  bool ok = false;
  const double v = text.mid(start, i - start).toDouble(&ok);
  return ok ? v : 0;
}

QDate dateFromSerial(double serial) {
  if (!(serial >= 1) || serial > 2958465) return {};
  const qint64 day = static_cast<qint64>(std::floor(serial));
  // The spreadsheets count a 29-02-1900 that never was.
  if (day < 60) return QDate(1899, 12, 31).addDays(day);
  if (day == 60) return {};
  return QDate(1899, 12, 30).addDays(day);
}

QDate dateFromText(const QString& text) {
  const QString t = text.trimmed();
  static const QRegularExpression dmy(QStringLiteral("^(\\d{1,2})[-./](\\d{1,2})[-./](\\d{2}|\\d{4})(\\s.*)?$"));
  static const QRegularExpression ymd(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})([T\\s].*)?$"));
  QRegularExpressionMatch m = ymd.match(t);
  if (m.hasMatch()) return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  m = dmy.match(t);
  if (!m.hasMatch()) return {};
  int y = m.captured(3).toInt();
  if (m.captured(3).size() == 2) y += 2000;
  return QDate(y, m.captured(2).toInt(), m.captured(1).toInt());
}

QString numberText(double v) {
  if (v == 0) return QStringLiteral("0");
  if (std::fabs(v) < 1e15 && v == std::floor(v)) return QString::number(static_cast<qint64>(v));
  QString s = QString::number(v, 'g', 15);
  return s;
}

bool isErrorName(const QString& text) {
  const QString t = text.trimmed().toUpper();
  for (const char* e : kWbErrorNames)
    if (t == QLatin1String(e)) return true;
  return false;
}

Cell Workbook::fromText(const QString& s) const {
  Cell c;
  if (s.isEmpty()) return c;
  if (isErrorName(s)) {
    c.kind = CellKind::Error;
    c.text = s.trimmed().toUpper();
  } else {
    c.kind = CellKind::Text;
    c.text = texts_ == Texts::AsTyped ? cyr::fromDisplay(s) : s;
  }
  return c;
}

namespace {

enum class WbFormat { Xlsx, Ods, Csv, Xls, Unknown };

WbFormat wbFormatOf(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == "xlsx" || suffix == "xlsm") return WbFormat::Xlsx;
  if (suffix == "ods") return WbFormat::Ods;
  if (suffix == "csv" || suffix == "txt") return WbFormat::Csv;
  if (suffix == "xls") return WbFormat::Xls;
  return WbFormat::Unknown;
}

// A cell's reference ("AB12") as its row (from 1) and column (from 0);
// false for anything else.
bool wbCellRef(QStringView ref, int* row, int* col) {
  qsizetype i = 0;
  while (i < ref.size() && ref[i].isLetter()) ++i;
  bool ok = false;
  const int r = ref.mid(i).toInt(&ok);
  const int c = columnIndex(ref.left(i).toString());
  if (!ok || r < 1 || c < 0) return false;
  *row = r;
  *col = c;
  return true;
}

// The text of a cell that holds it itself (<is>): its runs, without the
// phonetic ones.  The reader stands at the cell's start.
QString wbInlineText(QXmlStreamReader& x) {
  QString text, value;
  bool inside = false;
  int depth = 1;
  while (depth > 0 && !x.atEnd()) {
    x.readNext();
    if (x.isStartElement()) {
      ++depth;
      if (x.name() == u"is") {
        inside = true;
      } else if (x.name() == u"rPh") {
        x.skipCurrentElement();
        --depth;
      } else if (x.name() == u"t" && inside) {
        text += x.readElementText(QXmlStreamReader::IncludeChildElements);
        --depth;
      } else if (x.name() == u"v") {
        // A writer that puts the text of an inline string into its value.
        value = x.readElementText(QXmlStreamReader::IncludeChildElements);
        --depth;
      }
    } else if (x.isEndElement()) {
      --depth;
      if (x.name() == u"is") inside = false;
    }
  }
  return inside || !text.isEmpty() ? text : value;
}

// The texts of the shared strings part, in its order: each entry's runs,
// without the phonetic ones.
QStringList wbSharedStrings(const QByteArray& xml) {
  QStringList out;
  QXmlStreamReader x(xml);
  QString text;
  bool inside = false;
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement()) {
      if (x.name() == u"si") {
        inside = true;
        text.clear();
      } else if (x.name() == u"rPh") {
        x.skipCurrentElement();
      } else if (x.name() == u"t" && inside) {
        text += x.readElementText(QXmlStreamReader::IncludeChildElements);
      }
    } else if (x.isEndElement() && x.name() == u"si") {
      inside = false;
      out << text;
    }
  }
  return out;
}

// The texts of an .xlsx file's cells read from its sheets' own parts: a
// cell that names a shared string (t="s") is the entry of the shared
// strings part at its index, nothing else (orcus counts into the same list
// the texts of the workbook's defined names, a sheet's title as gnumeric
// writes it, and reads every later entry shifted); a cell that holds its
// text itself (t="inlineStr", as several exporters write them), which orcus
// leaves empty; an error or a truth value (t="e", t="b"), also a formula's
// result, which orcus leaves without it.  Every other cell stays as orcus
// read it.
void wbAddSheetTexts(Workbook& wb, const QString& path) {
  ResultOf<XlsxPackage> p = XlsxPackage::read(path);
  if (!p) return;
  const QString sstPart = p.value.sharedStringsPart();
  const QStringList shared = sstPart.isEmpty() ? QStringList() : wbSharedStrings(p.value.part(sstPart));
  const QStringList names = wb.sheetNames();
  for (const XlsxPackage::Sheet& s : p.value.sheets()) {
    const int si = static_cast<int>(names.indexOf(s.name));
    if (si < 0) continue;
    const QByteArray xml = p.value.part(s.part);
    QXmlStreamReader x(xml);
    int row = 0, col = -1;
    while (!x.atEnd()) {
      x.readNext();
      if (!x.isStartElement()) continue;
      if (x.name() == u"row") {
        bool ok = false;
        const int r = x.attributes().value("r").toInt(&ok);
        row = ok && r > 0 ? r : row + 1;
        col = -1;
      } else if (x.name() == u"c") {
        const QXmlStreamAttributes a = x.attributes();
        int r = row, c = col + 1;
        if (a.hasAttribute("r") && wbCellRef(a.value("r"), &r, &c)) row = r;
        col = c;
        if (row < 1) continue;
        const QStringView type = a.value("t");
        if (type == u"s" || type == u"e" || type == u"b") {
          QString v;
          while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"v") v = x.readElementText().trimmed();
            if (x.isEndElement() && x.name() == u"c") break;
          }
          Cell cell;
          if (type == u"s") {
            bool ok = false;
            const int i = v.toInt(&ok);
            if (ok && i >= 0 && i < shared.size()) cell = wb.fromText(shared[i]);
          } else if (type == u"e") {
            // An error, also a formula's result saved as one (orcus keeps
            // such a formula without its result).
            cell.kind = CellKind::Error;
            cell.text = isErrorName(v) ? v.toUpper() : QStringLiteral("#N/A");
          } else {
            cell.kind = CellKind::Number;  // a truth value, as orcus reads one typed
            cell.number = v == u"1" || v.compare(u"true", Qt::CaseInsensitive) == 0 ? 1 : 0;
          }
          if (cell.kind != CellKind::Empty || wb.cell(si, row, col).kind != CellKind::Empty)
            wb.setCell(si, row, col, std::move(cell));
        } else if (type == u"inlineStr") {
          const QString text = wbInlineText(x);
          if (wb.cell(si, row, col).kind == CellKind::Empty) {
            Cell cell = wb.fromText(text);
            if (cell.kind != CellKind::Empty) wb.setCell(si, row, col, std::move(cell));
          }
        }
      }
    }
  }
}

// A day, or a day and time, as the spreadsheets' day number.
double wbSerial(const QDate& d, const QTime& t = QTime()) {
  if (!d.isValid()) return 0;
  double v = static_cast<double>(QDate(1899, 12, 30).daysTo(d));
  // Before 01-03-1900 the spreadsheets count one day less (their 29-02-1900).
  if (v < 61) v -= 1;
  if (t.isValid()) v += t.msecsSinceStartOfDay() / 86400000.0;
  return v;
}

// A date, date and time or time cell of an .xls, as freexl writes it
// ("2026-03-15", "2026-03-15 10:30:00", "10:30:00"), as the day number the
// file holds: a number cell as in an .xlsx.
Cell wbXlsDate(const char* text) {
  const QString t = QString::fromUtf8(text).trimmed();
  Cell c;
  const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
  const QTime time = QTime::fromString(d.isValid() ? t.mid(11) : t, QStringLiteral("HH:mm:ss"));
  if (!d.isValid() && !time.isValid()) return c;
  c.kind = CellKind::Number;
  c.number = d.isValid() ? wbSerial(d, time) : time.msecsSinceStartOfDay() / 86400000.0;
  return c;
}

// The formula cells of an .xls with the results the file was saved with,
// which freexl leaves empty.
void wbAddXlsFormulas(Workbook& wb, const QString& path) {
  for (const XlsFormulaResult& f : xlsFormulaResults(path)) {
    const int si = wb.sheetIndex(f.sheet);
    if (si < 0 || wb.cell(si, f.row, f.column).kind != CellKind::Empty) continue;
    Cell cell;
    switch (f.kind) {
      case XlsFormulaResult::Kind::Number:
      case XlsFormulaResult::Kind::Boolean:
        cell.kind = CellKind::Number;
        cell.number = f.number;
        break;
      case XlsFormulaResult::Kind::Text: cell = wb.fromText(f.text); break;
      case XlsFormulaResult::Kind::Error:
        cell.kind = CellKind::Error;
        cell.text = f.text;
        break;
    }
    if (cell.kind != CellKind::Empty) wb.setCell(si, f.row, f.column, std::move(cell));
  }
}

// The most rows and columns of a sheet.
inline constexpr int kWbOdsRows = 1048576, kWbOdsColumns = 16384;

// A time of an .ods ("PT10H30M00S") as a part of a day.
double wbOdsTime(QStringView t) {
  static const QRegularExpression re(QStringLiteral("^-?PT(?:(\\d+)H)?(?:(\\d+)M)?(?:(\\d+(?:\\.\\d*)?)S)?$"));
  const QRegularExpressionMatch m = re.match(t);
  if (!m.hasMatch()) return 0;
  return (m.captured(1).toDouble() * 3600 + m.captured(2).toDouble() * 60 + m.captured(3).toDouble()) / 86400;
}

// The formula cells of an .ods with the results the file holds beside
// each formula (orcus keeps the formula and no result): its value by its
// type, a text as its text, an error as the error it shows.
void wbAddOdsFormulas(Workbook& wb, const QString& path) {
  ResultOf<XlsxPackage> p = XlsxPackage::readZip(path);
  if (!p) return;
  QXmlStreamReader x(p.value.part(QStringLiteral("content.xml")));
  int si = -1, row = 0, col = 0, rowsRepeated = 1;
  while (!x.atEnd()) {
    x.readNext();
    if (x.isEndElement() && x.name() == u"table-row") {
      row = std::min(row + rowsRepeated, kWbOdsRows + 1);
      continue;
    }
    if (!x.isStartElement()) continue;
    const QXmlStreamAttributes a = x.attributes();
    if (x.name() == u"table" && x.namespaceUri().endsWith(u":table:1.0")) {
      si = wb.sheetIndex(a.value("table:name").toString());
      row = 1;
    } else if (x.name() == u"table-row") {
      col = 0;
      rowsRepeated = std::clamp(a.value("table:number-rows-repeated").toInt(), 1, kWbOdsRows);
    } else if (x.name() == u"table-cell" || x.name() == u"covered-table-cell") {
      const int repeated = std::clamp(a.value("table:number-columns-repeated").toInt(), 1, kWbOdsColumns);
      const int first = col;
      col = std::min(col + repeated, kWbOdsColumns + 1);
      if (si < 0 || !a.hasAttribute("table:formula")) continue;
      const QStringView type = a.value("office:value-type");
      const QStringView shownType = a.value("calcext:value-type");
      const bool error = shownType == u"error";
      Cell cell;
      if (type == u"float" || type == u"percentage" || type == u"currency") {
        cell.kind = CellKind::Number;
        cell.number = a.value("office:value").toDouble();
      } else if (type == u"date") {
        const QStringView v = a.value("office:date-value");
        const QDate d = QDate::fromString(v.left(10).toString(), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid()) {
          cell.kind = CellKind::Number;
          cell.number = wbSerial(d, QTime::fromString(v.mid(11, 8).toString(), QStringLiteral("HH:mm:ss")));
        }
      } else if (type == u"time") {
        cell.kind = CellKind::Number;
        cell.number = wbOdsTime(a.value("office:time-value"));
      } else if (type == u"boolean") {
        cell.kind = CellKind::Number;
        cell.number = a.value("office:boolean-value") == u"true" ? 1 : 0;
      }
      if (type == u"string" || error || cell.kind == CellKind::Empty) {
        // The text it shows: its paragraphs, one line each (an empty text
        // is written without a type, an error as a text it shows).
        const bool given = type == u"string" && !error && a.hasAttribute("office:string-value");
        QString text = given ? a.value("office:string-value").toString() : QString();
        if (!given) {
          QStringList lines;
          int depth = 1;
          while (depth > 0 && !x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
              ++depth;
              if (x.name() == u"p") {
                lines << x.readElementText(QXmlStreamReader::IncludeChildElements);
                --depth;
              }
            } else if (x.isEndElement()) {
              --depth;
            }
          }
          text = lines.join('\n');
        }
        if (error || (type != u"string" && isErrorName(text))) {
          cell.kind = CellKind::Error;
          cell.text = text.trimmed().toUpper();
        } else {
          cell = wb.fromText(text);
        }
      }
      if (repeated == 1 && rowsRepeated == 1) {
        if (cell.kind != CellKind::Empty || wb.cell(si, row, first).kind != CellKind::Empty)
          wb.setCell(si, row, first, std::move(cell));
        continue;
      }
      // A formula repeated over rows or columns: over those orcus holds.
      for (int r = row; r < row + rowsRepeated && r <= wb.lastRow(si); ++r)
        for (int c = first; c < first + repeated && c < wb.lastColumn(si); ++c) wb.setCell(si, r, c, cell);
    }
  }
}

}  // namespace

ResultOf<Workbook> Workbook::open(const QString& path, Texts texts) {
  Workbook wb;
  wb.path_ = path;
  wb.texts_ = texts;
  const WbFormat format = wbFormatOf(path);
  if (format == WbFormat::Unknown || !QFileInfo(path).isFile()) return wbUnreadable(path);
  const std::string file = QFile::encodeName(path).toStdString();

  if (format == WbFormat::Xls) {
    const void* h = nullptr;
    if (freexl_open(file.c_str(), &h) != FREEXL_OK) {
      if (h) freexl_close(h);
      return wbUnreadable(path);
    }
    unsigned int count = 0;
    bool ok = freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &count) == FREEXL_OK;
    for (unsigned short s = 0; ok && s < count; ++s) {
      const char* name = nullptr;
      ok = freexl_get_worksheet_name(h, s, &name) == FREEXL_OK && freexl_select_active_worksheet(h, s) == FREEXL_OK;
      if (!ok) break;
      const int si = wb.addSheet(QString::fromUtf8(name));
      unsigned int rows = 0;
      unsigned short cols = 0;
      ok = freexl_worksheet_dimensions(h, &rows, &cols) == FREEXL_OK;
      for (unsigned int r = 0; ok && r < rows; ++r)
        for (unsigned short c = 0; c < cols; ++c) {
          FreeXL_CellValue v;
          if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK) continue;
          Cell cell;
          switch (v.type) {
            case FREEXL_CELL_INT:
              cell.kind = CellKind::Number;
              cell.number = v.value.int_value;
              break;
            case FREEXL_CELL_DOUBLE:
              cell.kind = CellKind::Number;
              cell.number = v.value.double_value;
              break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME: cell = wbXlsDate(v.value.text_value); break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT: cell = wb.fromText(QString::fromUtf8(v.value.text_value)); break;
            default: break;
          }
          if (cell.kind != CellKind::Empty) wb.setCell(si, static_cast<int>(r) + 1, c, std::move(cell));
        }
    }
    freexl_close(h);
    if (!ok) return wbUnreadable(path);
    wbAddXlsFormulas(wb, path);
    return ResultOf<Workbook>::okWith(std::move(wb));
  }

  try {
    orcus::spreadsheet::document doc{orcus::spreadsheet::range_size_t{1048576, 16384}};
    orcus::spreadsheet::import_factory factory{doc};
    factory.set_recalc_formula_cells(false);
    if (format == WbFormat::Ods) {
      orcus::orcus_ods app(&factory);
      app.read_file(file);
    } else if (format == WbFormat::Csv) {
      orcus::orcus_csv app(&factory);
      app.read_file(file);
    } else {
      orcus::orcus_xlsx app(&factory);
      app.read_file(file);
    }
    const ixion::model_context& cx = doc.get_model_context();
    for (size_t s = 0; s < doc.get_sheet_count(); ++s) {
      const int si = wb.addSheet(
          QString::fromStdString(std::string(doc.get_sheet_name(static_cast<orcus::spreadsheet::sheet_t>(s)))));
      const ixion::abs_range_t range = cx.get_data_range(static_cast<ixion::sheet_t>(s));
      if (!range.valid()) continue;
      for (ixion::row_t r = 0; r <= range.last.row; ++r)
        for (ixion::col_t c = 0; c <= range.last.column; ++c) {
          const ixion::abs_address_t a(static_cast<ixion::sheet_t>(s), r, c);
          Cell cell;
          switch (cx.get_celltype(a)) {
            case ixion::celltype_t::string:
              cell = wb.fromText(QString::fromStdString(std::string(cx.get_string_value(a))));
              break;
            case ixion::celltype_t::numeric:
            case ixion::celltype_t::boolean:
              cell.kind = CellKind::Number;
              cell.number = cx.get_numeric_value(a);
              break;
            case ixion::celltype_t::formula: {
              // The result the file was saved with; nothing is calculated.
              const ixion::formula_cell* fc = cx.get_formula_cell(a);
              if (!fc) break;
              try {
                const ixion::formula_result res =
                    fc->get_result_cache(ixion::formula_result_wait_policy_t::throw_exception);
                switch (res.get_type()) {
                  case ixion::formula_result::result_type::value:
                    cell.kind = CellKind::Number;
                    cell.number = res.get_value();
                    break;
                  case ixion::formula_result::result_type::string:
                    cell = wb.fromText(QString::fromStdString(res.get_string()));
                    break;
                  case ixion::formula_result::result_type::error:
                    cell.kind = CellKind::Error;
                    cell.text = wbIxionErrorName(res.get_error());
                    break;
                  default:
                    cell.kind = CellKind::Error;
                    cell.text = QStringLiteral("#VALUE!");
                    break;
                }
              } catch (...) {
                // A formula saved without its result.
                cell.kind = CellKind::Error;
                cell.text = QStringLiteral("#N/A");
              }
              break;
            }
            default: break;
          }
          if (cell.kind != CellKind::Empty) wb.setCell(si, static_cast<int>(r) + 1, c, std::move(cell));
        }
    }
  } catch (...) {
    return wbUnreadable(path);
  }
  if (format == WbFormat::Xlsx) wbAddSheetTexts(wb, path);
  if (format == WbFormat::Ods) wbAddOdsFormulas(wb, path);
  return ResultOf<Workbook>::okWith(std::move(wb));
}

QStringList Workbook::sheetNames() const {
  QStringList out;
  for (const Sheet& s : sheets_) out << s.name;
  return out;
}

int Workbook::sheetIndex(const QString& name) const {
  const QString n = name.trimmed();
  for (size_t i = 0; i < sheets_.size(); ++i)
    if (sheets_[i].name.trimmed().compare(n, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  return -1;
}

int Workbook::lastRow(int sheet) const {
  if (sheet < 0 || sheet >= sheetCount()) return 0;
  return static_cast<int>(sheets_[sheet].rows.size());
}

int Workbook::lastColumn(int sheet) const {
  if (sheet < 0 || sheet >= sheetCount()) return 0;
  return sheets_[sheet].lastColumn;
}

const Cell& Workbook::cell(int sheet, int row, int col) const {
  if (sheet < 0 || sheet >= sheetCount() || row < 1 || col < 0) return wbEmptyCell();
  const Sheet& s = sheets_[sheet];
  if (row > static_cast<int>(s.rows.size())) return wbEmptyCell();
  const std::vector<Cell>& r = s.rows[row - 1];
  if (col >= static_cast<int>(r.size())) return wbEmptyCell();
  return r[col];
}

QString Workbook::text(int sheet, int row, const QString& column) const {
  const Cell& c = cell(sheet, row, column);
  switch (c.kind) {
    case CellKind::Text: return c.text.trimmed();
    case CellKind::Number: return numberText(c.number);
    default: return {};
  }
}

std::optional<double> Workbook::number(int sheet, int row, const QString& column) const {
  const Cell& c = cell(sheet, row, column);
  if (c.kind == CellKind::Number) return c.number;
  if (c.kind != CellKind::Text) return std::nullopt;
  const std::optional<QString> t = plainAmount(c.text);
  static const QRegularExpression whole(QStringLiteral("^[-+]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
  if (!t || !whole.match(*t).hasMatch()) return std::nullopt;
  bool ok = false;
  const double v = t->toDouble(&ok);
  if (!ok) return std::nullopt;
  return v;
}

QDate Workbook::date(int sheet, int row, const QString& column) const {
  const Cell& c = cell(sheet, row, column);
  if (c.kind == CellKind::Number) return dateFromSerial(c.number);
  if (c.kind == CellKind::Text) return dateFromText(c.text);
  return {};
}

QString Workbook::dateText(int sheet, int row, const QString& column) const {
  const QDate d = date(sheet, row, column);
  return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

double Workbook::leadingNumber(int sheet, int row, const QString& column) const {
  const Cell& c = cell(sheet, row, column);
  if (c.kind == CellKind::Number) return c.number;
  if (c.kind == CellKind::Text) return leadingNumberOf(c.text);
  return 0;
}

QString Workbook::problem(int sheet, int row, const QString& column) const {
  const Cell& c = cell(sheet, row, column);
  const QString where = columnLetters(columnIndex(column)) + QString::number(row);
  if (c.kind == CellKind::Error) return QStringLiteral("Kelijata %1 sodrzi greska %2").arg(where, c.text);
  return {};
}

int Workbook::addSheet(const QString& name) {
  sheets_.push_back(Sheet{name, {}, 0});
  return sheetCount() - 1;
}

void Workbook::setCell(int sheet, int row, int col, Cell c) {
  if (sheet < 0 || sheet >= sheetCount() || row < 1 || col < 0) return;
  Sheet& s = sheets_[sheet];
  if (row > static_cast<int>(s.rows.size())) s.rows.resize(row);
  std::vector<Cell>& r = s.rows[row - 1];
  if (col >= static_cast<int>(r.size())) r.resize(col + 1);
  r[col] = std::move(c);
  s.lastColumn = std::max(s.lastColumn, col + 1);
}

}  // namespace dx::workbook
