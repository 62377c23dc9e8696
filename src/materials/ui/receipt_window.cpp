#include "materials/ui/receipt_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <vector>

#include "common/core/captions.h"
#include "common/core/clock.h"
#include "common/core/db/by_keys.h"
#include "common/core/doc/lines_model.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/doc/lines_grid.h"
#include "common/core/key_sets.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/window_states_ui.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/widgets/datebox.h"
#include "materials/ui/form_kit.h"

namespace dx::materials {

// ---- the receipts ---------------------------------------------------------------------

ReceiptWindow::ReceiptWindow(const ReceiptWindowDef& def, std::shared_ptr<ReceiptRules> rules,
                             doc::DocumentDef (*documentDef)(std::shared_ptr<ReceiptRules>), QWidget* parent)
    : EntryWindow(def.ask, parent), def_(def), rules_(std::move(rules)), doc_(documentDef(rules_)) {}

ReceiptWindow::~ReceiptWindow() = default;

// ---- the controls -------------------------------------------------------------------

void ReceiptWindow::takeControls(controls::Controls& made) {
  if (made.checks.count("chkDDVObvrznik")) chkDDVObvrznik_ = made.check("chkDDVObvrznik");
  if (made.checks.count("chkNabCena")) chkNabCena_ = made.check("chkNabCena");
  EntryWindow::takeControls(made);
}

QGridLayout* ReceiptWindow::placeControls(std::span<const controls::Control> head, std::span<const HeadDate> dates,
                                          bool datesClear, std::span<const controls::Control> line,
                                          std::vector<doc::GridColumn> columns,
                                          std::span<const controls::Control> foot) {
  auto* v = new QVBoxLayout(this);
  controls::Controls made;
  QGridLayout* g = placeRow(v, head, made);
  for (const HeadDate& d : dates) {
    auto* b = new DateBox(this);
    b->setObjectName(d.name);
    b->setMode(d.mode);
    b->setPrefix(d.prefix);
    b->setClearOnEntry(datesClear);
    g->addWidget(b, d.row, d.col, 1, 2);
    made.boxes[d.name] = b;
  }
  placeRow(v, line, made);
  placeLines(v, doc_, std::move(columns));
  connect(grid_, &QTableView::doubleClicked, this, [this] { pickByUser([this] { pickPicked(); }); });
  QGridLayout* gf = placeRow(v, foot, made);
  takeControls(made);
  return gf;
}

void ReceiptWindow::showOpening() {
  put("txtBrojDok", "0");
  putDefaultKey();
  putWorkDates();
  showCurrency(false);
  openLineEntry(false);
  clearForm1();
}

void ReceiptWindow::finishDocument(const QString& number) {
  state_.finished();
  doc_.clear();
  putDefaultKey();
  put("txtBrojDok", number);
  putWorkDates();
}

void ReceiptWindow::putDefaultKey() {
  put("txtSifMag", QString::number(def_.defaultStore));
  put("txtVidDok", QString::number(def_.defaultKind));
}

void ReceiptWindow::putWorkDates() {
  for (const char* n : {"txtDatum", "txtDospeva", "txtOrgDatum"}) put(n, value::date(firma().RabotenDatum));
}

void ReceiptWindow::zeroWhenLeftEmpty(const char* name) {
  focus::onLeave(box(name), [this, name] {
    if (val(name).trimmed().isEmpty()) put(name, "0");
    number(name);
  });
}

void ReceiptWindow::wireSharedKeys() {
  wireHeadKeys();
  setKeyRule(box("txtDeviza"), KeyRule::enterOnly(box("txtKurs")));
  setKeyRule(box("txtZabeleska"), KeyRule::enterOnly(box("txtArtikal")));
}

void ReceiptWindow::wireSharedButtons() {
  wireLineButtons();
  connect(buttons_["cmdCarina"], &QPushButton::clicked, this, [this] { customs(); });
  connect(buttons_["cmdTrosoci"], &QPushButton::clicked, this, [this] { costs(); });
  connect(buttons_["cmdKontiraj"], &QPushButton::clicked, this, [this] { post(); });
  if (const char* review = def_.review)
    connect(buttons_["cmdPregled"], &QPushButton::clicked, this, [review] { showReview(review); });
  for (auto [button, list] : {std::pair{"cmdMag1", "frmDelobj1"}, {"cmdDok1", "frmViddok1"}, {"cmdDob1", "frmDelPar1"},
                               {"cmdDeviza1", "frmDeviza1"}, {"cmdArt1", "frmArtikal1"}})
    asksList(button, list);
}

DocKey ReceiptWindow::key() const {
  const QString broj = val("txtBrojDok");
  return {int(value::readWhole(val("txtSifMag")).value_or(0)), int(value::readWhole(val("txtVidDok")).value_or(0)),
          def_.numberAsTyped ? broj : broj.trimmed()};
}

QString ReceiptWindow::costsJournalKind() const { return val("txtVidNalog"); }

// ---- the header ---------------------------------------------------------------------

bool ReceiptWindow::checkKey() {
  return keyBoxesComplete({def_.numberMissing, def_.keyReport, box(def_.numberMissingFocus)});
}

void ReceiptWindow::lookUpStore() {
  head::lookUpStore(this, box("txtSifMag"), box("txtImeMag"), def_.storeBlank, def_.ask, def_.storeNotNumber);
}

void ReceiptWindow::lookUpKind(qint64 kind) {
  head::lookUpKind(this, kind, box("txtImeDok"), box("txtVidNalog"), def_.ask);
}

void ReceiptWindow::lookUpPartner() {
  head::lookUpPartner(this, box("txtPartner"), box("txtImePartner"), def_.ask,
                      def_.supplierDiscount ? box("txtRabatProc") : nullptr, def_.partnerName);
}

void ReceiptWindow::showCurrency(bool import) {
  for (const char* n : {"txtDeviza", "txtKurs"}) box(n)->setVisible(import);
  for (const char* n : {"lblDeviza", "lblKurs"}) labels_[n]->setVisible(import);
  buttons_["cmdDeviza1"]->setVisible(import);
  if (def_.currencyAddButton) buttons_["cmdDeviza"]->setVisible(import);
}

void ReceiptWindow::takeImportTerms(bool import) {
  if (import) {
    chkDDVObvrznik_->setChecked(false);
    chkNabCena_->setChecked(false);
  }
  showCurrency(import);
}

void ReceiptWindow::openLineEntry(bool open) {
  box("txtArtikal")->setEnabled(open);
  box("txtPartner")->setEnabled(open);
  for (const char* n : def_.lineButtons) buttons_[n]->setEnabled(open);
}

void ReceiptWindow::wireSharedFocus() {
  focus::onEnter(box("txtVidDok"), [this] { lookUpStore(); });
  focus::onEnter(box("txtDatum"), [this] { checkKey(); });
  focus::onLeave(box("txtDeviza"), [this] { state_.currencyLeft(); });
  focus::onLeave(box("txtKurs"), [this] {
    if (val("txtKurs").trimmed().isEmpty()) {
      if (!def_.rateBlankIsZero) {
        state_.currencyLeft();
        return;
      }
      put("txtKurs", "0");
    }
    if (!number("txtKurs")) return;
    state_.currencyLeft();
  });
  focus::onEnter(box("txtArtikal"), [this] { enterArticle(); });
  articleZeroWhenLeftEmpty();
}

void ReceiptWindow::showStoredHead(const MaterLine& top, const std::optional<QString>& partnerName) {
  put("txtDatum", value::date(top.matDatum));
  put("txtDospeva", value::date(top.matDospeva));
  put("txtZabeleska", def_.storedNote ? top.matZabeleska : QString(" "));
  put("txtOrgDokum", top.matOrgDokum);
  put("txtOrgDatum", value::date(top.matOrgDatum));
  put("txtDeviza", top.matDeviza);
  put("txtKurs", value::exact(top.matDevKurs, 4));
  put("txtPartner", QString::number(top.matPartner));
  if (partnerName) {
    put("txtImePartner", *partnerName);
    return;
  }
  const kit::RowLookup p = kit::lookUpRow(kit::kSqlPartner, top.matPartner);
  if (!p.failed()) put("txtImePartner", p.found ? p.values[0].toString() : QString());
}

// ---- the line -----------------------------------------------------------------------

namespace {

// An article's names, unit, group, tariff and the tariff's rate.
constexpr const char* kSqlArticle =
    "SELECT a.artOpis, a.artOpis1, a.artEdm, a.artGrupa, a.artTarifa, d.danProcent "
    "FROM dArtikal a LEFT JOIN dDanok d ON d.danKluc = a.artTarifa WHERE a.artKluc = ?";

}  // namespace

void ReceiptWindow::showArticle(const kit::RowLookup& a, const QVariant& rate) {
  namesHeld_ = false;  // read again: the grid's names may be read too
  put("txtImeArtikal", a.values[0].toString());
  cyr::setCaption(labels_[def_.articleOtherName], a.values[1].toString());
  put("txtEdm", a.values[2].toString());
  put("txtGrupa", a.values[3].toString());
  put("txtTarifa", a.values[4].toString());
  put("txtProcent", value::exact(rate.toDouble(), 0));
}

kit::Looked ReceiptWindow::showArticleOf(const QString& code) {
  const kit::RowLookup a = kit::lookUpRow(kSqlArticle, code);
  if (kit::lookUpFailed(this, a)) return kit::Looked::Failed;
  if (!a.found) return kit::Looked::Missing;
  showArticle(a, a.values[5]);
  return kit::Looked::Found;
}

bool ReceiptWindow::readArticleIfPassedBy(const QString& code) {
  return val("txtTarifa").trimmed() != "0" || showArticleOf(code) != kit::Looked::Failed;
}

void ReceiptWindow::showPickedLine(const MaterLine& l) {
  put("txtStavka", QString::number(l.matStavka));
  put("txtArtikal", l.matArtikal);
  put("txtEdm", l.matEdm);
  put("txtKolicina", value::exact(l.matKolicina, 4));
  put("txtGrupa", QString::number(l.matGrupa));
  put("txtFaktCena", value::exact(l.matFaktCena, 4));
  put("txtDDV", value::exact(l.matDanok, 4));
  put("txtTarifa", QString::number(l.matTarifa));
  put("txtProcent", value::exact(l.matProcent, 0));
  put("txtRabatIzn", value::exact(l.matRabatIzn, 4));
  put("txtRabatProc", value::exact(l.matRabatProc, 2));
  put("txtDevCena", value::exact(l.matDevCena, 4));
  put("txtZavTros", value::exact(l.matZavTros, 4));
}

bool ReceiptWindow::takeKind(qint64 kind, QLineEdit* afterDates) {
  lookUpKind(kind);
  const bool import = kind == 2;
  takeImportTerms(import);
  QWidget* next = import ? box("txtDeviza") : box("txtZabeleska");
  if (auto* d = qobject_cast<DateBox*>(afterDates))
    d->setSuccessor(next);
  else
    setKeyRule(afterDates, KeyRule::enterOnly(next));
  return import;
}

bool ReceiptWindow::readStored() {
  openLineEntry(true);
  refreshGrid();
  const bool any = doc_.lineCount() > 0;
  if (any) showStoredHead(keyedLine(doc_, 0));
  return any;
}

bool ReceiptWindow::takeNextOfKind(const std::function<ResultOf<QString>()>& next) {
  if (!giveWayToNextOfKind(key(), next)) return false;
  readStored();
  return true;
}

void ReceiptWindow::openStored(const ResultOf<bool>& posted) {
  reportResult(posted);
  state_.openDocument(doc_.lineCount() > 0 ? keyedLine(doc_, 0).matStavka : 0, posted.isOk() && posted.value);
}

void ReceiptWindow::enterArticle() {
  const bool missing = state_.isImport() && kit::importTermsMissing(box("txtDeviza"), box("txtKurs"));
  const QString rabat = val("txtRabatProc");
  if (state_.enterArticle(missing)) {
    clearForm1();
    if (def_.keepsSupplierDiscount) put("txtRabatProc", rabat);
  }
  applyState();
  if (def_.articleSelected) box("txtArtikal")->selectAll();
}

void ReceiptWindow::defineStates(std::span<const char* const> header, std::span<const char* const> prints,
                                 std::function<bool()> printable) {
  StateDef d;
  auto when = [&](const char* control, std::function<bool()> on) { d.enableIf.push_back({control, std::move(on)}); };
  for (const char* n : header) when(n, [this] { return !state_.headerLocked(); });
  when("cmdZapisi", [this] { return state_.lineEntry() && state_.canSaveLine(); });
  when("cmdSnimi", [this] { return state_.canChange(); });
  when("cmdBrisi", [this] { return state_.canDelete(); });
  when("cmdKontiraj", [this] { return state_.canPost(); });
  when("cmdCarina", [this] { return state_.canCustoms(); });
  when("cmdTrosoci", [this] { return state_.canCosts(); });
  for (const char* n : prints) when(n, [this, printable] { return state_.canPrint() && (!printable || printable()); });
  states_.define(0, std::move(d));
  bindStates(this, states_);
}

void ReceiptWindow::showStates() {
  states_.apply(0);
  states_.setExitCaption(state_.exitCaption());
  if (state_.mode() != LineMode::Change) put("txtStavka", QString::number(state_.nextStavka()));
}

void ReceiptWindow::forgetArticleNames() {
  articleNames_.clear();
  articlesAsked_.clear();
  namesHeld_ = false;
}

void ReceiptWindow::readDocument() {
  forgetArticleNames();
  if (Result r = doc_.load(bazaFirma(), documentKey(key())); !reportResult(r)) doc_.clear();
  showStoredTotals();
}

void ReceiptWindow::followStoredLines() {
  forgetArticleNames();
  const bool changing = state_.mode() == LineMode::Change;
  // As after a delete of a line: the line being typed stays open, the
  // header opens again for a document with no line left.
  state_.deleted(doc_.lineCount() > 0 ? keyedLine(doc_, 0).matStavka : 0);
  // The line being changed shows as it is stored now, or not at all.
  followPickedLine(doc_, changing, [this](int i) { return pickAgain(i); }, [this] { clearForm1(); });
}

bool ReceiptWindow::pickAgain(int line) {
  for (int r = 0; r < model_->rowCount(); ++r) {
    const QModelIndex at = model_->index(r, 0);
    if (model_->lineAt(at) != line) continue;
    grid_->setCurrentIndex(at);
    pickPicked();
    return state_.mode() == LineMode::Change;
  }
  return false;
}

void ReceiptWindow::pickPicked() {
  pickLine();
  if (state_.mode() != LineMode::Change) return;
  const int i = model_->lineAt(grid_->currentIndex());
  if (i >= 0) linePicked(keyedLine(doc_, i).matStavka);
}

QString ReceiptWindow::articleName(const QString& code) {
  if (const auto it = articleNames_.constFind(code); it != articleNames_.constEnd()) return *it;
  if (namesHeld_ || articlesAsked_.contains(code)) return QString();
  // The names of the articles of the lines in sight and of those just
  // below them, with this one, in one read.
  constexpr int kBelow = 100;
  QVariantList codes{code};
  articlesAsked_.insert(code);
  const int artikal = doc_.slot("matArtikal");
  const int first = std::max(0, grid_->rowAt(0));
  int last = grid_->rowAt(grid_->viewport()->height() - 1);
  if (last < 0) last = first;
  last = std::min(last + kBelow, doc_.lineCount() - 1);
  for (int i = first; i <= last; ++i) {
    const QString c = doc_.line(i).at(artikal).toString();
    if (articlesAsked_.contains(c)) continue;
    articlesAsked_.insert(c);
    codes << c;
  }
  // A name that cannot be read shows empty until a read succeeds, then it
  // is read again (the read's failure is told by the action that failed).
  QHash<QString, QString> found;
  const Result r = readByKeys(bazaFirma(), "dArtikal", "artKluc", "artOpis", codes,
                              [&found](const QVariant& k, const QVariant& name) { found.insert(k.toString(), name.toString()); });
  if (!r) {
    for (const QVariant& c : codes) articlesAsked_.remove(c.toString());
    namesHeld_ = true;
    return QString();
  }
  articleNames_.insert(found);
  return articleNames_.value(code);
}

// ---- the buttons --------------------------------------------------------------------

bool ReceiptWindow::lineRefused(std::span<const kit::EntryCheck> more) {
  const QString broj = val("txtBrojDok").trimmed();
  std::vector<kit::EntryCheck> checks{
      {val("txtArtikal").trimmed().isEmpty(), "POGRESNA SIFRA NA ARTIKAL", "vnesete sifra na ARTIKAL"},
      {broj.isEmpty() || broj == "0", "POGRESEN BROJ NA DOKUMENT", "vnesete BROJ NA DOKUMENT"},
      {val("txtPartner").trimmed().isEmpty(), "POGRESNA SIFRA NA DOBAVUVAC", "vnesete sifra na DOBAVUVAC"},
      {val("txtSifMag").trimmed().isEmpty(), "POGRESNA SIFRA NA MAGACIN", "vnesete sifra na MAGACIN"},
      {val("txtVidDok").trimmed().isEmpty(), "POGRESEN VID DOKUMENT", "vnesete VID NA DOKUMENT"},
  };
  checks.insert(checks.end(), more.begin(), more.end());
  if (!kit::showFailedChecks(checks)) return false;
  kit::warnIncompleteLine();
  return true;
}

void ReceiptWindow::addLine(const DocKey& key, doc::Line line) {
  if (!doc_.isOpen() || doc_.key() != documentKey(key)) refreshGrid();
  doc_.addLine(std::move(line));
}

void ReceiptWindow::lineWritten(int stavka) {
  state_.lineSaved(savedLine(doc_, stavka));
  put("txtArtikal", " ");
}

int ReceiptWindow::pickedLine() {
  if (!state_.hasLines() || doc_.lineCount() == 0) return -1;
  const int i = model_->lineAt(grid_->currentIndex());
  if (i < 0 || !state_.pick()) return -1;
  return i;
}

int ReceiptWindow::lineToChange(int stavka) {
  const int i = doc_.findLine(stavka);
  if (i < 0) {
    msgBox(kMsgLineNotFound, MsgIcon::Critical);
    refreshGrid();
  }
  return i;
}

bool ReceiptWindow::saveDocument() {
  rules_->rights = firma().DozvoliKorisnik;
  if (def_.rulesTakeProfile) rules_->profil = firma().ProfilFirma;
  if (def_.rulesTakeToday) rules_->today = today();
  rules_->vidNalog = val("txtVidNalog");
  rules_->nextNumber.clear();
  const Result r = saveLines(doc_);
  refusedOverChange_ = refusedOverChange(r);
  if (r) {
    showStoredTotals();
    return true;
  }
  if (r.refusedBecause(WriteRefusal::NumberTaken) && !rules_->nextNumber.isEmpty())
    put("txtBrojDok", rules_->nextNumber);
  // Another station deleted the receipt, changed its head or the line
  // written: the window's notice has shown it as it stands now.
  return false;
}

bool ReceiptWindow::saveChangedLine(int i, doc::Line line) {
  doc_.setLine(i, std::move(line));
  if (!saveDocument()) return false;
  refreshGrid();
  state_.changed();
  return true;
}

void ReceiptWindow::deleteLine() {
  if (state_.posted()) return;
  const bool stops = def_.deleteMissing == DeleteMissing::Stops;
  const LineDelete d = deleteLineOf(doc_, val("txtStavka").toInt(), [this] { return saveDocument(); });
  if (d == LineDelete::Missing && def_.deleteMissing != DeleteMissing::ReadAgain)
    msgBox(kMsgLineNotFound, MsgIcon::Critical);
  // Refused over another station's change: the notice shows the line as
  // stored, still picked.
  if (((d == LineDelete::Missing || d == LineDelete::Failed) && stops) ||
      (d == LineDelete::Failed && refusedOverChange_)) {
    applyState();
    return;
  }
  refreshGrid();
  state_.deleted(doc_.lineCount() > 0 ? keyedLine(doc_, 0).matStavka : 0);
  afterLineDeleted();
  clearForm1();
  applyState();
  if (emptiedTold(doc_)) return;
  switch (def_.afterDelete) {
    case AfterDelete::ToArticle: focusArticle(); break;
    case AfterDelete::ArticleFocus: focus::moveFocus(box("txtArtikal")); break;
    case AfterDelete::GridFocus: focus::moveFocus(grid_); break;
  }
}

void ReceiptWindow::exitPressed() {
  if (closedOnExit(state_.exitCaption())) return;
  if (const ImportCosts c = importCosts(); c.import) {
    if (c.carina.isZero())
      msgBox("Molam vnesete carina i ddv", MsgIcon::Information, "PRITISNETE GO KOPCETO:  CARINA !!!");
    if (c.trosoci.isZero())
      msgBox("Molam vnesete zavisni trosoci", MsgIcon::Information, "PRITISNETE GO KOPCETO:  ZAVISNI TRO[OCI !!!");
  }
  clearForm();
}

void ReceiptWindow::openCosts(const char* window) { showAsCaller(window); }

void ReceiptWindow::customs() {
  if (def_.costButtonsLetGoOfLists) resetCaller();
  if (key().vid == 2 && !state_.posted())
    openCustoms(importCosts().carina);
  else if (!def_.refusedCustomsReadsAgain)
    return;
  refreshGrid();
}

void ReceiptWindow::costs() {
  if (def_.costButtonsLetGoOfLists) resetCaller();
  if (state_.posted()) return;
  openCosts(def_.costsWindow);
  if (def_.costsSpreadAtOnce) rasporediTrosoci();
}

void ReceiptWindow::openCustoms(Money carinaShown) {
  bool go = carinaShown.isZero();
  if (Money() < carinaShown)
    go = askYesNo(
        "CARINA-ta i DDV-to se VEKE VNESENI i rasporedeni.\n Dali sakate da gi izbrisete i povtorno da gi vnesete ?");
  if (go) showAsCaller(FrmCarina::kName);
}

void ReceiptWindow::watchChanges(std::function<void()> shown) {
  const auto changing = [this] { return state_.mode() == LineMode::Change; };
  changes_ = watchDocument(doc_, changing, [this, shown = std::move(shown)] {
    // The head as the lines now carry it (another station's invoice number,
    // dates, supplier), then what the window shows of the lines.
    if (doc_.lineCount() > 0) {
      // A note the lines do not store is the user's, typed for the print.
      const QString note = val("txtZabeleska");
      showStoredHead(keyedLine(doc_, 0), partnerReadAlong_);
      if (!def_.storedNote) put("txtZabeleska", note);
    }
    // Read with these lines only (a read after a refused save reads none).
    partnerReadAlong_.reset();
    shown();
  });
  changes_->readAlongside([this](const QSqlDatabase& db) {
    // The supplier of the lines as they now stand (the model shows them
    // after this read).
    partnerReadAlong_.reset();
    QStringList where;
    QVariantList values;
    const QVariantMap k = doc_.key();
    for (auto it = k.constBegin(); it != k.constEnd(); ++it) {
      where << "m." + quoteIdent(it.key()) + " = ?";
      values << it.value();
    }
    QSqlQuery q = exec(db,
                       "SELECT p.dobIme1 FROM " + quoteIdent(doc_.def().table) +
                           " m LEFT JOIN dDobkup p ON p.dobKluc = m.matPartner WHERE " +
                           where.join(" AND ") + " ORDER BY m.matStavka DESC LIMIT 1",
                       values);
    if (q.lastError().isValid()) return;
    partnerReadAlong_ = q.next() ? q.value(0).toString() : QString();
  });
}

}  // namespace dx::materials
