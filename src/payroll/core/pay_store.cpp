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

Result updateKeyed(const QSqlDatabase& db, const KeyedUpdate& u, const std::vector<KeyedGroup>& groups,
                   const QString& title) {
  // Values per statement: a CASE is read row by row and a statement of many
  // values is slow to compile, so both are kept short.
  constexpr size_t kValuesPerStatement = 400;
  const size_t kRowsPerStatement = std::max<size_t>(1, kValuesPerStatement / (2 * std::max<qsizetype>(1, u.columns.size())));
  QSqlQuery q(db);
  QString lastSql;
  size_t g = 0;
  while (g < groups.size()) {
    std::vector<const KeyedGroup*> part;
    size_t rows = 0;
    while (g < groups.size() && (part.empty() || rows + groups[g].rows.size() <= kRowsPerStatement)) {
      rows += groups[g].rows.size();
      part.push_back(&groups[g++]);
    }
    QStringList sets;
    QVariantList v;
    for (int c = 0; c < u.columns.size(); ++c) {
      QString cases;
      for (const KeyedGroup* grp : part)
        for (const auto& [key, values] : grp->rows) {
          cases += " WHEN ? THEN CAST(? AS BIGINT)";
          v << key << values[c];
        }
      if (cases.isEmpty())
        sets << u.columns[c] + " = " + (u.elseZero ? QStringLiteral("0") : u.columns[c]);
      else
        sets << u.columns[c] + " = CASE " + u.caseKey + cases + " ELSE " + (u.elseZero ? QStringLiteral("0") : u.columns[c]) +
                    " END";
    }
    v += u.whereParams;
    for (const KeyedGroup* grp : part) v << grp->in;
    const QString sql = "UPDATE " + u.table + " SET " + sets.join(", ") + " WHERE " + (u.where.isEmpty() ? QString() : u.where + " AND ") + u.inColumn +
                        " IN (" + QStringList(static_cast<int>(part.size()), "?").join(", ") + ")";
    // Statements of equal length are one statement: prepared once.
    if (sql != lastSql) {
      if (!q.prepare(sql)) return Result::dbError(q.lastError(), title);
      lastSql = sql;
    }
    for (int i = 0; i < v.size(); ++i) q.bindValue(i, v[i]);
    if (!q.exec()) return Result::dbError(q.lastError(), title);
  }
  return Result::ok();
}

}  // namespace dx::payroll::store
