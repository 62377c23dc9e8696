#include "finance/ui/journal_ui.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QHeaderView>
#include <QTableView>

#include "common/core/cyrillic.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/widgets/datebox.h"
#include "common/ui/widgets/cyr_widgets.h"

namespace dx::finance {

QLineEdit* box(QWidget* parent, const char* name, int maxLength, const QString& text, Qt::Alignment align) {
  auto* b = new QLineEdit(parent);
  b->setObjectName(name);
  b->setMaxLength(maxLength);
  b->setText(text);
  b->setAlignment(align | Qt::AlignVCenter);
  return b;
}

QLineEdit* textBox(QWidget* parent, const char* name, int maxLength) {
  auto* b = new CyrLineEdit(parent);
  b->setObjectName(name);
  b->setMaxLength(maxLength);
  return b;
}

QLineEdit* display(QWidget* parent, const char* name, const QString& text) {
  auto* b = new CyrLineEdit(parent);
  b->setObjectName(name);
  b->setReadOnly(true);
  b->setFocusPolicy(Qt::NoFocus);
  b->setValue(text);
  return b;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption7) {
  return cyr::button(parent, name, caption7);
}

QLabel* label(QWidget* parent, const char* name, const QString& caption7) {
  return cyr::label(parent, name, caption7);
}

QString boxValue(const QLineEdit* box) {
  if (auto* c = qobject_cast<const CyrLineEdit*>(box)) return c->value();
  return box->text();
}

void setBoxValue(QLineEdit* box, const QString& value) {
  if (auto* c = qobject_cast<CyrLineEdit*>(box))
    c->setValue(value);
  else
    box->setText(value);
}

QString cyrText(const QString& ascii7) { return cyr::toDisplay(ascii7); }

void setGridFont(QTableView* grid) { grid->setItemDelegate(new CyrItemDelegate(grid)); }

QTableView* rowsGrid(QWidget* parent, const char* name, QAbstractItemModel* model) {
  auto* g = new QTableView(parent);
  g->setObjectName(name);
  g->setModel(model);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->verticalHeader()->hide();
  setGridFont(g);
  return g;
}

void workingYearToDate(QLineEdit* datPoc, QLineEdit* datZav) {
  for (auto [box, d] : {std::pair{datPoc, QDate(firma().AktivnaGodina, 1, 1)}, std::pair{datZav, firma().RabotenDatum}}) {
    if (auto* b = qobject_cast<DateBox*>(box)) b->setDate(d);
    else box->setText(value::date(d));
  }
}

void codeRow(QGridLayout* head, int row, QWidget* caption, QWidget* code, QWidget* pick, QWidget* name, int nameSpan) {
  head->addWidget(caption, row, 0);
  head->addWidget(code, row, 1);
  if (pick) head->addWidget(pick, row, 2);
  if (name) head->addWidget(name, row, 3, 1, nameSpan);
}

}  // namespace dx::finance
