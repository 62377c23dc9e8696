#include "common/ui/totals_row.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <algorithm>

namespace dx {

namespace {

class TotalsRow : public QWidget {
 public:
  TotalsRow(QTableView* grid, QLabel* caption, std::vector<std::pair<int, QWidget*>> boxes)
      : QWidget(grid->parentWidget()), grid_(grid), caption_(caption), boxes_(std::move(boxes)) {
    setObjectName("dxTotalsRow");
    caption_->setParent(this);
    int h = caption_->sizeHint().height();
    for (auto& [column, box] : boxes_) {
      box->setParent(this);
      h = std::max(h, box->sizeHint().height());
    }
    setFixedHeight(h);
    QHeaderView* header = grid_->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, [this] { place(); });
    connect(header, &QHeaderView::sectionCountChanged, this, [this] { place(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { place(); });
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { place(); });
    grid_->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == grid_ && (e->type() == QEvent::Resize || e->type() == QEvent::Move || e->type() == QEvent::Show))
      place();
    return false;
  }

 protected:
  void resizeEvent(QResizeEvent*) override { place(); }
  void showEvent(QShowEvent*) override {
    place();
    // Once the window's first fitting has sized the boxes.
    QTimer::singleShot(0, this, [this] { place(); });
  }

 private:
  void place() {
    if (!grid_) return;
    const QHeaderView* header = grid_->horizontalHeader();
    const QWidget* viewport = grid_->viewport();
    // The grid's visible span in this row's coordinates.
    const int left = mapFrom(window(), viewport->mapTo(window(), QPoint(0, 0))).x();
    const int right = left + viewport->width();
    int first = -1;
    for (auto& [column, box] : boxes_) {
      const int end = left + header->sectionViewportPosition(column) + header->sectionSize(column);
      const int width = std::max(header->sectionSize(column), box->minimumWidth());
      const int x = end - width;
      const bool inSight = !header->isSectionHidden(column) && x >= left && end <= right;
      box->setVisible(inSight);
      if (!inSight) continue;
      box->setGeometry(x, 0, width, height());
      if (first < 0 || x < first) first = x;
    }
    caption_->setVisible(first >= 0);
    if (first >= 0) {
      const int w = caption_->sizeHint().width();
      caption_->setGeometry(std::max(0, first - w - 6), 0, w, height());
    }
  }

  QPointer<QTableView> grid_;
  QLabel* caption_;
  std::vector<std::pair<int, QWidget*>> boxes_;
};

}  // namespace

QWidget* totalsUnderColumns(QTableView* grid, QLabel* caption, const std::vector<std::pair<int, QWidget*>>& boxes) {
  return new TotalsRow(grid, caption, boxes);
}

}  // namespace dx
