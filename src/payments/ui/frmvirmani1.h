#pragma once
// Pregled na prethodno podgotveni virmani: the saved payment orders in one
// of four orders and four filters, their print, and the load of a picked
// order into the payment-order window when it fits the form in use there.
#include <QWidget>

#include "payments/core/order_review.h"

class QRadioButton;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace dx::payments {

inline constexpr const char* kReviewCaption = "Pregled na prethodno podgotveni virmani";

class FrmVirmani1 : public QWidget {
  Q_OBJECT
 public:
  explicit FrmVirmani1(QWidget* parent = nullptr);

  // Lists for the options selected, asking where the filter needs a text.
  void list();
  void print();
  // Loads the current row into the payment-order window when it fits its
  // caller code, and closes.
  void pick();

  ReviewOrder order() const;
  ReviewFilter filter() const;
  QTableView* grid() const { return grid_; }

 private:
  QTableView* grid_ = nullptr;
  QStandardItemModel* model_ = nullptr;
  QRadioButton* orders_[4] = {};
  QRadioButton* filters_[4] = {};
  QPushButton* cmdAdresar_ = nullptr;
  QString typed_;
};

}  // namespace dx::payments
