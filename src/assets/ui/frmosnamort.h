#pragma once
// The monthly depreciation "Amortizacija": the period and the filters, the
// depreciation list with its totals, the calculation, the delete of the
// period's depreciation, its posting and its print; a double click opens
// the asset card on the row's asset.
#include "assets/core/codelists.h"
#include "assets/core/depreciation_list.h"
#include "assets/ui/filter_kit.h"

class QTableWidget;

namespace dx::assets {

inline constexpr const char* kAmortWindow = "frmOsnAmort";
inline constexpr const char* kAmortCaption = "Amortizacija";
inline constexpr const char* kAmortCardWindow = "frmOsnFinan";
inline constexpr std::uint8_t kCallerAmort = 5;

class FrmOsnAmort : public FilterWindow {
  Q_OBJECT
 public:
  explicit FrmOsnAmort(QWidget* parent = nullptr);

  // The filters and order as the boxes and options stand.
  ListFilter filter() const;
  // The list as the last display left it.
  const DepreciationList& list() const { return list_; }

  void prikazi();
  void presmetaj();
  void brisi();
  void kontiraj();
  void pecati();

 private:
  void fill();
  void openCard(int row);

  QTableWidget* grid_ = nullptr;
  QWidget* totalsRow_ = nullptr;
  QRadioButton* optAktivni_ = nullptr;
  QRadioButton* optSite_ = nullptr;
  QPushButton* cmdPrikazi_ = nullptr;
  QPushButton* cmdPresmetaj_ = nullptr;
  QPushButton* cmdBrisi_ = nullptr;
  QPushButton* cmdKontiraj_ = nullptr;
  QPushButton* cmdPecati_ = nullptr;
  QPushButton* cmdIzlez_ = nullptr;
  QLabel* lblPresmetka_ = nullptr;
  // The period and filter of the last display.
  ListFilter shown_;
  bool displayed_ = false;
  DepreciationList list_;
};

}  // namespace dx::assets
