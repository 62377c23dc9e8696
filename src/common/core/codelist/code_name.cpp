#include "common/core/codelist/code_name.h"

#include <QSqlError>
#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/value.h"

namespace dx::codelist {

std::optional<QVariant> codeName(const QSqlDatabase& db, const char* table, const char* key, const char* name,
                                 const QString& typed, Result* error) {
  if (error) *error = Result::ok();
  const std::optional<qint64> code = value::readWhole(typed);
  if (!code) return std::nullopt;
  QSqlQuery q = exec(db, QString("SELECT %1 FROM %2 WHERE %3 = ?").arg(name, table, key), {*code});
  if (q.lastError().isValid()) {
    if (error) *error = Result::dbError(q.lastError(), kTitleGreskaCitanje);
    return std::nullopt;
  }
  if (!q.next()) return std::nullopt;
  return q.value(0);
}

bool listHasRows(const QSqlDatabase& db, const char* table, Result* error) {
  QSqlQuery q = exec(db, QString("SELECT 1 FROM %1 LIMIT 1").arg(table));
  if (error) *error = readOutcome(q);
  return !q.lastError().isValid() && q.next();
}

Result readOutcome(const QSqlQuery& q) {
  return q.lastError().isValid() ? Result::dbError(q.lastError(), kTitleGreskaCitanje) : Result::ok();
}

}  // namespace dx::codelist
