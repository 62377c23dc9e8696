#include "transfer/core/copy_console.h"

#include <QSqlQuery>

#include "access/core/password.h"
#include "common/core/db/db.h"

namespace dx::transfer {

bool consoleAllowed(const RightsRow& rights) { return rights.hasRow && rights.level("dozPristap") >= 4; }

Result checkConsoleUser(const QSqlDatabase& rightsDb, const RightsRow& rights, const QString& password) {
  if (!consoleAllowed(rights))
    return Result::refused(kMsgConsoleNoRight).shownAs(MsgIcon::Information, kTitleConsole).because(ConsoleRefusal::NoRight);
  QSqlQuery q(rightsDb);
  if (Result r = run(q, "SELECT dozLozinka FROM datPristap WHERE dozId = ?", {rights.id}, kTitleGreskaCitanje); !r)
    return r;
  const QString stored = q.next() ? q.value(0).toString() : QString();
  if (stored.isEmpty() || !access::verifyPassword(password, stored))
    return Result::refused(kMsgConsoleWrongPassword)
        .shownAs(MsgIcon::Critical, kTitleConsole)
        .because(ConsoleRefusal::WrongPassword);
  return Result::ok();
}

Result runConsoleStatement(const QSqlDatabase& db, const QSqlDatabase& rightsDb, const RightsRow& rights,
                           const QString& password, const QString& statement) {
  if (Result r = checkConsoleUser(rightsDb, rights, password); !r) return r;
  if (statement.trimmed().isEmpty())
    return Result::refused(kMsgConsoleEmpty).shownAs(MsgIcon::Information, kTitleConsole).because(ConsoleRefusal::Empty);
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
    QSqlQuery q(db);
    return run(q, statement, {}, kTitleGreskaZapisuvanje);
  });
}

}  // namespace dx::transfer
