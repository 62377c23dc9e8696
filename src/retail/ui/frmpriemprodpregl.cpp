#include "retail/ui/frmpriemprodpregl.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

#include <array>
#include <QVBoxLayout>

#include "common/core/cyrillic.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/progress_dialog.h"
#include "common/ui/report/report_output.h"
#include "common/ui/totals_row.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/widgets/datebox.h"
#include "common/ui/windows.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/grid_model.h"
#include "retail/core/shop_review_prints.h"
#include "retail/core/takings_handover.h"

namespace dx::retail {

namespace {

using namespace materials::table;
using namespace materials::review;
namespace kit = materials::kit;

constexpr materials::DocReviewLook kShopReviewLook{FrmPriemProdPregl::kName, FrmPriemProdPregl::kTitle,
                                                   Caller::PriemProdPregl, 1, materials::NameLookUp::Afresh};

constexpr Control kShopFilter[] = {
    {Label, "lblMag", "Prodavnica", 0, 0},
    {Box, "txtSifMag", "Vnesi broj na prodavnica", 0, 1},
    {Button, "cmdDel1", "...", 0, 2},
    {NameBox, "txtImeMag", "Ime na prodavnicata", 0, 3},
    {Label, "lblDok", "Vid dokum.", 1, 0},
    {Box, "txtVidDok", "Vnesi vid na dokument", 1, 1},
    {Button, "cmdDok1", "...", 1, 2},
    {NameBox, "txtImeDok", "Ime na vidot na dokument", 1, 3},
    {Label, "lblDob", "Dobavuva~", 2, 0},
    {Box, "txtSifDobavuvac", "Vnesi sifra na dobavuvac", 2, 1},
    {Button, "cmdDob1", "...", 2, 2},
    {NameBox, "txtImeDobavuvac", "Ime na dobavuvacot", 2, 3},
    {Label, "lblPeriod", "Period", 0, 4},
    {Label, "lblDo", "do", 0, 6},
    {Button, "cmdPrikazi", "prikaz", 0, 8},
    {Button, "cmdIzlez", "izlezi", 1, 8},
};

constexpr Control kShopButtons[] = {
    {Button, "cmdPecati", "pregled nabav.", 0, 0, 1, 1, Disabled},
    {Button, "cmdProdazba", "pregled prod.", 0, 1, 1, 1, Disabled},
    {Button, "cmdPecPriemnica", "priem- nica", 0, 2},
    {Button, "cmdPLT", "PLT", 0, 3},
    {Button, "cmdDFI", "kniga DFI", 0, 4},
    {Button, "cmdISK", "kniga ISK", 0, 5},
    {Button, "cmdBlagajna", "zapi{i DFI vo blagajna", 0, 6},
    {Button, "cmdBrisi", "bri{i", 0, 7, 1, 1, Disabled},
};

// The totals of the list in the order of its columns, each under its own
// column (the grid's columns 2 to 6).
constexpr ReviewTotal kTotals[] = {
    {"lblNabavna", 2}, {"lblDDV", 3}, {"lblRazlika", 4}, {"lblVkDDV", 5}, {"lblProdazna", 6}};

constexpr std::pair<const char*, CellFormat> kShopReviewColumns[] = {
    {"dokument", CellFormat::Plain},          {"datum", CellFormat::Plain},
    {"nabav.iznos 220", CellFormat::Amount},  {"platen ddv 160", CellFormat::Amount},
    {"razlika cena 669", CellFormat::Amount}, {"vkupen ddv 664", CellFormat::Amount},
    {"prod.iznos 663", CellFormat::Amount},   {"del.", CellFormat::Code},
    {"partner", CellFormat::Plain},           {"original.dokum", CellFormat::Plain},
    {"dospeva", CellFormat::Plain},           {"deviza", CellFormat::Plain},
    {"devizen iznos", CellFormat::Amount},    {"fakturen iznos", CellFormat::Amount},
    {"zavisni tro{oci", CellFormat::Amount}};

constexpr std::pair<const char*, CellFormat> kShopLineColumns[] = {{"#", CellFormat::Code},
                                                                   {"{ifra", CellFormat::AsTyped},
                                                                   {"opis", CellFormat::Plain},
                                                                   {"edm", CellFormat::Plain},
                                                                   {"koli~ina", CellFormat::Quantity},
                                                                   {"nab.cena + ddv", CellFormat::Amount},
                                                                   {"platen ddv", CellFormat::Amount},
                                                                   {"proda`na cena", CellFormat::Amount},
                                                                   {"vkupen ddv", CellFormat::Amount},
                                                                   {"razlika vo cena", CellFormat::Amount},
                                                                   {"deviza", CellFormat::Plain},
                                                                   {"devizna cena", CellFormat::Price},
                                                                   {"ddv %", CellFormat::Percent},
                                                                   {"rabat %", CellFormat::Percent},
                                                                   {"fakturna cena", CellFormat::Price},
                                                                   {"zavisni tro{oci", CellFormat::Price}};

// The totals blank until a list with a sale value is read (the row under
// the grid shows and hides each with its column).
constexpr materials::ReviewGridsDef kShopGrids{.headColumns = kShopReviewColumns,
                                               .lineColumns = kShopLineColumns,
                                               .totals = kTotals,
                                               .totalBefore = "",
                                               .totalsHidden = false,
                                               .headStretch = 4,
                                               .linesStretch = 3};

constexpr EnterStep kShopEnterChain[] = {
    {"txtSifMag", "txtVidDok", true}, {"txtVidDok", "txtSifDobavuvac", true}, {"txtSifDobavuvac", "txtDatPoc", true}};
const char* const kAllSuppliersName = "site dobavuva~i";

}  // namespace

FrmPriemProdPregl::FrmPriemProdPregl(QWidget* parent) : DocReview(kShopReviewLook, parent) {
  auto* v = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  v->addLayout(g);
  materials::controls::Controls made;
  materials::controls::place(this, g, kShopFilter, 0, made);
  auto* od = new DateBox(this);
  od->setObjectName("txtDatPoc");
  od->setMode(3);
  od->setPrefix(kPrefixPocetenDatum);
  auto* doBox = new DateBox(this);
  doBox->setObjectName("txtDatZav");
  doBox->setMode(1);
  doBox->setPrefix(kPrefixKraenDatum);
  g->addWidget(od, 0, 5);
  g->addWidget(doBox, 0, 7);
  auto* frame = new QGroupBox(this);
  frame->setObjectName("Frame1");
  cyr::setCaption(frame, "promet so");
  auto* fl = new QHBoxLayout(frame);
  optStoki_ = new QRadioButton(frame);
  optStoki_->setObjectName("optStoki");
  cyr::setCaption(optStoki_, "stoki");
  optUslugi_ = new QRadioButton(frame);
  optUslugi_->setObjectName("optUslugi");
  cyr::setCaption(optUslugi_, "uslugi");
  fl->addWidget(optStoki_);
  fl->addWidget(optUslugi_);
  optStoki_->setChecked(true);
  g->addWidget(frame, 1, 4, 2, 4);
  g->setColumnStretch(3, 1);

  materials::ReviewPlace at{.column = v};
  addGrids(kShopGrids, at, made);
  head_->setEnabled(false);
  auto* bg = new QGridLayout;
  v->addLayout(bg);
  materials::controls::place(this, bg, kShopButtons, 0, made);

  chainKeys(kShopEnterChain);
  box("txtSifMag")->setMaxLength(5);
  box("txtVidDok")->setMaxLength(3);
  box("txtSifDobavuvac")->setMaxLength(6);
  od->setSuccessor(doBox);
  doBox->setSuccessor(made.button("cmdPrikazi"));

  lookUpOnEnter(box("txtVidDok"), ReviewCode::Store);
  lookUpOnEnter(od, ReviewCode::Kind);
  focus::onLeave(box("txtSifDobavuvac"), [this] {
    if (value::leadingWhole(box("txtSifDobavuvac")->text()) >= kAllSuppliers) return;
    lookUp(ReviewCode::Partner);
  });
  focus::onEnter(made.button("cmdPrikazi"), [this] {
    for (const char* n : {"txtSifDobavuvac", "txtSifMag", "txtVidDok"}) emptyTo(n, "0");
  });

  // The store, kind and supplier: a shop review has no groups.
  pickOnClick(std::span(materials::kReviewPickButtons).first(3));
  wireReview();
  connect(made.button("cmdBlagajna"), &QPushButton::clicked, this, [this] { blagajna(); });
  const std::pair<const char*, ReviewPrint> prints[] = {
      {"cmdPecati", ReviewPrint::Nabavna}, {"cmdProdazba", ReviewPrint::Prodazba},
      {"cmdPecPriemnica", ReviewPrint::Priemnica}, {"cmdPLT", ReviewPrint::Plt},
      {"cmdDFI", ReviewPrint::KnigaDfi}, {"cmdISK", ReviewPrint::KnigaIsk}};
  for (const auto& [b, p] : prints) {
    const ReviewPrint which = p;
    connect(made.button(b), &QPushButton::clicked, this, [this, which] { print(which); });
  }

  box("txtSifMag")->setText("10");
  box("txtVidDok")->setText("21");
  box("txtSifDobavuvac")->setText("99999");
  setControlValue(box("txtImeDobavuvac"), kAllSuppliersName);
  od->setDate(QDate(firma().AktivnaGodina, 1, 1));
  doBox->setDate(firma().RabotenDatum);
  kit::holdsDocColumns(this);
  // Its designed 15600 x 10050 twips, within a laptop's screen in our font.
  placeCentered(this, 14400, 9700);
}

void FrmPriemProdPregl::prikazi() {
  auto* od = findChild<DateBox*>("txtDatPoc");
  auto* doBox = findChild<DateBox*>("txtDatZav");
  if (!od->date().isValid()) {
    ProveriDatum(od->text(), kPrefixPocetenDatum, od);
    return;
  }
  if (!doBox->date().isValid()) {
    ProveriDatum(doBox->text(), kPrefixKraenDatum, doBox);
    return;
  }
  for (const char* n : {"txtSifDobavuvac", "txtSifMag", "txtVidDok"}) emptyTo(n, "0");
  ShopReviewFilter f;
  f.magacin = int(value::leadingWhole(box("txtSifMag")->text()));
  f.vid = int(value::leadingWhole(box("txtVidDok")->text()));
  f.partner = value::leadingWhole(box("txtSifDobavuvac")->text());
  f.od = od->date();
  f.doDatum = doBox->date();
  // A name that cannot be read is told once, and the list is not read.
  auto name = [this](const char* sql, qint64 key, const char* nameBox, const char* missing) {
    const kit::Looked l = nameInto(sql, QString::number(key), nameBox);
    if (l == kit::Looked::Missing) msgBox(missing, MsgIcon::Information);
    return l != kit::Looked::Failed;
  };
  if (!name(kit::kSqlStore, f.magacin, "txtImeMag", "Nema takov deloven objekt") ||
      !name(kit::kSqlKind, f.vid, "txtImeDok", "Nema tekov vid na dokument"))
    return;
  if (f.partner >= kAllSuppliers)
    setControlValue(box("txtImeDobavuvac"), kAllSuppliersName);
  else if (!name(kit::kSqlPartner, f.partner, "txtImeDobavuvac", "Nema takov deloven partner"))
    return;
  filter_ = f;
  listed_ = true;
  siteDokumenti_ = true;
  enable({"cmdPecati", "cmdProdazba", "cmdBrisi"}, false);
  presmetaj();
  head_->setEnabled(true);
  head_->setFocus();
}

void FrmPriemProdPregl::presmetaj() {
  for (const ReviewTotal& t : kTotals) cyr::setCaption(findChild<QLabel*>(t.label), QString());
  // The list read once: its rows' sums make the totals, and the grid shows
  // the same rows again from the query's results.
  totals_ = listOnce<ShopReviewTotals>(shopReviewQuery(filter_), [](QSqlQuery& q) { return shopReviewTotals(q); });
  // A daily report's list holds no purchase value, and shows no total of it.
  showList(totals_.count, !totals_.prodazna.isZero(),
           std::array{totals_.nabavna, totals_.ddv, totals_.razlika, totals_.vkupenDdv, totals_.prodazna},
           isTakingsKind(filter_.vid) ? 1 : 0);
  enable({"cmdPecati", "cmdProdazba"}, totals_.count > 0);
}

void FrmPriemProdPregl::prikaziDokument() {
  siteDokumenti_ = false;
  if (totals_.prodazna.isZero()) return;
  const QModelIndex cur = pickedRow();
  if (!cur.isValid()) return;
  btn("cmdBrisi")->setEnabled(true);
  takeShown(cur);
  // The document as shown is the one the delete takes, whatever the boxes
  // hold by then.
  shownKey_ = {int(value::leadingWhole(box("txtSifMag")->text())), int(value::leadingWhole(box("txtVidDok")->text())),
               shown_};
  reportResult(docLines_->show(bazaFirma(), shopReviewLinesQuery(shownKey_)));
  showLinesCaption(box("txtSifMag")->text(), box("txtVidDok")->text());
}

void FrmPriemProdPregl::brisi() {
  if (askYesNo(deleteQuestion(shownKey_)))
    reportResult(deleteShopDocument(bazaFirma(), firma().DozvoliKorisnik, shownKey_));
  presmetaj();
  btn("cmdBrisi")->setEnabled(false);
}

void FrmPriemProdPregl::blagajna() {
  const qint64 vid = value::leadingWhole(box("txtVidDok")->text());
  if (vid != 95 && vid != 96) {
    msgBox(kMsgChooseKind, MsgIcon::None);
    focus::moveFocus(box("txtVidDok"));
    return;
  }
  HandoverRequest r;
  r.magacin = int(value::leadingWhole(box("txtSifMag")->text()));
  r.vid = int(vid);
  if (listed_) {
    r.od = filter_.od;
    r.doDatum = filter_.doDatum;
  }
  r.goods = optStoki_->isChecked();
  r.companyCode = companyCodeOf(firma().PatekaFirma);
  ProgressDialog progress(this, "Zapis vo blagajna");
  const ResultOf<HandoverOutcome> o = handOverTakings(bazaFirma(), firma().DozvoliKorisnik, r, progress);
  progress.finish();
  if (!reportResult(o)) {
    if (!o.focus().isEmpty())
      if (auto* w = findChild<QWidget*>(o.focus())) focus::moveFocus(w);
    return;
  }
  if (!o.value.changed.empty()) msgBox(changedMessage(o.value.changed), MsgIcon::Warning);
  msgBox(kMsgDone, MsgIcon::Information);
}

void FrmPriemProdPregl::print(ReviewPrint p) {
  ReviewPrintState s;
  putFilterTexts(s);
  s.od = findChild<DateBox*>("txtDatPoc")->date();
  s.doDatum = findChild<DateBox*>("txtDatZav")->date();
  s.shown = shown_;
  s.siteDokumenti = siteDokumenti_;
  const ResultOf<CompanyRow> company = companyRow(bazaFirma());
  if (!reportResult(company)) return;
  control_ = reviewPrintLaunch(p, s, company.value);
  report::showReport(control_, this);
}

void registerShopReviewWindow() { registerWindow(FrmPriemProdPregl::kName, [] { return new FrmPriemProdPregl; }); }

}  // namespace dx::retail
