#include "hospitality/ui/frmugopriempregl.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>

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

using materials::CellFormat;
using materials::controls::Control;
using materials::controls::Disabled;
using enum materials::controls::Kind;
namespace kit = materials::kit;

// The list's totals and the columns they stand under: invoice value, costs,
// purchase value without VAT, VAT, with VAT.
const std::pair<const char*, int> kReviewTotals[] = {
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

const char* const kReviewAllSuppliersAtOpening = "site del.partneri";
const char* const kReviewAllSuppliersListed = "site dobavuva~i";
const char* const kReviewPickLine = "za da prika`ete nekoj dokument kliknete 2 pati na nego ";
const char* const kReviewCountLine = "        vkupno selektirani dokumenti: ";

}  // namespace

FrmUgoPriemPregl::FrmUgoPriemPregl(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* g = new QGridLayout(this);
  materials::controls::Controls made;
  materials::controls::place(this, g, kReviewFilter, 0, made);
  g->setColumnStretch(3, 1);
  headCaption_ = kit::label(this, "lblGlava", " ");
  g->addWidget(headCaption_, 3, 0, 1, 9);
  head_ = kit::readOnlyGrid(this, "DbGrid1", true);
  headModel_ = new materials::DocGridModel(this);
  using F = CellFormat;
  headModel_->setColumns({{" dokument", F::Plain},
                          {"   datum", F::Plain},
                          {" fakturen iznos", F::Amount},
                          {" zavisni tro{oci", F::Amount},
                          {"nabaven izn.(660)", F::Amount},
                          {"  platen ddv(160)", F::Amount},
                          {" plateno (220/221)", F::Amount},
                          {" del.", F::Code},
                          {" partner", F::Plain},
                          {"origin.dokum.", F::Plain},
                          {"  dospeva", F::Plain},
                          {"deviza", F::Plain},
                          {"  devizen iznos", F::Amount},
                          {"origin.datum", F::Plain}});
  head_->setModel(headModel_);
  g->addWidget(head_, 4, 0, 1, 9);
  g->setRowStretch(4, 4);
  {
    std::vector<std::pair<int, QWidget*>> totals;
    for (const auto& [n, column] : kReviewTotals) {
      auto* l = kit::label(this, n, "0,00");
      l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      totals.push_back({column, l});
    }
    totalsRow_ = totalsUnderColumns(head_, kit::label(this, "lblVkupno", "vkupno"), totals);
    totalsRow_->setVisible(false);
    g->addWidget(totalsRow_, 5, 0, 1, 9);
  }
  linesCaption_ = kit::label(this, "lblStavki", " ");
  g->addWidget(linesCaption_, 6, 0, 1, 9);
  lines_ = kit::readOnlyGrid(this, "DbGrid2", false);
  linesModel_ = new PurchaseLinesModel(lineRows_, this);
  linesModel_->setColumns({{"  #", F::Code},
                           {"  {ifra", F::Plain},
                           {" artikal", F::Plain},
                           {" edm", F::Plain},
                           {"koli~ina", F::Quantity},
                           {"fakturna cena", F::Amount},
                           {" zav.tro{oci", F::Amount},
                           {"  nabavna cena", F::Amount},
                           {"  platen ddv", F::Amount},
                           {"  platena cena", F::Amount},
                           {"deviza", F::Plain},
                           {"  devizna cena", F::Amount},
                           {" ddv %", F::Percent},
                           {"rabat%", F::Percent}});
  lines_->setModel(linesModel_);
  g->addWidget(lines_, 7, 0, 1, 9);
  g->setRowStretch(7, 3);
  auto* bg = new QGridLayout;
  g->addLayout(bg, 8, 0, 1, 9);
  materials::controls::place(this, bg, kReviewButtons, 0, made);

  KeyRule digits;
  digits.allowed = kSetDigits;
  digits.successor = box("txtVidDok");
  setKeyRule(box("txtSifMag"), digits);
  digits.successor = box("txtSifDobavuvac");
  setKeyRule(box("txtVidDok"), digits);
  digits.successor = box("txtDatPoc");
  setKeyRule(box("txtSifDobavuvac"), digits);
  box("txtSifMag")->setMaxLength(5);
  box("txtVidDok")->setMaxLength(3);
  box("txtSifDobavuvac")->setMaxLength(6);
  box("txtGrupa1")->setMaxLength(4);
  box("txtGrupa2")->setMaxLength(4);
  setKeyRule(box("txtDatPoc"), KeyRule::enterOnly(box("txtDatZav")));
  setKeyRule(box("txtDatZav"), KeyRule::enterOnly(box("txtGrupa1")));
  setKeyRule(box("txtGrupa1"), KeyRule::enterOnly(box("txtGrupa2")));
  setKeyRule(box("txtGrupa2"), KeyRule::enterOnly(made.button("cmdPrikazi")));

  focus::onEnter(box("txtVidDok"), [this] { lookUp("txtSifMag", "txtImeMag", kit::kSqlStore, "frmDelobj1"); });
  focus::onEnter(box("txtDatPoc"), [this] { lookUp("txtVidDok", "txtImeDok", kit::kSqlKind, "frmViddok1"); });
  focus::onLeave(box("txtSifDobavuvac"), [this] {
    if (box("txtSifDobavuvac")->text().trimmed().isEmpty()) box("txtSifDobavuvac")->setText("99999");
    if (value::leadingWhole(box("txtSifDobavuvac")->text()) >= kAllSuppliers) return;
    lookUp("txtSifDobavuvac", "txtImeDobavuvac", kit::kSqlPartner, "frmDelPar1");
  });
  focus::onLeave(box("txtDatPoc"),
                 [this] { ProveriDatum(box("txtDatPoc")->text(), kPrefixPocetenDatum, box("txtDatPoc")); });
  focus::onLeave(box("txtDatZav"),
                 [this] { ProveriDatum(box("txtDatZav")->text(), kPrefixKraenDatum, box("txtDatZav")); });
  focus::onEnter(made.button("cmdPrikazi"), [this] {
    for (const char* n : {"txtSifMag", "txtVidDok"})
      if (box(n)->text().trimmed().isEmpty()) box(n)->setText("0");
  });

  const std::tuple<const char*, std::uint8_t, const char*> pickers[] = {{"cmdDel1", 1, "frmDelobj1"},
                                                                        {"cmdDok1", 1, "frmViddok1"},
                                                                        {"cmdDob1", 1, "frmDelPar1"},
                                                                        {"cmdGrupa1", 1, "frmGrupa1"},
                                                                        {"cmdGrupa2", 2, "frmGrupa1"}};
  for (const auto& [b, v, list] : pickers) {
    const std::uint8_t code = v;
    const char* const asked = list;
    connect(made.button(b), &QPushButton::clicked, this,
            [this, code, asked] { requestPick(Caller::PriemPreglMat, code, asked, this); });
  }
  connect(made.button("cmdPrikazi"), &QPushButton::clicked, this, [this] { prikazi(); });
  connect(made.button("cmdIzlez"), &QPushButton::clicked, this, [this] { close(); });
  connect(made.button("cmdBrisi"), &QPushButton::clicked, this, [this] { brisi(); });
  connect(made.button("cmdPecati"), &QPushButton::clicked, this, [this] { printList(); });
  connect(made.button("cmdPecPriemnica"), &QPushButton::clicked, this, [this] { printNote(); });
  connect(made.button("cmdPLT"), &QPushButton::clicked, this, [this] { printPlt(); });
  // The copy and change windows read the picked document from this window
  // (materials::openerDocument, code 3).
  for (const auto& [b, window] : {std::pair{"cmdKopiraj", "frmKopiraj"}, {"cmdPromena", "frmPromeni"}}) {
    const char* const w = window;
    connect(made.button(b), &QPushButton::clicked, this, [w] {
      firma().caller(Caller::FaktPreglMat) = 0;
      firma().caller(Caller::PriemPreglMat) = 3;
      showWindow(w);
    });
  }
  installPickKeys(head_, [this] { prikaziDokument(); });

  box("txtSifMag")->setText(QString::number(kReviewStore));
  box("txtVidDok")->setText(QString::number(kReviewKind));
  box("txtSifDobavuvac")->setText(QString::number(kAllSuppliers));
  setControlValue(box("txtImeDobavuvac"), kReviewAllSuppliersAtOpening);
  box("txtGrupa1")->setText("0");
  box("txtGrupa2")->setText("9999");
  box("txtDatPoc")->setText(value::date(QDate(firma().AktivnaGodina, 1, 1)));
  box("txtDatZav")->setText(value::date(firma().RabotenDatum));
  head_->setColumnHidden(kReviewOrgDatumColumn, true);
  kit::holdsDocColumns(this);
  placeTopLeft(this, 11445, 8415);
}

FrmUgoPriemPregl::~FrmUgoPriemPregl() { firma().caller(Caller::PriemPreglMat) = 0; }

QLineEdit* FrmUgoPriemPregl::box(const char* n) const { return findChild<QLineEdit*>(n); }

void FrmUgoPriemPregl::lookUp(const char* code, const char* nameBox, const char* sql, const char* list) {
  setControlValue(box(nameBox), QString());
  if (box(code)->text().trimmed().isEmpty()) box(code)->setText("0");
  if (const auto name = kit::nameOf(sql, box(code)->text()))
    setControlValue(box(nameBox), *name);
  else
    requestPick(Caller::PriemPreglMat, 1, list, this);
}

// The boxes as a filter; a group or code that is no whole number, or a
// date that is none, is told before anything is read.
bool FrmUgoPriemPregl::readFilter(materials::ReviewFilter& f) {
  f = purchaseReviewFilter();
  auto whole = [&](const char* n, qint64& out) {
    const auto v = value::readWhole(box(n)->text().trimmed().isEmpty() ? "0" : box(n)->text());
    if (!v) {
      msgBox((QString(n).startsWith("txtGrupa") ? QString(materials::kMsgBadGroup) : QString(kit::kMsgNotNumber)) +
                 box(n)->text(),
             MsgIcon::Question);
      focus::moveFocus(box(n));
      return false;
    }
    out = *v;
    return true;
  };
  for (const char* n : {"txtSifMag", "txtVidDok"})
    if (box(n)->text().trimmed().isEmpty()) box(n)->setText("0");
  if (box("txtSifDobavuvac")->text().trimmed().isEmpty()) box("txtSifDobavuvac")->setText("99999");
  qint64 mag = 0, vid = 0;
  if (!whole("txtSifMag", mag) || !whole("txtVidDok", vid) || !whole("txtSifDobavuvac", f.partner) ||
      !whole("txtGrupa1", f.grupaOd) || !whole("txtGrupa2", f.grupaDo))
    return false;
  f.magacin = int(mag);
  f.vid = int(vid);
  f.od = value::readDate(box("txtDatPoc")->text());
  f.doDatum = value::readDate(box("txtDatZav")->text());
  if (!f.od.isValid()) return ProveriDatum(box("txtDatPoc")->text(), kPrefixPocetenDatum, box("txtDatPoc"));
  if (!f.doDatum.isValid()) return ProveriDatum(box("txtDatZav")->text(), kPrefixKraenDatum, box("txtDatZav"));
  return true;
}

void FrmUgoPriemPregl::prikazi() {
  materials::ReviewFilter f;
  if (!readFilter(f)) return;
  filter_ = f;
  listed_ = true;
  for (const char* n : {"cmdPecPriemnica", "cmdPecati", "cmdBrisi", "cmdPromena", "cmdKopiraj"})
    findChild<QPushButton*>(n)->setEnabled(false);
  if (const auto n = kit::nameOf(kit::kSqlStore, QString::number(f.magacin))) setControlValue(box("txtImeMag"), *n);
  if (const auto n = kit::nameOf(kit::kSqlKind, QString::number(f.vid))) setControlValue(box("txtImeDok"), *n);
  setControlValue(box("txtImeDobavuvac"), kReviewAllSuppliersListed);
  if (f.partner < kAllSuppliers)
    if (const auto n = kit::nameOf(kit::kSqlPartner, QString::number(f.partner)))
      setControlValue(box("txtImeDobavuvac"), *n);
  presmetaj();
}

void FrmUgoPriemPregl::presmetaj() {
  totalsRow_->setVisible(false);
  // One read of the list: its rows' sums make the totals, and the grid
  // shows the same rows from the query's results.
  totals_ = {};
  if (listed_) {
    const materials::SqlQuery list = purchaseReviewQuery(filter_);
    QSqlQuery q(bazaFirma());
    QSqlError e;
    if (reportResult(execInto(q, list.sql, list.values, &e, Rows::Scrollable)
                         ? Result::ok()
                         : Result::dbError(e, kTitleGreskaCitanje))) {
      totals_ = materials::reviewTotals(q);
      headModel_->takeQuery(std::move(q));
    } else {
      headModel_->clearRows();
    }
  }
  cyr::setCaption(headCaption_, QString(kReviewPickLine) + kReviewCountLine + QString::number(totals_.count));
  if (!totals_.fakt.isZero()) {
    const std::pair<const char*, Money> shown[] = {{"lblFakt", totals_.fakt},
                                                   {"lblZavTros", totals_.zavTros},
                                                   {"lblBezDDV", totals_.bezDdv},
                                                   {"lblDDV", totals_.ddv},
                                                   {"lblNabavna", totals_.nabavna}};
    for (const auto& [n, m] : shown) cyr::setCaption(findChild<QLabel*>(n), value::amount(m));
    totalsRow_->setVisible(true);
  }
  lineRows_.clear();
  linesModel_->reload();
  cyr::setCaption(linesCaption_, " ");
  if (totals_.count > 0) findChild<QPushButton*>("cmdPecati")->setEnabled(true);
  head_->setEnabled(true);
  head_->setFocus();
}

void FrmUgoPriemPregl::prikaziDokument() {
  if (totals_.fakt.isZero()) return;
  const QModelIndex cur = head_->currentIndex().isValid() ? head_->currentIndex() : headModel_->index(0, 0);
  if (!cur.isValid()) return;
  for (const char* n : {"cmdPecPriemnica", "cmdBrisi", "cmdPromena", "cmdKopiraj"})
    findChild<QPushButton*>(n)->setEnabled(true);
  shown_ = headModel_->record(cur.row()).value("matBrojDok").toString();
  // The document as shown is the one the delete and the prints take,
  // whatever the boxes hold by then.
  shownKey_ = {int(value::leadingWhole(box("txtSifMag")->text())), int(value::leadingWhole(box("txtVidDok")->text())),
               shown_};
  reportResult(lineRows_.open(bazaFirma(), shownKey_));
  linesModel_->reload();
  cyr::setCaption(linesCaption_,
                  QString("prika`an e dokumentot: %1 / %2 - %3").arg(shownKey_.magacin).arg(shownKey_.vid).arg(shown_));
}

void FrmUgoPriemPregl::brisi() {
  if (askYesNo(deletePurchaseQuestion(QString::number(shownKey_.magacin), QString::number(shownKey_.vid), shown_)))
    reportResult(deletePurchase(bazaFirma(), firma().DozvoliKorisnik, shownKey_, firma().ProfilFirma));
  presmetaj();
  for (const char* n : {"cmdBrisi", "cmdPromena", "cmdKopiraj"}) findChild<QPushButton*>(n)->setEnabled(false);
}

ReviewPrintState FrmUgoPriemPregl::printState() const {
  ReviewPrintState s;
  s.magacin = box("txtSifMag")->text();
  s.vid = box("txtVidDok")->text();
  s.dobavuvac = box("txtSifDobavuvac")->text();
  s.imeMag = controlValue(box("txtImeMag")).toString();
  s.imeDok = controlValue(box("txtImeDok")).toString();
  s.imeDob = controlValue(box("txtImeDobavuvac")).toString();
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
