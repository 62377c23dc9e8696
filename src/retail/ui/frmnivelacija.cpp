#include "retail/ui/frmnivelacija.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/captions.h"
#include "common/core/db/by_keys.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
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
#include "materials/ui/doc_controls.h"
#include "materials/ui/form_kit.h"
#include "retail/core/levelling_posting.h"
#include "retail/core/levelling_prints.h"
#include "retail/core/shop_document.h"
#include "warehouse/core/issue_lines.h"

namespace dx::retail {

namespace {

namespace kit = materials::kit;
namespace controls = materials::controls;
using controls::Control;
using enum controls::Kind;
using controls::Hidden;
using controls::ReadOnly;

// The head: the shop, the number and the date.
constexpr Control kHead[] = {
    {Label, "lblMag", "prodavnica", 0, 0},
    {Box, "txtSifMag", "Vnesi broj na magacin", 0, 1},
    {Button, "cmdMag1", "...", 0, 2},
    {NameBox, "txtImeMag", "Ime na magacinot", 0, 3, 1, 5, ReadOnly},
    {Label, "lblBroj", "nivelacija       broj", 1, 0},
    {NameBox, "txtBrojDok", "Vnesi broj na dokument", 1, 1, 1, 2},
    {Label, "lblDatum", "datum:", 1, 3},
    {Box, "txtVidDok", "", 1, 5, 1, 1, Hidden},
    {Box, "txtVidNalog", "", 1, 6, 1, 1, Hidden},
};

// The line being typed and its save button.
constexpr Control kLine[] = {
    {Label, "lblStavka", "stavka", 0, 0},
    {Box, "txtStavka", "Reden broj na stavkata", 0, 1, 1, 1, ReadOnly},
    {Label, "lblArtikal", "artikal", 0, 2},
    {NameBox, "txtArtikal", "Vnesi sifra na artikal", 0, 3},
    {Button, "cmdArt1", "...", 0, 4},
    {Button, "cmdArtikli", "+", 0, 5, 1, 1, 0, "Pristap do sifrarnikot na artikli"},
    {NameBox, "txtImeArtikal", "Ime na artiklot", 0, 6, 1, 6, ReadOnly},
    {Label, "lblEdm", "edm", 1, 0},
    {NameBox, "txtEdm", "Edinica mera", 1, 1, 1, 1, ReadOnly},
    {Label, "lblTarifa", "tarifa", 1, 2},
    {Box, "txtTarifa", "", 1, 3, 1, 1, ReadOnly},
    {Label, "lblProcent", "%", 1, 6},
    {Box, "txtProcent", "", 1, 7, 1, 1, ReadOnly},
    {Box, "txtGrupa", "", 1, 8, 1, 1, Hidden},
    {Box, "txtDDV", "", 1, 9, 1, 1, Hidden},
    {Label, "lblKolicina", "koli~ina", 2, 0},
    {Box, "txtKolicina", "Vnesi ja kolicinata koja ja prodavate", 2, 1},
    {Label, "lblStaraCena", "stara cena", 2, 2},
    {Box, "txtStaraCena", "Vnesi ja prodaznata cena so DDV", 2, 3},
    {Label, "lblNovaCena", "nova cena", 2, 6},
    {Box, "txtNovaCena", "", 2, 7},
    {Label, "lblIznos", "razlika", 2, 8},
    {Box, "txtIznos", "Iznos na stavkata (kolicina * cena)", 2, 9, 1, 1, ReadOnly},
    {Button, "cmdZapisi", "zapi{i ja stavkata", 2, 10},
};

// Under the lines: the price-list switch, the total and the buttons.
constexpr Control kFoot[] = {
    {Check, "chkCena", "novite proda`ni ceni zapi{i gi vo Cenovnik", 0, 0, 1, 4},
    {Label, "lblVkupno", "vkupno", 0, 6},
    {Box, "txtVkProdazna", "", 0, 7, 1, 1, ReadOnly},
    {Button, "cmdPecati", "nivelac.", 1, 0, 1, 1, 0, "Pecatenje na tekovnata faktura"},
    {Button, "cmdPregled", "pregled ", 1, 1, 1, 1, 0, "Pregled na dosega vneseni dokumenti"},
    {Button, "cmdKontiraj", " avtomatsko kontirawe", 1, 2, 1, 1},
    {Button, "cmdSnimi", "promeni", 1, 3, 1, 1, 0, "Promena na stavka vo tekovnata faktura"},
    {Button, "cmdBrisi", "izbri{i", 1, 4, 1, 1, 0, "Brisenje na stavka vo tekovnata faktura"},
    {Button, "cmdIzlez", kCaptionIzleziDoc, 1, 7, 1, 1, 0, "Prestanok so vnes / Izlez od programot"},
};

// A price or quantity shown for editing: no thousands grouped, so that a
// comma typed into it can only be the decimal point.
QString editable(double v, int decimals) { return QString::number(v, 'f', decimals); }

}  // namespace

FrmNivelacija::FrmNivelacija(QWidget* parent) : EntryWindow({Caller::Nivelacija, 1}, parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  build();
  bindStates(this, state_.controls());
  wireFocus();
  put("txtSifMag", "10");
  put("txtBrojDok", "0");
  put("txtVidDok", "81");
  datum_->setDate(firma().RabotenDatum);
  clearLine();
  showStavka();
  showTotal();
  // Kind 81 and the journal kind it posts under.
  const auto kind = kindJournal(bazaFirma(), kVidNivelacija);
  reportResult(kind);
  if (kind && kind.value) {
    put("txtVidNalog", *kind.value);
  } else if (kind && scalar(bazaFirma(), "SELECT COUNT(*) FROM dDokum").toLongLong() > 0) {
    msgBox(kMsgNoKind81, MsgIcon::Information, kTitleNoKind81);
  }
  rules_->vidNalog = val("txtVidNalog");
  kit::holdsDocColumns(this);
  holdsColumn(box("txtStaraCena"), "dMater", "matFaktCena", value::Format::Amount);
  holdsColumn(box("txtNovaCena"), "dMater", "matProdazna", value::Format::Amount);
  holdsColumn(box("txtVkProdazna"), "dMater", "matProdazna", value::Format::Amount);
  // Another station's change of the document shows before the next action.
  watchDocument(doc_, [this] { return state_.mode() == LevellingMode::Changing; }, [this] {
    articleNames_.clear();
    readArticleNames();
    const bool changing = state_.mode() == LevellingMode::Changing;
    state_.readAgain(highest());
    // The line being changed shows as it is stored now; gone, the line
    // boxes empty for a new line.
    followPickedLine(
        doc_, changing,
        [this](int i) {
          showLine(i);
          return true;
        },
        [this] {
          clearLine();
          state_.changed(highest());
        });
    showStavka();
    showTotal();
  });
  placeCentered(this, 12075, 7815);
  focus::moveFocusLater(box("txtSifMag"));
}

bool FrmNivelacija::hasUnsavedEntry() const {
  return state_.mode() != LevellingMode::Choosing && !val("txtArtikal").trimmed().isEmpty() && lineValid_;
}

void FrmNivelacija::build() {
  auto* v = new QVBoxLayout(this);
  controls::Controls made;
  QGridLayout* gh = placeRow(v, kHead, made);
  datum_ = new DateBox(this);
  datum_->setObjectName("txtDatum");
  datum_->setMode(1);
  gh->addWidget(datum_, 1, 4);
  gh->setColumnStretch(7, 1);
  QGridLayout* gl = placeRow(v, kLine, made);
  gl->setColumnStretch(11, 1);

  {
    using schema::ColType;
    using value::Format;
    auto diff = [](bool lessVat) {
      return [lessVat](const doc::Line& l) -> QVariant {
        Money m = l.money("matProdazna") - l.money("matFaktCena");
        if (lessVat) m -= l.money("matDanok");
        return m.toDb();
      };
    };
    std::vector<doc::GridColumn> cols{
        {" #", "matStavka", "0", {}, {}, 405},
        {" {ifra", "matArtikal", {}, {}, {}, 1530, value::Format::Default, true},
        {"   opis", {}, {}, ColType::Text,
         [this](const doc::Line& l) -> QVariant { return articleNames_.name(l.value("matArtikal").toString()); }, 2835},
        {" edm", "matEdm", {}, {}, {}, 570},
        {"t.", "matTarifa", "0", {}, {}, 315},
        {"  %", "matProcent", "0", {}, {}, 450},
        {" koli~ina", "matKolicina", {}, {}, {}, 1065, Format::Quantity},
        {"  stara cena", "matFaktCena", {}, {}, {}, 1305, Format::Amount},
        {"    nova cena", "matProdazna", {}, {}, {}, 1320, Format::Amount},
        {"zgolem/namal.", {}, {}, ColType::Money, diff(false), 1365, Format::Amount},
        {"        ddv", "matDanok", {}, {}, {}, 1515, Format::Amount},
        {"  razlika vo cena", {}, {}, ColType::Money, diff(true), 1515, Format::Amount}};
    placeLines(v, doc_, std::move(cols), [this](int line) {
      if (line >= 0 && line < doc_.lineCount()) pickRow(line);
    });
  }
  QGridLayout* gf = placeRow(v, kFoot, made);
  gf->setColumnStretch(5, 1);
  chkCena_ = made.check("chkCena");
  takeControls(made);
  boxes_["txtDatum"] = datum_;
  box("txtArtikal")->setMaxLength(15);
  box("txtBrojDok")->setMaxLength(15);
  box("txtKolicina")->setMaxLength(14);
  box("txtStaraCena")->setMaxLength(14);
  box("txtNovaCena")->setMaxLength(14);

  // Tab and Enter follow the entry: store, number, date, article,
  // quantity, old price, new price, the line's save button.
  const char* order[] = {"txtSifMag", "txtBrojDok", "txtDatum", "txtArtikal", "txtKolicina", "txtStaraCena",
                         "txtNovaCena"};
  for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(box(order[i - 1]), box(order[i]));
  QWidget::setTabOrder(box("txtNovaCena"), buttons_["cmdZapisi"]);
  digitsThen("txtSifMag", box("txtBrojDok"));
  setKeyRule(box("txtBrojDok"), KeyRule::enterOnly(datum_));
  datum_->setSuccessor(box("txtArtikal"));
  setKeyRule(box("txtArtikal"), KeyRule::enterOnly(box("txtKolicina")));
  // A typed comma is the decimal point: the boxes show the point.
  amountThen("txtKolicina", box("txtStaraCena"));
  amountThen("txtStaraCena", box("txtNovaCena"), kSetDecimal);
  amountThen("txtNovaCena", buttons_["cmdZapisi"], kSetDecimal);
  escPresses(this, buttons_["cmdIzlez"]);

  connect(datum_, &DateBox::dateLeft, this, [this](bool ok) { dateLeft(ok); });
  wireLineButtons();
  connect(buttons_["cmdPecati"], &QPushButton::clicked, this, [this] { print(); });
  connect(buttons_["cmdKontiraj"], &QPushButton::clicked, this, [this] { post(); });
  connect(buttons_["cmdPregled"], &QPushButton::clicked, this, [this] { review(); });
  asksList("cmdMag1", "frmDelobj1");
  connect(buttons_["cmdArt1"], &QPushButton::clicked, this, [this] {
    state_.articleButton();
    askList("frmArtikal1");
  });
  connect(buttons_["cmdArtikli"], &QPushButton::clicked, this, [] { showWindow("frmArtikal"); });
}

void FrmNivelacija::wireFocus() {
  focus::onEnter(box("txtBrojDok"), [this] { enterNumber(); });
  focus::onLeave(box("txtBrojDok"), [this] { leaveNumber(); });
  focus::onEnter(datum_, [this] { enterDate(); });
  focus::onEnter(box("txtArtikal"), [this] { enterArticle(); });
  focus::onEnter(box("txtKolicina"), [this] { enterQuantity(); });
  focus::onLeave(box("txtKolicina"), [this] { leaveQuantity(); });
  focus::onEnter(box("txtStaraCena"), [this] { enterOldPrice(); });
  focus::onLeave(box("txtStaraCena"), [this] {
    if (val("txtStaraCena").trimmed().isEmpty()) put("txtStaraCena", "0");
  });
  focus::onLeave(box("txtNovaCena"), [this] { leaveNewPrice(); });
}

void FrmNivelacija::showStavka() {
  put("txtStavka", QString::number(state_.mode() == LevellingMode::Changing ? state_.picked() : state_.stavka()));
}

void FrmNivelacija::clearLine() {
  for (const char* n : {"txtArtikal", "txtImeArtikal", "txtEdm", "txtKolicina"}) put(n, "");
  for (const char* n : {"txtTarifa", "txtProcent", "txtStaraCena", "txtNovaCena", "txtDDV", "txtGrupa"}) put(n, "0");
  put("txtIznos", value::amount(Money()));
  lineValid_ = false;
}

int FrmNivelacija::highest() const { return int(highestLine(doc_)); }

Money FrmNivelacija::total() const { return doc_.isOpen() ? doc_.total("vkupno") : Money(); }

void FrmNivelacija::showTotal() { put("txtVkProdazna", value::amount(total())); }

std::optional<int> FrmNivelacija::storeCode(bool tell) {
  if (const auto c = value::readWhole(val("txtSifMag")); c && *c >= 0 && *c <= 99999) return int(*c);
  if (tell) {
    msgBox(kMsgNotNumber + val("txtSifMag"), MsgIcon::Warning);
    focus::moveFocus(box("txtSifMag"));
  }
  return std::nullopt;
}

void FrmNivelacija::readDocument() {
  articleNames_.clear();
  const int mag = storeCode(false).value_or(0);
  if (!reportResult(doc_.load(bazaFirma(), levellingKey(mag, val("txtBrojDok"))))) doc_.clear();
  readArticleNames();
}

void FrmNivelacija::readArticleNames() { showArticleNames(doc_, "matArtikal"); }

// ---- the head ----------------------------------------------------------------------

void FrmNivelacija::enterNumber() {
  state_.numberEntered();
  if (val("txtSifMag").trimmed().isEmpty()) put("txtSifMag", "0");
  const auto mag = storeCode(true);
  if (!mag) {
    kit::setText(box("txtImeMag"), "");
    return;
  }
  put("txtVidDok", "81");
  // A read that fails is told once, the name shown kept, no list asked.
  const kit::Looked store = kit::showName(box("txtImeMag"), kit::kSqlStore, val("txtSifMag"));
  if (store == kit::Looked::Missing) askList("frmDelobj1");
  if (store != kit::Looked::Found) return;
  const ResultOf<QString> p = proposeLevellingNumber(bazaFirma(), *mag);
  if (reportResult(p)) put("txtBrojDok", p.value);
  box("txtBrojDok")->selectAll();
}

void FrmNivelacija::leaveNumber() {
  const QString broj = val("txtBrojDok").trimmed();
  if (broj.isEmpty() || broj == "0" || !storeCode(false)) return;
  readDocument();
  const int h = highest();
  const ResultOf<bool> posted = shopDocumentPosted(bazaFirma(), val("txtVidNalog"), val("txtBrojDok"));
  reportResult(posted);
  state_.numberLeftWith(h, posted && posted.value, !total().isZero());
  showStavka();
  showTotal();
  clearLine();
  datum_->setClearOnEntry(h == 0);
  if (h > 0) datum_->setDate(value::dateFromDb(doc_.head("matDatum")));
  if (posted && posted.value) {
    msgBox(warehouse::kMsgProknizen, MsgIcon::Information);
    focus::moveFocus(buttons_["cmdIzlez"]);
  } else if (h > 0) {
    focus::moveFocus(box("txtArtikal"));
  }
}

void FrmNivelacija::enterDate() {
  const QString broj = val("txtBrojDok").trimmed();
  if (broj.isEmpty() || broj == "0") {
    msgBox("Molam vnesete broj na dokument", MsgIcon::Question, "POGRESEN BROJ NA DOKUMENT !!!");
    focus::moveFocus(box("txtBrojDok"));
  }
}

void FrmNivelacija::dateLeft(bool valid) {
  if (!valid) return;
  state_.dateAccepted();
}

// ---- the line ----------------------------------------------------------------------

void FrmNivelacija::enterArticle() {
  if (state_.articleEntered()) clearLine();
  showStavka();
}

kit::Looked FrmNivelacija::lookUpArticle(bool withPrice, bool forSave) {
  const auto failed = [&](const kit::RowLookup& l) {
    return forSave ? kit::saveLookUpFailed(l) : kit::lookUpFailed(this, l);
  };
  const kit::RowLookup a = kit::lookUpRow(
      "SELECT artOpis, artEdm, artGrupa, artTarifa, artProdCena1 FROM dArtikal WHERE artKluc = ?", val("txtArtikal"));
  if (failed(a)) return kit::Looked::Failed;
  if (!a.found) return kit::Looked::Missing;
  kit::setText(box("txtImeArtikal"), a.values[0].toString());
  put("txtEdm", a.values[1].toString());
  put("txtGrupa", QString::number(a.values[2].toLongLong()));
  put("txtTarifa", QString::number(a.values[3].toLongLong()));
  const kit::RowLookup t = kit::lookUpRow("SELECT danProcent FROM dDanok WHERE danKluc = ?", a.values[3]);
  if (failed(t)) return kit::Looked::Failed;
  put("txtProcent", t.found ? value::exact(t.values[0].toDouble(), 2) : QStringLiteral("0"));
  if (withPrice) {
    const Money p = Money::fromDb(a.values[4]);
    put("txtStaraCena", p.isZero() ? QStringLiteral("0") : editable(p.toDouble(), 2));
  }
  return kit::Looked::Found;
}

void FrmNivelacija::enterQuantity() {
  box("txtKolicina")->selectAll();
  // A read that fails is told once; no list is asked then.
  if (val("txtArtikal").trimmed().isEmpty() ||
      lookUpArticle(state_.mode() != LevellingMode::Changing) == kit::Looked::Missing) {
    askList("frmArtikal1");
  }
}

void FrmNivelacija::leaveQuantity() {
  if (val("txtKolicina").trimmed().isEmpty()) put("txtKolicina", "0");
  state_.quantityLeft();
  if (!levellingNumber(val("txtKolicina"))) {
    msgBox(kMsgNotNumber + val("txtKolicina"), MsgIcon::Warning, "Pogresna kolicina !!!");
    focus::keepFocus(box("txtKolicina"));
  }
}

void FrmNivelacija::enterOldPrice() {
  if (val("txtKolicina").trimmed().isEmpty()) put("txtKolicina", "0");
  if (levellingNumber(val("txtStaraCena")).value_or(0) == 0) box("txtStaraCena")->clear();
  box("txtStaraCena")->selectAll();
  if (!value::isQuantity(levellingNumber(val("txtKolicina")).value_or(0))) {
    lineValid_ = false;
    msgBox("Molam vnesete kolicina", MsgIcon::Information, "Pogresna kolicina !!!");
    focus::moveFocus(box("txtKolicina"));
  }
}

void FrmNivelacija::leaveNewPrice() {
  lineValid_ = false;
  for (const char* n : {"txtStaraCena", "txtNovaCena"})
    if (val(n).trimmed().isEmpty()) put(n, "0");
  const auto stara = levellingNumber(val("txtStaraCena"));
  const auto nova = levellingNumber(val("txtNovaCena"));
  if (stara.value_or(0) == 0) {
    msgBox("Molam vnesete STARA CENA !!!", MsgIcon::Question);
    focus::moveFocus(box("txtStaraCena"));
    return;
  }
  if (nova.value_or(0) == 0) {
    msgBox("Molam vnesete NOVA CENA !!!", MsgIcon::Question);
    focus::moveFocus(box("txtNovaCena"));
    return;
  }
  const double procent = value::readNumber(val("txtProcent")).value_or(0);
  const Money s = Money::fromDouble(*stara), n = Money::fromDouble(*nova);
  put("txtIznos", value::amount(n - s));
  put("txtDDV", value::exact(differenceVat(s, n, procent), 4));
  lineValid_ = true;
}

// ---- buttons -------------------------------------------------------------------------

LevellingLine FrmNivelacija::lineFromBoxes(double kolicina, double stara, double nova) const {
  LevellingLine in;
  in.artikal = val("txtArtikal");
  in.edm = val("txtEdm");
  in.kolicina = kolicina;
  in.grupa = value::readWhole(val("txtGrupa")).value_or(0);
  in.tarifa = value::readWhole(val("txtTarifa")).value_or(0);
  in.procent = value::readNumber(val("txtProcent")).value_or(0);
  in.stara = Money::fromDouble(stara);
  in.nova = Money::fromDouble(nova);
  return in;
}

bool FrmNivelacija::saveDocument() {
  rules_->rights = firma().DozvoliKorisnik;
  rules_->vidNalog = val("txtVidNalog");
  rules_->cenovnik = chkCena_->isChecked();
  const Result r = saveLines(doc_);
  if (r) {
    readArticleNames();
    return true;
  }
  // Another station's change of the document or of the line written: the
  // window's notice has shown the document as it stands now.
  return false;
}

void FrmNivelacija::saveLine() {
  if (state_.mode() == LevellingMode::Changing || state_.posted()) {
    focus::moveFocus(box("txtArtikal"));
    return;
  }
  const auto kol = levellingNumber(val("txtKolicina"));
  const auto stara = levellingNumber(val("txtStaraCena"));
  const auto nova = levellingNumber(val("txtNovaCena"));
  const QString broj = val("txtBrojDok").trimmed();
  const kit::EntryCheck checks[] = {
      {val("txtArtikal").trimmed().isEmpty(), "POGRESNA SIFRA NA ARTIKAL", "vnesete sifra na ARTIKAL"},
      {broj.isEmpty() || broj == "0", "POGRESEN BROJ NA DOKUMENT", "vnesete BROJ NA DOKUMENT"},
      {val("txtSifMag").trimmed().isEmpty() || !storeCode(false), "POGRESNA SIFRA NA MAGACIN",
       "vnesete sifra na MAGACIN"},
      {!kol || !value::isQuantity(*kol), "POGRESNA KOLICINA", "vnesete KOLICINA"},
      {!stara || *stara == 0, "POGRESNA STARA CENA NA ARTIKAL", "vnesete STARA CENA"},
      {!nova || *nova == 0, "POGRESNA NOVA CENA NA ARTIKAL", "vnesete NOVA CENA"},
  };
  bool failed = kit::showFailedChecks(checks);
  // The article as the catalogue has it now; one that is gone is refused.
  // A read that fails is told once, for the save, and nothing else: the
  // boxes stay as typed.
  if (!failed) {
    const kit::Looked a = lookUpArticle(false, true);
    if (a == kit::Looked::Failed) return;
    if (a == kit::Looked::Missing) {
      msgBox(kMsgNoArticle + val("txtArtikal"), MsgIcon::Critical, "POGRESNA SIFRA NA ARTIKAL");
      failed = true;
    }
  }
  if (!failed && !datum_->date().isValid()) {
    msgBox("Pogresen datum: " + datum_->displayText(), MsgIcon::Question);
    failed = true;
  }
  if (failed) {
    msgBox(kMsgIncomplete, MsgIcon::Warning, kTitleIncomplete);
    return;
  }
  const int mag = *storeCode(false);
  const QVariantMap key = levellingKey(mag, val("txtBrojDok"));
  if (!doc_.isOpen() || doc_.key() != key) readDocument();
  if (doc_.lineCount() == 0) doc_.startNew(levellingHead({mag, val("txtBrojDok"), datum_->date()}));
  const LevellingLine in = lineFromBoxes(*kol, *stara, *nova);
  doc::Line l = doc_.blankLine();
  setLevellingLine(l, in);
  doc_.addLine(l);
  if (!saveDocument()) return;
  state_.lineSaved(savedLine(doc_, state_.stavka()));
  showTotal();
  clearLine();
  showStavka();
  focusArticle();
}

void FrmNivelacija::pickRow(int i) {
  if (state_.mode() == LevellingMode::Choosing || state_.posted() || highest() < 1) return;
  state_.pick(int(doc_.lineNumber(i)));
  showLine(i);
  linePicked(state_.picked());
  focus::moveFocus(box("txtArtikal"));
}

void FrmNivelacija::showLine(int i) {
  const doc::Line& l = doc_.line(i);
  put("txtStavka", QString::number(state_.picked()));
  put("txtArtikal", l.value("matArtikal").toString());
  put("txtKolicina", value::exact(l.value("matKolicina").toDouble(), 3).remove(','));
  put("txtStaraCena", editable(l.money("matFaktCena").toDouble(), 2));
  put("txtNovaCena", editable(l.money("matProdazna").toDouble(), 2));
  // The article's current name, unit, group, tariff and rate.
  lookUpArticle(false);
  leaveNewPrice();
}

void FrmNivelacija::changeLine() {
  if (state_.posted() || state_.mode() != LevellingMode::Changing) return;
  const auto kol = levellingNumber(val("txtKolicina"));
  const auto stara = levellingNumber(val("txtStaraCena"));
  const auto nova = levellingNumber(val("txtNovaCena"));
  const bool typed = kol && value::isQuantity(*kol) && stara && *stara != 0 && nova && *nova != 0;
  const kit::Looked a = typed ? lookUpArticle(false, true) : kit::Looked::Missing;
  if (a == kit::Looked::Failed) return;
  if (a != kit::Looked::Found) {
    msgBox(kMsgIncomplete, MsgIcon::Warning, kTitleIncomplete);
    return;
  }
  const int i = doc_.findLine(state_.picked());
  if (i < 0) {
    readDocument();
    return;
  }
  doc::Line l = doc_.line(i);
  const LevellingLine in = lineFromBoxes(*kol, *stara, *nova);
  setLevellingLine(l, in);
  doc_.setLine(i, l);
  if (!saveDocument()) return;
  state_.changed(highest());
  showTotal();
  clearLine();
  showStavka();
  focus::moveFocus(box("txtArtikal"));
}

void FrmNivelacija::deleteLine() {
  if (state_.posted()) return;
  int number = state_.picked();
  if (number == 0) {
    const int i = model_->lineAt(grid_->currentIndex());
    if (i < 0) return;
    number = int(doc_.lineNumber(i));
  }
  const LineDelete d = deleteLineOf(doc_, number, [this] { return saveDocument(); });
  if (d == LineDelete::Declined) {
    state_.changed(highest());
    clearLine();
    showStavka();
    return;
  }
  if (d == LineDelete::Failed) return;
  clearLine();
  focus::quietly([&] { state_.deleted(highest()); });
  showStavka();
  showTotal();
  if (!emptiedTold(doc_)) focus::moveFocus(grid_);
}

void FrmNivelacija::exitPressed() {
  if (closedOnExit(state_.exitCaption())) return;
  // The document is finished, its lines stored: back to choosing one.
  focus::quietly([this] { state_.finished(); });
  put("txtSifMag", "10");
  put("txtBrojDok", "0");
  put("txtVidDok", "81");
  datum_->setClearOnEntry(true);
  datum_->setDate(firma().RabotenDatum);
  doc_.clear();
  clearLine();
  showStavka();
  showTotal();
  focus::moveFocus(box("txtSifMag"));
}

void FrmNivelacija::print() {
  LevellingDocPrint p;
  p.magacin = storeCode(false).value_or(0);
  p.imeMag = kit::text(box("txtImeMag"));
  p.broj = val("txtBrojDok");
  p.datum = datum_->date();
  report::showReport(levellingDocumentPrint(p), this);
}

void FrmNivelacija::post() {
  LevellingPostHead h;
  h.magacin = storeCode(false).value_or(0);
  h.brojDok = val("txtBrojDok");
  h.vidNalog = val("txtVidNalog");
  h.datum = datum_->date();
  kontirajNivelacija(bazaFirma(), firma().DozvoliKorisnik, h);
}

void FrmNivelacija::review() {
  QWidget* w = showWindow("frmNivelPregl");
  if (!w) return;
  if (auto* s = w->findChild<QLineEdit*>("txtSifMag")) focus::moveFocusLater(s);
}

void registerLevellingWindow() { registerWindow(FrmNivelacija::kName, [] { return new FrmNivelacija; }); }

}  // namespace dx::retail
