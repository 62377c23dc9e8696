#include "access/ui/frmpristap1.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/captions.h"
#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/report/naslov.h"
#include "common/core/session.h"
#include "common/ui/widgets/cyr_widgets.h"

namespace dx::access {

const AnswerTable& FrmPristap1::answers() {
  static const AnswerTable table{{
      // The user window resets the code itself when its name box takes the
      // focus, and then shows the user picked.
      PickAnswer{Caller::Opsto, 155, "frmPristap", {into("txtVraboten", "dozVraboten")}, std::nullopt, {},
                 "txtVraboten"},
  }};
  return table;
}

FrmPristap1::FrmPristap1(QWidget* parent) : AccessListWindow(kName, kTitle, parent) {
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setItemDelegate(new CyrItemDelegate(grid_));
  grid_->horizontalHeader()->setStretchLastSection(true);

  auto* frame = cyr::frame(this, "Frame3", "podredeni po");
  auto* frameLayout = new QVBoxLayout(frame);
  optSifra_ = cyr::option(frame, "optSifra", "vraboten");
  optNaziv_ = cyr::option(frame, "optNaziv", "lozinka");
  optSifra_->setChecked(true);
  frameLayout->addWidget(optSifra_);
  frameLayout->addWidget(optNaziv_);
  side_->addWidget(frame);
  QPushButton* cmdIzvrsi = sideButton("cmdIzvrsi", "Prika`i");
  QPushButton* cmdPecati = sideButton("cmdPecati", "Pe~ati");
  QPushButton* cmdIzlez = sideButton("cmdIzlez", kCaptionIzlezi);
  side_->addWidget(cmdIzvrsi);
  side_->addStretch();
  side_->addWidget(cmdPecati);
  side_->addWidget(cmdIzlez);

  connect(optSifra_, &QRadioButton::clicked, this, [this] { PrikaziRedosled(); });
  connect(optNaziv_, &QRadioButton::clicked, this, [this] { PrikaziRedosled(); });
  connect(cmdIzvrsi, &QPushButton::clicked, this, [this] { PrikaziRedosled(); });
  connect(cmdPecati, &QPushButton::clicked, this, [this] { print(); });
  connect(cmdIzlez, &QPushButton::clicked, this, [this] { close(); });

  placeList(kWidthTw, kHeightTw);
  attachPicker(grid_, this, answers());

  // At opening the users come in the table's stored order.
  showRows("dozId");
}

void FrmPristap1::showRows(const QString& orderBy) {
  // Only the names are read; the order by the password column sorts without
  // reading it.
  QSqlQuery q(bazaPristap());
  const QString order = orderBy == "dozId" ? orderBy : orderBy + ", dozId";
  if (QSqlError e;
      execInto(q, "SELECT dozVraboten, dozId FROM datPristap ORDER BY " + order, {}, &e, Rows::Scrollable)) {
    model_->setQuery(std::move(q));
  } else {
    model_->setQuery(QSqlQuery());
    PrikaziGreskiBaza(kTitleGreskaCitanje, kLabelGreskaBroj, e);
  }
  model_->setHeaderData(0, Qt::Horizontal, cyr::toDisplay(QString(" korisnik")));
  grid_->setColumnHidden(1, true);
  if (model_->rowCount() > 0) grid_->setCurrentIndex(model_->index(0, 0));
}

void FrmPristap1::PrikaziRedosled() { showRows(optNaziv_->isChecked() ? "dozLozinka" : "dozVraboten"); }

void FrmPristap1::print() {
  printList(kTemplate, report::rightsData(),
            optNaziv_->isChecked() ? "+{datPristap.dozLozinka}" : "+{datPristap.dozVraboten}");
}

}  // namespace dx::access
