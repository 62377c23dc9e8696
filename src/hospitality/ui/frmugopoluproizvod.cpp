#include "hospitality/ui/frmugopoluproizvod.h"

#include <QLineEdit>
#include <QPushButton>

#include "common/core/captions.h"
#include "common/core/clock.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/focus.h"
#include "common/ui/picker.h"
#include "common/ui/windows.h"
#include "hospitality/core/semi_product_prints.h"

namespace dx::hospitality {

namespace {

// Caller codes of PovikuvacProizvodstvo: the store list, the article
// list, the recipe display while it opens.
constexpr std::uint8_t kSemiPickStore = 73;
constexpr std::uint8_t kSemiPickArticle = 58;
constexpr std::uint8_t kSemiAskDisplay = 97;

using namespace materials::table;
namespace kit = materials::kit;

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

constexpr materials::MoveGrid kPGrids[] = {
    {"DbGrid1", true, production::kProductColumns, production::kProductLineColumns, "txtMagacin", 8}};
constexpr materials::MoveStore kPStores[] = {
    {"Label1", "del.objekt: ", "txtMagacin", "txtImeMagDava", kSemiDefaultStore, kSemiPickStore, nullptr, false}};
constexpr materials::MoveKey kPKeys[] = {{"txtKolicina", KeyKind::Quantity, "txtNormativ"},
                                         {"txtNabavna", KeyKind::Quantity, "cmdZapisi"},
                                         {"txtNormativ", KeyKind::Free, "txtNabavna"}};
constexpr const char* kPCleared[] = {"txtArtikal", "txtImeArtikal", "lblImeArtikal", "txtEdm", "txtKolicina",
                                     "txtNabavna"};
constexpr const char* kPZeroed[] = {"txtIznos"};
constexpr materials::PickedBox kPPicked[] = {
    {"txtStavka", "matStavka", PickedAs::Text},     {"txtArtikal", "matArtikal", PickedAs::Text},
    {"txtEdm", "matEdm", PickedAs::Name},           {"txtKolicina", "matKolicina", PickedAs::Number},
    {"txtNabavna", "matFaktCena", PickedAs::Price}, {"txtImeArtikal", "Naziv", PickedAs::Name}};
constexpr materials::BoxText kPStart[] = {
    {"txtNormativ", "1"}, {"txtGrupa", "0"}, {"txtIznos", nullptr, value::Format::Amount}};
constexpr materials::HeldColumn kPHeld[] = {{"lblImeArtikal", "dArtikal", "artOpis1"}};

const materials::MoveWindowDef kSemiProduct{
    .name = FrmUgoPoluProizvod::kName,
    .title = FrmUgoPoluProizvod::kTitle,
    .headRows = 2,
    .headCols = 9,
    .numberLabels = {"Label2", "broj na priem", "Label3", "lblNaldatum"},
    .line = kPLine,
    .grids = kPGrids,
    .buttons = {"cmdIspratnica", "priem poluproizvodi", "cmdPecati", "razdol`uvawe surovini", false, false,
                "lblNaplata"},
    .stores = kPStores,
    .storeListAnswers = true,
    .storeListStart = kSemiPickStore,
    .basisEntry = materials::BasisEntry::Copies,
    .dateEntry = materials::DateEntry::Completed,
    .linesAfterNumberOnly = true,
    .startDate = materials::StartDate::WorkingDateOrToday,
    .lineBoxes = production::kProductLineBoxes,
    .entryBoxes = production::kEntryBoxes,
    .keys = kPKeys,
    .articlePick = kSemiPickArticle,
    .quantityGateOnSave = true,
    .cleared = kPCleared,
    .zeroed = kPZeroed,
    .saveClosedOnArticle = true,
    .savedLine = materials::SavedLine::LineKept,
    .picked = kPPicked,
    .bill = materials::BillDisplay{cards::Road::NormProizvodstvo, kSemiAskDisplay},
    .zeroedOnFinish = production::kZeroedOnFinish,
    .focusLeavesLineOnFinish = true,
    .printsFollowLines = true,
    .changeFollowsLines = true,
    .pickedLineKeepsNumber = true,
    .allDeletedClosesLines = true,
    .focusAfterDelete = "txtArtikal",
    .review = "frmProizPregl",
    .startTexts = kPStart,
    .held = kPHeld,
    .widthTw = 12000,
    .heightTw = 7500,
};

}  // namespace

FrmUgoPoluProizvod::FrmUgoPoluProizvod(QWidget* parent) : BillLineWindow(parent) {
  build(kSemiProduct);
  production::articleBeforeUnit(box("txtEdm"), box("txtImeArtikal"), box("txtArtikal"));
}

SemiHead FrmUgoPoluProizvod::head() const {
  return {storeAt(0).value_or(-1), number(), value::readDate(box("txtDatum")->text())};
}

ResultOf<QString> FrmUgoPoluProizvod::proposeNumber(int store) {
  return numbering::proposeOutletSemiProductNumber(bazaFirma(), store, today());
}

void FrmUgoPoluProizvod::numberProposed(int store) {
  // A read that fails is told once, the name kept, no list asked.
  if (kit::showName(box("txtImeMagDava"), kit::kSqlStore, QString::number(store)) == kit::Looked::Missing)
    requestPick(Caller::Proizvodstvo, kSemiPickStore, "frmDelobj1", this);
}

std::optional<materials::MoveWindow::Opened> FrmUgoPoluProizvod::openDocument(int store, const QString& broj) {
  // No line is written under a blank number.
  if (broj.trimmed().isEmpty()) return std::nullopt;
  const ResultOf<SemiDocInfo> info = semiProductInfo(bazaFirma(), store, broj);
  if (!reportResult(info)) return std::nullopt;
  const ResultOf<doc::AsRead> read = readSemiProduct(bazaFirma(), store, broj);
  if (!reportResult(read)) return std::nullopt;
  read_ = read.value;
  if (info.value.lines > 0) {
    total_ = info.value.total;
    box("txtOrgDokum")->setText(info.value.orgDokum);
  }
  return Opened{info.value.lines, info.value.highestLine, info.value.datum, false};
}

void FrmUgoPoluProizvod::enterVariant() {
  entryBoxesEnabled(false);
  enable("cmdZapisi", false);
}

bool FrmUgoPoluProizvod::enterQuantity() { return productEntered(false); }

bool FrmUgoPoluProizvod::expansionStopped() {
  // The header opens; the save stays closed until an expansion runs through.
  headerEnabled(true);
  enable("txtDatum", false);
  applyState();
  enable("cmdZapisi", false);
  focus::moveFocusLater(box("txtMagacin"));
  return false;
}

bool FrmUgoPoluProizvod::expandLine() {
  const std::optional<BillInput> in = billInput("txtMagacin");
  if (!in) return false;
  for (const char* n : {"txtSurovina", "txtCena", "txtZaliha"}) box(n)->setText("0");
  const auto ask = [this](const QString& code) {
    box("txtSurovina")->setText(code);
    return inputBox(kMsgAskComponentPrice, QString::fromLatin1(kTitleAskComponentPrice) + code,
                    kProposedComponentPrice);
  };
  const ResultOf<production::Explosion> e =
      expandSemiRecipe(bazaFirma(), in->store, box("txtArtikal")->text(), in->variant, in->kolicina,
                       value::readDate(box("txtDatum")->text()), ask);
  if (!e) {
    reportResult(e);
    return expansionStopped();
  }
  if (!showExplosion(e.value)) return expansionStopped();
  if (box("txtKolicina")->text().trimmed().isEmpty()) box("txtKolicina")->setText("0");
  explosionDone(e.value, in->kolicina, false);
  return true;
}

bool FrmUgoPoluProizvod::quantityGate() {
  if (box("txtKolicina")->text().trimmed().isEmpty()) box("txtKolicina")->setText("0");
  return BillLineWindow::quantityGate();
}

bool FrmUgoPoluProizvod::saveLine() {
  const std::optional<std::pair<double, Money>> priced = pricedLine();
  if (!priced) return false;
  SemiLine line;
  putLineBoxes(line);
  line.kolicina = priced->first;
  line.variant = int(lineWhole("txtNormativ"));
  line.nabavna = priced->second;
  box("txtIznos")->setText(value::amount(semiLineAmount(line)));
  box("txtDanok")->setText(value::amount(semiLineVat(line)));
  // A picked line is only shown: nothing is written.
  if (state_.mode() != materials::TransferMode::Entry || !explosion_) return false;
  ResultOf<SavedSemiLine> s;
  if (!writeThroughFrame([&]() -> Result {
        return s = saveSemiProductLine(bazaFirma(), firma().DozvoliKorisnik, head(), line, *explosion_, state_.isNew(),
                                       read_, today());
      })) {
    saveRefused(s.refusedBecause(SemiRefusal::NumberTaken), s.value.nextNumber);
    return false;
  }
  read_ = s.value.read;
  total_ += s.value.iznos;
  lineWritten(s.value.stavka);
  return true;
}

ResultOf<int> FrmUgoPoluProizvod::removeLine(int stavka) {
  const ResultOf<int> r = deleteSemiProductLine(bazaFirma(), firma().DozvoliKorisnik, head(), stavka);
  if (!r) return r;
  // The total of the lines left.
  const ResultOf<SemiDocInfo> info = semiProductInfo(bazaFirma(), storeAt(0).value_or(-1), number());
  if (reportResult(info)) total_ = info.value.total;
  if (r.value == 0) read_ = {};
  return r;
}

void FrmUgoPoluProizvod::showTotal() { box("txtVkupno")->setText(value::amount(total_)); }

report::Launch FrmUgoPoluProizvod::printLaunch(materials::NoteButton b) {
  return semiProductLaunch(b == materials::NoteButton::Ispratnica ? SemiNote::Products : SemiNote::Components,
                           storeAt(0).value_or(0), controlValue(box("txtImeMagDava")).toString(), number());
}

void registerSemiProductWindow() {
  registerWindow(FrmUgoPoluProizvod::kName, [] { return new FrmUgoPoluProizvod; });
}

}  // namespace dx::hospitality
