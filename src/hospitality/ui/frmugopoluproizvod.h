#pragma once
// "Proizvodstvo na Poluproizvodi": the semi-products an outlet makes, entered
// product line by product line.  Leaving the variant box expands the
// product's recipe in the outlet (the price of a component without an
// average is asked); the save writes the product row and its component
// rows in one transaction (hospitality/core/semi_product.h).  A refused
// expansion keeps the save closed.  Never posted.
#include "hospitality/core/semi_product.h"
#include "production/ui/production_kit.h"

namespace dx::hospitality {

class FrmUgoPoluProizvod : public production::BillLineWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmUgoPoluProizvod";
  static constexpr const char* kTitle = "Proizvodstvo na Poluproizvodi";

  explicit FrmUgoPoluProizvod(QWidget* parent = nullptr);

  const std::optional<production::Explosion>& expansion() const { return explosion_; }

  bool enterQuantity() override;  // the focus enters the quantity box (the product looked up)
  bool expandLine();              // the variant box is left
  bool quantityGate() override;   // the save button gets the focus
  bool saveLine() override;

 protected:
  ResultOf<QString> proposeNumber(int store) override;
  std::optional<Opened> openDocument(int store, const QString& broj) override;
  ResultOf<int> removeLine(int stavka) override;
  report::Launch printLaunch(materials::NoteButton b) override;
  int gridKind(int) const override { return kKindSemiProduct; }
  void showTotal() override;
  void numberEntered() override { linesEnabled(false); }
  void numberProposed(int store) override;
  void enterVariant() override;
  void leaveVariant() override { expandLine(); }

 private:
  SemiHead head() const;
  bool expansionStopped();
};

void registerSemiProductWindow();

}  // namespace dx::hospitality
