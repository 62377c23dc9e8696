#include "finance/ledger/ui/frmcenacinenje.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>

#include "common/core/answer_table.h"
#include "common/core/session.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "finance/cards/core/card_opener.h"
#include "finance/ui/column_model.h"

namespace dx::ledger {

namespace {

const finance::GridColumnDef kSummaryColumns[] = {
    {" # ", Qt::AlignLeft, 400},          {"sifra", Qt::AlignLeft, 1200},        {"artikal", Qt::AlignLeft, 2800},
    {"nab.cena", Qt::AlignRight, 1305},   {"faza 1", Qt::AlignRight, 1305},      {"faza 2/1", Qt::AlignRight, 1305},
    {"faza 2/2", Qt::AlignRight, 1305},   {"cena cinenje", Qt::AlignRight, 1305}, {"pros.prodazna", Qt::AlignRight, 1305},
    {"pros.razlika", Qt::AlignRight, 1305}, {"  %  ", Qt::AlignRight, 900},
};

QVariant valuationCell(const ValuationRow& r, int row, int column) {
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

}  // namespace

FrmCenaCinenje::FrmCenaCinenje(QWidget* parent)
    : ValuationFrame(kName, kTitle, Look{.code = kCode}, parent) {
  // The rows of the last display.
  addGrid(new finance::RowsModel<ValuationRow>(kSummaryColumns, rows_, valuationCell, this));
  grid_->installEventFilter(this);

  connect(cmdPregled_, &QPushButton::clicked, this, [this] { Prikazi(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(); });
  connect(grid_, &QTableView::doubleClicked, this, [this] { openRow(); });
  opened(kWidthTw, kHeightTw);
}

// A store chosen anew starts with every partner, unless the journal or a
// card waits for an answer.
void FrmCenaCinenje::storeEntered() {
  if (firma().caller(Caller::Nalog) == 0 && firma().caller(Caller::Kartica) == 0) {
    txtSifDob_->setText("0");
    cyr::setCaption(lblImeDob_, " ");
  }
}

FrmCenaCinenje::~FrmCenaCinenje() = default;

void FrmCenaCinenje::Prikazi() {
  if (!displayStarts(grid_, cmdPregled_, txtDatPoc_, txtDatZav_)) return;
  // Codes that are no numbers are refused before anything is read.
  const std::optional<ValuationCodes> codes = readValuationCodes(txtMagacin_, txtSifDob_);
  if (!codes) return;
  BusyCursor busy;
  const std::optional<bool> found =
      storeAndPartnerFound(*codes, true, lblImeMagacin_, lblImeDob_, kSitePartner, this, kCode);
  if (!found || !*found) return;

  const ValuationFilter f = filterOf(*codes);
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
  report::Params p = printHeading({" ", " ", " ", " ", " "});
  p.insert(p.end(), {{"Broj3", 0}, {"Broj4", 0}, {"Broj5", 9999}, {"Broj6", 2}, {"Broj7", 0}});
  report::GridColumns cols{{1, "Tekst1"}, {2, "Tekst2"}};
  for (int c = 3; c <= 10; ++c) cols.push_back({c, QString("Iznos%1").arg(c - 2)});
  printShown("j:\\Materijalno\\crCenaCinenje.rpt", p, cols);
}

}  // namespace dx::ledger
