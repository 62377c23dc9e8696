#include "finance/ui/frmnalpregled.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "common/core/captions.h"
#include "common/core/clock.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/paged_rows_model.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/window_states_ui.h"
#include "common/ui/windows.h"
#include "finance/core/journal_maintenance.h"
#include "finance/ui/journal_ui.h"

namespace dx::finance {

// ------------------------------------------------------------------ models

// The journals of the review, read a page at a time as the grid scrolls.
class ReviewListModel : public PagedRowsModel<ReviewList> {
 public:
  using PagedRowsModel::PagedRowsModel;
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 6; }
  QVariant headerData(int s, Qt::Orientation o, int role) const override {
    static const char* const captions[] = {"vid", "broj", "datum", "       dol`i", "       pobaruva", "        saldo"};
    if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < 6) return cyrText(captions[s]);
    return QAbstractTableModel::headerData(s, o, role);
  }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    const ReviewRow& r = rows_.rows()[i.row()];
    if (role == Qt::TextAlignmentRole)
      return QVariant::fromValue(Qt::Alignment((i.column() == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter));
    if (role != Qt::DisplayRole) return {};
    switch (i.column()) {
      case 0: return r.vid;
      case 1: return QString::number(r.broj);
      case 2: return value::date(r.datum);
      case 3: return " " + value::amount(r.vkDolzi);
      case 4: return " " + value::amount(r.vkPobaruva);
      case 5: return " " + value::amount(r.saldo());
    }
    return {};
  }
};

class ReviewLinesModel : public QAbstractTableModel {
 public:
  ReviewLinesModel(const std::vector<ShownLine>& lines, QObject* parent) : QAbstractTableModel(parent), lines_(lines) {}
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : static_cast<int>(lines_.size()); }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 14; }
  QVariant headerData(int s, Qt::Orientation o, int role) const override {
    static const char* const captions[] = {" #",       "konto",    "del.",           "partner",        "dokument",
                                           "deviza",   "dev.iznos", "          dol`i", "        pobaruva", "opis",
                                           "del.",     "edinica",  "datum dokum.",   "datum dospeva"};
    if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < 14) return cyrText(captions[s]);
    return QAbstractTableModel::headerData(s, o, role);
  }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    const ShownLine& s = lines_[i.row()];
    const JournalLine& l = s.line;
    if (role == Qt::TextAlignmentRole) {
      const int c = i.column();
      const bool right = c == 0 || c == 2 || c == 6 || c == 7 || c == 8 || c == 10;
      return QVariant::fromValue(Qt::Alignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    if (role != Qt::DisplayRole) return {};
    switch (i.column()) {
      case 0: return QString::number(l.stavka);
      case 1: return l.konto;
      case 2: return QString::number(l.partner);
      case 3: return s.imePartner;
      case 4: return l.dokument;
      case 5: return l.deviza;
      case 6: return " " + value::amount(l.devDolzi - l.devPobaruva);
      case 7: return " " + value::amount(l.dolzi);
      case 8: return " " + value::amount(l.pobaruva);
      case 9: return l.opis;
      case 10: return QString::number(l.patnik);
      case 11: return s.imePatnik;
      case 12: return value::date(l.datIzd);
      case 13: return value::date(l.datDos);
    }
    return {};
  }
  void reload() {
    beginResetModel();
    endResetModel();
  }

 private:
  const std::vector<ShownLine>& lines_;
};

// ------------------------------------------------------------------ window

namespace {

enum { kIdle = 0 };

}  // namespace

FrmNalPregled::FrmNalPregled(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  auto* main = new QVBoxLayout(this);

  auto* head = new QHBoxLayout;
  txtVidNalog_ = box(this, "txtVidNalog", nalog::kVidWidth);
  txtVidNalog_->setToolTip("Vnesi vid na dokument");
  auto* cmdVidnal1 = button(this, "cmdVidnal1", "...");
  txtImeNalog_ = display(this, "txtImeNalog");
  txtImeNalog_->setToolTip("Ime na dokumentot");
  txtDatPoc_ = box(this, "txtDatPoc", 10, "01-01-" + QString::number(firma().AktivnaGodina));
  txtDatPoc_->setToolTip("Vnesi poceten datum");
  txtDatZav_ = box(this, "txtDatZav", 10, value::date(firma().RabotenDatum));
  txtDatZav_->setToolTip("Vnesi kraen datum");
  holdsColumn(txtVidNalog_, nalog::kTable, nalog::kVid);
  holdsColumn(txtImeNalog_, "dVidNal", "vdnOpis");
  for (QLineEdit* d : {txtDatPoc_, txtDatZav_}) holdsValues(d, schema::ColType::Date);
  optVidNalog_ = cyr::option(this, "optVidNalog", "vid nalog");
  optDatum_ = cyr::option(this, "optDatum", "datum");
  QGroupBox* order = cyr::optionFrame(this, {}, "podred. po", {optVidNalog_, optDatum_}, Qt::Horizontal);
  order->setToolTip("Odberi kriterium za podreduvanje na pregledot");
  optVidNalog_->setChecked(true);
  cmdPrikazi_ = button(this, "cmdPrikazi", "prika`i");
  head->addWidget(label(this, "lblVid", "Vid nalog"));
  head->addWidget(txtVidNalog_);
  head->addWidget(cmdVidnal1);
  head->addWidget(txtImeNalog_, 1);
  head->addWidget(label(this, "lblPeriod", "Period:"));
  head->addWidget(txtDatPoc_);
  head->addWidget(label(this, "lblCrta", " -"));
  head->addWidget(txtDatZav_);
  head->addWidget(order);
  head->addWidget(cmdPrikazi_);
  main->addLayout(head);

  listModel_ = new ReviewListModel(list_, this);
  linesModel_ = new ReviewLinesModel(lines_, this);
  lblGrid1_ = label(this, "lblDBGrid1", " ");
  grid1_ = rowsGrid(this, "DBGrid1", listModel_);
  lblGrid2_ = label(this, "lblDBGrid2", " ");
  grid2_ = rowsGrid(this, "DBGrid2", linesModel_);
  main->addWidget(lblGrid1_);
  main->addWidget(grid1_, 4);
  main->addWidget(lblGrid2_);
  main->addWidget(grid2_, 5);
  connect(grid1_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { PrikaziNalog(i.row()); });
  grid1_->installEventFilter(this);

  auto* buttons = new QHBoxLayout;
  cmdPecati_ = button(this, "cmdPecati", "pregled");
  cmdPecati_->setToolTip("Pecatenje na pregledot");
  cmdOtvoreni_ = button(this, "cmdOtvoreni", "otvoreni nalozi");
  cmdOtvoreni_->setToolTip("Pecatenje na pregledot");
  cmdPecNalog_ = button(this, "cmdPecNalog", "1 nalog");
  cmdPecNalog_->setToolTip("Pecatenje 1 dokument");
  cmdGrupno_ = button(this, "cmdGrupno", "grupirani nalozi");
  cmdZbirenNalog_ = button(this, "cmdZbirenNalog", "zbiren nalog");
  cmdBrisi_ = button(this, "cmdBrisi", "izbri{i");
  cmdPromena_ = button(this, "cmdPromena", " promeni datum");
  cmdPopraviNull_ = button(this, "cmdPopraviNull", "popravi nul");
  cmdIzlez_ = button(this, "cmdIzlez", kCaptionIzleziDoc);
  cmdIzlez_->setToolTip("Izlez od programot");
  for (QPushButton* b : {cmdPecati_, cmdOtvoreni_, cmdPecNalog_, cmdGrupno_, cmdZbirenNalog_, cmdBrisi_, cmdPromena_,
                         cmdPopraviNull_, cmdIzlez_})
    buttons->addWidget(b);
  main->addLayout(buttons);

  setKeyRule(txtVidNalog_, KeyRule::enterOnly(txtDatPoc_));
  setKeyRule(txtDatPoc_, KeyRule::enterOnly(txtDatZav_));
  setKeyRule(txtDatZav_, KeyRule::enterOnly(cmdPrikazi_));
  focus::onEnter(txtDatPoc_, [this] { kindCheck(); });
  checkPeriodOnLeave(txtDatPoc_, txtDatZav_);

  connect(cmdVidnal1, &QPushButton::clicked, this, [this] { requestPick(Caller::NalPregled, 1, "frmVidNalog1", this); });
  connect(cmdPrikazi_, &QPushButton::clicked, this, [this] { Prikazi(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(ReviewPrint::Pregled); });
  connect(cmdOtvoreni_, &QPushButton::clicked, this, [this] { print(ReviewPrint::Otvoreni); });
  connect(cmdPecNalog_, &QPushButton::clicked, this, [this] { print(ReviewPrint::JedenNalog); });
  connect(cmdGrupno_, &QPushButton::clicked, this, [this] { print(ReviewPrint::Grupirani); });
  connect(cmdZbirenNalog_, &QPushButton::clicked, this, [this] { print(ReviewPrint::Zbiren); });
  connect(cmdBrisi_, &QPushButton::clicked, this, [this] { deleteClicked(); });
  connect(cmdPromena_, &QPushButton::clicked, this, [this] { redateClicked(); });
  connect(cmdPopraviNull_, &QPushButton::clicked, this, [this] { repairClicked(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { closeWindow(this); });
  escPresses(this, cmdIzlez_, Qt::WidgetWithChildrenShortcut);

  states_.define(kIdle, {.disable = {"cmdPecNalog", "cmdZbirenNalog", "cmdGrupno", "cmdPecati", "cmdBrisi",
                                     "cmdPromena"}});
  bindStates(this, states_);
  states_.apply(kIdle);

  placeTopLeft(this, kWidthTw, kHeightTw);
}

FrmNalPregled::~FrmNalPregled() = default;

bool FrmNalPregled::eventFilter(QObject* o, QEvent* e) {
  if (o == grid1_ && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      PrikaziNalog(grid1_->currentIndex().isValid() ? grid1_->currentIndex().row() : 0);
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

ReviewFilter FrmNalPregled::filter() const {
  ReviewFilter f;
  f.vid = txtVidNalog_->text();
  if (f.vid.isEmpty()) f.vid = " ";
  f.od = value::readDate(txtDatPoc_->text());
  f.doo = value::readDate(txtDatZav_->text());
  f.byDate = optDatum_->isChecked();
  return f;
}

void FrmNalPregled::kindCheck() {
  if (txtVidNalog_->text().isEmpty()) txtVidNalog_->setText(" ");
  if (filter().allKinds()) return;
  if (!anyKind(bazaFirma())) {
    showWindow("frmVidNalog");
    return;
  }
  if (std::optional<QString> name = kindName(bazaFirma(), filter().kind())) {
    setBoxValue(txtImeNalog_, *name);
    firma().caller(Caller::NalPregled) = 0;
  } else {
    requestPick(Caller::NalPregled, 1, "frmVidNalog1", this);
  }
}

void FrmNalPregled::Prikazi() {
  for (const char* c : {"cmdPecati", "cmdBrisi", "cmdPromena", "cmdPecNalog"}) states_.setEnabled(c, false);
  if (txtVidNalog_->text().isEmpty()) txtVidNalog_->setText(" ");
  if (!txtVidNalog_->text().trimmed().isEmpty()) {
    states_.setEnabled("cmdZbirenNalog", true);
    states_.setEnabled("cmdGrupno", true);
  }
  if (!filter().allKinds() && anyKind(bazaFirma())) {
    if (std::optional<QString> name = kindName(bazaFirma(), filter().kind()))
      setBoxValue(txtImeNalog_, *name);
    else
      requestPick(Caller::NalPregled, 1, "frmVidNalog1", this);
  }
  listed_ = filter();
  count_.reset();
  reportResult(list_.open(bazaFirma(), listed_));
  listModel_->reload();
  lines_.clear();
  linesModel_->reload();
  cyr::setCaption(lblGrid2_, " ");
  // The first page shows at once; the rows are counted right after.
  cyr::setCaption(lblGrid1_, "za da prika`ete nalog kliknete 2 pati ");
  states_.setEnabled("cmdPecati", !list_.rows().empty());
  QTimer::singleShot(0, this, [this] { showCount(); });
  grid1_->setFocus();
}

int FrmNalPregled::listedCount() {
  if (!count_) {
    ResultOf<int> n = list_.countAll();
    count_ = reportResult(n) ? n.value : static_cast<int>(list_.rows().size());
  }
  return *count_;
}

void FrmNalPregled::showCount() {
  if (!list_.rows().empty() || list_.atEnd())
    cyr::setCaption(lblGrid1_, "za da prika`ete nalog kliknete 2 pati " + QString("      vkupno selekt.nalozi: ") +
                                   QString::number(listedCount()));
}

void FrmNalPregled::PrikaziNalog(int row) {
  if (list_.rows().empty() || row < 0 || row >= static_cast<int>(list_.rows().size())) return;
  for (const char* c : {"cmdPecati", "cmdPecNalog", "cmdBrisi", "cmdPromena"}) states_.setEnabled(c, true);
  const ReviewRow& r = list_.rows()[row];
  opened_ = OpenedJournal{r.vid, r.broj, r.datum};
  // The record its delete and new date test, read before the lines shown:
  // a change between the two reads refuses them rather than pass unseen.
  ResultOf<doc::AsRead> read = readJournalAsRead(bazaFirma(), r.vid, r.broj, true);
  openedRead_ = reportResult(read) ? std::move(read.value) : doc::AsRead{};
  ResultOf<std::vector<ShownLine>> lines = readShownLines(bazaFirma(), r.vid, r.broj, false);
  lines_ = reportResult(lines) ? std::move(lines.value) : std::vector<ShownLine>{};
  linesModel_->reload();
  cyr::setCaption(lblGrid2_, QString("prika`an e nalogot: %1 / %2  od: %3")
                                 .arg(r.broj)
                                 .arg(r.vid, value::date(r.datum)));
}

void FrmNalPregled::print(ReviewPrint p) {
  const ReviewFilter f = filter();
  if (p == ReviewPrint::Zbiren) {
    // The unit is asked before the parameter row is written.
    std::optional<QString> answer =
        inputBox("Molam vnesete Delovna Edinica ( 0 = site delovni edinici )", {}, "0");
    summaryUnit_ = answer ? static_cast<int>(value::readWhole(answer->trimmed()).value_or(0)) : 0;
  }
  const char* tpl = kTemplateNalPrikazReview;
  int naslovSlot = 3;
  switch (p) {
    case ReviewPrint::Pregled: tpl = kTemplateNalPregled; naslovSlot = 1; break;
    case ReviewPrint::Otvoreni: tpl = kTemplateNalPreglOtv; naslovSlot = 1; break;
    case ReviewPrint::Grupirani: tpl = kTemplateNalPrikazGrupa; break;
    default: break;
  }
  report::Launch l = report::Launch::forSession(tpl);
  const QString company = report::companyData();
  l.dataFiles = {company, company, company, company};
  l.dataFiles[naslovSlot] = report::parameterData();
  l.naslov = reviewNaslov(p, f, opened_, p == ReviewPrint::Zbiren ? summaryUnit_ : 0);
  if (p == ReviewPrint::Pregled || p == ReviewPrint::Otvoreni) {
    l.sortFields[0] = f.byDate ? "+{Dnalog.nalDatum}" : "+{Dnalog.nalVid}";
    l.destination = report::kPreview;
  } else if (p == ReviewPrint::JedenNalog) {
    l.sortFields[0] = "+{Dnalog.nalStavka}";
  } else {
    l.sortFields[0] = "+{Dnalog.nalBroj}";
    l.sortFields[1] = "+{Dnalog.nalStavka}";
  }
  l.formula = reviewFormula(p, f, summaryUnit_);
  report::showReport(l, this);
}

void FrmNalPregled::refreshAfterMaintenance() {
  Prikazi();
  for (const char* c : {"cmdPecNalog", "cmdZbirenNalog", "cmdGrupno"}) states_.setEnabled(c, false);
}

void FrmNalPregled::deleteClicked() {
  // Deleting a whole journal needs the delete level, before anything is asked.
  if (firma().DozvoliKorisnik.level("dozNalozi") < kLevelDelete) {
    msgBox(kMsgNoRightDelete, MsgIcon::Information);
    return;
  }
  if (!opened_) return;
  const QString q = QString("Dali sakate da go izbrisete prikazaniot nalog  %1/%2 ?").arg(opened_->broj).arg(opened_->vid);
  if (askYesNo(q)) {
    ResultOf<int> r = deleteJournal(bazaFirma(), Access::session(), opened_->vid, opened_->broj, openedRead_);
    if (reportResult(r)) msgBox(QString("Izbrisani stavki: %1").arg(r.value), MsgIcon::Information);
    refreshAfterMaintenance();
    states_.setEnabled("cmdPromena", false);
  }
  states_.setEnabled("cmdBrisi", false);
  for (const char* c : {"cmdPecNalog", "cmdZbirenNalog", "cmdGrupno"}) states_.setEnabled(c, false);
}

void FrmNalPregled::redateClicked() {
  if (firma().DozvoliKorisnik.level("dozNalozi") < kLevelChange) {
    msgBox(kMsgNoRightChange, MsgIcon::Information);
    return;
  }
  if (!opened_) return;
  const QString q = QString("Dali sakate da go promenite datumot na nalog/dokument/dospevanje:  %1/%2 od: %3 ?")
                        .arg(opened_->broj)
                        .arg(opened_->vid, value::date(opened_->datum));
  if (askYesNo(q)) {
    std::optional<QString> answer = inputBox("Vnesi nov datum na nalogot vo forma MMesec/DDen/GGGGodina: ",
                                             "Promena datum na nalog", today().toString("MM-dd-yyyy"));
    const QDate d = answer ? readMonthDayYear(*answer) : QDate();
    if (!d.isValid()) {
      msgBox(kMsgBadRedate, MsgIcon::Information, "Promenata ne e izvrsena");
    } else if (d.year() >= kRedateFirstYear) {
      ResultOf<int> r = redateJournal(bazaFirma(), Access::session(), opened_->vid, opened_->broj, d, openedRead_);
      if (reportResult(r)) {
        msgBox(QString("Promenet e datumot na %1 stavki.").arg(r.value), MsgIcon::Information);
        refreshAfterMaintenance();
        states_.setEnabled("cmdBrisi", false);
      } else if (r.refusedBecause(doc::DocRefusal::DocumentChanged)) {
        // The journal as it now stands: the list read again.
        refreshAfterMaintenance();
      }
    }
  }
  states_.setEnabled("cmdPromena", false);
  for (const char* c : {"cmdPecNalog", "cmdZbirenNalog", "cmdGrupno"}) states_.setEnabled(c, false);
}

void FrmNalPregled::repairClicked() {
  if (firma().DozvoliKorisnik.level("dozNalozi") < kLevelChange) {
    msgBox(kMsgNoRightChange, MsgIcon::Information);
    return;
  }
  ResultOf<Repair> r = popraviNul(bazaFirma(), Access::session());
  if (!reportResult(r)) return;
  msgBox(kMsgPopravkaZavrsi, MsgIcon::Information);
  QString counts = QString("Popraveni dokumenti: %1, opisi: %2.").arg(r.value.dokument).arg(r.value.opis);
  if (r.value.locked > 0)
    counts += QString("\nStavki vo zabraneti periodi ne se popraveni: %1.").arg(r.value.locked);
  msgBox(counts, MsgIcon::Information);
}

}  // namespace dx::finance
