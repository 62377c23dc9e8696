#include "transfer/ui/workbook_folders.h"

#include <QDir>
#include <QFileInfo>

#include "common/core/paths.h"

namespace dx::transfer {

WorkbookFolders::WorkbookFolders(QWidget* parent, std::function<void()> changed) : changed_(std::move(changed)) {
  Dir1_ = new QListWidget(parent);
  Dir1_->setObjectName("Dir1");
  QObject::connect(Dir1_, &QListWidget::itemClicked, Dir1_, [this](QListWidgetItem* it) {
    const QString name = it->text();
    show(name == QLatin1String("..") ? QFileInfo(folder_).absolutePath() : QDir(folder_).filePath(name));
  });
}

void WorkbookFolders::show(const QString& folder) {
  const QString root = QDir::cleanPath(dataRoot());
  QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  // Browsing stays within the data root.
  if (!isInside(root, f) && f != root) f = root;
  folder_ = f;
  Dir1_->clear();
  if (f != root) Dir1_->addItem("..");
  Dir1_->addItems(QDir(f).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
  if (changed_) changed_();
}

QStringList workbookFiles(const QString& folder, const QString& stem) {
  QStringList patterns;
  for (const char* ext : {".xls", ".xlsx", ".ods"}) patterns << stem + ext;
  QDir d(folder);
  d.setNameFilters(patterns);
  d.setFilter(QDir::Files);
  d.setSorting(QDir::Name | QDir::IgnoreCase);
  return d.entryList();
}

QString workbookPath(const QString& folder, const QString& fileName) {
  return folder.endsWith('/') ? folder + fileName : folder + "/" + fileName;
}

}  // namespace dx::transfer
