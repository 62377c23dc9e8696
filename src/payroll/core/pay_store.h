#pragma once
// Writing many rows of a pay at once: inserts of many rows per statement
// and lists of rows bound to one statement (the pay's updates of many rows
// go through common/core/db/bulk_update.h).  Only inside a transaction of
// the caller.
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

}  // namespace dx::payroll::store
