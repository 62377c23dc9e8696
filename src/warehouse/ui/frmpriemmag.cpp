#include "warehouse/ui/frmpriemmag.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>

#include "access/core/locks.h"
#include "common/core/captions.h"
#include "common/core/clock.h"
#include "common/core/db/by_keys.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/numbering.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/core/value.h"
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
#include "materials/core/receipt.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/doc_head.h"
#include "materials/ui/form_kit.h"
#include "warehouse/core/warehouse_prints.h"
#include "warehouse/ui/warehouse_kit.h"

namespace dx::warehouse {

namespace {

namespace kit = materials::kit;
namespace controls = materials::controls;
using controls::Control;
using enum controls::Kind;
using controls::Hidden;
using controls::ReadOnly;

constexpr const char* kPriemIncompleteTitle = "Nepotpoln vnes !!!";

// The head: warehouse, kind, number and dates on the left, the supplier and
// the supplier's document in the middle, the VAT switches and the note.
constexpr Control kPriemHead[] = {
    {Label, "lblMag", "magacin broj:", 0, 0},
    {Box, "txtSifMag", "Vnesi broj na magacin", 0, 1},
    {Button, "cmdMag1", "...", 0, 2},
    {Button, "cmdDelobj", "+", 0, 3, 1, 1, 0, "Pristap do sifrarnikot na magacini"},
    {NameBox, "txtImeMag", "Ime na magacinot", 0, 4, 1, 3, ReadOnly},
    {Label, "lblPartner", "dobavuva~:", 0, 7},
    {Box, "txtPartner", "", 0, 8},
    {Button, "cmdDob1", "...", 0, 9},
    {Button, "cmdPartner", "+", 0, 10, 1, 1, 0, "Pristao do sifrarnikot na delovni partneri"},
    {NameBox, "txtImePartner", "", 0, 11, 1, 3, ReadOnly},
    {Label, "lblDok", "dokum.vid :", 1, 0},
    {Box, "txtVidDok", "Vnesi vid na dokument", 1, 1},
    {Button, "cmdDok1", "...", 1, 2},
    {Button, "cmdVidDok", "+", 1, 3, 1, 1, 0, "Pristap do sifrarnikot na vidovi dokumenti"},
    {NameBox, "txtImeDok", "Ime na vidot na dokument", 1, 4, 1, 3, ReadOnly},
    {Label, "lblOrgDokum", "originalen dokument", 1, 7},
    {NameBox, "txtOrgDokum", "", 1, 8, 1, 3},
    {Label, "lblOrgDatum", "datum", 1, 11},
    {Box, "txtOrgDatum", "", 1, 12, 1, 2},
    {Label, "lblBroj", "broj:", 2, 0},
    {NameBox, "txtBrojDok", "Vnesi broj na dokument", 2, 1, 1, 3},
    {Label, "lblDatum", "datum:", 2, 4},
    {Box, "txtDatum", "Vnesi datum na izdavanje", 2, 5},
    {Check, "chkDDVObvrznik", "dobavuva~ot e obvrznik za DDV", 2, 7, 1, 7},
    {Label, "lblDospeva", "valuta:", 3, 4},
    {Box, "txtDospeva", "Vnesi datum na dospevanje", 3, 5},
    {Check, "chkNabCena", "fakturnata cena e so vklu~en DDV", 3, 7, 1, 7},
    {Label, "lblZabeleska", "Zabele{ka:", 4, 0},
    {NameBox, "txtZabeleska", "Vnesi zabeleska / komentar", 4, 1, 1, 13},
};

// The line being typed and its save button.
constexpr Control kPriemLine[] = {
    {Label, "lblStavka", "stavka", 0, 0},
    {Box, "txtStavka", "Reden broj na stavkata", 0, 1, 1, 1, ReadOnly},
    {Label, "lblArtikal", "artikal", 0, 2},
    {NameBox, "txtArtikal", "Vnesi sifra na artikal", 0, 3},
    {Button, "cmdArt1", "...", 0, 4},
    {Button, "cmdArtikli", "+", 0, 5, 1, 1, 0, "Pristap do sifrarnikot na artikli"},
    {NameBox, "txtImeArtikal", "Ime na artiklot", 0, 6, 1, 9, ReadOnly},
    {Label, "lblKolicina", "koli~ina", 1, 0},
    {Box, "txtKolicina", "Vnesi ja kolicinata koja ja prodavate", 1, 1},
    {Label, "lblCena", "fakt.cena", 1, 2},
    {Box, "txtFaktCena", "Vnesi ja prodaznata cena so DDV", 1, 3},
    {Label, "lblEdm", "edm", 1, 4, 1, 2},
    {NameBox, "txtEdm", "Edinica mera", 1, 6, 1, 1, ReadOnly},
    {Label, "lblTarifa", "tarifa", 1, 7},
    {Box, "txtTarifa", "", 1, 8, 1, 1, ReadOnly},
    {Label, "lblProcent", "%", 1, 9},
    {Box, "txtProcent", "", 1, 10, 1, 1, ReadOnly},
    {Label, "lblDDV", "ddv", 1, 11},
    {Box, "txtDDV", "", 1, 12, 1, 1, ReadOnly},
    {Label, "lblIznos", "iznos", 1, 13},
    {Box, "txtIznos", "Iznos na stavkata (kolicina * cena)", 1, 14, 1, 1, ReadOnly},
    {Box, "txtGrupa", "", 1, 15, 1, 1, Hidden},
    {Button, "cmdZapisi", "zapi{i ja stavkata", 1, 15},
};

// Under the lines: the buttons and the totals.
constexpr Control kPriemFoot[] = {
    {Button, "cmdPregled", "pregled ", 0, 0, 1, 1, 0, "Pregled na dosega vneseni dokumenti"},
    {Button, "cmdPecati", "pe~ati", 0, 1, 1, 1, 0, "Pecatenje na tekovnata faktura"},
    {Button, "cmdBrisi", "izbri{i", 0, 2, 1, 1, 0, "Brisenje na stavka vo tekovnata faktura"},
    {Button, "cmdSnimi", "promeni", 0, 3, 1, 1, 0, "Promena na stavka vo tekovnata faktura"},
    {Button, "cmdIzlez", kCaptionIzleziDoc, 0, 4, 1, 1, 0, "Prestanok so vnes / Izlez od programot"},
    {Label, "lblVkBez", "iznos bez ddv", 0, 6},
    {Box, "txtVkBezDDV", "Vkupen iznos", 0, 7, 1, 1, ReadOnly},
    {Label, "lblVkDdv", "ddv iznos", 1, 6},
    {Box, "txtVkDDV", "", 1, 7, 1, 1, ReadOnly},
    {Label, "lblVkSo", "iznos so ddv", 2, 6},
    {Box, "txtVkSoDDV", "", 2, 7, 1, 1, ReadOnly},
};

// A price shown with thousands grouped reads back as the number it shows.
QString ungrouped(const QString& text) {
  static const QRegularExpression kGrouped(QStringLiteral(R"(^\s*-?\d{1,3}(,\d{3})+(\.\d*)?\s*$)"));
  return kGrouped.match(text).hasMatch() ? QString(text).remove(',') : text;
}

}  // namespace

FrmPriemMag::FrmPriemMag(QWidget* parent) : EntryWindow({Caller::PriemMag, 1}, parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  build();
  bindStates(this, state_.controls());
  wireFocus();
  put("txtBrojDok", " ");
  put("txtSifMag", "1");
  put("txtVidDok", "1");
  put("txtStavka", "1");
  for (const char* n : {"txtDatum", "txtDospeva", "txtOrgDatum"}) put(n, value::date(firma().RabotenDatum));
  chkDDVObvrznik_->setChecked(true);
  chkNabCena_->setChecked(true);
  clearForm1();
  showTotals();
  refreshGrid();
  applyState();
  holdsWarehouseColumns(this);
  // Another station's change of the document shows before the next action.
  watchDocument(doc_, [this] { return state_.rezimStavka() == 2 && picked_ >= 0; }, [this] {
    articleNames_.clear();
    readArticleNames();
    const bool changing = state_.rezimStavka() == 2 && picked_ >= 0;
    picked_ = -1;
    totals_ = receiptTotals(doc_);
    state_.numberLeftWith(int(highestLine(doc_)));
    // The line being changed shows as it is stored now, or not at all.
    followPickedLine(
        doc_, changing,
        [this](int i) {
          pickRow(i);
          return picked_ >= 0;
        },
        [this] { clearForm1(); });
    showTotals();
    applyState();
  });
  placeCentered(this, 11925, 7665);
}

bool FrmPriemMag::hasUnsavedEntry() const {
  return state_.headLocked() && !val("txtArtikal").trimmed().isEmpty() && computed_.has_value();
}

void FrmPriemMag::build() {
  auto* v = new QVBoxLayout(this);
  controls::Controls made;
  QGridLayout* gh = placeRow(v, kPriemHead, made);
  // The names take the width the window has beyond what the boxes need.
  gh->setColumnStretch(6, 1);
  gh->setColumnStretch(13, 1);
  chkDDVObvrznik_ = made.check("chkDDVObvrznik");
  chkNabCena_ = made.check("chkNabCena");
  QGridLayout* gl = placeRow(v, kPriemLine, made);
  gl->setColumnStretch(16, 1);

  {
    using schema::ColType;
    using value::Format;
    auto times = [](const char* price, const char* vat = nullptr) {
      return [price, vat](const doc::Line& l) -> QVariant {
        Money m = price ? l.money(price) : Money();
        if (vat) m += l.money(vat);
        return m.times(l.value("magKolicina").toDouble()).toDb();
      };
    };
    std::vector<doc::GridColumn> cols{
        {" #", "magStavka", "0"},
        {" {ifra", "magArtikal"},
        {" naziv", {}, {}, ColType::Text,
         [this](const doc::Line& l) -> QVariant { return articleNames_.name(l.value("magArtikal").toString()); }},
        {" edm", "magEdm"},
        {"    koli~ina", "magKolicina", {}, {}, {}, 0, Format::Quantity},
        {"fakturna cena", "magFaktCena", {}, {}, {}, 0, Format::Amount},
        {" t.", "magTarifa", "0"},
        {" %", "magProcent", {}, {}, {}, 0, Format::Amount},
        {"       ddv", "magDanok", {}, {}, {}, 0, Format::Amount},
        {" fakt.iznos", {}, {}, ColType::Money, times("magFaktCena")},
        {"   ddv iznos", {}, {}, ColType::Money, times(nullptr, "magDanok")},
        {" iznos so ddv", {}, {}, ColType::Money, times("magFaktCena", "magDanok")}};
    placeLines(v, doc_, std::move(cols), [this](int line) {
      if (line >= 0 && line < doc_.lineCount()) pickRow(line);
    });
  }
  QGridLayout* gf = placeRow(v, kPriemFoot, made);
  gf->setColumnStretch(5, 1);  // the totals at the right
  takeControls(made);
  box("txtArtikal")->setMaxLength(15);
  box("txtEdm")->setMaxLength(3);
  box("txtKolicina")->setMaxLength(12);
  box("txtFaktCena")->setMaxLength(12);

  // Tab follows the order of the entry: the head, then the line.
  {
    const char* order[] = {"txtSifMag",   "txtVidDok",   "txtBrojDok",   "txtDatum",   "txtDospeva",  "txtPartner",
                           "txtOrgDokum", "txtOrgDatum", "txtZabeleska", "txtArtikal", "txtKolicina", "txtFaktCena"};
    for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(box(order[i - 1]), box(order[i]));
    QWidget::setTabOrder(box("txtFaktCena"), buttons_["cmdZapisi"]);
  }

  // Key rules and the order of Enter.
  wireHeadKeys();
  setKeyRule(box("txtDatum"), KeyRule::enterOnly(box("txtDospeva")));
  setKeyRule(box("txtDospeva"), KeyRule::enterOnly(box("txtPartner")));
  setKeyRule(box("txtOrgDatum"), KeyRule::enterOnly(box("txtZabeleska")));
  setKeyRule(box("txtArtikal"), KeyRule::enterOnly(box("txtKolicina")));
  amountThen("txtKolicina", box("txtFaktCena"));
  amountThen("txtFaktCena", buttons_["cmdZapisi"]);
  // Enter in the note closes the head and opens the line.
  connect(box("txtZabeleska"), &QLineEdit::returnPressed, this, [this] { noteEnter(); });
  escPresses(this, buttons_["cmdIzlez"]);

  wireLineButtons();
  connect(buttons_["cmdPecati"], &QPushButton::clicked, this, [this] { print(); });
  connect(buttons_["cmdPregled"], &QPushButton::clicked, this, [this] { review(); });
  for (auto [button, list] : {std::pair{"cmdMag1", "frmDelobj1"}, {"cmdDok1", "frmViddok1"}, {"cmdDob1", "frmDelPar1"},
                               {"cmdVidDok", "frmViddok"}, {"cmdPartner", "frmDelPar"}, {"cmdArtikli", "frmArtikal"}})
    asksList(button, list);
  connect(buttons_["cmdArt1"], &QPushButton::clicked, this, [this] {
    state_.articleButton();
    askList("frmArtikal1");
  });
  opensAsCaller("cmdDelobj", "frmDelobj");
}

void FrmPriemMag::wireFocus() {
  focus::onEnter(box("txtSifMag"), [this] { startHeader(); });
  focus::onEnter(box("txtVidDok"), [this] { lookUpStore(); });
  focus::onLeave(box("txtVidDok"), [this] { leaveKind(); });
  focus::onEnter(box("txtBrojDok"), [this] { enterNumber(); });
  focus::onLeave(box("txtBrojDok"), [this] { leaveNumber(); });
  focus::onEnter(box("txtDatum"), [this] { checkKey(); });
  focus::onLeave(box("txtDatum"), [this] { leaveDate(); });
  focus::onLeave(box("txtDospeva"),
                 [this] { ProveriDatum(val("txtDospeva"), "Pogresen datum na dospevanje: ", box("txtDospeva")); });
  focus::onLeave(box("txtPartner"), [this] {
    if (!value::readDate(val("txtDatum")).isValid()) {
      msgBox("Molam vnesete datum na dokumentot !", MsgIcon::Information);
      focus::moveFocus(box("txtSifMag"));
    }
  });
  focus::onEnter(box("txtOrgDokum"), [this] { enterOrgDokum(); });
  focus::onLeave(box("txtOrgDatum"), [this] {
    ProveriDatum(val("txtOrgDatum"), "Pogresen datum na originalen dokument: ", box("txtOrgDatum"));
  });
  focus::onEnter(box("txtArtikal"), [this] { enterArticle(); });
  articleZeroWhenLeftEmpty();
  focus::onEnter(box("txtKolicina"), [this] { enterQuantity(); });
  focus::onLeave(box("txtKolicina"), [this] { leaveQuantity(); });
  focus::onEnter(box("txtFaktCena"), [this] { enterPrice(); });
  focus::onLeave(box("txtFaktCena"), [this] { leavePrice(); });
  focus::onEnter(box("txtEdm"), [this] { articleNamed(); });
  // A picked line is written back with "promeni", not as a new line.
  focus::onEnter(buttons_["cmdZapisi"], [this] {
    if (state_.rezimStavka() != 2) return;
    state_.controls().setEnabled("cmdZapisi", false);
    focus::moveFocus(buttons_["cmdSnimi"]);
  });
}

void FrmPriemMag::applyState() { put("txtStavka", QString::number(state_.stavka())); }

std::optional<qint64> FrmPriemMag::code(const char* name) {
  if (const auto c = value::readWhole(val(name)); c && *c >= 0 && *c <= 2147483647) return c;
  msgBox(kMsgNotNumber + val(name), MsgIcon::Warning);
  focus::moveFocus(box(name));
  return std::nullopt;
}

void FrmPriemMag::clearForm1() {
  box("txtEdm")->clear();
  for (const char* n : {"txtKolicina", "txtFaktCena", "txtTarifa", "txtProcent"}) put(n, "0");
  put("txtIznos", value::amount(Money()));
  put("txtDDV", value::amount(Money()));
  computed_.reset();
}

void FrmPriemMag::showTotals() {
  put("txtVkBezDDV", value::amount(totals_.bezDdv));
  put("txtVkDDV", value::amount(totals_.ddv));
  put("txtVkSoDDV", value::amount(totals_.soDdv));
}

void FrmPriemMag::refreshGrid() {
  articleNames_.clear();
  const QVariantMap key = warehouseKey(int(value::readWhole(val("txtSifMag")).value_or(0)),
                                       int(value::readWhole(val("txtVidDok")).value_or(0)), val("txtBrojDok"));
  if (!reportResult(doc_.load(bazaFirma(), key))) doc_.clear();
  picked_ = -1;
  readArticleNames();
}

void FrmPriemMag::readArticleNames() { showArticleNames(doc_, "magArtikal"); }

QVariantMap FrmPriemMag::headFromBoxes() const {
  Head h;
  h.magacin = int(value::readWhole(val("txtSifMag")).value_or(0));
  h.vidDok = int(value::readWhole(val("txtVidDok")).value_or(0));
  h.brojDok = val("txtBrojDok");
  h.datum = value::readDate(val("txtDatum"));
  h.dospeva = value::readDate(val("txtDospeva"));
  h.orgDatum = value::readDate(val("txtOrgDatum"));
  h.partner = value::readWhole(val("txtPartner")).value_or(0);
  h.orgDokum = val("txtOrgDokum");
  h.prodavnica = val("txtZabeleska");
  return headValues(h, false);
}

bool FrmPriemMag::saveDocument() {
  rules_->rights = firma().DozvoliKorisnik;
  const Result r = saveLines(doc_);
  if (r) {
    readArticleNames();
    return true;
  }
  if (r.refusedBecause(DocRefusalCode::NumberTaken)) {
    // Another station wrote under the number meanwhile: the next one free.
    const ResultOf<QString> p =
        numbering::proposeWarehouseNumber(bazaFirma(), headFromBoxes().value("magviddok").toInt(), today());
    if (p) put("txtBrojDok", p.value);
    refreshGrid();
  }
  // Another station's change of the document or of the line written: the
  // window's notice has shown the document as it stands now.
  return false;
}

// ---- header -----------------------------------------------------------------------

void FrmPriemMag::startHeader() {
  state_.headEntered();
  applyState();
}

void FrmPriemMag::lookUpStore() {
  if (val("txtSifMag").trimmed().isEmpty()) put("txtSifMag", "0");
  if (!code("txtSifMag")) {
    kit::setText(box("txtImeMag"), "");
    return;
  }
  if (kit::showName(box("txtImeMag"), kit::kSqlStore, val("txtSifMag")) == kit::Looked::Missing)
    askList("frmDelobj1");
}

void FrmPriemMag::leaveKind() {
  if (val("txtVidDok").trimmed().isEmpty()) put("txtVidDok", "0");
  const auto kind = code("txtVidDok");
  if (!kind) return;
  if (*kind == 3 || *kind == 41 || *kind == 44) {
    msgBox(kMsgKindsElsewhere, MsgIcon::Information);
    focus::moveFocus(box("txtSifMag"));
  }
}

void FrmPriemMag::enterNumber() {
  state_.numberEntered();
  if (val("txtVidDok").trimmed().isEmpty()) put("txtVidDok", "0");
  const auto kind = value::readWhole(val("txtVidDok"));
  const auto store = value::readWhole(val("txtSifMag"));
  if (!kind || !store) {  // told when the box was left
    kit::setText(box("txtImeDok"), "");
    return;
  }
  const kit::Looked k = kit::showName(box("txtImeDok"), kit::kSqlKind, val("txtVidDok"));
  if (k == kit::Looked::Failed) return;
  if (k == kit::Looked::Missing) askList("frmViddok1");
  const ResultOf<QString> p = numbering::proposeWarehouseNumber(bazaFirma(), int(*kind), today());
  if (reportResult(p)) put("txtBrojDok", p.value);
}

void FrmPriemMag::leaveNumber() {
  refreshGrid();
  // A kind's numbers run over every store: a new receipt's number that
  // another store's document of the kind carries gives way to the next one.
  const materials::DocKey k{int(value::readWhole(val("txtSifMag")).value_or(0)),
                            int(value::readWhole(val("txtVidDok")).value_or(0)), val("txtBrojDok")};
  if (doc_.lineCount() == 0 &&
      giveWayToNextOfKind(
          k, [&] { return numbering::proposeWarehouseNumber(bazaFirma(), k.vid, today()); }, numbering::Book::Warehouse))
    refreshGrid();
  const bool any = doc_.lineCount() > 0;
  state_.numberLeftWith(any ? int(doc_.lineNumber(0)) : 0);
  totals_ = receiptTotals(doc_);
  showTotals();
  applyState();
  if (!any) return;
  // The head of the stored document, from its highest line.
  put("txtDatum", value::date(value::dateFromDb(doc_.head("magDatum"))));
  put("txtDospeva", value::date(value::dateFromDb(doc_.head("magDospeva"))));
  put("txtZabeleska", doc_.head("magZabeleska").toString());
  put("txtOrgDokum", doc_.head("magOrgDokum").toString());
  put("txtOrgDatum", value::date(value::dateFromDb(doc_.head("magOrgDatum"))));
  put("txtPartner", doc_.head("magPartner").toString());
  kit::showName(box("txtImePartner"), kit::kSqlPartner, val("txtPartner"));
  state_.controls().setEnabled("txtArtikal", true);
  focus::moveFocus(box("txtArtikal"));
}

void FrmPriemMag::checkKey() {
  keyBoxesComplete({materials::head::NumberMissing::Blank, materials::head::KeyReport::EachMoves});
}

void FrmPriemMag::leaveDate() {
  if (!ProveriDatum(val("txtDatum"), "Pogresen datum: ", box("txtDatum"))) return;
  const QDate d = value::readDate(val("txtDatum"));
  put("txtOrgDatum", value::date(d));
  dateLocked(d);
}

void FrmPriemMag::enterOrgDokum() {
  if (val("txtPartner").trimmed().isEmpty()) put("txtPartner", "0");
  if (!code("txtPartner")) return;
  const kit::Looked p = kit::showName(box("txtImePartner"), kit::kSqlPartner, val("txtPartner"));
  if (p == kit::Looked::Found && val("txtBrojDok") != " ") state_.controls().setEnabled("txtArtikal", true);
  if (p == kit::Looked::Missing) askList("frmDelPar1");
  if (p == kit::Looked::Failed) return;
  if (!value::readDate(val("txtDatum")).isValid()) {
    msgBox("Molam vnesete datum na dokumentot !", MsgIcon::Information);
    focus::moveFocus(box("txtSifMag"));
  }
}

void FrmPriemMag::noteEnter() {
  state_.noteEntered();
  applyState();
  focus::moveFocus(box("txtArtikal"));
}

// ---- line ----------------------------------------------------------------------------

void FrmPriemMag::enterArticle() {
  if (state_.articleEntered()) clearForm1();
  applyState();
}

kit::Looked FrmPriemMag::lookUpArticle(bool quiet, bool forSave) {
  const auto failed = [&](const kit::RowLookup& l) {
    return forSave ? kit::saveLookUpFailed(l) : kit::lookUpFailed(this, l);
  };
  const kit::RowLookup a =
      kit::lookUpRow("SELECT artOpis, artEdm, artGrupa, artTarifa FROM dArtikal WHERE artKluc = ?", val("txtArtikal"));
  if (failed(a)) return kit::Looked::Failed;
  if (!a.found) {
    if (!quiet) {
      msgBox(kMsgNoArticle + val("txtArtikal"), MsgIcon::Critical, "POGRESNA SIFRA NA ARTIKAL");
      focus::moveFocus(box("txtArtikal"));
    }
    return kit::Looked::Missing;
  }
  kit::setText(box("txtImeArtikal"), a.values[0].toString());
  put("txtEdm", a.values[1].toString());
  put("txtGrupa", QString::number(a.values[2].toLongLong()));
  put("txtTarifa", QString::number(a.values[3].toLongLong()));
  const kit::RowLookup t = a.values[3].isNull()
                               ? kit::RowLookup{}
                               : kit::lookUpRow("SELECT danProcent FROM dDanok WHERE danKluc = ?", a.values[3]);
  if (failed(t)) return kit::Looked::Failed;
  if (!t.found) {
    put("txtProcent", "0");
    if (!quiet) {
      msgBox(kMsgNoTariff + val("txtArtikal"), MsgIcon::Critical, kTitleNoTariff);
      focus::moveFocus(box("txtArtikal"));
    }
    return kit::Looked::Missing;
  }
  put("txtProcent", value::exact(t.values[0].toDouble(), 2));
  return kit::Looked::Found;
}

void FrmPriemMag::enterQuantity() {
  const bool newLine = state_.rezimStavka() == 1;
  if (newLine) box("txtKolicina")->clear();
  articleBlankToZero();
  const kit::RowLookup a = kit::lookUpRow("SELECT artKluc FROM dArtikal WHERE artKluc = ?", val("txtArtikal"));
  if (kit::lookUpFailed(this, a)) {
    // The server out of reach: told, and no list asked.
  } else if (!a.found) {
    askList("frmArtikal1");
  } else {
    lookUpArticle();
  }
  // A picked line keeps its price unless another is typed.
  if (state_.rezimStavka() != 2) {
    put("txtFaktCena", "0");
    computed_.reset();
  }
}

void FrmPriemMag::leaveQuantity() {
  if (val("txtKolicina").trimmed().isEmpty()) put("txtKolicina", "0");
  if (!typedNumber(val("txtKolicina"))) {
    msgBox(kMsgNotNumber + val("txtKolicina"), MsgIcon::Warning);
    focus::keepFocus(box("txtKolicina"));
  }
}

void FrmPriemMag::enterPrice() {
  lookUpArticle(true);
  if (state_.rezimStavka() == 1) box("txtFaktCena")->clear();
  const auto q = typedNumber(val("txtKolicina"));
  if (q && !value::isQuantity(*q)) {
    msgBox("Molam vnesete kolicina", MsgIcon::Information, "Pogresna kolicina !!!");
    focus::moveFocus(box("txtKolicina"));
  }
}

void FrmPriemMag::leavePrice() {
  const double q = typedNumber(val("txtKolicina")).value_or(0);
  // A picked line's price, left as it was shown, stays as stored.
  if (state_.rezimStavka() == 2 && computed_ && val("txtFaktCena") == computed_->priceText) {
    computed_->iznos = computed_->faktCena.times(q);
    computed_->ddvIznos = computed_->danok.times(q);
    computed_->amountText = value::amount(computed_->iznos);
    put("txtIznos", computed_->amountText);
    return;
  }
  ReceiptLineInput in;
  in.priceText = ungrouped(val("txtFaktCena"));
  in.procent = value::readNumber(val("txtProcent")).value_or(0);
  in.kolicina = q;
  in.priceWithVat = chkNabCena_->isChecked();
  in.vatPayer = chkDDVObvrznik_->isChecked();
  const ReceiptLineValues v = receiptLineValues(in);
  if (v.badNumber) {
    computed_.reset();
    msgBox(kMsgNotNumber + val("txtFaktCena"), MsgIcon::Warning);
    focus::keepFocus(box("txtFaktCena"));
    return;
  }
  put("txtFaktCena", v.priceText);
  put("txtDDV", v.vatText);
  put("txtIznos", v.amountText);
  computed_ = v;
}

// ---- buttons ----------------------------------------------------------------------------

bool FrmPriemMag::allowed(Level level) const {
  const int vid = int(value::readWhole(val("txtVidDok")).value_or(0));
  return reportResult(checkRight(firma().DozvoliKorisnik, vid, level, true));
}

ReceiptLine FrmPriemMag::lineFromBoxes(double kolicina) const {
  ReceiptLine in;
  in.artikal = val("txtArtikal");
  in.edm = val("txtEdm");
  in.kolicina = kolicina;
  in.grupa = value::readWhole(val("txtGrupa")).value_or(0);
  in.faktCena = savePrice(computed_->faktCena);
  in.danok = computed_->danok;
  in.tarifa = value::readWhole(val("txtTarifa")).value_or(0);
  in.procent = value::readNumber(val("txtProcent")).value_or(0);
  return in;
}

void FrmPriemMag::saveLine() {
  if (state_.rezimStavka() == 2) return;
  bool failed = !allowed(Level::Vnes);
  const kit::EntryCheck checks[] = {
      {val("txtArtikal").trimmed().isEmpty(), "POGRESNA SIFRA NA ARTIKAL", "vnesete sifra na ARTIKAL"},
      {val("txtBrojDok").trimmed().isEmpty(), kTitleNoNumber, kMsgNoNumber},
      {val("txtPartner").trimmed().isEmpty(), "POGRESNA SIFRA NA DOBAVUVAC", "vnesete sifra na DOBAVUVAC"},
      {val("txtSifMag").trimmed().isEmpty(), "POGRESNA SIFRA NA MAGACIN", "vnesete sifra na MAGACIN"},
      {val("txtVidDok").trimmed().isEmpty(), "POGRESEN VID DOKUMENT", "vnesete VID NA DOKUMENT"},
  };
  if (kit::showFailedChecks(checks)) failed = true;
  // Codes and the quantity as numbers.
  for (const char* n : {"txtSifMag", "txtVidDok", "txtPartner"})
    if (!val(n).trimmed().isEmpty() && !value::readWhole(val(n))) {
      msgBox(kMsgNotNumber + val(n), MsgIcon::Critical);
      failed = true;
    }
  const auto kol = typedNumber(val("txtKolicina"));
  if (val("txtKolicina").trimmed() == "0" || (kol && !value::isQuantity(*kol))) {
    msgBox(kMsgNoQuantity, MsgIcon::Critical, kTitleNoQuantity);
    failed = true;
  } else if (!kol) {
    msgBox(kMsgNotNumber + val("txtKolicina"), MsgIcon::Critical, kTitleNoQuantity);
    failed = true;
  }
  const QString price = ungrouped(val("txtFaktCena")).trimmed();
  if (!price.isEmpty() && !typedNumber(price)) {
    msgBox(kMsgNotNumber + val("txtFaktCena"), MsgIcon::Critical, "POGRESNA CENA");
    failed = true;
  }
  // A line whose price was never left takes the article as the catalogue
  // has it, at price 0.
  // A read that fails is told once, for the save, and nothing else: the
  // boxes stay as typed.
  if (!failed && !computed_) {
    const kit::Looked quietly = lookUpArticle(true, true);
    if (quietly == kit::Looked::Failed) return;
    if (quietly == kit::Looked::Found) {
      put("txtFaktCena", "0");
      put("txtDDV", value::amount(Money()));
      computed_ = receiptLineValues({"0", value::readNumber(val("txtProcent")).value_or(0), *kol,
                                     chkNabCena_->isChecked(), chkDDVObvrznik_->isChecked()});
    }
  }
  if (!failed) {
    const kit::Looked a = lookUpArticle(false, true);
    if (a == kit::Looked::Failed) return;
    failed = a != kit::Looked::Found;
  }
  if (failed) {
    msgBox(kMsgIncomplete, MsgIcon::Warning, kPriemIncompleteTitle);
    return;
  }
  if (!state_.numberLeft()) {
    // The number box was never left (a list window took the focus from it):
    // its document is not read yet.  Back to the number.
    msgBox("Molam vnesete broj na dokument", MsgIcon::Question, "POGRESEN BROJ NA DOKUMENT !!!");
    state_.headEntered();
    applyState();
    focus::moveFocus(box("txtBrojDok"));
    return;
  }
  // The document the boxes name; its head from the boxes while it has no lines.
  const QVariantMap head = headFromBoxes();
  const QVariantMap key = warehouseKey(head.value("magmagacin").toInt(), head.value("magviddok").toInt(),
                                       head.value("magbrojdok").toString());
  if (!doc_.isOpen() || doc_.key() != key) refreshGrid();
  if (doc_.lineCount() == 0) doc_.startNew(head);
  const ReceiptLine in = lineFromBoxes(*kol);
  doc::Line l = doc_.blankLine();
  setReceiptLine(l, in);
  doc_.addLine(l);
  if (!saveDocument()) return;
  state_.lineSaved(savedLine(doc_, state_.stavka()));
  totals_ = receiptTotals(doc_);
  showTotals();
  box("txtArtikal")->clear();
  kit::setText(box("txtImeArtikal"), "");
  computed_.reset();
  applyState();
  focusArticle();
}

void FrmPriemMag::pickRow(int i) {
  if (!state_.headLocked()) return;
  const doc::Line& l = doc_.line(i);
  state_.pick();
  picked_ = int(doc_.lineNumber(i));
  put("txtStavka", QString::number(picked_));
  put("txtArtikal", l.value("magArtikal").toString());
  put("txtEdm", l.value("magEdm").toString());
  put("txtKolicina", value::exact(l.value("magKolicina").toDouble(), 3));
  put("txtGrupa", l.value("magGrupa").toString());
  put("txtTarifa", l.value("magTarifa").toString());
  put("txtProcent", value::exact(l.value("magProcent").toDouble(), 2));
  ReceiptLineValues v;
  v.faktCena = l.money("magFaktCena");
  v.danok = l.money("magDanok");
  v.priceText = value::amount(v.faktCena);
  v.vatText = value::amount(v.danok);
  v.iznos = v.faktCena.times(l.value("magKolicina").toDouble());
  v.amountText = value::amount(v.iznos);
  put("txtFaktCena", v.priceText);
  put("txtDDV", v.vatText);
  put("txtIznos", v.amountText);
  lookUpArticle(true);
  computed_ = v;
  linePicked(picked_);
  focus::moveFocus(box("txtArtikal"));
}

void FrmPriemMag::changeLine() {
  if (state_.rezimStavka() != 2 || picked_ < 0) return;
  if (!allowed(Level::Promena)) return;
  const auto kol = typedNumber(val("txtKolicina"));
  if (!kol || !value::isQuantity(*kol) || !computed_) {
    if (!kol) msgBox(kMsgNotNumber + val("txtKolicina"), MsgIcon::Critical, kTitleNoQuantity);
    msgBox(kMsgIncomplete, MsgIcon::Warning, kPriemIncompleteTitle);
    return;
  }
  if (lookUpArticle(false, true) != kit::Looked::Found) return;
  const int i = doc_.findLine(picked_);
  if (i < 0) {
    refreshGrid();
    return;
  }
  const ReceiptLine in = lineFromBoxes(*kol);
  doc::Line l = doc_.line(i);
  setReceiptLine(l, in);
  doc_.setLine(i, l);
  if (!saveDocument()) return;
  picked_ = -1;
  state_.changed();
  totals_ = receiptTotals(doc_);
  showTotals();
  applyState();
  focus::moveFocus(box("txtArtikal"));
}

void FrmPriemMag::deleteLine() {
  if (state_.rezimStavka() != 2 || picked_ < 0) return;
  if (!allowed(Level::Brisenje)) return;
  auto highest = [this] { return int(highestLine(doc_)); };
  const LineDelete d = deleteLineOf(doc_, picked_, [this] { return saveDocument(); });
  if (d == LineDelete::Declined) {
    picked_ = -1;
    state_.deleted(highest());
    clearForm1();
    applyState();
    focus::moveFocus(box("txtArtikal"));
    return;
  }
  if (d == LineDelete::Failed) return;
  picked_ = -1;
  totals_ = receiptTotals(doc_);
  showTotals();
  clearForm1();
  focus::quietly([&] { state_.deleted(highest()); });
  applyState();
  if (!emptiedTold(doc_, "CELOSNI IZBRISAN DOKUMENT !!!")) focus::moveFocus(box("txtArtikal"));
}

void FrmPriemMag::exitPressed() {
  if (closedOnExit(state_.exitCaption())) return;
  // The document is finished; its lines are stored.  Back to a blank one.
  // The line boxes close under the focus: it passes them by unchecked.
  focus::quietly([this] { state_.finished(); });
  put("txtSifMag", "1");
  put("txtVidDok", "1");
  put("txtBrojDok", " ");
  for (const char* n : {"txtPartner", "txtZabeleska", "txtArtikal", "txtImeArtikal", "txtKolicina"}) put(n, "");
  put("txtOrgDokum", " ");
  for (const char* n : {"txtDatum", "txtDospeva", "txtOrgDatum"}) put(n, value::date(firma().RabotenDatum));
  clearForm1();
  put("txtGrupa", "0");
  totals_ = ReceiptTotals{};
  showTotals();
  refreshGrid();
  applyState();
  focus::moveFocus(box("txtSifMag"));
}

void FrmPriemMag::print() {
  const std::vector<report::Launch> runs = receiptPrint(val("txtSifMag"), val("txtVidDok"), val("txtBrojDok"));
  state_.printed();
  for (const report::Launch& l : runs) report::showReport(l, this);
}

void FrmPriemMag::review() {
  if (!allowed(Level::Pregled)) return;
  showWindow("frmFaktPregled");
}

void registerReceiptWindow() { registerWindow(FrmPriemMag::kName, [] { return new FrmPriemMag; }); }

}  // namespace dx::warehouse
