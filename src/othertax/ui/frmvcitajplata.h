#pragma once
// The take-over of the year's paid salaries: the months paid of this year
// and of last year (last year's company file picked in the year and company
// lists), the largest exemption of the year, the description, whether
// taxpayers are made and payments written; "Prevzemi" runs it once and the
// window closes.
#include <QWidget>

#include "common/ui/windows.h"
#include "othertax/core/takeover.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dx {
class CompanyLists;
}

namespace dx::othertax {

class FrmVcitajPlata : public QWidget, public SessionWindow {
  Q_OBJECT
 public:
  explicit FrmVcitajPlata(QWidget* parent = nullptr);
  bool hasUnsavedEntry() const override { return false; }

  // The take-over as the window's boxes give it.
  TakeOverInput input() const;
  // Lists the companies of a year folder (the year lists' click).
  void showFolder(const QString& folder);
  // Runs the take-over after its question; true when it was written.
  bool prevzemi();

 private:
  void showLastYearPicker();

  QLineEdit* txtGodina_ = nullptr;
  QLineEdit* txtGodina1_ = nullptr;
  QLineEdit* txtMaxOslobod_ = nullptr;
  QLineEdit* txtOpis_ = nullptr;
  QLineEdit* txtFirma_ = nullptr;
  QLabel* lblLani_ = nullptr;
  QCheckBox* chkVrab_ = nullptr;
  QCheckBox* chkIznosi_ = nullptr;
  QList<QCheckBox*> months_;
  QList<QCheckBox*> lastMonths_;
  QPushButton* cmdPrevzemi_ = nullptr;
  CompanyLists* companies_ = nullptr;
  Money maxExemption_;
};

}  // namespace dx::othertax
