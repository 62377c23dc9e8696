#include "hospitality/ui/frmugoprenosnica.h"

#include <QLabel>
#include <QLineEdit>

#include "common/core/captions.h"
#include "common/core/messages.h"
#include "common/core/numbering.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/windows.h"
#include "hospitality/core/transfer_posting.h"
#include "hospitality/core/transfer_prints.h"
#include "hospitality/ui/frmugoprenospregl.h"
#include "materials/core/stock_price.h"

namespace dx::hospitality {

namespace {

// The store list's answer codes of the two store boxes; the article list
// is asked under kUgoArticlePick and answers nothing.
constexpr std::uint8_t kUgoGivingPick = 64;
constexpr std::uint8_t kUgoTakingPick = 65;
constexpr std::uint8_t kUgoArticlePick = 54;

using namespace materials::table;

constexpr std::pair<const char*, CellFormat> kUgoTransferColumns[] = {
    {"#", CellFormat::Code},        {"artikal", CellFormat::AsTyped}, {"edm", CellFormat::Plain},
    {"koli~ina", CellFormat::Quantity}, {"nabavna", CellFormat::Price}, {"Naziv", CellFormat::Plain},
    {"Iznos", CellFormat::Price}};
constexpr materials::MoveGrid kUgoTransferGrids[] = {
    {"DbGrid1", true, kUgoTransferColumns,
     "m.matStavka, m.matArtikal, m.matEdm, m.matKolicina, m.matFaktCena, a.artOpis AS Naziv, %1 AS Iznos",
     "txtMagDava"}};
constexpr materials::MoveStore kUgoTransferStores[] = {
    {"Label1", "izlez od:", "txtMagDava", "txtImeMagDava", kDefaultGivingStore, kUgoGivingPick, "Surovini"},
    {"lblNalvid", "priem vo:", "txtMagPrima", "txtImeMagPrima", kDefaultTakingStore, kUgoTakingPick,
     "Gotovi proizvodi"},
};
constexpr materials::MoveKey kUgoTransferKeys[] = {{"txtBrojDok", KeyKind::Free, nullptr},
                                                   {"txtDatum", KeyKind::Free, nullptr},
                                                   {"txtKolicina", KeyKind::Quantity, "cmdZapisi"}};
constexpr const char* kUgoTransferCleared[] = {"txtEdm", "txtKolicina", "txtNabavna"};
constexpr const char* kUgoTransferZeroed[] = {"txtIznos"};
constexpr const char* kUgoTransferBlanked[] = {"lblImeArtikal", "lblZaliha"};
constexpr materials::BoxText kUgoTransferStart[] = {{"txtIznos", nullptr, value::Format::Price}};

const materials::MoveWindowDef kUgoTransfer{
    .name = FrmUgoPrenosnica::kName,
    .title = FrmUgoPrenosnica::kTitle,
    .headRows = 3,
    .headCols = 9,
    .numberLabels = {"Label2", "broj ", "Label3", "lblNaldatum"},
    .line = materials::kTransferLine,
    .grids = kUgoTransferGrids,
    .buttons = {"cmdPecati", "prenosnica izlez", "cmdIspratnica", "prenosnica priem", true, false, "lblNaplata"},
    .stores = kUgoTransferStores,
    .storeCode = materials::StoreCode::LeadingDigits,
    // Leaving a store box names it for the store list ("...").
    .storeListAnswers = true,
    .storeListStart = kUgoGivingPick,
    .basisEntry = materials::BasisEntry::AsksThenCopies,
    .linesAfterNumberOnly = true,
    .vidNalog = kTransferJournalKind,
    .lineBoxes = materials::kTransferLineBoxes,
    .keys = kUgoTransferKeys,
    .articlePick = kUgoArticlePick,
    .quantityTypedAfresh = true,
    .emptyQuantityIsZero = true,
    .quantityGateOnSave = true,
    .quantityAtLeastHundredth = true,
    .cleared = kUgoTransferCleared,
    .zeroed = kUgoTransferZeroed,
    .blanked = kUgoTransferBlanked,
    .newLineClearedOnArticle = true,
    .picked = materials::kTransferPicked,
    .printsOnArticle = true,
    .refusedDeleteKeepsPick = true,
    .focusAfterDelete = "DbGrid1",
    .review = FrmUgoPrenosPregl::kName,
    .startTexts = kUgoTransferStart,
    .widthTw = 12000,
    .heightTw = 7550,
};

}  // namespace

FrmUgoPrenosnica::FrmUgoPrenosnica(QWidget* parent) : MoveWindow(parent) {
  build(kUgoTransfer);
  // Enter in the number opens the basis.
  connect(box("txtBrojDok"), &QLineEdit::returnPressed, this, [this] {
    enable("txtOrgDokum", true);
    focus::moveFocusLater(box("txtOrgDokum"));
  });
}

TransferHead FrmUgoPrenosnica::head() const {
  TransferHead h;
  h.giving = storeAt(0).value_or(0);
  h.taking = storeAt(1).value_or(0);
  h.brojDok = number();
  h.datum = value::readDate(box("txtDatum")->text());
  return h;
}

ResultOf<QString> FrmUgoPrenosnica::proposeNumber(int store) {
  return numbering::proposeTransferNumber(bazaFirma(), store, kKindTransferOut, QDate::currentDate());
}

std::optional<materials::MoveWindow::Opened> FrmUgoPrenosnica::openDocument(int, const QString&) {
  const TransferHead h = head();
  const ResultOf<TransferInfo> info = transferInfo(bazaFirma(), h);
  if (!reportResult(info)) return std::nullopt;
  const ResultOf<materials::JournalHolding> held = transferJournalHolding(bazaFirma(), h);
  if (!reportResult(held)) return std::nullopt;
  readAsRead();
  const bool posted = held.value.hold == materials::JournalHold::Own;
  return Opened{info.value.lines, info.value.highestLine, info.value.datum, posted,
                held.value.hold == materials::JournalHold::Other ? held.value.heldBy : QString()};
}

void FrmUgoPrenosnica::readAsRead() {
  const ResultOf<doc::AsRead> r = readTransferAsRead(bazaFirma(), head());
  read_ = r ? r.value : doc::AsRead{};
}

void FrmUgoPrenosnica::takeOver() {
  const QString ref = box("txtOrgDokum")->text();
  if (ref.trimmed().isEmpty()) return;
  const ResultOf<ReferenceDate> d = referenceDate(bazaFirma(), storeAt(0).value_or(0), ref);
  if (!reportResult(d)) return;
  if (d.value.datum && d.value.datum->isValid()) box("txtDatum")->setText(value::date(*d.value.datum));
  for (int n = kReferenceRows + 1; n <= d.value.rows; ++n)
    msgBox(kMsgReferenceRows, MsgIcon::Information, kTitleReferenceRow + QString::number(n));
}

void FrmUgoPrenosnica::computeCost() {
  const ResultOf<materials::StockPrice> c = transferAverage(bazaFirma(), storeAt(0).value_or(0),
                                                            box("txtArtikal")->text(),
                                                            value::readDate(box("txtDatum")->text()));
  if (!reportResult(c)) return;
  showCost(c.value.kolicina, value::price(c.value.cena));
}

bool FrmUgoPrenosnica::saveLine() {
  if (!state_.canSaveLine()) return false;  // a picked line, a posted transfer, no number accepted
  const std::optional<double> q = value::readNumber(box("txtKolicina")->text());
  // The article and its cost afresh, as the save will find them.  A read
  // that failed is told; the save would only tell it again.
  if (!box("txtArtikal")->text().trimmed().isEmpty()) {
    const materials::kit::Looked a = readArticle();
    if (a == materials::kit::Looked::Failed) return false;
    if (a == materials::kit::Looked::Found) computeCost();
  }
  ResultOf<SavedTransferLine> s;
  if (!writeThroughFrame([&]() -> Result {
        return s = saveTransferLine(bazaFirma(), firma().DozvoliKorisnik, head(),
                                    {box("txtArtikal")->text(), q.value_or(0)}, state_.isNew(), QDate::currentDate(),
                                    read_);
      })) {
    // Read again by the frame.
    if (s.refusedBecause(doc::DocRefusal::DocumentChanged)) return false;
    if (s.refusedBecause(TransferRefusal::BadValue)) materials::kit::warnIncompleteLine();
    if (s.refusedBecause(TransferRefusal::NumberTaken)) box("txtBrojDok")->setText(s.value.nextNumber);
    if (QLineEdit* b = s.focus().isEmpty() ? nullptr : box(s.focus().toLatin1().constData()); b && b->isEnabled())
      focus::moveFocusLater(b);
    return false;
  }
  read_ = s.value.read;
  box("txtNabavna")->setText(value::price(s.value.cena));
  box("txtIznos")->setText(value::price(s.value.iznos));
  box("txtDanok")->setText(value::price(s.value.danok));
  lineWritten(s.value.stavka);
  return true;
}

void FrmUgoPrenosnica::linePicked(const QSqlRecord&) {
  const ResultOf<std::optional<TransferArticle>> a = readTransferArticle(bazaFirma(), box("txtArtikal")->text());
  findChild<QLabel*>("lblImeArtikal")->setText(a.isOk() && a.value ? a.value->opis1 : QString(" "));
}

ResultOf<int> FrmUgoPrenosnica::removeLine(int stavka) {
  const ResultOf<int> left = deleteTransferLine(bazaFirma(), firma().DozvoliKorisnik, head(), stavka);
  if (left.isOk()) readAsRead();
  return left;
}

void FrmUgoPrenosnica::post() {
  if (state_.posted()) return;
  kontirajUgoPrenos(bazaFirma(), firma().DozvoliKorisnik, head(),
                    [this](const std::function<Result()>& step) { return writeThroughFrame(step); });
}

void FrmUgoPrenosnica::showTotal() {
  const ResultOf<TransferInfo> info = transferInfo(bazaFirma(), head());
  if (reportResult(info)) box("txtVkupno")->setText(value::amount(info.value.total));
}

report::Launch FrmUgoPrenosnica::printLaunch(materials::NoteButton b) {
  return transferNoteLaunch(b == materials::NoteButton::Pecati ? materials::NoteSide::Issue
                                                               : materials::NoteSide::Receipt,
                            head());
}

void registerTransferWindow() {
  registerWindow(FrmUgoPrenosnica::kName, [] { return new FrmUgoPrenosnica; });
}

}  // namespace dx::hospitality
