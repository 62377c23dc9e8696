#include "transfer/ui/frmprevzqelvanraspored.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/core/messages.h"
#include "common/ui/box_width.h"
#include "common/ui/busy_cursor.h"
#include "common/core/paths.h"
#include "common/core/session.h"
#include "common/ui/key_filter.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "transfer/ui/workbook_picker.h"

namespace dx::transfer {

using workbook::Cells;

namespace {

constexpr int kSpreadWidthTw = 5325;
constexpr int kSpreadHeightTw = 6840;

// The stem of a workbook pattern ("prih*.xls*"): the pattern without
// the extensions the list adds.
QString spreadStem(const char* pattern) {
  QString stem = QString::fromLatin1(pattern);
  stem.chop(stem.endsWith(".xls*") ? 5 : 0);
  return stem;
}

}  // namespace

FrmPrevzQelvanRaspored::FrmPrevzQelvanRaspored(DistributionSide side, QWidget* parent)
    : QWidget(parent), def_(distributionDef(side)) {
  setObjectName(def_.window);
  setWindowTitle(def_.caption);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* v = new QVBoxLayout(this);
  picker_ = std::make_unique<WorkbookPicker>(this, [this](const QString& f) { chooseWorkbook(f); });
  picker_->setStem(spreadStem(def_.loadPattern));
  txtFirma_ = new QLineEdit(this);
  txtFirma_->setObjectName("txtFirma");
  holdsText(txtFirma_, 48);
  txtFirma_->setReadOnly(true);
  lblDoKade_ = new QLabel(this);
  lblDoKade_->setObjectName("lblDoKade");
  cmdPrevzemi_ = cyr::button(this, "cmdPrevzemi", "Rasporedi");
  cmdIzlez_ = cyr::button(this, "cmdIzlez", "Izlezi");
  v->addWidget(picker_->folders(), 2);
  v->addWidget(picker_->files(), 4);
  v->addWidget(picker_->sheets());
  v->addWidget(txtFirma_);
  v->addWidget(lblDoKade_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdPrevzemi_);
  buttons->addStretch(1);
  buttons->addWidget(cmdIzlez_);
  v->addLayout(buttons);
  connect(cmdPrevzemi_, &QPushButton::clicked, this, [this] { rasporedi(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { closeWindow(this); });
  escPresses(this, cmdIzlez_);
  picker_->show(mapLegacyPath("J:\\Prenos"));
  // After the first listing the folder list shows the browsing pattern.
  picker_->setStem(spreadStem(def_.browsePattern));
  placeCentered(this, kSpreadWidthTw, kSpreadHeightTw);
}

FrmPrevzQelvanRaspored::~FrmPrevzQelvanRaspored() = default;

void FrmPrevzQelvanRaspored::showFolder(const QString& folder) { picker_->show(folder); }

void FrmPrevzQelvanRaspored::chooseWorkbook(const QString& fileName) {
  fileName_ = fileName;
  txtFirma_->setText(picker_->path(fileName));
  picker_->open(txtFirma_->text());
}

void FrmPrevzQelvanRaspored::rasporedi() {
  BusyCursor busy;
  if (!fileName_.trimmed().toUpper().startsWith(QLatin1String(def_.prefix))) {
    msgBox(def_.wrongFile, MsgIcon::Information);
    return;
  }
  std::shared_ptr<const Cells> sheet = picker_->sheetToRead(txtFirma_->text());
  if (!sheet) return;
  ImportContext cx{.db = bazaFirma(), .rights = firma().DozvoliKorisnik, .shown = progressIn(lblDoKade_)};
  const ResultOf<UnitDistributionReport> r = distributeUnits(cx, *sheet, def_.side, firma().AktivnaGodina);
  if (!reportResult(r)) return;
  msgBox(distributionDoneText(r.value), MsgIcon::Information);
}

}  // namespace dx::transfer
