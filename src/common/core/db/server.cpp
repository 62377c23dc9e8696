#include "common/core/db/server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <QUuid>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/paths.h"
#include "common/core/db/transaction.h"

#include <libpq-fe.h>

namespace dx {
namespace db_detail {
PGconn* clientOf(const QSqlDatabase& db);
}  // namespace db_detail
}  // namespace dx

namespace dx::server {

namespace server_detail {

constexpr const char* kSettingsFile = "Dumarix.ini";
constexpr const char* kGroup = "server";
constexpr const char* kMaintenanceDb = "postgres";
constexpr const char* kRightsName = "pristap";
constexpr int kConnectTimeoutS = 5;
constexpr int kMaxNameBytes = 63;

QString settingsPath() { return localFolder() + "/" + kSettingsFile; }

// A database name in SQL: quoted exactly (database names are not folded).
QString quoteName(const QString& name) {
  QString n = name;
  n.replace('"', "\"\"");
  return "\"" + n + "\"";
}

QString userOf(const Setting& s) {
  if (!s.user.isEmpty()) return s.user;
  const QString u = qEnvironmentVariable("USER");
  return u.isEmpty() ? qEnvironmentVariable("LOGNAME") : u;
}

#ifdef Q_OS_UNIX
// True when something listens at the server's address: its local socket, or
// its port, within `timeoutMs`.
bool reachable(const Setting& s, int timeoutMs) {
  auto connectWithin = [timeoutMs](int fd, const sockaddr* addr, socklen_t len) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    if (::connect(fd, addr, len) == 0) return true;
    if (errno != EINPROGRESS) return false;
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, timeoutMs) != 1) return false;
    int err = 0;
    socklen_t n = sizeof err;
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &n) == 0 && err == 0;
  };
  if (!s.service.isEmpty()) return true;  // the service file knows where
  if (s.host.startsWith('/')) {
    const QByteArray path = QFile::encodeName(s.host + "/.s.PGSQL." + QString::number(s.port));
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (static_cast<size_t>(path.size()) >= sizeof addr.sun_path) return false;
    memcpy(addr.sun_path, path.constData(), static_cast<size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    const bool ok = connectWithin(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::close(fd);
    return ok;
  }
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(s.host.toUtf8().constData(), QByteArray::number(s.port).constData(), &hints, &found) != 0)
    return false;
  bool ok = false;
  for (addrinfo* a = found; a && !ok; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
    if (fd < 0) continue;
    ok = connectWithin(fd, a->ai_addr, a->ai_addrlen);
    ::close(fd);
  }
  ::freeaddrinfo(found);
  return ok;
}
#else
bool reachable(const Setting&, int) { return true; }
#endif

// The name of the kept connection to the maintenance database of `s`.
QString keptName(const Setting& s) {
  return QString("dx_server_kept_%1_%2_%3_%4_%5").arg(s.host).arg(s.port).arg(s.user, s.service, s.sslmode);
}

bool onMainThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

// Runs `fn` on a short connection of its own to `database`, or on the
// connection to the maintenance database that the main thread keeps open
// between calls: listing the companies, asking at a login whether its
// databases are there, creating one, each would cost a new connection.
template <class Fn>
bool withConnection(const Setting& s, const QString& database, QString* error, Fn fn) {
  if (database == kMaintenanceDb && onMainThread()) {
    const QString name = keptName(s);
    for (int attempt = 0;; ++attempt) {
      QSqlDatabase db = QSqlDatabase::database(name, false);
      if (!db.isValid()) db = addConnection(name, database, s);
      QString refused;
      if (!db.isOpen()) {
        if (!db.open()) refused = diagnoseOpenFailure(database, db.lastError().text(), s);
        else refused = versionProblem(db, s);
      }
      if (!refused.isEmpty()) {
        if (error) *error = refused;
        db = QSqlDatabase();
        closeDatabase(name);
        return false;
      }
      if (fn(db)) return true;
      if (exec(db, "SELECT 1").isActive()) return false;
      // The server closed the kept connection (it was restarted, or it is
      // down now): once more on a new one, which says what the server is.
      db = QSqlDatabase();
      closeDatabase(name);
      if (attempt > 0) return false;
    }
  }
  const QString name = "dx_server_" + QUuid::createUuid().toString(QUuid::WithoutBraces);
  bool ok = false;
  {
    QSqlDatabase db = addConnection(name, database, s);
    if (!db.open()) {
      if (error) *error = diagnoseOpenFailure(database, db.lastError().text(), s);
    } else if (const QString old = versionProblem(db, s); !old.isEmpty()) {
      if (error) *error = old;
    } else {
      ok = fn(db);
    }
  }
  closeDatabase(name);
  return ok;
}

bool run(const QSqlDatabase& db, const QString& sql, QString* error, const QVariantList& values = {}) {
  QSqlQuery q = exec(db, sql, values);
  if (!q.lastError().isValid()) return true;
  if (error) *error = dbErrorText(q.lastError());
  return false;
}

QString escapeLike(const QString& s) {
  QString out;
  for (const QChar c : s) {
    if (c == '\\' || c == '%' || c == '_') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace server_detail

using namespace server_detail;

bool isConfigured() {
  const Setting s = setting();
  return !s.host.isEmpty() || !s.service.isEmpty();
}

QString settingsFile() { return settingsPath(); }

QString where(const Setting& s) {
  if (!s.service.isEmpty()) return "servis " + s.service;
  return s.host + ":" + QString::number(s.port);
}

QString serviceFile() {
  const QString named = qEnvironmentVariable("PGSERVICEFILE");
  return named.isEmpty() ? QDir::homePath() + "/.pg_service.conf" : named;
}

Setting setting() {
  QSettings ini(settingsPath(), QSettings::IniFormat);
  ini.beginGroup(kGroup);
  Setting s;
  s.host = ini.value("host").toString().trimmed();
  bool ok = false;
  const int port = ini.value("port").toString().trimmed().toInt(&ok);
  s.port = ok ? port : (ini.contains("port") ? 0 : 5432);
  s.user = ini.value("user").toString().trimmed();
  s.prefix = ini.value("prefix").toString().trimmed();
  s.bin = ini.value("bin").toString().trimmed();
  s.service = ini.value("service").toString().trimmed();
  if (const QString mode = ini.value("sslmode").toString().trimmed(); !mode.isEmpty()) s.sslmode = mode;
  // A password is never read from the file: the server's own means check
  // the user.
  for (const QString& key : ini.childKeys()) {
    const QString k = key.toLower();
    if (k.contains("password") || k == "pass" || k == "pwd" || k.contains("lozinka")) s.passwordIgnored = true;
  }
  return s;
}

void writeSetting(const Setting& s) {
  QSettings ini(settingsPath(), QSettings::IniFormat);
  // The whole group is written anew: a password an earlier hand left in it
  // goes.
  ini.remove(kGroup);
  if (!s.host.isEmpty() || !s.service.isEmpty()) {
    ini.beginGroup(kGroup);
    if (!s.service.isEmpty()) ini.setValue("service", s.service);
    if (!s.host.isEmpty()) {
      ini.setValue("host", s.host);
      ini.setValue("port", s.port);
    }
    ini.setValue("user", s.user);
    ini.setValue("prefix", s.prefix);
    ini.setValue("sslmode", s.sslmode.isEmpty() ? QString("prefer") : s.sslmode);
    if (!s.bin.isEmpty()) ini.setValue("bin", s.bin);
    ini.endGroup();
  }
  ini.sync();
}

QString settingProblem(const Setting& s) {
  auto bad = [](const QString& why) { return QString(kMsgBadSetting).arg(settingsPath(), why); };
  static const QRegularExpression hostRx(R"(^[^\s'"\\]+$)");
  static const QRegularExpression userRx(R"(^[A-Za-z0-9_.@-]{1,63}$)");
  static const QRegularExpression prefixRx(R"(^([a-z][a-z0-9_]{0,19})?$)");
  // A service's name goes into libpq's connection string as it stands.
  static const QRegularExpression serviceRx(R"(^[A-Za-z0-9_.-]{1,63}$)");
  if (!s.service.isEmpty()) {
    if (!serviceRx.match(s.service).hasMatch()) return bad("pogresen servis (service)");
  } else {
    if (s.host.isEmpty() || !hostRx.match(s.host).hasMatch()) return bad("pogresen server (host)");
    if (s.port < 1 || s.port > 65535) return bad("pogresna porta (port)");
  }
  if (!kSslModes.contains(s.sslmode))
    return bad(QString("pogresen sslmode \"%1\": dozvoleni se %2").arg(s.sslmode, kSslModes.join(", ")));
  if (!s.user.isEmpty() && !userRx.match(s.user).hasMatch()) return bad("pogresen korisnik (user)");
  if (!prefixRx.match(s.prefix).hasMatch())
    return bad("pogresen pocetok na iminjata (prefix): mali bukvi, brojki i _, najmnogu 20");
  return {};
}

QString companyDatabase(int year, const QString& code) {
  if (year < 1000 || year > 9999 || !isPlainFileName(code)) return {};
  const QString name = setting().prefix + QString::number(year) + "_" + code.toLower();
  return name.toUtf8().size() <= kMaxNameBytes ? name : QString();
}

QString rightsDatabase() { return setting().prefix + kRightsName; }

QString companyCodeOf(const QString& database, int year, const Setting& s) {
  const QString head = s.prefix + QString::number(year) + "_";
  if (!database.startsWith(head) || database.size() == head.size()) return {};
  const QString code = database.mid(head.size());
  // A code beginning with "_" stands for a template of the year's
  // companies (the common code lists), not for a company.
  if (code.startsWith('_')) return {};
  return isPlainFileName(code) && code == code.toLower() ? code : QString();
}

bool isCompanyDatabase(const QString& database, const Setting& s) {
  if (!database.startsWith(s.prefix)) return false;
  const QString rest = database.mid(s.prefix.size());
  if (rest.size() < 6 || rest.at(4) != '_') return false;
  for (int i = 0; i < 4; ++i)
    if (rest.at(i) < '0' || rest.at(i) > '9') return false;
  return !companyCodeOf(database, rest.left(4).toInt(), s).isEmpty();
}

QString applicationName() {
  // The option goes to libpq as it stands in a connection string: letters,
  // digits and . _ - only.
  QString host;
  for (const QChar c : QSysInfo::machineHostName())
    if (c.isLetterOrNumber() && c.unicode() < 128) host += c;
    else if (c == '.' || c == '_' || c == '-') host += c;
  if (host.isEmpty()) host = QStringLiteral("nepoznat");
  return (QStringLiteral("Dumarix@") + host).left(kMaxNameBytes);
}

namespace {

// Whether the connection names the sslmode.  Named, it would override the
// service's own: under a service the default (prefer, libpq's default as
// well) leaves the service's sslmode in force.
bool namesSslMode(const Setting& s) { return s.service.isEmpty() || s.sslmode != "prefer"; }

// The options of every connection to the server of `s`.
QString baseOptions(const Setting& s) {
  QString options = QString("connect_timeout=%1;application_name=%2").arg(kConnectTimeoutS).arg(applicationName());
  if (namesSslMode(s)) options += ";sslmode=" + s.sslmode;
  if (!s.service.isEmpty()) options += ";service=" + s.service;
  return options;
}

}  // namespace

QSqlDatabase addConnection(const QString& connectionName, const QString& database, const Setting& s) {
  QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", connectionName);
  // The driver names host and port to libpq only when they are set, and
  // adds the options as they stand: a service then says where the server is.
  if (s.service.isEmpty()) {
    db.setHostName(s.host);
    db.setPort(s.port);
  }
  if (!s.user.isEmpty()) db.setUserName(s.user);
  db.setDatabaseName(database);
  db.setConnectOptions(baseOptions(s));
  return db;
}

bool sameServer(const QSqlDatabase& db, const Setting& s) {
  const QString base = baseOptions(s);
  const QString options = db.connectOptions();
  const bool hostAndPort = s.service.isEmpty() ? db.hostName() == s.host && db.port() == s.port
                                               : db.hostName().isEmpty() && db.port() == -1;
  return hostAndPort && db.userName() == s.user && (options == base || options.startsWith(base + ";"));
}

namespace {

// The message for libpq's text of a failed connection, empty when the text
// is none of those it knows.  A refusal during the connection comes as the
// server's text only (libpq keeps no SQLSTATE of it): the server's texts
// are read in English, as every server speaks before it knows the
// session's language, and libpq's own in English and by its fixed words.
QString connectFailureText(const QString& database, const QString& text, const Setting& s) {
  const QString at = where(s);
  const QString user = userOf(s);
  auto has = [&text](const char* words) { return text.contains(QLatin1String(words), Qt::CaseInsensitive); };
  if (has("definition of service") || (has("service file") && has("not found")))
    return QString(kMsgNoService).arg(s.service, serviceFile());
  if (has("could not translate host name") || has("Name or service not known") ||
      has("Temporary failure in name resolution"))
    return QString(kMsgUnknownHost).arg(at, s.host);
  if (has("password authentication failed"))  // 28P01
    return QString(kMsgPasswordRefused).arg(at, user);
  if (has("no password supplied") || has("password is required"))
    return QString(kMsgNoPassword).arg(at, user);
  if (has("server does not support SSL"))
    return QString(kMsgNoSsl).arg(at);
  if (has("no pg_hba.conf entry") && has("no encryption")) return QString(kMsgSslOnly).arg(at, user);
  if (has("authentication failed") || has("no pg_hba.conf entry") || has("pg_hba.conf rejects") ||
      (has("role \"") && has("does not exist")) || has("not permitted to log in"))  // 28000
    return QString(kMsgServerRefused).arg(at, user) + "\n" + detailsLine(text);
  if (has("database \"") && has("does not exist"))  // 3D000
    return QString(kMsgNoServerDatabase).arg(at, database);
  if (has("SSL") || has("certificate"))
    return QString(kMsgSslFailed).arg(at) + "\n" + detailsLine(text);
  if (has("Connection refused") || has("No such file or directory") || has("timeout expired") ||
      has("Network is unreachable") || has("No route to host"))
    return QString(kMsgServerDown).arg(at);
  return {};
}

}  // namespace

QString diagnoseOpenFailure(const QString& database, const QString& engineText, const Setting& s) {
  if (const QString problem = settingProblem(s); !problem.isEmpty()) return problem;
  if (const QString known = connectFailureText(database, engineText, s); !known.isEmpty()) return known;
  if (!reachable(s, kConnectTimeoutS * 1000)) return QString(kMsgServerDown).arg(where(s));
  // The server answers: either it refuses the user, or the database is not
  // there.  Its maintenance database tells which.
  bool exists = true;
  QString ignored;
  const QString name = "dx_diagnose_" + QUuid::createUuid().toString(QUuid::WithoutBraces);
  bool adminOpen = false;
  {
    QSqlDatabase admin = addConnection(name, kMaintenanceDb, s);
    adminOpen = admin.open();
    if (adminOpen) exists = scalar(admin, "SELECT 1 FROM pg_database WHERE datname = ?", {database}).isValid();
  }
  closeDatabase(name);
  if (!adminOpen) return QString(kMsgServerRefused).arg(where(s), userOf(s)) + "\n" + detailsLine(engineText);
  if (!exists) return QString(kMsgNoServerDatabase).arg(where(s), database);
  return QString(kMsgServerDatabaseRefused).arg(database, where(s)) + "\n" + detailsLine(engineText);
}

QString versionProblem(int serverVersionNum, const Setting& s) {
  const int major = serverVersionNum / 10000;
  if (major >= kOldestServerMajor && major <= kNewestServerMajor) return {};
  // Before version 10 a major version had two numbers (9.6).
  const QString shown = major >= 10 ? QString::number(major)
                                    : QString("%1.%2").arg(major).arg(serverVersionNum / 100 % 100);
  return QString(kMsgServerVersion)
      .arg(where(s), shown)
      .arg(kOldestServerMajor)
      .arg(kNewestServerMajor);
}

QString versionProblem(const QSqlDatabase& db, const Setting& s) {
  PGconn* conn = db.isOpen() ? db_detail::clientOf(db) : nullptr;
  return conn ? versionProblem(PQserverVersion(conn), s) : QString();
}

bool listDatabases(const QString& prefix, QStringList* names, QString* error, const Setting& s) {
  names->clear();
  return withConnection(s, kMaintenanceDb, error, [&](const QSqlDatabase& db) {
    QSqlQuery q(db);
    QSqlError e;
    if (!execInto(q, "SELECT datname FROM pg_database WHERE NOT datistemplate AND datname LIKE ? ESCAPE '\\' "
                     "ORDER BY datname",
                  {escapeLike(prefix) + "%"}, &e)) {
      if (error) *error = dbErrorText(e);
      return false;
    }
    while (q.next()) *names << q.value(0).toString();
    return true;
  });
}

bool listCompanies(int year, QStringList* codes, QString* error) {
  codes->clear();
  QStringList names;
  if (!listDatabases(setting().prefix + QString::number(year) + "_", &names, error)) return false;
  for (const QString& n : names)
    if (const QString code = companyCodeOf(n, year); !code.isEmpty()) *codes << code;
  codes->sort(Qt::CaseInsensitive);
  return true;
}

bool databaseExists(const QString& database, bool* exists, QString* error, const Setting& s) {
  return withConnection(s, kMaintenanceDb, error, [&](const QSqlDatabase& db) {
    QSqlQuery q(db);
    QSqlError e;
    if (!execInto(q, "SELECT 1 FROM pg_database WHERE datname = ?", {database}, &e)) {
      if (error) *error = dbErrorText(e);
      return false;
    }
    *exists = q.next();
    return true;
  });
}

namespace {

using Fill = std::function<bool(const QSqlDatabase&, QString*)>;

// A name under which a database is built before it takes its own.
QString workName(const Setting& s) { return s.prefix + "new_" + QUuid::createUuid().toString(QUuid::Id128).left(16); }

// CREATE DATABASE `name` as a copy of `source`; from "template0" (an empty
// database) with the encoding and byte order the program needs (UTF-8,
// "C": texts fold only A-Z, as SQLite's NOCASE).
bool copyDatabase(const QSqlDatabase& db, const QString& name, const QString& source, QString* error) {
  QString sql = QString("CREATE DATABASE %1 TEMPLATE %2").arg(quoteName(name), quoteName(source));
  if (source == "template0") sql += " ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'";
  // FILE_COPY copies the source's files as they are, without writing them
  // through the log page by page (the default of version 15 on).
  if (scalar(db, "SHOW server_version_num").toInt() >= 150000) sql += " STRATEGY FILE_COPY";
  return run(db, sql, error);
}

// Fills a new, empty database: first the case-insensitive text type every
// table's texts are, then `fill`.
bool fillNew(const QSqlDatabase& db, const Fill& fill, QString* error) {
  return run(db, "CREATE EXTENSION IF NOT EXISTS citext", error) && fill(db, error);
}

// Refuses an empty name and one the server has.
bool nameIsFree(const QString& database, QString* error, const Setting& s) {
  if (database.isEmpty()) {
    if (error) *error = "Pogresno ime na bazata.";
    return false;
  }
  bool exists = false;
  if (!databaseExists(database, &exists, error, s)) return false;
  if (exists) {
    if (error) *error = QString("Bazata veke postoi: %1").arg(database);
    return false;
  }
  return true;
}

// Makes `database` as a copy of `source`.  One that `fill` completes is made
// under a work name and takes its own only when filled, so no listing ever
// shows half a database; a failed one is dropped.
bool makeDatabase(const QString& database, const QString& source, const Fill& fill, QString* error,
                  const Setting& s) {
  const QString work = fill ? workName(s) : database;
  const bool created = withConnection(s, kMaintenanceDb, error,
                                      [&](const QSqlDatabase& db) { return copyDatabase(db, work, source, error); });
  if (!created || !fill) return created;
  bool filled = withConnection(s, work, error, [&](const QSqlDatabase& db) { return fill(db, error); });
  if (filled) {
    filled = withConnection(s, kMaintenanceDb, error, [&](const QSqlDatabase& db) {
      return run(db, QString("ALTER DATABASE %1 RENAME TO %2").arg(quoteName(work), quoteName(database)), error);
    });
  }
  if (!filled) {
    QString ignored;
    dropDatabase(work, &ignored, s);
  }
  return filled;
}

// Builds the template database `name` unless the server has it.
bool ensureTemplate(const QString& name, const Fill& build, QString* error, const Setting& s) {
  return withConnection(s, kMaintenanceDb, error, [&](const QSqlDatabase& db) {
    auto present = [&] { return scalar(db, "SELECT 1 FROM pg_database WHERE datname = ?", {name}).isValid(); };
    if (present()) return true;
    // One builder at a time; the others find it built when they get the lock.
    constexpr qint64 kTemplateLock = 0x4458'5450'4c00;  // "DXTPL"
    if (!run(db, "SELECT pg_advisory_lock(?)", error, {kTemplateLock})) return false;
    const auto unlock = qScopeGuard([&] { exec(db, "SELECT pg_advisory_unlock(?)", {kTemplateLock}); });
    if (present()) return true;
    const QString work = workName(s);
    QString ignored;
    const bool built =
        copyDatabase(db, work, "template0", error) &&
        withConnection(s, work, error, [&](const QSqlDatabase& w) { return fillNew(w, build, error); }) &&
        // Only a template can be copied by every user that may create
        // databases; nobody connects to it (a connection would stop a copy).
        run(db, QString("ALTER DATABASE %1 WITH IS_TEMPLATE true ALLOW_CONNECTIONS false").arg(quoteName(work)),
            error) &&
        run(db, QString("ALTER DATABASE %1 RENAME TO %2").arg(quoteName(work), quoteName(name)), error);
    if (!built) {
      run(db, QString("ALTER DATABASE %1 WITH IS_TEMPLATE false").arg(quoteName(work)), &ignored);
      run(db, QString("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoteName(work)), &ignored);
    }
    return built;
  });
}

}  // namespace

bool createDatabase(const QString& database, const Fill& fill, QString* error, const Setting& s) {
  return nameIsFree(database, error, s) &&
         makeDatabase(
             database, "template0", [&](const QSqlDatabase& db, QString* why) { return fillNew(db, fill, why); },
             error, s);
}

bool createFromTemplate(const QString& database, const QString& templateName, const Fill& buildTemplate,
                        const Fill& finish, QString* error, const Setting& s) {
  return nameIsFree(database, error, s) && ensureTemplate(templateName, buildTemplate, error, s) &&
         makeDatabase(database, templateName, finish, error, s);
}

bool dropDatabase(const QString& database, QString* error, const Setting& s) {
  return withConnection(s, kMaintenanceDb, error, [&](const QSqlDatabase& db) {
    return run(db, QString("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoteName(database)), error);
  });
}

bool vacuumAnalyze(const QSqlDatabase& db, QString* error) {
  if (Transaction::depth(db.connectionName()) > 0) {
    if (error) *error = "Kompaktiranjeto ne moze da pocne dodeka trae druga rabota vo bazata.";
    return false;
  }
  return run(db, "VACUUM ANALYZE", error);
}

namespace {

// Runs one of the server's programs with `args` (no shell) and waits for it.
// Empty when it ended well, else what it said.
QString runProgram(const QString& program, const QStringList& args) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("PGCONNECT_TIMEOUT", QString::number(kConnectTimeoutS));
  env.insert("PGAPPNAME", applicationName());
  p.setProcessEnvironment(env);
  p.start(program, args);
  if (!p.waitForStarted()) return p.errorString();
  p.closeWriteChannel();
  p.waitForFinished(-1);
  if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return {};
  const QString said = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
  return said.isEmpty() ? p.errorString() : said;
}

}  // namespace

QString program(const QString& name, QString* error, const Setting& s) {
  const QString notFound = QString("Programot %1 ne e najden na ovoj kompjuter").arg(name);
  if (!s.bin.isEmpty()) {
    const QString p = QDir(s.bin).filePath(name);
    if (QFileInfo(p).isExecutable() && QFileInfo(p).isFile()) return p;
    if (error) *error = QString("%1 (vo papkata %2 od podesuvanjeto bin vo %3).").arg(notFound, s.bin, settingsPath());
    return {};
  }
  const QString onPath = QStandardPaths::findExecutable(name);
  if (!onPath.isEmpty()) return onPath;
  // Debian keeps the programs of each version in a folder of its own.
  QDir lib("/usr/lib/postgresql");
  QStringList versions = lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  std::sort(versions.begin(), versions.end(), [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
  for (const QString& v : versions) {
    const QString p = lib.filePath(v + "/bin/" + name);
    if (QFileInfo(p).isExecutable()) return p;
  }
  if (error) *error = QString("%1.\nNavedete ja negovata papka vo podesuvanjeto bin vo %2.").arg(notFound, settingsPath());
  return {};
}

bool dump(const QString& database, const QString& file, QString* error, const Setting& s) {
  const QString pgDump = program("pg_dump", error, s);
  if (pgDump.isEmpty()) return false;
  QStringList args{"--format=custom", "--no-password", "--file=" + file};
  if (s.service.isEmpty()) args << "--host=" + s.host << "--port=" + QString::number(s.port);
  if (!s.user.isEmpty()) args << "--username=" + s.user;
  // The database, the service and the sslmode as the program's own
  // connections name them, in a connection string.
  auto value = [](QString v) { return "'" + v.replace('\\', "\\\\").replace('\'', "\\'") + "'"; };
  QString target = "dbname=" + value(database);
  if (!s.service.isEmpty()) target += " service=" + value(s.service);
  if (namesSslMode(s)) target += " sslmode=" + value(s.sslmode);
  args << "--dbname=" + target;
  if (const QString failure = runProgram(pgDump, args); !failure.isEmpty()) {
    if (error) *error = QString("Kopijata na bazata %1 ne moze da se napravi: %2").arg(database, failure);
    return false;
  }
  return true;
}

bool checkDump(const QString& file, QString* error, const Setting& s) {
  const QString pgRestore = program("pg_restore", error, s);
  if (pgRestore.isEmpty()) return false;
  // Read through as a restore would, into nothing: an archive cut short or
  // spoilt fails.
  if (const QString failure = runProgram(pgRestore, {"--file=" + QProcess::nullDevice(), file}); !failure.isEmpty()) {
    if (error) *error = QString("Kopijata %1 ne e ispravna: %2").arg(file, failure);
    return false;
  }
  return true;
}

}  // namespace dx::server
