#pragma once
// With DX_SHOT naming a folder: a window as shown (<name>.png) and each
// report run so far as a PDF (<name>-<i>.pdf), to look at.  Nothing without
// the variable.
//
//   dxtest::shoot(w, "proizvodstvo", runs);
#include <QString>
#include <utility>
#include <vector>

#include "common/core/report/launch.h"

class QTableView;
class QWidget;

namespace dxtest {

void shoot(QWidget* w, const QString& name, const std::vector<dx::report::ReportRun>& runs = {});

// Each total of w (a label by name, with its grid column) stands under its
// column with its right edge on the column's, and the caption label just
// left of the first in sight; a total whose column is scrolled away is
// hidden.  Fails the test where one does not.
void expectTotalsUnderColumns(QWidget* w, QTableView* grid, const std::vector<std::pair<const char*, int>>& totals,
                              const char* caption = "lblVkupno");

}  // namespace dxtest
