#include "app/application.h"

#include <QApplication>
#include <QMainWindow>

#include "common/messages.h"
#include "common/report/templates.h"
#include "common/schema.h"

namespace dx::app {

int run(QApplication& app) {
  app.setApplicationName("Dumarix");
  QString error;
  if (!schema::ensureLocalDatabases(&error)) {
    msgBox(error, MsgIcon::Critical);
    return 1;
  }
  report::installTemplates();
  QMainWindow w;
  w.setWindowTitle(kAppTitle);
  w.resize(1024, 700);
  w.show();
  return app.exec();
}

}  // namespace dx::app
