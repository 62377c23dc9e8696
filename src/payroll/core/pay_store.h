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
// statement.
Result insertRows(const QSqlDatabase& db, const QString& table, const QStringList& columns,
                  const std::vector<QVariantList>& rows, const QString& title = kTitleGreskaZapisuvanje);

// Sets whole-number columns of many rows from a list of their values, in
// few statements, each joining the rows it names on their key:
//   UPDATE table SET c = v.column3, ... FROM (VALUES (?, ?, ?, ...), ...) AS v
//   WHERE where AND table.k1 = v.column1 AND table.k2 = v.column2
// Each row holds one value per key column, then one per column.  Rows the
// list does not name keep their values.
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
