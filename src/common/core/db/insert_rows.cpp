#include "common/core/db/insert_rows.h"

#include <QSqlQuery>
#include <algorithm>

namespace dx {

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

}  // namespace dx
