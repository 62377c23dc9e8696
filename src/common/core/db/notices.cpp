#include "common/core/db/notices.h"

#include <QCoreApplication>
#include <QHash>
#include <QSocketNotifier>
#include <QSqlQuery>
#include <QThread>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"

#include <libpq-fe.h>

namespace dx {
namespace db_detail {
PGconn* clientOf(const QSqlDatabase& db);
}  // namespace db_detail
}  // namespace dx

namespace dx::notices {

namespace notices_detail {

// The name the statements of tellWrites() go under: its triggers and their
// functions are this followed by _ins, _upd and _del.
QString triggerName(const QString& table) { return "dx_notice_" + table.toLower(); }

// The payload's form of one key value, as the server writes it.
QString keyText(const QVariant& v) {
  QString t = v.isNull() ? QString() : v.toString().toLower();
  while (!t.isEmpty() && t.back() == ' ') t.chop(1);
  return t;
}

// The tables whose writes a connection's opening was found to tell (or
// not): connection and table, the opening and the outcome.
struct Told {
  quint64 opening = 0;
  bool ok = false;
};
QHash<QString, Told>& told() {
  static QHash<QString, Told> t;
  return t;
}

QHash<QString, Listener*>& listeners() {
  static QHash<QString, Listener*> all;
  return all;
}

bool onMainThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

}  // namespace notices_detail

using namespace notices_detail;

QString payloadOf(const QString& table, const QVariantList& values) {
  QStringList parts{table.toLower()};
  for (const QVariant& v : values) parts << keyText(v);
  return parts.join('|');
}

bool tellWrites(const QSqlDatabase& db, const QString& table, const QStringList& keyColumns) {
  const Dialect& d = Dialect::of(db);
  if (!d.isServer() || !db.isOpen() || keyColumns.isEmpty()) return !d.isServer();
  const QString memo = db.connectionName() + "|" + table.toLower();
  const quint64 opening = connectionOpening(db.connectionName());
  if (const auto it = told().constFind(memo); it != told().constEnd() && it->opening == opening) return it->ok;
  const QString name = triggerName(table);
  const auto present = [&] {
    return scalar(db, "SELECT COUNT(*) FROM pg_trigger WHERE tgrelid = to_regclass(?) AND tgname IN (?, ?, ?)",
                  {d.definedName(table), name + "_ins", name + "_upd", name + "_del"})
               .toInt() == 3;
  };
  bool ok = present();
  if (!ok) {
    // Each writing statement tells, once per document it wrote, the key of
    // that document (a notice repeated within one transaction goes once).
    QString literal = table.toLower();
    literal.replace('\'', "''");
    const auto body = [&](const QString& rows, bool) {
      QStringList values;
      for (const QString& c : keyColumns)
        values << QString("coalesce(rtrim(lower(CAST(%1.%2 AS text))), '')").arg(rows, quoteIdent(c));
      return QString("PERFORM pg_notify('%1', k) FROM (SELECT DISTINCT '%2|' || concat_ws('|', %3) AS k FROM %4) s;")
          .arg(QString::fromLatin1(kChannel), literal, values.join(", "), rows);
    };
    const QStringList statements = d.changedRowsTriggerSql(name, table, body);
    const Result r = inTransaction(db, TxMode::Immediate, [&] {
      // Stations that open the same table at once make them one at a time.
      QSqlQuery lock(db);
      if (Result l = run(lock, "SELECT pg_advisory_xact_lock(hashtext(?))", {name}); !l) return l;
      if (present()) return Result::ok();
      for (const QString& sql : statements) {
        QSqlQuery q(db);
        if (Result one = run(q, sql); !one) return one;
      }
      return Result::ok();
    });
    ok = r.isOk();
  }
  told().insert(memo, {opening, ok});
  return ok;
}

// ---- Listener ---------------------------------------------------------------

Listener::Listener(const QString& connection) : connection_(connection) {}

Listener::~Listener() = default;

Listener* Listener::of(const QSqlDatabase& db) {
  if (!onMainThread() || !db.isOpen() || !Dialect::of(db).isServer() || !db_detail::clientOf(db)) return nullptr;
  static const bool hooked = [] {
    // A connection opened anew listens again; its listener says so.
    onReopened([](const QSqlDatabase& again) {
      Listener* l = listeners().value(again.connectionName());
      if (!l || !l->listen(again)) return;
      emit l->reopened();
    });
    return true;
  }();
  (void)hooked;
  Listener*& l = listeners()[db.connectionName()];
  if (!l) l = new Listener(db.connectionName());
  if (l->opening_ != connectionOpening(db.connectionName())) l->listen(db);
  return l;
}

bool Listener::listen(const QSqlDatabase& db) {
  delete socket_;
  socket_ = nullptr;
  PGconn* conn = db_detail::clientOf(db);
  if (!conn || PQstatus(conn) != CONNECTION_OK || PQtransactionStatus(conn) != PQTRANS_IDLE) return false;
  // Straight through the client library: this runs also while a statement
  // waits for the connection just opened anew.
  PGresult* r = PQexec(conn, QString("LISTEN %1").arg(QString::fromLatin1(kChannel)).toUtf8().constData());
  const bool ok = r && PQresultStatus(r) == PGRES_COMMAND_OK;
  if (r) PQclear(r);
  if (!ok) return false;
  opening_ = connectionOpening(db.connectionName());
  watchSocket(db);
  return true;
}

void Listener::watchSocket(const QSqlDatabase& db) {
  PGconn* conn = db_detail::clientOf(db);
  const int fd = conn ? PQsocket(conn) : -1;
  if (fd < 0) return;
  socket_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
  connect(socket_, &QSocketNotifier::activated, this, &Listener::poll);
}

bool Listener::poll() {
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  PGconn* conn = db.isValid() && db.isOpen() ? db_detail::clientOf(db) : nullptr;
  // Another opening (its socket another), or a connection the server has
  // ended (its socket reads the end for ever): nothing to wait for on it.
  const bool current = conn && connectionOpening(connection_) == opening_ && PQstatus(conn) == CONNECTION_OK;
  if (!current || PQconsumeInput(conn) == 0) {
    delete socket_;
    socket_ = nullptr;
    return false;
  }
  QStringList got;
  const int own = PQbackendPID(conn);
  while (PGnotify* n = PQnotifies(conn)) {
    // The session's own writes are told within the program (tellLocal).
    if (qstrcmp(n->relname, kChannel) == 0 && n->be_pid != own) got << QString::fromUtf8(n->extra);
    PQfreemem(n);
  }
  for (const QString& payload : got) emit noticed(payload);
  return PQstatus(conn) == CONNECTION_OK;
}

// ---- Local ------------------------------------------------------------------

Local& Local::instance() {
  static Local l;
  return l;
}

void tellLocal(const QString& connection, const QString& payload, const void* by) {
  emit Local::instance().told(connection, payload, by);
}

}  // namespace dx::notices
