#pragma once
// The outlet purchase window "Priem na stoka vo Ugostitelstvo": purchases
// into a hospitality outlet (kind 5), imports (2) and the issues 45 and 61,
// line by line at the supplier's price net of discount and VAT.  Its
// document is a doc::Document of the outlet rules (hospitality_core
// purchase_document.h), saved after every line; its state is the receipt
// state machine of the stock documents (RezimStavka: New 1, Change 2,
// Blocked 0), its controls a window state table, its focus checks the
// focus helpers.  It opens the dependent-costs and customs windows as their
// typed opener and posts through kontirajUgoPriem.
#include <optional>

#include "hospitality/core/purchase_document.h"
#include "materials/core/stock_price.h"
#include "materials/ui/receipt_window.h"

namespace dx::hospitality {

class FrmUgoPriem : public materials::ReceiptWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmUgoPriem";
  static constexpr const char* kTitle = "Priem na stoka vo Ugostitelstvo";
  static constexpr int kDefaultStore = 20;
  static constexpr int kDefaultKind = 5;

  explicit FrmUgoPriem(QWidget* parent = nullptr);

  bool hasUnsavedEntry() const override;
  // RezimStavka: 1 a new line, 2 a picked line, 0 blocked.
  int rezimStavka() const;
  bool kontirano() const { return state_.posted(); }
  PurchaseHead head() const;
  void print(bool plt);
  const materials::StockPrice& nabavnaCena() const { return average_; }

  // The cost and customs windows' opener.
  QString costsProfile() const override { return QString(); }
  materials::DocRights costsArea() const override { return kPurchaseRights; }
  materials::CostWrites costsWrites() const override;
  void costsClosed(Money iznos, Money danok) override;
  void customsClosed(Money carina) override;

  // RasporediTrosoci: the stored costs over the stored lines.
  Q_INVOKABLE void rasporediTrosoci() override;
  // Reads the document of the header's key again and shows its totals.
  void refreshGrid() override;
  void showStoredTotals() override;

 private:
  void build();
  void wireFocus();
  void defineStates();
  void applyState() override;
  void clearForm() override;
  void clearForm1() override;
  ImportCosts importCosts() const override { return {kind() == 2, carina_, trosoci_}; }
  void showTotals();
  void showDocumentTotals();
  // The average and stock of the article being typed, as read last.
  void showStock();
  // The purchase as another station left it.
  void showChanged();
  PurchaseDocHead docHead() const;
  int kind() const;

  // Focus rules.
  void enterNumber();
  void loadDocument();
  void enterQuantity();
  void enterDiscount();
  void enterPrice();
  void leavePrice();

  // Buttons.
  void saveLine() override;
  void pickLine() override;
  void changeLine() override;
  void post() override;

  bool lineFromBoxes(PurchaseLineInput& in);

  materials::DocTotals totals_;
  Money trosoci_, ddvTrosoci_, carina_;
  materials::StockPrice average_;  // NabavnaCena: ProsecnaCena and ZalihaArtikal
};

void registerPurchaseWindows();

}  // namespace dx::hospitality
