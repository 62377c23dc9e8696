#include "production/ui/frmproizvodstvo.h"

#include <QLineEdit>
#include <QPushButton>

#include "common/core/captions.h"
#include "common/core/clock.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/date_check.h"
#include "common/ui/windows.h"
#include "materials/core/receipt.h"

namespace dx::production {

namespace {

// The answer codes of the article and store lists; the code while the bill
// display opens.
constexpr std::uint8_t kGoodsPickArticle = 57;
constexpr std::uint8_t kGoodsPickIssuing = 71;
constexpr std::uint8_t kGoodsPickReceiving = 72;
constexpr std::uint8_t kGoodsAskDisplay = 95;

using namespace materials::table;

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

constexpr materials::MoveGrid kGGrids[] = {
    {"DbGrid1", true, kProductColumns, kProductLineColumns, "txtMagPrima", 8},
    {"DbGrid2", false, kProductColumns, kProductLineColumns, "txtMagDava", 8},
};
constexpr materials::MoveStore kGStores[] = {
    {"lblVo", "vo magacin: ", "txtMagPrima", "txtImeMagPrima", 3, kGoodsPickReceiving},
    {"lblOd", "od magacin:", "txtMagDava", "txtImeMagDava", 1, kGoodsPickIssuing},
};
constexpr materials::MoveKey kGKeys[] = {{"txtKolicina", KeyKind::Quantity, "txtNormativ"},
                                         {"txtNabavna", KeyKind::Quantity, "cmdZapisi"},
                                         {"txtNormativ", KeyKind::Digits, "txtNabavna"}};
constexpr const char* kGCleared[] = {"txtArtikal", "txtImeArtikal", "txtEdm"};
constexpr const char* kGZeroed[] = {"txtKolicina", "txtNabavna", "txtIznos"};
constexpr materials::PickedBox kGPicked[] = {{"txtStavka", "matStavka", PickedAs::Text},
                                             {"txtArtikal", "matArtikal", PickedAs::Text},
                                             {"txtEdm", "matEdm", PickedAs::Name},
                                             {"txtImeArtikal", "Naziv", PickedAs::Name}};
constexpr materials::BoxText kGStart[] = {{"txtVidNalog", kJournalKindProiz}, {"txtKolicina", "0"},
                                          {"txtNormativ", "1"},               {"txtGrupa", "0"},
                                          {"txtIznos", nullptr, value::Format::Amount}};

const materials::MoveWindowDef kGoods{
    .name = FrmProizvodstvo::kName,
    .title = FrmProizvodstvo::kTitle,
    .headRows = 3,
    .headCols = 9,
    .numberLabels = {.caption = "broj na priem"},
    .line = kGLine,
    .grids = kGGrids,
    .buttons = {"cmdPecati", "razdol`. surovini", "cmdIspratnica", "priem od proizvods."},
    .stores = kGStores,
    .storeListAnswers = true,
    .dateEntry = materials::DateEntry::Completed,
    .newDateTypedAfresh = true,
    .startDate = materials::StartDate::Today,
    .vidNalog = kJournalKindProiz,
    .lineBoxes = kProductLineBoxes,
    .entryBoxes = kEntryBoxes,
    .keys = kGKeys,
    .articlePick = kGoodsPickArticle,
    .quantityGateOnSave = true,
    .cleared = kGCleared,
    .zeroed = kGZeroed,
    .saveClosedOnArticle = true,
    .savedLine = materials::SavedLine::LineCleared,
    .picked = kGPicked,
    .bill = materials::BillDisplay{cards::Road::NormProizvodstvo, kGoodsAskDisplay},
    .zeroedOnFinish = kZeroedOnFinish,
    .focusLeavesLineOnFinish = true,
    .printsFollowLines = true,
    .postingFollowsLines = true,
    .changeFollowsLines = true,
    .pickedLineKeepsNumber = true,
    .review = "frmProizPregl",
    .startTexts = kGStart,
    .centered = true,
    .widthTw = 12000,
    .heightTw = 7410,
};

}  // namespace

FrmProizvodstvo::FrmProizvodstvo(QWidget* parent) : BillLineWindow(parent) {
  build(kGoods);
  connect(button("cmdSnimi"), &QPushButton::clicked, this,
          [this] { box("txtStavka")->setText(QString::number(state_.hasLines() ? state_.nextStavka() : 0)); });
}

GoodsStores FrmProizvodstvo::stores() const {
  return {storeAt(1).value_or(0), controlValue(box("txtImeMagDava")).toString(), storeAt(0).value_or(0),
          controlValue(box("txtImeMagPrima")).toString()};
}

void FrmProizvodstvo::refreshRules() {
  rules_.rights = firma().DozvoliKorisnik;
  rules_.profil = firma().ProfilFirma;
  rules_.today = today();
}

ResultOf<QString> FrmProizvodstvo::proposeNumber(int store) { return proposeProductionNumber(bazaFirma(), store, today()); }

std::optional<materials::MoveWindow::Opened> FrmProizvodstvo::openDocument(int store, const QString& broj) {
  refreshRules();
  const ResultOf<ProductionDocInfo> info = productionDocInfo(bazaFirma(), store, broj);
  if (!reportResult(info)) return std::nullopt;
  const ResultOf<bool> posted = isProductionPosted(bazaFirma(), broj, rules_.profil);
  if (!reportResult(posted)) return std::nullopt;
  const ResultOf<doc::AsRead> read = readProduction(bazaFirma(), store, storeAt(1).value_or(-1), broj);
  if (!reportResult(read)) return std::nullopt;
  read_ = read.value;
  total_ = info.value.total;
  box("txtOrgDokum")->setText(broj);
  return Opened{info.value.lines, info.value.highestLine, info.value.datum, posted.value};
}

void FrmProizvodstvo::enterVariant() {
  if (state_.mode() == materials::TransferMode::Entry) box("txtNormativ")->clear();
  entryBoxesEnabled(false);
}

bool FrmProizvodstvo::enterQuantity() { return productEntered(true); }

bool FrmProizvodstvo::explodeLine() {
  const std::optional<BillInput> in = billInput("txtMagDava");
  if (!in) return false;
  const QDate datum = value::readDate(box("txtDatum")->text());
  if (!datum.isValid()) return refuseBox(kPrefixDatum + box("txtDatum")->text(), "txtDatum");
  const ResultOf<Explosion> e =
      explodeBill(bazaFirma(), box("txtArtikal")->text(), in->variant, in->kolicina, in->store, datum);
  if (!reportResult(e)) return false;
  if (!showExplosion(e.value)) {
    // The save stays closed until the bill, the store or the stock is
    // mended; the store, the product or its quantity may be mended from here.
    headerEnabled(true);
    enable("txtDatum", false);
    enable("txtBrojDok", false);
    entryBoxesEnabled(true);
    enable("txtNormativ", true);
    applyState();
    focus::moveFocusLater(box("txtMagDava"));
    return false;
  }
  explosionDone(e.value, in->kolicina, true);
  return true;
}

bool FrmProizvodstvo::saveLine() {
  const std::optional<std::pair<double, Money>> priced = pricedLine();
  if (!priced) return false;
  if (state_.posted()) return false;
  if (state_.mode() == materials::TransferMode::Review) {
    // A picked line is only shown: nothing is written.
    clearLine();
    focus::moveFocusLater(box("txtArtikal"));
    return false;
  }
  if (!explosion_) return false;
  ProductionLine line;
  putLineBoxes(line);
  line.receiving = storeAt(0).value_or(-1);
  line.issuing = storeAt(1).value_or(-1);
  line.broj = number();
  line.datum = value::readDate(box("txtDatum")->text());
  line.kolicina = priced->first;
  line.variant = int(lineWhole("txtNormativ"));
  line.nabavna = priced->second;
  refreshRules();
  ResultOf<SavedProductionLine> s;
  if (!writeThroughFrame([&]() -> Result {
        return s = saveProductionLine(bazaFirma(), rules_, line, *explosion_, state_.isNew(), read_);
      })) {
    saveRefused(s.refusedBecause(ProductionRefusal::NumberTaken), s.value.nextNumber);
    return false;
  }
  read_ = s.value.read;
  box("txtIznos")->setText(value::amount(s.value.iznos));
  box("txtDanok")->setText(value::amount(productionVat(line.nabavna, line.procent)));
  total_ += s.value.iznos;
  lineWritten(s.value.stavka);
  return true;
}

ResultOf<int> FrmProizvodstvo::removeLine(int stavka) {
  refreshRules();
  const ResultOf<int> r =
      deleteProductionLine(bazaFirma(), rules_, storeAt(0).value_or(-1), storeAt(1).value_or(-1), number(), stavka);
  if (!r) return r;
  const ResultOf<ProductionDocInfo> info = productionDocInfo(bazaFirma(), storeAt(0).value_or(-1), number());
  if (info) total_ = info.value.total;
  if (r.value == 0) read_ = {};  // the next line begins it again
  return r;
}

void FrmProizvodstvo::showTotal() { box("txtVkupno")->setText(value::amount(total_)); }

report::Launch FrmProizvodstvo::printLaunch(materials::NoteButton b) {
  return productionLaunch(b == materials::NoteButton::Ispratnica ? GoodsHalf::Receipt : GoodsHalf::Issue, stores(),
                          number());
}

void registerProductionDocumentWindow() {
  registerWindow(FrmProizvodstvo::kName, [] { return new FrmProizvodstvo; });
}

}  // namespace dx::production
