#include "posting/ui/frmgrupipromena.h"

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/core/admin.h"
#include "common/core/captions.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "posting/core/group_alignment.h"

namespace dx::posting {

FrmGrupiPromena::FrmGrupiPromena(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);

  cmdKontiraj_ = cyr::button(this, "cmdKontiraj", "Prilagodi gi grupite soglasno promenite vo {ifrarnikot na artikli");
  QPushButton* cmdIzlez = cyr::button(this, "cmdIzlez", kCaptionIzlezi);
  cmdKontiraj_->setMinimumHeight(cmdKontiraj_->sizeHint().height() * 3);
  connect(cmdKontiraj_, &QPushButton::clicked, this, [this] { prilagodi(); });
  connect(cmdIzlez, &QPushButton::clicked, this, [this] { close(); });

  auto* l = new QVBoxLayout(this);
  l->addStretch();
  l->addWidget(cmdKontiraj_);
  l->addStretch();
  l->addWidget(cmdIzlez, 0, Qt::AlignRight);
  placeCentered(this, 5805, 3825);
}

void FrmGrupiPromena::prilagodi() {
  const RightsRow& rights = firma().DozvoliKorisnik;
  // The early word; the alignment tests the right again as it writes.
  if (rights.level(QString::fromLatin1(kAlignRightsField)) < kAlignLevel) {
    msgBox(QString::fromLatin1(kMsgNoRightAlign), MsgIcon::Information);
    return;
  }
  ResultOf<AlignmentOutcome> r =
      underBusyCursor([&] { return prilagodiGrupi(bazaFirma(), rights, isAdministrator()); });
  if (!reportResult(r)) return;
  msgBox(alignmentMessage(r.value), MsgIcon::Information);
}

}  // namespace dx::posting
