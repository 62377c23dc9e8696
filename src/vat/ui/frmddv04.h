#pragma once
// "DDV-04 Obrazec ( ograniceno po datum na NALOG )": the fifteen boxes of the
// VAT return for a range of journal dates, by the company profile's table of
// accounts, and their print.  The window writes nothing into the company.
#include <QDate>
#include <QWidget>
#include <array>

#include "vat/core/ddv04.h"
#include "vat/ui/ddv_period.h"

class QLineEdit;
class QPushButton;

namespace dx::vat {

class FrmDDV04 : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmDDV04";
  static constexpr const char* kTitle = "DDV-04 Obrazec ( ograniceno po datum na NALOG )";
  static constexpr int kWidthTw = 9945;
  static constexpr int kHeightTw = 7935;

  explicit FrmDDV04(QWidget* parent = nullptr);

  // cmdPregled: the computation of the profile in force.
  void Presmetaj();
  // cmdPecati.
  void Pecati();
  const Ddv04& register_() const { return ddv_; }

 private:
  DdvPeriod period_;
  std::array<QLineEdit*, 15> txt_{};
  QPushButton *cmdPregled_ = nullptr, *cmdPecati_ = nullptr, *cmdIzlez_ = nullptr;
  Ddv04 ddv_;
  // The period the register was computed for.
  QDate od_, doo_;
};

}  // namespace dx::vat
