#pragma once
// The goods invoice window "Fakturiranje": documents that issue goods out of
// a material warehouse (kind 41, the invoice, and the other outgoing kinds),
// entered line by line at the moving-average purchase price, tested against
// the stock, printed and signed off from consignment.  The window gathers the
// boxes and runs the logic of materials_core (invoice.h); its lines are a
// document of the document kit, its controls follow the InvoiceState machine
// through a state table.
#include <memory>
#include <optional>

#include "common/core/money.h"
#include "common/core/window_states.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/invoice_window.h"
#include "materials/core/invoice.h"
#include "materials/core/invoice_state.h"
#include "materials/core/stock_price.h"

class QCheckBox;
class QRadioButton;

namespace dx::materials {

class FrmFaktMat : public InvoiceWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmFaktMat";
  static constexpr const char* kTitle = "Fakturiranje";
  static constexpr const char* kMsgNotNumber = kit::kMsgNotNumber;

  explicit FrmFaktMat(QWidget* parent = nullptr);
  ~FrmFaktMat() override;

  bool hasUnsavedEntry() const override;
  const InvoiceState& state() const { return state_; }
  DocKey key() const;
  InvoiceTotals totals() const;

 private:
  FrmFaktMat(std::shared_ptr<ReceiptRules> rules, QWidget* parent);
  void build();
  void wireFocus();
  void defineStates();
  void applyState() override;
  void clearForm1() override;
  void showStock();
  void showTotals() override;
  std::optional<double> number(QLineEdit* b);

  // Head.
  void lookUpStore();
  void enterNumber();
  void leaveNumber();
  // The head boxes, totals and state of the document as read.
  void showDocument(bool toArticle);
  // The document as another station left it.
  void showChanged();
  void checkKey();
  void enterBuyer();
  void lookUpBuyer();

  // Line.
  void enterArticle() override;
  // A line picked in the grid for change or deletion, as the state allows.
  bool mayPick() override;
  void showPicked(int line) override;
  bool lookUpArticle(bool withList);
  void enterQuantity();
  void enterPrice();
  void leavePrice();
  void priceEnter();
  std::optional<InvoiceLineInput> lineInput(bool converted);

  // Buttons.
  void saveLine() override;
  void changeLine() override;
  void exitPressed() override;
  void print(int kind);
  void signOff();
  void openBuyerWindow(const char* window, int code);

  InvoiceHead headFromBoxes() const;
  void fillLine(const MaterLine& l);

  // A posted invoice deletes nothing; the state follows the highest line
  // left, the article box takes the next line.
  bool mayDelete() override;
  void lineDeleted() override;
  void toNextLine() override;

  // The rules as they stand now: the user's rights, the kind's journal
  // kind, today's date for a number taken meanwhile.
  void takeRules() override;

  InvoiceState state_;
  std::shared_ptr<ReceiptRules> rules_;
  QCheckBox* chkOdjavi_ = nullptr;
  QRadioButton* optDatum_ = nullptr;
  QRadioButton* optDenes_ = nullptr;

  std::optional<InvoiceArticle> article_;  // the article of the last lookup
  StockPrice stock_;
  // The price as typed, VAT included, and the text the box showed after its
  // conversion: leaving the box again converts from the typed price, not
  // from the converted one.
  Money typedPrice_;
  QString convertedText_;
  QString pickedArticle_;
  Money pickedFaktCena_;
  // The line boxes as the picked line filled them: a change typed into
  // them since shows as a difference.
  QStringList pickedBoxes_;
  QStringList lineBoxTexts() const;
  // No line in the boxes: the line's boxes and article emptied.
  void clearLineShown();
};

void registerInvoiceWindow();

}  // namespace dx::materials
