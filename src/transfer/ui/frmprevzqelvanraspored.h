#pragma once
// Rasporedi Izlezni / Vlezni Fakturi po Presmetki: gives the journal lines of
// the documents a client's workbook of revenues (or of expenses) lists the
// business unit of their calculation unit.
#include <QWidget>
#include <memory>

#include "transfer/core/cashbook_distribution.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace dx::transfer {

class WorkbookPicker;

class FrmPrevzQelvanRaspored : public QWidget {
 public:
  explicit FrmPrevzQelvanRaspored(DistributionSide side, QWidget* parent = nullptr);
  ~FrmPrevzQelvanRaspored() override;
  void showFolder(const QString& folder);
  void chooseWorkbook(const QString& fileName);
  void rasporedi();

 private:
  const DistributionDef& def_;
  std::unique_ptr<WorkbookPicker> picker_;
  QLineEdit* txtFirma_ = nullptr;
  QLabel* lblDoKade_ = nullptr;
  QPushButton *cmdPrevzemi_ = nullptr, *cmdIzlez_ = nullptr;
  QString fileName_;
};

}  // namespace dx::transfer
