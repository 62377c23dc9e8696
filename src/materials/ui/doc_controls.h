#pragma once
// The boxes, labels, buttons and check boxes of a stock-document window or
// review, described as a table: each control's kind, name, caption (or a
// box's tip), place in the window's grid and what it may not do.  One
// builder makes them all in the display font, so the windows of the stock
// documents look and behave alike and carry no build code of their own.
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <map>
#include <span>

namespace dx::materials::controls {

enum class Kind {
  Box,      // a box of codes, numbers and dates
  NameBox,  // a box of texts in the display font (names, notes)
  Label,
  Button,
  Check,
};

enum Flag : unsigned {
  None = 0,
  ReadOnly = 1,  // shown, never typed into
  Hidden = 2,    // kept for the window's work, never shown
  Disabled = 4,
};

struct Control {
  Kind kind;
  const char* name;
  const char* text = "";  // a caption; a box's tip
  int row = 0;            // counted from the first row of its table
  int col = 0;
  int rowSpan = 1;
  int colSpan = 1;
  unsigned flags = None;
  const char* tip = nullptr;  // a button's tip
};

// The controls made, by name.
struct Controls {
  std::map<QString, QLineEdit*> boxes;
  std::map<QString, QLabel*> labels;
  std::map<QString, QPushButton*> buttons;
  std::map<QString, QCheckBox*> checks;

  QLineEdit* box(const char* name) const { return boxes.at(name); }
  QLabel* label(const char* name) const { return labels.at(name); }
  QPushButton* button(const char* name) const { return buttons.at(name); }
  QCheckBox* check(const char* name) const { return checks.at(name); }
};

// Makes the controls of `table` as children of `parent`, places them in
// `grid` with the table's first row at `firstRow`, and adds them to `into`.
// Returns the grid row after the table's last.
int place(QWidget* parent, QGridLayout* grid, std::span<const Control> table, int firstRow, Controls& into);

}  // namespace dx::materials::controls

// The names a window's tables of controls are written in:
//   using namespace materials::table;
namespace dx::materials::table {
using controls::Control;
using enum controls::Kind;
using controls::Disabled;
using controls::Hidden;
using controls::ReadOnly;
}  // namespace dx::materials::table
