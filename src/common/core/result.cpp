#include "common/core/result.h"

#include <QSqlQuery>

#include "common/core/db/kept.h"

namespace dx {

Result Result::refused(const QString& text, const QString& focus) { return refused(QStringList{text}, focus); }

Result Result::refused(const QStringList& texts, const QString& focus) {
  Result r;
  r.kind_ = Kind::Refused;
  r.messages_ = texts;
  r.focus_ = focus;
  return r;
}

Result Result::dbError(const QSqlError& error, const QString& title, const QString& label) {
  std::vector<DbError> errors;
  if (error.type() != QSqlError::NoError) errors.push_back(toDbError(error));
  return dbError(std::move(errors), title, label);
}

Result Result::dbError(std::vector<DbError> errors, const QString& title, const QString& label) {
  Result r;
  r.kind_ = Kind::DbError;
  r.errors_ = std::move(errors);
  r.errorTitle_ = title;
  r.errorLabel_ = label;
  return r;
}

Result& Result::shownAs(MsgIcon icon, const QString& title) & {
  icon_ = icon;
  title_ = title;
  return *this;
}

Result& Result::underTitle(const QString& title) & {
  errorTitle_ = title;
  return *this;
}

bool reportResult(const Result& r, const std::function<void()>& cancelPending) {
  switch (r.kind()) {
    case Result::Kind::Ok: return true;
    case Result::Kind::Refused:
      for (const QString& m : r.messages()) msgBox(m, r.icon(), r.title());
      return false;
    case Result::Kind::DbError: PrikaziGreskiBaza(r.errorTitle(), r.errorLabel(), r.errors(), cancelPending); return false;
  }
  return false;
}

Result commit(Transaction& tx, const QString& title) {
  if (tx.commit()) return Result::ok();
  return Result::dbError(tx.error(), title);
}

Result inTransaction(const QSqlDatabase& db, TxMode mode, const std::function<Result()>& body, const QString& title) {
  Transaction tx(db, mode);
  if (!tx.ok()) return Result::dbError(tx.error(), title);
  Result r = body();
  if (!r.isOk()) return r;  // rolls back as tx goes out of scope
  return commit(tx, title);
}

Result run(QSqlQuery& q, const QString& sql, const QVariantList& values, const QString& title) {
  QSqlError e;
  if (execInto(q, sql, values, &e)) return Result::ok();
  return Result::dbError(e, title);
}

Result runWrite(const QSqlDatabase& db, const QString& sql, const QVariantList& values, const QString& title) {
  QSqlError e;
  runKept(db, sql, values, &e);
  if (e.isValid()) return Result::dbError(e, title);
  return Result::ok();
}

}  // namespace dx
