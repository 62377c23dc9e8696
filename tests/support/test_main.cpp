#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QString>
#include <gtest/gtest.h>

#include "common/ui/app_style.h"
#include "common/ui/qt_translation.h"

namespace {

QtMessageHandler previousHandler = nullptr;

// A statement run on a connection while a forward-only read on it still has
// rows to give makes the server's driver drop those rows, with no error but
// this warning: the loop over them then ends early and skips what it tests.
// Such a warning fails the test that caused it.
void failOnLostRows(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.contains(QLatin1String("Query results lost")))
    ADD_FAILURE() << "A read lost its rows to another statement on the same connection: " << text.toStdString();
  if (previousHandler) previousHandler(type, context, text);
}

// The screen of the tests: an office desktop of 1920 x 1080 at 96 dots per
// inch, window frames included, whatever machine runs them.
QByteArray offscreenPlatform() {
  static QTemporaryDir dir;
  const QString path = dir.filePath("screen.json");
  QFile f(path);
  if (!dir.isValid() || !f.open(QIODevice::WriteOnly)) return "offscreen";
  f.write(R"({"windowFrameMargins": true, "screens": [{"name": "dx", "x": 0, "y": 0, "width": 1920,
              "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  return "offscreen:configfile=" + path.toLocal8Bit();
}

}  // namespace

int main(int argc, char** argv) {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty() || platform == "offscreen") qputenv("QT_QPA_PLATFORM", offscreenPlatform());
  previousHandler = qInstallMessageHandler(failOnLostRows);
  QApplication app(argc, argv);
  // The program's look, and Qt's own dialogs in its language, as the program shows them.
  dx::installAppStyle();
  dx::installQtTranslation();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
