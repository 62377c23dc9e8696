#include "common/ui/company_lists.h"

#include <QDir>
#include <QFileInfo>

#include "common/core/db/db_place.h"
#include "common/core/paths.h"

namespace dx {

namespace {
constexpr const char* kPathProperty = "companyPath";
constexpr const char* kShownProperty = "companyShown";
}  // namespace

void showCompanyPath(QLineEdit* box, const QString& path, bool native) {
  QString shown = shownCompanyPath(path);
  if (native && shown == path) shown = QDir::toNativeSeparators(path);
  box->setProperty(kPathProperty, path);
  box->setProperty(kShownProperty, shown);
  box->setText(shown);
}

QString companyPathIn(const QLineEdit* box) {
  const QString path = box->property(kPathProperty).toString();
  if (!path.isEmpty() && box->text() == box->property(kShownProperty).toString()) return path;
  return companyPathNamed(box->text());
}

CompanyLists::CompanyLists(QWidget* parent, std::function<void(const QString& path)> picked) : QObject(parent) {
  Dir1_ = new QListWidget(parent);
  Dir1_->setObjectName("Dir1");
  filDatoteki_ = new QListWidget(parent);
  filDatoteki_->setObjectName("filDatoteki");
  // The years alone: no backup set, no workbook folder.
  for (const QString& folder : offeredYearFolders()) Dir1_->addItem(QFileInfo(folder).fileName());
  connect(Dir1_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* it) { showFolder(QDir(kFolder()).filePath(it->text())); });
  connect(filDatoteki_, &QListWidget::itemClicked, this, [this, picked = std::move(picked)](QListWidgetItem* it) {
    if (picked) picked(QDir(folder_).filePath(fileOf(it)));
  });
}

void CompanyLists::showFolder(const QString& folder) {
  filDatoteki_->clear();
  folder_ = QDir::cleanPath(folder);
  // A prefix of the templates ("_") lists the templates of the common
  // code lists, which the company list leaves out.
  const Listed listed = prefix_.startsWith('_') ? Listed::Templates : Listed::Companies;
  for (const QString& f : companyDatabases(folder_, nullptr, listed))
    if (f.startsWith(prefix_, Qt::CaseInsensitive)) {
      // Each company under its name as a list shows it (on the server its
      // code), its file's name kept with it.
      auto* it = new QListWidgetItem(listedCompanyName(f), filDatoteki_);
      it->setData(Qt::UserRole, f);
    }
  for (int i = 0; i < Dir1_->count(); ++i)
    if (QDir::cleanPath(QDir(kFolder()).filePath(Dir1_->item(i)->text())) == folder_) Dir1_->setCurrentRow(i);
}

QString CompanyLists::pickedPath() const {
  const QListWidgetItem* it = filDatoteki_->currentItem();
  return it && it->isSelected() ? QDir(folder_).filePath(fileOf(it)) : QString();
}

QString CompanyLists::fileOf(const QListWidgetItem* it) { return it ? it->data(Qt::UserRole).toString() : QString(); }

}  // namespace dx
