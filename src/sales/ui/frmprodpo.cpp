#include "sales/ui/frmprodpo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/windows.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/ui/journal_ui.h"
#include "sales/ui/summary_frame.h"
#include "sales/ui/summary_kit.h"

namespace dx::sales {

namespace {

constexpr SalesHeadCodes kArtikliCodes{97, 85, 85, 89, 90, kMsgVidArtikli, kTitleVidArtikli, false};
constexpr SalesHeadCodes kGrupiCodes{89, 77, 77, 87, 88, kMsgVidGrupi, kTitleVidGrupi, true};

QLineEdit* prodTotalBox(QWidget* parent, const char* name, const QString& text, value::Format f) {
  QLineEdit* b = finance::display(parent, name, text);
  b->setAlignment(Qt::AlignRight);
  holdsValues(b, f == value::Format::Amount ? schema::ColType::Money : schema::ColType::Double, f, 12);
  return b;
}

// The foot of totals under a summary's grid.
QHBoxLayout* prodFoot(QWidget* w, std::initializer_list<QLineEdit*> totals) {
  auto* foot = new QHBoxLayout;
  foot->addStretch(1);
  foot->addWidget(finance::label(w, "lblVkupno", "Vkupno:"));
  for (QLineEdit* b : totals) foot->addWidget(b);
  return foot;
}

// The four totals a summary shows: kilograms, pieces, revenue, difference.
void makeProdTotals(QWidget* w, QLineEdit*& kgr, QLineEdit*& kol, QLineEdit*& prih, QLineEdit*& razl) {
  kgr = prodTotalBox(w, "txtVkKgr", "", value::Format::Quantity);
  kol = prodTotalBox(w, "txtVkKol", "0", value::Format::Whole);
  prih = prodTotalBox(w, "txtVkPrih", "0", value::Format::Amount);
  razl = prodTotalBox(w, "txtVkRazl", "0", value::Format::Amount);
}

void showProdTotals(const Measures& t, QLineEdit* kgr, QLineEdit* kol, QLineEdit* prih, QLineEdit* razl) {
  kgr->setText(value::quantity(t.kgr));
  kol->setText(value::whole(t.kol));
  prih->setText(value::amount(t.prihod));
  razl->setText(value::amount(t.razlika));
}

// Sends a summary to the report with the filter as the head reads; false
// when a box does not read (its message shown).  `companyFiles` are the
// report's data files taken from the company.
bool printSales(QWidget* w, SalesHead& head, const char* rpt, SalesPrint kind, std::initializer_list<int> companyFiles) {
  const std::optional<SalesFilter> f = head.read();
  if (!f) return false;
  report::Launch l = report::Launch::forSession(rpt);
  for (int i : companyFiles) l.dataFiles[i] = report::companyData();
  l.sortFields[0] = "+{Dmater.matDatum}";
  l.naslov = salesNaslov(kind, *f, head.printState());
  l.formula = salesFormula(kind, *f);
  report::showReport(l, w);
  return true;
}

}  // namespace

// ---- per article ---------------------------------------------------------------

FrmProdPoArtikli::FrmProdPoArtikli(QWidget* parent)
    : SummaryFrame(parent, "frmProdPoArtikli", "Prodazba po Artikli vo 1 Grupa"), head_(this, kArtikliCodes) {
  optGrupa_ = cyr::option(this, "optGrupa", "po grupa");
  optNaziv_ = cyr::option(this, "optNaziv", "po naziv");
  optSifra_ = cyr::option(this, "optSifra", "po {ifra");
  optGrupa_->setChecked(true);
  auto* order = cyr::frame(this, "Frame1");
  auto* ol = new QVBoxLayout(order);
  for (QRadioButton* o : {optGrupa_, optNaziv_, optSifra_}) ol->addWidget(o);

  addButtons(head_.cmdPregled);
  auto* headGrid = new QGridLayout;
  head_.layOut(headGrid);
  constexpr Qt::Alignment R = Qt::AlignRight, L = Qt::AlignLeft, C = Qt::AlignHCenter;
  addGrid({"artikal", "opis", "kilogrami", "komada", "%gr.", "%vk.", "vk.prihod", "%gr.", "%vk.", "razl.cena", "%gr.",
           "%vk.", "grupa"},
          {R, L, R, R, R, R, R, R, R, R, R, R, C},
          {1700, 2000, 1400, 1100, 650, 650, 1400, 650, 650, 1400, 650, 650, 600});
  makeProdTotals(this, txtVkKgr_, txtVkKol_, txtVkPrih_, txtVkRazl_);
  layOut(headGrid, {order}, prodFoot(this, {txtVkKgr_, txtVkKol_, txtVkPrih_, txtVkRazl_}));
  wire({head_.cmdPregled, optGrupa_, optNaziv_, optSifra_}, std::nullopt, kWidthTw, kHeightTw);
  head_.txtMagacin->setFocus();

  // Opened from the group summary: its boxes, the clicked group, and the
  // list at once.
  if (firma().caller(Caller::Promeni) == 1) {
    if (QWidget* g = findWindow("frmProdPoGrupa")) {
      auto from = [g](const char* name) {
        const auto* b = g->findChild<QLineEdit*>(name);
        return b ? b->text() : QString();
      };
      head_.txtMagacin->setText(from("txtMagacin"));
      head_.txtGrupa1->setText(from("txtGrupa"));
      head_.txtGrupa2->setText(from("txtGrupa"));
      head_.txtViddok->setText(from("txtViddok"));
      head_.txtSifDob->setText(from("txtSifDob"));
      head_.txtDatPoc->setText(from("txtDatPoc"));
      head_.txtDatZav->setText(from("txtDatZav"));
      head_.cmdPregled->setFocus();
      Prikazi();
    }
  }
}

FrmProdPoArtikli::~FrmProdPoArtikli() { firma().caller(Caller::Promeni) = 0; }

void FrmProdPoArtikli::Prikazi() {
  beginListing();
  const std::optional<SalesFilter> f = head_.read();
  if (!f) return;
  BusyCursor busy;
  if (!head_.check(*f)) return;
  const SalesOrder order = optSifra_->isChecked()   ? SalesOrder::Sifra
                             : optNaziv_->isChecked() ? SalesOrder::Naziv
                                                      : SalesOrder::Grupa;
  ResultOf<ArticleSales> r = readArticleSales(bazaFirma(), *f, order);
  if (!reportResult(r)) return;
  sales_ = std::move(r.value);
  std::vector<QStringList> rows;
  rows.reserve(sales_.lines.size());
  for (const ArticleSalesLine& l : sales_.lines)
    rows.push_back({l.kluc, l.opis, value::quantity(l.m.kgr), value::whole(l.m.kol),
                    value::amount(l.kgrGr), value::amount(l.kgrVk), value::amount(l.m.prihod), value::amount(l.prihGr),
                    value::amount(l.prihVk), value::amount(l.m.razlika), value::amount(l.razlGr),
                    value::amount(l.razlVk), QString::number(l.grupa)});
  model_->setRows(std::move(rows));
  showProdTotals(sales_.total, txtVkKgr_, txtVkKol_, txtVkPrih_, txtVkRazl_);
  if (sales_.printable()) openListing();
}

void FrmProdPoArtikli::print() {
  if (printSales(this, head_, "j:\\Materijalno\\crProdPoArtikal.rpt", SalesPrint::Artikli, {0, 1, 3}))
    cmdPecati_->setEnabled(false);
}

// ---- per group -------------------------------------------------------------------

FrmProdPoGrupa::FrmProdPoGrupa(QWidget* parent)
    : SummaryFrame(parent, "frmProdPoGrupa", "Prodazba po Grupi na Artikli"), head_(this, kGrupiCodes) {
  txtGrupa_ = finance::box(this, "txtGrupa", 6);
  txtGrupa_->hide();
  addButtons(head_.cmdPregled);
  auto* headGrid = new QGridLayout;
  head_.layOut(headGrid);
  constexpr Qt::Alignment R = Qt::AlignRight, L = Qt::AlignLeft, C = Qt::AlignHCenter;
  addGrid({"grupa", "opis", "Kilogrami", "Komada", "% vk.", "Vk.prihod", "% vk.", "Razl.cena", "% vk."},
          {C, L, R, R, R, R, R, R, R}, {800, 2400, 1600, 1400, 850, 1600, 850, 1600, 850});
  makeProdTotals(this, txtVkKgr_, txtVkKol_, txtVkPrih_, txtVkRazl_);
  layOut(headGrid, {txtGrupa_}, prodFoot(this, {txtVkKgr_, txtVkKol_, txtVkPrih_, txtVkRazl_}));
  wire({head_.cmdPregled}, Caller::Izvestaj, kWidthTw, kHeightTw);
  connect(grid_, &QTableView::doubleClicked, this, [this] { openGroup(); });
  head_.txtMagacin->setFocus();
}

FrmProdPoGrupa::~FrmProdPoGrupa() = default;

void FrmProdPoGrupa::Prikazi() {
  beginListing();
  const std::optional<SalesFilter> f = head_.read();
  if (!f) return;
  BusyCursor busy;
  if (!head_.check(*f)) return;
  ResultOf<GroupSales> r = readGroupSales(bazaFirma(), *f);
  if (!reportResult(r)) return;
  sales_ = std::move(r.value);
  std::vector<QStringList> rows;
  for (const GroupSalesLine& l : sales_.lines)
    rows.push_back({QString::number(l.grupa), l.opis, value::quantity(l.m.kgr), value::whole(l.m.kol),
                    value::quantity(l.kgrVk), value::amount(l.m.prihod), value::amount(l.prihVk),
                    value::amount(l.m.razlika), value::amount(l.razlVk)});
  model_->setRows(std::move(rows));
  showProdTotals(sales_.total, txtVkKgr_, txtVkKol_, txtVkPrih_, txtVkRazl_);
  if (sales_.printable()) {
    openListing();
    if (!sales_.lines.empty()) grid_->setCurrentIndex(model_->index(0, 0));
    grid_->setFocus();
  }
}

void FrmProdPoGrupa::openGroup() {
  const QModelIndex i = grid_->currentIndex();
  if (!grid_->isEnabled() || !i.isValid() || i.row() >= model_->rowCount()) return;
  firma().caller(Caller::Promeni) = 1;
  txtGrupa_->setText(model_->rows()[i.row()].value(0));
  showWindow("frmProdPoArtikli");
}

void FrmProdPoGrupa::print() {
  if (printSales(this, head_, "j:\\Materijalno\\crProdPoGrupa.rpt", SalesPrint::Grupi, {0, 3}))
    cmdPecati_->setEnabled(false);
}

void registerSalesSummaryWindows() {
  registerWindow("frmProdPoArtikli", [] { return new FrmProdPoArtikli; });
  registerWindow("frmProdPoGrupa", [] { return new FrmProdPoGrupa; });
}

}  // namespace dx::sales
