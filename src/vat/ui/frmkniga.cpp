#include "vat/ui/frmkniga.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/core/answer_table.h"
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
#include "common/ui/progress_dialog.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/widgets/datebox.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/ui/journal_ui.h"
#include "vat/core/invoice_book_fill.h"
#include "vat/core/vat_rights.h"
#include "vat/ui/kniga_kit.h"

namespace dx::vat {

using finance::box;
using finance::button;
using finance::label;

namespace {

inline constexpr const char* kAskKontiraj = "Dali ke kontirate vo DIZIVEVAZ ? ";
inline constexpr const char* kAskKontirajTitle = "Proverete da ne e dokumentot VEKE KONTIRAN !!!";
inline constexpr const char* kAskBrisi = "Dali sakate da ja izbrisete prikazanata stavka ?";
inline constexpr const char* kAskBrisiNalog = "Dali sakate da izbrisete i od Dizivevazto ? ";

const char* datePrefix(const QString& name) {
  if (name == "txtDatumNalog") return "Pogresen datum na NALOG: ";
  if (name == "txtArhDatum") return "Pogresen datum na Arhivaranje";
  if (name == "txtFraDatum") return "Pogresen datum na Faktura: ";
  return "Pogresen datum na Dospevanje: ";
}

}  // namespace

FrmKniga::FrmKniga(QWidget* parent) : QWidget(parent), form_(bazaFirma()) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  auto* main = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  main->addLayout(left, 1);

  // Every rule-bound box, made from the field table.
  for (const FieldRule& r : fieldRules()) {
    QLineEdit* b = nullptr;
    if (r.keys == Keys::Date) {
      auto* d = new DateBox(this);
      d->setObjectName(r.name);
      d->setPrefix(datePrefix(r.name));
      b = d;
    } else if (QLatin1String(r.name) == QLatin1String("txtZabeleska")) {
      // The note is typed for the display font.
      b = finance::textBox(this, r.name, r.maxLength);
    } else {
      b = box(this, r.name, r.maxLength > 0 ? r.maxLength : 32767);
    }
    if (r.keys == Keys::Date)
      holdsValues(b, schema::ColType::Date);
    else if (r.keys == Keys::Amount)
      holdsValues(b, schema::ColType::Money, value::Format::Amount);
    else
      holdsText(b, r.maxLength > 0 ? r.maxLength : 7);
    boxes_.insert(r.name, b);
  }
  for (const char* n : {"txtKontoDDV18", "txtKontoDDV5", "txtKontoOsn18", "txtKontoOsn5"})
  {
    QLineEdit* k = box(this, n, 6);
    holdsText(k, 6);
    boxes_.insert(n, k);
  }
  for (const char* n : {"lblPartner", "lblPatnik", "lblKonto1", "lblKonto2", "lblKonto3", "lblKonto4", "lblKonto5",
                        "lblVkProtiv", "lblVkOsn", "lblVkDDV", "lblVkDolzi", "lblVkPobaruva"})
    boxes_.insert(n, label(this, n, " "));
  auto b = [this](const char* n) { return boxes_.value(n); };
  static_cast<QLineEdit*>(b("txtKontoOsn18"))->setReadOnly(true);
  static_cast<QLineEdit*>(b("txtKontoOsn5"))->setReadOnly(true);

  // The side and the journal.
  sides_ = bookSides(this);
  optVlezni_ = sides_.vlezni;
  optIzlezni_ = sides_.izlezni;
  auto* top = new QGridLayout;
  top->addWidget(sides_.frame, 0, 0, 3, 1);
  top->addWidget(label(this, "Label1", "Nalog za kni`ewe:"), 0, 1);
  top->addWidget(b("txtVidNalog"), 0, 2);
  top->addWidget(b("txtNalog"), 0, 3);
  top->addWidget(b("txtDatumNalog"), 0, 4);
  top->addWidget(label(this, "Label2", "Stavka:"), 1, 1);
  top->addWidget(b("txtStavka"), 1, 2);
  top->addWidget(label(this, "Label3", "Arhivski broj:"), 1, 3);
  top->addWidget(b("txtArhBroj"), 1, 4);
  top->addWidget(label(this, "Label4", "Datum:"), 1, 5);
  top->addWidget(b("txtArhDatum"), 1, 6);
  top->addWidget(label(this, "Label5", "Faktura broj:"), 2, 1);
  top->addWidget(b("txtFraBroj"), 2, 2, 1, 2);
  top->addWidget(label(this, "Label6", "Datum:"), 2, 4);
  top->addWidget(b("txtFraDatum"), 2, 5);
  top->addWidget(label(this, "Label7", "Dospeva:"), 2, 6);
  top->addWidget(b("txtFraDospeva"), 2, 7);
  top->setColumnStretch(8, 1);
  left->addLayout(top);

  // Partner, unit, total and the counter accounts.
  auto* body = new QGridLayout;
  const BookBoxOf found = [b](const char* name, BookBox, int) { return b(name); };
  const BookPicks picks = bookBody(this, body, found, true);
  left->addLayout(body);

  // VAT: the right of deduction, the bases and the VAT amounts.
  const DeductionRights rights = deductionRights(this);
  optPravo_ = rights.pravo;
  optBez_ = rights.bez;
  auto* vat = new QGridLayout;
  vat->addWidget(rights.frame, 0, 0, 3, 1);
  vat->addWidget(label(this, "Label14", "Osnovica za DDV"), 0, 1);
  vat->addWidget(label(this, "Label15", "DDV iznos"), 0, 4);
  bookVatRows(this, vat, 1, found);
  vat->addWidget(label(this, "Label21", "Kontrolen zbir:"), 5, 1);
  vat->addWidget(label(this, "Label24", "Zabele{ka"), 6, 1);
  vat->addWidget(b("txtZabeleska"), 6, 2, 1, 4);
  vat->setColumnStretch(6, 1);
  left->addLayout(vat);

  // Filling from documents: the button (under the others) shows the frame
  // of the documents.
  QPushButton* cmdVcitaj = button(this, "cmdVcitaj", "v~itaj izlezni F-ri");
  // The documents of stock on the first row, those of services below.
  int materijalno = 0, uslugi = 0;
  frame3_ = fillFrame(this, FillSource::Uslugi, [&](QGridLayout* grid, QRadioButton* o, const FillSetting& f, int) {
    grid->addWidget(o, f.services ? 1 : 0, 1 + (f.services ? uslugi++ : materijalno++));
  });
  auto* docs = static_cast<QGridLayout*>(frame3_->layout());
  docs->addWidget(label(frame3_, "lblMaterijalno", "od Materijalno"), 0, 0);
  docs->addWidget(label(frame3_, "lblUslugi", "od Uslugi"), 1, 0);
  QPushButton* cmdIzlezni = button(frame3_, "cmdIzlezni", "V~itaj");
  docs->addWidget(cmdIzlezni, 0, 5, 2, 1);
  docs->setColumnStretch(4, 1);
  frame3_->hide();
  left->addWidget(frame3_);
  connect(cmdVcitaj, &QPushButton::clicked, this, &FrmKniga::pokaziVcituvanje);
  connect(cmdIzlezni, &QPushButton::clicked, this, &FrmKniga::vcitaj);

  // The buttons.
  auto* right = new QVBoxLayout;
  cmdBrisi_ = button(this, "cmdBrisi", "Izbri{i");
  cmdProveri_ = button(this, "cmdProveri", "Proveri");
  cmdPisi_ = button(this, "cmdPisi", "Zapi{i");
  cmdPregled_ = button(this, "cmdPregled", "Kniga");
  cmdIzlez_ = button(this, "cmdIzlez", "Izlezi");
  for (QPushButton* p : {cmdBrisi_, cmdProveri_, cmdPisi_, cmdPregled_, cmdIzlez_}) right->addWidget(p);
  right->addStretch(1);
  right->addWidget(cmdVcitaj);
  main->addLayout(right);

  // Keys and Enter moves.
  for (const FieldRule& r : fieldRules()) {
    QWidget* w = b(r.name);
    // The journal number places the focus itself (the journal's date, or
    // the archive number when the journal exists).
    QWidget* next = r.next && *r.next ? (QString(r.next).startsWith("cmd") ? findChild<QWidget*>(r.next) : b(r.next))
                                      : nullptr;
    if (auto* d = qobject_cast<DateBox*>(w)) {
      d->setSuccessor(next);
      continue;
    }
    KeyRule k = KeyRule::enterOnly(next);
    if (r.keys == Keys::Digits) {
      k.filter = true;
      k.allowed = kSetDigitsFromZero;
    } else if (r.keys == Keys::Amount) {
      k.filter = true;
      k.allowed = kSetInvoiceBookAmount;
      k.conversion = DecimalConversion::CommaToPoint;
    }
    setKeyRule(static_cast<QLineEdit*>(w), k);
  }
  connect(static_cast<QLineEdit*>(b("txtNalog")), &QLineEdit::returnPressed, this,
          [this] { run([this] { return form_.leave("txtNalog"); }); });
  auto bindBez = [this, b] {
    const bool bez = optBez_->isChecked();
    form_.setBez(bez);
    for (const char* f : {"txtOsnov18", "txtOsnov5"}) {
      const FieldRule* r = fieldRule(f);
      KeyRule k = *keyRule(static_cast<QLineEdit*>(b(f)));
      k.successor = b(bez ? r->nextBez : r->next);
      setKeyRule(static_cast<QLineEdit*>(b(f)), k);
    }
  };
  connect(optBez_, &QRadioButton::toggled, this, bindBez);

  // The field rules on entering and leaving.
  for (const FieldRule& r : fieldRules()) {
    const QString name = r.name;
    QWidget* w = b(r.name);
    focus::onEnter(w, [this, name] { run([this, name] { return form_.enter(name); }); });
    if (name == "txtStavka") {
      focus::onLeave(w, [this] {
        run([this] { return form_.fetch(); });
        watchShown();
      });
    } else {
      focus::onLeave(w, [this, name] { run([this, name] { return form_.leave(name); }); });
    }
  }

  // Another station's change or delete of the stored entry shown is read
  // again before the user acts on it, and said under the window's controls.
  entry_ = new ShownEntry(this, left, [this] { return boxTexts(); }, [this] { showAgain(); });
  for (QPushButton* p : findChildren<QPushButton*>())
    connect(p, &QPushButton::clicked, entry_->notice(), &doc::ChangeNotice::hideStatus);

  connect(optVlezni_, &QRadioButton::toggled, this, [this](bool on) {
    if (!on) return;
    run([this] { return form_.chooseSide(Side::Vlezni); });
    entry_->showsNone();
  });
  connect(optIzlezni_, &QRadioButton::toggled, this, [this](bool on) {
    if (!on) return;
    run([this] { return form_.chooseSide(Side::Izlezni); });
    entry_->showsNone();
  });
  connect(cmdProveri_, &QPushButton::clicked, this, [this] { run([this] { return form_.proveri(); }); });
  connect(cmdPisi_, &QPushButton::clicked, this, &FrmKniga::zapisi);
  connect(cmdBrisi_, &QPushButton::clicked, this, &FrmKniga::izbrisi);
  connect(cmdIzlez_, &QPushButton::clicked, this, &QWidget::close);
  connect(cmdPregled_, &QPushButton::clicked, this, &FrmKniga::pecati);
  connectBookPicks(this, picks, 10);

  // Any key on the check button goes on to the save button, without the check.
  cmdProveri_->installEventFilter(this);
  setAttribute(Qt::WA_DeleteOnClose);
  optVlezni_->setChecked(true);  // the window opens on the incoming book
}

bool FrmKniga::eventFilter(QObject* watched, QEvent* e) {
  if (watched == cmdProveri_ && e->type() == QEvent::KeyPress) {
    cmdPisi_->setEnabled(true);
    focus::moveFocusLater(cmdPisi_);
    return true;
  }
  return QWidget::eventFilter(watched, e);
}

void FrmKniga::closeEvent(QCloseEvent* e) {
  resetCallers({Caller::Nalog, Caller::Opsto, Caller::Kartica});
  QWidget::closeEvent(e);
}

QStringList FrmKniga::boxTexts() const {
  QStringList out;
  for (auto it = boxes_.begin(); it != boxes_.end(); ++it)
    if (auto* e = qobject_cast<QLineEdit*>(it.value())) out << it.key() + "=" + e->text();
  out.sort();
  return out;
}

void FrmKniga::watchShown() {
  if (form_.mode() == EntryMode::Stored)
    entry_->shows(form_.side(), form_.entry().stavka);
  else
    entry_->showsNone();
}

void FrmKniga::showAgain() {
  pull();
  if (entry_->gone()) {
    // Deleted: the number opens a new entry.
    form_.clearForm();
    form_.fetch();
  } else {
    const Step s = form_.fetch();
    reportResult(s.failure);
  }
  push();
  if (form_.mode() != EntryMode::Stored) entry_->showsNone();
}

void FrmKniga::pull() {
  for (auto it = boxes_.begin(); it != boxes_.end(); ++it) {
    if (auto* e = qobject_cast<QLineEdit*>(it.value()))
      form_.set(it.key(), finance::boxValue(e));
    else if (auto* l = qobject_cast<QLabel*>(it.value()))
      form_.set(it.key(), cyr::labelText(l));
  }
}

void FrmKniga::push() {
  for (auto it = boxes_.begin(); it != boxes_.end(); ++it) {
    const QString t = form_.text(it.key());
    if (auto* e = qobject_cast<QLineEdit*>(it.value())) {
      if (finance::boxValue(e) != t) finance::setBoxValue(e, t);
    } else if (auto* l = qobject_cast<QLabel*>(it.value())) {
      // Names in the display font.
      cyr::setCaption(l, t);
    }
  }
  cmdPisi_->setEnabled(form_.pisiEnabled());
  cmdBrisi_->setEnabled(form_.brisiEnabled());
  boxes_.value("txtDatumNalog")->setEnabled(form_.datumNalogEnabled());
  // The archive, invoice and due dates of a shown entry stay when entered.
  for (const char* d : {"txtArhDatum", "txtFraDatum", "txtFraDospeva"})
    static_cast<DateBox*>(boxes_.value(d))->setClearOnEntry(form_.najdeno() == 0);
}

void FrmKniga::apply(const Step& s) {
  reportResult(s.failure);
  for (const QString& m : s.messages) msgBox(m);
  if (s.pickAccount) requestPick(Caller::Opsto, static_cast<std::uint8_t>(s.opsto), "frmKplan1", this);
  if (s.pickPartner) requestPick(Caller::Nalog, 10, "frmDelPar1", this);
  if (!s.focus.isEmpty()) {
    QWidget* w = boxes_.value(s.focus);
    if (!w) w = findChild<QWidget*>(s.focus);
    if (w) focus::moveFocusLater(w);
  }
}

void FrmKniga::run(const std::function<Step()>& event) {
  pull();
  Step s = event();
  push();
  apply(s);
}

std::optional<Currency> FrmKniga::askCurrency() {
  std::optional<QString> kod = inputBox("Molam vnesete DEVIZA: ", {}, "EUR");
  if (!kod) return std::nullopt;
  std::optional<QString> iznos = inputBox("Molam vnesete DEVIZEN IZNOS: ", {}, "0");
  if (!iznos) return std::nullopt;
  std::optional<Money> m = Money::parse(*iznos);
  if (!m) {
    msgBox(kMsgLosaDeviza);
    return std::nullopt;
  }
  return Currency{*kod, *m};
}

void FrmKniga::zapisi() {
  pull();
  const bool stored = form_.mode() == EntryMode::Stored;
  // A save the write would refuse (another station changed the entry since
  // it was read) is refused before the question, and the entry read again.
  if (stored && !entry_->standsAsRead()) return;
  const bool post = !stored || askYesNo(kAskKontiraj, kAskKontirajTitle);
  Currency currency;
  if (post && asksCurrency(form_.entry())) {
    std::optional<Currency> c = askCurrency();
    if (!c) return;  // nothing saved, the boxes kept
    currency = *c;
  }
  // Through the frame: a save over another station's newer change of the
  // entry shown is refused, nothing written, and the entry read again.
  Step s;
  if (!writeShown([&] { return s = form_.save(finance::Access::session(kNaloziField), post, currency); })) return;
  push();
  if (form_.mode() == EntryMode::New) entry_->showsNone();
  apply(s);
}

bool FrmKniga::writeShown(const std::function<Step()>& step) {
  bool ran = false;
  const bool wrote = entry_->notice()->write([&]() -> Result {
    ran = true;
    Step s = step();
    // A failure of the database is the frame's to say, once; a refusal of
    // the book's own (its messages) rolls nothing written back either way.
    return s.failure;
  });
  if (wrote) return true;
  // The step's own failure was said by the frame: the boxes keep what was
  // typed.  Refused before it ran (the frame's test, its transaction), the
  // entry was read again and shown, or kept as shown.
  if (ran) push();
  return false;
}

void FrmKniga::pecati() {
  showBookReport(kTemplate, optIzlezni_->isChecked(), this);
}

void FrmKniga::izbrisi() {
  pull();
  if (form_.mode() == EntryMode::Stored && !entry_->standsAsRead()) return;
  if (!askYesNo(kAskBrisi)) {
    focus::moveFocusLater(boxes_.value("txtArhBroj"));
    return;
  }
  const bool lines = askYesNo(kAskBrisiNalog);
  Step s;
  if (!writeShown([&] { return s = form_.remove(finance::Access::session(kNaloziField), lines); })) return;
  push();
  if (form_.mode() == EntryMode::New) entry_->showsNone();
  apply(s);
}

void FrmKniga::pokaziVcituvanje() {
  if (frame3_->isVisible()) return;
  frame3_->show();
  adjustSize();
  keepOnScreen(this);
}

void FrmKniga::vcitaj() {
  const std::optional<Filled> r =
      fillFromFrame(this, frame3_, FillSource::Uslugi, FillFor::InvoiceBook, FillPointer::Busy, sides_);
  if (!r) return;
  // The entry number shows the last one given.
  pull();
  form_.set("txtStavka", QString::number(r->last));
  push();
  msgBox(fillMessage(*r));
}

}  // namespace dx::vat
