#pragma once
// Prevzemanje Dokumenti Materijalno: the take-over of a client's stock
// workbooks in the Pelmora or the ZumRak layout, each workbook's kind
// recognised by its file name.
#include <QWidget>
#include <array>
#include <memory>

#include "transfer/core/stock_import.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace dx::transfer {

inline constexpr const char* kStockImportWindow = "frmPrevzPelmoraDok";

class WorkbookPicker;

class FrmPrevzPelmoraDok : public QWidget {
 public:
  explicit FrmPrevzPelmoraDok(QWidget* parent = nullptr);
  ~FrmPrevzPelmoraDok() override;

  // A click on an option, on a workbook of the folder shown, on Prevzemi.
  void chooseLayout(Layout layout);
  void chooseWorkbook(const QString& fileName);
  void showFolder(const QString& folder);
  void prevzemi();

  Layout chosenLayout() const { return layout_; }
  QCheckBox* box(KindBox b) const { return boxes_[static_cast<int>(b)]; }

 private:
  Result runPelmora(StockImport& cx, KindBoxes& boxes);
  KindBoxes ticked() const;
  void tick(const KindBoxes& b);

  std::unique_ptr<WorkbookPicker> picker_;
  QRadioButton *optPelmora_ = nullptr, *optZumRak_ = nullptr;
  QLineEdit* txtFirma_ = nullptr;
  std::array<QCheckBox*, kKindBoxCount> boxes_{};
  QLabel* lblDoKade_ = nullptr;
  QPushButton *cmdPrevzemi_ = nullptr, *cmdIzlez_ = nullptr;
  Layout layout_ = Layout::None;
};

}  // namespace dx::transfer
