#pragma once
// Statements the program runs again and again with new values (a line's
// insert, the highest line number, the period locks, a number taken, the
// rows of a code list), prepared once for each opening of a connection and
// kept.  A server prepares a statement in a round trip of its own and drops
// it in another, so a statement prepared anew each time costs three round
// trips instead of one; a file saves its parsing.
//
//   QSqlError e;
//   KeptQuery q = runKept(db, "SELECT MAX(nalStavka) FROM dNalog WHERE nalVid = ? AND nalBroj = ?", {vid, broj}, &e);
//   if (e.isValid()) return Result::dbError(e, title);
//   const qint64 top = q->next() ? q->value(0).toLongLong() : 0;
//   // the rows are let go when q goes out of scope (a file holds no read lock)
//
// A statement without values runs as it is (one round trip on a server).
// At most kKeptPerConnection statements are kept per connection; an opening
// of the connection since drops them, and a connection the server ended
// lets them go before it is opened anew (a statement of the old opening let
// go on the new one would be dropped there by name, an error that ends an
// open transaction).  A kept statement still being read when the same text
// runs again is not disturbed: the second run gets one of its own.
#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace dx {

inline constexpr int kKeptPerConnection = 48;

// A statement run through runKept(): the query stands before its first row;
// its rows are let go when the last copy goes.
class KeptQuery {
 public:
  KeptQuery() = default;
  explicit KeptQuery(std::shared_ptr<QSqlQuery> q) : q_(std::move(q)) {}
  KeptQuery(KeptQuery&&) = default;
  KeptQuery& operator=(KeptQuery&& o) noexcept {
    release();
    q_ = std::move(o.q_);
    return *this;
  }
  KeptQuery(const KeptQuery&) = delete;
  KeptQuery& operator=(const KeptQuery&) = delete;
  ~KeptQuery() { release(); }

  QSqlQuery* operator->() const { return q_.get(); }
  QSqlQuery& operator*() const { return *q_; }
  explicit operator bool() const { return q_ != nullptr; }
  // Lets the rows go now.
  void release() {
    if (q_) q_->finish();
    q_.reset();
  }

 private:
  std::shared_ptr<QSqlQuery> q_;
};

// Runs `sql` with `params` on `db` through its kept statement (a server
// connection the server ended is opened anew as runStatement() says).  On
// failure *error is set and the query holds no rows.  A connection of
// another opening of the session (`db` invalid) reads nothing, and fails
// with no error.
KeptQuery runKept(const QSqlDatabase& db, const QString& sql, const QVariantList& params, QSqlError* error);

// The answer of a statement run by runKeptOnFile().
struct FileAnswer {
  QSqlError error;
  std::vector<QVariantList> rows;  // as Qt's driver gives them
  int affected = -1;               // as QSqlQuery::numRowsAffected() gives it
};

// Runs `sql` with `params` on a file's connection through its kept
// statement, stepped straight through SQLite (no QSqlQuery between: the
// values bound and the rows read as Qt's driver does it), and lets the
// statement go again.  False, with nothing run, when `db` is not a file's
// connection or a value is not a plain one (bound_values.h): run it
// through runKept() then.
bool runKeptOnFile(const QSqlDatabase& db, const QString& sql, const QVariantList& params, FileAnswer* out);

// The kept statement of `sql` on a file's connection, for rows stepped
// straight through SQLite by the caller (file_values::statementOf): held
// while its rows are read, then reset and its bindings cleared by the
// caller; forgotten with dropKeptFileStatement() when a step fails.  Null,
// with nothing prepared, when `db` is not a file's connection; null with
// *error set when the statement cannot be prepared.
std::shared_ptr<QSqlQuery> keptFileStatement(const QSqlDatabase& db, const QString& sql, QSqlError* error);
void dropKeptFileStatement(const QSqlDatabase& db, const QString& sql, const std::shared_ptr<QSqlQuery>& q);

// The statements a server connection keeps prepared under names of their
// own through its client library (a flight's, a row reader's), apart from
// the ones Qt's driver prepares: each name good for the opening of the
// connection it was prepared in, and forgotten when the connection is
// opened anew.  At most kServerNamesPerConnection are kept per connection.
inline constexpr int kServerNamesPerConnection = 64;
// The name `sql` is prepared under on `db`; empty when it is not.
QByteArray keptServerName(const QSqlDatabase& db, const QString& sql);
// A name for a statement not used on `db` yet; empty when no more are kept.
QByteArray freshServerName(const QSqlDatabase& db);
// Notes `sql` prepared on `db` under `name`, or forgets it (it failed there).
void keepServerName(const QSqlDatabase& db, const QString& sql, const QByteArray& name);
void forgetServerName(const QSqlDatabase& db, const QString& sql);

// One statement that writes, run for many rows of values one after another
// (the rows of a scratch table, in the caller's transaction): on a file's
// connection through its kept statement stepped straight through SQLite,
// nothing parsed or looked up again for a row; elsewhere, or for values
// that are not plain ones (bound_values.h), each row through runKept().
//
//   KeptRows ins(db, "INSERT INTO t (a, b) VALUES (?, ?)");
//   for (const Row& r : rows)
//     if (!ins.run({r.a, r.b})) return Result::dbError(ins.error(), title);
class KeptRows {
 public:
  KeptRows(const QSqlDatabase& db, QString sql);
  ~KeptRows();
  KeptRows(const KeptRows&) = delete;
  KeptRows& operator=(const KeptRows&) = delete;

  // Runs the statement with `params`; false with error() set when it failed.
  bool run(const QVariantList& params);
  const QSqlError& error() const { return error_; }
  // The file's kept statement itself, for rows whose values are bound
  // straight through SQLite by the caller (who resets it and clears its
  // bindings after each run); nullptr elsewhere, or after a failed run.
  sqlite3_stmt* fileStatement() const { return static_cast<sqlite3_stmt*>(stmt_); }

 private:
  QSqlDatabase db_;
  QString sql_;
  std::shared_ptr<QSqlQuery> kept_;  // the file's statement, held while the rows are written
  void* stmt_ = nullptr;             // its sqlite3_stmt
  QSqlError error_;
};

}  // namespace dx
