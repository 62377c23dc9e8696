#include "common/core/db/kept.h"
#include "common/core/db/write_note.h"

#include <QHash>
#include <QSqlDriver>

#include <sqlite3.h>

#include "common/core/db/bound_values.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/file_values.h"

namespace dx {

namespace kept_detail {

// What is kept for each connection, for the opening it was kept in: a
// connection opened again starts with nothing kept.
template <class Kept>
class ByOpening {
 public:
  Kept& of(const QSqlDatabase& db) {
    const QString name = db.connectionName();
    const quint64 opening = connectionOpening(name);
    Entry& e = byConnection_[name];
    if (e.opening != opening) {
      e.kept = Kept();
      e.opening = opening;
    }
    return e.kept;
  }
  void forget(const QString& connectionName) { byConnection_.remove(connectionName); }

 private:
  struct Entry {
    quint64 opening = 0;
    Kept kept;
  };
  QHash<QString, Entry> byConnection_;
};

class KeptStatements {
 public:
  // `sql` prepared on `db`, taken from the kept statements when there
  // (*kept); when it cannot be prepared, *error is set.
  std::shared_ptr<QSqlQuery> take(const QSqlDatabase& db, const QString& sql, bool* kept, QSqlError* error) {
    Connection& c = connection(db);
    *kept = false;
    if (auto it = c.queries.find(sql); it != c.queries.end()) {
      // Still read by an earlier run: that one is left alone.
      if ((*it)->driver() == db.driver() && it->use_count() == 1) {
        *kept = true;
        return *it;
      }
      if ((*it)->driver() != db.driver()) c.queries.erase(it);
    }
    auto q = std::make_shared<QSqlQuery>(db);
    q->setForwardOnly(Dialect::of(db).pagesForwardOnly());
    if (!q->prepare(sql)) {
      *error = statementError(*q);
      return q;
    }
    if (!c.queries.contains(sql)) {
      if (c.queries.size() >= kKeptPerConnection) c.queries.erase(c.queries.begin());
      c.queries.insert(sql, q);
    }
    return q;
  }
  // Forgets `sql` on `db` (it failed).
  void drop(const QSqlDatabase& db, const QString& sql, const std::shared_ptr<QSqlQuery>& q) {
    Connection& c = connection(db);
    if (auto it = c.queries.find(sql); it != c.queries.end() && *it == q) c.queries.erase(it);
  }
  // Forgets every statement of the connection.
  void forget(const QString& connectionName) { byOpening_.forget(connectionName); }

 private:
  struct Connection {
    QHash<QString, std::shared_ptr<QSqlQuery>> queries;
  };
  Connection& connection(const QSqlDatabase& db) { return byOpening_.of(db); }
  ByOpening<Connection> byOpening_;
};

// The calling thread's one `Kept`, which forgets a connection's when the
// connection is opened again.
template <class Kept>
Kept& ofThisThread() {
  static const bool forgetsAtReopen = [] {
    onReopen([](const QString& name) { ofThisThread<Kept>().forget(name); });
    return true;
  }();
  (void)forgetsAtReopen;
  thread_local Kept kept;
  return kept;
}

KeptStatements& keptStatements() { return ofThisThread<KeptStatements>(); }

// The statements prepared on each server connection under a name of their
// own, for the opening they were prepared in.
class ServerNames {
 public:
  QByteArray find(const QSqlDatabase& db, const QString& sql) { return connection(db).names.value(sql); }
  QByteArray fresh(const QSqlDatabase& db) {
    Connection& c = connection(db);
    if (c.names.size() >= kServerNamesPerConnection) return {};
    return "dx_kept_" + QByteArray::number(++c.last);
  }
  void keep(const QSqlDatabase& db, const QString& sql, const QByteArray& name) { connection(db).names.insert(sql, name); }
  void drop(const QSqlDatabase& db, const QString& sql) { connection(db).names.remove(sql); }
  void forget(const QString& connectionName) { byOpening_.forget(connectionName); }

 private:
  struct Connection {
    int last = 0;  // within an opening a name is never given twice, a dropped one's neither
    QHash<QString, QByteArray> names;
  };
  Connection& connection(const QSqlDatabase& db) { return byOpening_.of(db); }
  ByOpening<Connection> byOpening_;
};

ServerNames& serverNames() { return ofThisThread<ServerNames>(); }

}  // namespace kept_detail

using namespace kept_detail;

QByteArray keptServerName(const QSqlDatabase& db, const QString& sql) { return serverNames().find(db, sql); }
QByteArray freshServerName(const QSqlDatabase& db) { return serverNames().fresh(db); }
void keepServerName(const QSqlDatabase& db, const QString& sql, const QByteArray& name) {
  serverNames().keep(db, sql, name);
}
void forgetServerName(const QSqlDatabase& db, const QString& sql) { serverNames().drop(db, sql); }

KeptQuery runKept(const QSqlDatabase& db, const QString& sql, const QVariantList& params, QSqlError* error) {
  *error = QSqlError();
  writenote::note(db, sql);
  if (!db.isValid()) return KeptQuery(std::make_shared<QSqlQuery>());
  std::shared_ptr<QSqlQuery> out;
  auto attempt = [&](QSqlError* err) {
    if (params.isEmpty()) {
      out = std::make_shared<QSqlQuery>(db);
      out->setForwardOnly(Dialect::of(db).pagesForwardOnly());
      if (out->exec(sql)) return true;
      *err = statementError(*out);
      return false;
    }
    KeptStatements& statements = keptStatements();
    // Runs the statement taken; false with *e set when it fails.
    auto runTaken = [&](bool* kept, QSqlError* e) {
      *e = QSqlError();
      out = statements.take(db, sql, kept, e);
      if (e->isValid()) return false;
      for (int i = 0; i < params.size(); ++i) out->bindValue(i, params[i]);
      if (out->exec()) return true;
      *e = statementError(*out);
      statements.drop(db, sql, out);
      return false;
    };
    bool kept = false;
    if (runTaken(&kept, err)) return true;
    // A kept statement the connection no longer knows is prepared again
    // once; the first failure is the one reported.
    if (kept && !connectionLost(db)) {
      const std::shared_ptr<QSqlQuery> first = out;
      QSqlError again;
      if (runTaken(&kept, &again)) return true;
      out = first;
    }
    return false;
  };
  if (!runStatement(db, attempt, error) && !out) out = std::make_shared<QSqlQuery>();
  return KeptQuery(std::move(out));
}

bool runKeptOnFile(const QSqlDatabase& db, const QString& sql, const QVariantList& params, FileAnswer* out) {
  sqlite3* file = file_values::handleOf(db);
  if (!file) return false;
  for (const QVariant& v : params)
    if (!bound_values::plainValue(v)) return false;
  *out = FileAnswer();
  KeptStatements& statements = keptStatements();
  bool kept = false;
  // The driver prepares it (and lets it go when the connection closes); it
  // runs here, with no QSqlQuery between.
  const std::shared_ptr<QSqlQuery> q = statements.take(db, sql, &kept, &out->error);
  if (out->error.isValid()) return true;
  sqlite3_stmt* stmt = file_values::statementOf(*q);
  if (!stmt) return false;
  sqlite3_reset(stmt);
  auto failed = [&](const char* what, QSqlError::ErrorType type) {
    out->error = file_values::error(file, what, type);
    out->rows.clear();
    statements.drop(db, sql, q);
  };
  if (file_values::bind(stmt, params) != SQLITE_OK) {
    failed("Unable to bind parameters", QSqlError::StatementError);
  } else {
    const int columns = sqlite3_column_count(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      QVariantList row;
      row.reserve(columns);
      for (int c = 0; c < columns; ++c) row << file_values::read(stmt, c);
      out->rows.push_back(std::move(row));
    }
    if (rc == SQLITE_DONE) out->affected = sqlite3_changes(file);
    else failed("Unable to fetch row", QSqlError::ConnectionError);
  }
  // Its read ends, and the values bound in place go.
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return true;
}

std::shared_ptr<QSqlQuery> keptFileStatement(const QSqlDatabase& db, const QString& sql, QSqlError* error) {
  *error = QSqlError();
  if (!file_values::handleOf(db)) return nullptr;
  bool kept = false;
  std::shared_ptr<QSqlQuery> q = keptStatements().take(db, sql, &kept, error);
  if (error->isValid() || !file_values::statementOf(*q)) return nullptr;
  return q;
}

void dropKeptFileStatement(const QSqlDatabase& db, const QString& sql, const std::shared_ptr<QSqlQuery>& q) {
  keptStatements().drop(db, sql, q);
}

KeptRows::KeptRows(const QSqlDatabase& db, QString sql) : db_(db), sql_(std::move(sql)) {
  if (!file_values::handleOf(db_)) return;
  bool kept = false;
  QSqlError e;
  std::shared_ptr<QSqlQuery> q = keptStatements().take(db_, sql_, &kept, &e);
  if (e.isValid()) return;  // the first run reports it through runKept()
  if (sqlite3_stmt* s = file_values::statementOf(*q)) {
    kept_ = std::move(q);
    stmt_ = s;
  }
}

KeptRows::~KeptRows() {
  // The texts of the last row were bound in place.
  if (stmt_ && kept_ && file_values::statementOf(*kept_) == stmt_)
    sqlite3_clear_bindings(static_cast<sqlite3_stmt*>(stmt_));
}

bool KeptRows::run(const QVariantList& params) {
  error_ = QSqlError();
  auto* stmt = static_cast<sqlite3_stmt*>(stmt_);
  bool plain = stmt != nullptr;
  for (int i = 0; plain && i < params.size(); ++i) plain = bound_values::plainValue(params[i]);
  if (!plain) {
    KeptQuery q = runKept(db_, sql_, params, &error_);
    return !error_.isValid();
  }
  sqlite3_reset(stmt);
  // Each row binds every mark anew; a row of fewer values leaves none of
  // the last row's behind.
  if (params.size() != sqlite3_bind_parameter_count(stmt)) sqlite3_clear_bindings(stmt);
  int rc = file_values::bind(stmt, params);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
      error_ = file_values::error(file_values::handleOf(db_), "Unable to fetch row", QSqlError::ConnectionError);
  } else {
    error_ = file_values::error(file_values::handleOf(db_), "Unable to bind parameters", QSqlError::StatementError);
  }
  sqlite3_reset(stmt);
  if (error_.isValid()) {
    sqlite3_clear_bindings(stmt);
    keptStatements().drop(db_, sql_, kept_);
    kept_.reset();
    stmt_ = nullptr;
    return false;
  }
  return true;
}

}  // namespace dx
