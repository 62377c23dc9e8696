#include "cashdesk/ui/frmkasa.h"

#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "cashdesk/core/cash_rights.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/ui/box_width.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "finance/ui/journal_ui.h"

namespace dx::cashdesk {

using finance::box;
using finance::button;
using finance::label;

FrmKasa::FrmKasa(CashSide side, QWidget* parent) : QWidget(parent), form_(bazaFirma(), cashSide(side)) {
  const CashSideDef& def = form_.def();
  setObjectName(def.window);
  setWindowTitle(def.caption);
  auto* main = new QHBoxLayout(this);
  auto* grid = new QGridLayout;
  main->addLayout(grid, 1);

  auto add = [this](QWidget* w) {
    boxes_.insert(w->objectName(), w);
    return w;
  };
  QLineEdit* txtVidBlag = static_cast<QLineEdit*>(add(box(this, "txtVidBlag", 1)));
  QLineEdit* txtVidDokBlag = static_cast<QLineEdit*>(add(box(this, "txtVidDokBlag", 3)));
  QLineEdit* txtBroj = static_cast<QLineEdit*>(add(box(this, "txtBrojKasaPrimi", 20)));
  QLineEdit* txtUplatil = static_cast<QLineEdit*>(add(box(this, "txtUplatil", 5)));
  QLineEdit* txtOpis = static_cast<QLineEdit*>(add(finance::textBox(this, "txtOpis", 50)));
  QLineEdit* txtDelEdinica = static_cast<QLineEdit*>(add(box(this, "txtDelEdinica", 5)));
  QLineEdit* txtDatum = static_cast<QLineEdit*>(add(box(this, "txtDatum", 10)));
  QLineEdit* txtOsnov = static_cast<QLineEdit*>(add(finance::textBox(this, "txtOsnov", 50)));
  QLineEdit* txtDnevnik = static_cast<QLineEdit*>(add(box(this, "txtDnevnik", 3)));
  QLineEdit* txtDenari = static_cast<QLineEdit*>(add(box(this, "txtDenari", 20, {}, Qt::AlignRight)));
  QLineEdit* txtCekovi = static_cast<QLineEdit*>(add(box(this, "txtCekovi", 20, {}, Qt::AlignRight)));
  QLineEdit* txtVkupno = static_cast<QLineEdit*>(add(finance::display(this, "txtVkupnoDenari")));
  txtVkupno->setAlignment(Qt::AlignRight);
  holdsText(txtVidBlag, 2);
  holdsText(txtVidDokBlag, 4);
  holdsText(txtBroj, 12);
  holdsText(txtUplatil, 6);
  holdsText(txtDelEdinica, 6);
  holdsValues(txtDatum, schema::ColType::Date);
  holdsText(txtDnevnik, 3);
  holdsText(txtOpis, 30);
  holdsText(txtOsnov, 40);
  for (QLineEdit* a : {txtDenari, txtCekovi, txtVkupno}) holdsValues(a, schema::ColType::Money, value::Format::Amount);
  for (const char* n : {"lblImeBlagajna", "lblImeDokBlag", "lblDelEdin", "lblKonto"}) add(label(this, n, " "));

  QPushButton* cmdVidBlag1 = button(this, "cmdVidBlag1", "...");
  QPushButton* cmdVidDok1 = button(this, "cmdVidDok1", "...");
  QPushButton* cmdDobkup1 = button(this, "cmdDobkup1", "...");
  QPushButton* cmdDelEdin = button(this, "cmdDelEdin", "...");
  cmdPisi_ = button(this, "cmdPisi", "Zapi{i");
  cmdIzlez_ = button(this, "cmdIzlez", "Otka`i se");

  int row = 0;
  auto b = [this](const char* n) { return boxes_.value(n); };
  grid->addWidget(label(this, "lblVidBlag", "vid blagajna :"), row, 0);
  grid->addWidget(txtVidBlag, row, 1);
  grid->addWidget(cmdVidBlag1, row, 2);
  grid->addWidget(b("lblImeBlagajna"), row, 3, 1, 2);
  grid->addWidget(label(this, "lblKontira", "}e se kontira na"), row++, 5, 1, 2);
  grid->addWidget(label(this, "lblVidDok", def.kindLabel), row, 0);
  grid->addWidget(txtVidDokBlag, row, 1);
  grid->addWidget(cmdVidDok1, row, 2);
  grid->addWidget(b("lblImeDokBlag"), row, 3, 1, 2);
  grid->addWidget(label(this, "lblFinKonto", "finans.konto:"), row, 5);
  grid->addWidget(b("lblKonto"), row++, 6);
  grid->addWidget(label(this, "lblBroj", def.numberLabel), row, 0);
  grid->addWidget(txtBroj, row++, 1, 1, 3);
  grid->addWidget(label(this, "lblUplatil", def.partnerLabel), row, 0);
  grid->addWidget(txtUplatil, row, 1);
  grid->addWidget(cmdDobkup1, row, 2);
  grid->addWidget(txtOpis, row, 3, 1, 2);
  grid->addWidget(label(this, "lblDenari", "vo denari:"), row, 5);
  grid->addWidget(txtDenari, row++, 6);
  grid->addWidget(label(this, "lblDelEd", "del.edinica:"), row, 0);
  grid->addWidget(txtDelEdinica, row, 1);
  grid->addWidget(cmdDelEdin, row, 2);
  grid->addWidget(b("lblDelEdin"), row, 3, 1, 2);
  grid->addWidget(label(this, "lblCekovi", "vo ~ekovi:"), row, 5);
  grid->addWidget(txtCekovi, row++, 6);
  grid->addWidget(label(this, "lblDatum", "na den:"), row, 0);
  grid->addWidget(txtDatum, row, 1, 1, 3);
  grid->addWidget(label(this, "lblVkupno", "vkupno:"), row, 5);
  grid->addWidget(txtVkupno, row++, 6);
  grid->addWidget(label(this, "lblOsnov", "po osnov na:"), row, 0);
  grid->addWidget(txtOsnov, row++, 1, 1, 4);
  grid->addWidget(label(this, "lblDnevnik", "blagajni~ki dnevnik broj:"), row, 0);
  grid->addWidget(txtDnevnik, row, 1);
  auto* frame = new QGroupBox(this);
  frame->setObjectName("Frame1");
  frame->setTitle(finance::cyrText(def.vatFrame));
  auto* fl = new QVBoxLayout(frame);
  for (const VatOption& o : def.vatOptions) {
    QRadioButton* r = cyr::option(frame, o.name, o.caption);
    r->setChecked(o.rate == def.vatDefault);
    const int rate = o.rate;
    connect(r, &QRadioButton::toggled, this, [this, rate](bool on) {
      if (on) form_.setVat(rate);
    });
    fl->addWidget(r);
    vat_.push_back(r);
  }
  grid->addWidget(frame, row - 1, 5, 3, 2);
  grid->setColumnStretch(4, 1);
  auto* right = new QVBoxLayout;
  right->addStretch(1);
  right->addWidget(cmdPisi_);
  right->addWidget(cmdIzlez_);
  main->addLayout(right);

  // Enter walks the boxes; the keys each box lets through.
  for (const CashBox& c : cashBoxes()) {
    auto* e = static_cast<QLineEdit*>(b(c.name));
    QWidget* next = QString(c.next).startsWith("cmd") ? static_cast<QWidget*>(cmdPisi_) : b(c.next);
    KeyRule k = KeyRule::enterOnly(next);
    if (c.keys == CashBox::Digits || c.keys == CashBox::DigitsDash) {
      k.filter = true;
      k.allowed = c.keys == CashBox::Digits ? kSetDigitsFromZero : kSetGiroAccount;
    } else if (c.keys == CashBox::Amount) {
      k.filter = true;  // every key passes, a comma as a point
      k.conversion = DecimalConversion::CommaToPoint;
    }
    if (QString(c.name) == "txtCekovi") k.successor = nullptr;  // leaving it moves on to the save button
    setKeyRule(e, k);
    const QString name = c.name;
    focus::onEnter(e, [this, name] { run([this, name] { return form_.enter(name); }); });
    focus::onLeave(e, [this, name] { run([this, name] { return form_.leave(name); }); });
  }
  txtCekovi->installEventFilter(this);
  focus::onEnter(txtOpis, [this] { run([this] { return form_.enter("txtOpis"); }); });
  focus::onEnter(cmdPisi_, [this] { run([this] { return form_.enter("cmdPisi"); }); });
  connect(txtDnevnik, &QLineEdit::textEdited, this, [this] { form_.journalTyped(); });

  const std::uint8_t code = def.caller;
  connect(cmdVidBlag1, &QPushButton::clicked, this, [this, code] { requestPick(Caller::Opsto, code, "frmVidBlagajna1", this); });
  connect(cmdVidDok1, &QPushButton::clicked, this, [this, code] { requestPick(Caller::Opsto, code, "frmVidDokBlag1", this); });
  connect(cmdDobkup1, &QPushButton::clicked, this, [this, code] { requestPick(Caller::Opsto, code, "frmDelPar1", this); });
  connect(cmdDelEdin, &QPushButton::clicked, this, [this, code] { requestPick(Caller::Opsto, code, "frmPatnik1", this); });
  connect(cmdPisi_, &QPushButton::clicked, this, &FrmKasa::zapisi);
  connect(cmdIzlez_, &QPushButton::clicked, this, &QWidget::close);

  setAttribute(Qt::WA_DeleteOnClose);
  placeCentered(this, def.widthTw, def.heightTw);
  run([this] { return form_.open(firma().RabotenDatum); });
}

bool FrmKasa::eventFilter(QObject* watched, QEvent* e) {
  // Enter in the cheque box does what leaving it does, and is swallowed.
  if (watched == boxes_.value("txtCekovi") && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      run([this] { return form_.leave("txtCekovi"); });
      return true;
    }
  }
  return QWidget::eventFilter(watched, e);
}

void FrmKasa::closeEvent(QCloseEvent* e) {
  resetCallers({Caller::Opsto});
  QWidget::closeEvent(e);
}

void FrmKasa::pull() {
  for (auto it = boxes_.begin(); it != boxes_.end(); ++it) {
    if (auto* l = qobject_cast<QLineEdit*>(it.value())) form_.set(it.key(), finance::boxValue(l));
    else form_.set(it.key(), controlValue(it.value()).toString());
  }
}

void FrmKasa::push() {
  for (auto it = boxes_.begin(); it != boxes_.end(); ++it) {
    const QString t = form_.text(it.key());
    if (auto* l = qobject_cast<QLineEdit*>(it.value())) {
      if (finance::boxValue(l) != t) finance::setBoxValue(l, t);
    } else {
      setControlValue(it.value(), t);
    }
  }
  cmdPisi_->setEnabled(form_.saveEnabled());
  cyr::setCaption(cmdIzlez_, form_.entering() ? "Otka`i se" : "Izlezi");
}

void FrmKasa::apply(const Step& s) {
  for (const Shown& m : s.messages) msgBox(m.text, m.icon, m.title);
  if (s.failure) reportResult(*s.failure);
  if (!s.pickList.isEmpty()) requestPick(Caller::Opsto, form_.def().caller, s.pickList, this);
  if (!s.focus.isEmpty()) {
    QWidget* w = boxes_.value(s.focus);
    if (!w) w = findChild<QWidget*>(s.focus);
    if (w) focus::moveFocusLater(w);
  }
}

void FrmKasa::run(const std::function<Step()>& event) {
  pull();
  const Step s = event();
  push();
  apply(s);
}

void FrmKasa::zapisi() {
  pull();
  const Step s = form_.save(
      cashLevel(), [this] { return askYesNo(form_.def().printQuestion); },
      [this](const CashDocument& d) { printSlip(d); });
  push();
  apply(s);
}

void FrmKasa::printSlip(const CashDocument& d) {
  const CashSideDef& def = form_.def();
  report::Launch l = report::Launch::forSession(def.slipTemplate);
  const QString company = report::companyData();
  l.dataFiles = {company, report::parameterData(), company};
  l.sortFields[0].clear();
  l.naslov = slipParams(d.desk, d.kind, d.broj, form_.text("lblImeBlagajna"), form_.text("lblImeDokBlag"));
  l.formula = kSlipFormula;
  l.destination = report::kPrinter;
  // On the printer; in the preview on a workstation without one.
  report::showReport(l, this);
}

}  // namespace dx::cashdesk
