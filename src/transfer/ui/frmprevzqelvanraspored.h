#pragma once
// Rasporedi Izlezni / Vlezni Fakturi po Presmetki: gives the journal lines of
// the documents a client's workbook of revenues (or of expenses) lists the
// business unit of their calculation unit.
#include <QWidget>
#include <memory>

#include "transfer/core/cashbook_distribution.h"
#include "common/core/workbook/workbook_cells.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace dx::transfer {

class WorkbookFolders;

class FrmPrevzQelvanRaspored : public QWidget {
 public:
  explicit FrmPrevzQelvanRaspored(DistributionSide side, QWidget* parent = nullptr);
  ~FrmPrevzQelvanRaspored() override;
  void showFolder(const QString& folder);
  void chooseWorkbook(const QString& fileName);
  void rasporedi();

 private:
  void refreshFiles();
  const DistributionDef& def_;
  QString pattern_;
  std::unique_ptr<WorkbookFolders> folders_;
  QListWidget* filDatoteki_ = nullptr;
  QComboBox* cmbSheets_ = nullptr;
  QLineEdit* txtFirma_ = nullptr;
  QLabel* lblDoKade_ = nullptr;
  QPushButton *cmdPrevzemi_ = nullptr, *cmdIzlez_ = nullptr;
  QString fileName_;
  std::shared_ptr<const workbook::SheetBook> workbook_;
};

}  // namespace dx::transfer
