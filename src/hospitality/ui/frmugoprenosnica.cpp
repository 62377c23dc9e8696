#include "hospitality/ui/frmugoprenosnica.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "common/core/captions.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/numbering.h"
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
#include "hospitality/core/purchase.h"
#include "hospitality/core/transfer_posting.h"
#include "hospitality/core/transfer_prints.h"
#include "hospitality/ui/frmugoprenospregl.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/grid_model.h"
#include "materials/ui/transfer_window.h"

namespace dx::hospitality {

namespace {

namespace kit = materials::kit;
namespace controls = materials::controls;
using controls::Control;
using enum controls::Kind;
using controls::Disabled;
using controls::Hidden;
using controls::ReadOnly;

constexpr Control kUgoTransferHead[] = {
    {Label, "Label1", "izlez od:", 0, 0},
    {Box, "txtMagDava", "", 0, 1},
    {Button, "cmdMagac", "...", 0, 2},
    {NameBox, "txtImeMagDava", "", 0, 3, 1, 3},
    {Label, "lblNalvid", "priem vo:", 1, 0},
    {Box, "txtMagPrima", "", 1, 1},
    {NameBox, "txtImeMagPrima", "", 1, 3, 1, 3},
    {Label, "Label2", "broj ", 2, 0},
    {Box, "txtBrojDok", "", 2, 1},
    {Label, "Label3", "vrz baza na:", 2, 2},
    {Box, "txtOrgDokum", "", 2, 3},
    {Label, "lblNaldatum", "datum", 2, 4},
    {Box, "txtDatum", "", 2, 5},
    {Box, "txtVidNalog", "", 2, 6, 1, 1, Hidden},
    {Label, "lblStavka", "stavka", 2, 7},
    {Box, "txtStavka", "", 2, 8, 1, 1, ReadOnly},
};

constexpr Control kUgoTransferButtons[] = {
    {Button, "cmdZapisi", "zapi{i ja stavkata", 0, 0, 1, 1, Disabled},
    {Button, "cmdBrisi", "izbri{i", 0, 1, 1, 1, Disabled},
    {Button, "cmdSnimi", "promeni", 0, 2, 1, 1, Disabled},
    {Button, "cmdPregled", "pregled ", 0, 3},
    {Button, "cmdPecati", "prenosnica izlez", 0, 4, 1, 1, Disabled},
    {Button, "cmdIspratnica", "prenosnica priem", 0, 5, 1, 1, Disabled},
    {Button, "cmdKontiraj", "avtomat. kontirawe", 0, 6, 1, 1, Disabled},
    {Button, "cmdIzlez", kCaptionIzleziDoc, 0, 7},
    {Label, "lblNaplata", "vkupno", 1, 0},
    {Box, "txtVkupno", "", 1, 1, 1, 2, ReadOnly},
};

const char* const kUgoTransferHeader[] = {"txtMagDava", "txtMagPrima", "txtBrojDok", "txtOrgDokum", "cmdMagac"};
const char* const kUgoTransferLineBoxes[] = {"txtArtikal", "cmdArtikal", "txtImeArtikal", "txtEdm",
                                  "txtKolicina", "txtNabavna", "txtIznos"};

}  // namespace

FrmUgoPrenosnica::FrmUgoPrenosnica(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* g = new QGridLayout(this);
  controls::Controls made;
  auto* headLayout = new QGridLayout;
  controls::place(this, headLayout, kUgoTransferHead, 0, made);
  g->addLayout(headLayout, 0, 0, 3, 9);
  auto* lineGrid = new QGridLayout;
  controls::place(this, lineGrid, materials::kTransferLine, 0, made);
  g->addLayout(lineGrid, 3, 0, 1, 9);
  grid_ = kit::readOnlyGrid(this, "DbGrid1", true);
  model_ = new materials::DocGridModel(this);
  using F = materials::CellFormat;
  model_->setColumns({{"#", F::Code},
                      {"artikal", F::Plain},
                      {"edm", F::Plain},
                      {"koli~ina", F::Quantity},
                      {"nabavna", F::Price},
                      {"Naziv", F::Plain},
                      {"Iznos", F::Price}});
  grid_->setModel(model_);
  g->addWidget(grid_, 4, 0, 1, 9);
  auto* buttons = new QGridLayout;
  controls::place(this, buttons, kUgoTransferButtons, 0, made);
  g->addLayout(buttons, 5, 0, 2, 9);

  KeyRule digits;
  digits.allowed = kSetDigits;
  digits.successor = box("txtMagPrima");
  setKeyRule(box("txtMagDava"), digits);
  digits.successor = box("txtBrojDok");
  setKeyRule(box("txtMagPrima"), digits);
  setKeyRule(box("txtBrojDok"), KeyRule::enterOnly(nullptr));
  connect(box("txtBrojDok"), &QLineEdit::returnPressed, this, [this] {
    box("txtOrgDokum")->setEnabled(true);
    focus::moveFocusLater(box("txtOrgDokum"));
  });
  setKeyRule(box("txtOrgDokum"), KeyRule::enterOnly(box("txtDatum")));
  setKeyRule(box("txtDatum"), KeyRule::enterOnly(nullptr));
  connect(box("txtDatum"), &QLineEdit::returnPressed, this, [this] {
    if (!state_.headerLocked()) acceptDate();
  });
  setKeyRule(box("txtArtikal"), KeyRule::enterOnly(box("txtKolicina")));
  KeyRule number;
  number.allowed = kSetProductionQuantityAlt;
  number.conversion = DecimalConversion::CommaToPoint;
  number.successor = button("cmdZapisi");
  setKeyRule(box("txtKolicina"), number);

  // Leaving a store box names it for the store list ("...").
  focus::onLeave(box("txtMagDava"), [] { firma().caller(Caller::Proizvodstvo) = kGivingPick; });
  focus::onLeave(box("txtMagPrima"), [] { firma().caller(Caller::Proizvodstvo) = kTakingPick; });
  focus::onEnter(box("txtMagPrima"), [this] { lookUpStore("txtMagDava", "txtImeMagDava", kGivingPick); });
  focus::onEnter(box("txtBrojDok"), [this] { enterNumber(); });
  focus::onLeave(box("txtBrojDok"), [this] { leaveNumber(); });
  focus::onEnter(box("txtOrgDokum"), [this] {
    if (box("txtBrojDok")->text().isEmpty()) {
      msgBox("Molam vnesete broj na dokument", MsgIcon::Question, "POGRESEN BROJ NA DOKUMENT !!!");
      focus::moveFocusLater(box("txtBrojDok"));
      return;
    }
    box("txtOrgDokum")->setText(box("txtBrojDok")->text());
  });
  focus::onLeave(box("txtOrgDokum"), [this] { leaveReference(); });
  focus::onEnter(box("txtDatum"), [this] { lookUpStore("txtMagPrima", "txtImeMagPrima", kTakingPick); });
  focus::onLeave(box("txtDatum"), [this] {
    if (!state_.headerLocked()) acceptDate();
  });
  focus::onEnter(box("txtArtikal"), [this] { enterArticle(); });
  focus::onEnter(box("txtKolicina"), [this] { enterQuantity(); });
  focus::onLeave(box("txtKolicina"), [this] {
    if (box("txtKolicina")->text().trimmed().isEmpty()) box("txtKolicina")->setText("0");
  });
  focus::onEnter(button("cmdZapisi"), [this] { stockGate(); });

  connect(button("cmdMagac"), &QPushButton::clicked, this, [this] {
    // The list for the store box left last.
    const bool taking = firma().caller(Caller::Proizvodstvo) == kTakingPick;
    requestPick(Caller::Proizvodstvo, taking ? kTakingPick : kGivingPick, "frmDelobj1", this);
  });
  connect(button("cmdArtikal"), &QPushButton::clicked, this,
          [this] { requestPick(Caller::Proizvodstvo, kArticlePick, "frmArtikal1", this); });
  connect(button("cmdZapisi"), &QPushButton::clicked, this, [this] { saveLine(); });
  connect(button("cmdBrisi"), &QPushButton::clicked, this, [this] { deleteLine(); });
  connect(button("cmdKontiraj"), &QPushButton::clicked, this, [this] { post(); });
  connect(button("cmdIzlez"), &QPushButton::clicked, this, [this] { exitButton(); });
  connect(button("cmdPregled"), &QPushButton::clicked, this, [] {
    if (QWidget* w = showWindow(FrmUgoPrenosPregl::kName))
      if (auto* b = w->findChild<QLineEdit*>("txtSifMag")) focus::moveFocusLater(b);
  });
  connect(button("cmdPecati"), &QPushButton::clicked, this,
          [this] { report::showReport(transferNoteLaunch(materials::NoteSide::Issue, head()), this); });
  connect(button("cmdIspratnica"), &QPushButton::clicked, this,
          [this] { report::showReport(transferNoteLaunch(materials::NoteSide::Receipt, head()), this); });
  connect(grid_, &QTableView::doubleClicked, this, [this] { pickLine(); });

  startStores();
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
  placeTopLeft(this, 12000, 7550);
}

FrmUgoPrenosnica::~FrmUgoPrenosnica() { firma().caller(Caller::Proizvodstvo) = 0; }

QLineEdit* FrmUgoPrenosnica::box(const char* n) const { return findChild<QLineEdit*>(n); }
QPushButton* FrmUgoPrenosnica::button(const char* n) const { return findChild<QPushButton*>(n); }
int FrmUgoPrenosnica::store(const char* n) const { return int(transferNumberValue(box(n)->text())); }

TransferHead FrmUgoPrenosnica::head() const {
  TransferHead h;
  h.giving = store("txtMagDava");
  h.taking = store("txtMagPrima");
  h.brojDok = box("txtBrojDok")->text();
  h.datum = value::readDate(box("txtDatum")->text());
  return h;
}

void FrmUgoPrenosnica::startStores() {
  const auto put = [this](const char* code, const char* nameBox, int store, const char* name) {
    box(code)->setText(QString::number(store));
    kit::setText(box(nameBox), kit::nameOf(kit::kSqlStore, QString::number(store)).value_or(QString(name)));
  };
  put("txtMagDava", "txtImeMagDava", kDefaultGivingStore, "Surovini");
  put("txtMagPrima", "txtImeMagPrima", kDefaultTakingStore, "Gotovi proizvodi");
}

void FrmUgoPrenosnica::headerEnabled(bool on) {
  for (const char* n : kUgoTransferHeader) findChild<QWidget*>(n)->setEnabled(on);
  box("txtDatum")->setEnabled(on);
}

void FrmUgoPrenosnica::linesEnabled(bool on) {
  for (const char* n : kUgoTransferLineBoxes) findChild<QWidget*>(n)->setEnabled(on);
  if (!on) button("cmdZapisi")->setEnabled(false);
}

void FrmUgoPrenosnica::applyState() {
  cyr::setCaption(button("cmdIzlez"), state_.exitCaption());
  button("cmdBrisi")->setEnabled(state_.canDelete());
  button("cmdSnimi")->setEnabled(false);
  if (!state_.canSaveLine()) button("cmdZapisi")->setEnabled(false);
  box("txtStavka")->setText(QString::number(state_.nextStavka()));
}

void FrmUgoPrenosnica::clearLine() {
  for (const char* n : {"txtEdm", "txtKolicina", "txtNabavna"}) box(n)->clear();
  box("txtIznos")->setText("0");
  findChild<QLabel*>("lblImeArtikal")->setText(" ");
  findChild<QLabel*>("lblZaliha")->setText(" ");
  costKnown_ = false;
}

void FrmUgoPrenosnica::lookUpStore(const char* code, const char* nameBox, std::uint8_t pick) {
  if (const auto name = kit::nameOf(kit::kSqlStore, QString::number(store(code))))
    kit::setText(box(nameBox), *name);
  else
    requestPick(Caller::Proizvodstvo, pick, "frmDelobj1", this);
}

void FrmUgoPrenosnica::enterNumber() {
  state_.enterNumber();
  box("txtVidNalog")->setText(kTransferJournalKind);
  const ResultOf<QString> n =
      numbering::proposeTransferNumber(bazaFirma(), store("txtMagDava"), kKindTransferOut, QDate::currentDate());
  if (reportResult(n)) box("txtBrojDok")->setText(n.value);
}

void FrmUgoPrenosnica::leaveNumber() {
  const TransferHead h = head();
  const ResultOf<TransferInfo> info = transferInfo(bazaFirma(), h);
  if (!reportResult(info)) return;
  const ResultOf<bool> posted = isTransferPosted(bazaFirma(), h);
  if (!reportResult(posted)) return;
  state_.openNote(info.value.highestLine, posted.value);
  readAsRead();
  if (info.value.lines > 0) {
    box("txtDatum")->setText(value::date(info.value.datum));
    headerEnabled(false);
    linesEnabled(true);
    focus::moveFocusLater(box("txtArtikal"));
  }
  showGrid();
  showTotal();
  applyState();
  if (posted.value) {
    for (const char* n : {"cmdBrisi", "cmdSnimi", "cmdKontiraj", "cmdZapisi"}) button(n)->setEnabled(false);
    msgBox(postedMessage(), MsgIcon::Information);
  }
}

void FrmUgoPrenosnica::readAsRead() {
  const ResultOf<doc::AsRead> r = readTransferAsRead(bazaFirma(), head());
  read_ = r ? r.value : doc::AsRead{};
}

void FrmUgoPrenosnica::leaveReference() {
  const QString ref = box("txtOrgDokum")->text();
  if (ref.trimmed().isEmpty()) return;
  const ResultOf<ReferenceDate> d = referenceDate(bazaFirma(), store("txtMagDava"), ref);
  if (!reportResult(d)) return;
  if (d.value.datum && d.value.datum->isValid()) box("txtDatum")->setText(value::date(*d.value.datum));
  for (int n = kReferenceRows + 1; n <= d.value.rows; ++n)
    msgBox(kMsgReferenceRows, MsgIcon::Information, kTitleReferenceRow + QString::number(n));
}

bool FrmUgoPrenosnica::acceptDate() {
  if (!ProveriDatum(box("txtDatum")->text(), kPrefixDatum, box("txtDatum"))) return false;
  // Lines open only under a number accepted (the number box left): until
  // then the header stays open and the number is asked for.
  if (state_.mode() == materials::TransferMode::Header) {
    focus::moveFocusLater(box("txtBrojDok"));
    return false;
  }
  state_.acceptDate();
  headerEnabled(false);
  linesEnabled(true);
  focus::moveFocusLater(box("txtArtikal"));
  return true;
}

void FrmUgoPrenosnica::enterArticle() {
  const bool pending = firma().caller(Caller::Proizvodstvo) != 0;
  if (state_.enterArticle(pending)) clearLine();
  if (state_.mode() == materials::TransferMode::Entry) headerEnabled(false);
  if (state_.hasLines()) {
    button("cmdPecati")->setEnabled(true);
    button("cmdIspratnica")->setEnabled(true);
    button("cmdKontiraj")->setEnabled(!state_.posted());
  }
  firma().caller(Caller::Proizvodstvo) = 0;
  applyState();
}

bool FrmUgoPrenosnica::lookUpArticle() {
  const ResultOf<std::optional<TransferArticle>> a = readTransferArticle(bazaFirma(), box("txtArtikal")->text());
  if (!reportResult(a)) return false;
  if (!a.value) {
    requestPick(Caller::Proizvodstvo, kArticlePick, "frmArtikal1", this);
    return false;
  }
  kit::setText(box("txtImeArtikal"), a.value->opis);
  // The Latin name is shown as it is written, not in the display font.
  findChild<QLabel*>("lblImeArtikal")->setText(a.value->opis1);
  kit::setText(box("txtEdm"), a.value->data.edm);
  box("txtGrupa")->setText(QString::number(a.value->data.grupa));
  box("txtTarifa")->setText(QString::number(a.value->data.tarifa));
  box("txtProcent")->setText(QString::number(a.value->data.procent));
  return true;
}

void FrmUgoPrenosnica::computeCost() {
  const ResultOf<materials::StockPrice> c =
      transferAverage(bazaFirma(), store("txtMagDava"), box("txtArtikal")->text(), value::readDate(box("txtDatum")->text()));
  if (!reportResult(c)) return;
  cost_ = c.value;
  costKnown_ = true;
  cyr::setCaption(findChild<QLabel*>("lblZaliha"), value::quantity(cost_.kolicina));
  box("txtNabavna")->setText(value::price(cost_.cena));
}

void FrmUgoPrenosnica::enterQuantity() {
  if (state_.mode() == materials::TransferMode::Entry) box("txtKolicina")->clear();
  if (lookUpArticle()) computeCost();
  button("cmdZapisi")->setEnabled(state_.canSaveLine());
}

bool FrmUgoPrenosnica::stockGate() {
  const std::optional<double> q = value::readNumber(box("txtKolicina")->text());
  if (!q || roundTenThousandth(*q) < 0.01) {
    msgBox(kMsgSmallQuantity, MsgIcon::Information, kTitleSmallQuantity);
    focus::moveFocusLater(box("txtKolicina"));
    return false;
  }
  if (costKnown_ && roundTenThousandth(*q) > roundTenThousandth(cost_.kolicina)) {
    msgBox(QString::fromLatin1(kMsgShortStock).arg(materials::stockNumber(cost_.kolicina)), MsgIcon::Critical,
           kTitleShortStock);
    focus::moveFocusLater(box("txtKolicina"));
    return false;
  }
  return true;
}

bool FrmUgoPrenosnica::saveLine() {
  if (!state_.canSaveLine()) return false;  // a picked line, a posted transfer, no number accepted
  const std::optional<double> q = value::readNumber(box("txtKolicina")->text());
  // The article and its cost afresh, as the save will find them.
  if (!box("txtArtikal")->text().trimmed().isEmpty() && lookUpArticle()) computeCost();
  const ResultOf<SavedTransferLine> s = saveTransferLine(bazaFirma(), firma().DozvoliKorisnik, head(),
                                                         {box("txtArtikal")->text(), q.value_or(0)},
                                                         state_.isNew(), QDate::currentDate(), read_);
  if (!reportResult(s)) {
    if (s.refusedBecause(doc::DocRefusal::DocumentChanged)) {
      leaveNumber();
      return false;
    }
    if (s.refusedBecause(TransferRefusal::BadValue))
      msgBox("Vnesete ispravni vrednosti vo site polinja za da moze da bide zapisana stavkata !!!", MsgIcon::Warning,
             "Nepotpoln vnes !!!");
    if (s.refusedBecause(TransferRefusal::NumberTaken)) box("txtBrojDok")->setText(s.value.nextNumber);
    if (QLineEdit* b = s.focus().isEmpty() ? nullptr : box(s.focus().toLatin1().constData()); b && b->isEnabled())
      focus::moveFocusLater(b);
    return false;
  }
  read_ = s.value.read;
  state_.lineSaved(s.value.stavka);
  box("txtNabavna")->setText(value::price(s.value.cena));
  box("txtIznos")->setText(value::price(s.value.iznos));
  box("txtDanok")->setText(value::price(s.value.danok));
  showTotal();
  showGrid();
  applyState();
  box("txtArtikal")->clear();
  focus::moveFocusLater(box("txtArtikal"));
  return true;
}

void FrmUgoPrenosnica::pickLine() {
  if (!state_.pick()) return;
  const QModelIndex cur = grid_->currentIndex();
  if (cur.isValid()) materials::showPickedTransferLine(this, model_->record(cur.row()));
  const ResultOf<std::optional<TransferArticle>> a = readTransferArticle(bazaFirma(), box("txtArtikal")->text());
  findChild<QLabel*>("lblImeArtikal")->setText(a.isOk() && a.value ? a.value->opis1 : QString(" "));
  button("cmdBrisi")->setEnabled(true);
  button("cmdZapisi")->setEnabled(false);
  cyr::setCaption(button("cmdIzlez"), state_.exitCaption());
  focus::moveFocusLater(box("txtArtikal"));
}

void FrmUgoPrenosnica::deleteLine() {
  if (state_.posted()) return;
  const int stavka = int(value::readWhole(box("txtStavka")->text()).value_or(0));
  if (askYesNo("Dali sakate da ja izbrisete prikazanata stavka ?")) {
    const ResultOf<int> left = deleteTransferLine(bazaFirma(), firma().DozvoliKorisnik, head(), stavka);
    if (reportResult(left)) {
      state_.deleted(left.value);
      readAsRead();
      showGrid();
      showTotal();
      msgBox("Uspesno izbrisana stavka", MsgIcon::Information);
      clearLine();
      if (left.value == 0) {
        headerEnabled(true);
        box("txtDatum")->setEnabled(true);
        msgBox("Izbrisani se site stavki vo toj dokument", MsgIcon::Warning, "CELOSNI IZBRISAN DOKUMENT !!!");
        focus::moveFocusLater(box("txtMagDava"));
      } else {
        focus::moveFocusLater(grid_);
      }
    }
  } else {
    state_.deleted(state_.nextStavka() - 1);
  }
  applyState();
  button("cmdBrisi")->setEnabled(false);
}

void FrmUgoPrenosnica::post() {
  if (state_.posted()) return;
  kontirajUgoPrenos(bazaFirma(), firma().DozvoliKorisnik, head());
}

void FrmUgoPrenosnica::showGrid() {
  const Dialect& d = Dialect::of(bazaFirma());
  materials::SqlQuery q;
  q.sql = "SELECT m.matStavka, m.matArtikal, m.matEdm, m.matKolicina, m.matFaktCena, a.artOpis AS Naziv, " +
          d.moneyResult(d.moneyTimes("m.matFaktCena", "m.matKolicina")) +
          " AS Iznos FROM dMater m JOIN dArtikal a ON a.artKluc = m.matArtikal WHERE m.matMagacin = ? AND "
          "m.matVidDok = ? AND m.matBrojDok = ? ORDER BY m.matStavka DESC";
  q.values = {store("txtMagDava"), kKindTransferOut, box("txtBrojDok")->text()};
  reportResult(model_->show(bazaFirma(), q));
}

void FrmUgoPrenosnica::showTotal() {
  const ResultOf<TransferInfo> info = transferInfo(bazaFirma(), head());
  if (reportResult(info)) box("txtVkupno")->setText(value::price(info.value.total));
}

void FrmUgoPrenosnica::finish() {
  state_.finished();
  read_ = {};
  startStores();
  box("txtBrojDok")->setText(" ");
  box("txtDatum")->setText(value::date(firma().RabotenDatum));
  clearLine();
  box("txtVkupno")->setText("0");
  showGrid();
  headerEnabled(true);
  // No line under the number " ": the lines wait for a number accepted.
  linesEnabled(false);
  for (const char* n : {"cmdBrisi", "cmdSnimi", "cmdPecati", "cmdIspratnica", "cmdKontiraj"})
    button(n)->setEnabled(false);
  applyState();
  focus::moveFocusLater(box("txtMagDava"));
}

void FrmUgoPrenosnica::exitButton() {
  if (cyr::caption(button("cmdIzlez")) == kCaptionIzleziDoc) {
    close();
    return;
  }
  finish();
}

void registerTransferWindow() {
  registerWindow(FrmUgoPrenosnica::kName, [] { return new FrmUgoPrenosnica; });
}

}  // namespace dx::hospitality
