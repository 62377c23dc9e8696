#include "production/ui/frmtrebuvanje.h"

#include <QLineEdit>
#include <QSqlRecord>

#include "common/core/captions.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/windows.h"
#include "materials/core/doc_texts.h"
#include "materials/core/receipt_document.h"
#include "materials/core/stock_price.h"
#include "production/ui/production_kit.h"

namespace dx::production {

namespace {

// The answer codes of the store and article lists.
constexpr std::uint8_t kReqPickGiving = 50;
constexpr std::uint8_t kReqPickReceiving = 51;
constexpr std::uint8_t kReqPickArticle = 55;

using namespace materials::table;

constexpr std::pair<const char*, CellFormat> kReqColumns[] = {
    {"  #", CellFormat::Code},          {"  artikal", CellFormat::AsTyped},     {"  opis", CellFormat::Plain},
    {"  edm", CellFormat::Plain},       {"   koli~ina", CellFormat::Quantity}, {"   nabavna cena", CellFormat::Amount},
    {"                iznos", CellFormat::Amount}};
constexpr materials::MoveGrid kReqGrids[] = {
    {"DbGrid1", true, kReqColumns,
     "m.matStavka, m.matArtikal, a.artOpis AS Naziv, m.matEdm, m.matKolicina, m.matFaktCena, %1 AS Iznos",
     "txtMagDava"},
};
constexpr materials::MoveStore kReqStores[] = {
    {"lblOd", "od magacin:", "txtMagDava", "txtImeMagDava", kRawStore, kReqPickGiving},
    {"lblVo", "vo magacin:", "txtMagPrima", "txtImeMagPrima", kProductionStore, kReqPickReceiving},
};
constexpr materials::MoveKey kReqKeys[] = {{"txtKolicina", KeyKind::Quantity, "cmdZapisi"}};
constexpr const char* kReqCleared[] = {"txtEdm", "txtKolicina", "txtNabavna"};
constexpr const char* kReqZeroed[] = {"txtIznos"};
constexpr materials::BoxText kReqStart[] = {{"txtIznos", nullptr, value::Format::Price}};

const materials::MoveWindowDef kRequisition{
    .name = FrmTrebuvanje::kName,
    .title = FrmTrebuvanje::kTitle,
    .headRows = 3,
    .headCols = 8,
    .line = materials::kTransferLine,
    .grids = kReqGrids,
    .buttons = {"cmdIspratnica", "trebovawe izlez", "cmdPecati", "trebovawe priem"},
    .stores = kReqStores,
    .basisEntry = materials::BasisEntry::AsksThenCopies,
    .basisKind = kIssueKind,
    .dateEntry = materials::DateEntry::CompletedMasked,
    .newDateTypedAfresh = true,
    .vidNalog = kVidNalogTreb,
    .lineBoxes = materials::kTransferLineBoxes,
    .keys = kReqKeys,
    .articlePick = kReqPickArticle,
    .emptyQuantityIsZero = true,
    .quantityGateOnSave = true,
    .cleared = kReqCleared,
    .zeroed = kReqZeroed,
    .newLineClearedOnArticle = true,
    .picked = materials::kTransferPicked,
    .zeroedOnFinish = kZeroedOnFinish,
    .printsOnArticle = true,
    .refusedDeleteKeepsPick = true,
    .focusAfterDelete = "DbGrid1",
    .review = "frmTrebPregl",
    .startTexts = kReqStart,
    .widthTw = 12000,
    .heightTw = 7500,
};

}  // namespace

FrmTrebuvanje::FrmTrebuvanje(QWidget* parent)
    : MoveWindow(parent),
      rules_(std::make_shared<RequisitionRules>()),
      doc_(std::make_unique<doc::Document>(requisitionDocumentDef(rules_))) {
  build(kRequisition);
}

ReqStores FrmTrebuvanje::stores() const { return {storeAt(0).value_or(0), storeAt(1).value_or(0)}; }

int FrmTrebuvanje::highestLine() const { return doc_->lineCount() > 0 ? int(doc_->lineNumber(0)) : 0; }

void FrmTrebuvanje::newDocument() {
  rules_->rights = firma().DozvoliKorisnik;
  rules_->profil = firma().ProfilFirma;
  rules_->today = QDate::currentDate();
  rules_->nextNumber.clear();
}

ResultOf<QString> FrmTrebuvanje::proposeNumber(int store) {
  return proposeRequisitionNumber(bazaFirma(), store, QDate::currentDate());
}

std::optional<materials::MoveWindow::Opened> FrmTrebuvanje::openDocument(int store, const QString& broj) {
  newDocument();
  if (!reportResult(doc_->load(bazaFirma(), requisitionKey(store, broj)))) return std::nullopt;
  const ResultOf<bool> posted = isRequisitionPosted(bazaFirma(), broj, firma().ProfilFirma);
  if (!reportResult(posted)) return std::nullopt;
  const int lines = doc_->lineCount();
  return Opened{lines, highestLine(), lines > 0 ? value::dateFromDb(doc_->line(0).value("matDatum")) : QDate(),
                posted.value};
}

void FrmTrebuvanje::computeCost() {
  const std::optional<int> giving = storeAt(0);
  const QDate datum = value::readDate(box("txtDatum")->text());
  if (!giving || !datum.isValid()) return;
  const ResultOf<RequisitionCost> c = requisitionCost(bazaFirma(), *giving, box("txtArtikal")->text(), datum);
  if (!reportResult(c)) return;
  cost_ = c.value;
  showCost(cost_.stock, materials::stockNumber(cost_.cena.toDouble()));
}

bool FrmTrebuvanje::saveLine() {
  const std::optional<double> q = value::readNumber(box("txtKolicina")->text());
  const bool noPrice = box("txtNabavna")->text().trimmed().isEmpty();
  if (noPrice) box("txtNabavna")->setText("0");
  const std::optional<int> giving = storeAt(0), receiving = storeAt(1);
  const QDate datum = value::readDate(box("txtDatum")->text());
  const BoxCheck checks[] = {
      {number().trimmed().isEmpty(), "txtBrojDok", materials::kMsgNoNumber, materials::kTitleNoNumber},
      {box("txtArtikal")->text().trimmed().isEmpty(), "txtArtikal", "Molam vnesete SIFRA NA ARTIKAL",
       "POGRESNA SIFRA NA ARTIKAL"},
      {!q || *q == 0, "txtKolicina", "Molam vnesete KOLICINA", "POGRESNA KOLICINA"},
      {noPrice, "txtNabavna", "Molam proverete ja NABAVNATA CENA", "POGRESNA NABAVNA CENA"},
      {!giving, "txtMagDava", "Pogresen magacin: " + box("txtMagDava")->text(), ""},
      {!receiving, "txtMagPrima", "Pogresen magacin: " + box("txtMagPrima")->text(), ""},
      {!datum.isValid(), "txtDatum", kPrefixDatum + box("txtDatum")->text(), ""},
  };
  const char* failed = sayFailed(checks);
  // The article and its cost afresh, as the save will find them.
  if (!box("txtArtikal")->text().trimmed().isEmpty()) {
    if (!lookUpArticle()) return false;
    if (!failed) {
      stockLeft_.reset();
      computeCost();
      if (!stockLeft_) return false;
    }
  }
  if (failed) {
    refuseIncomplete(failed);
    return false;
  }
  if (state_.posted() || !state_.canSaveLine()) return false;
  if (!quantityGate()) return false;
  RequisitionLine line;
  putLineBoxes(line);
  line.giving = *giving;
  line.receiving = *receiving;
  line.broj = number();
  line.datum = datum;
  line.kolicina = *q;
  line.cena = cost_.cena;
  box("txtIznos")->setText(value::price(line.cena.times(line.kolicina)));
  box("txtDanok")->setText(value::price(requisitionVat(line.cena, line.procent)));
  if (!doc_->isOpen()) doc_->startNew(requisitionKey(line.giving, line.broj));
  newDocument();
  const int stavka = int(doc_->proposedLineNumber());
  doc_->addLine(materials::toDocLine(requisitionRows(line, stavka).first));
  Result r;
  if (!writeThroughFrame([&] {
        // The line not written leaves the model as it was read, before the
        // frame reads it again over a refusal.
        if (!(r = doc_->save(bazaFirma()))) doc_->revert();
        return r;
      })) {
    const bool taken = r.refusedBecause(RequisitionRefusal::NumberTaken) && !rules_->nextNumber.isEmpty();
    if (taken) doc_->startNew(requisitionKey(line.giving, rules_->nextNumber));
    saveRefused(taken, rules_->nextNumber);
    return false;
  }
  const int saved = doc_->savedLineNumbers().empty() ? stavka : int(doc_->savedLineNumbers().back());
  lineWritten(std::max(saved, doc_->lineCount() > 0 ? highestLine() : saved));
  return true;
}

ResultOf<int> FrmTrebuvanje::removeLine(int stavka) {
  const int i = doc_->findLine(stavka);
  newDocument();
  Result r = Result::refused(materials::kMsgLineNotFound);
  if (i >= 0) {
    doc_->removeLine(i);
    r = doc_->save(bazaFirma());
    if (!r) doc_->revert();
  }
  if (!r) return r;
  return ResultOf<int>::okWith(highestLine());
}

void FrmTrebuvanje::showTotal() {
  total_ = doc_->isOpen() ? requisitionTotal(*doc_) : Money();
  box("txtVkupno")->setText(value::amount(total_));
}

report::Launch FrmTrebuvanje::printLaunch(materials::NoteButton b) {
  return requisitionLaunch(b == materials::NoteButton::Ispratnica ? ReqSide::Issue : ReqSide::Receipt, stores(),
                           number());
}

void registerRequisitionWindow() { registerWindow(FrmTrebuvanje::kName, [] { return new FrmTrebuvanje; }); }

}  // namespace dx::production
