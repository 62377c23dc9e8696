#pragma once
// The goods invoice window "Fakturiranje": documents that issue goods out of
// a material warehouse (kind 41, the invoice, and the other outgoing kinds),
// entered line by line at the moving-average purchase price, tested against
// the stock, printed and signed off from consignment.  The window gathers the
// boxes and runs the logic of materials_core (invoice.h); its lines are a
// document of the document kit, its controls follow the InvoiceState machine
// through a state table.
#include <QWidget>
#include <map>
#include <memory>
#include <optional>

#include "common/core/doc/document.h"
#include "common/core/money.h"
#include "common/core/window_states.h"
#include "common/ui/windows.h"
#include "materials/ui/form_kit.h"
#include "materials/core/invoice.h"
#include "materials/core/invoice_state.h"
#include "materials/core/stock_price.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dx::doc {
class ChangeNotice;
class LinesModel;
}

namespace dx::materials {

class FrmFaktMat : public QWidget, public SessionWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmFaktMat";
  static constexpr const char* kTitle = "Fakturiranje";
  static constexpr const char* kMsgNotNumber = kit::kMsgNotNumber;

  explicit FrmFaktMat(QWidget* parent = nullptr);
  ~FrmFaktMat() override;

  bool hasUnsavedEntry() const override;
  const InvoiceState& state() const { return state_; }
  const doc::Document& document() const { return doc_; }
  DocKey key() const;
  InvoiceTotals totals() const;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  QLineEdit* box(const char* name) const { return boxes_.at(name); }
  // The stored text of a box (7-bit for the boxes in the display font), and
  // its writing.
  QString txt(const char* name) const;
  void put(const char* name, const QString& text);
  void build();
  void wireFocus();
  void defineStates();
  void applyState();
  void clearForm1();
  void showStock();
  void showTotals();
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
  void leaveDate();
  void enterBuyer();
  void lookUpBuyer();

  // Line.
  void enterArticle();
  void focusArticle();
  bool lookUpArticle(bool withList);
  void enterQuantity();
  void enterPrice();
  void leavePrice();
  void priceEnter();
  std::optional<InvoiceLineInput> lineInput(bool converted);

  // Buttons.
  void saveLine();
  void pickLine(int line);
  void changeLine();
  void deleteLine();
  void exitPressed();
  void print(int kind);
  void signOff();
  void openBuyerWindow(const char* window, int code);

  InvoiceHead headFromBoxes() const;
  void fillLine(const MaterLine& l);

  Result saveDocument();

  InvoiceState state_;
  std::shared_ptr<ReceiptRules> rules_;
  WindowStates states_{"cmdIzlez"};
  doc::Document doc_;
  doc::LinesModel* model_ = nullptr;
  doc::ChangeNotice* changes_ = nullptr;
  QTableView* grid_ = nullptr;
  QCheckBox* chkOdjavi_ = nullptr;
  QRadioButton* optDatum_ = nullptr;
  QRadioButton* optDenes_ = nullptr;
  std::map<QString, QLineEdit*> boxes_;
  std::map<QString, QPushButton*> buttons_;
  std::map<QString, QLabel*> labels_;

  std::optional<InvoiceArticle> article_;  // the article of the last lookup
  StockPrice stock_;
  // The price as typed, VAT included, and the text the box showed after its
  // conversion: leaving the box again converts from the typed price, not
  // from the converted one.
  Money typedPrice_;
  QString convertedText_;
  bool lineValid_ = false;
  int pickedStavka_ = 0;
  QString pickedArticle_;
  Money pickedFaktCena_;
};

void registerInvoiceWindow();

}  // namespace dx::materials
