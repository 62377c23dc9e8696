#include "access/frmzabrana1.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

#include "common/conventions.h"
#include "common/paths.h"
#include "common/report/naslov.h"
#include "common/session.h"
#include "common/widgets/cyr_widgets.h"

namespace dx::access {

FrmZabrana1::FrmZabrana1(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);

  auto* main = new QHBoxLayout(this);
  main->setContentsMargins(0, 0, 6, 0);
  grid_ = new QTableView(this);
  grid_->setObjectName("DbGrid1");
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->verticalHeader()->hide();
  model_ = new QSqlQueryModel(this);
  grid_->setModel(model_);
  main->addWidget(grid_, 1);

  auto* side = new QVBoxLayout;
  auto* cmdPecati = new QPushButton(this);
  cmdPecati->setObjectName("cmdPecati");
  cyr::setCaption(cmdPecati, "Pe~ati");
  auto* cmdIzlez = new QPushButton(this);
  cmdIzlez->setObjectName("cmdIzlez");
  cyr::setCaption(cmdIzlez, kCaptionIzlezi);
  side->addStretch();
  side->addWidget(cmdPecati);
  side->addWidget(cmdIzlez);
  main->addLayout(side);
  connect(cmdPecati, &QPushButton::clicked, this, [this] { print(); });
  connect(cmdIzlez, &QPushButton::clicked, this, [this] { close(); });

  placeAsList(this, kWidthTw, kHeightTw);
  fitListGrid(this, grid_);

  QSqlQuery q(bazaFirma());
  q.exec("SELECT zabMesec, zabGodina FROM dZabrana ORDER BY zabGodina, zabMesec");
  model_->setQuery(std::move(q));
  model_->setHeaderData(0, Qt::Horizontal, "mesec");
  model_->setHeaderData(1, Qt::Horizontal, "godina");
}

void FrmZabrana1::print() {
  crZabrana_.setTemplateFile(kTemplate);
  crZabrana_.setWindowTitle(companyFileOf(firma().PatekaFirma));
  crZabrana_.setDataFile(0, report::companyData());
  crZabrana_.setSelectionFormula("");
  if (!report::polniNaslov({})) return;
  crZabrana_.start(this);
}

void FrmZabrana1::closeEvent(QCloseEvent* e) {
  unsetCursor();
  QWidget::closeEvent(e);
}

}  // namespace dx::access
