#include "finance/ledger/ui/frmcenacinenje.h"

#include <QAbstractTableModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/answer_table.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/widgets/datebox.h"
#include "common/ui/windows.h"
#include "finance/cards/core/card_opener.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/ledger/ui/column_model.h"
#include "finance/ledger/ui/valuation_ui.h"
#include "finance/ui/journal_ui.h"

namespace dx::ledger {

using finance::box;
using finance::button;
using finance::label;

namespace {

const GridColumnDef kSummaryColumns[] = {
    {" # ", Qt::AlignLeft, 400},          {"sifra", Qt::AlignLeft, 1200},        {"artikal", Qt::AlignLeft, 2800},
    {"nab.cena", Qt::AlignRight, 1305},   {"faza 1", Qt::AlignRight, 1305},      {"faza 2/1", Qt::AlignRight, 1305},
    {"faza 2/2", Qt::AlignRight, 1305},   {"cena cinenje", Qt::AlignRight, 1305}, {"pros.prodazna", Qt::AlignRight, 1305},
    {"pros.razlika", Qt::AlignRight, 1305}, {"  %  ", Qt::AlignRight, 900},
};

}  // namespace

// The rows of the last display.
class ValuationGridModel : public ColumnModel {
 public:
  ValuationGridModel(const std::vector<ValuationRow>& rows, QObject* parent)
      : ColumnModel(kSummaryColumns, parent), rows_(rows) {}
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : static_cast<int>(rows_.size()); }

 protected:
  QVariant cell(int row, int column) const override {
    const ValuationRow& r = rows_[row];
    if (column == 0) return QString::number(row + 1);
    if (column == 1) return r.kluc;
    if (column == 2) return r.opis;
    const ValuationAverages a = r.averages();
    switch (column) {
      case 3: return shownAmount(a.nabavna);
      case 4: return shownAmount(a.faza1);
      case 5: return shownAmount(a.faza21);
      case 6: return shownAmount(a.faza22);
      case 7: return shownAmount(a.cinenje);
      case 8: return shownAmount(a.prodazna);
      case 9: return shownAmount(a.razlika);
      case 10: return a.procent ? shownAmount(*a.procent) : QString();
    }
    return {};
  }

 private:
  const std::vector<ValuationRow>& rows_;
};

FrmCenaCinenje::FrmCenaCinenje(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  auto* main = new QVBoxLayout(this);

  txtMagacin_ = box(this, "txtMagacin", 5, "3");
  cmdMagacin1_ = cyr::signButton(this, "cmdMagacin1", "...");
  lblImeMagacin_ = label(this, "lblImeMagacin", " ");
  txtDatPoc_ = periodBox(this, "txtDatPoc", 3, kPrefixPocetenDatum);
  txtDatZav_ = periodBox(this, "txtDatZav", 1, kPrefixKraenDatum);
  txtSifDob_ = box(this, "txtSifDob", 7, "0");
  cmdDobkup_ = cyr::signButton(this, "cmdDobkup", "...");
  lblImeDob_ = label(this, "lblImeDob", kSitePartneri);
  txtArtikal_ = box(this, "txtArtikal", kArticleKeyWidth, " ");
  txtArtikal_->hide();
  for (QLabel* l : {lblImeMagacin_, lblImeDob_}) holdsNameRoom(l);

  auto* head = new QGridLayout;
  head->addWidget(label(this, "Label1", "magacin"), 0, 0);
  head->addWidget(txtMagacin_, 0, 1);
  head->addWidget(cmdMagacin1_, 0, 2);
  head->addWidget(lblImeMagacin_, 0, 3, 1, 3);
  head->addWidget(label(this, "Label2", "period"), 1, 0);
  auto* period = new QHBoxLayout;
  period->addWidget(txtDatPoc_);
  period->addWidget(txtDatZav_);
  period->addStretch(1);
  head->addLayout(period, 1, 1, 1, 5);
  head->addWidget(label(this, "Label3", "del. partner"), 2, 0);
  head->addWidget(txtSifDob_, 2, 1);
  head->addWidget(cmdDobkup_, 2, 2);
  head->addWidget(lblImeDob_, 2, 3, 1, 3);
  head->setColumnStretch(5, 1);

  cmdPregled_ = button(this, "cmdPregled", "prika`i");
  cmdPecati_ = button(this, "cmdPecati", "pe~ati");
  cmdIzlez_ = button(this, "cmdIzlez", "izlezi");
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {cmdPregled_, cmdPecati_, cmdIzlez_}) buttons->addWidget(b);
  auto* top = new QHBoxLayout;
  top->addLayout(head, 1);
  top->addWidget(txtArtikal_);
  top->addLayout(buttons);
  main->addLayout(top);

  model_ = new ValuationGridModel(rows_, this);
  grid_ = columnGrid(this, "Grid1", model_);
  grid_->installEventFilter(this);
  main->addWidget(grid_, 1);

  holdsValues(txtMagacin_, schema::ColType::Long, value::Format::Default, 5);
  holdsValues(txtSifDob_, schema::ColType::Long, value::Format::Default, 7);
  holdsText(txtArtikal_, kArticleKeyWidth);

  // The keyboard path.
  setKeyRule(txtMagacin_, KeyRule::enterOnly(txtDatPoc_));
  txtDatPoc_->setSuccessor(txtDatZav_);
  txtDatZav_->setSuccessor(txtSifDob_);
  setKeyRule(txtSifDob_, KeyRule::enterOnly(cmdPregled_));

  focus::onEnter(txtMagacin_, [this] {
    // A store chosen anew starts with every partner, unless the journal or
    // a card waits for an answer.
    if (firma().caller(Caller::Nalog) == 0 && firma().caller(Caller::Kartica) == 0) {
      txtSifDob_->setText("0");
      cyr::setCaption(lblImeDob_, " ");
    }
    txtMagacin_->selectAll();
  });
  focus::onLeave(txtMagacin_, [this] {
    if (txtMagacin_->text().trimmed().isEmpty()) txtMagacin_->setText("0");
  });
  focus::onEnter(txtDatPoc_, [this] { checkStoreOnEntering(txtMagacin_, lblImeMagacin_, this, kCode); });
  focus::onEnter(txtSifDob_, [this] { txtSifDob_->selectAll(); });

  connect(cmdMagacin1_, &QPushButton::clicked, this, [this] { requestPick(Caller::Izvestaj, kCode, "frmDelobj1", this); });
  connect(cmdDobkup_, &QPushButton::clicked, this, [this] { requestPick(Caller::Izvestaj, kCode, "frmDelPar1", this); });
  connect(cmdPregled_, &QPushButton::clicked, this, [this] { Prikazi(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(); });
  connect(grid_, &QTableView::doubleClicked, this, [this] { openRow(); });
  closesOnExit(cmdIzlez_, this);

  openingState(txtDatPoc_, txtDatZav_, cmdPecati_, grid_);
  placeCentered(this, kWidthTw, kHeightTw);
}

FrmCenaCinenje::~FrmCenaCinenje() = default;

void FrmCenaCinenje::Prikazi() {
  if (!displayStarts(grid_, cmdPregled_, txtDatPoc_, txtDatZav_)) return;
  // Codes that are no numbers are refused before anything is read.
  const std::optional<ValuationCodes> codes = readValuationCodes(txtMagacin_, txtSifDob_);
  if (!codes) return;
  cards::BusyCursor busy;
  const std::optional<bool> found =
      storeAndPartnerFound(*codes, true, lblImeMagacin_, lblImeDob_, kSitePartner, this, kCode);
  if (!found || !*found) return;

  ValuationFilter f;
  f.magacin = codes->magacin;
  f.partner = codes->partner;
  f.od = txtDatPoc_->date();
  f.doo = txtDatZav_->date();
  ResultOf<std::vector<ValuationRow>> r = readAverageValuation(bazaFirma(), f);
  if (!reportResult(r)) return;
  rows_ = std::move(r.value);
  shown_ = f;
  shownDatPoc_ = txtDatPoc_->text();
  shownDatZav_ = txtDatZav_->text();
  model_->reload();
  cmdPecati_->setEnabled(true);
  grid_->setEnabled(true);
  if (!rows_.empty()) grid_->setCurrentIndex(model_->index(0, 0));
  grid_->setFocus();
}

bool FrmCenaCinenje::eventFilter(QObject* watched, QEvent* e) {
  if (watched == grid_ && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      openRow();
      return true;
    }
  }
  return QWidget::eventFilter(watched, e);
}

// The card of the row's article, for the store, period and buyer of the
// display that showed the row.
void FrmCenaCinenje::openRow() {
  const QModelIndex i = grid_->currentIndex();
  if (!grid_->isEnabled() || !i.isValid() || i.row() >= static_cast<int>(rows_.size())) return;
  txtArtikal_->setText(rows_[i.row()].kluc);
  if (!windowBuilt(kCardWindow)) return;
  cards::CardRequest r{cards::Road::CenaCinenje};
  r.artikal = txtArtikal_->text();
  r.magacin = shown_.magacin;
  r.partner = shown_.partner;
  r.datPoc = shownDatPoc_;
  r.datZav = shownDatZav_;
  r.opener = this;
  if (!findWindow(kCardWindow)) cards::postRequest(kCardWindow, r);
  showWindow(kCardWindow);
}

void FrmCenaCinenje::print() {
  report::Launch l = report::Launch::forSession("j:\\Materijalno\\crCenaCinenje.rpt");
  l.dataFiles[0] = report::parameterData();
  l.dataFiles[1] = report::parameterData();
  l.naslov = report::Params{{"Datum1", shown_.od},
                            {"Datum2", shown_.doo},
                            {"Tekst1", cyr::caption(lblImeMagacin_)},
                            {"Tekst2", cyr::caption(lblImeDob_)},
                            {"Tekst3", " "},
                            {"Tekst4", " "},
                            {"Tekst5", " "},
                            {"Tekst6", " "},
                            {"Tekst7", " "},
                            {"Broj1", shown_.magacin},
                            {"Broj2", shown_.partner},
                            {"Broj3", 0},
                            {"Broj4", 0},
                            {"Broj5", 9999},
                            {"Broj6", 2},
                            {"Broj7", 0}};
  // One scratch row per article shown; a display without articles writes none.
  report::GridColumns cols{{1, "Tekst1"}, {2, "Tekst2"}};
  for (int c = 3; c <= 10; ++c) cols.push_back({c, QString("Iznos%1").arg(c - 2)});
  if (!report::polniIzlez(*model_, cols)) return;
  report::showReport(l, this);
  cmdPecati_->setEnabled(false);
}

}  // namespace dx::ledger
