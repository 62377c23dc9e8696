#include "hospitality/ui/frmugopriem.h"

#include "hospitality/ui/purchase_print_ui.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/captions.h"
#include "common/core/clock.h"
#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/numbering.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/date_check.h"
#include "common/ui/doc/lines_grid.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/widgets/datebox.h"
#include "common/ui/window_states_ui.h"
#include "hospitality/core/purchase_costs.h"
#include "hospitality/core/purchase_line.h"
#include "hospitality/core/purchase_posting.h"
#include "materials/core/receipt.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/form_kit.h"

namespace dx::hospitality {

using materials::DocKey;
using materials::LineMode;
using materials::MaterLine;
using materials::kit::lookUpRow;
using materials::kit::RowLookup;

namespace {

constexpr const char* kMsgStockOnly = "Na zaliha imate samo : ";

using materials::controls::Control;
using enum materials::controls::Kind;
using materials::controls::Hidden;
using materials::controls::ReadOnly;

// The head: outlet, kind, number, dates, supplier, the supplier's invoice,
// currency and rate of an import, note, the two VAT check boxes.
constexpr Control kHead[] = {
    {Label, "lblSifMag", "del.objekt:", 0, 0},
    {Box, "txtSifMag", "Vnesi sifra na delovniot objekt", 0, 1},
    {Button, "cmdMag1", "...", 0, 2},
    {NameBox, "txtImeMag", "", 0, 3, 1, 3, ReadOnly},
    {Label, "lblVidDok", "vid dokum:", 0, 6},
    {Box, "txtVidDok", "Vnesi vid na dokument", 0, 7},
    {Button, "cmdDok1", "...", 0, 8},
    {NameBox, "txtImeDok", "", 0, 9, 1, 4, ReadOnly},
    {NameBox, "txtVidNalog", "", 0, 13, 1, 1, Hidden},
    {Label, "lblBrojDok", "broj", 1, 0},
    {NameBox, "txtBrojDok", "Vnesi broj na dokument", 1, 1, 1, 2},
    {Label, "lblStavka", "stavka", 1, 3},
    {Box, "txtStavka", "Reden broj na stavkata", 1, 4, 1, 1, ReadOnly},
    {Label, "lblDatum", "datum:", 1, 6},
    {Label, "lblDospeva", "valuta:", 1, 9},
    {Label, "lblPartner", "dobavuva~", 2, 0},
    {Box, "txtPartner", "Vnesi sifra na dobavuva~", 2, 1},
    {Button, "cmdDob1", "...", 2, 2},
    {NameBox, "txtImePartner", "", 2, 3, 1, 3, ReadOnly},
    {Button, "cmdPartner", "+", 2, 6, 1, 1, 0, "Pristao do sifrarnikot na delovni partneri"},
    {Check, "chkDDVObvrznik", "dobavuva~ot e obvrznik za ddv", 2, 9, 1, 5},
    {Label, "lblOrgDokum", "dokument", 3, 0},
    {NameBox, "txtOrgDokum", "Broj na fakturata na dobavuva~ot", 3, 1, 1, 2},
    {Label, "lblOrgDatum", "datum", 3, 3},
    {Check, "chkNabCena", "fakturnata cena e so vklu~en ddv", 3, 9, 1, 5},
    {Label, "lblDeviza", "deviza", 4, 0},
    {NameBox, "txtDeviza", "", 4, 1},
    {Button, "cmdDeviza1", "...", 4, 2},
    {Label, "lblKurs", "kurs od UCD", 4, 3},
    {Box, "txtKurs", "", 4, 4, 1, 2},
    {Label, "lblZabeleska", "zabele{ka", 4, 6},
    {NameBox, "txtZabeleska", "", 4, 7, 1, 7},
};

// The line being typed.
constexpr Control kLine[] = {
    {Label, "lblArtikal", "artikal", 0, 0},
    {NameBox, "txtArtikal", "Vnesi sifra na artikal", 0, 1},
    {Button, "cmdArt1", "...", 0, 2},
    {Button, "cmdArtikli", "+", 0, 3, 1, 1, 0, "Pristap do sifrarnikot na artikli"},
    {NameBox, "txtImeArtikal", "", 0, 4, 1, 5, ReadOnly},
    {Label, "lblImeOriginal", " ", 0, 9, 1, 3},
    {Label, "lblEdm", "edm", 1, 0},
    {NameBox, "txtEdm", "", 1, 1, 1, 1, ReadOnly},
    {Label, "lblKolicina", "koli~ina", 1, 2},
    {Box, "txtKolicina", "Vnesi ja koli~inata", 1, 3},
    {Label, "lblRabatProc", "rabat %", 1, 4},
    {Box, "txtRabatProc", "", 1, 5},
    {Label, "lblFaktCena", "cena", 1, 6},
    {Box, "txtFaktCena", "Vnesi ja cenata od fakturata", 1, 7},
    {Label, "lblIznos", "iznos", 1, 8},
    {Box, "txtIznos", "", 1, 9, 1, 1, ReadOnly},
    {Label, "lblTarifa", "tarifa", 2, 0},
    {Box, "txtTarifa", "", 2, 1, 1, 1, ReadOnly},
    {Label, "lblProcent", "%", 2, 2},
    {Box, "txtProcent", "", 2, 3, 1, 1, ReadOnly},
    {Label, "lblDDV", "ddv", 2, 4},
    {Box, "txtDDV", "", 2, 5, 1, 1, ReadOnly},
    {Label, "lblZalihaCap", "na zaliha", 2, 6},
    {Label, "lblZaliha", "0", 2, 7},
    {Label, "lblNabCenaCap", "nab.cena", 2, 8},
    {Label, "lblNabCena", "0", 2, 9},
    {Box, "txtGrupa", "", 3, 0, 1, 1, Hidden},
    {Box, "txtDevCena", "", 3, 1, 1, 1, Hidden},
    {Box, "txtRabatIzn", "", 3, 2, 1, 1, Hidden},
    {Box, "txtZavTros", "", 3, 3, 1, 1, Hidden},
};

// Under the lines: the totals, the costs and customs, the work on the
// document.  Columns 6 and 7 of the button row are kept for the two
// prints.
constexpr Control kFoot[] = {
    {Label, "lblVkBez", "fakturna bez ddv", 0, 0},
    {Box, "txtVkBezDDV", "", 0, 1, 1, 2, ReadOnly},
    {Label, "lblVkDdv", "platen ddv ", 0, 3},
    {Box, "txtVkDDV", "", 0, 4, 1, 2, ReadOnly},
    {Label, "lblVkSo", "fakturna so ddv", 0, 6},
    {Box, "txtVkSoDDV", "", 0, 7, 1, 2, ReadOnly},
    {Label, "lblTrosociCap", "zav.tro{oci", 1, 0},
    {Label, "lblTrosoci", "0", 1, 1, 1, 2},
    {Label, "lblDDVTrosoci", "0", 1, 3, 1, 1, Hidden},
    {Label, "lblCarinaCap", "carina", 1, 6},
    {Label, "lblCarina", "0", 1, 7, 1, 2},
    {Button, "cmdZapisi", "zapi{i ja stavkata", 2, 0, 1, 2},
    {Button, "cmdSnimi", "promeni", 2, 2},
    {Button, "cmdBrisi", "izbri{i", 2, 3, 1, 1, 0, "Brisenje na stavka vo tekovniot dokument"},
    {Button, "cmdCarina", "carina", 2, 4},
    {Button, "cmdTrosoci", "zav.tro{.", 2, 5},
    {Button, "cmdPecati", "priemn.", 2, 6, 1, 1, 0, "Pecatenje na priemnicata"},
    {Button, "cmdPLT", "plt", 2, 7, 1, 1, 0, "Pecatenje na PLT obrazecot"},
    {Button, "cmdKontiraj", " avtomat. kontira", 2, 8},
    {Button, "cmdPregled", "pregled ", 2, 9, 1, 1, 0, "Pregled na dosega vneseni dokumenti"},
    {Button, "cmdIzlez", kCaptionIzleziDoc, 2, 10, 1, 2, 0, "Prestanok so vnes / Izlez od programot"},
};

constexpr const char* kLineButtons[] = {"cmdDob1", "cmdArt1", "cmdArtikli"};

// The outlet purchase: its lists answer PovikuvacPriem 2; every missing
// part of the key is said; the supplier's discount is proposed.
constexpr materials::ReceiptWindowDef kPurchaseWindow{
    .ask = {Caller::Priem, 2},
    .lineButtons = kLineButtons,
    .rulesTakeToday = true,
    .deleteMissing = materials::DeleteMissing::ReadAgain,
    .afterDelete = materials::AfterDelete::ArticleFocus,
    .review = "frmUgoPriemPregl",
    .defaultStore = FrmUgoPriem::kDefaultStore,
    .defaultKind = FrmUgoPriem::kDefaultKind,
    .costsWindow = materials::kOutletCosts.name,
};

}  // namespace

FrmUgoPriem::FrmUgoPriem(QWidget* parent)
    : ReceiptWindow(kPurchaseWindow, purchaseRules({}, {}, {}), purchaseDocumentDef, parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  build();
  defineStates();
  wireFocus();
  // Opening: number "0", outlet 20, kind 5, the currency hidden, the dates
  // the work date, an empty grid, both check boxes ticked.
  put("txtStavka", "1");
  put("txtKurs", "0");
  put("txtRabatIzn", "0");
  put("txtRabatProc", "0");
  chkDDVObvrznik_->setChecked(true);
  chkNabCena_->setChecked(true);
  showOpening();
  showTotals();
  applyState();
  materials::kit::holdsDocColumns(this);
  // Another station's change of the purchase shows before the next action.
  watchChanges([this] { showChanged(); });
  placeTopCentred(this, 11925, 7700);
}

int FrmUgoPriem::kind() const { return int(value::readWhole(val("txtVidDok")).value_or(0)); }

int FrmUgoPriem::rezimStavka() const {
  switch (state_.mode()) {
    case LineMode::New: return 1;
    case LineMode::Change: return 2;
    case LineMode::Blocked: return 0;
  }
  return 1;
}

bool FrmUgoPriem::hasUnsavedEntry() const {
  return state_.lineEntry() && !val("txtArtikal").trimmed().isEmpty() && val("txtArtikal").trimmed() != "0" &&
         value::readNumber(val("txtKolicina")).value_or(0) != 0;
}

PurchaseHead FrmUgoPriem::head() const { return headOfBoxes<PurchaseHead>(); }

PurchaseDocHead FrmUgoPriem::docHead() const {
  PurchaseDocHead d;
  d.head = head();
  d.orgDatum = value::readDate(val("txtOrgDatum"));
  d.zabeleska = val("txtZabeleska");
  d.deviza = val("txtDeviza");
  d.kurs = value::readNumber(val("txtKurs")).value_or(0);
  return d;
}

void FrmUgoPriem::build() {
  // The three date boxes: each completes a date typed in part and checks it
  // when left (M4, M5, M6).
  static constexpr materials::HeadDate kDates[] = {{"txtDatum", 1, 7, 1, kPrefixDatum},
                                                   {"txtDospeva", 1, 10, 1, "Pogresen datum na dospevanje: "},
                                                   {"txtOrgDatum", 3, 4, 1, "Pogresen datum na originalen dokument: "}};
  QGridLayout* gf = nullptr;
  {
    using schema::ColType;
    auto times = [](const char* a, std::function<Money(const doc::Line&)> b) {
      return [a, b](const doc::Line& l) -> QVariant { return b(l).times(l.value(a).toDouble()).toDb(); };
    };
    auto col = [](const char* c) { return [c](const doc::Line& l) { return l.money(c); }; };
    std::vector<doc::GridColumn> cols{
        {" #", "matStavka", "0"},
        {"{ifra", "matArtikal", {}, {}, {}, 0, value::Format::Default, true},
        {" edm", "matEdm"},
        {"  koli~ina", "matKolicina", "#,##0.00"},
        {"t.", "matTarifa", "0"},
        {"%", "matProcent", "0"},
        {"      ddv", "matDanok", "#,##0.0000"},
        {"     cena", "matFaktCena", "#,##0.0000"},
        {"   Naziv", {}, {}, ColType::Text,
         [this](const doc::Line& l) -> QVariant { return articleName(l.value("matArtikal").toString()); }},
        {" iznos bez ddv", {}, "#,##0.00", ColType::Money, times("matKolicina", col("matFaktCena"))},
        {"  iznos ddv", {}, "#,##0.00", ColType::Money, times("matKolicina", col("matDanok"))},
        {" iznos so ddv", {}, "#,##0.00", ColType::Money,
         times("matKolicina", [](const doc::Line& l) { return l.money("matFaktCena") + l.money("matDanok"); })},
        {"rabat", "matRabatProc", "#,##0.00"},
        {" dev.cena", "matDevCena", "#,##0.0000"},
        {" zav.tro{.", "matZavTros", "#,##0.0000"},
        {"   carina", "matRabatIzn", "#,##0.0000"}};
    gf = placeControls(kHead, kDates, false, kLine, std::move(cols), kFoot);
  }
  // The room of "priemn." and "plt".
  for (int c : {6, 7}) gf->setColumnMinimumWidth(c, buttons_["cmdSnimi"]->sizeHint().width());

  // Key rules and the order of Enter.
  wireSharedKeys();
  dateBox("txtDatum")->setSuccessor(box("txtDospeva"));
  dateBox("txtDospeva")->setSuccessor(box("txtPartner"));
  dateBox("txtOrgDatum")->setSuccessor(box("txtZabeleska"));
  {
    KeyRule k = KeyRule::enterOnly(box("txtZabeleska"));
    k.conversion = DecimalConversion::CommaToPoint;
    setKeyRule(box("txtKurs"), k);
  }
  digitsThen("txtArtikal", box("txtKolicina"));
  amountThen("txtKolicina", box("txtRabatProc"));
  amountThen("txtRabatProc", box("txtFaktCena"));
  amountThen("txtFaktCena", buttons_["cmdZapisi"]);

  wireSharedButtons();
  connect(buttons_["cmdPecati"], &QPushButton::clicked, this, [this] { print(false); });
  connect(buttons_["cmdPLT"], &QPushButton::clicked, this, [this] { print(true); });
  opensWindow(buttons_["cmdPregled"], kPurchaseWindow.review);
  opensAsCaller("cmdPartner", "frmDelPar");
  opensAsCaller("cmdArtikli", "frmArtikal");
}

void FrmUgoPriem::wireFocus() {
  focus::onEnter(box("txtBrojDok"), [this] { enterNumber(); });
  focus::onLeave(box("txtBrojDok"), [this] { loadDocument(); });
  wireSharedFocus();
  connect(dateBox("txtDatum"), &DateBox::dateLeft, this, [this](bool valid) {
    if (valid) put("txtOrgDatum", val("txtDatum"));
  });
  focus::onEnter(box("txtOrgDokum"), [this] { lookUpPartner(); });
  // The unit box reached without an article (M10).
  focus::onEnter(box("txtEdm"), [this] { articleNamed(); });
  focus::onEnter(box("txtKolicina"), [this] { enterQuantity(); });
  zeroWhenLeftEmpty("txtKolicina");
  focus::onEnter(box("txtRabatProc"), [this] { enterDiscount(); });
  zeroWhenLeftEmpty("txtRabatProc");
  focus::onEnter(box("txtFaktCena"), [this] { enterPrice(); });
  focus::onLeave(box("txtFaktCena"), [this] { leavePrice(); });
}

// The controls as the state machine says, through the window's state table.
void FrmUgoPriem::defineStates() {
  // The check boxes stay open while lines are entered: the price of each
  // line is read by them.
  static constexpr const char* kHeader[] = {"txtSifMag",   "txtVidDok",   "txtBrojDok", "txtDatum", "txtDospeva",
                                            "txtOrgDatum", "txtOrgDokum", "cmdMag1",    "cmdDok1"};
  static constexpr const char* kPrints[] = {"cmdPecati", "cmdPLT"};
  ReceiptWindow::defineStates(kHeader, kPrints);
}

// "priemn." and "plt": the goods-received note and the PLT form of the
// shown purchase, with the store's and supplier's names and the costs.
void FrmUgoPriem::print(bool plt) {
  const report::Params fields = purchaseWindowFields(materials::kit::text(box("txtImeMag")),
                                                     materials::kit::text(box("txtImePartner")), trosoci_,
                                                     firma().PatekaFirma);
  if (plt)
    printPurchasePlt(head(), fields, PrintOrigin::PurchaseWindow, this);
  else
    printPurchaseNote(head(), fields, PrintOrigin::PurchaseWindow, this);
}

void FrmUgoPriem::applyState() { showStates(); }

// ClearForm1: the line boxes of the next line; the discount and customs
// stay.
void FrmUgoPriem::clearForm1() {
  box("txtEdm")->clear();
  for (const char* n : {"txtKolicina", "txtFaktCena", "txtIznos", "txtDDV", "txtTarifa", "txtProcent"}) put(n, "0");
}

void FrmUgoPriem::showTotals() {
  put("txtVkBezDDV", value::amount(totals_.bezDdv));
  put("txtVkDDV", value::amount(totals_.ddv));
  put("txtVkSoDDV", value::amount(totals_.bezDdv + totals_.ddv));
  labels_["lblTrosoci"]->setText(value::amount(trosoci_));
  labels_["lblDDVTrosoci"]->setText(value::exact(ddvTrosoci_, 2));
  labels_["lblCarina"]->setText(value::amount(carina_));
}

void FrmUgoPriem::refreshGrid() {
  readDocument();
  showDocumentTotals();
}

// The totals of the lines as stored; the costs and customs shown stay those
// their windows gave until the purchase is read whole again.
void FrmUgoPriem::showStoredTotals() {
  totals_ = materials::totalsOf(doc_);
  showTotals();
}

void FrmUgoPriem::showDocumentTotals() {
  totals_ = materials::totalsOf(doc_);
  trosoci_ = totals_.trosoci;
  carina_ = totals_.carina;
  showTotals();
}

// The purchase as it now stands: its totals, the next line's number and the
// stock of the article of an issue being typed.
void FrmUgoPriem::showChanged() {
  showDocumentTotals();
  followStoredLines();
  if (kind() > 5 && state_.mode() == LineMode::New && !val("txtArtikal").trimmed().isEmpty()) {
    const ResultOf<materials::StockPrice> c =
        outletAverage(bazaFirma(), key().magacin, val("txtArtikal").trimmed(), value::readDate(val("txtDatum")));
    if (c.isOk()) average_ = c.value;
    showStock();
  }
  applyState();
}

void FrmUgoPriem::showStock() {
  labels_["lblNabCena"]->setText(value::exact(average_.cena, 4));
  labels_["lblZaliha"]->setText(materials::stockNumber(average_.kolicina));
}

// ---- header -----------------------------------------------------------------------

// The outlet and kind looked up, the currency boxes of an import and the
// number proposed, each time the number box gets the focus.
void FrmUgoPriem::enterNumber() {
  state_.enterNumber(kind());
  put("txtImeDok", QString());
  if (val("txtVidDok").trimmed().isEmpty()) put("txtVidDok", "0");
  lookUpStore();
  const int k = kind();
  put("txtVidNalog", QString());
  takeKind(k, box("txtOrgDatum"));
  const int store = key().magacin;
  const ResultOf<QString> p = numbering::proposeOutletNumber(bazaFirma(), store, k, today());
  if (reportResult(p)) put("txtBrojDok", p.value);
  box("txtBrojDok")->selectAll();
  applyState();
}

// The typed document read, shown and tested for its journal.
void FrmUgoPriem::loadDocument() {
  const bool any = readStored();
  if (any) {
    const ResultOf<materials::CostTotals> c = materials::costTotals(bazaFirma(), key());
    if (c.isOk()) ddvTrosoci_ = c.value.danok;
    showTotals();
  }
  openStored(isPurchasePosted(bazaFirma(), head()));
  applyState();
  if (state_.posted()) msgBox(postedMessage(), MsgIcon::Information);
  if (any) focus::moveFocusLater(box("txtArtikal"));
}

// ---- line ----------------------------------------------------------------------------

// The article and its tariff, and in new-line mode the average and stock,
// as the quantity box gets the focus.
void FrmUgoPriem::enterQuantity() {
  articleBlankToZero();
  const QString code = val("txtArtikal").trimmed();
  // A read that fails is told once: nothing emptied, no list asked.
  const materials::kit::Looked found = showArticleOf(code);
  if (found == materials::kit::Looked::Failed) return;
  if (found == materials::kit::Looked::Missing) askList("frmArtikal1");
  if (state_.mode() != LineMode::New) return;
  put("txtFaktCena", "0");
  put("txtRabatIzn", "0");
  applyState();
  if (kind() > 5 && found == materials::kit::Looked::Found) {
    const ResultOf<materials::StockPrice> c =
        outletAverage(bazaFirma(), key().magacin, code, value::readDate(val("txtDatum")));
    if (reportResult(c)) average_ = c.value;
    showStock();
  }
  box("txtKolicina")->clear();
}

void FrmUgoPriem::enterDiscount() {
  const int k = kind();
  if (k >= 40 && k <= 79) {
    chkNabCena_->setChecked(false);
    put("txtFaktCena", value::exact(average_.cena, 4));
    const double kol = value::readNumber(val("txtKolicina")).value_or(0);
    if (roundTenThousandth(kol) > roundTenThousandth(average_.kolicina)) {
      msgBox(kMsgStockOnly + materials::stockNumber(average_.kolicina), MsgIcon::Information);
      focus::moveFocus(box("txtKolicina"));
      return;
    }
    if (average_.kolicina > 0 && average_.cena.isZero())
      msgBox("Pogresna Nabavna CENA", MsgIcon::Information, "Proverete ja karticata !!!");
  }
  if (state_.mode() == LineMode::New) box("txtRabatProc")->clear();
}

void FrmUgoPriem::enterPrice() {
  if (val("txtKolicina").trimmed().isEmpty()) put("txtKolicina", "0");
  if (val("txtRabatProc").trimmed().isEmpty()) put("txtRabatProc", "0");
  if (kind() != 45 && state_.mode() == LineMode::New) box("txtFaktCena")->clear();
  applyState();
  const std::optional<double> kol = value::readNumber(val("txtKolicina"));
  if (!kol) {
    msgBox(materials::kit::kMsgNotNumber + val("txtKolicina"), MsgIcon::Warning);
    focus::moveFocus(box("txtKolicina"));
    return;
  }
  if (Result q = checkQuantity(*kol); !q) {
    reportResult(q);
    focus::moveFocus(box("txtKolicina"));
  }
}

// The line arithmetic on leaving the price box (priceLine).
void FrmUgoPriem::leavePrice() {
  if (val("txtFaktCena").trimmed().isEmpty()) {
    put("txtFaktCena", "0");
    applyState();
    return;
  }
  const std::optional<Money> p = amount("txtFaktCena");
  if (!p) return;
  const std::optional<double> kol = value::readNumber(val("txtKolicina"));
  const std::optional<double> rabat = value::readNumber(val("txtRabatProc"));
  if (!kol || !rabat) {
    msgBox(materials::kit::kMsgNotNumber + (!kol ? val("txtKolicina") : val("txtRabatProc")), MsgIcon::Warning);
    focus::moveFocus(box(!kol ? "txtKolicina" : "txtRabatProc"));
    return;
  }
  LineInput in;
  in.cena = *p;
  in.rabat = Percent::fromDouble(*rabat);
  in.stapka = Percent::fromDouble(value::readNumber(val("txtProcent")).value_or(0));
  in.kolicina = *kol;
  in.cenaSoDdv = chkNabCena_->isChecked();
  in.obvrznikDdv = chkDDVObvrznik_->isChecked();
  in.uvoz = kind() == 2;
  in.kurs = value::readNumber(val("txtKurs")).value_or(0);
  const ResultOf<LinePrice> r = priceLine(in);
  if (!r) {
    reportResult(r);
    focus::moveFocus(box("txtKolicina"));
    applyState();
    return;
  }
  if (in.uvoz) put("txtDevCena", value::exact(r.value.devCena, 4));
  put("txtFaktCena", value::exact(r.value.cena, 4));
  put("txtDDV", value::exact(r.value.ddv, 4));
  put("txtIznos", value::amount(r.value.iznos));
  applyState();
  if (state_.mode() == LineMode::New) focus::moveFocusLater(buttons_["cmdZapisi"]);
}

// ---- buttons ----------------------------------------------------------------------------

// The line as the boxes hold it; false (a message shown) when a number or
// the date is none.
bool FrmUgoPriem::lineFromBoxes(PurchaseLineInput& in) {
  const std::optional<double> kol = number("txtKolicina");
  if (!kol) return false;
  const std::optional<Money> fakt = amount("txtFaktCena"), ddv = amount("txtDDV"), dev = amount("txtDevCena"),
                             rab = amount("txtRabatIzn");
  const std::optional<double> rabat = number("txtRabatProc");
  if (!fakt || !ddv || !dev || !rab || !rabat) return false;
  if (!value::readDate(val("txtDatum")).isValid()) {
    msgBox(QString(kPrefixDatum) + val("txtDatum"), MsgIcon::Question);
    focus::moveFocus(box("txtDatum"));
    return false;
  }
  if (!value::readNumber(val("txtKurs"))) {
    msgBox(materials::kit::kMsgNotNumber + val("txtKurs"), MsgIcon::Warning);
    return false;
  }
  in.artikal = val("txtArtikal").trimmed();
  in.edm = val("txtEdm");
  in.grupa = value::readWhole(val("txtGrupa")).value_or(0);
  in.kolicina = *kol;
  in.faktCena = *fakt;
  in.ddv = *ddv;
  in.tarifa = value::readWhole(val("txtTarifa")).value_or(0);
  in.procent = value::readNumber(val("txtProcent")).value_or(0);
  in.rabatIzn = *rab;
  in.rabatProc = *rabat;
  in.devCena = *dev;
  return true;
}

void FrmUgoPriem::saveLine() {
  labels_["lblZaliha"]->setText("0");
  labels_["lblNabCena"]->setText("0");
  const materials::kit::EntryCheck checks[] = {
      {val("txtKolicina").trimmed() == "0", "POGRESNA KOLICINA", "vnesete KOLICINA"},
      {val("txtFaktCena").trimmed() == "0", "POGRESNA CENA NA ARTIKAL", "vnesete CENA"},
  };
  if (lineRefused(checks)) return;
  if (state_.posted() || state_.mode() != LineMode::New) return;
  // A quantity below 0.01 (M13) is not saved, however the price box was
  // reached.
  if (const std::optional<double> kol = number("txtKolicina"); !kol || !reportResult(checkQuantity(*kol))) {
    focus::moveFocus(box("txtKolicina"));
    return;
  }
  // A read that fails is told once, and nothing is written.
  if (!readArticleIfPassedBy(val("txtArtikal").trimmed())) return;
  PurchaseLineInput in;
  if (!lineFromBoxes(in)) return;
  const MaterLine row = purchaseRow(docHead(), state_.nextStavka(), in);
  addLine(row.key(), toPurchaseDocLine(row));
  if (!saveDocument()) return;
  refreshGrid();
  lineWritten(row.matStavka);
  put("txtImeArtikal", " ");
  cyr::setCaption(labels_["lblImeOriginal"], " ");
  clearForm1();
  applyState();
  focusArticle();
}

// A double click on the grid shows the line for change or deletion.
void FrmUgoPriem::pickLine() {
  const int i = pickedLine();
  if (i < 0) return;
  const MaterLine l = materials::keyedLine(doc_, i);
  showPickedLine(l);
  put("txtIznos", value::amount(l.matFaktCena.times(l.matKolicina).asPrinted()));
  // The article's current group and tariff replace the stored ones.
  showArticleOf(l.matArtikal);
  chkNabCena_->setChecked(false);
  applyState();
  focusArticle();
}

void FrmUgoPriem::changeLine() {
  if (!state_.posted() && state_.mode() == LineMode::Change) {
    PurchaseLineInput in;
    if (!lineFromBoxes(in)) return;
    const int stavka = val("txtStavka").toInt();
    const int i = lineToChange(stavka);
    if (i < 0) return;
    // The costs are spread again in the save: the totals shown as stored.
    if (!saveChangedLine(i, toPurchaseDocLine(purchaseRow(docHead(), stavka, in)))) return;
    clearForm1();
  }
  applyState();
  focusArticle();
}

// ClearForm and the finish: back to an empty document with the header open
// (the supplier's document box blank).
void FrmUgoPriem::clearForm() {
  finishDocument(QString());
  for (const char* n : {"txtPartner", "txtImePartner", "txtZabeleska", "txtArtikal", "txtImeArtikal", "txtImeMag",
                        "txtImeDok", "txtOrgDokum"})
    box(n)->clear();
  cyr::setCaption(labels_["lblImeOriginal"], " ");
  put("txtGrupa", "0");
  put("txtRabatIzn", "0");
  clearForm1();
  totals_ = materials::DocTotals{};
  showTotals();
  applyState();
  focus::moveFocus(box("txtSifMag"));
}

materials::CostWrites FrmUgoPriem::costsWrites() const {
  const PurchaseHead h = head();
  return {[h](const materials::CostRow& row) {
            return savePurchaseCost(bazaFirma(), firma().DozvoliKorisnik, h, row);
          },
          [h](int vid) { return deletePurchaseCost(bazaFirma(), firma().DozvoliKorisnik, h, vid); }};
}

void FrmUgoPriem::costsClosed(Money iznos, Money danok) {
  resetCaller();
  trosoci_ = iznos;
  ddvTrosoci_ = danok;
  showTotals();
  rasporediTrosoci();
}

void FrmUgoPriem::customsClosed(Money carina) {
  resetCaller();
  refreshGrid();
  carina_ = carina;
  showTotals();
}

void FrmUgoPriem::rasporediTrosoci() {
  reportResult(spreadPurchaseCosts(bazaFirma(), firma().DozvoliKorisnik, head()));
  refreshGrid();
}

void FrmUgoPriem::post() {
  if (!kontirajUgoPriem(bazaFirma(), firma().DozvoliKorisnik, head())) return;
  // Posted: from now on the document takes no line, change or cost.
  state_.postedNow();
  applyState();
}

void registerPurchaseWindows() {
  registerWindow(FrmUgoPriem::kName, [] { return new FrmUgoPriem; });
  registerWindow(materials::kOutletCosts.name, [] { return new materials::FrmZavisniTrosoci(materials::kOutletCosts); });
}

}  // namespace dx::hospitality
