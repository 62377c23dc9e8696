#pragma once
// What the ageing window and the open items by unit build alike: the
// account check made when the focus reaches the start date, the period's
// check before a computation, the grand totals under their columns.
#include <QString>
#include <utility>
#include <vector>

#include "common/ui/totals_row.h"

class QLabel;
class QLineEdit;
class QTableView;
class QWidget;

namespace dx::openitems {

// The account check on entering the start date: an empty account box, or
// an account the chart (when it holds any) does not know, opens the chart's
// list for the window's code `code`; a known one shows its name in `name`.
void kontoCheckOnDate(QLineEdit* konto, QLabel* name, int code, QWidget* window);

// A read-only box of a grand total named `name`: "0", right-aligned, in the
// display font.
QLineEdit* totalBox(QWidget* parent, const char* name);

// The row of grand totals under a grid: common/ui/totals_row.h.
using dx::totalsUnderColumns;

}  // namespace dx::openitems
