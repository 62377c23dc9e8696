#pragma once
// A fresh data root (set up as a new installation: the workstation's
// databases and an empty rights database), an empty session, a fixed today
// and recorded message boxes for every test that uses this fixture.
//
// The tests run on the engine DUMARIX_TEST_ENGINE names: unset (or "files")
// SQLite files under the temporary root; "pg" a PostgreSQL server reached
// through DUMARIX_TEST_PGHOST (a host or socket folder), DUMARIX_TEST_PGPORT
// and DUMARIX_TEST_PGUSER.  On the server each root names the server in its
// settings with a database prefix of its own, and its databases are dropped
// with it.
#include <QDate>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/messages.h"
#include "common/core/db/schema.h"
#include "common/core/db/server.h"

// Readable texts in the failures of every test.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace dxtest {

// The engine of this run.
dx::Engine testEngine();
bool onServer();
// The name a list of companies shows for the company database `file`
// ("abc.db"): the file's name on files, the company's code ("abc") on the
// server, where no file stands for it.
QString listedCompany(const QString& file);
// The name a window shows for the company database at `path` (a box of the
// company chosen, a title): the path on files, the name of its database
// ("<prefix>2013_abc") on the server.
QString shownCompany(const QString& path);
// The server of a server run, with the given prefix.
dx::server::Setting serverSetting(const QString& prefix);
// A prefix of database names no other test process uses.
QString uniquePrefix(const char* kind);
// Drops every database of the server whose name starts with `prefix`.
void dropServerDatabases(const QString& prefix);

// Creates a table of a test of its own on `db`, from a description, on the
// engine of the connection (with the row identity a server table carries).
void createTable(const QSqlDatabase& db, const dx::schema::Table& table);
// Makes the database refuse `event` ("INSERT", "UPDATE" or "DELETE") on
// `table` with `message` when `condition` (on NEW/OLD) holds; dropped again
// with allowWrites().
void refuseWrites(const QSqlDatabase& db, const QString& name, const QString& event, const QString& table,
                  const QString& condition, const QString& message);
void allowWrites(const QSqlDatabase& db, const QString& name, const QString& table);
// On a server: the session that inserts a row of `table` for which
// `condition` (on NEW) holds is ended by the server in the middle of the
// insert, as a restart of the server in the middle of a save would end it.
// Dropped again with allowWrites().
void endSessionOnInsert(const QSqlDatabase& db, const QString& name, const QString& table, const QString& condition);

// Ends the server's session of the connection `db` from a connection of its
// own and waits until it is gone: as a restart of the server, or its
// administrator ending the session, looks to the program.
void endServerSession(const QSqlDatabase& db);

// Removes the database the program names by `path` (a file with its WAL
// files, or a database of the server), so that it can be made anew.
void removeDatabase(const QString& path);

// The rows a query returns, each row's cells joined by `separator`.  The
// cells are read as values and written here (an empty cell for NULL, a
// number in its shortest form, a date as yyyy-mm-dd), so that both engines
// give the same text.
QStringList rows(const QSqlDatabase& db, const QString& sql, const QString& separator = QStringLiteral("|"));

// Every journal kind a company database holds with trailing blanks, in each
// table that names one (the journal and its kept sums, the journal kinds,
// the document kinds, the stock lines, the invoice book), as "table.column
// [kind]"; a value of blanks alone (the stored blank " ") is none.
QStringList paddedKinds(const QSqlDatabase& db);

// Makes `folder` read-only to this test process for the life of the object
// (a chmod taking away every write permission).  Tests run as root in CI,
// and no permission stops root: the process's effective user then becomes
// an unprivileged one ("nobody") for as long, everything under `root` made
// its own, so that it is stopped where the program's users are.  ok() is
// false (the test then skips) when no such user is to be had.
class ReadOnlyFolder {
 public:
  ReadOnlyFolder(const QString& folder, const QString& root);
  ~ReadOnlyFolder();
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
  bool ok() const { return ok_; }

 private:
  QString folder_;
  unsigned mode_ = 0;
  bool switched_ = false;
  bool ok_ = false;
};

class TempRoot {
 public:
  // `nameServer` false: the root stays on files even in a server run (for
  // tests of the folders themselves).
  explicit TempRoot(bool nameServer = true);
  ~TempRoot();
  QString path() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
  QByteArray old_;
  bool hadOld_ = false;
  QString prefix_;  // the server's database prefix of this root
};

// An empty database of the run's engine under a named connection, for
// tests that build tables of their own: an SQLite file in a temporary
// folder, or a database of its own on the server.  Dropped at the end.
class ScratchDb {
 public:
  explicit ScratchDb(const QString& connectionName);
  ~ScratchDb();
  QSqlDatabase db() const;
  // Opens one more connection (another station) on the same database.
  QSqlDatabase openAnother(const QString& connectionName, int busyTimeoutMs = dx::kBusyTimeoutMs) const;
  // Creates a table of the given columns (and the row identity of the engine).
  void createTable(const QString& table, const std::vector<dx::Dialect::ColumnInfo>& columns) const;

 private:
  QString name_;
  QTemporaryDir dir_;
  QString path_;
  QString prefix_;
  QString database_;
  std::vector<QString> others_;
};

// Turns the company database at `path` (made by this build) into one of an
// earlier build, as the schema described it then: no version recorded, no
// table of the statement rules (dBilansi), the journal without its currency
// column, its second index and its open-item index, the chart of accounts
// without its currency flag.
void makeEarlierBuild(const QString& path);

class DxTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Creates a company database in the year folder and returns its path.
  QString makeCompany(int year, const QString& code);
  // Opens the session connections on a company as a login would (no user).
  void openSession(const QString& companyPath);
  // Another station on the session's company (or on the database at
  // `path`, the rights database): a connection of its own, closed at the
  // end of the test.
  QSqlDatabase anotherStation(const QString& name = QStringLiteral("stanica2"), const QString& path = {});

  std::unique_ptr<TempRoot> root;
  dx::ScopedRecordingMessages msgs;

 private:
  std::vector<QString> stations_;
};

}  // namespace dxtest
