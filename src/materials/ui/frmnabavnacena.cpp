#include "materials/ui/frmnabavnacena.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/date_check.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/progress_dialog.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/widgets/datebox.h"
#include "common/ui/windows.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/ledger/core/valuation.h"
#include "finance/ledger/ui/valuation_ui.h"
#include "finance/ui/journal_ui.h"
#include "materials/core/purchase_recalc.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/stock_list_ui.h"

namespace dx::materials {

FrmNabavnaCena::FrmNabavnaCena(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);

  txtSifMag_ = finance::box(this, "txtSifMag", 6, "1");
  holdsValues(txtSifMag_, schema::ColType::Long, value::Format::Default, 6);
  auto* cmdMagacin = cyr::signButton(this, "cmdMagacin", "...");
  lblMagacin_ = finance::label(this, "lblMagacin", "");
  kit::showName(lblMagacin_, kit::kSqlStore, txtSifMag_->text());
  lblMagacin_->setWordWrap(true);
  txtDatPoc_ = periodBox(this, "txtDatPoc", 3, kPrefixPocetenDatum);
  txtDatZav_ = periodBox(this, "txtDatZav", 1, kPrefixKraenDatum);
  txtDatPoc_->setText(defaultStart());
  txtDatZav_->setText(defaultEnd());
  cmdKontiraj_ = finance::button(this, "cmdKontiraj", "  Presmetaj  Nabavna cena za Fakturi i Smetki");
  cmdIzlez_ = finance::button(this, "cmdIzlez", "Izlezi");
  lblArtikal_ = finance::label(this, "lblArtikal", "");
  lblNabCena_ = finance::label(this, "lblNabCena", "");
  lblNabCena_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  auto* g = new QGridLayout;
  g->addWidget(finance::label(this, "Label1", "za magacin:"), 0, 0);
  g->addWidget(txtSifMag_, 0, 1);
  g->addWidget(cmdMagacin, 0, 2);
  g->addWidget(lblMagacin_, 1, 0, 1, 3);
  g->addWidget(finance::label(this, "Label2", "za period od:"), 2, 0);
  g->addWidget(txtDatPoc_, 2, 1, 1, 2);
  g->addWidget(finance::label(this, "Label3", "do:"), 3, 0);
  g->addWidget(txtDatZav_, 3, 1, 1, 2);
  g->addWidget(cmdKontiraj_, 4, 0, 1, 3);
  g->addWidget(finance::label(this, "Label4", "artikal:"), 5, 0);
  g->addWidget(lblArtikal_, 5, 1, 1, 2);
  g->addWidget(lblNabCena_, 6, 0, 1, 3);
  g->addWidget(cmdIzlez_, 7, 0, 1, 3);
  auto* main = new QVBoxLayout(this);
  main->addLayout(g);
  main->addStretch(1);

  setKeyRule(txtSifMag_, KeyRule::enterOnly(txtDatPoc_));
  txtDatPoc_->setSuccessor(txtDatZav_);
  txtDatZav_->setSuccessor(cmdKontiraj_);

  connect(cmdMagacin, &QPushButton::clicked, this, [this] { requestPick(Caller::Opsto, kCode, "frmDelobj1", this); });
  connect(cmdKontiraj_, &QPushButton::clicked, this, [this] { presmetaj(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { closeWindow(this); });

  placeCentered(this, kWidthTw, kHeightTw);
}

void FrmNabavnaCena::presmetaj() {
  if (!mayViewStock()) return;
  // A store that is no number or a date that is none ends the run before
  // anything is read.
  const std::optional<qint64> m = wholeNumber(txtSifMag_, ledger::kMsgMagacinNeBroj);
  if (!m) return;
  const std::optional<QDate> od = periodDate(txtDatPoc_, kPrefixPocetenDatum);
  if (!od) return;
  const std::optional<QDate> doo = periodDate(txtDatZav_, kPrefixKraenDatum);
  if (!doo) return;
  ProgressDialog bar(this, kTitleRecalcProgress);
  ResultOf<RecalcOutcome> r = [&] {
    BusyCursor busy;
    return recalculatePurchasePrices(
        bazaFirma(), {*m, *od, *doo}, firma().DozvoliKorisnik, firma().ProfilFirma,
        [this](const QString& artikal, Money cena) {
          lblArtikal_->setText(artikal);
          lblNabCena_->setText(value::price(cena));
          lblArtikal_->repaint();
          lblNabCena_->repaint();
        },
        bar);
  }();
  bar.finish();
  if (!reportResult(r)) return;
  msgBox(r.value.message(), MsgIcon::Information);
  cmdIzlez_->setFocus();
}

void registerPurchasePriceWindow() {
  registerWindow(FrmNabavnaCena::kName, [] { return new FrmNabavnaCena; });
}

}  // namespace dx::materials
