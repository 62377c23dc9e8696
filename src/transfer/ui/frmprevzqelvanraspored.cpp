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
#include "common/core/paths.h"
#include "common/core/session.h"
#include "common/ui/key_filter.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "transfer/ui/workbook_folders.h"

namespace dx::transfer {

using workbook::Cells;

namespace {

constexpr int kSpreadWidthTw = 5325;
constexpr int kSpreadHeightTw = 6840;

struct SpreadBusy {
  SpreadBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~SpreadBusy() { QApplication::restoreOverrideCursor(); }
  SpreadBusy(const SpreadBusy&) = delete;
  SpreadBusy& operator=(const SpreadBusy&) = delete;
};

}  // namespace

FrmPrevzQelvanRaspored::FrmPrevzQelvanRaspored(DistributionSide side, QWidget* parent)
    : QWidget(parent), def_(distributionDef(side)) {
  setObjectName(def_.window);
  setWindowTitle(def_.caption);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* v = new QVBoxLayout(this);
  pattern_ = QString::fromLatin1(def_.loadPattern);
  folders_ = std::make_unique<WorkbookFolders>(this, [this] { refreshFiles(); });
  filDatoteki_ = new QListWidget(this);
  filDatoteki_->setObjectName("filDatoteki");
  cmbSheets_ = new QComboBox(this);
  cmbSheets_->setObjectName("cmbSheets");
  txtFirma_ = new QLineEdit(this);
  txtFirma_->setObjectName("txtFirma");
  holdsText(txtFirma_, 48);
  txtFirma_->setReadOnly(true);
  lblDoKade_ = new QLabel(this);
  lblDoKade_->setObjectName("lblDoKade");
  cmdPrevzemi_ = cyr::button(this, "cmdPrevzemi", "Rasporedi");
  cmdIzlez_ = cyr::button(this, "cmdIzlez", "Izlezi");
  v->addWidget(folders_->list(), 2);
  v->addWidget(filDatoteki_, 4);
  v->addWidget(cmbSheets_);
  v->addWidget(txtFirma_);
  v->addWidget(lblDoKade_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdPrevzemi_);
  buttons->addStretch(1);
  buttons->addWidget(cmdIzlez_);
  v->addLayout(buttons);
  connect(filDatoteki_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { chooseWorkbook(it->text()); });
  connect(cmdPrevzemi_, &QPushButton::clicked, this, [this] { rasporedi(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { closeWindow(this); });
  escPresses(this, cmdIzlez_);
  folders_->show(mapLegacyPath("J:\\Prenos"));
  // After the first listing the folder list shows the browsing pattern.
  pattern_ = QString::fromLatin1(def_.browsePattern);
  placeCentered(this, kSpreadWidthTw, kSpreadHeightTw);
}

FrmPrevzQelvanRaspored::~FrmPrevzQelvanRaspored() = default;

void FrmPrevzQelvanRaspored::showFolder(const QString& folder) { folders_->show(folder); }

void FrmPrevzQelvanRaspored::refreshFiles() {
  filDatoteki_->clear();
  QString stem = pattern_;
  stem.chop(stem.endsWith(".xls*") ? 5 : 0);
  filDatoteki_->addItems(workbookFiles(folders_->folder(), stem));
}

void FrmPrevzQelvanRaspored::chooseWorkbook(const QString& fileName) {
  fileName_ = fileName;
  txtFirma_->setText(workbookPath(folders_->folder(), fileName));
  cmbSheets_->clear();
  SpreadBusy busy;
  workbook_.reset();
  ResultOf<std::shared_ptr<const workbook::SheetBook>> w = workbook::SheetBook::open(txtFirma_->text());
  if (!reportResult(w)) return;
  workbook_ = w.value;
  cmbSheets_->addItems(workbook_->sheetNames());
  if (cmbSheets_->count() > 0) cmbSheets_->setCurrentIndex(0);
}

void FrmPrevzQelvanRaspored::rasporedi() {
  SpreadBusy busy;
  if (!fileName_.trimmed().toUpper().startsWith(QLatin1String(def_.prefix))) {
    msgBox(def_.wrongFile, MsgIcon::Information);
    return;
  }
  if (txtFirma_->text().isEmpty()) {
    msgBox("Molam odberete EXCEL dokument od koja ke prevzemate !!!", MsgIcon::Information);
    return;
  }
  std::shared_ptr<const Cells> sheet = workbook_ ? workbook_->sheet(cmbSheets_->currentText()) : nullptr;
  if (!sheet) {
    msgBox("Listot \"" + cmbSheets_->currentText() + "\" ne moze da se procita od " + txtFirma_->text(),
           MsgIcon::Information);
    return;
  }
  ImportContext cx{.db = bazaFirma(), .rights = firma().DozvoliKorisnik, .shown = [this](const QString& t) {
                     lblDoKade_->setText(t);
                     lblDoKade_->repaint();
                   }};
  const ResultOf<UnitDistributionReport> r = distributeUnits(cx, *sheet, def_.side, firma().AktivnaGodina);
  if (!reportResult(r)) return;
  msgBox(distributionDoneText(r.value), MsgIcon::Information);
}

}  // namespace dx::transfer
