#pragma once
// The asset overview "Pregled na Osnovni Sredstva": the assets of a status,
// account, group, unit and period on a date basis with their base,
// written-off and present values; one asset's movements with a running
// present value and the names of its partners; the delete of an asset's
// movements; the asset cards and the inventory lists.
#include "assets/core/overview.h"
#include "assets/ui/filter_kit.h"
#include "common/core/report/launch.h"

class QTableWidget;

namespace dx::assets {

inline constexpr const char* kOverviewWindow = "frmOsnPregled";
inline constexpr const char* kOverviewCaption = "Pregled na Osnovni Sredstva";
inline constexpr std::uint8_t kCallerOverview = 4;

class FrmOsnPregled : public FilterWindow {
  Q_OBJECT
 public:
  explicit FrmOsnPregled(QWidget* parent = nullptr);

  OverviewFilter filter() const;
  const Overview& overview() const { return overview_; }
  qint64 shownAsset() const { return assetKey_; }

  void prikazi();
  void showAsset(int row);
  void brisi();
  void printCards(bool all);
  void printList(bool withAccounts);

 private:
  void presmetaj();
  void clearAsset();
  void checkStatus();
  DateBasis basis() const;

  QTableWidget* grid1_ = nullptr;
  QTableWidget* grid2_ = nullptr;
  QWidget* totalsRow_ = nullptr;
  QRadioButton* optNabaveni_ = nullptr;
  QRadioButton* optRashod_ = nullptr;
  QRadioButton* optProdadeni_ = nullptr;
  QRadioButton* optDopolVloz_ = nullptr;
  QPushButton* cmdPrikazi_ = nullptr;
  QPushButton* cmdBrisi_ = nullptr;
  QPushButton* cmdEdna_ = nullptr;
  QPushButton* cmdSite_ = nullptr;
  QPushButton* cmdPecati_ = nullptr;
  QPushButton* cmdPregled1_ = nullptr;
  QPushButton* cmdIzlez_ = nullptr;
  OverviewFilter shown_;
  bool displayed_ = false;
  Overview overview_;
  qint64 assetKey_ = 0;
  // The prints share one launch: a sort position a print does not name
  // keeps what an earlier print of the window put there.
  report::Launch launch_;
};

}  // namespace dx::assets
