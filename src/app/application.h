#pragma once
class QApplication;
namespace dx::app {
// Prepares the data root and the local databases, shows the main window and
// runs the event loop.
int run(QApplication& app);
}  // namespace dx::app
