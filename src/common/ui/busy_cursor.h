#pragma once
// The busy pointer (the hourglass) for as long as the object lives: a
// window's long step (opening a workbook, a take-over, a computation) holds
// one on the stack.
//
//   { BusyCursor busy; r = runTheStep(); }
//   msgBox(...);                          // the box after it, with the arrow
//   ResultOf<List> r = underBusyCursor([&] { return readList(db); });
#include <utility>

namespace dx {

class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// What `step` returns, computed under the busy pointer.
template <class Step>
auto underBusyCursor(Step&& step) {
  BusyCursor busy;
  return std::forward<Step>(step)();
}

}  // namespace dx
