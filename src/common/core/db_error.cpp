#include "common/core/db_error.h"

#include "common/core/messages.h"

namespace dx {

QString greskaBazaText(const QString& label, const DbError& e) {
  return label + QString::number(e.number) + " - " + e.description + "\r\n";
}

void PrikaziGreskiBaza(const QString& title, const QString& label, const std::vector<DbError>& errors,
                       const std::function<void()>& cancelPending) {
  for (const DbError& e : errors) msgBox(greskaBazaText(label, e), MsgIcon::Critical, title, MsgButtons::Ok);
  // A failure that left no error behind still drops its pending change.
  if (cancelPending) cancelPending();
}

void PrikaziGreskiBaza(const QString& title, const QString& label, const QSqlError& error,
                       const std::function<void()>& cancelPending) {
  std::vector<DbError> errors;
  if (error.type() != QSqlError::NoError) errors.push_back(toDbError(error));
  PrikaziGreskiBaza(title, label, errors, cancelPending);
}

}  // namespace dx
