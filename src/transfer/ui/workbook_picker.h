#pragma once
// The folder and file lists of a window that reads a client's workbooks: the
// sub-folders of the folder shown ("Dir1", with ".." above it while within
// the data root) and its workbooks by a name pattern ("filDatoteki").
//
//   folders_ = std::make_unique<WorkbookFolders>(this, [this] { refreshFiles(); });
//   folders_->show(mapLegacyPath("J:\\Prenos"));
//   QStringList names = workbookFiles(folders_->folder(), "prih*");
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <functional>

namespace dx::transfer {

class WorkbookFolders {
 public:
  // The list is a child of `parent`; `changed` runs after every change of
  // the folder shown.
  WorkbookFolders(QWidget* parent, std::function<void()> changed);
  QListWidget* list() const { return Dir1_; }
  QString folder() const { return folder_; }
  void show(const QString& folder);

 private:
  QListWidget* Dir1_ = nullptr;
  QString folder_;
  std::function<void()> changed_;
};

// The workbooks of `folder` whose names match `stem` + an extension the
// reader reads (.xls, .xlsx, .ods), without regard to case, sorted.
QStringList workbookFiles(const QString& folder, const QString& stem = QStringLiteral("*"));
// The full path of a file of the folder, with one separator.
QString workbookPath(const QString& folder, const QString& fileName);

}  // namespace dx::transfer
