#include "hospitality/ui/frmugopoluproizvod.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

#include "common/core/captions.h"
#include "common/core/clock.h"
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
#include "hospitality/core/semi_product_prints.h"
#include "materials/core/doc_texts.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/grid_model.h"
#include "production/ui/production_kit.h"

namespace dx::hospitality {

namespace {

using materials::controls::Control;
using enum materials::controls::Kind;
using materials::controls::Disabled;
using materials::controls::Hidden;
using materials::controls::ReadOnly;
namespace kit = materials::kit;
namespace controls = materials::controls;
using materials::TransferMode;

constexpr Control kPHead[] = {
    {Label, "Label1", "del.objekt: ", 0, 0},
    {Box, "txtMagacin", "", 0, 1},
    {Button, "cmdMagac", "...", 0, 2},
    {NameBox, "txtImeMagDava", "", 0, 3, 1, 3},
    {Label, "Label2", "broj na priem", 1, 0},
    {Box, "txtBrojDok", "", 1, 1},
    {Label, "Label3", "vrz baza na:", 1, 2},
    {Box, "txtOrgDokum", "", 1, 3},
    {Label, "lblNaldatum", "datum", 1, 4},
    {Box, "txtDatum", "", 1, 5},
    {Label, "lblStavka", "stavka", 1, 6},
    {Box, "txtStavka", "", 1, 7, 1, 1, ReadOnly},
};

constexpr Control kPLine[] = {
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
    {Button, "cmdNormativ", "prikaz na normativ", 2, 8, 1, 2},
    {Box, "txtNabavna", "", 1, 8},
    {Box, "txtIznos", "", 1, 9, 1, 1, ReadOnly},
    {NameBox, "lblImeArtikal", "", 2, 2, 1, 2, ReadOnly},
    {Label, "lblSur", "surovina", 3, 0},
    {Box, "txtSurovina", "", 3, 1, 1, 2, ReadOnly},
    {Label, "lblZal", "zaliha", 3, 4},
    {Box, "txtZaliha", "", 3, 5, 1, 1, ReadOnly},
    {Label, "lblCena", "cena", 3, 7},
    {Box, "txtCena", "", 3, 8, 1, 1, ReadOnly},
    {Box, "txtGrupa", "", 4, 6, 1, 1, Hidden},
    {Box, "txtTarifa", "", 4, 7, 1, 1, Hidden},
    {Box, "txtProcent", "", 4, 8, 1, 1, Hidden},
    {Box, "txtDanok", "", 4, 9, 1, 1, Hidden},
};

constexpr Control kPButtons[] = {
    {Button, "cmdZapisi", "zapi{i ja stavkata", 0, 0, 1, 1, Disabled},
    {Button, "cmdBrisi", "izbri{i", 0, 1, 1, 1, Disabled},
    {Button, "cmdSnimi", "promeni", 0, 2, 1, 1, Disabled},
    {Button, "cmdPregled", "pregled ", 0, 3},
    {Button, "cmdIspratnica", "priem poluproizvodi", 0, 4, 1, 1, Disabled},
    {Button, "cmdPecati", "razdol`uvawe surovini", 0, 5, 1, 1, Disabled},
    {Button, "cmdIzlez", kCaptionIzleziDoc, 0, 6},
    {Label, "lblNaplata", "vkupno", 1, 0},
    {Box, "txtVkupno", "", 1, 1, 1, 2, ReadOnly},
};

const char* const kPHeader[] = {"txtMagacin", "txtBrojDok", "txtOrgDokum", "cmdMagac"};
const char* const kPLineBoxes[] = {"txtArtikal", "cmdArtikal", "txtKolicina", "txtNormativ", "cmdNormativ",
                                   "txtImeArtikal", "txtEdm", "txtNabavna", "txtIznos"};
const char* const kPEntryBoxes[] = {"txtArtikal", "txtImeArtikal", "txtEdm", "txtKolicina"};

constexpr const char* kPMsgBadStore = "Pogresen magacin: ";
constexpr const char* kPMsgBadQuantity = "Pogresna kolicina: ";
constexpr const char* kPMsgBadPrice = "Pogresna nabavna cena: ";

// A typed number: nullopt for text that is no number; empty is 0.
std::optional<double> pNumberOf(const QLineEdit* b) {
  const QString t = b->text().trimmed();
  if (t.isEmpty()) return 0.0;
  return value::readNumber(t);
}

}  // namespace

FrmUgoPoluProizvod::FrmUgoPoluProizvod(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* g = new QGridLayout(this);
  controls::Controls made;
  auto* headGrid = new QGridLayout;
  controls::place(this, headGrid, kPHead, 0, made);
  g->addLayout(headGrid, 0, 0, 2, 9);
  auto* lineGrid = new QGridLayout;
  controls::place(this, lineGrid, kPLine, 0, made);
  g->addLayout(lineGrid, 2, 0, 1, 9);
  using F = materials::CellFormat;
  grid_ = kit::readOnlyGrid(this, "DbGrid1", true);
  model_ = new materials::DocGridModel(this);
  model_->setColumns({{"  #", F::Code},
                      {"  artikal", F::Plain},
                      {"edm", F::Plain},
                      {"   koli~ina", F::Quantity},
                      {"norm.", F::Whole},
                      {"   nabavna cena", F::Price},
                      {"  naziv", F::Plain},
                      {"          iznos", F::Amount}});
  grid_->setModel(model_);
  g->addWidget(grid_, 3, 0, 1, 9);
  auto* buttons = new QGridLayout;
  controls::place(this, buttons, kPButtons, 0, made);
  g->addLayout(buttons, 4, 0, 2, 9);

  KeyRule digits;
  digits.allowed = kSetDigits;
  digits.successor = box("txtBrojDok");
  setKeyRule(box("txtMagacin"), digits);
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
  setKeyRule(box("txtNormativ"), KeyRule::enterOnly(box("txtNabavna")));

  focus::onLeave(box("txtMagacin"), [] { firma().caller(Caller::Proizvodstvo) = kPickStore; });
  focus::onEnter(box("txtBrojDok"), [this] { enterNumber(); });
  focus::onLeave(box("txtBrojDok"), [this] { leaveNumber(); });
  focus::onEnter(box("txtOrgDokum"), [this] { box("txtOrgDokum")->setText(box("txtBrojDok")->text()); });
  focus::onLeave(box("txtDatum"), [this] {
    if (!state_.headerLocked()) acceptDate();
  });
  focus::onEnter(box("txtArtikal"), [this] { enterArticle(); });
  focus::onEnter(box("txtEdm"), [this] {
    if (box("txtImeArtikal")->text().isEmpty()) {
      msgBox("Molam vnesete artikal", MsgIcon::Question, "POGRESEN ARTIKAL !!!");
      focus::moveFocusLater(box("txtArtikal"));
    }
  });
  focus::onEnter(box("txtKolicina"), [this] { enterQuantity(); });
  focus::onEnter(box("txtNormativ"), [this] {
    entryBoxes(false);
    button("cmdZapisi")->setEnabled(false);
  });
  focus::onLeave(box("txtNormativ"), [this] { expandLine(); });
  focus::onEnter(button("cmdZapisi"), [this] { quantityGate(); });

  connect(button("cmdMagac"), &QPushButton::clicked, this,
          [this] { requestPick(Caller::Proizvodstvo, kPickStore, "frmDelobj1", this); });
  connect(button("cmdArtikal"), &QPushButton::clicked, this,
          [this] { requestPick(Caller::Proizvodstvo, kPickArticle, "frmArtikal1", this); });
  connect(button("cmdNormativ"), &QPushButton::clicked, this, [this] { showRecipe(); });
  connect(button("cmdZapisi"), &QPushButton::clicked, this, [this] { saveLine(); });
  connect(button("cmdBrisi"), &QPushButton::clicked, this, [this] { deleteLine(); });
  connect(button("cmdIzlez"), &QPushButton::clicked, this, [this] { exitButton(); });
  connect(button("cmdPregled"), &QPushButton::clicked, this, [] {
    if (QWidget* w = showWindow("frmProizPregl"))
      if (auto* b = w->findChild<QLineEdit*>("txtSifMag")) focus::moveFocusLater(b);
  });
  const auto print = [this](SemiNote note) {
    report::showReport(semiProductLaunch(note, store().value_or(0), controlValue(box("txtImeMagDava")).toString(),
                                         box("txtBrojDok")->text()),
                       this);
  };
  connect(button("cmdIspratnica"), &QPushButton::clicked, this, [print] { print(SemiNote::Products); });
  connect(button("cmdPecati"), &QPushButton::clicked, this, [print] { print(SemiNote::Components); });
  connect(grid_, &QTableView::doubleClicked, this, [this] { pickLine(); });

  kit::putStore(box("txtMagacin"), box("txtImeMagDava"), QString::number(kSemiDefaultStore));
  box("txtBrojDok")->setText(" ");
  box("txtStavka")->setText("1");
  box("txtNormativ")->setText("1");
  box("txtGrupa")->setText("0");
  box("txtDatum")->setText(value::date(firma().RabotenDatum.isValid() ? firma().RabotenDatum : today()));
  box("txtVkupno")->setText("0,00");
  box("txtIznos")->setText("0,00");
  headerEnabled(true);
  linesEnabled(false);
  showGrid();
  applyState();
  kit::holdsDocColumns(this);
  holdsColumn(box("txtMagacin"), "dMater", "matMagacin");
  holdsColumn(box("txtImeMagDava"), "dDelObj", "delIme");
  holdsColumn(box("lblImeArtikal"), "dArtikal", "artOpis1");
  holdsColumn(box("txtNabavna"), "dMater", "matFaktCena", value::Format::Price);
  holdsColumn(box("txtNormativ"), "dNormativi", "norVarijanta");
  holdsColumn(box("txtSurovina"), "dNormativi", "norSurovina");
  holdsColumn(box("txtZaliha"), "dMater", "matKolicina", value::Format::Quantity);
  holdsColumn(box("txtCena"), "dMater", "matFaktCena", value::Format::Price);
  placeTopLeft(this, 12000, 7500);
}

FrmUgoPoluProizvod::~FrmUgoPoluProizvod() { firma().caller(Caller::Proizvodstvo) = 0; }

QLineEdit* FrmUgoPoluProizvod::box(const char* n) const { return findChild<QLineEdit*>(n); }
QPushButton* FrmUgoPoluProizvod::button(const char* n) const { return findChild<QPushButton*>(n); }

std::optional<int> FrmUgoPoluProizvod::store() const {
  const std::optional<qint64> v = value::readWhole(box("txtMagacin")->text().trimmed());
  if (!v || *v < 0 || *v > 99999) return std::nullopt;
  return int(*v);
}

SemiHead FrmUgoPoluProizvod::head() const {
  return {store().value_or(-1), box("txtBrojDok")->text(), value::readDate(box("txtDatum")->text())};
}

void FrmUgoPoluProizvod::headerEnabled(bool on) {
  // The date first: a focus that leaves a closing header box never lands in it.
  box("txtDatum")->setEnabled(on);
  for (const char* n : kPHeader) findChild<QWidget*>(n)->setEnabled(on);
}

void FrmUgoPoluProizvod::linesEnabled(bool on) {
  for (const char* n : kPLineBoxes) findChild<QWidget*>(n)->setEnabled(on);
  if (!on) button("cmdZapisi")->setEnabled(false);
}

void FrmUgoPoluProizvod::entryBoxes(bool on) {
  for (const char* n : kPEntryBoxes) findChild<QWidget*>(n)->setEnabled(on);
}

void FrmUgoPoluProizvod::applyState() {
  cyr::setCaption(button("cmdIzlez"), state_.exitCaption());
  button("cmdBrisi")->setEnabled(state_.canDelete());
  button("cmdSnimi")->setEnabled(state_.hasLines() && state_.mode() == TransferMode::Entry);
  if (state_.mode() != TransferMode::Entry || !expansion_ || expansion_->stopped())
    button("cmdZapisi")->setEnabled(false);
  // A picked line keeps its own number in the box.
  if (state_.mode() != TransferMode::Review) box("txtStavka")->setText(QString::number(state_.nextStavka()));
  for (const char* n : {"cmdPecati", "cmdIspratnica"}) button(n)->setEnabled(state_.canPrint());
}

void FrmUgoPoluProizvod::clearLine() {
  for (const char* n : {"txtArtikal", "txtImeArtikal", "lblImeArtikal", "txtEdm"}) box(n)->clear();
  for (const char* n : {"txtKolicina", "txtNabavna"}) box(n)->clear();
  box("txtIznos")->setText("0");
  expansion_.reset();
}

void FrmUgoPoluProizvod::enterNumber() {
  state_.enterNumber();
  read_ = {};
  linesEnabled(false);
  const std::optional<int> s = store();
  if (!s) {
    msgBox(kPMsgBadStore + box("txtMagacin")->text(), MsgIcon::Information);
    focus::moveFocusLater(box("txtMagacin"));
    return;
  }
  const ResultOf<QString> n = numbering::proposeOutletSemiProductNumber(bazaFirma(), *s, today());
  if (reportResult(n)) box("txtBrojDok")->setText(n.value);
  if (const auto name = kit::nameOf(kit::kSqlStore, QString::number(*s))) {
    kit::setText(box("txtImeMagDava"), *name);
  } else {
    kit::setText(box("txtImeMagDava"), QString());
    requestPick(Caller::Proizvodstvo, kPickStore, "frmDelobj1", this);
  }
  box("txtBrojDok")->selectAll();
}

void FrmUgoPoluProizvod::leaveNumber() {
  const std::optional<int> s = store();
  if (!s) return;
  const QString broj = box("txtBrojDok")->text();
  // No line is written under a blank number.
  if (broj.trimmed().isEmpty()) return;
  const ResultOf<SemiDocInfo> info = semiProductInfo(bazaFirma(), *s, broj);
  if (!reportResult(info)) return;
  const ResultOf<doc::AsRead> read = readSemiProduct(bazaFirma(), *s, broj);
  if (!reportResult(read)) return;
  read_ = read.value;
  state_.openNote(info.value.highestLine, false);
  if (info.value.lines > 0) {
    total_ = info.value.total;
    box("txtDatum")->setText(value::date(info.value.datum));
    box("txtOrgDokum")->setText(info.value.orgDokum);
    headerEnabled(false);
    linesEnabled(true);
    focus::moveFocusLater(box("txtArtikal"));
  }
  showTotal();
  showGrid();
  applyState();
}

bool FrmUgoPoluProizvod::acceptDate() {
  const QString typed = box("txtDatum")->text();
  const QString completed =
      dopolniDatum(typed, 1, firma().RabotenDatum, firma().AktivnaGodina, today(), firma().RabotenDatum);
  if (!value::readDate(completed).isValid()) {
    ProveriDatum(typed, kPrefixDatum, box("txtDatum"));
    return false;
  }
  box("txtDatum")->setText(completed);
  // Lines open only under a number accepted.
  if (state_.mode() == TransferMode::Header) {
    focus::moveFocusLater(box("txtBrojDok"));
    return false;
  }
  state_.acceptDate();
  headerEnabled(false);
  linesEnabled(true);
  focus::moveFocusLater(box("txtArtikal"));
  return true;
}

void FrmUgoPoluProizvod::enterArticle() {
  button("cmdZapisi")->setEnabled(false);
  std::uint8_t& caller = firma().caller(Caller::Proizvodstvo);
  if (caller == kBackFromDisplay) {
    // Back from the recipe's display: on to the variant.
    caller = 0;
    focus::moveFocusLater(box("txtNormativ"));
    return;
  }
  const bool pending = caller != 0;
  caller = 0;
  state_.enterArticle(pending);
  if (state_.mode() == TransferMode::Entry) {
    headerEnabled(false);
    entryBoxes(true);
  }
  applyState();
  box("txtArtikal")->selectAll();
}

bool FrmUgoPoluProizvod::enterQuantity() {
  if (box("txtArtikal")->text().trimmed().isEmpty()) box("txtArtikal")->setText("0");
  if (!production::showLineArticle(this, kPickArticle)) return false;
  // The second name of the product beside its first.
  QSqlQuery q = exec(bazaFirma(), "SELECT artOpis1 FROM dArtikal WHERE artKluc = ?", {box("txtArtikal")->text()});
  kit::setText(box("lblImeArtikal"), q.next() ? q.value(0).toString() : QString());
  box("txtNormativ")->setEnabled(true);
  return true;
}

bool FrmUgoPoluProizvod::expandLine() {
  expansion_.reset();
  if (box("txtNormativ")->text().trimmed().isEmpty()) box("txtNormativ")->setText("1");
  const std::optional<double> kolicina = pNumberOf(box("txtKolicina"));
  const std::optional<qint64> variant = value::readWhole(box("txtNormativ")->text().trimmed());
  const QDate datum = value::readDate(box("txtDatum")->text());
  const auto refuse = [this](const QString& text, const char* focusBox) {
    msgBox(text, MsgIcon::Information);
    box(focusBox)->setEnabled(true);
    focus::moveFocusLater(box(focusBox));
    applyState();
    return false;
  };
  if (!kolicina) return refuse(kPMsgBadQuantity + box("txtKolicina")->text(), "txtKolicina");
  if (!variant || *variant < 1) return refuse(production::kMsgBadVariant, "txtNormativ");
  if (!store()) return refuse(kPMsgBadStore + box("txtMagacin")->text(), "txtMagacin");
  for (const char* n : {"txtSurovina", "txtCena", "txtZaliha"}) box(n)->setText("0");
  const auto ask = [this](const QString& code) {
    box("txtSurovina")->setText(code);
    return inputBox(kMsgAskComponentPrice, QString::fromLatin1(kTitleAskComponentPrice) + code,
                    kProposedComponentPrice);
  };
  const ResultOf<production::Explosion> e =
      expandSemiRecipe(bazaFirma(), *store(), box("txtArtikal")->text(), int(*variant), *kolicina, datum, ask);
  const auto stopped = [this] {
    // The header opens; the save stays closed until an expansion runs through.
    headerEnabled(true);
    box("txtDatum")->setEnabled(false);
    applyState();
    button("cmdZapisi")->setEnabled(false);
    focus::moveFocusLater(box("txtMagacin"));
    return false;
  };
  if (!e) {
    reportResult(e);
    return stopped();
  }
  expansion_ = e.value;
  if (!e.value.components.empty()) {
    const production::Component& last = e.value.components.back();
    box("txtSurovina")->setText(last.code);
    box("txtCena")->setText(materials::stockNumber(last.cost.toDouble()));
    box("txtZaliha")->setText(materials::stockNumber(last.stock));
  }
  if (!e.value.message.isEmpty()) msgBox(e.value.message, e.value.icon, e.value.title);
  if (e.value.stopped()) return stopped();
  if (e.value.stop == production::ExplosionStop::NoBill) box("txtKolicina")->setEnabled(true);
  if (box("txtKolicina")->text().trimmed().isEmpty()) box("txtKolicina")->setText("0");
  if (e.value.unitPrice && *kolicina > 0) box("txtNabavna")->setText(value::price(*e.value.unitPrice));
  box("txtNabavna")->setEnabled(true);
  applyState();
  button("cmdZapisi")->setEnabled(state_.canSaveLine());
  focus::moveFocusLater(button("cmdZapisi"));
  return true;
}

bool FrmUgoPoluProizvod::quantityGate() {
  if (box("txtKolicina")->text().trimmed().isEmpty()) box("txtKolicina")->setText("0");
  const std::optional<double> q = pNumberOf(box("txtKolicina"));
  if (!q || !value::isQuantity(*q)) {
    msgBox(materials::kMsgNoQuantity, MsgIcon::Information, materials::kTitleBadQuantity);
    box("txtKolicina")->setEnabled(true);
    focus::moveFocusLater(box("txtKolicina"));
    return false;
  }
  return true;
}

bool FrmUgoPoluProizvod::saveLine() {
  bool failed = false;
  const auto fail = [&](const QString& text, const char* title) {
    msgBox(text, MsgIcon::Critical, title);
    failed = true;
  };
  if (box("txtBrojDok")->text().trimmed().isEmpty()) fail(materials::kMsgNoNumber, materials::kTitleNoNumber);
  if (box("txtArtikal")->text().trimmed().isEmpty()) fail("Molam vnesete SIFRA NA ARTIKAL", "POGRESNA SIFRA NA ARTIKAL");
  if (box("txtKolicina")->text().trimmed().isEmpty()) fail("Molam vnesete KOLICINA", "POGRESNA KOLICINA");
  if (box("txtNabavna")->text().trimmed().isEmpty()) {
    box("txtNabavna")->setText("0");
    fail("Molam proverete ja NABAVNATA CENA", "POGRESNA NABAVNA CENA");
  }
  const std::optional<double> kolicina = pNumberOf(box("txtKolicina"));
  if (!kolicina) fail(kPMsgBadQuantity + box("txtKolicina")->text(), "POGRESNA KOLICINA");
  const std::optional<double> nabavna = pNumberOf(box("txtNabavna"));
  if (!nabavna) fail(kPMsgBadPrice + box("txtNabavna")->text(), "POGRESNA NABAVNA CENA");
  if (failed) {
    msgBox(production::kMsgIncomplete, MsgIcon::Warning, production::kTitleIncomplete);
    focus::moveFocusLater(box("txtNormativ"));
    return false;
  }
  SemiLine line;
  line.artikal = box("txtArtikal")->text();
  line.edm = kit::text(box("txtEdm"));
  line.kolicina = *kolicina;
  line.grupa = value::readWhole(box("txtGrupa")->text()).value_or(0);
  line.tarifa = value::readWhole(box("txtTarifa")->text()).value_or(0);
  line.procent = value::readNumber(box("txtProcent")->text()).value_or(0);
  line.variant = int(value::readWhole(box("txtNormativ")->text().trimmed()).value_or(0));
  line.nabavna = Money::fromDouble(*nabavna);
  box("txtIznos")->setText(value::amount(semiLineAmount(line)));
  box("txtDanok")->setText(value::amount(semiLineVat(line)));
  // A picked line is only shown: nothing is written.
  if (state_.mode() != TransferMode::Entry || !expansion_) return false;
  const ResultOf<SavedSemiLine> s = saveSemiProductLine(bazaFirma(), firma().DozvoliKorisnik, head(), line,
                                                        *expansion_, state_.isNew(), read_, today());
  if (!reportResult(s)) {
    if (s.refusedBecause(SemiRefusal::NumberTaken) && !s.value.nextNumber.isEmpty())
      box("txtBrojDok")->setText(s.value.nextNumber);
    if (s.refusedBecause(doc::DocRefusal::DocumentChanged)) readAgain();
    return false;
  }
  read_ = s.value.read;
  state_.lineSaved(s.value.stavka);
  total_ += s.value.iznos;
  showTotal();
  showGrid();
  expansion_.reset();
  applyState();
  entryBoxes(true);
  focus::moveFocusLater(box("txtArtikal"));
  return true;
}

void FrmUgoPoluProizvod::pickLine() {
  button("cmdBrisi")->setEnabled(true);
  button("cmdZapisi")->setEnabled(false);
  if (!state_.pick()) {
    button("cmdBrisi")->setEnabled(false);
    return;
  }
  const QModelIndex cur = grid_->currentIndex();
  if (cur.isValid()) {
    const QSqlRecord r = model_->record(cur.row());
    box("txtStavka")->setText(r.value("matStavka").toString());
    box("txtArtikal")->setText(r.value("matArtikal").toString());
    kit::setText(box("txtEdm"), r.value("matEdm").toString());
    box("txtKolicina")->setText(QString::number(r.value("matKolicina").toDouble()));
    box("txtNabavna")->setText(value::price(Money::fromDb(r.value("matFaktCena"))));
    kit::setText(box("txtImeArtikal"), r.value("Naziv").toString());
  }
  cyr::setCaption(button("cmdIzlez"), state_.exitCaption());
  entryBoxes(true);
  focus::moveFocusLater(box("txtArtikal"));
}

void FrmUgoPoluProizvod::deleteLine() {
  const qint64 stavka = value::readWhole(box("txtStavka")->text()).value_or(0);
  if (!askYesNo("Dali sakate da ja izbrisete prikazanata stavka ?")) {
    state_.deleted(state_.nextStavka() - 1);
    applyState();
    button("cmdBrisi")->setEnabled(false);
    return;
  }
  const ResultOf<int> r = deleteSemiProductLine(bazaFirma(), firma().DozvoliKorisnik, head(), int(stavka));
  if (!reportResult(r)) {
    state_.deleted(state_.nextStavka() - 1);
    applyState();
    return;
  }
  state_.deleted(r.value);
  // The total of the lines left.
  const ResultOf<SemiDocInfo> info = semiProductInfo(bazaFirma(), store().value_or(-1), box("txtBrojDok")->text());
  if (reportResult(info)) total_ = info.value.total;
  showTotal();
  showGrid();
  msgBox(kMsgSemiLineDeleted, MsgIcon::Information);
  clearLine();
  applyState();
  button("cmdBrisi")->setEnabled(false);
  button("cmdSnimi")->setEnabled(false);
  if (r.value == 0) {
    read_ = {};
    headerEnabled(true);
    linesEnabled(false);
    msgBox(kMsgSemiAllDeleted, MsgIcon::Warning, kTitleSemiAllDeleted);
    focus::moveFocusLater(box("txtMagacin"));
  } else {
    focus::moveFocusLater(box("txtArtikal"));
  }
}

void FrmUgoPoluProizvod::showRecipe() {
  std::uint8_t& caller = firma().caller(Caller::Proizvodstvo);
  if (box("txtNormativ")->text().trimmed().isEmpty()) box("txtNormativ")->setText("1");
  caller = kAskDisplay;
  // The display shows the recipe of the product and variant typed.
  cards::CardRequest r{cards::Road::NormProizvodstvo};
  r.artikal = box("txtArtikal")->text();
  r.artikalOpis = controlValue(box("txtImeArtikal")).toString();
  r.varijanta = box("txtNormativ")->text();
  r.opener = this;
  cards::postRequest("frmNormPrikaz", r);
  showWindow("frmNormPrikaz");
  caller = kBackFromDisplay;
}

void FrmUgoPoluProizvod::showGrid() {
  const Dialect& d = Dialect::of(bazaFirma());
  const QString sql = "SELECT m.matStavka, m.matArtikal, m.matEdm, m.matKolicina, m.matRabatProc, m.matFaktCena, "
                      "a.artOpis AS Naziv, " +
                      d.moneyResult(d.moneyTimes("m.matFaktCena", "m.matKolicina")) +
                      " AS Iznos, m.matMagacin, m.matVidDok, m.matBrojDok FROM dMater m JOIN dArtikal a ON "
                      "a.artKluc = m.matArtikal WHERE m.matMagacin = ? AND m.matVidDok = ? AND m.matBrojDok = ? "
                      "ORDER BY m.matStavka DESC";
  const QString broj = state_.mode() == TransferMode::Header ? QStringLiteral(" ") : box("txtBrojDok")->text();
  reportResult(model_->show(bazaFirma(), {sql, {store().value_or(-1), kKindSemiProduct, broj}}));
  for (int c = 8; c < 11; ++c) grid_->setColumnHidden(c, true);
}

void FrmUgoPoluProizvod::showTotal() { box("txtVkupno")->setText(value::amount(total_)); }

void FrmUgoPoluProizvod::readAgain() {
  leaveNumber();
  if (!state_.isNew()) return;
  headerEnabled(true);
  linesEnabled(false);
  applyState();
  focus::moveFocusLater(box("txtMagacin"));
}

void FrmUgoPoluProizvod::finish() {
  state_.finished();
  read_ = {};
  kit::putStore(box("txtMagacin"), box("txtImeMagDava"), QString::number(kSemiDefaultStore));
  box("txtBrojDok")->setText(" ");
  box("txtDatum")->setText(value::date(firma().RabotenDatum.isValid() ? firma().RabotenDatum : today()));
  clearLine();
  for (const char* n : {"txtGrupa", "txtTarifa", "txtProcent", "txtDanok"}) box(n)->setText("0");
  total_ = Money();
  box("txtVkupno")->setText("0");
  showGrid();
  headerEnabled(true);
  // The focus leaves the line before its boxes close.
  box("txtMagacin")->setFocus(Qt::OtherFocusReason);
  linesEnabled(false);
  applyState();
  for (const char* n : {"cmdBrisi", "cmdSnimi", "cmdPecati", "cmdIspratnica"}) button(n)->setEnabled(false);
  focus::moveFocusLater(box("txtMagacin"));
}

void FrmUgoPoluProizvod::exitButton() {
  if (cyr::caption(button("cmdIzlez")) == kCaptionIzleziDoc) {
    close();
    return;
  }
  finish();
}

void registerSemiProductWindow() {
  registerWindow(FrmUgoPoluProizvod::kName, [] { return new FrmUgoPoluProizvod; });
}

}  // namespace dx::hospitality
