#include "finance/ui/frmkopinalog.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/core/db/db_place.h"
#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/company_lists.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "finance/core/journal_maintenance.h"
#include "finance/ui/journal_ui.h"

namespace dx::finance {

FrmKopiNalog::FrmKopiNalog(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  auto* main = new QVBoxLayout(this);
  main->addWidget(label(this, "lblNaslov", "Kopirawe Finansiski Nalozi za kni`ewe"));

  auto* lists = new QGridLayout;
  companies_ = new CompanyLists(this, [this](const QString& path) { showCompanyPath(txtFirma_, path); });
  lists->addWidget(label(this, "lblGodina", "od godina"), 0, 0);
  lists->addWidget(label(this, "lblFirmaOd", "od firma"), 0, 1);
  lists->addWidget(companies_->folders(), 1, 0);
  lists->addWidget(companies_->files(), 1, 1);
  main->addLayout(lists);
  auto* firmaRow = new QHBoxLayout;
  txtFirma_ = box(this, "txtFirma", 260);
  firmaRow->addWidget(label(this, "lblFirma", "firma od koja }e se prenese:"));
  firmaRow->addWidget(txtFirma_, 1);
  main->addLayout(firmaRow);

  auto* g = new QGridLayout;
  txtVidNalog_ = box(this, "txtVidNalog", nalog::kVidWidth);
  auto* cmdVidNalog1 = button(this, "cmdVidNalog1", "...");
  lblVidNalog_ = label(this, "lblVidNalog", "");
  txtBrojNalog1_ = box(this, "txtBrojNalog1", 7, "1", Qt::AlignRight);
  txtVidNalog1_ = box(this, "txtVidNalog1", nalog::kVidWidth);
  auto* vmdVid1 = button(this, "vmdVid1", "...");
  lblVidNalog1_ = label(this, "lblVidNalog1", "");
  txtBrojK1_ = box(this, "txtBrojK1", 7, "1", Qt::AlignRight);
  // The chosen company file's path, as long as a path under the data root
  // runs; the box takes the rest of its row.
  holdsText(txtFirma_, 60);
  for (QLineEdit* b : {txtVidNalog_, txtVidNalog1_}) holdsColumn(b, nalog::kTable, nalog::kVid);
  for (QLineEdit* b : {txtBrojNalog1_, txtBrojK1_}) holdsColumn(b, nalog::kTable, nalog::kBroj);
  g->addWidget(label(this, "lblKopiraj", "kopiraj go nalogot:"), 0, 0, 1, 2);
  g->addWidget(label(this, "lblVo", "vo nalog:"), 0, 4, 1, 2);
  g->addWidget(label(this, "lblVid", "vid :"), 1, 0);
  g->addWidget(txtVidNalog_, 1, 1);
  g->addWidget(cmdVidNalog1, 1, 2);
  g->addWidget(label(this, "lblVid1", "vid:"), 1, 4);
  g->addWidget(txtVidNalog1_, 1, 5);
  g->addWidget(vmdVid1, 1, 6);
  g->addWidget(lblVidNalog_, 2, 0, 1, 3);
  g->addWidget(lblVidNalog1_, 2, 4, 1, 3);
  g->addWidget(label(this, "lblBroj", "broj od:"), 3, 0);
  g->addWidget(txtBrojNalog1_, 3, 1);
  g->addWidget(label(this, "lblBroj1", "broj od:"), 3, 4);
  g->addWidget(txtBrojK1_, 3, 5);
  main->addLayout(g);

  auto* buttons = new QHBoxLayout;
  cmdPrevzemi_ = button(this, "cmdPrevzemi", "kopiraj");
  cmdIzlez_ = button(this, "cmdIzlez", "Izlezi");
  buttons->addWidget(cmdPrevzemi_);
  buttons->addWidget(cmdIzlez_);
  main->addLayout(buttons);

  // "kopiraj" is the default button: Enter in a box runs the copy.
  for (QLineEdit* b : {txtFirma_, txtVidNalog_, txtVidNalog1_, txtBrojK1_})
    connect(b, &QLineEdit::returnPressed, cmdPrevzemi_, &QPushButton::click);
  setKeyRule(txtBrojNalog1_, {.allowed = kSetDigits});
  connect(txtBrojNalog1_, &QLineEdit::returnPressed, cmdPrevzemi_, &QPushButton::click);
  focus::onEnter(txtVidNalog1_, [this] { txtVidNalog1_->setText(" "); });
  focus::onEnter(txtBrojK1_, [this] { txtBrojK1_->setText(txtBrojNalog1_->text()); });

  // Year folders under K; a click shows their company files.
  companies_->showFolder(yearFolder(firma().AktivnaGodina));

  connect(cmdVidNalog1, &QPushButton::clicked, this, [this] { requestPick(Caller::Opsto, 82, "frmVidNalog1", this); });
  connect(vmdVid1, &QPushButton::clicked, this, [this] { requestPick(Caller::Opsto, 83, "frmVidNalog1", this); });
  connect(cmdPrevzemi_, &QPushButton::clicked, this, [this] { kopiraj(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] {
    if (txtFirma_->text().isEmpty()) msgBox(kMsgCopyNotDone, MsgIcon::None, kTitleCopy);
    closeWindow(this);
  });
  escPresses(this, cmdIzlez_, Qt::WidgetWithChildrenShortcut);

  placeCentered(this, kWidthTw, kHeightTw);
}

void FrmKopiNalog::showFolder(const QString& folder) { companies_->showFolder(folder); }

void FrmKopiNalog::kopiraj() {
  const QString path = companyPathIn(txtFirma_);
  if (path.isEmpty() || path == " ") {
    msgBox(kMsgCopyNoSource, MsgIcon::Information);
    msgBox(kMsgCopyNotDone, MsgIcon::None, kTitleCopyNotDone);
    focus::moveFocus(cmdIzlez_);
    return;
  }
  // Only company databases under the data folder K are read: a file there,
  // or a company database of the office's server, named by its path.
  QString file;
  if (placeOf(path).onServer()) {
    file = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  } else {
    const QString root = QDir(kFolder()).canonicalPath();
    file = QFileInfo(path).canonicalFilePath();
    if (root.isEmpty() || !file.startsWith(root + "/")) file.clear();
  }
  if (file.isEmpty()) {
    msgBox(kMsgCopyBadSource, MsgIcon::Information);
    msgBox(kMsgCopyNotDone, MsgIcon::None, kTitleCopyNotDone);
    return;
  }
  if (txtVidNalog_->text().isEmpty()) txtVidNalog_->setText(" ");
  const qint64 src = value::readWhole(txtBrojNalog1_->text().trimmed()).value_or(0);
  if (src < 1) txtBrojNalog1_->setText("1");
  const std::optional<qint64> dst = value::readWhole(txtBrojK1_->text().trimmed());
  CopyRequest req{file, txtVidNalog_->text(), std::max<qint64>(src, 1), txtVidNalog1_->text(), dst.value_or(0)};
  ResultOf<int> r = copyJournal(bazaFirma(), Access::session(), req);
  if (reportResult(r)) {
    msgBox(copyText(r.value), MsgIcon::None, r.value > 0 ? kTitleCopy : kTitleCopyNotDone);
  } else if (r.isRefused()) {
    msgBox(kMsgCopyNotDone, MsgIcon::None, kTitleCopyNotDone);
  }
  copied_ = copied_ || (r.isOk() && r.value > 0);
  focus::moveFocus(cmdIzlez_);
}

}  // namespace dx::finance
