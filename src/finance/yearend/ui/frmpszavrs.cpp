#include "finance/yearend/ui/frmpszavrs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "finance/core/journal_table.h"
#include "finance/ui/journal_ui.h"

namespace dx::yearend {

using finance::box;
using finance::button;
using finance::label;

namespace {

QString shownDate(const QDate& d) { return d.toString("dd-MM-yyyy"); }

}  // namespace

FrmPSzavrs::FrmPSzavrs(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kClosingCaption);
  const int year = firma().AktivnaGodina;
  txtDatPoc_ = box(this, "txtDatPoc", 10, shownDate(QDate(year, 1, 1)));
  txtDatZav_ = box(this, "txtDatZav", 10, shownDate(QDate(year, 12, 31)));
  txtVidNalog_ = box(this, "txtVidNalog", nalog::kVidWidth, kClosingKind);
  cmdVidNalog1_ = button(this, "cmdVidNalog1", "...");
  lblVidNalog_ = label(this, "lblVidNalog", " Zavr{ni kni`ewa");
  cmdVidNalog_ = button(this, "cmdVidNalog", "");
  txtBrojNalog_ = box(this, "txtBrojNalog", 7, "1", Qt::AlignRight);
  txtDatum_ = box(this, "txtDatum", 10, shownDate(QDate(year, 12, 31)));
  opt10_ = new QRadioButton(this);
  opt10_->setObjectName("opt10");
  cyr::setCaption(opt10_, "% od dobivka");
  opt15_ = new QRadioButton(this);
  opt15_->setObjectName("opt15");
  cyr::setCaption(opt15_, "% od vk.prihod");
  txtProcent_ = box(this, "txtProcent", 8, "12", Qt::AlignRight);
  cmdZapisi_ = button(this, "cmdZapisi", "zapi{i");
  cmdPrikazi_ = button(this, "cmdPrikazi", "nalog");
  cmdIzlez_ = button(this, "cmdIzlez", "izlezi");
  lblVidNalog_->setMinimumWidth(QFontMetrics(lblVidNalog_->font()).horizontalAdvance(cyr::toDisplay(QString(30, 'n'))));

  auto* main = new QVBoxLayout(this);
  main->addWidget(label(this, "Label1", "Zavr{ni kni`ewa"), 0, Qt::AlignHCenter);
  main->addWidget(label(this, "Label2", "( zatvarawe klasi 4 i 7 )"), 0, Qt::AlignHCenter);
  auto* g = new QGridLayout;
  g->addWidget(label(this, "Label3", "za period od:"), 0, 0);
  g->addWidget(txtDatPoc_, 0, 1);
  g->addWidget(label(this, "Label4", "do:"), 0, 2);
  g->addWidget(txtDatZav_, 0, 3);
  g->addWidget(label(this, "Label5", "zapi{i vo nalog"), 1, 0, 1, 4);
  g->addWidget(label(this, "Label6", "vid :"), 2, 0);
  g->addWidget(txtVidNalog_, 2, 1);
  auto* kind = new QHBoxLayout;
  kind->addWidget(cmdVidNalog1_);
  kind->addWidget(lblVidNalog_, 1);
  kind->addWidget(cmdVidNalog_);
  g->addLayout(kind, 2, 2, 1, 2);
  g->addWidget(label(this, "Label7", "broj:"), 3, 0);
  g->addWidget(txtBrojNalog_, 3, 1);
  g->addWidget(label(this, "Label8", "datum"), 4, 0);
  g->addWidget(txtDatum_, 4, 1);
  main->addLayout(g);
  auto* frame = new QGroupBox(this);
  frame->setObjectName("Frame1");
  auto* fl = new QGridLayout(frame);
  fl->addWidget(opt10_, 0, 0);
  fl->addWidget(opt15_, 1, 0);
  fl->addWidget(label(frame, "Label9", "procent za danok od dobivka"), 0, 1);
  fl->addWidget(txtProcent_, 1, 1, Qt::AlignLeft);
  fl->setColumnStretch(2, 1);
  main->addWidget(frame);
  auto* foot = new QHBoxLayout;
  foot->addWidget(cmdZapisi_);
  foot->addWidget(cmdPrikazi_);
  foot->addStretch(1);
  foot->addWidget(cmdIzlez_);
  main->addLayout(foot);
  opt10_->setChecked(true);

  for (QLineEdit* d : {txtDatPoc_, txtDatZav_, txtDatum_}) holdsValues(d, schema::ColType::Date);
  holdsColumn(txtVidNalog_, nalog::kTable, nalog::kVid);
  holdsColumn(txtBrojNalog_, nalog::kTable, nalog::kBroj);
  holdsText(txtProcent_, 8);

  setKeyRule(txtDatPoc_, KeyRule::enterOnly(txtDatZav_));
  setKeyRule(txtDatZav_, KeyRule::enterOnly(txtVidNalog_));
  setKeyRule(txtVidNalog_, KeyRule::enterOnly(txtBrojNalog_));
  setKeyRule(txtBrojNalog_, KeyRule::enterOnly(txtDatum_));
  setKeyRule(txtDatum_, KeyRule::enterOnly(cmdZapisi_));
  KeyRule rate = KeyRule::enterOnly(cmdZapisi_);
  setKeyRule(txtProcent_, rate);
  // Every key in the period end presets the rate, before the key acts.
  txtDatZav_->installEventFilter(this);

  checkPeriodOnLeave(txtDatPoc_, txtDatZav_);

  connect(cmdVidNalog1_, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Opsto, kClosingCaller, "frmVidNalog1", this); });
  opensWindow(cmdVidNalog_, "frmVidNalog");
  connect(cmdVidNalog_, &QPushButton::clicked, this, [] { showWindow("frmVidNalog"); });
  connect(cmdZapisi_, &QPushButton::clicked, this, [this] { Prikazi(); });
  connect(cmdPrikazi_, &QPushButton::clicked, this, [this] { printJournal(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { closeWindow(this); });
  cmdPrikazi_->setEnabled(false);
  placeCentered(this, kWidthTw, kHeightTw);
}

bool FrmPSzavrs::eventFilter(QObject* o, QEvent* e) {
  if (o == txtDatZav_ && e->type() == QEvent::KeyPress)
    txtProcent_->setText(presetRate(opt15_->isChecked() ? TaxBase::Revenue : TaxBase::Profit,
                                    value::readDate(txtDatZav_->text())));
  return QWidget::eventFilter(o, e);
}

void FrmPSzavrs::Prikazi() {
  ClosingRequest c;
  c.od = value::readDate(txtDatPoc_->text());
  c.doo = value::readDate(txtDatZav_->text());
  c.datum = value::readDate(txtDatum_->text());
  struct DateBoxCheck {
    const QDate& d;
    QLineEdit* b;
    const char* message;
  };
  for (const DateBoxCheck& k : {DateBoxCheck{c.od, txtDatPoc_, kMsgBadStart}, DateBoxCheck{c.doo, txtDatZav_, kMsgBadEnd},
                                DateBoxCheck{c.datum, txtDatum_, kMsgJournalDate}})
    if (!k.d.isValid()) {
      msgBox(k.message + k.b->text(), MsgIcon::Question);
      focus::moveFocus(k.b);
      return;
    }
  const std::optional<qint64> broj = value::readWhole(txtBrojNalog_->text().trimmed());
  if (!broj || *broj < 1) {
    msgBox(QString::fromLatin1(kMsgJournalNumber) + txtBrojNalog_->text(), MsgIcon::Information);
    focus::moveFocus(txtBrojNalog_);
    return;
  }
  const std::optional<double> rate = value::readNumber(txtProcent_->text().trimmed());
  if (!rate) {
    msgBox(QString::fromLatin1(kMsgRateNotNumber) + txtProcent_->text(), MsgIcon::Information);
    focus::moveFocus(txtProcent_);
    return;
  }
  c.vid = txtVidNalog_->text();
  c.broj = *broj;
  c.base = opt15_->isChecked() ? TaxBase::Revenue : TaxBase::Profit;
  c.rate = *rate;
  ResultOf<finance::Posted> r;
  {
    BusyCursor busy;
    r = postClosing(bazaFirma(), firma().DozvoliKorisnik, c);
  }
  if (!reportResult(r)) {
    if (QWidget* f = findChild<QWidget*>(r.focus())) focus::moveFocus(f);
    return;
  }
  msgBox(closingMessage(r.value, c), MsgIcon::Information);
  if (r.value.lines > 0) cmdPrikazi_->setEnabled(true);
}

void FrmPSzavrs::printJournal() {
  const qint64 broj = value::leadingWhole(txtBrojNalog_->text());
  report::showReport(journalLaunch(txtVidNalog_->text(), broj, value::readDate(txtDatum_->text())), this);
}

}  // namespace dx::yearend
