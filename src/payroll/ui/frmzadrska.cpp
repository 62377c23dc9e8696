#include "payroll/ui/frmzadrska.h"

#include <QAbstractTableModel>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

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

// The grid's lines: employee, names, creditor, creditor's name, document,
// amount.
class DeductionLinesModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;
  // `paged` (when given) reads the further pages of `lines`.
  void setLines(const std::vector<DeductionLine>* lines, MonthLineRows* paged) {
    beginResetModel();
    lines_ = lines;
    paged_ = paged;
    endResetModel();
  }
  bool canFetchMore(const QModelIndex& p) const override { return !p.isValid() && paged_ && !paged_->atEnd(); }
  void fetchMore(const QModelIndex& p) override {
    if (p.isValid() || !paged_) return;
    const int before = rowCount();
    Result err;
    if (!paged_->fetchMore(&err)) {
      if (!err.isOk()) reportResult(err);
      return;
    }
    beginInsertRows({}, before, rowCount() - 1);
    endInsertRows();
  }
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() || !lines_ ? 0 : int(lines_->size()); }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 7; }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!lines_ || !i.isValid()) return {};
    const DeductionLine& l = (*lines_)[size_t(i.row())];
    if (role == Qt::TextAlignmentRole) {
      const bool right = i.column() == 0 || i.column() == 3 || i.column() == 6;
      return QVariant::fromValue(Qt::Alignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    if (role != Qt::DisplayRole) return {};
    switch (i.column()) {
      case 0: return QString::number(l.vraboten);
      case 1: return l.ime;
      case 2: return l.prezime;
      case 3: return QString::number(l.kreditor);
      case 4: return l.kreNaziv;
      case 5: return l.dokument;
      default: return " " + value::amount(l.iznos);
    }
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    static const char* const kHeads[] = {"vraboten", " ime", " prezime", "kredit", " opis", " dokument",
                                         "        iznos"};
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 7)
      return cyr::toDisplay(QString::fromLatin1(kHeads[section]));
    return QAbstractTableModel::headerData(section, o, role);
  }

 private:
  const std::vector<DeductionLine>* lines_ = nullptr;
  MonthLineRows* paged_ = nullptr;
};

namespace {

QLineEdit* zadBox(QWidget* parent, const char* name, int maxLength, bool right, bool cyrillic = false) {
  QLineEdit* b = cyrillic ? new CyrLineEdit(parent) : new QLineEdit(parent);
  b->setObjectName(name);
  if (maxLength > 0) b->setMaxLength(maxLength);
  if (right) b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return b;
}

QPushButton* zadColourButton(QWidget* parent, const char* name) {
  QPushButton* b = cyr::signButton(parent, name, "");
  b->setStyleSheet("background-color: #c0dcc0;");
  b->setFixedWidth(22);
  return b;
}

qint64 zadNumberIn(const QLineEdit* b) { return value::leadingWhole(b->text()); }

QString zadBoxText(const QLineEdit* b) {
  if (auto* c = qobject_cast<const CyrLineEdit*>(b)) return c->value();
  return b->text();
}

void zadSetBoxText(QLineEdit* b, const QString& t) {
  if (auto* c = qobject_cast<CyrLineEdit*>(b)) c->setValue(t);
  else b->setText(t);
}

const char* const kZadLineBoxes[] = {"txtVraboten", "txtKreditor", "txtDokument", "txtIznos",
                                  "cmdKadrova1", "cmdKadrova",  "cmdVidRabota1", "cmdVidRabota"};

}  // namespace

FrmZadrska::FrmZadrska(QWidget* parent)
    : QWidget(parent),
      stored_("dZadrska", {"zadGodina", "zadMesec", "zadVraboten"},
              [this](const QSqlDatabase& db) -> ResultOf<doc::WatchedRows::Rows> {
                MonthLineRows lines;
                if (Result r = lines.open(db, {month_.year, month_.month}); !r) return r;
                const ResultOf<Money> total = deductionMonthTotal(db, month_.year, month_.month);
                if (!total) return Result(total);
                read_ = std::move(lines);
                readTotal_ = total.value;
                doc::WatchedRows::Rows out;
                for (const DeductionLine& l : read_.rows())
                  out.push_back({l.id, l.vraboten, l.kreditor, l.dokument, QVariant::fromValue<qint64>(l.iznos.raw()),
                                 l.ime, l.prezime, l.kreNaziv});
                out.push_back({QVariant::fromValue<qint64>(readTotal_.raw())});
                return ResultOf<doc::WatchedRows::Rows>::okWith(std::move(out));
              }) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);

  auto* outer = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  outer->addLayout(top, 1);
  auto* g = new QGridLayout;
  top->addLayout(g, 1);

  g->addWidget(cyr::label(this, "Label1", "Za mesec"), 0, 0);
  QLineEdit* mesec = zadBox(this, "txtMesec", 2, true);
  g->addWidget(mesec, 0, 1);
  g->addWidget(cyr::label(this, "Label2", "godina:"), 0, 2);
  QLineEdit* godina = zadBox(this, "txtGodina", 4, true);
  g->addWidget(godina, 0, 3);
  g->addWidget(cyr::label(this, "lblOpis", ""), 0, 4, 1, 4);

  g->addWidget(cyr::label(this, "Label3", "vraboten:"), 1, 0);
  QLineEdit* vraboten = zadBox(this, "txtVraboten", 5, true);
  g->addWidget(vraboten, 1, 1);
  g->addWidget(cyr::signButton(this, "cmdKadrova1", "..."), 1, 2);
  g->addWidget(zadColourButton(this, "cmdKadrova"), 1, 3, Qt::AlignLeft);
  g->addWidget(cyr::label(this, "lblImePrezime", ""), 1, 4, 1, 4);

  g->addWidget(cyr::label(this, "Label4", "kreditor:"), 2, 0);
  QLineEdit* kreditor = zadBox(this, "txtKreditor", 2, true);
  g->addWidget(kreditor, 2, 1);
  g->addWidget(cyr::signButton(this, "cmdVidRabota1", "..."), 2, 2);
  g->addWidget(zadColourButton(this, "cmdVidRabota"), 2, 3, Qt::AlignLeft);
  g->addWidget(cyr::label(this, "lblImeRabota", ""), 2, 4, 1, 4);

  g->addWidget(cyr::label(this, "Label5", "dokument:"), 3, 0);
  QLineEdit* dokument = zadBox(this, "txtDokument", 0, false, true);
  g->addWidget(dokument, 3, 1, 1, 5);
  g->addWidget(cyr::label(this, "Label6", "iznos:"), 3, 6, Qt::AlignRight);
  QLineEdit* iznos = zadBox(this, "txtIznos", 0, true);
  g->addWidget(iznos, 3, 7);
  g->setColumnStretch(5, 1);
  mesec->setFixedWidth(40);
  godina->setFixedWidth(60);
  vraboten->setFixedWidth(70);
  kreditor->setFixedWidth(40);
  iznos->setFixedWidth(130);

  grid_ = linesGrid(this, "DbGrid1");
  model_ = new DeductionLinesModel(this);
  model_->setLines(&monthRows_.rows(), &monthRows_);
  grid_->setModel(model_);
  grid_->horizontalHeader()->setStretchLastSection(false);
  for (int c : {0, 3}) grid_->setColumnWidth(c, 64);
  for (int c : {1, 2}) grid_->setColumnWidth(c, 110);
  grid_->setColumnWidth(4, 140);
  grid_->setColumnWidth(5, 150);
  grid_->setColumnWidth(6, 110);
  grid_->setMinimumHeight(180);
  g->addWidget(grid_, 4, 0, 1, 8);
  g->setRowStretch(4, 1);
  auto* sumRow = new QHBoxLayout;
  sumRow->addStretch(1);
  sumRow->addWidget(cyr::label(this, "lblVkupno", "vkupno:"));
  QLineEdit* vk = zadBox(this, "txtVkIznos", 0, true);
  vk->setReadOnly(true);
  vk->setFocusPolicy(Qt::NoFocus);
  sumRow->addWidget(vk);
  for (auto [b, column] : {std::pair{"txtMesec", "zadMesec"}, {"txtGodina", "zadGodina"}, {"txtVraboten", "zadVraboten"},
                           {"txtKreditor", "zadKreditor"}, {"txtDokument", "zadDokument"}, {"txtIznos", "zadIznos"},
                           {"txtVkIznos", "zadIznos"}})
    holdsColumn(findChild<QLineEdit*>(b), "dZadrska", column);
  g->addLayout(sumRow, 5, 0, 1, 8);

  auto* right = new QVBoxLayout;
  top->addLayout(right);
  right->addWidget(cyr::button(this, "cmdZapisi", "zapi{i "));
  right->addSpacing(12);
  right->addWidget(cyr::button(this, "cmdSnimi", "promeni"));
  right->addWidget(cyr::button(this, "cmdBrisi", "bri{i"));
  right->addWidget(cyr::button(this, "cmdPecati", "pregled"));
  right->addStretch(1);
  right->addWidget(cyr::button(this, "cmdIzlez", kCaptionIzleziDoc));

  // The review panel.
  review_ = new QFrame(this);
  review_->setObjectName("Frame1");
  review_->setFrameShape(QFrame::StyledPanel);
  auto* rg = new QGridLayout(review_);
  const auto numberBox = [this](const char* name, int maxLength, int width) {
    QLineEdit* b = zadBox(review_, name, maxLength, true);
    b->setFixedWidth(width);
    return b;
  };
  auto* range = new QHBoxLayout;
  range->addWidget(cyr::label(review_, "Label7", "od:"));
  range->addWidget(numberBox("txtMes1", 2, 40));
  range->addWidget(numberBox("txtGod1", 4, 60));
  range->addSpacing(16);
  range->addWidget(cyr::label(review_, "Label8", "do:"));
  range->addWidget(numberBox("txtMes2", 2, 40));
  range->addWidget(numberBox("txtGod2", 4, 60));
  range->addStretch(1);
  rg->addLayout(range, 0, 0, 1, 4);
  rg->addWidget(cyr::label(review_, "Label9", "vraboten:"), 1, 0);
  rg->addWidget(numberBox("txtVrab1", 5, 70), 1, 1);
  rg->addWidget(cyr::signButton(review_, "cmdVrab1", "..."), 1, 2);
  rg->addWidget(cyr::label(review_, "lblVrab1", ""), 1, 3);
  rg->addWidget(cyr::label(review_, "Label10", "zadr{ka:"), 2, 0);
  rg->addWidget(numberBox("txtVid1", 2, 40), 2, 1, Qt::AlignLeft);
  rg->addWidget(cyr::signButton(review_, "cmdVid1", "..."), 2, 2);
  rg->addWidget(cyr::label(review_, "lblVid1", ""), 2, 3);
  rg->setColumnStretch(3, 1);
  auto* rb = new QGridLayout;
  rb->addWidget(cyr::button(review_, "cmdPrikazi", "prika`i"), 0, 0);
  rb->addWidget(cyr::button(review_, "cmdPec1", "po vraboten"), 0, 1);
  rb->addWidget(cyr::button(review_, "cmdZbirno", "po zadr{ka"), 0, 2);
  rb->addWidget(cyr::button(review_, "cmdKopiraj", "kopiraj"), 1, 0);
  rb->addWidget(cyr::button(review_, "cmdIzl1", kCaptionIzleziDoc), 1, 2);
  rg->addLayout(rb, 0, 4, 3, 1);
  outer->addWidget(review_);
  review_->hide();
  for (const char* b : {"cmdPec1", "cmdZbirno", "cmdKopiraj"}) button(b)->setEnabled(false);

  // Key rules and Enter chains.
  setKeyRule(mesec, KeyRule::enterOnly(godina));
  setKeyRule(godina, KeyRule::enterOnly(nullptr));
  connect(godina, &QLineEdit::returnPressed, this, [this] {
    box("txtVraboten")->setEnabled(true);
    focus::moveFocus(box("txtVraboten"));
  });
  KeyRule digits;
  digits.allowed = kSetDigits;
  keyRuleChain(digits, {vraboten, kreditor}, dokument);
  setKeyRule(dokument, KeyRule::enterOnly(iznos));
  KeyRule amount;
  amount.allowed = kSetAmount;
  amount.conversion = DecimalConversion::CommaToPoint;
  setKeyRule(iznos, amount);
  connect(iznos, &QLineEdit::returnPressed, this, [this] {
    button("cmdZapisi")->setEnabled(true);
    focus::moveFocus(button("cmdZapisi"));
  });

  focus::onEnter(godina, [this] {
    if (box("txtMesec")->text().trimmed().isEmpty()) box("txtMesec")->setText("0");
    if (!deductionMonthOf(box("txtMesec")->text())) {
      msgBox(kDedMsgMonth, MsgIcon::Question, kDedTitleMonth);
      focus::moveFocusLater(box("txtMesec"));
    }
  });
  focus::onLeave(godina, [this] { leaveYear(); });
  focus::onEnter(vraboten, [this] { enterEmployee(); });
  focus::onEnter(kreditor, [this] { enterCreditor(); });
  focus::onLeave(kreditor, [this] {
    if (box("txtKreditor")->text().trimmed().isEmpty()) box("txtKreditor")->setText("0");
  });
  focus::onEnter(dokument, [this] { enterDocument(); });
  focus::onEnter(iznos, [this] {
    if (zadBoxText(box("txtDokument")).trimmed().isEmpty()) {
      msgBox(kDedMsgDocument, MsgIcon::Information);
      focus::moveFocusLater(box("txtDokument"));
    }
  });
  focus::onLeave(iznos, [this] { leaveAmount(); });

  connect(button("cmdZapisi"), &QPushButton::clicked, this, [this] { save(); });
  connect(button("cmdSnimi"), &QPushButton::clicked, this, [this] { change(); });
  connect(button("cmdBrisi"), &QPushButton::clicked, this, [this] { deleteLine(); });
  connect(button("cmdPecati"), &QPushButton::clicked, this, [this] { openReview(); });
  connect(button("cmdIzlez"), &QPushButton::clicked, this, [this] { exitButton(); });
  escPresses(this, button("cmdIzlez"));
  installPickKeys(grid_, [this] { pickLine(); }, PickKeys::F1Only);

  // The lists and the entry windows of the codes.
  codeButtons(button("cmdKadrova1"), button("cmdKadrova"), kEntryPick, "frmKadrova1", "frmKadrova", this);
  codeButtons(button("cmdVidRabota1"), button("cmdVidRabota"), kEntryPick, "frmKreditor1", "frmKreditor", this);

  // The review panel's chain: each box checked when the next one is entered.
  const char* const chain[] = {"txtMes1", "txtGod1", "txtMes2", "txtGod2", "txtVrab1", "txtVid1"};
  for (int i = 0; i < 6; ++i)
    setKeyRule(box(chain[i]), KeyRule::enterOnly(i < 5 ? static_cast<QWidget*>(box(chain[i + 1]))
                                                        : static_cast<QWidget*>(button("cmdPrikazi"))));
  checksBoxOnArrival(box("txtGod1"), box("txtMes1"), 1, 12, kDedMsgReviewMonth, kDedTitleReviewMonth);
  checksBoxOnArrival(box("txtMes2"), box("txtGod1"), kDedFirstYear, kDedLastYear, kDedMsgReviewFirstYear,
                     kDedTitleReviewYear);
  checksBoxOnArrival(box("txtGod2"), box("txtMes2"), 1, 12, kDedMsgReviewMonth, kDedTitleReviewMonth);
  checksBoxOnArrival(box("txtVrab1"), box("txtGod2"), kDedFirstYear, kDedLastYear, kDedMsgReviewLastYear,
                     kDedTitleReviewYear);
  asksList(button("cmdVrab1"), Caller::Opsto, kReviewPick, "frmKadrova1", this);
  asksList(button("cmdVid1"), Caller::Opsto, kReviewPick, "frmKreditor1", this);
  connect(button("cmdPrikazi"), &QPushButton::clicked, this, [this] { listReview(); });
  connect(button("cmdPec1"), &QPushButton::clicked, this, [this] { print(DeductionPrint::ByEmployee); });
  connect(button("cmdZbirno"), &QPushButton::clicked, this, [this] { print(DeductionPrint::ByCreditor); });
  connect(button("cmdKopiraj"), &QPushButton::clicked, this, [this] { copyListed(); });
  connect(button("cmdIzl1"), &QPushButton::clicked, this, [this] { close(); });

  // Opening: the work date's month, its lines, the entry locked.
  iznos->setText(value::number(Money(), 2));
  vk->setText(value::amount(Money()));
  const QDate d = firma().RabotenDatum.isValid() ? firma().RabotenDatum : QDate::currentDate();
  godina->setText(QString::number(d.year()));
  mesec->setText(QString::number(d.month()));
  // The month's lines are read again when another station changed them,
  // unless the line's boxes hold something typed; said under the grid.
  stored_.setUnsaved([this] { return lineTexts() != shownLine_; });
  notice_ = new doc::ChangeNotice(this, stored_, [this] { showRead(); });
  notice_->setText(QString::fromLatin1(kMsgPayLinesChangedElsewhere));
  showMonth();
  lockEntry();
  button("cmdZapisi")->setEnabled(false);
  placeTopLeft(this, 12045, 7890);
  focus::moveFocusLater(mesec);
}

FrmZadrska::~FrmZadrska() {
  // The watch of the month goes before the month it watches.
  delete notice_;
  if (firma().caller(Caller::Opsto) == kEntryPick || firma().caller(Caller::Opsto) == kReviewPick)
    firma().caller(Caller::Opsto) = 0;
}

QLineEdit* FrmZadrska::box(const char* n) const { return findChild<QLineEdit*>(n); }
QPushButton* FrmZadrska::button(const char* n) const { return findChild<QPushButton*>(n); }
QLabel* FrmZadrska::label(const char* n) const { return findChild<QLabel*>(n); }

void FrmZadrska::showMonth() {
  refresh(deductionYearOf(box("txtGodina")->text()).value_or(0), deductionMonthOf(box("txtMesec")->text()).value_or(0));
  resetButtons();
}

bool FrmZadrska::refresh(int year, int month) {
  // A read that fails (the server out of reach) is told once and leaves the
  // grid and the total as they were.
  if (!readShownBy(*notice_, stored_, month_, LinesMonth{year, month})) return false;
  picked_.reset();
  showRead();
  return true;
}

void FrmZadrska::showRead() {
  reviewing_ = false;
  monthRows_ = read_;
  model_->setLines(&monthRows_.rows(), &monthRows_);
  box("txtVkIznos")->setText(value::amount(readTotal_));
  if (picked_) {
    for (const DeductionLine& l : monthRows_.rows())
      if (l.id == *picked_) {
        // The line picked as it is stored now.
        box("txtVraboten")->setText(QString::number(l.vraboten));
        box("txtKreditor")->setText(QString::number(l.kreditor));
        zadSetBoxText(box("txtDokument"), l.dokument);
        cyr::setCaption(label("lblImePrezime"), l.ime + " " + l.prezime);
        cyr::setCaption(label("lblImeRabota"), l.kreNaziv);
        shownLine_ = lineTexts();
        return;
      }
    // Deleted meanwhile: a new line.
    mode_ = 1;
    picked_.reset();
    resetButtons();
  }
  populate();
}

QStringList FrmZadrska::lineTexts() const {
  return {box("txtVraboten")->text(), box("txtKreditor")->text(), zadBoxText(box("txtDokument")),
          box("txtIznos")->text()};
}

void FrmZadrska::populate() {
  if (monthRows_.rows().empty()) return;
  const DeductionLine& l = monthRows_.rows().front();
  box("txtMesec")->setText(QString::number(l.mesec));
  box("txtGodina")->setText(QString::number(l.godina));
  box("txtVraboten")->setText(QString::number(l.vraboten));
  box("txtKreditor")->setText(QString::number(l.kreditor));
  zadSetBoxText(box("txtDokument"), l.dokument);
  box("txtIznos")->setText(value::number(l.iznos, 2));
  shownLine_ = lineTexts();
}

void FrmZadrska::lockEntry() {
  for (const char* n : kZadLineBoxes) findChild<QWidget*>(n)->setEnabled(false);
  for (const char* n : {"cmdZapisi", "cmdSnimi", "cmdBrisi"}) button(n)->setEnabled(false);
  grid_->setEnabled(false);
}

void FrmZadrska::unlockEntry() {
  for (const char* n : kZadLineBoxes) findChild<QWidget*>(n)->setEnabled(true);
  grid_->setEnabled(true);
  button("cmdPecati")->setEnabled(true);
  resetButtons();
}

void FrmZadrska::resetButtons() { lineButtons().picked(mode_ == 2 && picked_.has_value()); }

void FrmZadrska::dataBeingEntered() { lineButtons().typing(); }

LineButtons FrmZadrska::lineButtons() const { return {button("cmdSnimi"), button("cmdBrisi"), button("cmdIzlez")}; }

void FrmZadrska::clearLabelsAndAmount() {
  for (const char* n : {"lblImePrezime", "lblImeRabota", "lblOpis"}) cyr::setCaption(label(n), "");
  box("txtIznos")->setText("0");
  shownLine_ = lineTexts();
}

void FrmZadrska::leaveYear() {
  if (box("txtGodina")->text().trimmed().isEmpty()) box("txtGodina")->setText("0");
  if (!deductionYearOf(box("txtGodina")->text())) {
    msgBox(kDedMsgYear, MsgIcon::Question, kDedTitleYear);
    focus::keepFocus(box("txtGodina"));
    return;
  }
  if (!deductionMonthOf(box("txtMesec")->text())) return;  // the month box asks again
  mode_ = 1;
  picked_.reset();
  if (!refresh(*deductionYearOf(box("txtGodina")->text()), *deductionMonthOf(box("txtMesec")->text()))) {
    // Not read: the year is left again once the server is back.
    resetButtons();
    focus::keepFocus(box("txtGodina"));
    return;
  }
  resetButtons();
  unlockEntry();
  button("cmdZapisi")->setEnabled(false);
  focus::moveFocus(box("txtVraboten"));
}

bool FrmZadrska::checkYearAndMonth(const char* monthText, const char* monthTitle) {
  for (const char* n : {"txtGodina", "txtMesec"})
    if (box(n)->text().trimmed().isEmpty()) box(n)->setText("0");
  if (!deductionYearOf(box("txtGodina")->text())) {
    msgBox(kDedMsgYear, MsgIcon::Question, kDedTitleYear);
    focus::moveFocusLater(box("txtGodina"));
    return false;
  }
  if (!deductionMonthOf(box("txtMesec")->text())) {
    msgBox(monthText, MsgIcon::Question, monthTitle);
    focus::moveFocusLater(box("txtMesec"));
    return false;
  }
  return true;
}

void FrmZadrska::enterEmployee() {
  if (!checkYearAndMonth(kDedMsgMonthLine, kDedTitleMonthLine)) return;
  if (mode_ == 1) {
    clearLabelsAndAmount();
    dataBeingEntered();
  }
}

void FrmZadrska::enterCreditor() {
  QLineEdit* v = box("txtVraboten");
  if (v->text().trimmed().isEmpty()) v->setText("0");
  const ResultOf<std::optional<QString>> name = deductionEmployeeName(bazaFirma(), zadNumberIn(v));
  if (!reportResult(name)) return;
  if (name.value) cyr::setCaption(label("lblImePrezime"), *name.value);
  else requestPick(Caller::Opsto, kEntryPick, "frmKadrova1", this);
}

void FrmZadrska::enterDocument() {
  QLineEdit* k = box("txtKreditor");
  if (k->text().trimmed().isEmpty()) k->setText("0");
  cyr::setCaption(label("lblImeRabota"), "");
  cyr::setCaption(label("lblOpis"), "");
  const ResultOf<std::optional<DeductionCreditor>> names = deductionCreditor(bazaFirma(), zadNumberIn(k));
  if (!reportResult(names)) return;
  if (names.value) {
    cyr::setCaption(label("lblImeRabota"), names.value->naziv);
    cyr::setCaption(label("lblOpis"), names.value->opis);
  } else {
    requestPick(Caller::Opsto, kEntryPick, "frmKreditor1", this);
  }
}

void FrmZadrska::leaveAmount() {
  QLineEdit* a = box("txtIznos");
  if (a->text().trimmed().isEmpty()) a->setText("0");
  const std::optional<Money> m = deductionAmountOf(a->text());
  if (m && !m->isZero()) {
    button("cmdZapisi")->setEnabled(true);
    focus::moveFocus(button("cmdZapisi"));
    return;
  }
  msgBox(kDedMsgAmount, MsgIcon::Question);
  focus::keepFocus(a);
}

void FrmZadrska::save() {
  DeductionBoxes b{box("txtGodina")->text(),  box("txtMesec")->text(),        box("txtVraboten")->text(),
                   box("txtKreditor")->text(), zadBoxText(box("txtDokument")), box("txtIznos")->text()};
  const std::optional<qint64> id = mode_ == 2 ? picked_ : std::nullopt;
  ResultOf<qint64> r;
  if (!notice_->write([&]() -> Result {
        r = saveDeduction(bazaFirma(), firma().DozvoliKorisnik, b, id);
        return r;
      })) {
    if (QLineEdit* f = r.focus().isEmpty() ? nullptr : box(r.focus().toLatin1().constData()))
      focus::moveFocusLater(f);
    return;
  }
  mode_ = 1;
  picked_.reset();
  refresh(month_.year, month_.month);
  resetButtons();
  box("txtVraboten")->setEnabled(true);
  focus::moveFocusLater(box("txtVraboten"));
}

void FrmZadrska::change() {
  if (mode_ != 2 || !picked_) return;
  save();
}

void FrmZadrska::pickLine() {
  const QModelIndex i = grid_->currentIndex();
  if (reviewing_ || !i.isValid() || size_t(i.row()) >= shownLines().size()) return;
  const DeductionLine& l = shownLines()[size_t(i.row())];
  mode_ = 2;
  picked_ = l.id;
  box("txtVraboten")->setText(QString::number(l.vraboten));
  box("txtKreditor")->setText(QString::number(l.kreditor));
  zadSetBoxText(box("txtDokument"), l.dokument);
  shownLine_ = lineTexts();
  const ResultOf<std::optional<QString>> name = deductionEmployeeName(bazaFirma(), l.vraboten);
  cyr::setCaption(label("lblImePrezime"), name && name.value ? *name.value : QString());
  const ResultOf<std::optional<DeductionCreditor>> names = deductionCreditor(bazaFirma(), l.kreditor);
  cyr::setCaption(label("lblImeRabota"), names && names.value ? names.value->naziv : QString());
  cyr::setCaption(label("lblOpis"), names && names.value ? names.value->opis : QString());
  button("cmdSnimi")->setEnabled(true);
  button("cmdBrisi")->setEnabled(true);
  cyr::setCaption(button("cmdIzlez"), "otka`i se");
  focus::moveFocusLater(box("txtVraboten"));
}

void FrmZadrska::deleteLine() {
  if (mode_ != 2 || !picked_) return;
  if (msgBox(kAskDeleteDeduction, MsgIcon::None, QString(), MsgButtons::YesNo) != MsgAnswer::Yes) return;
  if (!notice_->write([&] { return deleteDeduction(bazaFirma(), firma().DozvoliKorisnik, *picked_); })) return;
  mode_ = 1;
  picked_.reset();
  refresh(month_.year, month_.month);
  msgBox(kMsgDeductionDeleted, MsgIcon::Information);
  resetButtons();
  clearLabelsAndAmount();
  if (monthRows_.rows().empty()) {
    box("txtMesec")->setEnabled(true);
    box("txtGodina")->setEnabled(true);
    focus::moveFocusLater(box("txtMesec"));
  } else {
    focus::moveFocusLater(grid_);
  }
}

void FrmZadrska::exitButton() {
  if (cyr::caption(button("cmdIzlez")) != kCaptionIzleziDoc) {
    // Cancel: the line given up, the month's first line shown, and the
    // window back to a new line.
    mode_ = 1;
    picked_.reset();
    resetButtons();
    clearLabelsAndAmount();
    zadSetBoxText(box("txtDokument"), QString());
    populate();
    box("txtIznos")->setText("0");
    shownLine_ = lineTexts();
    return;
  }
  close();
}

// ---- the review panel ----------------------------------------------------

void FrmZadrska::openReview() {
  review_->show();
  // The grid lists the review from now on: no month of it is kept as stored.
  stored_.clear();
  for (const char* n : {"txtMes1", "txtMes2"}) box(n)->setText(box("txtMesec")->text());
  for (const char* n : {"txtGod1", "txtGod2"}) box(n)->setText(box("txtGodina")->text());
  box("txtVrab1")->setText("0");
  box("txtVid1")->setText("0");
  for (const char* n : {"cmdZapisi", "cmdSnimi", "cmdBrisi", "cmdPecati", "cmdIzlez"}) button(n)->setEnabled(false);
  for (const char* n : kZadLineBoxes) findChild<QWidget*>(n)->setEnabled(false);
  box("txtMesec")->setEnabled(false);
  box("txtGodina")->setEnabled(false);
  grid_->setEnabled(false);
  box("txtMes1")->setEnabled(true);
  focus::moveFocusLater(box("txtMes1"));
}

DeductionRange FrmZadrska::rangeOfBoxes() const {
  DeductionRange r;
  r.mes1 = int(zadNumberIn(box("txtMes1")));
  r.god1 = int(zadNumberIn(box("txtGod1")));
  r.mes2 = int(zadNumberIn(box("txtMes2")));
  r.god2 = int(zadNumberIn(box("txtGod2")));
  r.vraboten = zadNumberIn(box("txtVrab1"));
  r.kreditor = zadNumberIn(box("txtVid1"));
  return r;
}

void FrmZadrska::listReview() {
  box("txtVkIznos")->setText(value::amount(Money()));
  for (const char* n : {"txtVrab1", "txtVid1"})
    if (box(n)->text().trimmed().isEmpty()) box(n)->setText("0");
  // Text that is no number lists nothing.
  struct RangeBox {
    const char* name;
    const char* text;
    const char* title;
  };
  const RangeBox boxes[] = {{"txtMes1", kDedMsgReviewMonth, kDedTitleReviewMonth},
                            {"txtGod1", kDedMsgReviewFirstYear, kDedTitleReviewYear},
                            {"txtMes2", kDedMsgReviewMonth, kDedTitleReviewMonth},
                            {"txtGod2", kDedMsgReviewLastYear, kDedTitleReviewYear},
                            {"txtVrab1", kDedMsgNoEmployee, ""},
                            {"txtVid1", kDedMsgNoCreditor, ""}};
  for (const RangeBox& b : boxes)
    if (!value::readWhole(box(b.name)->text().trimmed())) {
      msgBox(b.text, MsgIcon::Information, b.title);
      focus::moveFocusLater(box(b.name));
      return;
    }
  const DeductionRange r = rangeOfBoxes();
  const QSqlDatabase db = bazaFirma();
  if (r.vraboten != 0) {
    const ResultOf<std::optional<QString>> name = deductionEmployeeName(db, r.vraboten);
    if (name && name.value) {
      cyr::setCaption(label("lblVrab1"), *name.value);
      focus::moveFocusLater(box("txtVid1"));
    } else if (name) {
      msgBox(kDedMsgNoEmployee, MsgIcon::Information);
      cyr::setCaption(label("lblVrab1"), " ");
      focus::moveFocusLater(box("txtVrab1"));
    }
  }
  if (r.kreditor != 0) {
    const ResultOf<std::optional<DeductionCreditor>> names = deductionCreditor(db, r.kreditor);
    if (names && names.value) {
      cyr::setCaption(label("lblVid1"), names.value->naziv);
      focus::moveFocusLater(button("cmdPrikazi"));
    } else if (names) {
      msgBox(kDedMsgNoCreditor, MsgIcon::Information);
      cyr::setCaption(label("lblVid1"), " ");
      focus::moveFocusLater(box("txtVid1"));
    }
  }
  ResultOf<std::vector<DeductionLine>> lines = deductionReviewLines(db, r);
  if (!reportResult(lines)) return;
  listed_ = std::move(lines.value);
  reviewing_ = true;
  model_->setLines(&listed_, nullptr);
  grid_->setEnabled(false);
  const Money total = deductionTotal(listed_);
  box("txtVkIznos")->setText(value::amount(total));
  if (total > Money())
    for (const char* n : {"cmdPec1", "cmdZbirno", "cmdKopiraj"}) button(n)->setEnabled(true);
}

void FrmZadrska::print(DeductionPrint p) { report::showReport(deductionPrintLaunch(p, rangeOfBoxes()), this); }

void FrmZadrska::copyListed() {
  if (msgBox(kDedAskCopy, MsgIcon::None, kDedTitleCopy, MsgButtons::YesNo) == MsgAnswer::Yes) {
    const int year = int(zadNumberIn(box("txtGodina")));
    const int month = int(zadNumberIn(box("txtMesec")));
    const ResultOf<DeductionCopy> r = copyDeductions(bazaFirma(), firma().DozvoliKorisnik, listed_, year, month);
    if (!r) {
      reportResult(r);
      if (r.isDbError()) msgBox(kDedMsgCopyFailed, MsgIcon::Information, kDedTitleCopy);
    } else {
      if (r.value.unionSkipped > 0)
        msgBox(QString::fromLatin1(kDedMsgUnionNotCopied).arg(r.value.unionSkipped), MsgIcon::Information, kDedTitleCopy);
      msgBox(kDedMsgCopied, MsgIcon::Information, kDedTitleCopy);
    }
  }
  reopen();
}

void FrmZadrska::reopen() {
  close();
  showWindow(kName);
}

}  // namespace dx::payroll
