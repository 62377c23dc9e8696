#include "cashdesk/ui/cash_windows_kit.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "cashdesk/core/cash_review.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/focus.h"
#include "common/ui/picker.h"
#include "finance/ui/journal_ui.h"

namespace dx::cashdesk {

namespace {

class GridEnter : public QObject {
 public:
  GridEnter(QTableView* grid, std::function<void(int)> chosen)
      : QObject(grid), grid_(grid), chosen_(std::move(chosen)) {
    grid->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == grid_ && e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        if (grid_->currentIndex().isValid()) chosen_(grid_->currentIndex().row());
        return true;
      }
    }
    return QObject::eventFilter(o, e);
  }

 private:
  QTableView* grid_;
  std::function<void(int)> chosen_;
};

}  // namespace

DeskBoxes deskBoxes(QWidget* parent) {
  DeskBoxes d;
  d.desk = finance::box(parent, "txtVidBlag", 5, "2", Qt::AlignRight);
  d.desk->setToolTip("Vnesi broj na magacin");
  d.pick = finance::button(parent, "cmdDel1", "...");
  d.name = finance::display(parent, "txtImeMag");
  d.name->setToolTip("Ime na magacinot");
  holdsColumn(d.desk, "dVidBlagajna", "blvKluc");
  holdsColumn(d.name, "dVidBlagajna", "blvOpis");
  return d;
}

int deskOf(const DeskBoxes& d) { return static_cast<int>(value::readNumber(d.desk->text()).value_or(0)); }

void checkDesk(const DeskBoxes& d, std::uint8_t caller, QWidget* window) {
  d.name->clear();
  if (d.desk->text().isEmpty()) d.desk->setText("0");
  ResultOf<std::optional<QString>> name = deskName(bazaFirma(), deskOf(d));
  if (!reportResult(name)) return;
  if (name.value) finance::setBoxValue(d.name, *name.value);
  else requestPick(Caller::Opsto, caller, "frmVidBlagajna1", window);
}

void lookUpDeskZero(const DeskBoxes& d, std::uint8_t caller, QWidget* window) {
  if (deskOf(d) != 0) return;
  ResultOf<std::optional<QString>> name = deskName(bazaFirma(), 0);
  if (name.isOk() && name.value) finance::setBoxValue(d.name, *name.value);
  else requestPick(Caller::Opsto, caller, "frmVidBlagajna1", window);
}

PeriodBoxes periodBoxes(QWidget* parent) {
  PeriodBoxes p;
  p.od = finance::box(parent, "txtDatPoc", 10, "01-01-" + QString::number(firma().AktivnaGodina));
  p.od->setToolTip("Vnesi poceten datum");
  p.doo = finance::box(parent, "txtDatZav", 10, value::date(firma().RabotenDatum));
  p.doo->setToolTip("Vnesi kraen datum");
  return p;
}

bool readPeriod(const PeriodBoxes& p, QDate& od, QDate& doo) {
  // The queries take only valid dates: a box that holds none is reported.
  od = value::readDate(p.od->text());
  doo = value::readDate(p.doo->text());
  if (!od.isValid()) {
    msgBox("Pogresen poceten datum: " + p.od->text(), MsgIcon::Question);
    focus::moveFocusLater(p.od);
    return false;
  }
  if (!doo.isValid()) {
    msgBox("Pogresen kraen datum: " + p.doo->text(), MsgIcon::Question);
    focus::moveFocusLater(p.doo);
    return false;
  }
  return true;
}

QLabel* amountLabel(QWidget* parent, const char* name, int minWidth) {
  QLabel* l = finance::label(parent, name, value::amount(Money()));
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setMinimumWidth(minWidth);
  l->hide();
  return l;
}

void onEnterInGrid(QTableView* grid, std::function<void(int)> chosen) { new GridEnter(grid, std::move(chosen)); }

}  // namespace dx::cashdesk
