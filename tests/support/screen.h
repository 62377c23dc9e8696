#pragma once
// The screen the tests run on: an office desktop of 1920 x 1080 at 96 dots
// per inch, window frames included, whatever machine runs them; or, for a
// test program started with DX_TEST_SCREEN=<width>x<height>, a screen of
// that size (a laptop's 1366x768), and with DX_TEST_SCREEN=<width>x<height>@<dpi>
// of that density too (a laptop's screen of three times the dots,
// 4098x2304@288).
#include <QByteArray>
#include <QSize>
#include <QString>

namespace dxtest {

// The size of the screen of this run.
QSize testScreenSize();
// Its dots per inch (96 unless DX_TEST_SCREEN names others).
int testScreenDpi();
// The platform the test program runs on: the offscreen screen of
// testScreenSize().
QByteArray offscreenPlatform();

// Runs the tests `filter` (a GoogleTest filter) in this test program started
// again on a screen of `size` at `dpi` dots per inch (which Qt scales to
// 96 unless `scaled` is false), on the same engine.  True when they all
// passed; `output` gets what the program wrote.
bool runOnScreen(QSize size, const QString& filter, QString* output, int dpi = 96, bool scaled = true);

}  // namespace dxtest
