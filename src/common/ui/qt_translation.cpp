#include "common/ui/qt_translation.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTranslator>

#include "common/core/paths.h"

namespace dx {

const QTranslator* installQtTranslation() {
  static QTranslator* installed = [] {
    auto* t = new QTranslator(QCoreApplication::instance());
    const QString qm = programDataFile(QStringLiteral("i18n/qt_mk.qm"));
    if (qm.isEmpty() || !t->load(qm) || !QCoreApplication::installTranslator(t)) {
      delete t;
      return static_cast<QTranslator*>(nullptr);
    }
    return t;
  }();
  return installed;
}

void keepQtDialogMemoryUnderDataRoot() {
  // Qt's dialogs read and write the settings of the organisation
  // "QtProject" in the user's scope; on this system both formats are files.
  for (QSettings::Format f : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(f, QSettings::UserScope, localFolder());
}

}  // namespace dx
