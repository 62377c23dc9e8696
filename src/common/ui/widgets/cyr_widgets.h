#pragma once
// Widgets of the Cyrillic display layer: texts are kept as typed (7-bit) and
// shown in Cyrillic.
#include <QColor>
#include <QFont>
#include <QPointF>
#include <QHash>
#include <QLineEdit>
#include <QStaticText>
#include <QString>
#include <QStyledItemDelegate>
#include <optional>

class QPushButton;
class QPaintDevice;
class QPainter;

class QCheckBox;
class QLabel;
class QRadioButton;
class QTableView;

namespace dx::cyr {

// Dynamic property holding the 7-bit caption of a captioned widget.
inline constexpr const char* kCaptionProperty = "dxCaption";

// Shows `caption7` in Cyrillic on a QLabel, QAbstractButton or QGroupBox and
// keeps it retrievable by caption().  A button's mnemonic stays on the typed
// letter ("&Izlezi" answers Alt+I).
void setCaption(QWidget* w, const QString& caption7);
// The 7-bit caption given by setCaption; empty when none was given.
QString caption(const QWidget* w);
// The stored (7-bit) text of a label, whatever set it: its caption while
// the label shows it, else the text it shows read back from the display
// form.  What a report parameter, a journal line or a box takes from a
// label, never its shown text.
QString labelText(const QLabel* l);

// A push button named `name` with `caption7` shown in Cyrillic; Enter on the
// focused button presses it.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption7);
// The same for a button of a sign beside a box ("...", "+"): as narrow as
// its sign needs, not as wide as a button of words.
QPushButton* signButton(QWidget* parent, const QString& name, const QString& caption7);
// A label named `name` (none when null or empty) with `caption7` shown in
// Cyrillic.
QLabel* label(QWidget* parent, const char* name, const QString& caption7);
// An option (radio button) and a check box named `name` with `caption7`
// shown in Cyrillic.
QRadioButton* option(QWidget* parent, const char* name, const QString& caption7);
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption7);

}  // namespace dx::cyr

namespace dx {

// A line edit that holds 7-bit text and shows it in Cyrillic.  Typed keys go
// through the box's key rule (setKeyRule) as typed, then appear in their
// display form; pasted text is shown in display form too.
class CyrLineEdit : public QLineEdit {
  Q_OBJECT
  // Answers of list windows write the stored text through this property.
  Q_PROPERTY(QString dxValue READ value WRITE setValue)
 public:
  explicit CyrLineEdit(QWidget* parent = nullptr);

  // The stored text.
  QString value() const;
  void setValue(const QString& ascii7);
  // False: the box holds and shows Latin text as typed (no display font).
  void setCyrillic(bool on) { cyrillic_ = on; }
  bool isCyrillic() const { return cyrillic_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void showEditedInDisplayForm();
  bool cyrillic_ = true;
};

// Shows the text cells of a view in Cyrillic and edits them with a
// CyrLineEdit; the model keeps the 7-bit text.  Other values are left to the
// ordinary delegate.  A cell of one line of text (no icon, no check box) is
// painted as the style paints it, its background, selection and focus frame
// by the style, its text laid out once and kept for the next painting.
// Made with a table view as its parent, it draws that view's cell lines
// itself, in the colour and place the view would draw them, each as a
// filled rectangle one pixel wide (the view's own lines are drawn a pixel at
// a time): in a paint of the view, every row's and column's line once, at
// its first cell, over the rows and columns in sight; elsewhere (a cell
// painted into an image of its own, an open editor in the view) each cell's
// lines with the cell.
class CyrItemDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit CyrItemDelegate(QObject* parent = nullptr);
  // A text of the delegate's store (below): shown form, layout, copies.
  struct CellText;

  // Whether the view's cell lines are drawn by its delegate (the view's own
  // grid is then off, but the user sees it as before).
  static bool drawsCellLines(const QWidget* view);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // The width sizeHint gives a cell of one line of plain text, worked out
  // from the model's values without the style's preparation of the cell;
  // -1 for any other cell (an icon, a check box, a size or font of its own,
  // a view with a style sheet), which only sizeHint measures.
  int plainCellWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const;
  QString displayText(const QVariant& value, const QLocale& locale) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The colour of the view's cell lines.
  const QColor& lineColour(const QWidget* view, const QStyleOptionViewItem& option) const;
  // Every row's and column's line of the rows and columns of `view` in
  // sight, each one rectangle; false (nothing drawn) where the view is laid
  // out otherwise than left to right.
  bool drawAllLines(QPainter* painter, const QTableView* view, const QColor& colour) const;
  // `lessLines`: the cell less its right and bottom pixel, where the
  // delegate draws the view's cell lines.
  void paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                 bool lessLines) const;
  // The texts painted or measured lately, in the font they were laid out
  // in: kept for every view of the program (the same dates, accounts and
  // amounts come back in window after window).  By the text as shown:
  static CellText& laidOut(const QString& shown, const QFont& font);
  // By a model's stored text, shown in Cyrillic (made so once):
  static CellText& storedText(const QString& stored, const QFont& font);
  // The text a model's `value` shows (as displayText makes it); null when
  // it shows none.
  CellText* cellText(const QVariant& value, const QFont& font, const QLocale& locale) const;
  // Draws the cell's text at `at` in `pen` as painted there before,
  // copied; false when the cell is not one to keep painted (a background
  // other than the view's plain one, a scaled painter) or the text is
  // painted there the first time: the caller then paints it.
  bool drawAsPainted(QPainter* painter, const QStyleOptionViewItem& opt, const QRect& rect, CellText& cell,
                     QPointF at, const QColor& pen) const;
  // A cell of one line of plain text painted from the view's option and the
  // model's text alone; false (nothing painted) for any other cell.
  bool paintPlainText(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                      bool lessLines) const;
  // Draws the cell's text `cell` within `area` of the cell's `rect`,
  // aligned as `alignment` (the option's when none).
  void drawText(QPainter* painter, const QStyleOptionViewItem& opt, const QRect& rect, const QRect& area,
                CellText& cell, bool plainPanel,
                std::optional<Qt::Alignment> alignment = std::nullopt) const;
  // What the style adds to a text's width, and a line's height, in the font
  // `sizeFont_`; -1: not yet measured.
  int textMargin(const QStyleOptionViewItem& opt) const;
  mutable QFont sizeFont_;
  mutable int sizeMargin_ = -1;
  mutable int sizeHeight_ = -1;
  // The width of a plain cell with an empty text, and with none.
  mutable int emptyWidth_ = -1;
  // The height of a line of text in the font `lineFont_`; -1: not yet measured.
  mutable QFont lineFont_;
  mutable int lineHeight_ = -1;
  mutable int noneWidth_ = -1;
  // The view whose cell lines this delegate draws (it turned the view's
  // own off), and the lines' colour for a style and palette.
  const QWidget* linesView_ = nullptr;
  // Within a paint of that view's viewport: whether its lines are still to
  // be drawn (at the first cell painted), or were drawn.
  enum class Lines { Cells, Pending, Drawn };
  mutable Lines lines_ = Lines::Cells;
  mutable const QStyle* lineColourStyle_ = nullptr;
  mutable qint64 lineColourPalette_ = 0;
  mutable QColor lineColour_;
  // The resolution of the device a paint of that view's viewport paints
  // into, taken once in the paint (each paint starts without it).
  mutable const QPainter* dpiPainter_ = nullptr;
  mutable const QPaintDevice* dpiDevice_ = nullptr;
  mutable int dpiX_ = 0;
  mutable int dpiY_ = 0;
};

}  // namespace dx
