#include "payroll/ui/pay_review_kit.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "common/core/cyrillic.h"
#include "common/core/messages.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/focus.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"

namespace dx::payroll {

QLineEdit* payNumberBox(QWidget* parent, const char* name, const QString& text, int digits) {
  auto* b = new QLineEdit(text, parent);
  b->setObjectName(name);
  b->setAlignment(Qt::AlignRight);
  holdsText(b, digits + 1);
  b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return b;
}

QLabel* totalLabel(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

QTableWidget* reviewGrid(QWidget* parent, const char* name, const std::vector<ReviewColumn>& columns) {
  auto* g = new QTableWidget(0, static_cast<int>(columns.size()), parent);
  g->setObjectName(name);
  g->setItemDelegate(new CyrItemDelegate(g));
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 4);
  g->verticalHeader()->hide();
  std::vector<int> widths;
  for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
    auto* h = new QTableWidgetItem(cyr::toDisplay(QString::fromLatin1(columns[c].title)));
    h->setData(Qt::UserRole, static_cast<int>(columns[c].align));
    g->setHorizontalHeaderItem(c, h);
    widths.push_back(columns[c].widthTw);
  }
  setColumnWidthsTw(g, widths);
  return g;
}

void fillGrid(QTableWidget* grid, const std::vector<QStringList>& rows) {
  grid->clearContents();
  grid->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < grid->columnCount(); ++c) {
      auto* item = new QTableWidgetItem(rows[r].value(c));
      const auto align = Qt::Alignment(grid->horizontalHeaderItem(c)->data(Qt::UserRole).toInt());
      item->setTextAlignment(align | Qt::AlignVCenter);
      grid->setItem(r, c, item);
    }
}

qint64 boxNumber(const QLineEdit* box) { return value::leadingWhole(box->text()); }

void checksOnLeaving(QLineEdit* box, std::function<std::optional<Result>(qint64)> refusal) {
  focus::onLeave(box, [box, refusal] {
    if (box->text().trimmed().isEmpty()) box->setText("0");
    // A text that is no number is outside every range.
    const std::optional<qint64> v = value::readWhole(box->text());
    if (std::optional<Result> r = refusal(v.value_or(-1))) {
      reportResult(*r);
      focus::keepFocus(box);
    }
  });
}

void checksBoundOnArrival(QWidget* at, QLineEdit* bound, const char* empty, qint64 skipFrom,
                          std::function<const QSet<qint64>&()> keys, std::uint8_t code, const char* listWindow,
                          QWidget* asker) {
  focus::onEnter(at, [=] {
    if (bound->text().trimmed().isEmpty()) bound->setText(empty);
    const qint64 v = boxNumber(bound);
    if (skipFrom > 0 && v >= skipFrom) return;
    const QSet<qint64>& set = keys();
    if (set.isEmpty() || set.contains(v)) return;
    requestPick(Caller::Opsto, code, listWindow, asker);
  });
}

}  // namespace dx::payroll
