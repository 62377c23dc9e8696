#pragma once
// Reads of the warehouse-document lines (dMagac) for the areas that take
// them over: each document's totals, and the lines of a range of documents
// with every column by name.
//
//   ResultOf<std::vector<DocTotal>> t = warehouse::documentTotals(db, {1, 41, od, doDatum});
//   ResultOf<std::vector<Line>> l = warehouse::readLines(db, {1, 41, od, doDatum}, "00001/13", "00009/13");
//   QVariant cena = l.value[0].value("magFaktCena");
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <span>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"

namespace dx::warehouse {

// The columns of a line, in the table's order.
std::span<const char* const> columns();
// The place of a column in a Line's values; -1 when it is not a column.
int columnIndex(const QString& name);

// The documents of one store and kind dated in a period (both ends included).
struct Selection {
  int magacin = 0;
  int vidDok = 0;
  QDate od, doDatum;
};

// One document's sums: the purchase value (price x quantity), the sale
// value without and with VAT, and the quantity.
struct DocTotal {
  QString brojDok;
  Money nabavna, prodBez, prodSo;
  double kolicina = 0;
};
// One read grouped by document number, in number order.
ResultOf<std::vector<DocTotal>> documentTotals(const QSqlDatabase& db, const Selection& s);

struct Line {
  std::vector<QVariant> values;  // by columns()
  QVariant value(const QString& column) const;
  QString brojDok() const;
};
// The lines of the documents numbered from `od` to `doBroj` (as text, both
// included) of the selection, in number and line order.
ResultOf<std::vector<Line>> readLines(const QSqlDatabase& db, const Selection& s, const QString& odBroj,
                                      const QString& doBroj);

}  // namespace dx::warehouse
