#include "payroll/ui/frmkadrova.h"
#include "common/ui/doc/shown_rows.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/core/captions.h"
#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/core/codelist/entry.h"
#include "common/core/doc/document.h"
#include "common/ui/blank_typing.h"
#include "common/ui/box_width.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/window_states_ui.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"

namespace dx::payroll {

namespace {

enum { kBrowse, kEntry };
constexpr std::uint8_t kCaller = 4;  // PovikuvacOpsto of this window
constexpr const char* kSupplementaryTemplate = "J:\\Plata\\crDopolnSifrarnici.rpt";

// A choice list: the code it fills, its box and where the focus goes after a pick.
struct Choice {
  EmployeeCode code;
  const char* button;
  const char* box;
  const char* focus;
};
// Numbered 1 to 7 as the buttons remember them.
const Choice kChoices[] = {
    {EmployeeCode::Isplata, "cmdIsplata", "txtIsplata", "txtBanka"},
    {EmployeeCode::Hrana, "cmdHrana", "txtHrana", "txtPrevoz"},
    {EmployeeCode::Prevoz, "cmdPrevoz", "txtPrevoz", "txtMleko"},
    {EmployeeCode::Mleko, "cmdMleko", "txtMleko", "cmdPisi"},
    {EmployeeCode::RabOdnos, "cmdVidRabOdnos", "txtRabOdnos", "txtDatumVrab"},
    {EmployeeCode::Stepen, "cmdStepen", "txtStepen", "txtZanimanje"},
    {EmployeeCode::FondPIO, "cmdFondPIO", "txtRbrSpisok", "txtProfCentar"},
};

// What stands beside a box on its line: the "..." button, the label of its
// code or name and the button of the code list's entry window.
struct Beside {
  const char* box;
  const char* pickButton;
  const char* label;
  const char* entryButton;
};
const Beside kBeside[] = {
    {"txtPtt", "cmdOpstina1", "lblOpstina", "cmdOpstina"},
    {"txtRabOdnos", "cmdVidRabOdnos", "lblImeOdnos", nullptr},
    {"txtDelEdinica", "cmdDelEdinica1", "lblImeDelEdinica", "cmdDelEdinica"},
    {"txtRbrSpisok", "cmdFondPIO", "lblFondPIO", nullptr},
    {"txtProfCentar", "cmdProf1", "lblProf", nullptr},
    {"txtStepen", "cmdStepen", "lblStepen", nullptr},
    {"txtIsplata", "cmdIsplata", "lblIsplata", nullptr},
    {"txtBanka", "cmdBanka1", "lblImeBanka", "cmdBanka"},
    {"txtHrana", "cmdHrana", "lblHrana", nullptr},
    {"txtPrevoz", "cmdPrevoz", "lblPrevoz", nullptr},
    {"txtMleko", "cmdMleko", "lblMleko", nullptr},
};

// The code whose texts a box's label shows; nullopt for a name of a code list.
std::optional<EmployeeCode> codeOf(const QString& box) {
  for (const Choice& c : kChoices)
    if (box == QLatin1String(c.box)) return c.code;
  return std::nullopt;
}

// Room for the widest text the label of `box` shows: its code's texts, or a
// name of 30 letters.
int labelWidth(const QLabel* l, const QString& box) {
  const QFontMetrics fm = l->fontMetrics();
  int w = 0;
  if (const std::optional<EmployeeCode> c = codeOf(box)) {
    for (const QString& t : allCodeTexts(*c)) w = qMax(w, fm.horizontalAdvance(cyr::toDisplay(t)));
  } else {
    w = fm.horizontalAdvance(cyr::toDisplay(QString(30, 'a')));
  }
  return w + 6;
}

const Beside* besideOf(const QString& box) {
  for (const Beside& b : kBeside)
    if (box == QLatin1String(b.box)) return &b;
  return nullptr;
}

// The boxes in the order of EmployeeBoxes' members.
struct Member {
  QString EmployeeBoxes::* field;
  const char* box;
};
const Member kMembers[] = {
    {&EmployeeBoxes::kluc, "txtKluc"},           {&EmployeeBoxes::prezime, "txtPrezime"},
    {&EmployeeBoxes::tatIme, "txtTatkovoIme"},   {&EmployeeBoxes::ime, "txtIme"},
    {&EmployeeBoxes::delEdinica, "txtDelEdinica"}, {&EmployeeBoxes::rbrSpisok, "txtRbrSpisok"},
    {&EmployeeBoxes::profCentar, "txtProfCentar"}, {&EmployeeBoxes::licnaKarta, "txtLicnaKarta"},
    {&EmployeeBoxes::maticBroj, "txtEMB"},       {&EmployeeBoxes::rabKniska, "txtRabKniska"},
    {&EmployeeBoxes::stepenKval, "txtStepen"},   {&EmployeeBoxes::zanimanje, "txtZanimanje"},
    {&EmployeeBoxes::rabMesto, "txtRabZadaci"},  {&EmployeeBoxes::kolonaSloz, "txtKolonaUNR"},
    {&EmployeeBoxes::koefSloz, "txtKoeficient"}, {&EmployeeBoxes::rabOdnos, "txtRabOdnos"},
    {&EmployeeBoxes::vraboten, "txtDatumVrab"},  {&EmployeeBoxes::prestanok, "txtDatumPrest"},
    {&EmployeeBoxes::bodRZ, "txtBodRZ"},         {&EmployeeBoxes::bodMT, "txtBodMT"},
    {&EmployeeBoxes::hrana, "txtHrana"},         {&EmployeeBoxes::prevoz, "txtPrevoz"},
    {&EmployeeBoxes::mleko, "txtMleko"},         {&EmployeeBoxes::banka, "txtBanka"},
    {&EmployeeBoxes::nacinIsplata, "txtIsplata"}, {&EmployeeBoxes::tekStedna, "txtTekovna"},
    {&EmployeeBoxes::ulica, "txtUlica"},         {&EmployeeBoxes::mesto, "txtMesto"},
    {&EmployeeBoxes::ptt, "txtPtt"},             {&EmployeeBoxes::telefon, "txtTelefon"},
    {&EmployeeBoxes::mobilen, "txtMobilen"},
};

}  // namespace

FrmKadrova::FrmKadrova(QWidget* parent)
    : QWidget(parent),
      stored_("dKadrova", {"kadKluc"}, [this](const QSqlDatabase& db) -> ResultOf<doc::WatchedRows::Rows> {
        doc::WatchedRows::Rows out;
        if (!watchedKey_) {
          read_.reset();
          return ResultOf<doc::WatchedRows::Rows>::okWith(std::move(out));
        }
        ResultOf<std::optional<EmployeeBoxes>> e = readEmployee(db, *watchedKey_);
        if (!e) return Result(e);
        read_ = e.value;
        if (read_) {
          QVariantList row;
          for (const Member& m : kMembers) row << (*read_).*m.field;
          row << read_->sindikat;
          out.push_back(row);
        }
        return ResultOf<doc::WatchedRows::Rows>::okWith(std::move(out));
      }) {
  setObjectName("frmKadrova");
  setWindowTitle("Kadrova Evidencija");
  auto* main = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  main->addLayout(left, 1);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("SSTab1");
  QGridLayout* grids[3];
  for (int i = 0; i < 3; ++i) {
    auto* page = new QWidget(tabs_);
    grids[i] = new QGridLayout(page);
    grids[i]->setColumnStretch(1, 1);
    static const char* const names[] = {"osn.podatoci", "rab.odnos", "plata"};
    tabs_->addTab(page, cyr::toDisplay(names[i]));
  }
  auto* top = new QGridLayout;
  top->setColumnStretch(1, 1);
  left->addLayout(top);
  left->addWidget(tabs_, 1);

  int rows[3] = {0, 0, 0};
  int topRow = 0;
  for (const EmployeeBox& d : employeeBoxes()) {
    auto* e = new CyrLineEdit(this);
    e->setObjectName(d.name);
    if (d.maxLength > 0) e->setMaxLength(d.maxLength);
    boxes_.insert(d.name, e);
    const QString name = d.name;
    if (name.startsWith("txtDatum")) holdsValues(e, schema::ColType::Date);
    else holdsText(e, d.maxLength > 0 ? d.maxLength : name == "txtPrezime" ? 30 : 10);
    e->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QLabel* caption = cyr::label(this, nullptr, d.caption);
    QGridLayout* g = d.page == EmployeePage::Above ? top : grids[static_cast<int>(d.page)];
    int& row = d.page == EmployeePage::Above ? topRow : rows[static_cast<int>(d.page)];
    g->addWidget(caption, row, 0);
    // The box, then on its line what serves it.
    auto* line = new QHBoxLayout;
    line->addWidget(e);
    if (const Beside* b = besideOf(d.name)) {
      QPushButton* p = cyr::signButton(this, b->pickButton, "...");
      p->setFocusPolicy(Qt::NoFocus);
      line->addWidget(p);
      auto* l = new QLabel(this);
      l->setObjectName(b->label);
      l->setMinimumWidth(labelWidth(l, b->box));
      line->addWidget(l, 1);
      if (b->entryButton) {
        QPushButton* x = cyr::signButton(this, b->entryButton, " ");
        x->setFocusPolicy(Qt::NoFocus);
        x->setStyleSheet("background-color: #d8c070;");
        line->addWidget(x);
      }
    } else {
      line->addStretch(1);
    }
    g->addLayout(line, row, 1);
    ++row;
    KeyRule k = d.keys ? KeyRule{} : KeyRule::enterOnly(nullptr);
    k.allowed = d.keys;
    setKeyRule(e, k);
    e->installEventFilter(this);
  }
  chkSindikat_ = cyr::checkBox(this, "chkSindikat", "bodovite se za BRUTO PLATA");
  grids[2]->addWidget(chkSindikat_, rows[2]++, 0, 1, 4);
  for (QGridLayout* g : grids) g->setRowStretch(g->rowCount(), 1);

  // The choice list of the "..." buttons of the coded boxes.
  list1_ = new QListWidget(this);
  list1_->setObjectName("List1");
  list1_->setItemDelegate(new CyrItemDelegate(list1_));
  list1_->hide();
  list1_->installEventFilter(this);
  list1_->viewport()->installEventFilter(this);
  for (int i = 0; i < static_cast<int>(std::size(kChoices)); ++i) {
    auto* b = findChild<QPushButton*>(kChoices[i].button);
    connect(b, &QPushButton::clicked, this, [this, i, b] { openChoice(i + 1, b); });
  }

  // The buttons.
  auto* right = new QVBoxLayout;
  main->addLayout(right);
  QStringList browseOnly;  // enabled in browse state only
  auto button = [this, right, &browseOnly](const char* name, const char* caption, bool browse) {
    QPushButton* b = cyr::button(this, name, caption);
    right->addWidget(b);
    if (browse) browseOnly << name;
    return b;
  };
  QPushButton* cmdNova = button("cmdNova", "Nov", true);
  cmdPisi_ = button("cmdPisi", "Zapi{i", false);
  QPushButton* cmdBrisi = button("cmdBrisi", "Izbri{i", true);
  QPushButton* cmdPregled = button("cmdPregled", "Pregled", true);
  QPushButton* cmdBaraj = button("cmdBaraj", "Baraj", true);
  right->addSpacing(8);
  QPushButton* cmdPrv = button("cmdPrv", "Prv", true);
  QPushButton* cmdPrethoden = button("cmdPrethoden", "Prethoden", true);
  QPushButton* cmdNareden = button("cmdNareden", "Nareden", true);
  QPushButton* cmdPosleden = button("cmdPosleden", "Posleden", true);
  right->addSpacing(8);
  QPushButton* command1 = button("Command1", "zapi{i 0 oslobod. benific. sindikat", false);
  QPushButton* cmdPomSif = button("cmdPomSif", "dopolnitelni {ifrarnici", false);
  right->addStretch(1);
  cmdIzlez_ = button("cmdIzlez", kCaptionIzlezi, false);
  states_.define(kBrowse, {.enable = browseOnly, .exitCaption = kCaptionIzlezi});
  states_.define(kEntry, {.disable = browseOnly, .exitCaption = kCaptionOtkazi});
  bindStates(this, states_);

  connect(cmdNova, &QPushButton::clicked, this, [this] { newEmployee(); });
  connect(cmdPisi_, &QPushButton::clicked, this, [this] { save(); });
  connect(cmdBrisi, &QPushButton::clicked, this, [this] { remove(); });
  connect(cmdPregled, &QPushButton::clicked, this, [] { showWindow("frmKadrova1"); });
  opensWindow(cmdPregled, "frmKadrova1");
  connect(cmdBaraj, &QPushButton::clicked, this, [this] { search(); });
  connect(cmdPrv, &QPushButton::clicked, this, [this] { first(); });
  connect(cmdPrethoden, &QPushButton::clicked, this, [this] { previous(); });
  connect(cmdNareden, &QPushButton::clicked, this, [this] { next(); });
  connect(cmdPosleden, &QPushButton::clicked, this, [this] { last(); });
  connect(command1, &QPushButton::clicked, this, [this] { bulkReset(); });
  connect(cmdPomSif, &QPushButton::clicked, this, [this] { printSupplementary(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { exitOrCancel(); });
  escPresses(this, cmdIzlez_);

  // The pickers, and the entry windows of the code lists.
  struct Opens {
    const char* button;
    const char* window;
    bool pick;
  };
  static const Opens opens[] = {{"cmdBanka1", "frmBanka1", true},         {"cmdDelEdinica1", "frmDelEdinici1", true},
                                {"cmdOpstina1", "frmOpstina1", true},     {"cmdProf1", "frmProfCentar1", true},
                                {"cmdBanka", "frmBanka", false},          {"cmdDelEdinica", "frmDelEdinici", false},
                                {"cmdOpstina", "frmOpstina", false}};
  for (const Opens& o : opens) {
    auto* b = findChild<QPushButton*>(o.button);
    const QString window = o.window;
    if (o.pick) connect(b, &QPushButton::clicked, this, [this, window] { pick(window.toLatin1().constData()); });
    else connect(b, &QPushButton::clicked, this, [window] { showWindow(window); });
    opensWindow(b, o.window);
  }

  // The focus checks: a box before the one entered is checked.
  focus::onEnter(box("txtIme"), [this] {
    if (!text("txtKluc").isEmpty()) return;
    msgBox("Molam vnesete sifra na vraboteniot !!!", MsgIcon::Information);
    focus::keepFocus(box("txtKluc"));
  });
  focus::onEnter(box("txtDatumVrab"), [this] { checkCode(EmployeeCode::RabOdnos, "txtRabOdnos", "lblImeOdnos"); });
  focus::onEnter(box("txtRbrSpisok"), [this] { lookupUnit(true); });
  focus::onEnter(box("txtProfCentar"), [this] { checkCode(EmployeeCode::FondPIO, "txtRbrSpisok", "lblFondPIO"); });
  focus::onEnter(box("txtStepen"), [this] { lookupProfCentar(true); });
  focus::onEnter(box("txtZanimanje"), [this] { checkCode(EmployeeCode::Stepen, "txtStepen", "lblStepen"); });
  focus::onEnter(box("txtBanka"), [this] {
    list1_->hide();
    checkCode(EmployeeCode::Isplata, "txtIsplata", "lblIsplata");
  });
  focus::onEnter(box("txtTekovna"), [this] { lookupBank(true); });
  focus::onEnter(box("txtPrevoz"), [this] { checkCode(EmployeeCode::Hrana, "txtHrana", "lblHrana"); });
  focus::onEnter(box("txtMleko"), [this] { checkCode(EmployeeCode::Prevoz, "txtPrevoz", "lblPrevoz"); });
  focus::onEnter(cmdPisi_, [this] { checkCode(EmployeeCode::Mleko, "txtMleko", "lblMleko"); });
  focus::onLeave(box("txtTelefon"), [this] { lookupOpstina(true); });
  // The labels name the municipality and the unit of the code each box
  // holds as it is typed.
  connect(box("txtPtt"), &QLineEdit::textChanged, this, [this] { lookupOpstina(false); });
  connect(box("txtDelEdinica"), &QLineEdit::textChanged, this, [this] { lookupUnit(false); });

  // The employee shown is read again when another station changed it,
  // unless the boxes hold something typed; said under the boxes.
  stored_.setUnsaved([this] { return hasUnsavedEntry(); });
  notice_ = new doc::ChangeNotice(this, stored_, [this] { showRead(); });
  notice_->setText(QString::fromLatin1(codelist::kMsgRowChangedElsewhere));
  notice_->placeStatusLine(left);

  setAttribute(Qt::WA_DeleteOnClose);
  placeCentered(this, 8340, 8070);

  // Opens ready for a new employee: the first one shown, then cleared, the
  // profit centre of the first kept ("10" in an empty file).
  setText("txtProfCentar", "10");
  getData();
  current_ = keys_.empty() ? -1 : 0;
  populate();
  setEntering(false);
  newEmployee();
}

FrmKadrova::~FrmKadrova() {
  // The watch of the employee goes before the employee it watches.
  delete notice_;
}

std::optional<qint64> FrmKadrova::shownKey() const {
  if (current_ < 0 || current_ >= static_cast<int>(keys_.size())) return std::nullopt;
  return keys_[current_];
}

QString FrmKadrova::text(const QString& name) const {
  auto* e = static_cast<CyrLineEdit*>(box(name));
  return e ? e->value() : QString();
}

void FrmKadrova::setText(const QString& name, const QString& value) {
  if (auto* e = static_cast<CyrLineEdit*>(box(name))) {
    // Text written into a box is cut to its length, as typed text is.
    e->setValue(e->maxLength() < 32767 ? value.left(e->maxLength()) : value);
  }
}

QLabel* FrmKadrova::lbl(const char* name) const { return findChild<QLabel*>(name); }

void FrmKadrova::setLabel(const char* name, const QString& text7) {
  if (QLabel* l = lbl(name)) cyr::setCaption(l, text7);
}

void FrmKadrova::go(QWidget* w) {
  if (!w) return;
  for (int i = 0; i < tabs_->count(); ++i)
    if (tabs_->widget(i)->isAncestorOf(w)) tabs_->setCurrentIndex(i);
  focus::moveFocus(w);
}

void FrmKadrova::goLater(QWidget* w) {
  if (!w) return;
  for (int i = 0; i < tabs_->count(); ++i)
    if (tabs_->widget(i)->isAncestorOf(w)) tabs_->setCurrentIndex(i);
  focus::moveFocusLater(w);
}

bool FrmKadrova::eventFilter(QObject* watched, QEvent* e) {
  // A double click on a row of the choice list picks it.
  if (watched == list1_->viewport() && e->type() == QEvent::MouseButtonDblClick) {
    const QPoint at = static_cast<QMouseEvent*>(e)->position().toPoint();
    if (QListWidgetItem* item = list1_->itemAt(at)) {
      list1_->setCurrentItem(item);
      choicePicked();
      return true;
    }
  }
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (watched == list1_ && enter) {
      choicePicked();
      return true;
    }
    // Enter and Tab walk the boxes in their order, across the pages.
    const bool tab = k->key() == Qt::Key_Tab && k->modifiers() == Qt::NoModifier;
    if ((enter || tab) && qobject_cast<QLineEdit*>(watched) && boxes_.contains(watched->objectName())) {
      const std::vector<EmployeeBox>& order = employeeBoxes();
      for (size_t i = 0; i < order.size(); ++i)
        if (watched->objectName() == QLatin1String(order[i].name)) {
          go(i + 1 < order.size() ? static_cast<QWidget*>(box(order[i + 1].name)) : cmdPisi_);
          return true;
        }
    }
  }
  return QWidget::eventFilter(watched, e);
}

bool FrmKadrova::getData() {
  const QSqlDatabase db = bazaFirma();
  std::vector<qint64> keys;
  QMap<qint64, QString> banks, units, opstini;
  QMap<QString, QString> profCentri;
  QSqlQuery q(db);
  // Every list read before any is taken: a read that fails (the server out
  // of reach) is told once and leaves the window's copies as they were.
  auto read = [&](const char* sql, auto&& take) {
    if (Result r = run(q, sql, {}, kTitleGreskaCitanje); !r) {
      reportResult(r);
      return false;
    }
    while (q.next()) take();
    return true;
  };
  const bool ok =
      read("SELECT kadKluc FROM dKadrova ORDER BY kadKluc", [&] { keys.push_back(q.value(0).toLongLong()); }) &&
      read("SELECT banKluc, banIme FROM dBanka ORDER BY banKluc",
           [&] { banks.insert(q.value(0).toLongLong(), q.value(1).toString()); }) &&
      read("SELECT opsKluc, opsNaziv FROM dOpstina ORDER BY opsKluc",
           [&] { opstini.insert(q.value(0).toLongLong(), q.value(1).toString()); }) &&
      read("SELECT prfKluc, prfNaziv FROM dProfCentar ORDER BY prfKluc",
           [&] { profCentri.insert(q.value(0).toString(), q.value(1).toString()); }) &&
      read("SELECT ediKluc, ediOpis FROM dDelEdinica ORDER BY ediKluc",
           [&] { units.insert(q.value(0).toLongLong(), q.value(1).toString()); });
  if (!ok) return false;
  keys_ = std::move(keys);
  banks_ = std::move(banks);
  units_ = std::move(units);
  opstini_ = std::move(opstini);
  profCentri_ = std::move(profCentri);
  current_ = -1;
  return true;
}

EmployeeBoxes FrmKadrova::boxesNow() const {
  EmployeeBoxes b;
  for (const Member& m : kMembers) b.*m.field = text(m.box);
  b.sindikat = chkSindikat_->isChecked();
  return b;
}

void FrmKadrova::showBoxes(const EmployeeBoxes& b) {
  for (const Member& m : kMembers) setText(m.box, b.*m.field);
  chkSindikat_->setChecked(b.sindikat);
}

void FrmKadrova::populate() {
  const std::optional<qint64> key = shownKey();
  if (!key || !readShownBy(*notice_, stored_, watchedKey_, key)) return;
  if (read_) showRead();
}

void FrmKadrova::showRead() {
  if (!read_) {
    // Deleted meanwhile: the employee after it, before it, or a new one.
    const auto it = watchedKey_ ? std::find(keys_.begin(), keys_.end(), *watchedKey_) : keys_.end();
    int at = it != keys_.end() ? static_cast<int>(it - keys_.begin()) : current_;
    if (it != keys_.end()) keys_.erase(it);
    watchedKey_.reset();
    stored_.clear();
    if (keys_.empty()) {
      current_ = -1;
      newEmployee();
      return;
    }
    current_ = std::clamp(at, 0, static_cast<int>(keys_.size()) - 1);
    populate();
    return;
  }
  showBoxes(*read_);
  const CodeShown d = CodeShown::Display;
  setLabel("lblIsplata", codeLabel(EmployeeCode::Isplata, d, text("txtIsplata")));
  setLabel("lblImeOdnos", codeLabel(EmployeeCode::RabOdnos, d, text("txtRabOdnos")));
  setLabel("lblFondPIO", codeLabel(EmployeeCode::FondPIO, d, text("txtRbrSpisok")));
  setLabel("lblHrana", codeLabel(EmployeeCode::Hrana, d, text("txtHrana")));
  setLabel("lblPrevoz", codeLabel(EmployeeCode::Prevoz, d, text("txtPrevoz")));
  setLabel("lblMleko", codeLabel(EmployeeCode::Mleko, d, text("txtMleko")));
  setLabel("lblStepen", codeLabel(EmployeeCode::Stepen, d, text("txtStepen")));
  lookupBank(false);
  lookupProfCentar(false);
  lookupUnit(false);
  lookupOpstina(false);
  untouched_ = boxesNow();
}

void FrmKadrova::clearForm() {
  EmployeeBoxes b = newEmployeeBoxes(text("txtProfCentar"), firma().RabotenDatum);
  b.kluc.clear();
  showBoxes(b);
  setLabel("lblImeOdnos", "redoven raboten odnos");
  setLabel("lblFondPIO", "nema Privaten Fond PIO");
  setLabel("lblStepen", "sredna stru~na sprema");
  setLabel("lblIsplata", "vo gotovo");
  setLabel("lblImeBanka", "");
  setLabel("lblHrana", "");
  setLabel("lblPrevoz", "");
  setLabel("lblMleko", "ne e ~len");
  // The new employee's unit by its name in this company's units.
  lookupUnit(false);
}

void FrmKadrova::proposeKey() {
  const qint64 proposed = (keys_.empty() ? 0 : keys_.back()) + 1;
  const bool taken = std::find(keys_.begin(), keys_.end(), proposed) != keys_.end();
  if (taken) msgBox(kMsgKeyTaken, MsgIcon::Information);
  setText("txtKluc", QString::number(proposed));
  untouched_ = boxesNow();
  current_ = static_cast<int>(keys_.size());
  go(box(taken ? "txtKluc" : "txtIme"));
}

void FrmKadrova::newEmployee() {
  // A new employee is not stored: nothing of it is read again.
  watchedKey_.reset();
  stored_.clear();
  clearForm();
  setEntering(true);
  newRecord_ = true;
  proposeKey();
}

void FrmKadrova::setEntering(bool on) {
  entering_ = on;
  states_.apply(on ? kEntry : kBrowse);
}

bool FrmKadrova::checkCode(EmployeeCode code, const char* boxName, const char* label) {
  const std::optional<QString> t = codeText(code, CodeShown::Entering, text(boxName));
  if (t) {
    setLabel(label, *t);
    return true;
  }
  if (code == EmployeeCode::FondPIO) msgBox(kMsgChooseFund, MsgIcon::Information);
  else setLabel(label, otherCodeText(code, CodeShown::Entering));
  focus::keepFocus(box(boxName));
  return false;
}

void FrmKadrova::pick(const char* listWindow) {
  if (windowBuilt(listWindow)) requestPick(Caller::Opsto, kCaller, listWindow, this);
}

void FrmKadrova::lookupBank(bool entering) {
  if (entering && text("txtBanka").isEmpty()) setText("txtBanka", "0");
  if (banks_.isEmpty()) return;
  const std::optional<qint64> k = value::readWhole(text("txtBanka").trimmed());
  if (k && banks_.contains(*k)) {
    setLabel("lblImeBanka", banks_.value(*k));
  } else if (entering) {
    setText("txtBanka", "");
    setLabel("lblImeBanka", "");
    pick("frmBanka1");
  } else {
    setLabel("lblImeBanka", "POGRE[NA BANKA");
  }
}

void FrmKadrova::lookupProfCentar(bool entering) {
  if (text("txtProfCentar").isEmpty()) setText("txtProfCentar", " ");
  if (profCentri_.isEmpty()) return;
  const QString k = text("txtProfCentar");
  if (profCentri_.contains(k)) {
    setLabel("lblProf", profCentri_.value(k));
  } else if (entering) {
    setText("txtProfCentar", "");
    setLabel("lblProf", "");
    pick("frmProfCentar1");
  } else {
    setLabel("lblProf", "POGRE[EN PROFITEN CENTAR");
  }
}

void FrmKadrova::lookupUnit(bool entering) {
  if (units_.isEmpty()) {
    setLabel("lblImeDelEdinica", QString());
    return;
  }
  const std::optional<qint64> k = value::readWhole(text("txtDelEdinica").trimmed());
  if (k && units_.contains(*k)) setLabel("lblImeDelEdinica", units_.value(*k));
  else if (entering) pick("frmDelEdinici1");
  else setLabel("lblImeDelEdinica", "POGRE[NA DEL.EDINICA");
}

void FrmKadrova::lookupOpstina(bool entering) {
  if (entering && text("txtPtt").isEmpty()) setText("txtPtt", "0");
  // The blanks the save's filler leaves in the box are no municipality, as
  // the save takes them: nothing to look up.
  if (opstini_.isEmpty() || holdsNothing(text("txtPtt"))) {
    setLabel("lblOpstina", QString());
    return;
  }
  const std::optional<qint64> k = value::readWhole(text("txtPtt").trimmed());
  if (k && opstini_.contains(*k)) {
    setLabel("lblOpstina", opstini_.value(*k));
    return;
  }
  setLabel("lblOpstina", "POGRE[NA OP[TINA");
  if (entering) pick("frmOpstina1");
}

void FrmKadrova::openChoice(int number, QPushButton* by) {
  choice_ = number;
  list1_->clear();
  list1_->addItems(choiceItems(kChoices[number - 1].code));
  list1_->setCurrentRow(0);
  list1_->show();
  list1_->doItemsLayout();
  const int rowHeight = qMax(list1_->sizeHintForRow(0), list1_->fontMetrics().height() + 2);
  const int h = qMin(list1_->count(), 11) * rowHeight + 2 * list1_->frameWidth() + 4;
  list1_->resize(qMax(220, list1_->sizeHintForColumn(0) + 30), h);
  QPoint at = by->mapTo(this, QPoint(0, by->height()));
  at.setX(qMin(at.x(), width() - list1_->width()));
  at.setY(qMin(at.y(), height() - list1_->height()));
  list1_->move(at);
  list1_->show();
  list1_->raise();
}

void FrmKadrova::choicePicked() {
  if (choice_ < 1 || choice_ > static_cast<int>(std::size(kChoices))) return;
  const Choice& c = kChoices[choice_ - 1];
  const int row = list1_->currentRow();
  if (c.code == EmployeeCode::Stepen) {
    if (const std::optional<QString> code = PopolniStepen(row)) setText(c.box, *code);
  } else if (QListWidgetItem* item = list1_->currentItem()) {
    setText(c.box, item->text().left(1));
  }
  list1_->hide();
  go(QString(c.focus) == "cmdPisi" ? static_cast<QWidget*>(cmdPisi_) : box(c.focus));
}

void FrmKadrova::save() {
  EmployeeBoxes b = boxesNow();
  const std::vector<BoxRefusal> refusals = employeeRefusals(b);
  for (const BoxRefusal& r : refusals) msgBox(r.text, MsgIcon::Question, r.title);
  fillFirstEmpty(b);
  showBoxes(b);
  if (!refusals.empty()) {
    go(box(refusals.back().box));
    return;
  }
  std::optional<qint64> stored;
  if (!newRecord_) {
    stored = shownKey();
    if (!stored) return;  // no employee shown: nothing to rewrite
  }
  ResultOf<qint64> r;
  const bool written = notice_->write([&]() -> Result {
    // Tested against the employee as the boxes were read from him.
    const bool asRead = stored && read_ && watchedKey_ == stored;
    r = saveEmployee(bazaFirma(), firma().DozvoliKorisnik, b, stored, asRead ? &*read_ : nullptr);
    return r;
  });
  if (!written) {
    // Changed elsewhere since it was read: the notice has shown it as it
    // now stands.  Else the typed employee stays as it is, still a new one
    // when it was.
    if (!r.focus().isEmpty()) go(box(r.focus()));
    return;
  }
  if (newRecord_) {
    keys_.push_back(r.value);
    current_ = static_cast<int>(keys_.size()) - 1;
  }
  newRecord_ = false;
  untouched_ = boxesNow();
  setEntering(false);
  // The employee as written is the one kept as stored from now on.
  watchedKey_ = r.value;
  notice_->read([this] { return stored_.read(bazaFirma()); });
}

void FrmKadrova::remove() {
  if (!askYesNo(kAskDelete)) return;
  const std::optional<qint64> key = shownKey();
  if (!key) return;
  if (!notice_->write([&] { return deleteEmployee(bazaFirma(), firma().DozvoliKorisnik, *key); })) return;
  keys_.erase(keys_.begin() + current_);
  // The boxes show the deleted employee until the next is shown.
  watchedKey_.reset();
  stored_.clear();
  populate();
}

void FrmKadrova::first() {
  if (keys_.empty()) return;
  current_ = 0;
  populate();
}

void FrmKadrova::previous() {
  if (current_ < 0 || keys_.empty()) {
    msgBox("Toa e prviot zapis vo Sifrarnikot", MsgIcon::Information);
    if (!keys_.empty()) current_ = 0;
    return;
  }
  if (--current_ >= 0) populate();
}

void FrmKadrova::next() {
  const int n = static_cast<int>(keys_.size());
  if (current_ >= n || keys_.empty()) {
    msgBox("Toa e posledniot zapis vo Sifrarnikot", MsgIcon::Information);
    if (n > 0) current_ = n - 1;
    return;
  }
  if (++current_ < n) populate();
}

void FrmKadrova::last() {
  if (keys_.empty()) return;
  current_ = static_cast<int>(keys_.size()) - 1;
  populate();
}

void FrmKadrova::search() {
  const std::optional<QString> answer =
      inputBox("Vnesi ja sifrata na vraboteniot sto go baras:", "Kadrova evidencija");
  if (!answer) return;
  const std::optional<qint64> k = value::readWhole(answer->trimmed());
  if (!k || *k <= 0 || *k >= 99999 || keys_.empty()) return;
  const auto it = std::find(keys_.begin(), keys_.end(), *k);
  if (it == keys_.end()) {
    msgBox("Takva sifra na vraboten ne e vnesena !!!", MsgIcon::Information);
    current_ = static_cast<int>(keys_.size());
    go(findChild<QPushButton*>("cmdBaraj"));
    return;
  }
  current_ = static_cast<int>(it - keys_.begin());
  clearForm();
  populate();
}

void FrmKadrova::exitOrCancel() {
  if (entering_) {
    setEntering(false);
    clearForm();
    if (!keys_.empty()) current_ = 0;
    newRecord_ = false;
    populate();
    return;
  }
  closeWindow("frmBanka1");
  closeWindow("frmDelEdinici1");
  close();
}

void FrmKadrova::bulkReset() {
  if (!reportResult(mayResetExemptions(firma().DozvoliKorisnik))) return;
  if (!askYesNo(kAskReset)) return;
  if (!reportResult(resetExemptions(bazaFirma(), firma().DozvoliKorisnik))) return;
  // The window reads its data again: a later save of the employee shown
  // writes the zeros, not the values shown before.
  const std::optional<qint64> shown = shownKey();
  const int stood = current_;
  if (!getData()) return;
  if (newRecord_) {
    // The employee being typed is not stored yet: his boxes stay as typed.
    current_ = static_cast<int>(keys_.size());
    return;
  }
  const auto it = shown ? std::find(keys_.begin(), keys_.end(), *shown) : keys_.end();
  current_ = it != keys_.end() ? static_cast<int>(it - keys_.begin()) : (stood < 0 ? -1 : static_cast<int>(keys_.size()));
  populate();
}

void FrmKadrova::printSupplementary() {
  // The template names its own tables; nothing is set at run time.
  report::Launch l = report::Launch::forSession(kSupplementaryTemplate);
  l.templateOnly = true;
  report::showReport(l, this);
}

}  // namespace dx::payroll
