#include "common/ui/codelist/list_window.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/admin.h"
#include "common/core/db/db_error.h"
#include "common/ui/codelist/list_layout.h"
#include "common/ui/placement.h"
#include "common/core/messages.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/report/report_output.h"
#include "common/core/session.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"

namespace dx::codelist {

namespace list_window_detail {

constexpr int kPanelWidthTw = 1900;

// Sets the wait cursor for as long as it lives.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace list_window_detail

using namespace list_window_detail;

ListWindow::ListWindow(ListDef def, QWidget* parent)
    : QWidget(parent), def_(std::move(def)), logic_(def_) {
  setObjectName(def_.window);
  setWindowTitle(def_.caption);
  setAttribute(Qt::WA_DeleteOnClose);
  build();
  placeAsList(this, def_.widthTw, def_.heightTw);
  fitListGrid(this, grid_);
  load(logic_.openingQuery());
}

void ListWindow::build() {
  model_ = new ListModel(def_.table, def_.columns, this);
  grid_ = listGrid(this, "DBGrid1", model_, def_.columns);
  grid_->horizontalHeader()->setHighlightSections(false);
  installPickKeys(grid_, [this] { pick(); }, def_.pickKeys);
  grid_->installEventFilter(this);

  panel_ = new QWidget(this);
  auto* v = new QVBoxLayout(panel_);
  v->setContentsMargins(4, 0, 4, 4);

  auto* orderBox = new QGroupBox(panel_);
  orderBox->setObjectName(def_.orderFrame);
  cyr::setCaption(orderBox, def_.orderFrameCaption);
  auto* ov = new QVBoxLayout(orderBox);
  orders_ = new QButtonGroup(this);
  for (int i = 0; i < static_cast<int>(def_.orders.size()); ++i) {
    auto* r = new QRadioButton(orderBox);
    r->setObjectName(def_.orders[i].option);
    cyr::setCaption(r, def_.orders[i].caption);
    ov->addWidget(r);
    orders_->addButton(r, i);
  }
  auto* filterBox = new QGroupBox(panel_);
  filterBox->setObjectName(def_.filterFrame);
  cyr::setCaption(filterBox, def_.filterFrameCaption);
  auto* fv = new QVBoxLayout(filterBox);
  filters_ = new QButtonGroup(this);
  for (int i = 0; i < static_cast<int>(def_.filters.size()); ++i) {
    auto* r = new QRadioButton(filterBox);
    r->setObjectName(def_.filters[i].option);
    cyr::setCaption(r, def_.filters[i].caption);
    fv->addWidget(r);
    filters_->addButton(r, i);
  }
  orders_->button(def_.initialOrder)->setChecked(true);
  if (def_.filters.empty()) filterBox->hide();  // no filter frame
  else filters_->button(def_.initialFilter)->setChecked(true);

  v->addWidget(orderBox);
  v->addWidget(filterBox);
  auto makeButton = [this](const Button& b) {
    auto* btn = cyr::button(panel_, b.name, b.caption);
    btn->setMinimumHeight(twipsToPixelsY(700, this));
    return btn;
  };
  v->addWidget(makeButton(def_.show));
  if (def_.reports.empty()) {
    v->addWidget(makeButton(def_.print));
  } else {
    // Several reports: their buttons two to a row.
    auto* reports = new QGridLayout;
    for (int i = 0; i < static_cast<int>(def_.reports.size()); ++i) {
      QPushButton* btn = makeButton(def_.reports[i].button);
      reports->addWidget(btn, i / 2, i % 2);
      connect(btn, &QPushButton::clicked, this, [this, i, btn] {
        print(i);
        if (def_.reports[i].oncePerOpening) btn->setEnabled(false);
      });
    }
    v->addLayout(reports);
  }
  if (def_.newEntry) {
    const NewEntryButton nb = *def_.newEntry;
    QPushButton* btn = makeButton(nb.button);
    connect(btn, &QPushButton::clicked, this, [nb] {
      if (nb.notWhile != 0 && firma().caller(nb.caller) == nb.notWhile) return;
      // The entry answers the window that asked the list.
      auto* asker = qobject_cast<QWidget*>(picker_detail::askerOf(nb.caller));
      requestPick(nb.caller, nb.value, nb.window, asker);
    });
    v->addWidget(btn);
  }
  v->addWidget(makeButton(def_.exit));
  v->addStretch(1);
  new ListLayout(this, grid_, panel_, kPanelWidthTw);

  connect(orders_, &QButtonGroup::idToggled, this, [this](int, bool on) {
    if (on) optionChosen();
  });
  connect(filters_, &QButtonGroup::idToggled, this, [this](int, bool on) {
    if (on) optionChosen();
  });
  connect(findChild<QPushButton*>(def_.show.name), &QPushButton::clicked, this, [this] { PrikaziRedosled(); });
  if (def_.reports.empty())
    connect(findChild<QPushButton*>(def_.print.name), &QPushButton::clicked, this, [this] { print(); });
  connect(findChild<QPushButton*>(def_.exit.name), &QPushButton::clicked, this, [this] { close(); });
  // Esc presses the exit button, where the list has a cancel button.
  if (def_.escCloses) onEscape(this, [this] { close(); });

  // In-grid editing for the administrator with the right to change.
  const bool editable = def_.adminEditing && isAdministrator() &&
                        firma().DozvoliKorisnik.level(def_.rights.field) >= def_.rights.update;
  model_->setEditing(editable, def_.rights, def_.keyColumn);
  if (editable) grid_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

QRadioButton* ListWindow::orderOption(int i) const { return qobject_cast<QRadioButton*>(orders_->button(i)); }
QRadioButton* ListWindow::filterOption(int i) const { return qobject_cast<QRadioButton*>(filters_->button(i)); }

void ListWindow::optionChosen() {
  logic_.select(orders_->checkedId(), filters_->checkedId());
  PrikaziRedosled();
  if (def_.focusGridAfterOption) grid_->setFocus(Qt::OtherFocusReason);
}

void ListWindow::PrikaziRedosled() {
  logic_.select(orders_->checkedId(), filters_->checkedId());
  load(logic_.PrikaziRedosled());
}

void ListWindow::load(const ListQuery& q) {
  WaitCursor wait;
  QSqlError err;
  if (!model_->load(bazaFirma(), q, &err)) PrikaziGreskiBaza(kTitleGreskaCitanje, kLabelGreskaBroj, err);
  if (model_->rowCount() > 0) grid_->setCurrentIndex(model_->index(0, 0));
}

bool ListWindow::print(int report) {
  return report::showReport(logic_.printLaunch(report), this);
}

void ListWindow::pick() {
  const bool hasRows = model_->rowCount() > 0;
  int row = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : 0;
  const PickRow picked = hasRows ? model_->pickRow(row) : PickRow();
  if (hasRows && def_.onPick) def_.onPick(picked);
  VratiIzbor(def_.answers, picked, hasRows, this);
}

bool ListWindow::eventFilter(QObject* watched, QEvent* event) {
  // With the show button as the default button Enter in the grid shows the
  // list again.
  if (watched == grid_ && event->type() == QEvent::KeyPress && def_.showIsDefault) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      PrikaziRedosled();
      return true;
    }
  }
  // Keys typed into an open cell editor go to the editor, not to the grid.
  if (watched == grid_ && event->type() == QEvent::KeyPress && model_->isEditable()) {
    if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
      deleteCurrentRow();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ListWindow::deleteCurrentRow() {
  const QModelIndex current = grid_->currentIndex();
  if (!current.isValid()) return;
  if (!askYesNo(def_.deleteQuestion)) return;
  model_->deleteRow(current.row());
}

}  // namespace dx::codelist
