#pragma once
// A file's statements run straight through SQLite: values bound and read as
// Qt's SQLite driver binds and reads them (a statement gives the same rows
// either way), and the errors it would report.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace dx::file_values {

// The SQLite connection of a file's connection; nullptr for another driver
// or a closed one.
sqlite3* handleOf(const QSqlDatabase& db);
// The SQLite statement Qt's driver prepared for `q`; nullptr when none.
sqlite3_stmt* statementOf(const QSqlQuery& q);

// Binds `params` (values bound_values::plainValue() accepts) to the marks of
// `stmt` in order from the mark numbered `first`, as the driver binds them;
// SQLITE_OK, or the code of the bind that failed.  Texts are bound without
// a copy: `params` must outlive the statement's run.
int bind(sqlite3_stmt* stmt, const QVariantList& params, int first = 1);
// The value at `column` of the row `stmt` stands on, as the driver reads it.
QVariant read(sqlite3_stmt* stmt, int column);
// The error the driver reports for `what` failing on `file`.
QSqlError error(sqlite3* file, const char* what, QSqlError::ErrorType type);

// While it lives, the commits on the file open on `db` do not wait for the
// disk (synchronous NORMAL in WAL mode: a crash of the machine may lose the
// last commits, never the file's consistency); then the file's setting holds
// again.  For scratch rows rebuilt at every use (a computation's rows in the
// report database for its print), which need not outlive a crash.  Nothing
// changes on another driver, nor on a file outside WAL mode.  Made outside
// a transaction, and let go after its commit.
class ScratchCommits {
 public:
  explicit ScratchCommits(const QSqlDatabase& db);
  ~ScratchCommits();
  ScratchCommits(const ScratchCommits&) = delete;
  ScratchCommits& operator=(const ScratchCommits&) = delete;

 private:
  sqlite3* file_ = nullptr;  // set while the setting is changed
  int before_ = 0;           // the setting to go back to
};

}  // namespace dx::file_values
