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

// Sets whole-number columns of many rows in few statements:
//   UPDATE table SET c = CASE caseKey WHEN ? THEN ? ... [ELSE 0] END, ...
//   WHERE where AND inColumn IN (...)
// Each group is one value of `inColumn` and the rows under it, each row a
// value of `caseKey` and one value per column.  With `elseZero` the rows of
// a group that no row names get 0, otherwise they keep their values.
struct KeyedGroup {
  QVariant in;
  std::vector<std::pair<QVariant, QVariantList>> rows;
};
struct KeyedUpdate {
  QString table;
  QStringList columns;
  QString caseKey;
  QString inColumn;
  QString where;
  QVariantList whereParams;
  bool elseZero = false;
};
Result updateKeyed(const QSqlDatabase& db, const KeyedUpdate& u, const std::vector<KeyedGroup>& groups,
                   const QString& title = kTitleGreskaZapisuvanje);

}  // namespace dx::payroll::store
