#include "common/core/db/by_keys.h"

#include "common/core/db/db.h"
#include "common/core/db/row_reader.h"

namespace dx {

Result readByKeys(const QSqlDatabase& db, const QString& table, const QString& keyColumn, const QString& valueColumn,
                  const QVariantList& keys, const std::function<void(const QVariant& key, const QVariant& value)>& row,
                  const QString& title) {
  // Far below what either engine allows for the values of one statement.
  constexpr qsizetype kPerStatement = 1000;
  for (qsizetype from = 0; from < keys.size(); from += kPerStatement) {
    const QVariantList part = keys.mid(from, kPerStatement);
    QString marks;
    marks.reserve(part.size() * 3);
    for (qsizetype i = 0; i < part.size(); ++i) marks += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    RowReader q(db,
                QString("SELECT %1, %2 FROM %3 WHERE %1 IN (%4)")
                    .arg(quoteIdent(keyColumn), quoteIdent(valueColumn), quoteIdent(table), marks),
                part);
    while (q.next()) row(q.value(0), q.value(1));
    if (q.error().isValid()) return Result::dbError(q.error(), title);
  }
  return Result::ok();
}

}  // namespace dx
