#include "codelists/ui/frmdelpar.h"

#include <QAction>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "common/core/answer_registry.h"
#include "common/core/company_profile.h"
#include "common/core/cyrillic.h"
#include "common/core/session.h"
#include "common/core/codelist/registry.h"
#include "common/core/own_company.h"
#include "common/ui/box_width.h"
#include "common/ui/codelist/register_windows.h"
#include "common/ui/codelist/list_window.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/window_states_ui.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"

namespace dx::codelists {

namespace frmdelpar_detail {

// Where each box stands (twips) and its tab index.  The window's layout,
// made room in for the longest values: the bank's name takes its 30
// letters, the discount boxes their percentages; the deferral stands in the
// row of the mobile number beside it, clear of the e-mail box, and the
// buttons' column stands kRightShiftTw further right.
constexpr int kRightShiftTw = 240;
struct BoxPlace {
  const char* column;
  int left, top, width, height, tab;
};
constexpr BoxPlace kBoxes[] = {
    {partner_box::kKluc, 1680, 60, 735, 330, 0},        {partner_box::kKontiraj, 6180, 60, 735, 330, 1},
    {partner_box::kIme1, 1680, 375, 5235, 315, 2},      {partner_box::kIme2, 1680, 690, 5235, 330, 3},
    {partner_box::kAdresa, 1680, 1320, 5235, 330, 4},   {partner_box::kMesto, 1680, 1650, 3015, 330, 5},
    {partner_box::kPtt, 1680, 1980, 735, 330, 6},       {partner_box::kBanka, 1680, 2520, 735, 330, 7},
    {partner_box::kBanIme, 2910, 2520, 2820, 330, 46},  {partner_box::kZiro, 1680, 2850, 2955, 330, 8},
    {partner_box::kDanBroj, 1680, 3180, 2955, 330, 9},  {partner_box::kLice, 1680, 3660, 2955, 330, 10},
    {partner_box::kTelefon, 1680, 3990, 2955, 330, 11}, {partner_box::kFaks, 1680, 4320, 2955, 330, 12},
    {partner_box::kMobilen, 1680, 4650, 2955, 330, 13}, {partner_box::kEmail, 1680, 4980, 2955, 360, 14},
    {partner_box::kCena, 6540, 2760, 435, 330, 15},     {partner_box::kRabat, 6540, 3600, 840, 330, 16},
    {partner_box::kRabat1, 6540, 3930, 840, 330, 17},   {partner_box::kOdlozeno, 6780, 4650, 435, 330, 18},
    {partner_box::kPatnik, 4920, 5880, 615, 330, 53},
};

struct ButtonPlace {
  const char* name;
  const char* caption;
  int left, top, width, height, tab;
};
constexpr ButtonPlace kButtons[] = {
    {"cmdMesto1", "...", 4680, 1650, 495, 330, 48},     {"cmdMesta", "", 5160, 1650, 495, 330, 45},
    {"cmdBanka1", "...", 2415, 2520, 495, 330, 47},     {"cmdBanki", "", 5730, 2520, 495, 315, 29},
    {"cmdPatnik", "...", 5535, 5880, 495, 330, 54},     {"cmdNova", "Nov", 7440, 120, 1215, 975, 20},
    {"cmdPisi", "Zapi{i", 7440, 1200, 1215, 975, 21},   {"cmdBrisi", "Izbri{i", 7440, 2280, 1215, 975, 19},
    {"cmdPregled", "Pregled", 7440, 3360, 1215, 975, 22}, {"cmdBaraj", "Baraj", 7440, 4560, 1215, 915, 28},
    {"cmdIzlez", "Izlezi", 7440, 5640, 1215, 915, 23},  {"cmdPrv", "Prv", 0, 5640, 1095, 915, 27},
    {"cmdNareden", "Nareden", 1200, 5640, 1095, 915, 26}, {"cmdPrethoden", "Prethoden", 2400, 5640, 1095, 915, 25},
    {"cmdPosleden", "Posleden", 3600, 5640, 1095, 915, 24},
};

// Labels beside the boxes: left of their box, "FIRMA VID:" above it.
struct LabelPlace {
  const char* name;
  const char* caption;
  int left, top, width, height;
};
constexpr LabelPlace kLabels[] = {
    {"lblKluc", "[ifra:", 60, 90, 1560, 255},
    {"lblKontiraj", "Kontiraj na {ifra:", 4380, 90, 1740, 255},
    {"lblIme1", "Naziv:", 60, 405, 1560, 255},
    {"lblAdresa", "Adresa   Ulica", 60, 1350, 1560, 255},
    {"lblMesto", "Mesto:", 60, 1680, 1560, 255},
    {"lblPtt", "Ptt broj:", 60, 2010, 1560, 255},
    {"lblBanka", "Banka :", 60, 2550, 1560, 255},
    {"lblZiro", "@iro smetka:", 60, 2880, 1560, 255},
    {"lblDanBroj", "Dano~en broj:", 60, 3210, 1560, 255},
    {"lblLice", "Kontakt lice:", 60, 3690, 1560, 255},
    {"lblTel", "Telefon", 60, 4020, 1560, 255},
    {"lblFaks", "Telefaks", 60, 4350, 1560, 255},
    {"lblMob", "Mobilen:", 60, 4680, 1560, 255},
    {"lblCenovnik", "FIRMA VID:", 6300, 2460, 1080, 255},
    {"lblRabatNaslov", "Rabat vo procent   %", 5040, 3300, 2040, 255},
    {"lblRabat", "- generalen", 5040, 3630, 1440, 255},
    {"lblRabat1", "- dopolnitelen", 5040, 3960, 1440, 255},
    {"lblOdlozeno", "Odlo`eno pla}awe denovi :", 4710, 4680, 2040, 255},
    {"lblPatnik", "patnik/komercijalist:", 4800, 5620, 2280, 255},
};

}  // namespace frmdelpar_detail

using namespace frmdelpar_detail;

FrmDelPar::FrmDelPar(QWidget* parent) : QWidget(parent), form_(*this) {
  setObjectName(form_.def().window);
  setWindowTitle(form_.def().caption);
  setAttribute(Qt::WA_DeleteOnClose);
  build();
  bindStates(this, form_.entry().states());
  placeCentered(this, form_.def().widthTw + kRightShiftTw, form_.def().heightTw);
  form_.entry().open();
}

FrmDelPar::~FrmDelPar() {
  // The watch of the row goes before the logic it watches.
  delete changes_;
}

QLabel* FrmDelPar::statusLine() const { return changes_->statusLine(); }

QRect FrmDelPar::twips(int left, int top, int width, int height) const {
  return {twipsToPixelsX(left, this), twipsToPixelsY(top, this), twipsToPixelsX(width, this),
          twipsToPixelsY(height, this)};
}

QPushButton* FrmDelPar::addButton(const QString& name, const QString& caption, int left, int top, int width,
                                  int height) {
  auto* b = cyr::button(this, name, caption);
  b->setGeometry(twips(left, top, width, height));
  return b;
}

QLabel* FrmDelPar::addLabel(const QString& name, const QString& caption, int left, int top, int width, int height) {
  auto* l = new QLabel(this);
  l->setObjectName(name);
  cyr::setCaption(l, caption);
  l->setGeometry(twips(left, top, width, height));
  return l;
}

void FrmDelPar::build() {
  const codelist::EntryDef& def = form_.def();
  std::vector<std::pair<int, QWidget*>> tabbed;
  for (const BoxPlace& p : kBoxes) {
    const codelist::Field* f = def.field(p.column);
    // The e-mail address is shown as typed, not in the display font.
    const bool latin = QString(p.column) == partner_box::kEmail;
    QLineEdit* box = latin ? new QLineEdit(this) : new CyrLineEdit(this);
    box->setObjectName(f->box);
    if (f->maxLength > 0) box->setMaxLength(f->maxLength);
    holdsColumn(box, def.table, f->column);
    box->setGeometry(twips(p.left, p.top, p.width, p.height));
    boxes_.insert(QString(p.column).toLower(), box);
    tabbed.emplace_back(p.tab, box);
  }
  for (const LabelPlace& l : kLabels) addLabel(l.name, l.caption, l.left, l.top, l.width, l.height);
  auto* email = new QLabel("E-mail:", this);
  email->setObjectName("lblEmail");
  email->setGeometry(twips(60, 5025, 1560, 255));
  QFont arial = email->font();
  arial.setFamily("Arial");
  email->setFont(arial);
  textBox(partner_box::kEmail)->setFont(arial);
  addLabel("lblImePatnik", "", 4920, 6240, 2055, 255);
  // Partner 1 is the company itself: its papers carry these data.
  ownNote_ = addLabel("lblNasaFirma", QString::fromLatin1(kOwnCompanyNote), 60, 1035, 6855, 255);
  ownNote_->setStyleSheet("color: #00008b;");
  ownNote_->hide();
  // And the company's profile, which its set-up decides (the help window),
  // beside the post code.
  profileNote_ = addLabel("lblProfilFirma", "", 2580, 2010, 4335, 255);
  profileNote_->setStyleSheet("color: #00008b;");
  profileNote_->hide();
  connect(textBox(partner_box::kKluc), &QLineEdit::textChanged, this, [this] { showOwnNote(); });

  for (const ButtonPlace& b : kButtons) tabbed.emplace_back(b.tab, addButton(b.name, b.caption, b.left, b.top, b.width, b.height));
  for (const char* blue : {"cmdMesta", "cmdBanki"}) button(blue)->setStyleSheet("background-color: #add8e6;");
  std::sort(tabbed.begin(), tabbed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 1; i < tabbed.size(); ++i) setTabOrder(tabbed[i - 1].second, tabbed[i].second);

  // Key filters and the Enter chain.
  for (const codelist::Field& f : def.fields) {
    QLineEdit* box = textBox(f.column);
    if (!box) continue;
    QWidget* successor = f.next.isEmpty() ? nullptr : findChild<QWidget*>(f.next);
    KeyRule rule = KeyRule::enterOnly(successor);
    if (f.allowed) {
      rule.filter = true;
      rule.allowed = f.allowed;
    }
    setKeyRule(box, rule);
    // The checks as the cursor enters and leaves the box.
    const QString column = f.column;
    focus::onEnter(box, [this, column] { form_.boxEntered(column); });
    focus::onLeave(box, [this, column] { form_.boxLeft(column); });
  }

  const codelist::EntryButtons& b = def.buttons;
  codelist::Entry& e = form_.entry();
  connect(button(b.first.name), &QPushButton::clicked, this, [&e] { e.first(); });
  connect(button(b.previous.name), &QPushButton::clicked, this, [&e] { e.previous(); });
  connect(button(b.next.name), &QPushButton::clicked, this, [&e] { e.next(); });
  connect(button(b.last.name), &QPushButton::clicked, this, [&e] { e.last(); });
  connect(button(b.search.name), &QPushButton::clicked, this, [&e] { e.search(); });
  connect(button(b.add.name), &QPushButton::clicked, this, [this] { form_.newRecord(); });
  connect(button(b.save.name), &QPushButton::clicked, this, [this] { form_.save(); });
  connect(button(b.remove.name), &QPushButton::clicked, this, [this] { form_.remove(); });
  connect(button(b.list.name), &QPushButton::clicked, this, [] { showWindow("frmDelPar1"); });
  connect(button(b.exit.name), &QPushButton::clicked, this, [this] { exitClicked(); });
  connect(button("cmdMesto1"), &QPushButton::clicked, this,
          [this] { requestPick(Caller::Sifrarnik, 1, "frmMesto1"); });
  connect(button("cmdBanka1"), &QPushButton::clicked, this,
          [this] { requestPick(Caller::Sifrarnik, 1, "frmBanka1"); });
  connect(button("cmdPatnik"), &QPushButton::clicked, this,
          [this] { requestPick(Caller::Sifrarnik, 1, "frmPatnik1"); });
  connect(button("cmdMesta"), &QPushButton::clicked, this, [] { showWindow("frmMesto"); });
  connect(button("cmdBanki"), &QPushButton::clicked, this, [] { showWindow("frmBanka"); });
  // The business units' list comes with their own code list.
  button("cmdPatnik")->setEnabled(hasWindowFactory("frmPatnik1"));

  // Esc presses the exit button.
  onEscape(this, [this] { button(form_.def().buttons.exit.name)->click(); });

  // Another station's change or delete of the partner shown is read again
  // before the user acts on it (on a server as soon as it is told, else
  // when the window gets the focus back), and said above the buttons of
  // the row.
  changes_ = new doc::ChangeNotice(this, form_.entry(), [this] { redraw(); });
  changes_->setText(QString::fromLatin1(codelist::kMsgRowChangedElsewhere));
  changes_->placeStatusLineAt(twips(60, 5345, 7300, 270));
  for (QPushButton* b : findChildren<QPushButton*>())
    connect(b, &QPushButton::pressed, changes_, &doc::ChangeNotice::hideStatus);
  for (QLineEdit* e : boxes_) connect(e, &QLineEdit::textEdited, changes_, &doc::ChangeNotice::hideStatus);
}

QLineEdit* FrmDelPar::textBox(const QString& column) const { return boxes_.value(column.toLower()); }
QPushButton* FrmDelPar::button(const QString& name) const { return findChild<QPushButton*>(name); }

// ------------------------------------------------------------- the view

QVariant FrmDelPar::boxValue(const QString& column) const {
  QLineEdit* box = textBox(column);
  if (auto* c = qobject_cast<CyrLineEdit*>(box)) return c->value();
  return box ? box->text() : QString();
}

void FrmDelPar::setBoxValue(const QString& column, const QVariant& value) {
  QLineEdit* box = textBox(column);
  if (auto* c = qobject_cast<CyrLineEdit*>(box)) c->setValue(value.toString());
  else if (box) box->setText(value.toString());
}

void FrmDelPar::focusControl(const QString& control) {
  // From inside a box's check the move waits until the check is over; into
  // a window that is not active it counts as an entry once it is.
  if (QWidget* w = findChild<QWidget*>(control)) focus::moveFocus(w);
}

bool FrmDelPar::requestPick(Caller caller, std::uint8_t value, const QString& listWindow) {
  if (dx::requestPick(caller, value, listWindow, this)) return true;
  resetCallers({caller});
  return false;
}

void FrmDelPar::redraw() { repaint(); }

void FrmDelPar::rowReadAgain(bool typedSetAside) { changes_->sayReadAgain(typedSetAside); }

void FrmDelPar::showOwnNote() {
  const bool own = boxValue(partner_box::kKluc).toString().trimmed() == QString::number(kOwnCompanyPartner);
  ownNote_->setVisible(own);
  profileNote_->setText(cyr::toDisplay(QString::fromLatin1(kProfileNote)) + firma().ProfilFirma);
  profileNote_->setVisible(own);
}

void FrmDelPar::showOwnCompany() {
  if (!form_.entry().showKey(kOwnCompanyPartner)) return;
  if (QLineEdit* name = textBox(partner_box::kIme1)) focus::moveFocus(name);
}

// ------------------------------------------------------------- exit

void FrmDelPar::exitClicked() {
  if (!form_.exitOrCancel()) return;
  codelist::ExitContext visit = form_.entry().visit();
  visit.answerWriter = answerFromEntryWindow;
  const auto onExit = form_.def().onExit;  // the window goes away below
  // The partner list stays open.
  closeWindow(this);
  if (onExit) onExit(visit);
}

// ------------------------------------------------------------- registry

FrmDelPar* showOwnCompanyData() {
  auto* w = dynamic_cast<FrmDelPar*>(showWindow("frmDelPar"));
  if (w) w->showOwnCompany();
  return w;
}

void registerPartnerWindows() {
  codelist::registerCodeListPair(&mestoEntry, &mestoList);
  codelist::registerCodeListPair(&bankaEntry, &bankaList);
  // The partner entry window is a window of its own on the frame's logic.
  registerWindow("frmDelPar", [] { return new FrmDelPar; });
  registerWindow("frmDelPar1", [] { return new codelist::ListWindow(partnerList()); });
  codelist::registerCodeList(&partnerEntry, &partnerList);
  registerAnswerTable("frmDelPar", "exit", [] {
    AnswerTable t;
    t.entries = partnerHandBack();
    return t;
  });
}

}  // namespace dx::codelists
