#include "vat/ui/frmknigaqelvan.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

#include "access/core/locks.h"
#include "common/core/answer_table.h"
#include "common/core/clock.h"
#include "common/core/cyrillic.h"
#include "common/core/company_profile.h"
#include "common/core/file_out.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/paths.h"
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
#include "common/ui/windows.h"
#include "finance/ui/journal_ui.h"
#include "vat/core/invoice_book_fill.h"
#include "vat/core/vat_rights.h"
#include "vat/ui/kniga_kit.h"

namespace dx::vat {

using finance::button;
using finance::label;

namespace {

bool gInvoiceTaken = false;  // kept for the whole run of the program

constexpr const char* kMsgNePostoiStavka = "Taa STAVKA ne postoi vo Knigata !!!";
// %1 the invoice's file-name stem, %2 the folder under the data root where
// the scan was looked for.
constexpr const char* kMsgNemaFaktura = "Fakturata so ime: %1_1.jpg   ne postoi na   %2";

const char* const kAmountBoxes[] = {"txtIznosVk", "txtIznos1", "txtIznos2", "txtIznos3", "txtIznos4", "txtIznos5",
                                    "txtOsnov18", "txtOsnov5",  "txtOsnov0", "txtDDV18",  "txtDDV5"};

QString kqDateText(const QDate& d) { return value::date(d); }

}  // namespace

bool FrmKnigaQelvan::invoiceTaken() { return gInvoiceTaken; }
void FrmKnigaQelvan::setInvoiceTakenForTests(bool on) { gInvoiceTaken = on; }

QString FrmKnigaQelvan::scanName(const QString& fraBroj) {
  QString s = fraBroj.left(20).leftJustified(20, ' ');
  s.replace('/', '_').replace('-', '_');
  QString kept;
  for (QChar c : s)
    if (c.isLetterOrNumber() || c == '_' || c == ' ') kept += c;
  return kept.trimmed();
}

FrmKnigaQelvan::FrmKnigaQelvan(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  auto* main = new QHBoxLayout(this);

  // ---- the workbook panel -------------------------------------------------------------------
  QGroupBox* importBox = cyr::frame(this, "FrameEksel", "prevzemi od Eksel");
  auto* imp = new QVBoxLayout(importBox);
  auto* folderRow = new QHBoxLayout;
  folder_ = finance::box(importBox, "Dir1", 260, QDir(jFolder()).filePath("Prenos"));
  holdsText(folder_, 14);
  QPushButton* cmdDir = button(importBox, "cmdDir1", "...");
  folderRow->addWidget(folder_, 1);
  folderRow->addWidget(cmdDir);
  imp->addLayout(folderRow);
  files_ = new QListWidget(importBox);
  files_->setObjectName("filDatoteki");
  files_->setMaximumHeight(110);
  imp->addWidget(files_);
  QLineEdit* firma = finance::box(importBox, "txtFirma", 260);
  firma->setReadOnly(true);
  holdsText(firma, 14);
  boxes_.insert("txtFirma", firma);
  imp->addWidget(firma);
  auto* sheetRow = new QHBoxLayout;
  sheets_ = new QComboBox(importBox);
  sheets_->setObjectName("cmbSheets");
  sheets_->setMinimumContentsLength(12);
  cmdPrevzemi_ = button(importBox, "cmdPrevzemi", " prevzemi");
  cmdPrevzemi_->setEnabled(false);
  sheetRow->addWidget(sheets_, 1);
  sheetRow->addWidget(cmdPrevzemi_);
  imp->addLayout(sheetRow);
  grid_ = new QTableWidget(0, 9, importBox);
  grid_->setObjectName("Grid1");
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->verticalHeader()->setDefaultSectionSize(20);
  // Names in the display font; every column as wide as its title and its
  // widest cell, the grid scrolling across to the last.
  grid_->setItemDelegate(new CyrItemDelegate(grid_));
  grid_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  grid_->setMinimumWidth(380);
  showGridTitles(client::layoutOf(dx::firma().ProfilFirma));
  imp->addWidget(grid_, 1);
  auto* stepRow = new QHBoxLayout;
  lblFri_ = label(importBox, "lblFri", " ");
  lblDoKade_ = label(importBox, "lblDoKade", " ");
  QLineEdit* org = finance::box(importBox, "txtOrgBroj", 20);
  org->setReadOnly(true);
  holdsText(org, 20);
  boxes_.insert("txtOrgBroj", org);
  cmdNaredna_ = button(importBox, "cmdNarednaFaktura", "Sledna faktura");
  cmdNaredna_->setEnabled(false);
  stepRow->addWidget(lblFri_);
  stepRow->addWidget(lblDoKade_);
  stepRow->addWidget(org);
  stepRow->addStretch(1);
  stepRow->addWidget(cmdNaredna_);
  imp->addLayout(stepRow);

  // Filling from documents.
  // The options two to a row.
  fill_ = fillFrame(importBox, FillSource::Priem, [](QGridLayout* grid, QRadioButton* o, const FillSetting&, int i) {
    grid->addWidget(o, i / 2, i % 2);
  });
  QPushButton* cmdIzlezni = button(fill_, "cmdIzlezni", "V~itaj");
  static_cast<QGridLayout*>(fill_->layout())->addWidget(cmdIzlezni, 0, 2, 3, 1);
  imp->addWidget(fill_);
  // The panel as narrow as its grid lets it (the grid scrolls across): the
  // entry beside it keeps its room for the names.
  importBox->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  main->addWidget(importBox, 0);

  // ---- the entry --------------------------------------------------------------------------------
  auto* entry = new QVBoxLayout;
  main->addLayout(entry, 1);
  auto mk = [this](const char* name, int maxLength, int shown) {
    QLineEdit* e = finance::box(this, name, maxLength);
    holdsText(e, shown);
    boxes_.insert(name, e);
    return e;
  };
  auto mkDate = [this](const char* name, const char* prefix) {
    auto* d = new DateBox(this);
    d->setObjectName(name);
    d->setPrefix(prefix);
    holdsValues(d, schema::ColType::Date);
    boxes_.insert(name, d);
    return d;
  };
  auto mkAmount = [this](const char* name) {
    QLineEdit* e = finance::box(this, name, 20, "0", Qt::AlignRight);
    holdsValues(e, schema::ColType::Money, value::Format::Amount);
    KeyRule k;
    k.allowed = kSetInvoiceBookAmount;
    k.conversion = DecimalConversion::CommaToPoint;
    setKeyRule(e, k);
    boxes_.insert(name, e);
    return e;
  };
  auto mkLabel = [this](const char* name) {
    QLabel* l = label(this, name, " ");
    l->setMinimumWidth(90);
    // An account's name (50 letters) wraps within the window's room.
    if (QByteArray(name).startsWith("lblKonto")) l->setWordWrap(true);
    labels_.insert(name, l);
    return l;
  };

  sides_ = bookSides(this);
  optVlezni_ = sides_.vlezni;
  optIzlezni_ = sides_.izlezni;
  QGroupBox* frame1 = sides_.frame;
  QVBoxLayout* sides = sides_.column;
  chkDoma_ = cyr::checkBox(frame1, "chkDoma", "doma{ni");
  chkUvoz_ = cyr::checkBox(frame1, "chkUvoz", "devizni");
  sides->addWidget(chkDoma_);
  sides->addWidget(chkUvoz_);

  auto* head = new QGridLayout;
  head->addWidget(frame1, 0, 0, 4, 1);
  head->addWidget(label(this, "Label1", "Nalog za kni`ewe:"), 0, 1);
  head->addWidget(mk("txtVidNalog", 4, 5), 0, 2);
  head->addWidget(mk("txtNalog", 7, 7), 0, 3);
  head->addWidget(mkDate("txtDatumNalog", "Pogresen datum na NALOG: "), 0, 4);
  head->addWidget(label(this, "Label2", "Stavka:"), 1, 1);
  head->addWidget(mk("txtStavka", 7, 7), 1, 2);
  head->addWidget(label(this, "Label3", "Arhivski broj:"), 2, 1);
  head->addWidget(mk("txtArhBroj", 7, 7), 2, 2);
  head->addWidget(mkDate("txtArhDatum", "Pogresen datum na Arhivaranje: "), 2, 3);
  head->addWidget(label(this, "Label5", "Faktura broj:"), 3, 1);
  head->addWidget(mk("txtFraBroj", 20, 20), 3, 2, 1, 2);
  head->addWidget(mkDate("txtFraDatum", "Pogresen datum na Faktura: "), 3, 4);
  head->addWidget(label(this, "Label7", "Dospeva:"), 1, 3);
  head->addWidget(mkDate("txtFraDospeva", "Pogresen datum na Dospevanje: "), 1, 4);
  head->setColumnStretch(7, 1);
  entry->addLayout(head);

  const BookBoxOf made = [&](const char* name, BookBox kind, int maxLength) -> QWidget* {
    switch (kind) {
      case BookBox::Code: return mk(name, maxLength, maxLength);
      case BookBox::Amount: return mkAmount(name);
      case BookBox::Name: break;
    }
    return mkLabel(name);
  };
  auto* body = new QGridLayout;
  const BookPicks picks = bookBody(this, body, made, false);
  entry->addLayout(body);

  const DeductionRights rights = deductionRights(this);
  optPravo_ = rights.pravo;
  optBez_ = rights.bez;
  auto* vat = new QGridLayout;
  vat->addWidget(rights.frame, 0, 0, 3, 1);
  vat->addWidget(label(this, "Label21", "Kontrolen zbir:"), 3, 0, 2, 1);
  bookVatRows(this, vat, 0, made);
  vat->setColumnStretch(6, 1);
  entry->addLayout(vat);
  auto* note = new QHBoxLayout;
  note->addWidget(label(this, "Label24", "Zabele{ka"));
  // The note is typed for the display font.
  QLineEdit* zabeleska = finance::textBox(this, "txtZabeleska", 70);
  holdsText(zabeleska, 24);
  boxes_.insert("txtZabeleska", zabeleska);
  note->addWidget(zabeleska, 1);
  note->addWidget(label(this, "Label25", "Deviza / kurs"));
  note->addWidget(mk("txtDeviza", 3, 4));
  note->addWidget(mk("txtKurs", 14, 10));
  entry->addLayout(note);
  for (const char* n : {"txtKontoOsn18", "txtKontoOsn5", "txtDeviza", "txtKurs"}) b(n)->setReadOnly(true);
  set("txtKontoOsn18", "99018");
  set("txtKontoOsn5", "99005");
  set("txtDeviza", "MKD");
  set("txtKurs", "1");
  // The name of the scanned invoice the viewer reads; not shown.
  mk("txtFakturaTire", 20, 20)->hide();
  set("txtFakturaTire", " ");

  auto* buttons = new QHBoxLayout;
  cmdProveri_ = button(this, "cmdProveri", "Proveri");
  cmdPisi_ = button(this, "cmdPisi", "Zapi{i");
  cmdBrisi_ = button(this, "cmdBrisi", "Izbri{i");
  cmdPregled_ = button(this, "cmdPregled", "Kniga");
  cmdPDF_ = button(this, "cmdPDF", "prika`i ja fakturata");
  cmdIzlez_ = button(this, "cmdIzlez", "Izlezi");
  for (QPushButton* p : {cmdProveri_, cmdPisi_, cmdBrisi_, cmdPregled_}) buttons->addWidget(p);
  auto* buttons2 = new QHBoxLayout;
  buttons2->addStretch(1);
  buttons2->addWidget(cmdPDF_);
  buttons2->addWidget(cmdIzlez_);
  entry->addLayout(buttons);
  entry->addLayout(buttons2);
  entry->addStretch(1);
  cmdProveri_->setEnabled(false);
  cmdPisi_->setEnabled(false);
  cmdBrisi_->setEnabled(false);

  // ---- Enter order and key filters ----------------------------------------------------------
  const std::vector<std::pair<const char*, const char*>> order{
      {"txtVidNalog", "txtNalog"},     {"txtNalog", "txtDatumNalog"},   {"txtDatumNalog", "txtStavka"},
      {"txtStavka", "txtArhBroj"},     {"txtArhBroj", "txtArhDatum"},   {"txtArhDatum", "txtFraBroj"},
      {"txtFraBroj", "txtFraDatum"},   {"txtFraDatum", "txtFraDospeva"}, {"txtFraDospeva", "txtPartner"},
      {"txtPartner", "txtPatnik"},     {"txtPatnik", "txtKontoVk"},     {"txtKontoVk", "txtIznosVk"},
      {"txtIznosVk", "txtKonto1"},     {"txtKonto1", "txtIznos1"},      {"txtIznos1", "txtKonto2"},
      {"txtKonto2", "txtIznos2"},      {"txtIznos2", "txtKonto3"},      {"txtKonto3", "txtIznos3"},
      {"txtIznos3", "txtKonto4"},      {"txtKonto4", "txtIznos4"},      {"txtIznos4", "txtKonto5"},
      {"txtKonto5", "txtIznos5"},      {"txtIznos5", "txtOsnov18"},     {"txtOsnov18", "txtDDV18"},
      {"txtDDV18", "txtOsnov5"},       {"txtOsnov5", "txtDDV5"},        {"txtDDV5", "txtOsnov0"},
      {"txtOsnov0", "txtZabeleska"},   {"txtZabeleska", "cmdProveri"}};
  for (const auto& [from, to] : order) {
    QWidget* next = QString(to).startsWith("cmd") ? findChild<QWidget*>(to) : static_cast<QWidget*>(b(to));
    if (auto* d = qobject_cast<DateBox*>(b(from))) {
      d->setSuccessor(next);
      continue;
    }
    const KeyRule* old = keyRule(b(from));
    KeyRule k = old ? *old : KeyRule::enterOnly(next);
    k.successor = next;
    const QString f = from;
    if (f == "txtStavka" || f == "txtArhBroj" || f == "txtNalog" || f == "txtPartner" || f == "txtPatnik") {
      k.filter = true;
      k.allowed = kSetDigitsFromZero;
    } else if (f.startsWith("txtKonto")) {
      k.filter = true;
      k.allowed = kSetDigitsFromZero;
    }
    setKeyRule(b(from), k);
  }

  // ---- field handlers ---------------------------------------------------------------------------
  focus::onLeave(b("txtVidNalog"), [this] {
    const QString k = client::journalKind(t("txtVidNalog"));
    if (k.isEmpty()) {
      msgBox(client::kMsgVidoviNalozi);
      focus::moveFocusLater(optVlezni_);
      return;
    }
    set("txtVidNalog", k);
  });
  focus::onEnter(b("txtNalog"), [this] {
    b("txtDatumNalog")->setEnabled(true);
    static_cast<DateBox*>(b("txtDatumNalog"))->setDate(dx::today());
    proposeJournal();
  });
  focus::onLeave(b("txtNalog"), [this] { najdiDatum(); });
  focus::onLeave(b("txtStavka"), [this] { showEntry(); });
  focus::onEnter(b("txtArhBroj"), [this] { lockTest(); });
  focus::onEnter(b("txtKonto1"), [this] { kontoEntered(); });
  focus::onLeave(b("txtKontoVk"), [this] { checkAccount("txtKontoVk", 20); });
  for (int i = 1; i <= 5; ++i) {
    const QByteArray k = QString("txtKonto%1").arg(i).toLatin1();
    focus::onLeave(b(k.constData()), [this, k, i] {
      if (!t(k.constData()).isEmpty()) checkAccount(k.constData(), 20 + i);
    });
  }
  focus::onEnter(b("txtDDV18"), [this] { ddvEntered("txtOsnov18", "txtDDV18", 18); });
  focus::onEnter(b("txtDDV5"), [this] { ddvEntered("txtOsnov5", "txtDDV5", 5); });
  for (const char* a : kAmountBoxes) {
    const QString name = a;
    focus::onLeave(b(a), [this, name] {
      const QByteArray n = name.toLatin1();
      std::optional<Money> m = Money::parse(t(n.constData()).remove(','));
      if (t(n.constData()).isEmpty()) m = Money();
      if (!m) {
        msgBox(kMsgMolamIznos);
        focus::keepFocus(b(n.constData()));
        return;
      }
      setAmount(n.constData(), *m);
      if (name.startsWith("txtIznos") && name != "txtIznosVk" && m->isZero()) {
        const QString konto = t(("txtKonto" + name.mid(8)).toLatin1().constData());
        if (konto.size() > 1) {
          msgBox(kMsgMolamIznos);
          focus::keepFocus(b(n.constData()));
        }
      }
    });
  }

  connect(optVlezni_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) chooseSide(Side::Vlezni);
  });
  connect(optIzlezni_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) chooseSide(Side::Izlezni);
  });
  // The boxes' handlers run also when the program ticks them.
  connect(chkDoma_, &QCheckBox::toggled, this, [this] { kindFromBox(true); });
  connect(chkUvoz_, &QCheckBox::toggled, this, [this] { kindFromBox(false); });
  connect(cmdProveri_, &QPushButton::clicked, this, &FrmKnigaQelvan::proveri);
  connect(cmdPisi_, &QPushButton::clicked, this, &FrmKnigaQelvan::zapisi);
  connect(cmdBrisi_, &QPushButton::clicked, this, &FrmKnigaQelvan::izbrisi);
  connect(cmdPregled_, &QPushButton::clicked, this, &FrmKnigaQelvan::pecati);
  connect(cmdPDF_, &QPushButton::clicked, this, &FrmKnigaQelvan::prikaziFaktura);
  connect(cmdIzlez_, &QPushButton::clicked, this, &QWidget::close);
  connect(cmdPrevzemi_, &QPushButton::clicked, this, &FrmKnigaQelvan::prevzemi);
  connect(cmdNaredna_, &QPushButton::clicked, this, &FrmKnigaQelvan::narednaFaktura);
  connect(cmdIzlezni, &QPushButton::clicked, this, &FrmKnigaQelvan::vcitaj);
  connect(grid_, &QTableWidget::cellClicked, this, [this] { focus::moveFocusLater(b("txtKonto1")); });
  connect(folder_, &QLineEdit::editingFinished, this, &FrmKnigaQelvan::listFiles);
  connect(cmdDir, &QPushButton::clicked, this, [this] {
    const QString d = QFileDialog::getExistingDirectory(this, {}, folder_->text());
    if (d.isEmpty()) return;
    folder_->setText(d);
    listFiles();
  });
  connect(files_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
    chooseWorkbook(QDir(folder_->text()).filePath(it->text()));
  });
  connect(b("txtFraBroj"), &QLineEdit::textChanged, this, [this] { updatePdf(); });
  connectBookPicks(this, picks, 20);

  // The picker buttons are as narrow as their dots.
  for (QPushButton* p : findChildren<QPushButton*>())
    if (p->text() == "..." || p->objectName() == "cmdKonto") p->setMaximumWidth(30);
  // Another station's change or delete of the stored entry shown is read
  // again before the user acts on it, and said under the window's controls.
  entry_ = new ShownEntry(this, entry, [this] { return boxTexts(); }, [this] { showAgain(); });
  for (QPushButton* p : findChildren<QPushButton*>())
    connect(p, &QPushButton::clicked, entry_->notice(), &doc::ChangeNotice::hideStatus);
  setAttribute(Qt::WA_DeleteOnClose);
  optVlezni_->setChecked(true);  // the incoming book: proposes entry, archive and journal numbers
  listFiles();
  updatePdf();
}

QLineEdit* FrmKnigaQelvan::b(const char* name) const { return boxes_.value(name); }
QString FrmKnigaQelvan::t(const char* name) const { return finance::boxValue(b(name)).trimmed(); }
void FrmKnigaQelvan::set(const char* name, const QString& text) {
  if (QLineEdit* e = b(name)) finance::setBoxValue(e, text);
  else if (QLabel* l = labels_.value(name)) {
    cyr::setCaption(l, text);  // names in the display font
    // A wrapped name the rows cannot hold grows the window to show it.
    if (l->wordWrap() && isVisible() && layout() && layout()->hasHeightForWidth()) {
      layout()->activate();
      const int need = layout()->totalHeightForWidth(width());
      if (need > height()) {
        resize(width(), need);
        keepOnScreen(this);
      }
    }
  }
}
Money FrmKnigaQelvan::amount(const char* name) const {
  return Money::parse(t(name).remove(',')).value_or(Money());
}
void FrmKnigaQelvan::setAmount(const char* name, Money m) { set(name, value::amount(m)); }
Side FrmKnigaQelvan::side() const { return optIzlezni_->isChecked() ? Side::Izlezni : Side::Vlezni; }

void FrmKnigaQelvan::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  focus::moveFocusLater(b("txtVidNalog"));
}

void FrmKnigaQelvan::closeEvent(QCloseEvent* e) {
  workbook_.reset();
  resetCallers({Caller::Nalog, Caller::Opsto, Caller::Kartica});
  QWidget::closeEvent(e);
}

void FrmKnigaQelvan::clearForm() {
  const QString today = kqDateText(dx::today());
  for (const char* d : {"txtArhDatum", "txtFraDatum", "txtFraDospeva"}) set(d, today);
  set("txtFraBroj", "");
  for (int i = 1; i <= 5; ++i) set(QString("txtKonto%1").arg(i).toLatin1().constData(), "");
  set("txtPartner", "0");
  set("txtPatnik", "0");
  for (const char* a : kAmountBoxes) set(a, "0");
  set("txtKontoVk", side() == Side::Izlezni ? "12000" : "22000");
  for (const char* l : {"lblPartner", "lblPatnik"}) set(l, " ");
  for (const char* l : {"lblVkProtiv", "lblVkOsn", "lblVkDDV", "lblVkDolzi", "lblVkPobaruva"}) set(l, "0");
  devizenIznos_ = Money();
  stored_ = false;
  renumbered_ = false;
  if (entry_) entry_->showsNone();
}

QStringList FrmKnigaQelvan::boxTexts() const {
  QStringList out;
  for (auto it = boxes_.begin(); it != boxes_.end(); ++it) out << it.key() + "=" + it.value()->text();
  out.sort();
  return out;
}

void FrmKnigaQelvan::showAgain() {
  // Deleted: the number opens a new entry.
  if (entry_->gone())
    clearForm();
  else
    showEntry();
}

void FrmKnigaQelvan::chooseSide(Side s) {
  const SideDefaults d = sideDefaults(s);
  set("txtStavka", "1");
  counter_ = 0;
  set("txtKontoDDV18", d.kontoDdv18);
  set("txtKontoDDV5", d.kontoDdv5);
  clearForm();
  set("txtVidNalog", d.vidNalog);
  ResultOf<client::Proposal> p = client::propose(bazaFirma(), s, d.vidNalog);
  if (!reportResult(p)) return;
  set("txtStavka", QString::number(p.value.stavka));
  set("txtArhBroj", QString::number(p.value.arhBroj));
  set("txtNalog", QString::number(p.value.nalog));
  static_cast<DateBox*>(b("txtDatumNalog"))->setDate(dx::today());
  b("txtDatumNalog")->setEnabled(true);
  journalExists_ = false;
  focus::moveFocusLater(b("txtVidNalog"));
}

void FrmKnigaQelvan::proposeJournal() {
  ResultOf<qint64> n = client::nextJournalNumber(bazaFirma(), t("txtVidNalog").toUpper());
  if (!reportResult(n)) return;
  set("txtNalog", QString::number(n.value));
  counter_ = 0;
  journalExists_ = false;
}

void FrmKnigaQelvan::kindFromBox(bool domestic) {
  set("txtVidNalog", domestic ? client::domesticKind(side()) : QString(client::kVidUvoz));
  proposeJournal();
}

void FrmKnigaQelvan::najdiDatum() {
  ResultOf<client::JournalFound> j =
      client::findJournal(bazaFirma(), t("txtVidNalog").toUpper(), t("txtNalog").toLongLong());
  if (!reportResult(j)) return;
  auto* date = static_cast<DateBox*>(b("txtDatumNalog"));
  journalExists_ = j.value.exists;
  counter_ = j.value.lastLine;
  if (j.value.exists) {
    date->setDate(j.value.datum);
    date->setEnabled(false);
    focus::moveFocusLater(b("txtArhBroj"));
  } else {
    date->setEnabled(true);
    focus::moveFocusLater(date);
  }
}

void FrmKnigaQelvan::showEntry() {
  ResultOf<std::optional<client::StoredClientEntry>> r =
      client::findClientEntry(bazaFirma(), side(), t("txtStavka").toLongLong());
  if (!reportResult(r)) return;
  if (!r.value) {
    if (stored_) clearForm();
    stored_ = false;
    // The entry typed refused its number keeps a number typed now as its
    // own, unsaid.
    if (!renumbered_ || t("txtStavka").toLongLong() <= 0) msgBox(kMsgNePostoiStavka);
    return;
  }
  renumbered_ = false;
  const client::StoredClientEntry& s = *r.value;
  const BookEntry& e = s.book;
  set("txtArhBroj", QString::number(s.arhBroj));
  set("txtArhDatum", kqDateText(e.arhDatum));
  set("txtFraBroj", e.fraBroj);
  set("txtFraDatum", kqDateText(e.fraDatum));
  set("txtFraDospeva", kqDateText(e.fraDospeva));
  set("txtPartner", QString::number(e.partner));
  set("txtPatnik", QString::number(e.patnik));
  set("txtKontoVk", e.kontoVk);
  setAmount("txtIznosVk", e.iznosVk);
  for (int i = 0; i < 5; ++i) {
    set(QString("txtKonto%1").arg(i + 1).toLatin1().constData(), e.konto[i]);
    setAmount(QString("txtIznos%1").arg(i + 1).toLatin1().constData(), e.iznos[i]);
  }
  setAmount("txtOsnov18", e.osnov18);
  setAmount("txtOsnov5", e.osnov5);
  setAmount("txtOsnov0", e.osnov0);
  setAmount("txtDDV18", e.ddv18);
  setAmount("txtDDV5", e.ddv5);
  set("txtZabeleska", e.zabeleska.trimmed());
  showSums(client::clientCheck(e, gInvoiceTaken));
  // A name that cannot be read is told once (doc::lookUpFailed) and the
  // label keeps what it showed: a failed read is no code missing.
  auto nameInto = [this](const char* label, const QString& sql, qint64 key) {
    QSqlQuery n(bazaFirma());
    const Result r = run(n, sql, {key}, kTitleGreskaCitanje);
    if (doc::lookUpFailed(this, r)) return false;
    set(label, n.next() ? n.value(0).toString() : QStringLiteral(" ??? "));
    return true;
  };
  if (nameInto("lblPartner", "SELECT dobIme1 FROM dDobkup WHERE dobKluc = ?", e.partner))
    nameInto("lblPatnik", "SELECT patIme FROM dPatnik WHERE patKluc = ?", e.patnik);
  // The journal it was posted under.
  set("txtVidNalog", e.vidNalog);
  set("txtNalog", QString::number(e.nalog));
  najdiDatum();
  stored_ = true;
  cmdBrisi_->setEnabled(true);
  focus::moveFocusLater(cmdBrisi_);
  entry_->shows(side(), t("txtStavka").toLongLong());
}

void FrmKnigaQelvan::lockTest() {
  cmdPisi_->setEnabled(true);
  cmdBrisi_->setEnabled(true);
  ResultOf<access::LockedMonths> locks = access::LockedMonths::read(bazaFirma());
  if (!reportResult(locks)) return;
  if (locks.value.isLocked(static_cast<DateBox*>(b("txtDatumNalog"))->date())) {
    msgBox(kMsgZabranetPeriod);
    cmdPisi_->setEnabled(false);
    cmdBrisi_->setEnabled(false);
  }
}

void FrmKnigaQelvan::kontoEntered() {
  const bool foreignVk = t("txtKontoVk").startsWith(side() == Side::Izlezni ? "121" : "221");
  if (side() == Side::Izlezni) {
    set("txtKontoDDV18", foreignVk ? "23003" : "23001");
    set("txtKontoDDV5", foreignVk ? "23004" : "23002");
  } else {
    set("txtKontoDDV18", foreignVk ? "13003" : "13001");
    set("txtKontoDDV5", foreignVk ? "13004" : "13002");
  }
}

void FrmKnigaQelvan::checkAccount(const char* box, int code) {
  const QString konto = t(box);
  if (konto.isEmpty()) return;
  ResultOf<std::optional<QString>> p = client::accountProblem(bazaFirma(), konto);
  if (!reportResult(p)) return;
  if (!p.value) {
    QSqlQuery q(bazaFirma());
    if (run(q, "SELECT kplOpis FROM dKplan WHERE kplKonto = ?", {konto}, kTitleGreskaCitanje).isOk() && q.next()) {
      set("txtZabeleska", q.value(0).toString());
      if (code > 20) set(QString("lblKonto%1").arg(code - 20).toLatin1().constData(), q.value(0).toString());
    }
    return;
  }
  if (*p.value == QString::fromUtf8(client::kMsgKontoZabraneto)) {
    msgBox(*p.value);
    return;
  }
  requestPick(Caller::Opsto, static_cast<std::uint8_t>(code), "frmKplan1", this);
}

void FrmKnigaQelvan::ddvEntered(const char* base, const char* vat, int percent) {
  if (optBez_->isChecked()) {
    set(vat, "0");
    return;
  }
  setAmount(vat, predlogDdv(amount(base), percent));
}

client::ClientEntry FrmKnigaQelvan::entryFromBoxes() const {
  client::ClientEntry c;
  BookEntry& e = c.book;
  e.side = side();
  e.stavka = t("txtStavka").toLongLong();
  e.vidNalog = t("txtVidNalog");
  e.nalog = t("txtNalog").toLongLong();
  e.datumNalog = static_cast<DateBox*>(b("txtDatumNalog"))->date();
  e.arhDatum = static_cast<DateBox*>(b("txtArhDatum"))->date();
  e.fraBroj = t("txtFraBroj");
  e.fraDatum = static_cast<DateBox*>(b("txtFraDatum"))->date();
  e.fraDospeva = static_cast<DateBox*>(b("txtFraDospeva"))->date();
  e.partner = t("txtPartner").toLongLong();
  e.partnerIme = cyr::labelText(labels_.value("lblPartner"));
  e.patnik = t("txtPatnik").toLongLong();
  e.kontoVk = t("txtKontoVk");
  e.iznosVk = amount("txtIznosVk");
  for (int i = 0; i < 5; ++i) {
    e.konto[i] = t(QString("txtKonto%1").arg(i + 1).toLatin1().constData());
    e.iznos[i] = amount(QString("txtIznos%1").arg(i + 1).toLatin1().constData());
  }
  e.kontoDdv18 = t("txtKontoDDV18");
  e.kontoDdv5 = t("txtKontoDDV5");
  e.osnov18 = amount("txtOsnov18");
  e.osnov5 = amount("txtOsnov5");
  e.osnov0 = amount("txtOsnov0");
  e.ddv18 = amount("txtDDV18");
  e.ddv5 = amount("txtDDV5");
  e.zabeleska = finance::boxValue(b("txtZabeleska"));
  c.arhBroj = t("txtArhBroj").toLongLong();
  c.deviza = t("txtDeviza");
  c.devizenIznos = devizenIznos_;
  return c;
}

void FrmKnigaQelvan::showSums(const Check& k) {
  setAmount("lblVkProtiv", k.protiv);
  setAmount("lblVkOsn", k.osnovi);
  setAmount("lblVkDDV", k.ddv);
  setAmount("lblVkDolzi", k.dolzi);
  setAmount("lblVkPobaruva", k.pobaruva);
}

void FrmKnigaQelvan::proveri() {
  const client::ClientEntry c = entryFromBoxes();
  const Check k = client::clientCheck(c.book, gInvoiceTaken);
  showSums(k);
  if (k.ok) {
    cmdPisi_->setEnabled(true);
    focus::moveFocusLater(cmdPisi_);
  } else {
    msgBox(kMsgNeSeSlozuvaat);
    focus::moveFocusLater(b("txtIznosVk"));
  }
}

void FrmKnigaQelvan::zapisi() {
  // A save the write would refuse (another station changed the entry since
  // it was read) is refused before the question, and the entry read again.
  if (stored_ && !entry_->standsAsRead()) return;
  client::ClientSave req{entryFromBoxes()};
  req.stored = stored_;
  req.post = !stored_ || askYesNo(client::kMsgPrasanjeKontiranje, client::kTitlePrasanjeKontiranje);
  req.newJournal = !journalExists_ && !stored_;
  req.invoiceTaken = gInvoiceTaken;
  // Through the frame: a save over another station's newer change of the
  // entry shown is refused, nothing written, and the entry read again.
  ResultOf<client::ClientSaved> r;
  if (!entry_->notice()->write([&]() -> Result {
        return r = client::saveClientEntry(bazaFirma(), finance::Access::session(kNaloziField), req);
      })) {
    // A number taken meanwhile: the free one named is the entry's.
    if (r.value.next > 0) {
      set("txtStavka", QString::number(r.value.next));
      renumbered_ = true;
    }
    if (!r.focus().isEmpty())
      if (QLineEdit* f = b(r.focus().toLatin1().constData())) focus::moveFocusLater(f);
    return;
  }
  if (r.value.nalog > 0) {
    set("txtNalog", QString::number(r.value.nalog));
    journalExists_ = true;
    counter_ = r.value.lastLine;
    b("txtDatumNalog")->setEnabled(false);
  }
  const qint64 arh = t("txtArhBroj").toLongLong();
  clearForm();
  // The next number free as the save left the side.
  set("txtStavka", QString::number(r.value.next));
  set("txtArhBroj", QString::number(arh + 1));
  cmdProveri_->setEnabled(true);
  cmdPisi_->setEnabled(true);
  cmdBrisi_->setEnabled(true);
  focus::moveFocusLater(b("txtArhBroj"));
  if (stepper_.rowsLeft()) narednaFaktura();
}

void FrmKnigaQelvan::izbrisi() {
  if (stored_ && !entry_->standsAsRead()) return;
  if (!askYesNo(client::kMsgPrasanjeBrisi)) {
    clearForm();
    focus::moveFocusLater(b("txtArhBroj"));
    return;
  }
  const bool lines = askYesNo(client::kMsgPrasanjeBrisiNalog);
  if (!entry_->notice()->write([&] {
        return client::deleteClientEntry(bazaFirma(), finance::Access::session(kNaloziField), side(),
                                         t("txtStavka").toLongLong(), lines);
      }))
    return;
  msgBox(client::kMsgZavrsi);
  msgBox(client::kMsgUspesnoIzbrisana);
  clearForm();
  focus::moveFocusLater(b("txtArhBroj"));
}

void FrmKnigaQelvan::pecati() {
  showBookReport(kTemplate, side() == Side::Izlezni, this);
}

void FrmKnigaQelvan::updatePdf() { cmdPDF_->setEnabled(hasWindowFactory(kScanViewer)); }

void FrmKnigaQelvan::prikaziFaktura() {
  const QString base = scanName(t("txtFraBroj"));
  // The viewer takes the name from this box.
  set("txtFakturaTire", base);
  // The folder as the viewer finds it under the data root (its name in any
  // letter case), named as it stands when the scan is not there.
  const QString folder = mapLegacyPath(QString::fromLatin1(kScanFolder));
  const QString file = QDir(folder).filePath(base + "_1.jpg");
  if (!QFileInfo::exists(file)) {
    msgBox(QString::fromUtf8(kMsgNemaFaktura).arg(base, fileout::shownPath(folder)), MsgIcon::None);
    return;
  }
  showWindow(kScanViewer);
}

void FrmKnigaQelvan::showGridTitles(client::Layout layout) {
  QStringList titles;
  for (const QString& t : client::gridTitles(layout)) titles << cyr::toDisplay(t);
  grid_->setHorizontalHeaderLabels(titles);
  // Each column as wide as its title and its widest value; the grid
  // scrolls across.
  for (int c = 0; c < grid_->columnCount(); ++c)
    grid_->setColumnWidth(c, std::max(grid_->horizontalHeader()->sectionSizeHint(c), columnValuesWidth(grid_, c)));
}

void FrmKnigaQelvan::listFiles() {
  files_->clear();
  const QString pattern = client::fileListPattern(firma().ProfilFirma);
  QDir d(folder_->text());
  QStringList names = d.entryList({pattern, pattern + "x", pattern.left(pattern.size() - 3) + "ods",
                                   pattern.left(pattern.size() - 3) + "csv"},
                                  QDir::Files, QDir::Name | QDir::IgnoreCase);
  files_->addItems(names);
}

void FrmKnigaQelvan::chooseWorkbook(const QString& path) {
  set("txtFirma", QDir::toNativeSeparators(path));
  chkUvoz_->setChecked(false);
  chkDoma_->setChecked(false);
  sheets_->clear();
  stepper_ = client::ImportStepper();
  grid_->setRowCount(0);
  ResultOf<workbook::Workbook> wb = workbook::Workbook::open(path);
  if (!reportResult(wb)) {
    workbook_.reset();
    return;
  }
  workbook_ = std::move(wb.value);
  sheets_->addItems(workbook_->sheetNames());
  for (QPushButton* p : {cmdPrevzemi_, cmdProveri_, cmdPisi_, cmdBrisi_}) p->setEnabled(true);
  if (client::layoutOf(firma().ProfilFirma) == client::Layout::InvoiceRows) {
    if (client::foreignWorkbook(path)) chkUvoz_->setChecked(true);
    else chkDoma_->setChecked(true);
  }
}

void FrmKnigaQelvan::prevzemi() {
  if (!workbook_) {
    msgBox(client::kMsgOdberiEksel);
    return;
  }
  const client::Layout layout = client::layoutOf(firma().ProfilFirma);
  ResultOf<client::ImportRead> r = client::readSheetOf(*workbook_, workbook_->sheetIndex(sheets_->currentText()),
                                                       firma().ProfilFirma, chkDoma_->isChecked(),
                                                       chkUvoz_->isChecked());
  if (!reportResult(r)) return;
  if (!r.value.problems.isEmpty())
    msgBox(QStringLiteral("Ovie redovi ne se prevzemeni:\n") + r.value.problems.mid(0, 20).join("\n"));
  // A second import goes on after the row last taken.
  stepper_.setRows(r.value);
  grid_->setRowCount(static_cast<int>(r.value.rows.size()));
  for (int i = 0; i < static_cast<int>(r.value.rows.size()); ++i)
    for (int c = 0; c < 9; ++c) {
      auto* it = new QTableWidgetItem(r.value.rows[i].column(c, layout));
      if (c == 3 || c == 5 || c == 8) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      grid_->setItem(i, c, it);
    }
  showGridTitles(layout);
  cmdNaredna_->setEnabled(stepper_.brojRedovi() > 0);
  narednaFaktura();
}

void FrmKnigaQelvan::narednaFaktura() {
  ResultOf<client::StepOutcome> o = stepper_.next(bazaFirma(), side(), firma().ProfilFirma, [this](const QString& p) {
    return inputBox(p);
  });
  if (!reportResult(o)) return;
  for (const QString& m : o.value.messages) msgBox(m);
  if (!o.value.taken) {
    if (o.value.finished) focus::moveFocusLater(b("txtVidNalog"));
    return;
  }
  showTaken(*o.value.taken);
}

void FrmKnigaQelvan::showTaken(const client::TakenInvoice& tk) {
  for (int r = 0; r < grid_->rowCount(); ++r)
    if (QTableWidgetItem* it = grid_->item(r, 0)) it->setBackground(r + 1 >= tk.firstRow && r + 1 <= tk.lastRow ? QColor(0, 255, 0) : QColor(Qt::white));
  grid_->scrollToItem(grid_->item(tk.firstRow - 1, 0));
  lblDoKade_->setText(tk.orgBroj);
  lblFri_->setText(QString("%1 / %2").arg(tk.lastRow).arg(stepper_.brojRedovi()));
  set("txtOrgBroj", tk.orgBroj);
  set("txtFraBroj", tk.fraBroj);
  set("txtFraDatum", kqDateText(tk.fraDatum));
  set("txtFraDospeva", kqDateText(tk.fraDospeva));
  set("txtPartner", tk.partner);
  if (!tk.partnerIme.isEmpty()) set("lblPartner", tk.partnerIme);
  set("txtPatnik", QString::number(tk.patnik));
  if (!tk.patnikIme.isEmpty()) set("lblPatnik", tk.patnikIme);
  set("txtKontoVk", tk.kontoVk);
  set("txtDeviza", tk.deviza.isEmpty() ? QString("   ") : tk.deviza);
  set("txtKurs", value::price(tk.kurs));
  devizenIznos_ = tk.devizenIznos;
  setAmount("txtIznosVk", tk.iznosVk);
  setAmount("txtIznos1", tk.iznos1);
  setAmount("txtOsnov18", tk.osnov18);
  setAmount("txtOsnov5", tk.osnov5);
  setAmount("txtOsnov0", tk.osnov0);
  setAmount("txtDDV18", tk.ddv18);
  setAmount("txtDDV5", tk.ddv5);
  stored_ = false;
  entry_->showsNone();
  gInvoiceTaken = true;
  cmdPisi_->setEnabled(true);
  kontoEntered();
  focus::moveFocusLater(b("txtKonto1"));
}

void FrmKnigaQelvan::vcitaj() {
  const std::optional<Filled> r =
      fillFromFrame(this, fill_, FillSource::Priem, FillFor::ClientBook, FillPointer::Arrow, sides_);
  if (!r) return;
  set("txtStavka", QString::number(r->last + 1));
  msgBox(fillMessage(*r));
}

}  // namespace dx::vat
