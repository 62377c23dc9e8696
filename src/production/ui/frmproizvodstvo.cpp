#include "production/ui/frmproizvodstvo.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>

#include "common/core/captions.h"
#include "common/core/clock.h"
#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "finance/cards/core/card_opener.h"
#include "materials/core/doc_texts.h"
#include "materials/core/journal_number.h"
#include "materials/core/posting_note.h"
#include "materials/core/stock_price.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/grid_model.h"
#include "production/ui/frmnormprikaz.h"
#include "production/ui/production_kit.h"

namespace dx::production {

namespace {

using materials::controls::Control;
using enum materials::controls::Kind;
using materials::controls::Disabled;
using materials::controls::Hidden;
using materials::controls::ReadOnly;
namespace kit = materials::kit;
namespace controls = materials::controls;
using materials::TransferMode;

constexpr Control kGHead[] = {
    {Label, "lblVo", "vo magacin: ", 0, 0},
    {Box, "txtMagPrima", "", 0, 1},
    {Button, "cmdMagac", "...", 0, 2},
    {NameBox, "txtImeMagPrima", "", 0, 3, 1, 3},
    {Label, "lblOd", "od magacin:", 1, 0},
    {Box, "txtMagDava", "", 1, 1},
    {NameBox, "txtImeMagDava", "", 1, 3, 1, 3},
    {Label, "lblBroj", "broj na priem", 2, 0},
    {Box, "txtBrojDok", "", 2, 1},
    {Label, "lblOrgDok", "vrz baza na:", 2, 2},
    {Box, "txtOrgDokum", "", 2, 3},
    {Label, "lblDatum", "datum", 2, 4},
    {Box, "txtDatum", "", 2, 5},
    {Box, "txtVidNalog", "", 2, 6, 1, 1, Hidden},
    {Label, "lblStavka", "stavka", 2, 7},
    {Box, "txtStavka", "", 2, 8, 1, 1, ReadOnly},
};

constexpr Control kGLine[] = {
    {Label, "lblArt", "artikal", 0, 0},
    {Label, "lblNaziv", "naziv", 0, 2},
    {Label, "lblEdm", "edm", 0, 4},
    {Label, "lblKol", "koli~ina", 0, 5},
    {Label, "lblNorm", "normativ", 0, 6},
    {Label, "lblNab", "nabavna cena", 0, 8},
    {Label, "lblIzn", "iznos", 0, 9},
    {Box, "txtArtikal", "", 1, 0},
    {Button, "cmdArtikal", "...", 1, 1},
    {NameBox, "txtImeArtikal", "", 1, 2, 1, 2, ReadOnly},
    {NameBox, "txtEdm", "", 1, 4, 1, 1, ReadOnly},
    {Box, "txtKolicina", "", 1, 5},
    {Box, "txtNormativ", "", 1, 6},
    {Button, "cmdNormativ", "prikaz na normativ", 2, 3},
    {Box, "txtNabavna", "", 1, 8},
    {Box, "txtIznos", "", 1, 9, 1, 1, ReadOnly},
    {Label, "lblSur", "surovina", 2, 0},
    {Box, "txtSurovina", "", 2, 1, 1, 2, ReadOnly},
    {Label, "lblZal", "zaliha", 2, 4},
    {Box, "txtZaliha", "", 2, 5, 1, 1, ReadOnly},
    {Label, "lblCena", "cena", 2, 7},
    {Box, "txtCena", "", 2, 8, 1, 1, ReadOnly},
    {Box, "txtGrupa", "", 3, 6, 1, 1, Hidden},
    {Box, "txtTarifa", "", 3, 7, 1, 1, Hidden},
    {Box, "txtProcent", "", 3, 8, 1, 1, Hidden},
    {Box, "txtDanok", "", 3, 9, 1, 1, Hidden},
};

constexpr Control kGButtons[] = {
    {Button, "cmdZapisi", "zapi{i ja stavkata", 0, 0, 1, 1, Disabled},
    {Button, "cmdBrisi", "izbri{i", 0, 1, 1, 1, Disabled},
    {Button, "cmdSnimi", "promeni", 0, 2, 1, 1, Disabled},
    {Button, "cmdPregled", "pregled ", 0, 3},
    {Button, "cmdPecati", "razdol`. surovini", 0, 4, 1, 1, Disabled},
    {Button, "cmdIspratnica", "priem od proizvods.", 0, 5, 1, 1, Disabled},
    {Button, "cmdKontiraj", "avtomat. kontirawe", 0, 6, 1, 1, Disabled},
    {Button, "cmdIzlez", kCaptionIzleziDoc, 0, 7},
    {Label, "lblVk", "vkupno", 1, 0},
    {Box, "txtVkupno", "", 1, 1, 1, 2, ReadOnly},
};

const char* const kGHeader[] = {"txtMagPrima", "txtMagDava", "txtBrojDok", "txtOrgDokum", "cmdMagac"};
const char* const kGLineBoxes[] = {"txtArtikal", "cmdArtikal", "txtKolicina", "txtNormativ", "cmdNormativ",
                                  "txtImeArtikal", "txtEdm", "txtNabavna", "txtIznos"};

constexpr const char* kGMsgBadStore = "Pogresen magacin: ";
constexpr const char* kGMsgBadQuantity = "Pogresna kolicina: ";
constexpr const char* kGMsgBadPrice = "Pogresna nabavna cena: ";

// A typed number: nullopt for text that is no number ("1..2", a lone "-").
std::optional<double> gNumberOf(const QLineEdit* b) {
  const QString t = b->text().trimmed();
  if (t.isEmpty()) return 0.0;
  return value::readNumber(t);
}

}  // namespace

FrmProizvodstvo::FrmProizvodstvo(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* g = new QGridLayout(this);
  controls::Controls made;
  auto* head = new QGridLayout;
  controls::place(this, head, kGHead, 0, made);
  g->addLayout(head, 0, 0, 3, 9);
  auto* lineGrid = new QGridLayout;
  controls::place(this, lineGrid, kGLine, 0, made);
  g->addLayout(lineGrid, 3, 0, 1, 9);
  using F = materials::CellFormat;
  const std::vector<std::pair<QString, F>> columns{{"  #", F::Code},          {"  artikal", F::Plain},
                                                   {"edm", F::Plain},         {"   koli~ina", F::Quantity},
                                                   {"norm.", F::Whole},       {"   nabavna cena", F::Price},
                                                   {"  naziv", F::Plain},     {"          iznos", F::Amount}};
  products_ = kit::readOnlyGrid(this, "DbGrid1", true);
  productModel_ = new materials::DocGridModel(this);
  productModel_->setColumns(columns);
  products_->setModel(productModel_);
  g->addWidget(products_, 4, 0, 1, 9);
  components_ = kit::readOnlyGrid(this, "DbGrid2", false);
  componentModel_ = new materials::DocGridModel(this);
  componentModel_->setColumns(columns);
  components_->setModel(componentModel_);
  g->addWidget(components_, 5, 0, 1, 9);
  auto* buttons = new QGridLayout;
  controls::place(this, buttons, kGButtons, 0, made);
  g->addLayout(buttons, 6, 0, 2, 9);

  KeyRule digits;
  digits.allowed = kSetDigits;
  digits.successor = box("txtMagDava");
  setKeyRule(box("txtMagPrima"), digits);
  digits.successor = box("txtBrojDok");
  setKeyRule(box("txtMagDava"), digits);
  setKeyRule(box("txtBrojDok"), KeyRule::enterOnly(box("txtOrgDokum")));
  setKeyRule(box("txtOrgDokum"), KeyRule::enterOnly(box("txtDatum")));
  connect(box("txtDatum"), &QLineEdit::returnPressed, this, [this] {
    if (!state_.headerLocked()) acceptDate();
  });
  setKeyRule(box("txtArtikal"), KeyRule::enterOnly(box("txtKolicina")));
  KeyRule number;
  number.allowed = kSetProductionQuantityAlt;
  number.conversion = DecimalConversion::CommaToPoint;
  number.successor = box("txtNormativ");
  setKeyRule(box("txtKolicina"), number);
  number.successor = button("cmdZapisi");
  setKeyRule(box("txtNabavna"), number);
  digits.successor = box("txtNabavna");
  setKeyRule(box("txtNormativ"), digits);

  focus::onLeave(box("txtMagPrima"), [] { firma().caller(Caller::Proizvodstvo) = kPickReceiving; });
  focus::onEnter(box("txtMagDava"), [this] {
    lookUpStore("txtMagPrima", "txtImeMagPrima", kPickReceiving);
    box("txtMagDava")->selectAll();
  });
  focus::onLeave(box("txtMagDava"), [] { firma().caller(Caller::Proizvodstvo) = kPickIssuing; });
  focus::onEnter(box("txtBrojDok"), [this] { enterNumber(); });
  focus::onLeave(box("txtBrojDok"), [this] { leaveNumber(); });
  focus::onEnter(box("txtDatum"), [this] {
    if (!state_.headerLocked()) box("txtDatum")->clear();
    lookUpStore("txtMagDava", "txtImeMagDava", kPickIssuing);
  });
  focus::onLeave(box("txtDatum"), [this] {
    if (!state_.headerLocked()) acceptDate();
  });
  focus::onEnter(box("txtArtikal"), [this] { enterArticle(); });
  focus::onEnter(box("txtKolicina"), [this] { enterQuantity(); });
  focus::onEnter(box("txtNormativ"), [this] {
    if (state_.mode() == TransferMode::Entry) box("txtNormativ")->clear();
    for (const char* n : {"txtArtikal", "txtImeArtikal", "txtEdm", "txtKolicina"}) findChild<QWidget*>(n)->setEnabled(false);
  });
  focus::onLeave(box("txtNormativ"), [this] { explodeLine(); });
  focus::onEnter(button("cmdZapisi"), [this] { quantityGate(); });

  connect(button("cmdMagac"), &QPushButton::clicked, this, [this] {
    const std::uint8_t code = firma().caller(Caller::Proizvodstvo);
    if (code == kPickIssuing || code == kPickReceiving) requestPick(Caller::Proizvodstvo, code, "frmDelobj1", this);
  });
  connect(button("cmdArtikal"), &QPushButton::clicked, this,
          [this] { requestPick(Caller::Proizvodstvo, kPickArticle, "frmArtikal1", this); });
  connect(button("cmdNormativ"), &QPushButton::clicked, this, [this] { showBill(); });
  connect(button("cmdZapisi"), &QPushButton::clicked, this, [this] { saveLine(); });
  connect(button("cmdBrisi"), &QPushButton::clicked, this, [this] { deleteLine(); });
  connect(button("cmdSnimi"), &QPushButton::clicked, this,
          [this] { box("txtStavka")->setText(QString::number(state_.hasLines() ? state_.nextStavka() : 0)); });
  connect(button("cmdIzlez"), &QPushButton::clicked, this, [this] { exitButton(); });
  connect(button("cmdKontiraj"), &QPushButton::clicked, this, [] { materials::showPostingNote(); });
  connect(button("cmdPregled"), &QPushButton::clicked, this, [] {
    if (QWidget* w = showWindow("frmProizPregl"))
      if (auto* b = w->findChild<QLineEdit*>("txtSifMag")) focus::moveFocusLater(b);
  });
  connect(button("cmdIspratnica"), &QPushButton::clicked, this, [this] {
    report::showReport(productionLaunch(GoodsHalf::Receipt, stores(), box("txtBrojDok")->text()), this);
  });
  connect(button("cmdPecati"), &QPushButton::clicked, this, [this] {
    report::showReport(productionLaunch(GoodsHalf::Issue, stores(), box("txtBrojDok")->text()), this);
  });
  connect(products_, &QTableView::doubleClicked, this, [this] { pickLine(); });

  kit::putStore(box("txtMagPrima"), box("txtImeMagPrima"), "3");
  kit::putStore(box("txtMagDava"), box("txtImeMagDava"), "1");
  box("txtBrojDok")->setText(" ");
  box("txtVidNalog")->setText(kJournalKindProiz);
  box("txtStavka")->setText("1");
  box("txtKolicina")->setText("0");
  box("txtNormativ")->setText("1");
  box("txtGrupa")->setText("0");
  box("txtDatum")->setText(value::date(today()));
  box("txtVkupno")->setText("0,00");
  box("txtIznos")->setText("0,00");
  headerEnabled(true);
  linesEnabled(false);
  showGrids();
  applyState();
  kit::holdsDocColumns(this);
  for (const char* n : {"txtMagDava", "txtMagPrima"}) holdsColumn(box(n), "dMater", "matMagacin");
  for (const char* n : {"txtImeMagDava", "txtImeMagPrima"}) holdsColumn(box(n), "dDelObj", "delIme");
  holdsColumn(box("txtNabavna"), "dMater", "matFaktCena", value::Format::Price);
  holdsColumn(box("txtNormativ"), "dNormativi", "norVarijanta");
  holdsColumn(box("txtSurovina"), "dNormativi", "norSurovina");
  holdsColumn(box("txtZaliha"), "dMater", "matKolicina", value::Format::Quantity);
  holdsColumn(box("txtCena"), "dMater", "matFaktCena", value::Format::Price);
  placeCentered(this, 12000, 7410);
}

FrmProizvodstvo::~FrmProizvodstvo() { firma().caller(Caller::Proizvodstvo) = 0; }

QLineEdit* FrmProizvodstvo::box(const char* n) const { return findChild<QLineEdit*>(n); }
QPushButton* FrmProizvodstvo::button(const char* n) const { return findChild<QPushButton*>(n); }

std::optional<int> FrmProizvodstvo::store(const char* n) const {
  const std::optional<qint64> v = value::readWhole(box(n)->text().trimmed());
  if (!v || *v < 0 || *v > 99999) return std::nullopt;
  return int(*v);
}

GoodsStores FrmProizvodstvo::stores() const {
  return {store("txtMagDava").value_or(0), controlValue(box("txtImeMagDava")).toString(),
          store("txtMagPrima").value_or(0), controlValue(box("txtImeMagPrima")).toString()};
}

void FrmProizvodstvo::refreshRules() {
  rules_.rights = firma().DozvoliKorisnik;
  rules_.profil = firma().ProfilFirma;
  rules_.today = today();
}

void FrmProizvodstvo::headerEnabled(bool on) {
  // The date first: a focus that leaves a closing header box never lands in it.
  box("txtDatum")->setEnabled(on);
  for (const char* n : kGHeader) findChild<QWidget*>(n)->setEnabled(on);
}

void FrmProizvodstvo::linesEnabled(bool on) {
  for (const char* n : kGLineBoxes) findChild<QWidget*>(n)->setEnabled(on);
  if (!on) button("cmdZapisi")->setEnabled(false);
}

void FrmProizvodstvo::applyState() {
  cyr::setCaption(button("cmdIzlez"), state_.exitCaption());
  button("cmdBrisi")->setEnabled(state_.canDelete());
  button("cmdSnimi")->setEnabled(state_.hasLines() && !state_.posted() && state_.mode() == TransferMode::Entry);
  if (state_.mode() != TransferMode::Entry || state_.posted() || !explosion_ || explosion_->stopped())
    button("cmdZapisi")->setEnabled(false);
  // A picked line keeps its own number in the box.
  if (state_.mode() != TransferMode::Review) box("txtStavka")->setText(QString::number(state_.nextStavka()));
  for (const char* n : {"cmdPecati", "cmdIspratnica"}) button(n)->setEnabled(state_.canPrint());
  button("cmdKontiraj")->setEnabled(state_.canPost());
}

void FrmProizvodstvo::clearLine() {
  for (const char* n : {"txtArtikal", "txtImeArtikal", "txtEdm"}) box(n)->clear();
  for (const char* n : {"txtKolicina", "txtNabavna", "txtIznos"}) box(n)->setText("0");
  explosion_.reset();
}

void FrmProizvodstvo::lookUpStore(const char* code, const char* nameBox, std::uint8_t pick) {
  const std::optional<int> s = store(code);
  if (const auto name = s ? kit::nameOf(kit::kSqlStore, QString::number(*s)) : std::nullopt)
    kit::setText(box(nameBox), *name);
  else
    requestPick(Caller::Proizvodstvo, pick, "frmDelobj1", this);
}

void FrmProizvodstvo::enterNumber() {
  state_.enterNumber();
  read_ = {};
  linesEnabled(false);
  const std::optional<int> receiving = store("txtMagPrima");
  if (!receiving) {
    msgBox(kGMsgBadStore + box("txtMagPrima")->text(), MsgIcon::Information);
    focus::moveFocusLater(box("txtMagPrima"));
    return;
  }
  const ResultOf<QString> n = proposeProductionNumber(bazaFirma(), *receiving, today());
  if (reportResult(n)) box("txtBrojDok")->setText(n.value);
  box("txtBrojDok")->selectAll();
}

void FrmProizvodstvo::leaveNumber() {
  const std::optional<int> receiving = store("txtMagPrima");
  if (!receiving) return;
  const QString broj = box("txtBrojDok")->text();
  refreshRules();
  const ResultOf<ProductionDocInfo> info = productionDocInfo(bazaFirma(), *receiving, broj);
  if (!reportResult(info)) return;
  const ResultOf<bool> posted = isProductionPosted(bazaFirma(), broj, rules_.profil);
  if (!reportResult(posted)) return;
  const ResultOf<doc::AsRead> read = readProduction(bazaFirma(), *receiving, store("txtMagDava").value_or(-1), broj);
  if (!reportResult(read)) return;
  read_ = read.value;
  state_.openNote(info.value.highestLine, posted.value);
  total_ = info.value.total;
  if (info.value.lines > 0) {
    box("txtDatum")->setText(value::date(info.value.datum));
    headerEnabled(false);
    linesEnabled(true);
    focus::moveFocusLater(box("txtArtikal"));
  }
  box("txtOrgDokum")->setText(broj);
  showTotal();
  showGrids();
  applyState();
  if (posted.value) {
    for (const char* n : {"cmdBrisi", "cmdSnimi", "cmdZapisi"}) button(n)->setEnabled(false);
    msgBox(materials::postedMessage(), MsgIcon::Information);
  }
}

bool FrmProizvodstvo::acceptDate() {
  const QString typed = box("txtDatum")->text();
  const QString completed =
      dopolniDatum(typed, 1, firma().RabotenDatum, firma().AktivnaGodina, today(), firma().RabotenDatum);
  if (!value::readDate(completed).isValid()) {
    ProveriDatum(typed, kPrefixDatum, box("txtDatum"));
    return false;
  }
  state_.acceptDate();
  box("txtDatum")->setText(completed);
  headerEnabled(false);
  linesEnabled(true);
  focus::moveFocusLater(box("txtArtikal"));
  return true;
}

void FrmProizvodstvo::enterArticle() {
  button("cmdZapisi")->setEnabled(false);
  std::uint8_t& caller = firma().caller(Caller::Proizvodstvo);
  if (caller == kBackFromDisplay) {
    // Back from the bill's display: on to the variant.
    caller = 0;
    focus::moveFocusLater(box("txtNormativ"));
    return;
  }
  const bool pending = caller != 0;
  caller = 0;
  state_.enterArticle(pending);
  if (state_.mode() == TransferMode::Entry) {
    headerEnabled(false);
    for (const char* n : {"txtArtikal", "txtImeArtikal", "txtEdm", "txtKolicina"}) findChild<QWidget*>(n)->setEnabled(true);
  }
  applyState();
  box("txtArtikal")->selectAll();
}

bool FrmProizvodstvo::enterQuantity() {
  if (box("txtArtikal")->text().trimmed().isEmpty()) box("txtArtikal")->setText("0");
  if (gNumberOf(box("txtKolicina")).value_or(1) == 0) box("txtKolicina")->clear();
  if (!showLineArticle(this, kPickArticle)) return false;
  box("txtNormativ")->setEnabled(true);
  return true;
}

bool FrmProizvodstvo::explodeLine() {
  explosion_.reset();
  if (box("txtNormativ")->text().trimmed().isEmpty()) box("txtNormativ")->setText("1");
  const std::optional<double> kolicina = gNumberOf(box("txtKolicina"));
  const std::optional<qint64> variant = value::readWhole(box("txtNormativ")->text().trimmed());
  const std::optional<int> issuing = store("txtMagDava");
  const QDate datum = value::readDate(box("txtDatum")->text());
  const auto refuse = [this](const QString& text, const char* focusBox) {
    msgBox(text, MsgIcon::Information);
    box(focusBox)->setEnabled(true);
    focus::moveFocusLater(box(focusBox));
    applyState();
    return false;
  };
  if (!kolicina) return refuse(kGMsgBadQuantity + box("txtKolicina")->text(), "txtKolicina");
  if (!variant || *variant < 1) return refuse(kMsgBadVariant, "txtNormativ");
  if (!issuing) return refuse(kGMsgBadStore + box("txtMagDava")->text(), "txtMagDava");
  if (!datum.isValid()) return refuse(kPrefixDatum + box("txtDatum")->text(), "txtDatum");
  const ResultOf<Explosion> e =
      explodeBill(bazaFirma(), box("txtArtikal")->text(), int(*variant), *kolicina, *issuing, datum);
  if (!reportResult(e)) return false;
  explosion_ = e.value;
  if (!e.value.components.empty()) {
    const Component& last = e.value.components.back();
    box("txtSurovina")->setText(last.code);
    box("txtCena")->setText(materials::stockNumber(last.cost.toDouble()));
    box("txtZaliha")->setText(materials::stockNumber(last.stock));
  }
  if (!e.value.message.isEmpty()) msgBox(e.value.message, e.value.icon, e.value.title);
  if (e.value.stopped()) {
    // The save stays closed until the bill, the store or the stock is mended.
    headerEnabled(true);
    box("txtDatum")->setEnabled(false);
    box("txtBrojDok")->setEnabled(false);
    // The store, the product or its quantity may be mended from here.
    for (const char* n : {"txtArtikal", "txtImeArtikal", "txtEdm", "txtKolicina", "txtNormativ"})
      findChild<QWidget*>(n)->setEnabled(true);
    applyState();
    focus::moveFocusLater(box("txtMagDava"));
    return false;
  }
  if (e.value.stop == ExplosionStop::NoBill) box("txtKolicina")->setEnabled(true);
  if (e.value.unitPrice) box("txtNabavna")->setText(value::price(*e.value.unitPrice));
  box("txtNabavna")->setEnabled(true);
  applyState();
  button("cmdZapisi")->setEnabled(state_.canSaveLine());
  focus::moveFocusLater(button("cmdZapisi"));
  return true;
}

bool FrmProizvodstvo::quantityGate() {
  const std::optional<double> q = gNumberOf(box("txtKolicina"));
  if (!q || !value::isQuantity(*q)) {
    msgBox(materials::kMsgNoQuantity, MsgIcon::Information, materials::kTitleBadQuantity);
    box("txtKolicina")->setEnabled(true);
    focus::moveFocusLater(box("txtKolicina"));
    return false;
  }
  return true;
}

bool FrmProizvodstvo::saveLine() {
  struct Check {
    QString message;
    const char* title;
  };
  bool failed = false;
  auto fail = [&](const Check& c) {
    msgBox(c.message, MsgIcon::Critical, c.title);
    failed = true;
  };
  if (box("txtBrojDok")->text().trimmed().isEmpty())
    fail({materials::kMsgNoNumber, materials::kTitleNoNumber});
  if (box("txtArtikal")->text().trimmed().isEmpty())
    fail({"Molam vnesete SIFRA NA ARTIKAL", "POGRESNA SIFRA NA ARTIKAL"});
  if (box("txtKolicina")->text().trimmed().isEmpty()) fail({"Molam vnesete KOLICINA", "POGRESNA KOLICINA"});
  if (box("txtNabavna")->text().trimmed().isEmpty()) {
    box("txtNabavna")->setText("0");
    fail({"Molam proverete ja NABAVNATA CENA", "POGRESNA NABAVNA CENA"});
  }
  const std::optional<double> kolicina = gNumberOf(box("txtKolicina"));
  if (!kolicina) fail({kGMsgBadQuantity + box("txtKolicina")->text(), "POGRESNA KOLICINA"});
  const std::optional<double> nabavna = gNumberOf(box("txtNabavna"));
  if (!nabavna) fail({kGMsgBadPrice + box("txtNabavna")->text(), "POGRESNA NABAVNA CENA"});
  if (failed) {
    msgBox(kMsgIncomplete, MsgIcon::Warning, kTitleIncomplete);
    focus::moveFocusLater(box("txtNormativ"));
    return false;
  }
  if (state_.posted()) return false;
  if (state_.mode() == TransferMode::Review) {
    // A picked line is only shown: nothing is written.
    clearLine();
    focus::moveFocusLater(box("txtArtikal"));
    return false;
  }
  if (!explosion_) return false;
  const std::optional<int> issuing = store("txtMagDava"), receiving = store("txtMagPrima");
  ProductionLine line;
  line.receiving = receiving.value_or(-1);
  line.issuing = issuing.value_or(-1);
  line.broj = box("txtBrojDok")->text();
  line.datum = value::readDate(box("txtDatum")->text());
  line.artikal = box("txtArtikal")->text();
  line.edm = kit::text(box("txtEdm"));
  line.kolicina = *kolicina;
  line.grupa = value::readWhole(box("txtGrupa")->text()).value_or(0);
  line.tarifa = value::readWhole(box("txtTarifa")->text()).value_or(0);
  line.procent = value::readNumber(box("txtProcent")->text()).value_or(0);
  line.variant = int(value::readWhole(box("txtNormativ")->text().trimmed()).value_or(0));
  line.nabavna = Money::fromDouble(*nabavna);
  refreshRules();
  const ResultOf<SavedProductionLine> s =
      saveProductionLine(bazaFirma(), rules_, line, *explosion_, state_.isNew(), read_);
  if (!reportResult(s)) {
    if (s.refusedBecause(ProductionRefusal::NumberTaken) && !s.value.nextNumber.isEmpty())
      box("txtBrojDok")->setText(s.value.nextNumber);
    if (s.refusedBecause(doc::DocRefusal::DocumentChanged)) readAgain();
    return false;
  }
  read_ = s.value.read;
  box("txtIznos")->setText(value::amount(s.value.iznos));
  box("txtDanok")->setText(value::amount(productionVat(line.nabavna, line.procent)));
  state_.lineSaved(s.value.stavka);
  total_ += s.value.iznos;
  showTotal();
  showGrids();
  clearLine();
  applyState();
  for (const char* n : {"txtArtikal", "txtImeArtikal", "txtEdm", "txtKolicina"}) findChild<QWidget*>(n)->setEnabled(true);
  focus::moveFocusLater(box("txtArtikal"));
  return true;
}

void FrmProizvodstvo::pickLine() {
  button("cmdBrisi")->setEnabled(true);
  button("cmdZapisi")->setEnabled(false);
  if (!state_.pick()) {
    button("cmdBrisi")->setEnabled(false);
    return;
  }
  const QModelIndex cur = products_->currentIndex();
  if (cur.isValid()) {
    const QSqlRecord r = productModel_->record(cur.row());
    box("txtStavka")->setText(r.value("matStavka").toString());
    box("txtArtikal")->setText(r.value("matArtikal").toString());
    kit::setText(box("txtEdm"), r.value("matEdm").toString());
    kit::setText(box("txtImeArtikal"), r.value("Naziv").toString());
  }
  cyr::setCaption(button("cmdIzlez"), state_.exitCaption());
  for (const char* n : {"txtArtikal", "txtImeArtikal", "txtEdm", "txtKolicina"}) findChild<QWidget*>(n)->setEnabled(true);
  focus::moveFocusLater(box("txtArtikal"));
}

void FrmProizvodstvo::deleteLine() {
  if (state_.posted()) return;
  const qint64 stavka = value::readWhole(box("txtStavka")->text()).value_or(0);
  const bool picked = state_.mode() == TransferMode::Review;
  if (!askYesNo("Dali sakate da ja izbrisete prikazanata stavka ?")) {
    state_.deleted(state_.nextStavka() - 1);
    applyState();
    button("cmdBrisi")->setEnabled(false);
    return;
  }
  refreshRules();
  const ResultOf<int> r = picked ? deleteProductionLine(bazaFirma(), rules_, store("txtMagPrima").value_or(-1),
                                                        store("txtMagDava").value_or(-1), box("txtBrojDok")->text(),
                                                        int(stavka))
                                 : ResultOf<int>(Result::refused(materials::kMsgLineNotFound));
  if (!reportResult(r)) {
    state_.deleted(state_.nextStavka() - 1);
    applyState();
    return;
  }
  state_.deleted(r.value);
  const ResultOf<ProductionDocInfo> info =
      productionDocInfo(bazaFirma(), store("txtMagPrima").value_or(-1), box("txtBrojDok")->text());
  if (info) total_ = info.value.total;
  showTotal();
  showGrids();
  msgBox("Uspesno izbrisana stavka", MsgIcon::Information);
  clearLine();
  applyState();
  button("cmdBrisi")->setEnabled(false);
  button("cmdSnimi")->setEnabled(false);
  if (r.value == 0) {
    read_ = {};  // the next line begins it again
    headerEnabled(true);
    msgBox("Izbrisani se site stavki vo toj dokument", MsgIcon::Warning, "CELOSNI IZBRISAN DOKUMENT !!!");
    focus::moveFocusLater(box("txtMagPrima"));
  }
}

void FrmProizvodstvo::showBill() {
  std::uint8_t& caller = firma().caller(Caller::Proizvodstvo);
  if (box("txtNormativ")->text().trimmed().isEmpty()) box("txtNormativ")->setText("1");
  caller = kAskDisplay;
  cards::CardRequest r{cards::Road::NormProizvodstvo};
  r.artikal = box("txtArtikal")->text();
  r.artikalOpis = controlValue(box("txtImeArtikal")).toString();
  r.varijanta = box("txtNormativ")->text();
  r.opener = this;
  cards::postRequest(FrmNormPrikaz::kName, r);
  showWindow(FrmNormPrikaz::kName);
  caller = kBackFromDisplay;
}

void FrmProizvodstvo::showGrids() {
  const Dialect& d = Dialect::of(bazaFirma());
  const QString sql = "SELECT m.matStavka, m.matArtikal, m.matEdm, m.matKolicina, m.matRabatProc, m.matFaktCena, "
                      "a.artOpis AS Naziv, " +
                      d.moneyResult(d.moneyTimes("m.matFaktCena", "m.matKolicina")) +
                      " AS Iznos, m.matMagacin, m.matVidDok, m.matBrojDok FROM dMater m JOIN dArtikal a ON "
                      "a.artKluc = m.matArtikal WHERE m.matMagacin = ? AND m.matVidDok = ? AND m.matBrojDok = ? "
                      "ORDER BY m.matStavka DESC";
  const QString broj = box("txtBrojDok")->text();
  reportResult(productModel_->show(bazaFirma(), {sql, {store("txtMagPrima").value_or(-1), kGoodsReceiptKind, broj}}));
  reportResult(componentModel_->show(bazaFirma(), {sql, {store("txtMagDava").value_or(-1), kGoodsIssueKind, broj}}));
  for (QTableView* v : {products_, components_})
    for (int c = 8; c < 11; ++c) v->setColumnHidden(c, true);
}

void FrmProizvodstvo::showTotal() { box("txtVkupno")->setText(value::price(total_)); }

void FrmProizvodstvo::readAgain() {
  leaveNumber();  // its lines, date, total and state as they now stand
  if (!state_.isNew()) return;
  // Gone: the number opens as a new document.
  headerEnabled(true);
  linesEnabled(false);
  applyState();
  focus::moveFocusLater(box("txtMagPrima"));
}

void FrmProizvodstvo::finish() {
  state_.finished();
  read_ = {};
  explosion_.reset();
  kit::putStore(box("txtMagPrima"), box("txtImeMagPrima"), "3");
  kit::putStore(box("txtMagDava"), box("txtImeMagDava"), "1");
  box("txtBrojDok")->setText(" ");
  box("txtDatum")->setText(value::date(today()));
  clearLine();
  for (const char* n : {"txtGrupa", "txtTarifa", "txtProcent", "txtDanok"}) box(n)->setText("0");
  total_ = Money();
  box("txtVkupno")->setText("0");
  showGrids();
  headerEnabled(true);
  // The focus leaves the line before its boxes close, so that it never
  // passes through them.
  box("txtMagPrima")->setFocus(Qt::OtherFocusReason);
  linesEnabled(false);
  applyState();
  for (const char* n : {"cmdBrisi", "cmdSnimi", "cmdPecati", "cmdIspratnica"}) button(n)->setEnabled(false);
  focus::moveFocusLater(box("txtMagPrima"));
}

void FrmProizvodstvo::exitButton() {
  if (cyr::caption(button("cmdIzlez")) == kCaptionIzleziDoc) {
    close();
    return;
  }
  finish();
}

void registerProductionDocumentWindow() {
  registerWindow(FrmProizvodstvo::kName, [] { return new FrmProizvodstvo; });
}

}  // namespace dx::production
