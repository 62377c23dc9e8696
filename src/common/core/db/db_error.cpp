#include "common/core/db/db_error.h"

#include "common/core/db/server.h"
#include "common/core/messages.h"

namespace dx {

namespace db_error_detail {

// SQLite result codes (sqlite3.h); the driver is reached only through Qt SQL
// here, so the few codes needed are named in this one place.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteFull = 13;
constexpr int kSqliteConstraint = 19;
constexpr int kSqliteNotADb = 26;
constexpr int kSqliteConstraintForeignKey = kSqliteConstraint | (3 << 8);   // 787
constexpr int kSqliteConstraintPrimaryKey = kSqliteConstraint | (6 << 8);   // 1555
constexpr int kSqliteConstraintUnique = kSqliteConstraint | (8 << 8);       // 2067

// SQLite's own fixed texts of the codes above, for the errors whose code Qt
// does not hand on (a failed BEGIN or COMMIT), with the code each stands for.
struct KnownText {
  const char* text;
  int code;
};
constexpr KnownText kKnownTexts[] = {
    {"UNIQUE constraint failed", kSqliteConstraintUnique},
    {"PRIMARY KEY constraint failed", kSqliteConstraintPrimaryKey},
    {"FOREIGN KEY constraint failed", kSqliteConstraintForeignKey},
    {"database is locked", kSqliteBusy},
    {"database table is locked", kSqliteLocked},
    {"attempt to write a readonly database", kSqliteReadOnly},
    {"database or disk is full", kSqliteFull},
    {"database disk image is malformed", kSqliteCorrupt},
    {"file is not a database", kSqliteNotADb},
};

// The texts in which a server's client library says, without a code, that
// the server has ended the connection; each stands for connection_failure.
constexpr const char* kConnectionFailure = "08006";
constexpr const char* kConnectionGoneTexts[] = {
    "server closed the connection unexpectedly",
    "no connection to the server",
    "terminating connection due to administrator command",
    "could not receive data from server",
    "could not send data to server",
    "connection to server was lost",
};

// The engine's code of `e`: its native code, or for an error without one
// (or with only the primary code of an SQLite constraint), the code its
// fixed text stands for.  Empty when neither is known.
QString codeOf(const QSqlError& e) {
  const QString native = e.nativeErrorCode();
  if (!native.isEmpty() && native != QString::number(kSqliteConstraint)) return native;
  const QString text = e.databaseText() + " " + e.text();
  for (const KnownText& k : kKnownTexts)
    if (text.contains(QLatin1String(k.text), Qt::CaseInsensitive)) return QString::number(k.code);
  if (native.isEmpty())
    for (const char* gone : kConnectionGoneTexts)
      if (text.contains(QLatin1String(gone), Qt::CaseInsensitive)) return kConnectionFailure;
  return native;
}

bool isSqlState(const QString& code) { return code.size() == 5; }

}  // namespace db_error_detail

using namespace db_error_detail;

QString dbErrorKindText(DbErrorKind kind) {
  switch (kind) {
    case DbErrorKind::Other: return {};
    case DbErrorKind::Duplicate: return kDbTextDuplicate;
    case DbErrorKind::InUse: return kDbTextInUse;
    case DbErrorKind::Busy: return kDbTextBusy;
    case DbErrorKind::ReadOnly: return kDbTextReadOnly;
    case DbErrorKind::DiskFull: return kDbTextDiskFull;
    case DbErrorKind::Damaged: return kDbTextDamaged;
    case DbErrorKind::ConnectionLost: return connectionLostHead();
  }
  return {};
}

QString connectionLostHead() { return QString(kDbTextConnectionLost).arg(server::where(server::setting())); }

QString detailsLine(const QString& engineText) {
  // The client library's text runs over several lines (a hint after a tab):
  // one line of details.
  QString one = engineText.simplified();
  // The driver's empty code after the text says nothing.
  if (one.endsWith(QLatin1String("()"))) one = one.chopped(2).trimmed();
  return one.isEmpty() ? QString() : QString(kDbTextDetails) + one;
}

QString connectionLostText(const QString& cause, const QString& details) {
  QString text = connectionLostHead() + "\n" + (cause.isEmpty() ? QString(kDbTextCheckServer) : cause.trimmed());
  // A cause that names the server's text already is not told it twice.
  if (const QString line = detailsLine(details); !line.isEmpty() && !text.contains(kDbTextDetails)) text += "\n" + line;
  return text;
}

DbErrorKind sqliteErrorKind(int code) {
  switch (code) {
    case kSqliteConstraintUnique:
    case kSqliteConstraintPrimaryKey: return DbErrorKind::Duplicate;
    case kSqliteConstraintForeignKey: return DbErrorKind::InUse;
    default: break;
  }
  switch (code & 0xff) {
    case kSqliteBusy:
    case kSqliteLocked: return DbErrorKind::Busy;
    case kSqliteReadOnly: return DbErrorKind::ReadOnly;
    case kSqliteFull: return DbErrorKind::DiskFull;
    case kSqliteCorrupt:
    case kSqliteNotADb: return DbErrorKind::Damaged;
    default: return DbErrorKind::Other;  // other constraints (NOT NULL, CHECK) among them
  }
}

DbErrorKind sqlStateErrorKind(const QString& sqlState) {
  static const std::pair<const char*, DbErrorKind> kStates[] = {
      {"23505", DbErrorKind::Duplicate},  // unique_violation
      {"23503", DbErrorKind::InUse},      // foreign_key_violation
      {"40P01", DbErrorKind::Busy},       // deadlock_detected
      {"55P03", DbErrorKind::Busy},       // lock_not_available (lock_timeout)
      {"40001", DbErrorKind::Busy},       // serialization_failure
      {"25006", DbErrorKind::ReadOnly},   // read_only_sql_transaction
      {"53100", DbErrorKind::DiskFull},   // disk_full
      {"XX001", DbErrorKind::Damaged},    // data_corrupted
      {"XX002", DbErrorKind::Damaged},    // index_corrupted
  };
  for (const auto& [state, kind] : kStates)
    if (sqlState.compare(QLatin1String(state), Qt::CaseInsensitive) == 0) return kind;
  // The connection ended: its class 08 (connection_exception), or the
  // server shut down, crashed or is starting (admin_shutdown,
  // crash_shutdown, cannot_connect_now).
  if (sqlState.startsWith(QLatin1String("08"))) return DbErrorKind::ConnectionLost;
  for (const char* state : {"57P01", "57P02", "57P03"})
    if (sqlState.compare(QLatin1String(state), Qt::CaseInsensitive) == 0) return DbErrorKind::ConnectionLost;
  return DbErrorKind::Other;
}

DbErrorKind dbErrorKind(const QSqlError& e) {
  if (e.type() == QSqlError::NoError) return DbErrorKind::Other;
  const QString code = codeOf(e);
  if (code.isEmpty()) return DbErrorKind::Other;
  if (isSqlState(code)) return sqlStateErrorKind(code);
  bool ok = false;
  const int n = code.toInt(&ok);
  return ok ? sqliteErrorKind(n) : DbErrorKind::Other;
}

DbError toDbError(const QSqlError& e) {
  DbError d;
  d.kind = dbErrorKind(e);
  bool ok = false;
  d.number = codeOf(e).toLongLong(&ok);
  if (!ok) d.number = static_cast<qlonglong>(e.type());
  const QString engine = e.databaseText().isEmpty() ? e.text() : e.databaseText();
  if (d.kind == DbErrorKind::ConnectionLost) {
    // The cause the program found when it tried to connect again travels
    // after the first line of the driver's text (db.cpp, lostError).
    const QString driver = e.driverText();
    const QString cause = driver.startsWith(QLatin1String(kLostDriverText)) ? driver.section('\n', 1) : QString();
    d.description = connectionLostText(cause, e.databaseText().isEmpty() && cause.isEmpty() ? e.text() : e.databaseText());
    return d;
  }
  const QString own = dbErrorKindText(d.kind);
  d.description = own.isEmpty() ? engine : engine.isEmpty() ? own : own + "\n" + engine;
  return d;
}

QString dbErrorText(const QSqlError& e) { return toDbError(e).description; }

QString greskaBazaText(const QString& label, const DbError& e) {
  return label + QString::number(e.number) + " - " + e.description + "\r\n";
}

namespace {
quint64 failuresTold = 0;
}  // namespace

quint64 dbFailuresTold() { return failuresTold; }

void PrikaziGreskiBaza(const QString& title, const QString& label, const std::vector<DbError>& errors,
                       const std::function<void()>& cancelPending) {
  // Counted before the box shows: the window the box takes the focus from
  // sees it told.
  if (!errors.empty()) ++failuresTold;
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
