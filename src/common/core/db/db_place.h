#pragma once
// Where a database the program names by its path lies.
//
// The program names every database by a path under the data root:
// <root>/K/<year>/<code>.db for a company and year, <root>/K/Pristap.db for
// the rights.  When this workstation's setting names a server
// (common/core/server.h) those two kinds are databases on the server; every
// other path (the report-parameter and year databases, exports for clients,
// copies) is an SQLite file, as is everything without the setting.
#include <QString>
#include <QStringList>

#include "common/core/db/dialect.h"

namespace dx {

struct DbPlace {
  Engine engine = Engine::Sqlite;
  QString path;      // the path the program names the database by
  QString database;  // the server database (Engine::Postgres)
  bool onServer() const { return engine == Engine::Postgres; }
};

DbPlace placeOf(const QString& path);

// The companion warehouse database of a company: "Magacin-" followed by the
// company database's file name, in the same year folder
// (<root>/K/2013/Magacin-abc.db).  A company database like any other, so on
// the server it is the database placeOf() names for that path
// (<prefix>2013_magacin-abc).  Empty for an empty path.
inline constexpr const char* kCompanionPrefix = "Magacin-";
QString companionPath(const QString& companyPath);

// True when the database at `path` is there: a file with the SQLite header,
// or a database on the server.  Otherwise *why (when given) says, in
// Macedonian, what is missing or wrong.
bool databaseExists(const QString& path, QString* why = nullptr);
// The same for several, with one question to the server for all of those
// on it; *why tells about the first one missing, and *missing (when given)
// is its path when it is not there at all (no file; no database on a server
// that answered), else empty.
bool databasesExist(const QStringList& paths, QString* why = nullptr, QString* missing = nullptr);

// The database at `path` as a message names it: the path of its file, or
// "<database> na serverot <host>:<port>".
QString shownName(const QString& path);

// The database at `path` as the screen names it (the company window, the
// main window's title): the path of its file; on the server the server and
// the database, "<host>:<port> / <database>" (a year folder: the beginning
// its databases' names share, "<host>:<port> / dx_2026_").
QString screenName(const QString& path);

// True when the database at `path` is a company database: there (as
// databaseExists()), not a template of the companies (a name beginning with
// "_", the common code lists "_sifrarnici"), and for a file one of a
// company's schema (not a database of another kind or program).  Otherwise
// *why (when given) says what it is: missing, no database, or
// kMsgNotCompanyDatabase.
bool isCompanyDatabase(const QString& path, QString* why = nullptr);
inline constexpr const char* kMsgNotCompanyDatabase = "Bazata ne e baza na firma: %1";

// What the data root holds of the databases that decide its first set-up.
struct RootDatabases {
  bool rights = false;     // the rights database (whatever its state)
  bool companies = false;  // a company database of any year
};
// Files: K/Pristap.db, and a K/<year>/*.db of any year; on the server the
// rights database and the company databases of the office's prefix, with
// one question.  False, with *error set, when the server cannot be asked.
bool rootDatabases(RootDatabases* out, QString* error = nullptr);

// The company databases of a year folder, as file names ("abc.db") sorted
// without regard to case: the files of the folder, or on the server the
// databases of the year the folder stands for; none for a folder that is
// no year folder (yearOfFolder()).  The templates of the
// companies ("_sifrarnici.db") are not among them, nor files that are no
// company database (no SQLite file, or one of another kind or program); a
// file that cannot be read now is.  *error is set (and the list empty) when
// the server cannot be asked.  Listed::Templates lists the templates alone
// (for the distribution of the common code lists, which reads them).
enum class Listed { Companies, Templates };
QStringList companyDatabases(const QString& folder, QString* error = nullptr, Listed listed = Listed::Companies);
// A company database of companyDatabases() ("abc.db") as a list of
// companies shows it: the file's name on files; on the server, where no
// file stands for it, the company's code ("abc").
QString listedCompanyName(const QString& fileName);
// A company database's path as a window shows it to the user (a box of the
// company chosen, a window's title): the path itself on files; on the
// server, where no file stands for it, the name of its database
// ("dx_2026_abc"), as the main window's title and the messages name it.
QString shownCompanyPath(const QString& path);
// The reverse for a name the user typed: on the server the name of a
// company database of the office (as shownCompanyPath() shows it) is that
// company's path; any other text (on files a path) is returned as it is.
QString companyPathNamed(const QString& typed);

// Every database of every year of the data root, as the paths the program
// names them by (<root>/K/<year>/<file>), by year and then by name as
// companyDatabases() sorts them: the company databases and the templates of
// the companies.  On files those of every year folder (yearFolders()); on
// the server those of the office's prefix, whatever year, also one whose
// folder this workstation lacks.  False, with *error set, when the server
// cannot be asked.
bool rootYearDatabases(QStringList* paths, QString* error = nullptr);

// The years a list of years offers (the company window, the windows that
// read another year's company), as their folders in the order of the
// years: yearFolders(), and on the server also the years of the office's
// databases, whose folder this workstation may lack.  A server that cannot
// be asked leaves the folders alone (*error says why).
QStringList offeredYearFolders(QString* error = nullptr);

}  // namespace dx
