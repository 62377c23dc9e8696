#pragma once
// The administrator's statement console of the code-list copy and of the
// distribution: one typed statement run on the open company database.  It
// is for a user with level 4 of dozPristap who types the password again;
// the statement runs in a transaction of its own and is kept nowhere.
#include <QSqlDatabase>
#include <QString>

#include "common/core/result.h"
#include "common/core/session.h"

namespace dx::transfer {

inline constexpr const char* kMsgConsolePrompt = "Vnesi SQL string: ";
inline constexpr const char* kMsgConsoleSure = "Dali ste sigurni ? ";
inline constexpr const char* kMsgConsoleDone = "zavrsi";
inline constexpr const char* kMsgConsolePassword = "Vnesete ja povtorno lozinkata:";
inline constexpr const char* kMsgConsoleNoRight = "Nemate dozvola za rabota so naredbi vrz bazata !!!";
inline constexpr const char* kMsgConsoleWrongPassword = "Lozinkata ne e tocna. Naredbata ne e izvrsena.";
inline constexpr const char* kMsgConsoleEmpty = "Ne e vnesena naredba.";
inline constexpr const char* kTitleConsole = "Naredba vrz bazata";

enum class ConsoleRefusal { NoRight = 1, WrongPassword, Empty };

// Whether the session's user may open the console at all.
bool consoleAllowed(const RightsRow& rights);

// Checks the right and the password typed again against the user's row of
// the rights database `rightsDb`.
Result checkConsoleUser(const QSqlDatabase& rightsDb, const RightsRow& rights, const QString& password);

// Runs `statement` on `db` in one transaction, after checkConsoleUser; a
// statement the database refuses changes nothing and comes back as the
// database's error.
Result runConsoleStatement(const QSqlDatabase& db, const QSqlDatabase& rightsDb, const RightsRow& rights,
                           const QString& password, const QString& statement);

}  // namespace dx::transfer
