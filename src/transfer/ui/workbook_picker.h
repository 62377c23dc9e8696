#pragma once
// The lists of a window that reads a client's workbooks: the sub-folders of
// the folder shown ("Dir1", with ".." above it while within the data root),
// its workbooks by a name stem ("filDatoteki"), and the sheets of the
// workbook opened ("cmbSheets").  The window lays the lists out.
//
//   picker_ = std::make_unique<WorkbookPicker>(this, [this](const QString& f) { chooseWorkbook(f); });
//   picker_->show(mapLegacyPath("J:\\Prenos"));
//   if (!picker_->open(picker_->path(fileName))) return;   // a failure reported
//   std::shared_ptr<const workbook::Cells> sheet = picker_->sheet();
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "common/core/workbook/workbook_cells.h"

class QComboBox;
class QLabel;
class QListWidget;
class QWidget;

namespace dx::transfer {

class WorkbookPicker {
 public:
  // The lists are children of `parent`; `chosen` runs with the file name
  // of a workbook clicked in the file list.
  WorkbookPicker(QWidget* parent, std::function<void(const QString& fileName)> chosen);
  QListWidget* folders() const { return Dir1_; }
  QListWidget* files() const { return filDatoteki_; }
  QComboBox* sheets() const { return cmbSheets_; }
  QString folder() const { return folder_; }
  // Shows the folder: its sub-folders and its workbooks.
  void show(const QString& folder);
  // The workbooks listed from the next showing on: those whose names are
  // `stem` followed by an extension the reader reads.
  void setStem(const QString& stem) { stem_ = stem; }
  // The full path of a file of the folder shown.
  QString path(const QString& fileName) const;

  // Opens the workbook at `path` under the busy pointer and lists its
  // sheets, the one chosen before chosen again under `keepSheet` when the
  // workbook has it, else the first; a workbook that fails to open is
  // reported, and none is held then.
  bool open(const QString& path, bool keepSheet = false);
  const std::shared_ptr<const workbook::SheetBook>& book() const { return book_; }
  // The sheet chosen; nullptr without a workbook or a sheet of that name.
  std::shared_ptr<const workbook::Cells> sheet() const;
  // The sheet a take-over reads from the workbook chosen, whose path the
  // window shows as `path`: nullptr, said, while none is chosen or when
  // its sheet cannot be read.
  std::shared_ptr<const workbook::Cells> sheetToRead(const QString& path) const;

 private:
  QListWidget* Dir1_ = nullptr;
  QListWidget* filDatoteki_ = nullptr;
  QComboBox* cmbSheets_ = nullptr;
  QString folder_;
  QString stem_ = QStringLiteral("*");
  std::shared_ptr<const workbook::SheetBook> book_;
};

// The workbooks of `folder` whose names match `stem` + an extension the
// reader reads (.xls, .xlsx, .ods), without regard to case, sorted.
QStringList workbookFiles(const QString& folder, const QString& stem = QStringLiteral("*"));
// The full path of a file of the folder, with one separator.
QString workbookPath(const QString& folder, const QString& fileName);
// A run's progress text shown in `label` at once: the run holds the window
// until it ends.
std::function<void(const QString&)> progressIn(QLabel* label);

}  // namespace dx::transfer
