#include "codelists/ui/frmartikal1.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "codelists/core/articles.h"
#include "common/core/db/db_error.h"
#include "common/core/session.h"
#include "common/ui/codelist/list_layout.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"

namespace dx::codelists {

namespace frmartikal1_detail {

constexpr int kPanelWidthTw = 2300;

}  // namespace frmartikal1_detail

using namespace frmartikal1_detail;

FrmArtikal1::FrmArtikal1(QWidget* parent) : QWidget(parent) {
  setObjectName("frmArtikal1");
  setWindowTitle("Pregled na artikli");
  setAttribute(Qt::WA_DeleteOnClose);
  build();
  placeAsList(this, 9405, 8025);
  fitListGrid(this, grid_);
  building_ = false;
  // The options stand at "po opis" and the starting letters: the letters
  // are asked before the window shows.
  PrikaziRedosled();
}

void FrmArtikal1::build() {
  model_ = new codelist::ListModel("dArtikal", ArtikalList::columns(), this);
  grid_ = codelist::listGrid(this, "dbGrid1", model_, ArtikalList::columns());
  grid_->resize(grid_->width(), twipsToPixelsY(2006, this));
  installPickKeys(grid_, [this] { pick(); });

  panel_ = new QWidget(this);
  auto* v = new QVBoxLayout(panel_);
  v->setContentsMargins(4, 0, 4, 4);
  auto* orderBox = cyr::frame(panel_, "Frame1");
  auto* ov = new QVBoxLayout(orderBox);
  orders_ = new QButtonGroup(this);
  const std::pair<const char*, const char*> orders[] = {{"optSifra", "po {ifra"}, {"optIme", "po opis"}};
  for (int i = 0; i < 2; ++i) {
    auto* r = new QRadioButton(orderBox);
    r->setObjectName(orders[i].first);
    cyr::setCaption(r, orders[i].second);
    ov->addWidget(r);
    orders_->addButton(r, i);
  }
  auto* filterBox = cyr::frame(panel_, "Frame2");
  auto* fv = new QVBoxLayout(filterBox);
  filters_ = new QButtonGroup(this);
  const std::pair<const char*, const char*> filters[] = {{"optSite", "site"},
                                                         {"optPocBuk", "so po~etna bukva od opisot"},
                                                         {"optGrupa", "vo 1 grupa"},
                                                         {"optOdDo", "vo interval od-do grupa"}};
  for (int i = 0; i < 4; ++i) {
    auto* r = new QRadioButton(filterBox);
    r->setObjectName(filters[i].first);
    cyr::setCaption(r, filters[i].second);
    fv->addWidget(r);
    filters_->addButton(r, i);
  }
  orders_->button(static_cast<int>(ArtikalOrder::Description))->setChecked(true);
  filters_->button(static_cast<int>(ArtikalFilter::Letters))->setChecked(true);
  v->addWidget(orderBox);
  v->addWidget(filterBox);

  auto* show = cyr::button(panel_, "cmdPrikazi", "Prika`i");
  v->addWidget(show);
  for (int i = 0; i < 4; ++i) {
    const ArtikalReport& r = artikalReports()[i];
    reportButtons_[i] = cyr::button(panel_, r.button, r.caption);
    v->addWidget(reportButtons_[i]);
    connect(reportButtons_[i], &QPushButton::clicked, this, [this, i] { printReport(i); });
  }
  auto* exit = cyr::button(panel_, "cmdIzlez", "Izlezi");
  v->addWidget(exit);
  v->addStretch(1);
  new codelist::ListLayout(this, grid_, panel_, kPanelWidthTw);

  auto optionChosen = [this](int, bool on) {
    if (on && !building_) PrikaziRedosled();
  };
  connect(orders_, &QButtonGroup::idToggled, this, optionChosen);
  connect(filters_, &QButtonGroup::idToggled, this, optionChosen);
  connect(show, &QPushButton::clicked, this, [this] { PrikaziRedosled(); });
  connect(exit, &QPushButton::clicked, this, [this] { close(); });
}

void FrmArtikal1::PrikaziRedosled() {
  logic_.select(static_cast<ArtikalOrder>(orders_->checkedId()), static_cast<ArtikalFilter>(filters_->checkedId()));
  const std::optional<codelist::ListQuery> q = logic_.PrikaziRedosled();
  if (q) load(*q);
}

void FrmArtikal1::load(const codelist::ListQuery& q) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QSqlError err;
  const bool ok = model_->load(bazaFirma(), q, &err);
  QApplication::restoreOverrideCursor();
  if (!ok) PrikaziGreskiBaza(kTitleGreskaCitanje, kLabelGreskaBroj, err);
  if (model_->rowCount() > 0) grid_->setCurrentIndex(model_->index(0, 0));
}

void FrmArtikal1::pick() {
  const bool hasRows = model_->rowCount() > 0;
  const QModelIndex current = grid_->currentIndex();
  const bool onRow = hasRows && current.isValid();
  VratiIzbor(artikalAnswers(), onRow ? model_->pickRow(current.row()) : PickRow(), onRow, this);
}

bool FrmArtikal1::printReport(int i) {
  QPushButton* b = reportButtons_.at(i);
  if (!b->isEnabled()) return false;
  // Each report once per opening of the window.
  b->setEnabled(false);
  return report::showReport(logic_.reportLaunch(i), this);
}

}  // namespace dx::codelists
