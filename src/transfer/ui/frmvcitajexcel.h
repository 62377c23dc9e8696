#pragma once
// "Vcituvanje SMETKI od Excel" and "Vcituvanje Uvozi od Excel": a sheet of
// a workbook from C:\Prenos\Bramik written as one stock document, a month
// of a shop's bills (frmVcitajExcelMat) or an import delivery
// (frmVcitajExcelUvoz), the articles the catalogue lacks added first.
#include <QString>
#include <QWidget>
#include <memory>


class QLabel;
class QLineEdit;
class QPushButton;

namespace dx::transfer {

class WorkbookPicker;

inline constexpr const char* kBillsWindow = "frmVcitajExcelMat";
inline constexpr const char* kBillsCaption = "Vcituvanje SMETKI od Excel";
inline constexpr const char* kImportDocWindow = "frmVcitajExcelUvoz";
inline constexpr const char* kImportDocCaption = "Vcituvanje Uvozi od Excel";

enum class SheetWindow { Bills, Import };

class FrmVcitajExcel : public QWidget {
 public:
  explicit FrmVcitajExcel(SheetWindow which, QWidget* parent = nullptr);
  ~FrmVcitajExcel() override;

  QLineEdit* box(const char* name) const;
  // The workbook chosen (txtIzbor); empty while none is open.
  QString izbor() const { return izbor_; }
  void showFolder(const QString& folder);
  // Chooses a workbook of the folder shown, as a click on it does.
  void chooseWorkbook(const QString& fileName);
  void zapisi();  // cmdZapisi

 private:
  void otvoriEksel(const QString& path);
  void proposeNumber();

  SheetWindow which_;
  std::unique_ptr<WorkbookPicker> picker_;
  QLabel* txtIzbor_ = nullptr;
  QLineEdit *txtSifMag_ = nullptr, *txtVidDok_ = nullptr, *txtDatum_ = nullptr, *txtBrojDokum_ = nullptr,
            *txtDeviza_ = nullptr, *txtKurs_ = nullptr;
  QPushButton *cmdMag_ = nullptr, *cmdVidDok_ = nullptr, *cmdDeviza_ = nullptr, *cmdZapisi_ = nullptr,
              *cmdIzlez_ = nullptr;
  QString izbor_;
};

}  // namespace dx::transfer
