#pragma once
// "Bilans / Sema": a statutory statement (a scheme below 100) computed for a
// period and a range of business units with the previous year's amounts
// from the previous year's company database, shown line by line with the
// note numbers the user types against them, and printed.
#include <QWidget>
#include <memory>
#include <vector>

#include "finance/core/journal_lookups.h"
#include "finance/yearend/core/previous_year.h"
#include "finance/yearend/core/statement.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dx {
class CompanyLists;
class DateBox;
}  // namespace dx

namespace dx::yearend {

class ComputedModel;

class FrmPSbilansi : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = kStatementWindow;
  static constexpr int kWidthTw = 15050;
  static constexpr int kHeightTw = 10050;

  explicit FrmPSbilansi(QWidget* parent = nullptr);
  ~FrmPSbilansi() override;

  // "prika`i": the computation into datBilansi and the grid.
  void Prikazi();
  // "pe~ati".
  void print();
  // A template workbook picked: its sheets listed.
  void pickWorkbook(const QString& file);
  // "export".
  void exportWorkbook();
  const Statement& statement() const { return statement_; }
  QTableView* grid() const { return grid_; }

 protected:
  QLineEdit *txtVidBilans_ = nullptr, *txtImeNalog_ = nullptr, *txtDel1_ = nullptr, *txtDel2_ = nullptr,
            *txtProcDanok_ = nullptr, *txtFirma_ = nullptr;
  DateBox *txtDatPoc_ = nullptr, *txtDatZav_ = nullptr;
  QPushButton *cmdVidnal1_ = nullptr, *cmdDel1_ = nullptr, *cmdDel2_ = nullptr, *cmdPrikazi_ = nullptr,
              *cmdPecNalog_ = nullptr, *cmdIzlez_ = nullptr;
  QRadioButton *optPromet_ = nullptr, *optDobivka_ = nullptr;
  CompanyLists* years_ = nullptr;
  QCheckBox* chkBezPrethodna_ = nullptr;  // a company's first year
  QListWidget* filDatoteki_ = nullptr;
  QLineEdit *txtIzbor_ = nullptr, *txtAOP_ = nullptr, *txtZabeleska_ = nullptr, *txtTekovna_ = nullptr,
            *txtPreth_ = nullptr;
  QComboBox* cmbSheets_ = nullptr;
  QPushButton* cmdExcel_ = nullptr;
  QTableView* grid_ = nullptr;
  ComputedModel* model_ = nullptr;

 private:
  // How the scheme of the box is looked up: on entering the period, where a
  // code the schemes lack opens their list, or at "prika`i", which also
  // says why it takes no scheme.
  enum class SchemeLookUp { Entering, Computing };
  // The scheme of the box among the schemes as they stand now (one added or
  // changed in another window since the opening is found); nullptr when the
  // box holds another code, or no number.
  const finance::BalanceScheme* lookUpScheme(SchemeLookUp how);
  void listWorkbooks(const QString& prefix);

  std::vector<finance::BalanceScheme> schemes_;  // as the last look-up read them
  finance::BalanceScheme computed_;  // the scheme of the last computation
  Statement statement_;
  PreviousYearDb previous_;
  bool dateLeft_ = false;  // a date box was left since the opening
};

}  // namespace dx::yearend
