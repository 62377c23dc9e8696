#include "common/core/workbook/xlsx_fill.h"

#include <QFileInfo>
#include <QLocale>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "common/core/workbook/workbook.h"
#include "common/core/workbook/xlsx_package.h"

namespace dx::workbook {

namespace {

// ---- the markup of a part, read as its bytes --------------------------------------
// The parts are UTF-8; every sign of their markup is ASCII, so they are read
// and spliced as bytes, and what is not changed stays byte for byte.

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The end of the tag that starts at `at` (its '<'): the place after its '>',
// quoted attribute values passed over; -1 when it does not end.
qsizetype tagEnd(const QByteArray& x, qsizetype at) {
  char quote = 0;
  for (qsizetype i = at + 1; i < x.size(); ++i) {
    const char c = x[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return -1;
}

bool selfClosing(const QByteArray& x, qsizetype end) { return end >= 2 && x[end - 2] == '/'; }

// The next start tag of the element `qname` (with its prefix) in [from, to);
// -1 when none.
qsizetype findElement(const QByteArray& x, const QByteArray& qname, qsizetype from, qsizetype to) {
  const QByteArray open = "<" + qname;
  for (qsizetype i = x.indexOf(open, from); i >= 0 && i < to; i = x.indexOf(open, i + 1)) {
    const qsizetype n = i + open.size();
    if (n < x.size() && (isBlank(x[n]) || x[n] == '/' || x[n] == '>')) return i;
  }
  return -1;
}

// An attribute of a start tag: where it stands in the tag (from the blank
// before its name to after its closing quote) and its value as written.
struct Attr {
  QByteArray name, value;
  qsizetype start = 0, end = 0;
};
std::vector<Attr> attributesOf(const QByteArray& tag) {
  std::vector<Attr> out;
  qsizetype i = 1;
  while (i < tag.size() && !isBlank(tag[i]) && tag[i] != '/' && tag[i] != '>') ++i;
  for (;;) {
    const qsizetype start = i;
    while (i < tag.size() && isBlank(tag[i])) ++i;
    if (i >= tag.size() || tag[i] == '/' || tag[i] == '>') break;
    const qsizetype name = i;
    while (i < tag.size() && tag[i] != '=' && !isBlank(tag[i])) ++i;
    Attr a;
    a.name = tag.mid(name, i - name);
    while (i < tag.size() && (isBlank(tag[i]) || tag[i] == '=')) ++i;
    if (i >= tag.size()) break;
    const char quote = tag[i];
    const qsizetype value = ++i;
    while (i < tag.size() && tag[i] != quote) ++i;
    a.value = tag.mid(value, i - value);
    a.start = start;
    a.end = ++i;
    out.push_back(a);
  }
  return out;
}

QByteArray attr(const QByteArray& tag, const char* name) {
  for (const Attr& a : attributesOf(tag))
    if (a.name == name) return a.value;
  return {};
}

bool hasAttr(const QByteArray& tag, const char* name) {
  for (const Attr& a : attributesOf(tag))
    if (a.name == name) return true;
  return false;
}

QByteArray withoutAttr(QByteArray tag, const char* name) {
  const std::vector<Attr> all = attributesOf(tag);
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (it->name == name) tag.remove(it->start, it->end - it->start);
  return tag;
}

// The tag with the attribute set to `value` (added before the tag's end when
// it lacks it).
QByteArray withAttr(QByteArray tag, const char* name, const QByteArray& value) {
  for (const Attr& a : attributesOf(tag))
    if (a.name == name) return tag.replace(a.start, a.end - a.start, " " + QByteArray(name) + "=\"" + value + "\"");
  const qsizetype at = tag.endsWith("/>") ? tag.size() - 2 : tag.size() - 1;
  return tag.insert(at, " " + QByteArray(name) + "=\"" + value + "\"");
}

// The prefix of the element `name` where it first starts in the part ("" or
// "x:"); nullopt when the part lacks it.
std::optional<QByteArray> prefixOf(const QByteArray& x, const QByteArray& name) {
  for (qsizetype i = x.indexOf(name); i > 0; i = x.indexOf(name, i + 1)) {
    const qsizetype n = i + name.size();
    if (n >= x.size() || !(isBlank(x[n]) || x[n] == '/' || x[n] == '>')) continue;
    qsizetype b = i;
    if (x[b - 1] == '<') return QByteArray();
    if (x[b - 1] != ':') continue;
    --b;
    while (b > 0 && x[b - 1] != '<' && !isBlank(x[b - 1])) --b;
    if (b > 0 && x[b - 1] == '<') return x.mid(b, i - b);
  }
  return std::nullopt;
}

// "AB12" from a row (from 1) and a column (from 0).
QByteArray cellRef(int row, int col) { return columnLetters(col).toLatin1() + QByteArray::number(row); }

bool readRef(const QByteArray& ref, int* row, int* col) {
  qsizetype i = 0;
  while (i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z'))) ++i;
  bool ok = false;
  const int r = ref.mid(i).toInt(&ok);
  const int c = columnIndex(QString::fromLatin1(ref.left(i)));
  if (!ok || r < 1 || c < 0) return false;
  *row = r;
  *col = c;
  return true;
}

// ---- the sheet's cells ------------------------------------------------------------

struct CellAt {
  int col = 0;
  qsizetype start = 0, end = 0;
  QByteArray style;
  bool formula = false;
  QByteArray sharedSi;  // the group of a shared formula
  bool sharedMaster = false;
};
struct RowAt {
  int row = 0;
  qsizetype start = 0, tagEnd = 0, end = 0;
  bool closed = false;  // <row .../>
  QByteArray style;     // the row's own format, where it has one
  std::vector<CellAt> cells;
};

class Sheet {
 public:
  Sheet(QByteArray xml, const QByteArray& p) : x_(std::move(xml)), p_(p) {}

  bool parse() {
    const qsizetype open = findElement(x_, p_ + "sheetData", 0, x_.size());
    if (open < 0) return false;
    const qsizetype openEnd = tagEnd(x_, open);
    if (openEnd < 0) return false;
    dataOpen_ = open;
    dataTagEnd_ = openEnd;
    if (selfClosing(x_, openEnd)) {
      dataEnd_ = openEnd;
      emptyData_ = true;
    } else {
      dataEnd_ = x_.indexOf("</" + p_ + "sheetData>", openEnd);
      if (dataEnd_ < 0) return false;
    }
    int lastRow = 0;
    for (qsizetype at = emptyData_ ? -1 : findElement(x_, p_ + "row", openEnd, dataEnd_); at >= 0;
         at = findElement(x_, p_ + "row", at + 1, dataEnd_)) {
      RowAt r;
      r.start = at;
      r.tagEnd = tagEnd(x_, at);
      if (r.tagEnd < 0) return false;
      const QByteArray tag = x_.mid(at, r.tagEnd - at);
      bool ok = false;
      const int n = attr(tag, "r").toInt(&ok);
      r.row = ok && n > 0 ? n : lastRow + 1;
      if (r.row <= lastRow) return false;  // rows out of order: not a sheet to splice
      lastRow = r.row;
      const QByteArray custom = attr(tag, "customFormat");
      if (custom == "1" || custom == "true") r.style = attr(tag, "s");
      r.closed = selfClosing(x_, r.tagEnd);
      qsizetype inner = r.tagEnd;
      if (r.closed) {
        r.end = r.tagEnd;
      } else {
        inner = x_.indexOf("</" + p_ + "row>", r.tagEnd);
        if (inner < 0 || inner > dataEnd_) return false;
        r.end = inner + p_.size() + 6;
        int lastCol = -1;
        for (qsizetype c = findElement(x_, p_ + "c", r.tagEnd, inner); c >= 0; c = findElement(x_, p_ + "c", c + 1, inner)) {
          CellAt cell;
          cell.start = c;
          const qsizetype ce = tagEnd(x_, c);
          if (ce < 0) return false;
          const QByteArray ctag = x_.mid(c, ce - c);
          int rr = r.row, cc = lastCol + 1;
          if (hasAttr(ctag, "r") && !readRef(attr(ctag, "r"), &rr, &cc)) return false;
          if (cc <= lastCol) return false;
          cell.col = lastCol = cc;
          cell.style = attr(ctag, "s");
          if (selfClosing(x_, ce)) {
            cell.end = ce;
          } else {
            const qsizetype close = x_.indexOf("</" + p_ + "c>", ce);
            if (close < 0 || close > inner) return false;
            cell.end = close + p_.size() + 4;
            const qsizetype f = findElement(x_, p_ + "f", ce, close);
            if (f >= 0) {
              cell.formula = true;
              const QByteArray ftag = x_.mid(f, tagEnd(x_, f) - f);
              if (attr(ftag, "t") == "shared") {
                cell.sharedSi = attr(ftag, "si");
                cell.sharedMaster = hasAttr(ftag, "ref");
              }
            }
          }
          r.cells.push_back(cell);
          c = cell.end - 1;
        }
      }
      rows_.push_back(std::move(r));
      at = rows_.back().end - 1;
    }
    readColumnStyles();
    return true;
  }

  // The sheet with the numbers written; `formulasGone` when a written cell
  // held a formula.
  QByteArray filled(const std::map<int, std::map<int, double>>& numbers, bool* formulasGone) {
    // The groups of shared formulas whose first cell is written over: the
    // other cells of such a group keep their values without the formula.
    std::set<QByteArray> brokenGroups;
    for (const RowAt& r : rows_) {
      const auto n = numbers.find(r.row);
      if (n == numbers.end()) continue;
      for (const CellAt& c : r.cells)
        if (n->second.count(c.col)) {
          if (c.formula) *formulasGone = true;
          if (c.sharedMaster) brokenGroups.insert(c.sharedSi);
        }
    }
    QByteArray out;
    out.reserve(x_.size() + static_cast<qsizetype>(numbers.size()) * 64);
    if (emptyData_) {
      out += x_.left(dataOpen_);
      out += "<" + p_ + "sheetData>";
      for (const auto& [row, cols] : numbers) out += newRow(row, cols);
      out += "</" + p_ + "sheetData>";
      out += x_.mid(dataEnd_);
      return withDimension(out, numbers);
    }
    qsizetype pos = 0;
    auto n = numbers.begin();
    for (const RowAt& r : rows_) {
      for (; n != numbers.end() && n->first < r.row; ++n) {
        out += x_.mid(pos, r.start - pos);
        pos = r.start;
        out += newRow(n->first, n->second);
      }
      const bool written = n != numbers.end() && n->first == r.row;
      const bool touched =
          !brokenGroups.empty() && std::any_of(r.cells.begin(), r.cells.end(), [&](const CellAt& c) {
            return !c.sharedSi.isEmpty() && !c.sharedMaster && brokenGroups.count(c.sharedSi);
          });
      if (!written && !touched) continue;
      out += x_.mid(pos, r.start - pos);
      out += editedRow(r, written ? n->second : std::map<int, double>{}, brokenGroups);
      pos = r.end;
      if (written) ++n;
    }
    for (; n != numbers.end(); ++n) {
      out += x_.mid(pos, dataEnd_ - pos);
      pos = dataEnd_;
      out += newRow(n->first, n->second);
    }
    out += x_.mid(pos);
    return withDimension(out, numbers);
  }

 private:
  void readColumnStyles() {
    const qsizetype cols = findElement(x_, p_ + "cols", 0, dataOpen_);
    if (cols < 0) return;
    const qsizetype end = x_.indexOf("</" + p_ + "cols>", cols);
    if (end < 0) return;
    for (qsizetype c = findElement(x_, p_ + "col", cols + 1, end); c >= 0; c = findElement(x_, p_ + "col", c + 1, end)) {
      const QByteArray tag = x_.mid(c, tagEnd(x_, c) - c);
      const QByteArray style = attr(tag, "style");
      if (style.isEmpty()) continue;
      columnStyles_.push_back({attr(tag, "min").toInt() - 1, attr(tag, "max").toInt() - 1, style});
    }
  }

  // The style of a cell the sheet lacks: its row's format, else its column's.
  QByteArray styleFor(const QByteArray& rowStyle, int col) const {
    if (!rowStyle.isEmpty()) return rowStyle;
    for (const ColumnStyle& s : columnStyles_)
      if (col >= s.first && col <= s.last) return s.style;
    return {};
  }

  QByteArray numberCell(int row, int col, const QByteArray& style, double v) const {
    QByteArray c = "<" + p_ + "c r=\"" + cellRef(row, col) + "\"";
    if (!style.isEmpty()) c += " s=\"" + style + "\"";
    c += "><" + p_ + "v>" + QByteArray::number(v, 'f', QLocale::FloatingPointShortest) + "</" + p_ + "v></" + p_ + "c>";
    return c;
  }

  QByteArray newRow(int row, const std::map<int, double>& cols) const {
    QByteArray r = "<" + p_ + "row r=\"" + QByteArray::number(row) + "\">";
    for (const auto& [col, v] : cols) r += numberCell(row, col, styleFor({}, col), v);
    return r + "</" + p_ + "row>";
  }

  QByteArray editedRow(const RowAt& r, const std::map<int, double>& cols, const std::set<QByteArray>& brokenGroups) const {
    // The row's cells span others now: the hint of their span goes.
    QByteArray tag = withoutAttr(x_.mid(r.start, r.tagEnd - r.start), "spans");
    if (r.closed) tag = tag.left(tag.size() - 2).trimmed() + ">";
    QByteArray out = tag;
    qsizetype pos = r.tagEnd;
    auto n = cols.begin();
    for (const CellAt& c : r.cells) {
      for (; n != cols.end() && n->first < c.col; ++n) {
        out += x_.mid(pos, c.start - pos);
        pos = c.start;
        out += numberCell(r.row, n->first, styleFor(r.style, n->first), n->second);
      }
      if (n != cols.end() && n->first == c.col) {
        out += x_.mid(pos, c.start - pos);
        out += numberCell(r.row, c.col, c.style, n->second);
        pos = c.end;
        ++n;
      } else if (!c.sharedSi.isEmpty() && !c.sharedMaster && brokenGroups.count(c.sharedSi)) {
        out += x_.mid(pos, c.start - pos);
        out += withoutFormula(x_.mid(c.start, c.end - c.start));
        pos = c.end;
      }
    }
    const qsizetype inner = r.closed ? r.tagEnd : r.end - (p_.size() + 6);
    out += x_.mid(pos, inner - pos);
    for (; n != cols.end(); ++n) out += numberCell(r.row, n->first, styleFor(r.style, n->first), n->second);
    return out + "</" + p_ + "row>";
  }

  QByteArray withoutFormula(QByteArray cell) const {
    const qsizetype f = findElement(cell, p_ + "f", 0, cell.size());
    if (f < 0) return cell;
    const qsizetype fe = tagEnd(cell, f);
    qsizetype end = fe;
    if (!selfClosing(cell, fe)) {
      const qsizetype close = cell.indexOf("</" + p_ + "f>", fe);
      end = close < 0 ? fe : close + p_.size() + 4;
    }
    return cell.remove(f, end - f);
  }

  // The sheet's stated range widened to the cells written.
  QByteArray withDimension(QByteArray out, const std::map<int, std::map<int, double>>& numbers) const {
    if (numbers.empty()) return out;
    const qsizetype d = findElement(out, p_ + "dimension", 0, out.size());
    if (d < 0) return out;
    const qsizetype de = tagEnd(out, d);
    const QByteArray tag = out.mid(d, de - d);
    const QList<QByteArray> ends = attr(tag, "ref").split(':');
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    if (!readRef(ends.value(0), &r1, &c1)) return out;
    if (!readRef(ends.value(1, ends.value(0)), &r2, &c2)) return out;
    for (const auto& [row, cols] : numbers) {
      r1 = std::min(r1, row);
      r2 = std::max(r2, row);
      c1 = std::min(c1, cols.begin()->first);
      c2 = std::max(c2, cols.rbegin()->first);
    }
    return out.replace(d, de - d, withAttr(tag, "ref", cellRef(r1, c1) + ":" + cellRef(r2, c2)));
  }

  struct ColumnStyle {
    int first, last;
    QByteArray style;
  };
  QByteArray x_, p_;
  qsizetype dataOpen_ = 0, dataTagEnd_ = 0, dataEnd_ = 0;
  bool emptyData_ = false;
  std::vector<RowAt> rows_;
  std::vector<ColumnStyle> columnStyles_;
};

// ---- the workbook's calculation ----------------------------------------------

// The workbook calculates its formulas when it is opened (calcPr's
// fullCalcOnLoad), so that totals over the written cells hold them.
QByteArray calculatedOnOpening(QByteArray wb) {
  const std::optional<QByteArray> p = prefixOf(wb, "workbook");
  if (!p) return wb;
  const qsizetype calc = findElement(wb, *p + "calcPr", 0, wb.size());
  if (calc >= 0) {
    const qsizetype end = tagEnd(wb, calc);
    if (end < 0) return wb;
    return wb.replace(calc, end - calc, withAttr(wb.mid(calc, end - calc), "fullCalcOnLoad", "1"));
  }
  // Its place: after the sheets and the names, before what follows them.
  qsizetype after = -1;
  for (const char* name : {"sheets", "functionGroups", "externalReferences", "definedNames"}) {
    const QByteArray close = "</" + *p + name + ">";
    const qsizetype at = wb.indexOf(close);
    if (at >= 0) after = std::max(after, at + close.size());
    const qsizetype open = findElement(wb, *p + name, 0, wb.size());
    if (open >= 0 && at < 0) {
      const qsizetype e = tagEnd(wb, open);
      if (e > 0 && selfClosing(wb, e)) after = std::max(after, e);
    }
  }
  if (after < 0) return wb;
  return wb.insert(after, "<" + *p + "calcPr fullCalcOnLoad=\"1\"/>");
}

// The calculation chain names the formula cells; one that names a cell that
// no longer holds a formula damages the file, and the workbook makes it
// anew: left out with its relationship and content type.
void withoutCalcChain(XlsxPackage& p) {
  const QString wb = p.workbookPart();
  const qsizetype slash = wb.lastIndexOf('/');
  const QString folder = slash < 0 ? QString() : wb.left(slash + 1);
  const QString rels = folder + "_rels/" + wb.mid(folder.size()) + ".rels";
  QByteArray r = p.part(rels);
  QString chain;
  for (qsizetype at = r.indexOf("<Relationship"); at >= 0; at = r.indexOf("<Relationship", at + 1)) {
    const qsizetype end = tagEnd(r, at);
    if (end < 0) break;
    const QByteArray tag = r.mid(at, end - at);
    if (!attr(tag, "Type").endsWith("/calcChain")) continue;
    const QByteArray target = attr(tag, "Target");
    chain = target.startsWith('/') ? QString::fromUtf8(target.mid(1)) : folder + QString::fromUtf8(target);
    r.remove(at, end - at);
    break;
  }
  if (chain.isEmpty()) return;
  p.setPart(rels, r);
  p.removePart(chain);
  QByteArray types = p.part("[Content_Types].xml");
  const QByteArray name = "/" + chain.toUtf8();
  for (qsizetype at = types.indexOf("<Override"); at >= 0; at = types.indexOf("<Override", at + 1)) {
    const qsizetype end = tagEnd(types, at);
    if (end < 0) break;
    if (attr(types.mid(at, end - at), "PartName") == name) {
      types.remove(at, end - at);
      break;
    }
  }
  p.setPart("[Content_Types].xml", types);
}

// Whether a sheet of the workbook holds a formula.
bool holdsFormulas(const XlsxPackage& p) {
  for (const XlsxPackage::Sheet& s : p.sheets()) {
    const QByteArray xml = p.part(s.part);
    const std::optional<QByteArray> prefix = prefixOf(xml, "sheetData");
    if (prefix && findElement(xml, *prefix + "f", 0, xml.size()) >= 0) return true;
  }
  return false;
}

Result unreadable(const QString& path) {
  return Result::refused(QString::fromUtf8(kMsgWorkbookUnreadable) + QFileInfo(path).fileName())
      .shownAs(MsgIcon::Information);
}

}  // namespace

Result fillCopy(const QString& from, const QString& sheet, const std::vector<NumberCell>& numbers, const QString& to) {
  ResultOf<XlsxPackage> read = XlsxPackage::read(from);
  if (!read) return read;
  XlsxPackage& p = read.value;
  const QString part = p.sheetPart(sheet);
  if (part.isEmpty() || !p.has(part)) return unreadable(from);
  const QByteArray xml = p.part(part);
  const std::optional<QByteArray> prefix = prefixOf(xml, "sheetData");
  if (!prefix) return unreadable(from);
  Sheet s(xml, *prefix);
  if (!s.parse()) return unreadable(from);
  std::map<int, std::map<int, double>> cells;
  for (const NumberCell& n : numbers)
    if (n.row >= 0 && n.col >= 0 && std::isfinite(n.value)) cells[n.row + 1][n.col] = n.value;
  bool formulasGone = false;
  p.setPart(part, s.filled(cells, &formulasGone));
  if (formulasGone) withoutCalcChain(p);
  if (!cells.empty() && holdsFormulas(p)) p.setPart(p.workbookPart(), calculatedOnOpening(p.part(p.workbookPart())));
  if (!p.write(to))
    return Result::refused(QString::fromUtf8(kMsgWorkbookNotWritten) + QFileInfo(to).fileName())
        .shownAs(MsgIcon::Information);
  return Result::ok();
}

}  // namespace dx::workbook
