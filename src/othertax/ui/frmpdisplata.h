#pragma once
// The entry of one payment to a taxpayer with its personal tax: the
// description, the kind of income, the taxpayer, the date, the contract and
// the purpose, then the amount (net or gross), its exemption and rate, the
// calculation and the save of one payment.
#include <QWidget>

#include "common/ui/windows.h"
#include "othertax/core/tax.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace dx {
class CyrLineEdit;
}

namespace dx::othertax {

inline constexpr const char* kPaymentWindow = "frmPDisplata";
inline constexpr const char* kPaymentCaption = "Presmetka/Isplata na Personalen danok po Dogovor za Delo ...";

class FrmPDisplata : public QWidget, public SessionWindow {
  Q_OBJECT
 public:
  explicit FrmPDisplata(QWidget* parent = nullptr);
  bool hasUnsavedEntry() const override { return false; }

 private:
  QLineEdit* box(const char* name) const;
  QLabel* lbl(const char* name) const;
  // The description box, in the display font.
  CyrLineEdit* opis() const;
  void clear();
  void taxpayerEntered();
  void dateEntered();
  void dateLeft();
  void documentEntered();
  void setExemptionPercentFromKind();
  void lookUpTaxpayer();
  void calculate();
  void save();
  void amountsChanged();
  void printOrder(bool pp50);
  TaxInput input(bool* ok) const;

  QRadioButton* optNeto_ = nullptr;
  QRadioButton* optBruto_ = nullptr;
  QRadioButton* optDanOsl_ = nullptr;
  QRadioButton* optOdbitok_ = nullptr;
  QRadioButton* optPP30_ = nullptr;
  QRadioButton* optPP50_ = nullptr;
  QPushButton* cmdPresmetaj_ = nullptr;
  QPushButton* cmdZapisi_ = nullptr;
  QPushButton* cmdPP30_ = nullptr;
  QPushButton* cmdPP50_ = nullptr;
  TaxResult last_;
  bool calculated_ = false;
};

}  // namespace dx::othertax
