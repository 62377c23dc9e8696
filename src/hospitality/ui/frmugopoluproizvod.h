#pragma once
// "Proizvodstvo na Poluproizvodi": the semi-products an outlet makes, entered
// product line by product line.  Leaving the variant box expands the
// product's recipe in the outlet (the price of a component without an
// average is asked); the save writes the product row and its component
// rows in one transaction (hospitality/core/semi_product.h).  A refused
// expansion keeps the save closed.  Never posted.
#include <QWidget>
#include <optional>

#include "hospitality/core/semi_product.h"
#include "materials/core/transfer_state.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace dx::materials {
class DocGridModel;
}

namespace dx::hospitality {

class FrmUgoPoluProizvod : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmUgoPoluProizvod";
  static constexpr const char* kTitle = "Proizvodstvo na Poluproizvodi";
  // Caller codes of PovikuvacProizvodstvo: the store list, the article
  // list, the recipe display while it opens and once it is shown.
  static constexpr std::uint8_t kPickStore = 73;
  static constexpr std::uint8_t kPickArticle = 58;
  static constexpr std::uint8_t kAskDisplay = 97;
  static constexpr std::uint8_t kBackFromDisplay = 99;

  explicit FrmUgoPoluProizvod(QWidget* parent = nullptr);
  ~FrmUgoPoluProizvod() override;

  const materials::TransferState& state() const { return state_; }
  const std::optional<production::Explosion>& expansion() const { return expansion_; }
  QTableView* grid() const { return grid_; }
  Money total() const { return total_; }

  // The steps a user takes, also for the tests.
  void enterNumber();    // the focus enters the number box
  void leaveNumber();    // and leaves it
  bool acceptDate();     // Enter in the date box or leaving it
  void enterArticle();   // the focus enters the article box
  bool enterQuantity();  // the focus enters the quantity box (the product looked up)
  bool expandLine();     // the variant box is left
  bool quantityGate();   // the save button gets the focus
  bool saveLine();       // "zapi{i ja stavkata"
  void pickLine();       // a double click in the grid
  void deleteLine();     // "izbri{i"
  void showRecipe();     // "prikaz na normativ"
  void exitButton();     // "izlezi" / "zavr{i"

 private:
  QLineEdit* box(const char* n) const;
  QPushButton* button(const char* n) const;
  std::optional<int> store() const;
  SemiHead head() const;
  void applyState();
  void headerEnabled(bool on);
  void linesEnabled(bool on);
  void entryBoxes(bool on);  // article, its names, unit and quantity
  void clearLine();
  void showGrid();
  void showTotal();
  void readAgain();
  void finish();

  materials::TransferState state_;
  doc::AsRead read_;
  std::optional<production::Explosion> expansion_;
  Money total_;
  materials::DocGridModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
};

void registerSemiProductWindow();

}  // namespace dx::hospitality
