#include "materials/ui/transfer_window.h"

#include "materials/core/posting_note.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>

#include "common/core/captions.h"
#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "materials/core/journal_number.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/frmprenospregl.h"
#include "materials/ui/grid_model.h"

namespace dx::materials {

namespace {

using controls::Control;
using enum controls::Kind;
using controls::Disabled;
using controls::Hidden;
using controls::ReadOnly;

constexpr Control kTransferHead[] = {
    {Label, "lblOd", "od:", 0, 0},
    {Box, "txtMagDava", "", 0, 1},
    {Button, "cmdMagac", "...", 0, 2},
    {NameBox, "txtImeMagDava", "", 0, 3, 1, 3},
    {Button, "cmdDelobj", "+", 0, 6},
    {Label, "lblVo", "vo:", 1, 0},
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

constexpr Control kShopLine[] = {
    {Label, "lblProd", "prodazna cena", 2, 6},
    {Box, "txtProdazna", "", 2, 7},
    {Box, "txtIznos1", "", 3, 1, 1, 1, Hidden},
};

constexpr Control kTransferButtons[] = {
    {Button, "cmdZapisi", "zapi{i ja stavkata", 0, 0, 1, 1, Disabled},
    {Button, "cmdBrisi", "izbri{i", 0, 1, 1, 1, Disabled},
    {Button, "cmdSnimi", "promeni", 0, 2, 1, 1, Disabled},
    {Button, "cmdPregled", "pregled ", 0, 3},
    {Button, "cmdIspratnica", "prenosnica izlez", 0, 4, 1, 1, Disabled},
    {Button, "cmdPecati", "prenosnica priem", 0, 5, 1, 1, Disabled},
    {Button, "cmdKontiraj", "avtomat. kontirawe", 0, 6, 1, 1, Disabled},
    {Button, "cmdIzlez", kCaptionIzleziDoc, 0, 7},
    {Label, "lblVk", "vkupno", 1, 0},
    {Box, "txtVkupno", "", 1, 1, 1, 2, ReadOnly},
};

constexpr Control kShopTotals[] = {
    {Box, "txtVkupno1", "", 1, 3, 1, 2, ReadOnly},
};

const char* const kHeader[] = {"txtMagDava", "txtMagPrima", "txtBrojDok", "txtOrgDokum", "cmdMagac", "cmdDelobj"};
const char* const kLineBoxes[] = {"txtArtikal", "cmdArtikal", "txtImeArtikal", "txtEdm",
                                  "txtKolicina", "txtNabavna", "txtIznos"};

constexpr int kLinkedLimit = 200;

}  // namespace

TransferWindow::TransferWindow(const TransferWindowDef& def, QWidget* parent)
    : QWidget(parent), def_(def), kinds_(def.shop ? &kShopTransfer : &kWarehouseTransfer) {
  setObjectName(def.name);
  setWindowTitle(def.title);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* g = new QGridLayout(this);
  controls::Controls made;
  int row = 0;
  if (def.shop) {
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
    g->addWidget(odMagacin_, 0, 8);
    g->addWidget(odProd_, 1, 8);
  }
  auto* head = new QGridLayout;
  controls::place(this, head, kTransferHead, 0, made);
  g->addLayout(head, row, 0, 3, 8);
  row += 3;
  auto* lineGrid = new QGridLayout;
  controls::place(this, lineGrid, kTransferLine, 0, made);
  if (def.shop) controls::place(this, lineGrid, kShopLine, 0, made);
  g->addLayout(lineGrid, row, 0, 1, 9);
  ++row;
  grid_ = kit::readOnlyGrid(this, "DbGrid1", true);
  model_ = new DocGridModel(this);
  using F = CellFormat;
  std::vector<std::pair<QString, CellFormat>> cols{{"#", F::Code},         {"artikal", F::Plain},
                                                   {"edm", F::Plain},      {"koli~ina", F::Quantity},
                                                   {"nabavna", F::Price},  {"Naziv", F::Plain},
                                                   {"Iznos", F::Amount}};
  if (def.shop) cols.push_back({"prodazna", F::Price});
  model_->setColumns(cols);
  grid_->setModel(model_);
  g->addWidget(grid_, row++, 0, 1, 9);
  auto* buttons = new QGridLayout;
  controls::place(this, buttons, kTransferButtons, 0, made);
  if (def.shop) {
    controls::place(this, buttons, kShopTotals, 0, made);
    cyr::setCaption(made.button("cmdIspratnica"), "prenosnica/ povratnica");
    cyr::setCaption(made.button("cmdPecati"), "PLT vo prodavnica");
  }
  g->addLayout(buttons, row, 0, 2, 9);

  KeyRule digits;
  digits.allowed = kSetDigits;
  digits.successor = box("txtMagPrima");
  setKeyRule(box("txtMagDava"), digits);
  digits.successor = box("txtBrojDok");
  setKeyRule(box("txtMagPrima"), digits);
  if (def.shop) {
    box("txtMagDava")->setMaxLength(5);
    box("txtMagPrima")->setMaxLength(3);
    box("txtBrojDok")->setMaxLength(10);
    box("txtArtikal")->setMaxLength(10);
    box("txtKolicina")->setMaxLength(12);
  }
  setKeyRule(box("txtBrojDok"), KeyRule::enterOnly(box("txtOrgDokum")));
  setKeyRule(box("txtOrgDokum"), KeyRule::enterOnly(box("txtDatum")));
  // Enter in the date accepts it: the header locks, the lines open and the
  // focus goes on to the article.
  setKeyRule(box("txtDatum"), KeyRule::enterOnly(nullptr));
  connect(box("txtDatum"), &QLineEdit::returnPressed, this, [this] {
    if (!state_.headerLocked()) acceptDate();
  });
  setKeyRule(box("txtArtikal"), KeyRule::enterOnly(box("txtKolicina")));
  KeyRule number;
  number.allowed = kSetProductionQuantityAlt;
  number.conversion = DecimalConversion::CommaToPoint;
  number.successor = def.shop ? box("txtProdazna") : static_cast<QWidget*>(button("cmdZapisi"));
  setKeyRule(box("txtKolicina"), number);
  if (def.shop) {
    number.successor = button("cmdZapisi");
    setKeyRule(box("txtProdazna"), number);
  }

  focus::onEnter(box("txtMagPrima"), [this] { lookUpStore("txtMagDava", "txtImeMagDava", def_.givingPick); });
  focus::onLeave(box("txtMagDava"), [this] {
    if (def_.shop) box("txtMagPrima")->setText(store("txtMagDava") > 9 ? "1" : "10");
  });
  focus::onEnter(box("txtBrojDok"), [this] { enterNumber(); });
  focus::onLeave(box("txtBrojDok"), [this] { leaveNumber(); });
  focus::onEnter(box("txtOrgDokum"), [this] {
    if (box("txtBrojDok")->text().trimmed().isEmpty()) {
      msgBox("Molam vnesete broj na dokument", MsgIcon::Question, "POGRESEN BROJ NA DOKUMENT !!!");
      focus::moveFocusLater(box("txtBrojDok"));
    }
  });
  focus::onLeave(box("txtOrgDokum"), [this] { linkedDocument(); });
  focus::onEnter(box("txtDatum"), [this] { lookUpStore("txtMagPrima", "txtImeMagPrima", def_.receivingPick); });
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
  connect(button("cmdDelobj"), &QPushButton::clicked, this, [] { showWindow("frmDelobj"); });
  connect(button("cmdArtikal"), &QPushButton::clicked, this,
          [this] { requestPick(Caller::Proizvodstvo, def_.articlePick, "frmArtikal1", this); });
  connect(button("cmdZapisi"), &QPushButton::clicked, this, [this] { saveLine(); });
  connect(button("cmdBrisi"), &QPushButton::clicked, this, [this] { deleteLine(); });
  connect(button("cmdIzlez"), &QPushButton::clicked, this, [this] { exitButton(); });
  connect(button("cmdKontiraj"), &QPushButton::clicked, this, [] { showPostingNote(); });
  connect(button("cmdPregled"), &QPushButton::clicked, this, [] {
    if (QWidget* w = showWindow(FrmPrenosPregl::kName))
      if (auto* b = w->findChild<QLineEdit*>("txtSifMag")) focus::moveFocusLater(b);
  });
  connect(button("cmdIspratnica"), &QPushButton::clicked, this, [this] {
    report::showReport(def_.shop ? shopNoteLaunch(*kinds_, stores(), box("txtBrojDok")->text())
                                 : warehouseNoteLaunch(NoteSide::Issue, stores(), box("txtBrojDok")->text()),
                       this);
  });
  connect(button("cmdPecati"), &QPushButton::clicked, this, [this] {
    if (!def_.shop) {
      report::showReport(warehouseNoteLaunch(NoteSide::Receipt, stores(), box("txtBrojDok")->text()), this);
      return;
    }
    std::optional<CompanyParticulars> company;
    QSqlQuery q = exec(bazaFirma(),
                       "SELECT dobDanBroj, dobAdresa, dobMesto, dobIme1 FROM dDobkup ORDER BY dobKluc LIMIT 1");
    if (q.next())
      company = CompanyParticulars{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                   q.value(3).toString()};
    report::showReport(shopPltLaunch(*kinds_, stores(), box("txtBrojDok")->text(), company), this);
  });
  connect(grid_, &QTableView::doubleClicked, this, [this] { pickLine(); });

  startStores();
  box("txtBrojDok")->setText(" ");
  box("txtStavka")->setText("1");
  box("txtDatum")->setText(value::date(def.shop ? QDate::currentDate() : firma().RabotenDatum));
  box("txtVkupno")->setText("0,00");
  if (def.shop) box("txtVkupno1")->setText("0,00");
  headerEnabled(true);
  linesEnabled(false);
  showGrid();
  applyState();
  kit::holdsDocColumns(this);
  for (const char* n : {"txtMagDava", "txtMagPrima"}) holdsColumn(box(n), "dMater", "matMagacin");
  for (const char* n : {"txtImeMagDava", "txtImeMagPrima"}) holdsColumn(box(n), "dDelObj", "delIme");
  holdsColumn(box("txtNabavna"), "dMater", "matFaktCena", value::Format::Price);
  if (def.shop) {
    holdsColumn(box("txtVkupno1"), "dMater", "matProdazna", value::Format::Amount);
    holdsColumn(box("txtIznos1"), "dMater", "matProdazna", value::Format::Amount);
  }
  placeTopLeft(this, 12000, 7500);
}

TransferWindow::~TransferWindow() { firma().caller(Caller::Proizvodstvo) = 0; }

QLineEdit* TransferWindow::box(const char* n) const { return findChild<QLineEdit*>(n); }
QPushButton* TransferWindow::button(const char* n) const { return findChild<QPushButton*>(n); }
int TransferWindow::store(const char* n) const { return int(journalNumberValue(box(n)->text())); }

NoteStores TransferWindow::stores() const {
  return {store("txtMagDava"), store("txtMagPrima")};
}

void TransferWindow::startStores() {
  kit::putStore(box("txtMagDava"), box("txtImeMagDava"), def_.givingStart);
  kit::putStore(box("txtMagPrima"), box("txtImeMagPrima"), def_.receivingStart);
}

void TransferWindow::headerEnabled(bool on) {
  for (const char* n : kHeader) findChild<QWidget*>(n)->setEnabled(on);
  box("txtDatum")->setEnabled(on);
}

void TransferWindow::linesEnabled(bool on) {
  for (const char* n : kLineBoxes) findChild<QWidget*>(n)->setEnabled(on);
  if (def_.shop) box("txtProdazna")->setEnabled(on);
  if (!on) button("cmdZapisi")->setEnabled(false);
}

void TransferWindow::applyState() {
  cyr::setCaption(button("cmdIzlez"), state_.exitCaption());
  button("cmdBrisi")->setEnabled(state_.canDelete());
  button("cmdSnimi")->setEnabled(false);
  if (state_.mode() != TransferMode::Entry || state_.posted()) button("cmdZapisi")->setEnabled(false);
  box("txtStavka")->setText(QString::number(state_.nextStavka()));
}

void TransferWindow::clearLine() {
  for (const char* n : {"txtEdm", "txtKolicina", "txtNabavna"}) box(n)->clear();
  box("txtIznos")->setText("0");
  if (def_.shop) {
    box("txtProdazna")->clear();
    box("txtIznos1")->setText("0");
  }
  costKnown_ = false;
}

void TransferWindow::lookUpStore(const char* code, const char* nameBox, std::uint8_t pick) {
  if (const auto name = kit::nameOf(kit::kSqlStore, QString::number(store(code))))
    kit::setText(box(nameBox), *name);
  else
    requestPick(Caller::Proizvodstvo, pick, "frmDelobj1", this);
}

void TransferWindow::enterNumber() {
  state_.enterNumber();
  read_ = {};
  if (def_.shop) kinds_ = odProd_->isChecked() ? &kShopReturn : &kShopTransfer;
  box("txtVidNalog")->setText(kinds_->vidNalog);
  const ResultOf<QString> n = proposeTransferNumber(bazaFirma(), store("txtMagDava"), *kinds_, QDate::currentDate());
  if (reportResult(n)) box("txtBrojDok")->setText(n.value);
}

void TransferWindow::leaveNumber() {
  const QString broj = box("txtBrojDok")->text();
  const ResultOf<TransferDocInfo> info = transferDocInfo(bazaFirma(), store("txtMagDava"), *kinds_, broj);
  if (!reportResult(info)) return;
  const ResultOf<bool> posted = isTransferPosted(bazaFirma(), *kinds_, broj, firma().ProfilFirma);
  if (!reportResult(posted)) return;
  const ResultOf<doc::AsRead> read = readTransfer(bazaFirma(), *kinds_, store("txtMagDava"), store("txtMagPrima"), broj);
  if (!reportResult(read)) return;
  read_ = read.value;
  state_.openNote(info.value.highestLine, posted.value);
  if (info.value.lines > 0) {
    box("txtDatum")->setText(value::date(info.value.datum));
    headerEnabled(false);
    linesEnabled(true);
    showTotals(info.value);
    focus::moveFocusLater(box("txtArtikal"));
  }
  showGrid();
  applyState();
  if (posted.value) {
    for (const char* n : {"cmdBrisi", "cmdSnimi", "cmdKontiraj", "cmdZapisi"}) button(n)->setEnabled(false);
    msgBox(postedMessage(), MsgIcon::Information);
  }
  if (def_.shop || info.value.lines > 0)
    for (const char* n : {"cmdPecati", "cmdIspratnica"}) button(n)->setEnabled(true);
}

void TransferWindow::linkedDocument() {
  const QString linked = box("txtOrgDokum")->text();
  if (linked.trimmed().isEmpty()) return;
  QSqlQuery q(bazaFirma());
  q.setForwardOnly(true);
  if (!reportResult(run(q,
                        "SELECT magDatum FROM dMagac WHERE magMagacin = ? AND magVidDok = 45 AND magBrojDok = ?",
                        {store("txtMagDava"), linked}, kTitleGreskaCitanje)))
    return;
  int count = 0;
  while (q.next()) {
    ++count;
    if (count <= kLinkedLimit) {
      const QDate d = value::dateFromDb(q.value(0));
      if (d.isValid()) box("txtDatum")->setText(value::date(d));
    } else {
      msgBox("Moze da prevzemete samo 200 stavki od magacinskoto !!!", MsgIcon::Information,
             "Stavka broj: " + QString::number(count));
    }
  }
}

bool TransferWindow::acceptDate() {
  if (!ProveriDatum(box("txtDatum")->text(), kPrefixDatum, box("txtDatum"))) return false;
  state_.acceptDate();
  headerEnabled(false);
  linesEnabled(true);
  focus::moveFocusLater(box("txtArtikal"));
  return true;
}

void TransferWindow::enterArticle() {
  const bool pending = firma().caller(Caller::Proizvodstvo) != 0;
  if (state_.enterArticle(pending)) clearLine();
  if (state_.mode() == TransferMode::Entry) headerEnabled(false);
  if (state_.hasLines()) {
    button("cmdPecati")->setEnabled(true);
    button("cmdIspratnica")->setEnabled(true);
    button("cmdKontiraj")->setEnabled(!state_.posted());
  }
  firma().caller(Caller::Proizvodstvo) = 0;
  applyState();
}

bool TransferWindow::lookUpArticle() {
  QSqlQuery q = exec(bazaFirma(),
                     "SELECT a.artOpis, a.artOpis1, a.artEdm, a.artGrupa, a.artTarifa, d.danProcent, a.artProdCena3 "
                     "FROM dArtikal a LEFT JOIN dDanok d ON d.danKluc = a.artTarifa WHERE a.artKluc = ?",
                     {box("txtArtikal")->text()});
  if (!q.next()) {
    requestPick(Caller::Proizvodstvo, def_.articlePick, "frmArtikal1", this);
    return false;
  }
  kit::setText(box("txtImeArtikal"), q.value(0).toString());
  // The Latin name is shown as it is written, not in the display font.
  findChild<QLabel*>("lblImeArtikal")->setText(q.value(1).toString());
  kit::setText(box("txtEdm"), q.value(2).toString());
  box("txtGrupa")->setText(q.value(3).toString());
  box("txtTarifa")->setText(q.value(4).toString());
  box("txtProcent")->setText(q.value(5).toString());
  if (def_.shop && box("txtProdazna")->text().trimmed().isEmpty())
    box("txtProdazna")->setText(value::price(Money::fromDb(q.value(6))));
  return true;
}

void TransferWindow::computeCost() {
  const ResultOf<TransferCost> c = transferCost(bazaFirma(), *kinds_, store("txtMagDava"), box("txtArtikal")->text(),
                                                value::readDate(box("txtDatum")->text()));
  if (!reportResult(c)) return;
  cost_ = c.value;
  costKnown_ = true;
  cyr::setCaption(findChild<QLabel*>("lblZaliha"), value::quantity(cost_.stock));
  box("txtNabavna")->setText(value::price(cost_.cost));
}

void TransferWindow::enterQuantity() {
  if (state_.mode() == TransferMode::Entry) box("txtKolicina")->clear();
  if (lookUpArticle()) computeCost();
  button("cmdZapisi")->setEnabled(state_.canSaveLine());
}

bool TransferWindow::stockGate() {
  const std::optional<double> q = value::readNumber(box("txtKolicina")->text());
  if (!q || !value::isQuantity(*q)) {
    msgBox(kMsgNoQuantity, MsgIcon::Information, kTitleBadQuantity);
    focus::moveFocusLater(box("txtKolicina"));
    return false;
  }
  if (costKnown_ && roundTenThousandth(*q) > roundTenThousandth(cost_.stock)) {
    msgBox(QString(kMsgNoStock).arg(stockNumber(cost_.stock)), MsgIcon::Critical, kTitleNoStockLeft);
    focus::moveFocusLater(box("txtKolicina"));
    return false;
  }
  return true;
}

bool TransferWindow::saveLine() {
  struct Check {
    const char* box;
    const char* message;
    const char* title;
  };
  auto refuse = [this](const Check& c) {
    msgBox(c.message, MsgIcon::Critical, c.title);
    msgBox("Vnesete ispravni vrednosti vo site polinja za da moze da bide zapisana stavkata !!!", MsgIcon::Warning,
           "Nepotpoln vnes !!!");
    focus::moveFocusLater(box(c.box));
    return false;
  };
  if (box("txtBrojDok")->text().trimmed().isEmpty())
    return refuse({"txtBrojDok", kMsgNoNumber, kTitleNoNumber});
  if (box("txtArtikal")->text().trimmed().isEmpty())
    return refuse({"txtArtikal", "Molam vnesete SIFRA NA ARTIKAL", "POGRESNA SIFRA NA ARTIKAL"});
  const std::optional<double> q = value::readNumber(box("txtKolicina")->text());
  if (!q || *q == 0) return refuse({"txtKolicina", "Molam vnesete KOLICINA", "POGRESNA KOLICINA"});
  std::optional<double> prodazna = 0.0;
  if (def_.shop) {
    prodazna = value::readNumber(box("txtProdazna")->text().trimmed().isEmpty() ? "0" : box("txtProdazna")->text());
    if (!prodazna) return refuse({"txtProdazna", "Molam proverete ja PRODAZNATA CENA", "POGRESNA PRODAZNA CENA"});
  }
  // The article and its cost afresh, as the save will find them.
  if (!lookUpArticle()) return false;
  computeCost();
  if (!costKnown_ || state_.posted() || !state_.canSaveLine()) return false;
  if (!stockGate()) return false;
  TransferLine line;
  line.kinds = kinds_;
  line.giving = store("txtMagDava");
  line.receiving = store("txtMagPrima");
  line.broj = box("txtBrojDok")->text();
  line.datum = value::readDate(box("txtDatum")->text());
  line.artikal = box("txtArtikal")->text();
  line.edm = kit::text(box("txtEdm"));
  line.kolicina = *q;
  line.grupa = value::readWhole(box("txtGrupa")->text()).value_or(0);
  line.tarifa = value::readWhole(box("txtTarifa")->text()).value_or(0);
  line.procent = value::readNumber(box("txtProcent")->text()).value_or(0);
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
  const ResultOf<SavedTransferLine> s = saveTransferLine(bazaFirma(), firma().DozvoliKorisnik, line, state_.isNew(),
                                                         QDate::currentDate(), firma().ProfilFirma, read_);
  if (!reportResult(s)) {
    if (s.refusedBecause(TransferRefusal::NumberTaken)) box("txtBrojDok")->setText(s.value.nextNumber);
    if (s.refusedBecause(doc::DocRefusal::DocumentChanged)) readNoteAgain();
    return false;
  }
  read_ = s.value.read;
  state_.lineSaved(s.value.stavka);
  box("txtNabavna")->setText(value::price(s.value.cena));
  box("txtIznos")->setText(value::price(s.value.cena.times(line.kolicina)));
  box("txtDanok")->setText("0");
  const ResultOf<TransferDocInfo> info = transferDocInfo(bazaFirma(), line.giving, *kinds_, line.broj);
  if (reportResult(info)) showTotals(info.value);
  showGrid();
  applyState();
  box("txtArtikal")->clear();
  focus::moveFocusLater(box("txtArtikal"));
  return true;
}

void showPickedTransferLine(QWidget* window, const QSqlRecord& r) {
  auto box = [window](const char* n) { return window->findChild<QLineEdit*>(n); };
  box("txtStavka")->setText(r.value("matStavka").toString());
  box("txtArtikal")->setText(r.value("matArtikal").toString());
  kit::setText(box("txtEdm"), r.value("matEdm").toString());
  box("txtKolicina")->setText(value::quantity(r.value("matKolicina").toDouble()));
  box("txtNabavna")->setText(value::price(Money::fromDb(r.value("matFaktCena"))));
  kit::setText(box("txtImeArtikal"), r.value("Naziv").toString());
}

void TransferWindow::pickLine() {
  if (!state_.pick()) return;
  const QModelIndex cur = grid_->currentIndex();
  if (cur.isValid()) {
    showPickedTransferLine(this, model_->record(cur.row()));
  }
  button("cmdBrisi")->setEnabled(true);
  button("cmdZapisi")->setEnabled(false);
  cyr::setCaption(button("cmdIzlez"), state_.exitCaption());
  focus::moveFocusLater(box("txtArtikal"));
}

void TransferWindow::deleteLine() {
  if (state_.posted()) return;
  const int stavka = int(value::readWhole(box("txtStavka")->text()).value_or(0));
  const QString broj = box("txtBrojDok")->text();
  if (askYesNo("Dali sakate da ja izbrisete prikazanata stavka ?")) {
    const ResultOf<int> left = deleteTransferLine(bazaFirma(), firma().DozvoliKorisnik, *kinds_, store("txtMagDava"),
                                                  store("txtMagPrima"), broj, stavka, firma().ProfilFirma);
    if (reportResult(left)) {
      state_.deleted(left.value);
      showGrid();
      msgBox("Uspesno izbrisana stavka", MsgIcon::Information);
      clearLine();
      if (left.value == 0) {
        read_ = {};  // no note left: the next line begins one
        headerEnabled(true);
        msgBox("Izbrisani se site stavki vo toj dokument", MsgIcon::Warning, "CELOSNI IZBRISAN DOKUMENT !!!");
        focus::moveFocusLater(box("txtMagDava"));
      } else {
        focus::moveFocusLater(grid_);
      }
    }
  }
  applyState();
  button("cmdBrisi")->setEnabled(false);
}

void TransferWindow::showGrid() {
  const Dialect& d = Dialect::of(bazaFirma());
  SqlQuery q;
  q.sql = "SELECT m.matStavka, m.matArtikal, m.matEdm, m.matKolicina, m.matFaktCena, a.artOpis AS Naziv, " +
          d.moneyResult(d.moneyTimes("m.matFaktCena", "m.matKolicina")) + " AS Iznos" +
          (def_.shop ? QString(", m.matProdazna") : QString()) +
          " FROM dMater m JOIN dArtikal a ON a.artKluc = m.matArtikal WHERE m.matMagacin = ? AND m.matVidDok = ? "
          "AND m.matBrojDok = ? ORDER BY m.matStavka DESC";
  q.values = {store("txtMagDava"), kinds_->giving, box("txtBrojDok")->text()};
  reportResult(model_->show(bazaFirma(), q));
}

void TransferWindow::showTotals(const TransferDocInfo& info) {
  purchaseTotal_ = info.purchaseTotal;
  saleTotal_ = info.saleTotal;
  box("txtVkupno")->setText(def_.shop ? value::amount(purchaseTotal_) : value::price(purchaseTotal_));
  if (def_.shop) box("txtVkupno1")->setText(value::amount(saleTotal_));
}

void TransferWindow::readNoteAgain() {
  const QString broj = box("txtBrojDok")->text();
  const ResultOf<TransferDocInfo> info = transferDocInfo(bazaFirma(), store("txtMagDava"), *kinds_, broj);
  if (!reportResult(info)) return;
  const ResultOf<bool> posted = isTransferPosted(bazaFirma(), *kinds_, broj, firma().ProfilFirma);
  if (!reportResult(posted)) return;
  ResultOf<doc::AsRead> read = readTransfer(bazaFirma(), *kinds_, store("txtMagDava"), store("txtMagPrima"), broj);
  if (!reportResult(read)) return;
  // The store the note now goes to, when its head names another.
  const doc::AsRead::Part& giving = read.value.parts.front();
  if (giving.stored && giving.shared.value(0).toInt() != store("txtMagPrima")) {
    const QString other = QString::number(giving.shared.value(0).toInt());
    box("txtMagPrima")->setText(other);
    kit::setText(box("txtImeMagPrima"), kit::nameOf(kit::kSqlStore, other).value_or(QString()));
    read = readTransfer(bazaFirma(), *kinds_, store("txtMagDava"), store("txtMagPrima"), broj);
    if (!reportResult(read)) return;
  }
  read_ = read.value;
  // The line typed stays in its boxes, to be saved into the note as it is now.
  state_.openNote(info.value.highestLine, posted.value);
  showTotals(info.value);
  if (info.value.lines > 0) {
    box("txtDatum")->setText(value::date(info.value.datum));
    headerEnabled(false);
    linesEnabled(true);
    focus::moveFocusLater(box("txtArtikal"));
  } else {
    // Gone: the number opens as a new note.
    headerEnabled(true);
    linesEnabled(false);
    focus::moveFocusLater(box("txtMagDava"));
  }
  showGrid();
  applyState();
  for (const char* n : {"cmdPecati", "cmdIspratnica"}) button(n)->setEnabled(info.value.lines > 0);
  if (posted.value)
    for (const char* n : {"cmdBrisi", "cmdSnimi", "cmdKontiraj", "cmdZapisi"}) button(n)->setEnabled(false);
}

void TransferWindow::finish() {
  state_.finished();
  read_ = {};
  if (def_.shop) kinds_ = &kShopTransfer;
  startStores();
  box("txtBrojDok")->setText(" ");
  box("txtDatum")->setText(value::date(def_.shop ? QDate::currentDate() : firma().RabotenDatum));
  clearLine();
  showTotals({});
  showGrid();
  headerEnabled(true);
  for (const char* n : {"cmdBrisi", "cmdSnimi", "cmdPecati", "cmdIspratnica", "cmdKontiraj"})
    button(n)->setEnabled(false);
  applyState();
  focus::moveFocusLater(box("txtMagDava"));
}

void TransferWindow::exitButton() {
  if (cyr::caption(button("cmdIzlez")) == kCaptionIzleziDoc) {
    close();
    return;
  }
  finish();
}

void registerTransferWindows() {
  registerWindow(kPrenosnicaDef.name, [] { return new TransferWindow(kPrenosnicaDef); });
  registerWindow(kPrenMPDef.name, [] { return new TransferWindow(kPrenMPDef); });
}

}  // namespace dx::materials
