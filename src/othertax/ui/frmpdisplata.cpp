#include "othertax/ui/frmpdisplata.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "common/core/codelist/code_name.h"
#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/core/report/launch.h"
#include "common/ui/report/report_output.h"
#include "othertax/core/orders.h"
#include "othertax/core/payments.h"

namespace dx::othertax {

namespace {

constexpr int kWidthTw = 8900;
constexpr int kHeightTw = 8100;

QString wholeText(Money m) { return value::number(m, 0); }

}  // namespace

QLineEdit* FrmPDisplata::box(const char* name) const { return findChild<QLineEdit*>(name); }
QLabel* FrmPDisplata::lbl(const char* name) const { return findChild<QLabel*>(name); }
CyrLineEdit* FrmPDisplata::opis() const { return findChild<CyrLineEdit*>("txtOpis"); }

FrmPDisplata::FrmPDisplata(QWidget* parent) : QWidget(parent) {
  setObjectName(kPaymentWindow);
  setWindowTitle(kPaymentCaption);
  setAttribute(Qt::WA_DeleteOnClose);

  auto label = [this](const char* name, const QString& caption7) { return cyr::label(this, name, caption7); };
  auto shown = [&](const QString& name, int letters) {
    auto* l = new QLabel(" ", this);
    l->setObjectName(name);
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QString(letters, 'M')) / 2);
    return l;
  };
  auto addBox = [&](const char* name, const QString& text, int maxLength, int letters, bool right = false) {
    auto* b = new QLineEdit(text, this);
    b->setObjectName(name);
    if (maxLength > 0) b->setMaxLength(maxLength);
    if (right) b->setAlignment(Qt::AlignRight);
    holdsText(b, letters);
    return b;
  };
  auto small = [&](const char* name) {
    QPushButton* b = cyr::button(this, name, "...");
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedWidth(28);
    return b;
  };

  auto* main = new QVBoxLayout(this);
  auto* top = new QGridLayout;
  QLineEdit* txtZaSto = addBox("txtZaSto", "", 15, 15);
  QLineEdit* txtVid = addBox("txtVidIsplata", "8", 5, 5);
  QLineEdit* txtObvrznik = addBox("txtObvrznik", "0", 10, 10);
  QLineEdit* txtDatum = addBox("txtDatum", "", 0, 10);
  QLineEdit* txtDokument = addBox("txtDokument", " ", 30, 30);
  // The payment's description is typed for the display font.
  auto* txtOpis = new CyrLineEdit(this);
  txtOpis->setObjectName("txtOpis");
  txtOpis->setMaxLength(100);
  holdsText(txtOpis, 40);
  QPushButton* cmdZaSto1 = small("cmdZaSto1");
  QPushButton* cmdVidIsplata = small("cmdVidIsplata");
  QPushButton* cmdObvrznik = small("cmdObvrznik");
  QPushButton* cmdObv = small("cmdObv");
  cmdObv->setText("");
  top->addWidget(label("lblZaSto1", "opis na isplatata:"), 0, 0);
  top->addWidget(txtZaSto, 0, 1);
  top->addWidget(cmdZaSto1, 0, 2);
  top->addWidget(shown("lblZaSto", 40), 0, 3, 1, 3);
  top->addWidget(label("lblVid1", "vid od UJP:"), 1, 0);
  top->addWidget(txtVid, 1, 1);
  top->addWidget(cmdVidIsplata, 1, 2);
  top->addWidget(shown("lblVidIsplata", 40), 1, 3, 1, 3);
  top->addWidget(label("lblObvrznik1", "dano~en obvrznik:"), 2, 0);
  top->addWidget(txtObvrznik, 2, 1);
  top->addWidget(cmdObvrznik, 2, 2);
  top->addWidget(shown("lblObvrznik", 40), 2, 3, 1, 2);
  top->addWidget(cmdObv, 2, 5);
  top->addWidget(shown("lblEMBG", 13), 3, 3);
  top->addWidget(shown("lblAdresa", 30), 3, 4);
  top->addWidget(shown("lblPtt", 4), 4, 3);
  top->addWidget(shown("lblMesto", 30), 4, 4);
  top->addWidget(label("lblDatum1", "datum"), 5, 0);
  top->addWidget(txtDatum, 5, 1);
  top->addWidget(label("lblDokument1", "po Dokument Dogovor broj:"), 6, 0);
  top->addWidget(txtDokument, 6, 1, 1, 3);
  top->addWidget(label("lblOpis1", "cel na doznaka"), 7, 0);
  top->addWidget(txtOpis, 7, 1, 1, 5);
  top->setColumnStretch(4, 1);
  main->addLayout(top);
  // Values the payment orders print, from the kind and the taxpayer.
  for (const char* hidden : {"txtSifra30", "txtUplatna", "txtPrihodna", "txtTekovna", "txtBanka", "txtOpstina"})
    addBox(hidden, "", 0, 1)->hide();

  auto* amounts = new QGridLayout;
  auto* frameVnesen = cyr::frame(this, "frameVnesen", "vnesen iznos");
  auto* fv = new QHBoxLayout(frameVnesen);
  optNeto_ = cyr::option(frameVnesen, "optNeto", "neto");
  optBruto_ = cyr::option(frameVnesen, "optBruto", "bruto");
  optNeto_->setChecked(true);
  fv->addWidget(optNeto_);
  fv->addWidget(optBruto_);
  amounts->addWidget(frameVnesen, 0, 0, 1, 2);
  QLineEdit* txtIznos = addBox("txtIznos", "0", 0, 14, true);
  QLineEdit* txtBruto = addBox("txtBruto", "0", 0, 14, true);
  QLineEdit* txtProcOslob = addBox("txtProcOslob", "25", 0, 6, true);
  QLineEdit* txtOslobod = addBox("txtOslobod", "0", 0, 14, true);
  amounts->addWidget(label("lblIznos1", "Neto iznos"), 1, 0);
  amounts->addWidget(txtIznos, 1, 1);
  amounts->addWidget(label("lblOslobod1", "Osloboduvawe"), 2, 0);
  amounts->addWidget(txtOslobod, 2, 1);
  amounts->addWidget(txtProcOslob, 2, 2);
  amounts->addWidget(label("lblProc1", "%"), 2, 3);
  auto* frameTretman = cyr::frame(this, "frameTretman", "osloboduvaweto ima tretman na:");
  auto* ft = new QHBoxLayout(frameTretman);
  optDanOsl_ = cyr::option(frameTretman, "optDanOsl", "dano~no osloboduvawe");
  optOdbitok_ = cyr::option(frameTretman, "optOdbitok", "odbitok");
  optOdbitok_->setChecked(true);
  ft->addWidget(optDanOsl_);
  ft->addWidget(optOdbitok_);
  amounts->addWidget(frameTretman, 0, 2, 1, 4);
  amounts->addWidget(label("lblBruto1", "Dano~na osnova  (neto + pers.danok):"), 3, 0);
  amounts->addWidget(txtBruto, 3, 1);
  main->addLayout(amounts);

  // The rate grid: only its first row is charged.
  auto* rates = new QGridLayout;
  rates->addWidget(label("lblOsnovica", "osnovica "), 0, 0, 1, 2);
  rates->addWidget(label("lblProcent", "procent"), 0, 2, 1, 2);
  rates->addWidget(label("lblPresmetan", "       presmetan personalen danok"), 0, 4);
  rates->addWidget(label("lblOd", "od"), 1, 0);
  rates->addWidget(label("lblDo", "do"), 1, 1);
  rates->addWidget(label("lblNaBruto", "bruto"), 1, 2);
  rates->addWidget(label("lblNaNeto", "neto"), 1, 3);
  const char* rows[3][5] = {{"txtOsnov11", "txtOsnov12", "txtProc15", "txtPresm15", "txtPers15"},
                            {"txtOsnov21", "txtOsnov22", "txtProc18", "txtPresm18", "txtPers18"},
                            {"txtOsnov31", "txtOsnov32", "txtProc24", "txtPresm24", "txtPers24"}};
  const char* rowRates[3][2] = {{"10", "11.1111"}, {"0", "0"}, {"0", "0"}};
  for (int r = 0; r < 3; ++r) {
    rates->addWidget(addBox(rows[r][0], "0", 0, 12, true), r + 2, 0);
    rates->addWidget(addBox(rows[r][1], "0", 0, 12, true), r + 2, 1);
    QLineEdit* proc = addBox(rows[r][2], rowRates[r][0], 0, 8, true);
    rates->addWidget(proc, r + 2, 2);
    QLineEdit* presm = addBox(rows[r][3], rowRates[r][1], 0, 8, true);
    presm->setReadOnly(true);
    presm->setFocusPolicy(Qt::NoFocus);
    rates->addWidget(presm, r + 2, 3);
    QLineEdit* pers = addBox(rows[r][4], "0", 0, 14, true);
    pers->setReadOnly(true);
    rates->addWidget(pers, r + 2, 4);
    const int row = r + 1;
    focus::onLeave(proc, [this, proc, presm, row] {
      if (proc->text().trimmed().isEmpty()) proc->setText("0");
      const std::optional<double> rate = parseNumber(proc->text());
      const std::optional<double> q = rate ? rateOnNet(*rate, row) : std::nullopt;
      if (!q) {
        msgBox("Stapkata na personalniot danok mora da bide od 0 do pomalku od 100 !!!", MsgIcon::Information);
        focus::keepFocus(proc);
        return;
      }
      presm->setText(row == 1 ? value::byPattern(*q, "##,##0.####") : value::byPattern(*q, "##,##0.00"));
    });
    connect(proc, &QLineEdit::textEdited, this, [this] { amountsChanged(); });
  }
  QLineEdit* txtPersVK = addBox("txtPersVK", "0", 0, 14, true);
  txtPersVK->setReadOnly(true);
  rates->addWidget(label("lblPersVK", "vkupno personalen danok:"), 5, 2, 1, 2, Qt::AlignRight);
  rates->addWidget(txtPersVK, 5, 4);
  main->addLayout(rates);

  auto* bottom = new QHBoxLayout;
  cmdPresmetaj_ = cyr::button(this, "cmdPresmetaj", "presmetaj");
  cmdZapisi_ = cyr::button(this, "cmdZapisi", "zapi{i");
  QPushButton* cmdPrazni = cyr::button(this, "cmdPrazni", "isprazni");
  QPushButton* cmdIzlez = cyr::button(this, "cmdIzlez", "izlezi");
  auto* framePP = cyr::frame(this, "framePP", "podgotvi za pe~atewe virman vid:");
  auto* fp = new QHBoxLayout(framePP);
  optPP50_ = cyr::option(framePP, "optPP50", "PP-50");
  optPP30_ = cyr::option(framePP, "optPP30", "PP-30");
  optPP30_->setChecked(true);
  fp->addWidget(optPP50_);
  fp->addWidget(optPP30_);
  cmdPP30_ = cyr::button(this, "cmdPP30", "PP-30");
  cmdPP50_ = cyr::button(this, "cmdPP50", "PP-50");
  bottom->addWidget(cmdPresmetaj_);
  bottom->addWidget(cmdZapisi_);
  bottom->addWidget(cmdPrazni);
  bottom->addStretch(1);
  bottom->addWidget(framePP);
  bottom->addWidget(cmdPP30_);
  bottom->addWidget(cmdPP50_);
  bottom->addWidget(cmdIzlez);
  main->addLayout(bottom);

  // Enter moves along the entry.
  setKeyRule(txtZaSto, KeyRule::enterOnly(txtObvrznik));
  setKeyRule(txtVid, KeyRule::enterOnly(txtObvrznik));
  setKeyRule(txtObvrznik, KeyRule::enterOnly(txtDatum));
  setKeyRule(txtDatum, KeyRule::enterOnly(txtDokument));
  setKeyRule(txtDokument, KeyRule::enterOnly(txtOpis));
  setKeyRule(txtOpis, KeyRule::enterOnly(nullptr));
  KeyRule amount;
  amount.filter = false;
  amount.conversion = DecimalConversion::CommaToPoint;
  amount.successor = cmdPresmetaj_;
  setKeyRule(txtIznos, amount);
  setKeyRule(txtBruto, amount);
  amount.successor = txtIznos;
  setKeyRule(txtOslobod, amount);
  setKeyRule(txtProcOslob, KeyRule::enterOnly(txtIznos));
  connect(txtOpis, &QLineEdit::returnPressed, this, [this] {
    if (optPP30_->isEnabled() || optPP50_->isEnabled()) {
      focus::moveFocus(cmdPP30_->isEnabled() || !cmdPP50_->isEnabled() ? cmdPP30_ : cmdPP50_);
      return;
    }
    focus::moveFocus(optBruto_->isChecked() ? box("txtBruto") : box("txtIznos"));
  });
  for (QLineEdit* b : {txtIznos, txtBruto, txtProcOslob, txtOslobod})
    connect(b, &QLineEdit::textEdited, this, [this] { amountsChanged(); });

  focus::onLeave(txtZaSto, [txtZaSto] { txtZaSto->setText(txtZaSto->text().trimmed().toUpper()); });
  focus::onEnter(txtObvrznik, [this] { taxpayerEntered(); });
  focus::onLeave(txtObvrznik, [txtObvrznik] {
    if (txtObvrznik->text().trimmed().isEmpty()) txtObvrznik->setText("0");
  });
  focus::onEnter(txtDatum, [this] { dateEntered(); });
  focus::onLeave(txtDatum, [this] { dateLeft(); });
  focus::onEnter(txtDokument, [this] { documentEntered(); });
  for (QLineEdit* b : {txtIznos, txtBruto, txtOslobod})
    focus::onEnter(b, [b] {
      if (Money::parse(b->text()).value_or(Money::fromRaw(1)).isZero()) b->clear();
    });
  for (QLineEdit* b : {txtIznos, txtBruto, txtOslobod})
    focus::onLeave(b, [b] {
      if (b->text().trimmed().isEmpty()) b->setText("0");
    });
  // The calculation starts from whole amounts.
  focus::onEnter(cmdPresmetaj_, [this] {
    for (const char* n : {"txtIznos", "txtBruto"})
      if (const auto v = parseNumber(box(n)->text())) box(n)->setText(wholeText(Money::fromDouble(*v)));
  });
  connect(optBruto_, &QRadioButton::clicked, this, [this] { focus::moveFocus(box("txtBruto")); amountsChanged(); });
  connect(optNeto_, &QRadioButton::clicked, this, [this] { focus::moveFocus(box("txtIznos")); amountsChanged(); });
  connect(optPP30_, &QRadioButton::clicked, this, [this] {
    cmdPP30_->setEnabled(true);
    cmdPP50_->setEnabled(false);
    focus::moveFocus(box("txtOpis"));
  });
  connect(optPP50_, &QRadioButton::clicked, this, [this] {
    cmdPP50_->setEnabled(true);
    cmdPP30_->setEnabled(false);
    focus::moveFocus(box("txtOpis"));
  });
  connect(cmdPP30_, &QPushButton::clicked, this, [this] {
    printOrder(false);
    optPP50_->setEnabled(true);
  });
  connect(cmdPP50_, &QPushButton::clicked, this, [this] {
    optPP30_->setEnabled(true);
    printOrder(true);
  });

  connect(cmdZaSto1, &QPushButton::clicked, this, [this] { requestPick(Caller::Opsto, 77, "frmPDZaSto1", this); });
  connect(cmdVidIsplata, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Opsto, 77, "frmPDvidIsplata1", this); });
  connect(cmdObvrznik, &QPushButton::clicked, this, [this] { requestPick(Caller::Opsto, 77, "frmPDLica1", this); });
  connect(cmdObv, &QPushButton::clicked, this, [this] { requestPick(Caller::Opsto, 50, "frmPDLica", this); });
  connect(cmdPresmetaj_, &QPushButton::clicked, this, [this] { calculate(); });
  connect(cmdZapisi_, &QPushButton::clicked, this, [this] { save(); });
  connect(cmdPrazni, &QPushButton::clicked, this, [this] {
    clear();
    for (QWidget* w : {static_cast<QWidget*>(cmdPP30_), static_cast<QWidget*>(cmdPP50_),
                       static_cast<QWidget*>(optPP30_), static_cast<QWidget*>(optPP50_)})
      w->setEnabled(false);
    focus::moveFocus(box("txtZaSto"));
  });
  exitLettingGoOf(this, cmdIzlez, Caller::Opsto);

  for (QWidget* w : {static_cast<QWidget*>(cmdZapisi_), static_cast<QWidget*>(cmdPP30_),
                     static_cast<QWidget*>(cmdPP50_), static_cast<QWidget*>(optPP30_),
                     static_cast<QWidget*>(optPP50_)})
    w->setEnabled(false);
  clear();
  placeCentered(this, kWidthTw, kHeightTw);
  focus::moveFocusLater(txtZaSto);
}

void FrmPDisplata::clear() {
  for (const char* l : {"lblVidIsplata", "lblObvrznik", "lblAdresa", "lblPtt", "lblMesto"}) lbl(l)->setText(" ");
  lbl("lblEMBG")->clear();
  box("txtObvrznik")->setText("0");
  box("txtDatum")->setText(value::date(firma().RabotenDatum));
  box("txtDokument")->setText(" ");
  box("txtOpis")->clear();
  for (const char* b : {"txtIznos", "txtBruto", "txtPers15", "txtPers18", "txtPers24", "txtPersVK"}) box(b)->setText("0");
}

void FrmPDisplata::setExemptionPercentFromKind() {
  QLineEdit* vid = box("txtVidIsplata");
  if (vid->text().trimmed().isEmpty()) vid->setText("0");
  box("txtProcOslob")->setText(QString::number(defaultExemptionPercent(int(value::leadingWhole(vid->text())))));
}

void FrmPDisplata::taxpayerEntered() {
  setExemptionPercentFromKind();
  QLineEdit* obv = box("txtObvrznik");
  if (value::leadingWhole(obv->text()) == 0 && obv->text().trimmed() == "0") obv->clear();
  opis()->setValue(cyr::labelText(lbl("lblZaSto")));
  QLineEdit* zaSto = box("txtZaSto");
  if (zaSto->text().isEmpty()) zaSto->setText(" ");
  const QSqlDatabase db = bazaFirma();
  // A read that fails is told once (doc::lookUpFailed): what is shown
  // stays and no list is asked.
  Result read;
  const bool reasons = codelist::listHasRows(db, "PDZaSto", &read);
  if (doc::lookUpFailed(this, read)) return;
  if (reasons) {
    QSqlQuery q = exec(db, "SELECT PDStoOpis, PDStoVid FROM PDZaSto WHERE pdStoSifra = ?", {zaSto->text()});
    if (doc::lookUpFailed(this, codelist::readOutcome(q))) return;
    if (q.next()) {
      cyr::setCaption(lbl("lblZaSto"), q.value(0).toString());
      box("txtVidIsplata")->setText(q.value(1).toString());
    } else {
      requestPick(Caller::Opsto, 77, "frmPDZaSto1", this);
    }
  }
  const bool kinds = codelist::listHasRows(db, "PDvidIsplata", &read);
  if (doc::lookUpFailed(this, read)) return;
  if (kinds) {
    const std::optional<qint64> kind = value::readWhole(box("txtVidIsplata")->text());
    QSqlQuery q = exec(db,
                       "SELECT PDvidOpis, PDvidSifra30, pdVidUplata, pdVidPrihodna FROM PDvidIsplata "
                       "WHERE PDvidKluc = ?",
                       {kind ? QVariant(*kind) : QVariant()});
    if (doc::lookUpFailed(this, codelist::readOutcome(q))) return;
    if (kind && q.next()) {
      cyr::setCaption(lbl("lblVidIsplata"), q.value(0).toString());
      box("txtSifra30")->setText(q.value(1).toString());
      box("txtUplatna")->setText(q.value(2).toString());
      box("txtPrihodna")->setText(q.value(3).toString());
    } else {
      requestPick(Caller::Opsto, 77, "frmPDvidIsplata1", this);
    }
  }
  obv->selectAll();
}

void FrmPDisplata::lookUpTaxpayer() {
  QLineEdit* obv = box("txtObvrznik");
  // A key handed back blank-padded is the stored key without its blanks.
  obv->setText(obv->text().trimmed());
  if (obv->text().isEmpty()) obv->setText("0");
  const QSqlDatabase db = bazaFirma();
  // A read that fails is told once: what is shown stays, no list is asked.
  Result read;
  const bool any = codelist::listHasRows(db, "PDobvrznik", &read);
  if (doc::lookUpFailed(this, read) || !any) return;
  QSqlQuery q = exec(db,
                     "SELECT PDobvIme, PDobvPrezime, PDobvEMBG, pdobvAdresa, pdobvPtt, pdobvMesto, PDobvTekovna, "
                     "pdobvBanka, pdObvOpstina FROM PDobvrznik WHERE pdObvKluc = ?",
                     {obv->text()});
  if (doc::lookUpFailed(this, codelist::readOutcome(q))) return;
  if (!q.next()) {
    requestPick(Caller::Opsto, 77, "frmPDLica1", this);
    return;
  }
  // The names in the display font.
  cyr::setCaption(lbl("lblObvrznik"), q.value(0).toString() + " " + q.value(1).toString());
  lbl("lblEMBG")->setText(q.value(2).toString());
  cyr::setCaption(lbl("lblAdresa"), q.value(3).toString());
  lbl("lblPtt")->setText(q.value(4).toString());
  cyr::setCaption(lbl("lblMesto"), q.value(5).toString());
  box("txtTekovna")->setText(q.value(6).toString());
  box("txtBanka")->setText(q.value(7).toString());
  box("txtOpstina")->setText(q.value(8).toString());
}

void FrmPDisplata::dateEntered() {
  QLineEdit* d = box("txtDatum");
  d->setInputMask("99-99-9999;_");
  d->clear();
  for (QWidget* w : {static_cast<QWidget*>(cmdPP30_), static_cast<QWidget*>(cmdPP50_),
                     static_cast<QWidget*>(optPP30_), static_cast<QWidget*>(optPP50_)})
    w->setEnabled(false);
  setExemptionPercentFromKind();
  lookUpTaxpayer();
}

void FrmPDisplata::dateLeft() {
  QLineEdit* d = box("txtDatum");
  QString typed = d->displayText();
  d->setInputMask(QString());
  const QDate date = completedPaymentDate(typed);
  d->setText(date.isValid() ? value::date(date) : typed);
  if (!date.isValid()) {
    msgBox(kDateMessage, MsgIcon::Information);
    focus::moveFocus(box("txtObvrznik"));
  }
}

void FrmPDisplata::documentEntered() {
  const QDate date = completedPaymentDate(box("txtDatum")->text());
  const ResultOf<bool> dup =
      paymentExists(bazaFirma(), box("txtZaSto")->text(), box("txtObvrznik")->text().trimmed(), date);
  if (!reportResult(dup)) return;
  if (dup.value) {
    msgBox(kDuplicateMessage, MsgIcon::Information, kDuplicateTitle);
    focus::moveFocus(box("txtVidIsplata"));
    return;
  }
  box("txtDokument")->selectAll();
}

TaxInput FrmPDisplata::input(bool* ok) const {
  TaxInput in;
  in.entry = optBruto_->isChecked() ? AmountAs::Gross : AmountAs::Net;
  const auto net = parseNumber(box("txtIznos")->text());
  const auto gross = parseNumber(box("txtBruto")->text());
  const auto p = parseNumber(box("txtProcOslob")->text());
  const auto r = parseNumber(box("txtProc15")->text());
  *ok = true;
  const std::pair<std::optional<double>, const char*> read[] = {
      {net, "txtIznos"}, {gross, "txtBruto"}, {p, "txtProcOslob"}, {r, "txtProc15"}};
  for (const auto& [v, name] : read)
    if (!v) {
      msgBox("Vnesenata vrednost ne e broj: " + box(name)->text(), MsgIcon::Information);
      focus::moveFocus(box(name));
      *ok = false;
      return in;
    }
  in.net = Money::fromDouble(*net);
  in.gross = Money::fromDouble(*gross);
  in.exemptPercent = *p;
  in.rate = *r;
  return in;
}

void FrmPDisplata::calculate() {
  bool ok = false;
  const TaxInput in = input(&ok);
  if (!ok) return;
  const Result check = checkTaxInput(in);
  if (!reportResult(check)) {
    if (QLineEdit* b = box(check.focus().toLatin1().constData())) focus::moveFocus(b);
    return;
  }
  const std::optional<TaxResult> r = calculateTax(in);
  if (!r) return;
  box("txtOslobod")->setText(QString::number(r->exemption.wholeDenars()));
  last_ = *r;
  if (r->computed) {
    box("txtPers15")->setText(value::amount(r->tax1));
    box("txtPers18")->setText(value::amount(r->tax2));
    box("txtPers24")->setText(value::amount(r->tax3));
    box("txtPersVK")->setText(value::amount(r->total));
    if (in.entry == AmountAs::Net) box("txtBruto")->setText(value::amount(r->base));
    else box("txtIznos")->setText(value::amount(r->net));
  }
  if (r->savable()) {
    calculated_ = true;
    for (QWidget* w : {static_cast<QWidget*>(cmdPP30_), static_cast<QWidget*>(cmdPP50_),
                       static_cast<QWidget*>(optPP30_), static_cast<QWidget*>(optPP50_)})
      w->setEnabled(false);
    cmdZapisi_->setEnabled(true);
    focus::moveFocus(cmdZapisi_);
  }
}

void FrmPDisplata::amountsChanged() {
  // A save takes only amounts just computed.
  calculated_ = false;
  cmdZapisi_->setEnabled(false);
}

void FrmPDisplata::save() {
  if (!calculated_) return;
  Payment p;
  p.zaSto = box("txtZaSto")->text();
  p.obvrznik = box("txtObvrznik")->text().trimmed();
  p.datum = completedPaymentDate(box("txtDatum")->text());
  p.vid = int(value::leadingWhole(box("txtVidIsplata")->text()));
  p.dokument = box("txtDokument")->text();
  p.opis = opis()->value();
  const Money exemption = Money::fromDenars(value::leadingWhole(box("txtOslobod")->text()));
  p.amounts = storedAmounts(last_, exemption, optOdbitok_->isChecked() ? ExemptionAs::Deduction : ExemptionAs::TaxExemption);
  const Result r = savePayment(bazaFirma(), firma().DozvoliKorisnik, p);
  if (!reportResult(r)) {
    if (QLineEdit* b = box(r.focus().toLatin1().constData())) focus::moveFocus(b);
    return;
  }
  optPP30_->setEnabled(true);
  optPP50_->setEnabled(true);
  QPushButton* order = optPP50_->isChecked() ? cmdPP50_ : cmdPP30_;
  order->setEnabled(true);
  focus::moveFocus(order);
}

void FrmPDisplata::printOrder(bool pp50) {
  OrderBoxes b;
  b.net = Money::fromDouble(parseNumber(box("txtIznos")->text()).value_or(0));
  b.tax = Money::fromDouble(parseNumber(box("txtPersVK")->text()).value_or(0));
  b.date = completedPaymentDate(box("txtDatum")->text());
  b.purpose = opis()->value();
  b.taxpayer = cyr::labelText(lbl("lblObvrznik"));
  b.account = box("txtTekovna")->text();
  b.municipality = box("txtOpstina")->text();
  b.code30 = box("txtSifra30")->text();
  b.account50 = box("txtUplatna")->text();
  b.revenue = box("txtPrihodna")->text();
  report::Launch l = report::Launch::forSession(pp50 ? "j:\\DrugiIsplati\\crpVirmanPP50.rpt"
                                                     : "j:\\DrugiIsplati\\crpVirmanPP30.rpt");
  l.title.clear();
  l.dataFiles[0] = report::parameterData();
  if (pp50) {
    fillBlankCodes50(b);
    box("txtUplatna")->setText(b.account50);
    box("txtPrihodna")->setText(b.revenue);
    l.naslov = pp50Params(b);
  } else {
    fillBlankCodes30(b);
    box("txtSifra30")->setText(b.code30);
    QString bank;
    if (const auto key = value::readWhole(box("txtBanka")->text()))
      bank = scalar(bazaFirma(), "SELECT banIme FROM dBanka WHERE banKluc = ?", {*key}).toString();
    l.naslov = pp30Params(b, bank);
  }
  showReport(l, this);
}

}  // namespace dx::othertax
