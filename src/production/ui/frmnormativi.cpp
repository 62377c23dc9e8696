#include "production/ui/frmnormativi.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/captions.h"
#include "common/core/code_check.h"
#include "common/core/cyrillic.h"
#include "common/core/doc/lines_model.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/doc/lines_grid.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/window_states_ui.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/form_kit.h"
#include "production/core/bom.h"
#include "production/ui/production_kit.h"

namespace dx::production {

namespace {

using namespace materials::table;

constexpr Control kBomHead[] = {
    {Label, "lblProizvod", "gotov proizvod:", 0, 0},
    {Box, "txtGotProizvod", "", 0, 1},
    {Button, "cmdArtikal", "...", 0, 2},
    {NameBox, "txtImeGotov", "", 0, 3, 1, 4, ReadOnly},
    {Label, "lblVarijanta", "varijanta:", 1, 0},
    {Box, "txtVarijanta", "", 1, 1},
    {Label, "lblOpis", "opis:", 1, 2},
    {NameBox, "txtOpis", "", 1, 3, 1, 2},
    {Label, "lblStavka", "stavka", 1, 5},
    {Box, "txtStavka", "", 1, 6, 1, 1, ReadOnly},
};

constexpr Control kBomLine[] = {
    {Label, "lblSurovina", "komponenta", 0, 0},
    {Label, "lblNaziv", "opis", 0, 2},
    {Label, "lblEdm", "edm", 0, 3},
    {Label, "lblKolicina", "koli~ina vo edm", 0, 4},
    {Box, "txtSurovina", "", 1, 0},
    {Button, "cmdArt1", "...", 1, 1},
    {NameBox, "txtImeSurovina", "", 1, 2, 1, 1, ReadOnly},
    {NameBox, "txtEdm", "", 1, 3, 1, 1, ReadOnly},
    {Box, "txtKolicina", "", 1, 4},
    {Label, "lblImeArtikal", " ", 2, 2, 1, 3},
};

constexpr Control kBomButtons[] = {
    {Button, "cmdZapisi", "zapi{i ja stavkata", 0, 0},
    {Button, "cmdSnimi", "promeni", 0, 1},
    {Button, "cmdBrisi", "izbri{i", 0, 2},
    {Button, "cmdPecati", "normativ", 0, 3},
    {Button, "cmdPregled", "pregled ", 0, 4},
    {Button, "cmdArt", "+", 0, 5, 1, 1, 0, "Vnes na nov artikal"},
    {Button, "cmdIzlez", kCaptionIzleziDoc, 0, 6},
    {Label, "lblVk", "vk.koli~ina", 1, 3},
    {Box, "txtVkupno", "", 1, 4, 1, 2, ReadOnly},
};

}  // namespace

FrmNormativi::FrmNormativi(const BomWindowDef& def, QWidget* parent)
    : LinesWindow(def.name, def.title, parent), def_(def), bill_(bomDef()), names_(bazaFirma()) {
  build();
  defineStates();
  put("txtGotProizvod", " ");
  put("txtVarijanta", "1");
  put("txtStavka", "1");
  put("txtVkupno", bomTotalText(Money()));
  applyState();
  holdsColumn(box("txtGotProizvod"), "dNormativi", "norGotovProizvod");
  holdsColumn(box("txtSurovina"), "dNormativi", "norSurovina");
  holdsColumn(box("txtVarijanta"), "dNormativi", "norVarijanta");
  holdsColumn(box("txtStavka"), "dNormativi", "norStavka");
  holdsColumn(box("txtOpis"), "dNormativi", "norOpis");
  holdsColumn(box("txtImeGotov"), "dArtikal", "artOpis");
  holdsColumn(box("txtImeSurovina"), "dArtikal", "artOpis");
  holdsColumn(box("txtEdm"), "dArtikal", "artEdm");
  holdsColumn(box("txtKolicina"), "dNormativi", "norKolicina", value::Format::Quantity);
  holdsColumn(box("txtVkupno"), "dNormativi", "norKolicina", value::Format::Quantity);
  // Another station's change of the bill shows before the next action.
  new doc::ChangeNotice(this, bill_, [this] { showTotal(); });
  placeTopLeft(this, 10140, 7455);
  focus::moveFocusLater(box("txtGotProizvod"));
}

void FrmNormativi::build() {
  materials::controls::Controls made;
  QVBoxLayout* v =
      layOut(kBomHead, kBomLine, bill_,
             {{"   #", "norStavka", {}, {}, {}, 600},
              {" komponenta", "norSurovina", {}, {}, {}, 1300},
              {"   opis", {}, {}, schema::ColType::Text,
               [this](const doc::Line& l) { return names_.text(l.value("norSurovina"), 0); }, 3600},
              {" edm", {}, {}, schema::ColType::Text,
               [this](const doc::Line& l) { return names_.text(l.value("norSurovina"), 1); }, 600},
              {"  koli~ina vo edm", "norKolicina", "##,##0.000000", {}, {}, 1800}},
             1, made);
  // The component's name takes the width the grid has left: 70 letters.
  grid_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  addControls(v, kBomButtons, made);
  take(std::move(made));
  cyr::setCaption(labels_["lblProizvod"], def_.productLabel);
  cyr::setCaption(labels_["lblVarijanta"], def_.variantLabel);
  buttons_["cmdArt"]->setVisible(def_.articleEntry);

  setKeyRule(box("txtGotProizvod"), KeyRule::enterOnly(box("txtVarijanta")));
  KeyRule variant;
  variant.allowed = kSetDigits;
  variant.successor = box("txtOpis");
  setKeyRule(box("txtVarijanta"), variant);
  setKeyRule(box("txtOpis"), KeyRule::enterOnly(box("txtSurovina")));
  setKeyRule(box("txtSurovina"), KeyRule::enterOnly(box("txtKolicina")));
  KeyRule qty;
  qty.allowed = kSetAmount;
  qty.conversion = DecimalConversion::CommaToPoint;
  qty.successor = buttons_["cmdZapisi"];
  setKeyRule(box("txtKolicina"), qty);

  // The blank the product box holds stays selected as the box is entered
  // (also as the window opens, when the box's own rule leaves it: the focus
  // comes with the window's activation), so that the code typed replaces it.
  focus::onEnter(box("txtGotProizvod"), [this] {
    QLineEdit* product = box("txtGotProizvod");
    QTimer::singleShot(0, product, [product] {
      if (product->hasFocus() && product->text().trimmed().isEmpty()) product->selectAll();
    });
  });
  focus::onEnter(box("txtVarijanta"), [this] { enterVariant(); });
  focus::onLeave(box("txtVarijanta"), [this] { leaveVariant(); });
  focus::onEnter(box("txtOpis"), [this] {
    if (mode_ == Mode::Adding && def_.proposesStandard) put("txtOpis", kStandardOpis);
  });
  focus::onLeave(box("txtOpis"), [this] {
    if (txt("txtOpis").isEmpty()) put("txtOpis", " ");
  });
  focus::onEnter(box("txtSurovina"), [this] { enterComponent(); });
  focus::onLeave(box("txtSurovina"), [this] {
    if (txt("txtSurovina").isEmpty()) put("txtSurovina", " ");
  });
  focus::onEnter(box("txtKolicina"), [this] { enterQuantity(); });
  focus::onLeave(box("txtKolicina"), [this] {
    if (txt("txtKolicina").isEmpty()) put("txtKolicina", "0");
  });
  articleBeforeUnit(box("txtEdm"), box("txtImeSurovina"), box("txtSurovina"));

  connect(buttons_["cmdArtikal"], &QPushButton::clicked, this,
          [this] { requestPick(Caller::Proizvodstvo, def_.productPick, "frmArtikal1", this); });
  connect(buttons_["cmdArt1"], &QPushButton::clicked, this,
          [this] { requestPick(Caller::Proizvodstvo, def_.componentPick, "frmArtikal1", this); });
  connect(buttons_["cmdZapisi"], &QPushButton::clicked, this, [this] { saveLine(); });
  connect(buttons_["cmdSnimi"], &QPushButton::clicked, this, [this] { changeLine(); });
  connect(buttons_["cmdBrisi"], &QPushButton::clicked, this, [this] { deleteLine(); });
  connect(buttons_["cmdIzlez"], &QPushButton::clicked, this, [this] { exitPressed(); });
  connect(buttons_["cmdPecati"], &QPushButton::clicked, this, [this] { print(); });
  connect(buttons_["cmdPregled"], &QPushButton::clicked, this, [] { showWindow("frmNormatPregl"); });
  connect(buttons_["cmdArt"], &QPushButton::clicked, this, [] { showWindow("frmArtikal"); });
}

void FrmNormativi::defineStates() {
  StateDef d;
  auto when = [&](const char* c, std::function<bool()> on) { d.enableIf.push_back({c, std::move(on)}); };
  for (const char* c : {"txtGotProizvod", "txtVarijanta", "cmdArtikal"}) when(c, [this] { return headOpen_; });
  when("txtOpis", [this] { return headOpen_ || mode_ != Mode::Empty; });
  when("txtStavka", [] { return false; });
  when("cmdZapisi", [this] { return saveOn_ && mode_ == Mode::Adding; });
  when("cmdSnimi", [this] { return changeOn_; });
  when("cmdBrisi", [this] { return changeOn_; });
  when("cmdPecati", [this] { return printOn_; });
  setStates(std::move(d));
}

void FrmNormativi::clearLine() {
  for (const char* n : {"txtSurovina", "txtImeSurovina", "txtEdm", "txtKolicina"}) put(n, QString());
  cyr::setCaption(labels_["lblImeArtikal"], " ");
}

void FrmNormativi::showTotal() { put("txtVkupno", bomTotalText(bomTotal(bill_))); }

// ---- head -----------------------------------------------------------------------------

void FrmNormativi::enterVariant() {
  put("txtImeGotov", QString());
  if (txt("txtGotProizvod").isEmpty()) put("txtGotProizvod", " ");
  const std::optional<ArticleNames> a = articleIn("txtGotProizvod", def_.productPick);
  if (!a) return;
  put("txtImeGotov", a->opis);
  setWindowTitle("Normativ za proizvodstvo na: " + a->opis1);
}

void FrmNormativi::leaveVariant() {
  const std::optional<int> variant = readVariant(txt("txtVarijanta"));
  if (!variant) {
    msgBox("Varijantata mora da bide cel broj", MsgIcon::Critical, "POGRESNA VARIJANTA");
    focus::keepFocus(box("txtVarijanta"));
    return;
  }
  const Result r = bill_.load(bazaFirma(), bomKey(txt("txtGotProizvod"), *variant));
  if (!reportResult(r)) return;
  if (!bill_.isStored()) bill_.startNew(bomKey(txt("txtGotProizvod"), *variant));
  mode_ = Mode::Adding;
  put("txtStavka", QString::number(bill_.proposedLineNumber()));
  showTotal();
  if (bill_.lineCount() > 0) {
    put("txtOpis", bomOpis(bill_));
    focus::moveFocusLater(box("txtSurovina"));
  }
  applyState();
}

// ---- lines ----------------------------------------------------------------------------

void FrmNormativi::enterComponent() {
  saveOn_ = false;
  if (mode_ == Mode::Adding) {
    startLine(bill_);
    printOn_ = bill_.proposedLineNumber() > 1;
  } else if (mode_ == Mode::Changing) {
    entering_ = false;
    printOn_ = bill_.proposedLineNumber() > 1;
  }
  applyState();
}

void FrmNormativi::enterQuantity() {
  put("txtImeSurovina", QString());
  if (def_.quantityRetyped) put("txtKolicina", QString());
  labels_["lblImeArtikal"]->setText(" ");
  if (txt("txtSurovina").isEmpty()) put("txtSurovina", " ");
  if (mode_ == Mode::Adding) saveOn_ = true;
  applyState();
  lookUpArticle("txtSurovina", "txtImeSurovina", def_.componentPick);
}

void FrmNormativi::saveLine() {
  if (mode_ != Mode::Adding) return;  // no bill open yet, or a picked line (changed with "promeni")
  const BomBoxes b{txt("txtGotProizvod"), txt("txtVarijanta"), txt("txtOpis"), txt("txtSurovina"),
                   txt("txtKolicina")};
  if (!showRefusals(bomLineRefusals(b))) {
    headOpen_ = true;
    applyState();
    focus::moveFocusLater(box("txtGotProizvod"));
    return;
  }
  if (b.opis.isEmpty()) put("txtOpis", " ");
  bill_.addLine(bomLine(bill_, {b.product, b.variant, txt("txtOpis"), b.component, b.quantity}));
  // A failed save was said; the line typed stays, for the same save again.
  if (!write(bill_)) return;
  showTotal();
  put("txtStavka", QString::number(bill_.proposedLineNumber()));
  focus::moveFocusLater(box("txtSurovina"));
}

void FrmNormativi::pickLine(int line) {
  if (!pickIn(bill_, line)) return;
  const doc::Line& l = bill_.line(line);
  put("txtSurovina", l.value("norSurovina").toString());
  put("txtKolicina", value::exact(l.value("norKolicina").toDouble(), 0));
  lookUpArticle("txtSurovina", "txtImeSurovina", def_.componentPick);
  applyState();
  focus::moveFocusLater(box("txtSurovina"));
}

void FrmNormativi::changeLine() {
  if (mode_ != Mode::Changing) return;
  const int i = bill_.findLine(picked_);
  if (i < 0) return;
  const BomBoxes b{txt("txtGotProizvod"), txt("txtVarijanta"), txt("txtOpis"), txt("txtSurovina"),
                   txt("txtKolicina")};
  if (!showRefusals(bomLineRefusals(b))) return;
  doc::Line l = bill_.line(i);
  l.set("norSurovina", value::withoutTrailingBlanks(b.component));
  l.set("norKolicina", value::readNumber(b.quantity).value_or(0));
  bill_.setLine(i, l);
  if (!write(bill_)) return;
  showTotal();
  mode_ = Mode::Adding;
  entering_ = true;
  changeOn_ = false;
  applyState();
  focus::moveFocusLater(box("txtSurovina"));
}

void FrmNormativi::deleteLine() {
  if (mode_ != Mode::Changing) return;
  if (deletePicked(bill_)) {
    clearLine();
    showTotal();
    focus::moveFocusLater(grid_);
  }
  if (linesLeft(bill_, "Izbrisani se site stavki vo toj normativ", "CELOSNO IZBRISAN NORMATIV !!!"))
    put("txtStavka", QString::number(bill_.proposedLineNumber()));
  else
    focus::moveFocusLater(box("txtGotProizvod"));
  applyState();
}

void FrmNormativi::startOver() {
  LinesWindow::startOver();
  printOn_ = false;
  bill_.clear();
  clearLine();
  put("txtGotProizvod", " ");
  put("txtVarijanta", "1");
  put("txtStavka", "1");
  put("txtKolicina", "0");
  showTotal();
  setWindowTitle(def_.title);
  applyState();
  focus::moveFocusLater(box("txtGotProizvod"));
}

void FrmNormativi::print() {
  const std::optional<int> variant = readVariant(txt("txtVarijanta"));
  report::showReport(bomLaunch(txt("txtGotProizvod"), variant.value_or(0), txt("txtImeGotov"), txt("txtOpis")),
                     this);
}

}  // namespace dx::production
