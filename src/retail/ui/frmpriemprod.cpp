#include "retail/ui/frmpriemprod.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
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
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/date_check.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/doc/lines_grid.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/widgets/datebox.h"
#include "common/ui/window_states_ui.h"
#include "materials/core/costs.h"
#include "materials/core/journal_number.h"
#include "materials/core/stock_price.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/form_kit.h"
#include "retail/core/shop_numbering.h"
#include "retail/core/shop_posting.h"

namespace dx::retail {

using materials::DocKey;
using materials::LineMode;
using materials::MaterLine;
using materials::kit::lookUpRow;
using materials::kit::RowLookup;

namespace {

using materials::controls::Control;
using enum materials::controls::Kind;
using materials::controls::Hidden;
using materials::controls::ReadOnly;

constexpr int kDefaultShop = 10;
constexpr int kDefaultKind = 21;

// The head: shop, kind, number, dates, supplier, the supplier's document,
// currency and rate of an import, note, the two VAT check boxes.
constexpr Control kShopHead[] = {
    {Label, "lblSifMag", "prodavn.", 0, 0},
    {Box, "txtSifMag", "Vnesi broj na magacin", 0, 1},
    {Button, "cmdMag1", "...", 0, 2},
    {NameBox, "txtImeMag", "Ime na magacinot", 0, 3, 1, 3, ReadOnly},
    {Label, "lblVidDok", "vid dok.", 0, 6},
    {Box, "txtVidDok", "Vnesi vid na dokument", 0, 7},
    {Button, "cmdDok1", "...", 0, 8},
    {NameBox, "txtImeDok", "Ime na vidot na dokument", 0, 9, 1, 3, ReadOnly},
    {NameBox, "txtVidNalog", "", 0, 12, 1, 1, Hidden},
    {Label, "lblBrojDok", "broj", 1, 0},
    {NameBox, "txtBrojDok", "Vnesi broj na dokument", 1, 1, 1, 2},
    {Label, "lblStavka", "stavka", 1, 3},
    {Box, "txtStavka", "Reden broj na stavkata", 1, 4, 1, 1, ReadOnly},
    {Label, "lblDatum", "datum:", 1, 6},
    {Check, "chkDDVObvrznik", "dobavuva~ot e obvrznik za ddv", 1, 9, 1, 4},
    {Label, "lblPartner", "del.partn.", 2, 0},
    {Box, "txtPartner", "Vnesi sifra na kupuvac", 2, 1},
    {Button, "cmdDob1", "...", 2, 2},
    {NameBox, "txtImePartner", "Ime na kupuvacot", 2, 3, 1, 3, ReadOnly},
    {Button, "cmdPartner", "+", 2, 6, 1, 1, 0, "Pristao do sifrarnikot na delovni partneri"},
    {Check, "chkNabCena", "fakturnata cena e so ddv", 2, 9, 1, 4},
    {Label, "lblOrgDokum", "origin. dokument", 3, 0},
    {NameBox, "txtOrgDokum", "", 3, 1, 1, 2},
    {Label, "lblOrgDatum", "datum", 3, 3},
    {Label, "lblDospeva", "valuta:", 3, 6},
    {Label, "lblDeviza", "deviza", 4, 0},
    {NameBox, "txtDeviza", "", 4, 1},
    {Button, "cmdDeviza1", "...", 4, 2},
    {Label, "lblKurs", "kurs", 4, 3},
    {Box, "txtKurs", "", 4, 4, 1, 2},
    {Label, "lblZabeleska", "zabele{ka", 4, 6},
    {NameBox, "txtZabeleska", "", 4, 7, 1, 6},
};

// The line being typed.
constexpr Control kShopLine[] = {
    {Label, "lblArtikal", "artikal", 0, 0},
    {NameBox, "txtArtikal", "Vnesi sifra na artikal", 0, 1},
    {Button, "cmdArt1", "...", 0, 2},
    {Button, "cmdArtikli", "+", 0, 3, 1, 1, 0, "Pristap do sifrarnikot na artikli"},
    {NameBox, "txtImeArtikal", "", 0, 4, 1, 5, ReadOnly},
    {Label, "lblImeLat", " ", 0, 9, 1, 3},
    {Label, "lblEdm", "edm", 1, 0},
    {NameBox, "txtEdm", "Edinica mera", 1, 1, 1, 1, ReadOnly},
    {Label, "lblKolicina", "koli~ina", 1, 2},
    {Box, "txtKolicina", "Vnesi ja kolicinata koja ja prodavate", 1, 3},
    {Label, "lblFaktCena", "fakt.cena", 1, 4},
    {Box, "txtFaktCena", "Vnesi ja prodaznata cena so DDV", 1, 5},
    {Label, "lblRabatProc", "rabat %", 1, 6},
    {Box, "txtRabatProc", "", 1, 7},
    {Label, "lblIznos", "prod.cena so ddv", 1, 8},
    {Box, "txtIznos", "Iznos na stavkata (kolicina * cena)", 1, 9},
    {Label, "lblTarifa", "tarifa", 2, 0},
    {Box, "txtTarifa", "", 2, 1, 1, 1, ReadOnly},
    {Label, "lblProcent", "%", 2, 2},
    {Box, "txtProcent", "", 2, 3, 1, 1, ReadOnly},
    {Label, "lblDDV", "ddv", 2, 4},
    {Box, "txtDDV", "", 2, 5, 1, 1, ReadOnly},
    {Label, "lblGrupa", "grupa", 2, 6},
    {Box, "txtGrupa", "", 2, 7, 1, 1, ReadOnly},
    {Label, "lblZaliha", "zaliha", 2, 8},
    {Box, "txtZaliha", "", 2, 9, 1, 1, ReadOnly},
    {Label, "lblDevCena", "dev.cena", 3, 0},
    {Box, "txtDevCena", "", 3, 1, 1, 1, ReadOnly},
    {Label, "lblZavTros", "zav.tro{.", 3, 2},
    {Box, "txtZavTros", "", 3, 3, 1, 1, ReadOnly},
    {Label, "lblRabatIzn", "carina", 3, 4},
    {Box, "txtRabatIzn", "", 3, 5, 1, 1, ReadOnly},
    {Label, "lblMarzaCap", "mar`a", 3, 6},
    {Label, "lblMarza", " ", 3, 7},
};

// Under the lines: the totals, the costs and customs, the work on the
// document.
constexpr Control kShopFoot[] = {
    {Label, "lblVkBez", "Vkupen iznos", 0, 0},
    {Box, "txtVkBezDDV", "", 0, 1, 1, 2, ReadOnly},
    {Label, "lblVkDdv", "ddv", 0, 3},
    {Box, "txtVkDDV", "", 0, 4, 1, 2, ReadOnly},
    {Label, "lbl220Cap", "vk.nabavna so ddv", 0, 6},
    {Label, "lbl220", " ", 0, 7, 1, 2},
    {Label, "lblVkProd", "prodazna", 0, 9},
    {Box, "txtVkProdazna", "", 0, 10, 1, 2, ReadOnly},
    {Label, "lblTrosociCap", "zav.tro{oci", 1, 0},
    {Label, "lblTrosoci", "0", 1, 1},
    {Label, "lblDDVTrosociCap", "ddv tro{.", 1, 3},
    {Label, "lblDDVTrosoci", "0", 1, 4},
    {Label, "lblCarinaCap", "carina", 1, 6},
    {Label, "lblCarina", "0", 1, 7},
    {Button, "cmdZapisi", "zapi{i ja stavkata", 2, 0, 1, 2},
    {Button, "cmdSnimi", "promeni", 2, 2},
    {Button, "cmdBrisi", "izbri{i", 2, 3, 1, 1, 0, "Brisenje na stavka vo tekovnata faktura"},
    {Button, "cmdCarina", "carina", 2, 4},
    {Button, "cmdTrosoci", "zav.tro{.", 2, 5},
    {Button, "cmdKontiraj", "kontiraj", 2, 6},
    {Button, "cmdPecati", "priemnica", 2, 7},
    {Button, "cmdPLT", "plt obrazec", 2, 8},
    {Button, "cmdPregled", "pregled ", 2, 9, 1, 1, 0, "Pregled na dosega vneseni dokumenti"},
    {Button, "cmdIzlez", kCaptionIzleziDoc, 2, 10, 1, 2, 0, "Prestanok so vnes / Izlez od programot"},
};

constexpr const char* kLineButtons[] = {"cmdDob1", "cmdArt1"};

// The shop receipt: its lists answer PovikuvacPriemProd 1; every missing
// part of the key is said, a missing number sending the focus back to the
// shop; an empty shop box is the first shop; the supplier's discount is
// proposed and stays for the next line; a deleted line leaves the focus in
// the grid.
constexpr materials::ReceiptWindowDef kShopReceipt{
    .ask = {Caller::PriemProd, 1},
    .numberMissingFocus = "txtSifMag",
    .storeBlank = "10",
    .lineButtons = kLineButtons,
    .keepsSupplierDiscount = true,
    .deleteMissing = materials::DeleteMissing::ToldReadAgain,
    .afterDelete = materials::AfterDelete::GridFocus,
    .articleOtherName = "lblImeLat",
    .defaultStore = kDefaultShop,
    .defaultKind = kDefaultKind,
    .costButtonsLetGoOfLists = false,
    .costsSpreadAtOnce = true,  // the costs the receipt has are spread at once
};

}  // namespace

FrmPriemProd::FrmPriemProd(QWidget* parent)
    : ReceiptWindow(kShopReceipt, shopRules({}, {}), shopDocumentDef, parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  launch_ = report::Launch::forSession(QString());
  build();
  defineStates();
  wireFocus();
  // Opening: number "0", shop 10, kind 21, the currency hidden, the dates
  // the work date, an empty grid.
  put("txtStavka", "1");
  put("txtKurs", "0");
  chkDDVObvrznik_->setChecked(true);
  chkNabCena_->setChecked(false);
  showOpening();
  showTotals();
  applyState();
  materials::kit::holdsDocColumns(this);
  holdsColumn(box("txtZaliha"), "dMater", "matKolicina", value::Format::Quantity);
  holdsColumn(box("txtVkProdazna"), "dMater", "matProdazna", value::Format::Amount);
  // Another station's change of the document shows before the next action.
  watchChanges([this] {
    totals_ = shopTotals(doc_);
    showTotals();
    followStoredLines();
    applyState();
  });
  placeCentered(this, 12015, 7800);
}

bool FrmPriemProd::hasUnsavedEntry() const {
  return state_.lineEntry() && !val("txtArtikal").trimmed().isEmpty() &&
         value::readNumber(val("txtKolicina")).value_or(0) != 0;
}

void FrmPriemProd::build() {
  // The three masked date boxes: each empties for typing, completes a date
  // typed in part and checks it when left.
  static constexpr materials::HeadDate kDates[] = {{"txtDatum", 1, 7, 1, kPrefixDatum},
                                                   {"txtOrgDatum", 3, 4, 5, "Pogresen datum na originalen dokument: "},
                                                   {"txtDospeva", 3, 7, 1, "Pogresen datum na dospevanje: "}};
  {
    using schema::ColType;
    using value::Format;
    auto times = [](const char* a, const char* b) {
      return [a, b](const doc::Line& l) -> QVariant { return l.money(b).times(l.value(a).toDouble()).toDb(); };
    };
    std::vector<doc::GridColumn> cols{
        {" #", "matStavka", "0"},
        {"{ifra", "matArtikal", {}, {}, {}, 0, value::Format::Default, true},
        {"   opis", {}, {}, ColType::Text,
         [this](const doc::Line& l) -> QVariant { return articleName(l.value("matArtikal").toString()); }},
        {" edm", "matEdm"},
        {"  koli~ina", "matKolicina", "#,##0.00"},
        {" fakt.cena", {}, "#,##0.00", ColType::Money,
         [](const doc::Line& l) -> QVariant { return (l.money("matFaktCena") + l.money("matRabatIzn")).toDb(); }},
        {"rabat", "matRabatProc", "#,##0.00"},
        {"t.", "matTarifa", "0"},
        {"%", "matProcent", "0"},
        {"           ddv", "matDanok", "#,##0.00"},
        {"      prod.cena", "matProdazna", "#,##0.00"},
        {"razlika vo cena", {}, "#,##0.00", ColType::Money,
         [](const doc::Line& l) -> QVariant {
           const double p = l.value("matProcent").toDouble();
           const Money bez = l.money("matProdazna").percentWithout(Percent::fromDouble(p));
           return (bez - l.money("matFaktCena") - l.money("matZavTros")).toDb();
         }},
        {"   iznos ddv", {}, "#,##0.00", ColType::Money, times("matKolicina", "matDanok")},
        {" iznos so ddv", {}, "#,##0.00", ColType::Money, times("matKolicina", "matProdazna")},
        {"  devizna cena", "matDevCena", "#,##0.00"},
        {"zavisni tro{oci", "matZavTros", "#,##0.00"},
        {"          carina", "matRabatIzn", "#,##0.00"}};
    placeControls(kShopHead, kDates, true, kShopLine, std::move(cols), kShopFoot);
  }

  // Key rules and the order of Enter.
  wireSharedKeys();
  dateBox("txtDatum")->setSuccessor(box("txtPartner"));
  dateBox("txtOrgDatum")->setSuccessor(box("txtDospeva"));
  dateBox("txtDospeva")->setSuccessor(box("txtZabeleska"));
  amountThen("txtKurs", box("txtZabeleska"));
  setKeyRule(box("txtArtikal"), KeyRule::enterOnly(box("txtKolicina")));
  amountThen("txtKolicina", box("txtFaktCena"));
  amountThen("txtFaktCena", box("txtRabatProc"));
  amountThen("txtRabatProc", box("txtIznos"));
  amountThen("txtIznos", buttons_["cmdZapisi"]);

  wireSharedButtons();
  connect(buttons_["cmdPecati"], &QPushButton::clicked, this, [this] { print(false); });
  connect(buttons_["cmdPLT"], &QPushButton::clicked, this, [this] { print(true); });
  asksList("cmdPartner", "frmDelPar");
  connect(buttons_["cmdArtikli"], &QPushButton::clicked, this, [] { showWindow("frmArtikal"); });
}

void FrmPriemProd::wireFocus() {
  focus::onLeave(box("txtSifMag"), [this] {
    if (val("txtSifMag").trimmed().isEmpty()) put("txtSifMag", QString::number(kDefaultShop));
  });
  focus::onLeave(box("txtVidDok"), [this] {
    if (val("txtVidDok").trimmed().isEmpty()) put("txtVidDok", QString::number(kDefaultKind));
    vnesIznos_ = isAmountKind(int(value::readWhole(val("txtVidDok")).value_or(0)));
  });
  focus::onEnter(box("txtBrojDok"), [this] { enterNumber(); });
  focus::onLeave(box("txtBrojDok"), [this] { search(); });
  // The date boxes empty themselves for typing unless a found document
  // shows its dates (search()).
  wireSharedFocus();
  connect(dateBox("txtDatum"), &DateBox::dateLeft, this, [this](bool valid) {
    if (valid) put("txtOrgDatum", val("txtDatum"));
  });
  focus::onEnter(box("txtOrgDokum"), [this] {
    put("txtDospeva", val("txtOrgDatum"));
    lookUpPartner();
  });
  // The supplier's date completes from the document date.
  focus::onEnter(box("txtOrgDatum"), [this] { firma().DatumPodrazbiran = value::readDate(val("txtDatum")); });
  focus::onEnter(box("txtDeviza"), [this] {
    put("txtDeviza", "EUR");
    box("txtDeviza")->selectAll();
  });
  focus::onEnter(box("txtKolicina"), [this] { enterQuantity(); });
  zeroWhenLeftEmpty("txtKolicina");
  focus::onEnter(box("txtFaktCena"), [this] { enterPrice(); });
  focus::onLeave(box("txtFaktCena"), [this] { leavePrice(); });
  focus::onEnter(box("txtRabatProc"), [this] { enterDiscount(); });
  focus::onLeave(box("txtRabatProc"), [this] { leaveDiscount(); });
  focus::onEnter(box("txtIznos"), [this] { enterSalePrice(); });
  focus::onLeave(box("txtIznos"), [this] { leaveSalePrice(); });
}

// The controls as the state machine says, through the window's state table.
void FrmPriemProd::defineStates() {
  static constexpr const char* kHeader[] = {"txtSifMag",   "txtVidDok",   "txtBrojDok",     "txtPartner", "txtDatum",
                                            "txtDospeva",  "txtOrgDatum", "txtOrgDokum",    "chkDDVObvrznik",
                                            "chkNabCena"};
  static constexpr const char* kPrints[] = {"cmdPecati", "cmdPLT"};
  // A receipt is printed once its lines have a sale value.
  ReceiptWindow::defineStates(kHeader, kPrints, [this] { return !totals_.prodazna.isZero(); });
}

void FrmPriemProd::applyState() {
  showStates();
  // Enter in the sale price goes to the save of a new line, or of the
  // picked line's change.
  KeyRule k;
  k.allowed = kSetAmount;
  k.conversion = DecimalConversion::CommaToPoint;
  k.successor = state_.mode() == LineMode::Change ? buttons_["cmdSnimi"] : buttons_["cmdZapisi"];
  setKeyRule(box("txtIznos"), k);
}

void FrmPriemProd::clearForm1() {
  for (const char* n : {"txtImeArtikal", "txtEdm"}) box(n)->clear();
  labels_["lblImeLat"]->setText(" ");
  labels_["lblMarza"]->setText(" ");
  for (const char* n : {"txtKolicina", "txtFaktCena", "txtIznos", "txtDDV", "txtTarifa", "txtProcent", "txtGrupa",
                        "txtRabatIzn", "txtDevCena", "txtZavTros", "txtZaliha"})
    put(n, "0");
  typed_.reset();
}

void FrmPriemProd::showTotals() {
  put("txtVkBezDDV", value::amount(totals_.bezDdv));
  put("txtVkDDV", value::amount(totals_.ddv));
  put("txtVkProdazna", value::amount(totals_.prodazna));
  labels_["lbl220"]->setText(value::amount(totals_.nabavnaSoDdv()));
  labels_["lblTrosoci"]->setText(value::exact(trosoci_, 2));
  labels_["lblDDVTrosoci"]->setText(value::exact(ddvTrosoci_, 2));
  labels_["lblCarina"]->setText(value::exact(carina_, 2));
}

ShopHead FrmPriemProd::headFromBoxes() const {
  ShopHead h = headOfBoxes<ShopHead>();
  h.deviza = val("txtDeviza").trimmed();
  h.kurs = value::readNumber(val("txtKurs")).value_or(0);
  h.profil = firma().ProfilFirma;
  return h;
}

void FrmPriemProd::refreshGrid() { readDocument(); }

void FrmPriemProd::showStoredTotals() {
  totals_ = shopTotals(doc_);
  showTotals();
}

// ---- header -----------------------------------------------------------------------

// The kind's set-up and the number proposal, each time the number box gets
// the focus.
void FrmPriemProd::enterNumber() {
  if (val("txtVidDok").trimmed().isEmpty()) put("txtVidDok", "0");
  const int kind = int(value::readWhole(val("txtVidDok")).value_or(0));
  const int shop = int(value::readWhole(val("txtSifMag")).value_or(0));
  vnesIznos_ = isAmountKind(kind);
  if (vnesIznos_) put("txtPartner", "1");
  state_.enterNumber(kind);
  totals_.bezDdv = totals_.ddv = Money();
  showTotals();
  put("txtImeDok", " ");
  put("txtVidNalog", QString());  // a kind not in the list has no journal kind
  takeKind(kind, box("txtDospeva"));
  const ResultOf<QString> p = proposeShopNumber(bazaFirma(), shop, kind);
  put("txtBrojDok", reportResult(p) ? p.value : shopNumber(1, kind));
  box("txtBrojDok")->selectAll();
  applyState();
}

// BarajStavki: the typed document read, shown and tested for its journal.
void FrmPriemProd::search() {
  najden_ = readStored();
  if (!najden_) takeNextOfKind([this] { return proposeShopNumber(bazaFirma(), key().magacin, key().vid); });
  const DocKey k = key();
  if (najden_) {
    trosoci_ = totals_.trosoci;
    carina_ = totals_.carina;
    showTotals();
  }
  for (const char* n : {"txtDatum", "txtOrgDatum", "txtDospeva"}) dateBox(n)->setClearOnEntry(!najden_);
  openStored(shopDocumentPosted(bazaFirma(), val("txtVidNalog"), k.broj));
  applyState();
  if (state_.posted()) msgBox(materials::postedMessage(), MsgIcon::Information);
  focus::moveFocus(najden_ ? static_cast<QWidget*>(chkDDVObvrznik_) : box("txtDatum"));
}

// ---- line ----------------------------------------------------------------------------

// The article resolved as the quantity box gets the focus.
void FrmPriemProd::enterQuantity() {
  articleBlankToZero();
  put("txtArtikal", val("txtArtikal").trimmed().toUpper());
  const RowLookup a = lookUpRow(
      "SELECT a.artOpis, a.artOpis1, a.artEdm, a.artGrupa, a.artTarifa, a.artProdCena1, d.danProcent "
      "FROM dArtikal a LEFT JOIN dDanok d ON d.danKluc = a.artTarifa WHERE a.artKluc = ?",
      val("txtArtikal"));
  // A read that fails is told once: no list is asked, nothing emptied.
  if (materials::kit::lookUpFailed(this, a)) return;
  if (!a.found) {
    askList("frmArtikal1");
    return;
  }
  showArticle(a, a.values[6]);
  put("txtIznos", value::exact(Money::fromDb(a.values[5]), 2));
  put("txtFaktCena", "0");
  put("txtRabatIzn", "0");
  typed_.reset();
  box("txtKolicina")->clear();
  put("txtZaliha", "0");
  const ResultOf<LastReceipt> l =
      lastReceipt(bazaFirma(), key().magacin, val("txtArtikal"), value::readDate(val("txtDatum")));
  last_ = reportResult(l) ? l.value : LastReceipt{};
  put("txtZaliha", materials::stockNumber(last_.zaliha));
}

void FrmPriemProd::enterPrice() {
  if (val("txtKolicina").trimmed().isEmpty()) put("txtKolicina", "0");
  const int kind = key().vid;
  // The price is typed again from what was typed, never from a price the
  // pricing reduced.
  if (typed_) put("txtFaktCena", value::exact(*typed_, 4));
  box("txtFaktCena")->selectAll();
  if (vnesIznos_) {
    for (const char* n : {"txtRabatProc", "txtFaktCena", "txtDDV"}) put(n, "0");
    typed_.reset();
    focus::moveFocus(box("txtIznos"));
  }
  if (kind == 61) {
    put("txtFaktCena", value::exact(last_.posledna, 4));
    typed_.reset();
  }
  const std::optional<double> kol = value::readNumber(val("txtKolicina"));
  if (materials::isOutKind(kind) && kol && last_.zaliha < *kol)
    msgBox("Na zaliha imate samo: " + materials::stockNumber(last_.zaliha), MsgIcon::Information,
           "Pogresna kolicina: " + val("txtKolicina"));
  if (!kol || !value::isQuantity(*kol)) {
    if (!kol)
      msgBox(materials::kit::kMsgNotNumber + val("txtKolicina"), MsgIcon::Warning);
    else
      msgBox("Molam vnesete kolicina", MsgIcon::Information, "Pogresna kolicina !!!");
    focus::moveFocus(box("txtKolicina"));
  }
}

void FrmPriemProd::leavePrice() {
  if (val("txtFaktCena").trimmed().isEmpty()) put("txtFaktCena", "0");
  if (vnesIznos_) return;
  if (const std::optional<Money> p = amount("txtFaktCena")) typed_ = *p;
}

void FrmPriemProd::enterDiscount() {
  box("txtRabatProc")->selectAll();
  if (val("txtFaktCena").trimmed().isEmpty()) put("txtFaktCena", "0");
  const std::optional<Money> p = Money::parse(val("txtFaktCena").trimmed());
  if (p && p->isZero() && key().vid < 30) {
    msgBox("Molam vnesete CENA OD VLEZNATA FAKTURA!!!", MsgIcon::Question);
    focus::moveFocus(box("txtFaktCena"));
  }
}

// The pricing, from the price as typed.
void FrmPriemProd::leaveDiscount() {
  if (val("txtRabatProc").trimmed().isEmpty()) put("txtRabatProc", "0");
  const std::optional<double> r = number("txtRabatProc");
  if (!r) return;
  if (vnesIznos_) return;
  const std::optional<Money> typed = typed_ ? typed_ : Money::parse(val("txtFaktCena").trimmed());
  if (!typed) return;
  typed_ = *typed;
  ShopPriceInput in;
  in.kind = key().vid;
  in.typed = *typed;
  in.rabatProc = *r;
  in.procent = value::readNumber(val("txtProcent")).value_or(0);
  in.nabCenaSoDdv = chkNabCena_->isChecked();
  in.ddvObvrznik = chkDDVObvrznik_->isChecked();
  in.kurs = value::readNumber(val("txtKurs")).value_or(0);
  const ShopPrice p = shopLinePrice(in);
  if (in.kind == 2) put("txtDevCena", value::exact(p.devCena, 4));
  put("txtFaktCena", value::exact(p.faktCena, 4));
  put("txtDDV", value::exact(p.ddv, 4));
  put("txtRabatIzn", "0");
}

void FrmPriemProd::enterSalePrice() { box("txtIznos")->selectAll(); }

void FrmPriemProd::leaveSalePrice() {
  if (val("txtIznos").trimmed().isEmpty()) put("txtIznos", "0");
  const std::optional<Money> s = amount("txtIznos");
  if (!s) return;
  if (!(Money() < *s)) {
    msgBox("Molam vnesete PRODAZNA CENA !!!", MsgIcon::Information, "POGRESNA PRODAZNA CENA !!!");
    focus::keepFocus(box("txtIznos"));
    return;
  }
  const Money net = Money::parse(val("txtFaktCena").trimmed()).value_or(Money());
  labels_["lblMarza"]->setText(
      value::amount(shopMargin(*s, value::readNumber(val("txtProcent")).value_or(0), net)));
  applyState();
}

// ---- buttons ----------------------------------------------------------------------------

void FrmPriemProd::saveLine() {
  const materials::kit::EntryCheck checks[] = {
      {val("txtKolicina").trimmed() == "0", "POGRESNA KOLICINA", "vnesete KOLICINA"},
      {!vnesIznos_ && val("txtFaktCena").trimmed() == "0", "POGRESNA FAKTURNA CENA NA ARTIKAL",
       "vnesete fakturna CENA"},
      {val("txtIznos").trimmed() == "0", "POGRESNA PRODAZNA CENA NA ARTIKAL", "vnesete prodazna CENA"},
  };
  if (lineRefused(checks)) return;
  if (state_.posted() || state_.mode() != LineMode::New) return;
  // Every number of the line must read as one, and the date as a date:
  // nothing is written from a box that holds none.
  const std::optional<double> kol = number("txtKolicina");
  if (!kol) return;
  const std::optional<Money> fakt = amount("txtFaktCena"), ddv = amount("txtDDV"), prod = amount("txtIznos"),
                             dev = amount("txtDevCena");
  const std::optional<double> rabat = number("txtRabatProc");
  if (!fakt || !ddv || !prod || !dev || !rabat) return;
  if (!value::readDate(val("txtDatum")).isValid()) {
    msgBox(QString(kPrefixDatum) + val("txtDatum"), MsgIcon::Question);
    return;
  }
  // A read that fails is told once, and nothing is written.
  if (!readArticleIfPassedBy(val("txtArtikal").trimmed().toUpper())) return;
  const ShopLineInput in = lineInput(*kol, *fakt, *ddv, *prod, *dev, *rabat);
  const MaterLine row = shopRow(headFromBoxes(), state_.nextStavka(), in);
  addLine(row.key(), toShopDocLine(row));
  if (!saveDocument()) return;
  refreshGrid();
  lineWritten(row.matStavka);
  clearForm1();
  applyState();
  focusArticle();
}

ShopLineInput FrmPriemProd::lineInput(double kol, Money fakt, Money ddv, Money prod, Money dev,
                                      double rabat) const {
  ShopLineInput in;
  in.orgDatum = value::readDate(val("txtOrgDatum"));
  in.zabeleska = val("txtZabeleska");
  in.artikal = val("txtArtikal").trimmed().toUpper();
  in.edm = val("txtEdm");
  in.grupa = value::readWhole(val("txtGrupa")).value_or(0);
  in.kolicina = kol;
  in.faktCena = fakt;
  in.ddv = ddv;
  in.prodazna = prod;
  in.tarifa = value::readWhole(val("txtTarifa")).value_or(0);
  in.procent = value::readNumber(val("txtProcent")).value_or(0);
  in.rabatProc = rabat;
  in.devCena = dev;
  return in;
}

// A double click on the grid shows the line for change or deletion.
void FrmPriemProd::pickLine() {
  const int i = pickedLine();
  if (i < 0) return;
  const MaterLine l = materials::keyedLine(doc_, i);
  showPickedLine(l);
  put("txtIznos", value::exact(l.matProdazna, 2));
  put("txtZabeleska", l.matZabeleska);
  // Shown as stored: the pricing runs again only from a price typed anew.
  typed_.reset();
  const RowLookup a = lookUpRow("SELECT artOpis, artOpis1 FROM dArtikal WHERE artKluc = ?", l.matArtikal);
  if (a.found) {
    put("txtImeArtikal", a.values[0].toString());
    cyr::setCaption(labels_["lblImeLat"], a.values[1].toString());
  }
  applyState();
  focusArticle();
}

void FrmPriemProd::changeLine() {
  if (state_.posted() || state_.mode() != LineMode::Change) return;
  const std::optional<double> kol = number("txtKolicina");
  if (!kol) return;
  const std::optional<Money> fakt = amount("txtFaktCena"), ddv = amount("txtDDV"), prod = amount("txtIznos"),
                             dev = amount("txtDevCena"), rab = amount("txtRabatIzn");
  const std::optional<double> rabat = number("txtRabatProc");
  if (!fakt || !ddv || !prod || !dev || !rab || !rabat) return;
  const int stavka = val("txtStavka").toInt();
  const int i = lineToChange(stavka);
  if (i < 0) return;
  ShopLineInput in = lineInput(*kol, *fakt, *ddv, *prod, *dev, *rabat);
  in.rabatIzn = *rab;
  if (!saveChangedLine(i, toShopDocLine(shopRow(headFromBoxes(), stavka, in)))) return;
  clearForm1();
  applyState();
  focusArticle();
}

// ClearForm and the finish: back to an empty document with the header open.
void FrmPriemProd::clearForm() {
  najden_ = false;
  for (const char* n : {"txtDatum", "txtOrgDatum", "txtDospeva"}) dateBox(n)->setClearOnEntry(true);
  finishDocument("0");
  // The store and kind of the finished document are named again when the
  // next one's are read.
  for (const char* n : {"txtPartner", "txtImePartner", "txtZabeleska", "txtArtikal", "txtImeMag", "txtImeDok"})
    box(n)->clear();
  put("txtOrgDokum", " ");
  put("txtRabatProc", "0");
  clearForm1();
  totals_ = ShopTotals{};
  trosoci_ = ddvTrosoci_ = carina_ = Money();
  showTotals();
  applyState();
  focus::moveFocus(box("txtSifMag"));
}

void FrmPriemProd::costsClosed(Money iznos, Money danok) {
  resetCaller();
  trosoci_ = iznos;
  ddvTrosoci_ = danok;
  rasporediTrosoci();
}

void FrmPriemProd::customsClosed(Money carina) {
  refreshGrid();
  carina_ = carina;
  showTotals();
}

void FrmPriemProd::rasporediTrosoci() {
  // The costs spread are the receipt's cost rows as stored.
  const ResultOf<materials::CostTotals> c = materials::costTotals(bazaFirma(), key());
  if (reportResult(c)) {
    trosoci_ = c.value.iznos;
    ddvTrosoci_ = c.value.danok;
  }
  reportResult(spreadShopCosts(bazaFirma(), firma().DozvoliKorisnik, key(), val("txtVidNalog")));
  refreshGrid();
}

void FrmPriemProd::post() {
  if (!kontirajPriemProd(bazaFirma(), firma().DozvoliKorisnik, headFromBoxes(), launch_)) return;
  // Posted: the document is shown read-only from now on.
  state_.postedNow();
  applyState();
}

// "priemnica" and "plt obrazec" on the window's one report control; the
// document is selected by the parameter row, never by text spliced into
// the formula.
void FrmPriemProd::print(bool plt) {
  const DocKey k = key();
  const QString title = QFileInfo(firma().PatekaFirma).fileName();
  const QString company = report::companyData(), params = report::parameterData();
  if (plt) {
    launch_.templateFile = kTemplatePlt;
    launch_.title = title;
    launch_.dataFiles = {company, company, company, params, company, {}, {}};
  } else if (k.vid == 2) {
    launch_.templateFile = kTemplateImportNote;
    launch_.title = title;
    launch_.dataFiles = {company, params, company, company, {}, {}, {}};
  } else {
    launch_.templateFile = kTemplateNote;
    launch_.dataFiles = {company, company, company, company, params, company, {}};
  }
  launch_.companyPath = firma().PatekaFirma;
  report::Params p{{"Broj1", k.magacin},
                   {"Broj2", k.vid},
                   {"Tekst1", val("txtImeMag")},
                   {"Tekst2", val("txtImePartner")},
                   {"Tekst7", k.broj}};
  if (plt) {
    // The company itself, partner 1.
    const RowLookup c =
        lookUpRow("SELECT dobIme1, dobMesto, dobAdresa, dobDanBroj FROM dDobkup WHERE dobKluc = ?", 1);
    if (c.found) {
      p.emplace_back("Tekst6", c.values[0]);
      p.emplace_back("Tekst5", c.values[1]);
      p.emplace_back("Tekst4", c.values[2]);
      p.emplace_back("Tekst3", c.values[3]);
    }
  }
  launch_.naslov = std::move(p);
  launch_.sortFields = {};
  launch_.sortFields[0] = "+{Dmater.matStavka}";
  launch_.formula = plt ? kFormulaPlt : kFormula;
  report::showReport(launch_, this);
}

void registerShopReceiptWindow() { registerWindow(FrmPriemProd::kName, [] { return new FrmPriemProd; }); }

}  // namespace dx::retail
