#pragma once
// The office's database server.
//
// An office of several workstations keeps its company and rights databases
// on one PostgreSQL server instead of in SQLite files (SQLite files are never
// shared over a network drive).  Each workstation names the server in the
// [server] group of C/Tervik/Dumarix.ini:
//
//   [server]
//   host=knigovodstvo.local   ; a host name or address, or the folder of the
//                             ; server's local socket ("/var/run/postgresql")
//   port=5432
//   user=smetkovoditel        ; empty: this workstation's login name
//   prefix=dx_                ; the beginning of every database name of the office
//   bin=/usr/lib/postgresql/15/bin ; where pg_dump and pg_restore are (optional:
//                             ; else the program path, else the newest
//                             ; /usr/lib/postgresql/<version>/bin)
//   service=knigovodstvo      ; optional: a service of libpq's service file
//                             ; (~/.pg_service.conf, or the file PGSERVICEFILE
//                             ; names); it replaces host and port
//   sslmode=require           ; libpq's sslmode: disable, allow, prefer (when
//                             ; missing), require, verify-ca, verify-full
//
// The file holds no password, and a password key found in it is ignored
// (`Setting::passwordIgnored`): the server checks the user by its own means
// (libpq's password file ~/.pgpass or the one PGPASSFILE names, readable by
// its owner alone; the service file; or the peer check of the local
// socket).  Without the group the databases are files, as always.
//
// On the server a year folder and its company files become databases named
// <prefix><year>_<code> (the code in lower case: company codes compare
// without regard to case), the rights database <prefix>pristap.  The program
// keeps naming every database by its path (<root>/K/2013/abc.db,
// <root>/K/Pristap.db); common/core/db.h maps a path to its place.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

namespace dx::server {

struct Setting {
  QString host;
  int port = 5432;
  QString user;
  QString prefix;
  QString bin;  // the folder of the server's programs; empty: look for them
  QString service;             // a service of libpq's service file: replaces host and port
  QString sslmode = "prefer";  // libpq's sslmode
  // Read only: the file's group held a password, which is never used (and
  // is dropped when the setting is written).
  bool passwordIgnored = false;
};

// libpq's sslmode values.
inline const QStringList kSslModes = {"disable", "allow", "prefer", "require", "verify-ca", "verify-full"};
// The server versions (major) the program works with.
inline constexpr int kOldestServerMajor = 13;
inline constexpr int kNewestServerMajor = 17;

// True when this workstation's settings name a server (a [server] group
// with a host or a service).
bool isConfigured();
// The setting as written (defaults for what is missing).
Setting setting();
// Writes the setting; an empty host removes the group (back to files).
void writeSetting(const Setting& s);
// Empty when `s` can be used, else what is wrong with it, in Macedonian.
QString settingProblem(const Setting& s);
// C/Tervik/Dumarix.ini: the file that holds the setting.
QString settingsFile();
// The server as messages name it: "host:port", or "servis <name>".
QString where(const Setting& s = setting());
// The file libpq reads services from: PGSERVICEFILE, else ~/.pg_service.conf.
QString serviceFile();

// The database names of the office.  Empty when the year or code make no
// usable name (checked: a plain file name, at most 63 bytes in all).
QString companyDatabase(int year, const QString& code);
QString rightsDatabase();
// The company code a database name of `year` stands for, empty when it
// stands for none (a template of the companies, whose code begins with "_",
// is none).
QString companyCodeOf(const QString& database, int year, const Setting& s = setting());
// True when `database` is a company database of the office, of any year
// (<prefix><year>_<code>).
bool isCompanyDatabase(const QString& database, const Setting& s = setting());

// The name every session of this program on the server carries
// (application_name, as pg_stat_activity shows it): the program and this
// workstation, "Dumarix@<workstation>".
QString applicationName();

// Adds (does not open) the named Qt connection to `database` on the server:
// host and port, or the service, and sslmode go to libpq as they stand.
QSqlDatabase addConnection(const QString& connectionName, const QString& database, const Setting& s = setting());
// True when the Qt connection `db` was added for the server of `s`.
bool sameServer(const QSqlDatabase& db, const Setting& s = setting());

// Why `database` cannot be opened, in Macedonian, after an opening failed
// with `engineText` (libpq's text): one place reads libpq's texts and
// SQLSTATEs into the messages below (an unknown host, a server that does
// not answer, a user or password refused, no password, no such service, no
// SSL where it is required, no such database).
QString diagnoseOpenFailure(const QString& database, const QString& engineText, const Setting& s = setting());
// Empty when the server of `serverVersionNum` (as server_version_num:
// 150004) is one the program works with, else the message.
QString versionProblem(int serverVersionNum, const Setting& s = setting());
// The same for the server of the open connection `db` (asked of libpq, no
// round trip); empty for a connection that is no server's.
QString versionProblem(const QSqlDatabase& db, const Setting& s = setting());

// ---- the office's databases -------------------------------------------------
// Each runs on a short connection of its own to the server's maintenance
// database ("postgres"); false with *error set on failure.

// The codes of the year's company databases, sorted.
bool listCompanies(int year, QStringList* codes, QString* error);
bool databaseExists(const QString& database, bool* exists, QString* error, const Setting& s = setting());
// Creates `database` with the encoding and byte order the program needs
// (UTF-8, "C": texts fold only A-Z, as SQLite's NOCASE) and the
// case-insensitive text type; `fill` creates its tables on a connection to
// it.  The database is built under a work name and renamed only when
// complete, so no listing ever shows half a database.  Refuses a name that
// exists.
bool createDatabase(const QString& database, const std::function<bool(const QSqlDatabase&, QString*)>& fill,
                    QString* error, const Setting& s = setting());
// Creates `database` as a copy of the template database `templateName`
// (built first with `buildTemplate`, on a database made as createDatabase
// makes one, when the server has none: several stations or programs that
// race for it build it once, under the server's advisory lock).  `finish`
// (may be empty) completes the copy on a connection to it before the copy
// takes its name.  Refuses a name that exists.
bool createFromTemplate(const QString& database, const QString& templateName,
                        const std::function<bool(const QSqlDatabase&, QString*)>& buildTemplate,
                        const std::function<bool(const QSqlDatabase&, QString*)>& finish, QString* error,
                        const Setting& s = setting());
// Drops the database, ending other sessions on it.
bool dropDatabase(const QString& database, QString* error, const Setting& s = setting());
// The databases whose names begin with `prefix`.
bool listDatabases(const QString& prefix, QStringList* names, QString* error, const Setting& s = setting());

// ---- maintenance -------------------------------------------------------------

// The server's own compaction of an open database: VACUUM ANALYZE.
bool vacuumAnalyze(const QSqlDatabase& db, QString* error);
// The path of one of the server's programs ("pg_dump", "pg_restore"): in
// the folder the setting names (and only there when it names one), else on
// the program path, else in the newest /usr/lib/postgresql/<version>/bin.
// Empty with *error set (in Macedonian) when it is not found.
QString program(const QString& name, QString* error, const Setting& s = setting());
// Writes a pg_dump archive (custom format) of `database` into `file`.  The
// program is started directly (no shell) with the server, port, user and
// database as arguments of their own and never asks for a password: the
// server's own means check the user (~/.pgpass or the peer check).
bool dump(const QString& database, const QString& file, QString* error, const Setting& s = setting());
// True when `file` is a whole archive pg_restore can read (its table of
// contents lists the data of every table).
bool checkDump(const QString& file, QString* error, const Setting& s = setting());

// Message texts.
inline constexpr const char* kMsgServerDown =
    "Serverot na bazite %1 ne odgovara.\nProverete dali e vklucen i dostapen od ovoj kompjuter.";
inline constexpr const char* kMsgUnknownHost =
    "Serverot na bazite %1 ne e poznat: imeto %2 ne moze da se najde.\nProverete go imeto na serverot (host).";
inline constexpr const char* kMsgServerRefused = "Serverot na bazite %1 ne go prima korisnikot %2.";
inline constexpr const char* kMsgPasswordRefused =
    "Serverot na bazite %1 ja odbi lozinkata na korisnikot %2.\n"
    "Proverete ja lozinkata vo datotekata na lozinkite (~/.pgpass ili PGPASSFILE).";
inline constexpr const char* kMsgNoPassword =
    "Serverot na bazite %1 bara lozinka za korisnikot %2, a ja nema vo datotekata na lozinkite "
    "(~/.pgpass ili PGPASSFILE).";
inline constexpr const char* kMsgNoService = "Servisot %1 go nema vo datotekata na servisite %2.";
inline constexpr const char* kMsgNoSsl =
    "Serverot na bazite %1 ne nudi sifrirana vrska (SSL), a podesuvanjeto ja bara (sslmode).";
inline constexpr const char* kMsgSslOnly =
    "Serverot na bazite %1 go prima korisnikot %2 samo so sifrirana vrska (SSL).\n"
    "Vo podesuvanjeto stavete sslmode=require.";
// Each of the two below is followed by the server's own text on a line of
// its own (kDbTextDetails); kMsgServerRefused is too, where the server
// gave a reason.
inline constexpr const char* kMsgSslFailed = "Sifriranata vrska (SSL) so serverot na bazite %1 ne uspea.";
inline constexpr const char* kMsgServerDatabaseRefused = "Bazata %1 na serverot %2 ne moze da se otvori.";
inline constexpr const char* kMsgNoServerDatabase = "Na serverot %1 ne postoi bazata %2.";
inline constexpr const char* kMsgServerVersion =
    "Serverot na bazite %1 e PostgreSQL %2, a programata raboti so PostgreSQL %3 do %4.";
inline constexpr const char* kMsgBadSetting = "Podesuvanjeto na serverot vo %1 ne e ispravno: %2";
inline constexpr const char* kMsgPasswordNotKept =
    "Lozinkata ne se cuva vo %1: taa e zanemarena i ke bide izbrisana pri zapisuvanjeto.\n"
    "Lozinkata se zapisuva vo datotekata na lozinkite (~/.pgpass ili PGPASSFILE) ili vo datotekata na servisite.";

}  // namespace dx::server
