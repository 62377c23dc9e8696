#pragma once
// The years (offeredYearFolders(): the year folders alone, no other folder
// of K; on the server the office's years) beside the company databases of the year chosen, for a window that reads another company: a click on a year
// lists its companies (its files, or on the office's server its
// databases, each by its code); a click on a company hands its path to the
// window.
//
//   lists_ = new CompanyLists(this, [this](const QString& p) { showCompanyPath(txtFirma_, p); });
//   grid->addWidget(lists_->folders(), 1, 0);
//   grid->addWidget(lists_->files(), 1, 1);
//   lists_->showFolder(yearFolder(firma().AktivnaGodina - 1));
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QString>
#include <functional>

namespace dx {

// Shows the company at `path` in `box` as shownCompanyPath() names it (on
// files with the system's separators when `native`), the path kept with
// the box for companyPathIn().
void showCompanyPath(QLineEdit* box, const QString& path, bool native = false);
// The path of the company `box` stands for: the one showCompanyPath() put
// there while the box still shows it; otherwise what the user typed there
// (on files a path, on the server also a company database's name, as
// companyPathNamed() reads it) or empty.
QString companyPathIn(const QLineEdit* box);

class CompanyLists : public QObject {
 public:
  // The lists are children of `parent`, named "Dir1" and "filDatoteki".
  CompanyLists(QWidget* parent, std::function<void(const QString& path)> picked);
  QListWidget* folders() const { return Dir1_; }
  QListWidget* files() const { return filDatoteki_; }
  // Lists the companies of `folder` (none picked) and marks its year.
  void showFolder(const QString& folder);
  // Lists only the companies whose file names begin with `prefix`, without
  // regard to case (the statement window's previous years of the same
  // company); empty lists them all; "_" lists the templates of the common
  // code lists instead (companyDatabases, Listed::Templates).  Takes effect
  // at the next showFolder.
  void setNamePrefix(const QString& prefix) { prefix_ = prefix; }
  // The folder whose companies are listed.
  QString folder() const { return folder_; }
  // The path of the company picked in the list; empty when none is.
  QString pickedPath() const;
  // The file name of the company database ("abc.db") an item of the list
  // stands for; the item shows it as listedCompanyName() does (on the
  // server the company's code).
  static QString fileOf(const QListWidgetItem* it);

 private:
  QListWidget* Dir1_ = nullptr;
  QListWidget* filDatoteki_ = nullptr;
  QString folder_;
  QString prefix_;
};

}  // namespace dx
