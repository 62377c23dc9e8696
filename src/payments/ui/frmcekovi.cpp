#include "payments/ui/frmcekovi.h"

#include <QAbstractTableModel>
#include <algorithm>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/core/codelist/code_name.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/paged_rows_model.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"

namespace dx::payments {

// ------------------------------------------------------------------ model

class ChequeModel : public PagedRowsModel<ChequeRows> {
 public:
  ChequeModel(ChequeRows& rows, QObject* parent) : PagedRowsModel(rows, parent) {}
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 8; }
  QVariant headerData(int s, Qt::Orientation o, int role) const override {
    static const char* const titles[] = {"stavka", "datum", "banka", "ser.broj", "tekovna", "izdaden", "iznos",
                                         "ime na bankata"};
    if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < 8) return cyr::toDisplay(titles[s]);
    return QAbstractTableModel::headerData(s, o, role);
  }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    const int c = i.column();
    if (role == Qt::TextAlignmentRole)
      return QVariant::fromValue(Qt::Alignment((c == 0 || c == 2 || c == 6) ? Qt::AlignRight | Qt::AlignVCenter
                                                                              : Qt::AlignLeft | Qt::AlignVCenter));
    if (role != Qt::DisplayRole) return {};
    const Cheque& r = rows_.rows()[i.row()];
    switch (c) {
      case 0: return QString::number(r.stavka);
      case 1: return value::date(r.datum);
      case 2: return QString::number(r.banka);
      case 3: return r.serBroj;
      case 4: return r.tekovna;
      case 5: return r.izdaden;
      case 6: return value::amount(r.iznos);
      case 7: return cyr::toDisplay(r.imeBanka);
    }
    return {};
  }
};

// ------------------------------------------------------------------ window

namespace {

QLineEdit* chequeEntryBox(QWidget* parent, const char* name, int maxLength, const QString& text = {},
                     Qt::Alignment align = Qt::AlignLeft) {
  auto* b = new QLineEdit(parent);
  b->setObjectName(name);
  if (maxLength > 0) b->setMaxLength(maxLength);
  b->setText(text);
  b->setAlignment(align | Qt::AlignVCenter);
  return b;
}

QLineEdit* chequeDisplay(QWidget* parent, const char* name) {
  auto* b = new CyrLineEdit(parent);
  b->setObjectName(name);
  b->setReadOnly(true);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

void setChequeDisplay(QLineEdit* b, const QString& text) {
  if (auto* c = qobject_cast<CyrLineEdit*>(b)) c->setValue(text);
  else b->setText(text);
}


qint64 chequeBankNumber(const QLineEdit* b) { return value::leadingWhole(b->text()); }

// The name of a bank; nullopt when there is none of that code, and when
// the read failed, which is told once for `window` (doc::lookUpFailed) and
// sets `failed`: a failed read is no bank missing.
std::optional<QString> chequeBankName(QWidget* window, qint64 code, bool* failed) {
  Result read;
  const std::optional<QVariant> name =
      codelist::codeName(bazaFirma(), "dBanka", "banKluc", "banIme", QString::number(code), &read);
  *failed = doc::lookUpFailed(window, read);
  if (!name) return std::nullopt;
  return name->toString();
}

}  // namespace

FrmCekovi::FrmCekovi(QWidget* parent)
    : QWidget(parent),
      dayRows_("dCekovi", {"cekDatum", "cekStavka"}, [this](const QSqlDatabase& db) -> ResultOf<doc::WatchedRows::Rows> {
        ResultOf<std::vector<Cheque>> day = readChequeDay(db, day_);
        if (!day) return Result(day);
        doc::WatchedRows::Rows out;
        for (const Cheque& c : day.value)
          out.push_back({c.stavka, c.banka, c.serBroj, c.tekovna, c.izdaden, QVariant::fromValue<qint64>(c.iznos.raw()), c.imeBanka});
        return ResultOf<doc::WatchedRows::Rows>::okWith(std::move(out));
      }) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  build();
  // Another station's cheques of the day shown are read again before the
  // user acts on them, and said under the window's controls.
  dayRows_.setUnsaved([this] { return hasUnsavedEntry(); });
  notice_ = new doc::ChangeNotice(this, dayRows_, [this] { showChanged(); });
  notice_->setText(QString::fromLatin1(kChequesChangedElsewhere));
  placeTopLeft(this, kWidthTw, kHeightTw);
  txtDatum_->setText(value::date(firma().RabotenDatum));
  day_ = firma().RabotenDatum;
  showDay();
  lockEntry();
}

FrmCekovi::~FrmCekovi() = default;

void FrmCekovi::build() {
  auto* main = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  txtDatum_ = chequeEntryBox(this, "txtDatum", 10, {}, Qt::AlignCenter);
  holdsValues(txtDatum_, schema::ColType::Date);
  txtVkIznos_ = chequeEntryBox(this, "txtVkIznos", 0, value::amount(Money()), Qt::AlignRight);
  txtVkIznos_->setReadOnly(true);
  txtVkIznos_->setFocusPolicy(Qt::NoFocus);
  holdsValues(txtVkIznos_, schema::ColType::Money);
  top->addWidget(cyr::label(this, "lblDatum", "Za den:"));
  top->addWidget(txtDatum_);
  top->addStretch(1);
  top->addWidget(cyr::label(this, "lblVkIznos", "vkupno:"));
  top->addWidget(txtVkIznos_);
  main->addLayout(top);

  model_ = new ChequeModel(rows_, this);
  grid_ = new QTableView(this);
  grid_->setObjectName("DbGrid1");
  grid_->setModel(model_);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->verticalHeader()->hide();
  setColumnWidthsTw(grid_, {750, 1200, 700, 1600, 2000, 1200, 1600, 2600});
  connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { pickRow(i.row()); });
  main->addWidget(grid_, 1);

  auto* entry = new QGridLayout;
  txtStavka_ = chequeEntryBox(this, "txtStavka", 0, {}, Qt::AlignRight);
  txtStavka_->setReadOnly(true);
  txtStavka_->setFocusPolicy(Qt::NoFocus);
  holdsColumn(txtStavka_, "dCekovi", "cekStavka");
  txtBanka_ = chequeEntryBox(this, "txtBanka", 5, {}, Qt::AlignRight);
  holdsColumn(txtBanka_, "dBanka", "banKluc");
  cmdBanka11_ = cyr::signButton(this, "cmdBanka11", "...");
  cmdBanka_ = cyr::signButton(this, "cmdBanka", "+");
  lblBanka_ = chequeDisplay(this, "lblBanka");
  holdsColumn(lblBanka_, "dBanka", "banIme");
  txtCekBroj_ = chequeEntryBox(this, "txtCekBroj", 20);
  holdsText(txtCekBroj_, 16);
  txtTekovna_ = chequeEntryBox(this, "txtTekovna", 30);
  holdsText(txtTekovna_, 20);
  txtIzdaden_ = chequeEntryBox(this, "txtIzdaden", 10, {}, Qt::AlignCenter);
  holdsValues(txtIzdaden_, schema::ColType::Date);
  txtIznos_ = chequeEntryBox(this, "txtIznos", 15, "1200", Qt::AlignRight);
  holdsValues(txtIznos_, schema::ColType::Money);
  const char* const captions[] = {"stavka", "banka", "", "", "", "seriski broj", "tekovna smetka", "izdaden",
                                  "iznos"};
  QWidget* const boxes[] = {txtStavka_, txtBanka_, cmdBanka11_, cmdBanka_, lblBanka_, txtCekBroj_, txtTekovna_,
                            txtIzdaden_, txtIznos_};
  for (int i = 0; i < 9; ++i) {
    if (*captions[i]) entry->addWidget(cyr::label(this, QString("lblE%1").arg(i).toUtf8().constData(), captions[i]), 0, i);
    entry->addWidget(boxes[i], 1, i);
  }
  entry->setColumnStretch(4, 1);
  main->addLayout(entry);

  auto* buttons = new QHBoxLayout;
  cmdZapisi_ = cyr::button(this, "cmdZapisi", "zapi{i ");
  cmdSnimi_ = cyr::button(this, "cmdSnimi", "promeni");
  cmdBrisi_ = cyr::button(this, "cmdBrisi", "bri{i");
  cmdPecati_ = cyr::button(this, "cmdPecati", "pregled");
  cmdIzlez_ = cyr::button(this, "cmdIzlez", "izlezi");
  for (QPushButton* b : {cmdZapisi_, cmdSnimi_, cmdBrisi_, cmdPecati_, cmdIzlez_}) buttons->addWidget(b);
  buttons->addStretch(1);
  main->addLayout(buttons);

  frame1_ = cyr::frame(this, "Frame1");
  auto* f = new QGridLayout(frame1_);
  txtDatum1_ = chequeEntryBox(frame1_, "txtDatum1", 10, {}, Qt::AlignCenter);
  txtDatum2_ = chequeEntryBox(frame1_, "txtDatum2", 10, {}, Qt::AlignCenter);
  for (QLineEdit* d : {txtDatum1_, txtDatum2_}) holdsValues(d, schema::ColType::Date);
  txtBanka1_ = chequeEntryBox(frame1_, "txtBanka1", 5, "0", Qt::AlignRight);
  txtBanka2_ = chequeEntryBox(frame1_, "txtBanka2", 5, "99999", Qt::AlignRight);
  for (QLineEdit* b : {txtBanka1_, txtBanka2_}) holdsColumn(b, "dBanka", "banKluc");
  lblBanka1_ = chequeDisplay(frame1_, "lblBanka1");
  lblBanka2_ = chequeDisplay(frame1_, "lblBanka2");
  for (QLineEdit* l : {lblBanka1_, lblBanka2_}) holdsColumn(l, "dBanka", "banIme");
  cmdBanka1_ = cyr::signButton(frame1_, "cmdBanka1", "...");
  cmdBanka2_ = cyr::signButton(frame1_, "cmdBanka2", "...");
  f->addWidget(cyr::label(frame1_, "lblOd", "od:"), 0, 0);
  f->addWidget(txtDatum1_, 0, 1);
  f->addWidget(cyr::label(frame1_, "lblDo", "do:"), 0, 2);
  f->addWidget(txtDatum2_, 0, 3);
  f->addWidget(cyr::label(frame1_, "lblBankaOd", "banka od:"), 1, 0);
  f->addWidget(txtBanka1_, 1, 1);
  f->addWidget(cmdBanka1_, 1, 2);
  f->addWidget(lblBanka1_, 1, 3, 1, 2);
  f->addWidget(cyr::label(frame1_, "lblBankaDo", "do:"), 2, 0);
  f->addWidget(txtBanka2_, 2, 1);
  f->addWidget(cmdBanka2_, 2, 2);
  f->addWidget(lblBanka2_, 2, 3, 1, 2);
  auto* fb = new QHBoxLayout;
  cmdPrikazi_ = cyr::button(frame1_, "cmdPrikazi", "prika`i");
  cmdPec1_ = cyr::button(frame1_, "cmdPec1", "pregled");
  cmdSpecif_ = cyr::button(frame1_, "cmdSpecif", "specifik.");
  cmdVirman_ = cyr::button(frame1_, "cmdVirman", "virman");
  cmdIzbrisi_ = cyr::button(frame1_, "cmdIzbrisi", "bri{i");
  cmdIzl1_ = cyr::button(frame1_, "cmdIzl1", "izlezi");
  for (QPushButton* b : {cmdPrikazi_, cmdPec1_, cmdSpecif_, cmdVirman_, cmdIzbrisi_, cmdIzl1_}) fb->addWidget(b);
  f->addLayout(fb, 3, 0, 1, 5);
  f->setColumnStretch(4, 1);
  frame1_->hide();
  main->addWidget(frame1_);
  for (QPushButton* b : {cmdPec1_, cmdSpecif_, cmdVirman_, cmdIzbrisi_}) b->setEnabled(false);

  // Keys and the Enter order.
  setKeyRule(txtDatum_, KeyRule::enterOnly(nullptr));
  setKeyRule(txtBanka_, KeyRule{.allowed = kSetDigits, .successor = txtCekBroj_});
  setKeyRule(txtCekBroj_, KeyRule::enterOnly(txtTekovna_));
  setKeyRule(txtTekovna_, KeyRule::enterOnly(txtIzdaden_));
  setKeyRule(txtIzdaden_, KeyRule::enterOnly(txtIznos_));
  // Enter enables "zapi{i" and moves there.
  setKeyRule(txtIznos_, KeyRule{.allowed = kSetAmount, .successor = cmdZapisi_, .enablesSuccessor = true});
  setKeyRule(txtDatum1_, KeyRule::enterOnly(txtDatum2_));
  setKeyRule(txtDatum2_, KeyRule::enterOnly(txtBanka1_));
  setKeyRule(txtBanka1_, KeyRule::enterOnly(txtBanka2_));
  setKeyRule(txtBanka2_, KeyRule::enterOnly(cmdPrikazi_));
  connect(txtDatum_, &QLineEdit::returnPressed, this, [this] {
    allowEntry();
    focus::moveFocus(txtBanka_);
  });

  focus::onLeave(txtDatum_, [this] { confirmDay(); });
  focus::onEnter(txtBanka_, [this] {
    if (!value::readDate(txtDatum_->text()).isValid()) {
      msgBox(kChequeBadDay, MsgIcon::Question, kChequeBadDayTitle);
      focus::moveFocus(txtDatum_);
    }
    if (rezim_ == 1) dataBeingEntered();
  });
  focus::onLeave(txtBanka_, [this] {
    if (txtBanka_->text().trimmed().isEmpty()) txtBanka_->setText("99999");
  });
  focus::onEnter(txtCekBroj_, [this] { bankLookUp(); });
  focus::onLeave(txtIznos_, [this] { amountLeft(); });
  focus::onEnter(txtDatum1_, [this] {
    txtDatum1_->setText(txtDatum_->text());
    txtDatum2_->setText(txtDatum_->text());
    rangeChanged();
  });
  focus::onEnter(txtDatum2_, [this] {
    if (value::readDate(txtDatum1_->text()).isValid()) return;
    msgBox("Pogresen datum: " + txtDatum1_->text(), MsgIcon::Question);
    focus::moveFocus(txtDatum1_);
  });
  focus::onEnter(txtBanka1_, [this] {
    if (value::readDate(txtDatum2_->text()).isValid()) return;
    msgBox("Pogresen datum: " + txtDatum2_->text(), MsgIcon::Question);
    focus::moveFocus(txtDatum2_);
  });
  for (QLineEdit* b : {txtDatum1_, txtDatum2_})
    connect(b, &QLineEdit::textEdited, this, [this] { rangeChanged(); });
  // A bank picked from the bank list changes the range as much as one typed.
  for (QLineEdit* b : {txtBanka1_, txtBanka2_})
    connect(b, &QLineEdit::textChanged, this, [this] { rangeChanged(); });

  connect(cmdZapisi_, &QPushButton::clicked, this, [this] { save(); });
  connect(cmdSnimi_, &QPushButton::clicked, this, [this] { saveChange(); });
  connect(cmdBrisi_, &QPushButton::clicked, this, [this] { removeShown(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { openFrame(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { exitOrCancel(); });
  connect(cmdBanka11_, &QPushButton::clicked, this, [this] { requestPick(Caller::Opsto, 151, "frmBanka1", this); });
  connect(cmdBanka_, &QPushButton::clicked, this, [] { showWindow("frmBanka"); });
  connect(cmdBanka1_, &QPushButton::clicked, this, [this] { requestPick(Caller::Opsto, 152, "frmBanka1", this); });
  connect(cmdBanka2_, &QPushButton::clicked, this, [this] { requestPick(Caller::Opsto, 153, "frmBanka1", this); });
  connect(cmdPrikazi_, &QPushButton::clicked, this, [this] { Prikazi1(); });
  connect(cmdIzbrisi_, &QPushButton::clicked, this, [this] { deleteRange(); });
  connect(cmdPec1_, &QPushButton::clicked, this, [this] { printReview(); });
  connect(cmdSpecif_, &QPushButton::clicked, this, [this] { printSpec(); });
  connect(cmdVirman_, &QPushButton::clicked, this, [this] { printPayIn(); });
  connect(cmdIzl1_, &QPushButton::clicked, this, [this] { closeFrame(); });
}

// ------------------------------------------------------------------ day part

void FrmCekovi::showTotal() { txtVkIznos_->setText(value::amount(total_)); }

void FrmCekovi::refreshForm() {
  // A read that fails keeps the list and the boxes as they were.
  if (!notice_->read([this] {
        const Result r = rows_.openDay(bazaFirma(), day_);
        return r ? dayRows_.read(bazaFirma()) : r;
      }))
    return;
  model_->reload();
  total_ = rows_.total();
  showTotal();
  if (!rows_.rows().empty()) populate(rows_.rows().front());
}

void FrmCekovi::showChanged() {
  if (frame1_->isVisible()) return;
  // The cheque picked as the list showed it, and the lines shown: a change
  // (this window's or another station's) moves a cheque to a new line.
  std::optional<Cheque> wasPicked;
  QSet<qint64> shownLines;
  for (const Cheque& c : rows_.rows()) {
    shownLines.insert(c.stavka);
    if (picked_ && c.stavka == *picked_) wasPicked = c;
  }
  if (!reportResult(rows_.openDay(bazaFirma(), day_))) return;
  model_->reload();
  total_ = rows_.total();
  showTotal();
  // The cheque picked as it stands now: on its line, or, changed since, on
  // the new line the change gave it; gone, the day's highest line.
  const std::vector<Cheque>& day = rows_.rows();
  auto it = day.end();
  if (picked_) {
    it = std::find_if(day.begin(), day.end(), [this](const Cheque& c) { return c.stavka == *picked_; });
    if (it == day.end() && wasPicked) it = movedCheque(day, *wasPicked, shownLines);
  }
  if (it == day.end()) {
    picked_.reset();
    rezim_ = 1;
    if (!day.empty()) populate(day.front());
  } else {
    picked_ = it->stavka;
    populate(*it);
    setChequeDisplay(lblBanka_, it->imeBanka);
  }
}

std::vector<Cheque>::const_iterator FrmCekovi::movedCheque(const std::vector<Cheque>& day, const Cheque& was,
                                                           const QSet<qint64>& shownLines) {
  // The lines written since the list was shown: the same cheque (its bank
  // and number) among them, or the one new line when it is the only one.
  std::vector<std::vector<Cheque>::const_iterator> added, same;
  for (auto c = day.begin(); c != day.end(); ++c) {
    if (shownLines.contains(c->stavka)) continue;
    added.push_back(c);
    if (c->banka == was.banka && c->serBroj.trimmed() == was.serBroj.trimmed()) same.push_back(c);
  }
  if (same.size() == 1) return same.front();
  if (same.empty() && added.size() == 1) return added.front();
  return day.end();
}

QStringList FrmCekovi::boxes() const {
  return {txtBanka_->text(), txtCekBroj_->text(), txtTekovna_->text(), txtIzdaden_->text(), txtIznos_->text()};
}

bool FrmCekovi::hasUnsavedEntry() const { return !shownBoxes_.isEmpty() && boxes() != shownBoxes_; }

void FrmCekovi::populate(const Cheque& c) {
  txtStavka_->setText(QString::number(c.stavka));
  txtBanka_->setText(QString::number(c.banka));
  txtCekBroj_->setText(c.serBroj);
  txtTekovna_->setText(c.tekovna);
  txtIzdaden_->setText(c.izdaden);
  txtIznos_->setText(value::exact(c.iznos, 2));
  setChequeDisplay(lblBanka_, c.imeBanka);
  shownLine_ = c.stavka;
  shownBoxes_ = boxes();
}

void FrmCekovi::showDay() {
  refreshForm();
  resetButtons();
}

void FrmCekovi::lockEntry() {
  for (QWidget* w : std::initializer_list<QWidget*>{txtBanka_, txtCekBroj_, txtTekovna_, txtIzdaden_, txtIznos_,
                                                    cmdBanka11_, cmdBanka_, cmdZapisi_, cmdSnimi_, cmdBrisi_, grid_})
    w->setEnabled(false);
}

void FrmCekovi::allowEntry() {
  for (QWidget* w : std::initializer_list<QWidget*>{txtBanka_, txtCekBroj_, txtTekovna_, txtIzdaden_, txtIznos_,
                                                    grid_, cmdBanka_, cmdBanka11_, cmdSnimi_, cmdBrisi_, cmdPecati_})
    w->setEnabled(true);
}

void FrmCekovi::resetButtons() {
  cmdBrisi_->setEnabled(true);
  cmdSnimi_->setEnabled(true);
  cyr::setCaption(cmdIzlez_, "izlezi");
}

void FrmCekovi::dataBeingEntered() {
  cmdBrisi_->setEnabled(false);
  cmdSnimi_->setEnabled(false);
  cyr::setCaption(cmdIzlez_, "otka`i se");
}

void FrmCekovi::confirmDay() {
  // The day box is left for the period frame too: the day part stays locked.
  if (frame1_->isVisible()) return;
  const QDate d = value::readDate(txtDatum_->text());
  if (!d.isValid()) {
    msgBox("Pogresen datum: " + txtDatum_->text(), MsgIcon::Question);
    focus::keepFocus(txtDatum_);
    return;
  }
  day_ = d;
  // Another day: what the status line said of the cheques read again is
  // no longer about what is shown.
  notice_->hideStatus();
  allowEntry();
  showDay();
  const ResultOf<qint64> highest = highestChequeLine(bazaFirma(), day_);
  counter_ = highest ? highest.value : 0;
  rezim_ = 1;
  picked_.reset();
  txtIzdaden_->setText(txtDatum_->text());
  allowEntry();
  focus::moveFocus(txtBanka_);
}

void FrmCekovi::bankLookUp() {
  if (txtBanka_->text().trimmed().isEmpty()) txtBanka_->setText("99999");
  bool failed = false;
  if (const std::optional<QString> name = chequeBankName(this, chequeBankNumber(txtBanka_), &failed)) {
    setChequeDisplay(lblBanka_, *name);
    return;
  }
  // A read that fails keeps the name shown and asks no list.
  if (!failed) requestPick(Caller::Opsto, 151, "frmBanka1", this);
}

void FrmCekovi::amountLeft() {
  if (txtIznos_->text().trimmed().isEmpty()) txtIznos_->setText("0");
  const std::optional<Money> m = Money::parse(txtIznos_->text());
  if (m && m->isZero()) {
    msgBox(kChequeNoAmount, MsgIcon::Question);
    focus::keepFocus(txtIznos_);
    return;
  }
  cmdZapisi_->setEnabled(true);
}

bool FrmCekovi::storeCheque() {
  const ChequeInput in{txtBanka_->text(), txtCekBroj_->text(), txtTekovna_->text(), txtIzdaden_->text(),
                       txtIznos_->text()};
  const std::optional<qint64> changing = rezim_ == 2 ? picked_ : std::nullopt;
  ResultOf<qint64> r;
  const bool ok = notice_->write(
      [&]() -> Result {
        r = saveCheque(bazaFirma(), firma().DozvoliKorisnik, day_, counter_, changing, in);
        return r;
      },
      [&] {
        counter_ = r.value;
        picked_.reset();
        rezim_ = 1;
        refreshForm();
      });
  if (!ok && r.refusedBecause(ChequeRefusal::Gone)) {
    readAgainAfterGone();
    return false;
  }
  if (!ok && r.isRefused())
    if (QWidget* w = findChild<QWidget*>(r.focus())) focus::moveFocus(w);
  return ok;
}

// The cheque picked was deleted by another station: no longer a change of
// it, and the day read again as it now stands.
void FrmCekovi::readAgainAfterGone() {
  picked_.reset();
  rezim_ = 1;
  resetButtons();
  refreshForm();
}

void FrmCekovi::save() {
  if (txtIznos_->text().trimmed().isEmpty()) txtIznos_->setText("0");
  // A save that failed keeps the cheque typed (and a change its cheque):
  // the next save writes it, once.
  if (!storeCheque()) return;
  focus::moveFocus(txtBanka_);
}

void FrmCekovi::saveChange() {
  // A change that failed stays a change of the cheque picked: the next
  // save rewrites that cheque rather than adding one beside it.
  if (!storeCheque()) return;
  resetButtons();
}

void FrmCekovi::removeShown() {
  const qint64 line = picked_ ? *picked_ : shownLine_;
  if (rows_.rows().empty() || line <= 0) return;
  if (!askYesNo(kChequeDeleteQuestion + QString::number(line) + ")")) return;
  Result r;
  if (!notice_->write([&] { return r = deleteCheque(bazaFirma(), firma().DozvoliKorisnik, day_, line); })) {
    if (r.refusedBecause(ChequeRefusal::Gone)) readAgainAfterGone();
    return;
  }
  picked_.reset();
  rezim_ = 1;
  msgBox(kChequeDeleted, MsgIcon::Information);
  refreshForm();
  if (rows_.rows().empty()) {
    txtDatum_->setEnabled(true);
    focus::moveFocus(txtDatum_);
    return;
  }
  grid_->setFocus();
}

void FrmCekovi::pickRow(int row) {
  if (frame1_->isVisible() || row < 0 || row >= int(rows_.rows().size())) return;
  // The user turns to another cheque: the status line's word on the day
  // read again goes, so that it never stands over a list read since.
  notice_->hideStatus();
  rezim_ = 2;
  const Cheque c = rows_.rows()[row];
  picked_ = c.stavka;
  populate(c);
  bool failed = false;
  const std::optional<QString> bank = chequeBankName(this, c.banka, &failed);
  if (!failed) setChequeDisplay(lblBanka_, bank.value_or(QString()));
  focus::moveFocus(txtBanka_);
}

void FrmCekovi::exitOrCancel() {
  if (cyr::caption(cmdIzlez_) != "izlezi") {
    notice_->hideStatus();
    resetButtons();
    picked_.reset();
    refreshForm();
    return;
  }
  firma().caller(Caller::Opsto) = 0;
  closeWindow(this);
}

// ------------------------------------------------------------------ period frame

void FrmCekovi::openFrame() {
  frame1_->show();
  // The frame's list is no day's: nothing of it is kept as stored, nor
  // said of it.
  dayRows_.clear();
  notice_->hideStatus();
  txtDatum1_->setText(txtDatum_->text());
  txtDatum2_->setText(txtDatum_->text());
  txtBanka1_->setText("0");
  txtBanka2_->setText("99999");
  setChequeDisplay(lblBanka1_, QString());
  setChequeDisplay(lblBanka2_, QString());
  for (QWidget* w : std::initializer_list<QWidget*>{cmdZapisi_, cmdSnimi_, cmdBrisi_, cmdPecati_, cmdIzlez_,
                                                    txtDatum_, grid_})
    w->setEnabled(false);
  rangeChanged();
  focus::moveFocus(txtDatum1_);
}

void FrmCekovi::rangeChanged() {
  // What was listed no longer answers the boxes: nothing is printed or
  // deleted until the range is listed again.
  listed_.reset();
  for (QPushButton* b : {cmdPec1_, cmdSpecif_, cmdVirman_, cmdIzbrisi_}) b->setEnabled(false);
}

std::optional<ChequeRange> FrmCekovi::range(bool quiet) {
  ChequeRange r;
  r.from = value::readDate(txtDatum1_->text());
  r.to = value::readDate(txtDatum2_->text());
  if (!r.from.isValid() || !r.to.isValid()) {
    if (!quiet) {
      QLineEdit* bad = r.from.isValid() ? txtDatum2_ : txtDatum1_;
      msgBox("Pogresen datum: " + bad->text(), MsgIcon::Question);
      focus::moveFocus(bad);
    }
    return std::nullopt;
  }
  r.bankFrom = chequeBankNumber(txtBanka1_);
  r.bankTo = chequeBankNumber(txtBanka2_);
  return r;
}

void FrmCekovi::Prikazi1() {
  rangeChanged();
  total_ = Money();
  showTotal();
  if (txtBanka1_->text().trimmed().isEmpty()) txtBanka1_->setText("0");
  if (txtBanka2_->text().trimmed().isEmpty()) txtBanka2_->setText("99999");
  // A bank's name that cannot be read is told once, and nothing is listed.
  bool failed = false;
  if (chequeBankNumber(txtBanka1_) != kBankRangeLow) {
    const std::optional<QString> name = chequeBankName(this, chequeBankNumber(txtBanka1_), &failed);
    if (failed) return;
    if (!name) msgBox(kChequeNoBank, MsgIcon::Information);
    setChequeDisplay(lblBanka1_, name.value_or(" "));
  }
  if (chequeBankNumber(txtBanka2_) != kBankRangeHigh) {
    const std::optional<QString> name = chequeBankName(this, chequeBankNumber(txtBanka2_), &failed);
    if (failed) return;
    if (!name) msgBox(kChequeNoBankTo, MsgIcon::Information);
    setChequeDisplay(lblBanka2_, name.value_or(" "));
  }
  const std::optional<ChequeRange> r = range(false);
  if (!r) return;
  const Result listed = rows_.openRange(bazaFirma(), *r);
  model_->reload();
  if (!reportResult(listed)) return;
  grid_->setEnabled(false);
  total_ = rows_.total();
  showTotal();
  listed_ = *r;
  listedSummary_ = {rows_.count(), rows_.total()};
  cmdIzbrisi_->setEnabled(rows_.count() > 0);
  if (total_ > Money()) {
    cmdPec1_->setEnabled(true);
    const bool one = txtBanka1_->text() == txtBanka2_->text() && txtDatum1_->text() == txtDatum2_->text();
    cmdSpecif_->setEnabled(one);
    cmdVirman_->setEnabled(one);
  }
  focus::moveFocus(cmdIzl1_);
}

void FrmCekovi::deleteRange() {
  if (!listed_) return;
  if (!askYesNo(kChequeRangeQuestion)) return;
  const ResultOf<int> r = deleteChequeRange(bazaFirma(), firma().DozvoliKorisnik, *listed_, listedSummary_);
  if (!reportResult(r)) return;
  const ChequeRange done = *listed_;
  rangeChanged();
  reportResult(rows_.openRange(bazaFirma(), done));
  model_->reload();
  msgBox(kChequesDeleted, MsgIcon::Information);
  // The day of the day part again, with its total.
  refreshForm();
  focus::moveFocus(cmdPrikazi_);
}

void FrmCekovi::print(const ResultOf<report::Launch>& l) {
  if (!reportResult(l)) return;
  report::showReport(l.value, this);
}

void FrmCekovi::printReview() {
  if (listed_) print(chequeReviewLaunch(bazaFirma(), *listed_));
}

void FrmCekovi::printSpec() {
  if (listed_ && listed_->oneBankOneDay()) print(chequeSpecLaunch(bazaFirma(), *listed_));
}

void FrmCekovi::printPayIn() {
  if (listed_ && listed_->oneBankOneDay()) print(chequePayInLaunch(bazaFirma(), *listed_));
}

void FrmCekovi::closeFrame() {
  frame1_->hide();
  rezim_ = 1;
  picked_.reset();
  resetButtons();
  for (QWidget* w : std::initializer_list<QWidget*>{cmdPecati_, cmdIzlez_, txtDatum_, grid_}) w->setEnabled(true);
  showDay();
  lockEntry();
  txtDatum_->setEnabled(true);
  focus::moveFocus(txtDatum_);
}

}  // namespace dx::payments
