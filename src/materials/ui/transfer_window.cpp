#include "materials/ui/transfer_window.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>

#include "common/core/captions.h"
#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/windows.h"
#include "materials/core/transfer_journal.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/frmprenospregl.h"

namespace dx::materials {

namespace {

using namespace table;

constexpr Control kShopLine[] = {
    {Label, "lblProd", "prodazna cena", 2, 6},
    {Box, "txtProdazna", "", 2, 7},
    {Box, "txtIznos1", "", 3, 1, 1, 1, Hidden},
};

constexpr Control kShopTotals[] = {
    {Box, "txtVkupno1", "", 1, 3, 1, 2, ReadOnly},
};

constexpr std::pair<const char*, CellFormat> kWarehouseColumns[] = {
    {"#", CellFormat::Code},        {"artikal", CellFormat::AsTyped}, {"edm", CellFormat::Plain},
    {"koli~ina", CellFormat::Quantity}, {"nabavna", CellFormat::Price}, {"Naziv", CellFormat::Plain},
    {"Iznos", CellFormat::Amount}};
constexpr std::pair<const char*, CellFormat> kShopColumns[] = {
    {"#", CellFormat::Code},        {"artikal", CellFormat::AsTyped}, {"edm", CellFormat::Plain},
    {"koli~ina", CellFormat::Quantity}, {"nabavna", CellFormat::Price}, {"Naziv", CellFormat::Plain},
    {"Iznos", CellFormat::Amount},  {"prodazna", CellFormat::Price}};
constexpr const char* kNoteColumns =
    "m.matStavka, m.matArtikal, m.matEdm, m.matKolicina, m.matFaktCena, a.artOpis AS Naziv, %1 AS Iznos";
constexpr MoveGrid kWarehouseGrids[] = {{"DbGrid1", true, kWarehouseColumns, kNoteColumns, "txtMagDava"}};
constexpr MoveGrid kShopGrids[] = {
    {"DbGrid1", true, kShopColumns,
     "m.matStavka, m.matArtikal, m.matEdm, m.matKolicina, m.matFaktCena, a.artOpis AS Naziv, %1 AS Iznos, "
     "m.matProdazna",
     "txtMagDava"}};

constexpr MoveStore kWarehouseStores[] = {
    {"lblOd", "od:", "txtMagDava", "txtImeMagDava", 1, 54, nullptr, true, true},
    {"lblVo", "vo:", "txtMagPrima", "txtImeMagPrima", 3, 53},
};
constexpr MoveStore kShopStores[] = {
    {"lblOd", "od:", "txtMagDava", "txtImeMagDava", 3, 56, nullptr, true, true},
    {"lblVo", "vo:", "txtMagPrima", "txtImeMagPrima", 10, 55},
};
constexpr const char* kShopLineBoxes[] = {"txtArtikal", "cmdArtikal", "txtImeArtikal", "txtEdm",
                                          "txtKolicina", "txtNabavna", "txtIznos",     "txtProdazna"};
// Enter in the date accepts it: the header locks, the lines open and the
// focus goes on to the article.
constexpr MoveKey kWarehouseKeys[] = {{"txtDatum", KeyKind::Free, nullptr},
                                      {"txtKolicina", KeyKind::Quantity, "cmdZapisi"}};
constexpr MoveKey kShopKeys[] = {{"txtDatum", KeyKind::Free, nullptr},
                                 {"txtKolicina", KeyKind::Quantity, "txtProdazna"},
                                 {"txtProdazna", KeyKind::Quantity, "cmdZapisi"}};
constexpr const char* kWarehouseCleared[] = {"txtEdm", "txtKolicina", "txtNabavna"};
constexpr const char* kShopCleared[] = {"txtEdm", "txtKolicina", "txtNabavna", "txtProdazna"};
constexpr const char* kWarehouseZeroed[] = {"txtIznos"};
constexpr const char* kShopZeroed[] = {"txtIznos", "txtIznos1"};
constexpr BoxText kShopStart[] = {{"txtVkupno1", nullptr, value::Format::Amount}};
constexpr HeldColumn kShopHeld[] = {{"txtVkupno1", "dMater", "matProdazna", value::Format::Amount},
                                    {"txtIznos1", "dMater", "matProdazna", value::Format::Amount}};

constexpr MoveWindowDef noteDef(const char* name, const char* title, bool shop) {
  return {
      .name = name,
      .title = title,
      .headRows = 3,
      .headCols = 8,
      .line = kTransferLine,
      .lineMore = shop ? std::span<const Control>(kShopLine) : std::span<const Control>(),
      .grids = shop ? std::span<const MoveGrid>(kShopGrids) : std::span<const MoveGrid>(kWarehouseGrids),
      .buttons = shop ? MoveButtons{"cmdIspratnica", "prenosnica/ povratnica", "cmdPecati", "PLT vo prodavnica"}
                      : MoveButtons{"cmdIspratnica", "prenosnica izlez", "cmdPecati", "prenosnica priem"},
      .buttonsMore = shop ? std::span<const Control>(kShopTotals) : std::span<const Control>(),
      .stores = shop ? std::span<const MoveStore>(kShopStores) : std::span<const MoveStore>(kWarehouseStores),
      .storeCode = StoreCode::LeadingDigits,
      .basisEntry = BasisEntry::AsksNumber,
      .basisKind = 45,
      .dateEntry = DateEntry::Checked,
      .startDate = shop ? StartDate::SystemDate : StartDate::WorkingDate,
      .vidNalog = "",
      .lineBoxes =
          shop ? std::span<const char* const>(kShopLineBoxes) : std::span<const char* const>(kTransferLineBoxes),
      .keys = shop ? std::span<const MoveKey>(kShopKeys) : std::span<const MoveKey>(kWarehouseKeys),
      .articlePick = std::uint8_t(shop ? 58 : 56),
      .quantityTypedAfresh = true,
      .emptyQuantityIsZero = true,
      .quantityGateOnSave = true,
      .cleared = shop ? std::span<const char* const>(kShopCleared) : std::span<const char* const>(kWarehouseCleared),
      .zeroed = shop ? std::span<const char* const>(kShopZeroed) : std::span<const char* const>(kWarehouseZeroed),
      .newLineClearedOnArticle = true,
      .savedLine = SavedLine::ArticleCleared,
      .picked = kTransferPicked,
      .printsOnArticle = true,
      .totalOfStoredOnly = true,
      .declinedDeleteKeepsPick = true,
      .refusedDeleteKeepsPick = true,
      .focusAfterDelete = "DbGrid1",
      .review = FrmPrenosPregl::kName,
      .startTexts = shop ? std::span<const BoxText>(kShopStart) : std::span<const BoxText>(),
      .held = shop ? std::span<const HeldColumn>(kShopHeld) : std::span<const HeldColumn>(),
      .widthTw = 12000,
      .heightTw = 7500,
  };
}

constexpr MoveWindowDef kPrenosnica =
    noteDef("frmPrenosnica", "Prenosnica od/vo Magacin  ( nalog: PREN  vid dokument: 5 i 45 )", false);
constexpr MoveWindowDef kPrenMP =
    noteDef("frmPrenMP",
            "Prenosnica Magacin <> Prodavnica ( vid nalog: PREMP i vid dokument: 15 i 55  ili  vid nalog: POVMP  i "
            "vid dokument: 16 i 56 )",
            true);

}  // namespace

TransferWindow::TransferWindow(const MoveWindowDef& def, bool shop, QWidget* parent)
    : MoveWindow(parent), shop_(shop), kinds_(shop ? &kShopTransfer : &kWarehouseTransfer) {
  if (shop) {
    odMagacin_ = new QRadioButton(cyr::toDisplay("od Magacin"), this);
    odMagacin_->setObjectName("optOdMagacin");
    odMagacin_->setToolTip("PRENOS od Magacin vo Prodavnica");
    odProd_ = new QRadioButton(cyr::toDisplay("od Prodavn."), this);
    odProd_->setObjectName("optOdProd");
    odProd_->setToolTip("POVRATICA od Prodavnica vo Magacin");
    auto* group = new QButtonGroup(this);
    group->addButton(odMagacin_);
    group->addButton(odProd_);
    odMagacin_->setChecked(true);
    layoutOf()->addWidget(odMagacin_, 0, 8);
    layoutOf()->addWidget(odProd_, 1, 8);
  }
  build(def);
  if (shop) {
    box("txtMagDava")->setMaxLength(5);
    box("txtMagPrima")->setMaxLength(3);
    box("txtBrojDok")->setMaxLength(10);
    box("txtArtikal")->setMaxLength(15);  // a whole article code
    box("txtKolicina")->setMaxLength(12);
    // The shop a warehouse sends to, the warehouse a shop returns to.
    focus::onLeave(box("txtMagDava"),
                   [this] { box("txtMagPrima")->setText(storeAt(0).value_or(0) > 9 ? "1" : "10"); });
  }
}

NoteStores TransferWindow::stores() const { return {storeAt(0).value_or(0), storeAt(1).value_or(0)}; }

void TransferWindow::numberEntered() {
  if (shop_) kinds_ = odProd_->isChecked() ? &kShopReturn : &kShopTransfer;
}

void TransferWindow::documentClosed() {
  if (shop_) kinds_ = &kShopTransfer;
}

ResultOf<QString> TransferWindow::proposeNumber(int store) {
  return proposeTransferNumber(bazaFirma(), store, *kinds_, QDate::currentDate());
}

// The note of `broj` as stored: its lines and totals, and its rows as read.
bool TransferWindow::readNote(const QString& broj) {
  const ResultOf<TransferDocInfo> info = transferDocInfo(bazaFirma(), storeAt(0).value_or(0), *kinds_, broj);
  if (!reportResult(info)) return false;
  info_ = info.value;
  return true;
}

std::optional<MoveWindow::Opened> TransferWindow::openDocument(int store, const QString& broj) {
  if (!readNote(broj)) return std::nullopt;
  const ResultOf<bool> posted = isTransferPosted(bazaFirma(), *kinds_, store, broj, firma().ProfilFirma);
  if (!reportResult(posted)) return std::nullopt;
  // Not posted, its journal may still be another document's.
  QString heldBy;
  if (!posted.value) {
    const ResultOf<JournalHolding> held = transferJournalHolding(bazaFirma(), {store, kinds_->giving, broj});
    if (!reportResult(held)) return std::nullopt;
    if (held.value.hold == JournalHold::Other) heldBy = held.value.heldBy;
  }
  const ResultOf<doc::AsRead> read = readTransfer(bazaFirma(), *kinds_, store, storeAt(1).value_or(0), broj);
  if (!reportResult(read)) return std::nullopt;
  read_ = read.value;
  return Opened{info_.lines, info_.highestLine, info_.datum, posted.value, heldBy};
}

void TransferWindow::documentOpened(const Opened& o) {
  if (shop_ || o.lines > 0)
    for (const char* n : {"cmdPecati", "cmdIspratnica"}) enable(n, true);
}

void TransferWindow::readAgain() {
  const QString broj = number();
  if (!readNote(broj)) return;
  const int giving = storeAt(0).value_or(0);
  const ResultOf<bool> posted = isTransferPosted(bazaFirma(), *kinds_, giving, broj, firma().ProfilFirma);
  if (!reportResult(posted)) return;
  ResultOf<doc::AsRead> read = readTransfer(bazaFirma(), *kinds_, giving, storeAt(1).value_or(0), broj);
  if (!reportResult(read)) return;
  // The store the note now goes to, when its head names another.
  const doc::AsRead::Part& part = read.value.parts.front();
  if (part.stored && part.shared.value(0).toInt() != storeAt(1).value_or(0)) {
    const QString other = QString::number(part.shared.value(0).toInt());
    box("txtMagPrima")->setText(other);
    kit::showName(box("txtImeMagPrima"), kit::kSqlStore, other);
    read = readTransfer(bazaFirma(), *kinds_, giving, storeAt(1).value_or(0), broj);
    if (!reportResult(read)) return;
  }
  read_ = read.value;
  // The line typed stays in its boxes, to be saved into the note as it is now.
  state_.openNote(info_.highestLine, posted.value);
  showTotal();
  const bool lines = info_.lines > 0;
  if (lines) box("txtDatum")->setText(value::date(info_.datum));
  // Gone: the number opens as a new note.
  headerEnabled(!lines);
  linesEnabled(lines);
  focus::moveFocusLater(box(lines ? "txtArtikal" : "txtMagDava"));
  showGrids();
  applyState();
  for (const char* n : {"cmdPecati", "cmdIspratnica"}) enable(n, lines);
  if (posted.value)
    for (const QString& n : closedWhenPosted()) enable(n, false);
}

void TransferWindow::articleShown(const ArticleRow& a) {
  if (shop_ && box("txtProdazna")->text().trimmed().isEmpty()) box("txtProdazna")->setText(value::price(a.salePrice));
}

void TransferWindow::computeCost() {
  const ResultOf<TransferCost> c = transferCost(bazaFirma(), storeAt(0).value_or(0),
                                                box("txtArtikal")->text(), value::readDate(box("txtDatum")->text()));
  if (!reportResult(c)) return;
  cost_ = c.value;
  showCost(cost_.stock, value::price(cost_.cost));
}

bool TransferWindow::saveLine() {
  const std::optional<double> q = value::readNumber(box("txtKolicina")->text());
  std::optional<double> prodazna = 0.0;
  if (shop_)
    prodazna = value::readNumber(box("txtProdazna")->text().trimmed().isEmpty() ? "0" : box("txtProdazna")->text());
  const BoxCheck checks[] = {
      {number().trimmed().isEmpty(), "txtBrojDok", kMsgNoNumber, kTitleNoNumber},
      {box("txtArtikal")->text().trimmed().isEmpty(), "txtArtikal", "Molam vnesete SIFRA NA ARTIKAL",
       "POGRESNA SIFRA NA ARTIKAL"},
      {!q || *q == 0, "txtKolicina", "Molam vnesete KOLICINA", "POGRESNA KOLICINA"},
      {!prodazna, "txtProdazna", "Molam proverete ja PRODAZNATA CENA", "POGRESNA PRODAZNA CENA"},
  };
  if (const char* failed = sayFailed(checks, true)) {
    refuseIncomplete(failed);
    return false;
  }
  // The article and its cost afresh, as the save will find them.
  if (!lookUpArticle()) return false;
  stockLeft_.reset();
  computeCost();
  if (!stockLeft_ || state_.posted() || !state_.canSaveLine()) return false;
  if (!quantityGate()) return false;
  TransferLine line;
  putLineBoxes(line);
  line.kinds = kinds_;
  line.giving = storeAt(0).value_or(0);
  line.receiving = storeAt(1).value_or(0);
  line.broj = number();
  line.datum = value::readDate(box("txtDatum")->text());
  line.kolicina = *q;
  line.prodazna = Money::fromDouble(*prodazna);
  if (kinds_->shop && !cost_.hasAverage) {
    const std::optional<QString> asked =
        inputBox("Vnesete nabavna cena za artiklot: ",
                 "Artikal: " + line.artikal + " - " + controlValue(box("txtImeArtikal")).toString(), "1");
    if (!asked) return false;
    const std::optional<double> price = value::readNumber(*asked);
    if (!price || *price <= 0) {
      msgBox(kMsgBadPrice, MsgIcon::Information);
      return false;
    }
    line.askedPrice = Money::fromDouble(*price);
  }
  ResultOf<SavedTransferLine> s;
  if (!writeThroughFrame([&]() -> Result {
        return s = saveTransferLine(bazaFirma(), firma().DozvoliKorisnik, line, state_.isNew(), QDate::currentDate(),
                                    firma().ProfilFirma, read_);
      })) {
    saveRefused(s.refusedBecause(TransferRefusal::NumberTaken), s.value.nextNumber);
    return false;
  }
  read_ = s.value.read;
  box("txtNabavna")->setText(value::price(s.value.cena));
  box("txtIznos")->setText(value::price(s.value.cena.times(line.kolicina)));
  box("txtDanok")->setText("0");
  readNote(line.broj);
  lineWritten(s.value.stavka);
  return true;
}

ResultOf<int> TransferWindow::removeLine(int stavka) {
  const ResultOf<int> left = deleteTransferLine(bazaFirma(), firma().DozvoliKorisnik, *kinds_, storeAt(0).value_or(0),
                                                storeAt(1).value_or(0), number(), stavka, firma().ProfilFirma);
  if (left.isOk()) {
    if (left.value == 0) read_ = {};  // no note left: the next line begins one
    readNote(number());
  }
  return left;
}

void TransferWindow::showTotal() {
  box("txtVkupno")->setText(value::amount(info_.purchaseTotal));
  if (shop_) box("txtVkupno1")->setText(value::amount(info_.saleTotal));
}

void TransferWindow::clearTotal() {
  info_ = {};
  showTotal();
}

report::Launch TransferWindow::printLaunch(NoteButton b) {
  if (b == NoteButton::Ispratnica)
    return shop_ ? shopNoteLaunch(*kinds_, stores(), number()) : warehouseNoteLaunch(NoteSide::Issue, stores(), number());
  if (!shop_) return warehouseNoteLaunch(NoteSide::Receipt, stores(), number());
  std::optional<CompanyParticulars> company;
  QSqlQuery q = exec(bazaFirma(), "SELECT dobDanBroj, dobAdresa, dobMesto, dobIme1 FROM dDobkup ORDER BY dobKluc LIMIT 1");
  if (q.next())
    company = CompanyParticulars{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                 q.value(3).toString()};
  return shopPltLaunch(*kinds_, stores(), number(), company);
}

void registerTransferWindows() {
  registerWindow(kPrenosnica.name, [] { return new TransferWindow(kPrenosnica, false); });
  registerWindow(kPrenMP.name, [] { return new TransferWindow(kPrenMP, true); });
}

}  // namespace dx::materials
