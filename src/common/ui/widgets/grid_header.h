#pragma once
// The column header of a grid whose sections, painted once, are kept as
// painted: a section shown again at the same size, with the same caption,
// state, palette, font and style (the same columns after the grid is
// filled again, the next window of the same grid) is copied from the
// image painted the first time, pixel for pixel the same.  Sections whose
// caption is wider than they are (the style's text then reaches over the
// neighbouring sections), sections the model gives an icon, a font or
// colours of their own, and headers under a style sheet or painted
// elsewhere than into a plain image of the screen's resolution, are
// painted by the style each time.  So the size of a
// section's contents: measured once for a caption in a font and style, it
// is taken again for the same caption (the grid filled anew measures its
// header again), unless the model gives the section a size, a font or an
// icon of its own or a style sheet applies.
//
//   auto* grid = new QTableView(parent);
//   useGridHeader(grid);       // before the model and the column widths
//   grid->setModel(model);
#include <QHeaderView>

class QTableView;

namespace dx {

class GridHeader : public QHeaderView {
  Q_OBJECT
 public:
  explicit GridHeader(Qt::Orientation orientation, QWidget* parent = nullptr);

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  QSize sectionSizeFromContents(int logicalIndex) const override;

 private:
  // Draws the section from the kept image (painting it the first time);
  // false when the section is not one to keep: the caller paints it.
  bool paintKept(QPainter* painter, const QRect& rect, int logicalIndex) const;
};

// Gives `grid` a GridHeader across, clickable and highlighting its sections
// as the grid's own header does.
void useGridHeader(QTableView* grid);

}  // namespace dx
