#include "transfer/ui/box_columns.h"

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/db/db_place.h"
#include "common/ui/company_lists.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "transfer/core/codelist_copy.h"
#include "transfer/ui/copy_console_ui.h"

namespace dx::transfer {

void addBoxColumns(QWidget* owner, QHBoxLayout* body, const std::vector<std::vector<const char*>>& columns,
                   const std::function<BoxFace(const char* name)>& faceOf, QHash<QString, QCheckBox*>& boxes) {
  for (const auto& column : columns) {
    auto* g = new QGridLayout;
    int row = 0;
    for (const char* name : column) {
      const BoxFace face = faceOf(name);
      auto* check = new QCheckBox(owner);
      check->setObjectName(name);
      check->setChecked(face.ticked);
      auto* label = cyr::label(owner, (QString("lbl") + QString(name).mid(3)).toLatin1().constData(), face.label);
      label->setBuddy(check);
      g->addWidget(label, row, 0);
      g->addWidget(check, row, 1);
      boxes.insert(name, check);
      ++row;
    }
    g->setRowStretch(row, 1);
    body->addLayout(g);
  }
}

QGroupBox* tickAllChoice(QWidget* owner, const std::function<void(bool ticked)>& setAll) {
  auto* frame = new QGroupBox(owner);
  frame->setObjectName("Frame1");
  auto* fl = new QHBoxLayout(frame);
  QRadioButton* site = cyr::option(frame, "optSite", "{tikliraj gi site");
  QRadioButton* nieden = cyr::option(frame, "optNieden", "de{tikliraj gi site");
  site->setChecked(true);
  fl->addWidget(site);
  fl->addWidget(nieden);
  QObject::connect(site, &QRadioButton::clicked, owner, [setAll] { setAll(true); });
  QObject::connect(nieden, &QRadioButton::clicked, owner, [setAll] { setAll(false); });
  return frame;
}

QPushButton* consoleButton(QWidget* owner) {
  QPushButton* b = cyr::button(owner, "cmdSQL", " ");
  b->setFixedWidth(b->fontMetrics().horizontalAdvance("WWW"));
  QObject::connect(b, &QPushButton::clicked, owner, [owner] { runConsole(owner); });
  return b;
}

void leaveCopyWindow(QWidget* window, bool nothingChosen, const char* title) {
  if (nothingChosen) msgBox(kMsgLeftWithoutCopy, MsgIcon::None, title);
  refreshCompanyWindow(false);
  closeWindow(window);
}

CopyWindow::CopyWindow(const char* name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  setWindowTitle(QString::fromLatin1(kCopyCaption) + QDir::toNativeSeparators(shownCompanyPath(firma().PatekaFirma)));
  setAttribute(Qt::WA_DeleteOnClose);
}

void CopyWindow::makeCompanyLists(const std::function<void(const QString& path)>& chosen) {
  txtGodina_ = cyr::label(this, "txtGodina", "");
  companies_ = new CompanyLists(this, chosen);
  connect(companies_->folders(), &QListWidget::itemClicked, this,
          [this] { cyr::setCaption(txtGodina_, QDir::toNativeSeparators(companies_->folder())); });
}

void CopyWindow::showFolder(const QString& folder) { companies_->showFolder(folder); }

void CopyWindow::warnWithoutCompany() {
  if (firma().PatekaFirma.isEmpty()) msgBox(kMsgNoCompanyOpen, MsgIcon::Critical, kTitleNoCompanyOpen);
}

}  // namespace dx::transfer
