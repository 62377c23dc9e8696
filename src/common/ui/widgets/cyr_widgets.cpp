#include "common/ui/widgets/cyr_widgets.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPaintEngine>
#include <QPainter>
#include <QImage>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QRadioButton>
#include <cmath>
#include <optional>
#include <QPushButton>
#include <QStyle>
#include <QHeaderView>
#include <QTableView>
#include <QtMath>

#include "common/ui/key_filter.h"
#include "common/ui/paint_target.h"
#include "common/core/cyrillic.h"

namespace dx::cyr {

namespace {

QPushButton* setUpButton(QPushButton* b, const QString& name, const QString& caption7) {
  b->setObjectName(name);
  setCaption(b, caption7);
  b->setAutoDefault(true);  // Enter on a button presses it
  return b;
}

// A push button whose least width is that of its sign and the style's
// margins, where the style gives every button with a text the width of a
// word or two.
class SignButton final : public QPushButton {
 public:
  using QPushButton::QPushButton;
  QSize sizeHint() const override {
    QSize s = QPushButton::sizeHint();
    s.setWidth(std::min(s.width(), std::max(s.height(), fontMetrics().horizontalAdvance(text()) + 16)));
    return s;
  }
  QSize minimumSizeHint() const override { return sizeHint(); }
};

}  // namespace

QPushButton* button(QWidget* parent, const QString& name, const QString& caption7) {
  return setUpButton(new QPushButton(parent), name, caption7);
}

QPushButton* signButton(QWidget* parent, const QString& name, const QString& caption7) {
  return setUpButton(new SignButton(parent), name, caption7);
}

QLabel* label(QWidget* parent, const char* name, const QString& caption7) {
  auto* l = new QLabel(parent);
  if (name && *name) l->setObjectName(QString::fromLatin1(name));
  setCaption(l, caption7);
  return l;
}

QRadioButton* option(QWidget* parent, const char* name, const QString& caption7) {
  auto* o = new QRadioButton(parent);
  o->setObjectName(QString::fromLatin1(name));
  setCaption(o, caption7);
  return o;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption7) {
  auto* c = new QCheckBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  setCaption(c, caption7);
  return c;
}

void setCaption(QWidget* w, const QString& caption7) {
  if (!w) return;
  w->setProperty(kCaptionProperty, caption7);
  const QString shown = toDisplay(caption7);
  if (auto* label = qobject_cast<QLabel*>(w)) {
    label->setText(shown);
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    button->setText(shown);
    button->setShortcut(QKeySequence::mnemonic(caption7));
  } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
    group->setTitle(shown);
  }
}

QString caption(const QWidget* w) { return w ? w->property(kCaptionProperty).toString() : QString(); }

QString labelText(const QLabel* l) {
  if (!l) return {};
  const QVariant c = l->property(kCaptionProperty);
  if (c.isValid() && toDisplay(c.toString()) == l->text()) return c.toString();
  return fromDisplay(l->text());
}

}  // namespace dx::cyr

namespace dx {

CyrLineEdit::CyrLineEdit(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textEdited, this, &CyrLineEdit::showEditedInDisplayForm);
}

QString CyrLineEdit::value() const { return cyrillic_ ? cyr::fromDisplay(text()) : text(); }

void CyrLineEdit::setValue(const QString& ascii7) {
  setText(cyrillic_ ? cyr::toDisplay(ascii7) : ascii7);
  // A box the user does not type into (a name beside its code) shows the
  // beginning of a value longer than the box, not its end.
  if (isReadOnly()) home(false);
}

void CyrLineEdit::keyPressEvent(QKeyEvent* e) {
  if (!cyrillic_) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  if (e->matches(QKeySequence::Paste)) {
    if (!isReadOnly()) insert(cyr::toDisplay(QGuiApplication::clipboard()->text()));
    e->accept();
    return;
  }
  if (keyCodeOf(e->key(), e->modifiers(), e->text()) >= 32) {
    const QString shown = cyr::toDisplay(e->text());
    if (shown != e->text()) {
      QKeyEvent display(e->type(), e->key(), e->modifiers(), shown, e->isAutoRepeat(), e->count());
      QLineEdit::keyPressEvent(&display);
      e->setAccepted(display.isAccepted());
      return;
    }
  }
  QLineEdit::keyPressEvent(e);
}

void CyrLineEdit::showEditedInDisplayForm() {
  if (!cyrillic_) return;
  // Text dropped or pasted through the context menu arrives as typed.
  const QString shown = cyr::toDisplay(text());
  if (shown == text()) return;
  const int pos = cursorPosition();
  setText(shown);
  setCursorPosition(pos);
}

namespace {

// Texts kept laid out in one font; beyond this the store starts afresh.
constexpr qsizetype kLaidOutTexts = 8192;

// A cell the style would paint as a background, one line of text in the
// view's font and a focus frame (a text too wide for its cell is wrapped or
// shortened by the style).
bool plainCell(const QStyleOptionViewItem& o) {
  if (o.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration)) return false;
  if (o.direction == Qt::RightToLeft || (o.state & QStyle::State_Editing)) return false;
  if (o.widget && o.widget->testAttribute(Qt::WA_StyleSheet)) return false;
  // A font of the cell's own (the model's) is left to the style.
  if (o.widget && !(o.font == o.widget->font())) return false;
  return true;
}

// A text of one line.
bool oneLine(const QString& text) {
  for (QChar c : text)
    if (c == QChar('\n') || c == QChar::LineSeparator || c == QChar('\t') || c == QChar(0x9c)) return false;
  return true;
}

bool plainTextCell(const QStyleOptionViewItem& o) { return plainCell(o) && oneLine(o.text); }

}  // namespace

namespace {

// Where a text is painted: its pen, the ground under it, the target's
// format, resolution and hints.
struct PaintPlace {
  QRgb pen = 0;
  QRgb background = 0;
  QImage::Format format = QImage::Format_Invalid;
  int dpiX = 0;
  int dpiY = 0;
  QPainter::RenderHints hints;
  bool operator==(const PaintPlace& o) const {
    return pen == o.pen && background == o.background && format == o.format && dpiX == o.dpiX && dpiY == o.dpiY &&
           hints == o.hints;
  }
};

}  // namespace

// A cell's text in one font: what the user sees, laid out, its width, and
// the copies of it painted on a plain background.  A copy, seen once at a
// place and fraction of a pixel, is only remembered; painted there again,
// it is kept painted and drawn from then on.
struct CyrItemDelegate::CellText {
  QString shown;
  QStaticText text;
  qreal width = 0;
  int wholeWidth = 0;  // the width in whole pixels, up
  bool oneLine = true;
  struct Copy {
    int place = 0;
    qreal fraction = 0;
    bool made = false;  // false while seen once
    // The part of the text's image its letters reach, relative to the
    // image's top left, and its pixels (the rest of the image is the ground
    // it was painted on); empty for a text of blanks.
    QRect ink;
    QImage image;
  };
  std::vector<Copy> copies;
};

namespace {

// The texts laid out in one font: by the model's stored text (shown in
// Cyrillic), and by the text as shown (the style's cells, other values).
struct LaidOutTexts {
  QFont font;
  QHash<QString, CyrItemDelegate::CellText> stored;
  QHash<QString, CyrItemDelegate::CellText> shown;
  std::vector<PaintPlace> places;  // of the copies, by their index
  qsizetype images = 0;            // copies painted
};

// The fonts whose texts are kept; beyond kLaidOutFonts the least lately
// used font's texts go.
constexpr size_t kLaidOutFonts = 4;
// Places a font's texts are kept painted at; beyond this they start afresh.
constexpr size_t kPaintPlaces = 4;
// Texts kept painted in one font; beyond this the copies start afresh.
constexpr qsizetype kPaintedImages = 2048;
// Texts wider than this are painted each time.
constexpr int kPaintedWidest = 480;
// Pixels kept around a painted text for what its letters reach beyond it.
constexpr int kPaintedPad = 2;

// The smallest rectangle of `image` (filled with `ground`, then painted on)
// that holds every pixel other than the ground's; the whole image where its
// pixels are not of 32 bits, empty where nothing was painted.
QRect inkOf(const QImage& image, const QColor& ground) {
  if (image.depth() != 32) return image.rect();
  QImage probe(1, 1, image.format());
  probe.fill(ground);
  const quint32 g = *reinterpret_cast<const quint32*>(probe.constScanLine(0));
  int left = image.width(), right = -1, top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
    int first = 0;
    while (first < image.width() && line[first] == g) ++first;
    if (first == image.width()) continue;
    int last = image.width() - 1;
    while (line[last] == g) --last;
    left = std::min(left, first);
    right = std::max(right, last);
    top = std::min(top, y);
    bottom = y;
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

LaidOutTexts& fontTexts(const QFont& font) {
  static std::vector<LaidOutTexts> stores;  // the font used last first
  if (!stores.empty() && stores.front().font == font) return stores.front();
  auto store = std::find_if(stores.begin(), stores.end(), [&font](const LaidOutTexts& s) { return s.font == font; });
  if (store == stores.end()) {
    if (stores.size() >= kLaidOutFonts) stores.pop_back();
    stores.insert(stores.begin(), LaidOutTexts{font, {}, {}, {}, 0});
  } else {
    std::rotate(stores.begin(), store, store + 1);
  }
  return stores.front();
}

void forgetCopies(LaidOutTexts& store) {
  for (auto* texts : {&store.stored, &store.shown})
    for (CyrItemDelegate::CellText& t : *texts) t.copies.clear();
  store.places.clear();
  store.images = 0;
}

CyrItemDelegate::CellText& textIn(LaidOutTexts& store, QHash<QString, CyrItemDelegate::CellText>& texts,
                                  const QString& key, bool stored, const QFont& font) {
  auto it = texts.find(key);
  if (it != texts.end()) return *it;
  if (store.stored.size() + store.shown.size() >= kLaidOutTexts) {
    store.stored.clear();
    store.shown.clear();
    store.places.clear();
    store.images = 0;
  }
  CyrItemDelegate::CellText t;
  t.shown = stored ? cyr::toDisplay(key) : key;
  t.oneLine = oneLine(t.shown);
  t.text.setText(t.shown);
  t.text.setTextFormat(Qt::PlainText);
  t.text.prepare(QTransform(), font);
  t.width = t.text.size().width();
  t.wholeWidth = qCeil(t.width);
  return *texts.insert(key, std::move(t));
}

}  // namespace

CyrItemDelegate::CellText& CyrItemDelegate::laidOut(const QString& text, const QFont& font) {
  LaidOutTexts& store = fontTexts(font);
  return textIn(store, store.shown, text, false, font);
}

CyrItemDelegate::CellText& CyrItemDelegate::storedText(const QString& stored, const QFont& font) {
  LaidOutTexts& store = fontTexts(font);
  return textIn(store, store.stored, stored, true, font);
}

CyrItemDelegate::CellText* CyrItemDelegate::cellText(const QVariant& value, const QFont& font,
                                                     const QLocale& locale) const {
  if (value.typeId() == QMetaType::QString) {
    const QString& stored = *static_cast<const QString*>(value.constData());
    if (stored.isEmpty()) return nullptr;
    return &storedText(stored, font);
  }
  const QString shown = QStyledItemDelegate::displayText(value, locale);
  return shown.isEmpty() ? nullptr : &laidOut(shown, font);
}

bool CyrItemDelegate::drawAsPainted(QPainter* painter, const QStyleOptionViewItem& opt, const QRect& rect,
                                    CellText& cell, QPointF at, const QColor& pen) const {
  // Only where the cell shows the view's own plain background, painted by
  // the raster engine into an image without scaling.
  const auto* view = qobject_cast<const QAbstractItemView*>(opt.widget);
  if (!view || (opt.features & QStyleOptionViewItem::Alternate)) return false;
  const QWidget* viewport = view->viewport();
  if (!viewport->autoFillBackground()) return false;
  const QBrush& ground = viewport->palette().brush(viewport->backgroundRole());
  if (ground.style() != Qt::SolidPattern || ground.color().alpha() != 255 || pen.alpha() != 255) return false;
  const QImage* targetImage = plainPaintTarget(painter);
  if (!targetImage) return false;
  if (cell.width > kPaintedWidest) return false;

  LaidOutTexts& store = fontTexts(opt.font);
  PaintPlace here;
  here.pen = pen.rgba();
  here.background = ground.color().rgba();
  here.format = targetImage->format();
  // The resolution, asked of the device once in a paint of the view.
  QPaintDevice* device = painter->device();
  if (painter != dpiPainter_ || device != dpiDevice_) {
    dpiX_ = device->logicalDpiX();
    dpiY_ = device->logicalDpiY();
    const bool inPaint = linesView_ && device == static_cast<const QAbstractScrollArea*>(linesView_)->viewport();
    dpiPainter_ = inPaint ? painter : nullptr;
    dpiDevice_ = inPaint ? device : nullptr;
  }
  here.dpiX = dpiX_;
  here.dpiY = dpiY_;
  here.hints = painter->renderHints();
  auto placed = std::find(store.places.begin(), store.places.end(), here);
  if (placed == store.places.end()) {
    if (store.places.size() >= kPaintPlaces) forgetCopies(store);
    store.places.push_back(here);
    placed = store.places.end() - 1;
  }
  const int place = static_cast<int>(placed - store.places.begin());
  const qreal left = std::floor(at.x()), top = std::floor(at.y());
  const qreal fraction = at.x() - left;
  auto copy = std::find_if(cell.copies.begin(), cell.copies.end(), [&](const CellText::Copy& c) {
    return c.place == place && c.fraction == fraction;
  });
  if (copy == cell.copies.end()) {
    // Seen for the first time: painted as it comes.
    cell.copies.push_back({place, fraction, {}});
    return false;
  }
  const QPoint origin(static_cast<int>(left) - kPaintedPad, static_cast<int>(top) - kPaintedPad);
  if (!copy->made) {
    if (store.images >= kPaintedImages) {
      forgetCopies(store);
      return false;
    }
    const QSizeF size = cell.text.size();
    QImage image(qCeil(fraction + size.width()) + 2 * kPaintedPad, qCeil(at.y() - top + size.height()) + 2 * kPaintedPad,
                 here.format);
    image.setDotsPerMeterX(qRound(here.dpiX / 0.0254));
    image.setDotsPerMeterY(qRound(here.dpiY / 0.0254));
    image.fill(ground.color());
    QPainter p(&image);
    p.setRenderHints(here.hints);
    p.setFont(opt.font);
    p.setPen(pen);
    p.drawStaticText(QPointF(kPaintedPad + fraction, kPaintedPad + at.y() - top), cell.text);
    p.end();
    copy->ink = inkOf(image, ground.color());
    copy->image = copy->ink.isEmpty() ? QImage() : image.copy(copy->ink);
    copy->made = true;
    ++store.images;
  }
  // Only the pixels the letters changed: the cell shows the ground under
  // the rest already (the view's background, no panel of the cell's own).
  if (copy->ink.isEmpty()) return true;
  const QRect whole = copy->ink.translated(origin);
  if (rect.contains(whole)) {
    painter->drawImage(whole.topLeft(), copy->image);
  } else {
    const QRect shown = whole & rect;
    if (!shown.isEmpty()) painter->drawImage(shown.topLeft(), copy->image, shown.translated(-whole.topLeft()));
  }
  return true;
}

int CyrItemDelegate::textMargin(const QStyleOptionViewItem& opt) const {
  if (sizeMargin_ < 0 || !(opt.font == sizeFont_)) {
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const QString probe = QStringLiteral("0");
    QStyleOptionViewItem p = opt;
    p.text = probe;
    p.rect = QRect();
    const QSize s = style->sizeFromContents(QStyle::CT_ItemViewItem, &p, QSize(), widget);
    sizeFont_ = opt.font;
    emptyWidth_ = noneWidth_ = -1;
    sizeMargin_ = s.width() - laidOut(probe, opt.font).wholeWidth;
    sizeHeight_ = s.height();
  }
  return sizeMargin_;
}

namespace {
constexpr char kCellLinesProperty[] = "dxCellLinesByDelegate";
}  // namespace

CyrItemDelegate::CyrItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {
  auto* view = qobject_cast<QTableView*>(parent);
  if (view && view->showGrid() && view->gridStyle() == Qt::SolidLine) {
    view->setShowGrid(false);
    view->setProperty(kCellLinesProperty, true);
    linesView_ = view;
    // Told of each paint of the viewport before the view paints its cells.
    view->viewport()->installEventFilter(this);
  }
}

bool CyrItemDelegate::eventFilter(QObject* watched, QEvent* event) {
  // The viewport is no editor: its events are only looked at.
  if (linesView_ && watched == static_cast<const QAbstractScrollArea*>(linesView_)->viewport()) {
    if (event->type() == QEvent::Paint) {
      lines_ = Lines::Pending;
      dpiPainter_ = nullptr;
      dpiDevice_ = nullptr;
    }
    return false;
  }
  return QStyledItemDelegate::eventFilter(watched, event);
}

const QColor& CyrItemDelegate::lineColour(const QWidget* view, const QStyleOptionViewItem& option) const {
  // The style works the colour out of the palette anew each time: it is
  // kept while the style and the palette stay.
  const QStyle* style = view->style();
  if (style != lineColourStyle_ || option.palette.cacheKey() != lineColourPalette_) {
    lineColour_ =
        QColor::fromRgba(static_cast<QRgb>(style->styleHint(QStyle::SH_Table_GridLineColor, &option, view)));
    lineColourStyle_ = style;
    lineColourPalette_ = option.palette.cacheKey();
  }
  return lineColour_;
}

// The lines each cell would get (below), for all cells in sight at once:
// a row's line along the columns, a column's line down the rows, where the
// paint's region clips them.  A cell never paints over them (each paints
// within its rectangle less the lines), but for the left line of the first
// column, which its cells draw themselves, and for a cell the view gives a
// panel of its row first (a selected or alternate row), which draws its
// own lines again.
bool CyrItemDelegate::drawAllLines(QPainter* painter, const QTableView* view, const QColor& colour) const {
  if (!view->isLeftToRight()) return false;
  const QHeaderView* across = view->horizontalHeader();
  const QHeaderView* down = view->verticalHeader();
  const QRect sight = view->viewport()->rect();
  const int columns = across->count(), rows = down->count();
  if (columns == 0 || rows == 0) return true;
  auto range = [](const QHeaderView* h, int length, int count) {
    int first = h->visualIndexAt(0);
    int last = h->visualIndexAt(length - 1);
    if (first < 0) first = 0;
    if (last < 0) last = count - 1;
    return std::pair{first, last};
  };
  const auto [left, right] = range(across, sight.width(), columns);
  const auto [top, bottom] = range(down, sight.height(), rows);
  // The cells' extent: from the first cell in sight to the end of the last.
  const int x0 = across->sectionViewportPosition(across->logicalIndex(left));
  const int x1 = across->length() - across->offset() - 1;
  const int y0 = down->sectionViewportPosition(down->logicalIndex(top));
  const int y1 = down->length() - down->offset() - 1;
  if (x1 < x0 || y1 < y0) return true;
  for (int v = top; v <= bottom; ++v) {
    const int row = down->logicalIndex(v);
    if (down->isSectionHidden(row)) continue;
    const int h = down->sectionSize(row);
    if (h <= 0) continue;
    painter->fillRect(QRect(x0, down->sectionViewportPosition(row) + h - 1, x1 - x0 + 1, 1), colour);
  }
  for (int v = left; v <= right; ++v) {
    const int column = across->logicalIndex(v);
    if (across->isSectionHidden(column)) continue;
    const int w = across->sectionSize(column);
    if (w <= 0) continue;
    painter->fillRect(QRect(across->sectionViewportPosition(column) + w - 1, y0, 1, y1 - y0 + 1), colour);
  }
  return true;
}

bool CyrItemDelegate::drawsCellLines(const QWidget* view) {
  return view && view->property(kCellLinesProperty).toBool();
}

// The view's grid gives each cell its width and height less one pixel, and
// draws a line on the cell's right and bottom edges, and one on the left of
// the first column when there are no row headers.
void CyrItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* view = qobject_cast<const QTableView*>(option.widget);
  if (!view || (view != linesView_ && !drawsCellLines(view))) {
    paintCell(painter, option, index, false);
    return;
  }
  paintCell(painter, option, index, true);
  const QRect& r = option.rect;
  const QColor& colour = lineColour(view, option);
  // In the view's own paint, unclipped, with no editor over a cell: the
  // lines of every cell in sight at the first cell painted.
  const bool inPaint = view == linesView_ && lines_ != Lines::Cells && painter->device() == view->viewport();
  if (inPaint && lines_ == Lines::Pending && !painter->hasClipping() && view->viewport()->children().isEmpty() &&
      drawAllLines(painter, view, colour))
    lines_ = Lines::Drawn;
  // The view paints a selected or alternate row's panel over the whole
  // cell before the cell: such a cell draws its own lines again.
  const bool overPanel = (option.state & QStyle::State_Selected) || (option.features & QStyleOptionViewItem::Alternate);
  if (!inPaint || lines_ != Lines::Drawn || overPanel) {
    painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
    painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
  }
  if (view->verticalHeader()->isHidden() && view->horizontalHeader()->visualIndex(index.column()) == 0)
    painter->fillRect(QRect(r.left(), r.top(), 1, r.height()), colour);
}

void CyrItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const {
  if (!drawsCellLines(option.widget)) {
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    return;
  }
  QStyleOptionViewItem cell = option;
  cell.rect.adjust(0, 0, -1, -1);
  QStyledItemDelegate::updateEditorGeometry(editor, cell, index);
}

void CyrItemDelegate::paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                                bool lessLines) const {
  if (paintPlainText(painter, option, index, lessLines)) return;
  QStyleOptionViewItem opt = option;
  if (lessLines) opt.rect.adjust(0, 0, -1, -1);
  // The style paints the cell within the same rect.
  auto byStyle = [&] {
    if (!lessLines) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    QStyleOptionViewItem cell = option;
    cell.rect.adjust(0, 0, -1, -1);
    QStyledItemDelegate::paint(painter, cell, index);
  };
  initStyleOption(&opt, index);
  if (!plainTextCell(opt)) {
    byStyle();
    return;
  }
  const QWidget* widget = opt.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  const QRect area = opt.rect.adjusted(margin, 0, -margin, 0);
  CellText* text = opt.text.isEmpty() ? nullptr : &laidOut(opt.text, opt.font);
  if (text && text->width > area.width()) {
    byStyle();
    return;
  }
  // The style paints a cell's panel only for a selection or a background
  // of its own; an ordinary cell shows the view's background as it is.
  const bool plainPanel = !(opt.state & QStyle::State_Selected) && opt.backgroundBrush.style() == Qt::NoBrush;
  if (!plainPanel) style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
  if (text) drawText(painter, opt, opt.rect, area, *text, plainPanel);
  if (opt.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect o;
    o.QStyleOption::operator=(opt);
    o.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, widget);
    o.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    const QPalette::ColorGroup cg = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    o.backgroundColor = opt.palette.color(cg, opt.state & QStyle::State_Selected ? QPalette::Highlight
                                                                                 : QPalette::Window);
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &o, painter, widget);
  }
}

// A cell whose model gives nothing but its text and alignment, neither
// selected nor holding the focus: its text drawn as the style draws it on
// the view's background, from the option the view gives (what
// initStyleOption would add to it, the text and its alignment, is taken
// from the model here).  False when the cell is not such a one.
bool CyrItemDelegate::paintPlainText(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                                     bool lessLines) const {
  if ((option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) || !index.isValid() || !plainCell(option))
    return false;
  QModelRoleData roles[] = {QModelRoleData(Qt::DisplayRole),    QModelRoleData(Qt::TextAlignmentRole),
                            QModelRoleData(Qt::FontRole),       QModelRoleData(Qt::ForegroundRole),
                            QModelRoleData(Qt::CheckStateRole), QModelRoleData(Qt::DecorationRole),
                            QModelRoleData(Qt::BackgroundRole)};
  index.model()->multiData(index, roles);
  for (int r = 2; r < 7; ++r)
    if (roles[r].data().isValid()) return false;
  const QVariant& value = roles[0].data();
  if (!value.isValid() || value.isNull()) return true;  // nothing shown: the view's background as it is
  CellText* text = cellText(value, option.font, option.locale);
  if (!text) return true;
  if (!text->oneLine) return false;
  Qt::Alignment align = option.displayAlignment;
  const QVariant& a = roles[1].data();
  if (a.isValid() && !a.isNull())
    align = a.metaType() == QMetaType::fromType<Qt::Alignment>() ? a.value<Qt::Alignment>()
                                                                  : Qt::Alignment::fromInt(a.toInt());
  const QRect rect = lessLines ? option.rect.adjusted(0, 0, -1, -1) : option.rect;
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  const QRect area = rect.adjusted(margin, 0, -margin, 0);
  if (text->width > area.width()) return false;
  drawText(painter, option, rect, area, *text, true, align);
  return true;
}

void CyrItemDelegate::drawText(QPainter* painter, const QStyleOptionViewItem& opt, const QRect& rect,
                               const QRect& area, CellText& cell, bool plainPanel,
                               std::optional<Qt::Alignment> alignment) const {
  QPalette::ColorGroup cg = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
  if (cg == QPalette::Normal && !(opt.state & QStyle::State_Active)) cg = QPalette::Inactive;
  const QColor pen =
      opt.palette.color(cg, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
  if (!(lineFont_ == opt.font) || lineHeight_ < 0) {
    const QFontMetricsF fm(opt.font);
    lineFont_ = opt.font;
    lineHeight_ = qRound(fm.ascent() + fm.descent());
  }
  const int height = lineHeight_;
  const Qt::Alignment align = QStyle::visualAlignment(opt.direction, alignment ? *alignment : opt.displayAlignment);
  const QRect line =
      QStyle::alignedRect(opt.direction, align & Qt::AlignVertical_Mask, QSize(area.width(), height), area);
  const qreal width = cell.width;
  qreal x = area.left();
  if (align & Qt::AlignRight) x = area.left() + area.width() - width;
  else if (align & Qt::AlignHCenter) x = area.left() + (area.width() - width) / 2;
  const bool clip = height > rect.height();
  const QPointF at(x, line.top());
  if (clip || !plainPanel || !drawAsPainted(painter, opt, rect, cell, at, pen)) {
    if (clip) {
      painter->save();
      painter->setClipRect(rect);
    }
    // The text is drawn in the painter's font: the cell's own.
    const QFont fontBefore = painter->font();
    const bool otherFont = !(fontBefore == opt.font);
    if (otherFont) painter->setFont(opt.font);
    const QPen before = painter->pen();
    painter->setPen(pen);
    painter->drawStaticText(at, cell.text);
    painter->setPen(before);
    if (otherFont) painter->setFont(fontBefore);
    if (clip) painter->restore();
  }
}

QSize CyrItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QVariant given = index.data(Qt::SizeHintRole);
  if (given.isValid()) return given.toSize();
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  // A text wrapped within a given width, or none, is measured by the style.
  if (!plainTextCell(opt) || opt.text.isEmpty() ||
      ((opt.features & QStyleOptionViewItem::WrapText) && opt.rect.isValid()))
    return QStyledItemDelegate::sizeHint(option, index);
  const int margin = textMargin(opt);
  return QSize(laidOut(opt.text, opt.font).wholeWidth + margin, sizeHeight_);
}

int CyrItemDelegate::plainCellWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (!index.isValid()) return -1;
  // The roles initStyleOption reads that make a cell other than one line
  // of plain text in the view's font.
  QModelRoleData roles[] = {QModelRoleData(Qt::DisplayRole), QModelRoleData(Qt::SizeHintRole),
                            QModelRoleData(Qt::FontRole), QModelRoleData(Qt::DecorationRole),
                            QModelRoleData(Qt::CheckStateRole)};
  index.model()->multiData(index, roles);
  for (int r = 1; r < 5; ++r)
    if (roles[r].data().isValid()) return -1;
  const QVariant& value = roles[0].data();
  if (value.isValid() && !value.isNull() && sizeMargin_ >= 0 && option.font == sizeFont_ && plainCell(option) &&
      !((option.features & QStyleOptionViewItem::WrapText) && option.rect.isValid())) {
    // A text in the font measured last: its width and the style's margin.
    if (const CellText* text = cellText(value, option.font, option.locale)) {
      if (!text->oneLine) return -1;
      return text->wholeWidth + sizeMargin_;
    }
  }
  QStyleOptionViewItem opt = option;
  if (value.isValid() && !value.isNull()) {
    opt.features |= QStyleOptionViewItem::HasDisplay;
    opt.text = displayText(value, opt.locale);
  }
  if (!plainTextCell(opt) || ((opt.features & QStyleOptionViewItem::WrapText) && opt.rect.isValid())) return -1;
  if (opt.text.isEmpty()) {
    // A cell without text: as wide as the style makes it, the same for
    // every such cell in the font.
    const bool shown = opt.features & QStyleOptionViewItem::HasDisplay;
    textMargin(opt);
    int& w = shown ? emptyWidth_ : noneWidth_;
    if (w < 0) w = QStyledItemDelegate::sizeHint(option, index).width();
    return w;
  }
  const int margin = textMargin(opt);
  return laidOut(opt.text, opt.font).wholeWidth + margin;
}

QString CyrItemDelegate::displayText(const QVariant& value, const QLocale& locale) const {
  if (value.typeId() == QMetaType::QString) return cyr::toDisplay(value.toString());
  return QStyledItemDelegate::displayText(value, locale);
}

QWidget* CyrItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
  if (index.data(Qt::EditRole).typeId() == QMetaType::QString) {
    auto* editor = new CyrLineEdit(parent);
    editor->setFrame(false);
    return editor;
  }
  return QStyledItemDelegate::createEditor(parent, option, index);
}

void CyrItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* box = qobject_cast<CyrLineEdit*>(editor)) {
    box->setValue(index.data(Qt::EditRole).toString());
    return;
  }
  QStyledItemDelegate::setEditorData(editor, index);
}

void CyrItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  if (auto* box = qobject_cast<CyrLineEdit*>(editor)) {
    model->setData(index, box->value(), Qt::EditRole);
    return;
  }
  QStyledItemDelegate::setModelData(editor, model, index);
}

}  // namespace dx
