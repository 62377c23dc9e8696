#include "common/ui/qt_translation.h"

#include <QCoreApplication>
#include <QTranslator>

namespace dx {

const QTranslator* installQtTranslation() {
  static QTranslator* installed = [] {
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QStringLiteral(":/i18n/qt_mk.qm")) || !QCoreApplication::installTranslator(t)) {
      delete t;
      return static_cast<QTranslator*>(nullptr);
    }
    return t;
  }();
  return installed;
}

}  // namespace dx
