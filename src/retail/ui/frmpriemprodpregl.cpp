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

using materials::CellFormat;
using materials::controls::Control;
using materials::controls::Disabled;
using enum materials::controls::Kind;
namespace kit = materials::kit;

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
const char* const kTotals[] = {"lblNabavna", "lblDDV", "lblRazlika", "lblVkDDV", "lblProdazna"};
constexpr int kFirstTotalColumn = 2;
const char* const kAllSuppliersName = "site dobavuva~i";

}  // namespace

FrmPriemProdPregl::FrmPriemProdPregl(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);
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

  headCaption_ = kit::label(this, "lblGlava", " ");
  v->addWidget(headCaption_);
  head_ = kit::readOnlyGrid(this, "DbGrid1", true);
  headModel_ = new materials::DocGridModel(this);
  using F = CellFormat;
  headModel_->setColumns({{"dokument", F::Plain},         {"datum", F::Plain},
                          {"nabav.iznos 220", F::Amount}, {"platen ddv 160", F::Amount},
                          {"razlika cena 669", F::Amount}, {"vkupen ddv 664", F::Amount},
                          {"prod.iznos 663", F::Amount},  {"del.", F::Code},
                          {"partner", F::Plain},          {"original.dokum", F::Plain},
                          {"dospeva", F::Plain},          {"deviza", F::Plain},
                          {"devizen iznos", F::Amount},   {"fakturen iznos", F::Amount},
                          {"zavisni tro{oci", F::Amount}});
  head_->setModel(headModel_);
  head_->setEnabled(false);
  v->addWidget(head_, 4);
  std::vector<std::pair<int, QWidget*>> totals;
  for (int i = 0; i < int(std::size(kTotals)); ++i) {
    // Blank until a list with a sale value is read (the row under the grid
    // shows and hides each with its column).
    auto* l = kit::label(this, kTotals[i], "");
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totals.push_back({kFirstTotalColumn + i, l});
  }
  v->addWidget(totalsUnderColumns(head_, kit::label(this, "lblVkupno", "vkupno"), totals));
  linesCaption_ = kit::label(this, "lblStavki", " ");
  v->addWidget(linesCaption_);
  lines_ = kit::readOnlyGrid(this, "DbGrid2", false);
  linesModel_ = new materials::DocGridModel(this);
  linesModel_->setColumns({{"#", F::Code},
                           {"{ifra", F::Plain},
                           {"opis", F::Plain},
                           {"edm", F::Plain},
                           {"koli~ina", F::Quantity},
                           {"nab.cena + ddv", F::Amount},
                           {"platen ddv", F::Amount},
                           {"proda`na cena", F::Amount},
                           {"vkupen ddv", F::Amount},
                           {"razlika vo cena", F::Amount},
                           {"deviza", F::Plain},
                           {"devizna cena", F::Price},
                           {"ddv %", F::Percent},
                           {"rabat %", F::Percent},
                           {"fakturna cena", F::Price},
                           {"zavisni tro{oci", F::Price}});
  lines_->setModel(linesModel_);
  v->addWidget(lines_, 3);
  auto* bg = new QGridLayout;
  v->addLayout(bg);
  materials::controls::place(this, bg, kShopButtons, 0, made);

  KeyRule digits;
  digits.allowed = kSetDigits;
  digits.successor = box("txtVidDok");
  setKeyRule(box("txtSifMag"), digits);
  digits.successor = box("txtSifDobavuvac");
  setKeyRule(box("txtVidDok"), digits);
  digits.successor = od;
  setKeyRule(box("txtSifDobavuvac"), digits);
  box("txtSifMag")->setMaxLength(5);
  box("txtVidDok")->setMaxLength(3);
  box("txtSifDobavuvac")->setMaxLength(6);
  od->setSuccessor(doBox);
  doBox->setSuccessor(made.button("cmdPrikazi"));

  focus::onEnter(box("txtVidDok"), [this] { lookUp("txtSifMag", "txtImeMag", kit::kSqlStore, "frmDelobj1"); });
  focus::onEnter(od, [this] { lookUp("txtVidDok", "txtImeDok", kit::kSqlKind, "frmViddok1"); });
  focus::onLeave(box("txtSifDobavuvac"), [this] {
    if (value::leadingWhole(box("txtSifDobavuvac")->text()) >= kAllSuppliers) return;
    lookUp("txtSifDobavuvac", "txtImeDobavuvac", kit::kSqlPartner, "frmDelPar1");
  });
  focus::onEnter(made.button("cmdPrikazi"), [this] {
    for (const char* n : {"txtSifDobavuvac", "txtSifMag", "txtVidDok"})
      if (box(n)->text().trimmed().isEmpty()) box(n)->setText("0");
  });

  const std::pair<const char*, const char*> pickers[] = {
      {"cmdDel1", "frmDelobj1"}, {"cmdDok1", "frmViddok1"}, {"cmdDob1", "frmDelPar1"}};
  for (const auto& [b, list] : pickers) {
    const char* const asked = list;
    connect(made.button(b), &QPushButton::clicked, this,
            [this, asked] { requestPick(Caller::PriemProdPregl, 1, asked, this); });
  }
  connect(made.button("cmdPrikazi"), &QPushButton::clicked, this, [this] { prikazi(); });
  connect(made.button("cmdIzlez"), &QPushButton::clicked, this, [this] { close(); });
  connect(made.button("cmdBrisi"), &QPushButton::clicked, this, [this] { brisi(); });
  connect(made.button("cmdBlagajna"), &QPushButton::clicked, this, [this] { blagajna(); });
  const std::pair<const char*, ReviewPrint> prints[] = {
      {"cmdPecati", ReviewPrint::Nabavna}, {"cmdProdazba", ReviewPrint::Prodazba},
      {"cmdPecPriemnica", ReviewPrint::Priemnica}, {"cmdPLT", ReviewPrint::Plt},
      {"cmdDFI", ReviewPrint::KnigaDfi}, {"cmdISK", ReviewPrint::KnigaIsk}};
  for (const auto& [b, p] : prints) {
    const ReviewPrint which = p;
    connect(made.button(b), &QPushButton::clicked, this, [this, which] { print(which); });
  }
  installPickKeys(head_, [this] { prikaziDokument(); });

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

FrmPriemProdPregl::~FrmPriemProdPregl() { firma().caller(Caller::PriemProdPregl) = 0; }

QLineEdit* FrmPriemProdPregl::box(const char* n) const { return findChild<QLineEdit*>(n); }

void FrmPriemProdPregl::lookUp(const char* code, const char* nameBox, const char* sql, const char* list) {
  setControlValue(box(nameBox), QString());
  if (box(code)->text().trimmed().isEmpty()) box(code)->setText("0");
  if (const auto name = kit::nameOf(sql, box(code)->text()))
    setControlValue(box(nameBox), *name);
  else
    requestPick(Caller::PriemProdPregl, 1, list, this);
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
  for (const char* n : {"txtSifDobavuvac", "txtSifMag", "txtVidDok"})
    if (box(n)->text().trimmed().isEmpty()) box(n)->setText("0");
  ShopReviewFilter f;
  f.magacin = int(value::leadingWhole(box("txtSifMag")->text()));
  f.vid = int(value::leadingWhole(box("txtVidDok")->text()));
  f.partner = value::leadingWhole(box("txtSifDobavuvac")->text());
  f.od = od->date();
  f.doDatum = doBox->date();
  filter_ = f;
  listed_ = true;
  siteDokumenti_ = true;
  for (const char* n : {"cmdPecati", "cmdProdazba", "cmdBrisi"}) findChild<QPushButton*>(n)->setEnabled(false);
  auto name = [this](const char* sql, qint64 key, const char* nameBox, const char* missing) {
    if (const auto n = kit::nameOf(sql, QString::number(key)))
      setControlValue(box(nameBox), *n);
    else
      msgBox(missing, MsgIcon::Information);
  };
  name(kit::kSqlStore, f.magacin, "txtImeMag", "Nema takov deloven objekt");
  name(kit::kSqlKind, f.vid, "txtImeDok", "Nema tekov vid na dokument");
  if (f.partner >= kAllSuppliers)
    setControlValue(box("txtImeDobavuvac"), kAllSuppliersName);
  else
    name(kit::kSqlPartner, f.partner, "txtImeDobavuvac", "Nema takov deloven partner");
  presmetaj();
  head_->setEnabled(true);
  head_->setFocus();
}

void FrmPriemProdPregl::presmetaj() {
  for (const char* n : kTotals) cyr::setCaption(findChild<QLabel*>(n), QString());
  // The list read once: its rows' sums make the totals, and the grid shows
  // the same rows again from the query's results.
  const SqlQuery list = shopReviewQuery(filter_);
  QSqlQuery q(bazaFirma());
  QSqlError e;
  if (reportResult(execInto(q, list.sql, list.values, &e, Rows::Scrollable) ? Result::ok()
                                                                            : Result::dbError(e, kTitleGreskaCitanje))) {
    totals_ = shopReviewTotals(q);
    headModel_->takeQuery(std::move(q));
  } else {
    totals_ = {};
    headModel_->clearRows();
  }
  cyr::setCaption(headCaption_, QString("za da prika`ete nekoj dokument kliknete 2 pati na nego "
                                        "        vkupno selektirani dokumenti: %1")
                                    .arg(totals_.count));
  if (!totals_.prodazna.isZero()) {
    const Money shown[] = {totals_.nabavna, totals_.ddv, totals_.razlika, totals_.vkupenDdv, totals_.prodazna};
    // A daily report's list holds no purchase value, and shows no total of it.
    for (int i = isTakingsKind(filter_.vid) ? 1 : 0; i < 5; ++i) {
      auto* l = findChild<QLabel*>(kTotals[i]);
      cyr::setCaption(l, value::amount(shown[i]));
    }
  }
  linesModel_->clearRows();
  cyr::setCaption(linesCaption_, " ");
  for (const char* n : {"cmdPecati", "cmdProdazba"}) findChild<QPushButton*>(n)->setEnabled(totals_.count > 0);
}

void FrmPriemProdPregl::prikaziDokument() {
  siteDokumenti_ = false;
  if (totals_.prodazna.isZero()) return;
  const QModelIndex cur = head_->currentIndex().isValid() ? head_->currentIndex() : headModel_->index(0, 0);
  if (!cur.isValid()) return;
  findChild<QPushButton*>("cmdBrisi")->setEnabled(true);
  shown_ = headModel_->record(cur.row()).value("matBrojDok").toString();
  // The document as shown is the one the delete takes, whatever the boxes
  // hold by then.
  shownKey_ = {int(value::leadingWhole(box("txtSifMag")->text())), int(value::leadingWhole(box("txtVidDok")->text())),
               shown_};
  reportResult(linesModel_->show(bazaFirma(), shopReviewLinesQuery(shownKey_)));
  cyr::setCaption(linesCaption_, QString("prika`an e dokumentot: %1 / %2 - %3")
                                     .arg(box("txtSifMag")->text(), box("txtVidDok")->text(), shown_));
}

void FrmPriemProdPregl::brisi() {
  if (askYesNo(deleteQuestion(shownKey_)))
    reportResult(deleteShopDocument(bazaFirma(), firma().DozvoliKorisnik, shownKey_));
  presmetaj();
  findChild<QPushButton*>("cmdBrisi")->setEnabled(false);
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
  s.magacin = box("txtSifMag")->text();
  s.vid = box("txtVidDok")->text();
  s.dobavuvac = box("txtSifDobavuvac")->text();
  s.imeMag = controlValue(box("txtImeMag")).toString();
  s.imeDok = controlValue(box("txtImeDok")).toString();
  s.imeDob = controlValue(box("txtImeDobavuvac")).toString();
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
