#include "materials/ui/frmfaktmat.h"

#include "materials/core/posting_note.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <cmath>

#include "access/core/locks.h"
#include "common/core/captions.h"
#include "common/core/clock.h"
#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/doc/lines_model.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/date_check.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/doc/lines_grid.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/windows.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/window_states_ui.h"
#include "finance/cards/core/card_opener.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/doc_head.h"
#include "materials/ui/grid_model.h"

namespace dx::materials {

namespace {

using kit::lookUpRow;
using kit::RowLookup;

// The invoice's lists answer PovikuvacFaktura 1.
const InvoiceWindowDef kDef{{Caller::Faktura, 1}};

}  // namespace

FrmFaktMat::FrmFaktMat(QWidget* parent)
    : FrmFaktMat(invoiceRules(firma().DozvoliKorisnik, firma().ProfilFirma, today()), parent) {}

FrmFaktMat::FrmFaktMat(std::shared_ptr<ReceiptRules> rules, QWidget* parent)
    : InvoiceWindow(kDef, invoiceDocumentDef(rules), parent), rules_(std::move(rules)) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  build();
  defineStates();
  wireFocus();
  // Opening: store 1, kind 41, a blank number, business unit 0, the dates
  // the work date, an empty grid.
  put("txtSifMag", "1");
  put("txtVidDok", "41");
  put("txtBrojDok", " ");
  put("txtStavka", "1");
  put("txtPatnik", "0");
  for (const char* n : {"txtDatum", "txtDospeva", "txtOrgDatum"}) put(n, value::date(firma().RabotenDatum));
  put("txtOrgDokum", " ");
  clearForm1();
  for (const char* n : {"txtDanok", "txtRabatIzn"}) put(n, value::price(Money()));
  put("txtProcent", value::exact(0.0, 2));
  showStock();
  showTotals();
  applyState();
  kit::holdsDocColumns(this);
  // Another station's change of the document shows before the next action.
  changes_ = watchDocument(doc_, [this] { return state_.mode() == InvoiceMode::Changing; }, [this] { showChanged(); });
  placeCentered(this, 12075, 7605);
}

FrmFaktMat::~FrmFaktMat() {
  if (firma().caller(Caller::Faktura) != 0 && firma().caller(Caller::Faktura) != 150) firma().caller(Caller::Faktura) = 0;
}

DocKey FrmFaktMat::key() const {
  return {int(value::readWhole(txt("txtSifMag")).value_or(0)),
          int(value::readWhole(txt("txtVidDok")).value_or(0)), txt("txtBrojDok")};
}

InvoiceTotals FrmFaktMat::totals() const {
  InvoiceTotals t;
  t.bezDdv = doc_.total("bezDdv");
  t.ddv = doc_.total("ddv");
  t.zaNaplata = t.bezDdv + t.ddv;
  return t;
}

bool FrmFaktMat::hasUnsavedEntry() const {
  return state_.lineEntry() && state_.mode() == InvoiceMode::Adding && article_.has_value() &&
         !convertedText_.isEmpty();
}

namespace {

using controls::Control;
using enum controls::Kind;
using controls::Hidden;
using controls::ReadOnly;
using controls::Disabled;

// The head: store, kind, number, dates, buyer, note.
constexpr Control kInvoiceHead[] = {
    {Label, "lblMagacin", "magacin:", 0, 0},
    {Box, "txtSifMag", "Vnesi broj na magacin", 0, 1},
    {Button, "cmdMagac", "...", 0, 2},
    {Button, "cmdDelobj", "+", 0, 3, 1, 1, 0, "Pristap do sifrarnikot na magacini"},
    {NameBox, "txtImeMag", "Ime na magacinot", 0, 4, 1, 3, ReadOnly},
    {Label, "lblVidDok", "vid dok.", 0, 7},
    {Box, "txtVidDok", "Vnesi vid na dokument", 0, 8},
    {Button, "cmdDokum", "...", 0, 9},
    {Button, "cmdVidDok", "+", 0, 10, 1, 1, 0, "Pristap do sifrarnikot na vidovi dokumenti"},
    {NameBox, "txtImeDok", "Ime na vidot na dokument", 0, 11, 1, 2, ReadOnly},
    {Box, "txtVidNalog", "", 0, 13, 1, 1, ReadOnly},
    {Label, "lblBroj", "broj:", 1, 0},
    {Box, "txtBrojDok", "Vnesi broj na dokument", 1, 1, 1, 2},
    {Box, "txtStavka", "Reden broj na stavkata", 1, 3, 1, 1, ReadOnly},
    {Label, "lblDatum", "datum", 1, 4},
    {Box, "txtDatum", "Vnesi datum na izdavanje", 1, 5},
    {Label, "lblDospeva", "valuta", 1, 6},
    {Box, "txtDospeva", "Vnesi datum na dospevanje", 1, 7, 1, 2},
    {Check, "chkOdjavi", "Odjavnica", 1, 9, 1, 2},
    {Label, "lblKupuvac", "kupuva~", 2, 0},
    {Box, "txtPartner", "Vnesi sifra na kupuvac", 2, 1},
    {Button, "cmdKup", "...", 2, 2},
    {Button, "cmdPartner", "+", 2, 3, 1, 1, 0, "Pristao do sifrarnikot na delovni partneri"},
    {NameBox, "txtImePartner", "Ime na kupuvacot", 2, 4, 1, 3, ReadOnly},
    {Box, "txtPatnik", "", 2, 7, 1, 1, ReadOnly | Disabled},
    {Label, "lblPatnik", " ", 2, 8, 1, 3},
    {Label, "lblNapomena", "napomena:", 3, 0},
    {NameBox, "txtZabeleska", "Vnesi zabeleska / komentar", 3, 1, 1, 6},
    {Box, "txtOrgDokum", "", 3, 7, 1, 2},
    {Box, "txtOrgDatum", "", 3, 9, 1, 2},
    {Label, "lblRabatProc", "rabat%", 3, 11},
    {Box, "txtRabatProc", "", 3, 12},
};

// The line being typed; its last row (tariff, rate, VAT per unit, profit
// centre, the buyer's posting partner) is kept hidden.
constexpr Control kInvoiceLine[] = {
    {Label, "lblArtikal", "artikal", 0, 0},
    {Box, "txtArtikal", "", 0, 1},
    {Button, "cmdArtikal", "...", 0, 2},
    {NameBox, "txtImeArtikal", "", 0, 3, 1, 3, ReadOnly},
    {Label, "lblImeArt", " ", 0, 6, 1, 2},
    {Label, "lblEdm", "edm", 0, 8},
    {NameBox, "txtEdm", "", 0, 9, 1, 1, ReadOnly},
    {Box, "txtGrupa", "", 0, 10, 1, 1, ReadOnly},
    {Label, "lblPaketi", "paketi", 1, 0},
    {Box, "txtPaketi", "", 1, 1},
    {Label, "lblKolicina", "koli~ina", 1, 2},
    {Box, "txtKolicina", "", 1, 3},
    {Label, "lblProdazna", "prod.cena", 1, 4},
    {Box, "txtProdazna", "", 1, 5},
    {Label, "lblRabatIzn", "rabat", 1, 6},
    {Box, "txtRabatIzn", "", 1, 7, 1, 1, ReadOnly},
    // The amount, the purchase price and the stock under the quantity and
    // the price, so that the line keeps within a laptop's screen.
    {Label, "lblIznos", "iznos", 2, 2},
    {Box, "txtIznos", "", 2, 3, 1, 1, ReadOnly},
    {Label, "lblFaktCena", "nab.cena", 2, 4},
    {Box, "txtFaktCena", "", 2, 5, 1, 1, ReadOnly},
    {Label, "lblZalihaCap", "zaliha", 2, 6},
    {Label, "lblZaliha", " ", 2, 7, 1, 3},
    {Label, "lblDdv", "ddv", 3, 0, 1, 1, Hidden},
    {Box, "txtTarifa", "", 3, 1, 1, 1, Hidden},
    {Box, "txtProcent", "", 3, 2, 1, 1, Hidden},
    {Box, "txtDanok", "", 3, 3, 1, 1, Hidden},
    {Box, "txtProfCentar", "", 3, 4, 1, 1, Hidden},
    {Box, "txtKontPartner", "", 3, 5, 1, 1, Hidden},
};

// Under the lines: the totals, the buyer's cards, the work on the document.
constexpr Control kInvoiceFoot[] = {
    {Label, "lblVkupno", "vk.bez ddv", 0, 0},
    {Box, "txtVkupno", "Vkupen iznos", 0, 1, 1, 2, ReadOnly},
    {Label, "lblVkDDV", "vkupen ddv", 0, 3},
    {Box, "txtVkDDV", "", 0, 4, 1, 2, ReadOnly},
    {Label, "lblZaNaplata", "za naplata", 0, 6},
    {Box, "txtZaNaplata", "", 0, 7, 1, 2, ReadOnly},
    {Button, "cmdIos", "ios", 0, 9},
    {Button, "cmdKartica", "fin. kart.", 0, 10},
    {Button, "cmdKartProdazna", "kartica", 0, 11},
    {Button, "cmdZapisi", "zapi{i ja stavkata", 1, 0, 1, 2},
    {Button, "cmdSnimi", "promeni", 1, 2, 1, 2, 0, "Promena na stavka vo tekovnata faktura"},
    {Button, "cmdBrisi", "izbri{i", 1, 4, 1, 1, 0, "Brisenje na stavka vo tekovnata faktura"},
    {Button, "cmdPregled", "pregled ", 1, 5, 1, 1, 0, "Pregled na dosega vneseni dokumenti"},
    {Button, "cmdPecati", "faktura", 1, 6},
    {Button, "cmdIspratnica", "  isprat- nica", 1, 7},
    {Button, "cmdKontiraj", "kontiraj", 1, 8},
    {Button, "cmdOdjavi", "odjavi", 1, 9},
    {Button, "cmdIzlez", kCaptionIzleziDoc, 1, 11, 1, 3, 0, "Prestanok so vnes / Izlez od programot"},
};

}  // namespace

void FrmFaktMat::build() {
  // The head, the line and the foot each in a grid of its own, so that a
  // wide box of one does not widen the columns of the others.
  auto* v = new QVBoxLayout(this);
  controls::Controls made;
  QGridLayout* g = placeRow(v, kInvoiceHead, made);
  chkOdjavi_ = made.check("chkOdjavi");
  // The stock shown: up to the document's date, or all of it.
  const StockDateFrame stock = stockDateFrame(this, "fraZaliha");
  optDatum_ = stock.upToDate;
  optDenes_ = stock.unlimited;
  g->addWidget(stock.frame, 1, 11, 2, 3);
  placeRow(v, kInvoiceLine, made);
  using T = schema::ColType;
  placeLinesGrid(v, {{"   #", "matStavka"},
       {" {ifra", "matArtikal", {}, {}, {}, 0, value::Format::Default, true},
       {"  artikal", {}, {}, T::Text, [this](const doc::Line& l) { return QVariant(articleNames_.name(l.value("matArtikal").toString())); }},
       {" paketi", "matPaketi", {}, {}, {}, 0, value::Format::Whole},
       {" edm", "matEdm"},
       {"   koli~ina", "matKolicina", "##,##0.000"},
       {"rabat%", "matRabatProc", "##,##0.00"},
       {"    prod.cena", "matProdazna", "##,##0.0000"},
       {"   proda`en iznos", {}, "##,##0.00", T::Money,
        [](const doc::Line& l) {
          return l.money("matProdazna").times(l.value("matKolicina").toDouble()).toDb();
        }}});
  placeRow(v, kInvoiceFoot, made);
  takeControls(made);

  // Key rules and the order of Enter: store, kind, number, date, due date,
  // buyer, note, article, packages, quantity, discount, price.
  wireKeyKeys();
  digitsThen("txtPartner", box("txtZabeleska"));
  setKeyRule(box("txtBrojDok"), KeyRule::enterOnly(box("txtDatum")));
  setKeyRule(box("txtDatum"), KeyRule::enterOnly(box("txtDospeva")));
  setKeyRule(box("txtDospeva"), KeyRule::enterOnly(box("txtPartner")));
  setKeyRule(box("txtZabeleska"), KeyRule::enterOnly(box("txtArtikal")));
  setKeyRule(box("txtArtikal"), KeyRule::enterOnly(box("txtPaketi")));
  amountThen("txtPaketi", box("txtKolicina"), nullptr);
  amountThen("txtKolicina", box("txtRabatProc"));
  amountThen("txtRabatProc", box("txtProdazna"), nullptr);
  amountThen("txtProdazna", buttons_["cmdZapisi"]);

  wireLineButtons();
  connect(buttons_["cmdPecati"], &QPushButton::clicked, this, [this] { print(1); });
  connect(buttons_["cmdIspratnica"], &QPushButton::clicked, this, [this] { print(2); });
  connect(buttons_["cmdOdjavi"], &QPushButton::clicked, this, [this] { signOff(); });
  connect(buttons_["cmdKontiraj"], &QPushButton::clicked, this,
          [] { showPostingNote(); });
  // The buyer's open items and cards belong to later areas: their buttons
  // stay off until those windows are built.
  opensWindow(buttons_["cmdIos"], "frmIOS");
  opensWindow(buttons_["cmdKartica"], "frmFinKartica");
  opensWindow(buttons_["cmdKartProdazna"], "frmKartProdMat");
  connect(buttons_["cmdIos"], &QPushButton::clicked, this, [this] {
    // The buyer's open items on the customer account.
    cards::CardRequest r{cards::Road::Faktura};
    r.partner = value::readWhole(txt("txtPartner").trimmed()).value_or(0);
    r.opener = this;
    cards::postRequest("frmIOS", r);
    showWindow("frmIOS");
  });
  connect(buttons_["cmdKartica"], &QPushButton::clicked, this, [this] {
    // The buyer's card on the customer account; a card already open only
    // comes to the front.
    if (!findWindow("frmFinKartica")) {
      cards::CardRequest r{cards::Road::Faktura};
      r.partner = value::readWhole(txt("txtPartner").trimmed()).value_or(0);
      r.opener = this;
      cards::postRequest("frmFinKartica", r);
    }
    showWindow("frmFinKartica");
  });
  connect(buttons_["cmdKartProdazna"], &QPushButton::clicked, this,
          [this] { openBuyerWindow("frmKartProdMat", 150); });
  connect(buttons_["cmdPregled"], &QPushButton::clicked, this, [] { showReview("frmFaktPreglMat"); });
  asksList("cmdMagac", "frmDelobj1");
  asksList("cmdDokum", "frmViddok1");
  asksList("cmdKup", "frmDelPar1");
  asksList("cmdArtikal", "frmArtikal1");
  for (auto [button, window] : {std::pair{"cmdDelobj", "frmDelobj"}, std::pair{"cmdVidDok", "frmViddok"},
                                std::pair{"cmdPartner", "frmDelPar"}})
    connect(buttons_[button], &QPushButton::clicked, this, [w = window] { showWindow(w); });
}

void FrmFaktMat::wireFocus() {
  focus::onEnter(box("txtVidDok"), [this] { lookUpStore(); });
  focus::onEnter(box("txtBrojDok"), [this] { enterNumber(); });
  focus::onLeave(box("txtBrojDok"), [this] { leaveNumber(); });
  focus::onEnter(box("txtDatum"), [this] { checkKey(); });
  focus::onLeave(box("txtDatum"), [this] { leaveDate(); });
  focus::onLeave(box("txtDospeva"),
                 [this] { ProveriDatum(txt("txtDospeva"), "Pogresen datum na dospevanje: ", box("txtDospeva")); });
  focus::onEnter(box("txtPartner"), [this] { enterBuyer(); });
  focus::onEnter(box("txtZabeleska"), [this] { lookUpBuyer(); });
  focus::onEnter(box("txtArtikal"), [this] { enterArticle(); });
  articleZeroWhenLeftEmpty();
  focus::onEnter(box("txtPaketi"), [this] {
    if (value::readNumber(txt("txtPaketi")).value_or(-1) == 0) put("txtPaketi", QString());
    lookUpArticle(true);
  });
  focus::onLeave(box("txtPaketi"), [this] {
    if (txt("txtPaketi").trimmed().isEmpty()) put("txtPaketi", "0");
    number(box("txtPaketi"));
  });
  focus::onEnter(box("txtEdm"), [this] { articleNamed(); });
  focus::onEnter(box("txtKolicina"), [this] { enterQuantity(); });
  // A number left shows in its format.
  focus::onLeave(box("txtKolicina"), [this] {
    if (txt("txtKolicina").trimmed().isEmpty()) put("txtKolicina", "0");
    if (const auto q = number(box("txtKolicina"))) put("txtKolicina", value::exact(*q, 3));
  });
  focus::onEnter(box("txtRabatProc"), [this] {
    if (value::readNumber(txt("txtRabatProc")).value_or(-1) == 0) put("txtRabatProc", QString());
  });
  focus::onLeave(box("txtRabatProc"), [this] {
    if (txt("txtRabatProc").trimmed().isEmpty()) put("txtRabatProc", "0");
    if (const auto d = number(box("txtRabatProc"))) put("txtRabatProc", value::exact(*d, 2));
  });
  focus::onEnter(box("txtProdazna"), [this] { enterPrice(); });
  focus::onLeave(box("txtProdazna"), [this] { leavePrice(); });
}

std::optional<double> FrmFaktMat::number(QLineEdit* b) { return kit::readBoxNumber(b); }

void FrmFaktMat::defineStates() {
  StateDef d;
  auto when = [&](const char* control, std::function<bool()> on) { enableIf(d, control, std::move(on)); };
  for (const char* n : {"txtSifMag", "txtVidDok", "txtBrojDok", "txtPartner", "txtDatum", "txtDospeva", "cmdMagac",
                        "cmdDokum", "cmdKup"})
    when(n, [this] { return !state_.headLocked(); });
  when("cmdZapisi", [this] { return state_.canSaveLine(); });
  when("cmdSnimi", [this] { return state_.canChange(); });
  when("cmdBrisi", [this] { return state_.canDelete(); });
  when("cmdPecati", [this] { return state_.canPrint(); });
  when("cmdIspratnica", [this] { return state_.canPrint(); });
  when("cmdKontiraj", [this] { return state_.canPost(); });
  when("cmdOdjavi", [this] { return state_.canSignOff(); });
  when("cmdIos", [this] { return state_.canOpenBuyer(); });
  when("cmdKartica", [this] { return state_.canOpenBuyer(); });
  InvoiceWindow::defineStates(std::move(d));
}

void FrmFaktMat::applyState() {
  showState(state_.exitCaption(), state_.mode() == InvoiceMode::Changing, state_.nextStavka());
}

void FrmFaktMat::clearForm1() {
  put("txtEdm", QString());
  put("txtKolicina", value::exact(0.0, 3));
  put("txtProdazna", value::price(Money()));
  put("txtIznos", value::amount(Money()));
  convertedText_.clear();
  typedPrice_ = Money();
}

// The stock of the line's article as read last, and its average purchase
// price.
void FrmFaktMat::showStock() {
  cyr::setCaption(labels_["lblZaliha"], value::quantity(stock_.kolicina));
  put("txtFaktCena", value::price(stock_.cena));
}

void FrmFaktMat::showTotals() {
  const InvoiceTotals t = totals();
  put("txtVkupno", value::amount(t.bezDdv));
  put("txtVkDDV", value::amount(t.ddv));
  put("txtZaNaplata", value::amount(t.zaNaplata));
}

// ---- head ------------------------------------------------------------------------

void FrmFaktMat::lookUpStore() {
  state_.setBuyerFound(false);
  head::lookUpStore(this, box("txtSifMag"), box("txtImeMag"), "0", def_.ask);
  applyState();
}

void FrmFaktMat::enterNumber() {
  state_.enterNumber();
  put("txtImeDok", QString());
  if (txt("txtVidDok").trimmed().isEmpty()) put("txtVidDok", "0");
  const auto kind = value::readWhole(txt("txtVidDok"));
  const auto store = value::readWhole(txt("txtSifMag"));
  head::lookUpKind(this, kind, box("txtImeDok"), box("txtVidNalog"), def_.ask);
  const ResultOf<QString> p = proposeInvoiceNumber(bazaFirma(), int(kind.value_or(0)), today(), firma().ProfilFirma);
  if (reportResult(p)) put("txtBrojDok", p.value);
  applyState();
}

void FrmFaktMat::leaveNumber() {
  DocKey k = key();
  Result read = doc_.load(bazaFirma(), {{"matMagacin", k.magacin}, {"matVidDok", k.vid}, {"matBrojDok", k.broj}});
  if (!reportResult(read)) return;
  if (doc_.lineCount() == 0) {
    // A kind's numbers run over every store: a number another store's
    // invoice carries gives way to the next one of the kind.
    if (giveWayToNextOfKind(
            k, [&] { return proposeInvoiceNumber(bazaFirma(), k.vid, today(), firma().ProfilFirma); })) {
      k = key();
      read = doc_.load(bazaFirma(), {{"matMagacin", k.magacin}, {"matVidDok", k.vid}, {"matBrojDok", k.broj}});
      if (!reportResult(read)) return;
    }
  }
  showDocument(true);
}

void FrmFaktMat::showChanged() {
  // A line being changed shows as it is stored now, or not at all when it
  // is gone; a change typed into it is not written, and the status line
  // says so.
  const bool changing = state_.mode() == InvoiceMode::Changing;
  if (changing && lineBoxTexts() != pickedBoxes_) changes_->setAside();
  // Deleted meanwhile: the head opens again, as after a refused save.
  if (doc_.lineCount() == 0) {
    state_.deleted(0);
    if (changing) clearLineShown();
    showTotals();
    applyState();
    return;
  }
  showDocument(false);
  if (changing) {
    const int i = doc_.findLine(pickedStavka_);
    if (i >= 0 && state_.pick()) {
      showPicked(i);
      linePicked(pickedStavka_);
    } else {
      pickedStavka_ = 0;
      clearLineShown();
    }
    applyState();
  }
  // The stock of the line being typed, as it stands after the change.
  if (article_) {
    const DocKey k = key();
    const auto sp = nabavnaCena(bazaFirma(), k.magacin, article_->kluc, value::readDate(txt("txtDatum")),
                                AverageRule::invoice(optDatum_->isChecked()), {k.vid, article_->grupa});
    if (sp) stock_ = sp.value;
    showStock();
  }
}

void FrmFaktMat::showDocument(bool toArticle) {
  const DocKey k = key();
  // The grid's names of the articles, read with the document: a grid drawn
  // again later reads nothing (and shows them while the server is away).
  showArticleNames(doc_, "matArtikal");
  int highest = 0;
  if (doc_.lineCount() > 0) {
    const MaterLine top = fromDocLine(doc_, 0);
    highest = top.matStavka;
    put("txtDatum", value::date(top.matDatum));
    put("txtDospeva", value::date(top.matDospeva));
    put("txtZabeleska", top.matZabeleska);
    put("txtOrgDokum", top.matOrgDokum);
    put("txtOrgDatum", value::date(top.matOrgDatum));
    put("txtPartner", QString::number(top.matPartner));
    put("txtPatnik", QString::number(top.matPatnik));
    const RowLookup p = lookUpRow("SELECT dobIme1, dobRabat FROM dDobkup WHERE dobKluc = ?", top.matPartner);
    if (!p.failed()) put("txtImePartner", p.found ? p.values[0].toString() : QString());
    if (p.found) put("txtRabatProc", value::exact(p.values[1].toDouble(), 2));
    if (toArticle) focus::moveFocus(box("txtArtikal"));
  }
  showTotals();
  const ResultOf<bool> posted = isPosted(bazaFirma(), k.broj, txt("txtVidNalog"), k.vid, firma().ProfilFirma);
  reportResult(posted);
  state_.openDocument(highest, posted.isOk() && posted.value);
  applyState();
  if (state_.posted()) msgBox(postedMessage(), MsgIcon::Information);
}

void FrmFaktMat::checkKey() {
  keyBoxesComplete({head::NumberMissing::Blank, head::KeyReport::LastHolds});
}

void FrmFaktMat::enterBuyer() {
  if (txt("txtDatum").trimmed().isEmpty()) {
    focus::moveFocus(box("txtDatum"));
    return;
  }
  if (key().vid == kKindShopBills) put("txtPartner", "11");
}

void FrmFaktMat::lookUpBuyer() {
  if (head::lookUpPartner(this, box("txtPartner"), box("txtImePartner"), def_.ask, box("txtRabatProc")))
    state_.setBuyerFound(true);
  applyState();
}

// ---- line ------------------------------------------------------------------------

void FrmFaktMat::enterArticle() {
  if (state_.enterArticle(chkOdjavi_->isChecked())) clearForm1();
  applyState();
}

// The article of the box, its tariff's rate, the stock and average price,
// the default price.  `withList`: an unknown code opens the article list.
bool FrmFaktMat::lookUpArticle(bool withList) {
  articleBlankToZero();
  put("txtArtikal", txt("txtArtikal").toUpper());
  const ResultOf<InvoiceArticle> a = readInvoiceArticle(bazaFirma(), txt("txtArtikal"));
  article_.reset();
  if (a.refusedBecause(ArticleRefusal::NotFound)) {
    if (withList) askList("frmArtikal1");
    return false;
  }
  if (!reportResult(a)) {
    focus::moveFocus(box("txtArtikal"));
    return false;
  }
  article_ = a.value;
  put("txtImeArtikal", a.value.opis);
  labels_["lblImeArt"]->setText(a.value.opis1.isEmpty() ? QString(" ") : a.value.opis1);
  put("txtEdm", a.value.edm);
  put("txtGrupa", QString::number(a.value.grupa));
  put("txtTarifa", QString::number(a.value.tarifa));
  put("txtProcent", value::exact(a.value.procent, 2));
  const DocKey k = key();
  const auto sp = nabavnaCena(bazaFirma(), k.magacin, a.value.kluc, value::readDate(txt("txtDatum")),
                              AverageRule::invoice(optDatum_->isChecked()), {k.vid, a.value.grupa});
  if (reportResult(sp)) stock_ = sp.value;
  showStock();
  typedPrice_ = defaultSalePrice(a.value, k.vid, k.magacin);
  put("txtProdazna", value::price(typedPrice_));
  convertedText_.clear();
  put("txtRabatIzn", value::price(Money()));
  return true;
}

void FrmFaktMat::enterQuantity() {
  if (!article_) return;
  const double paketi = value::readNumber(txt("txtPaketi")).value_or(0);
  const double q = quantityFromPackages(paketi, article_->parcinja);
  if (q == 0)
    put("txtKolicina", QString());
  else
    put("txtKolicina", value::exact(q, 3));
}

void FrmFaktMat::enterPrice() {
  if (txt("txtKolicina").trimmed().isEmpty()) put("txtKolicina", "0");
  lineValid_ = true;
  const auto q = value::readNumber(txt("txtKolicina"));
  if (!q) return;  // the quantity box reports it
  if (!value::isQuantity(*q)) {
    msgBox("Molam vnesete kolicina", MsgIcon::Information, "Pogresna kolicina !!!");
    lineValid_ = false;
    focus::moveFocus(box("txtKolicina"));
    return;
  }
  const StockTest t{key().vid, chkOdjavi_->isChecked(), state_.mode() == InvoiceMode::Changing};
  if (exceedsStock(t, *q, stock_.kolicina)) {
    msgBox("Na zaliha imate samo: " + stockNumber(stock_.kolicina), MsgIcon::Critical,
           "Ne e dozvoleno da odite vo minus so kolicinata !!!");
    lineValid_ = false;
    focus::moveFocus(box("txtKolicina"));
    return;
  }
  if (value::readNumber(txt("txtProdazna")).value_or(-1) == 0) put("txtProdazna", QString());
}

// The sale arithmetic on leaving the price box.  The price converted is the
// one typed, VAT included: a box left again without a new price keeps the
// typed price, so the net price is never converted a second time.
void FrmFaktMat::leavePrice() {
  if (txt("txtKolicina").trimmed().isEmpty()) put("txtKolicina", "0");
  const auto q = value::readNumber(txt("txtKolicina"));
  if (!q) return;
  if (*q == 0) {
    msgBox("Molam vnesete KOLICINA !!!", MsgIcon::Question);
    lineValid_ = false;
    focus::moveFocus(box("txtKolicina"));
    return;
  }
  if (txt("txtProdazna").trimmed().isEmpty()) put("txtProdazna", "0");
  const QString text = txt("txtProdazna").trimmed();
  if (convertedText_.isEmpty() || text != convertedText_) {
    const std::optional<Money> p = Money::parse(text);
    if (!p) {
      msgBox(kMsgNotNumber + text, MsgIcon::Warning);
      lineValid_ = false;
      focus::keepFocus(box("txtProdazna"));
      return;
    }
    typedPrice_ = *p;
  }
  const auto d = value::readNumber(txt("txtRabatProc").trimmed().isEmpty() ? "0" : txt("txtRabatProc"));
  const SaleAmounts a =
      computeSale({*q, typedPrice_, d.value_or(0), value::readNumber(txt("txtProcent")).value_or(0)});
  if (lineValid_ && a.beyondRange()) {
    // An amount of the line the books cannot hold: told at once, and no
    // amount of it shown (nor one of a price before).
    for (const char* b : {"txtRabatIzn", "txtDanok", "txtIznos"}) put(b, QString());
    msgBox(doc::amountOverflowText(), MsgIcon::Critical);
    focus::keepFocus(box("txtProdazna"));
    return;
  }
  if (typedPrice_.isZero() && lineValid_) msgBox("Molam vnesete PRODAZNA CENA !!!", MsgIcon::Question);
  if (typedPrice_ < stock_.cena && lineValid_) {
    put("txtIznos", value::amount(typedPrice_.times(*q)));
    msgBox("Prodaznata cena e POMALA od nabavnata !!!", MsgIcon::Critical, "Prodavate poevtino od nabavkata !!!");
  }
  if (lineValid_) {
    put("txtRabatIzn", value::price(a.rabatIzn));
    put("txtProdazna", value::price(a.prodazna));
    put("txtDanok", value::price(a.danok));
    put("txtIznos", value::amount(a.iznos));
    convertedText_ = txt("txtProdazna");
    state_.priceEntered();
    applyState();
  }
  if (state_.mode() == InvoiceMode::Changing) focus::moveFocus(buttons_["cmdSnimi"]);
}

// The line of the boxes; nullopt (after the message) when a number is bad.
std::optional<InvoiceLineInput> FrmFaktMat::lineInput(bool converted) {
  InvoiceLineInput in;
  const auto q = number(box("txtKolicina"));
  const auto pak = number(box("txtPaketi"));
  const auto d = number(box("txtRabatProc"));
  if (!q || !pak || !d) return std::nullopt;
  if (!converted) {
    // A price box never left since the lookup: the price shown is the list
    // price with VAT, converted here like a typed one.
    const std::optional<Money> p = Money::parse(txt("txtProdazna").trimmed().isEmpty() ? "0" : txt("txtProdazna"));
    if (!p) {
      msgBox(kMsgNotNumber + txt("txtProdazna"), MsgIcon::Warning);
      return std::nullopt;
    }
    typedPrice_ = *p;
  }
  in.artikal = txt("txtArtikal");
  in.edm = txt("txtEdm");
  in.grupa = article_ ? article_->grupa : value::readWhole(txt("txtGrupa")).value_or(0);
  in.tarifa = article_ ? article_->tarifa : value::readWhole(txt("txtTarifa")).value_or(0);
  in.procent = article_ ? article_->procent : value::readNumber(txt("txtProcent")).value_or(0);
  in.kolicina = *q;
  in.paketi = std::llround(*pak);
  in.rabatProc = *d;
  in.faktCena = stock_.cena;
  in.sale = computeSale({*q, typedPrice_, *d, in.procent});
  return in;
}

InvoiceHead FrmFaktMat::headFromBoxes() const {
  InvoiceHead h;
  const DocKey k = key();
  h.magacin = k.magacin;
  h.vid = k.vid;
  h.broj = k.broj;
  h.datum = value::readDate(txt("txtDatum"));
  h.dospeva = value::readDate(txt("txtDospeva"));
  h.orgDatum = value::readDate(txt("txtOrgDatum"));
  h.partner = value::readWhole(txt("txtPartner")).value_or(0);
  h.patnik = value::readWhole(txt("txtPatnik")).value_or(0);
  h.vidNalog = txt("txtVidNalog");
  h.orgDokum = txt("txtOrgDokum");
  h.zabeleska = txt("txtZabeleska");
  return h;
}

void FrmFaktMat::fillLine(const MaterLine& l) {
  put("txtStavka", QString::number(l.matStavka));
  put("txtArtikal", l.matArtikal);
  put("txtEdm", l.matEdm);
  put("txtKolicina", value::exact(l.matKolicina, 3));
  put("txtPaketi", value::whole(double(l.matPaketi)));
  put("txtGrupa", QString::number(l.matGrupa));
  put("txtFaktCena", value::price(l.matFaktCena));
  put("txtProdazna", value::price(l.matProdazna));
  put("txtDanok", value::price(l.matDanok));
  put("txtTarifa", QString::number(l.matTarifa));
  put("txtProcent", value::exact(l.matProcent, 2));
  put("txtRabatIzn", value::price(l.matRabatIzn));
  put("txtRabatProc", value::exact(l.matRabatProc, 2));
  put("txtIznos", value::amount(l.matProdazna.times(l.matKolicina)));
  // The stored net price stands for the price with VAT it came from.
  typedPrice_ = (l.matProdazna + l.matRabatIzn).timesPercent(Percent::fromDouble(100 + l.matProcent));
  convertedText_ = txt("txtProdazna");
}

// ---- buttons --------------------------------------------------------------------------

void FrmFaktMat::saveLine() {
  startLineChecks();
  const bool emptyQty = txt("txtKolicina").trimmed().isEmpty();
  if (emptyQty) put("txtKolicina", "0");
  const bool noNumber = txt("txtBrojDok").trimmed().isEmpty();
  const bool noBuyer = txt("txtPartner").trimmed().isEmpty();
  const bool noArticle = txt("txtArtikal").trimmed().isEmpty();
  if (noNumber) failLine(kMsgNoNumber, kTitleNoNumber, "txtBrojDok");
  if (noBuyer) failLine(kMsgNoBuyer, kTitleNoBuyer, "txtPartner");
  if (noArticle) failLine(kMsgArticleMissing, kTitleArticleMissing, "txtArtikal");
  if (emptyQty) failLine(kMsgQuantityMissing, kTitleQuantityMissing, "txtKolicina");
  if (txt("txtZabeleska").isEmpty()) put("txtZabeleska", " ");
  const auto q = number(box("txtKolicina"));
  if (!q) return;
  if (!value::isQuantity(*q)) failLine("Molam vnesete kolicina", "Pogresna kolicina !!!", "txtKolicina", MsgIcon::Information);
  if (!article_ && !txt("txtArtikal").trimmed().isEmpty() && state_.mode() != InvoiceMode::Unset) {
    // The lookup never ran (the price box was never reached): run it now,
    // without the list window.
    if (!lookUpArticle(false) && lineValid_) failLine(kMsgArticleMissing, kTitleArticleMissing, "txtArtikal");
  }
  const StockTest t{key().vid, chkOdjavi_->isChecked(), state_.mode() == InvoiceMode::Changing};
  if (lineValid_ && exceedsStock(t, *q, stock_.kolicina))
    failLine("Na zaliha imate samo: " + stockNumber(stock_.kolicina),
             "Ne e dozvoleno da odite vo minus so kolicinata !!!", "txtKolicina");
  if (txt("txtProdazna").trimmed().isEmpty()) {
    put("txtProdazna", "0");
    failLine("Molam vnesete PRODAZNA CENA bez danok", kTitlePriceMissing, "txtProdazna");
  }
  if (lineFailed()) return;
  if (state_.posted()) return;
  if (state_.mode() != InvoiceMode::Adding) {
    // Before the number box was left nothing is written.
    for (const char* n : {"txtArtikal", "txtImeArtikal"}) put(n, QString());
    labels_["lblImeArt"]->setText(" ");
    return;
  }
  const std::optional<InvoiceLineInput> in = lineInput(!convertedText_.isEmpty());
  if (!in) return;
  const MaterLine l = invoiceLine(headFromBoxes(), doc_.proposedLineNumber(), *in);
  doc_.addLine(toDocLine(l));
  const Result r = saveDocument();
  if (!reportResult(r)) {
    if (r.refusedBecause(WriteRefusal::NumberTaken)) {
      // Another station took the number: the next free one, as a new document.
      const DocKey k = key();
      const ResultOf<QString> p = proposeInvoiceNumber(bazaFirma(), k.vid, today(), firma().ProfilFirma);
      if (reportResult(p)) {
        put("txtBrojDok", p.value);
        if (!reportResult(
                doc_.load(bazaFirma(), {{"matMagacin", k.magacin}, {"matVidDok", k.vid}, {"matBrojDok", p.value}})))
          doc_.clear();
        state_.openDocument(0, false);
      }
    } else if (r.refusedBecause(doc::DocRefusal::DocumentChanged)) {
      // Another station deleted the invoice or changed its head: the window
      // shows it as it stands now; one that is gone opens its head again.
      leaveNumber();
      if (doc_.lineCount() == 0) {
        state_.deleted(0);
        clearForm1();
        applyState();
        focus::moveFocus(box("txtSifMag"));
      }
      return;
    }
    showTotals();
    applyState();
    return;
  }
  showArticleNames(doc_, "matArtikal");
  showTotals();
  state_.lineSaved(int(doc_.proposedLineNumber() - 1));
  for (const char* n : {"txtArtikal", "txtImeArtikal"}) put(n, QString());
  labels_["lblImeArt"]->setText(" ");
  article_.reset();
  convertedText_.clear();
  applyState();
  focusArticle();
}

bool FrmFaktMat::mayPick() { return state_.pick(); }

void FrmFaktMat::clearLineShown() {
  clearForm1();
  for (const char* n : {"txtArtikal", "txtImeArtikal"}) put(n, QString());
  labels_["lblImeArt"]->setText(" ");
  article_.reset();
}

QStringList FrmFaktMat::lineBoxTexts() const {
  QStringList texts;
  for (const char* b : {"txtArtikal", "txtKolicina", "txtPaketi", "txtProdazna", "txtRabatProc", "txtRabatIzn",
                        "txtDanok", "txtIznos", "txtEdm"})
    texts << txt(b);
  return texts;
}

void FrmFaktMat::showPicked(int line) {
  const MaterLine l = fromDocLine(doc_, line);
  pickedStavka_ = l.matStavka;
  pickedArticle_ = l.matArtikal;
  pickedFaktCena_ = l.matFaktCena;
  fillLine(l);
  const RowLookup a = lookUpRow("SELECT artOpis, artOpis1, artEdm FROM dArtikal WHERE artKluc = ?", l.matArtikal);
  if (a.failed()) return;  // the names shown stay
  put("txtImeArtikal", a.found ? a.values[0].toString() : QString());
  labels_["lblImeArt"]->setText(a.found && !a.values[1].toString().isEmpty() ? a.values[1].toString() : " ");
  if (a.found) put("txtEdm", a.values[2].toString());
  const ResultOf<InvoiceArticle> art = readInvoiceArticle(bazaFirma(), l.matArtikal);
  if (art.isOk()) article_ = art.value;
  else article_.reset();
  stock_.cena = l.matFaktCena;
  pickedBoxes_ = lineBoxTexts();
}

void FrmFaktMat::changeLine() {
  if (state_.posted() || state_.mode() != InvoiceMode::Changing) return;
  const int i = doc_.findLine(pickedStavka_);
  if (i < 0) return;
  const auto q = number(box("txtKolicina"));
  if (!q) return;
  if (!value::isQuantity(*q)) {
    msgBox("Molam vnesete kolicina", MsgIcon::Information, "Pogresna kolicina !!!");
    focus::moveFocus(box("txtKolicina"));
    return;
  }
  // The line keeps the purchase price it was issued at while its article
  // stays: an average read now would count the line itself among the
  // issues.  Another article takes its average afresh.
  if (article_ && article_->kluc.compare(pickedArticle_, Qt::CaseInsensitive) != 0) {
    const DocKey k = key();
    const auto sp = nabavnaCena(bazaFirma(), k.magacin, article_->kluc, value::readDate(txt("txtDatum")),
                                AverageRule::invoice(optDatum_->isChecked()), {k.vid, article_->grupa});
    if (reportResult(sp)) stock_ = sp.value;
  } else {
    stock_.cena = pickedFaktCena_;
  }
  const std::optional<InvoiceLineInput> in = lineInput(!convertedText_.isEmpty());
  if (!in) return;
  const MaterLine l = invoiceLine(headFromBoxes(), pickedStavka_, *in);
  doc_.setLine(i, toDocLine(l));
  const Result r = saveDocument();
  if (!reportResult(r)) return;
  showArticleNames(doc_, "matArtikal");
  state_.changed();
  showTotals();
  for (const char* n : {"txtArtikal", "txtImeArtikal"}) put(n, QString());
  article_.reset();
  convertedText_.clear();
  applyState();
  focusArticle();
}

bool FrmFaktMat::mayDelete() { return !state_.posted(); }

void FrmFaktMat::lineDeleted() { state_.deleted(int(highestLine())); }

void FrmFaktMat::toNextLine() { focusArticle(); }

void FrmFaktMat::exitPressed() {
  if (closedOnExit(state_.exitCaption())) return;
  // Finishing: the lines are stored already; the window returns to a new
  // document with the defaults.
  state_.finished();
  chkOdjavi_->setChecked(false);
  doc_.clear();
  // Nothing of the finished document stays: its line, the stock and price
  // of its last article.
  for (const char* n : {"txtPartner", "txtArtikal", "txtImeArtikal", "txtEdm"}) put(n, QString());
  for (const char* n : {"txtImePartner", "txtZabeleska", "txtOrgDokum"}) put(n, " ");
  for (const char* n : {"txtGrupa", "txtTarifa", "txtPaketi"}) put(n, "0");
  for (const char* n : {"txtFaktCena", "txtDanok", "txtRabatIzn"}) put(n, value::price(Money()));
  put("txtProcent", value::exact(0.0, 2));
  stock_ = StockPrice{};
  showStock();
  labels_["lblImeArt"]->setText(" ");
  cyr::setCaption(labels_["lblPatnik"], " ");
  for (const char* n : {"txtDatum", "txtDospeva", "txtOrgDatum"}) put(n, value::date(firma().RabotenDatum));
  put("txtSifMag", "1");
  put("txtVidDok", "41");
  put("txtBrojDok", " ");
  put("txtPatnik", "0");
  article_.reset();
  clearForm1();
  showTotals();
  applyState();
  focus::moveFocus(box("txtSifMag"));
}

void FrmFaktMat::print(int kind) {
  const DocKey k = key();
  const ResultOf<report::Params> naslov =
      invoiceNaslov(bazaFirma(), k, value::readWhole(txt("txtPartner")).value_or(0));
  if (!reportResult(naslov)) return;
  report::Launch l = report::Launch::forSession(kind == 1 ? kTemplateFaktura : kTemplateIspratnica);
  l.dataFiles = {report::companyData(), report::companyData(), report::companyData(), report::companyData(),
                 report::parameterData(), {}};
  l.naslov = naslov.value;
  l.sortFields[0] = kInvoiceSortField;
  l.formula = kInvoiceFormula;
  report::showReport(l, this);
}

void FrmFaktMat::signOff() {
  if (key().vid != kKindInvoice || !chkOdjavi_->isChecked()) return;
  if (!askYesNo(kMsgOdjavaQuestion, kTitleOdjavaQuestion)) return;
  reportResult(odjavi(bazaFirma(), firma().DozvoliKorisnik, key()));
}

void FrmFaktMat::openBuyerWindow(const char* window, int code) {
  firma().caller(Caller::Faktura) = code;
  showWindow(window);
}

void FrmFaktMat::takeRules() {
  rules_->rights = firma().DozvoliKorisnik;
  rules_->vidNalog = txt("txtVidNalog");
  rules_->today = today();
  rules_->stockRule.upToDate = optDatum_->isChecked();
  rules_->odjavnica = chkOdjavi_->isChecked();
}

void registerInvoiceWindow() { registerWindow(FrmFaktMat::kName, [] { return new FrmFaktMat; }); }

}  // namespace dx::materials
