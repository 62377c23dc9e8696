#include "warehouse/ui/frmfakturamag.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>
#include <span>

#include "access/core/locks.h"
#include "common/core/captions.h"
#include "common/core/clock.h"
#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/doc/lines_model.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/numbering.h"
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
#include "common/ui/window_states_ui.h"
#include "finance/cards/core/card_opener.h"
#include "materials/core/receipt.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/doc_head.h"
#include "materials/ui/form_kit.h"
#include "warehouse/core/document_lines.h"
#include "warehouse/core/issue_lines.h"
#include "warehouse/ui/warehouse_kit.h"

namespace dx::warehouse {

namespace {

using materials::kit::lookUpRow;
using materials::kit::RowLookup;

// The issue's lists answer PovikuvacFakturaMag 1.
const materials::InvoiceWindowDef kDef{{Caller::FakturaMag, 1}};

// A lookup that reads one row by its key; `found` false also when the key
// is no whole number.
RowLookup byWholeKey(const char* sql, const QString& code) {
  const std::optional<qint64> k = value::readWhole(code.trimmed());
  if (!k) return {};
  return lookUpRow(sql, *k);
}


const char* const kHeadBoxes[] = {"txtSifMag", "txtVidDok", "txtBrojDok", "txtPartner", "txtDatum",
                                  "txtDenovi", "txtDospeva", "txtPatnik", "txtZabeleska", "txtVozilo",
                                  "cmdMagac",  "cmdDokum",  "cmdKup",     "cmdPatnik1"};

using materials::controls::Control;
using enum materials::controls::Kind;
using materials::controls::Hidden;
using materials::controls::ReadOnly;

// The head, a row to a line so that a wide box of one row does not widen
// the boxes of another, in the order of entry: store, kind and number;
// buyer (the save button at the right); date, payment days and due date;
// business unit, shop and vehicle.
constexpr Control kHeadStore[] = {
    {Label, "lblMagacin", "magacin:", 0, 0},
    {Box, "txtSifMag", "Vnesi broj na magacin", 0, 1},
    {Button, "cmdMagac", "...", 0, 2},
    {Button, "cmdDelobj", "+", 0, 3, 1, 1, 0, "Pristap do sifrarnikot na magacini"},
    {NameBox, "txtImeMag", "Ime na magacinot", 0, 4, 1, 1, ReadOnly},
    {Label, "lblVidDok", "vid :", 0, 5},
    {Box, "txtVidDok", "Vnesi vid na dokument", 0, 6},
    {Button, "cmdDokum", "...", 0, 7},
    {Button, "cmdVidDok", "+", 0, 8, 1, 1, 0, "Pristap do sifrarnikot na vidovi dokumenti"},
    {NameBox, "txtImeDok", "Ime na vidot na dokument", 0, 9, 1, 1, ReadOnly},
    {Label, "lblBroj", "broj:", 0, 10},
    {Box, "txtBrojDok", "Vnesi broj na dokument", 0, 11},
};
constexpr Control kHeadBuyer[] = {
    {Label, "lblPartner", "kupuva~:", 0, 0},
    {Box, "txtPartner", "Vnesi sifra na kupuvac", 0, 1},
    {Button, "cmdKup", "...", 0, 2},
    {Button, "cmdPartner", "+", 0, 3, 1, 1, 0, "Pristao do sifrarnikot na delovni partneri"},
    {NameBox, "txtImePartner", "Ime na kupuvacot", 0, 4, 1, 1, ReadOnly},
    {Button, "cmdZapisi", "zapi{i ja stavkata", 0, 6},
};
constexpr Control kHeadDates[] = {
    {Label, "lblDatum", "datum:", 0, 0},
    {Box, "txtDatum", "Vnesi datum na izdavanje", 0, 1},
    {Label, "lblDenovi", "+den.odl.", 0, 2},
    {Box, "txtDenovi", "Rok za plakanje", 0, 3},
    {Label, "lblDospeva", "=", 0, 4},
    {Box, "txtDospeva", "datum na dospevanje", 0, 5},
};
constexpr Control kHeadUnit[] = {
    {Label, "lblPatnik", "patnik:", 0, 0},
    {Box, "txtPatnik", "", 0, 1},
    {Button, "cmdPatnik1", "...", 0, 2},
    {Button, "cmdPatnik", "+", 0, 3, 1, 1, 0, "Pristap do sifrarnikot na patnici"},
    {Label, "lblImePatnik", " ", 0, 4},
    {Label, "lblZabeleska", "prodavnica", 0, 5},
    {NameBox, "txtZabeleska", "Vnesi zabeleska / komentar", 0, 6},
    {Label, "lblVozilo", "vozilo:", 0, 7},
    {Box, "txtVozilo", "", 0, 8},
    // Kept for the window's work, never shown.
    {Box, "txtVidNalog", "", 0, 9, 1, 1, Hidden},
    {Box, "txtCenovnik", "", 0, 10, 1, 1, Hidden},
    {Label, "lblProfCentar", "profit.   centar:", 0, 11, 1, 1, Hidden},
    {Box, "txtProfCentar", "", 0, 12, 1, 1, Hidden},
    {Label, "lblImeProf", " ", 0, 13, 1, 1, Hidden},
    {Box, "txtOrgDokum", "", 0, 14, 1, 1, Hidden},
    {Box, "txtOrgDatum", "", 0, 15, 1, 1, Hidden},
};

// The line in two rows: its number, the article, the packages and the
// unit; the quantity, discount, price with VAT, the amount and the stock
// with the sales card beside it.
constexpr Control kLineArticle[] = {
    {Label, "lblStavka", "r.br.", 0, 0},
    {Box, "txtStavka", "Reden broj na stavkata", 0, 1, 1, 1, ReadOnly},
    {Label, "lblArtikal", "artikal:", 0, 2},
    {Box, "txtArtikal", "Vnesi sifra na artikal", 0, 3},
    {Button, "cmdArtikal", "...", 0, 4},
    {Button, "cmdArtikli", "+", 0, 5, 1, 1, 0, "Pristap do sifrarnikot na artikli"},
    {NameBox, "txtImeArtikal", "Ime na artiklot", 0, 6, 1, 1, ReadOnly},
    {Label, "lblPaketi", "paketi:", 0, 7},
    {Box, "txtPaketi", "Vnesi broj na paketi koi gi izdavate", 0, 8},
    {Label, "lblEdm", "edm:", 0, 9},
    {NameBox, "txtEdm", "Edinica mera", 0, 10, 1, 1, ReadOnly},
};
constexpr Control kLineAmounts[] = {
    {Label, "lblKolicina", "koli~ina:", 0, 0},
    {Box, "txtKolicina", "Vnesi ja kolicinata koja ja prodavate", 0, 1},
    {Label, "lblRabatProc", "rab%", 0, 2},
    {Box, "txtRabatProc", "", 0, 3},
    {Label, "lblProdazna", "cena so ddv:", 0, 4},
    {Box, "txtProdazna", "Vnesi ja prodaznata cena so DDV", 0, 5},
    {Label, "lblIznos", "iznos:", 0, 6},
    {Box, "txtIznos", "Iznos na stavkata (kolicina * cena)", 0, 7, 1, 1, ReadOnly},
    {Label, "lblZaliha", "zaliha", 0, 8},
    {Box, "txtZaliha", "", 0, 9, 1, 1, ReadOnly},
    {Button, "cmdKartica", "kartica", 0, 10},
    {Box, "txtParcinja", "", 0, 11, 1, 1, Hidden},
    {Box, "txtRabatIzn", "", 0, 12, 1, 1, Hidden},
    {Box, "txtProcent", "", 0, 13, 1, 1, Hidden},
    {Box, "txtFaktCena", "", 0, 14, 1, 1, Hidden},
    {Box, "txtGrupa", "", 0, 15, 1, 1, Hidden},
    {Box, "txtTarifa", "", 0, 16, 1, 1, Hidden},
    {Box, "txtDanok", "", 0, 17, 1, 1, Hidden},
};

// Under the lines: the document's total and the work on the document.
constexpr Control kIssueFoot[] = {
    {Label, "lblVkupno", "vkupno:", 0, 6},
    {Box, "txtVkupno", "Vkupen iznos", 0, 7, 1, 2, ReadOnly},
    {Button, "cmdPregled", "pregled ", 1, 0},
    {Button, "cmdKomplet", "komplet f-ri+ispr.", 1, 1, 1, 1, 0, "Pecatenje na tekovnata faktura"},
    {Button, "cmdPecati", "samo faktura", 1, 2, 1, 1, 0, "Pecatenje na tekovnata faktura"},
    {Button, "cmdIspratn", "samo ispratnica", 1, 3},
    {Button, "cmdBrisi", "izbri{i", 1, 5},
    {Button, "cmdSnimi", "promeni", 1, 6},
    {Button, "cmdIzlez", kCaptionIzleziDoc, 1, 7, 1, 2},
};

// The longest text each box takes.
constexpr std::pair<const char*, int> kMaxLength[] = {
    {"txtSifMag", 5},  {"txtVidDok", 2},    {"txtBrojDok", 10},  {"txtPartner", 5},   {"txtDenovi", 3},
    {"txtZabeleska", 30}, {"txtVozilo", 15}, {"txtStavka", 5},   {"txtArtikal", 15},  {"txtImeArtikal", 30},
    {"txtPaketi", 10}, {"txtEdm", 3},       {"txtKolicina", 12}, {"txtProdazna", 12}, {"txtImePartner", 30},
};

}  // namespace

FrmFakturaMag::FrmFakturaMag(QWidget* parent)
    : FrmFakturaMag(std::make_shared<DocRules>(DocRules{firma().DozvoliKorisnik, {}, false}), parent) {}

FrmFakturaMag::FrmFakturaMag(std::shared_ptr<DocRules> rules, QWidget* parent)
    : InvoiceWindow(kDef, warehouseDocumentDef(rules), parent), rules_(std::move(rules)) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  lineValid_ = true;
  build();
  wireFocus();
  // Opening: store 1, kind 41, a blank number, the dates the work date, an
  // empty grid, the focus in the store box.
  put("txtBrojDok", " ");
  put("txtSifMag", "1");
  put("txtVidDok", "41");
  put("txtStavka", "1");
  put("txtDenovi", "15");
  put("txtVozilo", "SK-");
  put("txtOrgDokum", "Original");
  for (const char* n : {"txtDatum", "txtDospeva", "txtOrgDatum"}) put(n, value::date(firma().RabotenDatum));
  put("txtParcinja", "0");
  put("txtRabatProc", value::exact(0.0, 2));
  for (const char* n : {"txtIznos", "txtZaliha", "txtVkupno"}) put(n, value::exact(0.0, 2));
  bindStates(this, state_.controls());
  applyState();
  holdsWarehouseColumns(this);
  // What the boxes hold beyond their columns: whole payment days, the
  // vehicle, the stock, a name of 30 letters.
  holdsValues(box("txtDenovi"), schema::ColType::Long, value::Format::Whole, 3);
  holdsText(box("txtVozilo"), kVehicleWidth);
  holdsValues(box("txtZaliha"), schema::ColType::Double, value::Format::Quantity, 12);
  for (const char* n : {"txtImeArtikal", "txtImePartner", "txtZabeleska"}) holdsText(box(n), 30);
  for (QLineEdit* e : findChildren<QLineEdit*>())
    if (!qobject_cast<CyrLineEdit*>(e) && declaresWidest(e)) e->setFixedWidth(widestValueWidth(e));
  // Another station's change of the document shows before the next action.
  watchDocument(doc_, [this] { return state_.rezimStavka() == 2; }, [this] {
    const bool changing = state_.rezimStavka() == 2;
    const int highest = int(highestLine());
    state_.numberLeft(false, highest, doc_.total("iznos"));
    put("txtStavka", QString::number(state_.stavka()));
    // The line being changed shows as it is stored now, or not at all.
    followPicked(changing);
    showTotals();
    showArticleNames(doc_, "magArtikal");
    applyState();
  });
  placeCentered(this, 11925, 7750);
  focus::moveFocusLater(box("txtSifMag"));
}

FrmFakturaMag::~FrmFakturaMag() {
  std::uint8_t& code = firma().caller(Caller::FakturaMag);
  if (code != 150) code = 0;
}


int FrmFakturaMag::kind() const { return int(value::readWhole(txt("txtVidDok")).value_or(0)); }

bool FrmFakturaMag::hasUnsavedEntry() const {
  return state_.state() == IssueWindowState::LineEntry && state_.rezimStavka() == 1 &&
         !txt("txtImeArtikal").trimmed().isEmpty();
}

void FrmFakturaMag::build() {
  auto* v = new QVBoxLayout(this);
  materials::controls::Controls made;
  // Each head row: its codes as wide as they need, the names taking the
  // rest; the first labels in one column.
  std::vector<QLabel*> firstLabels;
  auto headRow = [&](std::span<const Control> table, std::initializer_list<int> stretch) {
    QGridLayout* g = placeRow(v, table, made);
    for (int c : stretch) g->setColumnStretch(c, 1);
    firstLabels.push_back(made.label(table[0].name));
  };
  headRow(kHeadStore, {4, 9});
  headRow(kHeadBuyer, {5});
  headRow(kHeadDates, {6});
  headRow(kHeadUnit, {4, 6});
  int labelWidth = 0;
  for (QLabel* l : firstLabels) labelWidth = std::max(labelWidth, l->sizeHint().width());
  for (QLabel* l : firstLabels) l->setMinimumWidth(labelWidth);
  v->addSpacing(6);
  headRow(kLineArticle, {6});
  headRow(kLineAmounts, {11});

  using T = schema::ColType;
  placeLinesGrid(v, {{" #", "magStavka", {}, {}, {}, 600},
       {"     {ifra", "magArtikal", {}, {}, {}, 1500},
       {"  artikal", {}, {}, T::Text,
        [this](const doc::Line& l) { return QVariant(articleNames_.name(l.value("magArtikal").toString())); }, 3300},
       {"  paketi", "magPaketi", {}, {}, {}, 900, value::Format::Whole},
       {" edm", "magEdm", {}, {}, {}, 600},
       {"   koli~ina", "magKolicina", "##,##0.000", {}, {}, 1700},
       {"rab%", "magRabatProc", "##,##0.00", {}, {}, 800},
       {" proda`na cena", {}, "##,##0.00", T::Money,
        [](const doc::Line& l) { return (l.money("magProdazna") + l.money("magDanok")).toDb(); }, 1500},
       {" iznos za naplata", {}, "##,##0.00", T::Money, [](const doc::Line& l) { return lineAmount(l).toDb(); },
        1900}});
  grid_->setMinimumHeight(3875 / 15);

  placeRow(v, kIssueFoot, made)->setColumnStretch(4, 1);
  takeControls(made);
  for (auto [name, length] : kMaxLength) box(name)->setMaxLength(length);
  // Codes, numbers and dates as wide as their values; the names and texts
  // take what is left.
  for (QLineEdit* e : findChildren<QLineEdit*>())
    if (!qobject_cast<CyrLineEdit*>(e)) e->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

  // Names and computed values are shown, never typed; nor is the line
  // number.  The code-list buttons stand outside the tab order.
  for (const char* n : {"txtImeMag", "txtImeDok", "txtImePartner", "txtStavka", "txtImeArtikal", "txtEdm",
                        "txtIznos", "txtZaliha", "txtVkupno", "txtProdazna"})
    box(n)->setFocusPolicy(n == QLatin1String("txtProdazna") ? Qt::ClickFocus : Qt::NoFocus);
  box("txtEdm")->setFocusPolicy(Qt::ClickFocus);
  for (const char* n : {"cmdMagac", "cmdDelobj", "cmdDokum", "cmdVidDok", "cmdKup", "cmdPartner", "cmdPatnik1",
                        "cmdPatnik", "cmdArtikal", "cmdArtikli"})
    buttons_[n]->setFocusPolicy(Qt::NoFocus);

  // Enter moves through the head, then through the line.
  auto rule = [&](const char* n, QWidget* next) { setKeyRule(box(n), KeyRule::enterOnly(next)); };
  wireKeyKeys();
  rule("txtBrojDok", box("txtPartner"));
  digitsThen("txtPartner", box("txtDatum"));
  rule("txtDatum", box("txtDenovi"));
  rule("txtDenovi", box("txtDospeva"));
  rule("txtDospeva", box("txtPatnik"));
  rule("txtPatnik", box("txtZabeleska"));
  rule("txtZabeleska", box("txtVozilo"));
  rule("txtVozilo", box("txtArtikal"));
  rule("txtArtikal", box("txtPaketi"));
  digitsThen("txtPaketi", box("txtKolicina"));
  amountThen("txtKolicina", box("txtRabatProc"));
  amountThen("txtRabatProc", box("txtProdazna"), nullptr);
  amountThen("txtProdazna", buttons_["cmdZapisi"]);
  box("txtDenovi")->installEventFilter(this);
  // Tab takes the order of entry.
  const char* const order[] = {"txtSifMag",    "txtVidDok", "txtBrojDok", "txtPartner",  "txtDatum",
                               "txtDenovi",    "txtDospeva", "txtPatnik", "txtZabeleska", "txtVozilo",
                               "txtArtikal",   "txtPaketi", "txtKolicina", "txtRabatProc"};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(box(order[i - 1]), box(order[i]));

  wireLineButtons();
  connect(buttons_["cmdPecati"], &QPushButton::clicked, this, [this] { print(IssuePrint::Faktura); });
  connect(buttons_["cmdIspratn"], &QPushButton::clicked, this, [this] { print(IssuePrint::Ispratnica); });
  connect(buttons_["cmdKomplet"], &QPushButton::clicked, this, [this] { print(IssuePrint::Komplet); });
  connect(buttons_["cmdPregled"], &QPushButton::clicked, this, [this] { openReview(); });
  connect(buttons_["cmdKartica"], &QPushButton::clicked, this, [this] { openCard(); });
  // The sales card belongs to the warehouse reports: its button stays off
  // until that window is built.
  opensWindow(buttons_["cmdKartica"], "frmKartProdazba");

  asksList("cmdMagac", "frmDelobj1");
  asksList("cmdDokum", "frmViddok1");
  asksList("cmdKup", "frmDelPar1");
  asksList("cmdPatnik1", "frmPatnik1");
  asksList("cmdArtikal", "frmArtikal1");
  // The article buttons: the focus coming back keeps what the answer wrote.
  for (const char* b : {"cmdArtikal", "cmdArtikli"})
    connect(buttons_[b], &QPushButton::pressed, this, [this] { state_.articleButton(); });
  connect(buttons_["cmdDelobj"], &QPushButton::clicked, this, [] { showWindow("frmDelobj"); });
  for (auto [button, window] : {std::pair{"cmdVidDok", "frmViddok"}, std::pair{"cmdPartner", "frmDelPar"},
                                std::pair{"cmdPatnik", "frmPatnik"}, std::pair{"cmdArtikli", "frmArtikal"}})
    opensAsCaller(button, window);
}

void FrmFakturaMag::wireFocus() {
  focus::onEnter(box("txtVidDok"), [this] { lookUpStore(); });
  focus::onEnter(box("txtBrojDok"), [this] { enterNumber(); });
  focus::onLeave(box("txtBrojDok"), [this] { leaveNumber(); });
  focus::onEnter(box("txtPartner"), [this] { enterPartner(); });
  focus::onEnter(box("txtDatum"), [this] { enterDate(); });
  focus::onLeave(box("txtDatum"), [this] { leaveDate(); });
  focus::onLeave(box("txtDenovi"), [this] { leaveDays(); });
  focus::onLeave(box("txtDospeva"), [this] { leaveDueDate(); });
  focus::onEnter(box("txtPatnik"), [this] { enterUnitBox(); });
  focus::onEnter(box("txtZabeleska"), [this] { lookUpUnit(); });
  focus::onEnter(box("txtArtikal"), [this] { enterArticle(); });
  articleZeroWhenLeftEmpty();
  focus::onEnter(box("txtPaketi"), [this] {
    // The article list answers into the packages: the line is entered as
    // though the focus had passed the article box.
    if (state_.rezimStavka() == 0 && numberLeft_) enterArticle();
    lookUpArticle(true);
  });
  focus::onLeave(box("txtPaketi"), [this] { leavePackages(); });
  focus::onEnter(box("txtKolicina"), [this] {
    if (txt("txtPaketi").trimmed().isEmpty()) {
      put("txtPaketi", "0");
      focus::moveFocus(box("txtPaketi"));
    }
  });
  focus::onLeave(box("txtKolicina"), [this] { leaveQuantity(); });
  focus::onEnter(box("txtRabatProc"), [this] {
    if (state_.rezimStavka() == 1) put("txtRabatProc", QString());
  });
  focus::onLeave(box("txtRabatProc"), [this] {
    if (txt("txtRabatProc").trimmed().isEmpty()) put("txtRabatProc", "0");
    double d = 0;
    readBox("txtRabatProc", LineBox::RabatProc, &d);
  });
  focus::onLeave(box("txtProdazna"), [this] { leavePrice(); });
  focus::onEnter(box("txtEdm"), [this] {
    if (articleNamed() && value::leadingWhole(txt("txtPaketi")) < 0) {
      msgBox("Molam vnesete barem 1 paket", MsgIcon::Question, "POGRESNI PAKETI !!!");
      focus::moveFocus(box("txtPaketi"));
    }
  });
}

// Every key in the payment days wants a buyer first.
bool FrmFakturaMag::eventFilter(QObject* watched, QEvent* e) {
  if (watched == box("txtDenovi") && e->type() == QEvent::KeyPress &&
      value::leadingWhole(txt("txtPartner")) == 0) {
    msgBox("Molam vnesete deloven partner", MsgIcon::Question, "POGRESEN DELOVEN PARTNER !!!");
    focus::moveFocus(box("txtPartner"));
    return true;
  }
  return QWidget::eventFilter(watched, e);
}

void FrmFakturaMag::applyState() {
  lockHead(state_.headLocked());
  box("txtStavka")->setEnabled(!state_.headLocked());
  // Enter in the price goes on to the button that saves the line: a
  // picked line's "promeni", else "zapi{i ja stavkata".
  KeyRule k = *keyRule(box("txtProdazna"));
  k.successor = buttons_.at(state_.rezimStavka() == 2 ? "cmdSnimi" : "cmdZapisi");
  setKeyRule(box("txtProdazna"), k);
}

void FrmFakturaMag::lockHead(bool locked) {
  for (const char* n : kHeadBoxes) {
    QWidget* w = boxes_.count(n) ? static_cast<QWidget*>(boxes_.at(n)) : buttons_.at(n);
    w->setEnabled(!locked);
  }
}

// ClearForm1: the line's boxes.
void FrmFakturaMag::clearForm1() {
  for (const char* n : {"txtPaketi", "txtEdm", "txtKolicina", "txtProdazna"}) put(n, QString());
  put("txtRabatProc", "0");
  put("txtIznos", "0");
}

void FrmFakturaMag::showTotals() { put("txtVkupno", value::amount(state_.iznosVkupno())); }

Head FrmFakturaMag::headFromBoxes() const {
  Head h;
  h.magacin = int(value::readWhole(txt("txtSifMag")).value_or(0));
  h.vidDok = kind();
  h.brojDok = txt("txtBrojDok");
  h.datum = value::readDate(txt("txtDatum"));
  h.dospeva = value::readDate(txt("txtDospeva"));
  h.orgDatum = value::readDate(txt("txtOrgDatum"));
  h.partner = value::readWhole(txt("txtPartner")).value_or(0);
  h.orgDokum = txt("txtOrgDokum");
  h.prodavnica = txt("txtZabeleska");
  h.vozilo = txt("txtVozilo");
  h.patnik = value::readWhole(txt("txtPatnik")).value_or(0);
  return h;
}

// The head of a stored document, from its line with the highest number.
void FrmFakturaMag::fillHead(const doc::Line& top) {
  auto at = [&](const char* column) {
    const QVariant v = top.has(column) ? top.value(column) : doc_.head(column);
    return v;
  };
  put("txtDatum", value::date(value::dateFromDb(at("magDatum"))));
  put("txtDospeva", value::date(value::dateFromDb(at("magDospeva"))));
  const Remark r = unpackRemark(at("magZabeleska").toString());
  put("txtZabeleska", r.shop);
  put("txtVozilo", r.vehicle);
  put("txtOrgDokum", at("magOrgDokum").toString());
  put("txtOrgDatum", value::date(value::dateFromDb(at("magOrgDatum"))));
  put("txtPatnik", QString::number(at("magPatnik").toLongLong()));
  put("txtProfCentar", " ");
  put("txtPartner", QString::number(at("magPartner").toLongLong()));
  const RowLookup p = lookUpRow("SELECT dobIme1 FROM dDobkup WHERE dobKluc = ?", at("magPartner").toLongLong());
  if (p.found) {
    put("txtImePartner", p.values[0].toString());
    put("txtCenovnik", "1");
  }
  // A name that cannot be read stays as shown (the document's read told it).
  const RowLookup u = lookUpRow("SELECT patIme FROM dPatnik WHERE patKluc = ?", at("magPatnik").toLongLong());
  if (!u.failed()) cyr::setCaption(labels_["lblImePatnik"], u.found ? u.values[0].toString() : QString(" "));
}

// ---- head ------------------------------------------------------------------------

// The head's look-ups below: a read that fails is told once
// (kit::lookUpFailed) and changes nothing shown; no list is asked.
void FrmFakturaMag::lookUpStore() {
  if (txt("txtSifMag").trimmed().isEmpty()) put("txtSifMag", "0");
  const RowLookup any = materials::kit::anyRow("dDelObj");
  if (materials::kit::lookUpFailed(this, any)) return;
  if (!any.found) {
    put("txtImeMag", QString());
    showWindow("frmDelobj");
    return;
  }
  firma().caller(Caller::FakturaMag) = 0;
  const RowLookup l = byWholeKey("SELECT delIme FROM dDelObj WHERE delKluc = ?", txt("txtSifMag"));
  if (materials::kit::lookUpFailed(this, l)) return;
  put("txtImeMag", QString());
  if (l.found)
    put("txtImeMag", l.values[0].toString());
  else
    askList("frmDelobj1");
}

void FrmFakturaMag::enterNumber() {
  state_.numberEntered();
  numberLeft_ = false;
  if (txt("txtVidDok").trimmed().isEmpty()) put("txtVidDok", "0");
  const RowLookup any = materials::kit::anyRow("dDokum");
  if (materials::kit::lookUpFailed(this, any)) return;
  if (!any.found) {
    put("txtImeDok", QString());
    showAsCaller("frmViddok");
  } else {
    const RowLookup k = byWholeKey("SELECT dokOpis, dokVidNalog FROM dDokum WHERE dokKluc = ?", txt("txtVidDok"));
    if (materials::kit::lookUpFailed(this, k)) return;
    put("txtImeDok", QString());
    if (k.found) {
      put("txtImeDok", k.values[0].toString());
      put("txtVidNalog", k.values[1].toString());
    } else {
      askList("frmViddok1");
    }
  }
  const ResultOf<QString> p = numbering::proposeWarehouseNumber(bazaFirma(), kind(), today());
  if (reportResult(p)) put("txtBrojDok", p.value);
}

// The number is left: a new document's number that another store's
// document of the kind carries gives way to the next one of the kind (a
// kind's numbers run over every store); then the posted test, then the
// document's lines when it has some.
void FrmFakturaMag::leaveNumber() {
  numberLeft_ = true;
  articleNames_.clear();
  const materials::DocKey k{int(value::readWhole(txt("txtSifMag")).value_or(0)), kind(), txt("txtBrojDok")};
  const ResultOf<bool> own = numbering::inUse(bazaFirma(), numbering::warehouseScope(k.magacin, k.vid), k.broj);
  if (!reportResult(own)) {
    numberLeft_ = false;
    return;
  }
  if (!own.value)
    giveWayToNextOfKind(
        k, [&] { return numbering::proposeWarehouseNumber(bazaFirma(), k.vid, today()); }, numbering::Book::Warehouse);
  const QString broj = txt("txtBrojDok");
  const ResultOf<bool> posted = issuePosted(bazaFirma(), txt("txtVidNalog"), broj);
  if (!reportResult(posted)) {
    numberLeft_ = false;
    return;
  }
  if (posted.value) {
    doc_.clear();
    state_.numberLeft(true, 0, Money());
    msgBox(kMsgProknizen, MsgIcon::Information);
    focus::moveFocus(box("txtSifMag"));
    return;
  }
  const Result read = doc_.load(bazaFirma(), {{"magMagacin", value::readWhole(txt("txtSifMag")).value_or(0)},
                                              {"magVidDok", kind()},
                                              {"magBrojDok", broj}});
  if (!reportResult(read)) {
    numberLeft_ = false;
    return;
  }
  const int highest = int(highestLine());
  state_.numberLeft(false, highest, doc_.total("iznos"));
  put("txtStavka", QString::number(state_.stavka()));
  showTotals();
  showArticleNames(doc_, "magArtikal");
  if (highest > 0) {
    fillHead(doc_.line(0));
    focus::moveFocus(box("txtArtikal"));
  }
}

void FrmFakturaMag::enterPartner() {
  if (kind() != 44) return;
  put("txtPartner", "3");
  const RowLookup p = lookUpRow("SELECT dobIme1 FROM dDobkup WHERE dobKluc = ?", 3);
  if (materials::kit::lookUpFailed(this, p)) return;
  put("txtImePartner", p.found ? p.values[0].toString() : QString());
  put("txtDenovi", "0");
  focus::moveFocus(box("txtDatum"));
}

// The buyer's lookup with its defaults, then the key of the document.
void FrmFakturaMag::enterDate() {
  if (txt("txtPartner").trimmed().isEmpty()) put("txtPartner", "0");
  const RowLookup any = materials::kit::anyRow("dDobkup");
  if (materials::kit::lookUpFailed(this, any)) return;
  if (any.found) {
    const RowLookup p = byWholeKey("SELECT dobIme1, dobPatnik, dobIme2, dobOdlozeno FROM dDobkup WHERE dobKluc = ?",
                                   txt("txtPartner"));
    if (materials::kit::lookUpFailed(this, p)) return;
    if (!p.found) {
      askList("frmDelPar1");
    } else {
      put("txtImePartner", p.values[0].toString());
      put("txtCenovnik", "1");
      put("txtPatnik", QString::number(p.values[1].toLongLong()));
      put("txtZabeleska", p.values[2].toString());
      put("txtDenovi", QString::number(p.values[3].toLongLong()));
    }
  }
  keyBoxesComplete({materials::head::NumberMissing::Empty, materials::head::KeyReport::LastHolds});
}

void FrmFakturaMag::leaveDays() {
  double days = 0;
  if (!readBox("txtDenovi", LineBox::Denovi, &days)) return;
  const QDate d = value::readDate(txt("txtDatum"));
  if (d.isValid()) put("txtDospeva", value::date(d.addDays(qint64(days))));
}

// The due date is left: a date, and at most 120 days; with both wrong the
// focus ends in the days.
void FrmFakturaMag::leaveDueDate() {
  if (txt("txtDenovi").trimmed().isEmpty()) put("txtDenovi", "0");
  QWidget* to = nullptr;
  if (!ProveriDatum(txt("txtDospeva"), "Pogresen datum na dospevanje: ", nullptr)) to = box("txtDospeva");
  double days = 0;
  if (!readBox("txtDenovi", LineBox::Denovi, &days, false)) {
    to = box("txtDenovi");
  } else if (days > 120) {
    msgBox("Molam vnesete rok za plakanje do 120 dena", MsgIcon::Information);
    to = box("txtDenovi");
  }
  if (to) focus::moveFocus(to);
}

void FrmFakturaMag::enterUnitBox() {
  if (!value::readDate(txt("txtDatum")).isValid()) {
    msgBox("Molam vnesete datum na dokumentot", MsgIcon::Information);
    focus::moveFocus(box("txtSifMag"));
  }
}

// The shop box: a buyer first, then the business unit's lookup.
void FrmFakturaMag::lookUpUnit() {
  if (txt("txtPartner").trimmed().isEmpty()) put("txtPartner", "0");
  if (value::readWhole(txt("txtPartner")).value_or(0) == 0) {
    msgBox("Molam vnesete deloven partner", MsgIcon::Question, "POGRESEN DELOVEN PARTNER !!!");
    focus::moveFocus(box("txtPartner"));
    return;
  }
  if (txt("txtPatnik").trimmed().isEmpty()) put("txtPatnik", "99999");
  if (!value::readWhole(txt("txtPatnik").trimmed())) {
    msgBox(kMsgSifraNeBroj + txt("txtPatnik"), MsgIcon::Information, "POGRESNA DELOVNA EDINICA");
    focus::moveFocus(box("txtPatnik"));
    return;
  }
  const RowLookup any = materials::kit::anyRow("dPatnik");
  if (materials::kit::lookUpFailed(this, any) || !any.found) return;
  const RowLookup u = byWholeKey("SELECT patIme FROM dPatnik WHERE patKluc = ?", txt("txtPatnik"));
  if (materials::kit::lookUpFailed(this, u)) return;
  if (!u.found) {
    askList("frmPatnik1");
    return;
  }
  cyr::setCaption(labels_["lblImePatnik"], u.values[0].toString());
  put("txtProfCentar", " ");
}

// ---- line ------------------------------------------------------------------------

void FrmFakturaMag::enterArticle() {
  if (state_.articleEntered()) clearForm1();
  applyState();
}

// The article of the box and what follows from it: its name, unit, group,
// tariff and rate, the stock, the buyer's discount, the price of list 1.
void FrmFakturaMag::lookUpArticle(bool withList) {
  if (withList) put("txtPaketi", QString());
  articleBlankToZero();
  const RowLookup a = lookUpRow(
      "SELECT artKluc, artOpis, artEdm, artGrupa, artTarifa, artParcinja, artProdCena1 FROM dArtikal "
      "WHERE artKluc = ?",
      txt("txtArtikal"));
  if (materials::kit::lookUpFailed(this, a)) return;
  if (!a.found) {
    if (withList) askList("frmArtikal1");
    return;
  }
  put("txtArtikal", a.values[0].toString());
  put("txtImeArtikal", a.values[1].toString());
  put("txtEdm", a.values[2].toString());
  put("txtGrupa", QString::number(a.values[3].toLongLong()));
  put("txtTarifa", QString::number(a.values[4].toLongLong()));
  put("txtParcinja", QString::number(a.values[5].toLongLong()));
  const RowLookup t = lookUpRow("SELECT danProcent FROM dDanok WHERE danKluc = ?", a.values[4].toLongLong());
  if (materials::kit::lookUpFailed(this, t)) return;
  put("txtProcent", t.found ? QString::number(t.values[0].toDouble()) : QString());
  if (!t.found) msgBox(kMsgBezTarifa + a.values[0].toString(), MsgIcon::Critical, kTitleBezTarifa);
  // The stock of the article in the store on the document's date.
  const ResultOf<double> z = stockOn(bazaFirma(), a.values[0].toString(),
                                     int(value::readWhole(txt("txtSifMag")).value_or(0)),
                                     value::readDate(txt("txtDatum")));
  stock_ = reportResult(z) ? z.value : 0;
  put("txtZaliha", value::quantity(stock_));
  put("txtFaktCena", "0");
  if (!withList) return;
  put("txtRabatProc", "0");
  const RowLookup p = byWholeKey("SELECT dobRabat FROM dDobkup WHERE dobKluc = ?", txt("txtPartner"));
  if (p.found) put("txtRabatProc", value::exact(p.values[0].toDouble(), 2));
  if (txt("txtCenovnik").trimmed().isEmpty()) put("txtCenovnik", "1");
  put("txtProdazna", value::exact(Money::fromDb(a.values[6]), 4));
  put("txtRabatIzn", "0");
}

// A number of a box: an empty box is 0; a text that is no number gives the
// box's message (the focus stays when `keep`).
bool FrmFakturaMag::readBox(const char* name, LineBox kind, double* out, bool keep) {
  const ResultOf<double> v = readLineBox(kind, txt(name));
  if (!v) {
    reportResult(v);
    lineValid_ = false;
    if (keep) focus::keepFocus(box(name));
    return false;
  }
  *out = v.value;
  return true;
}

void FrmFakturaMag::leavePackages() {
  if (txt("txtPaketi").trimmed().isEmpty()) put("txtPaketi", "0");
  double paketi = 0;
  if (!readBox("txtPaketi", LineBox::Paketi, &paketi)) return;
  if (paketi > 0) {
    put("txtKolicina", QString::number(value::leadingWhole(txt("txtParcinja")) * paketi, 'f', 0));
    focus::moveFocus(box("txtKolicina"));
  }
}

// The quantity is left: one a line may carry, and not above the stock on an
// outgoing kind.  A picked line goes on to "promeni".
void FrmFakturaMag::leaveQuantity() {
  if (txt("txtKolicina").trimmed().isEmpty()) put("txtKolicina", "0");
  lineValid_ = true;
  double q = 0;
  if (!readBox("txtKolicina", LineBox::Kolicina, &q)) return;
  if (!value::isQuantity(q)) {
    msgBox("Molam vnesete kolicina", MsgIcon::Information, "Pogresna kolicina !!!");
    lineValid_ = false;
    focus::moveFocus(box("txtPaketi"));
  }
  if (state_.rezimStavka() == 2) {
    state_.pickedQuantityLeft();
    focus::moveFocus(buttons_["cmdSnimi"]);
  }
  if (kind() > 39 && roundTenThousandth(q) > stock_) {
    msgBox(kMsgZaliha + shownStock(stock_), MsgIcon::Critical, kTitleZaliha);
    lineValid_ = false;
    focus::moveFocus(box("txtPaketi"));
  }
}

void FrmFakturaMag::leavePrice() {
  if (txt("txtProdazna").trimmed().isEmpty()) put("txtProdazna", "0");
  double p = 0;
  if (!readBox("txtProdazna", LineBox::Cena, &p)) return;
  if (p < 0 || p > 999999999) {
    put("txtProdazna", "0");
    p = 0;
  }
  if (p == 0 && lineValid_) {
    msgBox("Molam vnesete PRODAZNA CENA !!!", MsgIcon::Question);
    lineValid_ = false;
    focus::moveFocus(box("txtKolicina"));
  }
}

// ---- buttons --------------------------------------------------------------------------

doc::Line FrmFakturaMag::lineFromBoxes(const doc::Line& base, double kolicina, double paketi, double rabat,
                                       double cena) {
  doc::Line l = base;
  IssueLine in;
  in.artikal = txt("txtArtikal");
  in.edm = txt("txtEdm");
  in.kolicina = kolicina;
  in.paketi = qint64(paketi);
  in.grupa = value::leadingWhole(txt("txtGrupa"));
  in.tarifa = value::leadingWhole(txt("txtTarifa"));
  in.rabatProc = rabat;
  in.values = issueLineValues({cena, value::readNumber(txt("txtProcent")).value_or(0), rabat, kolicina, kind()});
  setIssueLine(l, in);
  // The boxes show what was worked out: the price now with VAT after the
  // discount, the amount.
  put("txtProcent", QString::number(in.values.procent));
  put("txtRabatIzn", value::exact(in.values.rabatIzn, 4));
  put("txtDanok", value::exact(in.values.danok, 4));
  put("txtProdazna", value::exact(in.values.cenaSoDdv, 4));
  put("txtIznos", value::exact(in.values.iznos, 4));
  return l;
}

namespace {
constexpr const char* kWorkedOut[] = {"txtProcent", "txtRabatIzn", "txtDanok", "txtProdazna", "txtIznos"};
}  // namespace

QStringList FrmFakturaMag::workedOutBoxes() const {
  QStringList shown;
  for (const char* n : kWorkedOut) shown << txt(n);
  return shown;
}

void FrmFakturaMag::showWorkedOutBoxes(const QStringList& shown) {
  for (int i = 0; i < shown.size(); ++i) put(kWorkedOut[i], shown[i]);
}

void FrmFakturaMag::saveLine() {
  startLineChecks();
  QLineEdit* focusTo = box("txtArtikal");
  if (Result r = checkRight(firma().DozvoliKorisnik, kind(), Level::Vnes); !r) {
    reportResult(r);
    lineValid_ = false;
  }
  if (txt("txtBrojDok").isEmpty()) failLine("Molam vnesete BROJ NA DOKUMENTOT STO GO APISUVATE !!!", materials::kTitleNoNumber);
  if (txt("txtPartner").trimmed().isEmpty()) failLine(materials::kMsgNoBuyer, materials::kTitleNoBuyer);
  if (txt("txtZabeleska").isEmpty()) put("txtZabeleska", " ");
  if (txt("txtRabatProc").trimmed().isEmpty()) put("txtRabatProc", "0");
  if (txt("txtArtikal").trimmed().isEmpty()) failLine(materials::kMsgArticleMissing, materials::kTitleArticleMissing);
  if (txt("txtKolicina").trimmed().isEmpty()) failLine(materials::kMsgQuantityMissing, materials::kTitleQuantityMissing);
  if (txt("txtProdazna").trimmed().isEmpty()) {
    put("txtProdazna", "0");
    failLine(materials::kMsgPriceMissing, materials::kTitlePriceMissing);
  }
  // Codes pasted past the key filter, numbers that are no numbers.
  for (const char* n : {"txtSifMag", "txtVidDok", "txtPartner", "txtPatnik"})
    if (!txt(n).trimmed().isEmpty() && !value::readWhole(txt(n).trimmed()))
      failLine(kMsgSifraNeBroj + txt(n), "POGRESNA SIFRA");
  double kolicina = 0, paketi = 0, rabat = 0, cena = 0;
  const bool numbers = readBox("txtKolicina", LineBox::Kolicina, &kolicina, false) &
                       readBox("txtPaketi", LineBox::Paketi, &paketi, false) &
                       readBox("txtRabatProc", LineBox::RabatProc, &rabat, false) &
                       readBox("txtProdazna", LineBox::Cena, &cena, false);
  if (numbers && cena == 0) failLine(materials::kMsgPriceMissing, materials::kTitlePriceMissing);
  // An article typed but never looked up: its values now, without the list.
  if (txt("txtProcent").trimmed().isEmpty() && !txt("txtArtikal").trimmed().isEmpty()) {
    lookUpArticle(false);
    if (txt("txtZabeleska").isEmpty()) put("txtZabeleska", " ");
    put("txtRabatIzn", "0");
  }
  if (lineValid_ && !txt("txtArtikal").trimmed().isEmpty() && txt("txtProcent").trimmed().isEmpty()) {
    const RowLookup known = lookUpRow("SELECT 1 FROM dArtikal WHERE artKluc = ?", txt("txtArtikal"));
    if (materials::kit::lookUpFailed(this, known)) return;
    if (known.found) lineValid_ = false;  // the lookup said why
    else failLine(materials::kMsgArticleMissing, materials::kTitleArticleMissing);
  }
  if (lineValid_ && !numberLeft_) failLine(kMsgBrojNeNapusten, materials::kTitleNoNumber);
  if (lineFailed("txtArtikal")) return;
  if (state_.rezimStavka() != 1) {
    focus::moveFocus(focusTo);
    return;
  }
  if (!doc_.isStored()) doc_.startNew(headValues(headFromBoxes(), true));
  doc::Line base = doc_.blankLine();
  base.set("magStavka", state_.stavka());
  const QStringList typed = workedOutBoxes();
  const doc::Line l = lineFromBoxes(base, kolicina, paketi, rabat, cena);
  const Money amount = lineAmount(l);
  doc_.addLine(l);
  const Result r = saveDocument();
  if (!r) showWorkedOutBoxes(typed);
  if (r.isDbError()) {
    // Said once; the line stays in its boxes, the focus where it is.
    reportResult(r);
    return;
  }
  if (reportResult(r)) {
    state_.lineSaved(amount);
    put("txtStavka", QString::number(state_.stavka()));
    showTotals();
    showArticleNames(doc_, "magArtikal");
    for (const char* n : {"txtArtikal", "txtImeArtikal"}) put(n, QString());
  } else if (r.refusedBecause(DocRefusalCode::NumberTaken)) {
    // Another station took the number meanwhile: the next free one, as a
    // new document, for the line to be saved again.
    const ResultOf<QString> p = numbering::proposeWarehouseNumber(bazaFirma(), kind(), today());
    if (reportResult(p)) {
      put("txtBrojDok", p.value);
      leaveNumber();
    }
  } else if (r.refusedBecause(doc::DocRefusal::DocumentChanged)) {
    // Another station changed the document: it is shown as it stands; one
    // deleted meanwhile opens the head again.
    leaveNumber();
    if (doc_.lineCount() == 0) {
      state_.deleted(0, Money());
      applyState();
      focusTo = box("txtSifMag");
    }
  }
  if (box("txtArtikal")->hasFocus())
    enterArticle();
  else
    focus::moveFocus(focusTo);
}

bool FrmFakturaMag::mayPick() { return state_.pick(); }

void FrmFakturaMag::showPicked(int line) {
  const doc::Line& l = doc_.line(line);
  pickedStavka_ = doc_.lineNumber(line);
  put("txtStavka", QString::number(pickedStavka_));
  put("txtArtikal", l.value("magArtikal").toString());
  put("txtEdm", l.value("magEdm").toString());
  put("txtKolicina", QString::number(l.value("magKolicina").toDouble(), 'g', 15));
  put("txtPaketi", QString::number(l.value("magPaketi").toLongLong()));
  put("txtGrupa", QString::number(l.value("magGrupa").toLongLong()));
  put("txtFaktCena", value::exact(l.money("magFaktCena"), 4));
  put("txtDanok", value::exact(l.money("magDanok"), 4));
  put("txtTarifa", QString::number(l.value("magTarifa").toLongLong()));
  const double procent = l.value("magProcent").toDouble();
  put("txtProcent", QString::number(procent));
  put("txtRabatIzn", value::exact(l.money("magRabatIzn"), 4));
  put("txtRabatProc", QString::number(l.value("magRabatProc").toDouble(), 'g', 15));
  // The price box reads as typed: with VAT, before the discount, so that
  // "promeni" without a new price works the line out to what it was.
  const Money before = l.money("magProdazna") + l.money("magRabatIzn");
  put("txtProdazna", value::exact(before + before.timesPercent(Percent::fromDouble(procent)), 4));
  put("txtIznos", value::exact(lineAmount(l), 4));
  const RowLookup a = lookUpRow("SELECT artOpis, artEdm FROM dArtikal WHERE artKluc = ?", l.value("magArtikal"));
  put("txtImeArtikal", a.found ? a.values[0].toString() : QString());
  if (a.found) put("txtEdm", a.values[1].toString());
}

void FrmFakturaMag::changeLine() {
  lineValid_ = true;
  // Changing a line needs the change level, in a document begun here too.
  if (Result r = checkRight(firma().DozvoliKorisnik, kind(), Level::Promena); !r) {
    reportResult(r);
    return;
  }
  if (txt("txtRabatProc").trimmed().isEmpty()) put("txtRabatProc", "0");
  const int i = doc_.findLine(pickedStavka_);
  if (i < 0 || state_.rezimStavka() != 2) return;
  double kolicina = 0, paketi = 0, rabat = 0, cena = 0;
  if (!(readBox("txtKolicina", LineBox::Kolicina, &kolicina, false) &&
        readBox("txtPaketi", LineBox::Paketi, &paketi, false) &&
        readBox("txtRabatProc", LineBox::RabatProc, &rabat, false) &&
        readBox("txtProdazna", LineBox::Cena, &cena, false)))
    return;
  if (txt("txtProcent").trimmed().isEmpty()) {
    msgBox(kMsgBezTarifa + txt("txtArtikal"), MsgIcon::Critical, kTitleBezTarifa);
    return;
  }
  const QStringList typed = workedOutBoxes();
  doc_.setLine(i, lineFromBoxes(doc_.line(i), kolicina, paketi, rabat, cena));
  if (const Result r = saveDocument(); !reportResult(r)) {
    // Refused over another station's change, the line shows as stored.
    if (!refusedOverChange(r)) showWorkedOutBoxes(typed);
    return;
  }
  state_.changed(doc_.total("iznos"));
  showTotals();
  showArticleNames(doc_, "magArtikal");
  put("txtStavka", QString::number(state_.stavka()));
  applyState();
  focusArticle();
}

// Deleting a line needs the delete level, in a document begun here too.
bool FrmFakturaMag::mayDelete() {
  lineValid_ = true;
  if (Result r = checkRight(firma().DozvoliKorisnik, kind(), Level::Brisenje); !r) {
    reportResult(r);
    return false;
  }
  return true;
}

void FrmFakturaMag::lineDeleted() { state_.deleted(doc_.lineCount(), doc_.total("iznos")); }

void FrmFakturaMag::toNextLine() {
  put("txtStavka", QString::number(state_.stavka()));
  focus::moveFocus(grid_);
}

void FrmFakturaMag::exitPressed() {
  switch (state_.exitClicked(doc_.lineCount() > 0)) {
    case IssueState::Exit::Close:
      close();
      return;
    case IssueState::Exit::AskToPrint:
      msgBox("Molam ISPECATETE go posledniot dokument", MsgIcon::None);
      focus::moveFocus(buttons_["cmdPecati"]);
      return;
    case IssueState::Exit::Finish:
      break;
  }
  // ClearForm: the next document starts from the defaults; the names, the
  // days, the discount and the price list stay.
  doc_.clear();
  numberLeft_ = false;
  put("txtSifMag", "1");
  put("txtVidDok", "41");
  put("txtBrojDok", " ");
  put("txtStavka", "1");
  for (const char* n : {"txtDatum", "txtDospeva", "txtOrgDatum"}) put(n, value::date(firma().RabotenDatum));
  for (const char* n : {"txtPartner", "txtPatnik", "txtArtikal", "txtImeArtikal", "txtEdm"}) put(n, QString());
  for (const char* n : {"txtOrgDokum", "txtZabeleska"}) put(n, " ");
  put("txtVozilo", "SK-");
  for (const char* n : {"txtKolicina", "txtPaketi", "txtGrupa", "txtFaktCena", "txtProdazna", "txtDanok", "txtTarifa",
                        "txtProcent", "txtRabatIzn", "txtIznos"})
    put(n, "0");
  put("txtVkupno", "0");
  applyState();
  focus::moveFocus(box("txtSifMag"));
}

void FrmFakturaMag::print(IssuePrint which) {
  const IssuePrintBoxes b{txt("txtSifMag"), txt("txtVidDok"), txt("txtBrojDok"),
                          cyr::caption(labels_["lblImePatnik"])};
  // On the printer; in a preview each on a workstation without one.
  for (const report::Launch& run : issuePrint(which, b)) report::showReport(takeRun(control_, run), this);
  if (marksPrinted(which)) state_.invoicePrinted();
}

void FrmFakturaMag::openReview() {
  lineValid_ = true;
  if (Result r = checkRight(firma().DozvoliKorisnik, kind(), Level::Pregled); !r) {
    reportResult(r);
    return;
  }
  showReview("frmFaktPregled");
}

// The sales card of the line's article in this store for this buyer, over
// every kind; a card already open only comes to the front.
void FrmFakturaMag::openCard() {
  firma().caller(Caller::FakturaMag) = 150;
  if (!findWindow("frmKartProdazba")) {
    cards::CardRequest r{cards::Road::FakturaMag};
    r.artikal = txt("txtArtikal");
    r.magacin = value::readWhole(txt("txtSifMag")).value_or(0);
    r.partner = value::readWhole(txt("txtPartner")).value_or(0);
    r.vidDok = 0;
    r.opener = this;
    cards::postRequest("frmKartProdazba", r);
  }
  showWindow("frmKartProdazba");
}

void FrmFakturaMag::takeRules() {
  rules_->rights = firma().DozvoliKorisnik;
  rules_->vidNalog = txt("txtVidNalog");
  rules_->novDokument = false;
}

void registerIssueWindow() { registerWindow(FrmFakturaMag::kName, [] { return new FrmFakturaMag; }); }

}  // namespace dx::warehouse
