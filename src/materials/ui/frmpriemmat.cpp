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

}  // namespace

FrmPriemMat::FrmPriemMat(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);
  build();
  defineStates();
  wireFocus();
  // Opening: number "0", warehouse 1, kind 1, currency hidden, dates the
  // work date, an empty grid.
  put("txtBrojDok", "0");
  put("txtSifMag", "1");
  put("txtVidDok", "1");
  for (const char* n : {"txtDatum", "txtDospeva", "txtOrgDatum"}) box(n)->setText(value::date(firma().RabotenDatum));
  for (const char* n : {"txtDeviza", "txtKurs"}) box(n)->setVisible(false);
  for (const char* n : {"lblDeviza", "lblKurs"}) labels_[n]->setVisible(false);
  for (const char* n : {"cmdDeviza1", "cmdDeviza"}) buttons_[n]->setVisible(false);
  box("txtArtikal")->setEnabled(false);
  box("txtPartner")->setEnabled(false);
  for (const char* n : {"cmdDob1", "cmdArt1", "cmdArtikli"}) buttons_[n]->setEnabled(false);
  clearForm1();
  for (const char* n : {"txtRabatIzn", "txtDevCena", "txtZavTros"}) put(n, value::price(Money()));
  showStock();
  showTotals();
  refreshGrid();
  applyState();
  kit::holdsDocColumns(this);
  // Another station's change of the receipt shows before the next action.
  changes_ = new doc::ChangeNotice(this, doc_, [this] { showChanged(); });
  placeCentered(this, 11925, 7920);
}

void FrmPriemMat::showChanged() {
  articleNames_.clear();
  articlesAsked_.clear();
  showDocumentTotals();
  // The next line's number after the lines as they stand; a receipt
  // deleted meanwhile starts again from its first line.
  state_.openDocument(doc_.lineCount() > 0 ? keyedLine(doc_, 0).matStavka : 0, state_.posted());
  // The stock of the article being typed, as it stands now.
  if (key().vid > 3 && !val("txtArtikal").trimmed().isEmpty()) {
    const auto sp = nabavnaCena(bazaFirma(), key().magacin, val("txtArtikal"), value::readDate(val("txtDatum")));
    if (sp) stock_ = sp.value;
    showStock();
  }
  applyState();
}

FrmPriemMat::~FrmPriemMat() { firma().caller(Caller::Priem) = 0; }

QLineEdit* FrmPriemMat::box(const char* name) { return boxes_.at(name); }

// Boxes in the display font hold their 7-bit text as their value.
QString FrmPriemMat::val(const char* name) const { return controlValue(boxes_.at(name)).toString(); }
void FrmPriemMat::put(const char* name, const QString& v) { setControlValue(boxes_.at(name), v); }

DocKey FrmPriemMat::key() const {
  return {int(value::readWhole(val("txtSifMag")).value_or(0)),
          int(value::readWhole(val("txtVidDok")).value_or(0)), val("txtBrojDok")};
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
  // The head, the line and the foot each in a grid of its own, so that a
  // wide box of one does not widen the columns of the others.
  auto* v = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  v->addLayout(g);
  controls::Controls made;
  controls::place(this, g, kReceiptHead, 0, made);
  chkDDVObvrznik_ = made.check("chkDDVObvrznik");
  chkNabCena_ = made.check("chkNabCena");
  auto* gl = new QGridLayout;
  v->addLayout(gl);
  controls::place(this, gl, kReceiptLine, 0, made);
  grid_ = new QTableView(this);
  grid_->setObjectName("DbGrid1");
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
        {" {ifra", "matArtikal"},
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
    model_ = new doc::LinesModel(doc_, std::move(cols), this);
  }
  doc::setUpLinesGrid(grid_, model_);
  connect(grid_, &QTableView::doubleClicked, this, [this] { pickLine(); });
  v->addWidget(grid_, 1);
  auto* gf = new QGridLayout;
  v->addLayout(gf);
  controls::place(this, gf, kReceiptFoot, 0, made);
  boxes_ = std::move(made.boxes);
  labels_ = std::move(made.labels);
  buttons_ = std::move(made.buttons);

  // Key rules and the order of Enter.
  auto digits = [&](const char* n, const char* next) {
    KeyRule k;
    k.allowed = kSetDigits;
    k.successor = box(next);
    setKeyRule(box(n), k);
  };
  auto numbers = [&](const char* n, QWidget* next) {
    KeyRule k;
    k.allowed = kSetAmount;
    k.conversion = DecimalConversion::CommaToPoint;
    k.successor = next;
    setKeyRule(box(n), k);
  };
  digits("txtSifMag", "txtVidDok");
  digits("txtVidDok", "txtBrojDok");
  digits("txtPartner", "txtOrgDokum");
  setKeyRule(box("txtBrojDok"), KeyRule::enterOnly(box("txtDatum")));
  setKeyRule(box("txtDatum"), KeyRule::enterOnly(box("txtDospeva")));
  setKeyRule(box("txtDospeva"), KeyRule::enterOnly(box("txtPartner")));
  setKeyRule(box("txtOrgDokum"), KeyRule::enterOnly(box("txtOrgDatum")));
  setKeyRule(box("txtOrgDatum"), KeyRule::enterOnly(box("txtZabeleska")));
  setKeyRule(box("txtDeviza"), KeyRule::enterOnly(box("txtKurs")));
  {
    KeyRule k = KeyRule::enterOnly(box("txtZabeleska"));
    k.filter = true;
    k.allowed = nullptr;
    k.conversion = DecimalConversion::CommaToPoint;
    setKeyRule(box("txtKurs"), k);
  }
  setKeyRule(box("txtZabeleska"), KeyRule::enterOnly(box("txtArtikal")));
  setKeyRule(box("txtArtikal"), KeyRule::enterOnly(box("txtKolicina")));
  numbers("txtKolicina", box("txtRabatProc"));
  numbers("txtRabatProc", box("txtFaktCena"));
  numbers("txtFaktCena", buttons_["cmdZapisi"]);

  connect(buttons_["cmdZapisi"], &QPushButton::clicked, this, [this] { saveLine(); });
  connect(buttons_["cmdSnimi"], &QPushButton::clicked, this, [this] { changeLine(); });
  connect(buttons_["cmdBrisi"], &QPushButton::clicked, this, [this] { deleteLine(); });
  connect(buttons_["cmdIzlez"], &QPushButton::clicked, this, [this] { exitPressed(); });
  connect(buttons_["cmdPecati"], &QPushButton::clicked, this, [this] { print(); });
  connect(buttons_["cmdCarina"], &QPushButton::clicked, this, [this] { customs(); });
  connect(buttons_["cmdTrosoci"], &QPushButton::clicked, this, [this] { costs(); });
  connect(buttons_["cmdKontiraj"], &QPushButton::clicked, this, [this] { post(); });
  connect(buttons_["cmdPregled"], &QPushButton::clicked, this, [] {
    if (QWidget* w = showWindow("frmPriemPreglMat"))
      if (auto* b = w->findChild<QWidget*>("txtSifMag")) focus::moveFocus(b);
  });
  auto pick = [this](const char* button, const char* list) {
    connect(buttons_[button], &QPushButton::clicked, this, [this, list] { requestPick(Caller::Priem, 1, list, this); });
  };
  pick("cmdMag1", "frmDelobj1");
  pick("cmdDok1", "frmViddok1");
  pick("cmdDob1", "frmDelPar1");
  pick("cmdDeviza1", "frmDeviza1");
  pick("cmdArt1", "frmArtikal1");
  pick("cmdVidDok", "frmViddok");
  pick("cmdPartner", "frmDelPar");
  pick("cmdDeviza", "frmDeviza");
  pick("cmdArtikli", "frmArtikal");
  connect(buttons_["cmdDelobj"], &QPushButton::clicked, this, [] { showWindow("frmDelobj"); });
}

void FrmPriemMat::wireFocus() {
  focus::onEnter(box("txtSifMag"), [this] { startDocument(); });
  focus::onEnter(box("txtVidDok"), [this] { lookUpStore(); });
  focus::onEnter(box("txtBrojDok"), [this] { enterNumber(); });
  focus::onLeave(box("txtBrojDok"), [this] { leaveNumber(); });
  focus::onEnter(box("txtDatum"), [this] { checkKey(); });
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
  focus::onLeave(box("txtDeviza"), [this] { state_.currencyLeft(); });
  focus::onLeave(box("txtKurs"), [this] {
    if (!val("txtKurs").trimmed().isEmpty() && !number(box("txtKurs"))) return;
    state_.currencyLeft();
  });
  focus::onEnter(box("txtArtikal"), [this] { enterArticle(); });
  focus::onLeave(box("txtArtikal"), [this] {
    if (val("txtArtikal").trimmed().isEmpty()) put("txtArtikal", "0");
  });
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
  StateDef d;
  auto when = [&](const char* control, std::function<bool()> on) { d.enableIf.push_back({control, std::move(on)}); };
  for (const char* n : {"txtSifMag", "txtVidDok", "txtBrojDok", "txtStavka", "txtPartner", "txtDatum", "txtDospeva",
                        "txtOrgDatum", "txtOrgDokum", "chkDDVObvrznik", "chkNabCena"})
    when(n, [this] { return !state_.headerLocked(); });
  when("cmdZapisi", [this] { return state_.lineEntry() && state_.canSaveLine(); });
  when("cmdSnimi", [this] { return state_.canChange(); });
  when("cmdBrisi", [this] { return state_.canDelete(); });
  when("cmdKontiraj", [this] { return state_.canPost(); });
  when("cmdPecati", [this] { return state_.canPrint(); });
  when("cmdCarina", [this] { return state_.canCustoms(); });
  when("cmdTrosoci", [this] { return state_.canCosts(); });
  states_.define(0, std::move(d));
  bindStates(this, states_);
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

void FrmPriemMat::refreshGrid() {
  // The articles' names are looked up as the grid shows their lines.
  articleNames_.clear();
  articlesAsked_.clear();
  if (Result r = doc_.load(bazaFirma(), documentKey(key())); !reportResult(r)) doc_.clear();
  if (model_->rowCount() > 0) emit model_->dataChanged(model_->index(0, 2), model_->index(model_->rowCount() - 1, 2));
}

QString FrmPriemMat::articleName(const QString& code) {
  if (const auto it = articleNames_.constFind(code); it != articleNames_.constEnd()) return *it;
  if (articlesAsked_.contains(code)) return QString();
  // The names of the articles of the lines in sight and of those just
  // below them, with this one, in one read.
  constexpr int kBelow = 100;
  QVariantList codes{code};
  articlesAsked_.insert(code);
  const int artikal = doc_.slot("matArtikal");
  const int first = std::max(0, grid_->rowAt(0));
  int last = grid_->rowAt(grid_->viewport()->height() - 1);
  if (last < 0) last = first;
  last = std::min(last + kBelow, doc_.lineCount() - 1);
  for (int i = first; i <= last; ++i) {
    const QString c = doc_.line(i).at(artikal).toString();
    if (articlesAsked_.contains(c)) continue;
    articlesAsked_.insert(c);
    codes << c;
  }
  // A name that cannot be read is shown empty.
  static_cast<void>(readByKeys(bazaFirma(), "dArtikal", "artKluc", "artOpis", codes,
                               [this](const QVariant& k, const QVariant& name) {
                                 articleNames_.insert(k.toString(), name.toString());
                               }));
  return articleNames_.value(code);
}

void FrmPriemMat::currentRules() {
  rules_->rights = firma().DozvoliKorisnik;
  rules_->profil = firma().ProfilFirma;
  rules_->today = today();
  rules_->vidNalog = val("txtVidNalog");
  rules_->nextNumber.clear();
}

bool FrmPriemMat::saveDocument() {
  currentRules();
  const Result r = doc_.save(bazaFirma());
  if (r) return true;
  doc_.revert();
  reportResult(r);
  if (r.refusedBecause(WriteRefusal::NumberTaken)) put("txtBrojDok", rules_->nextNumber);
  // Another station deleted the receipt or changed its head: the window
  // shows it as it stands now.
  if (r.refusedBecause(doc::DocRefusal::DocumentChanged)) leaveNumber();
  return false;
}

// ---- header -----------------------------------------------------------------------

void FrmPriemMat::startDocument() {
  totBez_ = totDdv_ = totTros_ = Money();
  showTotals();
  refreshGrid();
  box("txtArtikal")->clear();
  clearForm1();
}

void FrmPriemMat::lookUpStore() {
  box("txtImeMag")->clear();
  if (val("txtSifMag").trimmed().isEmpty()) put("txtSifMag", "0");
  const auto code = value::readWhole(val("txtSifMag"));
  if (!code) {
    msgBox(kMsgNotNumber + val("txtSifMag"), MsgIcon::Warning);
    focus::keepFocus(box("txtSifMag"));
    return;
  }
  const RowLookup l = lookUpRow("SELECT delIme FROM dDelObj WHERE delKluc = ?", *code);
  if (l.found)
    put("txtImeMag", l.values[0].toString());
  else
    requestPick(Caller::Priem, 1, "frmDelobj1", this);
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
  const RowLookup s = lookUpRow("SELECT delIme FROM dDelObj WHERE delKluc = ?", *store);
  put("txtImeMag", s.found ? s.values[0].toString() : QString());
  const RowLookup k = lookUpRow("SELECT dokOpis, dokVidNalog FROM dDokum WHERE dokKluc = ?", *kind);
  if (k.found) {
    put("txtImeDok", k.values[0].toString());
    put("txtVidNalog", k.values[1].toString());
  } else {
    requestPick(Caller::Priem, 1, "frmViddok1", this);
  }
  const bool import = *kind == 2;
  if (import) {
    chkDDVObvrznik_->setChecked(false);
    chkNabCena_->setChecked(false);
  }
  for (const char* n : {"txtDeviza", "txtKurs"}) box(n)->setVisible(import);
  for (const char* n : {"lblDeviza", "lblKurs"}) labels_[n]->setVisible(import);
  for (const char* n : {"cmdDeviza1", "cmdDeviza"}) buttons_[n]->setVisible(import);
  // Enter leads from the supplier's date to the currency of an import, else
  // to the note.
  setKeyRule(box("txtOrgDatum"), KeyRule::enterOnly(import ? box("txtDeviza") : box("txtZabeleska")));
  const ResultOf<QString> p = proposeNumber(bazaFirma(), int(*store), int(*kind), today(), firma().ProfilFirma);
  if (reportResult(p)) put("txtBrojDok", p.value);
  showTotals();
  applyState();
}

void FrmPriemMat::leaveNumber() {
  box("txtPartner")->setEnabled(true);
  box("txtArtikal")->setEnabled(true);
  for (const char* n : {"cmdDob1", "cmdArt1", "cmdArtikli"}) buttons_[n]->setEnabled(true);
  const DocKey k = key();
  refreshGrid();
  const bool any = doc_.lineCount() > 0;
  if (any) {
    const MaterLine top = keyedLine(doc_, 0);
    put("txtDatum", value::date(top.matDatum));
    put("txtDospeva", value::date(top.matDospeva));
    put("txtZabeleska", " ");
    put("txtOrgDokum", top.matOrgDokum);
    put("txtOrgDatum", value::date(top.matOrgDatum));
    put("txtDeviza", top.matDeviza);
    put("txtKurs", value::exact(top.matDevKurs, 4));
    put("txtPartner", QString::number(top.matPartner));
    const RowLookup p = lookUpRow("SELECT dobIme1 FROM dDobkup WHERE dobKluc = ?", top.matPartner);
    put("txtImePartner", p.found ? p.values[0].toString() : QString());
    showDocumentTotals();
    focus::moveFocus(chkDDVObvrznik_);
  }
  const ResultOf<bool> posted = isPosted(bazaFirma(), k.broj, val("txtVidNalog"), k.vid, firma().ProfilFirma);
  reportResult(posted);
  state_.openDocument(any ? keyedLine(doc_, 0).matStavka : 0, posted.isOk() && posted.value);
  if (state_.posted()) msgBox(postedMessage(), MsgIcon::Information);
  applyState();
}

void FrmPriemMat::checkKey() {
  const QString broj = val("txtBrojDok").trimmed();
  if (broj.isEmpty() || broj == "0") {
    msgBox("Molam vnesete broj na dokument", MsgIcon::Question, "POGRESEN BROJ NA DOKUMENT !!!");
    focus::moveFocus(box("txtBrojDok"));
  } else if (value::readWhole(val("txtVidDok")).value_or(0) == 0) {
    msgBox("Molam vnesete vid na dokument", MsgIcon::Question, "POGRESEN VID NA DOKUMENT !!!");
    focus::moveFocus(box("txtVidDok"));
  } else if (value::readWhole(val("txtSifMag")).value_or(0) == 0) {
    msgBox("Molam vnesete broj na deloven objekt", MsgIcon::Question, "POGRESEN DELOVEN OBJEKT !!!");
    focus::moveFocus(box("txtSifMag"));
  }
}

void FrmPriemMat::lookUpPartner() {
  if (val("txtPartner").trimmed().isEmpty()) put("txtPartner", "0");
  const auto code = value::readWhole(val("txtPartner"));
  const RowLookup l = code ? lookUpRow("SELECT dobIme1 FROM dDobkup WHERE dobKluc = ?", *code) : RowLookup{};
  if (l.found)
    put("txtImePartner", l.values[0].toString());
  else
    requestPick(Caller::Priem, 1, "frmDelPar1", this);
}

// ---- line ----------------------------------------------------------------------------

void FrmPriemMat::enterArticle() {
  const bool missing = state_.isImport() && kit::importTermsMissing(box("txtDeviza"), box("txtKurs"));
  if (state_.enterArticle(missing)) clearForm1();
  applyState();
}

// The article box gets the focus; its entry rules run also when it has the
// focus already (a button pressed from the keyboard).
void FrmPriemMat::focusArticle() {
  if (box("txtArtikal")->hasFocus())
    enterArticle();
  else
    focus::moveFocus(box("txtArtikal"));
}

void FrmPriemMat::enterQuantity() {
  if (val("txtArtikal").trimmed().isEmpty()) put("txtArtikal", "0");
  put("txtArtikal", val("txtArtikal").toUpper());
  const RowLookup a = lookUpRow("SELECT artOpis, artOpis1, artEdm, artGrupa, artTarifa FROM dArtikal WHERE artKluc = ?",
                          val("txtArtikal"));
  if (!a.found) {
    requestPick(Caller::Priem, 1, "frmArtikal1", this);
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
  put("txtImeArtikal", a.found ? a.values[0].toString() : QString());
  labels_["lblImeOriginal"]->setText(a.found ? a.values[1].toString() : QString(" "));
}

// ---- buttons ----------------------------------------------------------------------------

void FrmPriemMat::saveLine() {
  stock_ = StockPrice{};
  showStock();
  const QString broj = val("txtBrojDok").trimmed();
  const kit::EntryCheck checks[] = {
      {val("txtArtikal").trimmed().isEmpty(), "POGRESNA SIFRA NA ARTIKAL", "vnesete sifra na ARTIKAL"},
      {broj.isEmpty() || broj == "0", "POGRESEN BROJ NA DOKUMENT", "vnesete BROJ NA DOKUMENT"},
      {val("txtPartner").trimmed().isEmpty(), "POGRESNA SIFRA NA DOBAVUVAC", "vnesete sifra na DOBAVUVAC"},
      {val("txtSifMag").trimmed().isEmpty(), "POGRESNA SIFRA NA MAGACIN", "vnesete sifra na MAGACIN"},
      {val("txtVidDok").trimmed().isEmpty(), "POGRESEN VID DOKUMENT", "vnesete VID NA DOKUMENT"},
      {value::readNumber(val("txtKolicina")).value_or(0) == 0, "POGRESNA KOLICINA", "vnesete KOLICINA"},
      {value::readNumber(val("txtFaktCena")).value_or(0) == 0, "POGRESNA CENA NA ARTIKAL", "vnesete CENA"},
  };
  if (kit::showFailedChecks(checks)) {
    kit::warnIncompleteLine();
    return;
  }
  if (state_.posted() || state_.mode() != LineMode::New) return;
  const MaterLine l = lineFromBoxes();
  // The header may have been retyped since the number box was left: the
  // line goes into the document the boxes name.
  if (!doc_.isOpen() || doc_.key() != documentKey(l.key())) refreshGrid();
  doc_.addLine(toDocLine(l));
  if (!saveDocument()) return;
  totBez_ += l.matFaktCena.times(l.matKolicina);
  totDdv_ += l.matDanok.times(l.matKolicina);
  showTotals();
  refreshGrid();
  const std::vector<qint64>& written = doc_.savedLineNumbers();
  state_.lineSaved(written.empty() ? l.matStavka : int(written.front()));
  put("txtArtikal", " ");
  put("txtImeArtikal", " ");
  labels_["lblImeOriginal"]->setText(" ");
  lineComputed_ = false;
  applyState();
  focusArticle();
}

void FrmPriemMat::pickLine() {
  if (!state_.hasLines() || doc_.lineCount() == 0) return;
  const int i = model_->lineAt(grid_->currentIndex());
  if (i < 0) return;
  state_.pick();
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
    const int i = doc_.findLine(l.matStavka);
    if (i < 0) {
      msgBox(kMsgLineNotFound, MsgIcon::Critical);
      refreshGrid();
      return;
    }
    doc_.setLine(i, toDocLine(l));
    if (!saveDocument()) return;
    refreshGrid();
    state_.changed();
    applyState();
    focusArticle();
  }
  applyState();
}

void FrmPriemMat::deleteLine() {
  if (state_.posted()) return;
  const int stavka = val("txtStavka").toInt();
  if (askYesNo("Dali sakate da ja izbrisete prikazanata stavka ?")) {
    const int i = doc_.findLine(stavka);
    if (i < 0) {
      msgBox(kMsgLineNotFound, MsgIcon::Critical);
      applyState();
      return;
    }
    doc_.removeLine(i);
    if (!saveDocument()) {
      applyState();
      return;
    }
    msgBox("Uspesno izbrisana stavka", MsgIcon::Information);
  }
  refreshGrid();
  const bool any = doc_.lineCount() > 0;
  state_.deleted(any ? keyedLine(doc_, 0).matStavka : 0);
  showDocumentTotals();
  clearForm1();
  applyState();
  if (!any) {
    msgBox("Izbrisani se site stavki vo toj dokument", MsgIcon::Warning, "CELOSNO IZBRISAN DOKUMENT !!!");
    focus::moveFocus(box("txtSifMag"));
  } else {
    focusArticle();
  }
}

void FrmPriemMat::exitPressed() {
  if (state_.exitCaption() != kCaptionZavrsi) {
    close();
    return;
  }
  if (state_.isImport()) {
    if (totCar_.isZero()) msgBox("Molam vnesete carina i ddv", MsgIcon::Information, "PRITISNETE GO KOPCETO:  CARINA !!!");
    if (totTros_.isZero())
      msgBox("Molam vnesete zavisni trosoci", MsgIcon::Information, "PRITISNETE GO KOPCETO:  ZAVISNI TRO[OCI !!!");
  }
  clearForm();
}

void FrmPriemMat::clearForm() {
  state_.finished();
  doc_.clear();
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
  for (const char* n : {"txtDatum", "txtDospeva", "txtOrgDatum"}) box(n)->setText(value::date(firma().RabotenDatum));
  put("txtSifMag", "1");
  put("txtVidDok", "1");
  box("txtBrojDok")->clear();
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

void FrmPriemMat::customs() {
  firma().caller(Caller::Priem) = 0;
  if (key().vid == 2 && !state_.posted()) {
    bool go = totCar_.isZero();
    if (Money() < totCar_)
      go = askYesNo(
          "CARINA-ta i DDV-to se VEKE VNESENI i rasporedeni.\n Dali sakate da gi izbrisete i povtorno da gi vnesete ?");
    if (go) {
      firma().caller(Caller::Priem) = 1;
      showWindow("frmCarina");
    }
  }
  refreshGrid();
}

void FrmPriemMat::costs() {
  firma().caller(Caller::Priem) = 0;
  if (state_.posted()) return;
  firma().caller(Caller::Priem) = 1;
  showWindow("frmZavisniTrosoci");
}

void FrmPriemMat::post() {
  const DocKey k = key();
  posting::ReceiptHead h;
  h.magacin = k.magacin;
  h.vidDok = k.vid;
  h.brojDok = k.broj;
  h.vidNalog = val("txtVidNalog");
  h.datum = value::readDate(val("txtDatum"));
  h.dospeva = value::readDate(val("txtDospeva"));
  h.orgDokum = val("txtOrgDokum");
  h.partner = value::readWhole(val("txtPartner")).value_or(0);
  h.imePartner = val("txtImePartner");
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

QString FrmPriemMat::costsJournalKind() const { return val("txtVidNalog"); }
QString FrmPriemMat::costsProfile() const { return firma().ProfilFirma; }

void FrmPriemMat::closeEvent(QCloseEvent* e) {
  firma().caller(Caller::Priem) = 0;
  QWidget::closeEvent(e);
}

void registerReceiptWindow() { registerWindow(FrmPriemMat::kName, [] { return new FrmPriemMat; }); }

}  // namespace dx::materials
