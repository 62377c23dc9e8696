#include "transfer/core/distribution_list.h"

#include <QDir>
#include <QFile>

#include "common/core/db/db_place.h"
#include "common/core/file_out.h"
#include "common/core/paths.h"

namespace dx::transfer {

QStringList distributionCompanies(const QString& yearFolder, QString* error) {
  QStringList out;
  for (const QString& f : companyDatabases(yearFolder, error)) {
    if (f.startsWith('_')) continue;
    if (f.startsWith(QLatin1String(kCompanionPrefix), Qt::CaseInsensitive)) continue;
    out << f;
  }
  return out;
}

QString companyListPath() { return QDir(mapLegacyPath(kListFolder)).filePath(kListFile); }

ResultOf<QString> writeCompanyList(const QString& yearFolder) {
  QString error;
  const QStringList names = distributionCompanies(yearFolder, &error);
  if (!error.isEmpty()) return Result::refused(error).shownAs(MsgIcon::Critical);
  QByteArray bytes;
  for (const QString& n : names) bytes += n.toUtf8() + "\r\n";
  return fileout::writeWhole(kListFolder, kListFile, bytes);
}

CompanyList readCompanyList(const QString& text, const QString& yearFolder) {
  CompanyList out;
  QStringList lines = text.split('\n');
  // A file ended by a line break has no line after it.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  QStringList paths;
  std::vector<ListedCompany> candidates;
  for (int i = 0; i < lines.size(); ++i) {
    const QString name = lines[i].trimmed();
    if (name.isEmpty() || name.startsWith('_')) continue;
    if (!isPlainFileName(name)) {
      out.leftOut.push_back({i + 1, name, kMsgListNotPlain});
      continue;
    }
    if (!name.endsWith(QLatin1String(kCompanySuffix), Qt::CaseInsensitive) ||
        name.startsWith(QLatin1String(kCompanionPrefix), Qt::CaseInsensitive)) {
      out.leftOut.push_back({i + 1, name, kMsgListNotCompany});
      continue;
    }
    const QString path = QDir(yearFolder).filePath(name);
    if (!isInside(yearFolder, path)) {
      out.leftOut.push_back({i + 1, name, kMsgListNotPlain});
      continue;
    }
    candidates.push_back({i + 1, name, path});
  }
  for (ListedCompany& c : candidates) {
    // A file in the folder that is no company database is told as such.
    QString missing;
    if (!databasesExist({c.path}, nullptr, &missing))
      out.leftOut.push_back({c.line, c.name, missing.isEmpty() ? kMsgListNotCompany : kMsgListMissing});
    else if (!isCompanyDatabase(c.path))
      out.leftOut.push_back({c.line, c.name, kMsgListNotCompany});
    else
      out.companies.push_back(std::move(c));
  }
  return out;
}

ResultOf<CompanyList> readCompanyListFile(const QString& path, const QString& yearFolder) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return Result::refused(QString::fromLatin1(kMsgListUnreadable).arg(QDir::toNativeSeparators(path)))
        .shownAs(MsgIcon::Critical);
  return ResultOf<CompanyList>::okWith(readCompanyList(QString::fromUtf8(f.readAll()), yearFolder));
}

}  // namespace dx::transfer
