#pragma once
// "Proizvodstvo Gotovi Proizvodi - Secenje ( 2-48  3-8 )": blocks cut into
// pieces, one block line at a time.  Leaving the variant box cuts the block
// (its cost and stock, its bill, a question per piece); the save button
// writes the block row and its piece rows in one transaction with their
// checks (production/core/cutting.h).  The block grid shows the blocks of
// the document, the piece grid its pieces.  The document's state (header,
// entry, a picked line, posted, the next line) is the transfer windows'
// TransferState; the controls it enables are the window's state table.
#include <QWidget>
#include <optional>

#include "common/core/money.h"
#include "common/core/window_states.h"
#include "materials/core/transfer_state.h"
#include "production/core/cutting.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace dx::materials {
class DocGridModel;
}

namespace dx::production {

class FrmProizvSecenje : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmProizvSecenje";
  static constexpr const char* kTitle = "Proizvodstvo Gotovi Proizvodi - Secenje ( 2-48  3-8 )";
  static constexpr std::uint8_t kPickArticle = 59;
  static constexpr std::uint8_t kPickReceiving = 73;
  static constexpr std::uint8_t kPickGiving = 74;
  static constexpr std::uint8_t kAskDisplay = 94;
  static constexpr std::uint8_t kBackFromDisplay = 99;

  explicit FrmProizvSecenje(QWidget* parent = nullptr);
  ~FrmProizvSecenje() override;

  QTableView* blockGrid() const { return blocks_; }
  QTableView* pieceGrid() const { return pieces_; }
  Money total() const { return total_; }
  bool lineReady() const { return ready_; }
  bool posted() const { return state_.posted(); }
  const materials::TransferState& state() const { return state_; }
  const WindowStates& controls() const { return states_; }

  // The steps a user takes, also for the tests.
  void enterNumber();   // the focus enters the number box
  void leaveNumber();   // and leaves it
  bool acceptDate();    // Enter in the date box or leaving it
  void enterArticle();  // the focus enters the article box
  bool lookUpArticle(); // the focus enters the quantity box
  void leaveVariant();  // the variant box is left: the cutting
  bool saveLine();      // "zapi{i ja stavkata"
  void pickLine();      // a double click in the block grid
  void deleteLine();    // "izbri{i"
  void showBill();      // "prikaz na normativ"
  void exitButton();    // "izlezi" / "zavr{i"

 private:
  QLineEdit* box(const char* n) const;
  QPushButton* button(const char* n) const;
  QString txt(const char* n) const;
  std::optional<int> store(const char* n) const;
  CutStores stores() const;
  void defineStates();
  void showStavka();
  void clearLine();
  void lookUpStore(const char* code, const char* nameBox, std::uint8_t pick);
  void showGrids();
  void readTotal();
  // Another station deleted the document or changed its head since it was
  // read: the document as it now stands (a deleted one as a new document
  // under its number).
  void readAgain();
  void finish();
  CuttingRules rules() const;

  materials::TransferState state_;
  doc::AsRead read_;  // the document as read or last saved, for the next block's save
  WindowStates states_{"cmdIzlez"};
  bool ready_ = false;   // the cutting of the line succeeded
  CutPieces cut_;
  CuttingCost cost_;
  Money total_;
  materials::DocGridModel* blockModel_ = nullptr;
  materials::DocGridModel* pieceModel_ = nullptr;
  QTableView* blocks_ = nullptr;
  QTableView* pieces_ = nullptr;
};

void registerCuttingWindows();

}  // namespace dx::production
