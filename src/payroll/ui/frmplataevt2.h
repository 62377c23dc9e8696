#pragma once
// "Evidenten Karton - EVT2": the employees paid in a year within a range of
// dossiers and of business units, listed ("prika`i"); a click on one shows
// his yearly record card; "eden karton" prints the card shown, "site
// prika`ani" the cards of every employee within the ranges (final pays
// only), one card a page.
#include <QWidget>
#include <optional>

#include "payroll/core/evt2.h"
#include "payroll/core/point_value.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace dx::payroll {

class FrmPlataEVT2 : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidthTw = 11685;
  static constexpr int kHeightTw = 7635;
  // The card's height as designed.
  static constexpr int kEvt2CardHeightTw = 5535;
  // The caller codes of the from and the to bound (PovikuvacOpsto).
  static constexpr int kPickFrom = 27, kPickTo = 28;

  explicit FrmPlataEVT2(QWidget* parent = nullptr);

  QTableWidget* list() const { return Grid2_; }
  QTableWidget* card() const { return Grid1_; }  // rows 1-28 and columns 1-13 of the card, from 0
  // The year and the ranges as the boxes hold them.
  Evt2Range range() const;

  void prikazi();            // "prika`i"
  void showCard(int row);    // a click on a line of the list
  void pecatiEdno();         // "eden karton"
  void pecatiSite();         // "site prika`ani"

 private:
  QLineEdit* box(const char* name) const;
  void isprazni();
  void clearCard();
  // The year as typed, refused outside the years of the card.
  bool checkYear(bool tell);
  // The four range boxes hold whole numbers of their range; the first that
  // does not is told and gets the focus.
  bool checkRanges();
  void print(std::optional<qint64> one);

  QTableWidget *Grid1_ = nullptr, *Grid2_ = nullptr;
  QLabel *lblDosie_ = nullptr, *lblImePrezime_ = nullptr;
  QPushButton *cmdPrikazi_ = nullptr, *cmdPecatiEdno_ = nullptr, *cmdPecatiSite_ = nullptr, *cmdIzlezi_ = nullptr;
  std::optional<qint64> shown_;  // the dossier of the card shown
};

}  // namespace dx::payroll
