#include "access/frmpristap1.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

#include "common/conventions.h"
#include "common/cyrillic.h"
#include "common/paths.h"
#include "common/report/naslov.h"
#include "common/session.h"
#include "common/widgets/cyr_widgets.h"

namespace dx::access {

namespace pristap1_detail {

QPushButton* listButton(const char* name, const char* caption7, QWidget* parent) {
  auto* b = new QPushButton(parent);
  b->setObjectName(name);
  cyr::setCaption(b, caption7);
  b->setAutoDefault(false);
  return b;
}

}  // namespace pristap1_detail

using namespace pristap1_detail;

const AnswerTable& FrmPristap1::answers() {
  static const AnswerTable table{{
      // The user window resets the code itself when its name box takes the
      // focus, and then shows the user picked.
      PickAnswer{Caller::Opsto, 155, "frmPristap", {into("txtVraboten", "dozVraboten")}, std::nullopt, {},
                 "txtVraboten"},
  }};
  return table;
}

FrmPristap1::FrmPristap1(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);

  auto* main = new QHBoxLayout(this);
  main->setContentsMargins(0, 0, 6, 0);
  grid_ = new QTableView(this);
  grid_->setObjectName("DbGrid1");
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setItemDelegate(new CyrItemDelegate(grid_));
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->setStretchLastSection(true);
  model_ = new QSqlQueryModel(this);
  grid_->setModel(model_);
  main->addWidget(grid_, 1);

  auto* side = new QVBoxLayout;
  auto* frame = new QGroupBox(this);
  frame->setObjectName("Frame3");
  cyr::setCaption(frame, "podredeni po");
  auto* frameLayout = new QVBoxLayout(frame);
  optSifra_ = new QRadioButton(frame);
  optSifra_->setObjectName("optSifra");
  cyr::setCaption(optSifra_, "vraboten");
  optNaziv_ = new QRadioButton(frame);
  optNaziv_->setObjectName("optNaziv");
  cyr::setCaption(optNaziv_, "lozinka");
  optSifra_->setChecked(true);
  frameLayout->addWidget(optSifra_);
  frameLayout->addWidget(optNaziv_);
  side->addWidget(frame);
  QPushButton* cmdIzvrsi = listButton("cmdIzvrsi", "Prika`i", this);
  QPushButton* cmdPecati = listButton("cmdPecati", "Pe~ati", this);
  QPushButton* cmdIzlez = listButton("cmdIzlez", kCaptionIzlezi, this);
  side->addWidget(cmdIzvrsi);
  side->addStretch();
  side->addWidget(cmdPecati);
  side->addWidget(cmdIzlez);
  main->addLayout(side);

  connect(optSifra_, &QRadioButton::clicked, this, [this] { PrikaziRedosled(); });
  connect(optNaziv_, &QRadioButton::clicked, this, [this] { PrikaziRedosled(); });
  connect(cmdIzvrsi, &QPushButton::clicked, this, [this] { PrikaziRedosled(); });
  connect(cmdPecati, &QPushButton::clicked, this, [this] { print(); });
  connect(cmdIzlez, &QPushButton::clicked, this, [this] { close(); });

  placeAsList(this, kWidthTw, kHeightTw);
  fitListGrid(this, grid_);
  attachPicker(grid_, this, answers());

  // At opening the users come in the table's stored order.
  showRows("dozId");
}

void FrmPristap1::showRows(const QString& orderBy) {
  // Only the names are read; the order by the password column sorts without
  // reading it.
  QSqlQuery q(bazaPristap());
  const QString order = orderBy == "dozId" ? orderBy : orderBy + ", dozId";
  q.exec("SELECT dozVraboten, dozId FROM datPristap ORDER BY " + order);
  model_->setQuery(std::move(q));
  model_->setHeaderData(0, Qt::Horizontal, cyr::toDisplay(QString(" korisnik")));
  grid_->setColumnHidden(1, true);
  if (model_->rowCount() > 0) grid_->setCurrentIndex(model_->index(0, 0));
}

void FrmPristap1::PrikaziRedosled() { showRows(optNaziv_->isChecked() ? "dozLozinka" : "dozVraboten"); }

void FrmPristap1::print() {
  crPristap_.setTemplateFile(kTemplate);
  crPristap_.setWindowTitle(companyFileOf(firma().PatekaFirma));
  crPristap_.setDataFile(0, report::rightsData());
  crPristap_.setSortField(0, "");
  crPristap_.setSelectionFormula("");
  if (!report::polniNaslov({})) return;
  crPristap_.setSortField(0, optNaziv_->isChecked() ? "+{datPristap.dozLozinka}" : "+{datPristap.dozVraboten}");
  crPristap_.start(this);
}

void FrmPristap1::closeEvent(QCloseEvent* e) {
  unsetCursor();
  QWidget::closeEvent(e);
}

}  // namespace dx::access
