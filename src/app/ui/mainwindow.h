#pragma once
// The main window: the menu bar of every business area over an empty
// workspace.  Each item runs its dispatch entry.
#include <QMainWindow>
#include <QMap>

class QAction;
class QMenu;

namespace dx::app {

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);

  // The menu item by its control name (mnuNalKniz ...), or nullptr.
  QAction* item(const QString& control) const { return items_.value(control); }
  QMenu* submenu(const QString& control) const { return menus_.value(control); }
  // Shows the menu as the company's menu setting gives it
  // (app/core/menu_setting.h) and enables the items whose windows the
  // program has.  The setting is read again, and the menu shown anew when
  // it changed, whenever the main window comes to the front and as a menu
  // of its bar opens: a setting another station changed reaches this one.
  void refreshAvailability();
  // Whether the menu shows its hidden parts now.
  bool showsHiddenMenu() const { return showHidden_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  // Closing the main window ends the program, with every window over it.
  void closeEvent(QCloseEvent* e) override;

 private:
  void build();
  // Reads the session company's setting; whether it differs from the one
  // the menu shows (a setting that cannot be read leaves it as it is).
  bool readMenuSetting();
  void readMenuSettingAgain();
  void showMenu();
  QMap<QString, QAction*> items_;
  QMap<QString, QMenu*> menus_;
  bool shownOnce_ = false;
  bool showHidden_ = false;
};

}  // namespace dx::app
