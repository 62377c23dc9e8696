#pragma once
// One failed test of a save: its message, the title of its box and the box
// it names.  A window shows each in its own box, in order, and puts the
// focus where the last one points.
#include <QString>

namespace dx {

struct BoxRefusal {
  QString text;
  QString title;
  QString box;
  bool operator==(const BoxRefusal&) const = default;
};

}  // namespace dx
