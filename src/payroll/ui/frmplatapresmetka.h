#pragma once
// "Presmetka na plata": a prepared pay's month parameters loaded into the
// boxes, changed there for this run if need be, and the calculation of the
// pay with them ("presmetaj plata").
#include <QWidget>
#include <optional>

#include "payroll/core/calculation.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace dx::payroll {

inline constexpr const char* kCalcWindow = "frmPlataPresmetka";
inline constexpr const char* kCalcCaption = "Presmetka na plata";
inline constexpr const char* kMsgCalcPayNumber = "Molam vnesete BROJ na presmetka na PLATA";
inline constexpr const char* kMsgCalcNoUnit =
    "Nema vnesena delovna edinica: vnesete ja prvo delovnata edinica so nejzinata opstina.";
// %1 the municipality.
inline constexpr const char* kMsgCalcNoRates =
    "Za opstinata %1 na prvata delovna edinica nema vneseni pridonesi: vnesete gi prvo stapkite.";

class FrmPlataPresmetka : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidthTw = 6420;
  static constexpr int kHeightTw = 4530;

  explicit FrmPlataPresmetka(QWidget* parent = nullptr);

  // The rates read at opening (nullopt when the first unit's municipality
  // gave none).
  const std::optional<RateSums>& rates() const { return rates_; }
  // The working hours of the pay last loaded.
  int hours() const { return hours_; }

  void pogPresm();   // loads the month parameters of the pay in the boxes
  void presmetaj();  // "presmetaj plata"

 private:
  QLineEdit* box(const char* name) const;
  void setCalcEnabled(bool on);

  QCheckBox* chkKonecna_ = nullptr;
  QPushButton *cmdPresmetaj_ = nullptr, *cmdIzlez_ = nullptr;
  std::optional<RateSums> rates_;
  int opstina_ = 0;
  int hours_ = 0;
  bool running_ = false;
  // Enter in the pay-number box loaded the pay: leaving the box right after
  // does not load it a second time.
  bool loadedByEnter_ = false;
};

}  // namespace dx::payroll
