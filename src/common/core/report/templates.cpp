#include "common/core/report/templates.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "common/core/paths.h"

namespace dx::report {

int installTemplates() {
  int n = 0;
  QDirIterator it(":/J", QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString res = it.next();
    const QString rel = res.mid(QString(":/J/").size());
    const QString target = jFolder() + "/" + rel;
    if (QFileInfo::exists(target)) continue;
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (QFile::copy(res, target)) {
      QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
      ++n;
    }
  }
  return n;
}

}  // namespace dx::report
