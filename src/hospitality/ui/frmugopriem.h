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
#include <QHash>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>

#include "common/core/doc/document.h"
#include "common/core/doc/lines_model.h"
#include "common/core/money.h"
#include "common/core/window_states.h"
#include "common/ui/windows.h"
#include "hospitality/core/purchase_document.h"
#include "materials/core/receipt_state.h"
#include "materials/core/stock_price.h"
#include "materials/ui/cost_windows.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dx {
class DateBox;
}

namespace dx::hospitality {

class FrmUgoPriem : public QWidget, public SessionWindow, public materials::CostsOpener {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmUgoPriem";
  static constexpr const char* kTitle = "Priem na stoka vo Ugostitelstvo";
  static constexpr int kDefaultStore = 20;
  static constexpr int kDefaultKind = 5;

  explicit FrmUgoPriem(QWidget* parent = nullptr);
  ~FrmUgoPriem() override;

  bool hasUnsavedEntry() const override;
  const materials::ReceiptState& state() const { return state_; }
  // RezimStavka: 1 a new line, 2 a picked line, 0 blocked.
  int rezimStavka() const;
  bool kontirano() const { return state_.posted(); }
  materials::DocKey key() const;
  PurchaseHead head() const;
  void print(bool plt);
  const doc::Document& document() const { return doc_; }
  const materials::StockPrice& nabavnaCena() const { return average_; }

  // The cost and customs windows' opener.
  materials::DocKey costsReceipt() const override { return key(); }
  QString costsJournalKind() const override;
  QString costsProfile() const override { return QString(); }
  materials::DocRights costsArea() const override { return kPurchaseRights; }
  materials::CostWrites costsWrites() const override;
  void costsClosed(Money iznos, Money danok) override;
  void customsClosed(Money carina) override;
  void customsWritten() override { refreshGrid(); }

  // RasporediTrosoci: the stored costs over the stored lines.
  Q_INVOKABLE void rasporediTrosoci();
  // Reads the document of the header's key again and shows its totals.
  void refreshGrid();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  QLineEdit* box(const char* name) const;
  DateBox* dateBox(const char* name) const;
  QString val(const char* name) const;
  void put(const char* name, const QString& v);
  void build();
  void wireFocus();
  void defineStates();
  void applyState();
  void clearForm();
  void clearForm1();
  void showTotals();
  std::optional<double> number(const char* name);
  std::optional<Money> amount(const char* name);
  PurchaseDocHead docHead() const;
  int kind() const;

  // Focus rules.
  void lookUpStore();
  void enterNumber();
  void loadDocument();
  void checkHeader();
  void lookUpPartner();
  void enterArticle();
  void focusArticle();
  void enterQuantity();
  void enterDiscount();
  void enterPrice();
  void leavePrice();

  // Buttons.
  void saveLine();
  void pickLine();
  void changeLine();
  void deleteLine();
  void exitPressed();
  void costs();
  void customs();
  void post();

  bool saveDocument();
  bool lineFromBoxes(PurchaseLineInput& in);
  QString articleName(const QString& code);

  materials::ReceiptState state_;
  WindowStates states_{"cmdIzlez"};
  std::shared_ptr<materials::ReceiptRules> rules_ = purchaseRules({}, {}, {});
  doc::Document doc_{purchaseDocumentDef(rules_)};
  doc::LinesModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  QCheckBox* chkDDVObvrznik_ = nullptr;
  QCheckBox* chkNabCena_ = nullptr;
  std::map<QString, QLineEdit*> boxes_;
  std::map<QString, QPushButton*> buttons_;
  std::map<QString, QLabel*> labels_;
  materials::DocTotals totals_;
  Money trosoci_, ddvTrosoci_, carina_;
  materials::StockPrice average_;  // NabavnaCena: ProsecnaCena and ZalihaArtikal
  QHash<QString, QString> articleNames_;  // of the shown document's articles
};

void registerPurchaseWindows();

}  // namespace dx::hospitality
