#include "transfer/core/table_exists.h"

#include <QStringList>

#include "common/core/db/dialect.h"

namespace dx::transfer {

bool tableExists(const QSqlDatabase& db, const QString& name) {
  if (!db.isOpen()) return false;
  QStringList tables;
  if (!Dialect::tableNames(db, &tables)) return false;
  const QString wanted = name.trimmed();
  if (wanted.isEmpty()) return false;
  for (const QString& t : tables)
    if (t.trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace dx::transfer
