#pragma once
class QApplication;
namespace dx::app {
class MainWindow;
// Registers the windows of the shell and connects the menu dispatch to the
// window registry and the main window.
void installShell(MainWindow* main);
// Prepares the data root and the local databases, shows the main window and
// runs the event loop.
int run(QApplication& app);
}  // namespace dx::app
