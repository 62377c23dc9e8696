#pragma once
// The outlet transfer window, "Prenosnica od/vo Magacin": goods moved from
// a giving store (22, "Surovini", when it opens) to a taking store (21,
// "Gotovi proizvodi") line by line, each saved line being both rows at
// once at the giving store's average cost; a line is deleted on both
// sides; a posted transfer is shown and printed only.  The note of each
// side and the posting into a "PREN" journal.
#include <QWidget>

#include "hospitality/core/transfer.h"
#include "materials/core/transfer_state.h"

class QTableView;
class QLineEdit;
class QPushButton;

namespace dx::materials {
class DocGridModel;
}

namespace dx::hospitality {

class FrmUgoPrenosnica : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmUgoPrenosnica";
  static constexpr const char* kTitle = "Prenosnica od/vo Magacin";
  // The store list's answer codes of the two store boxes; the article list
  // is asked under kArticlePick and answers nothing.
  static constexpr std::uint8_t kGivingPick = 64;
  static constexpr std::uint8_t kTakingPick = 65;
  static constexpr std::uint8_t kArticlePick = 54;

  explicit FrmUgoPrenosnica(QWidget* parent = nullptr);
  ~FrmUgoPrenosnica() override;

  const materials::TransferState& state() const { return state_; }
  QTableView* grid() const { return grid_; }
  TransferHead head() const;

  // The steps a user takes, also for the tests.
  void enterNumber();    // the focus enters the number box
  void leaveNumber();    // and leaves it
  void leaveReference(); // the focus leaves "vrz baza na:"
  bool acceptDate();     // Enter in the date box or leaving it
  void enterArticle();   // the focus enters the article box
  void enterQuantity();  // the focus enters the quantity box
  bool stockGate();      // the save button gets the focus
  bool saveLine();       // "zapi{i ja stavkata"
  void pickLine();       // a double click in the grid
  void deleteLine();     // "izbri{i"
  void post();           // "avtomat. kontirawe"
  void exitButton();     // "izlezi" / "zavr{i"

 private:
  QLineEdit* box(const char* n) const;
  QPushButton* button(const char* n) const;
  int store(const char* n) const;
  void applyState();
  void headerEnabled(bool on);
  void linesEnabled(bool on);
  void startStores();
  void clearLine();
  void lookUpStore(const char* code, const char* nameBox, std::uint8_t pick);
  bool lookUpArticle();
  void computeCost();
  void showGrid();
  void showTotal();
  void finish();

  // The transfer's rows as read or last saved: the next line's save tests
  // that they still stand so.
  void readAsRead();

  materials::TransferState state_;
  doc::AsRead read_;
  materials::StockPrice cost_;
  bool costKnown_ = false;
  materials::DocGridModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
};

void registerTransferWindow();

}  // namespace dx::hospitality
