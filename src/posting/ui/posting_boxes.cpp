#include "posting/ui/posting_boxes.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/session.h"
#include "common/core/key_sets.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"

namespace dx::posting {

QLabel* postingLabel(QWidget* parent, const char* name, const char* caption) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  cyr::setCaption(l, caption);
  return l;
}

QLineEdit* postingBox(QWidget* parent, const char* name, int chars) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(chars, '0')) + 16);
  return e;
}

QLineEdit* totalBox(QWidget* parent, const char* name) {
  QLineEdit* e = postingBox(parent, name, 18);
  e->setReadOnly(true);
  e->setAlignment(Qt::AlignRight);
  e->setFocusPolicy(Qt::NoFocus);
  e->setText("0");
  holdsValues(e, schema::ColType::Money);
  return e;
}

int numberWidth(const QTableView* grid, int rows) {
  return grid->fontMetrics().horizontalAdvance(QString::number(rows)) + 12;
}

void setUpComparisonGrid(QTableView* grid, const GridColumn* columns, int n) {
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->verticalHeader()->setVisible(false);
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
  int width = 0;
  for (int c = 0; c < n; ++c) {
    grid->setColumnWidth(c, twipsToPixelsX(columns[c].widthTw, grid));
    // The running number never hides behind a narrow first column.
    if (c == 0) grid->setColumnWidth(0, std::max(grid->columnWidth(0), numberWidth(grid, 99999)));
    width += grid->columnWidth(c);
  }
  grid->setMinimumWidth(width + grid->verticalScrollBar()->sizeHint().width() + 2 * grid->frameWidth() + 8);
}

SelectionBoxes selectionBoxes(QWidget* parent) {
  SelectionBoxes b;
  b.store = postingBox(parent, "txtMagacin1", 6);
  b.kind = postingBox(parent, "txtVidDok1", 6);
  b.od = postingBox(parent, "txtDatPoc", 10);
  b.doDatum = postingBox(parent, "txtDatZav", 10);
  b.store->setMaxLength(5);
  b.kind->setMaxLength(5);
  b.od->setMaxLength(10);
  b.doDatum->setMaxLength(10);
  holdsColumn(b.store, "dDelObj", "delKluc");
  holdsColumn(b.kind, "dDokum", "dokKluc");
  holdsValues(b.od, schema::ColType::Date);
  holdsValues(b.doDatum, schema::ColType::Date);
  b.storePick = cyr::button(parent, "cmdMagacin1", "...");
  b.kindPick = cyr::button(parent, "cmdVidDok1", "...");
  for (QPushButton* p : {b.storePick, b.kindPick}) p->setFixedWidth(p->fontMetrics().horizontalAdvance("...") + 20);
  b.storeName = postingLabel(parent, "lblMagacin1", "");
  b.kindName = postingLabel(parent, "lblVidDok1", "");
  // The names of the lists run to 30 letters.
  for (QLabel* l : {b.storeName, b.kindName})
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(cyr::toDisplay(QString(30, 'W'))));
  return b;
}

void startSelection(const SelectionBoxes& b, const QString& store, const QString& kind) {
  auto nameOf = [](const char* sql, const QString& code) {
    const QVariant v = scalar(bazaFirma(), sql, {code.toInt()});
    return v.isValid() ? v.toString() : QString();
  };
  b.store->setText(store);
  cyr::setCaption(b.storeName, nameOf("SELECT delIme FROM dDelObj WHERE delKluc = ?", store));
  b.kind->setText(kind);
  cyr::setCaption(b.kindName, nameOf("SELECT dokOpis FROM dDokum WHERE dokKluc = ?", kind));
}

void setUpSelectionKeys(const SelectionBoxes& b, QPushButton* list) {
  KeyRule digits;
  digits.allowed = kSetDigits;
  digits.successor = b.kind;
  setKeyRule(b.store, digits);
  digits.successor = b.od;
  setKeyRule(b.kind, digits);
  KeyRule dateRule = KeyRule::enterOnly(b.doDatum);
  dateRule.selectOnFocus = false;
  setKeyRule(b.od, dateRule);
  dateRule.successor = list;
  setKeyRule(b.doDatum, dateRule);
  QLineEdit* store = b.store;
  QLineEdit* od = b.od;
  QLineEdit* doDatum = b.doDatum;
  focus::onEnter(od, [store] {
    if (store->text().isEmpty()) store->setText("3");
  });
  focus::onLeave(od, [od] { ProveriDatum(od->text(), kPrefixPocetenDatum, od); });
  focus::onLeave(doDatum, [doDatum] { ProveriDatum(doDatum->text(), kPrefixKraenDatum, doDatum); });
}

// ---- the comparison grid's rows -------------------------------------------------------

void ComparisonModel::show(std::size_t rows, RowAt rowAt, const QString& kind) {
  beginResetModel();
  rows_ = rows;
  rowAt_ = std::move(rowAt);
  kind_ = kind;
  endResetModel();
}

int ComparisonModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_); }

int ComparisonModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 8; }

QVariant ComparisonModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || std::size_t(index.row()) >= rows_) return {};
  if (role == Qt::TextAlignmentRole) return (columns_[index.column()].align | Qt::AlignVCenter).toInt();
  if (role != Qt::DisplayRole) return {};
  const ComparisonRow r = rowAt_(std::size_t(index.row()));
  const bool noRight = r.rightAmount.isZero();
  switch (index.column()) {
    case 0: return index.row() + 1;
    case 1: return kind_;
    case 2: return r.left;
    case 3: return value::amount(r.leftAmount);
    case 4: return value::amount(r.leftAmount - r.rightAmount);
    case 5: return value::amount(r.rightAmount);
    case 6: return noRight ? QString() : kind_;
    case 7: return noRight ? QString() : r.right;
  }
  return {};
}

QVariant ComparisonModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || section < 0 || section >= 8) return QAbstractTableModel::headerData(section, o, role);
  if (role == Qt::DisplayRole) return cyr::toDisplay(columns_[section].title);
  if (role == Qt::TextAlignmentRole) return (columns_[section].align | Qt::AlignVCenter).toInt();
  return {};
}

}  // namespace dx::posting
