#pragma once
// The main window's menu and the rights-gated dispatch of its items.
#include <QString>
#include <functional>
#include <span>

namespace dx::app {

enum class MenuKind { Submenu, Rights, CompanyOnly, Unconditional, External, Exit, NoAction };
enum class RightsTest { None, Zero, Below2, Below4 };
enum class MenuStatus { Normal, Hidden, InHidden, Unavailable };

struct MenuEntry {
  int depth;            // 0 on the menu bar
  const char* caption;  // as stored, with "&"
  const char* control;  // control name; for dispatch entries the entry's name
  MenuKind kind;
  const char* target;   // window name or program path
  const char* field;    // access column of the rights row
  RightsTest test;
  int refusal;          // key of the refusal text, 0 for none
  MenuStatus status;
};

std::span<const MenuEntry> menuEntries();
std::span<const MenuEntry> dispatchEntries();
const MenuEntry* findMenuEntry(const QString& control);      // menu items and dispatch entries
QString refusalText(int key);                                 // R1..R39

// True when `level` is refused by `test`.
bool refuses(RightsTest test, int level);

enum class Outcome { CompanyWindow, Refused, Shown, NotAvailable, Started, Exit, Nothing };

// What the dispatch needs of the program around it.
struct DispatchHost {
  std::function<bool(const QString& window)> showWindow;      // false when the window is not built
  std::function<bool(const QString& window)> windowAvailable; // whether showWindow can show it
  std::function<void(const QString& program)> startProgram;
  std::function<void()> exitProgram;
  // The company's menu setting changed (app/core/menu_setting.h): the main
  // window shows its menu anew.
  std::function<void()> refreshMenu;
};
void setDispatchHost(DispatchHost host);
const DispatchHost& dispatchHost();

// Shows a window by name through the host, without any test.
bool showWindow(const QString& window);

// Runs one menu item or dispatch entry.
Outcome dispatch(const MenuEntry& e);
Outcome dispatch(const QString& control);

// Whether the item can be chosen at all (hidden, unavailable, or its window
// not yet part of the program).  `showHidden`, the company's menu setting
// (app/core/menu_setting.h), makes hidden and unavailable items choosable
// when their window is built; a submenu is choosable when it is shown.
bool isChoosable(const MenuEntry& e, bool showHidden = false);
// Whether the entry itself is in sight (an item of a hidden submenu is
// hidden with its submenu): every entry but the hidden ones, and these too
// under the setting.
bool isShown(const MenuEntry& e, bool showHidden = false);
// The caption the entry shows: as stored, except that an entry the setting
// shows (a hidden submenu or item) whose access letter a sibling shown by
// default has already takes the first letter of its caption that none of
// its siblings has ("5. &Prevzemanje dokumenti" beside "&5. Sostojba vo
// magacin"), so that Alt and the letter reach every entry in sight.
QString shownCaption(const MenuEntry& e, bool showHidden = false);
// The access letter of a caption ("&5. ..." -> '5'), lower case; a null
// character without one.
QChar accessKey(const QString& caption);
// Tells the program that the menu setting changed (DispatchHost::refreshMenu).
void refreshMenu();

}  // namespace dx::app
