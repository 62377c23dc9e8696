#include "othertax/ui/frmpdisplatapregled.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/clock.h"
#include "common/core/cyrillic.h"
#include "common/core/codelist/code_name.h"
#include "common/core/db/db.h"
#include "common/ui/doc/change_notice.h"
#include "common/core/file_out.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/report/naslov.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/paged_rows_model.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/totals_row.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "othertax/core/ebank.h"
#include "othertax/core/gi_return.h"
#include "othertax/core/posting.h"
#include "othertax/core/review_prints.h"

namespace dx::othertax {

namespace {

constexpr int kReviewWidthTw = 15000;
constexpr int kReviewHeightTw = 10050;

struct ReviewColumn {
  const char* heading;
  int letters;
  bool amount;
};
const ReviewColumn kColumns[] = {
    {"opis", 8, false},          {"", 20, false},           {"UJP", 3, false},
    {" obvrznik", 8, false},     {"  ime", 14, false},      {" prezime", 16, false},
    {" datum", 10, false},       {"    bruto iznos", 14, true}, {"      odbitoci", 14, true},
    {"osloboduvawe", 14, true},  {"     pers.danok", 14, true}, {"     neto iznos", 14, true},
    {"D.E.", 4, false},          {"op{", 4, false},         {"tina", 16, false},
    {"  cel na doznakata", 30, false}, {" dokument", 14, false}, {"  opis na vidot na dokument", 30, false},
};

QString amountCell(Money m) { return value::amount(m) + " "; }

}  // namespace

// The list of the last search, a page at a time.
class ReviewModel : public PagedRowsModel<ReviewRows> {
 public:
  ReviewModel(ReviewRows& rows, QObject* parent) : PagedRowsModel(rows, parent) {}
  int columnCount(const QModelIndex& p = {}) const override {
    return p.isValid() ? 0 : static_cast<int>(std::size(kColumns));
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o == Qt::Horizontal && role == Qt::DisplayRole) return cyr::toDisplay(QString::fromLatin1(kColumns[section].heading));
    return {};
  }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    if (role == Qt::TextAlignmentRole)
      return kColumns[i.column()].amount ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    if (role != Qt::DisplayRole) return {};
    const ReviewRow& r = rows_.rows()[static_cast<size_t>(i.row())];
    switch (i.column()) {
      case 0: return r.zaSto;
      case 1: return cyr::toDisplay(r.zaStoOpis);
      case 2: return QString::number(r.vid);
      case 3: return r.obvrznik;
      case 4: return cyr::toDisplay(r.ime);
      case 5: return cyr::toDisplay(r.prezime);
      case 6: return value::date(r.datum);
      case 7: return amountCell(r.bruto());
      case 8: return amountCell(r.pers24);
      case 9: return amountCell(r.oslobod);
      case 10: return amountCell(r.personalec());
      case 11: return amountCell(r.neto);
      case 12: return QString::number(r.delEdinica);
      case 13: return r.opsKluc;
      case 14: return cyr::toDisplay(r.opsNaziv);
      case 15: return cyr::toDisplay(r.opis);
      case 16: return cyr::toDisplay(r.dokument);
      case 17: return cyr::toDisplay(r.vidOpis);
    }
    return {};
  }
};

QLineEdit* FrmPDisplataPregled::box(const char* name) const { return findChild<QLineEdit*>(name); }

FrmPDisplataPregled::FrmPDisplataPregled(QWidget* parent) : QWidget(parent) {
  setObjectName(kReviewWindow);
  setWindowTitle(kReviewCaption);
  setAttribute(Qt::WA_DeleteOnClose);
  auto label = [this](const char* name, const QString& caption7) { return cyr::label(this, name, caption7); };
  auto addBox = [this](const char* name, const QString& text, int maxLength, int letters) {
    auto* b = new QLineEdit(text, this);
    b->setObjectName(name);
    if (maxLength > 0) b->setMaxLength(maxLength);
    holdsText(b, letters);
    return b;
  };
  auto small = [this](const char* name) {
    QPushButton* b = cyr::button(this, name, "...");
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedWidth(28);
    return b;
  };
  auto named = [this](QLineEdit* b) {
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet("background: #d4d0c8;");
    return b;
  };

  auto* main = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* filters = new QGridLayout;
  QLineEdit* txtOpisSifra = addBox("txtOpisSifra", "", 15, 15);
  QLineEdit* txtVid = addBox("txtVid", "0", 2, 3);
  QLineEdit* txtObvrznik = addBox("txtObvrznik", "0", 5, 6);
  QLineEdit* txtImeVid = named(addBox("txtImeVid", cyr::toDisplay("site"), 0, 30));
  QLineEdit* txtImeObvrznik = named(addBox("txtImeObvrznik", cyr::toDisplay("site"), 0, 30));
  QLineEdit* txtDatPoc = addBox("txtDatPoc", "", 10, 0);
  QLineEdit* txtDatZav = addBox("txtDatZav", "", 10, 0);
  holdsValues(txtDatPoc, schema::ColType::Date);
  holdsValues(txtDatZav, schema::ColType::Date);
  for (QLineEdit* d : {txtDatPoc, txtDatZav}) d->setInputMask("99-99-9999;_");
  lblOpisSifra_ = label("lblOpisSifra", "site");
  lblOpisSifra_->setMinimumWidth(lblOpisSifra_->fontMetrics().horizontalAdvance(QString(30, 'n')));
  QPushButton* cmdOpis = small("cmdOpis");
  QPushButton* cmdDok1 = small("cmdDok1");
  QPushButton* cmdDob1 = small("cmdDob1");
  filters->addWidget(label("Label4", "opis"), 0, 0);
  filters->addWidget(txtOpisSifra, 0, 1);
  filters->addWidget(cmdOpis, 0, 2);
  filters->addWidget(lblOpisSifra_, 0, 3);
  filters->addWidget(label("Label2", "UJP "), 1, 0);
  filters->addWidget(txtVid, 1, 1);
  filters->addWidget(cmdDok1, 1, 2);
  filters->addWidget(txtImeVid, 1, 3);
  filters->addWidget(label("Label5", "obvrznik"), 2, 0);
  filters->addWidget(txtObvrznik, 2, 1);
  filters->addWidget(cmdDob1, 2, 2);
  filters->addWidget(txtImeObvrznik, 2, 3);
  auto* period = new QHBoxLayout;
  period->addWidget(txtDatPoc);
  period->addWidget(txtDatZav);
  period->addStretch(1);
  filters->addWidget(label("Label3", "period"), 3, 0);
  filters->addLayout(period, 3, 1, 1, 3);
  filters->setColumnStretch(3, 1);
  top->addLayout(filters);
  // Values the kind's list and the pick leave for the orders.
  for (const char* hidden : {"txtSifra30", "txtUplatna", "txtPrihodna"}) addBox(hidden, "", 0, 1)->hide();

  auto* frame1 = cyr::frame(this, "Frame1", "podredeni po");
  auto* f1 = new QVBoxLayout(frame1);
  auto option = [&](const char* name, const char* caption) {
    QRadioButton* o = cyr::option(frame1, name, caption);
    f1->addWidget(o);
    connect(o, &QRadioButton::clicked, this, [this] { search(); });
    return o;
  };
  optOpis_ = option("optOpis", "opis");
  optDatum_ = option("optDatum", "datum");
  optObvrznik_ = option("optObvrznik", "dan. obvrznik");
  optVid_ = option("optVid", "vid isplata");
  optOpis_->setChecked(true);
  top->addWidget(frame1);

  auto* buttons = new QGridLayout;
  cmdPrikazi_ = cyr::button(this, "cmdPrikazi", "prika`i");
  cmdBrisi_ = cyr::button(this, "cmdBrisi", "bri{i");
  cmdKontiraj_ = cyr::button(this, "cmdKontiraj", "kontiraj");
  cmdDisketa_ = cyr::button(this, "cmdDisketa", "PDD-GI");
  cmdPecati_ = cyr::button(this, "cmdPecati", "pregled");
  cmdPDDGI_ = cyr::button(this, "cmdPDDGI", "PDD-GI");
  cmdRekap_ = cyr::button(this, "cmdRekap", "potvrda");
  cmdIspratnica_ = cyr::button(this, "cmdIspratnica", "PP-30-1");
  cmdFaktura_ = cyr::button(this, "cmdFaktura", "PP-50-1");
  cmdPP30Zbirno_ = cyr::button(this, "cmdPP30Zbirno", "PP-30");
  cmdPP50zbir_ = cyr::button(this, "cmdPP50zbir", "PP-50");
  QPushButton* cmdIzlez = cyr::button(this, "cmdIzlez", "izlezi");
  buttons->addWidget(cmdPrikazi_, 0, 0);
  buttons->addWidget(cmdBrisi_, 1, 0);
  buttons->addWidget(cmdKontiraj_, 0, 1);
  buttons->addWidget(cmdDisketa_, 1, 1);
  buttons->addWidget(cmdPecati_, 0, 2);
  buttons->addWidget(cmdPDDGI_, 1, 2);
  buttons->addWidget(cmdRekap_, 2, 2);
  buttons->addWidget(cmdIspratnica_, 0, 3);
  buttons->addWidget(cmdFaktura_, 1, 3);
  buttons->addWidget(cmdPP30Zbirno_, 0, 4);
  buttons->addWidget(cmdPP50zbir_, 1, 4);
  buttons->addWidget(cmdIzlez, 2, 0);
  top->addLayout(buttons);
  auto* frame2 = cyr::frame(this, "Frame2", "E-Bank");
  auto* f2 = new QVBoxLayout(frame2);
  chkPlata_ = cyr::checkBox(frame2, "chkPlata", "neto");
  chkPD_ = cyr::checkBox(frame2, "chkPD", "pers");
  chkPlata_->setChecked(true);
  chkPD_->setChecked(true);
  cmdEBank_ = cyr::button(frame2, "cmdEBank", "zapi{i virmani");
  f2->addWidget(chkPlata_);
  f2->addWidget(chkPD_);
  f2->addWidget(cmdEBank_);
  top->addWidget(frame2);
  top->addStretch(1);
  main->addLayout(top);

  grid_ = new QTableView(this);
  grid_->setObjectName("DbGrid1");
  model_ = new ReviewModel(rows_, this);
  grid_->setModel(model_);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 4);
  const int letter = grid_->fontMetrics().horizontalAdvance('n');
  for (int c = 0; c < static_cast<int>(std::size(kColumns)); ++c) {
    const int head = grid_->fontMetrics().horizontalAdvance(cyr::toDisplay(QString::fromLatin1(kColumns[c].heading)));
    grid_->setColumnWidth(c, std::max(kColumns[c].letters * letter, head) + 12);
  }
  main->addWidget(grid_, 1);
  const char* totalNames[5] = {"lblBruto", "lblOdbitoci", "lblOslobod", "lblPersDan", "lblNeto"};
  std::vector<std::pair<int, QWidget*>> under;
  for (int i = 0; i < 5; ++i) {
    totals_[i] = new QLabel(value::amount(Money()), this);
    totals_[i]->setObjectName(totalNames[i]);
    totals_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    under.push_back({7 + (i == 0 ? 0 : i), totals_[i]});
  }
  main->addWidget(totalsUnderColumns(grid_, label("lblVkupno", "vkupno"), under));
  installPickKeys(grid_, [this] { pick(); }, PickKeys::EnterAndF1);

  // Keys and Enter order.
  KeyRule digits;
  digits.allowed = kSetDigits;
  digits.silent = true;
  keyRuleChain(digits, {txtVid, txtObvrznik}, txtDatPoc);
  setKeyRule(txtOpisSifra, KeyRule::enterOnly(txtVid));
  setKeyRule(txtDatPoc, KeyRule::enterOnly(txtDatZav));
  setKeyRule(txtDatZav, KeyRule::enterOnly(cmdPrikazi_));
  setTabOrder(txtOpisSifra, txtVid);
  setTabOrder(txtVid, txtObvrznik);
  setTabOrder(txtObvrznik, txtDatPoc);
  setTabOrder(txtDatPoc, txtDatZav);
  setTabOrder(txtDatZav, cmdPrikazi_);

  // Focus: the look-ups, the date completion.
  focus::onLeave(txtOpisSifra, [txtOpisSifra] { txtOpisSifra->setText(txtOpisSifra->text().trimmed().toUpper()); });
  focus::onEnter(txtVid, [this] { lookUpDescription(); });
  focus::onEnter(txtObvrznik, [this] { lookUpKind(); });
  focus::onEnter(txtDatPoc, [this, txtDatPoc, txtImeObvrznik] {
    txtDatPoc->clear();
    txtImeObvrznik->setText(cyr::toDisplay(" site"));
    lookUpTaxpayer();
  });
  focus::onEnter(txtDatZav, [txtDatZav] { txtDatZav->clear(); });
  focus::onLeave(txtDatPoc, [this, txtDatPoc] { dateLeft(txtDatPoc, 3); });
  focus::onLeave(txtDatZav, [this, txtDatZav] { dateLeft(txtDatZav, 1); });
  focus::onEnter(cmdPrikazi_, [this] {
    lookUpTaxpayer();
    lookUpDescription();
    lookUpKind();
  });

  connect(cmdOpis, &QPushButton::clicked, this, [this] { requestPick(Caller::Opsto, kReviewCaller, "frmPDZaSto1", this); });
  connect(cmdDok1, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Opsto, kReviewCaller, "frmPDvidIsplata1", this); });
  connect(cmdDob1, &QPushButton::clicked, this, [this] { requestPick(Caller::Opsto, kReviewCaller, "frmPDLica1", this); });
  connect(cmdPrikazi_, &QPushButton::clicked, this, [this] { search(); });
  connect(cmdBrisi_, &QPushButton::clicked, this, [this] { deletePicked(); });
  connect(cmdKontiraj_, &QPushButton::clicked, this, [this] { post(); });
  connect(cmdDisketa_, &QPushButton::clicked, this, [this] { writeGi(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { printReport(0); });
  connect(cmdPDDGI_, &QPushButton::clicked, this, [this] { printReport(1); });
  connect(cmdRekap_, &QPushButton::clicked, this, [this] { printReport(2); });
  connect(cmdIspratnica_, &QPushButton::clicked, this, [this] { printOrder(0); });
  connect(cmdFaktura_, &QPushButton::clicked, this, [this] { printOrder(1); });
  connect(cmdPP30Zbirno_, &QPushButton::clicked, this, [this] { printOrder(2); });
  connect(cmdPP50zbir_, &QPushButton::clicked, this, [this] { printOrder(3); });
  connect(cmdEBank_, &QPushButton::clicked, this, [this] { writeEbank(); });
  exitLettingGoOf(this, cmdIzlez, Caller::Opsto);

  const int godina = firma().AktivnaGodina;
  txtDatPoc->setText(QString("01-01-%1").arg(godina));
  txtDatZav->setText(QString("31-12-%1").arg(godina));
  for (QPushButton* b : {cmdFaktura_, cmdPP50zbir_, cmdIspratnica_, cmdPP30Zbirno_, cmdPecati_, cmdPDDGI_, cmdDisketa_,
                         cmdBrisi_, cmdKontiraj_})
    b->setEnabled(false);
  placeCentered(this, kReviewWidthTw, kReviewHeightTw);
  focus::moveFocusLater(txtOpisSifra);
}

FrmPDisplataPregled::~FrmPDisplataPregled() = default;

ReviewBoxes FrmPDisplataPregled::boxes() const {
  ReviewBoxes b;
  b.opis = box("txtOpisSifra")->text();
  b.vid = box("txtVid")->text();
  b.obvrznik = box("txtObvrznik")->text();
  b.datPoc = box("txtDatPoc")->displayText();
  b.datZav = box("txtDatZav")->displayText();
  b.order = optVid_->isChecked()        ? ReviewOrder::Vid
            : optObvrznik_->isChecked() ? ReviewOrder::Obvrznik
            : optDatum_->isChecked()    ? ReviewOrder::Datum
                                        : ReviewOrder::Opis;
  return b;
}

void FrmPDisplataPregled::lookUpDescription() {
  QLineEdit* opis = box("txtOpisSifra");
  if (opis->text() == " ") opis->clear();
  if (opis->text().isEmpty()) return;
  const QSqlDatabase db = bazaFirma();
  // A read that fails is told once: the name shown stays, no list is asked.
  Result read;
  const bool any = codelist::listHasRows(db, "PDZaSto", &read);
  if (doc::lookUpFailed(this, read) || !any) return;
  QSqlQuery q = exec(db, "SELECT PDStoOpis FROM PDZaSto WHERE pdStoSifra = ?", {opis->text()});
  if (doc::lookUpFailed(this, codelist::readOutcome(q))) return;
  if (q.next()) lblOpisSifra_->setText(cyr::toDisplay(q.value(0).toString()));
  else requestPick(Caller::Opsto, kReviewCaller, "frmPDZaSto1", this);
}

void FrmPDisplataPregled::lookUpKind() {
  QLineEdit* vid = box("txtVid");
  if (vid->text().trimmed().isEmpty()) vid->setText("0");
  const qint64 v = value::leadingWhole(vid->text());
  if (v <= 0) return;
  const QSqlDatabase db = bazaFirma();
  // A read that fails is told once: the name shown stays, no list is asked.
  Result read;
  const bool any = codelist::listHasRows(db, "PDvidIsplata", &read);
  if (doc::lookUpFailed(this, read) || !any) return;
  QSqlQuery q = exec(db, "SELECT PDvidOpis FROM PDvidIsplata WHERE PDvidKluc = ?", {v});
  if (doc::lookUpFailed(this, codelist::readOutcome(q))) return;
  if (q.next()) box("txtImeVid")->setText(cyr::toDisplay(q.value(0).toString()));
  else requestPick(Caller::Opsto, kReviewCaller, "frmPDvidIsplata1", this);
}

void FrmPDisplataPregled::lookUpTaxpayer() {
  QLineEdit* obv = box("txtObvrznik");
  if (obv->text().trimmed().isEmpty()) obv->setText("0");
  const qint64 v = value::leadingWhole(obv->text());
  if (v <= 0) return;
  const QSqlDatabase db = bazaFirma();
  // A read that fails is told once: the name shown stays, no list is asked.
  Result read;
  const bool any = codelist::listHasRows(db, "PDobvrznik", &read);
  if (doc::lookUpFailed(this, read) || !any) return;
  QSqlQuery q = exec(db, "SELECT PDobvIme, PDobvPrezime FROM PDobvrznik WHERE pdObvKluc = ?", {QString::number(v)});
  if (doc::lookUpFailed(this, codelist::readOutcome(q))) return;
  if (q.next()) box("txtImeObvrznik")->setText(cyr::toDisplay(q.value(0).toString() + " " + q.value(1).toString()));
  else requestPick(Caller::Opsto, kReviewCaller, "frmPDLica1", this);
}

void FrmPDisplataPregled::dateLeft(QLineEdit* b, int mode) {
  const QString done = completedBox(b->displayText(), mode, firma().AktivnaGodina, firma().RabotenDatum, today());
  b->setText(done);
  if (!QDate::fromString(done, "dd-MM-yyyy").isValid()) {
    msgBox((mode == 3 ? kMsgBadStart : kMsgBadEnd) + done, MsgIcon::Question);
    focus::keepFocus(b);
  }
}

void FrmPDisplataPregled::search() {
  for (QPushButton* b : {cmdFaktura_, cmdIspratnica_, cmdPP30Zbirno_, cmdBrisi_}) b->setEnabled(false);
  ResultOf<ReviewFilter> f = reviewFilter(boxes(), firma().AktivnaGodina, firma().RabotenDatum, today());
  if (!reportResult(f)) {
    if (QLineEdit* b = box(f.focus().toLatin1().constData())) focus::moveFocus(b);
    return;
  }
  ResultOf<LastSearch> s = runSearch(bazaFirma(), f.value);
  if (!reportResult(s)) return;
  last_ = s.value;
  rows_ = ReviewRows(bazaFirma(), f.value);
  Result err;
  rows_.fetchMore(&err);
  if (!err.isOk()) reportResult(err);
  model_->reload();
  if (s.value.totals.rows > 0) {
    const ReviewTotals& t = s.value.totals;
    const Money shown[5] = {t.bruto, t.odbitoci, t.oslobod, t.persDanok, t.neto};
    for (int i = 0; i < 5; ++i) totals_[i]->setText(value::amount(shown[i]));
    for (QPushButton* b : {cmdPecati_, cmdPDDGI_, cmdPP50zbir_, cmdDisketa_, cmdKontiraj_}) b->setEnabled(true);
    grid_->setFocus();
    grid_->selectRow(0);
  }
}

bool FrmPDisplataPregled::needSearch() {
  if (last_) return true;
  msgBox(kMsgNoSearch, MsgIcon::Information);
  return false;
}

void FrmPDisplataPregled::pick() {
  if (!last_ || last_->totals.neto.isZero()) return;
  const int row = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : 0;
  if (row < 0 || row >= static_cast<int>(rows_.rows().size())) return;
  ResultOf<PickedPayment> p = pickPayment(bazaFirma(), rows_.rows()[static_cast<size_t>(row)]);
  if (!reportResult(p)) return;
  picked_ = p.value;
  box("txtSifra30")->setText(p.value.sifra30);
  box("txtUplatna")->setText(p.value.uplatna);
  box("txtPrihodna")->setText(p.value.prihodna);
  for (QPushButton* b : {cmdFaktura_, cmdPP50zbir_, cmdIspratnica_, cmdPP30Zbirno_, cmdBrisi_}) b->setEnabled(true);
}

void FrmPDisplataPregled::deletePicked() {
  if (!picked_) return;
  if (msgBox(deleteQuestion(*picked_), MsgIcon::None, {}, MsgButtons::YesNo) == MsgAnswer::Yes) {
    const Result r = deletePayment(bazaFirma(), firma().DozvoliKorisnik, *picked_);
    if (r.isDbError()) {
      reportResult(r);
      return;
    }
    if (!reportResult(r)) return;
  }
  search();
  cmdBrisi_->setEnabled(false);
}

void FrmPDisplataPregled::post() {
  if (!needSearch()) return;
  ResultOf<ReviewFilter> boxesNow = reviewFilter(boxes(), firma().AktivnaGodina, firma().RabotenDatum, today());
  if (!reportResult(boxesNow)) return;
  if (last_->filter.opis.isEmpty() && last_->filter.sameRows(boxesNow.value) &&
      msgBox(emptyFilterQuestion(last_->filter.od), MsgIcon::Question, {}, MsgButtons::YesNo) != MsgAnswer::Yes)
    return;
  ResultOf<PaymentsPosted> p = postPayments(bazaFirma(), firma().DozvoliKorisnik, *last_, boxesNow.value);
  if (!reportResult(p)) {
    focus::moveFocus(box("txtOpisSifra"));
    return;
  }
  if (p.value.lines == 0) {
    msgBox(kMsgNothingPosted, MsgIcon::Information);
    return;
  }
  if (msgBox(kMsgPrintQuestion, MsgIcon::None, kMsgPrintTitle, MsgButtons::OkCancel) != MsgAnswer::Ok) return;
  showReport(journalPrint(p.value.vid, p.value.broj, last_->filter.doo), this);
}

void FrmPDisplataPregled::writeGi() {
  if (!last_ || !(last_->totals.neto > Money())) return;
  const QDate end = QDate::fromString(box("txtDatZav")->displayText(), "dd-MM-yyyy");
  const int year = end.isValid() ? end.year() : last_->filter.doo.year();
  ResultOf<payroll::GiWritten> w = writeOtherIncomeGi(bazaFirma(), firma().DozvoliKorisnik, *last_, year);
  if (!reportResult(w)) return;
  msgBox(payroll::giWrittenText(kMsgGiOtherWritten, w.value), MsgIcon::Information);
}

void FrmPDisplataPregled::printReport(int which) {
  ResultOf<ReviewFilter> f = reviewFilter(boxes(), firma().AktivnaGodina, firma().RabotenDatum, today());
  if (!reportResult(f)) return;
  ReportBoxes b{f.value.od, f.value.doo, f.value.vid, f.value.obvrznik, f.value.opis, lblOpisSifra_->text()};
  b.opisName = cyr::fromDisplay(lblOpisSifra_->text());
  const ReviewReport r = which == 0 ? ReviewReport::Pregled : which == 1 ? ReviewReport::PddGi : ReviewReport::Potvrda;
  showReport(reviewReport(r, b), this);
}

void FrmPDisplataPregled::printOrder(int which) {
  if (!needSearch()) return;
  report::Launch l;
  switch (which) {
    case 0:
    case 1: {
      if (!picked_) return;
      PickedPayment p = *picked_;
      p.sifra30 = box("txtSifra30")->text();
      p.uplatna = box("txtUplatna")->text();
      p.prihodna = box("txtPrihodna")->text();
      l = report::Launch::forSession(which == 0 ? kPp30Template : kPp50Template);
      // The form reads the parameter row alone; the payer is the company's own data.
      l.dataFiles[0] = report::parameterData();
      if (which == 0) {
        QString bank;
        if (const auto key = value::readWhole(p.banka))
          bank = scalar(bazaFirma(), "SELECT banIme FROM dBanka WHERE banKluc = ?", {*key}).toString();
        if (p.sifra30.trimmed().isEmpty()) box("txtSifra30")->setText("0");
        l.naslov = pickedPp30(p, bank);
        cmdIspratnica_->setEnabled(false);
      } else {
        if (p.uplatna.trimmed().isEmpty()) box("txtUplatna")->setText("0000000000");
        if (p.prihodna.trimmed().isEmpty()) box("txtPrihodna")->setText("0000000");
        l.naslov = pickedPp50(p);
        cmdFaktura_->setEnabled(false);
      }
      showReport(l, this);
      return;
    }
    case 2: {
      if (!picked_) return;
      ResultOf<std::vector<report::Params>> rows = pp30SumRows(bazaFirma(), *last_, *picked_);
      if (!reportResult(rows)) return;
      cmdPP30Zbirno_->setEnabled(false);
      if (!report::polniIzlezRows(rows.value)) return;
      l = report::Launch::forSession(kPp30SumTemplate);
      showReport(l, this);
      return;
    }
    default: {
      QString uplatna = box("txtUplatna")->text(), prihodna = box("txtPrihodna")->text();
      const qint64 vid = value::leadingWhole(box("txtVid")->text());
      const QDate od = QDate::fromString(box("txtDatPoc")->displayText(), "dd-MM-yyyy");
      ResultOf<std::vector<report::Params>> rows =
          pp50SumRows(bazaFirma(), *last_, vid, od.isValid() ? od : last_->filter.od, &uplatna, &prihodna);
      if (!reportResult(rows)) {
        focus::moveFocus(box("txtVid"));
        return;
      }
      box("txtUplatna")->setText(uplatna);
      box("txtPrihodna")->setText(prihodna);
      if (!report::polniIzlezRows(rows.value)) return;
      l = report::Launch::forSession(kPp50SumTemplate);
      l.dataFiles[0] = report::parameterData();
      showReport(l, this);
      cmdPP50zbir_->setEnabled(false);
      return;
    }
  }
}

void FrmPDisplataPregled::writeEbank() {
  const qint64 vid = value::leadingWhole(box("txtVid")->text());
  if (vid <= 0) {
    msgBox(kMsgEbankNoKind, MsgIcon::Information);
    return;
  }
  if (!needSearch()) return;
  ResultOf<EbankCodes> codes = ebankCodes(bazaFirma(), vid);
  if (!reportResult(codes)) return;
  EbankInput in;
  // The order date, asked until it is one; Cancel writes nothing.
  QString typed = value::date(firma().RabotenDatum);
  for (;;) {
    const std::optional<QString> answer = inputBox(kMsgEbankDate, {}, typed);
    if (!answer) return;
    in.orderDate = ebankOrderDate(*answer);
    if (in.orderDate.isValid()) break;
    msgBox("Pogresen datum: " + *answer, MsgIcon::Information);
    typed = *answer;
  }
  const QDate end = QDate::fromString(box("txtDatZav")->displayText(), "dd-MM-yyyy");
  in.periodEnd = end.isValid() ? end : last_->filter.doo;
  in.payerAccount = codes.value.payerAccount;
  in.uplatna = codes.value.uplatna;
  in.prihodna = codes.value.prihodna;
  box("txtUplatna")->setText(in.uplatna);
  box("txtPrihodna")->setText(in.prihodna);
  in.opisName = cyr::fromDisplay(lblOpisSifra_->text());
  in.net = chkPlata_->isChecked();
  in.tax = chkPD_->isChecked();
  ResultOf<std::vector<EbankPayment>> rows = ebankPayments(bazaFirma(), *last_, box("txtOpisSifra")->text());
  if (!reportResult(rows)) return;
  in.rows = std::move(rows.value);
  ResultOf<QString> w = writeEbankFile(firma().DozvoliKorisnik, box("txtOpisSifra")->text(), in);
  if (!reportResult(w)) return;
  msgBox(kMsgEbankWritten + fileout::shownPath(w.value), MsgIcon::None);
}

}  // namespace dx::othertax
