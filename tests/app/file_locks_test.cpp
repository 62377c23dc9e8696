// The session's database files keep their locks whatever the program does
// with them.  The locks on a file are the process's: closing any handle of
// the file outside SQLite releases those of the connections open on it, and
// the next program that opens and closes the file then takes the session
// for gone and deletes its write-ahead log under it (the session's writes
// would go on into a deleted file, unseen by every other reader and lost on
// a crash).  After each path that reads a database file of the session,
// another program opens and closes the file; the -wal and -shm must stand
// and a row written afterwards must be seen by a new reader.
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "access/core/password.h"
#include "app/core/login.h"
#include "app/core/maintenance.h"
#include "common/core/db/db.h"
#include "common/core/db/db_place.h"
#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/report/launch.h"
#include "common/core/report/templates.h"
#include "common/core/session.h"
#include "common/ui/report/report_output.h"
#include "dispatch_fixture.h"

using namespace dx;

namespace {

// What another program reads of `file` (the first column of `query`'s first
// row); empty when it could not read it.
QString readByAnotherProgram(const QString& file, const QString& query = {}) {
  QProcess p;
  QStringList args{file};
  if (!query.isEmpty()) args << query;
  p.start(QStringLiteral(DX_FILE_READER), args);
  if (!p.waitForFinished(20000) || p.exitCode() != 0) return {};
  return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

class FileLocksTest : public dxtest::DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    company = makeCompany(2013, "abc");
    other = makeCompany(2013, "xyz");
    openSession(company);
    addUser("ANA", "tajna");
    report::installTemplates();
  }

  void addUser(const QString& name, const QString& password) {
    QString cols = "dozVraboten, dozLozinka", marks = "?, ?";
    QVariantList vals{name, access::makeVerifier(password, 1000)};
    for (const char* f : kRightsFields) {
      cols += QString(", ") + f;
      marks += ", ?";
      vals << 4;
    }
    QSqlQuery q = exec(bazaPristap(), QString("INSERT INTO datPristap (%1) VALUES (%2)").arg(cols, marks), vals);
    ASSERT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
  }

  // The session's databases that are files, by connection.
  std::vector<std::pair<QString, QString>> liveFiles() const {
    std::vector<std::pair<QString, QString>> files;
    for (const char* name : {kBazaFirma, kBazaPristap, kBazaNaslov}) {
      const QSqlDatabase db = QSqlDatabase::database(name, false);
      if (db.isOpen() && db.driverName() == "QSQLITE") files.emplace_back(name, db.databaseName());
    }
    return files;
  }

  // Another program opens and closes each file of the session; then each
  // keeps its log, and a row the session writes is seen by a new reader.
  void checkLocksKept(const QString& step) {
    SCOPED_TRACE(step.toStdString());
    const auto files = liveFiles();
    if (!dxtest::onServer()) ASSERT_EQ(files.size(), 3u);
    for (const auto& [name, file] : files) ASSERT_FALSE(readByAnotherProgram(file).isEmpty()) << file.toStdString();
    for (const auto& [name, file] : files) {
      EXPECT_TRUE(QFileInfo::exists(file + "-wal")) << file.toStdString();
      EXPECT_TRUE(QFileInfo::exists(file + "-shm")) << file.toStdString();
      const QSqlDatabase db = QSqlDatabase::database(name, false);
      ++mark;
      QSqlQuery q = exec(db, "CREATE TABLE IF NOT EXISTS lock_mark (n INTEGER)");
      ASSERT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
      q = exec(db, "INSERT INTO lock_mark (n) VALUES (?)", {mark});
      ASSERT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
      EXPECT_EQ(readByAnotherProgram(file, "SELECT MAX(n) FROM lock_mark"), QString::number(mark)) << file.toStdString();
    }
  }

  QString company, other;
  int mark = 0;
  ScopedRecordingMessages msgs;
};

TEST_F(FileLocksTest, EveryPathThatReadsADatabaseFileLeavesItsLocks) {
  // Each path on a session opened afresh: a path that lost the locks is
  // told apart from the ones after it.
  auto step = [&](const QString& what, const std::function<void()>& path) {
    openSession(company);
    path();
    checkLocksKept(what);
  };
  step("the session as opened", [] {});

  // Every report the program brings, as a print preview runs it.
  report::CaptureOutput capture([](const report::ReportRun&) {});
  QDirIterator it(":/J", {"*.dxr"}, QDir::Files, QDirIterator::Subdirectories);
  int reports = 0;
  while (it.hasNext()) {
    const QFileInfo fi(it.next());
    const QString name = "J:\\" + fi.dir().dirName() + "\\" + fi.completeBaseName() + ".rpt";
    step(name, [&] {
      report::Launch l = report::Launch::forSession(name);
      l.naslov = report::Params{};
      report::runReport(l, capture);
    });
    ++reports;
  }
  EXPECT_GT(reports, 100);

  QString why;
  step("a second connection", [&] {
    ASSERT_TRUE(openDatabase("second", company).ok);
    closeDatabase("second");
  });
  step("a connection for reading", [&] {
    ASSERT_TRUE(openDatabaseForReading("reader", company).ok);
    closeDatabase("reader");
  });
  step("the login's database check",
       [&] { EXPECT_TRUE(databasesExist({company, rightsDbPath()}, &why)) << why.toStdString(); });
  step("the company list", [&] { EXPECT_EQ(app::companyFiles(QFileInfo(company).absolutePath()).size(), 2); });
  step("a backup", [&] {
    QString folder;
    EXPECT_TRUE(app::backupAllDatabases(&folder, &why)) << why.toStdString();
  });
  step("the journal export", [&] { EXPECT_TRUE(app::exportJournalForClient(nullptr, &why)) << why.toStdString(); });
  if (!dxtest::onServer()) {
    step("the integrity check", [&] { EXPECT_TRUE(app::checkIntegrity(company, &why)) << why.toStdString(); });
    step("a compaction", [&] { EXPECT_TRUE(app::compactCompanyDatabase(&why)) << why.toStdString(); });
    step("a repair", [&] {
      msgs.answers = {MsgAnswer::Yes};
      EXPECT_TRUE(app::runRepairDatabase()) << msgs.texts().join("\n").toStdString();
    });
  }
  step("a switch to another company and back", [&] {
    ASSERT_EQ(app::login(other, "tajna"), app::LoginResult::Ok) << msgs.texts().join("\n").toStdString();
    ASSERT_EQ(app::login(company, "tajna"), app::LoginResult::Ok) << msgs.texts().join("\n").toStdString();
  });
}

}  // namespace
