#include "production/ui/frmtrebuvanje.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>

#include "common/core/captions.h"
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
#include "materials/core/doc_texts.h"
#include "materials/core/journal_number.h"
#include "materials/core/posting_note.h"
#include "materials/core/receipt_document.h"
#include "materials/core/stock_price.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/grid_model.h"
#include "materials/ui/transfer_window.h"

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

constexpr Control kHead[] = {
    {Label, "lblOd", "od magacin:", 0, 0},
    {Box, "txtMagDava", "", 0, 1},
    {Button, "cmdMagac", "...", 0, 2},
    {NameBox, "txtImeMagDava", "", 0, 3, 1, 3},
    {Label, "lblVo", "vo magacin:", 1, 0},
    {Box, "txtMagPrima", "", 1, 1},
    {NameBox, "txtImeMagPrima", "", 1, 3, 1, 3},
    {Label, "lblBroj", "broj ", 2, 0},
    {Box, "txtBrojDok", "", 2, 1},
    {Label, "lblOrgDok", "vrz baza na:", 2, 2},
    {Box, "txtOrgDokum", "", 2, 3},
    {Label, "lblDatum", "datum", 2, 4},
    {Box, "txtDatum", "", 2, 5},
    {Box, "txtVidNalog", "", 2, 6, 1, 1, Hidden},
    {Label, "lblStavka", "stavka", 2, 7},
    {Box, "txtStavka", "", 2, 8, 1, 1, ReadOnly},
};

constexpr Control kButtons[] = {
    {Button, "cmdZapisi", "zapi{i ja stavkata", 0, 0, 1, 1, Disabled},
    {Button, "cmdBrisi", "izbri{i", 0, 1, 1, 1, Disabled},
    {Button, "cmdSnimi", "promeni", 0, 2, 1, 1, Disabled},
    {Button, "cmdPregled", "pregled ", 0, 3},
    {Button, "cmdIspratnica", "trebovawe izlez", 0, 4, 1, 1, Disabled},
    {Button, "cmdPecati", "trebovawe priem", 0, 5, 1, 1, Disabled},
    {Button, "cmdKontiraj", "avtomat. kontirawe", 0, 6, 1, 1, Disabled},
    {Button, "cmdIzlez", kCaptionIzleziDoc, 0, 7},
    {Label, "lblVk", "vkupno", 1, 0},
    {Box, "txtVkupno", "", 1, 1, 1, 2, ReadOnly},
};

const char* const kHeader[] = {"txtMagDava", "txtMagPrima", "txtBrojDok", "txtOrgDokum", "cmdMagac"};
const char* const kLineBoxes[] = {"txtArtikal", "cmdArtikal", "txtImeArtikal", "txtEdm",
                                  "txtKolicina", "txtNabavna", "txtIznos"};

constexpr int kTakeOverLimit = 200;
constexpr const char* kMsgBadStore = "Pogresen magacin: ";
constexpr const char* kMsgLineIncomplete = "Vnesete ispravni vrednosti vo site polinja za da moze da bide zapisana stavkata !!!";

}  // namespace

FrmTrebuvanje::FrmTrebuvanje(QWidget* parent) : QWidget(parent), rules_(std::make_shared<RequisitionRules>()) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);
  doc_ = std::make_unique<doc::Document>(requisitionDocumentDef(rules_));
  auto* g = new QGridLayout(this);
  controls::Controls made;
  auto* head = new QGridLayout;
  controls::place(this, head, kHead, 0, made);
  g->addLayout(head, 0, 0, 3, 8);
  auto* lineGrid = new QGridLayout;
  controls::place(this, lineGrid, materials::kTransferLine, 0, made);
  g->addLayout(lineGrid, 3, 0, 1, 9);
  grid_ = kit::readOnlyGrid(this, "DbGrid1", true);
  model_ = new materials::DocGridModel(this);
  using F = materials::CellFormat;
  model_->setColumns({{"  #", F::Code},
                      {"  artikal", F::Plain},
                      {"  opis", F::Plain},
                      {"  edm", F::Plain},
                      {"   koli~ina", F::Quantity},
                      {"   nabavna cena", F::Amount},
                      {"                iznos", F::Amount}});
  grid_->setModel(model_);
  g->addWidget(grid_, 4, 0, 1, 9);
  auto* buttons = new QGridLayout;
  controls::place(this, buttons, kButtons, 0, made);
  g->addLayout(buttons, 5, 0, 2, 9);

  KeyRule digits;
  digits.allowed = kSetDigits;
  digits.successor = box("txtMagPrima");
  setKeyRule(box("txtMagDava"), digits);
  digits.successor = box("txtBrojDok");
  setKeyRule(box("txtMagPrima"), digits);
  setKeyRule(box("txtBrojDok"), KeyRule::enterOnly(box("txtOrgDokum")));
  setKeyRule(box("txtOrgDokum"), KeyRule::enterOnly(box("txtDatum")));
  // Enter in the date box closes the header and opens the lines.
  connect(box("txtDatum"), &QLineEdit::returnPressed, this, [this] {
    if (!state_.headerLocked()) acceptDate();
  });
  setKeyRule(box("txtArtikal"), KeyRule::enterOnly(box("txtKolicina")));
  KeyRule number;
  number.allowed = kSetProductionQuantityAlt;
  number.conversion = DecimalConversion::CommaToPoint;
  number.successor = button("cmdZapisi");
  setKeyRule(box("txtKolicina"), number);

  focus::onEnter(box("txtMagPrima"), [this] { lookUpStore("txtMagDava", "txtImeMagDava", kPickGiving); });
  focus::onEnter(box("txtBrojDok"), [this] { enterNumber(); });
  focus::onLeave(box("txtBrojDok"), [this] { leaveNumber(); });
  focus::onEnter(box("txtOrgDokum"), [this] {
    if (box("txtBrojDok")->text().trimmed().isEmpty()) {
      msgBox("Molam vnesete broj na dokument", MsgIcon::Question, "POGRESEN BROJ NA DOKUMENT !!!");
      focus::moveFocusLater(box("txtBrojDok"));
      return;
    }
    box("txtOrgDokum")->setText(box("txtBrojDok")->text());
    box("txtOrgDokum")->selectAll();
  });
  focus::onLeave(box("txtOrgDokum"), [this] { takeOver(); });
  focus::onEnter(box("txtDatum"), [this] {
    // A new requisition's date is typed afresh.
    if (!loaded_ && !state_.headerLocked()) box("txtDatum")->clear();
    lookUpStore("txtMagPrima", "txtImeMagPrima", kPickReceiving);
  });
  focus::onLeave(box("txtDatum"), [this] {
    if (!state_.headerLocked()) acceptDate();
  });
  focus::onEnter(box("txtArtikal"), [this] { enterArticle(); });
  focus::onEnter(box("txtKolicina"), [this] { enterQuantity(); });
  focus::onLeave(box("txtKolicina"), [this] {
    if (box("txtKolicina")->text().trimmed().isEmpty()) box("txtKolicina")->setText("0");
  });
  focus::onEnter(button("cmdZapisi"), [this] { stockGate(); });

  connect(button("cmdMagac"), &QPushButton::clicked, this, [] { showWindow("frmDelobj1"); });
  connect(button("cmdArtikal"), &QPushButton::clicked, this,
          [this] { requestPick(Caller::Proizvodstvo, kPickArticle, "frmArtikal1", this); });
  connect(button("cmdZapisi"), &QPushButton::clicked, this, [this] { saveLine(); });
  connect(button("cmdBrisi"), &QPushButton::clicked, this, [this] { deleteLine(); });
  connect(button("cmdIzlez"), &QPushButton::clicked, this, [this] { exitButton(); });
  connect(button("cmdKontiraj"), &QPushButton::clicked, this, [] { materials::showPostingNote(); });
  connect(button("cmdPregled"), &QPushButton::clicked, this, [] {
    if (QWidget* w = showWindow("frmTrebPregl"))
      if (auto* b = w->findChild<QLineEdit*>("txtSifMag")) focus::moveFocusLater(b);
  });
  connect(button("cmdIspratnica"), &QPushButton::clicked, this,
          [this] { report::showReport(requisitionLaunch(ReqSide::Issue, stores(), box("txtBrojDok")->text()), this); });
  connect(button("cmdPecati"), &QPushButton::clicked, this, [this] {
    report::showReport(requisitionLaunch(ReqSide::Receipt, stores(), box("txtBrojDok")->text()), this);
  });
  connect(grid_, &QTableView::doubleClicked, this, [this] { pickLine(); });

  kit::putStore(box("txtMagDava"), box("txtImeMagDava"), "1");
  kit::putStore(box("txtMagPrima"), box("txtImeMagPrima"), "2");
  box("txtBrojDok")->setText(" ");
  box("txtStavka")->setText("1");
  box("txtDatum")->setText(value::date(firma().RabotenDatum));
  box("txtVkupno")->setText("0,00");
  box("txtIznos")->setText("0,00");
  headerEnabled(true);
  linesEnabled(false);
  showGrid();
  applyState();
  kit::holdsDocColumns(this);
  for (const char* n : {"txtMagDava", "txtMagPrima"}) holdsColumn(box(n), "dMater", "matMagacin");
  for (const char* n : {"txtImeMagDava", "txtImeMagPrima"}) holdsColumn(box(n), "dDelObj", "delIme");
  holdsColumn(box("txtNabavna"), "dMater", "matFaktCena", value::Format::Price);
  placeTopLeft(this, 12000, 7500);
}

FrmTrebuvanje::~FrmTrebuvanje() { firma().caller(Caller::Proizvodstvo) = 0; }

QLineEdit* FrmTrebuvanje::box(const char* n) const { return findChild<QLineEdit*>(n); }
QPushButton* FrmTrebuvanje::button(const char* n) const { return findChild<QPushButton*>(n); }

std::optional<int> FrmTrebuvanje::store(const char* n) const {
  const std::optional<qint64> v = value::readWhole(box(n)->text().trimmed());
  if (!v || *v < 0 || *v > 99999) return std::nullopt;
  return int(*v);
}

ReqStores FrmTrebuvanje::stores() const {
  return {store("txtMagDava").value_or(0), store("txtMagPrima").value_or(0)};
}

void FrmTrebuvanje::headerEnabled(bool on) {
  // The date first: a focus that leaves a closing header box never lands in it.
  box("txtDatum")->setEnabled(on);
  for (const char* n : kHeader) findChild<QWidget*>(n)->setEnabled(on);
}

void FrmTrebuvanje::linesEnabled(bool on) {
  for (const char* n : kLineBoxes) findChild<QWidget*>(n)->setEnabled(on);
  if (!on) button("cmdZapisi")->setEnabled(false);
}

void FrmTrebuvanje::applyState() {
  cyr::setCaption(button("cmdIzlez"), state_.exitCaption());
  button("cmdBrisi")->setEnabled(state_.canDelete());
  button("cmdSnimi")->setEnabled(false);
  if (state_.mode() != TransferMode::Entry || state_.posted()) button("cmdZapisi")->setEnabled(false);
  box("txtStavka")->setText(QString::number(state_.nextStavka()));
}

void FrmTrebuvanje::clearLine() {
  for (const char* n : {"txtEdm", "txtKolicina", "txtNabavna"}) box(n)->clear();
  box("txtIznos")->setText("0");
  costKnown_ = false;
}

void FrmTrebuvanje::lookUpStore(const char* code, const char* nameBox, std::uint8_t pick) {
  const std::optional<int> s = store(code);
  if (const auto name = s ? kit::nameOf(kit::kSqlStore, QString::number(*s)) : std::nullopt)
    kit::setText(box(nameBox), *name);
  else
    requestPick(Caller::Proizvodstvo, pick, "frmDelobj1", this);
}

void FrmTrebuvanje::newDocument() {
  rules_->rights = firma().DozvoliKorisnik;
  rules_->profil = firma().ProfilFirma;
  rules_->today = QDate::currentDate();
  rules_->nextNumber.clear();
}

void FrmTrebuvanje::enterNumber() {
  state_.enterNumber();
  loaded_ = false;
  box("txtVidNalog")->setText(kVidNalogTreb);
  const std::optional<int> giving = store("txtMagDava");
  if (!giving) {
    msgBox(kMsgBadStore + box("txtMagDava")->text(), MsgIcon::Information);
    focus::moveFocusLater(box("txtMagDava"));
    return;
  }
  const ResultOf<QString> n = proposeRequisitionNumber(bazaFirma(), *giving, QDate::currentDate());
  if (reportResult(n)) box("txtBrojDok")->setText(n.value);
  box("txtBrojDok")->selectAll();
}

void FrmTrebuvanje::leaveNumber() {
  const std::optional<int> giving = store("txtMagDava");
  if (!giving) return;
  const QString broj = box("txtBrojDok")->text();
  newDocument();
  if (!reportResult(doc_->load(bazaFirma(), requisitionKey(*giving, broj)))) return;
  const ResultOf<bool> posted = isRequisitionPosted(bazaFirma(), broj, firma().ProfilFirma);
  if (!reportResult(posted)) return;
  const int lines = doc_->lineCount();
  loaded_ = lines > 0;
  state_.openNote(lines > 0 ? int(doc_->lineNumber(0)) : 0, posted.value);
  if (lines > 0) {
    box("txtDatum")->setText(value::date(value::dateFromDb(doc_->line(0).value("matDatum"))));
    headerEnabled(false);
    linesEnabled(true);
    focus::moveFocusLater(box("txtArtikal"));
  }
  showTotal();
  showGrid();
  applyState();
  if (posted.value) {
    for (const char* n : {"cmdBrisi", "cmdSnimi", "cmdKontiraj", "cmdZapisi"}) button(n)->setEnabled(false);
    msgBox(materials::postedMessage(), MsgIcon::Information);
  }
}

void FrmTrebuvanje::takeOver() {
  const QString basis = box("txtOrgDokum")->text();
  const std::optional<int> giving = store("txtMagDava");
  if (basis.trimmed().isEmpty() || !giving) return;
  QSqlQuery q(bazaFirma());
  q.setForwardOnly(true);
  if (!reportResult(run(q, "SELECT magDatum FROM dMagac WHERE magMagacin = ? AND magVidDok = ? AND magBrojDok = ?",
                        {*giving, kIssueKind, basis}, kTitleGreskaCitanje)))
    return;
  int count = 0;
  while (q.next()) {
    ++count;
    if (count <= kTakeOverLimit) {
      const QDate d = value::dateFromDb(q.value(0));
      if (d.isValid()) box("txtDatum")->setText(value::date(d));
    } else {
      msgBox("Moze da prevzemete samo 200 stavki od magacinskoto !!!", MsgIcon::Information,
             "Stavka broj: " + QString::number(count));
    }
  }
}

bool FrmTrebuvanje::acceptDate() {
  const QString typed = box("txtDatum")->text();
  // What a masked box holds: the typed characters over "__-__-____".
  QString masked = "__-__-____";
  for (int i = 0; i < typed.size() && i < masked.size(); ++i) masked[i] = typed[i];
  const QString completed = dopolniDatum(masked, 1, firma().RabotenDatum, firma().AktivnaGodina,
                                         QDate::currentDate(), firma().DatumPodrazbiran);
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

void FrmTrebuvanje::enterArticle() {
  const bool pending = firma().caller(Caller::Proizvodstvo) != 0;
  loaded_ = false;
  if (state_.enterArticle(pending)) clearLine();
  if (state_.mode() == TransferMode::Entry) headerEnabled(false);
  if (state_.hasLines()) {
    button("cmdPecati")->setEnabled(true);
    button("cmdIspratnica")->setEnabled(true);
    button("cmdKontiraj")->setEnabled(!state_.posted());
  }
  applyState();
  box("txtArtikal")->selectAll();
}

bool FrmTrebuvanje::lookUpArticle() {
  QSqlQuery q(bazaFirma());
  if (!reportResult(run(q,
                        "SELECT a.artOpis, a.artOpis1, a.artEdm, a.artGrupa, a.artTarifa, d.danProcent "
                        "FROM dArtikal a LEFT JOIN dDanok d ON d.danKluc = a.artTarifa WHERE a.artKluc = ?",
                        {box("txtArtikal")->text()}, kTitleGreskaCitanje)))
    return false;
  if (!q.next()) {
    requestPick(Caller::Proizvodstvo, kPickArticle, "frmArtikal1", this);
    return false;
  }
  kit::setText(box("txtImeArtikal"), q.value(0).toString());
  // The Latin name is shown as it is written, not in the display font.
  findChild<QLabel*>("lblImeArtikal")->setText(q.value(1).toString());
  kit::setText(box("txtEdm"), q.value(2).toString());
  box("txtGrupa")->setText(q.value(3).toString());
  box("txtTarifa")->setText(q.value(4).toString());
  box("txtProcent")->setText(q.value(5).isNull() ? "0" : q.value(5).toString());
  return true;
}

bool FrmTrebuvanje::computeCost() {
  const std::optional<int> giving = store("txtMagDava");
  const QDate datum = value::readDate(box("txtDatum")->text());
  if (!giving || !datum.isValid()) return false;
  const ResultOf<RequisitionCost> c = requisitionCost(bazaFirma(), *giving, box("txtArtikal")->text(), datum);
  if (!reportResult(c)) return false;
  cost_ = c.value;
  costKnown_ = true;
  cyr::setCaption(findChild<QLabel*>("lblZaliha"), value::quantity(cost_.stock));
  box("txtNabavna")->setText(materials::stockNumber(cost_.cena.toDouble()));
  return true;
}

void FrmTrebuvanje::enterQuantity() {
  box("txtKolicina")->selectAll();
  if (lookUpArticle()) computeCost();
  button("cmdZapisi")->setEnabled(state_.canSaveLine());
}

bool FrmTrebuvanje::stockGate() {
  const std::optional<double> q = value::readNumber(box("txtKolicina")->text());
  if (!q || !value::isQuantity(*q)) {
    msgBox(materials::kMsgNoQuantity, MsgIcon::Information, materials::kTitleBadQuantity);
    focus::moveFocusLater(box("txtKolicina"));
    return false;
  }
  if (costKnown_ && roundTenThousandth(*q) > roundTenThousandth(cost_.stock)) {
    msgBox(QString(materials::kMsgNoStock).arg(materials::stockNumber(cost_.stock)), MsgIcon::Critical,
           materials::kTitleNoStockLeft);
    focus::moveFocusLater(box("txtKolicina"));
    return false;
  }
  return true;
}

bool FrmTrebuvanje::saveLine() {
  struct Check {
    const char* box;
    QString message;
    const char* title;
  };
  std::optional<Check> failed;
  auto fail = [&](const Check& c) {
    msgBox(c.message, MsgIcon::Critical, c.title);
    failed = c;
  };
  if (box("txtBrojDok")->text().trimmed().isEmpty())
    fail({"txtBrojDok", materials::kMsgNoNumber, materials::kTitleNoNumber});
  if (box("txtArtikal")->text().trimmed().isEmpty())
    fail({"txtArtikal", "Molam vnesete SIFRA NA ARTIKAL", "POGRESNA SIFRA NA ARTIKAL"});
  const std::optional<double> q = value::readNumber(box("txtKolicina")->text());
  if (!q || *q == 0) fail({"txtKolicina", "Molam vnesete KOLICINA", "POGRESNA KOLICINA"});
  if (box("txtNabavna")->text().trimmed().isEmpty()) {
    box("txtNabavna")->setText("0");
    fail({"txtNabavna", "Molam proverete ja NABAVNATA CENA", "POGRESNA NABAVNA CENA"});
  }
  const std::optional<int> giving = store("txtMagDava"), receiving = store("txtMagPrima");
  if (!giving) fail({"txtMagDava", kMsgBadStore + box("txtMagDava")->text(), ""});
  if (!receiving) fail({"txtMagPrima", kMsgBadStore + box("txtMagPrima")->text(), ""});
  const QDate datum = value::readDate(box("txtDatum")->text());
  if (!datum.isValid()) fail({"txtDatum", kPrefixDatum + box("txtDatum")->text(), ""});
  // The article and its cost afresh, as the save will find them.
  if (!box("txtArtikal")->text().trimmed().isEmpty()) {
    if (!lookUpArticle()) return false;
    if (!failed && !computeCost()) return false;
  }
  if (failed) {
    msgBox(kMsgLineIncomplete, MsgIcon::Warning, "Nepotpoln vnes !!!");
    focus::moveFocusLater(box(failed->box));
    return false;
  }
  if (state_.posted() || !state_.canSaveLine()) return false;
  if (!stockGate()) return false;
  RequisitionLine line;
  line.giving = *giving;
  line.receiving = *receiving;
  line.broj = box("txtBrojDok")->text();
  line.datum = datum;
  line.artikal = box("txtArtikal")->text();
  line.edm = kit::text(box("txtEdm"));
  line.kolicina = *q;
  line.grupa = value::readWhole(box("txtGrupa")->text()).value_or(0);
  line.tarifa = value::readWhole(box("txtTarifa")->text()).value_or(0);
  line.procent = value::readNumber(box("txtProcent")->text()).value_or(0);
  line.cena = cost_.cena;
  const Money iznos = line.cena.times(line.kolicina);
  box("txtIznos")->setText(value::price(iznos));
  box("txtDanok")->setText(value::price(requisitionVat(line.cena, line.procent)));
  if (!doc_->isOpen()) doc_->startNew(requisitionKey(line.giving, line.broj));
  newDocument();
  const int stavka = int(doc_->proposedLineNumber());
  doc_->addLine(materials::toDocLine(requisitionRows(line, stavka).first));
  const Result r = doc_->save(bazaFirma());
  if (!r) {
    doc_->revert();
    reportResult(r);
    if (r.refusedBecause(RequisitionRefusal::NumberTaken) && !rules_->nextNumber.isEmpty()) {
      box("txtBrojDok")->setText(rules_->nextNumber);
      doc_->startNew(requisitionKey(line.giving, rules_->nextNumber));
    }
    if (r.refusedBecause(doc::DocRefusal::DocumentChanged)) readAgain();
    return false;
  }
  const int saved = doc_->savedLineNumbers().empty() ? stavka : int(doc_->savedLineNumbers().back());
  state_.lineSaved(std::max(saved, doc_->lineCount() > 0 ? int(doc_->lineNumber(0)) : saved));
  showTotal();
  showGrid();
  applyState();
  box("txtArtikal")->clear();
  focus::moveFocusLater(box("txtArtikal"));
  return true;
}

void FrmTrebuvanje::pickLine() {
  if (!state_.pick()) return;
  const QModelIndex cur = grid_->currentIndex();
  if (cur.isValid()) {
    materials::showPickedTransferLine(this, model_->record(cur.row()));
  }
  button("cmdBrisi")->setEnabled(true);
  button("cmdZapisi")->setEnabled(false);
  cyr::setCaption(button("cmdIzlez"), state_.exitCaption());
  focus::moveFocusLater(box("txtArtikal"));
}

void FrmTrebuvanje::deleteLine() {
  if (state_.posted() || state_.mode() != TransferMode::Review) return;
  const qint64 stavka = value::readWhole(box("txtStavka")->text()).value_or(0);
  if (askYesNo("Dali sakate da ja izbrisete prikazanata stavka ?")) {
    const int i = doc_->findLine(stavka);
    newDocument();
    Result r = Result::refused(materials::kMsgLineNotFound);
    if (i >= 0) {
      doc_->removeLine(i);
      r = doc_->save(bazaFirma());
      if (!r) doc_->revert();
    }
    if (reportResult(r)) {
      const int left = doc_->lineCount() > 0 ? int(doc_->lineNumber(0)) : 0;
      state_.deleted(left);
      showTotal();
      showGrid();
      msgBox("Uspesno izbrisana stavka", MsgIcon::Information);
      clearLine();
      if (left == 0) {
        applyState();
        button("cmdBrisi")->setEnabled(false);
        headerEnabled(true);
        msgBox("Izbrisani se site stavki vo toj dokument", MsgIcon::Warning, "CELOSNI IZBRISAN DOKUMENT !!!");
        focus::moveFocusLater(box("txtMagDava"));
        return;
      }
      focus::moveFocusLater(grid_);
    }
  } else {
    state_.deleted(doc_->lineCount() > 0 ? int(doc_->lineNumber(0)) : 0);
  }
  applyState();
  button("cmdBrisi")->setEnabled(false);
}

void FrmTrebuvanje::showGrid() {
  const Dialect& d = Dialect::of(bazaFirma());
  materials::SqlQuery q;
  q.sql = "SELECT m.matStavka, m.matArtikal, a.artOpis AS Naziv, m.matEdm, m.matKolicina, m.matFaktCena, " +
          d.moneyResult(d.moneyTimes("m.matFaktCena", "m.matKolicina")) +
          " AS Iznos FROM dMater m JOIN dArtikal a ON a.artKluc = m.matArtikal WHERE m.matMagacin = ? AND "
          "m.matVidDok = ? AND m.matBrojDok = ? ORDER BY m.matStavka DESC";
  q.values = {store("txtMagDava").value_or(-1), kIssueKind, box("txtBrojDok")->text()};
  reportResult(model_->show(bazaFirma(), q));
}

void FrmTrebuvanje::showTotal() {
  total_ = doc_->isOpen() ? requisitionTotal(*doc_) : Money();
  box("txtVkupno")->setText(value::amount(total_));
}

void FrmTrebuvanje::readAgain() {
  leaveNumber();  // its lines, date, total and state as they now stand
  if (doc_->lineCount() > 0) return;
  // Gone: the number opens as a new requisition.
  headerEnabled(true);
  linesEnabled(false);
  applyState();
  focus::moveFocusLater(box("txtMagDava"));
}

void FrmTrebuvanje::finish() {
  state_.finished();
  doc_->clear();
  kit::putStore(box("txtMagDava"), box("txtImeMagDava"), "1");
  kit::putStore(box("txtMagPrima"), box("txtImeMagPrima"), "2");
  box("txtBrojDok")->setText(" ");
  box("txtDatum")->setText(value::date(firma().RabotenDatum));
  clearLine();
  for (const char* n : {"txtGrupa", "txtTarifa", "txtProcent", "txtDanok"}) box(n)->setText("0");
  showTotal();
  box("txtVkupno")->setText("0");
  showGrid();
  headerEnabled(true);
  linesEnabled(false);
  for (const char* n : {"cmdBrisi", "cmdSnimi", "cmdPecati", "cmdIspratnica", "cmdKontiraj"})
    button(n)->setEnabled(false);
  applyState();
  focus::moveFocusLater(box("txtMagDava"));
}

void FrmTrebuvanje::exitButton() {
  if (cyr::caption(button("cmdIzlez")) == kCaptionIzleziDoc) {
    close();
    return;
  }
  finish();
}

void registerRequisitionWindow() { registerWindow(FrmTrebuvanje::kName, [] { return new FrmTrebuvanje; }); }

}  // namespace dx::production
