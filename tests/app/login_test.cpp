#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <functional>

#include "access/core/password.h"
#include "access/core/users.h"
#include "app/core/maintenance.h"
#include "app/core/login.h"
#include "app/core/menu.h"
#include "common/core/company_profile.h"
#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/db/db_place.h"
#include "common/core/paths.h"
#include "common/core/result.h"
#include "common/core/db/schema.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "dispatch_fixture.h"
#include "testenv.h"

using namespace dx;
using namespace dx::app;

namespace {

QStringList dump(const QSqlDatabase& db, const QString& sql) {
  QStringList rows;
  QSqlQuery q(db);
  EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
  while (q.next()) {
    QStringList cells;
    for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
    rows << cells.join("|");
  }
  return rows;
}

class LoginTest : public dxtest::DispatchTest {
 protected:
  // Adds a user with the given password (stored as a verifier unless plain).
  qint64 addUser(const QString& name, const QString& password, int level = 4, bool plain = false) {
    openDatabase("t_rights", rightsDbPath());
    QString cols = "dozVraboten, dozLozinka", marks = "?, ?";
    QVariantList vals{name, plain ? password : access::makeVerifier(password, 1000)};
    for (const char* f : kRightsFields) {
      cols += QString(", ") + f;
      marks += ", ?";
      vals << level;
    }
    qint64 id = -1;
    {
      QSqlQuery q = exec(QSqlDatabase::database("t_rights"),
                         Dialect::insertReturning(QString("INSERT INTO datPristap (%1) VALUES (%2)").arg(cols, marks), "dozId"),
                         vals);
      if (q.next()) id = q.value(0).toLongLong();
    }
    closeDatabase("t_rights");
    return id;
  }
  static bool onServer() { return dxtest::onServer(); }
  // Runs statements on a connection of its own to the file at `path`.
  void runOn(const QString& path, const QStringList& sqls) {
    ASSERT_TRUE(openDatabase("t_run", path).ok);
    for (const QString& sql : sqls) {
      QSqlQuery q(QSqlDatabase::database("t_run"));
      EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    closeDatabase("t_run");
  }
  // The stored password forms by user name.
  std::map<QString, QString> storedPasswords(const QString& path) {
    std::map<QString, QString> out;
    EXPECT_TRUE(openDatabase("t_read", path).ok);
    {
      QSqlQuery q(QSqlDatabase::database("t_read"));
      EXPECT_TRUE(q.exec("SELECT dozVraboten, dozLozinka FROM datPristap"));
      while (q.next()) out[q.value(0).toString()] = q.value(1).toString();
    }
    closeDatabase("t_read");
    return out;
  }
  // The stored password forms by user name in a server's archive of the
  // rights database, as its rows read back.
  std::map<QString, QString> archivedPasswords(const QString& archive) {
    std::map<QString, QString> out;
    QString error;
    const QString pgRestore = server::program("pg_restore", &error);
    EXPECT_FALSE(pgRestore.isEmpty()) << error.toStdString();
    QProcess restore;
    restore.start(pgRestore, {"--data-only", "--table=datpristap", "--file=-", archive});
    EXPECT_TRUE(restore.waitForFinished(60000));
    EXPECT_EQ(restore.exitCode(), 0) << restore.readAllStandardError().toStdString();
    // COPY <table> (<columns>) FROM stdin; then one line of tab-separated
    // cells per row, up to "\.".
    int name = -1, password = -1;
    bool inRows = false;
    for (const QString& line : QString::fromUtf8(restore.readAllStandardOutput()).split('\n')) {
      if (!inRows && line.startsWith("COPY ")) {
        const QStringList columns =
            line.section('(', 1).section(')', 0, 0).remove(' ').remove('"').split(',');
        name = columns.indexOf("dozvraboten");
        password = columns.indexOf("dozlozinka");
        inRows = true;
      } else if (inRows && line == "\\.") {
        break;
      } else if (inRows) {
        const QStringList cells = line.split('\t');
        out[cells.value(name)] = cells.value(password);
      }
    }
    EXPECT_TRUE(name >= 0 && password >= 0) << "no user table in " << archive.toStdString();
    return out;
  }
  // A second program holding the company file, on a connection of its own.
  void hold(const QString& path, const QStringList& sqls) {
    ASSERT_TRUE(openDatabase("t_holder", path).ok);
    for (const QString& sql : sqls) ASSERT_TRUE(QSqlQuery(QSqlDatabase::database("t_holder")).exec(sql)) << sql.toStdString();
  }
  void release() { closeDatabase("t_holder"); }
  void TearDown() override {
    release();
    DispatchTest::TearDown();
  }
};

TEST_F(LoginTest, YearTableGetsItsRowAndKeepsTheStoredYear) {
  EXPECT_EQ(NajdiAktivnaGodina(2012), 2012);
  EXPECT_TRUE(QDir(yearFolder(2012)).exists() || PrikaziGodina(2012) == yearFolder(2012));
  ASSERT_TRUE(ZapisiAktivnaGodina(2013));
  EXPECT_TRUE(QDir(yearFolder(2013)).exists());
  EXPECT_EQ(NajdiAktivnaGodina(2012), 2013);
  EXPECT_FALSE(isValidActiveYear(2009));
  EXPECT_FALSE(isValidActiveYear(2051));
  EXPECT_TRUE(isValidActiveYear(2050));
}

TEST_F(LoginTest, NoCompanyChosen) {
  EXPECT_EQ(login("", "x"), LoginResult::NoCompanyChosen);
  EXPECT_EQ(msgs.lastText(), "Molam izberete edna od ponudenite firmi");
  EXPECT_EQ(msgs.shown.back().icon, MsgIcon::None);
  EXPECT_TRUE(firma().PatekaFirma.isEmpty());
}

TEST_F(LoginTest, EmptyRightsTableOpensTheUserWindow) {
  const QString p = makeCompany(2013, "abc");
  EXPECT_EQ(login(p, "x"), LoginResult::EmptyRightsTable);
  EXPECT_EQ(msgs.lastText(), "Nemate prijaveno niedna Lozinka");
  EXPECT_TRUE(shown.contains("frmPristap"));
  EXPECT_TRUE(firma().PatekaFirma.isEmpty());
  EXPECT_TRUE(firma().DozvoliKorisnik.open);
  EXPECT_FALSE(firma().DozvoliKorisnik.hasRow);
}

TEST_F(LoginTest, RightAndWrongPassword) {
  const QString p2012 = makeCompany(2012, "abc");
  addUser("ANA", "tajna'1", 2);
  addUser("BOBI", "tajna'1", 4);  // same password: the first row wins
  ASSERT_EQ(login(p2012, "tajna'1"), LoginResult::Ok);
  EXPECT_EQ(firma().Korisnik, "ANA");
  EXPECT_EQ(firma().AktivnaGodina, 2012);
  EXPECT_EQ(firma().RabotenDatum, QDate(2012, 12, 31));  // today is 15-03-2013
  EXPECT_EQ(firma().DozvoliKorisnik.level("dozNalozi"), 2);
  EXPECT_EQ(sessionCaption(), screenName(p2012) + "  korisnik: ANA");
  EXPECT_EQ(NajdiAktivnaGodina(2013), 2012);  // the next start opens the year last used

  // A refused login into another company ends the earlier session too.
  const QString p2013 = makeCompany(2013, "xyz");
  EXPECT_EQ(login(p2013, "TAJNA'1"), LoginResult::WrongPassword);
  EXPECT_EQ(msgs.lastText(), "Nemate prijaveno takva Lozinka");
  EXPECT_TRUE(firma().PatekaFirma.isEmpty());
  EXPECT_TRUE(firma().Korisnik.isEmpty());
  EXPECT_FALSE(firma().DozvoliKorisnik.open);
  EXPECT_EQ(dispatch("mnuNalKniz"), Outcome::CompanyWindow);

  ASSERT_EQ(login(p2013, "tajna'1"), LoginResult::Ok);
  EXPECT_EQ(firma().RabotenDatum, QDate(2013, 3, 15));
}

TEST_F(LoginTest, TheSessionTakesTheProfileOfTheCompany) {
  const QString jovt = makeCompany(2013, "jovt");
  const QString plain = makeCompany(2013, "abc");
  runOn(jovt, {"INSERT INTO dProfil (prfProfil) VALUES ('ProfilJovtRek')"});
  addUser("ANA", "x");
  ASSERT_EQ(login(jovt, "x"), LoginResult::Ok);
  EXPECT_EQ(firma().ProfilFirma, "ProfilJovtRek");
  ASSERT_EQ(login(plain, "x"), LoginResult::Ok);  // a company without a profile has the default
  EXPECT_EQ(firma().ProfilFirma, "ProfilOsnoven");
  ASSERT_TRUE(setCompanyProfile(bazaFirma(), " ProfilPelmora "));
  EXPECT_EQ(readCompanyProfile(bazaFirma()), "ProfilPelmora");
  ASSERT_TRUE(setCompanyProfile(bazaFirma(), ""));
  EXPECT_EQ(readCompanyProfile(bazaFirma()), "ProfilOsnoven");
}

TEST_F(LoginTest, PlainPasswordIsConvertedAtFirstLogin) {
  const QString p = makeCompany(2013, "abc");
  const qint64 id = addUser("STARI", "staro", 4, true);
  ASSERT_EQ(login(p, "staro"), LoginResult::Ok);
  const QString stored = scalar(bazaPristap(), "SELECT dozLozinka FROM datPristap WHERE dozId = ?", {id}).toString();
  EXPECT_TRUE(access::isVerifier(stored));
  EXPECT_TRUE(access::verifyPassword("staro", stored));
  EXPECT_EQ(login(p, "staro"), LoginResult::Ok);
}

TEST_F(LoginTest, DamagedOrMisplacedCompanyFileOpensNothing) {
  const QString bad = yearFolder(2013) + "/lose.db";
  QDir().mkpath(yearFolder(2013));
  QFile f(bad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a database at all");
  f.close();
  addUser("ANA", "x");
  EXPECT_EQ(login(bad, "x"), LoginResult::OpenFailed);
  EXPECT_TRUE(firma().PatekaFirma.isEmpty());
  EXPECT_FALSE(bazaFirma().isOpen());

  const QString elsewhere = root->path() + "/drugo/abc.db";
  QDir().mkpath(root->path() + "/drugo");
  schema::createDatabase(schema::DbKind::Company, elsewhere);
  EXPECT_EQ(login(elsewhere, "x"), LoginResult::NotAYearFolder);
  EXPECT_TRUE(firma().PatekaFirma.isEmpty());
}

// A company file in a folder the program may not write opens for reading
// only: the login says so, writes nothing into it (no journal switch, no
// tables, no repair), its rows read and a save is refused as read-only.
TEST_F(LoginTest, ACompanyInAReadOnlyFolderOpensForReadingOnly) {
  if (dxtest::onServer()) GTEST_SKIP() << "a folder of company files";
  const QString p = makeCompany(2013, "abc");
  // An older company: an empty rate a login would repair, in the older journal.
  runOn(p, {"INSERT INTO dPatnik (patKluc, patIme, patRabatFri) VALUES (7, 'edinica', NULL)",
            "PRAGMA journal_mode=DELETE"});
  addUser("ANA", "x");
  QFile file(p);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray before = file.readAll();
  file.close();
  {
    dxtest::ReadOnlyFolder readOnly(yearFolder(2013), root->path());
    if (!readOnly.ok()) GTEST_SKIP() << "no unprivileged user to run as";
    ASSERT_EQ(login(p, "x"), LoginResult::Ok);
    EXPECT_EQ(msgs.lastText(), QString(kMsgCompanyReadOnly).arg(p));
    EXPECT_EQ(firma().Korisnik, "ANA");
    EXPECT_EQ(scalar(bazaFirma(), "SELECT patIme FROM dPatnik WHERE patKluc = 7").toString(), "edinica");
    const Result save = setCompanyProfile(bazaFirma(), "ProfilPelmora");
    ASSERT_TRUE(save.isDbError());
    EXPECT_EQ(save.errors().front().kind, DbErrorKind::ReadOnly);
    EXPECT_TRUE(save.errorText().startsWith(kDbTextReadOnly)) << save.errorText().toStdString();
    closeSession();
  }
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll() == before);
  for (const char* suffix : {"-wal", "-shm", "-journal"}) EXPECT_FALSE(QFileInfo::exists(p + suffix)) << suffix;
}

// A company file in WAL mode in a folder the program may not write opens
// for viewing and its reports read it as the login does: a report prints
// its rows, and writes nothing beside the file.
TEST_F(LoginTest, ACompanyInWalModeInAReadOnlyFolderPrints) {
  if (dxtest::onServer()) GTEST_SKIP() << "a folder of company files";
  const QString p = makeCompany(2013, "abc");
  runOn(p, {"INSERT INTO dKplan (kplKonto, kplOpis, kplNaziv, kplKnizi) VALUES ('10000', 'opis', 'Kasa', -1)",
            "PRAGMA journal_mode=WAL"});
  addUser("ANA", "x");
  dxtest::ReadOnlyFolder readOnly(yearFolder(2013), root->path());
  if (!readOnly.ok()) GTEST_SKIP() << "no unprivileged user to run as";
  ASSERT_EQ(login(p, "x"), LoginResult::Ok);
  EXPECT_EQ(msgs.lastText(), QString(kMsgCompanyReadOnly).arg(p));
  msgs.clear();
  report::Launch l = report::Launch::forSession("J:\\Sifrarnici\\crKplan.rpt");
  l.dataFiles[0] = report::companyData();
  std::vector<report::ReportRun> captured;
  report::CaptureOutput capture([&](const report::ReportRun& r) { captured.push_back(r); });
  EXPECT_TRUE(report::runReport(l, capture)) << msgs.texts().join("\n").toStdString();
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
  ASSERT_EQ(captured.size(), 1u);
  QStringList printed;
  for (const QStringList& row : captured[0].rows()) printed << row.join("|");
  EXPECT_TRUE(printed.join("\n").contains("10000")) << printed.join("\n").toStdString();
  closeSession();
  for (const char* suffix : {"-wal", "-shm"}) EXPECT_FALSE(QFileInfo::exists(p + suffix)) << suffix;
}

// A rights database whose user table is missing or built otherwise is
// damaged: it is refused, never taken as empty, and left as it was.
TEST_F(LoginTest, RightsDatabaseWithoutItsUserTableIsRefusedAsDamaged) {
  const QString p = makeCompany(2013, "abc");
  struct Case {
    const char* name;
    QStringList spoil;
    const char* detail;
  };
  const Case cases[] = {
      {"table missing", {"DROP TABLE datPristap"}, "Nema tabela datPristap."},
      {"table renamed", {"ALTER TABLE datPristap RENAME TO datPristapStaro"}, "Nema tabela datPristap."},
      {"column renamed", {"ALTER TABLE datPristap RENAME COLUMN dozLozinka TO dozLozinka2"},
       "Vo tabelata datPristap nedostasuvaat kolonite: dozLozinka"},
      {"columns missing",
       {"ALTER TABLE datPristap DROP COLUMN dozPristap", "ALTER TABLE datPristap DROP COLUMN dozCenovnik"},
       "Vo tabelata datPristap nedostasuvaat kolonite: dozPristap, dozCenovnik"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dxtest::removeDatabase(rightsDbPath());
    ASSERT_TRUE(schema::createDatabase(schema::DbKind::Rights, rightsDbPath()));
    runOn(rightsDbPath(), c.spoil);
    msgs.clear();
    shown.clear();
    EXPECT_EQ(login(p, "x"), LoginResult::RightsDamaged);
    EXPECT_EQ(msgs.texts(), QStringList{QString("%1\n%2").arg(access::kMsgRightsDamaged, c.detail)});
    EXPECT_EQ(msgs.shown.back().icon, MsgIcon::Critical);
    EXPECT_TRUE(shown.isEmpty());  // no first-user form
    EXPECT_FALSE(firma().DozvoliKorisnik.open);
    EXPECT_TRUE(firma().PatekaFirma.isEmpty());
    EXPECT_FALSE(bazaPristap().isOpen());
    EXPECT_FALSE(bazaFirma().isOpen());
    // Nothing was made in its place.
    ASSERT_TRUE(openDatabase("t_check", rightsDbPath()).ok);
    EXPECT_EQ(access::prepareRightsDatabase(QSqlDatabase::database("t_check")).status,
              access::RightsDbStatus::Damaged);
    closeDatabase("t_check");
  }
}

// Once a company exists a missing rights database is refused at the login,
// as a damaged one is, and nothing makes an empty one by itself: neither
// the login, nor the program's start, nor "nova firma" in another year.
// Only the administrator's tool makes one on purpose.
TEST_F(LoginTest, AMissingRightsDatabaseIsRefusedOnceACompanyExists) {
  const QString p = makeCompany(2012, "abc");
  addUser("ANA", "x");
  dxtest::removeDatabase(rightsDbPath());
  const QString missing = QString(access::kMsgRightsMissing).arg(shownName(rightsDbPath()));
  EXPECT_TRUE(missing.startsWith("Bazata na pristap " +
                                 (dxtest::onServer() ? server::rightsDatabase() + " na serverot " : rightsDbPath())))
      << missing.toStdString();

  EXPECT_EQ(login(p, "x"), LoginResult::RightsMissing);
  EXPECT_EQ(msgs.texts(), QStringList{missing});
  EXPECT_EQ(msgs.shown.back().icon, MsgIcon::Critical);
  EXPECT_TRUE(shown.isEmpty());  // no first-user form
  EXPECT_FALSE(firma().DozvoliKorisnik.open);
  EXPECT_TRUE(firma().PatekaFirma.isEmpty());
  EXPECT_FALSE(bazaPristap().isOpen());
  EXPECT_FALSE(bazaFirma().isOpen());

  ASSERT_TRUE(schema::ensureLocalDatabases());  // the program's start
  const ResultOf<QString> made = createCompany(yearFolder(2013), "nova");
  ASSERT_TRUE(made.isRefused());
  EXPECT_EQ(made.messages(), QStringList{QString("%1\n%2").arg(kMsgNewCompanyRefused, missing)});
  EXPECT_EQ(made.icon(), MsgIcon::Critical);
  EXPECT_FALSE(databaseExists(companyDbPath(2013, "nova")));
  EXPECT_FALSE(databaseExists(rightsDbPath()));

  QProcess tool;
  tool.start(DX_NEWDB, {"rights"});
  ASSERT_TRUE(tool.waitForFinished(60000));
  ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  EXPECT_EQ(QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed(), rightsDbPath());
  msgs.clear();
  EXPECT_EQ(login(p, "x"), LoginResult::EmptyRightsTable);
  EXPECT_EQ(msgs.texts(), QStringList{kMsgNoPasswords});
  EXPECT_TRUE(shown.contains("frmPristap"));
}

// The first company of a root that holds none is the root's first set-up:
// it brings the rights database, whose first user gets every right; later
// companies leave that database as it is.
// A data root named by a relative folder is refused at the program's start
// (and by the tool that makes databases) with a message that asks for an
// absolute folder, and nothing is made under the folder the program was
// started from.
TEST_F(LoginTest, ARelativeDataRootIsRefusedAndSaysItMustBeAbsolute) {
  const QByteArray root = qgetenv("DUMARIX_ROOT");
  for (const char* relative : {"../relroot", "relroot"}) {
    SCOPED_TRACE(relative);
    qputenv("DUMARIX_ROOT", relative);
    QString error;
    EXPECT_FALSE(schema::ensureLocalDatabases(&error));
    EXPECT_EQ(error, QString(kMsgRelativeRoot).arg(relative));
    EXPECT_FALSE(error.contains("Pogresno ime na bazata"));
    QProcess tool;
    tool.start(DX_NEWDB, {"naslov"});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_EQ(QString::fromLocal8Bit(tool.readAllStandardError()).trimmed(), QString(kMsgRelativeRoot).arg(relative));
    EXPECT_FALSE(QFileInfo::exists(QString(relative) + "/C/Tervik/Naslov.db"));
  }
  qputenv("DUMARIX_ROOT", root);
  EXPECT_TRUE(dataRootProblem().isEmpty());
  EXPECT_TRUE(schema::ensureLocalDatabases());
}

TEST_F(LoginTest, TheFirstCompanyOfAnEmptyRootBringsTheRightsForItsFirstUser) {
  dxtest::removeDatabase(rightsDbPath());  // a new installation: nothing yet
  const ResultOf<QString> first = createCompany(yearFolder(2013), "prva");
  ASSERT_TRUE(first.isOk()) << first.message().toStdString();
  EXPECT_EQ(first.value, companyDbPath(2013, "prva"));
  ASSERT_TRUE(databaseExists(first.value));
  ASSERT_TRUE(databaseExists(rightsDbPath()));

  EXPECT_EQ(login(first.value, "tajna"), LoginResult::EmptyRightsTable);
  EXPECT_TRUE(shown.contains("frmPristap"));
  access::UserForm form{"ANA", "tajna", {}};
  form.levels.fill("1");
  const access::SaveResult saved = access::saveUser(bazaPristap(), firma().DozvoliKorisnik, form, nullptr);
  ASSERT_TRUE(saved.isOk()) << saved.message().toStdString() << saved.errorText().toStdString();
  EXPECT_TRUE(saved.firstUser);

  const ResultOf<QString> second = createCompany(yearFolder(2014), "vtora");
  ASSERT_TRUE(second.isOk()) << second.message().toStdString();
  for (const QString& company : {first.value, second.value}) {
    ASSERT_EQ(login(company, "tajna"), LoginResult::Ok) << company.toStdString();
    EXPECT_EQ(firma().Korisnik, "ANA");
    for (int i = 0; i < access::kAreaCount; ++i) EXPECT_EQ(firma().DozvoliKorisnik.levels[i], 4) << kRightsFields[i];
  }
}

// A company database of another shape is damaged: refused with the message
// of a damaged database, and never filled up with tables.
TEST_F(LoginTest, ACompanyDatabaseOfAnotherShapeIsRefusedAsDamaged) {
  addUser("ANA", "x");
  struct Case {
    const char* code;
    std::function<void(const QString&)> make;
    const char* detail;
  };
  const Case cases[] = {
      {"other",
       [](const QString& p) { ASSERT_TRUE(schema::createDatabase(schema::DbKind::Naslov, p)); },
       "Vo bazata ja nema nitu edna od tabelite na programot."},
      {"retyped",
       [&](const QString& p) {
         makeCompany(2013, "retyped");
         runOn(p, {"DROP TABLE dZabrana", "CREATE TABLE dZabrana (zabGodina TEXT, zabMesec TEXT)",
                   onServer() ? "DELETE FROM dx_schema" : "PRAGMA user_version = 0"});
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const QString p = companyDbPath(2013, c.code);
    c.make(p);
    msgs.clear();
    EXPECT_EQ(login(p, "x"), LoginResult::OpenFailed);
    ASSERT_EQ(msgs.texts().size(), 1);
    const QString text = msgs.texts().front();
    EXPECT_TRUE(text.startsWith(QString(kMsgCompanyNotOpened).arg(c.code).arg(2013) + "\n" + kDbTextDamaged))
        << text.toStdString();
    if (c.detail) EXPECT_TRUE(text.endsWith(c.detail)) << text.toStdString();
    else EXPECT_TRUE(text.contains("Vo tabelata dZabrana kolonata zabGodina e od drug vid")) << text.toStdString();
    EXPECT_EQ(msgs.shown.back().icon, MsgIcon::Critical);
    EXPECT_TRUE(firma().PatekaFirma.isEmpty());
    EXPECT_FALSE(bazaFirma().isOpen());
    ASSERT_TRUE(openDatabase("t_check", p).ok);
    EXPECT_TRUE(Dialect::storedTableName(QSqlDatabase::database("t_check"), "dKplan").isEmpty() == (c.code == QString("other")));
    closeDatabase("t_check");
  }
}

// Every plain password becomes a verifier when the rights database is opened,
// whoever logs in and whether the password is right, before a backup copies
// the database.
TEST_F(LoginTest, PlainPasswordsAreConvertedWhenTheRightsAreOpened) {
  const QString p = makeCompany(2013, "abc");
  addUser("ANA", "prva", 4, true);
  addUser("BOBI", "vtora", 2, true);
  addUser("CECA", "treta", 2);

  EXPECT_EQ(login(p, "pogresna"), LoginResult::WrongPassword);
  std::map<QString, QString> stored = storedPasswords(rightsDbPath());
  ASSERT_EQ(stored.size(), 3u);
  for (const auto& [name, password] : {std::pair{"ANA", "prva"}, {"BOBI", "vtora"}, {"CECA", "treta"}}) {
    EXPECT_TRUE(access::isVerifier(stored[name])) << name;
    EXPECT_TRUE(access::verifyPassword(password, stored[name])) << name;
  }

  // Added plain by another program while nobody was logged in: converted at
  // the next open, so the backup (a file copy, or the server's archive) holds
  // no plain password.
  addUser("DANE", "cetvrta", 1, true);
  ASSERT_EQ(login(p, "treta"), LoginResult::Ok);
  QString folder, error;
  ASSERT_TRUE(app::backupAllDatabases(&folder, &error)) << error.toStdString();
  stored = dxtest::onServer() ? archivedPasswords(folder + "/K/Pristap.dump")
                              : storedPasswords(folder + "/K/Pristap.db");
  ASSERT_EQ(stored.size(), 4u);
  for (const auto& [name, form] : stored) EXPECT_TRUE(access::isVerifier(form)) << name.toStdString();
  EXPECT_TRUE(access::verifyPassword("cetvrta", stored["DANE"]));
}

// The conversion is one transaction: when the database refuses one row, no
// row is converted and the login is refused.
TEST_F(LoginTest, APlainPasswordConversionThatFailsConvertsNothing) {
  const QString p = makeCompany(2013, "abc");
  addUser("ANA", "prva", 4, true);
  addUser("BOBI", "vtora", 2, true);
  ASSERT_TRUE(openDatabase("t_run", rightsDbPath()).ok);
  dxtest::refuseWrites(QSqlDatabase::database("t_run"), "stop", "UPDATE", "datPristap", "OLD.dozVraboten = 'BOBI'",
                       "refused");
  closeDatabase("t_run");
  EXPECT_EQ(login(p, "prva"), LoginResult::OpenFailed);
  EXPECT_TRUE(msgs.lastText().startsWith(QString(access::kMsgRightsPasswords) + "\n")) << msgs.lastText().toStdString();
  EXPECT_TRUE(firma().PatekaFirma.isEmpty());
  const std::map<QString, QString> stored = storedPasswords(rightsDbPath());
  EXPECT_EQ(stored.at("ANA"), "prva");
  EXPECT_EQ(stored.at("BOBI"), "vtora");

  ASSERT_TRUE(openDatabase("t_run", rightsDbPath()).ok);
  dxtest::allowWrites(QSqlDatabase::database("t_run"), "stop", "datPristap");
  closeDatabase("t_run");
  EXPECT_EQ(login(p, "prva"), LoginResult::Ok);
  EXPECT_TRUE(access::isVerifier(storedPasswords(rightsDbPath()).at("BOBI")));
}

// A company of an earlier build opens as it always did, its accounts and
// journals as they were, and gains what this build adds; one stamped by a
// newer build is refused with a message that names the company and year.
TEST_F(LoginTest, ACompanyOfAnEarlierBuildOpensAndOneOfANewerBuildIsRefused) {
  addUser("ANA", "x");
  const QString p = makeCompany(2013, "staro");
  dxtest::makeEarlierBuild(p);
  runOn(p, {"INSERT INTO dKplan (kplKonto, kplOpis) VALUES ('1000', 'Kasa')",
            "INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalDolzi) "
            "VALUES ('10', 1, 1, '2013-01-05', '1000', 1500000)"});
  // The rights database of that build recorded no version either.
  runOn(rightsDbPath(), {onServer() ? "DROP TABLE dx_schema" : "PRAGMA user_version = 0"});
  ASSERT_EQ(login(p, "x"), LoginResult::Ok) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(schema::storedVersion(bazaPristap()).value,
            schema::versionStamp(schema::DbKind::Rights, schema::programVersion(schema::DbKind::Rights)));
  EXPECT_EQ(dxtest::rows(bazaFirma(), "SELECT kplKonto, kplOpis, kplDevizno FROM dKplan"), QStringList{"1000|Kasa|0"});
  EXPECT_EQ(dxtest::rows(bazaFirma(), "SELECT nalVid, nalBroj, nalDolzi, nalDeviza FROM dNalog"),
            QStringList{"10|1|1500000|MKD"});
  EXPECT_TRUE(Dialect::hasColumn(bazaFirma(), "dNalog", "nalDeviza"));

  const int newer = schema::programVersion(schema::DbKind::Company) + 1;
  ASSERT_TRUE(schema::recordVersion(bazaFirma(), schema::versionStamp(schema::DbKind::Company, newer)));
  closeSession();
  msgs.clear();
  EXPECT_EQ(login(p, "x"), LoginResult::OpenFailed);
  EXPECT_EQ(msgs.texts(), QStringList{QString(kMsgCompanyNotOpened).arg("staro").arg(2013) + "\n" +
                                      QString(schema::kMsgNewerDatabase)
                                          .arg(newer)
                                          .arg(schema::programVersion(schema::DbKind::Company))});
}

// A company another program holds: a lock that keeps out readers (in WAL
// mode, a program that keeps the file to itself; on a server, one that holds
// every table of the company, as a restore does) refuses the login as busy
// (never as a damaged database); a write lock lets the login in and skips
// the repair with one note.  Neither waits much longer than the login's wait.
TEST_F(LoginTest, ACompanyHeldByAnotherProgramNeverStallsTheLogin) {
  const QString p = makeCompany(2013, "abc");
  addUser("ANA", "x");
  // A login that nothing holds, timed: the limits allow for its own work
  // (on a server, connections of its own) on a machine under load.
  QElapsedTimer t;
  t.start();
  ASSERT_EQ(login(p, "x"), LoginResult::Ok);
  const qint64 limitMs = kLoginBusyTimeoutMs * 2 + t.elapsed();
  runOn(p, {"INSERT INTO dPatnik (patKluc, patIme, patRabatFri, patRabatSki) VALUES (1, 'A', NULL, NULL)"});
  const Dialect& d = Dialect::company();

  if (d.isServer()) {
    ASSERT_TRUE(openDatabase("t_tables", p).ok);
    QStringList tables;
    ASSERT_TRUE(Dialect::tableNames(QSqlDatabase::database("t_tables"), &tables));
    closeDatabase("t_tables");
    for (QString& t : tables) t = quoteIdent(t);
    hold(p, {"BEGIN", QString("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(tables.join(", "))});
  } else {
    // A WAL file is had to itself only while no other connection has it
    // open: the first login's is closed first.
    closeDatabase(kBazaFirma);
    hold(p, {"PRAGMA locking_mode=EXCLUSIVE", "BEGIN EXCLUSIVE"});
  }
  msgs.clear();
  t.restart();
  EXPECT_EQ(login(p, "x"), LoginResult::Busy);
  EXPECT_LT(t.elapsed(), limitMs);
  EXPECT_EQ(msgs.texts(), QStringList{QString("%1\n%2").arg(kDbTextBusy, p)});
  EXPECT_TRUE(firma().PatekaFirma.isEmpty());
  EXPECT_TRUE(firma().Korisnik.isEmpty());
  EXPECT_FALSE(bazaFirma().isOpen());
  release();

  QStringList writer{d.beginSql(true)};
  if (!d.writerLockSql().isEmpty()) writer << d.writerLockSql();
  hold(p, writer << "INSERT INTO dKplan (kplKonto) VALUES ('100')");
  msgs.clear();
  t.restart();
  ASSERT_EQ(login(p, "x"), LoginResult::Ok);
  EXPECT_LT(t.elapsed(), limitMs);
  ASSERT_EQ(msgs.texts().size(), 1);
  // The busy text, then the engine's own words.
  const QStringList around = QString(kMsgRepairSkipped).split("%1");
  EXPECT_TRUE(msgs.lastText().startsWith(around.value(0) + kDbTextBusy + "\n") && msgs.lastText().endsWith(around.value(1)))
      << msgs.lastText().toStdString();
  if (!d.isServer())
    EXPECT_EQ(msgs.lastText(), QString(kMsgRepairSkipped).arg(QString(kDbTextBusy) + "\ndatabase is locked"));
  EXPECT_TRUE(scalar(bazaFirma(), "SELECT patRabatFri IS NULL AND patRabatSki IS NULL FROM dPatnik").toBool());
  // Ordinary work waits as long as ever.
  for (const QSqlDatabase& db : {bazaFirma(), bazaPristap(), bazaNaslov()}) {
    if (Dialect::of(db).isServer())
      EXPECT_EQ(scalar(db, "SHOW lock_timeout").toString(), QString("%1s").arg(kBusyTimeoutMs / 1000));
    else
      EXPECT_EQ(scalar(db, "PRAGMA busy_timeout").toInt(), kBusyTimeoutMs);
  }
  release();

  msgs.clear();
  ASSERT_EQ(login(p, "x"), LoginResult::Ok);
  EXPECT_TRUE(msgs.texts().isEmpty());
  EXPECT_EQ(dump(bazaFirma(), "SELECT patRabatFri, patRabatSki FROM dPatnik"), QStringList{"0|0"});
  EXPECT_EQ(PopraviPatnik(), RepairOutcome::NothingToDo);
}

}  // namespace
