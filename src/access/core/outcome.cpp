#include "access/core/outcome.h"


namespace dx::access::outcome {

bool runRead(QSqlQuery& q, const QString& sql, const QVariantList& values, QSqlError* error) {
  q.setForwardOnly(true);
  bool ok = q.prepare(sql);
  if (ok) {
    for (const QVariant& v : values) q.addBindValue(v);
    ok = q.exec();
  }
  if (!ok && error) *error = q.lastError();
  return ok;
}

bool writeAndCommit(const QSqlDatabase& db, Transaction& tx, const QString& sql, const QVariantList& values,
                    QSqlError* error) {
  {
    const QSqlQuery q = exec(db, sql, values);
    if (!q.isActive()) {
      *error = q.lastError();
      return false;
    }
  }  // the statement is finished before the commit
  if (!tx.commit()) {
    *error = db.lastError();
    return false;
  }
  return true;
}

}  // namespace dx::access::outcome
