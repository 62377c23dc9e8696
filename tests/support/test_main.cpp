#include <QApplication>
#include <QString>
#include <gtest/gtest.h>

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

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  previousHandler = qInstallMessageHandler(failOnLostRows);
  QApplication app(argc, argv);
  // Qt's own dialogs in the program's language, as the program shows them.
  dx::installQtTranslation();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
