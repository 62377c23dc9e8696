#include "common/core/report/templates.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "common/core/paths.h"

namespace dx::report {

int installTemplates() {
  int n = 0;
  // The first folder that holds a template gives its copy.
  for (const QString& folder : programDataFolders()) {
    const QString source = folder + "/J";
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString from = it.next();
      const QString target = jFolder() + "/" + from.mid(source.size() + 1);
      if (QFileInfo::exists(target)) continue;
      QDir().mkpath(QFileInfo(target).absolutePath());
      if (QFile::copy(from, target)) {
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        ++n;
      }
    }
  }
  return n;
}

}  // namespace dx::report
