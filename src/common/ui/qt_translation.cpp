#include "common/ui/qt_translation.h"

#include <QCoreApplication>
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

}  // namespace dx
