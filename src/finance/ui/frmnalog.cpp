#include "finance/ui/frmnalog.h"

#include "finance/cards/core/card_opener.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "access/core/locks.h"
#include "common/core/captions.h"
#include "common/core/company_profile.h"
#include "common/core/db/flight.h"
#include "codelists/core/code_lists.h"
#include "common/core/doc/as_read.h"
#include "common/core/messages.h"
#include "common/core/numbering.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/doc/lines_grid.h"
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
#include "finance/ui/journal_ui.h"

namespace dx::finance {

// ------------------------------------------------------------------ the journal

namespace {

doc::DocumentDef journalDef() {
  doc::DocumentDef def;
  def.table = nalog::kTable;
  def.keyColumns = {nalog::kVid, nalog::kBroj};
  def.lineColumn = nalog::kStavka;
  // The journal date stays a column of each line: lines are written back
  // only while they hold what was read, their own date included.
  def.lineColumns = {nalog::kDatum,   nalog::kKonto,    nalog::kPartner,  nalog::kPatnik, nalog::kDokument,
                     nalog::kOpis,    nalog::kDatIzd,   nalog::kDatDos,   nalog::kDolzi,  nalog::kPobaruva,
                     nalog::kDeviza,  nalog::kDevDolzi, nalog::kDevPobaruva};
  def.totals = {{"dolzi", nalog::kDolzi, {}}, {"pobaruva", nalog::kPobaruva, {}}};
  def.balance = {"dolzi", "pobaruva"};
  def.order = doc::LineOrder::NewestFirst;
  // The head every line carries: each write of the window makes sure,
  // inside its transaction, that the journal's lowest line still holds the
  // journal date read (doc::asReadOf), else the journal was deleted or
  // moved by another station.
  def.sharedColumns = {nalog::kDatum};
  // The grid shows the names of the lines' partners and units.
  def.distinctColumns = {nalog::kPartner, nalog::kPatnik};
  return def;
}

}  // namespace

// ------------------------------------------------------------------ building

namespace {

constexpr const char* kCaptionEntry = kCaptionEntryExit;

// A total's box (read-only, never focused: no cursor or undo to reset) is
// given its text only when it changes, so that it is not painted anew for
// the same figure.
void showDisplayText(QLineEdit* box, const QString& text) {
  if (box->text() != text) box->setText(text);
}

}  // namespace

FrmNalog::FrmNalog(QWidget* parent) : QWidget(parent), doc_(journalDef()) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  auto* main = new QVBoxLayout(this);

  // Header row.
  auto* head = new QHBoxLayout;
  txtVidNalog_ = box(this, "txtVidNalog", nalog::kVidWidth);
  auto* cmdVid1 = button(this, "cmdVid1", "...");
  auto* cmdVidNalog = button(this, "cmdVidNalog", "");
  txtImeNalog_ = display(this, "txtImeNalog");
  txtBrojNalog_ = box(this, "txtBrojNalog", 7, "0", Qt::AlignRight);
  txtDatumNalog_ = box(this, "txtDatumNalog", 10);
  head->addWidget(label(this, "lblNalvid", " vid na nalog"));
  head->addWidget(txtVidNalog_);
  head->addWidget(cmdVid1);
  head->addWidget(cmdVidNalog);
  head->addWidget(txtImeNalog_, 1);
  head->addWidget(label(this, "lblNalbroj", " broj"));
  head->addWidget(txtBrojNalog_);
  head->addWidget(label(this, "lblNaldatum", "datum"));
  head->addWidget(txtDatumNalog_);
  // The currency controls, shown for a currency account.
  shpDevizi_ = new QFrame(this);
  shpDevizi_->setObjectName("shpDevizi");
  shpDevizi_->setFrameShape(QFrame::Box);
  auto* dev = new QHBoxLayout(shpDevizi_);
  dev->setContentsMargins(2, 2, 2, 2);
  lblDevIme_ = label(shpDevizi_, "lblDevIme", "deviza");
  txtDeviza_ = box(shpDevizi_, "txtDeviza", nalog::kDevizaWidth);
  auto* cmdDev1 = button(shpDevizi_, "cmdDev1", "...");
  auto* cmdDeviza = button(shpDevizi_, "cmdDeviza", "");
  txtDevIznos_ = box(shpDevizi_, "txtDevIznos", 20, value::amount(Money()), Qt::AlignRight);
  for (QWidget* w : std::initializer_list<QWidget*>{lblDevIme_, txtDeviza_, cmdDev1, cmdDeviza, txtDevIznos_})
    dev->addWidget(w);
  head->addWidget(shpDevizi_);
  main->addLayout(head);

  // Line row.
  auto* row = new QGridLayout;
  txtStavka_ = box(this, "txtStavka", 5, "0", Qt::AlignRight);
  cmdStavka_ = button(this, "cmdStavka", "... stavka");
  txtKonto_ = box(this, "txtKonto", nalog::kKontoWidth);
  auto* cmdKonto1 = button(this, "cmdKonto1", "...");
  auto* cmdKonto = button(this, "cmdKonto", "");
  txtPartner_ = box(this, "txtPartner", 5, "0", Qt::AlignRight);
  auto* cmdPart1 = button(this, "cmdPart1", "...");
  auto* cmdPartner = button(this, "cmdPartner", "");
  txtDokument_ = textBox(this, "txtDokument", nalog::kDokumentWidth);
  txtDatum_ = box(this, "txtDatum", 10);
  txtDospeva_ = box(this, "txtDospeva", 10, {}, Qt::AlignRight);
  txtPatnik_ = box(this, "txtPatnik", 5, "0", Qt::AlignRight);
  auto* cmdDelEdinica1 = button(this, "cmdDelEdinica1", "...");
  auto* cmdDelEdinica = button(this, "cmdDelEdinica", "");
  // The description takes the 50 characters of a proposed name.
  txtOpis_ = textBox(this, "txtOpis", nalog::kOpisWidth);
  txtDolzi_ = box(this, "txtDolzi", 20, value::amount(Money()), Qt::AlignRight);
  txtPobaruva_ = box(this, "txtPobaruva", 20, value::amount(Money()), Qt::AlignRight);
  txtDolzi_->setStyleSheet("background-color: rgb(192,255,192);");
  txtPobaruva_->setStyleSheet("background-color: rgb(255,255,192);");
  // The codes, the document and the dates on the first row; the
  // description and the amounts under them.
  int col = 0;
  auto put = [&](QWidget* w, int span = 1) {
    row->addWidget(w, 0, col, 1, span);
    col += span;
  };
  put(txtStavka_);
  put(cmdStavka_);
  put(txtKonto_);
  put(cmdKonto1);
  put(cmdKonto);
  put(txtPartner_);
  put(cmdPart1);
  put(cmdPartner);
  put(txtDokument_);
  put(txtDatum_);
  put(txtDospeva_);
  put(txtPatnik_);
  put(cmdDelEdinica1);
  put(cmdDelEdinica);
  row->addWidget(txtOpis_, 1, 0, 1, 9);
  row->addWidget(txtDolzi_, 1, 9, 1, 2);
  row->addWidget(txtPobaruva_, 1, 11, 1, 3);
  row->setColumnStretch(8, 1);
  main->addLayout(row);

  // The grid.
  grid_ = new QTableView(this);
  grid_->setObjectName("DBGrid1");
  auto name = [](const QHash<qint64, QString>& names, const char* column) {
    return [&names, column](const doc::Line& l) -> QVariant {
      return names.value(l.value(column).toLongLong(), QString(kMissingName));
    };
  };
  model_ = new doc::LinesModel(doc_,
                               {{" #", nalog::kStavka},
                                {"konto", nalog::kKonto},
                                {"partner", nalog::kPartner},
                                {"dokument", nalog::kDokument},
                                {"   datum", nalog::kDatIzd},
                                {"  dospeva", nalog::kDatDos},
                                {"del.ed.", nalog::kPatnik},
                                {"opis", nalog::kOpis},
                                {"        dol`i", nalog::kDolzi},
                                {"     pobaruva", nalog::kPobaruva},
                                {"deviza", nalog::kDeviza},
                                {"dev.iznos dol`i", nalog::kDevDolzi},
                                {"dev.iznos pobaruva", nalog::kDevPobaruva},
                                {"del.partner ime", {}, {}, schema::ColType::Text, name(names_.partners, nalog::kPartner)},
                                {"patnik ime", {}, {}, schema::ColType::Text, name(names_.units, nalog::kPatnik)}},
                               this);
  doc::setUpLinesGrid(grid_, model_, [this](int line) { pickGridRow(line); });
  grid_->setMinimumHeight(twipsToPixelsY(5535, this) / 2);
  main->addWidget(grid_, 1);

  // Names, totals and buttons.
  auto* names = new QHBoxLayout;
  txtImeKonto_ = display(this, "txtImeKonto");
  txtImePartner_ = display(this, "txtImePartner");
  lblDelEdinica_ = label(this, "lblDelEdinica", "");
  lblDelEdinica_->setMinimumWidth(120);
  txtVkDolzi_ = display(this, "txtVkDolzi", value::amount(Money()));
  txtVkPobaruva_ = display(this, "txtVkPobaruva", value::amount(Money()));
  txtSaldo_ = display(this, "txtSaldo", value::amount(Money()));
  for (QLineEdit* t : {txtVkDolzi_, txtVkPobaruva_, txtSaldo_}) t->setAlignment(Qt::AlignRight);
  names->addWidget(txtImeKonto_, 2);
  names->addWidget(txtImePartner_, 2);
  names->addWidget(lblDelEdinica_, 1);
  main->addLayout(names);
  // The totals on a row of their own, to the right.
  auto* totals = new QHBoxLayout;
  totals->addStretch(1);
  totals->addWidget(txtVkDolzi_);
  totals->addWidget(txtVkPobaruva_);
  totals->addWidget(txtSaldo_);
  main->addLayout(totals);
  txtDok1_ = new QLineEdit(this);
  txtDok1_->setObjectName("txtDok1");
  txtDok1_->hide();

  auto* buttons = new QHBoxLayout;
  cmdZapisi_ = button(this, "cmdZapisi", "zapi{i ja stavkata");
  cmdSnimi_ = button(this, "cmdSnimi", "promeni");
  cmdBrisi_ = button(this, "cmdBrisi", "bri{i");
  cmdPecati_ = button(this, "cmdPecati", "pe~ati");
  auto* cmdKart = button(this, "cmdKart", "kartica");
  auto* cmdIos = button(this, "cmdIos", "ios");
  cmdIzlez_ = button(this, "cmdIzlez", kCaptionIzleziDoc);
  for (QPushButton* b : {cmdZapisi_, cmdSnimi_, cmdBrisi_, cmdPecati_, cmdKart, cmdIos, cmdIzlez_})
    buttons->addWidget(b);
  main->addLayout(buttons);

  // What each box shows at its widest: the journal's columns, the names of
  // the kind, account and partner, the totals.
  for (auto [b, column] : {std::pair{txtVidNalog_, nalog::kVid}, {txtBrojNalog_, nalog::kBroj},
                           {txtDatumNalog_, nalog::kDatum}, {txtDeviza_, nalog::kDeviza},
                           {txtDevIznos_, nalog::kDevDolzi}, {txtStavka_, nalog::kStavka}, {txtKonto_, nalog::kKonto},
                           {txtPartner_, nalog::kPartner}, {txtDokument_, nalog::kDokument},
                           {txtDatum_, nalog::kDatIzd}, {txtDospeva_, nalog::kDatDos}, {txtPatnik_, nalog::kPatnik},
                           {txtOpis_, nalog::kOpis}, {txtDolzi_, nalog::kDolzi}, {txtPobaruva_, nalog::kPobaruva}})
    holdsColumn(b, nalog::kTable, column);
  holdsColumn(txtImeNalog_, "dVidNal", "vdnOpis");
  holdsColumn(txtImeKonto_, "dKplan", "kplOpis");
  holdsColumn(txtImePartner_, "dDobkup", "dobIme1");
  for (QLineEdit* t : {txtVkDolzi_, txtVkPobaruva_, txtSaldo_}) holdsValues(t, schema::ColType::Money);

  // Enter moves on in a fixed order; the amount boxes decide for themselves.
  setKeyRule(txtVidNalog_, KeyRule::enterOnly(txtBrojNalog_));
  setKeyRule(txtBrojNalog_, KeyRule::enterOnly(txtDatumNalog_));
  setKeyRule(txtDatumNalog_, KeyRule::enterOnly(txtKonto_));
  setKeyRule(txtKonto_, KeyRule::enterOnly(txtPartner_));
  setKeyRule(txtPartner_, {.allowed = kSetDigits, .successor = txtDokument_});
  setKeyRule(txtDokument_, KeyRule::enterOnly(txtDatum_));
  setKeyRule(txtDatum_, KeyRule::enterOnly(txtDospeva_));
  setKeyRule(txtDospeva_, KeyRule::enterOnly(txtPatnik_));
  setKeyRule(txtPatnik_, KeyRule::enterOnly(txtOpis_));
  setKeyRule(txtOpis_, KeyRule::enterOnly(txtDolzi_));
  setKeyRule(txtDeviza_, KeyRule::enterOnly(txtDevIznos_));
  for (QLineEdit* b : {txtDolzi_, txtPobaruva_, txtDevIznos_})
    setKeyRule(b, {.allowed = kSetAmount, .conversion = DecimalConversion::CommaToPoint});
  setKeyRule(txtStavka_, {.allowed = kSetDigits, .selectOnFocus = false});
  for (QLineEdit* b : {txtDolzi_, txtPobaruva_, txtDevIznos_, txtStavka_, txtDokument_}) b->installEventFilter(this);

  focus::onEnter(txtVidNalog_, [this] { kindEntered(); });
  focus::onEnter(txtBrojNalog_, [this] { numberEntered(); });
  focus::onLeave(txtBrojNalog_, [this] { numberLeft(); });
  focus::onEnter(txtDatumNalog_, [this] { journalDateEntered(); });
  focus::onLeave(txtDatumNalog_, [this] { journalDateLeft(); });
  focus::onEnter(txtKonto_, [this] { accountEntered(); });
  focus::onEnter(txtPartner_, [this] { partnerEntered(); });
  focus::onLeave(txtPartner_, [this] { partnerLeft(); });
  focus::onEnter(txtDokument_, [this] { documentEntered(); });
  focus::onEnter(txtDatum_, [this] { documentDateEntered(); });
  focus::onLeave(txtDatum_, [this] { documentDateLeft(); });
  focus::onLeave(txtDospeva_, [this] { dueDateLeft(); });
  focus::onEnter(txtPatnik_, [this] { unitEntered(); });
  focus::onLeave(txtPatnik_, [this] { unitLeft(); });
  focus::onEnter(txtOpis_, [this] { descriptionEntered(); });
  focus::onLeave(txtDolzi_, [this] { debitLeft(); });
  focus::onLeave(txtPobaruva_, [this] {
    if (!skipCreditLeave_) creditEnterOrLeft();
  });
  focus::onEnter(txtDevIznos_, [this] { currencyAmountEntered(); });
  focus::onLeave(txtDevIznos_, [this] {
    firma().caller(Caller::Kartica) = 0;
    focusLineButton();
  });
  focus::onEnter(txtStavka_, [this] { lineNumberEntered(); });

  // Pickers and add-windows.
  connect(cmdVid1, &QPushButton::clicked, this, [this] { requestPick(Caller::Nalog, 1, "frmVidNalog1", this); });
  connect(cmdKonto1, &QPushButton::clicked, this, [this] { requestPick(Caller::Nalog, 1, "frmKplan1", this); });
  connect(cmdPart1, &QPushButton::clicked, this, [this] { requestPick(Caller::Nalog, 11, "frmDelPar1", this); });
  connect(cmdDelEdinica1, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Nalog, 11, "frmPatnik1", this); });
  connect(cmdDev1, &QPushButton::clicked, this, [this] { requestPick(Caller::Nalog, 1, "frmDeviza1", this); });
  connect(cmdVidNalog, &QPushButton::clicked, this, [] { showWindow("frmVidNalog"); });
  connect(cmdKonto, &QPushButton::clicked, this, [] {
    firma().caller(Caller::Nalog) = 1;
    showWindow("frmKplan");
  });
  connect(cmdPartner, &QPushButton::clicked, this, [] {
    firma().caller(Caller::Nalog) = 11;
    showWindow("frmDelPar");
  });
  connect(cmdDelEdinica, &QPushButton::clicked, this, [] { showWindow("frmPatnik"); });
  connect(cmdDeviza, &QPushButton::clicked, this, [] {
    showWindow("frmDeviza");
    firma().caller(Caller::Nalog) = 0;
    firma().caller(Caller::Kartica) = 0;
  });
  // The account card and the open items belong to later areas: their
  // buttons stay off until those windows are built.
  opensWindow(cmdKart, "frmFinKartica");
  opensWindow(cmdIos, "frmIOS");
  // The road from the journal: the account and partner of the line being entered.
  const auto lineRequest = [this] {
    cards::CardRequest r{cards::Road::Nalog};
    r.konto = txtKonto_->text();
    r.partner = value::readWhole(txtPartner_->text().trimmed()).value_or(0);
    r.opener = this;
    return r;
  };
  connect(cmdKart, &QPushButton::clicked, this, [this, lineRequest] {
    // The card opens on the line; a card already open only comes to the front.
    if (!findWindow("frmFinKartica")) cards::postRequest("frmFinKartica", lineRequest());
    showWindow("frmFinKartica");
  });
  connect(cmdIos, &QPushButton::clicked, this, [lineRequest] {
    // An open statement only comes to the front, and hands its items here.
    cards::postRequest("frmIOS", lineRequest());
    showWindow("frmIOS");
  });
  connect(cmdStavka_, &QPushButton::clicked, this, [this] {
    rezim_ = 2;
    states_.setEnabled("cmdBrisi", true);
    states_.setEnabled("cmdSnimi", true);
    states_.setEnabled("txtStavka", true);
    focus::moveFocus(txtStavka_);
  });
  connect(cmdZapisi_, &QPushButton::clicked, this, [this] { saveClicked(); });
  connect(cmdSnimi_, &QPushButton::clicked, this, [this] { changeClicked(); });
  connect(cmdBrisi_, &QPushButton::clicked, this, [this] { deleteClicked(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { printClicked(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { exitClicked(); });
  escPresses(this, cmdIzlez_, Qt::WidgetWithChildrenShortcut);

  // The states.
  const QStringList lineBoxes{"txtKonto", "txtPartner", "txtDokument", "txtDatum", "txtDospeva",
                              "txtOpis",  "txtDolzi",   "txtPobaruva", "DBGrid1"};
  const QStringList lineButtons{"cmdKonto1", "cmdPart1", "cmdKonto", "cmdPartner", "cmdKart",
                                "cmdIos",    "cmdSnimi", "cmdBrisi", "cmdPecati"};
  const QStringList currency{"lblDevIme", "shpDevizi", "txtDeviza", "txtDevIznos", "cmdDeviza", "cmdDev1"};
  states_.define(kClosed, {.enable = {"txtVidNalog", "txtBrojNalog", "txtDatumNalog"},
                           .disable = lineBoxes + lineButtons + QStringList{"cmdZapisi"},
                           .hide = currency,
                           .layer = 0});
  states_.define(kOpen, {.enable = lineBoxes + lineButtons, .disable = {"txtVidNalog", "txtBrojNalog"}, .layer = 0});
  states_.define(kBrowse, {.enable = {"cmdBrisi", "cmdSnimi"}, .exitCaption = QString(kCaptionIzleziDoc), .layer = 1});
  states_.define(kEntry, {.disable = {"cmdBrisi", "cmdSnimi"}, .exitCaption = QString(kCaptionEntry), .layer = 1});
  bindStates(this, states_);

  // Another station's or window's change of the journal shows before the
  // next action, the names of its lines read with it.
  changes_ = new doc::ChangeNotice(this, doc_, [this] { showChanged(); });
  changes_->readAlongside([this](const QSqlDatabase& db) {
    ResultOf<JournalNames> names = readNames(db);
    names_ = names ? std::move(names.value) : JournalNames{};
  });

  placeCentered(this, kWidthTw, kHeightTw);
  OtvoriNalog();
}

FrmNalog::~FrmNalog() = default;

// ------------------------------------------------------------------ helpers

// The kind as kinds are stored: "BP  " typed is the kind "BP".
QString FrmNalog::vid() const { return nalog::storedKind(boxValue(txtVidNalog_)); }

qint64 FrmNalog::broj() const { return value::readWhole(txtBrojNalog_->text().trimmed()).value_or(0); }

int FrmNalog::level() const { return firma().DozvoliKorisnik.level("dozNalozi"); }

bool FrmNalog::refusedChange() {
  if (level() >= kLevelChange) return false;
  msgBox(kMsgNoRightChange, MsgIcon::Information);
  ispravno_ = false;
  focus::moveFocus(cmdIzlez_);
  return true;
}

std::optional<Money> FrmNalog::amount(QLineEdit* box) const {
  const QString t = box->text().trimmed();
  if (t.isEmpty()) return Money();
  return Money::parse(QString(t).replace(',', '.'));
}

std::optional<JournalLine> FrmNalog::chosenLine() const { return chosen_; }

void FrmNalog::takeCounterEntry(const QString& dokument, qint64 patnik, std::optional<Money> dolzi,
                                std::optional<Money> pobaruva) {
  // The amounts as the boxes take them typed: no thousands grouping.
  auto typed = [](Money m) { return value::exact(m, 2).remove(','); };
  txtDokument_->setText(dokument);
  txtPatnik_->setText(QString::number(patnik));
  if (pobaruva) txtPobaruva_->setText(typed(*pobaruva));
  if (dolzi) txtDolzi_->setText(typed(*dolzi));
  dx::activateWindow(this);
  focus::moveFocus(txtDokument_);
}

JournalLine FrmNalog::lineFromBoxes() const {
  JournalLine l;
  l.stavka = value::readWhole(txtStavka_->text().trimmed()).value_or(0);
  l.datum = value::readDate(txtDatumNalog_->text());
  l.konto = txtKonto_->text();
  l.partner = value::readWhole(txtPartner_->text().trimmed()).value_or(0);
  l.patnik = value::readWhole(txtPatnik_->text().trimmed()).value_or(0);
  l.dokument = boxValue(txtDokument_);
  l.opis = boxValue(txtOpis_);
  l.datIzd = value::readDate(txtDatum_->text());
  l.datDos = value::readDate(txtDospeva_->text());
  l.dolzi = amount(txtDolzi_).value_or(Money());
  l.pobaruva = amount(txtPobaruva_).value_or(Money());
  l.deviza = txtDeviza_->text();
  const Money dev = amount(txtDevIznos_).value_or(Money());
  // The currency amount on the side of the denar amount; the credit side
  // wins when both are set.
  if (!l.dolzi.isZero()) {
    l.devDolzi = dev;
    l.devPobaruva = Money();
  }
  if (!l.pobaruva.isZero()) {
    l.devPobaruva = dev;
    l.devDolzi = Money();
  }
  return l;
}

bool FrmNalog::hasUnsavedEntry() const {
  return entering() && (!txtKonto_->text().isEmpty() || !amount(txtDolzi_).value_or(Money()).isZero() ||
                        !amount(txtPobaruva_).value_or(Money()).isZero());
}

void FrmNalog::showCurrency(bool on) {
  for (const char* c : {"lblDevIme", "shpDevizi", "txtDeviza", "txtDevIznos", "cmdDeviza", "cmdDev1"})
    states_.setVisible(c, on);
}

void FrmNalog::focusLineButton() {
  QPushButton* b = rezim_ == 1 ? cmdZapisi_ : cmdSnimi_;
  states_.setEnabled(b->objectName(), true);
  focus::moveFocus(b);
}

void FrmNalog::showTotals(BalanceMoment moment) {
  showDisplayText(txtVkDolzi_, value::amount(vkDolzi_));
  showDisplayText(txtVkPobaruva_, value::amount(vkPobaruva_));
  const Money saldo = vkDolzi_ - vkPobaruva_;
  showDisplayText(txtSaldo_, value::amount(saldo));
  const BoxColours c = balanceColours(saldo, moment);
  const QString sheet = QString("background-color: rgb(%1,%2,%3); color: rgb(%4,%5,%6);")
                            .arg(c.back[0])
                            .arg(c.back[1])
                            .arg(c.back[2])
                            .arg(c.text[0])
                            .arg(c.text[1])
                            .arg(c.text[2]);
  // A box given its style sheet again works its whole style out anew.
  if (txtSaldo_->styleSheet() != sheet) txtSaldo_->setStyleSheet(sheet);
}

void FrmNalog::bindGrid(bool readLocks, bool keepOnFailure) {
  const std::optional<JournalLine> chosen = chosen_;
  chosen_.reset();
  readFrom_ = ReadStamp(bazaFirma());
  if (readLocks) locks_.reset();
  // The names of the lines' partners and units are read with the lines,
  // before the grid shows them.
  Result named = Result::ok();
  names_ = {};
  const Result r = doc_.load(
      bazaFirma(), {{nalog::kVid, vid()}, {nalog::kBroj, broj()}}, [this, &named, readLocks](const QSqlDatabase& db) {
        const QVariantList partners = doc_.distinctValues(nalog::kPartner);
        const QVariantList units = doc_.distinctValues(nalog::kPatnik);
        ResultOf<JournalNames> names = Result::ok();
        if (readLocks) {
          Flight first(db);
          const int locked = access::LockedMonths::addTo(first);
          names = readJournalNames(first, partners, units);
          ResultOf<access::LockedMonths> months = access::LockedMonths::fromAnswer(first.answer(locked));
          // Months that cannot be read count as locked (periodLocked());
          // the names are read by themselves then.
          if (months) locks_ = std::move(months.value);
          else names = readNames(db);
        } else {
          names = readNames(db);
        }
        named = names;
        names_ = names ? std::move(names.value) : JournalNames{};
      });
  reportResult(named);
  if (reportResult(r)) return;
  // The journal as last read stays shown (and the record each write tests)
  // when it is read again; a journal being opened is not shown under
  // another's lines.
  if (keepOnFailure) chosen_ = chosen;
  else doc_.clear();
}

ResultOf<JournalNames> FrmNalog::readNames(const QSqlDatabase& db) const {
  return readJournalNames(db, doc_.distinctValues(nalog::kPartner), doc_.distinctValues(nalog::kPatnik));
}

bool FrmNalog::periodLocked(const QDate& date) const {
  // As access::ProveriZabrana: a month that cannot be told open is locked.
  return date.isValid() && (!locks_ || locks_->isLocked(date));
}

JournalLine FrmNalog::lineAt(int i) const {
  const doc::Line& d = doc_.line(i);
  JournalLine l;
  l.stavka = d.value(nalog::kStavka).toLongLong();
  l.datum = value::dateFromDb(d.value(nalog::kDatum));
  l.konto = d.value(nalog::kKonto).toString();
  l.partner = d.value(nalog::kPartner).toLongLong();
  l.patnik = d.value(nalog::kPatnik).toLongLong();
  l.dokument = d.value(nalog::kDokument).toString();
  l.opis = d.value(nalog::kOpis).toString();
  l.datIzd = value::dateFromDb(d.value(nalog::kDatIzd));
  l.datDos = value::dateFromDb(d.value(nalog::kDatDos));
  l.dolzi = d.money(nalog::kDolzi);
  l.pobaruva = d.money(nalog::kPobaruva);
  l.deviza = d.value(nalog::kDeviza).toString();
  l.devDolzi = d.money(nalog::kDevDolzi);
  l.devPobaruva = d.money(nalog::kDevPobaruva);
  return l;
}

void FrmNalog::totalsFromTable(int start) {
  // The model keeps its highest line number and totals, worked out in one pass.
  const qint64 stavka = std::max<qint64>(start, doc_.proposedLineNumber() - 1);
  vkDolzi_ = doc_.total("dolzi");
  vkPobaruva_ = doc_.total("pobaruva");
  txtStavka_->setText(QString::number(stavka + 1));
  showTotals(BalanceMoment::FromTable);
}

// ------------------------------------------------------------------ procedures

void FrmNalog::OtvoriNalog() {
  bindGrid();
  ResetButtons();
  const QString today = value::date(firma().RabotenDatum);
  txtDatumNalog_->setText(today);
  txtDatum_->setText(today);
  txtDospeva_->setText(today);
  txtDeviza_->setText(nalog::kDenar);
  ZabraniStavki();
  txtVidNalog_->setFocus(Qt::OtherFocusReason);
}

void FrmNalog::PopulateForm(const JournalLine& l) {
  setBoxValue(txtVidNalog_, vid());
  txtStavka_->setText(QString::number(l.stavka));
  txtDatumNalog_->setText(value::date(l.datum));
  txtKonto_->setText(l.konto);
  txtPartner_->setText(QString::number(l.partner));
  txtPatnik_->setText(QString::number(l.patnik));
  setBoxValue(txtDokument_, l.dokument);
  setBoxValue(txtOpis_, l.opis);
  txtDatum_->setText(value::date(l.datIzd));
  txtDospeva_->setText(value::date(l.datDos));
  txtDolzi_->setText(value::exact(l.dolzi, 2));
  txtPobaruva_->setText(value::exact(l.pobaruva, 2));
  txtDeviza_->setText(l.deviza);
  if (!l.dolzi.isZero()) txtDevIznos_->setText(value::exact(l.devDolzi, 2));
  if (!l.pobaruva.isZero()) txtDevIznos_->setText(value::exact(l.devPobaruva, 2));
}

void FrmNalog::ClearForm1() {
  setBoxValue(txtOpis_, QString());
  const QString today = value::date(firma().RabotenDatum);
  txtDatum_->setText(today);
  txtDospeva_->setText(today);
  txtDolzi_->setText(value::amount(Money()));
  txtPobaruva_->setText(value::amount(Money()));
  txtDeviza_->setText(nalog::kDenar);
  txtDevIznos_->setText(value::amount(Money()));
  setBoxValue(txtImeKonto_, QString());
  setBoxValue(txtImePartner_, QString());
  cyr::setCaption(lblDelEdinica_, QString());
}

void FrmNalog::ZabraniStavki() { states_.apply(kClosed); }
void FrmNalog::DozvoliStavki() { states_.apply(kOpen); }
void FrmNalog::ResetButtons() { states_.apply(kBrowse); }
void FrmNalog::DataBeingEntered() { states_.apply(kEntry); }

// ------------------------------------------------------------------ header

void FrmNalog::kindEntered() {
  states_.setEnabled("txtStavka", false);
  ZabraniStavki();
}

void FrmNalog::numberEntered() {
  ispravno_ = true;
  setBoxValue(txtImeNalog_, QString());
  const QString kind = vid();
  if (!kind.isEmpty()) setBoxValue(txtVidNalog_, kind.toUpper());
  Result err;
  if (std::optional<QString> name = kindName(bazaFirma(), vid(), &err)) {
    setBoxValue(txtImeNalog_, *name);
  } else {
    if (!err.isOk()) reportResult(err);
    // A kind the list lacks (as stored now) is said, not only asked for.
    else if (!vid().trimmed().isEmpty())
      msgBox(QString::fromLatin1(codelists::kJournalKinds.missing).arg(value::withoutTrailingBlanks(vid())),
             MsgIcon::Information);
    requestPick(Caller::Nalog, 1, "frmVidNalog1", this);
    ispravno_ = false;
  }
  ResultOf<qint64> next = numbering::proposeJournalNumber(bazaFirma(), vid());
  if (reportResult(next)) txtBrojNalog_->setText(QString::number(next.value));
  txtBrojNalog_->selectAll();
}

void FrmNalog::numberLeft() {
  if (txtBrojNalog_->text().trimmed().isEmpty()) txtBrojNalog_->setText("0");
  rezim_ = 1;
  vkDolzi_ = vkPobaruva_ = Money();
  txtStavka_->setText("0");
  for (QLineEdit* b : {txtVkDolzi_, txtVkPobaruva_, txtSaldo_}) showDisplayText(b, value::amount(Money()));
  if (!ispravno_) return;
  bindGrid(true);
  if (!hasLines()) {
    states_.setEnabled("txtDatumNalog", true);
    DozvoliStavki();
    focus::moveFocus(txtDatumNalog_);
    return;
  }
  const QDate datum = lineAt(0).datum;
  txtDatumNalog_->setText(value::date(datum));
  // The move to the account below starts a line's entry there (see
  // accountEntered()): its buttons are set at once to what that entry
  // leaves them, not enabled by the opening and disabled again by the entry.
  const bool locked = periodLocked(datum);
  if (!locked) dx::activateWindow(this);
  if (!locked && entryFollowsAccount()) states_.apply({kOpen, kEntry});
  else DozvoliStavki();
  if (locked) {
    msgBox(access::kMsgPeriodLocked, MsgIcon::Information);
    txtDatumNalog_->clear();
    ZabraniStavki();
    ispravno_ = false;
    focus::moveFocus(txtVidNalog_);
  }
  totalsFromTable(0);
  if (ispravno_) {
    focus::moveFocus(txtKonto_);
  }
}

void FrmNalog::journalDateEntered() {
  if (broj() == 0) {
    msgBox(kMsgNoNumber, MsgIcon::Question, kTitleNoNumber);
    states_.setEnabled("txtBrojNalog", true);
    focus::moveFocus(txtBrojNalog_);
  }
  const QString kind = vid();
  if (kind == " " || kind.isEmpty()) {
    msgBox(kMsgNoKind, MsgIcon::Question, kTitleNoKind);
    states_.setEnabled("txtVidNalog", true);
    focus::moveFocus(txtVidNalog_);
  }
  txtDatumNalog_->selectAll();
}

void FrmNalog::journalDateLeft() {
  if (!ispravno_) {
    txtDatumNalog_->setText(value::date(firma().RabotenDatum));
    focus::moveFocus(txtVidNalog_);
    return;
  }
  const QDate d = takeTypedDate(txtDatumNalog_);
  if (!d.isValid()) {
    msgBox(QString(kMsgBadDate) + txtDatumNalog_->text(), MsgIcon::Question);
    focus::keepFocus(txtDatumNalog_);
    return;
  }
  if (access::ProveriZabrana(d)) {
    msgBox(access::kMsgPeriodLocked, MsgIcon::Information);
    ZabraniStavki();
    focus::moveFocus(txtVidNalog_);
  }
}

// ------------------------------------------------------------------ line boxes

bool FrmNalog::entryFollowsAccount() const {
  // A window that is not active enters the account only once it is.
  return rezim_ == 1 && firma().caller(Caller::Kartica) < 7 && isActiveWindow();
}

void FrmNalog::accountEntered() {
  states_.setEnabled("txtPartner", true);
  std::uint8_t& kartica = firma().caller(Caller::Kartica);
  if (kartica < 7 && rezim_ == 1) {
    ClearForm1();
    for (const char* c : {"txtDatumNalog", "txtBrojNalog", "txtVidNalog"}) states_.setEnabled(c, false);
    showCurrency(false);
    txtDospeva_->setText(txtDatumNalog_->text());
    txtDatum_->setText(txtDatumNalog_->text());
    if (txtStavka_->text().trimmed() == "0" || txtStavka_->text().trimmed().isEmpty()) txtStavka_->setText("1");
    DataBeingEntered();
  }
  if (hasLines() && kartica < 7 && rezim_ == 2) ResetButtons();
  if (kartica == 8) focus::moveFocus(txtPartner_);
  if (kartica == 9) focus::moveFocus(txtDokument_);
  if (kartica == 12) focus::moveFocus(txtDatum_);
  kartica = 0;
}

void FrmNalog::partnerEntered() {
  poPartner_ = false;
  shutPartner_ = false;
  if (rezim_ == 1) txtPartner_->setText("1");
  Result err;
  account_ = account(bazaFirma(), txtKonto_->text(), &err);
  if (!err.isOk()) {
    reportResult(err);
    return;
  }
  if (!account_) {
    requestPick(Caller::Nalog, 1, "frmKplan1", this);
    return;
  }
  setBoxValue(txtImeKonto_, account_->opis);
  if (!account_->knizi) {
    msgBox(kMsgAccountNotPosting, MsgIcon::Information);
    focus::moveFocus(txtDokument_);
  }
  if (account_->devizno) showCurrency(true);
  if (account_->partner) {
    poPartner_ = true;
    for (const char* c : {"cmdPart1", "cmdPartner", "txtPartner"}) states_.setEnabled(c, true);
  } else {
    txtPartner_->setText("1");
    setBoxValue(txtImePartner_, kNoPartnerName);
    // The box is shut once the focus has left it: shutting the focused box
    // would let the focus slip on without its handlers.
    shutPartner_ = true;
    for (const char* c : {"cmdPart1", "cmdPartner"}) states_.setEnabled(c, false);
    focus::moveFocus(txtDokument_);
  }
  if (poPartner_ && txtPartner_->text().trimmed() == "1") {
    txtPartner_->setText("0");
    focus::moveFocus(txtPartner_);
  }
  txtPartner_->selectAll();
}

void FrmNalog::partnerLeft() {
  if (txtPartner_->text().trimmed().isEmpty()) txtPartner_->setText("0");
  if (shutPartner_) states_.setEnabled("txtPartner", false);
  shutPartner_ = false;
}

void FrmNalog::documentEntered() {
  if (txtPartner_->text().trimmed() == "1" && poPartner_) {
    txtPartner_->setText("0");
    states_.setEnabled("txtPartner", true);
    focus::moveFocus(txtPartner_);
    return;
  }
  if (txtKonto_->text().isEmpty()) {
    focus::moveFocus(txtKonto_);
    return;
  }
  const qint64 key = value::readWhole(txtPartner_->text().trimmed()).value_or(-1);
  Result err;
  std::optional<Partner> p = partner(bazaFirma(), key, &err);
  if (!err.isOk()) {
    reportResult(err);
  } else if (!p) {
    requestPick(Caller::Nalog, 11, "frmDelPar1", this);
  } else {
    // An account without partners keeps "bez deloven partner" for partner 1.
    if (poPartner_ || key != nalog::kNoPartner) setBoxValue(txtImePartner_, p->ime);
    setBoxValue(txtOpis_, key > 1 ? p->ime.left(50) : boxValue(txtImeKonto_).left(50));
  }
  txtDokument_->selectAll();
}

void FrmNalog::documentDateEntered() {
  ispravno_ = true;
  if (txtKonto_->text().isEmpty()) {
    msgBox(kMsgNoAccount, MsgIcon::Question, kTitleNoAccount);
    ispravno_ = false;
    focus::moveFocus(txtKonto_);
  }
  const qint64 p = value::readWhole(txtPartner_->text().trimmed()).value_or(0);
  if (txtPartner_->text().trimmed() == "0") {
    ispravno_ = false;
    msgBox(kMsgNoPartner, MsgIcon::Question, kTitleNoPartner);
    focus::moveFocus(txtPartner_);
  }
  if (p < 1 && poPartner_) {
    ispravno_ = false;
    focus::moveFocus(txtPartner_);
  }
  if (txtKonto_->text() == kAccount1200 && ispravno_) {
    if (std::optional<qint64> unit = unitOfDocument(bazaFirma(), kDocumentKind, p, boxValue(txtDokument_)))
      txtPatnik_->setText(QString::number(*unit));
  }
  if (account_ && !account_->knizi) {
    msgBox(kMsgAccountNotPosting, MsgIcon::Information);
    focus::moveFocus(txtKonto_);
  }
  txtDatum_->selectAll();
}

void FrmNalog::documentDateLeft() {
  const QDate d = takeTypedDate(txtDatum_);
  if (!d.isValid()) {
    msgBox(QString(kMsgBadDocumentDate) + txtDatum_->text(), MsgIcon::Question);
    focus::keepFocus(txtDatum_);
    return;
  }
  if (access::ProveriZabrana(d)) {
    msgBox(access::kMsgPeriodLocked, MsgIcon::Information);
    focus::keepFocus(txtDatum_);
  }
}

void FrmNalog::dueDateLeft() {
  if (!takeTypedDate(txtDospeva_).isValid()) {
    msgBox(QString(kMsgBadDueDate) + txtDospeva_->text(), MsgIcon::Question);
    focus::keepFocus(txtDospeva_);
  }
}

void FrmNalog::unitEntered() {
  // Under the profile that keeps a unit per partner, a new line still at
  // unit 0 takes the partner's unit; every other profile leaves the unit
  // as the line left it.
  const qint64 key = value::readWhole(txtPartner_->text().trimmed()).value_or(0);
  if (rezim_ == 1 && key > 1 && value::readWhole(txtPatnik_->text().trimmed()) == 0 &&
      isProfile(firma().ProfilFirma, kProfilJovtRek)) {
    Result err;
    const std::optional<Partner> p = partner(bazaFirma(), key, &err);
    if (!err.isOk()) reportResult(err);
    else if (p) txtPatnik_->setText(QString::number(p->patnik));
  }
  txtPatnik_->selectAll();
}

void FrmNalog::unitLeft() {
  if (txtPatnik_->text().trimmed().isEmpty()) txtPatnik_->setText("0");
}

void FrmNalog::descriptionEntered() {
  if (!value::readDate(txtDatum_->text()).isValid()) {
    msgBox(QString(kMsgBadDocDate2) + txtDatum_->text(), MsgIcon::Question);
    focus::moveFocus(txtDatum_);
    return;
  }
  if (!value::readDate(txtDospeva_->text()).isValid()) {
    msgBox(QString(kMsgBadDueDate) + txtDospeva_->text(), MsgIcon::Question);
    focus::moveFocus(txtDospeva_);
    return;
  }
  const std::optional<qint64> unit = value::readWhole(txtPatnik_->text().trimmed());
  Result err;
  std::optional<QString> name = unit ? unitName(bazaFirma(), *unit, &err) : std::nullopt;
  if (!err.isOk()) {
    reportResult(err);
  } else if (!name) {
    requestPick(Caller::Nalog, 11, "frmPatnik1", this);
  } else {
    cyr::setCaption(lblDelEdinica_, *name);
  }
  txtOpis_->selectAll();
}

// ------------------------------------------------------------------ amounts

bool FrmNalog::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (enter && o == txtDolzi_) {
      debitEnter();
      return true;
    }
    if (enter && o == txtPobaruva_) {
      skipCreditLeave_ = true;
      creditEnterOrLeft();
      skipCreditLeave_ = false;
      return true;
    }
    if (enter && o == txtDevIznos_) {
      focusLineButton();
      return true;
    }
    if (enter && o == txtStavka_) {
      NajdiStavka();
      return true;
    }
    if (o == txtDokument_ && k->key() == Qt::Key_F1) {
      setBoxValue(txtDokument_, boxValue(txtDok1_));
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

void FrmNalog::debitEnter() {
  if (txtDolzi_->text().trimmed().isEmpty()) txtDolzi_->setText("0");
  const std::optional<Money> d = amount(txtDolzi_);
  if (!d) {
    beep();
    return;
  }
  if (!d->isZero()) {
    if (account_ && account_->devizno) {
      txtDeviza_->setText("EUR");
      focus::moveFocus(txtDeviza_);
    } else {
      focusLineButton();
    }
    return;
  }
  focus::moveFocus(txtPobaruva_);
}

void FrmNalog::debitLeft() {
  if (txtDolzi_->text().trimmed().isEmpty()) txtDolzi_->setText("0");
  const std::optional<Money> d = amount(txtDolzi_);
  if (!d || d->isZero()) return;
  if (account_ && account_->devizno) {
    txtDeviza_->setText("EUR");
    focus::moveFocus(txtDeviza_);
  } else {
    focusLineButton();
  }
}

void FrmNalog::creditEnterOrLeft() {
  if (txtPobaruva_->text().trimmed().isEmpty()) txtPobaruva_->setText("0");
  const Money d = amount(txtDolzi_).value_or(Money());
  const std::optional<Money> c = amount(txtPobaruva_);
  if (!c) {
    beep();
    focus::keepFocus(txtPobaruva_);
    return;
  }
  if (d.isZero() && c->isZero()) {
    msgBox(kMsgNoDenarAmount, MsgIcon::Question);
    focus::moveFocus(txtDolzi_);
    return;
  }
  if (account_ && account_->devizno) {
    txtDeviza_->setText("EUR");
    focus::moveFocus(txtDeviza_);
  } else {
    focusLineButton();
  }
}

void FrmNalog::currencyAmountEntered() {
  if (!txtDeviza_->text().isEmpty()) {
    Result err;
    if (!currencyExists(bazaFirma(), txtDeviza_->text(), &err)) {
      if (!err.isOk())
        reportResult(err);
      else
        requestPick(Caller::Nalog, 1, "frmDeviza1", this);
    }
  }
  firma().caller(Caller::Kartica) = 0;
  txtDevIznos_->setText(value::amount(Money()));
  txtDevIznos_->selectAll();
}

void FrmNalog::lineNumberEntered() {
  if (level() == 4 && rezim_ != 1) {
    states_.setEnabled("txtStavka", true);
    txtStavka_->selectAll();
  } else {
    txtStavka_->deselect();
  }
}

void FrmNalog::NajdiStavka() {
  if (!hasLines()) return;
  const std::optional<qint64> n = value::readWhole(txtStavka_->text().trimmed());
  if (!n) return;
  const int i = doc_.findLine(*n);
  if (i < 0) {
    msgBox(QString(kMsgLineMissing1) + QString::number(*n) + kMsgLineMissing2, MsgIcon::Information);
    return;
  }
  chosen_ = lineAt(i);
  PopulateForm(*chosen_);
  states_.setEnabled("cmdBrisi", true);
  states_.setEnabled("cmdSnimi", true);
}

void FrmNalog::pickGridRow(int row) {
  rezim_ = 2;
  states_.setEnabled("txtStavka", true);
  if (row < 0 || row >= doc_.lineCount()) return;
  chosen_ = lineAt(row);
  const JournalLine& l = *chosen_;
  PopulateForm(l);
  if (std::optional<Account> a = account(bazaFirma(), l.konto)) {
    account_ = a;
    setBoxValue(txtImeKonto_, a->opis);
    if (!a->knizi) {
      msgBox(kMsgAccountNotPosting, MsgIcon::Information);
      focus::moveFocus(txtKonto_);
    }
    if (a->devizno) showCurrency(true);
  }
  setBoxValue(txtImePartner_, names_.partners.value(l.partner, QString(kMissingName)));
  cyr::setCaption(lblDelEdinica_, names_.units.value(l.patnik, QString(kMissingName)));
  states_.setEnabled("cmdSnimi", true);
  states_.setEnabled("cmdBrisi", true);
  states_.setEnabled("cmdZapisi", false);
  focus::moveFocus(txtKonto_);
}

// ------------------------------------------------------------------ buttons

bool FrmNalog::ZapisiNalog() {
  if (vid().isEmpty()) {
    bindGrid();
    return false;
  }
  if (!readFrom_.isCurrent()) {
    msgBox(kMsgOtherSession, MsgIcon::Critical);
    return false;
  }
  fillMissingDescription();
  JournalLine l = lineFromBoxes();
  Result r;
  const auto write = [&] {
    if (rezim_ == 2 && chosen_) {
      // A change rewrites the chosen line under its own number (the number
      // box may show the next free number by now).
      l.stavka = chosen_->stavka;
      r = changeLine(bazaFirma(), Access::session(), vid(), broj(), *chosen_, l, doc::asReadOf(doc_));
    } else {
      ResultOf<JournalLine> added = addLine(bazaFirma(), Access::session(), vid(), broj(), l, doc::asReadOf(doc_));
      if (added) txtStavka_->setText(QString::number(added.value.stavka));
      r = added;
    }
    return r;
  };
  writeFailed_ = false;
  const bool ok = changes_->write(write, [this] { bindGrid(false, true); });
  // A write that failed (the server out of reach) keeps the grid, the
  // totals and the typed line as they were, for the next save.
  if (!ok && r.isDbError()) {
    writeFailed_ = true;
    return false;
  }
  const qint64 stavka = l.stavka;
  if (!ok) bindGrid(false, true);
  if (r.refusedBecause(doc::DocRefusal::DocumentChanged)) showJournalAsStored();
  shownStanding_ = rezim_ == 2 && showStandingLine(r, stavka);
  return ok;
}

void FrmNalog::fillMissingDescription() {
  if (!boxValue(txtOpis_).isEmpty() || txtKonto_->text().isEmpty()) return;
  // A look-up that fails again leaves it empty: the save tells the failure.
  if (boxValue(txtImeKonto_).isEmpty()) {
    Result err;
    if (std::optional<Account> a = account(bazaFirma(), txtKonto_->text(), &err)) {
      account_ = a;
      setBoxValue(txtImeKonto_, a->opis);
    }
  }
  const qint64 key = value::readWhole(txtPartner_->text().trimmed()).value_or(-1);
  if (key > 1) {
    Result err;
    if (std::optional<Partner> p = partner(bazaFirma(), key, &err)) {
      setBoxValue(txtImePartner_, p->ime);
      setBoxValue(txtOpis_, p->ime.left(50));
    }
    return;
  }
  setBoxValue(txtOpis_, boxValue(txtImeKonto_).left(50));
}

bool FrmNalog::showStandingLine(const Result& r, qint64 stavka) {
  if (!r.refusedBecause(JournalRefusal::ChangedElsewhere) && !r.refusedBecause(doc::DocRefusal::DocumentChanged))
    return false;
  // The line changed or deleted: the line as it stands, chosen again.  The
  // journal deleted or moved: no line chosen, the journal as it stands
  // taking the next line.
  const int i = stavka > 0 && r.refusedBecause(JournalRefusal::ChangedElsewhere) ? doc_.findLine(stavka) : -1;
  if (i >= 0) {
    rezim_ = 2;
    chosen_ = lineAt(i);
    PopulateForm(*chosen_);
    if (std::optional<Account> a = account(bazaFirma(), chosen_->konto)) setBoxValue(txtImeKonto_, a->opis);
    setBoxValue(txtImePartner_, names_.partners.value(chosen_->partner, QString(kMissingName)));
    cyr::setCaption(lblDelEdinica_, names_.units.value(chosen_->patnik, QString(kMissingName)));
    states_.setEnabled("cmdSnimi", true);
    states_.setEnabled("cmdBrisi", true);
    states_.setEnabled("cmdZapisi", false);
    return true;
  }
  // Gone: no line in the boxes, the next number proposed.
  showNoLine();
  return true;
}

void FrmNalog::showNoLine() {
  rezim_ = 1;
  chosen_.reset();
  ClearForm1();
  txtKonto_->clear();
  txtPartner_->setText("0");
  txtPatnik_->setText("0");
  setBoxValue(txtDokument_, QString());
  totalsFromTable(0);
  states_.setEnabled("cmdSnimi", false);
  states_.setEnabled("cmdBrisi", false);
}

void FrmNalog::showJournalAsStored() {
  // The journal as another station left it: its date (the next line takes
  // it), or none when it was deleted.
  chosen_.reset();
  if (hasLines()) txtDatumNalog_->setText(value::date(lineAt(0).datum));
}

void FrmNalog::showChanged() {
  // What the window shows now comes from this connection; the record of the
  // journal as read, which each write tests, is the model's own.
  readFrom_ = ReadStamp(bazaFirma());
  // A chosen line stays chosen as it was read: a change or delete of it
  // after another station changed it is refused by the writer.
  if (journalOpen() && hasLines()) txtDatumNalog_->setText(value::date(lineAt(0).datum));
  if (journalOpen() && rezim_ == 1) {
    totalsFromTable(0);
    return;
  }
  vkDolzi_ = doc_.total("dolzi");
  vkPobaruva_ = doc_.total("pobaruva");
  showTotals(BalanceMoment::FromTable);
}

void FrmNalog::saveClicked() {
  if (level() < kLevelAdd) {
    msgBox(kMsgNoRightWrite, MsgIcon::Information);
    return;
  }
  const Money d = amount(txtDolzi_).value_or(Money());
  const Money c = amount(txtPobaruva_).value_or(Money());
  bool saved = false;
  if (d.isZero() && c.isZero()) {
    msgBox(kMsgNoAmount, MsgIcon::Information);
    txtStavka_->setText(QString::number(value::readWhole(txtStavka_->text()).value_or(0) - 1));
  } else if ((vkDolzi_ + d).isOverflow() || (vkPobaruva_ + c).isOverflow()) {
    // The journal's totals would leave the range of money.
    msgBox(doc::amountOverflowText(), MsgIcon::Critical);
  } else {
    saved = ZapisiNalog();
    // Said once; the grid, the totals and the typed line stay for the next
    // save.
    if (writeFailed_) return;
  }
  if (saved) {
    vkDolzi_ += d;
    vkPobaruva_ += c;
    showTotals(BalanceMoment::AfterSave);
  } else if (!(d.isZero() && c.isZero())) {
    // A failed save: the totals and the next number as the table has them.
    totalsFromTable(0);
    txtStavka_->setText(QString::number(value::readWhole(txtStavka_->text()).value_or(1) - 1));
  }
  txtKonto_->clear();
  txtDolzi_->setText(value::amount(Money()));
  txtPobaruva_->setText(value::amount(Money()));
  txtPartner_->setText("0");
  firma().caller(Caller::Kartica) = 0;
  firma().caller(Caller::Nalog) = 0;
  setBoxValue(txtDok1_, boxValue(txtDokument_));
  setBoxValue(txtDokument_, QString());
  txtPatnik_->setText("0");
  txtStavka_->setText(QString::number(value::readWhole(txtStavka_->text()).value_or(0) + 1));
  focus::moveFocus(txtKonto_);
}

void FrmNalog::changeClicked() {
  ispravno_ = true;
  if (refusedChange()) return;
  // Only a chosen line is rewritten: without one nothing is written (a
  // change never adds the boxes as a new line).
  shownStanding_ = false;
  writeFailed_ = false;
  if (rezim_ == 2 && chosen_) ZapisiNalog();
  if (shownStanding_ || writeFailed_) {
    dx::activateWindow(this);
    return;
  }
  // The line is written: the boxes show no line, the next one proposed.
  ResetButtons();
  showNoLine();
  dx::activateWindow(this);
}

void FrmNalog::deleteClicked() {
  ispravno_ = true;
  if (refusedChange()) return;
  shownStanding_ = false;
  BrisiRecord();
  if (!shownStanding_) {
    totalsFromTable(1);
    if (!hasLines()) txtStavka_->setText("2");
  }
  dx::activateWindow(this);
}

void FrmNalog::BrisiRecord() {
  // Nothing is deleted that the user has not chosen.
  if (!chosen_) return;
  // A delete that cannot happen (a line of a locked month, no right) is
  // refused before the question; a read that fails here is left to the
  // delete, which tells it.
  if (Result refused = deleteLineRefused(bazaFirma(), Access::session(), *chosen_); !refused && !refused.isDbError()) {
    reportResult(refused);
    return;
  }
  if (!askYesNo(kMsgAskDeleteLine)) {
    // The chosen line stays chosen: a change still rewrites it.
    const std::optional<JournalLine> keep = chosen_;
    bindGrid();
    chosen_ = keep;
    return;
  }
  rezim_ = 1;
  if (!readFrom_.isCurrent()) {
    msgBox(kMsgOtherSession, MsgIcon::Critical);
    return;
  }
  const qint64 stavka = chosen_->stavka;
  Result r;
  writeFailed_ = false;
  const bool ok = changes_->write(
      [&] { return r = deleteLine(bazaFirma(), Access::session(), vid(), broj(), *chosen_, doc::asReadOf(doc_)); },
      [this] { bindGrid(false, true); });
  if (!ok && r.isDbError()) {
    // The line stays chosen, the journal as shown.
    rezim_ = 2;
    writeFailed_ = true;
    shownStanding_ = true;
    return;
  }
  if (!ok) bindGrid(false, true);
  if (r.refusedBecause(doc::DocRefusal::DocumentChanged)) showJournalAsStored();
  shownStanding_ = showStandingLine(r, stavka);
  if (!ok) return;
  msgBox(kMsgLineDeleted, MsgIcon::Information);
  if (!hasLines()) {
    for (const char* c : {"txtVidNalog", "txtBrojNalog", "txtDatumNalog"}) states_.setEnabled(c, true);
    focus::moveFocus(txtVidNalog_);
  }
  ClearForm1();
  if (hasLines()) focus::moveFocus(grid_);
}

void FrmNalog::printClicked() {
  report::Launch l = report::Launch::forSession(kTemplateNalPrikaz);
  const QString company = report::companyData();
  l.dataFiles = {company, company, company, report::parameterData()};
  l.naslov = report::Params{{"Datum1", value::readDate(txtDatumNalog_->text())},
                            {"Tekst1", vid()},
                            {"Broj1", broj()},
                            {"Broj4", 0}};
  l.sortFields[0] = "+{Dnalog.nalStavka}";
  l.formula = "{Dnalog.nalVid} = {Naslov.Tekst1} and {Dnalog.nalBroj} = {Naslov.Broj1}";
  report::showReport(l, this);
}

void FrmNalog::exitClicked() {
  if (states_.exitCaption() != kCaptionIzleziDoc) {
    ResetButtons();
    rezim_ = 1;
    chosen_.reset();
    for (const char* c : {"txtVidNalog", "txtBrojNalog", "txtDatumNalog"}) states_.setEnabled(c, true);
    focus::moveFocus(txtVidNalog_);
    return;
  }
  firma().caller(Caller::Nalog) = 0;
  firma().caller(Caller::Kartica) = 0;
  closeWindow(this);
}

void FrmNalog::closeEvent(QCloseEvent* e) { QWidget::closeEvent(e); }

}  // namespace dx::finance
