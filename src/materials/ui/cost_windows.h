#pragma once
// The dependent-cost window "Zavisni trosoci" and the customs window of an
// import receipt.  Both serve the receipt window whose caller code is 1 when
// they open (the material receipt window, PovikuvacPriem, or the shop
// receipt window, PovikuvacPriemProd), read its store, kind and number, and
// hand their totals back to it on their exit button.
#include <QPointer>
#include <QWidget>
#include <vector>

#include "materials/core/costs.h"
#include "materials/core/customs.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace dx::materials {

// The receipt window that asked, by caller code; nullptr when none.
QWidget* askingReceiptWindow();

class FrmZavisniTrosoci : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmZavisniTrosoci";
  static constexpr const char* kTitle = "Zavisni trosoci";
  explicit FrmZavisniTrosoci(QWidget* parent = nullptr);
  const DocKey& receipt() const { return key_; }
  CostTotals totals() const { return totals_; }

 private:
  QLineEdit* box(const char* n) const;
  void refresh();
  void populate();
  void clearForm();
  void entryState();
  void browseState();
  void save();
  void remove();
  void exitPressed();

  DocKey key_;
  QPointer<QWidget> asker_;  // the receipt window that asked; null once it is closed
  std::vector<CostRow> rows_;
  int current_ = -1;
  CostTotals totals_;
  QTableWidget* grid_ = nullptr;
  QLabel* lblVkTrosoci_ = nullptr;
  QLabel* lblImeTrosok_ = nullptr;
  QLabel* lblImePartner_ = nullptr;
  QPushButton* cmdIzlezi_ = nullptr;
  std::vector<QPushButton*> browseButtons_;
  QPushButton* cmdZapisi_ = nullptr;
};

class FrmCarina : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmCarina";
  static constexpr const char* kTitle = "Carina";
  explicit FrmCarina(QWidget* parent = nullptr);
  const DocKey& receipt() const { return key_; }
  CustomsGroups& groups() { return groups_; }
  std::vector<CustomsLine>& lines() { return lines_; }
  // Gives line `row` (of the lines list) the group selected in the groups list.
  void assignSelectedGroup(int row);
  void distribute();

 private:
  QLineEdit* box(const char* n) const;
  void showGroups();
  void showLines();
  void showTotals();
  void saveGroup();
  void deleteGroup();
  void exitPressed();

  DocKey key_;
  QPointer<QWidget> asker_;  // the receipt window that asked; null once it is closed
  CustomsGroups groups_;
  std::vector<CustomsLine> lines_;
  QTableWidget* grid1_ = nullptr;
  QTableWidget* grid2_ = nullptr;
  QPushButton* cmdIzlezi_ = nullptr;
  QPushButton* cmdZapisi_ = nullptr;
};

void registerCostWindows();

}  // namespace dx::materials
