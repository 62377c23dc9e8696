#include "transfer/core/zumrak_rows.h"

#include <cmath>

#include "common/core/workbook/workbook.h"

namespace dx::transfer {

namespace {

// The cell's own fault (an error value, an overlong text), or empty.
QString zrRowsReaderFault(const Cells& sheet, int row, int column) {
  const QString p = sheet.problem(row, column);
  return p.isEmpty() ? QString() : zrCellFault(sheet, row, column, p);
}

template <typename T>
CellRead<T> zrRowsFault(QString why) {
  CellRead<T> r;
  r.fault = std::move(why);
  return r;
}

template <typename T>
CellRead<T> zrRowsValue(T v) {
  CellRead<T> r;
  r.value = std::move(v);
  return r;
}

}  // namespace

QString zrColumnName(int column) { return workbook::columnLetters(column - 1); }

QString zrCellFault(const Cells& sheet, int row, int column, const QString& why) {
  return QString("kolona %1 = '%2': %3").arg(zrColumnName(column), sheet.text(row, column), why);
}

CellRead<Money> zrAmount(const Cells& sheet, int row, int column) {
  if (QString f = zrRowsReaderFault(sheet, row, column); !f.isEmpty()) return zrRowsFault<Money>(f);
  const std::optional<Money> m = cellAmount(sheet.text(row, column));
  if (!m) return zrRowsFault<Money>(zrCellFault(sheet, row, column, "ne e broj"));
  return zrRowsValue(*m);
}

CellRead<double> zrQuantity(const Cells& sheet, int row, int column) {
  const CellRead<Money> m = zrAmount(sheet, row, column);
  if (!m) return zrRowsFault<double>(m.fault);
  return zrRowsValue(m.value.toDouble());
}

CellRead<qint64> zrWhole(const Cells& sheet, int row, int column) {
  if (QString f = zrRowsReaderFault(sheet, row, column); !f.isEmpty()) return zrRowsFault<qint64>(f);
  const std::optional<double> v = wholeTextNumber(sheet.text(row, column));
  if (!v) return zrRowsFault<qint64>(zrCellFault(sheet, row, column, "ne e broj"));
  if (std::floor(*v) != *v || std::fabs(*v) > 1e12)
    return zrRowsFault<qint64>(zrCellFault(sheet, row, column, "ne e cel broj"));
  return zrRowsValue(static_cast<qint64>(*v));
}

CellRead<double> zrPercent(const Cells& sheet, int row, int column) {
  if (QString f = zrRowsReaderFault(sheet, row, column); !f.isEmpty()) return zrRowsFault<double>(f);
  const std::optional<double> v = wholeTextNumber(sheet.text(row, column));
  if (!v) return zrRowsFault<double>(zrCellFault(sheet, row, column, "ne e broj"));
  if (*v < 0 || *v > 100) return zrRowsFault<double>(zrCellFault(sheet, row, column, "stapkata ne e od 0 do 100"));
  return zrRowsValue(roundTenThousandth(*v));
}

CellRead<double> zrRate(const Cells& sheet, int row, int column) {
  if (QString f = zrRowsReaderFault(sheet, row, column); !f.isEmpty()) return zrRowsFault<double>(f);
  const std::optional<double> v = wholeTextNumber(sheet.text(row, column));
  if (!v) return zrRowsFault<double>(zrCellFault(sheet, row, column, "kursot ne e broj"));
  if (*v <= 0) return zrRowsFault<double>(zrCellFault(sheet, row, column, "kursot mora da e pogolem od 0"));
  return zrRowsValue(roundTenThousandth(*v));
}

CellRead<QDate> zrDate(const Cells& sheet, int row, int column) {
  if (QString f = zrRowsReaderFault(sheet, row, column); !f.isEmpty()) return zrRowsFault<QDate>(f);
  const QDate d = workbook::dateFromText(sheet.dateText(row, column));
  if (!d.isValid()) return zrRowsFault<QDate>(zrCellFault(sheet, row, column, "ne e datum"));
  return zrRowsValue(d);
}

CellRead<int> zrStore(const Cells& sheet, int row, int column) {
  if (QString f = zrRowsReaderFault(sheet, row, column); !f.isEmpty()) return zrRowsFault<int>(f);
  const QString digits = characters(sheet.text(row, column), 2, 4);
  if (digits.isEmpty() || !digits.at(0).isDigit())
    return zrRowsFault<int>(zrCellFault(sheet, row, column, "nema broj na magacin vo znacite 2 do 4"));
  return zrRowsValue(static_cast<int>(leadingNumber(digits).asWhole()));
}

CellRead<QString> zrArticle(const Cells& sheet, int row, int column) {
  if (QString f = zrRowsReaderFault(sheet, row, column); !f.isEmpty()) return zrRowsFault<QString>(f);
  const QString code = sheet.text(row, column);
  if (code.isEmpty()) return zrRowsFault<QString>(zrCellFault(sheet, row, column, "nema sifra na artikal"));
  if (code.size() > kArticleCodeWidth)
    return zrRowsFault<QString>(
        zrCellFault(sheet, row, column, QString("sifrata e podolga od %1 znaci").arg(kArticleCodeWidth)));
  return zrRowsValue(code);
}

QString zrDocumentNumber(const QString& text, const QString& suffix) {
  const LeadingNumber n = leadingNumber(text);
  return (QStringLiteral("00000") + QString::number(n.found ? n.asWhole() : 0)).right(5) + suffix;
}

QString zrYearSuffix(int year) { return QStringLiteral("/") + QString::number(year).right(2); }

Money zrVatWithin(Money price, double rate) { return price.percentWithin(Percent::fromDouble(rate)); }

Money zrVatOn(Money price, double rate) { return price.timesPercent(Percent::fromDouble(rate)); }

}  // namespace dx::transfer
