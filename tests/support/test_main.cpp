#include <QApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/ui/app_style.h"
#include "common/ui/blank_typing.h"
#include "common/ui/qt_translation.h"
#include "screen.h"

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

}  // namespace

int main(int argc, char** argv) {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty() || platform == "offscreen") qputenv("QT_QPA_PLATFORM", dxtest::offscreenPlatform());
  previousHandler = qInstallMessageHandler(failOnLostRows);
  // What Qt keeps in the user's settings (its dialogs' memory) goes into a
  // folder of this test program's own: programs running side by side never
  // write the user's files, nor each other's, and a test that checks they
  // stay untouched sees only its own program.
  QTemporaryDir userConfig(QDir::tempPath() + "/dx-config-XXXXXX");
  if (userConfig.isValid()) qputenv("XDG_CONFIG_HOME", QFile::encodeName(userConfig.path()));
  QApplication app(argc, argv);
  // The program's look, and Qt's own dialogs in its language, as the program shows them.
  dx::installAppStyle();
  dx::installQtTranslation();
  dx::installBlankTyping();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
