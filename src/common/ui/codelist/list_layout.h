#pragma once
// The layout of a list window: its grid at the left, as wide as the window
// leaves beside the panel of options and buttons at the right, and the
// panel at least `panelWidthTw` twips wide (scaled as the windows are) and
// as wide as it needs.  The window is never narrower than the grid's least
// width beside the panel, so that a grid whose columns grow (a list filled
// with longer values) makes the window wider instead of running under the
// panel.  The grid's height is the window's business (fitListGrid).
//
//   auto* l = new ListLayout(this, grid_, panel_, 1900);
//
// Its grid, `listGrid`: whole rows picked one at a time, nothing edited in
// place, rows of one height without a row header, the columns as wide as
// the list gives them (without its columns: as the model's texts ask).
//
//   grid_ = listGrid(this, "DBGrid1", model_, def_.columns);
#include <QLayout>
#include <vector>

#include "common/core/codelist/definition.h"

class QAbstractItemModel;
class QTableView;
class QWidget;
class QWidgetItem;

namespace dx::codelist {

class ListLayout : public QLayout {
 public:
  ListLayout(QWidget* window, QWidget* grid, QWidget* panel, int panelWidthTw);
  ~ListLayout() override;

  // The panel's width in the window as it stands.
  int panelWidth() const;

  void addItem(QLayoutItem*) override {}
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& r) override;

 private:
  QWidgetItem* grid_;
  QWidgetItem* panel_;
  int panelWidthTw_;
};

// Gives the grid `grid` listGrid's form with `model` (the document lines'
// grid has it too).
void setUpListGrid(QTableView* grid, QAbstractItemModel* model);
QTableView* listGrid(QWidget* window, const QString& name, QAbstractItemModel* model);
QTableView* listGrid(QWidget* window, const QString& name, QAbstractItemModel* model,
                     const std::vector<ListColumn>& columns);

}  // namespace dx::codelist
