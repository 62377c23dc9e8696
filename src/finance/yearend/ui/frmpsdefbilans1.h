#pragma once
// "Pregled na konta vo Bilans/Sema": the rules of every scheme or of one
// (asked for at a prompt), by line or by account, and their print.
#include <QWidget>
#include <optional>

#include "finance/yearend/core/rules.h"

class QPushButton;
class QRadioButton;
class QTableView;

namespace dx::yearend {

class RuleGridModel;

class FrmPSdefBilans1 : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = kRuleListWindow;
  static constexpr int kWidthTw = 11850;
  static constexpr int kHeightTw = 7350;

  explicit FrmPSdefBilans1(QWidget* parent = nullptr);

  // Rebinds the grid as the options say ("Prika`i", a click on an option);
  // with "1 bilans" the scheme is asked for every time.
  void PrikaziRedosled();
  void print();
  QTableView* grid() const { return grid_; }
  std::optional<qint64> scheme() const { return scheme_; }

 private:
  RuleOrder order() const;

  QRadioButton *optSite_ = nullptr, *optEden_ = nullptr, *optSifra_ = nullptr, *optKonto_ = nullptr;
  QPushButton *cmdIzvrsi_ = nullptr, *cmdPecati_ = nullptr, *cmdIzlez_ = nullptr;
  QTableView* grid_ = nullptr;
  RuleGridModel* model_ = nullptr;
  std::optional<qint64> scheme_;  // the last answer; nullopt: none, or an empty one
};

}  // namespace dx::yearend
