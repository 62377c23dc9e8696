#include "payroll/ui/frmplatapodgotovka.h"
#include "common/ui/doc/shown_rows.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPalette>
#include <tuple>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/core/codelist/entry.h"
#include "common/ui/box_width.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "payroll/core/pay_control.h"
#include "payroll/core/pay_month.h"
#include "payroll/ui/pay_review_kit.h"

namespace dx::payroll {

namespace {

// A plain decimal number with up to four decimals, as the boxes show the
// amounts the window puts there.
QString plain(Money m) { return plainAmount(m); }

QString plain(double d) { return plain(Money::fromDouble(d)); }

}  // namespace

QLineEdit* FrmPlataPodgotovka::box(const char* name) const { return findChild<QLineEdit*>(name); }

FrmPlataPodgotovka::FrmPlataPodgotovka(QWidget* parent)
    : QWidget(parent),
      stored_("dMesec", {"mesGodina", "mesMesec", "mesBroj"},
              [this](const QSqlDatabase& db) -> ResultOf<doc::WatchedRows::Rows> {
                ResultOf<std::optional<MonthParams>> m = readMonth(db, watchedKey_);
                if (!m) return Result(m);
                read_ = m.value;
                doc::WatchedRows::Rows out;
                if (const std::optional<MonthParams>& r = read_)
                  out.push_back({r->casovi, r->konecna, QVariant::fromValue<qint64>(r->minPIO.raw()),
                                 QVariant::fromValue<qint64>(r->maksimalec.raw()),
                                 QVariant::fromValue<qint64>(r->doplataZdravstvo.raw()),
                                 QVariant::fromValue<qint64>(r->doplataDopolnZdrav.raw()), r->koeficient,
                                 QVariant::fromValue<qint64>(r->vrednostBod.raw()),
                                 QVariant::fromValue<qint64>(r->hrana.raw()), QVariant::fromValue<qint64>(r->prevoz.raw()),
                                 r->procent, QVariant::fromValue<qint64>(r->osloboduvanje.raw())});
                return ResultOf<doc::WatchedRows::Rows>::okWith(std::move(out));
              }) {
  setObjectName(kPrepWindow);
  setWindowTitle(kPrepCaption);
  setAttribute(Qt::WA_DeleteOnClose);

  auto* main = new QGridLayout(this);
  chkVrdBod_ = cyr::checkBox(this, "chkVrdBod",
                             "presmetaj vrednost na bodot za isplata na minimalna neto plata ( so vklu~eni "
                             "hranarina i prevoznina !!! )");
  main->addWidget(chkVrdBod_, 0, 0, 1, 3);

  auto* g = new QGridLayout;
  CaptionedRows rows{this, g};
  auto rule = [&]() { g->addWidget(separatorLine(this), rows.row++, 0, 1, 2); };

  QLineEdit* txtMesec = payBox(this, "txtMesec", QString(), 2, 3, BoxWidth::Grows);
  QLineEdit* txtGodina = payBox(this, "txtGodina", QString(), 4, 5, BoxWidth::Grows);
  rows.month("za mesec", txtMesec, txtGodina);
  rows.line("lblBroj", "presmetka na plata vo mesecot br.", payBox(this, "txtBroj", "1", 1, 2, BoxWidth::Grows));
  chkKonecna_ = new QCheckBox(this);
  chkKonecna_->setObjectName("chkKonecna");
  chkKonecna_->setChecked(true);
  rows.line("lblKonecna", "kone~na presmetka na plata :", chkKonecna_);
  rule();
  QLineEdit* txtCasovi = payBox(this, "txtCasovi", "0", 3, 4, BoxWidth::Grows);
  greyBox(txtCasovi);
  rows.line("lblCasovi", "vkupno rabotni ~asovi vo mesecot:", txtCasovi);
  rows.line("lblOslobod", "dano~no osloboduvawe:", payBox(this, "txtOslobod", "7269", 0, 12, BoxWidth::Grows));
  QLineEdit* txtMinPIO = payBox(this, "txtMinPIO", "30595", 0, 12, BoxWidth::Grows);
  txtMinPIO->setToolTip(
      QString::fromUtf8("Внесете го поголемиот од двата износа: минималната бруто плата или просечната минимална плата"));
  rows.line("lblMinPIO", "100%  Minimalna Bruto Plata:", txtMinPIO);
  rows.line("lblMinZdravstvo", "Osnovica za presmetka na pridonesi vo %",
       payBox(this, "txtMinZdravstvo", "50", 0, 8, BoxWidth::Grows));
  rows.line("lblVrednostBod", "vrednost na bodot:", payBox(this, "txtVrednostBod", "1", 0, 14, BoxWidth::Grows));
  rule();
  for (auto [name, lname, caption7] :
       {std::tuple{"txtDoplata", "lblDoplata", "presmetana doplata za zdravstvo"},
        std::tuple{"txtDopolZdrav", "lblDopolZdrav", "presmetana doplata dopoln.zdr."},
        std::tuple{"txtKoeficient", "lblKoeficient", "presm.prose~en koeficient UNR"}}) {
    QLineEdit* b = payBox(this, name, QString(), 0, 14, BoxWidth::Grows);
    b->setReadOnly(true);
    rows.line(lname, caption7, b);
  }
  rule();
  rows.line("lblHrana", "nadomest za ishrana / hranarina:", payBox(this, "txtHrana", "0", 0, 12, BoxWidth::Grows));
  rows.line("lblPrevoz", "nadomest za prevoz do rab.mesto:", payBox(this, "txtPrevoz", "0", 0, 12, BoxWidth::Grows));
  main->addLayout(g, 1, 0);

  auto* buttons = new QVBoxLayout;
  cmdPodgotvi_ = cyr::button(this, "cmdPodgotvi", "podgotvi");
  cmdSnimi_ = cyr::button(this, "cmdSnimi", "promeni");
  cmdMesec_ = cyr::button(this, "cmdMesec", "mese~ni podatoci");
  cmdPecati_ = cyr::button(this, "cmdPecati", "podgotvena plata");
  cmdIzlez_ = cyr::button(this, "cmdIzlez", "izlezi");
  buttons->addWidget(cmdPodgotvi_);
  buttons->addWidget(cmdSnimi_);
  buttons->addWidget(separatorLine(this));
  buttons->addWidget(cmdMesec_);
  buttons->addWidget(cmdPecati_);
  buttons->addWidget(separatorLine(this));
  buttons->addWidget(cmdIzlez_);
  buttons->addStretch(1);
  main->addLayout(buttons, 1, 2);
  main->setColumnStretch(1, 1);

  // Key rules and the Enter chain; only the year takes digits alone, the
  // amount boxes turn a typed comma into a point.
  setKeyRule(txtMesec, KeyRule::enterOnly(txtGodina));
  KeyRule digits;
  digits.allowed = kSetDigits;
  digits.successor = box("txtBroj");
  setKeyRule(txtGodina, digits);
  setKeyRule(box("txtBroj"), KeyRule::enterOnly(txtCasovi));
  setKeyRule(txtCasovi, KeyRule::enterOnly(box("txtOslobod")));
  const std::pair<const char*, const char*> chain[] = {{"txtOslobod", "txtMinPIO"},
                                                      {"txtMinPIO", "txtMinZdravstvo"},
                                                      {"txtMinZdravstvo", "txtVrednostBod"},
                                                      {"txtVrednostBod", "txtHrana"},
                                                      {"txtHrana", "txtPrevoz"},
                                                      {"txtPrevoz", nullptr}};
  for (const auto& [from, to] : chain) {
    KeyRule r;
    r.conversion = DecimalConversion::CommaToPoint;
    r.successor = to ? box(to) : nullptr;
    setKeyRule(box(from), r);
  }
  for (const char* b : {"txtDopolZdrav", "txtKoeficient"}) setKeyRule(box(b), KeyRule::enterOnly(nullptr));
  connect(box("txtPrevoz"), &QLineEdit::returnPressed, this, [this] {
    cmdPodgotvi_->setEnabled(true);
    focus::moveFocus(cmdPodgotvi_);
  });
  setTabOrder(txtMesec, txtGodina);
  setTabOrder(txtGodina, box("txtBroj"));
  setTabOrder(box("txtBroj"), chkKonecna_);
  setTabOrder(chkKonecna_, txtCasovi);
  setTabOrder(txtCasovi, box("txtOslobod"));
  setTabOrder(box("txtOslobod"), txtMinPIO);
  setTabOrder(txtMinPIO, box("txtMinZdravstvo"));
  setTabOrder(box("txtMinZdravstvo"), box("txtVrednostBod"));
  setTabOrder(box("txtVrednostBod"), box("txtHrana"));
  setTabOrder(box("txtHrana"), box("txtPrevoz"));
  setTabOrder(box("txtPrevoz"), cmdPodgotvi_);

  // Focus behaviour of the boxes.
  focus::onEnter(txtMesec, [txtMesec] { txtMesec->setText(QString::number(firma().RabotenDatum.month())); });
  focus::onEnter(txtGodina, [txtGodina] { txtGodina->setText(QString::number(firma().RabotenDatum.year())); });
  focus::onLeave(txtGodina, [this] { applyYearDefaults(); });
  focus::onEnter(box("txtBroj"), [this] { box("txtBroj")->setText("1"); });
  focus::onLeave(box("txtBroj"), [this] { leavePayNumber(); });
  focus::onEnter(txtCasovi, [this, txtCasovi] {
    if (value::leadingWhole(txtCasovi->text()) != 0) return;
    const int m = int(value::leadingWhole(box("txtMesec")->text()));
    const int y = int(value::leadingWhole(box("txtGodina")->text()));
    // A month outside the calendar counts no hours.
    if (m >= 1 && m <= 12 && y >= 1 && y <= 9999) txtCasovi->setText(QString::number(monthHours(y, m)));
  });
  focus::onEnter(box("txtOslobod"), [this] { applyYearDefaults(); });
  for (const char* b : {"txtMinPIO", "txtMinZdravstvo", "txtHrana", "txtPrevoz"}) {
    QLineEdit* e = box(b);
    focus::onEnter(e, [e] {
      if (e->text().trimmed() == "0") e->clear();
    });
    focus::onLeave(e, [e] {
      if (e->text().trimmed().isEmpty()) e->setText("0");
    });
  }
  focus::onLeave(txtMinPIO, [this] {
    ResultOf<int> o = unitOneMunicipality(bazaFirma());
    if (reportResult(o)) opstinaPridonesi_ = o.value;
  });
  focus::onEnter(box("txtVrednostBod"), [this] {
    if (chkVrdBod_->isChecked()) computePointValue();
  });
  focus::onLeave(box("txtVrednostBod"), [this] {
    if (box("txtVrednostBod")->text().trimmed().isEmpty()) box("txtVrednostBod")->setText("1");
  });
  focus::onEnter(cmdPodgotvi_, [this] {
    valid_ = true;
    checkParams();
  });
  connect(chkVrdBod_, &QCheckBox::clicked, this, [this] { focus::moveFocus(box("txtMesec")); });

  connect(cmdPodgotvi_, &QPushButton::clicked, this, [this] { podgotvi(); });
  connect(cmdSnimi_, &QPushButton::clicked, this, [this] { promeni(); });
  connect(cmdMesec_, &QPushButton::clicked, this, [this] { printMonth(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { printPrepared(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { closeWindow(this); });
  escPresses(this, cmdIzlez_);

  // The month shown in change mode is read again when another station
  // changed it, unless the boxes hold a change typed into it.
  stored_.setUnsaved([this] { return paramTexts() != shownTexts_; });
  stored_.clear();
  notice_ = new doc::ChangeNotice(this, stored_, [this] { showStored(); });
  notice_->setText(QString::fromLatin1(codelist::kMsgRowChangedElsewhere));

  placeCentered(this, kWidthTw, kHeightTw);
  resetButtons();
  ResultOf<int> o = firstUnitMunicipality(bazaFirma());
  if (reportResult(o)) opstinaPridonesi_ = o.value;
  txtMesec->setText(QString::number(firma().RabotenDatum.month()));
  txtGodina->setText(QString::number(firma().RabotenDatum.year()));
  txtMesec->setFocus();
}

FrmPlataPodgotovka::~FrmPlataPodgotovka() {
  // The watch of the month goes before the month it watches.
  delete notice_;
}

QStringList FrmPlataPodgotovka::paramTexts() const {
  QStringList out;
  for (const char* n : {"txtGodina", "txtMesec", "txtBroj", "txtCasovi", "txtOslobod", "txtMinPIO", "txtMinZdravstvo",
                        "txtVrednostBod", "txtDoplata", "txtDopolZdrav", "txtKoeficient", "txtHrana", "txtPrevoz"})
    out << box(n)->text();
  out << (chkKonecna_->isChecked() ? "1" : "0");
  return out;
}

void FrmPlataPodgotovka::resetButtons() {
  cmdSnimi_->setEnabled(false);
  cyr::setCaption(cmdIzlez_, "Izlezi");
}

MonthParams FrmPlataPodgotovka::fromBoxes() const {
  MonthParams m = mode_ == Mode::Change ? loaded_ : MonthParams{};
  if (mode_ != Mode::Change) {
    m.doplataZdravstvo = m.doplataDopolnZdrav = Money();
    m.koeficient = 0;
  }
  m.key = {int(value::leadingWhole(box("txtGodina")->text())), int(value::leadingWhole(box("txtMesec")->text())),
           int(value::leadingWhole(box("txtBroj")->text()))};
  m.casovi = int(value::leadingWhole(box("txtCasovi")->text()));
  m.konecna = chkKonecna_->isChecked();
  m.minPIO = leadingAmount(box("txtMinPIO")->text());
  m.procent = leadingNumber(box("txtMinZdravstvo")->text());
  m.vrednostBod = leadingAmount(box("txtVrednostBod")->text());
  m.hrana = leadingAmount(box("txtHrana")->text());
  m.prevoz = leadingAmount(box("txtPrevoz")->text());
  m.osloboduvanje = leadingAmount(box("txtOslobod")->text());
  return m;
}

void FrmPlataPodgotovka::showMonth(const MonthParams& m, bool withTopUps) {
  box("txtGodina")->setText(QString::number(m.key.godina));
  box("txtMesec")->setText(QString::number(m.key.mesec));
  box("txtBroj")->setText(QString::number(m.key.broj));
  box("txtCasovi")->setText(QString::number(m.casovi));
  chkKonecna_->setChecked(m.konecna);
  box("txtMinPIO")->setText(plain(m.minPIO));
  box("txtMinZdravstvo")->setText(plain(m.procent));
  box("txtVrednostBod")->setText(plain(m.vrednostBod));
  box("txtHrana")->setText(plain(m.hrana));
  box("txtPrevoz")->setText(plain(m.prevoz));
  box("txtOslobod")->setText(plain(m.osloboduvanje));
  if (withTopUps) {
    box("txtDoplata")->setText(plain(m.doplataZdravstvo));
    box("txtDopolZdrav")->setText(plain(m.doplataDopolnZdrav));
    box("txtKoeficient")->setText(plain(m.koeficient));
  }
}

void FrmPlataPodgotovka::applyYearDefaults() {
  const std::optional<YearDefaults> d = yearDefaults(int(value::leadingWhole(box("txtGodina")->text())));
  if (!d) return;
  box("txtOslobod")->setText(plain(d->osloboduvanje));
  if (d->minPIO) box("txtMinPIO")->setText(plain(*d->minPIO));
}

void FrmPlataPodgotovka::leavePayNumber() {
  valid_ = true;
  for (auto [name, empty] : {std::pair{"txtGodina", "0"}, {"txtMesec", "0"}, {"txtBroj", "1"}}) {
    if (box(name)->text().trimmed().isEmpty()) {
      box(name)->setText(empty);
      valid_ = false;
    }
  }
  for (const char* name : {"txtHrana", "txtPrevoz"})
    if (box(name)->text().trimmed().isEmpty()) box(name)->setText("0");
  const PayKey key{int(value::leadingWhole(box("txtGodina")->text())), int(value::leadingWhole(box("txtMesec")->text())),
                   int(value::leadingWhole(box("txtBroj")->text()))};
  if (valid_) {
    if (std::optional<Result> r = payNumberRefusal(key.broj)) {
      reportResult(*r);
      valid_ = false;
      mode_ = Mode::Idle;
      focus::keepFocus(box("txtBroj"));
      return;
    }
    if (std::optional<Result> r = payMonthRefusal(key.godina, key.mesec)) {
      reportResult(*r);
      valid_ = false;
      mode_ = Mode::Idle;
      focus::moveFocusLater(box(r->focus().toUtf8().constData()));
      return;
    }
  }
  if (!valid_) {
    mode_ = Mode::Idle;
    return;
  }
  // A month that cannot be read is told once; the window stays idle.
  if (!readShownBy(*notice_, stored_, watchedKey_, key)) {
    mode_ = Mode::Idle;
    return;
  }
  if (read_) {
    showStored();
  } else {
    showNewMonth(key);
    focus::moveFocusLater(box("txtCasovi"));
  }
  dx::activateWindow(this);
}

void FrmPlataPodgotovka::showStored() {
  if (!read_) {
    // Deleted meanwhile with its pay: the month is new again.
    showNewMonth(watchedKey_);
    return;
  }
  loaded_ = *read_;
  mode_ = Mode::Change;
  showMonth(loaded_, loaded_.doplataZdravstvo > Money());
  cmdPodgotvi_->setEnabled(true);
  cmdSnimi_->setEnabled(true);
  shownTexts_ = paramTexts();
}

void FrmPlataPodgotovka::showNewMonth(const PayKey& key) {
  // A new month is not stored: nothing of it is read again.
  stored_.clear();
  mode_ = Mode::NewMonth;
  cmdPodgotvi_->setEnabled(true);
  cmdSnimi_->setEnabled(false);
  MonthParams n = newMonthParams(key.godina, key.mesec);
  chkKonecna_->setChecked(n.konecna);
  box("txtCasovi")->setText("0");
  box("txtMinPIO")->setText(plain(n.minPIO));
  box("txtMinZdravstvo")->setText(plain(n.procent));
  box("txtDoplata")->setText("0");
  box("txtDopolZdrav")->setText("0");
  box("txtKoeficient")->setText("0");
  box("txtVrednostBod")->setText(plain(n.vrednostBod));
  box("txtHrana")->setText("0");
  box("txtPrevoz")->setText("0");
}

bool FrmPlataPodgotovka::checkParams() {
  for (const char* name : {"txtMinPIO", "txtMinZdravstvo", "txtVrednostBod"}) {
    if (box(name)->text().trimmed().isEmpty()) {
      box(name)->setText("0");
      valid_ = false;
    }
  }
  for (const char* name : {"txtHrana", "txtPrevoz", "txtDoplata", "txtDopolZdrav", "txtKoeficient"})
    if (box(name)->text().trimmed().isEmpty()) box(name)->setText("0");
  const std::vector<BoxRefusal> refusals = preparationRefusals(fromBoxes());
  for (const BoxRefusal& r : refusals) {
    msgBox(r.text, MsgIcon::Information, r.title);
    valid_ = false;
  }
  if (!refusals.empty()) focus::moveFocusLater(box(refusals.back().box.toUtf8().constData()));
  return refusals.empty();
}

void FrmPlataPodgotovka::computePointValue() {
  ResultOf<RateSums> sums = rateSums(bazaFirma(), opstinaPridonesi_);
  if (!reportResult(sums)) return;
  const MonthParams m = fromBoxes();
  box("txtVrednostBod")->setText(plain(minimumNetPointValue(m.minPIO, m.procent, m.osloboduvanje, sums.value)));
}

void FrmPlataPodgotovka::podgotvi() {
  // Pressed while the month is still being typed (the focus in its boxes):
  // the month is taken first, as leaving its boxes takes it, or what is
  // missing is said.
  if (mode_ == Mode::Idle) {
    QWidget* f = QApplication::focusWidget();
    if (f == box("txtMesec") || f == box("txtGodina") || f == box("txtBroj")) {
      bool missing = false;
      for (const char* n : {"txtMesec", "txtGodina", "txtBroj"})
        missing = missing || value::leadingWhole(box(n)->text()) <= 0;
      if (missing) {
        msgBox(kMsgMonthMissing, MsgIcon::Information);
        focus::moveFocusLater(f);
        return;
      }
      if (f == box("txtGodina")) applyYearDefaults();
      leavePayNumber();
      if (mode_ != Mode::NewMonth) return;
    }
  }
  valid_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  checkParams();
  if (chkVrdBod_->isChecked()) {
    QApplication::restoreOverrideCursor();
    const bool lower = askYesNo(kAskLower, kAskLowerTitle);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (lower) {
      const MonthParams m = fromBoxes();
      box("txtVrednostBod")->setText(plain(loweredPointValue(m.vrednostBod, m.hrana, m.prevoz)));
    }
  }
  if (valid_ && mode_ == Mode::NewMonth) {
    const MonthParams m = fromBoxes();
    resetButtons();
    mode_ = Mode::Idle;
    ResultOf<Prepared> p = preparePay(bazaFirma(), firma().DozvoliKorisnik, m, opstinaPridonesi_);
    QApplication::restoreOverrideCursor();
    // A preparation that was refused or failed (the server out of reach)
    // wrote nothing: the month stays new, and the next "podgotvi", once
    // what was refused is mended, prepares it.
    if (!p) mode_ = Mode::NewMonth;
    if (p.isRefused() && p.messages().size() > 1 && p.messages().back() == QLatin1String(kMsgCorrectEmployees)) {
      // The employees' messages under their title, then the closing one
      // with no title of its own.
      reportResult(Result::refused(p.messages().mid(0, p.messages().size() - 1)).shownAs(p.icon(), p.title()));
      msgBox(kMsgCorrectEmployees, MsgIcon::Information);
      return;
    }
    if (!reportResult(p)) return;
    msgBox(p.value.payRows > 0 ? kMsgPrepared : kMsgNoEmployees, MsgIcon::Information);
    return;
  }
  QApplication::restoreOverrideCursor();
}

void FrmPlataPodgotovka::promeni() {
  if (mode_ != Mode::Change) return;
  ResultOf<bool> r;
  // A change that failed (the server out of reach) wrote nothing: the month
  // stays shown in change mode with what was typed, and the next "promeni"
  // writes it.
  if (!notice_->write([&]() -> Result {
        r = saveMonth(bazaFirma(), firma().DozvoliKorisnik, fromBoxes(), true);
        return r;
      }) &&
      !r.isRefused())
    return;
  resetButtons();
  mode_ = Mode::Idle;
  stored_.clear();
}

void FrmPlataPodgotovka::printMonth() {
  const MonthParams m = fromBoxes();
  report::showReport(monthParamsPrint(m.key.godina, m.key.mesec, m.key.broj), this);
}

void FrmPlataPodgotovka::printPrepared() {
  const MonthParams m = fromBoxes();
  report::showReport(preparedPayPrint(m.key.godina, m.key.mesec, m.key.broj), this);
}

}  // namespace dx::payroll
