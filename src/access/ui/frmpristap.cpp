#include "access/ui/frmpristap.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/core/captions.h"
#include "common/ui/box_width.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/focus.h"
#include "common/ui/placement.h"
#include "common/core/cyrillic.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/window_states_ui.h"
#include "common/ui/windows.h"

namespace dx::access {

namespace pristap_detail {

constexpr std::uint8_t kListCaller = 155;  // PovikuvacOpsto: the user list answers this window
constexpr int kCenovnikArea = 30;
const char* const kLegendBoxes[] = {"txtNema", "txtVidi", "txtVnes", "txtPromena", "txtBrise"};

QLabel* captionLabel(const QString& caption7, QWidget* parent, const QString& name = {}) {
  auto* l = new QLabel(parent);
  if (!name.isEmpty()) l->setObjectName(name);
  cyr::setCaption(l, caption7);
  return l;
}

QPushButton* button(const char* name, const char* caption7, QWidget* parent) {
  return cyr::button(parent, name, caption7);
}

bool isWide(int area) { return area == 24 || area == kCenovnikArea; }  // payroll, price lists

// The users as the window keeps them read: each row's id, name, verifier
// and levels, in the table's stored order.
ResultOf<doc::WatchedRows::Rows> readUsers(const QSqlDatabase& db) {
  std::vector<UserRow> users;
  QSqlError err;
  if (!loadUsers(db, users, &err)) return Result::dbError(err, kTitleGreskaCitanje);
  doc::WatchedRows::Rows out;
  for (const UserRow& u : users) {
    QVariantList r{u.id, u.name, u.verifier};
    for (int level : u.levels) r << level;
    out.push_back(std::move(r));
  }
  return ResultOf<doc::WatchedRows::Rows>::okWith(std::move(out));
}

std::vector<UserRow> usersOf(const doc::WatchedRows::Rows& rows) {
  std::vector<UserRow> out;
  for (const QVariantList& r : rows) {
    UserRow u;
    u.id = r.value(0).toLongLong();
    u.name = r.value(1).toString();
    u.verifier = r.value(2).toString();
    for (int i = 0; i < kAreaCount; ++i) u.levels[i] = r.value(3 + i).toInt();
    out.push_back(std::move(u));
  }
  return out;
}

}  // namespace pristap_detail

using namespace pristap_detail;

FrmPristap::FrmPristap(QWidget* parent) : QWidget(parent), users_("datPristap", {"dozId"}, readUsers) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  const QStringList browseOnly{"cmdBaraj", "cmdNov", "cmdBrisi", "cmdVidi"};
  states_.define(kBrowsing, {.enable = browseOnly + QStringList{"cmdSnimi", "cmdIzlez"},
                             .exitCaption = QString(kCaptionIzlezi)});
  states_.define(kEntering, {.enable = {"cmdSnimi", "cmdIzlez"},
                             .disable = browseOnly,
                             .exitCaption = QString(kCaptionOtkazi)});
  buildUi();
  bindStates(this, states_);
  placeCentered(this, kWidthTw, kHeightTw);

  // Another station's change of the users is read again before the user
  // acts on the one shown, and said under the buttons.
  users_.setUnsaved([this] { return hasUnsavedEntry(); });
  notice_ = new doc::ChangeNotice(this, users_, [this] { showChanged(); }, kBazaPristap);
  notice_->setText(QString::fromLatin1(kMsgUsersChangedElsewhere));

  convertPlainPasswords(bazaPristap());
  RefreshForm();
  ResetButtons();
  ClearForm();
  DataBeingEntered();
  newUser_ = true;
  selectedArea_ = 0;  // filling the boxes above selected no area yet
  txtVraboten_->setFocus(Qt::OtherFocusReason);
}

void FrmPristap::buildUi() {
  auto* main = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  txtVraboten_ = new CyrLineEdit(this);
  txtVraboten_->setObjectName("txtVraboten");
  txtVraboten_->setMaxLength(kMaxNameLength);
  focus::onEnter(txtVraboten_, [this] { nameFocused(); });
  txtLozinka_ = new QLineEdit(this);
  txtLozinka_->setObjectName("txtLozinka");
  txtLozinka_->setMaxLength(kMaxPasswordLength);
  txtLozinka_->setEchoMode(QLineEdit::Password);
  holdsColumn(txtVraboten_, "datPristap", "dozVraboten");
  holdsText(txtLozinka_, kMaxPasswordLength);
  focus::onEnter(txtLozinka_, [this] { passwordFocused(); });
  top->addWidget(captionLabel("vraboten:", this));
  top->addWidget(txtVraboten_, 2);
  top->addSpacing(20);
  top->addWidget(captionLabel("lozinka:", this));
  top->addWidget(txtLozinka_, 1);
  main->addLayout(top);

  auto* middle = new QHBoxLayout;
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("SSTab1");
  for (const char* tab : tabNames()) tabs_->addTab(buildTab(tab), cyr::toDisplay(QString(tab)));
  tabs_->setCurrentIndex(0);
  middle->addWidget(tabs_, 3);

  auto* legend = new QVBoxLayout;
  legend->addStretch();
  for (int level = 0; level <= 4; ++level) {
    auto* box = new QLineEdit(this);
    box->setObjectName(kLegendBoxes[level]);
    box->setReadOnly(true);
    box->setText(cyr::toDisplay(levelLegend(level)));
    holdsText(box, box->text().size());
    box->setFocusPolicy(Qt::NoFocus);
    box->installEventFilter(this);
    legend_[level] = box;
    legend->addWidget(box);
  }
  legend->addStretch();
  middle->addLayout(legend, 1);
  main->addLayout(middle, 1);

  auto* buttons = new QHBoxLayout;
  cmdBaraj_ = button("cmdBaraj", "baraj", this);
  cmdVidi_ = button("cmdVidi", "pregled", this);
  cmdBrisi_ = button("cmdBrisi", "izbri{i", this);
  cmdSnimi_ = button("cmdSnimi", "zapi{i", this);
  cmdNov_ = button("cmdNov", "nov", this);
  cmdIzlez_ = button("cmdIzlez", "izlezi", this);
  for (QPushButton* b : {cmdBaraj_, cmdVidi_, cmdBrisi_, cmdSnimi_, cmdNov_, cmdIzlez_}) buttons->addWidget(b);
  main->addLayout(buttons);

  connect(cmdBaraj_, &QPushButton::clicked, this, [this] { search(); });
  connect(cmdVidi_, &QPushButton::clicked, this, [this] { showList(); });
  connect(cmdBrisi_, &QPushButton::clicked, this, [this] { remove(); });
  connect(cmdSnimi_, &QPushButton::clicked, this, [this] { save(); });
  connect(cmdNov_, &QPushButton::clicked, this, [this] { startNew(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { exitClicked(); });
}

QWidget* FrmPristap::buildTab(const char* tab) {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  int row = 0;
  const char* heading = nullptr;
  for (int i = 0; i < kAreaCount; ++i) {
    const Area& a = areas()[i];
    if (QString(a.tab) != tab) continue;
    if (a.heading && a.heading != heading) {
      QLabel* h = captionLabel(a.heading, page);
      QFont f = h->font();
      f.setBold(true);
      h->setFont(f);
      grid->addWidget(h, row++, 0, 1, 3);
    }
    heading = a.heading;
    grid->addWidget(captionLabel(a.caption, page), row, 0);
    auto* box = new QLineEdit(page);
    box->setObjectName(a.box);
    box->setMaxLength(isWide(i) ? 32767 : 1);
    box->setMaximumWidth(isWide(i) ? 60 : 30);
    // A level of access; the two wide boxes take a few digits more.
    holdsValues(box, schema::ColType::Long, value::Format::Default, isWide(i) ? 3 : 1);
    box->setText("0");
    box->installEventFilter(this);
    levelBoxes_[i] = box;
    grid->addWidget(box, row, 1);
    QLabel* label = captionLabel(levelCaption(0), page, a.label);
    levelLabels_[i] = label;
    grid->addWidget(label, row, 2);
    // The caption follows the level as it is typed.
    connect(box, &QLineEdit::textChanged, label,
            [label](const QString& text) { cyr::setCaption(label, levelCaption(leadingLevel(text))); });
    ++row;
  }
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(row, 1);
  if (QLineEdit* cen = levelBoxes_[kCenovnikArea]; cen && cen->parent() == page) {
    // The price-list box selects its area whenever its text changes.
    connect(cen, &QLineEdit::textChanged, this, [this] { selectedArea_ = kCenovnikArea + 1; });
  }
  return page;
}

bool FrmPristap::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    for (int i = 0; i < kAreaCount; ++i)
      if (watched == levelBoxes_[i] && i != kCenovnikArea) selectedArea_ = i + 1;
  } else if (event->type() == QEvent::MouseButtonDblClick) {
    for (int level = 0; level <= 4; ++level) {
      if (watched == legend_[level]) {
        legendDoubleClicked(level);
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

qint64 FrmPristap::shownUserId() const {
  if (newUser_ || pendingNew_ || !hasCurrent()) return 0;
  return current().id;
}

// ------------------------------------------------------------- procedures

bool FrmPristap::Getdata() {
  // A read that fails keeps the users and the one shown.
  if (!notice_->read([this] { return users_.read(bazaPristap()); })) return false;
  rows_ = usersOf(users_.rows());
  cursor_.toFirst();
  return true;
}

void FrmPristap::showChanged() {
  const qint64 shown = shownUserId();
  rows_ = usersOf(users_.rows());
  // A new user being entered keeps its boxes.
  if (shown == 0) {
    if (!cursor_.onRow()) cursor_.toFirst();
    return;
  }
  cursor_.toFirst();
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
    if (rows_[i].id == shown) cursor_.setPosition(i);
  if (hasCurrent()) PopulateForm();
  else ClearForm();
}

void FrmPristap::PopulateForm() {
  if (!hasCurrent()) return;
  const UserRow& r = current();
  txtVraboten_->setValue(r.name);
  txtLozinka_->clear();
  for (int i = 0; i < kAreaCount; ++i) levelBoxes_[i]->setText(QString::number(r.levels[i]));
  ImeLabeli();
  shown_ = formValues();
}

void FrmPristap::RefreshForm() {
  Getdata();
  PopulateForm();
}

void FrmPristap::ClearForm() {
  txtVraboten_->clear();
  txtLozinka_->clear();
  for (QLineEdit* box : levelBoxes_) box->setText("0");
  ImeLabeli();
  shown_ = formValues();
}

bool FrmPristap::hasUnsavedEntry() const {
  const UserForm now = formValues();
  return now.name != shown_.name || now.password != shown_.password || now.levels != shown_.levels;
}

void FrmPristap::ResetButtons() { states_.apply(kBrowsing); }

void FrmPristap::DataBeingEntered() { states_.apply(kEntering); }

void FrmPristap::ImeLabeli() {
  for (int i = 0; i < kAreaCount; ++i)
    cyr::setCaption(levelLabels_[i], levelCaption(leadingLevel(levelBoxes_[i]->text())));
}

UserForm FrmPristap::formValues() const {
  UserForm f;
  f.name = txtVraboten_->value();
  f.password = txtLozinka_->text();
  for (int i = 0; i < kAreaCount; ++i) f.levels[i] = levelBoxes_[i]->text();
  return f;
}

// A search or a pick shows the row without changing the state: while a new
// user is being entered the flag stays on, so the next save still adds a
// user (with the levels now shown).  A new user left pending by failed
// checks is dropped; nothing was written for it.
void FrmPristap::showRow(int index) {
  cursor_.setPosition(index);
  pendingNew_ = false;
  PopulateForm();
}

void FrmPristap::showStoredOrFirst(qint64 id) {
  Getdata();
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
    if (rows_[i].id == id) cursor_.setPosition(i);
  PopulateForm();
}

// ------------------------------------------------------------- handlers

void FrmPristap::nameFocused() {
  Firma& f = firma();
  if (f.caller(Caller::Opsto) != kListCaller) return;
  f.caller(Caller::Opsto) = 0;
  if (rows_.empty()) return;
  const int i = findUserByName(rows_, txtVraboten_->value());
  if (i >= 0) {
    ClearForm();
    showRow(i);
    return;
  }
  msgBox(kMsgUserNotFound, MsgIcon::Information);
  states_.setEnabled("cmdBaraj", true);
  cmdBaraj_->setFocus(Qt::OtherFocusReason);
}

void FrmPristap::passwordFocused() {
  // Moving the focus back to the name box from here is quiet: it does not
  // run the name box's own callback.
  const QString name = txtVraboten_->value();
  if (name.isEmpty() || name == " ") {
    msgBox(kMsgEnterName, MsgIcon::None);
    txtVraboten_->setFocus(Qt::OtherFocusReason);
  }
  if (newUser_ && !rows_.empty() && findUserByName(rows_, name) >= 0) {
    msgBox(kMsgDuplicateUser, MsgIcon::Question, kTitleDuplicateUser);
    txtVraboten_->setFocus(Qt::OtherFocusReason);
  }
}

void FrmPristap::legendDoubleClicked(int level) {
  if (selectedArea_ >= 1 && selectedArea_ <= kAreaCount)
    levelBoxes_[selectedArea_ - 1]->setText(QString::number(level));
  ImeLabeli();
}

void FrmPristap::search() {
  const std::optional<QString> answer = inputBox(kPromptSearch, kTitleSearch);
  if (!answer || answer->isEmpty() || rows_.empty()) return;
  const int i = findUserByName(rows_, *answer);
  if (i < 0) {
    msgBox(kMsgUserNotFound, MsgIcon::Information);
    cmdBaraj_->setFocus(Qt::OtherFocusReason);
    return;
  }
  ClearForm();
  showRow(i);
}

void FrmPristap::startNew() {
  ClearForm();
  DataBeingEntered();
  newUser_ = true;
  pendingNew_ = false;
  txtVraboten_->setFocus(Qt::OtherFocusReason);
}

void FrmPristap::showFailure(const FieldFailure& f) {
  msgBox(f.message, MsgIcon::Information);
  QWidget* box = nullptr;
  if (f.box == kBoxName) box = txtVraboten_;
  else if (f.box == kBoxPassword) box = txtLozinka_;
  else if (f.box >= 0 && f.box < kAreaCount) {
    levelBoxes_[f.box]->setText("0");
    box = levelBoxes_[f.box];
    for (int t = 0; t < tabs_->count(); ++t)
      if (tabs_->widget(t)->isAncestorOf(box)) tabs_->setCurrentIndex(t);
  }
  if (box) box->setFocus(Qt::OtherFocusReason);
}

void FrmPristap::save() {
  Firma& f = firma();
  const bool asNew = newUser_ || pendingNew_ || !hasCurrent();
  const std::optional<UserRow> existing = asNew ? std::nullopt : std::optional<UserRow>(current());
  const UserForm form = formValues();
  // The right, then every check, each in its box with the focus on its
  // box, before anything is written.
  if (!isFirstUserSession(f.DozvoliKorisnik) && !mayManageUsers(f.DozvoliKorisnik)) {
    msgBox(kMsgNoRightSave, MsgIcon::Information);
    return;  // the window keeps its state
  }
  const std::vector<FieldFailure> failures = KontrolaPodatoci(form, existing.has_value());
  SaveResult r;
  if (!failures.empty()) {
    for (const FieldFailure& ff : failures) showFailure(ff);
  } else if (notice_->write([&] {
               r = saveUser(bazaPristap(), f.DozvoliKorisnik, form, existing ? &*existing : nullptr);
               return Result(r);
             })) {
    Getdata();
    for (const UserRow& row : rows_) {
      if (row.id == r.id && f.DozvoliKorisnik.hasRow && f.DozvoliKorisnik.id == r.id) {
        refreshSessionRow(f.DozvoliKorisnik, row);
        f.Korisnik = row.name;
      }
    }
    newUser_ = pendingNew_ = false;
    PopulateForm();
    ResetButtons();
    return;
  } else if (notice_->lastWrite().isDbError() || r.refusedBecause(SaveRefusal::NoRight)) {
    // Said once; the window stays as it was, with what it showed and what
    // was typed, for the next save.
    return;
  } else if (r.refusedBecause(SaveRefusal::PasswordTaken)) {
    txtLozinka_->clear();
  }

  // Nothing was written.  A new user stays pending with the boxes as they
  // stand; an existing user is shown again as stored.
  if (asNew) {
    newUser_ = false;
    pendingNew_ = true;
  } else {
    showStoredOrFirst(existing->id);
  }
  ResetButtons();
}

void FrmPristap::remove() {
  const RightsRow& s = firma().DozvoliKorisnik;
  if (!mayManageUsers(s)) {
    msgBox(kMsgNoRightDelete, MsgIcon::Information);
    return;
  }
  const qint64 id = shownUserId();
  // A failure is said once; the window keeps showing what it showed.
  if (!notice_->read([&] { return checkDeleteUser(bazaPristap(), s, id); })) return;
  if (!askYesNo(kMsgAskDelete)) return;
  if (!notice_->write([&] { return deleteUser(bazaPristap(), s, id); })) return;
  RefreshForm();
}

void FrmPristap::showList() {
  firma().caller(Caller::Opsto) = kListCaller;
  if (!mayManageUsers(firma().DozvoliKorisnik)) {
    msgBox(kMsgNoRightSave, MsgIcon::Information);
    return;
  }
  showWindow("frmPristap1");
}

void FrmPristap::exitClicked() {
  if (states_.exitCaption() == kCaptionIzlezi) {
    close();
    return;
  }
  ResetButtons();
  RefreshForm();
  newUser_ = pendingNew_ = false;
}

}  // namespace dx::access
