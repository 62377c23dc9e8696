#pragma once
// The receipt window "Priem vo / Izlez od Magacin": the documents of a
// material warehouse entered line by line at purchase price.  The window
// gathers the boxes; its document is a doc::Document of materials_core's
// receipt rules (receipt_document.h), saved after every line, shown by a
// doc::LinesModel; its state is the ReceiptState machine, its controls a
// window state table, its focus checks the focus helpers.
#include <QWidget>
#include <QHash>
#include <QSet>
#include <map>
#include <memory>
#include <vector>

#include "common/core/doc/document.h"
#include "common/core/doc/lines_model.h"
#include "common/core/money.h"
#include "common/core/window_states.h"
#include "common/ui/windows.h"
#include "materials/ui/cost_windows.h"
#include "materials/ui/form_kit.h"
#include "materials/core/receipt.h"
#include "materials/core/receipt_document.h"
#include "materials/core/receipt_state.h"
#include "materials/core/stock_price.h"

namespace dx::doc {
class ChangeNotice;
}

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dx::materials {

class FrmPriemMat : public QWidget, public SessionWindow, public CostsOpener {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmPriemMat";
  static constexpr const char* kTitle = "Priem vo / Izlez od Magacin";
  static constexpr const char* kTemplateDomestic = "j:\\materijalno\\crPriemnicaMat.rpt";
  static constexpr const char* kTemplateImport = "j:\\materijalno\\crDevPriemMat.rpt";
  static constexpr const char* kMsgNotNumber = kit::kMsgNotNumber;

  explicit FrmPriemMat(QWidget* parent = nullptr);
  ~FrmPriemMat() override;

  bool hasUnsavedEntry() const override;
  const ReceiptState& state() const { return state_; }
  DocKey key() const;

  // The cost and customs windows' opener.
  DocKey costsReceipt() const override { return key(); }
  QString costsJournalKind() const override;
  QString costsProfile() const override;
  DocRights costsArea() const override { return kReceiptRights; }
  void costsClosed(Money iznos, Money danok) override {
    setCostTotals(iznos, danok);
    rasporediTrosoci();
  }
  void customsClosed(Money carina) override { setCustomsTotal(carina); }
  void customsWritten() override { refreshGrid(); }

  // The hand-backs of the cost and customs windows.
  void setCostTotals(Money iznos, Money danok);
  void setCustomsTotal(Money carina);
  // RasporediTrosoci over this window's document with the costs shown.
  void rasporediTrosoci();
  // Reads the document of the header's key again and shows it.
  void refreshGrid();
  // The name of an article of the grid's lines (empty without its row).
  QString articleName(const QString& code);
  // The document as the window holds it.
  const doc::Document& document() const { return doc_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  QLineEdit* box(const char* name);
  // A box's text as stored (7-bit for the boxes in the display font).
  QString val(const char* name) const;
  void put(const char* name, const QString& v);
  void build();
  void wireFocus();
  void applyState();
  void defineStates();
  void clearForm1();
  void clearForm();
  void showTotals();
  void showStock();
  std::optional<double> number(QLineEdit* b, bool emptyIsZero = true);

  // Focus rules of the boxes.
  void startDocument();
  void lookUpStore();
  void enterNumber();
  void leaveNumber();
  // The receipt as another station left it.
  void showChanged();
  // The running totals as the document's lines give them, shown.
  void showDocumentTotals();
  void checkKey();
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
  void print();
  void customs();
  void costs();
  void post();

  MaterLine lineFromBoxes() const;
  void fillFromLine(const MaterLine& l);
  // The rules of the next save as the session and the header stand.
  void currentRules();
  // Saves the document's change; on failure reports it and drops the change.
  bool saveDocument();

  ReceiptState state_;
  WindowStates states_{"cmdIzlez"};
  std::shared_ptr<ReceiptRules> rules_ = std::make_shared<ReceiptRules>();
  doc::Document doc_{receiptDocumentDef(rules_)};  // the working set, highest line first
  QHash<QString, QString> articleNames_;            // of the document's articles looked up so far
  QSet<QString> articlesAsked_;                     // the codes looked up since the grid was filled
  StockPrice stock_;
  Money totBez_, totDdv_, totTros_, totCar_;
  Money totDdvTros_;  // the VAT of the dependent costs
  doc::LinesModel* model_ = nullptr;
  doc::ChangeNotice* changes_ = nullptr;
  QTableView* grid_ = nullptr;
  QCheckBox* chkDDVObvrznik_ = nullptr;
  QCheckBox* chkNabCena_ = nullptr;
  std::map<QString, QLineEdit*> boxes_;
  std::map<QString, QPushButton*> buttons_;
  std::map<QString, QLabel*> labels_;
  bool lineComputed_ = false;
};

void registerReceiptWindow();

}  // namespace dx::materials
