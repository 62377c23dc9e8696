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

namespace {

// The SET list, the join on the keys and the test that a row changes, of
// an update from a list of rows named v with the columns c1, c2, ...
struct UpdateTerms {
  QString sets, joins, changed;
};
UpdateTerms updateTerms(const ValuesUpdate& u, const QString& column) {
  QStringList sets, joins, changed;
  for (int c = 0; c < u.columns.size(); ++c) {
    const QString from = "v." + column + QString::number(u.keys.size() + c + 1);
    const QString to = u.table + "." + u.columns[c];
    sets << u.columns[c] + " = " + from;
    changed << to + " IS NULL OR " + to + " <> " + from;
  }
  for (int k = 0; k < u.keys.size(); ++k) joins << u.table + "." + u.keys[k] + " = v." + column + QString::number(k + 1);
  return {sets.join(", "), joins.join(" AND "), "(" + changed.join(" OR ") + ")"};
}

// A file: the list in parts, each part a list of values joined with the
// table by its key index.
Result updateInParts(const QSqlDatabase& db, const ValuesUpdate& u, const std::vector<QVariantList>& rows,
                     const QString& title) {
  const int width = static_cast<int>(u.keys.size() + u.columns.size());
  // Values per statement: a long list is slow to compile (its cost grows
  // faster than its length), so lists are kept short.
  constexpr int kValuesPerUpdate = 1000;
  const size_t perStatement =
      static_cast<size_t>(std::max(1, (kValuesPerUpdate - static_cast<int>(u.whereParams.size())) / width));
  const UpdateTerms t = updateTerms(u, "column");
  // The first row names the type of every column of the list; the others
  // take it from there.
  const QString first = "(" + QStringList(width, "CAST(? AS BIGINT)").join(", ") + ")";
  const QString other = "(" + QStringList(width, "?").join(", ") + ")";
  QSqlQuery q(db);
  QString lastSql;
  for (size_t start = 0; start < rows.size(); start += perStatement) {
    const size_t end = std::min(rows.size(), start + perStatement);
    QString list = first;
    for (size_t i = start + 1; i < end; ++i) list += ", " + other;
    const QString sql = "UPDATE " + u.table + " SET " + t.sets + " FROM (VALUES " + list + ") AS v WHERE " +
                        (u.where.isEmpty() ? QString() : u.where + " AND ") + t.joins + " AND " + t.changed;
    // Statements of equal length are one statement: prepared once.
    if (sql != lastSql) {
      if (!q.prepare(sql)) return Result::dbError(q.lastError(), title);
      lastSql = sql;
    }
    int at = 0;
    for (size_t i = start; i < end; ++i)
      for (const QVariant& v : rows[i]) q.bindValue(at++, v);
    for (const QVariant& v : u.whereParams) q.bindValue(at++, v);
    if (!q.exec()) return Result::dbError(q.lastError(), title);
  }
  return Result::ok();
}

}  // namespace

Result updateFromValues(const QSqlDatabase& db, const ValuesUpdate& u, const std::vector<QVariantList>& rows,
                        const QString& title) {
  if (rows.empty() || u.columns.isEmpty()) return Result::ok();
  const int width = static_cast<int>(u.keys.size() + u.columns.size());
  if (Dialect::of(db).boundRowsSource(width, "v").isEmpty()) return updateInParts(db, u, rows, title);
  // A server joins the table with the whole list in one pass; a join per
  // part of the list would read the whole table again for each part.
  BoundRows list;
  if (Result r = bindRows(db, width, rows, "v", &list, title); !r) return r;
  const UpdateTerms t = updateTerms(u, "c");
  // A row compared costs far less than a row written: rows that hold their
  // values already are left alone.
  const QString sql = "UPDATE " + u.table + " SET " + t.sets + " FROM " + list.sql + " WHERE " +
                      (u.where.isEmpty() ? QString() : u.where + " AND ") + t.joins + " AND " + t.changed;
  QSqlQuery q(db);
  if (Result r = run(q, sql, list.params + u.whereParams, title); !r) return r;
  return dropRows(db, list, title);
}

}  // namespace dx::payroll::store
