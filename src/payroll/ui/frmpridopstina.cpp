#include "payroll/ui/frmpridopstina.h"
#include "common/ui/doc/shown_rows.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/core/captions.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/codelist/entry.h"
#include "common/ui/box_width.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/window_states_ui.h"

namespace dx::payroll {

namespace pridopstina_detail {

QLabel* rateCaption(QWidget* parent, const char* caption7) { return cyr::label(parent, nullptr, caption7); }

// The stored columns of the boxes, in the order of kRateBoxNames.
constexpr const char* kRateBoxColumns[13] = {
    "oprOpstina", "oprPridones",  "oprProcent",      "oprPrimac",      "oprBanka",       "oprZiroSka",  "oprUplatnaSka",
    "oprPrihSifra", "oprBudzet",  "oprZiroSkaMG",    "oprUplatnaSkaMG", "oprPrihSifraMG", "oprBudzetMG"};

// The order of Tab and Enter.
constexpr const char* kRateEnterOrder[13] = {
    "txtOpstina",  "txtPridones",     "txtProcent",   "txtNazivPrimac", "txtBanka",
    "txtZiroSka",  "txtZiroSkaMG",    "txtUplatnaSka", "txtUplatnaSkaMG", "txtPrihSifra",
    "txtPrihSifraMG", "txtBudzet",    "txtBudzetMG"};

}  // namespace pridopstina_detail

using namespace pridopstina_detail;

FrmPridOpstina::FrmPridOpstina(QWidget* parent)
    : QWidget(parent),
      stored_("dOpstinPrid", {"oprOpstina", "oprPridones"},
              [this](const QSqlDatabase& db) -> ResultOf<doc::WatchedRows::Rows> {
                doc::WatchedRows::Rows out;
                if (!watchedId_) {
                  read_.reset();
                  return ResultOf<doc::WatchedRows::Rows>::okWith(std::move(out));
                }
                ResultOf<std::optional<RateRow>> r = readRate(db, *watchedId_);
                if (!r) return Result(r);
                read_ = r.value;
                if (read_) {
                  QVariantList row{read_->id};
                  for (const char* n : kRateBoxNames) row << *rateBox(read_->boxes, n);
                  out.push_back(row);
                }
                return ResultOf<doc::WatchedRows::Rows>::okWith(std::move(out));
              }) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);

  for (int i = 0; i < 13; ++i) {
    auto* b = new CyrLineEdit(this);
    b->setObjectName(kRateBoxNames[i]);
    holdsColumn(b, "dOpstinPrid", kRateBoxColumns[i]);
    boxes_.insert(kRateBoxNames[i], b);
  }
  for (const char* n : {"txtOpstina", "txtPridones", "txtProcent", "txtBanka"}) box(n)->setAlignment(Qt::AlignRight);
  box("txtOpstina")->setMaxLength(3);
  box("txtPridones")->setMaxLength(2);
  box("txtNazivPrimac")->setMaxLength(60);
  box("txtBanka")->setMaxLength(5);
  for (const RateTwin& t : kRateTwins) {
    box(t.earlier)->setMaxLength(20);
    box(t.current)->setMaxLength(20);
  }

  auto nameLabel = [this](const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(twipsToPixelsX(3000, this));
    return l;
  };
  lblImeOpstina_ = nameLabel("lblImeOpstina");
  lblImePridones_ = nameLabel("lblImePridones");
  lblImeBanka_ = nameLabel("lblImeBanka");

  auto* main = new QVBoxLayout(this);
  auto* codes = new QGridLayout;
  auto codeRow = [&](int row, const char* caption, const char* boxName, const char* pickName, const char* entryName,
                     QLabel* label, const QString& list, const QString& entry) {
    codes->addWidget(rateCaption(this, caption), row, 0);
    codes->addWidget(box(boxName), row, 1);
    QPushButton* pick = cyr::button(this, pickName, "...");
    QPushButton* add = cyr::button(this, entryName, "");
    for (QPushButton* b : {pick, add}) {
      b->setFocusPolicy(Qt::NoFocus);
      b->setFixedWidth(twipsToPixelsX(375, this));
    }
    codes->addWidget(pick, row, 2);
    codes->addWidget(add, row, 3);
    codes->addWidget(label, row, 4);
    asksList(pick, Caller::Opsto, kCaller, list, this);
    opensWindow(add, entry);
    connect(add, &QPushButton::clicked, this, [this, entry] { openEntry(entry); });
  };
  codeRow(0, "Op{tina:", "txtOpstina", "cmdOpstina1", "cmdOpstina", lblImeOpstina_, "frmOpstina1", "frmOpstina");
  codeRow(1, "Pridones:", "txtPridones", "cmdPridones1", "cmdPridones", lblImePridones_, "frmMatPridonesi1",
          "frmMatPridonesi");
  codes->addWidget(rateCaption(this, "Procent:"), 2, 0);
  codes->addWidget(box("txtProcent"), 2, 1);
  codes->addWidget(rateCaption(this, "%"), 2, 2);
  codes->addWidget(rateCaption(this, "Naziv na prima~.:"), 3, 0);
  codes->addWidget(box("txtNazivPrimac"), 3, 1, 1, 4);
  codeRow(4, "Banka na prima~.:", "txtBanka", "cmdBanka1", "cmdBanka", lblImeBanka_, "frmBanka1", "frmBanka");
  codes->setColumnStretch(4, 1);
  main->addLayout(codes);

  auto* pay = new QGridLayout;
  pay->addWidget(rateCaption(this, "tekovna godina"), 0, 1, Qt::AlignHCenter);
  pay->addWidget(rateCaption(this, "minati godini"), 0, 2, Qt::AlignHCenter);
  const char* payCaptions[4] = {"@iro smetka", "Uplatna smetka", "Prihodna {ifra", "Buxet.korisnik"};
  for (int i = 0; i < 4; ++i) {
    pay->addWidget(rateCaption(this, payCaptions[i]), i + 1, 0);
    pay->addWidget(box(kRateTwins[i].current), i + 1, 1);
    pay->addWidget(box(kRateTwins[i].earlier), i + 1, 2);
  }
  pay->setColumnStretch(3, 1);
  main->addLayout(pay);
  main->addStretch();

  auto* nav = new QHBoxLayout;
  QPushButton* cmdPrv = cyr::button(this, "cmdPrv", "Prv");
  QPushButton* cmdPred = cyr::button(this, "cmdPred", "Prethod.");
  QPushButton* cmdNared = cyr::button(this, "cmdNared", "Nareden");
  QPushButton* cmdKraen = cyr::button(this, "cmdKraen", "Posled.");
  for (QPushButton* b : {cmdPrv, cmdPred, cmdNared, cmdKraen}) nav->addWidget(b);
  main->addLayout(nav);
  auto* actions = new QHBoxLayout;
  QPushButton* cmdNov = cyr::button(this, "cmdNov", "Nov");
  QPushButton* cmdSnimi = cyr::button(this, "cmdSnimi", "Zapi{i");
  QPushButton* cmdBrisi = cyr::button(this, "cmdBrisi", "Izbri{i");
  cmdVidi_ = cyr::button(this, "cmdVidi", "Pregled");
  // The search button does nothing in this window: it is not shown.
  QPushButton* cmdBaraj = cyr::button(this, "cmdBaraj", "Baraj");
  cmdBaraj->hide();
  QPushButton* cmdIzlez = cyr::button(this, "cmdIzlez", kCaptionIzlezi);
  for (QPushButton* b : {cmdNov, cmdSnimi, cmdBrisi, cmdVidi_, cmdIzlez}) actions->addWidget(b);
  main->addLayout(actions);

  // Keys: digits in the three codes, a comma turned into a point in the
  // rate, Enter on along the boxes and from the last one to "Zapi{i".
  for (int i = 0; i < 13; ++i) {
    QWidget* next = i + 1 < 13 ? static_cast<QWidget*>(box(kRateEnterOrder[i + 1])) : cmdSnimi;
    const QString name = kRateEnterOrder[i];
    KeyRule rule = KeyRule::enterOnly(next);
    if (name == "txtOpstina" || name == "txtPridones" || name == "txtBanka") {
      rule.filter = true;
      rule.allowed = kSetDigits;
    } else if (name == "txtProcent") {
      rule.filter = true;
      rule.conversion = DecimalConversion::CommaToPoint;
    }
    setKeyRule(box(name), rule);
    box(name)->installEventFilter(this);
    if (i > 0) setTabOrder(box(kRateEnterOrder[i - 1]), box(name));
  }
  setTabOrder(box("txtBudzetMG"), cmdSnimi);

  focus::onEnter(box("txtPridones"), [this] { lookUp("txtOpstina", names_.opstini, lblImeOpstina_, "frmOpstina1"); });
  focus::onEnter(box("txtProcent"),
                 [this] { lookUp("txtPridones", names_.pridonesi, lblImePridones_, "frmMatPridonesi1"); });
  // A bank the banks lack is told before its list opens, so that the list's
  // first bank is never taken for it by the next Enter unawares.
  focus::onEnter(box("txtZiroSka"), [this] {
    lookUp("txtBanka", names_.banki, lblImeBanka_, "frmBanka1", kMsgRateBankMissing, kTitleRateBankMissing);
  });
  for (const RateTwin& t : kRateTwins) {
    const QString earlier = t.earlier;
    focus::onEnter(box(earlier), [this, earlier] { twinEntered(earlier); });
  }

  connect(cmdPrv, &QPushButton::clicked, this, [this] { moved(nav_.first()); });
  connect(cmdPred, &QPushButton::clicked, this, [this] { moved(nav_.previous()); });
  connect(cmdNared, &QPushButton::clicked, this, [this] { moved(nav_.next()); });
  connect(cmdKraen, &QPushButton::clicked, this, [this] { moved(nav_.last()); });
  connect(cmdNov, &QPushButton::clicked, this, [this] { newRow(); });
  connect(cmdSnimi, &QPushButton::clicked, this, [this] { save(); });
  connect(cmdBrisi, &QPushButton::clicked, this, [this] { BrisiRecord(); });
  connect(cmdVidi_, &QPushButton::clicked, this, [] { showWindow("frmPridOpstina1"); });
  connect(cmdIzlez, &QPushButton::clicked, this, [this] { exitClicked(); });

  const QStringList browsing{"cmdPrv", "cmdPred", "cmdNared", "cmdKraen", "cmdNov", "cmdBrisi", "cmdVidi"};
  states_.define(kBrowsing, {.enable = browsing + QStringList{"cmdSnimi"}, .exitCaption = QString(kCaptionIzlezi)});
  states_.define(kEntering, {.enable = {"cmdSnimi"}, .disable = browsing, .exitCaption = QString(kCaptionOtkazi)});
  bindStates(this, states_);

  // The row shown is read again when another station changed it, unless
  // the boxes hold something typed; said under the buttons.
  stored_.setUnsaved([this] { return hasUnsavedEntry(); });
  notice_ = new doc::ChangeNotice(this, stored_, [this] { showRead(); });
  notice_->setText(QString::fromLatin1(codelist::kMsgRowChangedElsewhere));

  placeCentered(this, kWidthTw, kHeightTw);
  Getdata();
  PopulateForm();
  newRow();
}

FrmPridOpstina::~FrmPridOpstina() {
  // The watch of the row goes before the row it watches.
  delete notice_;
}

// ------------------------------------------------------------- procedures

bool FrmPridOpstina::Getdata() {
  // A list that cannot be read (the server out of reach) is told once and
  // leaves the rows and the names as they were.
  ResultOf<std::vector<RateRow>> r;
  if (!notice_->read([&]() -> Result {
        r = readRates(bazaFirma());
        return r;
      }))
    return false;
  rows_ = std::move(r.value);
  cursor_.toFirst();
  readNames();
  return true;
}

void FrmPridOpstina::readNames() { names_ = readRateCodeNames(bazaFirma()); }

void FrmPridOpstina::PopulateForm() {
  if (!cursor_.onRow()) return;
  if (!readShownBy(*notice_, stored_, watchedId_, std::optional<qint64>(rows_[cursor_.position()].id))) return;
  showRead();
}

void FrmPridOpstina::showRead() {
  int at = -1;
  for (int i = 0; watchedId_ && i < static_cast<int>(rows_.size()); ++i)
    if (rows_[i].id == *watchedId_) at = i;
  if (!read_) {
    // Deleted meanwhile: the row after it, before it, or a new row.
    if (at >= 0) rows_.erase(rows_.begin() + at);
    watchedId_.reset();
    stored_.clear();
    if (rows_.empty()) {
      ResetButtons();
      newRow();
      return;
    }
    cursor_.setPosition(std::clamp(at < 0 ? cursor_.position() : at, 0, static_cast<int>(rows_.size()) - 1));
    PopulateForm();
    return;
  }
  if (at >= 0) {
    rows_[at] = *read_;
    cursor_.setPosition(at);
  }
  setBoxes(read_->boxes);
  shownId_ = read_->id;
  showNames();
}

void FrmPridOpstina::showNames() {
  auto show = [](QLabel* l, const QMap<qint64, QString>& names, const QString& code) {
    cyr::setCaption(l, codeName(names, code).value_or(QString()));
  };
  show(lblImeOpstina_, names_.opstini, box("txtOpstina")->value());
  show(lblImePridones_, names_.pridonesi, box("txtPridones")->value());
  show(lblImeBanka_, names_.banki, box("txtBanka")->value());
}

void FrmPridOpstina::ClearForm() {
  setBoxes(newRateBoxes());
  shownId_.reset();
  // A new row is not stored: nothing of it is read again.
  watchedId_.reset();
  stored_.clear();
  for (QLabel* l : {lblImeOpstina_, lblImePridones_, lblImeBanka_}) cyr::setCaption(l, QString());
}

void FrmPridOpstina::setBoxes(const RateBoxes& b) {
  for (const char* n : kRateBoxNames) box(n)->setValue(*rateBox(b, n));
  shown_ = b;
}

RateBoxes FrmPridOpstina::boxes() const {
  RateBoxes b;
  for (const char* n : kRateBoxNames) *rateBox(b, n) = boxes_.value(n)->value();
  return b;
}

bool FrmPridOpstina::hasUnsavedEntry() const { return boxes() != shown_; }

void FrmPridOpstina::ResetButtons() {
  states_.apply(kBrowsing);
  novRed_ = false;
}

void FrmPridOpstina::DataBeingEntered() {
  states_.apply(kEntering);
  novRed_ = true;
}

void FrmPridOpstina::newRow() {
  ClearForm();
  DataBeingEntered();
  box("txtOpstina")->setFocus(Qt::OtherFocusReason);
}

void FrmPridOpstina::save() {
  for (const char* n : {"txtBudzet", "txtBudzetMG"})
    if (box(n)->value().isEmpty()) box(n)->setValue(" ");
  // Every check speaks; the focus ends in the failed box nearest the top.
  const std::vector<BoxRefusal> refusals = rateRefusals(boxes());
  for (const BoxRefusal& r : refusals) {
    msgBox(r.text, MsgIcon::Information, r.title);
    focus::quietly([&] { box(r.box)->setFocus(Qt::OtherFocusReason); });
  }
  if (!refusals.empty()) return;
  SaveRecord();
}

void FrmPridOpstina::SaveRecord() {
  // A new row, or browsing without a stored row on screen, adds a row; the
  // typed values are never written over another row.
  const bool adding = novRed_ || !shownId_;
  ResultOf<qint64> r;
  if (!notice_->write([&]() -> Result {
        r = saveRate(bazaFirma(), firma().DozvoliKorisnik, boxes(), adding ? std::nullopt : shownId_);
        return r;
      })) {
    if (r.isRefused() && box(r.focus())) focus::quietly([&] { box(r.focus())->setFocus(Qt::OtherFocusReason); });
    if (r.isRefused() && r.message() == QLatin1String(kMsgRateGone) && Getdata()) PopulateForm();
    return;
  }
  // The row written is the one the boxes show, also when it cannot be read
  // back: the next save rewrites it rather than adding one beside it.
  const RateRow row{r.value, boxes()};
  shownId_ = row.id;
  shown_ = row.boxes;
  if (adding) {
    rows_.push_back(row);
    cursor_.setPosition(static_cast<int>(rows_.size()) - 1);
  } else {
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
      if (rows_[i].id == row.id) cursor_.setPosition(i);
  }
  ResetButtons();
  PopulateForm();
}

void FrmPridOpstina::BrisiRecord() {
  if (!shownId_) return;
  if (!askYesNo(kAskDeleteRate)) return;
  const qint64 id = *shownId_;
  if (!notice_->write([&]() -> Result { return deleteRate(bazaFirma(), firma().DozvoliKorisnik, id); })) return;
  watchedId_.reset();
  stored_.clear();
  int at = -1;
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
    if (rows_[i].id == id) at = i;
  if (at >= 0) rows_.erase(rows_.begin() + at);
  if (rows_.empty()) {
    // Nothing left to show: a new row.
    newRow();
    return;
  }
  if (at < 0) at = cursor_.position();
  cursor_.setPosition(at < static_cast<int>(rows_.size()) ? at : static_cast<int>(rows_.size()) - 1);
  PopulateForm();
}

// ------------------------------------------------------------- handlers

void FrmPridOpstina::lookUp(const QString& codeBox, const QMap<qint64, QString>& names, QLabel* label,
                            const QString& list, const char* missing, const char* missingTitle) {
  CyrLineEdit* b = box(codeBox);
  if (b->value().isEmpty()) b->setValue("0");
  if (const std::optional<QString> name = codeName(names, b->value())) {
    cyr::setCaption(label, *name);
    return;
  }
  cyr::setCaption(label, QString());
  if (const std::optional<qint64> code = rateCode(b->value()); missing && code && *code != 0)
    msgBox(QString::fromLatin1(missing).arg(*code), MsgIcon::Information, QString::fromLatin1(missingTitle));
  if (windowBuilt(list)) requestPick(Caller::Opsto, kCaller, list, this);
}

void FrmPridOpstina::twinEntered(const QString& earlier) {
  if (!novRed_) return;
  box(earlier)->setValue(box(currentYearTwin(earlier))->value());
  box(earlier)->update();
}

void FrmPridOpstina::moved(NavMove m) {
  if (m == NavMove::Row) PopulateForm();
}

void FrmPridOpstina::exitClicked() {
  if (states_.exitCaption() == kCaptionIzlezi) {
    close();
    return;
  }
  ResetButtons();
  ClearForm();
  cursor_.toFirst();
  PopulateForm();
}

void FrmPridOpstina::openEntry(const QString& window) {
  showWindow(window);
  // Codes added since the window opened are found from now on; the row
  // shown, the state and the typed boxes stay.
  readNames();
}

bool FrmPridOpstina::eventFilter(QObject* watched, QEvent* event) {
  // While browsing, Enter in a box presses "Pregled".
  if (event->type() == QEvent::KeyPress && !novRed_) {
    auto* k = static_cast<QKeyEvent*>(event);
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && cmdVidi_->isEnabled()) {
      cmdVidi_->click();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace dx::payroll
