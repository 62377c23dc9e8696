#include "common/ui/doc/lines_grid.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>

#include "common/core/doc/lines_model.h"
#include "common/ui/codelist/list_layout.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/grid_header.h"

namespace dx::doc {

namespace lines_grid_detail {

// Hands the line of a double-clicked row to the window.
class PickFilter : public QObject {
 public:
  PickFilter(QTableView* view, LinesModel* model, std::function<void(int)> picked)
      : QObject(view), view_(view), model_(model), picked_(std::move(picked)) {
    view->viewport()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    // The type first: the viewport also sends its last events while the
    // view is being destroyed, when the view is no longer one to ask.
    if (e->type() == QEvent::MouseButtonDblClick && watched == view_->viewport() &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
      const int line = model_->lineAt(view_->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint()));
      if (line >= 0) picked_(line);
    }
    return false;
  }

 private:
  QTableView* view_;
  LinesModel* model_;
  std::function<void(int)> picked_;
};

}  // namespace lines_grid_detail

void setUpLinesGrid(QTableView* view, LinesModel* model, std::function<void(int line)> picked) {
  // Its header's sections, the same captions at every opening, are kept painted.
  useGridHeader(view);
  codelist::setUpListGrid(view, model);
  view->horizontalHeader()->setHighlightSections(false);
  std::vector<int> widths;
  for (const auto& c : model->columns()) widths.push_back(c.widthTw);
  setColumnWidthsTw(view, widths);
  if (picked) new lines_grid_detail::PickFilter(view, model, std::move(picked));
}

}  // namespace dx::doc
