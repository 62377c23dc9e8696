#include "othertax/ui/frmvcitajplata.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/company_lists.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/placement.h"
#include "common/ui/progress_dialog.h"
#include "common/ui/widgets/cyr_widgets.h"

namespace dx::othertax {

namespace {

constexpr int kTakeOverWidthTw = 6350;
constexpr int kTakeOverHeightTw = 6500;

const char* const kMonthNames[12] = {"Januari", "Fevruari", "Mart",   "April",    "Maj",      "Juni",
                                     "Juli",    "Avgust",   "Septemvri", "Oktomvri", "Noemvri", "Dekemvri"};

QLineEdit* takeOverBox(QWidget* parent, const char* name, const QString& text, int letters) {
  auto* b = new QLineEdit(text, parent);
  b->setObjectName(name);
  holdsText(b, letters);
  return b;
}

}  // namespace

FrmVcitajPlata::FrmVcitajPlata(QWidget* parent) : QWidget(parent) {
  setObjectName(kTakeOverWindow);
  setWindowTitle(kTakeOverCaption);
  setAttribute(Qt::WA_DeleteOnClose);
  const int year = firma().AktivnaGodina;

  auto* main = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  // A column of month boxes under its year.
  auto monthColumn = [this](const QString& yearText, const char* yearBox, const char* suffix,
                            QList<QCheckBox*>* boxes, bool ticked) {
    auto* frame = new QGroupBox(this);
    auto* v = new QVBoxLayout(frame);
    auto* row = new QHBoxLayout;
    row->addWidget(cyr::label(this, QString("lbl%1").arg(yearBox).toLatin1().constData(), "god."));
    QLineEdit* y = takeOverBox(this, yearBox, yearText, 5);
    y->setMaxLength(4);
    row->addWidget(y);
    row->addStretch(1);
    v->addLayout(row);
    for (int m = 1; m <= 12; ++m) {
      const QString name = QString("chk%1%2").arg(m, 2, 10, QChar('0')).arg(suffix);
      QCheckBox* c = cyr::checkBox(frame, qPrintable(name), kMonthNames[m - 1]);
      c->setChecked(ticked);
      v->addWidget(c);
      boxes->append(c);
    }
    return std::pair{frame, y};
  };
  auto [thisYear, g0] = monthColumn(QString::number(year), "txtGodina", "", &months_, true);
  auto [lastYear, g1] = monthColumn(QString::number(year - 1), "txtGodina1", "1", &lastMonths_, false);
  txtGodina_ = g0;
  txtGodina1_ = g1;

  // Last year's company file, shown once a month of last year is clicked.
  auto* picker = new QVBoxLayout;
  lblLani_ = cyr::label(this, "lblLani", "odberete prethodna godina");
  companies_ = new CompanyLists(this, [this](const QString& path) { showCompanyPath(txtFirma_, path); });
  txtFirma_ = takeOverBox(this, "txtFirma", " ", 24);
  txtFirma_->setReadOnly(true);
  picker->addWidget(lblLani_);
  picker->addWidget(companies_->folders(), 1);
  picker->addWidget(companies_->files(), 2);
  picker->addWidget(txtFirma_);
  for (QWidget* w : {static_cast<QWidget*>(lblLani_), static_cast<QWidget*>(companies_->folders()),
                     static_cast<QWidget*>(companies_->files()), static_cast<QWidget*>(txtFirma_)})
    w->hide();
  columns->addWidget(thisYear);
  columns->addLayout(picker, 1);
  columns->addWidget(lastYear);
  main->addLayout(columns, 1);

  auto* g = new QGridLayout;
  maxExemption_ = maxExemptionOf(year);
  txtMaxOslobod_ = takeOverBox(this, "txtMaxOslobod", value::byPattern(maxExemption_.toDouble(), "##,##0"), 12);
  txtMaxOslobod_->setAlignment(Qt::AlignRight);
  txtOpis_ = takeOverBox(this, "txtOpis", "PLATA", 15);
  txtOpis_->setMaxLength(15);
  g->addWidget(cyr::label(this, "lblMaxOslobod", "Maksimalno dano~no osloboduvawe"), 0, 0);
  g->addWidget(txtMaxOslobod_, 0, 1);
  g->addWidget(cyr::label(this, "lblOpis", "vo opis:"), 1, 0);
  g->addWidget(txtOpis_, 1, 1);
  auto* take = cyr::frame(this, "framePrevzemi", "prevzemi");
  auto* tv = new QVBoxLayout(take);
  chkVrab_ = cyr::checkBox(take, "chkVrab", "Vraboteni");
  chkVrab_->setChecked(true);
  chkIznosi_ = cyr::checkBox(take, "chkIznosi", "Isplateni plati");
  chkIznosi_->setChecked(true);
  tv->addWidget(chkVrab_);
  tv->addWidget(chkIznosi_);
  g->addWidget(take, 0, 2, 2, 1);
  g->setColumnStretch(3, 1);
  main->addLayout(g);

  auto* buttons = new QHBoxLayout;
  cmdPrevzemi_ = cyr::button(this, "cmdPrevzemi", "Prevzemi");
  QPushButton* cmdIzlez = cyr::button(this, "cmdIzlez", "Izlezi");
  buttons->addStretch(1);
  buttons->addWidget(cmdPrevzemi_);
  buttons->addWidget(cmdIzlez);
  main->addLayout(buttons);

  setKeyRule(txtOpis_, KeyRule::enterOnly(txtGodina_));
  setKeyRule(txtGodina_, KeyRule::enterOnly(cmdPrevzemi_));
  setKeyRule(txtMaxOslobod_, KeyRule::enterOnly(cmdPrevzemi_));
  focus::onLeave(txtMaxOslobod_, [this] {
    const std::optional<Money> m = Money::parse(txtMaxOslobod_->text());
    if (!m || *m < Money()) {
      msgBox("Vnesete iznos vo poleto \"Maksimalno dano~no osloboduvawe\" !!!", MsgIcon::Information);
      focus::keepFocus(txtMaxOslobod_);
      return;
    }
    maxExemption_ = *m;
  });
  for (QCheckBox* c : lastMonths_) connect(c, &QCheckBox::clicked, this, [this] { showLastYearPicker(); });
  companies_->showFolder(yearFolder(year - 1));
  connect(cmdPrevzemi_, &QPushButton::clicked, this, [this] { prevzemi(); });
  connect(cmdIzlez, &QPushButton::clicked, this, [this] { closeWindow(this); });
  escPresses(this, cmdIzlez);
  placeCentered(this, kTakeOverWidthTw, kTakeOverHeightTw);
  focus::moveFocusLater(txtOpis_);
}

void FrmVcitajPlata::showLastYearPicker() {
  for (QWidget* w : {static_cast<QWidget*>(lblLani_), static_cast<QWidget*>(companies_->folders()),
                     static_cast<QWidget*>(companies_->files()), static_cast<QWidget*>(txtFirma_)})
    w->show();
}

void FrmVcitajPlata::showFolder(const QString& folder) {
  companies_->showFolder(folder);
  txtFirma_->setText(" ");
}

TakeOverInput FrmVcitajPlata::input() const {
  TakeOverInput in = takeOverDefaults(firma().AktivnaGodina, firma().ProfilFirma);
  in.year = int(value::readWhole(txtGodina_->text().trimmed()).value_or(0));
  in.lastYear = int(value::readWhole(txtGodina1_->text().trimmed()).value_or(0));
  in.months.clear();
  for (int m = 0; m < 12; ++m) {
    if (months_[m]->isChecked()) in.months << m + 1;
    if (lastMonths_[m]->isChecked()) in.lastMonths << m + 1;
  }
  // The file picked last, as the company list holds it.
  in.lastYearFile = txtFirma_->text() == " " ? QString() : companies_->pickedPath();
  if (in.lastYearFile.isEmpty() && txtFirma_->text() != " ") in.lastYearFile = companyPathIn(txtFirma_);
  in.maxExemption = maxExemption_;
  in.description = txtOpis_->text().trimmed().toUpper();
  in.createTaxpayers = chkVrab_->isChecked();
  in.writePayments = chkIznosi_->isChecked();
  return in;
}

bool FrmVcitajPlata::prevzemi() {
  const QString year = QString::number(firma().AktivnaGodina);
  if (!askYesNo("Dali gi stikliravte SAMO ISPLATENITE PLATI vo tekot na " + year + " godina ?")) {
    msgBox("Stiklirajte gi SAMO ISPLATENITE plati vo " + year + " godina", MsgIcon::Information);
    return false;
  }
  TakeOverInput in = input();
  ResultOf<TakeOverOutcome> r = Result::ok();
  for (;;) {
    ProgressDialog progress(this, "Prevzemanje na platite");
    int earlier = 0;
    r = takeOver(bazaFirma(), firma().DozvoliKorisnik, in, progress, &earlier);
    progress.finish();
    // Payments of an earlier take-over: replaced when the user says so.
    if (r.refusedBecause(TakeOverRefusal::Earlier) && !in.replace) {
      if (!askYesNo(r.message(), {}, MsgIcon::Question)) return false;
      in.replace = true;
      continue;
    }
    break;
  }
  if (!reportResult(r)) return false;
  if (!r.value.missing.isEmpty()) {
    QStringList numbers;
    for (qint64 n : r.value.missing) numbers << QString::number(n);
    msgBox(kMissingEmployee + numbers.join(", "), MsgIcon::Information);
  }
  msgBox(takeOverClosing(r.value), MsgIcon::Information);
  closeWindow(this);
  return true;
}

}  // namespace dx::othertax
