#include "payroll/core/pay_store.h"

#include <QSqlQuery>

#include "common/core/db/flight.h"

namespace dx::payroll::store {

namespace {
// Values per insert statement: below every engine's limit of parameters.
constexpr int kValuesPerInsert = 900;
constexpr size_t kStatementsPerFlight = 2000;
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

Batch::Batch(QSqlDatabase db, QString title) : db_(std::move(db)), title_(std::move(title)) {}

Result Batch::add(const QString& sql, const QVariantList& params) {
  items_.push_back({sql, params});
  if (items_.size() >= kStatementsPerFlight) return flush();
  return Result::ok();
}

Result Batch::flush() {
  if (items_.empty()) return Result::ok();
  Flight f(db_);
  for (const Item& i : items_) f.add(i.sql, i.params);
  items_.clear();
  QSqlError error;
  if (!f.run(&error)) return Result::dbError(error, title_);
  return Result::ok();
}

}  // namespace dx::payroll::store
