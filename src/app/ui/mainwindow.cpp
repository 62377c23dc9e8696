#include "app/ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <vector>

#include "app/core/menu.h"
#include "app/core/menu_setting.h"
#include "common/core/messages.h"
#include "common/core/session.h"

namespace dx::app {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName("MDIForm1");
  setWindowTitle(kAppTitle);
  auto* workspace = new QWidget;
  workspace->setAutoFillBackground(true);
  QPalette p = workspace->palette();
  p.setColor(QPalette::Window, QColor(0xAB, 0xAB, 0xAB));  // application workspace colour
  workspace->setPalette(p);
  setCentralWidget(workspace);
  build();
  resize(1024, 720);
}

void MainWindow::build() {
  std::vector<QMenu*> stack;  // the open submenu at each depth
  for (const MenuEntry& e : menuEntries()) {
    const QString caption = QString::fromLatin1(e.caption);
    stack.resize(e.depth);
    QWidget* parentMenu = e.depth == 0 ? static_cast<QWidget*>(menuBar()) : stack.back();
    if (e.kind == MenuKind::Submenu) {
      QMenu* m = e.depth == 0 ? menuBar()->addMenu(caption) : stack.back()->addMenu(caption);
      m->setObjectName(e.control);
      m->menuAction()->setObjectName(e.control);
      menus_.insert(e.control, m);
      // Another station may have changed the company's menu setting since
      // the menu was last shown: read again as a menu of the bar opens.
      if (e.depth == 0) connect(m, &QMenu::aboutToShow, this, [this] { readMenuSettingAgain(); });
      items_.insert(e.control, m->menuAction());
      stack.push_back(m);
      continue;
    }
    auto* a = new QAction(caption, parentMenu);
    a->setObjectName(e.control);
    const MenuEntry* entry = &e;
    connect(a, &QAction::triggered, this, [entry] { dispatch(*entry); });
    if (e.depth == 0) menuBar()->addAction(a);
    else stack.back()->addAction(a);
    items_.insert(e.control, a);
  }
  refreshAvailability();
}

void MainWindow::refreshAvailability() {
  // The session's company as it is now (another one after a change of
  // company): its setting, off where it cannot be read.
  showHidden_ = sessionShowsHiddenMenu();
  showMenu();
}

bool MainWindow::readMenuSetting() {
  // Read again, a setting that cannot be read (the server out of reach)
  // leaves the menu as it shows; the window the user opens next tells the
  // failure.
  QSqlError error;
  const bool on = sessionShowsHiddenMenu(&error);
  if (error.isValid() || on == showHidden_) return false;
  showHidden_ = on;
  return true;
}

void MainWindow::readMenuSettingAgain() {
  if (readMenuSetting()) showMenu();
}

void MainWindow::showMenu() {
  // A hidden submenu is hidden and disabled; under the company's setting it
  // shows with its items, each enabled as any other item is.
  for (const MenuEntry& e : menuEntries()) {
    QAction* a = items_.value(e.control);
    if (!a) continue;
    a->setText(shownCaption(e, showHidden_));
    a->setVisible(isShown(e, showHidden_));
    a->setEnabled(isChoosable(e, showHidden_));
  }
}

void MainWindow::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  // The company's menu setting is read again whenever the main window comes
  // to the front: another station may have changed it meanwhile.
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) readMenuSettingAgain();
}

void MainWindow::closeEvent(QCloseEvent* e) {
  // The windows of the session close first; a kept one keeps the program.
  if (!prepareSessionChange()) {
    e->ignore();
    return;
  }
  QMainWindow::closeEvent(e);
  if (e->isAccepted()) QTimer::singleShot(0, qApp, [] { QApplication::quit(); });
}

void MainWindow::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (shownOnce_) return;
  shownOnce_ = true;
  // As soon as the main window is up, the company window follows.
  QTimer::singleShot(0, this, [] { dispatch("frmFirma"); });
}

}  // namespace dx::app
