#include "materials/ui/move_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

#include "common/core/captions.h"
#include "common/core/clock.h"
#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/doc/document.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/ui/box_width.h"
#include "common/ui/date_check.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/window_states_ui.h"
#include "common/ui/windows.h"
#include "materials/core/doc_texts.h"
#include "materials/core/journal_number.h"
#include "materials/core/posting_note.h"
#include "materials/core/receipt.h"
#include "materials/core/stock_price.h"
#include "materials/core/transfer_journal.h"
#include "materials/ui/form_kit.h"

namespace dx::materials {

namespace {

// The header and the lines, each closed or open.
enum MoveState { kHeaderOpen, kHeaderClosed, kLinesOpen, kLinesClosed };

constexpr int kTakeOverLimit = 200;
constexpr const char* kMsgBadStore = "Pogresen magacin: ";

using namespace table;

// The header: a row per store, then the number, basis, date and line number.
std::vector<Control> headControls(const MoveWindowDef& d) {
  std::vector<Control> c;
  for (size_t i = 0; i < d.stores.size(); ++i) {
    const MoveStore& s = d.stores[i];
    const int r = int(i);
    c.push_back({Label, s.label, s.caption, r, 0});
    c.push_back({Box, s.code, "", r, 1});
    if (i == 0) c.push_back({Button, "cmdMagac", "...", r, 2});
    c.push_back({NameBox, s.name, "", r, 3, 1, 3, d.storeNamesReadOnly ? ReadOnly : controls::None});
    if (s.addButton) c.push_back({Button, "cmdDelobj", "+", r, 6});
  }
  const int r = int(d.stores.size());
  const NumberLabels& l = d.numberLabels;
  c.insert(c.end(), {{Label, l.number, l.caption, r, 0},
                     {Box, "txtBrojDok", "", r, 1},
                     {Label, l.basis, "vrz baza na:", r, 2},
                     {Box, "txtOrgDokum", "", r, 3},
                     {Label, l.date, "datum", r, 4},
                     {Box, "txtDatum", "", r, 5}});
  int col = 6;
  if (d.vidNalog) c.push_back({Box, "txtVidNalog", "", r, col++, 1, 1, Hidden});
  if (l.stavka) c.push_back({Label, l.stavka, "stavka", r, col++});
  c.push_back({Box, "txtStavka", "", r, col, 1, 1, ReadOnly});
  return c;
}

std::vector<Control> buttonControls(const MoveButtons& b) {
  std::vector<Control> c{{Button, "cmdZapisi", "zapi{i ja stavkata", 0, 0, 1, 1, Disabled},
                         {Button, "cmdBrisi", "izbri{i", 0, 1, 1, 1, Disabled},
                         {Button, "cmdSnimi", "promeni", 0, 2, 1, 1, Disabled},
                         {Button, "cmdPregled", "pregled ", 0, 3},
                         {Button, b.firstPrint, b.firstCaption, 0, 4, 1, 1, Disabled},
                         {Button, b.secondPrint, b.secondCaption, 0, 5, 1, 1, Disabled}};
  if (b.posting)
    c.push_back({Button, "cmdKontiraj", "avtomat. kontirawe", 0, 6, 1, 1, b.postingOpen ? controls::None : Disabled});
  c.insert(c.end(), {{Button, "cmdIzlez", kCaptionIzleziDoc, 0, b.posting ? 7 : 6},
                     {Label, b.totalLabel, "vkupno", 1, b.totalCol},
                     {Box, "txtVkupno", "", 1, b.totalCol + 1, 1, 2, ReadOnly}});
  return c;
}

QStringList namesOf(std::span<const char* const> names) {
  QStringList l;
  for (const char* n : names) l << n;
  return l;
}

// The lines of one store's document as stored, every column: what a
// notice of their change compares.
doc::DocumentDef shownLinesDef() {
  doc::DocumentDef def;
  def.table = "dMater";
  def.keyColumns = {"matMagacin", "matVidDok", "matBrojDok"};
  def.lineColumn = "matStavka";
  for (const QString& c : materColumns())
    if (!def.keyColumns.contains(c, Qt::CaseInsensitive) && c.compare(def.lineColumn, Qt::CaseInsensitive) != 0)
      def.lineColumns << c;
  def.order = doc::LineOrder::NewestFirst;
  return def;
}

}  // namespace

QString completedMaskedDate(const QString& typed, int mode) {
  // What a masked box holds: the typed characters over "__-__-____".
  QString masked = "__-__-____";
  for (int i = 0; i < typed.size() && i < masked.size(); ++i) masked[i] = typed[i];
  return dopolniDatum(masked, mode, firma().RabotenDatum, firma().AktivnaGodina, QDate::currentDate(),
                      firma().DatumPodrazbiran);
}

MoveWindow::MoveWindow(QWidget* parent)
    : QWidget(parent), watched_(std::make_unique<doc::Document>(shownLinesDef())) {
  setAttribute(Qt::WA_DeleteOnClose);
  layout_ = new QGridLayout(this);
}

MoveWindow::~MoveWindow() {
  delete notice_;
  firma().caller(Caller::Proizvodstvo) = 0;
}

void MoveWindow::build(const MoveWindowDef& d) {
  def_ = &d;
  setObjectName(d.name);
  setWindowTitle(d.title);
  controls::Controls made;
  auto* head = new QGridLayout;
  controls::place(this, head, headControls(d), 0, made);
  layout_->addLayout(head, 0, 0, d.headRows, d.headCols);
  int row = d.headRows;
  auto* line = new QGridLayout;
  controls::place(this, line, d.line, 0, made);
  controls::place(this, line, d.lineMore, 0, made);
  layout_->addLayout(line, row++, 0, 1, 9);
  for (const MoveGrid& g : d.grids) {
    QTableView* view = kit::readOnlyGrid(this, g.name, g.wholeRows);
    auto* model = new DocGridModel(this);
    model->setColumnTable(g.columns);
    view->setModel(model);
    if (!g.widthsTw.empty()) setColumnWidthsTw(view, std::vector<int>(g.widthsTw.begin(), g.widthsTw.end()));
    layout_->addWidget(view, row, 0, 1, 9);
    if (g.stretch) layout_->setRowStretch(row, g.stretch);
    ++row;
    grids_.push_back(view);
    models_.push_back(model);
  }
  auto* buttons = new QGridLayout;
  controls::place(this, buttons, buttonControls(d.buttons), 0, made);
  controls::place(this, buttons, d.buttonsMore, 0, made);
  layout_->addLayout(buttons, row, 0, 2, 9);

  // The header closed once lines are entered: the date first, so that a
  // focus that leaves a closing header box never lands in it.
  QStringList header{"txtDatum"};
  for (const MoveStore& s : d.stores) header << s.code;
  header << "txtBrojDok" << "txtOrgDokum" << "cmdMagac";
  for (const MoveStore& s : d.stores)
    if (s.addButton) header << "cmdDelobj";
  states_.define(kHeaderOpen, {.enable = header, .layer = 0});
  states_.define(kHeaderClosed, {.disable = header, .layer = 0});
  states_.define(kLinesOpen, {.enable = namesOf(d.lineBoxes), .layer = 1});
  states_.define(kLinesClosed, {.disable = namesOf(d.lineBoxes) + QStringList{"cmdZapisi"}, .layer = 1});
  states_.setExitCaption(kCaptionIzleziDoc);
  bindStates(this, states_);
  wire();

  startStores();
  box("txtBrojDok")->setText(" ");
  box("txtStavka")->setText("1");
  box("txtVkupno")->setText(value::amount(Money()));
  for (const BoxText& t : d.startTexts)
    box(t.box)->setText(t.zero == value::Format::Text
                            ? QString(t.text)
                            : value::codec(schema::ColType::Money).show(QVariant::fromValue(Money()), t.zero));
  box("txtDatum")->setText(value::date(startDate()));
  headerEnabled(true);
  linesEnabled(false);
  showGrids();
  applyState();
  kit::holdsDocColumns(this);
  for (const MoveStore& s : d.stores) {
    holdsColumn(box(s.code), "dMater", "matMagacin");
    holdsColumn(box(s.name), "dDelObj", "delIme");
  }
  holdsColumn(box("txtNabavna"), "dMater", "matFaktCena", value::Format::Price);
  if (d.bill) holdsColumn(box("txtNormativ"), "dNormativi", "norVarijanta");
  for (const HeldColumn& h : d.held) holdsColumn(box(h.box), h.table, h.column, h.format);
  holdOwnColumns();
  notice_ = new doc::ChangeNotice(this, watched(), [this] { showChanged(); });
  if (d.centered)
    placeCentered(this, d.widthTw, d.heightTw);
  else
    placeTopLeft(this, d.widthTw, d.heightTw);
}

void MoveWindow::wire() {
  const MoveWindowDef& d = *def_;
  // The keys: each store box on to the next, the last to the number, then
  // the basis, the date; the article to its quantity; then the window's own.
  KeyRule digits;
  digits.allowed = kSetDigits;
  for (size_t i = 0; i < d.stores.size(); ++i) {
    digits.successor = i + 1 < d.stores.size() ? box(d.stores[i + 1].code) : box("txtBrojDok");
    setKeyRule(box(d.stores[i].code), digits);
  }
  setKeyRule(box("txtBrojDok"), KeyRule::enterOnly(box("txtOrgDokum")));
  setKeyRule(box("txtOrgDokum"), KeyRule::enterOnly(box("txtDatum")));
  setKeyRule(box("txtArtikal"), KeyRule::enterOnly(box("txtKolicina")));
  for (const MoveKey& k : d.keys) {
    QWidget* next = k.next ? findChild<QWidget*>(k.next) : nullptr;
    KeyRule rule = KeyRule::enterOnly(next);
    if (k.kind != KeyKind::Free) {
      rule.filter = true;
      rule.allowed = k.kind == KeyKind::Digits ? kSetDigits : kSetProductionQuantityAlt;
      if (k.kind == KeyKind::Quantity) rule.conversion = DecimalConversion::CommaToPoint;
    }
    setKeyRule(box(k.box), rule);
  }

  // The focus: each store's name as the focus passes on from its box.
  for (size_t i = 0; i < d.stores.size(); ++i) {
    if (d.storeListAnswers) {
      const std::uint8_t pick = d.stores[i].pick;
      focus::onLeave(box(d.stores[i].code), [pick] { firma().caller(Caller::Proizvodstvo) = pick; });
    }
    if (d.stores[i].namedWhenPassed && i + 1 < d.stores.size())
      focus::onEnter(box(d.stores[i + 1].code), [this, i] { lookUpStore(int(i)); });
  }
  focus::onEnter(box("txtBrojDok"), [this] { enterNumber(); });
  focus::onLeave(box("txtBrojDok"), [this] { leaveNumber(); });
  if (d.basisEntry != BasisEntry::Free)
    focus::onEnter(box("txtOrgDokum"), [this] {
      if (def_->basisEntry != BasisEntry::Copies && number().trimmed().isEmpty()) {
        msgBox("Molam vnesete broj na dokument", MsgIcon::Question, "POGRESEN BROJ NA DOKUMENT !!!");
        focus::moveFocusLater(box("txtBrojDok"));
        return;
      }
      if (def_->basisEntry != BasisEntry::AsksNumber) box("txtOrgDokum")->setText(number());
    });
  focus::onLeave(box("txtOrgDokum"), [this] { takeOver(); });
  focus::onEnter(box("txtDatum"), [this] {
    // A new document's date is typed afresh.
    if (def_->newDateTypedAfresh && !state_.headerLocked()) box("txtDatum")->clear();
    if (def_->stores.back().namedWhenPassed) lookUpStore(int(def_->stores.size()) - 1);
  });
  focus::onLeave(box("txtDatum"), [this] {
    if (headerOpen()) acceptDate();
  });
  // Enter in the date box closes the header and opens the lines.
  connect(box("txtDatum"), &QLineEdit::returnPressed, this, [this] {
    if (headerOpen()) acceptDate();
  });
  focus::onEnter(box("txtArtikal"), [this] { enterArticle(); });
  focus::onEnter(box("txtKolicina"), [this] { enterQuantity(); });
  if (d.emptyQuantityIsZero)
    focus::onLeave(box("txtKolicina"), [this] {
      if (box("txtKolicina")->text().trimmed().isEmpty()) box("txtKolicina")->setText("0");
    });
  if (d.bill) {
    focus::onEnter(box("txtNormativ"), [this] { enterVariant(); });
    focus::onLeave(box("txtNormativ"), [this] { leaveVariant(); });
    connect(button("cmdNormativ"), &QPushButton::clicked, this, [this] { showBill(); });
  }
  if (d.quantityGateOnSave) focus::onEnter(button("cmdZapisi"), [this] { quantityGate(); });

  connect(button("cmdMagac"), &QPushButton::clicked, this, [this] { askStoreList(); });
  connect(button("cmdArtikal"), &QPushButton::clicked, this,
          [this] { requestPick(Caller::Proizvodstvo, def_->articlePick, "frmArtikal1", this); });
  connect(button("cmdZapisi"), &QPushButton::clicked, this, [this] { saveLine(); });
  connect(button("cmdBrisi"), &QPushButton::clicked, this, [this] { deleteLine(); });
  connect(button("cmdIzlez"), &QPushButton::clicked, this, [this] { exitButton(); });
  if (QPushButton* b = button("cmdKontiraj"))
    connect(b, &QPushButton::clicked, this, [this] {
      post();
      readWatched();
    });
  connect(button("cmdPregled"), &QPushButton::clicked, this, [this] {
    if (QWidget* w = showWindow(def_->review))
      if (auto* b = w->findChild<QLineEdit*>("txtSifMag")) focus::moveFocusLater(b);
  });
  connect(button("cmdIspratnica"), &QPushButton::clicked, this,
          [this] { report::showReport(printLaunch(NoteButton::Ispratnica), this); });
  connect(button("cmdPecati"), &QPushButton::clicked, this,
          [this] { report::showReport(printLaunch(NoteButton::Pecati), this); });
  connect(grids_.front(), &QTableView::doubleClicked, this, [this] { pickLine(); });
  if (QPushButton* b = button("cmdDelobj")) connect(b, &QPushButton::clicked, this, [] { showWindow("frmDelobj"); });
}

void MoveWindow::askStoreList() {
  if (!def_->storeListAnswers) {
    showWindow("frmDelobj1");
    return;
  }
  // The list for the store box left last.
  std::uint8_t code = def_->storeListStart;
  for (const MoveStore& s : def_->stores)
    if (firma().caller(Caller::Proizvodstvo) == s.pick) code = s.pick;
  if (code) requestPick(Caller::Proizvodstvo, code, "frmDelobj1", this);
}

// ---- what the steps share ---------------------------------------------------------

QLineEdit* MoveWindow::box(const char* n) const { return findChild<QLineEdit*>(n); }
QPushButton* MoveWindow::button(const char* n) const { return findChild<QPushButton*>(n); }
QString MoveWindow::number() const { return box("txtBrojDok")->text(); }
void MoveWindow::enable(const QString& control, bool on) { states_.setEnabled(control, on); }

QStringList MoveWindow::closedWith(QStringList controls) const {
  // The posting with them, unless it stays open whatever the document.
  if (def_->buttons.posting && !def_->buttons.postingOpen) controls << "cmdKontiraj";
  return controls;
}

QStringList MoveWindow::closedWhenPosted() const { return closedWith({"cmdBrisi", "cmdSnimi", "cmdZapisi"}); }

std::optional<int> MoveWindow::storeIn(const char* n) const {
  if (def_->storeCode == StoreCode::LeadingDigits) return int(journalNumberValue(box(n)->text()));
  const std::optional<qint64> v = value::readWhole(box(n)->text().trimmed());
  if (!v || *v < 0 || *v > 99999) return std::nullopt;
  return int(*v);
}

void MoveWindow::headerEnabled(bool on) { states_.apply(on ? kHeaderOpen : kHeaderClosed); }
void MoveWindow::linesEnabled(bool on) { states_.apply(on ? kLinesOpen : kLinesClosed); }

void MoveWindow::entryBoxesEnabled(bool on) {
  for (const char* n : def_->entryBoxes) enable(n, on);
}

void MoveWindow::lookUpStore(int i) {
  const MoveStore& st = def_->stores[i];
  const std::optional<int> s = storeIn(st.code);
  Result error;
  const auto name = s ? kit::nameOf(kit::kSqlStore, QString::number(*s), &error) : std::nullopt;
  // A read that fails is told once; no list is asked for it.
  if (kit::lookUpFailed(this, kit::RowLookup{.read = error})) return;
  if (name)
    kit::setText(box(st.name), *name);
  else
    requestPick(Caller::Proizvodstvo, st.pick, "frmDelobj1", this);
}

void MoveWindow::startStores() {
  for (const MoveStore& s : def_->stores) {
    const QString code = QString::number(s.start);
    box(s.code)->setText(code);
    kit::setText(box(s.name), kit::nameOf(kit::kSqlStore, code).value_or(QString(s.startName)));
  }
}

void MoveWindow::clearLine() {
  for (const char* n : def_->cleared) kit::setText(box(n), QString());
  for (const char* n : def_->zeroed) box(n)->setText("0");
  for (const char* n : def_->blanked) findChild<QLabel*>(n)->setText(" ");
  stockLeft_.reset();
  lineCleared();
}

QString MoveWindow::lineText(const char* n) const { return kit::text(box(n)); }
qint64 MoveWindow::lineWhole(const char* n) const {
  return value::readWhole(box(n)->text().trimmed()).value_or(0);
}
double MoveWindow::lineNumber(const char* n) const { return value::readNumber(box(n)->text()).value_or(0); }

kit::Looked MoveWindow::readArticle() {
  QSqlQuery q(bazaFirma());
  const Result read =
      run(q,
          "SELECT a.artOpis, a.artOpis1, a.artEdm, a.artGrupa, a.artTarifa, d.danProcent, a.artProdCena3 "
          "FROM dArtikal a LEFT JOIN dDanok d ON d.danKluc = a.artTarifa WHERE a.artKluc = ?",
          {value::withoutTrailingBlanks(box("txtArtikal")->text())}, kTitleGreskaCitanje);
  if (!read) {
    notice_->read([&] { return read; });
    return kit::Looked::Failed;
  }
  if (!q.next()) {
    requestPick(Caller::Proizvodstvo, def_->articlePick, "frmArtikal1", this);
    return kit::Looked::Missing;
  }
  const ArticleRow a{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), Money::fromDb(q.value(6))};
  kit::setText(box("txtImeArtikal"), a.opis);
  // The second name: a label shows it as it is written, a box in the
  // display font.
  if (auto* l = findChild<QLabel*>("lblImeArtikal"))
    l->setText(a.opis1);
  else if (QLineEdit* b = box("lblImeArtikal"))
    kit::setText(b, a.opis1);
  kit::setText(box("txtEdm"), a.edm);
  box("txtGrupa")->setText(q.value(3).toString());
  box("txtTarifa")->setText(q.value(4).toString());
  box("txtProcent")->setText(q.value(5).isNull() ? "0" : q.value(5).toString());
  articleShown(a);
  return kit::Looked::Found;
}

void MoveWindow::showGrids() {
  const Dialect& d = Dialect::of(bazaFirma());
  const QString iznos = d.moneyResult(d.moneyTimes("m.matFaktCena", "m.matKolicina"));
  for (size_t i = 0; i < grids_.size(); ++i) {
    const MoveGrid& g = def_->grids[i];
    const QString sql = "SELECT " + QString(g.sql).arg(iznos) +
                        " FROM dMater m JOIN dArtikal a ON a.artKluc = m.matArtikal WHERE m.matMagacin = ? AND "
                        "m.matVidDok = ? AND m.matBrojDok = ? ORDER BY m.matStavka DESC";
    reportResult(models_[i]->show(bazaFirma(), {sql, {storeIn(g.store).value_or(-1), gridKind(int(i)), number()}}));
    if (g.hiddenFrom >= 0)
      for (int c = g.hiddenFrom; c < models_[i]->columnCount(); ++c) grids_[i]->setColumnHidden(c, true);
  }
}

void MoveWindow::showCost(double stock, const QString& cost) {
  stockLeft_ = stock;
  cyr::setCaption(findChild<QLabel*>("lblZaliha"), value::quantity(stock));
  box("txtNabavna")->setText(cost);
}

const char* MoveWindow::sayFailed(std::span<const BoxCheck> checks, bool firstOnly) {
  const char* last = nullptr;
  for (const BoxCheck& c : checks) {
    if (!c.failed) continue;
    msgBox(c.text, MsgIcon::Critical, c.title);
    last = c.box;
    if (firstOnly) break;
  }
  return last;
}

void MoveWindow::refuseIncomplete(const char* focusBox) {
  kit::warnIncompleteLine();
  focus::moveFocusLater(box(focusBox));
}

bool MoveWindow::writeThroughFrame(const std::function<Result()>& step) {
  if (notice_->write(step)) return true;
  // The write said its refusal; the document as it now stands is shown
  // under the line typed, and the model the notice compares read with it.
  if (notice_->lastWrite().refusedBecause(doc::DocRefusal::DocumentChanged)) {
    showChanged();
    readWatched();
    notice_->sayReadAgain(false);
  }
  return false;
}

void MoveWindow::saveRefused(bool numberTaken, const QString& nextNumber) {
  if (numberTaken && !nextNumber.isEmpty()) box("txtBrojDok")->setText(nextNumber);
}

void MoveWindow::lineWritten(int stavka) {
  readWatched();
  state_.lineSaved(stavka);
  showTotal();
  showGrids();
  if (def_->savedLine == SavedLine::LineCleared) clearLine();
  if (def_->savedLine == SavedLine::LineKept) lineCleared();
  applyState();
  entryBoxesEnabled(true);
  if (def_->savedLine == SavedLine::ArticleCleared) box("txtArtikal")->clear();
  focus::moveFocusLater(box("txtArtikal"));
}

void MoveWindow::applyState() {
  states_.setExitCaption(exitCaption());
  enable("cmdBrisi", state_.canDelete());
  enable("cmdSnimi",
         def_->changeFollowsLines && state_.hasLines() && !state_.posted() && state_.mode() == TransferMode::Entry);
  if (!state_.canSaveLine() || !lineReady()) enable("cmdZapisi", false);
  if (!def_->pickedLineKeepsNumber || state_.mode() != TransferMode::Review)
    box("txtStavka")->setText(QString::number(state_.nextStavka()));
  if (def_->printsFollowLines)
    for (const char* n : {"cmdPecati", "cmdIspratnica"}) enable(n, state_.canPrint());
  if (def_->postingFollowsLines) enable("cmdKontiraj", state_.canPost());
}

QString MoveWindow::vidNalog() const { return def_->vidNalog; }
QString MoveWindow::postedText() const { return postedMessage(); }
void MoveWindow::post() { showPostingNote(); }

void MoveWindow::clearTotal() {
  total_ = Money();
  box("txtVkupno")->setText(value::amount(Money()));
}

// ---- the steps ---------------------------------------------------------------------

void MoveWindow::enterNumber() {
  state_.enterNumber();
  read_ = {};
  watched_->clear();
  numberEntered();
  if (def_->vidNalog) box("txtVidNalog")->setText(vidNalog());
  const char* storeBox = def_->stores[def_->numberStore].code;
  const std::optional<int> s = storeIn(storeBox);
  if (!s) {
    msgBox(kMsgBadStore + box(storeBox)->text(), MsgIcon::Information);
    focus::moveFocusLater(box(storeBox));
    return;
  }
  const ResultOf<QString> n = proposeNumber(*s);
  if (reportResult(n)) box("txtBrojDok")->setText(n.value);
  numberProposed(*s);
  box("txtBrojDok")->selectAll();
}

void MoveWindow::leaveNumber() {
  const std::optional<int> s = storeAt(def_->numberStore);
  if (!s) return;
  const std::optional<Opened> o = openDocument(*s, number());
  if (!o) return;
  if (!o->posted && !o->heldBy.isEmpty() && !noticing_) {
    if (o->lines == 0) {
      // A new document may not take a number whose journal is another
      // document's: the next free number is offered instead.
      const ResultOf<QString> next = proposeNumber(*s);
      msgBox(numberHeldText(number(), o->heldBy, next ? next.value : QString()), MsgIcon::Information,
             kTitleNoNumber);
      if (next) box("txtBrojDok")->setText(next.value);
      box("txtBrojDok")->selectAll();
      focus::keepFocus(box("txtBrojDok"));
      return;
    }
    msgBox(QString(kMsgJournalOfAnother).arg(o->heldBy), MsgIcon::Information);
  }
  readWatched();
  state_.openNote(o->highest, o->posted);
  documentOpened(*o);
  if (o->lines > 0) {
    box("txtDatum")->setText(value::date(o->datum));
    headerEnabled(false);
    linesEnabled(true);
    focus::moveFocusLater(box("txtArtikal"));
  }
  if (o->lines > 0 || !def_->totalOfStoredOnly) showTotal();
  showGrids();
  applyState();
  if (o->posted) {
    for (const QString& n : closedWhenPosted()) enable(n, false);
    if (!noticing_) msgBox(postedText(), MsgIcon::Information);
  }
}

void MoveWindow::takeOver() {
  if (!def_->basisKind) return;
  // The date of the storekeeper's document the basis names.
  const QString basis = box("txtOrgDokum")->text();
  const std::optional<int> giving = storeAt(0);
  if (basis.trimmed().isEmpty() || !giving) return;
  QSqlQuery q(bazaFirma());
  q.setForwardOnly(true);
  if (!reportResult(run(q,
                        "SELECT magDatum FROM dMagac WHERE magMagacin = ? AND magVidDok = ? AND magBrojDok = ? "
                        "ORDER BY magStavka",
                        {*giving, def_->basisKind, basis}, kTitleGreskaCitanje)))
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

bool MoveWindow::acceptDate() {
  const QString typed = box("txtDatum")->text();
  if (def_->dateEntry == DateEntry::Checked) {
    if (!ProveriDatum(typed, kPrefixDatum, box("txtDatum"))) return false;
  } else {
    QString completed =
        def_->dateEntry == DateEntry::CompletedMasked
            ? completedMaskedDate(typed, 1)
            : dopolniDatum(typed, 1, firma().RabotenDatum, firma().AktivnaGodina, today(), firma().RabotenDatum);
    if (!value::readDate(completed).isValid()) {
      // A whole date in another form the date check reads ("1-3-2013",
      // "10.03.2013") stands as that date; anything else is refused.
      const QDate asTyped = value::readDate(typed);
      if (!asTyped.isValid()) {
        ProveriDatum(typed, kPrefixDatum, box("txtDatum"));
        return false;
      }
      completed = value::date(asTyped);
    }
    box("txtDatum")->setText(completed);
  }
  // Until a number is accepted the header stays open and the number is
  // asked for.
  if (def_->linesAfterNumberOnly && state_.mode() == TransferMode::Header) {
    focus::moveFocusLater(box("txtBrojDok"));
    return false;
  }
  state_.acceptDate();
  headerEnabled(false);
  linesEnabled(true);
  focus::moveFocusLater(box("txtArtikal"));
  return true;
}

void MoveWindow::entryOpened() {
  headerEnabled(false);
  entryBoxesEnabled(true);
}

void MoveWindow::enterArticle() {
  std::uint8_t& caller = firma().caller(Caller::Proizvodstvo);
  if (def_->saveClosedOnArticle) enable("cmdZapisi", false);
  if (def_->bill && caller == kBackFromDisplay) {
    // Back from the bill's display: on to the variant.
    caller = 0;
    focus::moveFocusLater(box("txtNormativ"));
    return;
  }
  const bool pending = caller != 0;
  caller = 0;
  articleEntered(pending);
  box("txtArtikal")->selectAll();
}

void MoveWindow::articleEntered(bool pending) {
  if (state_.enterArticle(pending) && def_->newLineClearedOnArticle) clearLine();
  if (state_.mode() == TransferMode::Entry) entryOpened();
  if (def_->printsOnArticle && state_.hasLines()) {
    enable("cmdPecati", true);
    enable("cmdIspratnica", true);
    enable("cmdKontiraj", !state_.posted());
  }
  applyState();
}

bool MoveWindow::enterQuantity() {
  if (def_->quantityTypedAfresh && state_.mode() == TransferMode::Entry) box("txtKolicina")->clear();
  if (lookUpArticle()) computeCost();
  enable("cmdZapisi", state_.canSaveLine());
  return true;
}

bool MoveWindow::quantityGate() {
  const std::optional<double> q = value::readNumber(box("txtKolicina")->text());
  const bool enough = q && (def_->quantityAtLeastHundredth ? roundTenThousandth(*q) >= 0.01 : value::isQuantity(*q));
  if (!enough) {
    msgBox(kMsgNoQuantity, MsgIcon::Information, kTitleBadQuantity);
    enable("txtKolicina", true);
    focus::moveFocusLater(box("txtKolicina"));
    return false;
  }
  if (stockLeft_ && roundTenThousandth(*q) > roundTenThousandth(*stockLeft_)) {
    msgBox(QString(kMsgNoStock).arg(stockNumber(*stockLeft_)), MsgIcon::Critical, kTitleNoStockLeft);
    focus::moveFocusLater(box("txtKolicina"));
    return false;
  }
  return true;
}

void MoveWindow::pickLine() {
  if (!state_.pick()) return;
  const QModelIndex cur = grids_.front()->currentIndex();
  pickedStavka_ = 0;
  if (cur.isValid()) {
    const QSqlRecord r = models_.front()->record(cur.row());
    pickedStavka_ = r.value("matStavka").toLongLong();
    for (const PickedBox& p : def_->picked) {
      const QVariant v = r.value(p.column);
      QLineEdit* b = box(p.box);
      switch (p.as) {
        case PickedAs::Text: b->setText(v.toString()); break;
        case PickedAs::Name: kit::setText(b, v.toString()); break;
        case PickedAs::Quantity: b->setText(value::quantity(v.toDouble())); break;
        case PickedAs::Price: b->setText(value::price(Money::fromDb(v))); break;
        case PickedAs::Number: b->setText(QString::number(v.toDouble())); break;
        case PickedAs::StockNumber: b->setText(stockNumber(v.toDouble())); break;
        case PickedAs::Whole: b->setText(QString::number(v.toInt())); break;
      }
    }
    linePicked(r);
  }
  enable("cmdBrisi", true);
  enable("cmdZapisi", false);
  states_.setExitCaption(exitCaption());
  entryBoxesEnabled(true);
  focus::moveFocusLater(box("txtArtikal"));
}

qint64 MoveWindow::pickedLine() const {
  // The line picked, whatever number the line box has come to show since.
  return pickedStavka_ > 0 ? pickedStavka_ : value::readWhole(box("txtStavka")->text()).value_or(0);
}

void MoveWindow::deleteLine() {
  if (state_.posted() || state_.mode() != TransferMode::Review) return;
  const int stavka = int(pickedLine());
  const auto endPick = [this](bool keep) {
    if (!keep) state_.deleted(state_.nextStavka() - 1);
    applyState();
    enable("cmdBrisi", false);
  };
  if (!askYesNo("Dali sakate da ja izbrisete prikazanata stavka ?")) return endPick(def_->declinedDeleteKeepsPick);
  ResultOf<int> left;
  if (!writeThroughFrame([&]() -> Result { return left = removeLine(stavka); }))
    return endPick(def_->refusedDeleteKeepsPick);
  readWatched();
  state_.deleted(left.value);
  showTotal();
  showGrids();
  msgBox("Uspesno izbrisana stavka", MsgIcon::Information);
  clearLine();
  applyState();
  enable("cmdBrisi", false);
  enable("cmdSnimi", false);
  if (nothingLeft(left.value)) {
    headerEnabled(true);
    if (def_->allDeletedClosesLines) linesEnabled(false);
    msgBox("Izbrisani se site stavki vo toj dokument", MsgIcon::Warning, "CELOSNI IZBRISAN DOKUMENT !!!");
    focus::moveFocusLater(box(def_->stores.front().code));
  } else if (def_->focusAfterDelete) {
    focus::moveFocusLater(findChild<QWidget*>(def_->focusAfterDelete));
  }
}

void MoveWindow::showBill() {
  std::uint8_t& caller = firma().caller(Caller::Proizvodstvo);
  if (box("txtNormativ")->text().trimmed().isEmpty()) box("txtNormativ")->setText("1");
  caller = def_->bill->askCode;
  cards::CardRequest r{def_->bill->road};
  r.artikal = box("txtArtikal")->text();
  r.artikalOpis = controlValue(box("txtImeArtikal")).toString();
  r.varijanta = box("txtNormativ")->text();
  r.opener = this;
  cards::postRequest("frmNormPrikaz", r);
  showWindow("frmNormPrikaz");
  caller = kBackFromDisplay;
}

void MoveWindow::readAgain() {
  leaveNumber();  // its lines, date, total and state as they now stand
  if (!state_.isNew()) return;
  // Gone: the number opens as a new document.
  documentGone();
  if (def_->totalOfStoredOnly) clearTotal();
  headerEnabled(true);
  linesEnabled(false);
  applyState();
  focus::moveFocusLater(box(def_->stores.front().code));
}

doc::Document& MoveWindow::watched() { return *watched_; }

void MoveWindow::readWatched() {
  if (noticing_ || &watched() != watched_.get()) return;
  const MoveGrid& g = def_->grids.front();
  const std::optional<int> store = storeIn(g.store);
  // A read that fails leaves nothing to compare: the next save finds the
  // document itself.
  const QVariantMap key{{"matMagacin", store.value_or(-1)}, {"matVidDok", gridKind(0)}, {"matBrojDok", number()}};
  if (!store || !watched_->load(bazaFirma(), key)) watched_->clear();
}

void MoveWindow::showChanged() {
  const bool picked = state_.mode() == TransferMode::Review;
  const qint64 stavka = picked ? pickedLine() : 0;
  QWidget* focused = focusWidget();
  noticing_ = true;
  readAgain();
  noticing_ = false;
  if (picked) {
    // The picked line with what it now holds; gone, the line's boxes empty.
    int row = -1;
    DocGridModel* m = models_.front();
    for (int i = 0; !state_.isNew() && i < m->rowCount() && row < 0; ++i)
      if (m->record(i).value("matStavka").toLongLong() == stavka) row = i;
    if (row >= 0) {
      grids_.front()->setCurrentIndex(m->index(row, 0));
      pickLine();
    } else {
      clearLine();
    }
  }
  if (focused && focused->isEnabled() && focused->isVisible()) focus::keepFocus(focused);
}

QDate MoveWindow::startDate() const {
  switch (def_->startDate) {
    case StartDate::Today: return today();
    case StartDate::SystemDate: return QDate::currentDate();
    case StartDate::WorkingDateOrToday: return firma().RabotenDatum.isValid() ? firma().RabotenDatum : today();
    case StartDate::WorkingDate: break;
  }
  return firma().RabotenDatum;
}

void MoveWindow::finish() {
  state_.finished();
  read_ = {};
  watched_->clear();
  documentClosed();
  startStores();
  box("txtBrojDok")->setText(" ");
  box("txtDatum")->setText(value::date(startDate()));
  clearLine();
  for (const char* n : def_->zeroedOnFinish) box(n)->setText("0");
  clearTotal();
  showGrids();
  headerEnabled(true);
  // The focus leaves the line before its boxes close, so that it never
  // passes through them.
  if (def_->focusLeavesLineOnFinish) box(def_->stores.front().code)->setFocus(Qt::OtherFocusReason);
  linesEnabled(false);
  applyState();
  for (const QString& n : closedWith({"cmdBrisi", "cmdSnimi", "cmdPecati", "cmdIspratnica"})) enable(n, false);
  focus::moveFocusLater(box(def_->stores.front().code));
}

void MoveWindow::exitButton() {
  if (states_.exitCaption() == kCaptionIzleziDoc) {
    close();
    return;
  }
  finish();
}

}  // namespace dx::materials
