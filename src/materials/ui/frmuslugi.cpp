#include "materials/ui/frmuslugi.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/captions.h"
#include "common/core/clock.h"
#include "common/core/cyrillic.h"
#include "common/core/doc/lines_model.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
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
#include "materials/core/journal_number.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/frmuslugipregl.h"
#include "posting/core/window_postings.h"

namespace dx::materials {

namespace {

using controls::Control;
using enum controls::Kind;
using controls::Hidden;
using controls::ReadOnly;

constexpr Control kServiceHead[] = {
    {Label, "lblVid", "vid:", 0, 0},
    {Box, "txtVidDok", "", 0, 1, 1, 1, ReadOnly},
    {Label, "lblBroj", " broj:", 0, 2},
    {Box, "txtBrojDok", "Vnesi broj na dokument", 0, 3, 1, 2},
    {Box, "txtStavka", "Reden broj na stavkata", 0, 5, 1, 1, ReadOnly},
    {Label, "lblDatum", "datum", 0, 6},
    {Box, "txtDatum", "Vnesi datum", 0, 7},
    {Label, "lblDospeva", "valuta", 0, 8},
    {Box, "txtDospeva", "Vnesi datum na dospevanje", 0, 9},
    {Label, "lblKupuvac", "kupuva~", 1, 0},
    {Box, "txtPartner", "Vnesi sifra na kupuvac", 1, 1},
    {Button, "cmdKup", "...", 1, 2},
    {Button, "cmdPartner", "+", 1, 3, 1, 1, 0, "Pristap do sifrarnikot na delovni partneri"},
    {NameBox, "txtImePartner", "Ime na kupuvacot", 1, 4, 1, 4, ReadOnly},
    {Label, "lblDeviza", "deviza", 1, 8},
    {Box, "txtDeviza", "", 1, 9},
    {Button, "cmdDeviza", "...", 1, 10},
    {Label, "lblZabeleska", "Zabele{ka:", 2, 0},
    {NameBox, "txtZabeleska", "Vnesi zabeleska", 2, 1, 1, 9},
    {Box, "txtVidNalog", "", 2, 10, 1, 1, Hidden},
};

constexpr Control kServiceLine[] = {
    {Label, "lblArtikal", "{ifra", 0, 0},
    {Box, "txtArtikal", "", 0, 1},
    {Label, "lblOpisCap", "opis", 0, 2},
    {NameBox, "txtOpis", "", 0, 3, 1, 5},
    {Label, "lblEdmCap", "edm", 0, 8},
    {NameBox, "txtEdm", "", 0, 9},
    {Label, "lblOpis", " ", 1, 0, 1, 10},
    {Label, "lblKolicina", "koli~ina", 2, 0},
    {Box, "txtKolicina", "", 2, 1},
    {Label, "lblTarifa", "t.", 2, 2},
    {Box, "txtTarifa", "", 2, 3},
    {Label, "lblProcent", "%", 2, 4},
    {Box, "txtProcent", "", 2, 5, 1, 1, ReadOnly},
    {Label, "lblProdazna", "cena + ddv", 2, 6},
    {Box, "txtProdazna", "", 2, 7},
    {Label, "lblIznos", "iznos", 2, 8},
    {Box, "txtIznos", "", 2, 9, 1, 1, ReadOnly},
    {Box, "txtDanok", "", 2, 10, 1, 1, Hidden},
};

constexpr Control kServiceFoot[] = {
    {Button, "cmdZapisi", "zapi{i ja stavkata", 0, 0, 1, 2},
    {Button, "cmdSnimi", "promeni", 0, 2},
    {Button, "cmdBrisi", "izbri{i", 0, 3},
    {Button, "cmdPecati", "dokument", 0, 4},
    {Button, "cmdKontiraj", "avtomat. kontirawe ", 0, 5, 1, 2},
    {Label, "lblVkupno", "za naplata", 0, 7},
    {Box, "txtVkupno", "", 0, 8, 1, 1, ReadOnly},
    {Button, "cmdIzlez", kCaptionIzleziDoc, 0, 9, 1, 2},
};

// The service document's lists answer PovikuvacFaktura 10; its first box is
// the number.
const InvoiceWindowDef kDef{{Caller::Faktura, 10}, "txtBrojDok"};

struct ServiceKindOption {
  const char* name;
  const char* caption;
  const char* letter;
};
constexpr ServiceKindOption kServiceKindOptions[] = {{"optFaktura", "Faktura", "F"},
                                       {"optProFaktura", "Pro-Faktura", "P"},
                                       {"optOdobrenie", "Odobrenie", "O"},
                                       {"optZadolzenie", "Zadol`enie", "Z"},
                                       {"optPonuda", "Izvozna Faktura", "D"}};

}  // namespace

FrmUslugi::FrmUslugi(QWidget* parent) : FrmUslugi(std::make_shared<ServiceRules>(), parent) {}

FrmUslugi::FrmUslugi(std::shared_ptr<ServiceRules> rules, QWidget* parent)
    : InvoiceWindow(kDef, serviceDocumentDef(rules), parent), rules_(std::move(rules)) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  build();
  defineStates();
  wireFocus();
  put("txtVidDok", "F");
  put("txtBrojDok", " ");
  put("txtStavka", "1");
  put("txtDeviza", "MKD");
  put("txtVidNalog", " ");
  for (const char* n : {"txtDatum", "txtDospeva"}) put(n, value::date(firma().RabotenDatum));
  clearForm1();
  showTotals();
  applyState();
  kit::holdsDocColumns(this);
  // The boxes of the service lines hold the widest values of their columns.
  const std::pair<const char*, const char*> columns[] = {
      {"txtBrojDok", "uslBrojDok"}, {"txtZabeleska", "uslZabeleska"}, {"txtDeviza", "uslDeviza"},
      {"txtArtikal", "uslSifra"},   {"txtOpis", "uslOpis"},           {"txtEdm", "uslEdm"},
      {"txtTarifa", "uslTarifa"},   {"txtProcent", "uslProcent"},     {"txtStavka", "uslStavka"},
      {"txtPartner", "uslPartner"}};
  for (const auto& [b, column] : columns) holdsColumn(box(b), "dUslugi", column);
  for (const char* b : {"txtProdazna", "txtIznos", "txtVkupno"})
    holdsColumn(box(b), "dUslugi", "uslCena", value::Format::Amount);
  holdsColumn(box("txtKolicina"), "dUslugi", "uslKolicina", value::Format::Quantity);
  // Another station's change of the invoice shows before the next action.
  changes_ = watchDocument(doc_, [this] { return state_.mode() == ServiceMode::Changing; }, [this] {
    const bool changing = state_.mode() == ServiceMode::Changing;
    state_.openDocument(highestLine(), state_.posted());
    // The line being changed shows as it is stored now, or not at all.
    followPicked(changing);
    showTotals();
    applyState();
  });
  placeCentered(this, 12000, 7500);
  focus::moveFocusLater(box("txtBrojDok"));
}

QString FrmUslugi::kind() const { return txt("txtVidDok"); }

bool FrmUslugi::hasUnsavedEntry() const {
  return state_.lineEntry() && state_.mode() == ServiceMode::Adding && state_.canSaveLine();
}

void FrmUslugi::build() {
  auto* v = new QVBoxLayout(this);
  auto* frame = new QGroupBox(this);
  frame->setObjectName("Frame1");
  auto* fl = new QHBoxLayout(frame);
  for (const ServiceKindOption& o : kServiceKindOptions) {
    auto* r = new QRadioButton(frame);
    r->setObjectName(o.name);
    r->setProperty("kindLetter", QString(o.letter));
    cyr::setCaption(r, o.caption);
    fl->addWidget(r);
    options_.push_back(r);
    connect(r, &QRadioButton::clicked, this, [this, r] { chooseKind(r); });
  }
  options_.front()->setChecked(true);
  chooseKind(options_.front());
  v->addWidget(frame);

  controls::Controls made;
  placeRow(v, kServiceHead, made);
  placeRow(v, kServiceLine, made);

  using T = schema::ColType;
  placeLinesGrid(v, {{"#", "uslStavka"},
       {"{ifra", "uslSifra"},
       {"opis", "uslOpis"},
       {"edm", "uslEdm"},
       {"koli~ina", "uslKolicina", "##,##0.000"},
       {"t.", "uslTarifa"},
       {"%", "uslProcent", "##,##0.00"},
       {"cena + ddv", "uslCena", "##,##0.00"},
       {"iznos", {}, "##,##0.00", T::Money,
        [](const doc::Line& l) {
          return serviceAmount(l.money("uslCena"), l.value("uslKolicina").toDouble()).toDb();
        }}});

  placeRow(v, kServiceFoot, made);
  takeControls(made);

  // Enter moves box to box; the number boxes take digits, a comma as a point.
  digitsThen("txtPartner", box("txtDatum"));
  setKeyRule(box("txtBrojDok"), KeyRule::enterOnly(box("txtPartner")));
  setKeyRule(box("txtDatum"), KeyRule::enterOnly(box("txtDospeva")));
  setKeyRule(box("txtDospeva"), KeyRule::enterOnly(box("txtZabeleska")));
  setKeyRule(box("txtZabeleska"), KeyRule::enterOnly(box("txtArtikal")));
  setKeyRule(box("txtArtikal"), KeyRule::enterOnly(box("txtOpis")));
  setKeyRule(box("txtOpis"), KeyRule::enterOnly(box("txtEdm")));
  setKeyRule(box("txtEdm"), KeyRule::enterOnly(box("txtKolicina")));
  amountThen("txtKolicina", box("txtTarifa"));
  setKeyRule(box("txtTarifa"), KeyRule::enterOnly(box("txtProdazna")));
  // Enter in the price box offers the save-line button, enabled first.
  amountThen("txtProdazna", nullptr);
  connect(box("txtProdazna"), &QLineEdit::returnPressed, this, [this] {
    state_.priceLeft();
    applyState();
    focus::moveFocus(state_.canSaveLine() ? static_cast<QWidget*>(buttons_["cmdZapisi"]) : buttons_["cmdSnimi"]);
  });

  wireLineButtons();
  connect(buttons_["cmdPecati"], &QPushButton::clicked, this, [this] { print(); });
  connect(buttons_["cmdKontiraj"], &QPushButton::clicked, this, [this] { post(); });
  asksList("cmdKup", "frmDelPar1");
  asksList("cmdDeviza", "frmDeviza1");
  asksList("cmdPartner", "frmDelPar");
}

void FrmUslugi::wireFocus() {
  focus::onEnter(box("txtBrojDok"), [this] { enterNumber(); });
  focus::onLeave(box("txtBrojDok"), [this] { leaveNumber(); });
  focus::onEnter(box("txtDatum"), [this] { enterDate(); });
  focus::onLeave(box("txtDatum"), [this] { ProveriDatum(txt("txtDatum"), kMsgBadDate, box("txtPartner")); });
  focus::onLeave(box("txtDospeva"),
                 [this] { ProveriDatum(txt("txtDospeva"), kMsgBadDueDate, box("txtDatum")); });
  focus::onEnter(box("txtZabeleska"), [this] { enterNote(); });
  focus::onEnter(box("txtArtikal"), [this] { enterArticle(); });
  focus::onLeave(box("txtOpis"), [this] { cyr::setCaption(labels_["lblOpis"], txt("txtOpis")); });
  focus::onEnter(box("txtKolicina"), [this] {
    if (state_.mode() == ServiceMode::Adding) put("txtKolicina", QString());
  });
  focus::onLeave(box("txtKolicina"), [this] { leaveQuantity(); });
  focus::onLeave(box("txtTarifa"), [this] { leaveTariff(); });
  focus::onLeave(box("txtProdazna"), [this] { leavePrice(); });
}

void FrmUslugi::defineStates() {
  StateDef d;
  auto when = [&](const char* control, std::function<bool()> on) { enableIf(d, control, std::move(on)); };
  when("txtBrojDok", [this] { return state_.numberOpen(); });
  for (const char* n : {"txtPartner", "txtDatum", "txtDospeva", "txtDeviza", "txtZabeleska", "cmdKup", "cmdDeviza"})
    when(n, [this] { return !state_.headLocked(); });
  when("txtStavka", [] { return false; });
  when("cmdZapisi", [this] { return state_.canSaveLine(); });
  when("cmdSnimi", [this] { return state_.canChange(); });
  when("cmdBrisi", [this] { return state_.canDelete(); });
  when("cmdPecati", [this] { return state_.canPrint(); });
  // The posting button is always there: it refuses what it cannot post.
  when("cmdKontiraj", [] { return true; });
  InvoiceWindow::defineStates(std::move(d));
}

void FrmUslugi::applyState() {
  showState(state_.exitCaption(), state_.mode() == ServiceMode::Changing, state_.nextStavka());
}

void FrmUslugi::chooseKind(QRadioButton* option) {
  for (QRadioButton* r : options_) {
    QFont f = r->font();
    f.setBold(r == option);
    f.setPointSize(r == option ? 14 : 10);
    r->setFont(f);
  }
}

void FrmUslugi::clearForm1() {
  for (const char* n : {"txtArtikal", "txtEdm", "txtProdazna"}) put(n, QString());
  put("txtOpis", firma().ProfilFirma == "ProfilTirvan" ? kTirvanOpis : " ");
  cyr::setCaption(labels_["lblOpis"], " ");
  put("txtTarifa", "1");
  put("txtProcent", "18");
  put("txtKolicina", "1");
  put("txtIznos", value::amount(Money()));
  put("txtDanok", value::price(Money()));
}

void FrmUslugi::showTotals() { put("txtVkupno", value::amount(doc_.total("vkupno"))); }

// ---- head ------------------------------------------------------------------------

void FrmUslugi::enterNumber() {
  for (QRadioButton* r : options_)
    if (r->isChecked()) {
      put("txtVidDok", r->property("kindLetter").toString());
      break;
    }
  const ResultOf<QString> p = proposeServiceNumber(bazaFirma(), kind(), today());
  if (reportResult(p)) put("txtBrojDok", p.value);
}

void FrmUslugi::leaveNumber() {
  const Result read = doc_.load(bazaFirma(), serviceKey(kind(), txt("txtBrojDok")));
  if (!reportResult(read)) return;
  if (!doc_.isStored()) doc_.startNew(serviceKey(kind(), txt("txtBrojDok")));
  qint64 highest = 0;
  bool posted = false;
  if (doc_.lineCount() > 0) {
    // The head from the line of the highest number, first in the model.
    const ServiceHead h = serviceHeadOf(doc_.line(0));
    highest = doc_.lineNumber(0);
    put("txtDatum", value::date(h.datum));
    put("txtDospeva", value::date(h.dospeva));
    put("txtZabeleska", h.zabeleska);
    put("txtDeviza", h.deviza);
    put("txtPartner", QString::number(h.partner));
    kit::showName(box("txtImePartner"), kit::kSqlPartner, QString::number(h.partner));
    const ResultOf<bool> p = isServicePosted(bazaFirma(), kind(), txt("txtBrojDok"));
    reportResult(p);
    posted = p.isOk() && p.value;
  }
  put("txtVidNalog", posted ? serviceJournalKind(kind()) : QString(" "));
  state_.openDocument(highest, posted);
  showTotals();
  applyState();
  if (posted) msgBox(postedMessage(), MsgIcon::Information);
  if (highest > 0) focus::moveFocusLater(box("txtArtikal"));
}

void FrmUslugi::enterDate() {
  if (txt("txtBrojDok").trimmed().isEmpty()) {
    msgBox("Molam vnesete broj na dokument", MsgIcon::Question, "POGRESEN BROJ NA DOKUMENT !!!");
    focus::moveFocus(box("txtBrojDok"));
    return;
  }
  if (txt("txtPartner").trimmed().isEmpty()) put("txtPartner", "0");
  Result read;
  if (const auto name = kit::nameOf(kit::kSqlPartner, txt("txtPartner"), &read)) {
    put("txtImePartner", *name);
  } else if (kit::lookUpFailed(this, kit::RowLookup{.read = read})) {
    // Told once; no list asked for a read that failed.
  } else if (kit::lookUpRow("SELECT 1 FROM dDobkup WHERE dobKluc > ?", -1).found) {
    askList("frmDelPar1");
  }
}

void FrmUslugi::enterNote() {
  if (txt("txtPartner").trimmed().isEmpty()) put("txtPartner", "0");
  if (value::readWhole(txt("txtPartner")).value_or(0) == 0) {
    msgBox("Molam vnesete deloven partner", MsgIcon::Question, "POGRESEN DELOVEN PARTNER !!!");
    focus::moveFocus(box("txtPartner"));
  }
}

// ---- line ------------------------------------------------------------------------

void FrmUslugi::enterArticle() {
  if (state_.enterCode()) clearForm1();
  applyState();
}

void FrmUslugi::leaveQuantity() {
  if (txt("txtKolicina").trimmed().isEmpty()) put("txtKolicina", "1");
  if (!kit::readBoxNumber(box("txtKolicina"))) return;
  lineValid_ = true;
}

void FrmUslugi::leaveTariff() {
  if (txt("txtTarifa").trimmed().isEmpty()) put("txtTarifa", "1");
  const auto t = value::readWhole(txt("txtTarifa"));
  const kit::RowLookup r =
      t ? kit::lookUpRow("SELECT danProcent FROM dDanok WHERE danKluc = ?", *t) : kit::RowLookup{};
  if (kit::lookUpFailed(this, r)) return;
  if (r.found)
    put("txtProcent", value::exact(r.values[0].toDouble(), 2));
  else
    msgBox(kMsgBadTariff, MsgIcon::Information, kTitleBadTariff);
}

std::optional<Money> FrmUslugi::boxPrice() {
  const QString t = txt("txtProdazna").trimmed();
  if (t.isEmpty()) return Money();
  const std::optional<Money> p = Money::parse(t);
  if (!p) {
    msgBox(kit::kMsgNotNumber + t, MsgIcon::Warning);
    return std::nullopt;
  }
  if (*p < Money::fromDenars(1) || *p > Money::fromDenars(kMaxServicePrice)) return Money();
  return p;
}

void FrmUslugi::leavePrice() {
  if (txt("txtKolicina").trimmed().isEmpty()) put("txtKolicina", "1");
  const std::optional<Money> p = boxPrice();
  if (!p) {
    focus::keepFocus(box("txtProdazna"));
    return;
  }
  put("txtProdazna", value::exact(*p, 2));
  if (p->isZero() && lineValid_) {
    msgBox("Molam vnesete PRODAZNA CENA !!!", MsgIcon::Question);
    lineValid_ = false;
  }
  if (const auto q = value::readNumber(txt("txtKolicina"))) put("txtIznos", value::amount(serviceAmount(*p, *q)));
  state_.priceLeft();
  applyState();
  if (state_.mode() == ServiceMode::Adding) focus::moveFocusLater(buttons_["cmdZapisi"]);
}

ServiceHead FrmUslugi::headFromBoxes() const {
  ServiceHead h;
  h.vid = kind();
  h.broj = txt("txtBrojDok");
  h.datum = value::readDate(txt("txtDatum"));
  h.dospeva = value::readDate(txt("txtDospeva"));
  h.partner = value::readWhole(txt("txtPartner")).value_or(0);
  h.zabeleska = txt("txtZabeleska");
  h.deviza = txt("txtDeviza").trimmed().isEmpty() ? QString("MKD") : txt("txtDeviza");
  return h;
}

// The line of the boxes; nullopt (after the message) when a box holds no number.
std::optional<ServiceLine> FrmUslugi::lineFromBoxes() {
  ServiceLine l;
  const auto q = kit::readBoxNumber(box("txtKolicina"));
  if (!q) return std::nullopt;
  const auto t = value::readWhole(txt("txtTarifa").trimmed().isEmpty() ? "1" : txt("txtTarifa"));
  if (!t) {
    msgBox(kMsgBadTariff, MsgIcon::Information, kTitleBadTariff);
    focus::moveFocus(box("txtTarifa"));
    return std::nullopt;
  }
  const auto r = value::readNumber(txt("txtProcent"));
  const std::optional<Money> p = boxPrice();
  if (!p) {
    focus::moveFocus(box("txtProdazna"));
    return std::nullopt;
  }
  l.sifra = txt("txtArtikal");
  l.opis = txt("txtOpis");
  l.edm = txt("txtEdm");
  l.kolicina = txt("txtKolicina").trimmed().isEmpty() ? 1 : *q;
  l.cena = *p;
  l.tarifa = *t;
  l.procent = r.value_or(0);
  return l;
}

// ---- buttons --------------------------------------------------------------------------

void FrmUslugi::saveLine() {
  startLineChecks();
  if (txt("txtBrojDok").trimmed().isEmpty()) failLine(kMsgNoNumber, kTitleNoNumber);
  if (txt("txtPartner").trimmed().isEmpty()) failLine(kMsgNoBuyer, kTitleNoBuyer);
  if (lineFailed()) {
    state_.saveFailed();
    applyState();
    focus::moveFocus(box("txtBrojDok"));
    return;
  }
  if (state_.mode() != ServiceMode::Adding || state_.posted()) return;
  const std::optional<ServiceLine> in = lineFromBoxes();
  if (!in) return;
  put("txtIznos", value::amount(serviceAmount(in->cena, in->kolicina)));
  put("txtDanok", value::price(serviceVat(in->cena, in->procent)));
  doc_.addLine(serviceDocLine(headFromBoxes(), *in));
  const Result r = saveDocument();
  if (!reportResult(r)) {
    // Nothing written (the server out of reach): the line stays as typed,
    // and the same save is offered again for when the server is back.
    if (!r.isRefused()) return;
    if (r.refusedBecause(ServiceRefusal::NumberTaken)) {
      // Another station took the number: the next free one, as a new document.
      put("txtBrojDok", rules_->nextNumber);
      doc_.startNew(serviceKey(kind(), rules_->nextNumber));
      state_.openDocument(0, false);
    } else if (r.refusedBecause(doc::DocRefusal::DocumentChanged)) {
      leaveNumber();
    }
    state_.saveFailed();
    showTotals();
    applyState();
    return;
  }
  state_.lineSaved(doc_.proposedLineNumber() - 1);
  showTotals();
  applyState();
  focus::moveFocus(box("txtArtikal"));
  enterArticle();
}

bool FrmUslugi::mayPick() { return state_.pick(); }

void FrmUslugi::showPicked(int line) {
  const ServiceLine l = serviceLineOf(doc_.line(line));
  pickedStavka_ = l.stavka;
  put("txtStavka", QString::number(l.stavka));
  put("txtArtikal", l.sifra);
  put("txtOpis", l.opis);
  cyr::setCaption(labels_["lblOpis"], l.opis);
  put("txtEdm", l.edm);
  put("txtKolicina", value::exact(l.kolicina, 3));
  put("txtProdazna", value::exact(l.cena, 2));
  put("txtDanok", value::price(serviceVat(l.cena, l.procent)));
  put("txtTarifa", QString::number(l.tarifa));
  put("txtProcent", value::exact(l.procent, 2));
  put("txtIznos", value::amount(serviceAmount(l.cena, l.kolicina)));
}

void FrmUslugi::changeLine() {
  if (!state_.canChange()) return;
  const int i = doc_.findLine(pickedStavka_);
  if (i < 0) return;
  std::optional<ServiceLine> in = lineFromBoxes();
  if (!in) return;
  in->stavka = pickedStavka_;
  doc_.setLine(i, serviceDocLine(headFromBoxes(), *in));
  if (!reportResult(saveDocument())) return;
  state_.changed();
  showTotals();
  applyState();
  focus::moveFocus(box("txtArtikal"));
  enterArticle();
}

bool FrmUslugi::mayDelete() { return state_.canDelete(); }

void FrmUslugi::lineDeleted() { state_.deleted(highestLine()); }

void FrmUslugi::toNextLine() {
  focus::moveFocus(box("txtArtikal"));
  enterArticle();
}

void FrmUslugi::exitPressed() {
  if (closedOnExit(state_.exitCaption())) return;
  // Finishing: the lines are stored already; the next document starts from
  // the defaults, the currency kept.
  state_.finished();
  doc_.clear();
  for (const char* n : {"txtPartner", "txtImePartner"}) put(n, QString());
  put("txtBrojDok", " ");
  put("txtZabeleska", " ");
  put("txtVidNalog", " ");
  for (const char* n : {"txtDatum", "txtDospeva"}) put(n, value::date(firma().RabotenDatum));
  clearForm1();
  showTotals();
  applyState();
  focus::moveFocus(options_.front());
}

void FrmUslugi::print() {
  const ResultOf<report::Params> naslov = serviceNaslov(bazaFirma(), kind(), txt("txtBrojDok"));
  if (!reportResult(naslov)) return;
  report::Launch l = report::Launch::forSession(serviceTemplate(firma().ProfilFirma));
  l.dataFiles = {report::companyData(), report::companyData(), report::parameterData(), {}, {}, {}, {}};
  l.naslov = naslov.value;
  l.sortFields[0] = kServiceDocSort;
  l.formula = serviceDocFormula(kind());
  report::showReport(l, this);
}

void FrmUslugi::takeRules() {
  rules_->rights = firma().DozvoliKorisnik;
  rules_->today = today();
}

void registerServiceWindows() {
  registerWindow(FrmUslugi::kName, [] { return new FrmUslugi; });
  registerWindow(FrmUslugiPregl::kName, [] { return new FrmUslugiPregl; });
}

// ---- posting ------------------------------------------------------------------------

void FrmUslugi::post() {
  put("txtVidNalog", posting::serviceJournalKind(kind()));
  posting::ServiceHead h;
  h.vidDok = kind();
  h.brojDok = txt("txtBrojDok");
  h.datum = value::readDate(txt("txtDatum"));
  h.dospeva = value::readDate(txt("txtDospeva"));
  h.partner = value::readWhole(txt("txtPartner")).value_or(0);
  h.imePartner = txt("txtImePartner");
  h.deviza = txt("txtDeviza").trimmed().isEmpty() ? QString("MKD") : txt("txtDeviza").trimmed();
  if (!posting::kontirajUslugi(bazaFirma(), firma().DozvoliKorisnik, h)) return;
  // Posted: the document is shown as posted from now on.
  state_.openDocument(highestLine(), true);
  applyState();
}

}  // namespace dx::materials
