#pragma once
// "Trebuvanje surovini od magacin vo proizvodstvo": a requisition of raw
// materials entered line by line.  The issue side is held in the document
// kit's model; each saved line writes both rows, each deleted line removes
// both, in one transaction with its checks (production/core/requisition.h).
// A posted requisition is shown and printed only.
#include <QWidget>
#include <memory>

#include "common/core/doc/document.h"
#include "materials/core/transfer_state.h"
#include "production/core/requisition.h"
#include "production/core/requisition_prints.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace dx::materials {
class DocGridModel;
}

namespace dx::production {

class FrmTrebuvanje : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmTrebuvanje";
  static constexpr const char* kTitle = "Trebuvanje surovini od magacin vo proizvodstvo   ( 1-44   2-4 )";
  static constexpr std::uint8_t kPickGiving = 50;
  static constexpr std::uint8_t kPickReceiving = 51;
  static constexpr std::uint8_t kPickArticle = 55;

  explicit FrmTrebuvanje(QWidget* parent = nullptr);
  ~FrmTrebuvanje() override;

  const materials::TransferState& state() const { return state_; }
  const doc::Document& document() const { return *doc_; }
  QTableView* grid() const { return grid_; }
  Money total() const { return total_; }

  // The steps a user takes, also for the tests.
  void enterNumber();    // the focus enters the number box
  void leaveNumber();    // and leaves it
  bool acceptDate();     // Enter in the date box or leaving it
  void enterArticle();   // the focus enters the article box
  void enterQuantity();  // the focus enters the quantity box
  bool stockGate();      // the save button gets the focus
  bool saveLine();       // "zapi{i ja stavkata"
  void pickLine();       // a double click in the grid
  void deleteLine();     // "izbri{i"
  void exitButton();     // "izlezi" / "zavr{i"
  void takeOver();       // the basis box is left

 private:
  QLineEdit* box(const char* n) const;
  QPushButton* button(const char* n) const;
  void applyState();
  void headerEnabled(bool on);
  void linesEnabled(bool on);
  void clearLine();
  void lookUpStore(const char* code, const char* nameBox, std::uint8_t pick);
  bool lookUpArticle();
  bool computeCost();
  void showGrid();
  void showTotal();
  // Another station deleted the requisition or changed its head since it
  // was read: the requisition as it now stands (a deleted one as a new
  // requisition under its number).
  void readAgain();
  void finish();
  ReqStores stores() const;
  std::optional<int> store(const char* n) const;
  void newDocument();

  std::shared_ptr<RequisitionRules> rules_;
  std::unique_ptr<doc::Document> doc_;
  materials::TransferState state_;
  RequisitionCost cost_;
  bool costKnown_ = false;
  bool loaded_ = false;  // leaving the number opened a stored requisition
  Money total_;
  materials::DocGridModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
};

void registerRequisitionWindow();

}  // namespace dx::production
