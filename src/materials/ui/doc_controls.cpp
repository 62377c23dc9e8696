#include "materials/ui/doc_controls.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "common/core/cyrillic.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "materials/ui/form_kit.h"

namespace dx::materials::controls {

int place(QWidget* parent, QGridLayout* grid, std::span<const Control> table, int firstRow, Controls& into) {
  int last = firstRow - 1;
  for (const Control& c : table) {
    QWidget* w = nullptr;
    switch (c.kind) {
      case Kind::Box:
      case Kind::NameBox: {
        QLineEdit* e = kit::box(parent, c.name, c.text, c.kind == Kind::NameBox);
        e->setReadOnly(c.flags & ReadOnly);
        into.boxes[c.name] = e;
        w = e;
        break;
      }
      case Kind::Label: {
        QLabel* l = kit::label(parent, c.name, c.text);
        into.labels[c.name] = l;
        w = l;
        break;
      }
      case Kind::Button: {
        // A button of a sign ("...", "+") beside a box is as narrow as its
        // sign, not as wide as a button of words.
        const bool sign =
            std::none_of(c.text, c.text + std::strlen(c.text), [](char ch) { return std::isalpha(uchar(ch)); });
        QPushButton* b = sign ? cyr::signButton(parent, c.name, c.text) : kit::button(parent, c.name, c.text);
        if (c.tip) b->setToolTip(cyr::toDisplay(c.tip));
        into.buttons[c.name] = b;
        w = b;
        break;
      }
      case Kind::Check: {
        auto* b = new QCheckBox(parent);
        b->setObjectName(c.name);
        cyr::setCaption(b, c.text);
        into.checks[c.name] = b;
        w = b;
        break;
      }
    }
    if (c.flags & Disabled) w->setEnabled(false);
    grid->addWidget(w, firstRow + c.row, c.col, c.rowSpan, c.colSpan);
    if (c.flags & Hidden) w->setVisible(false);
    last = std::max(last, firstRow + c.row + c.rowSpan - 1);
  }
  return last + 1;
}

}  // namespace dx::materials::controls
