#pragma once
// "Sporedba na Popisi / Smetkovodstven - Racen" (frmPopis): for a store, a
// group range and a period whose last day is the day of the count, per
// article the book quantity against the counted one, the shortage or
// surplus and their value at the price the user chooses; the print of the
// list; a double click on a line opens the article card.
#include <QWidget>
#include <optional>

#include "materials/core/inventory_count.h"
#include "materials/ui/stock_list_ui.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace dx::materials {

class CountGridModel;

class FrmPopis : public StockWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmPopis";
  static constexpr const char* kTitle = "Sporedba na Popisi / Smetkovodstven - Racen";
  static constexpr const char* kTemplate = "j:\\Materijalno\\crPopis.rpt";
  static constexpr int kWidthTw = 11975;
  static constexpr int kHeightTw = 8040;
  static constexpr int kCodeOd = 9;   // the store and the lower group
  static constexpr int kCodeDo = 10;  // the upper group

  explicit FrmPopis(QWidget* parent = nullptr);
  ~FrmPopis() override;

  void Prikazi();
  void openRow();
  const CountList& list() const { return list_; }

 private:
  std::optional<CountFilter> readFilter();
  void print();

  QLineEdit *txtMagacin_ = nullptr, *txtDatPoc_ = nullptr, *txtDatZav_ = nullptr, *txtGrupa1_ = nullptr,
            *txtGrupa2_ = nullptr, *txtArtikal_ = nullptr;
  QLineEdit *txtSmetk_ = nullptr, *txtPopis_ = nullptr, *txtKusok_ = nullptr, *txtVisok_ = nullptr;
  QLabel *lblImeMagacin_ = nullptr, *lblGrupa1_ = nullptr, *lblGrupa2_ = nullptr, *lblFinKusok_ = nullptr,
         *lblFinVisok_ = nullptr;
  QRadioButton *optSite_ = nullptr, *optSamo_ = nullptr, *optNabavna_ = nullptr, *optProdazna_ = nullptr,
               *optCenovnik_ = nullptr;
  CountGridModel* model_ = nullptr;
  CountList list_;
  CountFilter shown_;
};

void registerCountWindow();

}  // namespace dx::materials
