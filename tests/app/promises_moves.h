#pragma once
// The registry's case of a window that moves goods from one store to
// another line by line (promises.h), for the areas whose windows share the
// frame of such moves (materials/ui/move_window.h): a move kNumber "00001/13"
// of one line from store 1 into store `receiving`, its two rows of kinds
// `giving` and `taking` under journal kind `vidNalog`, opened by its stores
// and number as the user leaves each box, and a second line of article
// `article` typed up to its quantity; another station adds a line of its
// own; the user types a quantity of 3 and saves the line (promises_materials.cpp).
#include <QString>

#include "promises.h"

namespace dxtest::promises {

Case moveLineCase(const char* window, int giving, int receiving, int taking, const char* vidNalog,
                  const QString& article = "123456789012345");

}  // namespace dxtest::promises
