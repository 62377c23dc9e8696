#include "transfer/ui/frmprevzemi.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/core/db/db_place.h"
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
#include "transfer/ui/box_columns.h"
#include "transfer/ui/copy_console_ui.h"

namespace dx::transfer {

namespace {

// The boxes of the window's three columns, top to bottom.
const std::vector<std::vector<const char*>>& copyColumns() {
  static const std::vector<std::vector<const char*>> c{
      {"chkDobkup", "chkPatnik", "chkProf", "chkVidDokumenti", "chkVidnal", "chkVidTrosoci", "chkVidBilansi",
       "chkBilansi", "chkMIS", "chkProdavaci"},
      {"chkKplan", "chkArtikli", "chkGrupa", "chkTarifi", "chkDevizi", "chkBanka", "chkMesta", "chkDelobj",
       "chkNormativi", "chkPatniNalozi"},
      {"chkVidBlag", "chkVidDokBlag", "chkVirmani", "chkNomen", "chkReval", "chkVidPromena", "chkOsnSr", "chkAmort",
       "chkNacin", "chkKreditor", "chkFirma", "chkMesec", "chkDelEdinica", "chkKadrova", "chkPridonesi", "chkOpstini",
       "chkOpstinPrid", "chkzaSto", "chkVidIsplata", "chkObvrznici"}};
  return c;
}

const CopyBox* boxOf(const QString& name) {
  for (const CopyBox& b : copyBoxes())
    if (name == b.name) return &b;
  return nullptr;
}

}  // namespace

FrmPrevzemi::FrmPrevzemi(QWidget* parent) : CopyWindow(kCopyWindow, parent) {
  auto* main = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  auto* heading = cyr::label(this, "Label2", "Prevzemawe {ifrarnici");
  QFont f = heading->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.3);
  heading->setFont(f);
  top->addWidget(heading);
  top->addWidget(consoleButton(this));
  top->addWidget(tickAllChoice(this, [this](bool ticked) { setAll(ticked); }));
  QCheckBox* zbiren = cyr::checkBox(this, kBoxConsolidated, kLabelConsolidated);
  boxes_.insert(kBoxConsolidated, zbiren);
  top->addWidget(zbiren);
  top->addStretch(1);
  main->addLayout(top);

  auto* body = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(cyr::label(this, "Label1", "Izberete od kade sakate da gi     prevzemete {ifrarnicite"));
  makeCompanyLists([this](const QString& path) { showCompanyPath(txtFirma_, path, true); });
  left->addWidget(companies_->folders(), 1);
  left->addWidget(companies_->files(), 2);
  body->addLayout(left, 1);

  addBoxColumns(
      this, body, copyColumns(),
      [](const char* name) {
        const CopyBox* b = boxOf(name);
        return BoxFace{b ? b->label : name, b && b->ticked};
      },
      boxes_);
  main->addLayout(body, 1);

  main->addWidget(txtGodina_);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(cyr::label(this, "Label10", "Izbrana firma:"));
  txtFirma_ = new QLineEdit(this);
  txtFirma_->setObjectName("txtFirma");
  txtFirma_->setEnabled(false);
  holdsText(txtFirma_, 48);
  bottom->addWidget(txtFirma_, 1);
  cmdPrevzemi_ = cyr::button(this, "cmdPrevzemi", "Prevzemi gi {tikliranite {ifrarnici");
  cmdIzlez_ = cyr::button(this, "cmdIzlez", "Izlezi");
  bottom->addWidget(cmdPrevzemi_);
  bottom->addWidget(cmdIzlez_);
  main->addLayout(bottom);

  connect(cmdPrevzemi_, &QPushButton::clicked, this, [this] { prevzemi(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { izlez(); });
  escPresses(this, cmdIzlez_);

  // The previous year's companies; the year's own when there is no such folder.
  const QString previous = yearFolder(firma().AktivnaGodina - 1);
  const bool hasPrevious = QDir(previous).exists() || !companyDatabases(previous).isEmpty();
  showFolder(hasPrevious ? previous : yearFolder(firma().AktivnaGodina));
  placeCentered(this, kWidthTw, kHeightTw);
  warnWithoutCompany();
}

void FrmPrevzemi::setAll(bool ticked) {
  for (const CopyBox& b : copyBoxes())
    if (QCheckBox* c = boxes_.value(b.name)) c->setChecked(ticked);
}

void FrmPrevzemi::prevzemi() {
  const bool zbiren = boxes_.value(kBoxConsolidated)->isChecked();
  CodeListCopy copy;
  copy.sourcePath = QDir::fromNativeSeparators(companyPathIn(txtFirma_));
  for (auto it = boxes_.constBegin(); it != boxes_.constEnd(); ++it)
    if (it.value()->isChecked()) copy.ticked.insert(it.key());
  copy.ask = [](const QString& q) { return askYesNo(q, kTitleCopy, MsgIcon::Question); };
  const ResultOf<CopyReport> r = copyCodeLists(bazaFirma(), firma().DozvoliKorisnik, copy, firma().PatekaFirma);
  if (r.refusedBecause(CopyRefusal::NoSource)) {
    msgBox(kMsgNotCopied, MsgIcon::None, kTitleCopy);
    if (!zbiren) refreshCompanyWindow(true);
    return;
  }
  if (!reportResult(r)) return;
  const MsgIcon icon = !r.value.committed() ? MsgIcon::Critical : r.value.complete() ? MsgIcon::None : MsgIcon::Warning;
  msgBox(copyClosing(r.value), icon, kTitleCopy);
  if (!zbiren) refreshCompanyWindow(true);
}

void FrmPrevzemi::izlez() { leaveCopyWindow(this, txtFirma_->text().isEmpty(), kTitleCopy); }

}  // namespace dx::transfer
