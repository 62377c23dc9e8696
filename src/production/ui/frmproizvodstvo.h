#pragma once
// "Proizvodstvo na gotovi proizvodi": a production document entered product
// line by product line.  Leaving the variant box explodes the product's
// bill of materials against the issuing store; the save writes the product
// row and its component rows in one transaction with its checks
// (production/core/finished_goods.h).  A stopped explosion blocks the save;
// a posted document is shown and printed only.
#include "production/core/finished_goods.h"
#include "production/core/finished_goods_prints.h"
#include "production/ui/production_kit.h"

namespace dx::production {

class FrmProizvodstvo : public BillLineWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmProizvodstvo";
  static constexpr const char* kTitle =
      "Proizvodstvo na gotovi proizvodi  ( Jovtrek: 2-6   2-46      ostanati: 1/2-46,  3-6)";

  explicit FrmProizvodstvo(QWidget* parent = nullptr);

  QTableView* productGrid() const { return gridAt(0); }
  QTableView* componentGrid() const { return gridAt(1); }

  bool enterQuantity() override;  // the focus enters the quantity box (the product looked up)
  bool explodeLine();             // the variant box is left
  bool saveLine() override;

 protected:
  ResultOf<QString> proposeNumber(int store) override;
  std::optional<Opened> openDocument(int store, const QString& broj) override;
  ResultOf<int> removeLine(int stavka) override;
  report::Launch printLaunch(materials::NoteButton b) override;
  int gridKind(int i) const override { return i == 0 ? kGoodsReceiptKind : kGoodsIssueKind; }
  void showTotal() override;
  void numberEntered() override { linesEnabled(false); }
  void enterVariant() override;
  void leaveVariant() override { explodeLine(); }

 private:
  GoodsStores stores() const;
  void refreshRules();

  ProductionRules rules_;
};

void registerProductionDocumentWindow();

}  // namespace dx::production
