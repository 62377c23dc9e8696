#pragma once
// The receipt window "Priem vo / Izlez od Magacin": the documents of a
// material warehouse entered line by line at purchase price.  The window
// gathers the boxes; its document is a doc::Document of materials_core's
// receipt rules (receipt_document.h), saved after every line, shown by a
// doc::LinesModel; its state is the ReceiptState machine, its controls a
// window state table, its focus checks the focus helpers.
#include "materials/core/stock_price.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/receipt_window.h"

namespace dx::materials {

class FrmPriemMat : public ReceiptWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmPriemMat";
  static constexpr const char* kTitle = "Priem vo / Izlez od Magacin";
  static constexpr const char* kTemplateDomestic = "j:\\materijalno\\crPriemnicaMat.rpt";
  static constexpr const char* kTemplateImport = "j:\\materijalno\\crDevPriemMat.rpt";
  static constexpr const char* kMsgNotNumber = kit::kMsgNotNumber;

  explicit FrmPriemMat(QWidget* parent = nullptr);

  bool hasUnsavedEntry() const override;

  // The cost and customs windows' opener.
  QString costsProfile() const override;
  DocRights costsArea() const override { return kReceiptRights; }
  void costsClosed(Money iznos, Money danok) override {
    setCostTotals(iznos, danok);
    rasporediTrosoci();
  }
  void customsClosed(Money carina) override { setCustomsTotal(carina); }

  // The hand-backs of the cost and customs windows.
  void setCostTotals(Money iznos, Money danok);
  void setCustomsTotal(Money carina);
  // RasporediTrosoci over this window's document with the costs shown.
  void rasporediTrosoci() override;
  void refreshGrid() override;
  // The name of an article of the grid's lines (empty without its row).
  using ReceiptWindow::articleName;

 private:
  void build();
  void wireFocus();
  void applyState() override;
  void defineStates();
  void clearForm1() override;
  void clearForm() override;
  ImportCosts importCosts() const override { return {state_.isImport(), totCar_, totTros_}; }
  void afterLineDeleted() override { showDocumentTotals(); }
  void showStoredTotals() override;
  void showTotals();
  void showStock();
  std::optional<double> number(QLineEdit* b, bool emptyIsZero = true);

  // Focus rules of the boxes.
  void startDocument();
  void enterNumber();
  void leaveNumber();
  // The receipt as another station left it.
  void showChanged();
  // The running totals as the document's lines give them, shown.
  void showDocumentTotals();
  void enterQuantity();
  void enterDiscount();
  void enterPrice();
  void leavePrice();

  // Buttons.
  void saveLine() override;
  void pickLine() override;
  void changeLine() override;
  void print();
  void post() override;

  MaterLine lineFromBoxes() const;
  void fillFromLine(const MaterLine& l);

  StockPrice stock_;
  Money totBez_, totDdv_, totTros_, totCar_;
  Money totDdvTros_;  // the VAT of the dependent costs
  bool lineComputed_ = false;
};

void registerReceiptWindow();

}  // namespace dx::materials
