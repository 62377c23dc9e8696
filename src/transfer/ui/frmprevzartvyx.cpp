#include "transfer/ui/frmprevzartvyx.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/session.h"
#include "common/ui/box_width.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "transfer/core/branch_transfer.h"

namespace dx::transfer {

namespace {

// The folders the list offers: the exchange folder and every folder inside
// it, by their path from the exchange folder ("." the folder itself).
QStringList exchangeFolders() {
  QStringList out{"."};
  const QDir root(exchangeFolder());
  QDirIterator it(root.path(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  QStringList inner;
  while (it.hasNext()) inner << root.relativeFilePath(it.next());
  inner.sort(Qt::CaseInsensitive);
  return out + inner;
}

}  // namespace

FrmPrevzArtVyx::FrmPrevzArtVyx(QWidget* parent) : QWidget(parent) {
  setObjectName(kBranchWindow);
  setWindowTitle(kBranchCaption);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* main = new QVBoxLayout(this);

  Dir1_ = new QListWidget(this);
  Dir1_->setObjectName("Dir1");
  filDatoteki_ = new QListWidget(this);
  filDatoteki_->setObjectName("filDatoteki");
  QDir().mkpath(exchangeFolder());
  for (const QString& f : exchangeFolders()) Dir1_->addItem(f == "." ? QDir::toNativeSeparators(exchangeFolder()) : f);
  main->addWidget(Dir1_, 1);
  main->addWidget(filDatoteki_, 3);

  auto* firmaRow = new QHBoxLayout;
  txtFirma_ = new QLineEdit(this);
  txtFirma_->setObjectName("txtFirma");
  txtFirma_->setReadOnly(true);
  holdsText(txtFirma_, 40);
  firmaRow->addWidget(cyr::label(this, "Label22", "od firma"));
  firmaRow->addWidget(txtFirma_, 1);
  main->addLayout(firmaRow);

  lblDoKade_ = new QLabel(" ", this);
  lblDoKade_->setObjectName("lblDoKade");
  main->addWidget(lblDoKade_);

  auto* buttons = new QHBoxLayout;
  cmdPrevzemi_ = cyr::button(this, "cmdPrevzemi", "Prevzemi");
  cmdIzlez_ = cyr::button(this, "cmdIzlez", "Izlezi");
  buttons->addStretch(1);
  buttons->addWidget(cmdPrevzemi_);
  buttons->addWidget(cmdIzlez_);
  main->addLayout(buttons);
  escPresses(this, cmdIzlez_);

  connect(Dir1_, &QListWidget::itemClicked, this, [this](QListWidgetItem*) {
    const int row = Dir1_->currentRow();
    const QStringList folders = exchangeFolders();
    if (row < 0 || row >= folders.size()) return;
    showFolder(QDir::cleanPath(QDir(exchangeFolder()).filePath(folders.at(row))), QString("*") + kCompanySuffix);
    txtFirma_->clear();
  });
  connect(filDatoteki_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
    txtFirma_->setText(QDir::toNativeSeparators(QDir(folder_).filePath(it->text())));
  });
  connect(cmdPrevzemi_, &QPushButton::clicked, this, [this] { prevzemi(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { closeWindow(this); });

  showFolder(exchangeFolder(), branchFilePattern(firma().ProfilFirma));
  Dir1_->setCurrentRow(0);
  placeCentered(this, kWidthTw, kHeightTw);
  if (firma().PatekaFirma.isEmpty()) msgBox(kMsgChooseCompany, MsgIcon::Critical, kTitleChooseCompany);
}

void FrmPrevzArtVyx::showFolder(const QString& folder, const QString& pattern) {
  folder_ = QDir::cleanPath(folder);
  filDatoteki_->clear();
  filDatoteki_->addItems(matchingFiles(folder_, pattern));
}

void FrmPrevzArtVyx::prevzemi() {
  const QString path = QDir::fromNativeSeparators(txtFirma_->text());
  const RightsRow& rights = firma().DozvoliKorisnik;
  ResultOf<BranchCheck> check = checkBranch(firma().PatekaFirma, rights, path);
  if (!reportResult(check)) return;
  const QString title = replaceTitle(check.value.name);
  BranchRun run;
  run.path = path;
  run.companyPath = firma().PatekaFirma;
  run.year = firma().AktivnaGodina;
  run.profil = firma().ProfilFirma;
  run.deleteLines = askYesNo(kMsgAskDeleteStock, title);
  run.deleteJournals = askYesNo(kMsgAskDeleteJournals, title);
  // The line being copied, repainted now and then: the run holds the
  // window until it ends.
  QElapsedTimer shownAt;
  shownAt.start();
  run.shown = [this, &shownAt](const QString& text) {
    if (shownAt.elapsed() < 100) return;
    shownAt.restart();
    lblDoKade_->setText(text);
    lblDoKade_->repaint();
  };
  cmdPrevzemi_->setEnabled(false);
  ResultOf<BranchOutcome> r = runBranchTransfer(bazaFirma(), rights, run);
  cmdPrevzemi_->setEnabled(true);
  if (r.isOk() && !r.value.stock.lastShown.isEmpty()) lblDoKade_->setText(r.value.stock.lastShown);
  if (!reportResult(r)) return;
  for (const QString& empty : r.value.emptyTables) msgBox(empty, MsgIcon::Information);
  msgBox(branchEndText(r.value), MsgIcon::Information, r.value.leftOut.isEmpty() ? QString() : kTitleLeftOut);
  focus::moveFocus(cmdIzlez_);
}

}  // namespace dx::transfer
