#pragma once
// "Definiranje konta vo AOP": the rules of a scheme's AOP lines entered one
// at a time (a save always adds a rule), the line's rules in the grid, a
// rule deleted by scheme, line and account, and the rules list.
#include <QWidget>

#include "common/core/doc/watched_rows.h"
#include "common/core/window_states.h"
#include "finance/yearend/core/rules.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dx::doc {
class ChangeNotice;
}

namespace dx::yearend {

class RuleGridModel;

class FrmPSdefBilansi : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = kRulesWindow;
  static constexpr int kWidthTw = 12350;
  static constexpr int kHeightTw = 8050;

  explicit FrmPSdefBilansi(QWidget* parent = nullptr);

  void save();       // "zapi{i"
  void deleteRule(); // "izbri{i"
  void newRule();    // "nova stavka"
  void exitButton(); // "Otka`i se" / "Izlezi"
  // The rules of the scheme and line in the boxes into the grid.
  void rebindGrid();
  RuleBoxes boxes() const;
  QTableView* grid() const { return grid_; }

 private:
  void clearForm();
  void lookUpScheme();
  void lookUpAccount();
  // The rules of the line shown, as stored now.
  ResultOf<doc::WatchedRows::Rows> readShown(const QSqlDatabase& db);

  enum { Browse, Entry };
  WindowStates states_{"cmdIzlez"};
  bool adding_ = false;
  // The rule's account and percentage as the window last put them.
  QStringList ruleTexts() const;
  QStringList putRule_;
  QLineEdit *txtBilans_ = nullptr, *txtAOPsifra_ = nullptr, *txtAOPopis_ = nullptr, *txtKonto_ = nullptr,
            *txtProcent_ = nullptr;
  QLabel *lblBilans_ = nullptr, *lblKonto_ = nullptr;
  QRadioButton *optKolona1_ = nullptr, *optKolona2_ = nullptr, *optKolona3_ = nullptr, *optSobira_ = nullptr,
               *optVadi_ = nullptr, *optDolzi_ = nullptr, *optPobaruva_ = nullptr, *optSaldo_ = nullptr,
               *optSoPS_ = nullptr, *optBezPS_ = nullptr, *optSamoPS_ = nullptr;
  QPushButton *cmdBilans1_ = nullptr, *cmdKonto1_ = nullptr, *cmdNova_ = nullptr, *cmdPisi_ = nullptr,
              *cmdPregled_ = nullptr, *cmdBrisi_ = nullptr, *cmdIzlez_ = nullptr;
  QTableView* grid_ = nullptr;
  RuleGridModel* model_ = nullptr;
  // The scheme and line the grid shows, and their rules as last read.
  QString shownBilans_, shownAop_;
  std::vector<StoredRule> read_;
  doc::WatchedRows rules_;
  doc::ChangeNotice* notice_ = nullptr;
};

}  // namespace dx::yearend
