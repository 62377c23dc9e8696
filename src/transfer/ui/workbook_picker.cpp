#include "transfer/ui/workbook_picker.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>

#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/result.h"
#include "common/ui/busy_cursor.h"

namespace dx::transfer {

WorkbookPicker::WorkbookPicker(QWidget* parent, std::function<void(const QString& fileName)> chosen) {
  Dir1_ = new QListWidget(parent);
  Dir1_->setObjectName("Dir1");
  filDatoteki_ = new QListWidget(parent);
  filDatoteki_->setObjectName("filDatoteki");
  cmbSheets_ = new QComboBox(parent);
  cmbSheets_->setObjectName("cmbSheets");
  QObject::connect(Dir1_, &QListWidget::itemClicked, Dir1_, [this](QListWidgetItem* it) {
    const QString name = it->text();
    show(name == QLatin1String("..") ? QFileInfo(folder_).absolutePath() : QDir(folder_).filePath(name));
  });
  QObject::connect(filDatoteki_, &QListWidget::itemClicked, filDatoteki_,
                   [chosen = std::move(chosen)](QListWidgetItem* it) {
                     if (chosen) chosen(it->text());
                   });
}

void WorkbookPicker::show(const QString& folder) {
  const QString root = QDir::cleanPath(dataRoot());
  QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  // Browsing stays within the data root.
  if (!isInside(root, f) && f != root) f = root;
  folder_ = f;
  Dir1_->clear();
  if (f != root) Dir1_->addItem("..");
  Dir1_->addItems(QDir(f).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
  filDatoteki_->clear();
  filDatoteki_->addItems(workbookFiles(folder_, stem_));
}

QString WorkbookPicker::path(const QString& fileName) const { return workbookPath(folder_, fileName); }

bool WorkbookPicker::open(const QString& path, bool keepSheet) {
  BusyCursor busy;
  const QString chosen = keepSheet ? cmbSheets_->currentText() : QString();
  book_.reset();
  cmbSheets_->clear();
  ResultOf<std::shared_ptr<const workbook::SheetBook>> w = workbook::SheetBook::open(path);
  if (!w) {
    reportResult(w);
    return false;
  }
  book_ = w.value;
  cmbSheets_->addItems(book_->sheetNames());
  const int again = chosen.isEmpty() ? -1 : cmbSheets_->findText(chosen);
  if (cmbSheets_->count() > 0) cmbSheets_->setCurrentIndex(again >= 0 ? again : 0);
  return true;
}

std::shared_ptr<const workbook::Cells> WorkbookPicker::sheet() const {
  return book_ ? book_->sheet(cmbSheets_->currentText()) : nullptr;
}

std::shared_ptr<const workbook::Cells> WorkbookPicker::sheetToRead(const QString& path) const {
  if (path.isEmpty()) {
    msgBox("Molam odberete EXCEL dokument od koja ke prevzemate !!!", MsgIcon::Information);
    return nullptr;
  }
  std::shared_ptr<const workbook::Cells> s = sheet();
  if (!s) msgBox("Listot \"" + cmbSheets_->currentText() + "\" ne moze da se procita od " + path, MsgIcon::Information);
  return s;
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

std::function<void(const QString&)> progressIn(QLabel* label) {
  return [label](const QString& t) {
    label->setText(t);
    label->repaint();
  };
}

}  // namespace dx::transfer
