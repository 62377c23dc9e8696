#include "payroll/core/pay_store.h"

#include <QSqlQuery>

#include "common/core/db/dialect.h"
#include "common/core/db/insert_rows.h"
#include "common/core/result.h"

namespace dx::payroll::store {

Result insertRows(const QSqlDatabase& db, const QString& table, const QStringList& columns,
                  const std::vector<QVariantList>& rows, const QString& title) {
  return dx::insertRows(db, table, columns, rows, title);
}

Result bindRows(const QSqlDatabase& db, int width, const std::vector<QVariantList>& rows, const QString& alias,
                BoundRows* out, const QString& title) {
  *out = {};
  const Dialect& dialect = Dialect::of(db);
  if (const QString source = dialect.boundRowsSource(width, alias); !source.isEmpty()) {
    for (int c = 0; c < width; ++c) {
      std::vector<qint64> column;
      column.reserve(rows.size());
      for (const QVariantList& row : rows) column.push_back(row.value(c).toLongLong());
      out->params << Dialect::wholeNumberList(column);
    }
    out->sql = source;
    return Result::ok();
  }
  const QString scratch = QStringLiteral("dx_bound_rows");
  QStringList columns, defined;
  for (int c = 1; c <= width; ++c) {
    columns << "c" + QString::number(c);
    defined << columns.back() + " BIGINT";
  }
  QSqlQuery q(db);
  if (Result r = run(q, "DROP TABLE IF EXISTS " + scratch, {}, title); !r) return r;
  if (Result r = run(q, "CREATE TEMPORARY TABLE " + scratch + " (" + defined.join(", ") + ")", {}, title); !r)
    return r;
  out->scratch = scratch;
  if (Result r = insertRows(db, scratch, columns, rows, title); !r) return r;
  // The statement that reads the rows looks them up by their first column.
  if (Result r = run(q, "CREATE INDEX dx_bound_rows_c1 ON " + scratch + " (c1)", {}, title); !r) return r;
  out->sql = scratch + " AS " + alias;
  return Result::ok();
}

Result dropRows(const QSqlDatabase& db, const BoundRows& rows, const QString& title) {
  if (rows.scratch.isEmpty()) return Result::ok();
  QSqlQuery q(db);
  return run(q, "DROP TABLE " + rows.scratch, {}, title);
}

}  // namespace dx::payroll::store
