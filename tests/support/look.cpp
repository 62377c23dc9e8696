#include "look.h"

#include <QPixmap>
#include <QWidget>

#include "common/ui/report/report_render.h"

namespace dxtest {

void shoot(QWidget* w, const QString& name, const std::vector<dx::report::ReportRun>& runs) {
  if (!qEnvironmentVariableIsSet("DX_SHOT")) return;
  const QString dir = qEnvironmentVariable("DX_SHOT");
  w->grab().save(dir + "/" + name + ".png");
  for (size_t i = 0; i < runs.size(); ++i)
    if (runs[i].report) dx::report::renderToPdf(*runs[i].report, dir + QString("/%1-%2.pdf").arg(name).arg(i));
}

}  // namespace dxtest
