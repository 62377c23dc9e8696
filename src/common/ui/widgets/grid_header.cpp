#include "common/ui/widgets/grid_header.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeaderV2>
#include <QTableView>

#include "common/ui/paint_target.h"

namespace dx {

namespace {

// What the style paints a section from.
struct SectionKey {
  const QStyle* style = nullptr;
  qint64 palette = 0;
  QFont font;        // the painter's
  QFont headerFont;  // the header's, which its texts are measured in
  QSize size;
  QImage::Format format = QImage::Format_Invalid;
  int dpiX = 0, dpiY = 0;
  int hints = 0;
  int direction = 0;
  int state = 0;
  int section = 0;
  int position = 0, selectedPosition = 0, sortIndicator = 0, orientation = 0;
  int textAlignment = 0, iconAlignment = 0, elide = 0;
  bool dragTarget = false;
  QString text;

  bool operator==(const SectionKey& o) const {
    return style == o.style && palette == o.palette && size == o.size && format == o.format && dpiX == o.dpiX &&
           dpiY == o.dpiY && hints == o.hints && direction == o.direction && state == o.state &&
           section == o.section && position == o.position && selectedPosition == o.selectedPosition &&
           sortIndicator == o.sortIndicator && orientation == o.orientation && textAlignment == o.textAlignment &&
           iconAlignment == o.iconAlignment && elide == o.elide && dragTarget == o.dragTarget && text == o.text &&
           font == o.font && headerFont == o.headerFont;
  }
};

size_t qHash(const SectionKey& k, size_t seed = 0) {
  return qHashMulti(seed, k.text, k.size.width(), k.size.height(), k.state, k.section, k.position, k.palette);
}

// Sections kept painted; beyond this the store starts afresh.
constexpr qsizetype kKeptSections = 512;

QHash<SectionKey, QImage>& keptSections() {
  static QHash<SectionKey, QImage> kept;
  return kept;
}

// What the style measures a section's contents from.
struct SizeKey {
  const QStyle* style = nullptr;
  QFont font;
  QString text;
  int orientation = 0;
  bool sortIndicator = false;
  int dpiX = 0, dpiY = 0;

  bool operator==(const SizeKey& o) const {
    return style == o.style && orientation == o.orientation && sortIndicator == o.sortIndicator && dpiX == o.dpiX &&
           dpiY == o.dpiY && text == o.text && font == o.font;
  }
};

size_t qHash(const SizeKey& k, size_t seed = 0) { return qHashMulti(seed, k.text, k.orientation, k.font.pointSizeF()); }

QHash<SizeKey, QSize>& keptSizes() {
  static QHash<SizeKey, QSize> kept;
  return kept;
}

}  // namespace

QSize GridHeader::sectionSizeFromContents(int logicalIndex) const {
  const QAbstractItemModel* m = model();
  if (!m || logicalIndex < 0 || testAttribute(Qt::WA_StyleSheetTarget))
    return QHeaderView::sectionSizeFromContents(logicalIndex);
  for (int role : {Qt::SizeHintRole, Qt::FontRole, Qt::DecorationRole})
    if (m->headerData(logicalIndex, orientation(), role).isValid())
      return QHeaderView::sectionSizeFromContents(logicalIndex);
  // The polish a measure makes first, before the font and style are read.
  ensurePolished();
  SizeKey k;
  k.style = style();
  k.font = font();
  k.text = m->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
  k.orientation = static_cast<int>(orientation());
  k.sortIndicator = isSortIndicatorShown();
  k.dpiX = logicalDpiX();
  k.dpiY = logicalDpiY();
  QHash<SizeKey, QSize>& kept = keptSizes();
  auto it = kept.constFind(k);
  if (it != kept.constEnd()) return *it;
  const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
  if (kept.size() >= kKeptSections) kept.clear();
  kept.insert(k, size);
  return size;
}

GridHeader::GridHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  if (!rect.isValid()) return;
  if (!paintKept(painter, rect, logicalIndex)) QHeaderView::paintSection(painter, rect, logicalIndex);
}

bool GridHeader::paintKept(QPainter* painter, const QRect& rect, int logicalIndex) const {
  const QAbstractItemModel* m = model();
  if (!m || testAttribute(Qt::WA_StyleSheetTarget)) return false;
  // Only into an image of the raster engine, without scaling, at whole pixels.
  const QImage* targetImage = plainPaintTarget(painter);
  if (!targetImage) return false;
  // A section of the model's own look is the style's each time.
  for (int role : {Qt::DecorationRole, Qt::FontRole, Qt::BackgroundRole, Qt::ForegroundRole})
    if (m->headerData(logicalIndex, orientation(), role).isValid()) return false;
  // Under the section: the header's plain background.
  const QWidget* ground = viewport();
  if (!ground->autoFillBackground()) return false;
  const QBrush& groundBrush = ground->palette().brush(ground->backgroundRole());
  if (groundBrush.style() != Qt::SolidPattern || groundBrush.color().alpha() != 255) return false;

  // The section's option as QHeaderView::paintSection makes it.
  QStyleOptionHeaderV2 opt;
  initStyleOption(&opt);
  initStyleOptionForIndex(&opt, logicalIndex);
  if (!opt.icon.isNull()) return false;
  opt.rect = QRect(QPoint(0, 0), rect.size());

  SectionKey k;
  k.style = style();
  k.palette = opt.palette.cacheKey();
  k.font = painter->font();
  k.headerFont = font();
  k.size = rect.size();
  k.format = targetImage->format();
  k.dpiX = painter->device()->logicalDpiX();
  k.dpiY = painter->device()->logicalDpiY();
  k.hints = static_cast<int>(painter->renderHints());
  k.direction = static_cast<int>(opt.direction) * 2 + static_cast<int>(painter->layoutDirection());
  k.state = static_cast<int>(opt.state);
  k.section = opt.section;
  k.position = opt.position;
  k.selectedPosition = opt.selectedPosition;
  k.sortIndicator = opt.sortIndicator;
  k.orientation = opt.orientation;
  k.textAlignment = static_cast<int>(opt.textAlignment);
  k.iconAlignment = static_cast<int>(opt.iconAlignment);
  k.elide = opt.textElideMode;
  k.dragTarget = opt.isSectionDragTarget;
  k.text = opt.text;
  // The colour under the section belongs to what it looks like.
  k.palette ^= static_cast<qint64>(groundBrush.color().rgba()) << 1;

  QHash<SectionKey, QImage>& kept = keptSections();
  auto it = kept.find(k);
  if (it == kept.end()) {
    if (kept.size() >= kKeptSections) kept.clear();
    // A caption wider than its section reaches over its neighbours as the
    // style paints it: such a section is the style's each time (kept as
    // a null image).
    const QSize contents = sectionSizeFromContents(logicalIndex);
    if (orientation() == Qt::Horizontal ? contents.width() > rect.width() : contents.height() > rect.height()) {
      kept.insert(k, QImage());
      return false;
    }
    QImage image(rect.size(), k.format);
    image.setDotsPerMeterX(qRound(k.dpiX / 0.0254));
    image.setDotsPerMeterY(qRound(k.dpiY / 0.0254));
    image.fill(groundBrush.color());
    QPainter p(&image);
    p.setRenderHints(painter->renderHints());
    p.setFont(painter->font());
    p.setLayoutDirection(painter->layoutDirection());
    p.setPen(painter->pen());
    p.setBrush(painter->brush());
    style()->drawControl(QStyle::CE_Header, &opt, &p, this);
    p.end();
    // Painted into an image of another resolution than asked: left to the style.
    if (image.logicalDpiX() != k.dpiX || image.logicalDpiY() != k.dpiY) return false;
    it = kept.insert(k, std::move(image));
  }
  if (it->isNull()) return false;
  painter->drawImage(rect.topLeft(), *it);
  return true;
}

void useGridHeader(QTableView* grid) {
  if (!grid) return;
  auto* h = new GridHeader(Qt::Horizontal, grid);
  h->setSectionsClickable(true);
  h->setHighlightSections(true);
  grid->setHorizontalHeader(h);
}

}  // namespace dx
