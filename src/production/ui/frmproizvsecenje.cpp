#include "production/ui/frmproizvsecenje.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

#include "common/core/captions.h"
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
#include "common/ui/window_states_ui.h"
#include "common/ui/windows.h"
#include "finance/cards/core/card_opener.h"
#include "materials/core/doc_texts.h"
#include "materials/core/stock_price.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/grid_model.h"
#include "production/ui/frmnormprikaz.h"
#include "production/ui/production_kit.h"
#include "production/ui/frmproizvsecenjepregl.h"

namespace dx::production {

namespace {

using materials::controls::Control;
using enum materials::controls::Kind;
using materials::controls::Disabled;
using materials::controls::Hidden;
using materials::controls::ReadOnly;
namespace kit = materials::kit;
namespace controls = materials::controls;

constexpr Control kCutHead[] = {
    {Label, "lblVo", "vo magacin: ", 0, 0},
    {Box, "txtMagPrima", "", 0, 1},
    {Button, "cmdMagac", "...", 0, 2},
    {NameBox, "txtImeMagPrima", "", 0, 3, 1, 3, ReadOnly},
    {Label, "lblOd", "od magacin:", 1, 0},
    {Box, "txtMagDava", "", 1, 1},
    {NameBox, "txtImeMagDava", "", 1, 3, 1, 3, ReadOnly},
    {Label, "lblBroj", "dokument br.", 2, 0},
    {Box, "txtBrojDok", "", 2, 1},
    {Label, "lblOrgDok", "vrz baza na:", 2, 2},
    {Box, "txtOrgDokum", "", 2, 3},
    {Label, "lblDatum", "datum", 2, 4},
    {Box, "txtDatum", "", 2, 5},
    {Box, "txtVidNalog", "", 2, 6, 1, 1, Hidden},
    {Box, "txtStavka", "", 2, 7, 1, 1, ReadOnly},
};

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

constexpr Control kCutButtons[] = {
    {Button, "cmdZapisi", "zapi{i ja stavkata", 0, 0, 1, 1, Disabled},
    {Button, "cmdBrisi", "izbri{i", 0, 1, 1, 1, Disabled},
    {Button, "cmdSnimi", "promeni", 0, 2, 1, 1, Disabled},
    {Button, "cmdPregled", "pregled ", 0, 3},
    {Button, "cmdPecati", "razdol`. poluproizv.", 0, 4, 1, 1, Disabled},
    {Button, "cmdIspratnica", "priem od proizvods.", 0, 5, 1, 1, Disabled},
    {Button, "cmdKontiraj", "avtomat. kontirawe", 0, 6},
    {Button, "cmdIzlez", kCaptionIzleziDoc, 0, 7},
    {Label, "lblVk", "vkupno", 1, 5},
    {Box, "txtVkupno", "", 1, 6, 1, 2, ReadOnly},
};

using materials::TransferMode;

// The window's state table: the header open or closed, the line boxes open
// or closed, and the buttons as a line is entered, a document is shown or
// finished.
enum CutState { kHeaderOpen, kHeaderClosed, kLinesOpen, kLinesClosed, kShowing, kEntering, kFinished };
// The date first: a focus that leaves a closing header box never lands in it.
const QStringList kCutHeader = {"txtDatum", "txtMagPrima", "txtMagDava", "txtBrojDok", "txtOrgDokum", "cmdMagac"};
const QStringList kCutLineBoxes = {"txtArtikal", "cmdArtikal", "txtKolicina", "txtNormativ",
                                   "cmdNormativ", "txtNabavna", "txtIznos"};

constexpr const char* kCutBadStore = "Pogresen magacin: ";
constexpr const char* kCutBadQuantity = "Kolicinata ne e broj: ";
constexpr const char* kCutBadPrice = "Nabavnata cena ne e broj: ";
constexpr const char* kCutBadVariant = "Normativot ne e broj: ";
constexpr const char* kCutKontiraj = "Molam kontirajte preku: Prevzemanje, Kontiranje veke prevzemeni dokumenti !!!";

std::vector<std::pair<QString, materials::CellFormat>> cutGridColumns() {
  using F = materials::CellFormat;
  return {{"  #", F::Code},      {"  artikal", F::Plain},     {"  edm", F::Plain},
          {"   koli~ina", F::Quantity}, {"norm.", F::Code}, {"   nabavna cena", F::Price},
          {"  naziv", F::Plain}, {"             iznos", F::Amount}, {"mag.", F::Code},
          {"vid", F::Code},      {"  broj", F::Plain}};
}

}  // namespace

FrmProizvSecenje::FrmProizvSecenje(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* g = new QGridLayout(this);
  controls::Controls made;
  auto* head = new QGridLayout;
  controls::place(this, head, kCutHead, 0, made);
  g->addLayout(head, 0, 0, 1, 9);
  auto* lineGrid = new QGridLayout;
  controls::place(this, lineGrid, kCutLine, 0, made);
  g->addLayout(lineGrid, 1, 0, 1, 9);
  blocks_ = kit::readOnlyGrid(this, "DbGrid1", true);
  blockModel_ = new materials::DocGridModel(this);
  blockModel_->setColumns(cutGridColumns());
  blocks_->setModel(blockModel_);
  g->addWidget(blocks_, 2, 0, 1, 9);
  g->setRowStretch(2, 3);
  pieces_ = kit::readOnlyGrid(this, "DbGrid2", true);
  pieceModel_ = new materials::DocGridModel(this);
  pieceModel_->setColumns(cutGridColumns());
  pieces_->setModel(pieceModel_);
  // Every column within the window's width, the name the widest.
  for (QTableView* v : {blocks_, pieces_})
    setColumnWidthsTw(v, {450, 1000, 500, 1100, 600, 1300, 3100, 1450, 500, 400, 1000});
  g->addWidget(pieces_, 3, 0, 1, 9);
  g->setRowStretch(3, 2);
  auto* buttons = new QGridLayout;
  controls::place(this, buttons, kCutButtons, 0, made);
  g->addLayout(buttons, 4, 0, 2, 9);

  KeyRule digits;
  digits.allowed = kSetDigits;
  digits.successor = box("txtMagDava");
  setKeyRule(box("txtMagPrima"), digits);
  digits.successor = box("txtBrojDok");
  setKeyRule(box("txtMagDava"), digits);
  setKeyRule(box("txtBrojDok"), KeyRule::enterOnly(box("txtOrgDokum")));
  setKeyRule(box("txtOrgDokum"), KeyRule::enterOnly(box("txtDatum")));
  connect(box("txtDatum"), &QLineEdit::returnPressed, this, [this] {
    if (box("txtMagPrima")->isEnabled()) acceptDate();
  });
  setKeyRule(box("txtArtikal"), KeyRule::enterOnly(box("txtKolicina")));
  KeyRule number;
  number.allowed = "1234567890.,-";
  number.conversion = DecimalConversion::CommaToPoint;
  number.successor = box("txtNormativ");
  setKeyRule(box("txtKolicina"), number);
  setKeyRule(box("txtNormativ"), KeyRule::enterOnly(box("txtNabavna")));
  number.successor = button("cmdZapisi");
  setKeyRule(box("txtNabavna"), number);

  focus::onEnter(box("txtMagPrima"), [this] { box("txtMagPrima")->selectAll(); });
  focus::onEnter(box("txtMagDava"), [this] {
    box("txtMagDava")->selectAll();
    lookUpStore("txtMagPrima", "txtImeMagPrima", kPickReceiving);
  });
  focus::onEnter(box("txtBrojDok"), [this] { enterNumber(); });
  focus::onLeave(box("txtBrojDok"), [this] { leaveNumber(); });
  focus::onEnter(box("txtDatum"), [this] { lookUpStore("txtMagDava", "txtImeMagDava", kPickGiving); });
  focus::onLeave(box("txtDatum"), [this] {
    if (box("txtMagPrima")->isEnabled()) acceptDate();
  });
  focus::onEnter(box("txtArtikal"), [this] { enterArticle(); });
  focus::onEnter(box("txtKolicina"), [this] {
    lookUpArticle();
    box("txtKolicina")->selectAll();
  });
  focus::onLeave(box("txtKolicina"), [this] {
    if (txt("txtKolicina").isEmpty()) box("txtKolicina")->setText("0");
  });
  focus::onEnter(box("txtNormativ"), [this] { box("txtNormativ")->selectAll(); });
  focus::onLeave(box("txtNormativ"), [this] { leaveVariant(); });

  connect(button("cmdMagac"), &QPushButton::clicked, this, [] { showWindow("frmDelobj1"); });
  connect(button("cmdArtikal"), &QPushButton::clicked, this,
          [this] { requestPick(Caller::Proizvodstvo, kPickArticle, "frmArtikal1", this); });
  connect(button("cmdNormativ"), &QPushButton::clicked, this, [this] { showBill(); });
  connect(button("cmdZapisi"), &QPushButton::clicked, this, [this] { saveLine(); });
  connect(button("cmdBrisi"), &QPushButton::clicked, this, [this] { deleteLine(); });
  connect(button("cmdSnimi"), &QPushButton::clicked, this, [this] {
    box("txtStavka")->setText(QString::number(state_.nextStavka()));
  });
  connect(button("cmdIzlez"), &QPushButton::clicked, this, [this] { exitButton(); });
  connect(button("cmdKontiraj"), &QPushButton::clicked, this, [] { msgBox(kCutKontiraj, MsgIcon::Information); });
  connect(button("cmdPregled"), &QPushButton::clicked, this, [] {
    if (QWidget* w = showWindow("frmProizPregl"))
      if (auto* b = w->findChild<QLineEdit*>("txtSifMag")) focus::moveFocusLater(b);
  });
  connect(button("cmdPecati"), &QPushButton::clicked, this,
          [this] { report::showReport(cuttingLaunch(CutSide::Blocks, stores(), box("txtBrojDok")->text()), this); });
  connect(button("cmdIspratnica"), &QPushButton::clicked, this,
          [this] { report::showReport(cuttingLaunch(CutSide::Pieces, stores(), box("txtBrojDok")->text()), this); });
  connect(blocks_, &QTableView::doubleClicked, this, [this] { pickLine(); });

  kit::putStore(box("txtMagPrima"), box("txtImeMagPrima"), "3");
  kit::putStore(box("txtMagDava"), box("txtImeMagDava"), "2");
  box("txtBrojDok")->setText(" ");
  box("txtVidNalog")->setText(kVidNalogProiz);
  box("txtNormativ")->setText("11");
  box("txtDatum")->setText(value::date(firma().RabotenDatum));
  box("txtVkupno")->setText("0,00");
  clearLine();
  box("txtStavka")->setText("1");
  defineStates();
  showGrids();
  kit::holdsDocColumns(this);
  for (const char* n : {"txtMagDava", "txtMagPrima"}) holdsColumn(box(n), "dMater", "matMagacin");
  for (const char* n : {"txtImeMagDava", "txtImeMagPrima"}) holdsColumn(box(n), "dDelObj", "delIme");
  holdsColumn(box("txtNabavna"), "dMater", "matFaktCena", value::Format::Price);
  holdsColumn(box("txtNormativ"), "dNormativi", "norVarijanta");
  placeCentered(this, 12050, 7600);
}

FrmProizvSecenje::~FrmProizvSecenje() { firma().caller(Caller::Proizvodstvo) = 0; }

QLineEdit* FrmProizvSecenje::box(const char* n) const { return findChild<QLineEdit*>(n); }
QPushButton* FrmProizvSecenje::button(const char* n) const { return findChild<QPushButton*>(n); }
QString FrmProizvSecenje::txt(const char* n) const { return box(n)->text().trimmed(); }

std::optional<int> FrmProizvSecenje::store(const char* n) const {
  const std::optional<qint64> v = value::readWhole(txt(n));
  if (!v || *v < 0 || *v > 99999) return std::nullopt;
  return int(*v);
}

CutStores FrmProizvSecenje::stores() const {
  return {store("txtMagDava").value_or(0), controlValue(box("txtImeMagDava")).toString(),
          store("txtMagPrima").value_or(0), controlValue(box("txtImeMagPrima")).toString()};
}

CuttingRules FrmProizvSecenje::rules() const { return {firma().DozvoliKorisnik, QDate::currentDate()}; }

void FrmProizvSecenje::defineStates() {
  states_.define(kHeaderOpen, {.enable = kCutHeader, .layer = 0});
  states_.define(kHeaderClosed, {.disable = kCutHeader, .layer = 0});
  states_.define(kLinesOpen, {.enable = kCutLineBoxes, .layer = 1});
  states_.define(kLinesClosed, {.disable = kCutLineBoxes + QStringList{"cmdZapisi"}, .layer = 1});
  // A document shown: its lines may be changed unless it is posted.
  states_.define(kShowing, {.enableIf = {{"cmdBrisi", [this] { return !state_.posted(); }},
                                         {"cmdSnimi", [this] { return !state_.posted(); }}},
                            .exitCaption = QString(kCaptionIzleziDoc),
                            .layer = 2});
  states_.define(kEntering,
                 {.disable = {"cmdBrisi", "cmdSnimi"}, .exitCaption = QString(kCaptionZavrsi), .layer = 2});
  states_.define(kFinished, {.enable = {"cmdKontiraj"},
                             .disable = {"cmdBrisi", "cmdSnimi", "cmdPecati", "cmdIspratnica"},
                             .exitCaption = QString(kCaptionIzleziDoc),
                             .layer = 2});
  states_.apply(kHeaderOpen);
  states_.apply(kLinesClosed);
  states_.apply(kFinished);
  bindStates(this, states_);
}

void FrmProizvSecenje::showStavka() {
  if (state_.mode() != TransferMode::Review) box("txtStavka")->setText(QString::number(state_.nextStavka()));
}

void FrmProizvSecenje::clearLine() {
  for (const char* n : {"txtArtikal", "txtEdm", "txtNabavna", "txtSurovina", "txtCena", "txtZaliha"}) box(n)->clear();
  kit::setText(box("txtImeArtikal"), "");
  box("txtKolicina")->setText("0");
  box("txtIznos")->setText("0");
  for (const char* n : {"txtGrupa", "txtTarifa", "txtProcent", "txtDanok"}) box(n)->setText("0");
  ready_ = false;
  cut_ = {};
}

void FrmProizvSecenje::lookUpStore(const char* code, const char* nameBox, std::uint8_t pick) {
  const std::optional<int> s = store(code);
  if (const auto name = s ? kit::nameOf(kit::kSqlStore, QString::number(*s)) : std::nullopt)
    kit::setText(box(nameBox), *name);
  else
    requestPick(Caller::Proizvodstvo, pick, "frmDelobj1", this);
}

void FrmProizvSecenje::enterNumber() {
  state_.enterNumber();
  read_ = {};
  states_.setEnabled("cmdZapisi", false);
  const std::optional<int> receiving = store("txtMagPrima");
  if (!receiving) {
    msgBox(kCutBadStore + box("txtMagPrima")->text(), MsgIcon::Information);
    focus::moveFocusLater(box("txtMagPrima"));
    return;
  }
  const ResultOf<QString> n = proposeCuttingNumber(bazaFirma(), *receiving, QDate::currentDate());
  if (reportResult(n)) box("txtBrojDok")->setText(n.value);
  box("txtBrojDok")->selectAll();
}

void FrmProizvSecenje::leaveNumber() {
  const std::optional<int> receiving = store("txtMagPrima");
  if (!receiving) return;
  const QString broj = box("txtBrojDok")->text();
  box("txtOrgDokum")->setText(broj);
  // The document exists when either half holds rows under the number; its
  // date is the pieces' (the blocks' when it has none).
  QSqlQuery q(bazaFirma());
  if (!reportResult(run(q,
                        "SELECT matDatum FROM dMater WHERE matBrojDok = ? AND ((matMagacin = ? AND matVidDok = ?) OR "
                        "(matMagacin = ? AND matVidDok = ?)) ORDER BY matVidDok, matStavka DESC LIMIT 1",
                        {broj, *receiving, kCutReceiptKind, store("txtMagDava").value_or(-1), kCutIssueKind},
                        kTitleGreskaCitanje)))
    return;
  const bool exists = q.next();
  const QDate datum = exists ? value::dateFromDb(q.value(0)) : QDate();
  const ResultOf<bool> posted = isCuttingPosted(bazaFirma(), broj);
  if (!reportResult(posted)) return;
  const ResultOf<doc::AsRead> read = readCutting(bazaFirma(), store("txtMagDava").value_or(-1), *receiving, broj);
  if (!reportResult(read)) return;
  read_ = read.value;
  // Each half's lines follow its highest stored line: the block grid's top.
  showGrids();
  const int highest = blockModel_->rowCount() > 0 ? blockModel_->record(0).value(0).toInt() : 0;
  state_.openNote(highest, posted.value);
  if (exists && highest == 0) state_.lineSaved(0);  // pieces without a block line: no longer a new document
  if (exists) {
    box("txtDatum")->setText(value::date(datum));
    states_.apply(kHeaderClosed);
    states_.apply(kLinesOpen);
    readTotal();
    focus::moveFocusLater(box("txtArtikal"));
  }
  showStavka();
  if (state_.posted()) {
    for (const char* n : {"cmdBrisi", "cmdSnimi", "cmdZapisi"}) states_.setEnabled(n, false);
    states_.setEnabled("cmdKontiraj", true);
    msgBox(kMsgPostedCutting, MsgIcon::Information);
  }
}

bool FrmProizvSecenje::acceptDate() {
  const QString typed = box("txtDatum")->text();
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
  states_.apply(kHeaderClosed);
  states_.apply(kLinesOpen);
  focus::moveFocusLater(box("txtArtikal"));
  return true;
}

void FrmProizvSecenje::enterArticle() {
  std::uint8_t& caller = firma().caller(Caller::Proizvodstvo);
  if (caller == kBackFromDisplay) {
    caller = 0;
    focus::moveFocusLater(box("txtNormativ"));
    return;
  }
  const bool pending = caller != 0;
  caller = 0;
  const bool hasLines = blockModel_->rowCount() > 0;
  states_.setEnabled("cmdPecati", hasLines);
  states_.setEnabled("cmdIspratnica", hasLines);
  if (state_.mode() == TransferMode::Entry) {
    state_.enterArticle(pending);
    states_.apply(kHeaderClosed);
    states_.apply(kEntering);
  }
  box("txtArtikal")->selectAll();
}

bool FrmProizvSecenje::lookUpArticle() {
  return showLineArticle(this, kPickArticle);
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
  const std::optional<int> giving = store("txtMagDava");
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
  const ResultOf<CutPieces> cut = cutBlock(in, bill.value, [this](const QString& p, const QString& t,
                                                                  const QString& init) {
    return inputBox(p, t, init);
  });
  // The cutting always ends on the save button, which says what is missing.
  states_.setEnabled("cmdZapisi", true);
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
  const std::optional<int> giving = store("txtMagDava"), receiving = store("txtMagPrima");
  if (!giving || !receiving) {
    msgBox(kCutBadStore + box(giving ? "txtMagPrima" : "txtMagDava")->text(), MsgIcon::Information);
    return false;
  }
  CutLine line;
  line.giving = *giving;
  line.receiving = *receiving;
  line.broj = box("txtBrojDok")->text();
  line.datum = value::readDate(box("txtDatum")->text());
  line.block = txt("txtArtikal");
  line.edm = kit::text(box("txtEdm"));
  line.kolicina = *kolicina;
  line.grupa = value::readWhole(txt("txtGrupa")).value_or(0);
  line.tarifa = value::readWhole(txt("txtTarifa")).value_or(0);
  line.procent = value::readNumber(txt("txtProcent")).value_or(0);
  line.cena = Money::fromDouble(*cena);
  line.variant = int(value::readWhole(txt("txtNormativ")).value_or(0));
  const ResultOf<SavedCut> s = saveCutBlock(bazaFirma(), rules(), line, cut_, state_.isNew(), read_);
  if (!reportResult(s)) {
    if (s.refusedBecause(CuttingRefusal::NumberTaken) && !s.value.nextNumber.isEmpty())
      box("txtBrojDok")->setText(s.value.nextNumber);
    if (s.refusedBecause(doc::DocRefusal::DocumentChanged)) readAgain();
    return false;
  }
  read_ = s.value.read;
  state_.lineSaved(s.value.blockStavka);
  box("txtIznos")->setText(value::amount(s.value.amount));
  box("txtDanok")->setText(value::price(line.cena.timesPercent(Percent::fromDouble(line.procent))));
  total_ += s.value.amount;
  box("txtVkupno")->setText(value::amount(total_));
  showGrids();
  clearLine();
  showStavka();
  focus::moveFocusLater(box("txtArtikal"));
  return true;
}

void FrmProizvSecenje::pickLine() {
  ready_ = false;
  states_.setEnabled("cmdBrisi", true);
  states_.setEnabled("cmdZapisi", false);
  if (!state_.pick()) return;  // a posted document: nothing more
  const QModelIndex cur = blocks_->currentIndex();
  if (cur.isValid()) {
    const QSqlRecord r = blockModel_->record(cur.row());
    box("txtStavka")->setText(r.value("matStavka").toString());
    box("txtArtikal")->setText(r.value("matArtikal").toString());
    kit::setText(box("txtEdm"), r.value("matEdm").toString());
    box("txtKolicina")->setText(materials::stockNumber(r.value("matKolicina").toDouble()));
    box("txtNormativ")->setText(QString::number(r.value("matRabatProc").toInt()));
    box("txtNabavna")->setText(value::price(Money::fromDb(r.value("matFaktCena"))));
    kit::setText(box("txtImeArtikal"), r.value("Naziv").toString());
  }
  focus::moveFocusLater(box("txtArtikal"));
}

void FrmProizvSecenje::deleteLine() {
  if (state_.posted()) return;
  const int stavka = int(value::readWhole(txt("txtStavka")).value_or(0));
  const bool picked = state_.mode() == TransferMode::Review;
  const std::optional<int> giving = store("txtMagDava"), receiving = store("txtMagPrima");
  qint64 left = -1;
  if (askYesNo("Dali sakate da ja izbrisete prikazanata stavka ?") && giving && receiving) {
    const ResultOf<qint64> d =
        picked ? deleteCutBlock(bazaFirma(), rules(), {*giving, *receiving, box("txtBrojDok")->text()}, stavka)
               : ResultOf<qint64>(Result::refused(materials::kMsgLineNotFound));
    if (reportResult(d)) {
      left = d.value;
      readTotal();
      showGrids();
      msgBox("Uspesno izbrisana stavka", MsgIcon::Information);
      clearLine();
    }
  }
  const int highestBlock = blockModel_->rowCount() > 0 ? blockModel_->record(0).value(0).toInt() : 0;
  if (left == -1) left = pieceModel_->rowCount();
  state_.deleted(highestBlock);
  for (const char* n : {"cmdBrisi", "cmdSnimi"}) states_.setEnabled(n, false);
  // The document counts as deleted when its pieces are gone.
  if (left == 0) {
    read_ = {};  // the next block begins it again
    states_.apply(kHeaderOpen);
    states_.setExitCaption(kCaptionIzleziDoc);
    msgBox("Izbrisani se site stavki vo toj dokument", MsgIcon::Warning, "CELOSNI IZBRISAN DOKUMENT !!!");
    focus::moveFocusLater(box("txtMagPrima"));
    return;
  }
  showStavka();
  focus::moveFocusLater(blocks_);
}

void FrmProizvSecenje::showBill() {
  std::uint8_t& caller = firma().caller(Caller::Proizvodstvo);
  caller = kAskDisplay;
  if (box("txtNormativ")->text().trimmed().isEmpty()) box("txtNormativ")->setText("1");
  cards::CardRequest r{cards::Road::NormSecenje};
  r.artikal = txt("txtArtikal");
  r.artikalOpis = controlValue(box("txtImeArtikal")).toString();
  r.varijanta = txt("txtNormativ");
  r.opener = this;
  cards::postRequest(FrmNormPrikaz::kName, r);
  showWindow(FrmNormPrikaz::kName);
  caller = kBackFromDisplay;
}

void FrmProizvSecenje::showGrids() {
  const Dialect& d = Dialect::of(bazaFirma());
  const QString sql =
      "SELECT m.matStavka, m.matArtikal, m.matEdm, m.matKolicina, m.matRabatProc, m.matFaktCena, a.artOpis AS Naziv, " +
      d.moneyResult(d.moneyTimes("m.matFaktCena", "m.matKolicina")) +
      " AS Iznos, m.matMagacin, m.matVidDok, m.matBrojDok FROM dMater m JOIN dArtikal a ON a.artKluc = m.matArtikal "
      "WHERE m.matBrojDok = ? AND m.matMagacin = ? AND m.matVidDok = ? ORDER BY m.matStavka DESC";
  const QString broj = state_.mode() == TransferMode::Header ? QString(" ") : box("txtBrojDok")->text();
  reportResult(blockModel_->show(bazaFirma(), {sql, {broj, store("txtMagDava").value_or(-1), kCutIssueKind}}));
  reportResult(pieceModel_->show(bazaFirma(), {sql, {broj, store("txtMagPrima").value_or(-1), kCutReceiptKind}}));
}

void FrmProizvSecenje::readTotal() {
  total_ = Money();
  QSqlQuery q(bazaFirma());
  q.setForwardOnly(true);
  if (reportResult(run(q,
                       "SELECT matKolicina, matFaktCena FROM dMater WHERE matBrojDok = ? AND matMagacin = ? AND "
                       "matVidDok = ?",
                       {box("txtBrojDok")->text(), store("txtMagDava").value_or(-1), kCutIssueKind},
                       kTitleGreskaCitanje)))
    while (q.next()) total_ += blockAmount(q.value(0).toDouble(), Money::fromDb(q.value(1)));
  box("txtVkupno")->setText(value::amount(total_));
}

void FrmProizvSecenje::readAgain() {
  leaveNumber();  // its lines, date, total and state as they now stand
  if (!state_.isNew()) return;
  // Gone: the number opens as a new document.
  total_ = Money();
  box("txtVkupno")->setText("0");
  states_.apply(kHeaderOpen);
  states_.apply(kLinesClosed);
  states_.setExitCaption(kCaptionIzleziDoc);
  focus::moveFocusLater(box("txtMagPrima"));
}

void FrmProizvSecenje::finish() {
  state_.finished();
  read_ = {};
  kit::putStore(box("txtMagPrima"), box("txtImeMagPrima"), "3");
  kit::putStore(box("txtMagDava"), box("txtImeMagDava"), "2");
  box("txtBrojDok")->setText(" ");
  box("txtDatum")->setText(value::date(firma().RabotenDatum));
  clearLine();
  box("txtStavka")->setText("1");
  total_ = Money();
  box("txtVkupno")->setText("0");
  showGrids();
  states_.apply(kHeaderOpen);
  // The focus leaves the line before its boxes close, so that it never
  // passes through them.
  box("txtMagPrima")->setFocus(Qt::OtherFocusReason);
  states_.apply(kLinesClosed);
  states_.apply(kFinished);
  focus::moveFocusLater(box("txtMagPrima"));
}

void FrmProizvSecenje::exitButton() {
  if (states_.exitCaption() == kCaptionIzleziDoc) {
    close();
    return;
  }
  finish();
}

void registerCuttingWindows() {
  registerWindow(FrmProizvSecenje::kName, [] { return new FrmProizvSecenje; });
  registerWindow(FrmProizvSecenjePregl::kName, [] { return new FrmProizvSecenjePregl; });
}

}  // namespace dx::production
