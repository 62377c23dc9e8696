#pragma once
// With DX_SHOT naming a folder: a window as shown (<name>.png) and each
// report run so far as a PDF (<name>-<i>.pdf), to look at.  Nothing without
// the variable.
//
//   dxtest::shoot(w, "proizvodstvo", runs);
#include <QString>
#include <vector>

#include "common/core/report/launch.h"

class QWidget;

namespace dxtest {

void shoot(QWidget* w, const QString& name, const std::vector<dx::report::ReportRun>& runs = {});

}  // namespace dxtest
