#pragma once
// The state table of a window: per state, which controls it enables,
// disables, shows and hides, and the exit button's caption.  The logic
// applies states and asks the table what a control is; the window shows it
// (common/ui/window_states_ui.h puts the table on the named controls).
//
// A state names only the controls it changes; the others keep what they
// have, so a window with two independent switches (an open journal or not,
// a line being entered or not) applies one state of each.  Controls are the
// windows' object names ("cmdSnimi"); the caption is the 7-bit text.
//
//   enum { Browse, Entry };
//   WindowStates states("cmdIzlez");
//   states.define(Browse, {.enable = {"cmdPrv", "cmdBrisi"}, .exitCaption = kCaptionIzlezi});
//   states.define(Entry, {.disable = {"cmdPrv", "cmdBrisi"}, .exitCaption = kCaptionOtkazi});
//   states.apply(Entry);
//   if (states.exitCaption() == kCaptionIzlezi) close(); else cancel();
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace dx {

// A control switched by a condition read when the state is applied.
struct ControlIf {
  QString control;
  std::function<bool()> on;
};

struct StateDef {
  QStringList enable;
  QStringList disable;
  std::vector<ControlIf> enableIf;  // enabled when the condition holds, else disabled
  QStringList show;
  QStringList hide;
  std::optional<QString> exitCaption;
  // States of one layer exclude each other: current(layer) is the last one
  // applied.  Independent switches of a window are different layers.
  int layer = 0;
};

// Where the table's changes go: the window's controls.
class ControlSink {
 public:
  virtual ~ControlSink() = default;
  virtual void setControlEnabled(const QString& control, bool enabled) = 0;
  virtual void setControlVisible(const QString& control, bool visible) = 0;
  virtual void setControlCaption(const QString& control, const QString& caption7) = 0;
};

class WindowStates {
 public:
  // `exitButton`: the control whose caption the states set.
  explicit WindowStates(QString exitButton = {});
  WindowStates(const WindowStates&) = delete;
  WindowStates& operator=(const WindowStates&) = delete;

  void define(int state, StateDef def);
  // Applies what the state names and makes it the current state of its
  // layer.  An unknown state changes nothing.
  void apply(int state);
  // Applies `states` in turn as one change: the window's controls get only
  // what the last of them leaves, and nothing where that is what they had
  // (a button one state enables and the next disables again is not
  // switched, nor painted, twice).  The table ends as after apply() of each.
  void apply(std::initializer_list<int> states);
  // The state last applied in `layer`; -1 when none was.
  int current(int layer = 0) const;
  bool is(int state) const;

  // Single switches outside the states (a button that a box enables).
  void setEnabled(const QString& control, bool enabled);
  void setVisible(const QString& control, bool visible);
  void setExitCaption(const QString& caption7);

  // What the controls are now.  A control the table never touched is
  // enabled and visible.
  bool isEnabled(const QString& control) const;
  bool isVisible(const QString& control) const;
  QString exitCaption() const { return exitCaption_; }
  const QString& exitButton() const { return exitButton_; }

  // Gives the table its window.  The sink gets at once what the table has
  // set so far, then every change.  The table owns it; a new one replaces it.
  void attach(std::unique_ptr<ControlSink> sink);

 private:
  std::map<int, StateDef> defs_;
  std::map<int, int> current_;  // layer -> state
  QString exitButton_;
  QString exitCaption_;
  QHash<QString, bool> enabled_;
  QHash<QString, bool> visible_;
  std::unique_ptr<ControlSink> sink_;
};

}  // namespace dx
