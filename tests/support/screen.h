#pragma once
// The screen the tests run on: an office desktop of 1920 x 1080 at 96 dots
// per inch, window frames included, whatever machine runs them; or, for a
// test program started with DX_TEST_SCREEN=<width>x<height>, a screen of
// that size (a laptop's 1366x768).
#include <QByteArray>
#include <QSize>
#include <QString>

namespace dxtest {

// The size of the screen of this run.
QSize testScreenSize();
// The platform the test program runs on: the offscreen screen of
// testScreenSize().
QByteArray offscreenPlatform();

// Runs the tests `filter` (a GoogleTest filter) in this test program started
// again on a screen of `size`, on the same engine.  True when they all
// passed; `output` gets what the program wrote.
bool runOnScreen(QSize size, const QString& filter, QString* output);

}  // namespace dxtest
