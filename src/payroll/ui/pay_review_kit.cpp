#include "payroll/ui/pay_review_kit.h"

#include <QColor>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>
#include <tuple>

#include "common/core/cyrillic.h"
#include "common/core/messages.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "payroll/core/employee_list.h"
#include "payroll/core/pay_control.h"

namespace dx::payroll {

QFrame* separatorLine(QWidget* parent) {
  auto* f = new QFrame(parent);
  f->setFrameShape(QFrame::HLine);
  f->setFrameShadow(QFrame::Sunken);
  return f;
}

void greyBox(QLineEdit* box) {
  QPalette grey = box->palette();
  grey.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
  box->setPalette(grey);
}

void CaptionedRows::line(const QString& name, const QString& caption7, QWidget* control) {
  grid->addWidget(cyr::label(window, qPrintable(name), caption7), row, 0);
  grid->addWidget(control, row, 1, Qt::AlignLeft);
  ++row;
}

void CaptionedRows::month(const QString& caption7, QLineEdit* mesec, QLineEdit* godina) {
  auto* month = new QHBoxLayout;
  month->addWidget(mesec);
  month->addWidget(godina);
  month->addStretch(1);
  grid->addWidget(cyr::label(window, "lblMesec", caption7), row, 0);
  grid->addLayout(month, row++, 1);
}

QLineEdit* payNumberBox(QWidget* parent, const char* name, const QString& text, int digits) {
  auto* b = new QLineEdit(text, parent);
  b->setObjectName(name);
  b->setAlignment(Qt::AlignRight);
  holdsText(b, digits + 1);
  b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return b;
}

QLineEdit* payBox(QWidget* parent, const char* name, const QString& text, int maxLength, int letters, BoxWidth width) {
  auto* b = new QLineEdit(text, parent);
  b->setObjectName(name);
  if (maxLength > 0) b->setMaxLength(maxLength);
  b->setAlignment(Qt::AlignRight);
  holdsText(b, letters);
  if (width == BoxWidth::Narrow) b->setMaximumWidth(b->fontMetrics().horizontalAdvance(QString(letters + 1, '8')) + 16);
  return b;
}

void tipBackground(QWidget* w) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
  w->setPalette(p);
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
  // Each column as wide as the values it now shows: no name is cut.
  fitGridColumns(grid);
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

EmployeeUnitRange employeeUnitRange(QWidget* window, BoundBox employees, BoundBox units, std::uint8_t from,
                                    std::uint8_t to) {
  EmployeeUnitRange r{};
  r.sifra1 = payBox(window, "txtSifra1", "1", employees.maxLength, employees.letters);
  r.sifra2 = payBox(window, "txtSifra2", "9999", employees.maxLength, employees.letters);
  r.del1 = payBox(window, "txtDelEdinica1", "1", units.maxLength, units.letters);
  r.del2 = payBox(window, "txtDelEdinica2", "999", units.maxLength, units.letters);
  const std::pair<QPushButton**, const char*> buttons[] = {
      {&r.vrab1, "cmdVrab1"}, {&r.vrab2, "cmdVrab2"}, {&r.delList1, "cmdDel1"}, {&r.delList2, "cmdDel2"}};
  for (const auto& [b, name] : buttons) {
    *b = cyr::button(window, name, "...");
    (*b)->setFocusPolicy(Qt::NoFocus);
    (*b)->setFixedWidth(28);
  }
  const std::tuple<QPushButton*, std::uint8_t, const char*> asks[] = {{r.vrab1, from, kEmployeeListWindow},
                                                                      {r.vrab2, to, kEmployeeListWindow},
                                                                      {r.delList1, from, kReviewUnitList},
                                                                      {r.delList2, to, kReviewUnitList}};
  for (const auto& [b, code, list] : asks)
    QObject::connect(b, &QPushButton::clicked, window,
                     [window, code = code, list = list] { requestPick(Caller::Opsto, code, list, window); });
  return r;
}

void placeRange(QGridLayout* grid, int row, const EmployeeUnitRange& r, const QString& unitsCaption7,
                QPushButton* show) {
  QWidget* w = r.sifra1->parentWidget();
  auto label = [w](const char* name, const QString& caption7) { return cyr::label(w, name, caption7); };
  grid->addWidget(label("lblVraboteni", "vraboteni"), row, 0);
  grid->addWidget(label("lblVrabOd", "od"), row, 1, Qt::AlignRight);
  grid->addWidget(r.sifra1, row, 2);
  grid->addWidget(r.vrab1, row, 3);
  grid->addWidget(label("lblVrabDo", "do"), row, 4, Qt::AlignRight);
  grid->addWidget(r.sifra2, row, 5);
  grid->addWidget(r.vrab2, row, 6);
  grid->addWidget(label("lblDelovni", unitsCaption7), row + 1, 0);
  grid->addWidget(label("lblDelOd", "od"), row + 1, 1, Qt::AlignRight);
  grid->addWidget(r.del1, row + 1, 2);
  grid->addWidget(r.delList1, row + 1, 3);
  grid->addWidget(label("lblDelDo", "do:"), row + 1, 4, Qt::AlignRight);
  grid->addWidget(r.del2, row + 1, 5);
  grid->addWidget(r.delList2, row + 1, 6);
  grid->addWidget(show, row, 7, 2, 1);
}

namespace {

void lookUpBound(QLineEdit* b, const char* emptyText, bool employees, qint64 widest, std::uint8_t code,
                 QWidget* asker) {
  if (b->text().trimmed().isEmpty()) b->setText(emptyText);
  const qint64 v = value::leadingWhole(b->text());
  // The widest to-bound takes every row without a look-up.
  if (widest > 0 && v >= widest) return;
  ResultOf<bool> offer = offersList(bazaFirma(), employees, v);
  if (!reportResult(offer) || !offer.value) return;
  requestPick(Caller::Opsto, code, employees ? kEmployeeListWindow : kReviewUnitList, asker);
}

}  // namespace

void looksUpRangeOnArrival(const EmployeeUnitRange& r, QWidget* show, std::uint8_t from, std::uint8_t to,
                           QWidget* asker) {
  const EmployeeUnitRange b = r;
  focus::onEnter(b.sifra2, [=] { lookUpBound(b.sifra1, "0", true, 0, from, asker); });
  focus::onEnter(b.del1, [=] { lookUpBound(b.sifra2, "9999", true, 9999, to, asker); });
  focus::onEnter(b.del2, [=] { lookUpBound(b.del1, "1", false, 0, from, asker); });
  focus::onEnter(show, [=] { lookUpBound(b.del2, "999", false, 999, to, asker); });
}

}  // namespace dx::payroll
