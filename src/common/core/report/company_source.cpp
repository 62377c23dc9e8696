#include "common/core/report/company_source.h"

#include <QHash>

namespace dx::report {

namespace {

QHash<QString, CompanySource>& sources() {
  static QHash<QString, CompanySource> s;
  return s;
}

// The folder under the drive of a template's path: "j:\Plata\crPDDMP.rpt"
// gives "plata".
QString folderOf(const QString& legacyPath) {
  QString p = legacyPath.trimmed();
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  if (!parts.isEmpty() && parts.front().endsWith(QLatin1Char(':'))) parts.removeFirst();
  if (parts.size() < 2) return {};
  return parts.at(parts.size() - 2).toLower();
}

}  // namespace

CompanySourceRegistration::CompanySourceRegistration(std::initializer_list<const char*> folders,
                                                     CompanySource source) {
  for (const char* f : folders) sources().insert(QString::fromLatin1(f).toLower(), source);
}

CompanySource companySourceOf(const QString& legacyTemplatePath) {
  return sources().value(folderOf(legacyTemplatePath), nullptr);
}

}  // namespace dx::report
