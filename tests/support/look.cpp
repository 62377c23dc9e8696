#include "look.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QTableView>
#include <QWidget>

#include "common/ui/report/report_render.h"

namespace dxtest {

void shoot(QWidget* w, const QString& name, const std::vector<dx::report::ReportRun>& runs) {
  if (!qEnvironmentVariableIsSet("DX_SHOT")) return;
  const QString dir = qEnvironmentVariable("DX_SHOT");
  if (w) w->grab().save(dir + "/" + name + ".png");
  for (size_t i = 0; i < runs.size(); ++i)
    if (runs[i].report) dx::report::renderToPdf(*runs[i].report, dir + QString("/%1-%2.pdf").arg(name).arg(i));
}

void expectTotalsUnderColumns(QWidget* w, QTableView* grid, const std::vector<std::pair<const char*, int>>& totals,
                              const char* caption) {
  // The row places its totals once the layout has settled.
  QCoreApplication::processEvents();
  const QHeaderView* header = grid->horizontalHeader();
  int first = -1;
  for (const auto& [name, column] : totals) {
    auto* l = w->findChild<QLabel*>(name);
    ASSERT_NE(l, nullptr) << name;
    const int left = grid->viewport()->mapTo(w, QPoint(header->sectionViewportPosition(column), 0)).x();
    const int right = left + header->sectionSize(column);
    const int viewLeft = grid->viewport()->mapTo(w, QPoint(0, 0)).x();
    const bool inSight = left >= viewLeft && right <= viewLeft + grid->viewport()->width();
    EXPECT_EQ(l->isVisible(), inSight) << name;
    if (!l->isVisible()) continue;
    EXPECT_EQ(l->mapTo(w, QPoint(l->width(), 0)).x(), right) << name;
    const int x = l->mapTo(w, QPoint(0, 0)).x();
    if (first < 0 || x < first) first = x;
  }
  ASSERT_GE(first, 0) << "no total in sight";
  auto* c = w->findChild<QLabel*>(caption);
  ASSERT_NE(c, nullptr) << caption;
  EXPECT_TRUE(c->isVisible());
  EXPECT_LE(c->mapTo(w, QPoint(c->width(), 0)).x(), first);
}

}  // namespace dxtest
