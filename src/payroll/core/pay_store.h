#pragma once
// Writing many rows of a pay at once: inserts of many rows per statement
// and updates of many rows per statement.  Only inside a transaction of the
// caller.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "common/core/result.h"

namespace dx::payroll::store {

// Inserts `rows` (each one value per column) into `table`, many rows per
// statement (dx::insertRows).
Result insertRows(const QSqlDatabase& db, const QString& table, const QStringList& columns,
                  const std::vector<QVariantList>& rows, const QString& title = kTitleGreskaZapisuvanje);

// Rows of whole numbers read by one statement as a row source with the
// columns c1, c2, ...: `sql` goes into its FROM clause (named `alias`) and
// `params` are bound in its place.  On a server the rows are bound as one
// list per column (the statement reads them all in one pass); on a file
// they go first into a table of the connection, which dropRows() removes.
struct BoundRows {
  QString sql;
  QVariantList params;
  QString scratch;  // the table of the connection that holds the rows, if any
};
Result bindRows(const QSqlDatabase& db, int width, const std::vector<QVariantList>& rows, const QString& alias,
                BoundRows* out, const QString& title = kTitleGreskaZapisuvanje);
Result dropRows(const QSqlDatabase& db, const BoundRows& rows, const QString& title = kTitleGreskaZapisuvanje);

// Sets whole-number columns of many rows from a list of their values,
// joining the table with the list on its key: on a server in one statement
// with the whole list (bindRows), on a file in few statements, each with a
// part of the list as VALUES, looked up by the key's index:
//   UPDATE table SET c = v.c3, ... FROM <list> AS v
//   WHERE where AND table.k1 = v.c1 AND table.k2 = v.c2
// Each row holds one value per key column, then one per column.  Rows the
// list does not name keep their values, and so do rows that hold the
// list's values already (they are not written again).
struct ValuesUpdate {
  QString table;
  QStringList keys;
  QStringList columns;
  QString where;
  QVariantList whereParams;
};
Result updateFromValues(const QSqlDatabase& db, const ValuesUpdate& u, const std::vector<QVariantList>& rows,
                        const QString& title = kTitleGreskaZapisuvanje);

}  // namespace dx::payroll::store
