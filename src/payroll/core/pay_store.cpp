#include "payroll/core/pay_store.h"

#include <QSqlQuery>

#include "common/core/result.h"

namespace dx::payroll::store {

namespace {
// Values per insert statement: below every engine's limit of parameters.
constexpr int kValuesPerInsert = 900;
}  // namespace

Result insertRows(const QSqlDatabase& db, const QString& table, const QStringList& columns,
                  const std::vector<QVariantList>& rows, const QString& title) {
  if (rows.empty() || columns.isEmpty()) return Result::ok();
  const int perStatement = std::max(1, kValuesPerInsert / static_cast<int>(columns.size()));
  const QString one = "(" + QStringList(columns.size(), "?").join(", ") + ")";
  const QString head = "INSERT INTO " + table + " (" + columns.join(", ") + ") VALUES ";
  QSqlQuery q(db);
  QString lastSql;
  for (size_t start = 0; start < rows.size(); start += static_cast<size_t>(perStatement)) {
    const size_t end = std::min(rows.size(), start + static_cast<size_t>(perStatement));
    const QString sql = head + QStringList(static_cast<int>(end - start), one).join(", ");
    if (sql != lastSql) {
      if (!q.prepare(sql)) return Result::dbError(q.lastError(), title);
      lastSql = sql;
    }
    int at = 0;
    for (size_t i = start; i < end; ++i)
      for (const QVariant& v : rows[i]) q.bindValue(at++, v);
    if (!q.exec()) return Result::dbError(q.lastError(), title);
  }
  return Result::ok();
}

Result updateFromValues(const QSqlDatabase& db, const ValuesUpdate& u, const std::vector<QVariantList>& rows,
                        const QString& title) {
  if (rows.empty() || u.columns.isEmpty()) return Result::ok();
  const int width = static_cast<int>(u.keys.size() + u.columns.size());
  // Values per statement: a long list is slow to compile (its cost grows
  // faster than its length), so lists are kept short.
  constexpr int kValuesPerUpdate = 1000;
  const size_t perStatement = static_cast<size_t>(std::max(1, (kValuesPerUpdate - static_cast<int>(u.whereParams.size())) / width));
  QStringList sets, joins;
  for (int c = 0; c < u.columns.size(); ++c)
    sets << u.columns[c] + " = v.column" + QString::number(u.keys.size() + c + 1);
  for (int k = 0; k < u.keys.size(); ++k) joins << u.table + "." + u.keys[k] + " = v.column" + QString::number(k + 1);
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
    const QString sql = "UPDATE " + u.table + " SET " + sets.join(", ") + " FROM (VALUES " + list + ") AS v WHERE " +
                        (u.where.isEmpty() ? QString() : u.where + " AND ") + joins.join(" AND ");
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

}  // namespace dx::payroll::store
