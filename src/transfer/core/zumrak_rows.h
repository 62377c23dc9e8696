#pragma once
// The readings of one cell that the ZumRak document sections share, each
// either the value or the fault that names the cell ("kolona I = 'abc': ne e
// broj"), so that a section can leave the row out with its document and say
// why.
//
//   CellRead<Money> q = zrAmount(sheet, row, col('I'));
//   if (!q) return fail(q.fault);
//   QString broj = zrDocumentNumber(sheet.text(row, col('B')), "/13");   // "00012/13"
#include <QDate>
#include <QString>

#include "common/core/money.h"
#include "transfer/core/cells.h"

namespace dx::transfer {

template <typename T>
struct CellRead {
  T value{};
  QString fault;  // empty when the cell read
  explicit operator bool() const { return fault.isEmpty(); }
};

// The column's letters: 1 "A", 27 "AA".
QString zrColumnName(int column);
// "kolona I = 'abc': <why>".
QString zrCellFault(const Cells& sheet, int row, int column, const QString& why);

// An amount with four decimals (a half to the even one); an empty cell, a
// text that is no number or a cell the reader could not read is a fault.
CellRead<Money> zrAmount(const Cells& sheet, int row, int column);
// A quantity: an amount as a double.
CellRead<double> zrQuantity(const Cells& sheet, int row, int column);
// A whole number (a partner or a rate rounded half to even when asked).
CellRead<qint64> zrWhole(const Cells& sheet, int row, int column);
// A percentage (a VAT rate), 0 or above.
CellRead<double> zrPercent(const Cells& sheet, int row, int column);
// An exchange rate: a number above 0.
CellRead<double> zrRate(const Cells& sheet, int row, int column);
// A date read day first (a date cell, "dd-mm-yyyy", "dd.mm.yyyy").
CellRead<QDate> zrDate(const Cells& sheet, int row, int column);
// A store code: one leading character, the store the number characters 2
// to 4 begin with; a code whose characters 2 to 4 begin with no digit is a
// fault.
CellRead<int> zrStore(const Cells& sheet, int row, int column);
// An article code: its trimmed text, at most 15 characters (a longer code
// is a fault, an empty one too).
inline constexpr int kArticleCodeWidth = 15;
CellRead<QString> zrArticle(const Cells& sheet, int row, int column);

// The document number of the ZumRak workbooks: the whole number the text
// begins with (0 when none) after "00000", its last five characters, and
// the year suffix ("/13").
QString zrDocumentNumber(const QString& text, const QString& suffix);
// "/" and the last two digits of the year.
QString zrYearSuffix(int year);

// The VAT a price with VAT holds per unit at `rate` per cent, four decimals.
Money zrVatWithin(Money price, double rate);
// VAT per unit on a price without VAT: price x rate / 100, four decimals.
Money zrVatOn(Money price, double rate);

}  // namespace dx::transfer
