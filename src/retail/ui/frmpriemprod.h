#pragma once
// The shop receipt window "Priem vo Prodavnica": receipts into a shop (21),
// imports (2), returns (61) and the sales entered as amounts (31, 41, 51),
// line by line at the supplier's price and the shop's sale price with VAT.
// Its document is a doc::Document of the shop rules (retail_core
// shop_receipt.h), saved after every line; its state is the receipt state
// machine of the stock documents, its controls a window state table, its
// focus checks the focus helpers.  It opens the cost and customs windows as
// their typed opener, posts through retail::kontirajPriemProd and prints
// through its one report control.
#include <optional>

#include "common/core/report/launch.h"
#include "materials/ui/receipt_window.h"
#include "retail/core/shop_receipt.h"

namespace dx::retail {

class FrmPriemProd : public materials::ReceiptWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmPriemProd";
  static constexpr const char* kTitle = "Priem vo Prodavnica";
  static constexpr const char* kTemplateNote = "J:\\Prodavnica\\crPriemnicaProd.rpt";
  static constexpr const char* kTemplateImportNote = "J:\\Prodavnica\\crDevPriemProd.rpt";
  static constexpr const char* kTemplatePlt = "J:\\Prodavnica\\crPriemProdPLT.rpt";
  static constexpr const char* kFormula =
      "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} =  {Naslov.Broj2} and {Dmater.matBrojDok} = "
      "{Naslov.Tekst7} ";
  static constexpr const char* kFormulaPlt =
      "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} =  {Naslov.Broj2} and {Dmater.matBrojDok} = "
      "{Naslov.Tekst7} and {dMater.matGrupa} < 100";

  explicit FrmPriemProd(QWidget* parent = nullptr);

  bool hasUnsavedEntry() const override;
  // The window's report control: what its last launch left.
  const report::Launch& reportControl() const { return launch_; }

  // The cost and customs windows' opener.
  QString costsProfile() const override { return kShopProfile; }
  materials::DocRights costsArea() const override { return kShopRights; }
  void costsClosed(Money iznos, Money danok) override;
  void customsClosed(Money carina) override;

  // RasporediTrosoci: the receipt's stored costs over its stored lines.
  void rasporediTrosoci() override;
  void refreshGrid() override;
  void showStoredTotals() override;

 private:
  // The line the boxes show, with the numbers already read from them.
  ShopLineInput lineInput(double kol, Money fakt, Money ddv, Money prod, Money dev, double rabat) const;
  void build();
  void wireFocus();
  void defineStates();
  void applyState() override;
  void clearForm() override;
  void clearForm1() override;
  ImportCosts importCosts() const override { return {state_.isImport(), carina_, trosoci_}; }
  void showTotals();
  ShopHead headFromBoxes() const;

  // Focus rules.
  void enterNumber();
  void search();
  void enterQuantity();
  void enterPrice();
  void leavePrice();
  void enterDiscount();
  void leaveDiscount();
  void leaveSalePrice();
  void enterSalePrice();

  // Buttons.
  void saveLine() override;
  void pickLine() override;
  void changeLine() override;
  void post() override;
  void print(bool plt);

  report::Launch launch_;
  bool najden_ = false;
  bool vnesIznos_ = false;
  ShopTotals totals_;
  Money trosoci_, ddvTrosoci_, carina_;
  LastReceipt last_;
  // The supplier's price as typed: the pricing always starts from it.
  std::optional<Money> typed_;
};

void registerShopReceiptWindow();

}  // namespace dx::retail
