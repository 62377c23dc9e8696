#include "common/core/workbook/cells.h"

#include <QRegularExpression>
#include <cmath>

#include "common/core/value.h"
#include "common/core/workbook/workbook.h"

namespace dx::workbook {

QString GridCells::raw(int row, int column) const {
  const auto it = cells_.find({row, column});
  return it == cells_.end() ? QString() : it->second;
}

QString GridCells::problem(int row, int column) const {
  const auto it = problems_.find({row, column});
  return it == problems_.end() ? QString() : it->second;
}

GridCells& GridCells::setNumber(int row, char column, double v) {
  cells_[{row, col(column)}] = (v == std::floor(v) && std::fabs(v) < 1e15) ? QString::number(static_cast<qint64>(v))
                                                                           : QString::number(v, 'g', 15);
  numbers_[{row, col(column)}] = true;
  return *this;
}

namespace {

// The whole number a cell holds as a whole: a number cell's value, or a
// text that is a number; nullopt for any other cell or a fraction.
std::optional<qint64> clWhole(const Cells& sheet, int row, int column) {
  const std::optional<double> v = wholeTextNumber(sheet.text(row, column));
  if (!v || *v != std::floor(*v) || std::fabs(*v) >= 1e15) return std::nullopt;
  return static_cast<qint64>(*v);
}

}  // namespace

std::optional<QString> cellCode(const Cells& sheet, int row, int column, int width) {
  const QString t = sheet.text(row, column);
  if (!sheet.isNumber(row, column)) return t;
  const std::optional<qint64> v = clWhole(sheet, row, column);
  if (!v || *v < 0) return std::nullopt;
  const QString digits = QString::number(*v);
  if (digits.size() > width) return std::nullopt;
  return digits;
}

bool numberCellFits(const Cells& sheet, int row, int column, qint64 most, qint64 least) {
  if (!sheet.isNumber(row, column)) return true;
  const std::optional<qint64> v = clWhole(sheet, row, column);
  return v && *v >= least && *v <= most;
}

std::optional<LayoutCell> layoutMismatch(const Cells& sheet, int row, const SheetLayout& layout) {
  for (const LayoutCell& c : layout.cells) {
    const int column = col(c.column);
    const QString t = sheet.text(row, column);
    const auto whole = [&]() {
      const std::optional<qint64> v = clWhole(sheet, row, column);
      return v && *v >= c.least && (c.most <= 0 || *v <= c.most);
    };
    bool holds = false;
    switch (c.holds) {
      case Holds::Text:
        holds = !t.isEmpty() && (c.most <= 0 || cellCode(sheet, row, column, static_cast<int>(c.most)).has_value());
        break;
      case Holds::Number: holds = cellAmount(t).has_value(); break;
      case Holds::Leading: holds = leadingNumber(t).found; break;
      case Holds::Whole: holds = whole(); break;
      case Holds::WholeOrEmpty: holds = t.isEmpty() || whole(); break;
      case Holds::Date: holds = dateByPositions(sheet.dateText(row, column)).isValid(); break;
      // A number cell is no date here: a code or an amount, whatever its
      // value would be as a date.
      case Holds::NoDate:
        holds = sheet.isNumber(row, column) || !dateByPositions(sheet.dateText(row, column)).isValid();
        break;
      case Holds::Store: {
        holds = t.size() >= 2 && !t.at(0).isDigit();
        for (qsizetype i = 1; holds && i < t.size(); ++i) holds = t.at(i).isDigit();
        break;
      }
      case Holds::Empty: holds = t.isEmpty(); break;
      case Holds::Currency:
      case Holds::Foreign: {
        holds = !t.isEmpty() && t.size() <= 3;
        for (const QChar ch : t) holds = holds && ch.isLetter();
        if (c.holds == Holds::Foreign) holds = holds && t.toUpper() != QLatin1String("MKD");
        break;
      }
    }
    if (!holds) return c;
  }
  return std::nullopt;
}

Result sheetRefusal(const Cells& sheet, const SheetLayout& layout, int row, const LayoutCell& cell) {
  QString what;
  switch (cell.holds) {
    case Holds::Text: what = cell.most > 0 ? QString("nema sifra od najmnogu %1 znaci").arg(cell.most)
                                           : QStringLiteral("e prazna");
      break;
    case Holds::Number: what = QStringLiteral("nema broj"); break;
    case Holds::Leading: what = QStringLiteral("ne pocnuva so broj"); break;
    case Holds::Whole:
    case Holds::WholeOrEmpty:
      what = cell.most > 0 ? QString("nema cel broj od %1 do %2").arg(cell.least).arg(cell.most)
                           : QStringLiteral("nema cel broj");
      break;
    case Holds::Date: what = QStringLiteral("nema datum"); break;
    case Holds::NoDate: what = QStringLiteral("ima datum"); break;
    case Holds::Store: what = QStringLiteral("nema sifra na magacin (bukva i broj)"); break;
    case Holds::Empty: what = QStringLiteral("ne e prazna"); break;
    case Holds::Currency: what = QStringLiteral("nema sifra na valuta"); break;
    case Holds::Foreign: what = QStringLiteral("nema sifra na strana valuta"); break;
  }
  const QString value = sheet.text(row, col(cell.column));
  return Result::refused(
             QString("Listot \"%1\" ne e vo rasporedot za \"%2\": vo red %3 kolonata %4 %5%6.\nNisto ne e "
                     "prevzemeno od ovoj list.")
                 .arg(sheet.name(), layout.name)
                 .arg(row)
                 .arg(QChar::fromLatin1(cell.column))
                 .arg(what, value.isEmpty() || cell.holds == Holds::Text ? QString() : " (" + value.left(30) + ")"))
      .shownAs(MsgIcon::Information);
}

Result recogniseSheet(const Cells& sheet, const SheetLayout& layout, int first,
                      const std::function<RowIs(int row)>& kind, int rows,
                      const std::function<std::optional<LayoutCell>(int row)>& more) {
  for (int row = first; row <= kLastSheetRow && rows > 0; ++row) {
    const RowIs is = kind(row);
    if (is == RowIs::End) break;
    if (is == RowIs::Skip) continue;
    --rows;
    std::optional<LayoutCell> c = layoutMismatch(sheet, row, layout);
    if (!c && more) c = more(row);
    if (c) return sheetRefusal(sheet, layout, row, *c);
  }
  return Result::ok();
}

bool LeadingNumber::whole() const { return found && std::floor(value) == value; }

LeadingNumber leadingNumber(const QString& text) {
  LeadingNumber n;
  qsizetype i = 0;
  const qsizetype size = text.size();
  while (i < size && text.at(i).isSpace()) ++i;
  bool negative = false;
  if (i < size && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
    negative = text.at(i) == QLatin1Char('-');
    ++i;
  }
  QString digits;
  bool point = false;
  for (; i < size; ++i) {
    const QChar ch = text.at(i);
    if (ch == QLatin1Char(' ')) continue;
    if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
      digits += ch;
    } else if (ch == QLatin1Char('.') && !point) {
      point = true;
      digits += ch;
    } else {
      break;
    }
  }
  bool any = false;
  for (const QChar ch : digits)
    if (ch.isDigit()) any = true;
  if (!any) return n;
  n.found = true;
  n.value = digits.toDouble();
  if (negative) n.value = -n.value;
  return n;
}

std::optional<double> wholeTextNumber(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  static const QRegularExpression re(R"(^[+-]?(\d+(\.\d*)?|\.\d+)$)");
  if (!re.match(t).hasMatch()) return std::nullopt;
  return t.toDouble();
}

QString format00000(const QString& text) {
  const std::optional<double> v = wholeTextNumber(text);
  if (!v) return text;
  const double r = std::round(*v);  // a half away from zero
  const qint64 whole = static_cast<qint64>(std::fabs(r));
  const QString digits = QString::number(whole).rightJustified(5, QLatin1Char('0'));
  return r < 0 ? QStringLiteral("-") + digits : digits;
}

QDate dateByPositions(const QString& text) {
  const QString day = text.mid(0, 2), month = text.mid(3, 2), year = text.mid(6, 4);
  auto digitsOnly = [](const QString& s, int n) {
    if (s.size() != n) return false;
    for (const QChar ch : s)
      if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return false;
    return true;
  };
  if (!digitsOnly(day, 2) || !digitsOnly(month, 2) || !digitsOnly(year, 4)) return {};
  const QDate d(year.toInt(), month.toInt(), day.toInt());
  return value::dateInRange(d) ? d : QDate();
}

QString characters(const QString& text, int from, int to) {
  if (from < 1 || to < from) return {};
  return text.mid(from - 1, to - from + 1);
}

QString fixedWidth(const QString& text, int n) { return text.left(n).leftJustified(n, QLatin1Char(' ')); }

std::optional<Money> cellAmount(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  const std::optional<QString> plain = plainAmount(t);
  if (!plain) return std::nullopt;
  const std::optional<Money> m = Money::parse(*plain);
  if (!m || m->isOverflow()) return std::nullopt;
  return m;
}

QString plainNumber(double v) { return QString::number(v, 'g', 15); }

}  // namespace dx::workbook
