#include "access/ui/frmzabrana1.h"

#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QVBoxLayout>

#include "common/core/captions.h"
#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/report/naslov.h"
#include "common/core/session.h"

namespace dx::access {

FrmZabrana1::FrmZabrana1(QWidget* parent) : AccessListWindow(kName, kTitle, parent) {
  QPushButton* cmdPecati = sideButton("cmdPecati", "Pe~ati");
  QPushButton* cmdIzlez = sideButton("cmdIzlez", kCaptionIzlezi);
  side_->addStretch();
  side_->addWidget(cmdPecati);
  side_->addWidget(cmdIzlez);
  connect(cmdPecati, &QPushButton::clicked, this, [this] { print(); });
  connect(cmdIzlez, &QPushButton::clicked, this, [this] { close(); });

  placeList(kWidthTw, kHeightTw);

  QSqlQuery q(bazaFirma());
  if (QSqlError e; execInto(q, "SELECT zabMesec, zabGodina FROM dZabrana ORDER BY zabGodina, zabMesec", {}, &e,
                            Rows::Scrollable))
    model_->setQuery(std::move(q));
  else
    PrikaziGreskiBaza(kTitleGreskaCitanje, kLabelGreskaBroj, e);
  model_->setHeaderData(0, Qt::Horizontal, cyr::toDisplay(QStringLiteral("mesec")));
  model_->setHeaderData(1, Qt::Horizontal, cyr::toDisplay(QStringLiteral("godina")));
}

// The template keeps its own order.
void FrmZabrana1::print() { printList(kTemplate, report::companyData(), std::nullopt); }

}  // namespace dx::access
