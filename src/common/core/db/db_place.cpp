#include "common/core/db/db_place.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <map>
#include <vector>

#include "common/core/db/db.h"
#include "common/core/db/schema.h"
#include "common/core/paths.h"
#include "common/core/db/server.h"

#include <sqlite3.h>

namespace dx {

namespace place_detail {

QString clean(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

bool samePath(const QString& a, const QString& b) { return clean(a).compare(clean(b), Qt::CaseInsensitive) == 0; }

// A name of the year folder that stands for a template of the companies
// (the common code lists, "_sifrarnici"), not for a company.
bool isTemplateName(const QString& fileName) { return fileName.startsWith('_'); }

// What a file of a year folder holds, read through SQLite's own handle of
// it (db.cpp: no file is opened past SQLite): a company database, one of
// another kind or of another program, or, when it cannot be read now,
// unknown.
enum class FileShape { Company, Other, Unknown };

FileShape shapeOf(const QString& path) {
  sqlite3* handle = nullptr;
  FileShape shape = FileShape::Unknown;
  if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    auto firstNumber = [handle](const char* sql, bool* ok) {
      sqlite3_stmt* st = nullptr;
      qint64 n = 0;
      *ok = sqlite3_prepare_v2(handle, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW;
      if (*ok) n = sqlite3_column_int64(st, 0);
      sqlite3_finalize(st);
      return n;
    };
    bool ok = false;
    const qint64 stored = firstNumber("PRAGMA user_version", &ok);
    const qint64 company = schema::versionStamp(schema::DbKind::Company, 0);
    const qint64 stride = schema::versionStamp(schema::DbKind::Rights, 0) - company;
    if (ok && stored != 0) {
      shape = stored / stride == company / stride ? FileShape::Company : FileShape::Other;
    } else if (ok) {
      // A database of a build before versions: by the tables every company
      // database of every build has held.
      const qint64 tables = firstNumber(
          "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND lower(name) IN ('dkplan', 'dnalog')", &ok);
      if (ok) shape = tables == 2 ? FileShape::Company : FileShape::Other;
    }
  }
  sqlite3_close(handle);
  return shape;
}

}  // namespace place_detail

using namespace place_detail;

DbPlace placeOf(const QString& path) {
  DbPlace p;
  p.path = path;
  if (path.isEmpty() || !server::isConfigured()) return p;
  if (samePath(path, rightsDbPath())) {
    p.engine = Engine::Postgres;
    p.database = server::rightsDatabase();
    return p;
  }
  const QFileInfo fi(clean(path));
  const int year = yearOfFolder(fi.absolutePath());
  if (year > 0 && fi.suffix().compare(QString(kCompanySuffix).mid(1), Qt::CaseInsensitive) == 0) {
    p.engine = Engine::Postgres;
    p.database = server::companyDatabase(year, fi.completeBaseName());
  }
  return p;
}

QString companionPath(const QString& companyPath) {
  if (companyPath.isEmpty()) return {};
  const QFileInfo fi(companyPath);
  return QDir(fi.absolutePath()).filePath(QString::fromLatin1(kCompanionPrefix) + fi.fileName());
}

namespace {

bool fileDatabaseExists(const QString& path, QString* why) {
  if (!QFileInfo::exists(path)) {
    if (why) *why = QString("Ne postoi datotekata na bazata: %1").arg(path);
    return false;
  }
  if (!isSqliteFile(path)) {
    if (why) *why = QString("Datotekata ne e ispravna baza na podatoci: %1").arg(path);
    return false;
  }
  return true;
}

}  // namespace

bool databaseExists(const QString& path, QString* why) { return databasesExist({path}, why); }

bool databasesExist(const QStringList& paths, QString* why, QString* missing) {
  if (missing) missing->clear();
  std::vector<DbPlace> onServer;
  for (const QString& path : paths) {
    const DbPlace p = placeOf(path);
    if (!p.onServer()) {
      if (!fileDatabaseExists(path, why)) {
        if (missing && !QFileInfo::exists(path)) *missing = path;
        return false;
      }
      continue;
    }
    if (const QString problem = server::settingProblem(server::setting()); !problem.isEmpty()) {
      if (why) *why = problem;
      return false;
    }
    if (p.database.isEmpty()) {
      if (why) *why = QString("Pogresno ime na bazata: %1").arg(path);
      return false;
    }
    onServer.push_back(p);
  }
  if (onServer.empty()) return true;
  // One question to the server for all of them: each question is a
  // connection of its own.
  const server::Setting s = server::setting();
  QStringList present;
  QString error;
  if (!server::listDatabases(s.prefix, &present, &error, s)) {
    if (why) *why = error;
    return false;
  }
  for (const DbPlace& p : onServer)
    if (!present.contains(p.database)) {
      if (why) *why = QString(server::kMsgNoServerDatabase).arg(server::where(s), p.database);
      if (missing) *missing = p.path;
      return false;
    }
  return true;
}

QString shownName(const QString& path) {
  const DbPlace p = placeOf(path);
  if (!p.onServer()) return path;
  const server::Setting s = server::setting();
  return QString("%1 na serverot %2").arg(p.database, server::where(s));
}

QString screenName(const QString& path) {
  if (path.isEmpty()) return {};
  const DbPlace p = placeOf(path);
  if (p.onServer()) return server::where(server::setting()) + " / " + p.database;
  if (server::isConfigured()) {
    // A year folder stands for the year's databases of the office.
    const QFileInfo fi(clean(path));
    if (yearOfFolder(fi.absoluteFilePath()) > 0)
      return server::where(server::setting()) + " / " + server::setting().prefix + fi.fileName() + "_";
  }
  return QDir::toNativeSeparators(path);
}
// The names of the office's databases on the server of the setting `s`.
// False, with `error`, when the setting cannot be used or the server cannot
// list them.
bool officeDatabaseNames(const server::Setting& s, QStringList* names, QString* error) {
  if (const QString problem = server::settingProblem(s); !problem.isEmpty()) {
    if (error) *error = problem;
    return false;
  }
  return server::listDatabases(s.prefix, names, error, s);
}


bool rootDatabases(RootDatabases* out, QString* error) {
  *out = RootDatabases{};
  if (!server::isConfigured()) {
    out->rights = QFileInfo::exists(rightsDbPath());
    // The year folders directly under the company drive, whatever year.
    for (const QString& folder : yearFolders()) {
      if (!companyDatabases(folder).isEmpty()) {
        out->companies = true;
        break;
      }
    }
    return true;
  }
  const server::Setting s = server::setting();
  QStringList names;
  if (!officeDatabaseNames(s, &names, error)) return false;
  out->rights = names.contains(server::rightsDatabase());
  out->companies =
      std::any_of(names.cbegin(), names.cend(), [&s](const QString& n) { return server::isCompanyDatabase(n, s); });
  return true;
}

bool isCompanyDatabase(const QString& path, QString* why) {
  const DbPlace place = placeOf(path);
  if (!place.onServer()) {
    if (!fileDatabaseExists(path, why)) return false;
    if (isTemplateName(QFileInfo(path).fileName()) || shapeOf(path) == FileShape::Other) {
      if (why) *why = QString(kMsgNotCompanyDatabase).arg(path);
      return false;
    }
    return true;
  }
  if (isTemplateName(QFileInfo(path).fileName())) {
    if (why) *why = QString(kMsgNotCompanyDatabase).arg(shownName(path));
    return false;
  }
  return databaseExists(path, why);
}

QStringList companyDatabases(const QString& folder, QString* error, Listed listed) {
  const bool templates = listed == Listed::Templates;
  // Only a year folder holds companies (a backup set's K/2013 does not).
  const int year = yearOfFolder(folder);
  if (year == 0) return {};
  if (!server::isConfigured()) {
    QDir dir(folder);
    QStringList files;
    for (const QString& f : dir.entryList({QString("*") + kCompanySuffix}, QDir::Files, QDir::Name | QDir::IgnoreCase))
      if (isTemplateName(f) == templates && isSqliteFile(dir.filePath(f)) && shapeOf(dir.filePath(f)) != FileShape::Other)
        files << f;
    return files;
  }
  const server::Setting s = server::setting();
  if (const QString problem = server::settingProblem(s); !problem.isEmpty()) {
    if (error) *error = problem;
    return {};
  }
  QStringList codes;
  if (!templates) {
    if (!server::listCompanies(year, &codes, error)) return {};
  } else {
    // The templates' names: the year's beginning, then a code that begins
    // with "_".
    const QString head = s.prefix + QString::number(year) + "_";
    QStringList names;
    if (!server::listDatabases(head, &names, error, s)) return {};
    for (const QString& n : names)
      if (const QString code = n.mid(head.size()); isTemplateName(code) && isPlainFileName(code)) codes << code;
    codes.sort(Qt::CaseInsensitive);
  }
  QStringList files;
  for (const QString& c : codes) files << c + kCompanySuffix;
  return files;
}

QString listedCompanyName(const QString& fileName) {
  if (!server::isConfigured()) return fileName;
  return QFileInfo(fileName).completeBaseName();
}

QString shownCompanyPath(const QString& path) {
  const DbPlace p = placeOf(path);
  return p.onServer() ? p.database : path;
}

QString companyPathNamed(const QString& typed) {
  if (!server::isConfigured()) return typed;
  const QString name = typed.trimmed();
  const QString prefix = server::setting().prefix;
  if (!name.startsWith(prefix)) return typed;
  // "<prefix><year>_<code>", kept only when its path names that database.
  const QString rest = name.mid(prefix.size());
  if (rest.size() < 6 || rest.at(4) != '_') return typed;
  const int year = yearOfFolder(kFolder() + "/" + rest.left(4));
  const QString code = rest.mid(5);
  if (year == 0 || !isPlainFileName(code)) return typed;
  const QString path = companyDbPath(year, code);
  return placeOf(path).database == name ? path : typed;
}

bool rootYearDatabases(QStringList* paths, QString* error) {
  paths->clear();
  const auto sorted = [](QStringList files) {
    files.sort(Qt::CaseInsensitive);
    return files;
  };
  if (!server::isConfigured()) {
    for (const QString& folder : yearFolders()) {
      const QDir dir(folder);
      for (const QString& f : sorted(companyDatabases(folder) + companyDatabases(folder, nullptr, Listed::Templates)))
        *paths << dir.filePath(f);
    }
    return true;
  }
  const server::Setting s = server::setting();
  QStringList names;
  if (!officeDatabaseNames(s, &names, error)) return false;
  // "<prefix><year>_<code>": the code as a file name of the year folder,
  // kept only when the path names that same database again.
  std::map<int, QStringList> byYear;
  for (const QString& n : names) {
    const QString rest = n.mid(s.prefix.size());
    if (rest.size() < 6 || rest.at(4) != '_') continue;
    const int year = yearOfFolder(kFolder() + "/" + rest.left(4));
    const QString code = rest.mid(5);
    if (year == 0 || !isPlainFileName(code)) continue;
    const QString file = code + kCompanySuffix;
    if (placeOf(QDir(yearFolder(year)).filePath(file)).database == n) byYear[year] << file;
  }
  for (const auto& [year, files] : byYear)
    for (const QString& f : sorted(files)) *paths << QDir(yearFolder(year)).filePath(f);
  return true;
}

QStringList offeredYearFolders(QString* error) {
  QStringList folders = yearFolders();
  if (!server::isConfigured()) return folders;
  QStringList databases;
  if (!rootYearDatabases(&databases, error)) return folders;
  for (const QString& path : databases) {
    const QString folder = yearFolder(yearOf(path));
    if (!folders.contains(folder)) folders << folder;
  }
  // Four digits each: the order of the names is that of the years.
  folders.sort();
  return folders;
}

}  // namespace dx
