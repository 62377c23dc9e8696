#include "finance/reconcile/ui/frmkontrola.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/db/db.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/totals_row.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "finance/reconcile/ui/reconcile_kit.h"
#include "finance/ui/column_model.h"
#include "finance/ui/journal_ui.h"

namespace dx::reconcile {

using finance::box;
using finance::button;
using finance::display;
using finance::label;

namespace {

const finance::GridColumnDef kCompareColumns[] = {
    {" ", Qt::AlignLeft, 300},           {"vid dokum.", Qt::AlignRight, 900},  {"broj dokument", Qt::AlignLeft, 1400},
    {"iznos", Qt::AlignRight, 2400},     {"razlika", Qt::AlignRight, 2400},   {"iznos", Qt::AlignRight, 2400},
    {"vid dokum.", Qt::AlignRight, 900}, {"broj dokument", Qt::AlignLeft, 1400},
};
const finance::GridColumnDef kCompareColumnsCentred[] = {
    {" ", Qt::AlignLeft, 300},           {"vid dokum.", Qt::AlignRight, 900},  {"broj dokument", Qt::AlignLeft, 1400},
    {"iznos", Qt::AlignRight, 2400},     {"razlika", Qt::AlignHCenter, 2400}, {"iznos", Qt::AlignRight, 2400},
    {"vid dokum.", Qt::AlignRight, 900}, {"broj dokument", Qt::AlignLeft, 1400},
};

}  // namespace

FrmKontrola::FrmKontrola(const CompareWindowDef& def, QWidget* parent)
    : ReconcileFrame(def.name, def.caption, Caller::Izvestaj, parent), def_(def) {
  // The input columns, the left selection's first.
  auto* inputs = new QGridLayout;
  inputs->addWidget(label(this, "lblMagacin", "magacin "), 1, 0);
  inputs->addWidget(label(this, "lblVidDok", "vid dokument"), 2, 0);
  for (int digit : {1, 2}) {
    Column& c = column(digit);
    const CompareColumnDef& d = def.boxes[static_cast<size_t>(digit - 1)];
    const QString n = QString::number(digit);
    c.magacin = box(this, qPrintable("txtMagacin" + n), 5, d.magacin);
    c.vidDok = box(this, qPrintable("txtVidDok" + n), 3, d.vidDok);
    c.cmdMagacin = cyr::signButton(this, "cmdMagacin" + n, "...");
    c.cmdVidDok = cyr::signButton(this, "cmdVidDok" + n, "...");
    c.imeMagacin = label(this, qPrintable("lblMagacin" + n), d.imeMagacin);
    c.imeDok = label(this, qPrintable("lblVidDok" + n), d.imeDok);
    holdsColumn(c.magacin, "dMater", "matMagacin");
    holdsColumn(c.vidDok, "dMater", "matVidDok");
    const int at = 1 + (digit == def.leftDigit ? 0 : 4);
    inputs->addWidget(label(this, qPrintable("lblNaslov" + n), d.heading), 0, at, 1, 4);
    inputs->addWidget(c.magacin, 1, at);
    inputs->addWidget(c.cmdMagacin, 1, at + 1);
    inputs->addWidget(c.imeMagacin, 1, at + 2);
    inputs->addWidget(c.vidDok, 2, at);
    inputs->addWidget(c.cmdVidDok, 2, at + 1);
    inputs->addWidget(c.imeDok, 2, at + 2);
    inputs->setColumnStretch(at + 2, 1);
    connect(c.cmdMagacin, &QPushButton::clicked, this, [this, digit] {
      requestPick(Caller::Izvestaj, def_.callers[static_cast<size_t>(digit - 1)], "frmDelobj1", this);
    });
    connect(c.cmdVidDok, &QPushButton::clicked, this, [this, digit] {
      requestPick(Caller::Izvestaj, def_.callers[static_cast<size_t>(digit - 1)], "frmViddok1", this);
    });
  }
  makePeriod();
  inputs->addWidget(label(this, "lblPeriod", "period "), 3, 0);
  inputs->addWidget(txtDatPoc_, 3, 1);
  inputs->addWidget(txtDatZav_, 3, 3);

  auto* frame = new QGroupBox(this);
  frame->setObjectName("Frame1");
  auto* frameLayout = new QVBoxLayout(frame);
  auto* group = new QButtonGroup(this);
  for (int i = 0; i < 4; ++i) {
    const auto b = static_cast<Basis>(i);
    bases_[static_cast<size_t>(i)] = cyr::option(frame, basisOption(b), basisCaption(b));
    group->addButton(bases_[static_cast<size_t>(i)]);
    frameLayout->addWidget(bases_[static_cast<size_t>(i)]);
  }
  bases_[static_cast<size_t>(def.basis)]->setChecked(true);

  makeButtons(false);
  makeRazlika(false);
  auto* buttons = new QGridLayout;
  buttons->addWidget(cmdPregled_, 0, 0);
  buttons->addWidget(cmdPecati_, 0, 1);
  buttons->addWidget(cmdIzlez_, 0, 2);
  buttons->addWidget(label(this, "lblRazlika", "prika`i gi samo razlikite > od :"), 1, 0, 1, 3);
  buttons->addWidget(txtRazlika_, 2, 0);
  buttons->setRowStretch(3, 1);

  auto* top = new QHBoxLayout;
  top->addLayout(inputs, 1);
  top->addWidget(frame);
  top->addLayout(buttons);
  main_->addLayout(top);

  // The kinds shown are the ones of the last display.
  model_ = new finance::RowsModel<CompareRow>(
      def.centreDifference ? std::span<const finance::GridColumnDef>(kCompareColumnsCentred)
                           : std::span<const finance::GridColumnDef>(kCompareColumns),
      result_.rows,
      [this](const CompareRow& r, int row, int column) -> QVariant {
        switch (column) {
          case 0: return QString::number(row + 1);
          case 1: return leftKind_;
          case 2: return r.leftBroj;
          case 3: return value::amount(r.left);
          case 4: return value::amount(r.razlika());
          case 5: return value::amount(r.right);
          case 6: return r.showsRight() ? rightKind_ : QString();
          case 7: return r.showsRight() ? r.rightBroj : QString();
        }
        return {};
      },
      this);
  addGrid("Grid1", model_,
          {{3, label(this, "lblLevo", def.left().gridHeading)}, {5, label(this, "lblDesno", def.right().gridHeading)}});
  addTotals({"txtIzlez", "txtSaldo", "txtVlez"}, {3, 4, 5}, label(this, "lblVkupno", " "));

  // Enter: the left store and kind, the right ones, the period, the show.
  Column &l = column(def.leftDigit), &r = column(3 - def.leftDigit);
  enterPath({l.magacin, l.vidDok, r.magacin, r.vidDok, txtDatPoc_, txtDatZav_, cmdPregled_},
            {l.magacin, l.vidDok, r.magacin, r.vidDok});

  // Entering the period refills an empty store box.
  focus::onEnter(txtDatPoc_, [this] {
    for (int digit : {1, 2})
      if (column(digit).magacin->text().isEmpty())
        column(digit).magacin->setText(def_.boxes[static_cast<size_t>(digit - 1)].refill);
  });

  for (QRadioButton* o : bases_) connect(o, &QRadioButton::clicked, this, [this] { Prikazi(); });

  // No print is offered for these comparisons: its button stays disabled.
  finish(kWidthTw, kHeightTw, l.magacin);
}

FrmKontrola::~FrmKontrola() = default;

Basis FrmKontrola::basis() const {
  for (size_t i = 0; i < bases_.size(); ++i)
    if (bases_[i]->isChecked()) return static_cast<Basis>(i);
  return def_.basis;
}

bool FrmKontrola::checkCode(int digit, bool store) {
  Column& c = column(digit);
  const CompareColumnDef& d = def_.boxes[static_cast<size_t>(digit - 1)];
  const std::optional<qint64> code = value::readWhole((store ? c.magacin : c.vidDok)->text());
  const char* sql = store ? "SELECT delIme FROM dDelObj WHERE delKluc = ?" : "SELECT dokOpis FROM dDokum WHERE dokKluc = ?";
  const char* any = store ? "SELECT 1 FROM dDelObj LIMIT 1" : "SELECT 1 FROM dDokum LIMIT 1";
  QLabel* name = store ? c.imeMagacin : c.imeDok;
  // An empty list checks nothing; a box that is no number is refused all the same.
  bool failed = false;
  const std::optional<QString> n = codeName(sql, {code.value_or(-1)}, any, name, &failed);
  if (failed) return false;
  if (n && code) {
    cyr::setCaption(name, *n);
    return true;
  }
  msgBox(store ? d.msgMagacin : d.msgVidDok, MsgIcon::Information,
         store ? kTitleCompareMagacin : kTitleCompareVidDok);
  return false;
}

void FrmKontrola::Prikazi() {
  BusyCursor busy;
  // Every box is checked, each with its message.
  bool ok = true;
  ok = checkCode(1, true) && ok;
  ok = checkCode(2, true) && ok;
  ok = checkCode(1, false) && ok;
  ok = checkCode(2, false) && ok;
  if (!ok) return;
  QDate od, doo;
  if (!periodRead(&od, &doo)) return;
  const std::optional<double> prag = value::readNumber(txtRazlika_->text());
  if (!prag || *prag < 0 || Money::fromDouble(*prag).isOverflow()) {
    msgBox(kMsgPragBroj, MsgIcon::Information);
    focus::keepFocus(txtRazlika_);
    return;
  }
  Column &l = column(def_.leftDigit), &r = column(3 - def_.leftDigit);
  const DocSelection left{def_.left().table, value::leadingWhole(l.magacin->text()),
                          static_cast<int>(value::leadingWhole(l.vidDok->text()))};
  const DocSelection right{def_.right().table, value::leadingWhole(r.magacin->text()),
                           static_cast<int>(value::leadingWhole(r.vidDok->text()))};
  ResultOf<CompareResult> res = compareDocuments(bazaFirma(), left, right, od, doo, basis(), Money::fromDouble(*prag));
  if (!reportResult(res)) return;
  result_ = std::move(res.value);
  leftKind_ = l.vidDok->text();
  rightKind_ = r.vidDok->text();
  model_->reload();
  showTotals({result_.left, result_.saldo(), result_.right}, false);
}

}  // namespace dx::reconcile
