#include "production/ui/frmrabnalozi.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/captions.h"
#include "common/core/cyrillic.h"
#include "common/core/doc/lines_model.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/date_check.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/doc/lines_grid.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/window_states_ui.h"
#include "finance/cards/core/card_opener.h"
#include "materials/core/journal_number.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/form_kit.h"
#include "common/core/report/naslov.h"
#include "common/ui/report/report_output.h"
#include "production/core/requisition_prints.h"
#include "production/core/work_order.h"
#include "production/core/work_order_requisition.h"
#include "production/ui/frmnormprikaz.h"
#include "production/ui/production_kit.h"

namespace dx::production {

namespace {

using namespace materials::table;

constexpr Control kOrderHead[] = {
    {Label, "lblBroj", "broj na nalog:", 0, 0},
    {Box, "txtBrojDok", "", 0, 1},
    {Label, "lblDatum", "datum:", 0, 2},
    {Box, "txtDatum", "", 0, 3},
    {Label, "lblStavka", "stavka", 0, 4},
    {Box, "txtStavka", "", 0, 5, 1, 1, ReadOnly},
    {Label, "lblIzdavac", "nalogodava~:", 1, 0},
    {Box, "txtIzdavac", "", 1, 1},
    {Button, "cmdIzd1", "...", 1, 2},
    {NameBox, "txtImeIzdavac", "", 1, 3, 1, 3, ReadOnly},
    {Label, "lblIzvrsitel", "izvr{itel:", 2, 0},
    {Box, "txtIzvrsitel", "", 2, 1},
    {Button, "cmdIzv1", "...", 2, 2},
    {NameBox, "txtImeIzvrsitel", "", 2, 3, 1, 3, ReadOnly},
};

constexpr Control kOrderLine[] = {
    {Label, "lblArtikal", "artikal", 0, 0},
    {Label, "lblOpis", "opis", 0, 2},
    {Label, "lblEdm", "edm", 0, 3},
    {Label, "lblKolicina", "koli~ina", 0, 4},
    {Label, "lblNormativ", "normativ", 0, 5},
    {Label, "lblPocetok", "vreme po~.izvr{uvawe", 0, 6},
    {Box, "txtArtikal", "", 1, 0},
    {Button, "cmdArt1", "...", 1, 1},
    {NameBox, "txtImeArtikal", "", 1, 2, 1, 1, ReadOnly},
    {NameBox, "txtEdm", "", 1, 3, 1, 1, ReadOnly},
    {Box, "txtKolicina", "", 1, 4},
    {Box, "txtNormativ", "", 1, 5},
    {Box, "txtPocetok", "", 1, 6},
    {Label, "lblImeArtikal", " ", 2, 2, 1, 4},
};

constexpr Control kOrderButtons[] = {
    {Button, "cmdZapisi", "zapi{i ja stavkata", 0, 0},
    {Button, "cmdSnimi", "promeni", 0, 1},
    {Button, "cmdBrisi", "izbri{i", 0, 2},
    {Button, "cmdNormativ", "prikaz na normativ", 0, 3},
    {Button, "cmdPregled", "pregled ", 0, 4},
    {Button, "cmdIzlez", kCaptionIzleziDoc, 0, 5},
    {Button, "cmdPecati", "rab.nalog", 1, 0},
    {Button, "cmdTrebuvaj", "trebuvaj", 1, 1},
    {Button, "cmdKontiraj", "kontiraj", 1, 2},
    {Button, "cmdPecTreb", "pe~ati", 1, 3},
};

QString today() { return value::date(firma().RabotenDatum); }

// The caller code of the article list.
constexpr std::uint8_t kPickArticle = 91;

}  // namespace

FrmRabNalozi::FrmRabNalozi(QWidget* parent)
    : LinesWindow(kName, kTitle, parent), order_(workOrderDef(firma().AktivnaGodina)), names_(bazaFirma()) {
  build();
  defineStates();
  put("txtBrojDok", "0");
  put("txtStavka", "1");
  put("txtNormativ", "1");
  put("txtDatum", today());
  put("txtPocetok", today());
  needs_->clear();
  applyState();
  holdsColumn(box("txtBrojDok"), "DrabNalozi", "rabBrojNalog");
  holdsColumn(box("txtStavka"), "DrabNalozi", "rabStavka");
  holdsColumn(box("txtDatum"), "DrabNalozi", "rabDatum");
  holdsColumn(box("txtPocetok"), "DrabNalozi", "rabPocetok");
  holdsColumn(box("txtIzdavac"), "DrabNalozi", "rabIzdavac");
  holdsColumn(box("txtIzvrsitel"), "DrabNalozi", "rabIzvrsitel");
  holdsColumn(box("txtImeIzdavac"), "dProdavaci", "prdIme");
  holdsColumn(box("txtImeIzvrsitel"), "dProdavaci", "prdIme");
  holdsColumn(box("txtArtikal"), "DrabNalozi", "rabArtikal");
  holdsColumn(box("txtImeArtikal"), "dArtikal", "artOpis");
  holdsColumn(box("txtEdm"), "DrabNalozi", "rabEdm");
  holdsColumn(box("txtKolicina"), "DrabNalozi", "rabKolicina", value::Format::Quantity);
  holdsColumn(box("txtNormativ"), "DrabNalozi", "rabNormativ");
  // Another station's change of the order shows before the next action.
  new doc::ChangeNotice(this, order_, [this] {
    put("txtStavka", QString::number(order_.proposedLineNumber()));
    showNeeds();
  });
  placeTopLeft(this, 11505, 7095);
  focus::moveFocusLater(box("txtBrojDok"));
}

void FrmRabNalozi::build() {
  materials::controls::Controls made;
  QVBoxLayout* v = layOut(kOrderHead, kOrderLine, order_,
                          {{"  #", "rabStavka", {}, {}, {}, 375},
                           {" artikal", "rabArtikal", {}, {}, {}, 1170, value::Format::Default, true},
                           {"  opis", {}, {}, schema::ColType::Text,
                            [this](const doc::Line& l) { return names_.text(l.value("rabArtikal"), 0); }, 3360},
                           {" edm", "rabEdm", {}, {}, {}, 585},
                           {"   koli~ina", "rabKolicina", "##,##0.000", {}, {}, 1095},
                           {"normativ", "rabNormativ", {}, {}, {}, 960},
                           {"vreme po~.izvr{uvawe", "rabPocetok", {}, {}, {}, 2220}},
                          2, made);
  auto* needsLabel = new QLabel(this);
  needsLabel->setObjectName("Label4");
  cyr::setCaption(needsLabel, "potrebni surovini :");
  v->addWidget(needsLabel);
  auto* needsGrid = new QTableView(this);
  needsGrid->setObjectName("Grid1");
  needs_ = new NeedsModel(this);
  setUpGrid(needsGrid, needs_, std::vector<int>(std::begin(kNeedsWidths), std::end(kNeedsWidths)));
  v->addWidget(needsGrid, 2);
  addControls(v, kOrderButtons, made);
  take(std::move(made));

  setKeyRule(box("txtBrojDok"), KeyRule::enterOnly(box("txtDatum")));
  setKeyRule(box("txtDatum"), KeyRule::enterOnly(box("txtIzdavac")));
  KeyRule issuer;
  issuer.allowed = kSetAmount;
  issuer.successor = box("txtIzvrsitel");
  setKeyRule(box("txtIzdavac"), issuer);
  KeyRule executor;
  executor.allowed = kSetDigits;
  executor.successor = box("txtArtikal");
  setKeyRule(box("txtIzvrsitel"), executor);
  setKeyRule(box("txtArtikal"), KeyRule::enterOnly(box("txtKolicina")));
  KeyRule qty;
  qty.allowed = kSetAmount;
  qty.conversion = DecimalConversion::CommaToPoint;
  qty.successor = box("txtNormativ");
  setKeyRule(box("txtKolicina"), qty);
  setKeyRule(box("txtNormativ"), KeyRule::enterOnly(box("txtPocetok")));
  setKeyRule(box("txtPocetok"), KeyRule::enterOnly(nullptr));
  connect(box("txtPocetok"), &QLineEdit::returnPressed, this, [this] { leavePocetok(); });

  focus::onEnter(box("txtBrojDok"), [this] { enterNumber(); });
  focus::onLeave(box("txtBrojDok"), [this] { leaveNumber(); });
  focus::onEnter(box("txtDatum"), [this] {
    if (txt("txtBrojDok") == "0" || txt("txtBrojDok").trimmed().isEmpty()) {
      msgBox("Molam vnesete broj na dokument", MsgIcon::Question, "POGRESEN BROJ NA DOKUMENT !!!");
      focus::moveFocusLater(box("txtBrojDok"));
    }
  });
  focus::onLeave(box("txtDatum"), [this] {
    if (headOpen_ && !value::readDate(txt("txtDatum")).isValid()) {
      msgBox(kPrefixDatum + txt("txtDatum"), MsgIcon::Question);
      focus::keepFocus(box("txtDatum"));
    }
  });
  focus::onEnter(box("txtIzvrsitel"), [this] {
    if (txt("txtIzdavac").isEmpty()) put("txtIzdavac", "0");
    lookUpPerson("txtIzdavac", "txtImeIzdavac", 92);
  });
  focus::onLeave(box("txtIzvrsitel"), [this] { executorLeft_ = true; });
  focus::onEnter(box("txtArtikal"), [this] { enterArticle(); });
  focus::onLeave(box("txtArtikal"), [this] {
    if (txt("txtArtikal").isEmpty()) put("txtArtikal", "0");
  });
  articleBeforeUnit(box("txtEdm"), box("txtImeArtikal"), box("txtArtikal"));
  focus::onEnter(box("txtKolicina"), [this] { enterQuantity(); });
  focus::onLeave(box("txtKolicina"), [this] {
    if (txt("txtKolicina").isEmpty()) put("txtKolicina", "0");
  });
  focus::onLeave(box("txtPocetok"), [this] {
    if (!focus::movePending(buttons_["cmdZapisi"])) leavePocetok();
  });

  connect(buttons_["cmdArt1"], &QPushButton::clicked, this,
          [this] { requestPick(Caller::Proizvodstvo, kPickArticle, "frmArtikal1", this); });
  connect(buttons_["cmdIzd1"], &QPushButton::clicked, this,
          [this] { requestPick(Caller::Proizvodstvo, 92, "frmProdavaci1", this); });
  connect(buttons_["cmdIzv1"], &QPushButton::clicked, this,
          [this] { requestPick(Caller::Proizvodstvo, 93, "frmProdavaci1", this); });
  connect(buttons_["cmdZapisi"], &QPushButton::clicked, this, [this] { saveLine(); });
  connect(buttons_["cmdSnimi"], &QPushButton::clicked, this, [this] { changeLine(); });
  connect(buttons_["cmdBrisi"], &QPushButton::clicked, this, [this] { deleteLine(); });
  connect(buttons_["cmdIzlez"], &QPushButton::clicked, this, [this] { exitPressed(); });
  connect(buttons_["cmdNormativ"], &QPushButton::clicked, this, [this] { showBill(); });
  connect(buttons_["cmdTrebuvaj"], &QPushButton::clicked, this, [this] { requisition(); });
  connect(buttons_["cmdKontiraj"], &QPushButton::clicked, this, [this] { checkPosted(); });
  connect(buttons_["cmdPecati"], &QPushButton::clicked, this, [this] { printOrder(); });
  connect(buttons_["cmdPecTreb"], &QPushButton::clicked, this,
          [this] { report::showReport(orderRequisitionLaunch(txt("txtBrojDok")), this); });
  connect(buttons_["cmdPregled"], &QPushButton::clicked, this, [] {
    if (QWidget* w = showWindow("frmRabNaloziPregl"))
      if (auto* b = w->findChild<QLineEdit*>("txtDatPoc")) focus::moveFocusLater(b);
  });
}

void FrmRabNalozi::defineStates() {
  StateDef d;
  auto when = [&](const char* c, std::function<bool()> on) { d.enableIf.push_back({c, std::move(on)}); };
  for (const char* c : {"txtBrojDok", "txtDatum"}) when(c, [this] { return headOpen_; });
  for (const char* c : {"txtIzdavac", "txtIzvrsitel", "cmdIzd1", "cmdIzv1"})
    when(c, [this] { return headOpen_ && numberLeft_; });
  for (const char* c : {"txtArtikal", "cmdArt1"}) when(c, [this] { return numberLeft_; });
  when("txtStavka", [] { return false; });
  when("cmdZapisi", [this] { return saveOn_ && mode_ == Mode::Adding && !posted_; });
  when("cmdSnimi", [this] { return changeOn_ && !posted_; });
  when("cmdBrisi", [this] { return changeOn_ && !posted_; });
  when("cmdPecati", [this] { return orderShown_ || order_.proposedLineNumber() > 1; });
  when("cmdKontiraj", [this] { return !kontirajOff_; });
  setStates(std::move(d));
}

void FrmRabNalozi::clearLine() {
  for (const char* n : {"txtArtikal", "txtImeArtikal", "txtEdm"}) put(n, QString());
  labels_["lblImeArtikal"]->setText(" ");
  put("txtKolicina", "0");
  put("txtNormativ", "1");
  put("txtPocetok", today());
}

void FrmRabNalozi::clearForm() {
  put("txtBrojDok", "0");
  put("txtStavka", "1");
  put("txtDatum", today());
  put("txtIzdavac", QString());
  put("txtIzvrsitel", QString());
  clearLine();
  put("txtKolicina", QString());
}

bool FrmRabNalozi::lookUpPerson(const char* code, const char* nameBox, std::uint8_t pick) {
  const ResultOf<std::optional<QString>> name = personName(bazaFirma(), txt(code));
  if (!reportResult(name)) return false;
  if (!name.value) {
    requestPick(Caller::Proizvodstvo, pick, "frmProdavaci1", this);
    return false;
  }
  put(nameBox, *name.value);
  return true;
}

WorkOrderBoxes FrmRabNalozi::boxesNow() const {
  return {txt("txtBrojDok"),   txt("txtDatum"), txt("txtIzdavac"),  txt("txtIzvrsitel"), txt("txtArtikal"),
          txt("txtEdm"),       txt("txtKolicina"), txt("txtNormativ"), txt("txtPocetok")};
}

// ---- head -----------------------------------------------------------------------------

void FrmRabNalozi::enterNumber() {
  posted_ = false;
  const ResultOf<QString> n = proposeWorkOrder(bazaFirma(), firma().AktivnaGodina);
  if (reportResult(n)) put("txtBrojDok", n.value);
  box("txtBrojDok")->selectAll();
  applyState();
}

void FrmRabNalozi::leaveNumber() {
  mode_ = Mode::Adding;
  numberLeft_ = true;
  const QString broj = txt("txtBrojDok");
  const Result r = order_.load(bazaFirma(), workOrderKey(broj));
  if (!reportResult(r)) {
    applyState();
    return;
  }
  if (!order_.isStored()) order_.startNew(workOrderKey(broj));
  if (showHead()) {
    orderShown_ = true;
    showNeeds();
    checkPosted();
    focus::moveFocusLater(box("txtArtikal"));
  }
  applyState();
}

bool FrmRabNalozi::showHead() {
  const OrderHead h = orderHead(order_);
  put("txtStavka", QString::number(h.nextStavka));
  if (!h.exists) return false;
  put("txtDatum", value::date(h.datum));
  put("txtIzdavac", QString::number(h.izdavac));
  put("txtIzvrsitel", QString::number(h.izvrsitel));
  for (auto [code, nameBox] : {std::pair{"txtIzdavac", "txtImeIzdavac"}, {"txtIzvrsitel", "txtImeIzvrsitel"}}) {
    const ResultOf<std::optional<QString>> name = personName(bazaFirma(), txt(code));
    put(nameBox, name.isOk() && name.value ? *name.value : QString());
  }
  return true;
}

void FrmRabNalozi::readOrderAgain() {
  const QString broj = txt("txtBrojDok");
  if (!reportResult(order_.load(bazaFirma(), workOrderKey(broj)))) return;
  if (!order_.isStored()) order_.startNew(workOrderKey(broj));
  if (showHead()) {
    focus::moveFocusLater(box("txtArtikal"));
  } else {
    // Gone: the number opens as a new order.
    mode_ = Mode::Adding;
    headOpen_ = true;
    entering_ = false;
    orderShown_ = false;
    clearLine();
    focus::moveFocusLater(box("txtBrojDok"));
  }
  showNeeds();
  applyState();
}

// ---- lines ----------------------------------------------------------------------------

void FrmRabNalozi::enterArticle() {
  box("txtArtikal")->selectAll();
  saveOn_ = false;
  if (txt("txtIzvrsitel").isEmpty()) put("txtIzvrsitel", QString::number(kNoExecutor));
  std::uint8_t& caller = firma().caller(Caller::Proizvodstvo);
  if (caller == kBackFromDisplay) {
    caller = 0;
    focus::moveFocusLater(box("txtNormativ"));
    applyState();
    return;
  }
  if (executorLeft_) {
    executorLeft_ = false;
    put("txtImeIzvrsitel", QString());
    lookUpPerson("txtIzvrsitel", "txtImeIzvrsitel", 93);
  }
  if (mode_ == Mode::Adding) {
    startLine(order_);
  }
  applyState();
}

void FrmRabNalozi::enterQuantity() {
  if (txt("txtArtikal").isEmpty()) put("txtArtikal", "0");
  lookUpArticle("txtArtikal", "txtImeArtikal", kPickArticle);
  box("txtKolicina")->selectAll();
}

bool FrmRabNalozi::leavePocetok() {
  if (txt("txtNormativ").isEmpty()) put("txtNormativ", "0");
  if (!value::readDate(txt("txtPocetok")).isValid()) {
    msgBox(kPrefixDatum + txt("txtPocetok"), MsgIcon::Question);
    focus::keepFocus(box("txtPocetok"));
    return false;
  }
  saveOn_ = true;
  applyState();
  if (buttons_["cmdZapisi"]->isEnabled()) focus::moveFocusLater(buttons_["cmdZapisi"]);
  return true;
}

void FrmRabNalozi::saveLine() {
  if (posted_) return;
  const WorkOrderBoxes b = boxesNow();
  std::vector<BoxRefusal> refusals = workOrderLineRefusals(b);
  // The description from the catalogue when the look-up was passed by; a
  // product that names no article is refused.
  if (txt("txtImeArtikal").isEmpty() && !b.artikal.isEmpty() && !lookUpArticle("txtArtikal", "txtImeArtikal", 0))
    refusals.insert(refusals.begin(), {"vnesete sifra na ARTIKAL", "POGRESNA SIFRA NA ARTIKAL", "txtArtikal"});
  if (!showRefusals(refusals)) return;
  if (mode_ != Mode::Adding) return;  // a picked line is saved with "promeni"
  firma().caller(Caller::Proizvodstvo) = 0;
  order_.addLine(workOrderLine(order_, boxesNow()));
  if (const Result r = write(order_); !r) {
    // Another station deleted the order or changed its head: it as it now
    // stands.  Else the failure was said; the line typed stays, for the
    // same save again.
    if (r.refusedBecause(doc::DocRefusal::DocumentChanged)) readOrderAgain();
    return;
  }
  if (order_.head("rabBrojNalog").toString() != b.broj) {
    // Another station took the number meanwhile: the order went under the next.
    put("txtBrojDok", order_.head("rabBrojNalog").toString());
    msgBox("Rabotniot nalog e zapisan pod brojot " + txt("txtBrojDok"), MsgIcon::Information);
  }
  put("txtStavka", QString::number(order_.proposedLineNumber()));
  showNeeds();
  focus::moveFocusLater(box("txtArtikal"));
}

void FrmRabNalozi::pickLine(int line) {
  if (posted_ || !pickIn(order_, line)) return;
  const doc::Line& l = order_.line(line);
  put("txtDatum", value::date(value::dateFromDb(l.value("rabDatum"))));
  put("txtIzdavac", l.value("rabIzdavac").toString());
  put("txtIzvrsitel", l.value("rabIzvrsitel").toString());
  put("txtArtikal", l.value("rabArtikal").toString());
  put("txtEdm", l.value("rabEdm").toString());
  put("txtKolicina", value::exact(l.value("rabKolicina").toDouble(), 0));
  put("txtNormativ", l.value("rabNormativ").toString());
  put("txtPocetok", value::date(value::dateFromDb(l.value("rabPocetok"))));
  showNeeds();
  lookUpArticle("txtArtikal", "txtImeArtikal", 0);
  applyState();
  focus::moveFocusLater(box("txtArtikal"));
}

void FrmRabNalozi::changeLine() {
  if (mode_ != Mode::Changing || posted_) return;
  const int i = order_.findLine(picked_);
  if (i < 0) return;
  if (!showRefusals(workOrderLineRefusals(boxesNow()))) return;
  doc::Line l = workOrderLine(order_, boxesNow());
  l.set("rabStavka", picked_);
  order_.setLine(i, l);
  // A failed write was said; the picked line stays as typed, for "promeni" again.
  if (!write(order_)) return;
  changeOn_ = false;
  showNeeds();
  mode_ = Mode::Adding;
  applyState();
  focus::moveFocusLater(box("txtArtikal"));
}

void FrmRabNalozi::deleteLine() {
  if (mode_ != Mode::Changing || posted_) return;
  if (deletePicked(order_)) {
    put("txtStavka", QString::number(order_.proposedLineNumber()));
    clearLine();
    focus::moveFocusLater(grid_);
  }
  if (linesLeft(order_, "Izbrisani se site stavki vo toj dokument", "CELOSNO IZBRISAN DOKUMENT !!!")) {
    focus::moveFocusLater(box("txtArtikal"));
  } else {
    entering_ = false;
    focus::moveFocusLater(box("txtBrojDok"));
  }
  applyState();
}

void FrmRabNalozi::startOver() {
  LinesWindow::startOver();
  order_.clear();
  clearForm();
  applyState();
  focus::moveFocusLater(box("txtBrojDok"));
}

void FrmRabNalozi::showBill() {
  std::uint8_t& caller = firma().caller(Caller::Proizvodstvo);
  caller = kAskDisplay;
  if (txt("txtNormativ").isEmpty()) put("txtNormativ", "1");
  cards::CardRequest r{cards::Road::NormRabNalozi};
  r.artikal = txt("txtArtikal");
  r.artikalOpis = txt("txtImeArtikal");
  r.varijanta = txt("txtNormativ");
  r.opener = this;
  cards::postRequest(FrmNormPrikaz::kName, r);
  showWindow(FrmNormPrikaz::kName);
  caller = kBackFromDisplay;
}

void FrmRabNalozi::showNeeds() {
  const ResultOf<Needs> n = readNeeds(bazaFirma(), txt("txtBrojDok"));
  if (!reportResult(n)) return;
  lastNeeds_ = n.value;
  needs_->show(lastNeeds_, NeedsLayout::Window);
}

}  // namespace dx::production

namespace dx::production {

void FrmRabNalozi::checkPosted() {
  const ResultOf<bool> p = isWorkOrderPosted(bazaFirma(), txt("txtBrojDok"));
  if (!reportResult(p) || !p.value) return;
  posted_ = true;
  kontirajOff_ = true;
  applyState();
  msgBox(materials::postedMessage(), MsgIcon::Information);
}

std::vector<NeedRow> FrmRabNalozi::needRows() const {
  std::vector<NeedRow> rows;
  for (const NeedsRow& r : needs_->rows()) {
    NeedRow n;
    n.blank = r.blank;
    n.sifra = r.blank ? QString(" ") : r.code;
    n.opis = r.text(2);
    n.edm = r.text(3);
    n.need = r.quantity.toDouble();
    n.needShown = r.text(4);
    rows.push_back(n);
  }
  return rows;
}

void FrmRabNalozi::requisition() {
  if (!askYesNo(kMsgTrebuvajAsk)) return;
  const ResultOf<TrebuvajOutcome> r = trebuvaj(bazaFirma(), firma().DozvoliKorisnik, txt("txtBrojDok"),
                                               value::readDate(txt("txtDatum")), needRows(), doc::asReadOf(order_));
  if (r.refusedBecause(doc::DocRefusal::DocumentChanged)) {
    // Another station deleted the order or changed its head: it as it now stands.
    reportResult(r);
    readOrderAgain();
    return;
  }
  for (size_t i = 0; i < r.value.costs.size(); ++i) needs_->setCost(static_cast<int>(i), r.value.costs[i]);
  if (r.refusedBecause(TrebuvajRefusal::Shortage)) {
    for (const Shortage& s : r.value.shortages) msgBox(s.text, MsgIcon::Information, s.title);
    return;
  }
  if (reportResult(r)) msgBox(kMsgTrebuvajDone, MsgIcon::Information);
}

void FrmRabNalozi::printOrder() {
  std::vector<QStringList> rows;
  for (const NeedsRow& r : needs_->rows()) rows.push_back({r.text(1), r.text(2), r.text(3), r.text(4)});
  if (!report::polniIzlez(rows, workOrderIzlezColumns())) return;
  WorkOrderPrint p;
  p.broj = txt("txtBrojDok");
  p.datum = value::readDate(txt("txtDatum"));
  p.izdavac = value::leadingWhole(txt("txtIzdavac"));
  p.imeIzdavac = txt("txtImeIzdavac");
  p.izvrsitel = value::leadingWhole(txt("txtIzvrsitel"));
  p.imeIzvrsitel = txt("txtImeIzvrsitel");
  report::showReport(workOrderLaunch(p), this);
}

}  // namespace dx::production
