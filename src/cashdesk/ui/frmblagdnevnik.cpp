#include "cashdesk/ui/frmblagdnevnik.h"

#include <QAbstractTableModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "cashdesk/core/cash_review.h"
#include "cashdesk/core/journal_posting.h"
#include "cashdesk/ui/cash_windows_kit.h"
#include "common/core/doc/as_read.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/paged_rows_model.h"
#include "common/core/captions.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/window_states_ui.h"
#include "common/ui/windows.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/ui/journal_ui.h"

namespace dx::cashdesk {

using finance::box;
using finance::button;
using finance::cyrText;
using finance::display;
using finance::label;
using finance::setBoxValue;

namespace {

// The titles of the amount columns by the chosen amount.
const char* amountTitle(CashAmount a, int which) {
  static const char* const titles[3][4] = {
      {"po~.saldo", "vk. vlez", "vk. izlez", "vk. saldo"},
      {"p.s. denari", "vlez denari", "izlez denari", "saldo denari"},
      {"p.s. ~ekovi", "vlez ~ekovi", "izlez ~ekovi", "saldo ~ekovi"},
  };
  return titles[static_cast<int>(a)][which];
}

QVariant alignment(Qt::Alignment a) { return QVariant::fromValue(Qt::Alignment(a | Qt::AlignVCenter)); }

}  // namespace

// ------------------------------------------------------------------ models

class JournalListModel : public QAbstractTableModel {
 public:
  JournalListModel(const JournalList& list, const JournalFilter& f, QObject* parent)
      : QAbstractTableModel(parent), list_(list), filter_(f) {}
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : static_cast<int>(list_.rows.size()); }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 8; }
  QVariant headerData(int s, Qt::Orientation o, int role) const override {
    if (o != Qt::Horizontal || role != Qt::DisplayRole || s < 0 || s > 7) return QAbstractTableModel::headerData(s, o, role);
    static const char* const fixed[] = {" # ", "dnevnik", "po~.datum", "zav.datum"};
    return cyrText(s < 4 ? fixed[s] : amountTitle(filter_.amount, s - 4));
  }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    if (role == Qt::TextAlignmentRole)
      return alignment(i.column() == 0 ? Qt::AlignLeft : (i.column() == 2 || i.column() == 3) ? Qt::AlignHCenter
                                                                                               : Qt::AlignRight);
    if (role != Qt::DisplayRole) return {};
    const JournalRow& r = list_.rows[i.row()];
    switch (i.column()) {
      case 0: return QString::number(i.row() + 1);
      case 1: return QString::number(r.dnevnik);
      case 2: return value::date(r.first);
      case 3: return value::date(r.last);
      case 4: return value::amount(r.opening);
      case 5: return value::amount(r.receipts);
      case 6: return value::amount(r.payments);
      case 7: return value::amount(r.closing());
    }
    return {};
  }
  void reload() {
    beginResetModel();
    endResetModel();
  }

 private:
  const JournalList& list_;
  const JournalFilter& filter_;
};

class JournalDocsModel : public PagedRowsModel<JournalDocs> {
 public:
  JournalDocsModel(JournalDocs& docs, const JournalFilter& f, QObject* parent)
      : PagedRowsModel(docs, parent), filter_(f) {}
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 11; }
  QVariant headerData(int s, Qt::Orientation o, int role) const override {
    if (o != Qt::Horizontal || role != Qt::DisplayRole || s < 0 || s > 10)
      return QAbstractTableModel::headerData(s, o, role);
    static const char* const fixed[] = {" # ", "kasa primi", "kasa ispl.", "datum", "partn.", "opis", "osnov"};
    if (s < 7) return cyrText(fixed[s]);
    if (s == 7) return cyrText(amountTitle(filter_.amount, 1));
    if (s == 8) return cyrText(amountTitle(filter_.amount, 2));
    return cyrText(s == 9 ? "konto" : "ddv %");
  }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    const int c = i.column();
    if (role == Qt::TextAlignmentRole)
      return alignment(c == 3 || c == 10 ? Qt::AlignHCenter
                       : c == 4 || c == 7 || c == 8 || c == 9 ? Qt::AlignRight
                                                              : Qt::AlignLeft);
    if (role != Qt::DisplayRole) return {};
    const JournalDoc& d = rows_.rows()[i.row()];
    const bool in = d.isReceipt();
    switch (c) {
      case 0: return QString::number(i.row() + 1);
      case 1: return in ? d.broj : QStringLiteral(" ");
      case 2: return in ? QStringLiteral(" ") : d.broj;
      case 3: return value::date(d.datum);
      case 4: return QString::number(d.partner);
      case 5: return cyrText(d.opis);
      case 6: return cyrText(d.osnov);
      case 7: return in ? value::amount(d.amount(filter_.amount)) : QStringLiteral("0");
      case 8: return in ? QStringLiteral("0") : value::amount(d.amount(filter_.amount));
      case 9: return d.konto;
      case 10: return d.zatvVid == 1 ? QString() : QString::number(d.zatvVid);
    }
    return {};
  }

 private:
  const JournalFilter& filter_;
};

// ------------------------------------------------------------------ window

namespace {
enum { kOpen = 0 };
}

FrmBlagDnevnik::FrmBlagDnevnik(QWidget* parent) : QWidget(parent), shown_(journalDocumentDef()) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  auto* main = new QVBoxLayout(this);

  auto* head = new QHBoxLayout;
  desk_ = deskBoxes(this);
  txtVidBlag_ = desk_.desk;
  cmdDel1_ = desk_.pick;
  txtImeMag_ = desk_.name;
  txtImeMag_->setMinimumWidth(220);
  period_ = periodBoxes(this);
  txtDatPoc_ = period_.od;
  txtDatZav_ = period_.doo;
  cmdPrikazi_ = button(this, "cmdPrikazi", "prika`i");
  for (QLineEdit* d : {txtDatPoc_, txtDatZav_}) holdsValues(d, schema::ColType::Date);
  QGroupBox* frame1 = cyr::frame(this, "Frame1");
  auto* f1 = new QHBoxLayout(frame1);
  optVkupno_ = cyr::option(frame1, "optVkupno", "vkupno");
  optDenari_ = cyr::option(frame1, "optDenari", "denari");
  optCekovi_ = cyr::option(frame1, "optCekovi", "~ekovi");
  optVkupno_->setChecked(true);
  for (QRadioButton* o : {optVkupno_, optDenari_, optCekovi_}) f1->addWidget(o);
  head->addWidget(label(this, "lblBlagajna", "blagajna vid:"));
  head->addWidget(txtVidBlag_);
  head->addWidget(cmdDel1_);
  head->addWidget(txtImeMag_, 1);
  head->addWidget(label(this, "lblOd", "od"));
  head->addWidget(txtDatPoc_);
  head->addWidget(label(this, "lblDo", "do"));
  head->addWidget(txtDatZav_);
  head->addWidget(cmdPrikazi_);
  head->addWidget(frame1);
  main->addLayout(head);

  listModel_ = new JournalListModel(list_, listed_, this);
  docsModel_ = new JournalDocsModel(docs_, listed_, this);
  grid1_ = finance::rowsGrid(this, "Grid1", listModel_);
  setColumnWidthsTw(grid1_, {700, 1000, 1100, 1100, 2400, 2400, 2400, 2400});
  main->addWidget(grid1_, 3);

  auto* totals = new QHBoxLayout;
  lblPocet_ = amountLabel(this, "lblPocet", 130);
  lblVlez_ = amountLabel(this, "lblVlez", 130);
  lblIzlez_ = amountLabel(this, "lblIzlez", 130);
  lblSaldo_ = amountLabel(this, "lblSaldo", 130);
  lblPrikazano_ = label(this, "lblPrikazano", " ");
  lblPrikazano_->hide();
  totals->addWidget(lblPrikazano_, 1);
  for (QLabel* l : {lblPocet_, lblVlez_, lblIzlez_, lblSaldo_}) totals->addWidget(l);
  main->addLayout(totals);

  grid2_ = finance::rowsGrid(this, "Grid2", docsModel_);
  setColumnWidthsTw(grid2_, {650, 1550, 1550, 1050, 750, 1695, 1695, 1450, 1450, 800, 800});
  main->addWidget(grid2_, 4);

  auto* buttons = new QHBoxLayout;
  cmdFaktura_ = button(this, "cmdFaktura", "dnevnik");
  cmdPecati_ = button(this, "cmdPecati", "pregled");
  cmdBrisi_ = button(this, "cmdBrisi", "izbri{i");
  cmdKontiraj_ = button(this, "cmdKontiraj", "kontiraj pe~ati");
  QGroupBox* frame2 = cyr::frame(this, "Frame2", "DDV obvrznik");
  auto* f2 = new QHBoxLayout(frame2);
  optDDVda_ = cyr::option(frame2, "optDDVda", "DA");
  optDDVne_ = cyr::option(frame2, "optDDVne", "NE");
  optDDVda_->setChecked(true);
  f2->addWidget(optDDVda_);
  f2->addWidget(optDDVne_);
  cmdIzlez_ = button(this, "cmdIzlez", "izlezi");
  for (QWidget* w : std::initializer_list<QWidget*>{cmdFaktura_, cmdPecati_, cmdBrisi_, cmdKontiraj_, frame2})
    buttons->addWidget(w);
  buttons->addStretch(1);
  buttons->addWidget(cmdIzlez_);
  main->addLayout(buttons);

  KeyRule deskRule;
  deskRule.allowed = kSetDigits;
  deskRule.successor = txtDatPoc_;
  setKeyRule(txtVidBlag_, deskRule);
  setKeyRule(txtDatPoc_, KeyRule::enterOnly(txtDatZav_));
  setKeyRule(txtDatZav_, KeyRule::enterOnly(cmdPrikazi_));
  focus::onEnter(txtDatPoc_, [this] { checkDesk(desk_, kCaller, this); });
  checkPeriodOnLeave(txtDatPoc_, txtDatZav_);
  focus::onEnter(cmdPrikazi_, [this] {
    // An empty or zero desk is looked up here; any other when the list is shown.
    if (txtVidBlag_->text().isEmpty()) txtVidBlag_->setText("0");
    lookUpDeskZero(desk_, kCaller, this);
  });

  connect(cmdDel1_, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Opsto, kCaller, "frmVidBlagajna1", this); });
  connect(cmdPrikazi_, &QPushButton::clicked, this, [this] { Prikazi(); });
  for (QRadioButton* o : {optVkupno_, optDenari_, optCekovi_})
    connect(o, &QRadioButton::clicked, this, [this] { Prikazi(); });
  connect(grid1_, &QTableView::clicked, this, [this](const QModelIndex& i) {
    if (list_.receipts > Money() || list_.payments > Money()) PrikaziDokument(i.row());
  });
  onEnterInGrid(grid1_, [this](int row) { PrikaziDokument(row); });
  connect(cmdFaktura_, &QPushButton::clicked, this, [this] { printJournal(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { printOverview(); });
  connect(cmdBrisi_, &QPushButton::clicked, this, [this] { deleteJournal(); });
  connect(cmdKontiraj_, &QPushButton::clicked, this, [this] { Kontiraj(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { closeWindow(this); });
  escPresses(this, cmdIzlez_, Qt::WidgetWithChildrenShortcut);

  states_.define(kOpen, {.disable = {"cmdFaktura", "cmdPecati", "cmdKontiraj", "cmdBrisi"}});
  bindStates(this, states_);
  states_.apply(kOpen);

  vidFirma_ = companyKind(bazaFirma());
  listed_.desk = 2;
  // The chosen journal as stored: read again when another station or window
  // changes it, and the record its posting tests.
  changes_ = new doc::ChangeNotice(this, shown_, [this] { showChanged(); });
  placeTopLeft(this, kWidthTw, kHeightTw);
}

FrmBlagDnevnik::~FrmBlagDnevnik() = default;

int FrmBlagDnevnik::desk() const { return deskOf(desk_); }

CashAmount FrmBlagDnevnik::amount() const {
  return optDenari_->isChecked() ? CashAmount::Denari : optCekovi_->isChecked() ? CashAmount::Cekovi : CashAmount::Vkupno;
}

void FrmBlagDnevnik::emptyDocs() {
  docs_.clear();
  shown_.clear();
  docsModel_->reload();
  lblPrikazano_->hide();
}

void FrmBlagDnevnik::Prikazi() {
  QDate od, doo;
  if (!readPeriod(period_, od, doo)) return;
  BusyCursor busy;
  for (QLabel* l : {lblPocet_, lblVlez_, lblIzlez_, lblSaldo_}) l->hide();
  for (const char* c : {"cmdFaktura", "cmdPecati", "cmdBrisi", "cmdKontiraj"}) states_.setEnabled(c, false);
  izbranDnevnik_.clear();
  emptyDocs();
  ResultOf<std::optional<QString>> name = deskName(bazaFirma(), desk());
  if (name.isOk() && name.value) setBoxValue(txtImeMag_, *name.value);
  listed_ = {.desk = desk(), .od = od, .doo = doo, .amount = amount()};
  ResultOf<JournalList> l = listJournals(bazaFirma(), listed_);
  list_ = reportResult(l) ? std::move(l.value) : JournalList{};
  Presmetaj();
}

void FrmBlagDnevnik::Presmetaj() {
  listModel_->reload();
  docsModel_->reload();
  if (showTotals()) {
    grid1_->setFocus();
    if (!list_.rows.empty()) grid1_->setCurrentIndex(listModel_->index(0, 0));
  }
}

bool FrmBlagDnevnik::showTotals() {
  // The totals and the buttons follow the period's movement.
  if (!list_.hasMovement()) return false;
  lblPocet_->setText(value::amount(list_.opening));
  lblVlez_->setText(value::amount(list_.receipts));
  lblIzlez_->setText(value::amount(list_.payments));
  lblSaldo_->setText(value::amount(list_.closing()));
  for (QLabel* l : {lblPocet_, lblVlez_, lblIzlez_, lblSaldo_}) l->show();
  states_.setEnabled("cmdPecati", true);
  states_.setEnabled("cmdKontiraj", true);
  return true;
}

void FrmBlagDnevnik::takeRow(int row) {
  const JournalRow& r = list_.rows[row];
  izbranDnevnik_ = QString::number(r.dnevnik);
  datumDnevnik_ = r.last;
  // The opening balance as the row shows it, two decimals.
  pocSaldoDnevnik_ = Money::parse(value::amount(r.opening)).value_or(r.opening);
}

void FrmBlagDnevnik::PrikaziDokument(int row) {
  if (row < 0 || row >= static_cast<int>(list_.rows.size())) return;
  for (const char* c : {"cmdFaktura", "cmdBrisi", "cmdKontiraj"}) states_.setEnabled(c, true);
  datumOd_ = value::readDate(txtDatPoc_->text());
  datumDo_ = value::readDate(txtDatZav_->text());
  if (!datumOd_.isValid()) datumOd_ = listed_.od;
  if (!datumDo_.isValid()) datumDo_ = listed_.doo;
  takeRow(row);
  cyr::setCaption(lblPrikazano_, "prika`an e dnevnikot broj: " + QString::number(listed_.desk) + " / " + izbranDnevnik_);
  lblPrikazano_->show();
  openDocs(list_.rows[row].dnevnik);
  const Result read =
      shown_.load(bazaFirma(), {{"blaVidBlagajna", listed_.desk}, {"blaDnevnik", list_.rows[row].dnevnik}});
  if (!reportResult(read)) shown_.clear();
}

void FrmBlagDnevnik::openDocs(qint64 dnevnik) {
  JournalFilter f = listed_;
  f.od = datumOd_;
  f.doo = datumDo_;
  reportResult(docs_.open(bazaFirma(), f, dnevnik));
  docsModel_->reload();
}

void FrmBlagDnevnik::showChanged() {
  // The list of the period and the chosen journal's documents as they now
  // stand; a journal gone from the list is no longer chosen.
  ResultOf<JournalList> l = listJournals(bazaFirma(), listed_);
  list_ = reportResult(l) ? std::move(l.value) : JournalList{};
  listModel_->reload();
  for (QLabel* lbl : {lblPocet_, lblVlez_, lblIzlez_, lblSaldo_}) lbl->hide();
  for (const char* c : {"cmdFaktura", "cmdPecati", "cmdBrisi", "cmdKontiraj"}) states_.setEnabled(c, false);
  showTotals();
  const qint64 chosen = shown_.head("blaDnevnik").toLongLong();
  int row = -1;
  for (int i = 0; i < static_cast<int>(list_.rows.size()); ++i)
    if (list_.rows[i].dnevnik == chosen) row = i;
  if (row < 0 || !shown_.isStored()) {
    izbranDnevnik_.clear();
    docs_.clear();
    docsModel_->reload();
    lblPrikazano_->hide();
    return;
  }
  for (const char* c : {"cmdFaktura", "cmdBrisi", "cmdKontiraj"}) states_.setEnabled(c, true);
  takeRow(row);
  grid1_->setCurrentIndex(listModel_->index(row, 0));
  openDocs(chosen);
}

doc::AsRead FrmBlagDnevnik::journalAsReadIfShown(int desk, qint64 dnevnik) const {
  const bool asShown = shown_.isOpen() && shown_.head("blaVidBlagajna").toLongLong() == desk &&
                       shown_.head("blaDnevnik").toLongLong() == dnevnik;
  return asShown ? journalAsRead(shown_) : doc::AsRead{};
}

void FrmBlagDnevnik::Kontiraj() {
  bool refused = false;
  if (firma().DozvoliKorisnik.level("dozBlagajna") < finance::kLevelAdd) {
    msgBox(kMsgPostNoRight, MsgIcon::Information);
    focus::moveFocusLater(cmdIzlez_);
    refused = true;
  }
  if (firma().ProfilFirma == "ProfilQelvan" && desk() != 2) {
    msgBox(kMsgQelvan, MsgIcon::Information);
    refused = true;
  }
  if (refused) return;
  // The diary the grid stands on when none was chosen yet: the first click
  // posts the row in sight, as the list shows it chosen.
  if (izbranDnevnik_.isEmpty() && grid1_->currentIndex().isValid() && list_.hasMovement())
    PrikaziDokument(grid1_->currentIndex().row());
  if (izbranDnevnik_.isEmpty()) return;
  PostingInput in;
  in.desk = desk();
  in.dnevnik = izbranDnevnik_.toLongLong();
  in.datum = datumDnevnik_;
  in.ddvObvrznik = !optDDVne_->isChecked();
  in.vidFirma = vidFirma_;
  in.lawOffice = askYesNo(lawOfficeQuestion(bazaFirma()));
  const QDate end = value::readDate(txtDatZav_->text());
  const int year = end.isValid() ? end.year() : listed_.doo.year();
  const QString kind = journalKind(in.desk);
  // The journal as the window read it: refused, and read again, when
  // another station changed it since.  Written through the notice: a
  // failure is said once, and what the window shows stays.
  ResultOf<finance::Posted> r;
  const doc::AsRead read = journalAsReadIfShown(in.desk, in.dnevnik);
  changes_->write([&]() -> Result {
    BusyCursor busy;
    r = postCashJournal(bazaFirma(), finance::Access::session("dozBlagajna"), in, year, read);
    // A journal posted already is told below, and offered for printing.
    return r.refusedBecause(PostingRefusal::Posted) ? Result::ok() : Result(r);
  });
  if (r.refusedBecause(doc::DocRefusal::DocumentChanged)) {
    changes_->checkNow();
    return;
  }
  QString title = kTitlePosted;
  if (r.refusedBecause(PostingRefusal::Posted)) {
    msgBox(kMsgPostedAlready, MsgIcon::Information);
    grid1_->setFocus();
    // The journal found is offered for printing, without a word of success.
    title = "Blagajnicki dnevnik";
  } else if (!r.isOk()) {
    return;
  }
  if (msgBox(kMsgPrintJournal, MsgIcon::Question, title, MsgButtons::OkCancel) != MsgAnswer::Ok) return;
  report::Launch l = report::Launch::forSession(kPostedTemplate);
  l.dataFiles = {};
  l.dataFiles[0] = report::companyData();
  l.destination = report::kPrinter;
  l.copies = 1;
  l.naslov = postedNaslov(kind, in.dnevnik, datumDnevnik_);
  l.sortFields = {};
  l.sortFields[0] = kPostedSort;
  l.formula = kPostedFormula;
  report::showReport(l, this);
}

void FrmBlagDnevnik::printJournal() {
  if (izbranDnevnik_.isEmpty()) return;
  printOfJournal(kJournalTemplate, kJournalSort, journalFormula(datumOd_, datumDo_));
}

void FrmBlagDnevnik::printOverview() {
  // The current row becomes the chosen journal, as choosing it would.
  const QModelIndex cur = grid1_->currentIndex();
  if (cur.isValid()) takeRow(cur.row());
  printOfJournal(kOverviewTemplate, kOverviewSort, kOverviewFormula);
}

void FrmBlagDnevnik::printOfJournal(const char* reportTemplate, const char* sort, const QString& formula) {
  report::Launch l = report::Launch::forSession(reportTemplate);
  l.dataFiles[0] = report::companyData();
  l.dataFiles[1] = report::parameterData();
  l.destination = report::kPreview;
  JournalPrintState s{txtDatPoc_->text(), txtDatZav_->text(), txtVidBlag_->text(), finance::boxValue(txtImeMag_),
                      izbranDnevnik_, list_.opening, pocSaldoDnevnik_, amount()};
  l.naslov = journalNaslov(s);
  l.sortFields[0] = sort;
  l.formula = formula;
  report::showReport(l, this);
}

void FrmBlagDnevnik::deleteJournal() {
  if (izbranDnevnik_.isEmpty()) return;
  if (firma().DozvoliKorisnik.level("dozBlagajna") < finance::kLevelDelete) {
    msgBox(kMsgNoRightDeleteJournal, MsgIcon::Information);
  } else if (askYesNo(deleteJournalQuestion(txtVidBlag_->text(), izbranDnevnik_))) {
    // A delete that failed is said once and leaves the lists and the
    // journal shown as they were, for the next press.  It takes the journal
    // as the window read it: a document another station added or removed
    // since (not read yet, as while the question was open) refuses it, and
    // the journal is read again.
    const doc::AsRead read = journalAsReadIfShown(desk(), izbranDnevnik_.toLongLong());
    if (!changes_->write([&] {
          return cashdesk::deleteJournal(bazaFirma(), finance::Access::session("dozBlagajna"), desk(),
                                         izbranDnevnik_.toLongLong(), read);
        })) {
      if (changes_->lastWrite().refusedBecause(doc::DocRefusal::DocumentChanged)) changes_->checkNow();
      return;
    }
  }
  emptyDocs();
  ResultOf<JournalList> l = listJournals(bazaFirma(), listed_, list_.opening);
  list_ = reportResult(l) ? std::move(l.value) : JournalList{};
  for (QLabel* lbl : {lblPocet_, lblVlez_, lblIzlez_, lblSaldo_}) lbl->hide();
  Presmetaj();
  for (const char* c : {"cmdBrisi", "cmdKontiraj", "cmdFaktura"}) states_.setEnabled(c, false);
  izbranDnevnik_.clear();
}

}  // namespace dx::cashdesk
