#include "transfer/ui/frmprevzqelvan.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "cashdesk/core/cash_document.h"
#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/widgets/datebox.h"
#include "common/ui/windows.h"
#include "transfer/core/cashbook_posting.h"
#include "transfer/ui/workbook_picker.h"

namespace dx::transfer {

using workbook::Cells;

namespace {

constexpr int kImportWidthTw = 7900;
constexpr int kImportHeightTw = 8150;

QString takenText(Taken t) {
  switch (t) {
    case Taken::Nothing: return QStringLiteral("nisto");
    case Taken::Cash: return QStringLiteral("blagajna 1 - gotovina");
    case Taken::Expenses: return QStringLiteral("blagajna 2 - tro{kovna");
    case Taken::Cards: return QStringLiteral("blagajna 3 - kartici");
    case Taken::Invoices: return QStringLiteral("fakturi - doma{en pazar");
    case Taken::Export: return QStringLiteral("fakturi - devizni");
  }
  return {};
}

}  // namespace

FrmPrevzQelvan::FrmPrevzQelvan(QWidget* parent) : QWidget(parent) {
  setObjectName(kImportWindow);
  setWindowTitle(kImportCaption);
  setAttribute(Qt::WA_DeleteOnClose);

  auto* main = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  picker_ = std::make_unique<WorkbookPicker>(this, [this](const QString& f) { chooseWorkbook(f); });
  txtFirma_ = new QLineEdit(this);
  txtFirma_->setObjectName("txtFirma");
  holdsText(txtFirma_, 48);
  txtFirma_->setEnabled(false);
  lblDoKade_ = new QLabel(this);
  lblDoKade_->setObjectName("lblDoKade");
  left->addWidget(picker_->folders(), 2);
  left->addWidget(picker_->files(), 5);
  left->addWidget(picker_->sheets());
  left->addWidget(txtFirma_);
  left->addWidget(lblDoKade_);
  main->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  chkDelPar_ = cyr::checkBox(this, "chkDelPar", "Delovni Partneri ( firmi )");
  chkDE_ = cyr::checkBox(this, "chkDE", "Delovni Edinici ( presmetki )");
  auto* dateRow = new QHBoxLayout;
  dateRow->addWidget(cyr::label(this, "Label1", "Blagajna"));
  dateRow->addStretch(1);
  lblDatum_ = cyr::label(this, "lblDatum", " datum:");
  txtDatPoc_ = new DateBox(this);
  txtDatPoc_->setObjectName("txtDatPoc");
  txtDatPoc_->setMode(1);
  txtDatPoc_->setPrefix("Pogresen poceten datum: ");
  holdsValues(txtDatPoc_, schema::ColType::Date);
  txtDatPoc_->setDate(firma().RabotenDatum);
  txtDatPoc_->hide();
  dateRow->addWidget(lblDatum_);
  dateRow->addWidget(txtDatPoc_);
  chkTroskovna_ = cyr::checkBox(this, "chkTroskovna", "tro{kovna");
  chkGotovina_ = cyr::checkBox(this, "chkGotovina", "prometna - Gotovina");
  chkKartici_ = cyr::checkBox(this, "chkKartici", "prometna - Kartici");
  chkFakturi_ = cyr::checkBox(this, "chkFakturi", "fakturi - doma{en pazar");
  chkIzvoz_ = cyr::checkBox(this, "chkIzvoz", "fakturi - devizni");
  right->addWidget(chkDelPar_);
  right->addWidget(chkDE_);
  right->addLayout(dateRow);
  right->addWidget(chkTroskovna_);
  right->addWidget(chkGotovina_);
  right->addWidget(chkKartici_);
  right->addWidget(cyr::label(this, "Label2", "Izlezni Fakturi"));
  right->addWidget(chkFakturi_);
  right->addWidget(chkIzvoz_);
  // What "kontiraj" posts: the last take-over, its diary and kind.
  lblStanje_ = new QLabel(this);
  lblStanje_->setObjectName("lblStanje");
  lblStanje_->setWordWrap(true);
  lblStanje_->setMinimumHeight(3 * lblStanje_->fontMetrics().height());
  lblStanje_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  right->addSpacing(lblStanje_->fontMetrics().height());
  right->addWidget(lblStanje_);
  right->addStretch(1);

  auto* buttons = new QGridLayout;
  cmdPrevzemi_ = cyr::button(this, "cmdPrevzemi", "Prevzemi");
  txtDnevnik_ = new QLineEdit("0", this);
  txtDnevnik_->setObjectName("txtDnevnik");
  txtDnevnik_->setAlignment(Qt::AlignRight);
  holdsText(txtDnevnik_, 6);
  cmdPecati_ = cyr::button(this, "cmdPecati", "dnevnik");
  cmdKontiraj_ = cyr::button(this, "cmdKontiraj", "kontiraj");
  cmdIzlez_ = cyr::button(this, "cmdIzlez", "Izlezi");
  cmdPecati_->setEnabled(false);
  cmdKontiraj_->setEnabled(false);
  buttons->addWidget(cmdPrevzemi_, 1, 0);
  buttons->addWidget(txtDnevnik_, 0, 1);
  buttons->addWidget(cmdPecati_, 1, 1);
  buttons->addWidget(cmdKontiraj_, 1, 2);
  buttons->addWidget(cmdIzlez_, 2, 2);
  right->addLayout(buttons);
  main->addLayout(right, 1);

  setKeyRule(txtDatPoc_, KeyRule::enterOnly(cmdPrevzemi_));
  txtDatPoc_->setSuccessor(cmdPrevzemi_);
  focus::onEnter(txtDnevnik_, [this] { txtDnevnik_->selectAll(); });
  focus::onLeave(txtDnevnik_, [this] {
    const std::optional<qint64> n = value::readWhole(txtDnevnik_->text());
    if (!n || *n < 0 || *n > 32767) {
      msgBox(QString::fromLatin1(cashdesk::kMsgBadJournal).arg(txtDnevnik_->text()), MsgIcon::Information);
      focus::keepFocus(txtDnevnik_);
      return;
    }
    dnevnik_ = *n;
    showState();
  });
  connect(chkTroskovna_, &QCheckBox::clicked, this, [this](bool on) {
    if (on) showDate(true);
  });
  connect(cmdPrevzemi_, &QPushButton::clicked, this, [this] { prevzemi(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { printDiary(); });
  connect(cmdKontiraj_, &QPushButton::clicked, this, [this] { kontiraj(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { closeWindow(this); });
  escPresses(this, cmdIzlez_);

  showFolder(mapLegacyPath("J:\\Prenos"));
  showState();
  placeCentered(this, kImportWidthTw, kImportHeightTw);
}

FrmPrevzQelvan::~FrmPrevzQelvan() = default;

void FrmPrevzQelvan::showFolder(const QString& folder) { picker_->show(folder); }

void FrmPrevzQelvan::chooseWorkbook(const QString& fileName) {
  txtFirma_->setText(picker_->path(fileName));
  for (QCheckBox* c : {chkDelPar_, chkTroskovna_, chkGotovina_, chkKartici_, chkFakturi_, chkIzvoz_, chkDE_})
    c->setChecked(false);
  picker_->open(txtFirma_->text());
  if (const std::optional<Section> s = sectionOfWorkbook(fileName)) {
    switch (*s) {
      case Section::Partners: chkDelPar_->setChecked(true); break;
      case Section::Units: chkDE_->setChecked(true); break;
      case Section::Cash: chkGotovina_->setChecked(true); break;
      case Section::Expenses: chkTroskovna_->setChecked(true); break;
      case Section::Cards: chkKartici_->setChecked(true); break;
      case Section::Invoices: chkFakturi_->setChecked(true); break;
      case Section::Export: chkIzvoz_->setChecked(true); break;
    }
  }
  showDate(true);
}

void FrmPrevzQelvan::showDate(bool focus) {
  lblDatum_->show();
  txtDatPoc_->show();
  if (focus) focus::moveFocusLater(txtDatPoc_);
}

void FrmPrevzQelvan::showDateIfHidden(bool focus) {
  if (lblDatum_->isHidden() || txtDatPoc_->isHidden()) showDate(focus);
}

void FrmPrevzQelvan::hideDate() {
  lblDatum_->hide();
  txtDatPoc_->hide();
}

bool FrmPrevzQelvan::najdiDnevnik() {
  cmdPecati_->setEnabled(true);
  cmdKontiraj_->setEnabled(true);
  saldo_ = Money();
  const ResultOf<DiaryStart> d = findDiary(bazaFirma(), static_cast<int>(vid_), txtDatPoc_->date());
  if (!reportResult(d)) return false;
  saldo_ = d.value.opening;
  dnevnik_ = d.value.dnevnik;
  txtDnevnik_->setText(QString::number(dnevnik_));
  showState();
  return true;
}

void FrmPrevzQelvan::showState() {
  // What was taken: the code lists of the last take-over and the book the
  // posting takes.
  QStringList taken = takenLists_;
  const bool book = vid_ != Taken::Nothing && (bookTaken_ || takenLists_.isEmpty());
  if (book) taken << takenText(vid_);
  QString s = "prevzemeno: " + (taken.isEmpty() ? takenText(Taken::Nothing) : taken.join(", "));
  if (book && (vid_ == Taken::Cash || vid_ == Taken::Expenses || vid_ == Taken::Cards))
    s += "\ndnevnik: " + QString::number(dnevnik_);
  if (book && (vid_ == Taken::Invoices || vid_ == Taken::Export)) s += "\nvid na uslugi: " + vidUsluga_;
  cyr::setCaption(lblStanje_, s);
}

std::optional<Money> FrmPrevzQelvan::askRate(const RateQuestion& q) {
  for (;;) {
    const std::optional<QString> a = inputBox(q.prompt(), q.title());
    if (!a) return std::nullopt;  // cancelled: the row is left out
    if (std::optional<Money> m = readRate(*a)) return m;
    msgBox("Pogresen kurs: " + *a + "\nKursot mora da bide broj pogolem od 0.", MsgIcon::Information);
  }
}

void FrmPrevzQelvan::prevzemi() {
  BusyCursor busy;
  std::shared_ptr<const Cells> sheet = picker_->sheetToRead(txtFirma_->text());
  if (!sheet) return;
  ImportContext cx{.db = bazaFirma(), .rights = firma().DozvoliKorisnik, .shown = progressIn(lblDoKade_)};
  // What the sections did, summed for the closing message.
  SectionReport done;
  QStringList notes;
  const QString sheetName = picker_->sheets()->currentText();
  const QCheckBox* const sections[] = {chkDelPar_, chkDE_, chkGotovina_, chkTroskovna_, chkKartici_, chkFakturi_, chkIzvoz_};
  if (std::none_of(std::begin(sections), std::end(sections), [](const QCheckBox* c) { return c->isChecked(); }))
    notes << QString::fromLatin1(kMsgNoSectionTicked);
  // A section refused or failed: what the sections before it wrote is told.
  auto stopped = [&] {
    if (done.written + done.changed > 0) {
      showState();
      msgBox(importDoneText(done, notes), MsgIcon::Information);
    }
  };
  auto take = [&](const ResultOf<SectionReport>& r, Section section) {
    if (!reportResult(r)) {
      stopped();
      return false;
    }
    done.written += r.value.written;
    done.changed += r.value.changed;
    done.stored += r.value.stored;
    done.failures.insert(done.failures.end(), r.value.failures.begin(), r.value.failures.end());
    if (r.value.dataRows == 0) notes << noDataNote(sheetName, section);
    return true;
  };
  auto needDate = [this] {
    if (txtDatPoc_->date().isValid()) return true;
    msgBox("Pogresen poceten datum: " + txtDatPoc_->text(), MsgIcon::Question);
    focus::moveFocusLater(txtDatPoc_);
    return false;
  };
  // The code lists this take-over took, which the state names.
  takenLists_.clear();
  bookTaken_ = false;
  auto list = [&](const ResultOf<SectionReport>& r, Section section, const char* taken) {
    if (!take(r, section)) return false;
    // A run that wrote no row of the list took none of it.
    if (r.value.written + r.value.changed > 0) takenLists_ << QString::fromLatin1(taken);
    return true;
  };
  if (chkDelPar_->isChecked()) {
    if (!list(importPartners(cx, *sheet), Section::Partners, "delovni partneri")) return;
    chkDelPar_->setChecked(false);
  }
  if (chkDE_->isChecked()) {
    if (!list(importUnits(cx, *sheet), Section::Units, "delovni edinici")) return;
    chkDE_->setChecked(false);
  }
  auto turnover = [&](Taken desk) {
    showDateIfHidden(false);
    vid_ = desk;
    bookTaken_ = true;
    if (!needDate() || !najdiDnevnik()) return false;
    if (!take(importTurnover(cx, *sheet, static_cast<int>(desk), dnevnik_),
              desk == Taken::Cash ? Section::Cash : Section::Cards))
      return false;
    hideDate();
    return true;
  };
  if (chkGotovina_->isChecked() && !turnover(Taken::Cash)) return;
  if (chkTroskovna_->isChecked()) {
    showDateIfHidden(true);
    vid_ = Taken::Expenses;
    bookTaken_ = true;
    if (!needDate() || !najdiDnevnik()) return;
    if (askYesNo(kQuestionKinds)) {
      ResultOf<SectionReport> r = importExpenses(cx, *sheet, dnevnik_);
      for (const auto& [row, kind] : r.value.createdKinds)
        msgBox(kMsgKindMissing + QString::number(kind), MsgIcon::Information, kTitleKindMissing + QString::number(row));
      if (!take(r, Section::Expenses)) return;
      hideDate();
    } else {
      notes << QString::fromLatin1(kNoteExpensesDeclined);
    }
  }
  if (chkKartici_->isChecked() && !turnover(Taken::Cards)) return;
  auto invoices = [&](const QString& kind, Taken taken, QCheckBox* box) {
    vidUsluga_ = kind;
    showDateIfHidden(true);
    if (!needDate()) return false;
    InvoiceImport in{.kind = kind, .batch = txtDatPoc_->date(), .year = firma().AktivnaGodina, .askRate = {}};
    if (kind == QLatin1String("D")) in.askRate = [this](const RateQuestion& q) { return askRate(q); };
    if (!take(importInvoices(cx, *sheet, in), taken == Taken::Export ? Section::Export : Section::Invoices)) return false;
    hideDate();
    vid_ = taken;
    bookTaken_ = true;
    box->setChecked(false);
    cmdKontiraj_->setEnabled(true);
    focus::moveFocusLater(cmdKontiraj_);
    return true;
  };
  if (chkFakturi_->isChecked() && !invoices("F", Taken::Invoices, chkFakturi_)) return;
  if (chkIzvoz_->isChecked() && !invoices("D", Taken::Export, chkIzvoz_)) return;
  showState();
  msgBox(importDoneText(done, notes), MsgIcon::Information);
}

void FrmPrevzQelvan::printDiary() {
  report::Launch l = report::Launch::forSession(kDiaryTemplate);
  l.dataFiles[0] = report::companyData();
  l.dataFiles[1] = report::parameterData();
  l.sortFields[0] = kDiarySort;
  l.destination = report::kPreview;
  l.naslov = diaryNaslov(static_cast<int>(vid_), dnevnik_, saldo_,
                         diaryTitle(chkTroskovna_->isChecked(), chkGotovina_->isChecked(), chkKartici_->isChecked()));
  l.formula = kDiaryFormula;
  report::showReport(l, this);
}

void FrmPrevzQelvan::kontiraj() {
  BusyCursor busy;
  if (vid_ == Taken::Invoices || vid_ == Taken::Export) {
    nalogVid_ = invoiceJournalKind(vidUsluga_);
    const ResultOf<InvoicePosting> p =
        postInvoices(bazaFirma(), firma().DozvoliKorisnik, vidUsluga_, txtDatPoc_->date());
    if (reportResult(p)) msgBox(invoicePostingText(p.value), MsgIcon::Information);
  } else {
    const int desk = static_cast<int>(vid_);
    if (!diaryJournalKind(desk).isEmpty()) nalogVid_ = diaryJournalKind(desk);
    const ResultOf<finance::Posted> p = postDiary(bazaFirma(), firma().DozvoliKorisnik, desk, dnevnik_, txtDatPoc_->date());
    bool ask = true;
    const char* title = kTitlePrintJournal;
    if (p.refusedBecause(DiaryRefusal::Posted)) {
      // Nothing written now: the question offers the journal that stands.
      msgBox(kMsgDiaryPosted, MsgIcon::Information);
      title = kTitlePrintStanding;
    } else if (!reportResult(p)) {
      ask = false;
    } else if (p.value.lines <= 0) {
      msgBox(QString::fromLatin1(kMsgDiaryEmpty).arg(dnevnik_), MsgIcon::Information);
      ask = false;
    }
    if (ask && msgBox(printJournalQuestion(nalogVid_, dnevnik_), MsgIcon::None, title, MsgButtons::OkCancel) ==
                   MsgAnswer::Ok) {
      report::Launch l = report::Launch::forSession(kJournalTemplate);
      l.dataFiles = {};
      l.dataFiles[0] = report::companyData();
      l.sortFields = {};
      l.sortFields[0] = kJournalSort;
      l.formula = kJournalFormula;
      l.destination = report::kPrinter;
      l.copies = 1;
      l.naslov = journalNaslov(nalogVid_, dnevnik_, txtDatPoc_->date());
      report::showReport(l, this);
    }
  }
  for (QCheckBox* c : {chkGotovina_, chkKartici_, chkTroskovna_}) c->setChecked(false);
  showState();
}

}  // namespace dx::transfer
