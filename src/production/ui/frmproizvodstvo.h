#pragma once
// "Proizvodstvo na gotovi proizvodi": a production document entered product
// line by product line.  Leaving the variant box explodes the product's
// bill of materials against the issuing store; the save writes the product
// row and its component rows in one transaction with its checks
// (production/core/finished_goods.h).  A stopped explosion blocks the save;
// a posted document is shown and printed only.
#include <QWidget>
#include <optional>

#include "materials/core/transfer_state.h"
#include "production/core/finished_goods.h"
#include "production/core/finished_goods_prints.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace dx::materials {
class DocGridModel;
}

namespace dx::production {

class FrmProizvodstvo : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmProizvodstvo";
  static constexpr const char* kTitle =
      "Proizvodstvo na gotovi proizvodi  ( Jovtrek: 2-6   2-46      ostanati: 1/2-46,  3-6)";
  static constexpr std::uint8_t kPickArticle = 57;
  static constexpr std::uint8_t kPickIssuing = 71;
  static constexpr std::uint8_t kPickReceiving = 72;
  static constexpr std::uint8_t kAskDisplay = 95;
  static constexpr std::uint8_t kBackFromDisplay = 99;

  explicit FrmProizvodstvo(QWidget* parent = nullptr);
  ~FrmProizvodstvo() override;

  const materials::TransferState& state() const { return state_; }
  const std::optional<Explosion>& explosion() const { return explosion_; }
  QTableView* productGrid() const { return products_; }
  QTableView* componentGrid() const { return components_; }
  Money total() const { return total_; }

  // The steps a user takes, also for the tests.
  void enterNumber();    // the focus enters the number box
  void leaveNumber();    // and leaves it
  bool acceptDate();     // Enter in the date box or leaving it
  void enterArticle();   // the focus enters the article box
  bool enterQuantity();  // the focus enters the quantity box (the product looked up)
  bool explodeLine();    // the variant box is left
  bool quantityGate();   // the save button gets the focus
  bool saveLine();       // "zapi{i ja stavkata"
  void pickLine();       // a double click in the product grid
  void deleteLine();     // "izbri{i"
  void showBill();       // "prikaz na normativ"
  void exitButton();     // "izlezi" / "zavr{i"

 private:
  QLineEdit* box(const char* n) const;
  QPushButton* button(const char* n) const;
  void applyState();
  void headerEnabled(bool on);
  void linesEnabled(bool on);
  void clearLine();
  void lookUpStore(const char* code, const char* nameBox, std::uint8_t pick);
  std::optional<int> store(const char* n) const;
  void showGrids();
  void showTotal();
  // Another station deleted the document or changed its head since it was
  // read: the document as it now stands (a deleted one as a new document
  // under its number).
  void readAgain();
  void finish();
  GoodsStores stores() const;
  void refreshRules();

  ProductionRules rules_;
  materials::TransferState state_;
  doc::AsRead read_;  // the document as read or last saved, for the next line's save
  std::optional<Explosion> explosion_;
  Money total_;
  materials::DocGridModel* productModel_ = nullptr;
  materials::DocGridModel* componentModel_ = nullptr;
  QTableView* products_ = nullptr;
  QTableView* components_ = nullptr;
};

void registerProductionDocumentWindow();

}  // namespace dx::production
