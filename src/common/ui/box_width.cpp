#include "common/ui/box_width.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cmath>

#include "common/core/cyrillic.h"
#include "common/ui/widgets/cyr_widgets.h"

namespace dx {

namespace box_width_detail {

// The widest value, kept on the box: a number of letters, or a sample text.
constexpr const char* kLettersProperty = "dxWidestLetters";
constexpr const char* kSampleProperty = "dxWidestSample";

bool showsCyrillic(const QLineEdit* box) {
  auto* c = qobject_cast<const CyrLineEdit*>(box);
  return c && c->isCyrillic();
}

// The average width of a letter as the box shows it.
double letterWidth(const QLineEdit* box) {
  static const QString latin = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
  static const QString cyrillic = cyr::toDisplay(latin);
  const QString& letters = showsCyrillic(box) ? cyrillic : latin;
  return QFontMetricsF(box->font()).horizontalAdvance(letters) / letters.size();
}

// `sample` with every "8" made the widest digit of the box's font.
QString withWidestDigit(const QLineEdit* box, QString sample) {
  const QFontMetricsF fm(box->font());
  QChar widest('0');
  for (QChar d = '0'; d <= '9'; d = QChar(d.unicode() + 1))
    if (fm.horizontalAdvance(d) > fm.horizontalAdvance(widest)) widest = d;
  return sample.replace(QChar('8'), widest);
}

}  // namespace box_width_detail

using namespace box_width_detail;

void holdsValues(QLineEdit* box, schema::ColType type, value::Format f, int wholeDigits) {
  if (!box) return;
  box->setProperty(kSampleProperty, value::widestShown(type, f, wholeDigits));
  box->setProperty(kLettersProperty, QVariant());
}

void holdsText(QLineEdit* box, int letters) {
  if (!box) return;
  box->setProperty(kLettersProperty, letters);
  box->setProperty(kSampleProperty, QVariant());
}

void holdsColumn(QLineEdit* box, const QString& table, const QString& column, value::Format f) {
  const schema::ColType type = schema::columnType(table, column);
  const int width = schema::columnWidth(table, column);
  if (type != schema::ColType::Text || f != value::Format::Default) holdsValues(box, type, f, width);
  // A text column whose width the description does not give leaves the box
  // saying nothing, which the window-fit test reports.
  else if (width > 0) holdsText(box, width);
}

bool declaresWidest(const QLineEdit* box) {
  return box && (box->property(kLettersProperty).isValid() || box->property(kSampleProperty).isValid());
}

QString widestDescription(const QLineEdit* box) {
  if (!box) return {};
  const QVariant letters = box->property(kLettersProperty);
  if (letters.isValid()) return QString("%1 letters").arg(letters.toInt());
  return box->property(kSampleProperty).toString();
}

int boxWidthForText(const QLineEdit* box, int textWidth) {
  QStyleOptionFrame opt;
  opt.initFrom(box);
  opt.rect = box->rect();
  opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
  opt.midLineWidth = 0;
  opt.state |= QStyle::State_Sunken;
  if (box->isReadOnly()) opt.state |= QStyle::State_ReadOnly;
  const QMargins tm = box->textMargins();
  const QMargins cm = box->contentsMargins();
  // The line edit keeps 2 pixels of its own on either side of the text.
  const int w = textWidth + 2 * 2 + tm.left() + tm.right() + cm.left() + cm.right() + 1;
  return box->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(w, box->sizeHint().height()), box).width();
}

int boxWidthFor(const QLineEdit* box, const QString& text) {
  return boxWidthForText(box, static_cast<int>(std::ceil(QFontMetricsF(box->font()).horizontalAdvance(text))));
}

int widestValueWidth(const QLineEdit* box) {
  if (!declaresWidest(box)) return 0;
  const QVariant letters = box->property(kLettersProperty);
  if (letters.isValid())
    return boxWidthForText(box, static_cast<int>(std::ceil(letters.toInt() * letterWidth(box))));
  return boxWidthFor(box, withWidestDigit(box, box->property(kSampleProperty).toString()));
}

}  // namespace dx
