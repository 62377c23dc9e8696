#include "materials/ui/frmpriemmat.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QVBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QSqlQuery>
#include <QTableView>

#include "common/core/db/row_reader.h"
#include "common/core/captions.h"
#include "common/core/cyrillic.h"
#include "common/core/clock.h"
#include "common/core/db/db.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/window_states_ui.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "materials/core/costs.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/doc/lines_grid.h"
#include "common/core/db/by_keys.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/grid_model.h"
#include "posting/core/window_postings.h"

namespace dx::materials {

namespace {

using kit::lookUpRow;
using kit::RowLookup;
using kit::lookUpFailed;

constexpr const char* kLineButtons[] = {"cmdDob1", "cmdArt1", "cmdArtikli"};

// The material receipt: its lists answer PovikuvacPriem 1; the key's first
// missing part alone is said; a store of no number is told; the supplier's
// discount is not proposed; a stored receipt's note shows blank.
constexpr ReceiptWindowDef kMaterialReceipt{
    .ask = {Caller::Priem, 1},
    .numberAsTyped = true,
    .keyReport = head::KeyReport::FirstMissing,
    .storeNotNumber = head::StoreNotNumber::Warns,
    .partnerName = head::PartnerName::Kept,
    .supplierDiscount = false,
    .storedNote = false,
    .currencyAddButton = true,
    .lineButtons = kLineButtons,
    .articleSelected = false,
    .rateBlankIsZero = false,
    .rulesTakeProfile = true,
    .rulesTakeToday = true,
    .deleteMissing = DeleteMissing::Stops,
    .afterDelete = AfterDelete::ToArticle,
    .review = "frmPriemPreglMat",
    .refusedCustomsReadsAgain = true,
};

}  // namespace

FrmPriemMat::FrmPriemMat(QWidget* parent)
    : ReceiptWindow(kMaterialReceipt, std::make_shared<ReceiptRules>(), receiptDocumentDef, parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  build();
  defineStates();
  wireFocus();
  // Opening: number "0", warehouse 1, kind 1, currency hidden, dates the
  // work date, an empty grid.
  showOpening();
  for (const char* n : {"txtRabatIzn", "txtDevCena", "txtZavTros"}) put(n, value::price(Money()));
  showStock();
  showTotals();
  refreshGrid();
  applyState();
  kit::holdsDocColumns(this);
  // Another station's change of the receipt shows before the next action.
  watchChanges([this] { showChanged(); });
  placeCentered(this, 11925, 7920);
}

void FrmPriemMat::showChanged() {
  showDocumentTotals();
  followStoredLines();
  // The stock of the article being typed, as it stands now.
  if (key().vid > 3 && !val("txtArtikal").trimmed().isEmpty()) {
    const auto sp = nabavnaCena(bazaFirma(), key().magacin, val("txtArtikal"), value::readDate(val("txtDatum")));
    if (sp) stock_ = sp.value;
    showStock();
  }
  applyState();
}

bool FrmPriemMat::hasUnsavedEntry() const {
  return state_.lineEntry() && !val("txtArtikal").trimmed().isEmpty() && lineComputed_;
}

namespace {

using controls::Control;
using enum controls::Kind;
using controls::Hidden;
using controls::ReadOnly;

// The head: store, kind, number, dates, supplier, the supplier's invoice,
// currency and note.
constexpr Control kReceiptHead[] = {
    {Label, "lblMag", "magacin", 0, 0},
    {Box, "txtSifMag", "", 0, 1},
    {Button, "cmdMag1", "...", 0, 2},
    {Button, "cmdDelobj", "+", 0, 3, 1, 1, 0, "Pristap do sifrarnikot na magacini"},
    {NameBox, "txtImeMag", "", 0, 4, 1, 3, ReadOnly},
    {Label, "lblDok", "vid dok.", 0, 7},
    {Box, "txtVidDok", "", 0, 8},
    {Button, "cmdDok1", "...", 0, 9},
    {Button, "cmdVidDok", "+", 0, 10, 1, 1, 0, "Pristap do sifrarnikot na vidovi dokumenti"},
    {NameBox, "txtImeDok", "", 0, 11, 1, 2, ReadOnly},
    {NameBox, "txtVidNalog", "", 0, 13, 1, 1, ReadOnly},
    {Label, "lblBroj", "broj", 1, 0},
    {NameBox, "txtBrojDok", "", 1, 1, 1, 2},
    {Label, "lblStavka", "stavka", 1, 3},
    {Box, "txtStavka", "", 1, 4, 1, 1, ReadOnly},
    {Label, "lblDatum", "datum", 1, 5},
    {Box, "txtDatum", "", 1, 6},
    {Label, "lblDospeva", "dospeva", 1, 7},
    {Box, "txtDospeva", "", 1, 8, 1, 2},
    {Check, "chkDDVObvrznik", "dobavuva~ot e obvrznik za ddv", 1, 10, 1, 4},
    {Label, "lblPartner", "dobavuva~", 2, 0},
    {Box, "txtPartner", "", 2, 1},
    {Button, "cmdDob1", "...", 2, 2},
    {Button, "cmdPartner", "+", 2, 3, 1, 1, 0, "Pristao do sifrarnikot na delovni partneri"},
    {NameBox, "txtImePartner", "", 2, 4, 1, 3, ReadOnly},
    {Label, "lblOrgDokum", "faktura", 2, 7},
    {NameBox, "txtOrgDokum", "", 2, 8, 1, 2},
    {Check, "chkNabCena", "fakturnata cena e so vklu~en ddv", 2, 10, 1, 4},
    {Label, "lblOrgDatum", "od datum", 3, 0},
    {Box, "txtOrgDatum", "", 3, 1, 1, 2},
    {Label, "lblDeviza", "deviza", 3, 3},
    {NameBox, "txtDeviza", "", 3, 4},
    {Button, "cmdDeviza1", "...", 3, 5},
    {Button, "cmdDeviza", "+", 3, 6},
    {Label, "lblKurs", "kurs od UCD", 3, 7},
    {Box, "txtKurs", "", 3, 8, 1, 2},
    {Label, "lblZabeleska", "zabele{ka", 3, 10},
    {NameBox, "txtZabeleska", "", 3, 11, 1, 3},
};

// The line being typed.
constexpr Control kReceiptLine[] = {
    {Label, "lblArtikal", "artikal", 0, 0},
    {NameBox, "txtArtikal", "", 0, 1},
    {Button, "cmdArt1", "...", 0, 2},
    {Button, "cmdArtikli", "+", 0, 3, 1, 1, 0, "Pristap do sifrarnikot na artikli"},
    // The article's 70 letters reach under the amount; its other name beside.
    {NameBox, "txtImeArtikal", "", 0, 4, 1, 4, ReadOnly},
    {Label, "lblImeOriginal", " ", 0, 8, 1, 2},
    {Label, "lblEdm", "edm", 0, 10},
    {NameBox, "txtEdm", "", 0, 11, 1, 1, ReadOnly},
    {Label, "lblKolicina", "koli~ina", 1, 0},
    {Box, "txtKolicina", "", 1, 1},
    {Label, "lblRabat", "rabat %", 1, 2},
    {Box, "txtRabatProc", "", 1, 3},
    {Label, "lblCena", "cena", 1, 4},
    {Box, "txtFaktCena", "", 1, 5},
    {Label, "lblIznos", "iznos", 1, 6},
    {Box, "txtIznos", "", 1, 7, 1, 1, ReadOnly},
    // The tariff, its rate and the VAT per unit under the quantity and
    // the price, so that the line keeps within a laptop's screen.
    {Label, "lblTarifa", "tarifa", 3, 0},
    {Box, "txtTarifa", "", 3, 1, 1, 1, ReadOnly},
    {Box, "txtProcent", "", 3, 3, 1, 1, ReadOnly},
    {Label, "lblDDV", "ddv", 3, 4},
    {Box, "txtDDV", "", 3, 5, 1, 1, ReadOnly},
    {Label, "lblRabatIzn", "carina", 2, 0},
    {Box, "txtRabatIzn", "", 2, 1, 1, 1, ReadOnly},
    {Label, "lblGrupa", "grupa", 2, 2},
    {Box, "txtGrupa", "", 2, 3, 1, 1, ReadOnly},
    {Label, "lblDevCena", "dev.cena", 2, 4},
    {Box, "txtDevCena", "", 2, 5, 1, 1, ReadOnly},
    {Label, "lblZavTros", "zav.tro{.", 2, 6},
    {Box, "txtZavTros", "", 2, 7, 1, 1, ReadOnly},
    {Label, "lblNabCenaCap", "nab.cena", 3, 6},
    {Label, "lblNabCena", " ", 3, 7},
    {Label, "lblZalihaCap", "na zaliha", 3, 8},
    {Label, "lblZaliha", " ", 3, 9, 1, 2},
};

// Under the lines: the totals, the costs and customs, the work on the
// document.
constexpr Control kReceiptFoot[] = {
    {Label, "lblVkBez", "fakturna bez ddv", 0, 0},
    {Box, "txtVkBezDDV", "", 0, 1, 1, 2, ReadOnly},
    {Label, "lblVkDdv", "platen ddv ", 0, 3},
    {Box, "txtVkDDV", "", 0, 4, 1, 2, ReadOnly},
    {Label, "lblVkSo", "fakturna so ddv", 0, 6},
    {Box, "txtVkSoDDV", "", 0, 7, 1, 2, ReadOnly},
    {Label, "lblTrosociCap", "zav.tro{oci", 0, 9},
    {Label, "lblTrosoci", " ", 0, 10},
    {Label, "lblCarinaCap", "carina", 0, 11},
    {Label, "lblCarina", " ", 0, 12},
    {Label, "lblDDVTrosoci", " ", 0, 13},
    {Button, "cmdZapisi", "zapi{i ja stavkata", 1, 0, 1, 2},
    {Button, "cmdSnimi", "promeni", 1, 2, 1, 2, 0, "Promena na stavka vo tekovnata faktura"},
    {Button, "cmdBrisi", "izbri{i", 1, 4, 1, 1, 0, "Brisenje na stavka vo tekovnata faktura"},
    {Button, "cmdPecati", "pe~ati", 1, 5, 1, 1, 0, "Pecatenje na tekovnata faktura"},
    {Button, "cmdPregled", "pregled ", 1, 6, 1, 1, 0, "Pregled na dosega vneseni dokumenti"},
    {Button, "cmdCarina", "carina", 1, 7, 1, 1, 0, "Presmetka na Carina i DDV. PRVO VNESETE GI SITE ARTIKLI !!!"},
    {Button, "cmdTrosoci", "zav.tro{.", 1, 8, 1, 1, 0, "Presmetka na Zavisni tro{oci. PRVO VNESETE GI SITE ARTIKLI !!!"},
    {Button, "cmdKontiraj", " avtomat. kontira", 1, 9, 1, 2},
    {Button, "cmdIzlez", kCaptionIzleziDoc, 1, 11, 1, 3, 0, "Prestanok so vnes / Izlez od programot"},
};

}  // namespace

void FrmPriemMat::build() {
  {
    using schema::ColType;
    using value::Format;
    auto times = [](const char* a, const char* b, const char* c = nullptr) {
      return [a, b, c](const doc::Line& l) -> QVariant {
        Money m = l.money(b);
        if (c) m += l.money(c);
        return m.times(l.value(a).toDouble()).toDb();
      };
    };
    std::vector<doc::GridColumn> cols{
        {"  #", "matStavka", "0"},
        {" {ifra", "matArtikal", {}, {}, {}, 0, value::Format::Default, true},
        {"  artikal", {}, {}, ColType::Text,
         [this](const doc::Line& l) -> QVariant { return articleName(l.value("matArtikal").toString()); }},
        {" edm", "matEdm"},
        {"  koli~ina", "matKolicina", {}, {}, {}, 0, Format::Quantity},
        {"rab%", "matRabatProc", {}, {}, {}, 0, Format::Amount},
        {"fakt.cena", "matFaktCena", {}, {}, {}, 0, Format::Price},
        {"t.", "matTarifa", "0"},
        {"  %", "matProcent", {}, {}, {}, 0, Format::Amount},
        {"         ddv", "matDanok", {}, {}, {}, 0, Format::Price},
        {"    fakt.iznos", {}, {}, ColType::Money, times("matKolicina", "matFaktCena")},
        {"   ddv iznos", {}, {}, ColType::Money, times("matKolicina", "matDanok")},
        {"   iznos so DDV", {}, {}, ColType::Money, times("matKolicina", "matFaktCena", "matDanok")},
        {"   dev.cena", "matDevCena", {}, {}, {}, 0, Format::Price},
        {"  zav.tro{oci", "matZavTros", {}, {}, {}, 0, Format::Price},
        {"       carina", "matRabatIzn", {}, {}, {}, 0, Format::Price}};
    placeControls(kReceiptHead, {}, true, kReceiptLine, std::move(cols), kReceiptFoot);
  }

  // Key rules and the order of Enter.
  wireSharedKeys();
  setKeyRule(box("txtDatum"), KeyRule::enterOnly(box("txtDospeva")));
  setKeyRule(box("txtDospeva"), KeyRule::enterOnly(box("txtPartner")));
  setKeyRule(box("txtOrgDatum"), KeyRule::enterOnly(box("txtZabeleska")));
  {
    KeyRule k = KeyRule::enterOnly(box("txtZabeleska"));
    k.filter = true;
    k.allowed = nullptr;
    k.conversion = DecimalConversion::CommaToPoint;
    setKeyRule(box("txtKurs"), k);
  }
  setKeyRule(box("txtArtikal"), KeyRule::enterOnly(box("txtKolicina")));
  amountThen("txtKolicina", box("txtRabatProc"));
  amountThen("txtRabatProc", box("txtFaktCena"));
  amountThen("txtFaktCena", buttons_["cmdZapisi"]);

  wireSharedButtons();
  connect(buttons_["cmdPecati"], &QPushButton::clicked, this, [this] { print(); });
  for (auto [button, list] : {std::pair{"cmdVidDok", "frmViddok"}, {"cmdPartner", "frmDelPar"},
                               {"cmdDeviza", "frmDeviza"}, {"cmdArtikli", "frmArtikal"}})
    asksList(button, list);
  connect(buttons_["cmdDelobj"], &QPushButton::clicked, this, [] { showWindow("frmDelobj"); });
}

void FrmPriemMat::wireFocus() {
  focus::onEnter(box("txtSifMag"), [this] { startDocument(); });
  focus::onEnter(box("txtBrojDok"), [this] { enterNumber(); });
  focus::onLeave(box("txtBrojDok"), [this] { leaveNumber(); });
  wireSharedFocus();
  focus::onLeave(box("txtDatum"), [this] {
    if (ProveriDatum(val("txtDatum"), kPrefixDatum, box("txtDatum")))
      put("txtOrgDatum", value::date(value::readDate(val("txtDatum"))));
  });
  focus::onLeave(box("txtDospeva"),
                 [this] { ProveriDatum(val("txtDospeva"), "Pogresen datum na dospevanje: ", box("txtDospeva")); });
  focus::onLeave(box("txtOrgDatum"), [this] {
    ProveriDatum(val("txtOrgDatum"), "Pogresen datum na originalen dokument: ", box("txtOrgDatum"));
  });
  focus::onEnter(box("txtOrgDokum"), [this] { lookUpPartner(); });
  focus::onEnter(box("txtKolicina"), [this] { enterQuantity(); });
  // A number left shows in its format.
  focus::onLeave(box("txtKolicina"), [this] {
    if (val("txtKolicina").trimmed().isEmpty()) put("txtKolicina", "0");
    if (const auto q = number(box("txtKolicina"))) put("txtKolicina", value::exact(*q, 3));
  });
  focus::onEnter(box("txtRabatProc"), [this] { enterDiscount(); });
  focus::onLeave(box("txtRabatProc"), [this] {
    if (const auto d = number(box("txtRabatProc"))) put("txtRabatProc", value::exact(*d, 2));
  });
  focus::onEnter(box("txtFaktCena"), [this] { enterPrice(); });
  focus::onLeave(box("txtFaktCena"), [this] { leavePrice(); });
}

std::optional<double> FrmPriemMat::number(QLineEdit* b, bool emptyIsZero) {
  return kit::readBoxNumber(b, emptyIsZero);
}

// The controls as the state machine says, through the window's state table.
void FrmPriemMat::defineStates() {
  static constexpr const char* kHeader[] = {"txtSifMag",   "txtVidDok",   "txtBrojDok",     "txtStavka",
                                            "txtPartner",  "txtDatum",    "txtDospeva",     "txtOrgDatum",
                                            "txtOrgDokum", "chkDDVObvrznik", "chkNabCena"};
  static constexpr const char* kPrints[] = {"cmdPecati"};
  ReceiptWindow::defineStates(kHeader, kPrints);
}

void FrmPriemMat::applyState() {
  states_.apply(0);
  states_.setExitCaption(state_.exitCaption());
  put("txtStavka", QString::number(state_.mode() == LineMode::Change ? val("txtStavka").toInt()
                                                                                : state_.nextStavka()));
}


void FrmPriemMat::clearForm1() {
  box("txtEdm")->clear();
  put("txtTarifa", "0");
  put("txtKolicina", value::exact(0.0, 3));
  put("txtRabatProc", value::exact(0.0, 2));
  put("txtProcent", value::exact(0.0, 2));
  put("txtFaktCena", value::price(Money()));
  put("txtDDV", value::price(Money()));
  put("txtIznos", value::amount(Money()));
  lineComputed_ = false;
}

// The stock and average purchase price of the line's article, as read last.
void FrmPriemMat::showStock() {
  cyr::setCaption(labels_["lblZaliha"], value::quantity(stock_.kolicina));
  cyr::setCaption(labels_["lblNabCena"], value::price(stock_.cena));
}

void FrmPriemMat::showTotals() {
  put("txtVkBezDDV", value::amount(totBez_));
  put("txtVkDDV", value::amount(totDdv_));
  put("txtVkSoDDV", value::amount(totBez_ + totDdv_));
  cyr::setCaption(labels_["lblTrosoci"], value::amount(totTros_));
  cyr::setCaption(labels_["lblCarina"], value::amount(totCar_));
  cyr::setCaption(labels_["lblDDVTrosoci"], value::amount(totDdvTros_));
}

void FrmPriemMat::showDocumentTotals() {
  const DocTotals t = totalsOf(doc_);
  totBez_ = t.bezDdv;
  totDdv_ = t.ddv;
  totTros_ = t.trosoci;
  totCar_ = t.carina;
  showTotals();
}

// The invoice's totals of the lines as stored; the costs and customs shown
// stay those their windows gave until the document is read whole again.
void FrmPriemMat::showStoredTotals() {
  const DocTotals t = totalsOf(doc_);
  totBez_ = t.bezDdv;
  totDdv_ = t.ddv;
  showTotals();
}

void FrmPriemMat::refreshGrid() {
  // The articles' names are looked up as the grid shows their lines.
  readDocument();
  if (model_->rowCount() > 0) emit model_->dataChanged(model_->index(0, 2), model_->index(model_->rowCount() - 1, 2));
}

// ---- header -----------------------------------------------------------------------

void FrmPriemMat::startDocument() {
  totBez_ = totDdv_ = totTros_ = Money();
  showTotals();
  refreshGrid();
  box("txtArtikal")->clear();
  clearForm1();
}

void FrmPriemMat::enterNumber() {
  totTros_ = totCar_ = totDdvTros_ = Money();
  box("txtImeDok")->clear();
  if (val("txtVidDok").trimmed().isEmpty()) put("txtVidDok", "0");
  const auto kind = value::readWhole(val("txtVidDok"));
  const auto store = value::readWhole(val("txtSifMag"));
  if (!kind || !store) {
    QLineEdit* bad = !store ? box("txtSifMag") : box("txtVidDok");
    msgBox(kMsgNotNumber + bad->text(), MsgIcon::Warning);
    focus::moveFocus(bad);
    return;
  }
  state_.enterNumber(int(*kind));
  kit::showName(box("txtImeMag"), kit::kSqlStore, val("txtSifMag"));
  takeKind(*kind, box("txtOrgDatum"));
  const ResultOf<QString> p = proposeNumber(bazaFirma(), int(*kind), today(), firma().ProfilFirma);
  if (reportResult(p)) put("txtBrojDok", p.value);
  showTotals();
  applyState();
}

void FrmPriemMat::leaveNumber() {
  DocKey k = key();
  if (readStored()) {
    showDocumentTotals();
    focus::moveFocus(chkDDVObvrznik_);
  } else if (takeNextOfKind([&] { return proposeNumber(bazaFirma(), k.vid, today(), firma().ProfilFirma); })) {
    k = key();
  }
  openStored(isPosted(bazaFirma(), k.broj, val("txtVidNalog"), k.vid, firma().ProfilFirma));
  if (state_.posted()) msgBox(postedMessage(), MsgIcon::Information);
  applyState();
}

// ---- line ----------------------------------------------------------------------------

void FrmPriemMat::enterQuantity() {
  articleBlankToZero();
  put("txtArtikal", val("txtArtikal").toUpper());
  const RowLookup a = lookUpRow("SELECT artOpis, artOpis1, artEdm, artGrupa, artTarifa FROM dArtikal WHERE artKluc = ?",
                          val("txtArtikal"));
  // A read that fails is told once: no list is asked, nothing emptied.
  if (lookUpFailed(this, a)) return;
  if (!a.found) {
    askList("frmArtikal1");
    return;
  }
  put("txtImeArtikal", a.values[0].toString());
  labels_["lblImeOriginal"]->setText(a.values[1].toString());
  put("txtEdm", a.values[2].toString());
  put("txtGrupa", a.values[3].toString());
  put("txtTarifa", a.values[4].toString());
  put("txtRabatProc", value::exact(0.0, 2));
  put("txtFaktCena", value::price(Money()));
  const RowLookup t = lookUpRow("SELECT danProcent FROM dDanok WHERE danKluc = ?", a.values[4]);
  if (lookUpFailed(this, t)) return;
  put("txtProcent", value::exact(t.found ? t.values[0].toDouble() : 0, 2));
  const bool newLine = state_.mode() == LineMode::New;
  if (newLine) put("txtRabatIzn", value::price(Money()));
  if (key().vid > 3 && newLine) {
    const auto sp = nabavnaCena(bazaFirma(), key().magacin, val("txtArtikal"),
                                value::readDate(val("txtDatum")));
    if (reportResult(sp)) stock_ = sp.value;
    showStock();
  }
  if (newLine) box("txtKolicina")->clear();
}

void FrmPriemMat::enterDiscount() {
  const int kind = key().vid;
  if (isOutKind(kind)) {
    chkNabCena_->setChecked(false);
    put("txtFaktCena", value::price(stock_.cena));
    const double kol = value::readNumber(val("txtKolicina")).value_or(0);
    if (kol > stock_.kolicina) {
      msgBox("Na zaliha imate samo : " + stockNumber(stock_.kolicina), MsgIcon::Information);
      // Back to the quantity as it was: its entry rules would drop the price.
      focus::keepFocus(box("txtKolicina"));
    }
    if (stock_.kolicina > 0 && stock_.cena.isZero())
      msgBox("Pogresna Nabavna CENA", MsgIcon::Information, "Proverete ja karticata !!!");
  }
  if (state_.mode() == LineMode::New && value::readNumber(val("txtRabatProc")).value_or(-1) == 0)
    box("txtRabatProc")->clear();
}

void FrmPriemMat::enterPrice() {
  if (val("txtKolicina").trimmed().isEmpty()) put("txtKolicina", "0");
  if (val("txtRabatProc").trimmed().isEmpty()) put("txtRabatProc", "0");
  if (state_.mode() == LineMode::New && value::readNumber(val("txtFaktCena")).value_or(-1) == 0)
    box("txtFaktCena")->clear();
  const auto kol = value::readNumber(val("txtKolicina"));
  if (kol && !value::isQuantity(*kol)) {
    msgBox("Molam vnesete kolicina", MsgIcon::Information, "Pogresna kolicina !!!");
    focus::keepFocus(box("txtKolicina"));
  }
}

void FrmPriemMat::leavePrice() {
  lineComputed_ = false;
  const QString text = val("txtFaktCena").trimmed();
  if (text.isEmpty()) {
    put("txtFaktCena", "0");
    return;
  }
  const auto price = Money::parse(text);
  const auto kol = value::readNumber(val("txtKolicina"));
  const auto disc = value::readNumber(val("txtRabatProc").isEmpty() ? "0" : val("txtRabatProc"));
  if (!price || !kol || !disc) {
    QLineEdit* bad = !price ? box("txtFaktCena") : !kol ? box("txtKolicina") : box("txtRabatProc");
    msgBox(kMsgNotNumber + bad->text(), MsgIcon::Warning);
    focus::moveFocus(bad);
    return;
  }
  if (price->isZero()) {
    msgBox("Molam vnesete CENA OD VLEZNATA FAKTURA!!!", MsgIcon::Question);
    focus::moveFocus(box("txtKolicina"));
    return;
  }
  LineInput in;
  in.kolicina = *kol;
  in.typedPrice = *price;
  in.rabatProc = *disc;
  in.procent = value::readNumber(val("txtProcent")).value_or(0);
  in.priceWithVat = chkNabCena_->isChecked();
  in.vatPayer = chkDDVObvrznik_->isChecked();
  in.import = state_.isImport();
  in.kurs = value::readNumber(val("txtKurs")).value_or(0);
  const LineAmounts a = computeLine(in);
  if (a.beyondRange()) {
    // An amount of the line the books cannot hold: told at once, and no
    // amount of it shown (nor one of a price before).
    for (const char* b : {"txtDDV", "txtDevCena", "txtIznos"}) put(b, QString());
    msgBox(doc::amountOverflowText(), MsgIcon::Critical);
    focus::keepFocus(box("txtFaktCena"));
    return;
  }
  put("txtFaktCena", value::price(a.faktCena));
  put("txtDDV", value::price(a.ddv));
  put("txtDevCena", value::price(in.import ? a.devCena : Money()));
  put("txtIznos", value::amount(a.iznos));
  lineComputed_ = true;
  if (state_.mode() == LineMode::New) {
    applyState();
    focus::moveFocus(buttons_["cmdZapisi"]);
  }
}

MaterLine FrmPriemMat::lineFromBoxes() const {
  auto t = [&](const char* n) { return val(n); };
  auto money = [&](const char* n) { return Money::parse(t(n)).value_or(Money()); };
  auto num = [&](const char* n) { return value::readNumber(t(n)).value_or(0); };
  MaterLine l;
  const DocKey k = key();
  l.matMagacin = k.magacin;
  l.matVidDok = k.vid;
  l.matBrojDok = k.broj;
  l.matStavka = t("txtStavka").toInt();
  l.matDatum = value::readDate(t("txtDatum"));
  l.matDospeva = value::readDate(t("txtDospeva"));
  l.matPartner = value::readWhole(t("txtPartner")).value_or(0);
  l.matVidNalog = t("txtVidNalog");
  l.matOrgDatum = value::readDate(t("txtOrgDatum"));
  l.matOrgDokum = t("txtOrgDokum");
  l.matZabeleska = t("txtZabeleska").isEmpty() ? " " : t("txtZabeleska");
  l.matArtikal = t("txtArtikal").toUpper();
  l.matEdm = t("txtEdm");
  l.matKolicina = num("txtKolicina");
  l.matGrupa = value::readWhole(t("txtGrupa")).value_or(0);
  l.matFaktCena = money("txtFaktCena");
  l.matDanok = money("txtDDV");
  l.matTarifa = value::readWhole(t("txtTarifa")).value_or(0);
  l.matProcent = num("txtProcent");
  l.matRabatIzn = money("txtRabatIzn");
  l.matRabatProc = num("txtRabatProc");
  if (k.vid == 2) {
    l.matDeviza = t("txtDeviza");
    l.matDevCena = money("txtDevCena");
    l.matDevKurs = num("txtKurs");
  }
  return l;
}

void FrmPriemMat::fillFromLine(const MaterLine& l) {
  put("txtStavka", QString::number(l.matStavka));
  put("txtDatum", value::date(l.matDatum));
  put("txtDospeva", value::date(l.matDospeva));
  put("txtPartner", QString::number(l.matPartner));
  put("txtOrgDokum", l.matOrgDokum);
  put("txtOrgDatum", value::date(l.matOrgDatum));
  put("txtZabeleska", l.matZabeleska);
  put("txtArtikal", l.matArtikal);
  put("txtEdm", l.matEdm);
  put("txtKolicina", value::exact(l.matKolicina, 3));
  put("txtGrupa", QString::number(l.matGrupa));
  put("txtFaktCena", value::price(l.matFaktCena));
  put("txtDDV", value::price(l.matDanok));
  put("txtTarifa", QString::number(l.matTarifa));
  put("txtProcent", value::exact(l.matProcent, 2));
  put("txtRabatIzn", value::price(l.matRabatIzn));
  put("txtRabatProc", value::exact(l.matRabatProc, 2));
  put("txtDeviza", l.matDeviza);
  put("txtDevCena", value::price(l.matDevCena));
  put("txtKurs", value::exact(l.matDevKurs, 4));
  put("txtZavTros", value::price(l.matZavTros));
  const RowLookup a = lookUpRow("SELECT artOpis, artOpis1 FROM dArtikal WHERE artKluc = ?", l.matArtikal);
  if (a.failed()) return;  // the names shown stay
  put("txtImeArtikal", a.found ? a.values[0].toString() : QString());
  labels_["lblImeOriginal"]->setText(a.found ? a.values[1].toString() : QString(" "));
}

// ---- buttons ----------------------------------------------------------------------------

void FrmPriemMat::saveLine() {
  stock_ = StockPrice{};
  showStock();
  const kit::EntryCheck checks[] = {
      {value::readNumber(val("txtKolicina")).value_or(0) == 0, "POGRESNA KOLICINA", "vnesete KOLICINA"},
      {value::readNumber(val("txtFaktCena")).value_or(0) == 0, "POGRESNA CENA NA ARTIKAL", "vnesete CENA"},
  };
  if (lineRefused(checks)) return;
  if (state_.posted() || state_.mode() != LineMode::New) return;
  const MaterLine l = lineFromBoxes();
  addLine(l.key(), toDocLine(l));
  if (!saveDocument()) return;
  refreshGrid();
  lineWritten(l.matStavka);
  put("txtImeArtikal", " ");
  labels_["lblImeOriginal"]->setText(" ");
  lineComputed_ = false;
  applyState();
  focusArticle();
}

void FrmPriemMat::pickLine() {
  const int i = pickedLine();
  if (i < 0) return;
  fillFromLine(fromDocLine(doc_.line(i)));
  box("txtRabatProc")->clear();
  box("txtFaktCena")->clear();
  chkNabCena_->setChecked(false);
  lineComputed_ = false;
  applyState();
  focusArticle();
}

void FrmPriemMat::changeLine() {
  if (!state_.posted() && state_.mode() == LineMode::Change) {
    const MaterLine l = lineFromBoxes();
    if (l.matFaktCena.isZero() || l.matKolicina == 0) {
      msgBox("Vnesete ispravni vrednosti vo site polinja za da moze da bide zapisana stavkata !!!", MsgIcon::Warning,
             "Nepotpoln vnes !!!");
      return;
    }
    const int i = lineToChange(l.matStavka);
    if (i < 0) return;
    if (!saveChangedLine(i, toDocLine(l))) return;
    applyState();
    focusArticle();
  }
  applyState();
}

void FrmPriemMat::clearForm() {
  finishDocument(QString());
  // Nothing of the finished document stays: its line, the stock and price
  // of its last article, its costs and customs, the supplier's invoice.
  clearForm1();
  for (const char* n : {"txtArtikal", "txtImeArtikal", "txtKolicina", "txtPartner", "txtImePartner", "txtZabeleska",
                        "txtOrgDokum", "txtDeviza", "txtKurs", "txtImeMag", "txtImeDok", "txtVidNalog"})
    box(n)->clear();
  cyr::setCaption(labels_["lblImeOriginal"], " ");
  put("txtGrupa", "0");
  for (const char* n : {"txtRabatIzn", "txtDevCena", "txtZavTros"}) put(n, value::price(Money()));
  stock_ = StockPrice{};
  showStock();
  totBez_ = totDdv_ = totTros_ = totCar_ = totDdvTros_ = Money();
  showTotals();
  refreshGrid();
  applyState();
  states_.setEnabled("cmdCarina", true);
  states_.setEnabled("cmdTrosoci", true);
  focus::moveFocus(box("txtSifMag"));
}

void FrmPriemMat::print() {
  const DocKey k = key();
  const bool import = k.vid == 2;
  report::Launch l = report::Launch::forSession(import ? kTemplateImport : kTemplateDomestic);
  if (import)
    l.dataFiles = {report::companyData(), report::parameterData(), report::companyData(), report::companyData(), {}, {}};
  else
    l.dataFiles = {report::companyData(), report::companyData(), report::companyData(), report::companyData(),
                   report::parameterData(), report::companyData()};
  l.naslov = report::Params{{"Broj1", k.magacin},
                            {"Broj2", k.vid},
                            {"Broj4", 1},
                            {"Tekst1", val("txtImeMag")},
                            {"Tekst2", val("txtImePartner")},
                            {"Tekst5", firma().PatekaFirma},
                            {"Tekst7", k.broj}};
  l.sortFields[0] = "+{Dmater.matStavka}";
  l.formula =
      "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} =  {Naslov.Broj2} and {Dmater.matBrojDok} = "
      "{Naslov.Tekst7} ";
  report::showReport(l, this);
}

void FrmPriemMat::post() {
  posting::ReceiptHead h = headOfBoxes<posting::ReceiptHead>();
  if (!val("txtDeviza").trimmed().isEmpty()) h.deviza = val("txtDeviza").trimmed();
  h.profil = firma().ProfilFirma;
  if (!posting::kontirajPriemWindow(bazaFirma(), firma().DozvoliKorisnik, h)) return;
  // Posted: the receipt is shown as posted from now on.
  state_.postedNow();
  applyState();
}

void FrmPriemMat::setCostTotals(Money iznos, Money danok) {
  totTros_ = iznos;
  totDdvTros_ = danok;
  showTotals();
}

void FrmPriemMat::setCustomsTotal(Money carina) {
  refreshGrid();  // the customs window rewrote the lines
  totCar_ = carina;
  showTotals();
}

void FrmPriemMat::rasporediTrosoci() {
  reportResult(materials::rasporediTrosoci(bazaFirma(), firma().DozvoliKorisnik, key(), totTros_, val("txtVidNalog"),
                                           firma().ProfilFirma));
  refreshGrid();
}

QString FrmPriemMat::costsProfile() const { return firma().ProfilFirma; }

void registerReceiptWindow() { registerWindow(FrmPriemMat::kName, [] { return new FrmPriemMat; }); }

}  // namespace dx::materials
