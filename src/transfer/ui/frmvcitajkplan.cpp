#include "transfer/ui/frmvcitajkplan.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/session.h"
#include "common/ui/box_width.h"
#include "common/ui/company_lists.h"
#include "common/ui/key_filter.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "transfer/core/codelist_copy.h"
#include "transfer/core/distribution.h"
#include "transfer/ui/box_columns.h"
#include "transfer/ui/copy_console_ui.h"

namespace dx::transfer {

namespace {


const std::vector<std::vector<const char*>>& distributionColumns() {
  static const std::vector<std::vector<const char*>> c{
      {"chkKplan", "chkPatnik", "chkVidDokumenti", "chkVidnal", "chkVidTrosoci", "chkVidBilansi", "chkBilansi",
       "chkMIS", "chkTarifi", "chkDevizi", "chkBanka", "chkMesta", "chkDelobj"},
      {"chkVidBlag", "chkVidDokBlag", "chkNomen", "chkReval", "chkVidPromena", "chkNacin", "chkKreditor",
       "chkPridonesi", "chkOpstini", "chkOpstinPrid", "chkzaSto", "chkVidIsplata"}};
  return c;
}

const char* labelOf(const QString& name) {
  for (const DistributionBox& b : distributionBoxes())
    if (name == b.name) return b.label;
  return "";
}

}  // namespace

FrmVcitajKPlan::FrmVcitajKPlan(QWidget* parent) : CopyWindow(kDistributionWindow, parent) {
  auto* main = new QVBoxLayout(this);

  auto* body = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(cyr::label(this, "Label1", "Izberete od kade sakate da gi     prevzemete {ifrarnicite"));
  auto* yearRow = new QHBoxLayout;
  yearRow->addWidget(cyr::label(this, "lblGodinaNaslov", "godina"));
  yearRow->addWidget(consoleButton(this));
  yearRow->addStretch(1);
  left->addLayout(yearRow);
  makeCompanyLists([this](const QString& path) { chooseTemplate(path); });
  // Templates only: the company files beginning with "_".
  companies_->setNamePrefix("_");
  left->addWidget(companies_->folders(), 1);
  left->addWidget(cyr::label(this, "lblFirmaNaslov", "firma"));
  left->addWidget(companies_->files(), 2);
  left->addWidget(tickAllChoice(this, [this](bool ticked) { setAll(ticked); }));
  body->addLayout(left, 1);

  addBoxColumns(
      this, body, distributionColumns(),
      [](const char* name) { return BoxFace{labelOf(name), QString(name) != "chkReval"}; }, boxes_);
  main->addLayout(body, 1);

  main->addWidget(txtGodina_);
  auto* rows = new QGridLayout;
  rows->addWidget(cyr::label(this, "Label10", "Izbrana firma:"), 0, 0);
  txtFirma_ = new QLineEdit(this);
  txtFirma_->setObjectName("txtFirma");
  txtFirma_->setReadOnly(true);
  holdsText(txtFirma_, 48);
  rows->addWidget(txtFirma_, 0, 1, 1, 3);
  rows->addWidget(cyr::label(this, "Label11", "odbravte firma vid:"), 1, 0);
  txtKakvaFirma_ = new QLineEdit("0", this);
  txtKakvaFirma_->setObjectName("txtKakvaFirma");
  holdsText(txtKakvaFirma_, 3);
  rows->addWidget(txtKakvaFirma_, 1, 1);
  rows->addWidget(cyr::label(this, "Label12", "Import na novi / promeneti {ifri vo:"), 1, 2);
  lblKojaFirma_ = cyr::label(this, "lblKojaFirma", "");
  lblKojaFirma_->setMinimumWidth(lblKojaFirma_->fontMetrics().horizontalAdvance(QString(24, 'W')));
  rows->addWidget(lblKojaFirma_, 1, 3);
  rows->setColumnStretch(3, 1);
  main->addLayout(rows);
  auto* buttons = new QHBoxLayout;
  cmdPrevzemi_ = cyr::button(this, "cmdPrevzemi", "Prevzemi");
  cmdIzlez_ = cyr::button(this, "cmdIzlez", "Izlezi");
  buttons->addStretch(1);
  buttons->addWidget(cmdPrevzemi_);
  buttons->addWidget(cmdIzlez_);
  main->addLayout(buttons);

  connect(cmdPrevzemi_, &QPushButton::clicked, this, [this] { prevzemi(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { izlez(); });
  escPresses(this, cmdIzlez_);

  showFolder(yearFolder(firma().AktivnaGodina));
  placeCentered(this, kWidthTw, kHeightTw);
  warnWithoutCompany();
}

void FrmVcitajKPlan::setAll(bool ticked) {
  for (QCheckBox* c : std::as_const(boxes_)) c->setChecked(ticked);
}

void FrmVcitajKPlan::chooseTemplate(const QString& path) {
  txtKakvaFirma_->setText("0");
  showCompanyPath(txtFirma_, path, true);
  txtKakvaFirma_->setText(QString::number(templateKind(path)));
}

void FrmVcitajKPlan::prevzemi() {
  Distribution d;
  d.templatePath = QDir::fromNativeSeparators(companyPathIn(txtFirma_));
  for (auto it = boxes_.constBegin(); it != boxes_.constEnd(); ++it)
    if (it.value()->isChecked()) d.ticked.insert(it.key());
  d.yearFolder = QFileInfo(firma().PatekaFirma).absolutePath();
  d.progress = [this](const QString& company) {
    cyr::setCaption(lblKojaFirma_, company);
    lblKojaFirma_->repaint();
  };
  if (d.templatePath.trimmed().isEmpty()) {
    msgBox(kMsgNotCopied, MsgIcon::None, kTitleDistribution);
    finish();
    return;
  }
  txtKakvaFirma_->setText(QString::number(templateKind(d.templatePath)));
  const ResultOf<QString> list = prepareDistribution(firma().DozvoliKorisnik, d, firma().PatekaFirma);
  if (!reportResult(list)) return;
  // The companies the run goes through, before it begins.
  QFile f(list.value);
  QString names;
  if (f.open(QIODevice::ReadOnly)) names = QString::fromUtf8(f.readAll()).replace("\r\n", "\n").trimmed();
  msgBox(names.isEmpty() ? QString::fromLatin1(kMsgContinue) : names + "\n\n" + kMsgContinue, MsgIcon::Information);
  const ResultOf<DistributionReport> r = distribute(firma().DozvoliKorisnik, d, list.value, firma().PatekaFirma);
  if (!reportResult(r)) return;
  msgBox(distributionClosing(r.value), r.value.complete() ? MsgIcon::None : MsgIcon::Warning);
  finish();
}

void FrmVcitajKPlan::finish() {
  refreshCompanyWindow(true);
  closeWindow(this);
}

void FrmVcitajKPlan::izlez() { leaveCopyWindow(this, txtFirma_->text().isEmpty(), kTitleDistribution); }

}  // namespace dx::transfer
