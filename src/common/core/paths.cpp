#include "common/core/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace dx {

QString dataRoot() {
  const QByteArray env = qgetenv("DUMARIX_ROOT");
  if (!env.isEmpty()) return QDir::cleanPath(QString::fromLocal8Bit(env));
  QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (home.isEmpty()) home = QDir::homePath() + "/.local/share";
  return QDir::cleanPath(home + "/dumarix");
}

QString dataRootProblem() {
  const QString env = QString::fromLocal8Bit(qgetenv("DUMARIX_ROOT"));
  if (env.isEmpty() || QDir::isAbsolutePath(env)) return {};
  return QString(kMsgRelativeRoot).arg(env);
}

QString kFolder() { return dataRoot() + "/K"; }
QString jFolder() { return dataRoot() + "/J"; }
QString localFolder() { return dataRoot() + "/C/Tervik"; }
QString printsFolder() { return dataRoot() + "/PDF"; }
QString yearFolder(int year) { return kFolder() + "/" + QString::number(year); }
QString rightsDbPath() { return kFolder() + "/Pristap.db"; }
QString naslovDbPath() { return localFolder() + "/Naslov.db"; }
QString vevezaDbPath() { return localFolder() + "/Veveza.db"; }
bool isOneName(const QString& name) {
  return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\') &&
         !name.contains(QChar(0));
}

QString companyDbPath(int year, const QString& company) {
  if (!isOneName(company)) return {};
  return yearFolder(year) + "/" + company + kCompanySuffix;
}

bool climbs(const QString& path) {
  QString p = path;
  p.replace('\\', '/');
  return p.split('/').contains(QStringLiteral(".."));
}

QStringList programDataFolders(const QString& programFolder) {
  QStringList folders;
  const auto add = [&folders](const QString& folder) {
    if (folder.isEmpty() || folders.contains(folder)) return;
    if (QFileInfo(folder + "/").isDir()) folders << folder;
  };
  if (!programFolder.isEmpty()) add(QDir::cleanPath(programFolder + "/../share/dumarix"));
  add(QStringLiteral(":"));
  const QString userData = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
  for (const QString& d : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    if (QDir::cleanPath(d) != userData) add(QDir::cleanPath(d + "/dumarix"));
  return folders;
}

QStringList programDataFolders() {
  return programDataFolders(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString());
}

QString programDataFile(const QString& relative) {
  for (const QString& folder : programDataFolders()) {
    const QString path = folder + "/" + relative;
    if (QFileInfo(path).isFile()) return path;
  }
  return {};
}

QString findNoCase(const QString& folder, const QString& name) {
  if (!isOneName(name)) return {};
  QDir dir(folder);
  if (dir.exists(name)) return dir.filePath(name);
  const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  for (const QString& e : entries)
    if (e.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(e);
  return dir.filePath(name);
}

QString mapLegacyPath(const QString& legacy) {
  QString p = legacy.trimmed();
  p.replace('\\', '/');
  static const QRegularExpression drive("^([A-Za-z]):/?");
  const auto m = drive.match(p);
  if (!m.hasMatch()) return legacy;
  const QChar letter = m.captured(1).at(0).toUpper();
  QString rest = p.mid(m.capturedLength());
  QString base;
  if (letter == 'K') base = kFolder();
  else if (letter == 'J') base = jFolder();
  else if (letter == 'C') base = dataRoot() + "/C";
  else if (letter == 'A') base = dataRoot() + "/A";
  else return legacy;
  QString cur = base;
  const QStringList parts = rest.split('/', Qt::SkipEmptyParts);
  for (const QString& part : parts) {
    if (part == "." || part == "..") continue;  // never climb out of the root
    cur = findNoCase(cur, part);
  }
  return cur;
}

bool isPlainFileName(const QString& c) {
  if (c.isEmpty() || c.size() > 120) return false;
  if (c == "." || c == "..") return false;
  static const QRegularExpression bad(R"([/\\:*?"<>|\x00-\x1f])");
  if (c.contains(bad)) return false;
  if (c.startsWith('.') || c.startsWith(' ') || c.endsWith(' ')) return false;
  return true;
}

bool isInside(const QString& folder, const QString& path) {
  const QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  const QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  return p.startsWith(f + "/");
}

QString companyCodeOf(const QString& companyPath) { return QFileInfo(companyPath).completeBaseName(); }
QString companyFileOf(const QString& companyPath) { return QFileInfo(companyPath).fileName(); }
namespace {
QString cleanAbsolute(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }
}  // namespace

int yearOfFolder(const QString& folder) {
  if (folder.isEmpty()) return 0;
  const QFileInfo fi(cleanAbsolute(folder));
  // Folder names compare without regard to case.
  if (QDir::cleanPath(fi.absolutePath()).compare(cleanAbsolute(kFolder()), Qt::CaseInsensitive) != 0) return 0;
  const QString name = fi.fileName();
  if (name.size() != 4) return 0;
  for (const QChar c : name)
    if (c < '0' || c > '9') return 0;
  const int year = name.toInt();
  return year >= 1000 ? year : 0;
}

QStringList yearFolders() {
  const QDir k(kFolder());
  QStringList folders;
  for (const QString& name : k.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
    if (yearOfFolder(k.filePath(name)) != 0) folders << k.filePath(name);
  return folders;
}

int yearOf(const QString& companyPath) {
  if (companyPath.isEmpty()) return 0;
  return yearOfFolder(QFileInfo(cleanAbsolute(companyPath)).absolutePath());
}

}  // namespace dx
