#pragma once
// Many rows of one table changed from a list of their new values, joined
// with the table on their keys, within the caller's transaction; each
// engine the way that costs it least:
//  - a file: one UPDATE of one row, prepared once and stepped straight
//    through SQLite for every row of the list (a file's statement costs
//    next to nothing, Qt's binding of many values to one statement and the
//    compiling of a long list of values cost more than the rows);
//  - a server: one UPDATE ... FROM the whole list, bound as one array per
//    column, so that the server joins the list with the table in one pass
//    and one round trip.
// Only the rows whose values differ from the list's are written (a row
// compared costs far less than a row written, and the table's triggers run
// for the rows that change alone); rows the list does not name keep their
// values.  A value may be NULL: it is written as NULL, and a NULL stored is
// changed by a value.  A text compares exactly (letter case counts) for
// the test of a change, and without regard to case as a key.
//
//   RowsUpdate u{"dPridones", {"priVraboten", "priPridones"}, {"priIznos"}};
//   u.where = "priGodina = ? AND priMesec = ?";
//   u.whereParams = {2013, 3};
//   const ResultOf<qint64> n = updateRows(db, u, {{e, k, iznos}, ...});   // each row: keys, then columns
//   if (!n) return n;                                                     // n.value: rows changed
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "common/core/db/schema.h"
#include "common/core/result.h"

namespace dx {

struct RowsUpdate {
  QString table;
  // The columns each row of the list names first, which pick the table's
  // rows (a key, the row identity Dialect::rowId(), or any column: a row of
  // the list may then stand for many rows of the table), and the columns it
  // sets, in that order in every row.
  QStringList keys;
  QStringList columns;
  // A further condition on the table's rows (columns named plainly or as
  // table.column) and its values.
  QString where;
  QVariantList whereParams;
  // The type of each value of a row, keys then columns; whole numbers
  // (ColType::Long) where none is named.
  std::vector<schema::ColType> types;
  // Text keys compared by their folded form (Dialect::foldedKey), for a key
  // whose index is built on it.
  bool foldedKeys = false;
};

// Writes the rows of the list; the rows of the table changed, or the
// failure (nothing of the statement written; the caller's transaction then
// rolls the rest back).
ResultOf<qint64> updateRows(const QSqlDatabase& db, const RowsUpdate& u, const std::vector<QVariantList>& rows,
                            const QString& title = kTitleGreskaZapisuvanje);

}  // namespace dx
