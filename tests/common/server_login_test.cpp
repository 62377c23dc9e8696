// An office server that checks passwords: the setting's service and
// sslmode reach libpq, passwords come from libpq's own password file, and
// each refusal is told in its own message with nothing created.  Each test
// starts a throwaway cluster of its own in a temporary folder (password
// authentication on a local socket and on 127.0.0.1), whatever engine the
// run's other tests use.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "common/core/db/db.h"
#include "common/core/db/server.h"
#include "testenv.h"

namespace server_login_test {

using dx::server::Setting;

constexpr const char* kRole = "dxoffice";
constexpr const char* kPassword = "Tajna-2026";
constexpr const char* kService = "dxkancelarija";

// A port nobody listens on now.
int freePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  socklen_t n = sizeof a;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0)
    port = ntohs(a.sin_port);
  ::close(fd);
  return port;
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QString& value) : name_(name), had_(qEnvironmentVariableIsSet(name)) {
    old_ = qgetenv(name);
    qputenv(name, value.toLocal8Bit());
  }
  ~ScopedEnv() {
    if (had_) qputenv(name_, old_);
    else qunsetenv(name_);
  }

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

// A cluster with one login role of a password, its superuser.
class Cluster {
 public:
  // Empty when it runs, else why it cannot (the test is skipped).
  QString start(bool withSsl) {
    QString initdb = QStandardPaths::findExecutable("initdb");
    if (initdb.isEmpty()) {
      QStringList versions = QDir("/usr/lib/postgresql").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
      std::sort(versions.begin(), versions.end(),
                [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
      for (const QString& v : versions)
        if (QFileInfo(QString("/usr/lib/postgresql/%1/bin/initdb").arg(v)).isExecutable()) {
          initdb = QString("/usr/lib/postgresql/%1/bin/initdb").arg(v);
          break;
        }
    }
    if (initdb.isEmpty()) return "initdb is not found: no cluster of passwords can be started";
    bin_ = QFileInfo(QFileInfo(initdb).canonicalFilePath()).absolutePath();
    if (::geteuid() == 0) {
      // The server refuses to run as root: an unprivileged user runs it.
      const passwd* pw = ::getpwnam("dxtest");
      if (!pw) return "running as root without the user dxtest to run a cluster";
      uid_ = pw->pw_uid;
      gid_ = pw->pw_gid;
      asUser_ = {"runuser", "-u", "dxtest", "--"};
    }
    if (!dir_.isValid()) return "no temporary folder";
    QDir(dir_.path()).mkdir("sock");
    give(dir_.path());
    give(socketDir());
    writeFile("pw", QString(kPassword) + "\n", 0600);
    if (QString e = run(bin_ + "/initdb", {"-D", data(), "-U", kRole, "--pwfile=" + path("pw"), "--auth=scram-sha-256",
                                           "--locale=C", "--encoding=UTF8", "--no-sync"});
        !e.isEmpty())
      return "initdb failed: " + e;
    port_ = freePort();
    QString conf = QString("listen_addresses = '127.0.0.1'\nport = %1\nunix_socket_directories = '%2'\n"
                           "fsync = off\nmax_connections = 20\nshared_buffers = 16MB\n")
                       .arg(port_)
                       .arg(socketDir());
    if (withSsl) {
      if (QStandardPaths::findExecutable("openssl").isEmpty()) return "openssl is not found: no certificate";
      if (QString e = run("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                      "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                                      "subjectAltName=IP:127.0.0.1", "-keyout", path("server.key"), "-out",
                                      path("server.crt")},
                          false);
          !e.isEmpty())
        return "openssl failed: " + e;
      QFile::setPermissions(path("server.key"), QFile::ReadOwner | QFile::WriteOwner);
      give(path("server.key"));
      give(path("server.crt"));
      conf += QString("ssl = on\nssl_cert_file = '%1'\nssl_key_file = '%2'\n")
                  .arg(path("server.crt"), path("server.key"));
    }
    appendTo(data() + "/postgresql.conf", conf);
    // With a certificate, the network lets in encrypted sessions only.
    writeTo(data() + "/pg_hba.conf", QString("local all all scram-sha-256\n%1 all all 127.0.0.1/32 scram-sha-256\n")
                                         .arg(withSsl ? "hostssl" : "host"));
    if (QString e = run(bin_ + "/pg_ctl", {"-D", data(), "-l", path("server.log"), "-w", "-t", "20", "start"});
        !e.isEmpty())
      return "the cluster did not start: " + e;
    running_ = true;
    return {};
  }
  ~Cluster() {
    if (running_) run(bin_ + "/pg_ctl", {"-D", data(), "-m", "immediate", "-w", "stop"});
  }

  QString socketDir() const { return dir_.path() + "/sock"; }
  QString path(const QString& name) const { return dir_.path() + "/" + name; }
  int port() const { return port_; }
  // A file of this test's, readable by its owner alone (as libpq wants a
  // password file).
  QString writeFile(const QString& name, const QString& text, int mode = 0644) {
    writeTo(path(name), text);
    QFile::setPermissions(path(name), mode == 0600 ? QFile::ReadOwner | QFile::WriteOwner
                                                   : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                                                         QFile::ReadGroup);
    give(path(name));
    return path(name);
  }
  // The setting of the local socket.
  Setting socketSetting() const {
    Setting s;
    s.host = socketDir();
    s.port = port_;
    s.user = kRole;
    s.prefix = "dxo_";
    return s;
  }

 private:
  QString data() const { return dir_.path() + "/data"; }
  void give(const QString& p) {
    if (uid_ != 0) [[maybe_unused]] int ignored = ::chown(QFile::encodeName(p).constData(), uid_, gid_);
  }
  static void writeTo(const QString& p, const QString& text) {
    QFile f(p);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(text.toUtf8());
  }
  static void appendTo(const QString& p, const QString& text) {
    QFile f(p);
    if (f.open(QIODevice::Append)) f.write(text.toUtf8());
  }
  // Empty when the program ended well, else what it said.
  QString run(const QString& program, const QStringList& args, bool asServerUser = true) {
    QProcess p;
    p.setWorkingDirectory(dir_.path());
    QStringList all = asServerUser ? asUser_ : QStringList{};
    all << program << args;
    p.start(all.first(), all.mid(1));
    if (!p.waitForStarted() || !p.waitForFinished(30000)) return p.errorString();
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return {};
    return QString::fromLocal8Bit(p.readAllStandardError() + p.readAllStandardOutput()).trimmed();
  }

  QTemporaryDir dir_{QDir::tempPath() + "/dxoffice-XXXXXX"};
  QString bin_;
  QStringList asUser_;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
  int port_ = 0;
  bool running_ = false;
};

// Opens the maintenance database of `s`; empty when it opened, else the
// message.  `ssl` tells whether the session is encrypted.
QString openWith(const Setting& s, bool* ssl = nullptr) {
  const dx::DbOpenResult r = dx::openServerDatabase("dx_login_test", "postgres", 2000, s);
  if (!r.ok) {
    EXPECT_FALSE(QSqlDatabase::contains("dx_login_test"));
    return r.error;
  }
  if (ssl) {
    QSqlQuery q(QSqlDatabase::database("dx_login_test", false));
    *ssl = q.exec("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()") && q.next() && q.value(0).toBool();
  }
  dx::closeDatabase("dx_login_test");
  return {};
}

// Closes the connections the program keeps to a server's maintenance
// database (the cluster goes with the test).
void closeKeptConnections() {
  for (const QString& name : QSqlDatabase::connectionNames())
    if (name.startsWith("dx_server_kept_")) dx::closeDatabase(name);
}

class ServerLoginTest : public ::testing::Test {
 protected:
  void TearDown() override { closeKeptConnections(); }
};

TEST_F(ServerLoginTest, PasswordFileServiceFileAndSslModeReachLibpq) {
  Cluster cluster;
  if (const QString why = cluster.start(false); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
  const QString rightPass = cluster.writeFile("pgpass", QString("*:*:*:%1:%2\n").arg(kRole, kPassword), 0600);
  const QString wrongPass = cluster.writeFile("wrongpass", QString("*:*:*:%1:nije-taa\n").arg(kRole), 0600);
  const QString services =
      cluster.writeFile("pg_service.conf", QString("[%1]\nhost=127.0.0.1\nport=%2\n\n[dxstrog]\nhost=127.0.0.1\nport=%2\n"
                                                   "sslmode=require\n")
                                               .arg(kService)
                                               .arg(cluster.port()));
  ScopedEnv serviceFile("PGSERVICEFILE", services);
  const Setting socket = cluster.socketSetting();
  Setting tcp = socket;
  tcp.host = "127.0.0.1";
  Setting service = socket;
  service.host.clear();
  service.service = kService;
  const QString socketAt = socket.host + ":" + QString::number(cluster.port());
  const QString tcpAt = "127.0.0.1:" + QString::number(cluster.port());

  {
    // A refused password creates nothing: neither the database nor its
    // work copy.
    ScopedEnv pass("PGPASSFILE", wrongPass);
    QString error;
    EXPECT_FALSE(dx::server::createDatabase(
        "dxo_2026_abc", [](const QSqlDatabase&, QString*) { return true; }, &error, service));
    EXPECT_EQ(error, QString(dx::server::kMsgPasswordRefused).arg("servis dxkancelarija", kRole));
  }

  Setting noSuchService = service;
  noSuchService.service = "dxnema";
  Setting strict = service;
  strict.service = "dxstrog";
  Setting badSsl = socket;
  badSsl.sslmode = "always";
  Setting plain = tcp;
  plain.sslmode = "disable";
  Setting required = tcp;
  required.sslmode = "require";
  struct Case {
    const char* name;
    Setting setting;
    QString passFile;  // empty: none at all
    QString message;   // empty: opens
  };
  const QString none = cluster.path("no-such-pgpass");
  const std::vector<Case> cases = {
      {"password file, local socket", socket, rightPass, {}},
      {"password file, host and port", tcp, rightPass, {}},
      {"service in place of host and port", service, rightPass, {}},
      {"sslmode disable", plain, rightPass, {}},
      {"wrong password", socket, wrongPass, QString(dx::server::kMsgPasswordRefused).arg(socketAt, kRole)},
      {"wrong password on the service", service, wrongPass,
       QString(dx::server::kMsgPasswordRefused).arg("servis dxkancelarija", kRole)},
      {"no password", tcp, none, QString(dx::server::kMsgNoPassword).arg(tcpAt, kRole)},
      {"no such service", noSuchService, rightPass, QString(dx::server::kMsgNoService).arg("dxnema", services)},
      {"sslmode require without SSL", required, rightPass, QString(dx::server::kMsgNoSsl).arg(tcpAt)},
      // The default leaves the service's own sslmode in force.
      {"the service's sslmode", strict, rightPass, QString(dx::server::kMsgNoSsl).arg("servis dxstrog")},
      {"bad sslmode", badSsl, rightPass, dx::server::settingProblem(badSsl)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv pass("PGPASSFILE", c.passFile);
    bool ssl = true;
    EXPECT_EQ(openWith(c.setting, &ssl), c.message);
    if (c.message.isEmpty() && c.setting.sslmode == "disable") EXPECT_FALSE(ssl);
  }
  EXPECT_TRUE(dx::server::settingProblem(badSsl).contains("sslmode \"always\"")) << dx::server::settingProblem(badSsl).toStdString();
  EXPECT_TRUE(dx::server::settingProblem(badSsl).contains("disable, allow, prefer, require, verify-ca, verify-full"));

  // A company database through the service: made, listed, and backed up
  // by pg_dump, which finds the server and the password as the program does.
  ScopedEnv pass("PGPASSFILE", rightPass);
  QString error;
  QStringList names;
  ASSERT_TRUE(dx::server::listDatabases("dxo_", &names, &error, service)) << error.toStdString();
  EXPECT_TRUE(names.isEmpty()) << names.join(",").toStdString();  // the refused one left nothing
  ASSERT_TRUE(dx::server::createDatabase(
      "dxo_2026_abc", [](const QSqlDatabase& db, QString* why) {
        QSqlQuery q(db);
        if (q.exec("CREATE TABLE t (a int)")) return true;
        *why = q.lastError().text();
        return false;
      },
      &error, service))
      << error.toStdString();
  ASSERT_TRUE(dx::server::listDatabases("dxo_", &names, &error, service)) << error.toStdString();
  EXPECT_EQ(names, QStringList{"dxo_2026_abc"});
  EXPECT_TRUE(dx::server::dump("dxo_2026_abc", cluster.path("abc.dump"), &error, service)) << error.toStdString();
  EXPECT_TRUE(dx::server::checkDump(cluster.path("abc.dump"), &error, service)) << error.toStdString();
  EXPECT_EQ(openWith(service), QString());
  Setting missing = socket;
  const dx::DbOpenResult r = dx::openServerDatabase("dx_login_test", "dxo_2026_nema", 2000, missing);
  EXPECT_EQ(r.error, QString(dx::server::kMsgNoServerDatabase).arg(socketAt, "dxo_2026_nema"));
}

TEST_F(ServerLoginTest, SslModeRequireOverTcp) {
  Cluster cluster;
  if (const QString why = cluster.start(true); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
  ScopedEnv pass("PGPASSFILE", cluster.writeFile("pgpass", QString("*:*:*:%1:%2\n").arg(kRole, kPassword), 0600));
  ScopedEnv noRoot("PGSSLROOTCERT", cluster.path("no-root.crt"));
  Setting s = cluster.socketSetting();
  s.host = "127.0.0.1";
  bool ssl = false;
  for (const char* mode : {"require", "prefer"}) {
    SCOPED_TRACE(mode);
    s.sslmode = mode;
    EXPECT_EQ(openWith(s, &ssl), QString());
    EXPECT_TRUE(ssl);
  }
  s.sslmode = "disable";
  EXPECT_EQ(openWith(s), QString(dx::server::kMsgSslOnly).arg("127.0.0.1:" + QString::number(cluster.port()), kRole));
  // A certificate that cannot be checked is refused under verify-ca, and
  // passes once the server's own certificate is the trusted root.
  s.sslmode = "verify-ca";
  EXPECT_TRUE(openWith(s).startsWith(QString(dx::server::kMsgSslFailed).arg("127.0.0.1:" + QString::number(cluster.port()), "")))
      << openWith(s).toStdString();
  ScopedEnv root("PGSSLROOTCERT", cluster.path("server.crt"));
  s.sslmode = "verify-full";
  EXPECT_EQ(openWith(s, &ssl), QString());
  EXPECT_TRUE(ssl);
}

// The setting's group as the file holds it: service and sslmode written
// and read back, a password found in it ignored and dropped at the next
// write.
class ServerSettingTest : public dxtest::DxTest {};

TEST_F(ServerSettingTest, ServiceAndSslModeAreKeptAndAPasswordIsNot) {
  const Setting before = dx::server::setting();
  const QString file = dx::server::settingsFile();
  {
    QSettings ini(file, QSettings::IniFormat);
    ini.beginGroup("server");
    ini.setValue("service", kService);
    ini.setValue("user", kRole);
    ini.setValue("password", kPassword);
    ini.endGroup();
  }
  Setting s = dx::server::setting();
  EXPECT_TRUE(dx::server::isConfigured());  // a service alone names a server
  EXPECT_EQ(s.service, kService);
  EXPECT_EQ(s.sslmode, "prefer");  // the default
  EXPECT_TRUE(s.passwordIgnored);
  EXPECT_EQ(dx::server::where(s), "servis dxkancelarija");
  EXPECT_EQ(dx::server::settingProblem(s), QString());
  s.sslmode = "verify-full";
  dx::server::writeSetting(s);
  const Setting read = dx::server::setting();
  EXPECT_EQ(read.service, kService);
  EXPECT_EQ(read.sslmode, "verify-full");
  EXPECT_FALSE(read.passwordIgnored);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_FALSE(QString::fromUtf8(f.readAll()).contains(kPassword));
  // The connection names the service and the mode, never a host or port.
  {
    const QSqlDatabase db = dx::server::addConnection("dx_setting_test", "postgres", read);
    EXPECT_EQ(db.hostName(), QString());
    EXPECT_EQ(db.port(), -1);
    EXPECT_TRUE(db.connectOptions().contains("sslmode=verify-full;service=dxkancelarija")) << db.connectOptions().toStdString();
    EXPECT_TRUE(dx::server::sameServer(db, read));
    EXPECT_FALSE(dx::server::sameServer(db, before));
  }
  QSqlDatabase::removeDatabase("dx_setting_test");
  struct Bad {
    const char* field;
    QString value;
    const char* says;
  };
  for (const Bad& b : std::vector<Bad>{{"service", "ima prazno", "pogresen servis"},
                                       {"service", "a'b", "pogresen servis"},
                                       {"sslmode", "Require", "pogresen sslmode"},
                                       {"sslmode", "", "pogresen sslmode"}}) {
    SCOPED_TRACE(b.value.toStdString());
    Setting bad = read;
    (QString(b.field) == "service" ? bad.service : bad.sslmode) = b.value;
    EXPECT_TRUE(dx::server::settingProblem(bad).contains(b.says)) << dx::server::settingProblem(bad).toStdString();
  }
  dx::server::writeSetting(before);
}

// The versions the program works with, and the message for the others.
TEST(ServerVersion, OnlyTheMajorVersionsThatTheProgramKnows) {
  Setting s;
  s.host = "knigovodstvo";
  s.port = 5432;
  struct Case {
    int version;
    QString shown;  // empty: accepted
  };
  for (const Case& c : std::vector<Case>{{90624, "9.6"}, {120017, "12"}, {130000, {}}, {150004, {}},
                                         {170002, {}}, {180000, "18"}}) {
    SCOPED_TRACE(c.version);
    EXPECT_EQ(dx::server::versionProblem(c.version, s),
              c.shown.isEmpty() ? QString()
                                : QString(dx::server::kMsgServerVersion)
                                      .arg("knigovodstvo:5432", c.shown)
                                      .arg(dx::server::kOldestServerMajor)
                                      .arg(dx::server::kNewestServerMajor));
  }
}

}  // namespace server_login_test
