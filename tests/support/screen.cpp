#include "screen.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace dxtest {

namespace {

// DX_TEST_SCREEN as <width>x<height>[@<dpi>].
QRegularExpressionMatch screenSetting() {
  return QRegularExpression("^(\\d+)x(\\d+)(?:@(\\d+))?$").match(QString::fromLocal8Bit(qgetenv("DX_TEST_SCREEN")));
}

}  // namespace

QSize testScreenSize() {
  static const QSize size = [] {
    const QRegularExpressionMatch m = screenSetting();
    return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize(1920, 1080);
  }();
  return size;
}

int testScreenDpi() {
  static const int dpi = [] {
    const QRegularExpressionMatch m = screenSetting();
    return m.hasMatch() && !m.captured(3).isEmpty() ? m.captured(3).toInt() : 96;
  }();
  return dpi;
}

QByteArray offscreenPlatform() {
  static QTemporaryDir dir;
  const QString path = dir.filePath("screen.json");
  QFile f(path);
  if (!dir.isValid() || !f.open(QIODevice::WriteOnly)) return "offscreen";
  const QSize s = testScreenSize();
  f.write(QString(R"({"windowFrameMargins": true, "screens": [{"name": "dx", "x": 0, "y": 0, "width": %1,
              "height": %2, "logicalDpi": %3, "logicalBaseDpi": 96, "dpr": 1}]})")
              .arg(s.width())
              .arg(s.height())
              .arg(testScreenDpi())
              .toUtf8());
  return "offscreen:configfile=" + path.toLocal8Bit();
}

bool runOnScreen(QSize size, const QString& filter, QString* output, int dpi, bool scaled) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DX_TEST_SCREEN", QString("%1x%2@%3").arg(size.width()).arg(size.height()).arg(dpi));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  // Unscaled, the program sees the screen's own dots, as on a desktop that
  // reports its density without scaling.
  if (!scaled) env.insert("QT_ENABLE_HIGHDPI_SCALING", "0");
  else env.remove("QT_ENABLE_HIGHDPI_SCALING");
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + filter});
  const bool finished = p.waitForFinished(10 * 60 * 1000);
  QString text = QString::fromLocal8Bit(p.readAll());
  if (!finished) {
    p.kill();
    p.waitForFinished();
    text += "\n(the test program did not finish)";
  }
  if (output) *output = text;
  // A filter that matched nothing passed nothing.
  const bool ran = !text.contains("0 tests from 0 test suites ran");
  return finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && ran;
}

}  // namespace dxtest
