#include "production/ui/frmproizvsecenje.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>

#include "common/core/captions.h"
#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/focus.h"
#include "common/ui/windows.h"
#include "materials/core/doc_texts.h"
#include "materials/core/receipt.h"
#include "materials/core/stock_price.h"
#include "materials/ui/form_kit.h"
#include "production/ui/frmproizvsecenjepregl.h"
#include "production/ui/production_kit.h"

namespace dx::production {

namespace {

// The answer codes of the article and store lists; the code while the bill
// display opens.
constexpr std::uint8_t kCutPickArticle = 59;
constexpr std::uint8_t kCutPickReceiving = 73;
constexpr std::uint8_t kCutPickGiving = 74;
constexpr std::uint8_t kCutAskDisplay = 94;

using namespace materials::table;
namespace kit = materials::kit;

constexpr Control kCutLine[] = {
    {Label, "lblArt", "artikal", 0, 0},
    {Label, "lblNaziv", "naziv", 0, 2},
    {Label, "lblEdm", "edm", 0, 4},
    {Label, "lblKol", "koli~ina", 0, 5},
    {Label, "lblNorm", "normativ", 0, 6},
    {Label, "lblNab", "nabavna cena", 0, 7},
    {Label, "lblIzn", "iznos", 0, 8},
    {Box, "txtArtikal", "", 1, 0},
    {Button, "cmdArtikal", "...", 1, 1},
    {NameBox, "txtImeArtikal", "", 1, 2, 1, 2, ReadOnly},
    {NameBox, "txtEdm", "", 1, 4, 1, 1, ReadOnly},
    {Box, "txtKolicina", "", 1, 5},
    {Box, "txtNormativ", "", 1, 6},
    {Box, "txtNabavna", "", 1, 7},
    {Box, "txtIznos", "", 1, 8, 1, 1, ReadOnly},
    {Button, "cmdNormativ", "prikaz na normativ", 2, 6, 1, 2},
    {Box, "txtSurovina", "", 2, 0, 1, 1, Hidden},
    {Box, "txtCena", "", 2, 1, 1, 1, Hidden},
    {Box, "txtZaliha", "", 2, 2, 1, 1, Hidden},
    {Box, "txtGrupa", "", 3, 4, 1, 1, Hidden},
    {Box, "txtTarifa", "", 3, 5, 1, 1, Hidden},
    {Box, "txtProcent", "", 3, 6, 1, 1, Hidden},
    {Box, "txtDanok", "", 3, 7, 1, 1, Hidden},
};

constexpr std::pair<const char*, CellFormat> kCutColumns[] = {
    {"  #", CellFormat::Code},           {"  artikal", CellFormat::AsTyped},       {"  edm", CellFormat::Plain},
    {"   koli~ina", CellFormat::Quantity}, {"norm.", CellFormat::Code},          {"   nabavna cena", CellFormat::Price},
    {"  naziv", CellFormat::Plain},      {"             iznos", CellFormat::Amount}, {"mag.", CellFormat::Code},
    {"vid", CellFormat::Code},           {"  broj", CellFormat::Plain}};
// Every column within the window's width, the name the widest.
constexpr int kCutWidths[] = {450, 1000, 500, 1100, 600, 1300, 3100, 1450, 500, 400, 1000};
constexpr materials::MoveGrid kCutGrids[] = {
    {"DbGrid1", true, kCutColumns, kProductLineColumns, "txtMagDava", -1, 3, kCutWidths},
    {"DbGrid2", true, kCutColumns, kProductLineColumns, "txtMagPrima", -1, 2, kCutWidths},
};
constexpr materials::MoveStore kCutStores[] = {
    {"lblVo", "vo magacin: ", "txtMagPrima", "txtImeMagPrima", kCutReceivingStore, kCutPickReceiving},
    {"lblOd", "od magacin:", "txtMagDava", "txtImeMagDava", kCutGivingStore, kCutPickGiving},
};
constexpr const char* kCutLineBoxes[] = {"txtArtikal", "cmdArtikal", "txtKolicina", "txtNormativ",
                                         "cmdNormativ", "txtNabavna", "txtIznos"};
constexpr materials::MoveKey kCutKeys[] = {{"txtKolicina", KeyKind::Quantity, "txtNormativ"},
                                           {"txtNormativ", KeyKind::Free, "txtNabavna"},
                                           {"txtNabavna", KeyKind::Quantity, "cmdZapisi"}};
constexpr const char* kCutCleared[] = {"txtArtikal", "txtEdm",    "txtNabavna",   "txtSurovina",
                                       "txtCena",    "txtZaliha", "txtImeArtikal"};
constexpr const char* kCutZeroed[] = {"txtKolicina", "txtIznos",   "txtGrupa",
                                      "txtTarifa",   "txtProcent", "txtDanok"};
constexpr materials::PickedBox kCutPicked[] = {
    {"txtStavka", "matStavka", PickedAs::Text},        {"txtArtikal", "matArtikal", PickedAs::Text},
    {"txtEdm", "matEdm", PickedAs::Name},              {"txtKolicina", "matKolicina", PickedAs::StockNumber},
    {"txtNormativ", "matRabatProc", PickedAs::Whole},  {"txtNabavna", "matFaktCena", PickedAs::Price},
    {"txtImeArtikal", "Naziv", PickedAs::Name}};
constexpr materials::BoxText kCutStart[] = {
    {"txtVidNalog", kJournalKindProiz}, {"txtNormativ", "11"}, {"txtKolicina", "0"}, {"txtIznos", "0"},
    {"txtGrupa", "0"},               {"txtTarifa", "0"},    {"txtProcent", "0"},  {"txtDanok", "0"}};

const materials::MoveWindowDef kCutting{
    .name = FrmProizvSecenje::kName,
    .title = FrmProizvSecenje::kTitle,
    .headRows = 1,
    .headCols = 9,
    .numberLabels = {.caption = "dokument br.", .stavka = nullptr},
    .storeNamesReadOnly = true,
    .line = kCutLine,
    .grids = kCutGrids,
    .buttons = {"cmdPecati", "razdol`. poluproizv.", "cmdIspratnica", "priem od proizvods.", true, true, "lblVk", 5},
    .stores = kCutStores,
    .dateEntry = materials::DateEntry::CompletedMasked,
    .vidNalog = kJournalKindProiz,
    .lineBoxes = kCutLineBoxes,
    .keys = kCutKeys,
    .articlePick = kCutPickArticle,
    .emptyQuantityIsZero = true,
    .cleared = kCutCleared,
    .zeroed = kCutZeroed,
    .savedLine = materials::SavedLine::LineCleared,
    .picked = kCutPicked,
    .bill = materials::BillDisplay{cards::Road::NormSecenje, kCutAskDisplay},
    .focusLeavesLineOnFinish = true,
    .totalOfStoredOnly = true,
    .focusAfterDelete = "DbGrid1",
    .review = "frmProizPregl",
    .startTexts = kCutStart,
    .centered = true,
    .widthTw = 12050,
    .heightTw = 7600,
};

constexpr const char* kCutBadStore = "Pogresen magacin: ";
constexpr const char* kCutBadQuantity = "Kolicinata ne e broj: ";
constexpr const char* kCutBadPrice = "Nabavnata cena ne e broj: ";
constexpr const char* kCutBadVariant = "Normativot ne e broj: ";
constexpr const char* kCutKontiraj = "Molam kontirajte preku: Prevzemanje, Kontiranje veke prevzemeni dokumenti !!!";

// A line being entered closes the delete and the change; "zavr{i" opens
// the posting and closes the prints.
enum CutState { kEntering = 10, kFinished };

}  // namespace

FrmProizvSecenje::FrmProizvSecenje(QWidget* parent) : MoveWindow(parent) {
  states_.define(kEntering, {.disable = {"cmdBrisi", "cmdSnimi"}, .layer = 2});
  states_.define(kFinished, {.enable = {"cmdKontiraj"},
                             .disable = {"cmdBrisi", "cmdSnimi", "cmdPecati", "cmdIspratnica"},
                             .layer = 2});
  build(kCutting);
  connect(button("cmdSnimi"), &QPushButton::clicked, this,
          [this] { box("txtStavka")->setText(QString::number(state_.nextStavka())); });
}

QString FrmProizvSecenje::txt(const char* n) const { return box(n)->text().trimmed(); }

CutStores FrmProizvSecenje::stores() const {
  return {storeAt(1).value_or(0), controlValue(box("txtImeMagDava")).toString(), storeAt(0).value_or(0),
          controlValue(box("txtImeMagPrima")).toString()};
}

CuttingRules FrmProizvSecenje::rules() const { return {firma().DozvoliKorisnik, QDate::currentDate()}; }

QString FrmProizvSecenje::exitCaption() const { return entering_ ? kCaptionZavrsi : kCaptionIzleziDoc; }
bool FrmProizvSecenje::headerOpen() const { return states_.isEnabled("txtMagPrima"); }

void FrmProizvSecenje::applyState() {
  states_.setExitCaption(exitCaption());
  if (state_.mode() != materials::TransferMode::Review) box("txtStavka")->setText(QString::number(state_.nextStavka()));
}

void FrmProizvSecenje::lineCleared() {
  ready_ = false;
  cut_ = {};
}

int FrmProizvSecenje::highestBlock() const {
  return modelAt(0)->rowCount() > 0 ? modelAt(0)->record(0).value(0).toInt() : 0;
}

ResultOf<QString> FrmProizvSecenje::proposeNumber(int store) {
  return proposeCuttingNumber(bazaFirma(), store, QDate::currentDate());
}

std::optional<materials::MoveWindow::Opened> FrmProizvSecenje::openDocument(int store, const QString& broj) {
  box("txtOrgDokum")->setText(broj);
  // The document exists when either half holds rows under the number; its
  // date is the pieces' (the blocks' when it has none).
  QSqlQuery q(bazaFirma());
  if (!reportResult(run(q,
                        "SELECT matDatum FROM dMater WHERE matBrojDok = ? AND ((matMagacin = ? AND matVidDok = ?) OR "
                        "(matMagacin = ? AND matVidDok = ?)) ORDER BY matVidDok, matStavka DESC LIMIT 1",
                        {broj, store, kCutReceiptKind, storeAt(1).value_or(-1), kCutIssueKind}, kTitleGreskaCitanje)))
    return std::nullopt;
  const bool exists = q.next();
  const QDate datum = exists ? value::dateFromDb(q.value(0)) : QDate();
  const ResultOf<bool> posted = isCuttingPosted(bazaFirma(), broj);
  if (!reportResult(posted)) return std::nullopt;
  const ResultOf<doc::AsRead> read = readCutting(bazaFirma(), storeAt(1).value_or(-1), store, broj);
  if (!reportResult(read)) return std::nullopt;
  read_ = read.value;
  // Each half's lines follow its highest stored line: the block grid's top.
  showGrids();
  if (exists) readTotal();
  return Opened{exists ? 1 : 0, highestBlock(), datum, posted.value};
}

void FrmProizvSecenje::documentOpened(const Opened& o) {
  if (o.lines > 0 && o.highest == 0) state_.lineSaved(0);  // pieces without a block line: no longer a new document
  if (o.posted) enable("cmdKontiraj", true);
}

void FrmProizvSecenje::documentClosed() {
  entering_ = false;
  states_.apply(kFinished);
}

void FrmProizvSecenje::articleEntered(bool pending) {
  const bool hasLines = modelAt(0)->rowCount() > 0;
  enable("cmdPecati", hasLines);
  enable("cmdIspratnica", hasLines);
  if (state_.mode() == materials::TransferMode::Entry) {
    state_.enterArticle(pending);
    headerEnabled(false);
    states_.apply(kEntering);
    entering_ = true;
    states_.setExitCaption(exitCaption());
  }
}

bool FrmProizvSecenje::enterQuantity() {
  const bool found = lookUpArticle();
  box("txtKolicina")->selectAll();
  return found;
}

void FrmProizvSecenje::leaveVariant() {
  if (!state_.canSaveLine()) return;
  ready_ = false;
  cut_ = {};
  const std::optional<qint64> variant = value::readWhole(txt("txtNormativ"));
  if (!variant) {
    msgBox(kCutBadVariant + box("txtNormativ")->text(), MsgIcon::Information);
    return;
  }
  if (*variant <= 10) {
    msgBox(kMsgVariantAbove10, MsgIcon::Information);
    return;
  }
  const std::optional<double> kolicina = value::readNumber(txt("txtKolicina"));
  if (!kolicina) {
    msgBox(kCutBadQuantity + box("txtKolicina")->text(), MsgIcon::Information, materials::kTitleBadQuantity);
    return;
  }
  const std::optional<int> giving = storeAt(1);
  const QDate datum = value::readDate(box("txtDatum")->text());
  if (!giving || !datum.isValid() || !lookUpArticle()) return;
  const ResultOf<CuttingCost> cost = cuttingCost(bazaFirma(), *giving, txt("txtArtikal"), datum);
  if (!reportResult(cost)) return;
  cost_ = cost.value;
  box("txtCena")->setText(materials::stockNumber(cost_.cena.toDouble()));
  box("txtZaliha")->setText(materials::stockNumber(cost_.stock));
  const ResultOf<std::vector<BillPiece>> bill = readCuttingBill(bazaFirma(), txt("txtArtikal"), int(*variant));
  if (!reportResult(bill)) return;
  CutInput in{txt("txtArtikal"), *giving, *kolicina, int(*variant), cost_};
  const ResultOf<CutPieces> cut = cutBlock(in, bill.value, [](const QString& p, const QString& t,
                                                              const QString& init) { return inputBox(p, t, init); });
  // The cutting always ends on the save button, which says what is missing.
  enable("cmdZapisi", true);
  focus::moveFocusLater(button("cmdZapisi"));
  if (!reportResult(cut)) return;
  cut_ = cut.value;
  if (cut_.noBill) {
    msgBox(kMsgNoBill, MsgIcon::Information);
    focus::moveFocusLater(box("txtKolicina"));
  }
  if (*kolicina > 0) box("txtNabavna")->setText(value::price(cost_.cena));
  ready_ = true;
}

bool FrmProizvSecenje::saveLine() {
  if (!state_.canSaveLine()) return false;
  if (txt("txtBrojDok").isEmpty()) {
    msgBox(materials::kMsgNoNumber, MsgIcon::Critical, materials::kTitleNoNumber);
    focus::moveFocusLater(box("txtBrojDok"));
    return false;
  }
  if (!ready_) {
    msgBox(kMsgNotCut, MsgIcon::Information);
    focus::moveFocusLater(box("txtNormativ"));
    return false;
  }
  const std::optional<double> kolicina = value::readNumber(txt("txtKolicina"));
  if (!kolicina || !value::isQuantity(*kolicina)) {
    msgBox(kCutBadQuantity + box("txtKolicina")->text(), MsgIcon::Information, materials::kTitleBadQuantity);
    focus::moveFocusLater(box("txtKolicina"));
    return false;
  }
  const std::optional<double> cena = value::readNumber(txt("txtNabavna"));
  if (!cena || *cena < 0) {
    msgBox(kCutBadPrice + box("txtNabavna")->text(), MsgIcon::Information);
    focus::moveFocusLater(box("txtNabavna"));
    return false;
  }
  const std::optional<int> giving = storeAt(1), receiving = storeAt(0);
  if (!giving || !receiving) {
    msgBox(kCutBadStore + box(giving ? "txtMagPrima" : "txtMagDava")->text(), MsgIcon::Information);
    return false;
  }
  CutLine line;
  line.giving = *giving;
  line.receiving = *receiving;
  line.broj = number();
  line.datum = value::readDate(box("txtDatum")->text());
  line.block = txt("txtArtikal");
  line.edm = lineText("txtEdm");
  line.kolicina = *kolicina;
  line.grupa = lineWhole("txtGrupa");
  line.tarifa = lineWhole("txtTarifa");
  line.procent = lineNumber("txtProcent");
  line.cena = Money::fromDouble(*cena);
  line.variant = int(lineWhole("txtNormativ"));
  ResultOf<SavedCut> s;
  if (!writeThroughFrame(
          [&]() -> Result { return s = saveCutBlock(bazaFirma(), rules(), line, cut_, state_.isNew(), read_); })) {
    saveRefused(s.refusedBecause(CuttingRefusal::NumberTaken), s.value.nextNumber);
    return false;
  }
  read_ = s.value.read;
  box("txtIznos")->setText(value::amount(s.value.amount));
  box("txtDanok")->setText(value::price(line.cena.timesPercent(Percent::fromDouble(line.procent))));
  total_ += s.value.amount;
  lineWritten(s.value.blockStavka);
  return true;
}

ResultOf<int> FrmProizvSecenje::removeLine(int stavka) {
  const std::optional<int> giving = storeAt(1), receiving = storeAt(0);
  if (!giving || !receiving) return Result::refused(kCutBadStore + box(giving ? "txtMagPrima" : "txtMagDava")->text());
  const ResultOf<qint64> d = deleteCutBlock(bazaFirma(), rules(), {*giving, *receiving, number()}, stavka);
  if (!d) return Result(d);
  // The document counts as deleted when its pieces are gone.
  piecesLeft_ = d.value;
  if (piecesLeft_ == 0) {
    read_ = {};  // the next block begins it again
    entering_ = false;
  }
  readTotal();
  showGrids();
  return ResultOf<int>::okWith(highestBlock());
}

void FrmProizvSecenje::readTotal() {
  total_ = Money();
  QSqlQuery q(bazaFirma());
  q.setForwardOnly(true);
  if (reportResult(run(q,
                       "SELECT matKolicina, matFaktCena FROM dMater WHERE matBrojDok = ? AND matMagacin = ? AND "
                       "matVidDok = ?",
                       {number(), storeAt(1).value_or(-1), kCutIssueKind}, kTitleGreskaCitanje)))
    while (q.next()) total_ += blockAmount(q.value(0).toDouble(), Money::fromDb(q.value(1)));
}

void FrmProizvSecenje::showTotal() { box("txtVkupno")->setText(value::amount(total_)); }

void FrmProizvSecenje::post() { msgBox(kCutKontiraj, MsgIcon::Information); }

report::Launch FrmProizvSecenje::printLaunch(materials::NoteButton b) {
  return cuttingLaunch(b == materials::NoteButton::Pecati ? CutSide::Blocks : CutSide::Pieces, stores(), number());
}

void registerCuttingWindows() {
  registerWindow(FrmProizvSecenje::kName, [] { return new FrmProizvSecenje; });
  registerWindow(FrmProizvSecenjePregl::kName, [] { return new FrmProizvSecenjePregl; });
}

}  // namespace dx::production
