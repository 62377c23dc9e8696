#pragma once
// The busy pointer over a computation, a read or a write the user waits
// for: set when made, put back when the scope ends, whichever way it ends.
//
//   {
//     BusyCursor busy;
//     ResultOf<Card> c = readCard(bazaFirma(), f);
//   }
#include <QApplication>

namespace dx {

struct BusyCursor {
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace dx
