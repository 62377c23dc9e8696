#include "hospitality/ui/frmugoprodazbapregl.h"

#include <QGridLayout>
#include <QSqlError>
#include <QTableView>

#include "common/core/captions.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/totals_row.h"
#include "common/ui/windows.h"
#include "hospitality/core/sale.h"
#include "hospitality/core/sale_prints.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/grid_model.h"

namespace dx::hospitality {

namespace {

using materials::controls::Control;
using enum materials::controls::Kind;
using materials::controls::Disabled;

// The work on the shown document; the delete takes only the last three
// away again.
const char* const kSaleDocButtons[] = {"cmdFaktura", "cmdIspratnica", "cmdZadolz", "cmdPLT",
                                       "cmdBrisi",   "cmdPromena",    "cmdKopiraj"};
const char* const kSaleEditButtons[] = {"cmdBrisi", "cmdPromena", "cmdKopiraj"};
const char* const kSaleTotalLabels[] = {"lblNabavna", "lblBezDDV", "lblDDV", "lblProdazna", "lblRazlika"};
constexpr int kFirstTotalColumn = kSaleReviewFirstSum;
constexpr const char* kListFormula =
    "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} =  {Naslov.Broj2} and "
    "{Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and "
    "{Dmater.matGrupa} >= {Naslov.Broj6} and {dMater.matGrupa} <= {Naslov.Broj7}";

// What the review lists: store, kind, groups, period.
constexpr Control kSaleReviewHead[] = {
    {Label, "lblMag", "Magacin:", 0, 0},
    {Box, "txtSifMag", "Vnesi broj na magacin", 0, 1},
    {Button, "cmdDel1", "...", 0, 2},
    {NameBox, "txtImeMag", "", 0, 3, 1, 3},
    {Label, "lblDok", "Vid dokum", 1, 0},
    {Box, "txtVidDok", "Vnesi vid na dokument", 1, 1},
    {Button, "cmdDok1", "...", 1, 2},
    {NameBox, "txtImeDok", "", 1, 3, 1, 3},
    {Label, "lblGr", "grupa od - do", 0, 6},
    {Box, "txtGrupa1", "", 0, 7},
    {Button, "cmdGrupa1", "...", 0, 8},
    {Box, "txtGrupa2", "", 1, 7},
    {Button, "cmdGrupa2", "...", 1, 8},
    {Label, "lblOd", "Period od", 0, 9},
    {Box, "txtDatPoc", "", 0, 10},
    {Label, "lblDo", "do", 1, 9},
    {Box, "txtDatZav", "", 1, 10},
    {Button, "cmdPrikazi", "prikaz", 2, 10},
    {Button, "cmdIzlez", kCaptionIzleziDoc, 2, 11},
};

// The partner of the shown document.
constexpr Control kSaleReviewPartner[] = {
    {Label, "lblPartner", "partner:", 0, 0},
    {Box, "txtSifPartner", "", 0, 1},
    {NameBox, "txtImePartner", "", 0, 2, 1, 4},
};

// The work on the list and on the shown document.
constexpr Control kSaleReviewButtons[] = {
    {Button, "cmdPecati", "pregled", 0, 0, 1, 1, Disabled},
    {Button, "cmdFaktura", "proda`.", 0, 1, 1, 1, Disabled},
    {Button, "cmdIspratnica", "zadol`", 0, 2, 1, 1, Disabled},
    {Button, "cmdZadolz", "razdol.", 0, 3, 1, 1, Disabled},
    {Button, "cmdPLT", "plt", 0, 4, 1, 1, Disabled},
    {Button, "cmdKopiraj", "kopiraj", 0, 5, 1, 1, Disabled},
    {Button, "cmdPromena", "promeni", 0, 6, 1, 1, Disabled},
    {Button, "cmdBrisi", "bri{i", 0, 7, 1, 1, Disabled},
};

}  // namespace

FrmUgoProdazbaPregl::FrmUgoProdazbaPregl(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* g = new QGridLayout(this);
  namespace kit = materials::kit;
  namespace controls = materials::controls;
  using materials::CellFormat;
  using materials::DocGridModel;
  controls::Controls made;
  controls::place(this, g, kSaleReviewHead, 0, made);
  QPushButton* cmdPrikazi = made.button("cmdPrikazi");

  headCaption_ = kit::label(this, "lblGlava", " ");
  g->addWidget(headCaption_, 3, 0, 1, 12);
  head_ = kit::readOnlyGrid(this, "DbGrid1", true);
  headModel_ = new DocGridModel(this);
  using F = CellFormat;
  headModel_->setColumns({{" dokument", F::Plain}, {"   datum", F::Plain}, {" partn.", F::Code},
                          {"partner", F::Plain}, {"    dospeva", F::Plain}, {"      nabavna", F::Amount},
                          {"   bez ddv", F::Amount}, {"        ddv", F::Amount}, {"  so ddv", F::Amount},
                          {"    razlika", F::Amount}});
  head_->setModel(headModel_);
  g->addWidget(head_, 4, 0, 1, 12);
  g->setRowStretch(4, 2);

  // The totals under their columns, hidden until a list has a sale value.
  std::vector<std::pair<int, QWidget*>> totals;
  int c = kFirstTotalColumn;
  for (const char* n : kSaleTotalLabels) {
    auto* l = kit::label(this, n, value::amount(Money()));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totals.push_back({c++, l});
  }
  totalsRow_ = totalsUnderColumns(head_, kit::label(this, "lblVkupno", "vkupno"), totals);
  totalsRow_->setVisible(false);
  g->addWidget(totalsRow_, 5, 0, 1, 12);

  controls::place(this, g, kSaleReviewPartner, 6, made);

  linesCaption_ = kit::label(this, "lblStavki", " ");
  g->addWidget(linesCaption_, 7, 0, 1, 12);
  lines_ = kit::readOnlyGrid(this, "DbGrid2", false);
  linesModel_ = new DocGridModel(this);
  linesModel_->setColumns({{" #", F::Code},           {" {ifra", F::Plain},      {" artikal", F::Plain},
                           {"  nab.cena", F::Amount},  {"edm", F::Plain},         {" koli~ina", F::Quantity},
                           {"paketi", F::Whole},       {"  razlika", F::Amount},  {"      ddv", F::Amount},
                           {" prod.cena", F::Amount},  {"  %", F::Percent},       {" rab.%", F::Percent},
                           {"  rabat", F::Amount},     {" bez rabat", F::Amount}, {"  prodazna", F::Amount},
                           {"deviza", F::Plain},       {"   dev.cena", F::Amount}});
  lines_->setModel(linesModel_);
  g->addWidget(lines_, 8, 0, 1, 12);
  g->setRowStretch(8, 1);

  controls::place(this, g, kSaleReviewButtons, 9, made);
  KeyRule digits;
  digits.allowed = kSetDigits;
  digits.successor = box("txtVidDok");
  setKeyRule(box("txtSifMag"), digits);
  digits.successor = box("txtGrupa1");
  setKeyRule(box("txtVidDok"), digits);
  setKeyRule(box("txtGrupa1"), KeyRule::enterOnly(box("txtGrupa2")));
  setKeyRule(box("txtGrupa2"), KeyRule::enterOnly(box("txtDatPoc")));
  setKeyRule(box("txtDatPoc"), KeyRule::enterOnly(box("txtDatZav")));
  setKeyRule(box("txtDatZav"), KeyRule::enterOnly(cmdPrikazi));

  auto emptyTo = [this](const char* n, const char* v) {
    if (box(n)->text().trimmed().isEmpty()) box(n)->setText(v);
  };
  focus::onEnter(box("txtVidDok"), [this, emptyTo] {
    emptyTo("txtSifMag", "0");
    lookUp("txtSifMag", "txtImeMag", kit::kSqlStore, "frmDelobj1");
  });
  focus::onEnter(box("txtGrupa1"), [this, emptyTo] {
    kit::setText(box("txtImeDok"), "");
    emptyTo("txtVidDok", "0");
    lookUp("txtVidDok", "txtImeDok", kit::kSqlKind, "frmViddok1");
  });
  focus::onEnter(cmdPrikazi, [this, emptyTo] {
    emptyTo("txtSifMag", "0");
    emptyTo("txtVidDok", "0");
    if (value::readWhole(box("txtSifMag")->text()) == 0) lookUp("txtSifMag", "txtImeMag", kit::kSqlStore, "frmDelobj1");
    if (value::readWhole(box("txtVidDok")->text()) == 0) lookUp("txtVidDok", "txtImeDok", kit::kSqlKind, "frmViddok1");
  });
  focus::onLeave(box("txtDatPoc"),
                 [this] { ProveriDatum(box("txtDatPoc")->text(), kPrefixPocetenDatum, box("txtDatPoc")); });
  focus::onLeave(box("txtDatZav"),
                 [this] { ProveriDatum(box("txtDatZav")->text(), kPrefixKraenDatum, box("txtDatZav")); });

  auto ask = [this](QPushButton* b, std::uint8_t v, const char* list) {
    connect(b, &QPushButton::clicked, this, [this, v, list] { requestPick(Caller::FaktPreglMat, v, list, this); });
  };
  ask(made.button("cmdDel1"), 2, "frmDelobj1");
  ask(made.button("cmdDok1"), 2, "frmViddok1");
  ask(made.button("cmdGrupa1"), 3, "frmGrupa1");
  ask(made.button("cmdGrupa2"), 4, "frmGrupa1");
  connect(cmdPrikazi, &QPushButton::clicked, this, [this] { prikazi(); });
  connect(made.button("cmdIzlez"), &QPushButton::clicked, this, [this] { close(); });
  connect(btn("cmdBrisi"), &QPushButton::clicked, this, [this] { brisi(); });
  connect(btn("cmdPecati"), &QPushButton::clicked, this, [this] { printList(); });
  connect(btn("cmdFaktura"), &QPushButton::clicked, this, [this] { printDocument(SalePrintMode::Sale); });
  connect(btn("cmdIspratnica"), &QPushButton::clicked, this, [this] { printDocument(SalePrintMode::Charge); });
  connect(btn("cmdZadolz"), &QPushButton::clicked, this, [this] { printDocument(SalePrintMode::Discharge); });
  connect(btn("cmdPLT"), &QPushButton::clicked, this, [this] { printDocument(SalePrintMode::Plt); });
  for (const char* n : {"cmdKopiraj", "cmdPromena"}) {
    const char* window = QByteArray(n) == "cmdKopiraj" ? "frmKopiraj" : "frmPromeni";
    connect(btn(n), &QPushButton::clicked, this, [window] {
      firma().caller(Caller::FaktPreglMat) = 2;
      showWindow(window);
    });
  }
  installPickKeys(head_, [this] { prikaziDokument(); });

  box("txtSifMag")->setText("20");
  box("txtVidDok")->setText("47");
  box("txtGrupa1")->setText("1");
  box("txtGrupa2")->setText("999");
  box("txtDatPoc")->setText(value::date(QDate(firma().AktivnaGodina, 1, 1)));
  box("txtDatZav")->setText(value::date(firma().RabotenDatum));
  kit::holdsDocColumns(this);
  placeTopLeft(this, 11500, 8460);
}

FrmUgoProdazbaPregl::~FrmUgoProdazbaPregl() { firma().caller(Caller::FaktPreglMat) = 0; }

QLineEdit* FrmUgoProdazbaPregl::box(const char* n) const { return findChild<QLineEdit*>(n); }
QPushButton* FrmUgoProdazbaPregl::btn(const char* n) const { return findChild<QPushButton*>(n); }
int FrmUgoProdazbaPregl::store() const { return int(value::readWhole(box("txtSifMag")->text()).value_or(0)); }
int FrmUgoProdazbaPregl::kind() const { return int(value::readWhole(box("txtVidDok")->text()).value_or(0)); }

bool FrmUgoProdazbaPregl::lookUp(const char* code, const char* nameBox, const char* sql, const char* list) {
  if (const auto name = materials::kit::nameOf(sql, box(code)->text())) {
    materials::kit::setText(box(nameBox), *name);
    return true;
  }
  requestPick(Caller::FaktPreglMat, 2, list, this);
  return false;
}

void FrmUgoProdazbaPregl::setDocButtons(bool on) {
  for (const char* n : kSaleDocButtons) btn(n)->setEnabled(on);
}

void FrmUgoProdazbaPregl::prikazi() {
  namespace kit = materials::kit;
  auto blankTo = [this](const char* n, const char* v) {
    if (box(n)->text().trimmed().isEmpty()) box(n)->setText(v);
  };
  blankTo("txtGrupa1", "1");
  blankTo("txtGrupa2", "999");
  blankTo("txtSifMag", "0");
  blankTo("txtVidDok", "0");
  // Boxes the query cannot take are refused before it runs.
  for (const char* n : {"txtSifMag", "txtVidDok", "txtGrupa1", "txtGrupa2"}) {
    if (!value::readWhole(box(n)->text())) {
      msgBox(QString(QString(n).startsWith("txtGrupa") ? materials::kMsgBadGroup : "Pogresen broj: ") + box(n)->text(),
             MsgIcon::Question);
      focus::moveFocus(box(n));
      return;
    }
  }
  SaleReviewFilter f;
  f.od = value::readDate(box("txtDatPoc")->text());
  f.doDatum = value::readDate(box("txtDatZav")->text());
  if (!f.od.isValid()) {
    ProveriDatum(box("txtDatPoc")->text(), kPrefixPocetenDatum, box("txtDatPoc"));
    return;
  }
  if (!f.doDatum.isValid()) {
    ProveriDatum(box("txtDatZav")->text(), kPrefixKraenDatum, box("txtDatZav"));
    return;
  }
  f.magacin = store();
  f.vid = kind();
  f.grupaOd = *value::readWhole(box("txtGrupa1")->text());
  f.grupaDo = *value::readWhole(box("txtGrupa2")->text());

  totalsRow_->setVisible(false);
  setDocButtons(false);
  if (const auto name = kit::nameOf(kit::kSqlStore, box("txtSifMag")->text())) kit::setText(box("txtImeMag"), *name);
  if (const auto name = kit::nameOf(kit::kSqlKind, box("txtVidDok")->text()))
    kit::setText(box("txtImeDok"), *name);
  else
    msgBox(kMsgNoKind, MsgIcon::Information);
  filter_ = f;
  haveQuery_ = true;
  presmetaj();
}

void FrmUgoProdazbaPregl::presmetaj() {
  if (!haveQuery_) return;
  // One run of the list query gives the rows and their totals.
  const materials::SqlQuery head = saleReviewHeadQuery(filter_);
  QSqlQuery q(bazaFirma());
  if (QSqlError e; !execInto(q, head.sql, head.values, &e, Rows::Scrollable)) {
    totals_ = SaleReviewTotals{};
    headModel_->clearRows();
    reportResult(Result::dbError(e, kTitleGreskaCitanje));
  } else {
    totals_ = saleReviewTotals(q);
    headModel_->takeQuery(std::move(q));
  }
  cyr::setCaption(headCaption_, QString("za da prika`ete nekoj dokument kliknete 2 pati na nego "
                                        "        vkupno selektirani dokumenti: %1")
                                    .arg(totals_.count));
  if (!totals_.prodazna.isZero()) {
    const Money shown[] = {totals_.nabavna, totals_.bezDdv, totals_.ddv, totals_.prodazna, totals_.razlika};
    for (int i = 0; i < 5; ++i) cyr::setCaption(findChild<QLabel*>(kSaleTotalLabels[i]), value::amount(shown[i]));
    totalsRow_->setVisible(true);
  }
  linesModel_->clearRows();
  cyr::setCaption(linesCaption_, " ");
  if (totals_.count > 0) btn("cmdPecati")->setEnabled(true);
  head_->setFocus();
}

void FrmUgoProdazbaPregl::prikaziDokument() {
  // A list of produced or consumption rows has no sale value: its cost opens it.
  if (totals_.prodazna.isZero() && totals_.nabavna.isZero()) return;
  const QModelIndex cur = head_->currentIndex().isValid() ? head_->currentIndex() : headModel_->index(0, 0);
  if (!cur.isValid()) return;
  setDocButtons(true);
  const QSqlRecord rec = headModel_->record(cur.row());
  shown_ = rec.value("matBrojDok").toString();
  box("txtSifPartner")->setText(rec.value("matPartner").toString());
  materials::kit::setText(box("txtImePartner"), rec.value("Dobavuvac").toString());
  reportResult(linesModel_->show(bazaFirma(), saleReviewLinesQuery(store(), kind(), shown_)));
  cyr::setCaption(linesCaption_, QString("prika`an e dokumentot: %1 / %2 - %3")
                                     .arg(box("txtSifMag")->text(), box("txtVidDok")->text(), shown_));
}

void FrmUgoProdazbaPregl::brisi() {
  if (askYesNo(saleDeleteQuestion(box("txtSifMag")->text(), box("txtVidDok")->text(), shown_))) {
    SaleHead h;
    h.magacin = store();
    h.vidDok = kind();
    h.brojDok = shown_;
    const ResultOf<QString> vidNalog = materials::journalKindOf(bazaFirma(), h.vidDok);
    if (!vidNalog) {
      reportResult(vidNalog);
    } else {
      h.vidNalog = vidNalog.value;
      reportResult(deleteSale(bazaFirma(), firma().DozvoliKorisnik, h).underTitle(kTitleGreskaBrisenje));
    }
  }
  presmetaj();
  for (const char* n : kSaleEditButtons) btn(n)->setEnabled(false);
}

report::Params FrmUgoProdazbaPregl::listNaslov() {
  if (shown_.isEmpty()) shown_ = " ";
  return {{"Datum1", value::readDate(box("txtDatPoc")->text())},
          {"Datum2", value::readDate(box("txtDatZav")->text())},
          {"Broj1", store()},
          {"Broj2", kind()},
          {"Broj3", 11},
          {"Broj4", 1},
          {"Broj5", 0},
          {"Broj6", value::readWhole(box("txtGrupa1")->text()).value_or(0)},
          {"Broj7", value::readWhole(box("txtGrupa2")->text()).value_or(0)},
          {"Tekst1", materials::kit::text(box("txtImeMag"))},
          {"Tekst2", materials::kit::text(box("txtImeDok"))},
          {"Tekst3", kUnknownBuyer},
          {"Tekst6", " "},
          {"Tekst7", shown_.left(20)}};
}

void FrmUgoProdazbaPregl::printDocument(SalePrintMode mode) {
  SalePrintHead h;
  h.magacin = store();
  h.vidDok = kind();
  h.brojDok = shown_.isEmpty() ? QStringLiteral(" ") : shown_;
  h.review = SaleReviewPrint{value::readDate(box("txtDatPoc")->text()), value::readDate(box("txtDatZav")->text()),
                             value::readWhole(box("txtGrupa1")->text()).value_or(0),
                             value::readWhole(box("txtGrupa2")->text()).value_or(0),
                             materials::kit::text(box("txtImeMag")), materials::kit::text(box("txtImeDok"))};
  if (mode != SalePrintMode::Plt) {
    report::showReport(printSaleNote(h, mode), this);
    return;
  }
  const ResultOf<report::Launch> plt = printSalePlt(bazaFirma(), h);
  if (reportResult(plt)) report::showReport(plt.value, this);
}

void FrmUgoProdazbaPregl::printList() {
  report::Launch l = report::Launch::forSession(kTemplateList);
  l.dataFiles = {report::companyData(), report::parameterData(), report::companyData(), {}, {}, {}, {}};
  l.naslov = listNaslov();
  l.sortFields[0] = "+{Dmater.matBrojDok}";
  l.formula = kListFormula;
  report::showReport(l, this);
}

void registerSaleReviewWindow() {
  registerWindow(FrmUgoProdazbaPregl::kName, [] { return new FrmUgoProdazbaPregl; });
}

}  // namespace dx::hospitality
