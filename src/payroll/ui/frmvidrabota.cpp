#include "payroll/ui/frmvidrabota.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

#include "common/core/captions.h"
#include "common/core/cyrillic.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "payroll/core/pay.h"
#include "payroll/ui/month_lines_kit.h"
#include "common/ui/doc/shown_rows.h"

namespace dx::payroll {

// The month's lines, or the review's, as the grid shows them.
class WorkRowsModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;
  void setRows(std::vector<WorkRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
  }
  const std::vector<WorkRow>& rows() const { return rows_; }
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(rows_.size()); }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 7; }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid() || i.row() >= int(rows_.size())) return {};
    const WorkRow& w = rows_[i.row()];
    if (role == Qt::TextAlignmentRole) {
      const int c = i.column();
      return c == 1 || c == 2 || c == 4 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) return {};
    switch (i.column()) {
      case 0: return QString::number(w.vraboten);
      case 1: return w.ime;
      case 2: return w.prezime;
      case 3: return QString::number(w.rabota);
      case 4: return w.opis;
      case 5: return QString::number(w.casovi);
      case 6: return " " + value::amount(w.iznos);
    }
    return {};
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    static const char* const titles[] = {"vraboten", " ime", " prezime", "rabota", " opis", " ~asovi", " iznos"};
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 7)
      return cyr::toDisplay(titles[section]);
    return QAbstractTableModel::headerData(section, o, role);
  }

 private:
  std::vector<WorkRow> rows_;
};

namespace {

QLineEdit* numberBox(QWidget* parent, const char* name, int maxLength, bool rightAlign = true) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  if (maxLength > 0) e->setMaxLength(maxLength);
  if (rightAlign) e->setAlignment(Qt::AlignRight);
  return e;
}

// A name shown beside its code: the display font, a frame, stretched.
QLabel* nameLabel(QWidget* parent, const char* name) {
  QLabel* l = cyr::label(parent, name, " ");
  l->setFrameShape(QFrame::StyledPanel);
  l->setMinimumWidth(120);
  l->setWordWrap(true);  // the longest names go onto a second line
  l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  return l;
}

std::optional<qint64> wholeIn(const QLineEdit* b) {
  const QString t = b->text().trimmed();
  if (t.isEmpty()) return qint64(0);
  return value::readWhole(t);
}

}  // namespace

FrmVidRabota::FrmVidRabota(QWidget* parent)
    : QWidget(parent),
      stored_("dVidRabota", {"vidGodina", "vidMesec"}, [this](const QSqlDatabase& db) -> ResultOf<doc::WatchedRows::Rows> {
        ResultOf<MonthView> view = monthView(db, month_.year, month_.month);
        if (!view) return Result(view);
        read_ = std::move(view.value);
        doc::WatchedRows::Rows out;
        for (const WorkRow& w : read_.rows)
          out.push_back({w.rowId, w.vraboten, w.rabota, w.casovi, QVariant::fromValue<qint64>(w.iznos.raw()), w.ime,
                         w.prezime, w.opis, w.tretman});
        out.push_back({read_.totals.casovi, QVariant::fromValue<qint64>(read_.totals.iznos.raw()),
                       read_.first ? QVariant(read_.first->rowId) : QVariant()});
        return ResultOf<doc::WatchedRows::Rows>::okWith(std::move(out));
      }) {
  setObjectName(kWorkWindow);
  setWindowTitle(kWorkCaption);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* v = new QVBoxLayout(this);

  // Month and year.
  auto* top = new QHBoxLayout;
  top->addWidget(cyr::label(this, "lblMesec", "Za mesec"));
  top->addWidget(numberBox(this, "txtMesec", 2));
  top->addWidget(cyr::label(this, "lblGodina", "godina:"));
  top->addWidget(numberBox(this, "txtGodina", 4));
  top->addSpacing(20);
  top->addWidget(cyr::label(this, "lblMesCasovi", "vkupno rabotni ~asovi vo mesecot:"));
  top->addWidget(numberBox(this, "txtMesCasovi", 4));
  top->addStretch(1);
  v->addLayout(top);

  // The line: the boxes, the names looked up below them.
  auto* line = new QGridLayout;
  line->addWidget(cyr::label(this, "lblVraboten", "vraboten"), 0, 0);
  line->addWidget(cyr::label(this, "lblVidRabota", "vid rabota"), 0, 3);
  line->addWidget(cyr::label(this, "lblCasovi", "~asovi"), 0, 6);
  line->addWidget(cyr::label(this, "lblIznos", "iznos"), 0, 8);
  line->addWidget(numberBox(this, "txtVraboten", 5), 1, 0);
  line->addWidget(cyr::button(this, "cmdKadrova1", "..."), 1, 1);
  line->addWidget(cyr::button(this, "cmdKadrova", ""), 1, 2);
  line->addWidget(numberBox(this, "txtVidRabota", 2), 1, 3);
  line->addWidget(cyr::button(this, "cmdVidRabota1", "..."), 1, 4);
  line->addWidget(cyr::button(this, "cmdVidRabota", ""), 1, 5);
  line->addWidget(numberBox(this, "txtCasovi", 3), 1, 6);
  line->addWidget(cyr::button(this, "cmdZapisi", "zapi{i "), 1, 7);
  line->addWidget(numberBox(this, "txtIznos", 20), 1, 8);
  line->setColumnStretch(9, 1);
  for (const char* hidden : {"txtDelEdinica", "txtRbrSpisok", "txtBruto"}) {
    QLineEdit* h = numberBox(this, hidden, 0);
    h->hide();
  }
  v->addLayout(line);
  auto* names = new QHBoxLayout;
  names->addWidget(nameLabel(this, "lblImePrezime"), 8);
  names->addWidget(nameLabel(this, "lblImeRabota"), 5);
  v->addLayout(names);
  for (const char* colour : {"cmdKadrova", "cmdVidRabota"}) {
    button(colour)->setStyleSheet("background-color: #7fb07f;");
    button(colour)->setFixedWidth(24);
  }
  for (const char* dots : {"cmdKadrova1", "cmdVidRabota1"}) button(dots)->setFixedWidth(28);

  grid_ = linesGrid(this, "DbGrid1");
  model_ = new WorkRowsModel(this);
  grid_->setModel(model_);
  const int widths[] = {70, 130, 170, 60, 230, 70, 130};
  for (int c = 0; c < 7; ++c) grid_->setColumnWidth(c, widths[c]);
  grid_->horizontalHeader()->setStretchLastSection(true);
  v->addWidget(grid_, 1);

  // Totals and the buttons.
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(cyr::label(this, "lblVkupno", "vkupno:"));
  bottom->addWidget(numberBox(this, "txtVkCasovi", 0));
  bottom->addWidget(numberBox(this, "txtVkIznos", 0));
  bottom->addStretch(1);
  bottom->addWidget(cyr::button(this, "cmdSnimi", "promeni"));
  bottom->addWidget(cyr::button(this, "cmdBrisi", "bri{i"));
  bottom->addWidget(cyr::button(this, "cmdPecati", "pregled"));
  bottom->addWidget(cyr::button(this, "cmdIzlez", kCaptionIzleziDoc));
  v->addLayout(bottom);
  for (const char* d : {"txtMesCasovi", "txtVkCasovi", "txtVkIznos"}) box(d)->setEnabled(false);
  box("txtVkIznos")->setMinimumWidth(180);
  for (auto [b, column] : {std::pair{"txtMesec", "vidMesec"}, {"txtGodina", "vidGodina"}, {"txtVraboten", "vidVraboten"},
                           {"txtVidRabota", "vidRabota"}, {"txtCasovi", "vidCasovi"}, {"txtMesCasovi", "vidCasovi"},
                           {"txtIznos", "vidIznos"}, {"txtVkIznos", "vidIznos"}})
    holdsColumn(box(b), "dVidRabota", column);
  holdsValues(box("txtVkCasovi"), schema::ColType::Long, value::Format::Default, 7);

  // The review side, hidden until "pregled".
  frame_ = cyr::frame(this, "Frame1");
  auto* f = new QGridLayout(frame_);
  f->addWidget(cyr::label(frame_, "lblOd", "od:"), 0, 0);
  f->addWidget(numberBox(frame_, "txtMes1", 2), 0, 1);
  f->addWidget(numberBox(frame_, "txtGod1", 4), 0, 2);
  f->addWidget(cyr::label(frame_, "lblDo", "do:"), 0, 3);
  f->addWidget(numberBox(frame_, "txtMes2", 2), 0, 4);
  f->addWidget(numberBox(frame_, "txtGod2", 4), 0, 5);
  f->addWidget(cyr::label(frame_, "lblVrab", "vraboten:"), 1, 0);
  f->addWidget(numberBox(frame_, "txtVrab1", 5), 1, 1);
  f->addWidget(cyr::button(frame_, "cmdVrab1", "..."), 1, 2);
  f->addWidget(nameLabel(frame_, "lblVrab1"), 1, 3, 1, 3);
  f->addWidget(cyr::label(frame_, "lblVid", "vid rabota:"), 2, 0);
  f->addWidget(numberBox(frame_, "txtVid1", 2), 2, 1);
  f->addWidget(cyr::button(frame_, "cmdVid1", "..."), 2, 2);
  f->addWidget(nameLabel(frame_, "lblVid1"), 2, 3, 1, 3);
  auto* rb = new QHBoxLayout;
  rb->addWidget(cyr::button(frame_, "cmdPrikazi", "prika`i"));
  rb->addWidget(cyr::button(frame_, "cmdPec1", "pe~ati"));
  rb->addWidget(cyr::button(frame_, "cmdBrisi1", "bri{i"));
  rb->addWidget(cyr::button(frame_, "cmdIzl1", kCaptionIzleziDoc));
  f->addLayout(rb, 3, 0, 1, 6);
  chk_ = cyr::checkBox(this, "chkRedRabota", "zbir ~asovi =     vk.rab.~as.vo mesecot");
  auto* rv = new QHBoxLayout;
  rv->addWidget(frame_);
  rv->addWidget(chk_, 0, Qt::AlignTop);
  rv->addStretch(1);
  v->addLayout(rv);
  frame_->hide();
  chk_->hide();
  button("cmdPec1")->setEnabled(false);
  button("cmdBrisi1")->setEnabled(false);

  // Key rules and the Enter chain.
  setKeyRule(box("txtMesec"), KeyRule::enterOnly(box("txtGodina")));
  setKeyRule(box("txtGodina"), KeyRule::enterOnly(nullptr));
  KeyRule digits;
  digits.allowed = kSetDigits;
  keyRuleChain(digits, {box("txtVraboten"), box("txtVidRabota"), box("txtCasovi")}, nullptr);
  KeyRule amount;
  amount.allowed = kSetAmount;
  amount.successor = button("cmdZapisi");
  setKeyRule(box("txtIznos"), amount);
  const std::pair<const char*, const char*> chain[] = {{"txtMes1", "txtGod1"}, {"txtGod1", "txtMes2"},
                                                      {"txtMes2", "txtGod2"}, {"txtGod2", "txtVrab1"},
                                                      {"txtVrab1", "txtVid1"}};
  for (const auto& [from, to] : chain) setKeyRule(box(from), KeyRule::enterOnly(box(to)));
  setKeyRule(box("txtVid1"), KeyRule::enterOnly(button("cmdPrikazi")));
  setTabOrder(box("txtMesec"), box("txtGodina"));
  setTabOrder(box("txtGodina"), box("txtVraboten"));
  setTabOrder(box("txtVraboten"), box("txtVidRabota"));
  setTabOrder(box("txtVidRabota"), box("txtCasovi"));
  setTabOrder(box("txtCasovi"), button("cmdZapisi"));
  setTabOrder(button("cmdZapisi"), box("txtIznos"));

  connect(box("txtGodina"), &QLineEdit::returnPressed, this, [this] {
    if (box("txtGodina")->text().trimmed().isEmpty()) box("txtGodina")->setText("0");
    if (!reportResult(checkWorkYear(box("txtGodina")->text()))) return;  // the focus stays
    box("txtVraboten")->setEnabled(true);
    focus::moveFocus(box("txtVraboten"));
  });
  focus::onEnter(box("txtGodina"), [this] {
    if (box("txtMesec")->text().trimmed().isEmpty()) box("txtMesec")->setText("0");
    if (Result r = checkWorkMonth(box("txtMesec")->text()); !reportResult(r)) focus::moveFocusLater(box("txtMesec"));
  });
  focus::onLeave(box("txtGodina"), [this] { acceptYear(); });
  focus::onEnter(box("txtVraboten"), [this] { enterEmployeeBox(); });
  focus::onEnter(box("txtVidRabota"), [this] { enterKindBox(); });
  focus::onEnter(box("txtCasovi"), [this] { enterHoursBox(); });
  focus::onLeave(box("txtCasovi"), [this] { leaveHoursBox(); });
  connect(box("txtCasovi"), &QLineEdit::returnPressed, this, [this] {
    QPushButton* b = saveButton();
    b->setEnabled(true);
    focus::moveFocus(b);
  });
  focus::onEnter(box("txtIznos"), [this] { enterAmountBox(); });
  focus::onLeave(box("txtIznos"), [this] { leaveAmountBox(); });

  // The review's focus chain: each box checks the one before it.
  checksBoxOnArrival(box("txtGod1"), box("txtMes1"), 1, 12, kMsgReviewMonth, kTitleReviewMonth);
  checksBoxOnArrival(box("txtMes2"), box("txtGod1"), kWorkFirstYear, kWorkLastYear, kMsgReviewYear, kTitleReviewYear);
  checksBoxOnArrival(box("txtGod2"), box("txtMes2"), 1, 12, kMsgReviewMonth, kTitleReviewMonth);
  checksBoxOnArrival(box("txtVrab1"), box("txtGod2"), kWorkFirstYear, kWorkLastYear, kMsgReviewYear, kTitleReviewYear);

  // Look-ups and the windows behind the coloured buttons.
  codeButtons(button("cmdKadrova1"), button("cmdKadrova"), kWorkLinePick, "frmKadrova1", "frmKadrova", this);
  codeButtons(button("cmdVidRabota1"), button("cmdVidRabota"), kWorkLinePick, "frmNacin1", "frmNacin", this);
  asksList(button("cmdVrab1"), Caller::Opsto, kWorkReviewPick, "frmKadrova1", this);
  asksList(button("cmdVid1"), Caller::Opsto, kWorkReviewPick, "frmNacin1", this);

  connect(button("cmdZapisi"), &QPushButton::clicked, this, [this] { save(false); });
  connect(button("cmdSnimi"), &QPushButton::clicked, this, [this] { save(true); });
  connect(button("cmdBrisi"), &QPushButton::clicked, this, [this] { deleteLine(); });
  connect(button("cmdIzlez"), &QPushButton::clicked, this, [this] { exitButton(); });
  connect(button("cmdPecati"), &QPushButton::clicked, this, [this] { openReview(); });
  connect(button("cmdPrikazi"), &QPushButton::clicked, this, [this] { listReview(); });
  connect(chk_, &QCheckBox::clicked, this, [this] { listReview(); });
  connect(button("cmdPec1"), &QPushButton::clicked, this, [this] { printReview(); });
  connect(button("cmdBrisi1"), &QPushButton::clicked, this, [this] { deleteReview(); });
  connect(button("cmdIzl1"), &QPushButton::clicked, this, [this] { close(); });
  installPickKeys(grid_, [this] { pick(); });
  // Esc presses the exit of the side in use.
  onEscape(this, [this] {
    QPushButton* b = button(review_ ? "cmdIzl1" : "cmdIzlez");
    if (b->isEnabled()) b->click();
  });

  // Opened on the work date's month, the line controls closed.
  const QDate d = firma().RabotenDatum.isValid() ? firma().RabotenDatum : QDate::currentDate();
  box("txtGodina")->setText(QString::number(d.year()));
  box("txtMesec")->setText(QString::number(d.month()));
  box("txtCasovi")->setText("0");
  box("txtIznos")->setText(value::amount(Money()));
  box("txtMesCasovi")->setText("0");
  computeMonthHours();
  // The month's lines are read again when another station changed them,
  // unless the line's boxes hold something typed; said under the grid.
  stored_.setUnsaved([this] { return lineTexts() != shownLine_; });
  notice_ = new doc::ChangeNotice(this, stored_, [this] { showRead(); });
  notice_->setText(QString::fromLatin1(kMsgPayLinesChangedElsewhere));
  showMonth();
  lineControls(false);
  button("cmdSnimi")->setEnabled(false);
  button("cmdBrisi")->setEnabled(false);
  placeTopLeft(this, 12105, 7890);
}

FrmVidRabota::~FrmVidRabota() {
  // The watch of the month goes before the month it watches.
  delete notice_;
}

QStringList FrmVidRabota::lineTexts() const {
  return {box("txtVraboten")->text(), box("txtVidRabota")->text(), box("txtCasovi")->text(), box("txtIznos")->text()};
}

const std::vector<WorkRow>& FrmVidRabota::shownRows() const { return model_->rows(); }

QLineEdit* FrmVidRabota::box(const char* n) const { return findChild<QLineEdit*>(n); }
QPushButton* FrmVidRabota::button(const char* n) const { return findChild<QPushButton*>(n); }
QLabel* FrmVidRabota::label(const char* n) const { return findChild<QLabel*>(n); }
void FrmVidRabota::setName(const char* n, const QString& text) { cyr::setCaption(label(n), text); }

void FrmVidRabota::lineControls(bool on) {
  for (const char* n : {"txtVraboten", "txtVidRabota", "txtCasovi", "txtIznos"}) box(n)->setEnabled(on);
  for (const char* n : {"cmdKadrova", "cmdVidRabota", "cmdKadrova1", "cmdVidRabota1"}) button(n)->setEnabled(on);
  grid_->setEnabled(on);
  button("cmdZapisi")->setEnabled(false);
  if (!on) {
    button("cmdSnimi")->setEnabled(false);
    button("cmdBrisi")->setEnabled(false);
  }
  // The windows not built stay closed (opensWindow keeps them so).
}

// Change and delete act on the picked line only.
void FrmVidRabota::resetButtons() { lineButtons().picked(picked_.has_value() && !review_); }

void FrmVidRabota::dataBeingEntered() { lineButtons().typing(); }

LineButtons FrmVidRabota::lineButtons() const { return {button("cmdSnimi"), button("cmdBrisi"), button("cmdIzlez")}; }

void FrmVidRabota::clearForm1() {
  setName("lblImePrezime", " ");
  setName("lblImeRabota", " ");
  box("txtIznos")->clear();
  box("txtCasovi")->clear();
  shownLine_ = lineTexts();
}

void FrmVidRabota::computeMonthHours() {
  const std::optional<qint64> y = wholeIn(box("txtGodina"));
  const std::optional<qint64> m = wholeIn(box("txtMesec"));
  if (!y || !m || *m < 1 || *m > 12) return;
  box("txtMesCasovi")->setText(QString::number(workingHoursOf(int(*y), int(*m))));
}

void FrmVidRabota::showTotals(const WorkTotals& t) {
  box("txtVkCasovi")->setText(QString::number(t.casovi));
  box("txtVkIznos")->setText(value::amount(t.iznos));
}

// The grid and the totals of the typed month, its first line in the boxes.
bool FrmVidRabota::showMonth() {
  // A month that cannot be read (the server out of reach) is told once and
  // leaves the grid and the totals as they were.
  const LinesMonth typed{int(wholeIn(box("txtGodina")).value_or(0)), int(wholeIn(box("txtMesec")).value_or(0))};
  if (!readShownBy(*notice_, stored_, month_, typed)) return false;
  picked_.reset();
  showRead();
  return true;
}

void FrmVidRabota::showRead() {
  model_->setRows(read_.rows);
  showTotals(read_.totals);
  if (picked_) {
    for (const WorkRow& w : read_.rows)
      if (w.rowId == *picked_) {
        box("txtVraboten")->setText(QString::number(w.vraboten));
        box("txtVidRabota")->setText(QString::number(w.rabota));
        box("txtCasovi")->setText(QString::number(w.casovi));
        box("txtIznos")->setText(value::amount(w.iznos));
        shownLine_ = lineTexts();
        return;
      }
    // Deleted meanwhile: a new line.
    mode_ = 1;
    picked_.reset();
    resetButtons();
  }
  if (read_.first) populateForm(*read_.first);
}

void FrmVidRabota::refreshForm() {
  // The totals and the first line of the month again (after a cancel, or a
  // delete of the review, whose listing the grid keeps).
  if (!notice_->read([this] { return stored_.read(bazaFirma()); })) return;
  showTotals(read_.totals);
  if (read_.first) populateForm(*read_.first);
  if (review_) stored_.clear();
}

void FrmVidRabota::populateForm(const WorkRow& w) {
  box("txtMesec")->setText(QString::number(w.mesec));
  box("txtGodina")->setText(QString::number(w.godina));
  box("txtVraboten")->setText(QString::number(w.vraboten));
  box("txtVidRabota")->setText(QString::number(w.rabota));
  box("txtCasovi")->setText(QString::number(w.casovi));
  box("txtIznos")->setText(value::amount(w.iznos));
  shownLine_ = lineTexts();
}

void FrmVidRabota::acceptYear() {
  if (review_) return;
  if (box("txtGodina")->text().trimmed().isEmpty()) box("txtGodina")->setText("0");
  if (Result r = checkWorkYear(box("txtGodina")->text()); !r) {
    reportResult(r);
    focus::keepFocus(box("txtGodina"));
    return;
  }
  if (!checkWorkMonth(box("txtMesec")->text())) return;  // the year box's entry told it
  computeMonthHours();
  mode_ = 1;
  picked_.reset();
  if (!showMonth()) {
    // Not read: the year is left again once the server is back.
    focus::keepFocus(box("txtGodina"));
    return;
  }
  lineControls(true);
  resetButtons();
  focus::moveFocusLater(box("txtVraboten"));
}

void FrmVidRabota::enterEmployeeBox() {
  for (const char* n : {"txtGodina", "txtMesec"})
    if (box(n)->text().trimmed().isEmpty()) box(n)->setText("0");
  if (Result r = checkWorkYear(box("txtGodina")->text()); !r) {
    reportResult(r);
    focus::moveFocusLater(box("txtGodina"));
    return;
  }
  if (Result r = checkWorkMonth(box("txtMesec")->text(), kTitleBadMonthLine); !r) {
    reportResult(r);
    focus::moveFocusLater(box("txtMesec"));
    return;
  }
  if (wholeIn(box("txtMesCasovi")).value_or(0) < 1) computeMonthHours();
  if (mode_ == 1) {
    clearForm1();
    dataBeingEntered();
  }
}

bool FrmVidRabota::lookUpEmployee(bool askList) {
  setName("lblImePrezime", " ");
  employee_.reset();
  const std::optional<qint64> key = wholeIn(box("txtVraboten"));
  const ResultOf<std::optional<WorkEmployee>> e = findWorkEmployee(bazaFirma(), key.value_or(-1));
  if (!reportResult(e)) return false;
  if (!e.value) {
    if (askList) requestPick(Caller::Opsto, kWorkLinePick, "frmKadrova1", this);
    return false;
  }
  employee_ = e.value;
  setName("lblImePrezime", e.value->name());
  box("txtDelEdinica")->setText(QString::number(e.value->delEdinica));
  box("txtRbrSpisok")->setText(QString::number(e.value->rbrSpisok));
  box("txtBruto")->setText(e.value->bruto ? "True" : "False");
  return true;
}

bool FrmVidRabota::lookUpKind(bool askList) {
  setName("lblImeRabota", " ");
  kind_.reset();
  const std::optional<qint64> key = wholeIn(box("txtVidRabota"));
  const ResultOf<std::optional<WorkKind>> k = findWorkKind(bazaFirma(), key.value_or(-1));
  if (!reportResult(k)) return false;
  if (!k.value) {
    if (askList) requestPick(Caller::Opsto, kWorkLinePick, "frmNacin1", this);
    return false;
  }
  kind_ = k.value;
  setName("lblImeRabota", k.value->opis);
  return true;
}

void FrmVidRabota::enterKindBox() {
  if (box("txtVraboten")->text().trimmed().isEmpty()) box("txtVraboten")->setText("0");
  if (mode_ == 1) box("txtVidRabota")->clear();
  lookUpEmployee(true);
}

void FrmVidRabota::enterHoursBox() {
  if (box("txtVidRabota")->text().trimmed().isEmpty()) box("txtVidRabota")->setText("0");
  if (mode_ == 1) box("txtCasovi")->clear();
  lookUpKind(true);
}

QPushButton* FrmVidRabota::saveButton() const { return button(mode_ == 1 ? "cmdZapisi" : "cmdSnimi"); }

void FrmVidRabota::leaveHoursBox() {
  if (box("txtCasovi")->text().trimmed().isEmpty()) box("txtCasovi")->setText("0");
  const std::optional<qint64> hours = wholeIn(box("txtCasovi"));
  // Hours beyond the limit go on to the amount box, which refuses them.
  if (!hours || *hours == 0 || *hours > kWorkMaxHours || !kind_ || !kind_->inHours) return;
  sickPayStep();
  QPushButton* b = saveButton();
  b->setEnabled(true);
  focus::moveFocusLater(b);
}

void FrmVidRabota::sickPayStep() {
  if (!kind_ || !isSickPayKind(kind_->kluc)) return;
  const double points = employee_ ? employee_->points : 0;
  const bool bruto = employee_ && employee_->bruto;
  std::optional<QString> net;
  double shownPoints = points;
  if (bruto) {
    net = inputBox(kAskNetPoints, kTitleNetPoints, QString::number(points, 'g', 15));
    if (!net) return;
    shownPoints = value::readNumber(net->trimmed()).value_or(points);
  }
  const std::optional<QString> worth =
      inputBox(kAskPointValue, kTitlePointValue + QString::number(shownPoints, 'g', 15), "1");
  const std::optional<Money> a =
      sickPayAmount(*kind_, int(wholeIn(box("txtCasovi")).value_or(0)), points, bruto, net, worth,
                    int(wholeIn(box("txtMesCasovi")).value_or(0)));
  if (a) box("txtIznos")->setText(value::amount(*a));
}

void FrmVidRabota::enterAmountBox() {
  box("txtIznos")->clear();
  const std::optional<qint64> hours = wholeIn(box("txtCasovi"));
  if (!hours || *hours > kWorkMaxHours || *hours < 0) {
    msgBox(kMsgBadHours, MsgIcon::Information);
    hoursRefused_ = true;
    focus::moveFocusLater(box("txtCasovi"));
  }
}

void FrmVidRabota::leaveAmountBox() {
  // Sent back to the hours: the amount is not taken.
  if (std::exchange(hoursRefused_, false)) return;
  if (box("txtIznos")->text().trimmed().isEmpty()) box("txtIznos")->setText("0");
  const std::optional<Money> a = Money::parse(box("txtIznos")->text().trimmed());
  if (kind_ && !kind_->inHours && (!a || a->isZero())) {
    msgBox(kMsgEnterAmount, MsgIcon::Question);
    focus::keepFocus(box("txtIznos"));
    return;
  }
  button("cmdZapisi")->setEnabled(true);
  focus::moveFocusLater(button("cmdZapisi"));
}

void FrmVidRabota::save(bool fromChange) {
  WorkLineBoxes b{box("txtGodina")->text(), box("txtMesec")->text(),  box("txtVraboten")->text(),
                  box("txtVidRabota")->text(), box("txtCasovi")->text(), box("txtIznos")->text()};
  const std::optional<qint64> row = mode_ == 2 ? picked_ : std::nullopt;
  ResultOf<qint64> r;
  if (!notice_->write([&]() -> Result {
        r = saveWorkLine(bazaFirma(), firma().DozvoliKorisnik, b, row);
        return r;
      })) {
    if (r.refusedBecause(WorkRefusal::Gone)) {
      mode_ = 1;
      picked_.reset();
      showMonth();
      resetButtons();
      return;
    }
    if (!r.focus().isEmpty())
      if (QLineEdit* f = box(r.focus().toLatin1().constData()); f && f->isEnabled()) focus::keepFocus(f);
    return;
  }
  mode_ = 1;
  picked_.reset();
  showMonth();
  // The focus moves on before the save buttons close: a button closed with
  // the focus in it would hand it to the next box of the tab order.
  if (fromChange) {
    focus::moveFocus(grid_);
    resetButtons();
  } else {
    resetButtons();
    focus::moveFocus(box("txtVraboten"));
  }
  button("cmdZapisi")->setEnabled(false);
}

void FrmVidRabota::pickRow(int row) {
  if (row < 0 || row >= model_->rowCount()) return;
  grid_->setCurrentIndex(model_->index(row, 0));
  pick();
}

// The picked line by its row identity; its hours and amount in the boxes.
void FrmVidRabota::pick() {
  if (review_ || model_->rowCount() == 0) return;
  const int row = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : 0;
  const WorkRow& w = model_->rows()[row];
  mode_ = 2;
  picked_ = w.rowId;
  box("txtVraboten")->setText(QString::number(w.vraboten));
  box("txtVidRabota")->setText(QString::number(w.rabota));
  box("txtCasovi")->setText(QString::number(w.casovi));
  box("txtIznos")->setText(value::amount(w.iznos));
  shownLine_ = lineTexts();
  lookUpEmployee(false);
  lookUpKind(false);
  resetButtons();
  focus::moveFocusLater(box("txtVraboten"));
}

void FrmVidRabota::deleteLine() {
  if (!picked_) return;
  const qint64 row = *picked_;
  if (askYesNo(kAskDeleteWork)) {
    Result r;
    const bool deleted = notice_->write([&] {
      r = deleteWorkLine(bazaFirma(), firma().DozvoliKorisnik, row);
      return r;
    });
    // Nothing deleted (the server out of reach): told once, the line stays
    // picked for the next "bri{i".
    if (!deleted && !r.isRefused()) return;
    mode_ = 1;
    picked_.reset();
    if (deleted) msgBox(kMsgWorkDeleted, MsgIcon::Information);
    if (showMonth() && !read_.first) {
      box("txtMesec")->setEnabled(true);
      box("txtGodina")->setEnabled(true);
    }
    clearForm1();
    focus::moveFocusLater(grid_);
  } else {
    mode_ = 1;
    picked_.reset();
  }
  resetButtons();
}

void FrmVidRabota::exitButton() {
  if (cyr::caption(button("cmdIzlez")) == kCaptionIzleziDoc) {
    close();
    return;
  }
  // A line being typed is given up: back to a new line.
  mode_ = 1;
  picked_.reset();
  resetButtons();
  refreshForm();
  setName("lblImePrezime", " ");
  setName("lblImeRabota", " ");
  button("cmdZapisi")->setEnabled(false);
}

// ---- the review side ------------------------------------------------------

void FrmVidRabota::openReview() {
  review_ = true;
  // The grid lists the review from now on: no month of it is kept as stored.
  stored_.clear();
  frame_->show();
  chk_->show();
  box("txtMes1")->setText(box("txtMesec")->text());
  box("txtMes2")->setText(box("txtMesec")->text());
  box("txtGod1")->setText(box("txtGodina")->text());
  box("txtGod2")->setText(box("txtGodina")->text());
  box("txtVrab1")->setText("0");
  box("txtVid1")->setText("0");
  // The focus goes to the review first: closed with the focus in it, a box
  // of the line would hand it on down the line, running each box's rules.
  focus::moveFocus(box("txtMes1"));
  for (const char* n : {"cmdZapisi", "cmdSnimi", "cmdBrisi", "cmdPecati", "cmdIzlez"}) button(n)->setEnabled(false);
  for (const char* n : {"txtMesec", "txtGodina", "txtVraboten", "txtVidRabota", "txtCasovi", "txtIznos"})
    box(n)->setEnabled(false);
  for (const char* n : {"cmdKadrova", "cmdVidRabota", "cmdKadrova1", "cmdVidRabota1"}) button(n)->setEnabled(false);
  grid_->setEnabled(false);
}

bool FrmVidRabota::readRange(WorkRange& out) {
  for (const char* n : {"txtVrab1", "txtVid1"})
    if (box(n)->text().trimmed().isEmpty()) box(n)->setText("0");
  const ResultOf<WorkRange> r =
      readWorkRange(box("txtMes1")->text(), box("txtGod1")->text(), box("txtMes2")->text(), box("txtGod2")->text(),
                    box("txtVrab1")->text(), box("txtVid1")->text(), chk_->isChecked());
  if (!reportResult(r)) {
    if (QLineEdit* f = box(r.focus().toLatin1().constData())) focus::moveFocusLater(f);
    return false;
  }
  out = r.value;
  return true;
}

void FrmVidRabota::listReview() {
  showTotals({});
  WorkRange r;
  if (!readRange(r)) return;
  QWidget* next = button("cmdIzl1");
  if (r.vraboten != 0) {
    const ResultOf<std::optional<WorkEmployee>> e = findWorkEmployee(bazaFirma(), r.vraboten);
    if (e.isOk() && e.value) {
      setName("lblVrab1", e.value->name());
    } else {
      msgBox(kMsgNoEmployee, MsgIcon::Information);
      setName("lblVrab1", " ");
      next = box("txtVrab1");
    }
  }
  if (r.vid > 0) {
    const ResultOf<std::optional<WorkKind>> k = findWorkKind(bazaFirma(), r.vid);
    if (k.isOk() && k.value) {
      setName("lblVid1", k.value->opis);
    } else {
      msgBox(kMsgNoKind, MsgIcon::Information);
      setName("lblVid1", " ");
      if (next == button("cmdIzl1")) next = box("txtVid1");
    }
  }
  ResultOf<std::vector<WorkRow>> rows = reviewLines(bazaFirma(), r);
  if (!reportResult(rows)) return;
  const WorkTotals t = reviewTotals(rows.value, r.redRabota);
  model_->setRows(std::move(rows.value));
  grid_->setEnabled(false);
  showTotals(t);
  if (t.casovi > 0 || t.iznos > Money()) {
    button("cmdPec1")->setEnabled(true);
    button("cmdBrisi1")->setEnabled(true);
  }
  focus::moveFocusLater(next);
}

void FrmVidRabota::printReview() {
  WorkRange r;
  if (!readRange(r)) return;
  report::showReport(workReviewLaunch(r), this);
}

// Deletes exactly the lines the listing shows, after saying how many.
void FrmVidRabota::deleteReview() {
  std::vector<qint64> ids;
  for (const WorkRow& w : model_->rows()) ids.push_back(w.rowId);
  if (!askYesNo(QString(kAskDeleteWork) + "\n" + QString::fromLatin1(kAskDeleteWorkCount).arg(ids.size()))) return;
  if (!notice_->write([&]() -> Result { return deleteWorkLines(bazaFirma(), firma().DozvoliKorisnik, ids); })) return;
  msgBox(kMsgWorkDeleted, MsgIcon::Information);
  WorkRange r;
  if (readRange(r)) {
    ResultOf<std::vector<WorkRow>> rows = reviewLines(bazaFirma(), r);
    if (reportResult(rows)) model_->setRows(std::move(rows.value));
  }
  // The entry month's totals again.
  refreshForm();
  if (!read_.first) {
    box("txtMesec")->setEnabled(true);
    box("txtGodina")->setEnabled(true);
    focus::moveFocusLater(box("txtMesec"));
  }
  clearForm1();
}

void registerWorkLinesWindow() {
  registerWindow(kWorkWindow, [] { return new FrmVidRabota; });
}

}  // namespace dx::payroll
