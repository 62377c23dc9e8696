#include "assets/ui/asset_tools_windows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "assets/core/tools.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/ui/box_width.h"
#include "common/ui/key_filter.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"

namespace dx::assets {

FrmOsnBrisi::FrmOsnBrisi(QWidget* parent) : QWidget(parent) {
  setObjectName(kDeletionWindow);
  setWindowTitle("Brisenje na SITE Osnovni Sredsrtva i Amortizacii");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* main = new QVBoxLayout(this);
  chkAmort_ = cyr::checkBox(this, "chkAmort", "amortizacii, nabavki (iznos) ...");
  chkOsnSr_ = cyr::checkBox(this, "chkOsnSr", "mati~ni podatoci za OS");
  main->addWidget(chkAmort_);
  main->addWidget(chkOsnSr_);
  auto* year = new QHBoxLayout;
  year->addWidget(cyr::label(this, "Label1", "nabaveni pred"));
  txtGodina_ = new QLineEdit(QString::number(firma().AktivnaGodina), this);
  txtGodina_->setObjectName("txtGodina");
  txtGodina_->setMaxLength(4);
  holdsText(txtGodina_, 4);
  year->addWidget(txtGodina_);
  year->addWidget(cyr::label(this, "Label2", "godina"));
  year->addStretch(1);
  main->addLayout(year);
  auto* buttons = new QHBoxLayout;
  QPushButton* run = cyr::button(this, "cmdKontiraj", "Bri{i");
  QPushButton* exit = cyr::button(this, "cmdIzlez", "Izlezi");
  buttons->addWidget(run);
  buttons->addWidget(exit);
  main->addLayout(buttons);
  connect(run, &QPushButton::clicked, this, [this] { this->run(); });
  connect(exit, &QPushButton::clicked, this, &QWidget::close);
  onEscape(this, [this] { close(); });
  placeTopLeft(this, 4380, 3850);
}

void FrmOsnBrisi::run() {
  if (!askYesNo(kMsgAskDeleteAll)) return;
  bool masters = chkOsnSr_->isChecked();
  if (masters && !askYesNo(kMsgAskDeleteMasters)) masters = false;
  const ResultOf<DeletionCounts> r =
      deleteBefore(bazaFirma(), firma().DozvoliKorisnik, txtGodina_->text(), chkAmort_->isChecked(), masters);
  if (!reportResult(r)) {
    if (!r.focus().isEmpty()) txtGodina_->setFocus();
    return;
  }
  msgBox(deletionReport(r.value), MsgIcon::Information);
}

FrmOsnKontoPopravi::FrmOsnKontoPopravi(QWidget* parent) : QWidget(parent) {
  setObjectName(kAlignmentWindow);
  setWindowTitle("Popravka na Konta");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* main = new QVBoxLayout(this);
  QPushButton* run = cyr::button(this, "cmdKontiraj", "Prilagodi gi kontata soglasno promenite vo mati~nite podatoci za OS");
  main->addWidget(run);
  lblArtikal_ = new QLabel(this);
  lblArtikal_->setObjectName("lblArtikal");
  main->addWidget(lblArtikal_);
  QPushButton* exit = cyr::button(this, "cmdIzlez", "Izlezi");
  main->addWidget(exit);
  connect(run, &QPushButton::clicked, this, [this] { this->run(); });
  connect(exit, &QPushButton::clicked, this, &QWidget::close);
  onEscape(this, [this] { close(); });
  placeTopLeft(this, 6000, 4250);
}

void FrmOsnKontoPopravi::run() {
  const ResultOf<Alignment> r = alignAccounts(bazaFirma(), firma().DozvoliKorisnik);
  if (!reportResult(r)) return;
  // The code of the last asset handled; a run that found nothing keeps
  // what the label shows.
  if (r.value.lastAsset) lblArtikal_->setText(QString::number(*r.value.lastAsset));
  msgBox(alignmentReport(r.value), MsgIcon::Information);
}

}  // namespace dx::assets
