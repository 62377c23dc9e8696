#include "shown_numbers.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QWidget>

namespace dxtest {

namespace {

// Whether a shown text is a number of any shape: digits with "," or "."
// among them ("05-03-2013" and "00001/13" are no numbers).
bool looksNumeric(const QString& t) {
  static const QRegularExpression re(R"(^-?[\d,.]*\d$)");
  return re.match(t).hasMatch() && !t.startsWith(',') && !t.startsWith('.');
}

bool inFormat(const QString& t, bool whole) {
  static const QRegularExpression decimals(R"(^-?\d{1,3}(,\d{3})*\.\d{2,}$)");
  static const QRegularExpression wholeNumber(R"(^-?(\d+|\d{1,3}(,\d{3})+)$)");
  return decimals.match(t).hasMatch() || (whole && wholeNumber.match(t).hasMatch());
}

}  // namespace

QStringList misshapenNumbers(QWidget* window, const QStringList& wholeNumbers) {
  QStringList out;
  auto check = [&](const QString& where, const QString& name, const QString& text) {
    const QString t = text.trimmed();
    if (looksNumeric(t) && !inFormat(t, wholeNumbers.contains(name))) out << where + ": " + text;
  };
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window)) continue;
    const QString name = w->objectName();
    if (auto* l = qobject_cast<QLabel*>(w)) check(name, name, l->text());
    if (auto* e = qobject_cast<QLineEdit*>(w)) check(name, name, e->text());
    auto* grid = qobject_cast<QTableView*>(w);
    if (!grid || !grid->model()) continue;
    const QAbstractItemModel* m = grid->model();
    for (int col = 0; col < m->columnCount(); ++col) {
      if (grid->isColumnHidden(col)) continue;
      const QString caption = m->headerData(col, Qt::Horizontal).toString().trimmed();
      for (int row = 0; row < m->rowCount(); ++row)
        check(QString("%1[%2] %3").arg(name).arg(row).arg(caption), caption, m->index(row, col).data().toString());
    }
  }
  return out;
}

}  // namespace dxtest
