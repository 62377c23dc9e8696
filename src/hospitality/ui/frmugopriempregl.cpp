#include "hospitality/ui/frmugopriempregl.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>

#include <array>

#include "common/core/captions.h"
#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/totals_row.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "hospitality/ui/purchase_print_ui.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/grid_model.h"

namespace dx::hospitality {

namespace {

using namespace materials::table;
using namespace materials::review;
namespace kit = materials::kit;

constexpr materials::DocReviewLook kPurchaseReviewLook{FrmUgoPriemPregl::kName, FrmUgoPriemPregl::kTitle,
                                                       Caller::PriemPreglMat, 1, materials::NameLookUp::Afresh};

// The list's totals and the columns they stand under: invoice value, costs,
// purchase value without VAT, VAT, with VAT.
constexpr ReviewTotal kReviewTotals[] = {
    {"lblFakt", 2}, {"lblZavTros", 3}, {"lblBezDDV", 4}, {"lblDDV", 5}, {"lblNabavna", 6}};
constexpr int kReviewOrgDatumColumn = 13;  // read by the change window, not shown

constexpr Control kReviewFilter[] = {
    {Label, "lblMag", "Magacin:", 0, 0},
    {Box, "txtSifMag", "Vnesi broj na magacin", 0, 1},
    {Button, "cmdDel1", "...", 0, 2},
    {NameBox, "txtImeMag", "Ime na magacinot", 0, 3},
    {Label, "lblDok", "Vid priem", 1, 0},
    {Box, "txtVidDok", "Vnesi vid na dokument", 1, 1},
    {Button, "cmdDok1", "...", 1, 2},
    {NameBox, "txtImeDok", "Ime na dokumentot", 1, 3},
    {Label, "lblDob", "Del.partner ", 2, 0},
    {Box, "txtSifDobavuvac", "Vnesi sifra na kupuvac", 2, 1},
    {Button, "cmdDob1", "...", 2, 2},
    {NameBox, "txtImeDobavuvac", "Ime na kupuvac", 2, 3},
    {Label, "lblOd", "Period od", 0, 4},
    {Box, "txtDatPoc", "Vnesi poceten datum", 0, 5},
    {Label, "lblDo", "do", 0, 6},
    {Box, "txtDatZav", "Vnesi kraen datum", 0, 7},
    {Label, "lblGr1", "od grupa:", 1, 4},
    {Box, "txtGrupa1", "", 1, 5},
    {Button, "cmdGrupa1", "...", 1, 6},
    {Label, "lblGr2", "do grupa:", 2, 4},
    {Box, "txtGrupa2", "", 2, 5},
    {Button, "cmdGrupa2", "...", 2, 6},
    {Button, "cmdPrikazi", "prika`i", 0, 8, 1, 1, 0, "Prikaz samo na izbranite ceni"},
    {Button, "cmdIzlez", kCaptionIzleziDoc, 1, 8, 1, 1, 0, "Izlez od programot"},
};

constexpr Control kReviewButtons[] = {
    {Button, "cmdPecati", "pregled", 0, 0, 1, 1, Disabled, "Pecatenje na pregledot"},
    {Button, "cmdPecPriemnica", "dokum.", 0, 1, 1, 1, Disabled, "Pecatenje 1 dokument"},
    {Button, "cmdPLT", "plt", 0, 2},
    {Button, "cmdKopiraj", "kopiraj", 0, 3, 1, 1, Disabled},
    {Button, "cmdPromena", "promeni", 0, 4, 1, 1, Disabled},
    {Button, "cmdBrisi", "bri{i", 0, 5, 1, 1, Disabled},
};

constexpr std::pair<const char*, CellFormat> kPurchaseReviewColumns[] = {{" dokument", CellFormat::Plain},
                                                                         {"   datum", CellFormat::Plain},
                                                                         {" fakturen iznos", CellFormat::Amount},
                                                                         {" zavisni tro{oci", CellFormat::Amount},
                                                                         {"nabaven izn.(660)", CellFormat::Amount},
                                                                         {"  platen ddv(160)", CellFormat::Amount},
                                                                         {" plateno (220/221)", CellFormat::Amount},
                                                                         {" del.", CellFormat::Code},
                                                                         {" partner", CellFormat::Plain},
                                                                         {"origin.dokum.", CellFormat::Plain},
                                                                         {"  dospeva", CellFormat::Plain},
                                                                         {"deviza", CellFormat::Plain},
                                                                         {"  devizen iznos", CellFormat::Amount},
                                                                         {"origin.datum", CellFormat::Plain}};

constexpr materials::ReviewGridsDef kPurchaseGrids{.headColumns = kPurchaseReviewColumns,
                                                   .totals = kReviewTotals,
                                                   .headStretch = 4,
                                                   .linesStretch = 3};


}  // namespace

FrmUgoPriemPregl::FrmUgoPriemPregl(QWidget* parent) : DocReview(kPurchaseReviewLook, parent) {
  auto* g = new QGridLayout(this);
  materials::controls::Controls made;
  materials::controls::place(this, g, kReviewFilter, 0, made);
  g->setColumnStretch(3, 1);
  purchaseLines_ = new PurchaseLinesModel(lineRows_, this);
  purchaseLines_->setColumns({{"  #", CellFormat::Code},
                              {"  {ifra", CellFormat::AsTyped},
                              {" artikal", CellFormat::Plain},
                              {" edm", CellFormat::Plain},
                              {"koli~ina", CellFormat::Quantity},
                              {"fakturna cena", CellFormat::Amount},
                              {" zav.tro{oci", CellFormat::Amount},
                              {"  nabavna cena", CellFormat::Amount},
                              {"  platen ddv", CellFormat::Amount},
                              {"  platena cena", CellFormat::Amount},
                              {"deviza", CellFormat::Plain},
                              {"  devizna cena", CellFormat::Amount},
                              {" ddv %", CellFormat::Percent},
                              {"rabat%", CellFormat::Percent}});
  materials::ReviewPlace at{g, 3, 9};
  addGrids(kPurchaseGrids, at, made, purchaseLines_);
  auto* bg = new QGridLayout;
  g->addLayout(bg, at.row, 0, 1, 9);
  materials::controls::place(this, bg, kReviewButtons, 0, made);

  wireReceiptFilter();
  box("txtSifMag")->setMaxLength(5);
  box("txtVidDok")->setMaxLength(3);
  box("txtSifDobavuvac")->setMaxLength(6);
  box("txtGrupa1")->setMaxLength(4);
  box("txtGrupa2")->setMaxLength(4);
  focus::onLeave(box("txtSifDobavuvac"), [this] {
    emptyTo("txtSifDobavuvac", "99999");
    if (value::leadingWhole(box("txtSifDobavuvac")->text()) >= kAllSuppliers) return;
    lookUp(ReviewCode::Partner);
  });
  focus::onEnter(made.button("cmdPrikazi"), [this] {
    emptyTo("txtSifMag", "0");
    emptyTo("txtVidDok", "0");
  });

  pickOnClick(materials::kReviewPickButtons);
  wireReview();
  connect(made.button("cmdPecati"), &QPushButton::clicked, this, [this] { printList(); });
  connect(made.button("cmdPecPriemnica"), &QPushButton::clicked, this, [this] { printNote(); });
  connect(made.button("cmdPLT"), &QPushButton::clicked, this, [this] { printPlt(); });
  // The copy and change windows read the picked document from this window
  // (materials::openerDocument, code 3).
  materials::opensDocumentEditors(this, Caller::PriemPreglMat, 3);

  box("txtSifMag")->setText(QString::number(kReviewStore));
  box("txtVidDok")->setText(QString::number(kReviewKind));
  box("txtSifDobavuvac")->setText(QString::number(kAllSuppliers));
  setControlValue(box("txtImeDobavuvac"), materials::kReviewAllSuppliersAtOpening);
  box("txtGrupa1")->setText("0");
  box("txtGrupa2")->setText("9999");
  box("txtDatPoc")->setText(value::date(QDate(firma().AktivnaGodina, 1, 1)));
  box("txtDatZav")->setText(value::date(firma().RabotenDatum));
  head_->setColumnHidden(kReviewOrgDatumColumn, true);
  kit::holdsDocColumns(this);
  placeTopLeft(this, 11445, 8415);
}

// The boxes as a filter; a group or code that is no whole number, or a
// date that is none, is told before anything is read.
bool FrmUgoPriemPregl::readFilter(materials::ReviewFilter& f) {
  f = purchaseReviewFilter();
  static constexpr materials::NumberBox kBoxes[] = {
      {"txtSifMag", "0"}, {"txtVidDok", "0"}, {"txtSifDobavuvac", "99999"}, {"txtGrupa1"}, {"txtGrupa2"}};
  return readReceiptFilter(f, kBoxes);
}

void FrmUgoPriemPregl::prikazi() {
  materials::ReviewFilter f;
  if (!readFilter(f)) return;
  filter_ = f;
  listed_ = true;
  enable({"cmdPecPriemnica", "cmdPecati", "cmdBrisi", "cmdPromena", "cmdKopiraj"}, false);
  showReceiptFilterNames(f);
  presmetaj();
}

void FrmUgoPriemPregl::presmetaj() {
  totalsRow_->setVisible(false);
  // One read of the list: its rows' sums make the totals, and the grid
  // shows the same rows from the query's results.
  totals_ = {};
  if (listed_)
    totals_ = listOnce<materials::ReviewTotals>(purchaseReviewQuery(filter_),
                                                [](QSqlQuery& q) { return materials::reviewTotals(q); });
  showList(totals_.count, !totals_.fakt.isZero(),
           std::array{totals_.fakt, totals_.zavTros, totals_.bezDdv, totals_.ddv, totals_.nabavna});
  if (totals_.count > 0) btn("cmdPecati")->setEnabled(true);
  head_->setEnabled(true);
  head_->setFocus();
}

void FrmUgoPriemPregl::emptyLines() {
  lineRows_.clear();
  purchaseLines_->reload();
}

void FrmUgoPriemPregl::prikaziDokument() {
  if (totals_.fakt.isZero()) return;
  const QModelIndex cur = pickedRow();
  if (!cur.isValid()) return;
  enable({"cmdPecPriemnica", "cmdBrisi", "cmdPromena", "cmdKopiraj"}, true);
  takeShown(cur);
  // The document as shown is the one the delete and the prints take,
  // whatever the boxes hold by then.
  shownKey_ = {int(value::leadingWhole(box("txtSifMag")->text())), int(value::leadingWhole(box("txtVidDok")->text())),
               shown_};
  reportResult(lineRows_.open(bazaFirma(), shownKey_));
  purchaseLines_->reload();
  showLinesCaption(QString::number(shownKey_.magacin), QString::number(shownKey_.vid));
}

void FrmUgoPriemPregl::brisi() {
  if (askYesNo(deletePurchaseQuestion(QString::number(shownKey_.magacin), QString::number(shownKey_.vid), shown_)))
    reportResult(deletePurchase(bazaFirma(), firma().DozvoliKorisnik, shownKey_, firma().ProfilFirma));
  presmetaj();
  enable({"cmdBrisi", "cmdPromena", "cmdKopiraj"}, false);
}

ReviewPrintState FrmUgoPriemPregl::printState() const {
  ReviewPrintState s;
  putFilterTexts(s);
  s.od = value::readDate(box("txtDatPoc")->text());
  s.doDatum = value::readDate(box("txtDatZav")->text());
  s.oznaka = oznaka_;
  s.shown = shown_;
  return s;
}

// The shown document, or before one is shown the boxes' store and kind
// with no number (a print without lines).
PurchaseHead FrmUgoPriemPregl::shownHead() const {
  PurchaseHead h;
  const bool shown = !shown_.isEmpty();
  h.magacin = shown ? shownKey_.magacin : int(value::leadingWhole(box("txtSifMag")->text()));
  h.vidDok = shown ? shownKey_.vid : int(value::leadingWhole(box("txtVidDok")->text()));
  h.brojDok = shown_;
  return h;
}

void FrmUgoPriemPregl::printList() { report::showReport(purchaseListLaunch(printState()), this); }

void FrmUgoPriemPregl::printNote() {
  oznaka_ = 1;
  printPurchaseNote(shownHead(), reviewFields(printState()), PrintOrigin::Review, this);
}

void FrmUgoPriemPregl::printPlt() {
  printPurchasePlt(shownHead(), reviewFields(printState()), PrintOrigin::Review, this);
}

void registerPurchaseReviewWindow() {
  registerWindow(FrmUgoPriemPregl::kName, [] { return new FrmUgoPriemPregl; });
}

}  // namespace dx::hospitality
