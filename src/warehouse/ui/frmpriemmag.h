#pragma once
// The warehouse receipt window "Priem vo magacin": the goods a warehouse
// takes in, entered line by line into dMagac.  The window gathers the boxes;
// its document is a doc::Document of the warehouse document definition
// (issue_document.h, the receipt's switches), saved after every line and
// shown by a doc::LinesModel; its state is the ReceiptState machine, its
// focus checks the focus helpers.  The VAT step of a line is
// receiptLineValues (receipt_line.h).
#include <QWidget>
#include <map>
#include <memory>
#include <optional>

#include "common/core/doc/document.h"
#include "materials/core/article_names.h"
#include "common/core/doc/lines_model.h"
#include "common/ui/windows.h"
#include "warehouse/core/issue_document.h"
#include "warehouse/core/receipt_line.h"
#include "warehouse/core/receipt_state.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dx::warehouse {

class FrmPriemMag : public QWidget, public SessionWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmPriemMag";
  static constexpr const char* kTitle = "Priem vo magacin";
  static constexpr const char* kMsgKindsElsewhere =
      "Fakturite, Smetkite i Povratnicite se pravat so programot za Fakturiranje !!!";
  static constexpr const char* kMsgNotNumber = "Vnesenata vrednost ne e broj: ";
  static constexpr const char* kMsgNoArticle = "Ne postoi artikal so sifra: ";
  static constexpr const char* kMsgNoTariff = "Artiklot nema tarifa za DDV: ";
  static constexpr const char* kTitleNoTariff = "POGRESNA TARIFA !!!";
  static constexpr const char* kMsgIncomplete =
      "Vnesete ispravni vrednosti vo site polinja za da moze da bide zapisana stavkata !!!";

  explicit FrmPriemMag(QWidget* parent = nullptr);
  ~FrmPriemMag() override;

  bool hasUnsavedEntry() const override;
  const ReceiptState& state() const { return state_; }
  const doc::Document& document() const { return doc_; }
  // A pick in the grid of the line at `row` (the grid's order).
  void pickRow(int row);

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  QLineEdit* box(const char* name) const;
  QString val(const char* name) const;
  void put(const char* name, const QString& v);
  void build();
  void wireFocus();
  void applyState();
  void clearForm1();
  void showTotals();
  void refreshGrid();
  QVariantMap headFromBoxes() const;
  // A code box read as a whole number; a text that is none is told and the
  // focus goes back to it.
  std::optional<qint64> code(const char* name);
  // The article lookup: name, unit, group, tariff and its rate from the
  // catalogue; false (told) when the article or its tariff is missing.
  bool lookUpArticle(bool quiet = false);
  void readArticleNames();
  bool saveDocument();

  // Focus rules of the boxes.
  void startHeader();
  void lookUpStore();
  void leaveKind();
  void enterNumber();
  void leaveNumber();
  void checkKey();
  void leaveDate();
  void enterOrgDokum();
  void noteEnter();
  void enterArticle();
  void enterQuantity();
  void leaveQuantity();
  void enterPrice();
  void leavePrice();

  // Buttons.
  void saveLine();
  void changeLine();
  void deleteLine();
  void exitPressed();
  void print();
  void review();

  ReceiptState state_;
  std::shared_ptr<DocRules> rules_ = std::make_shared<DocRules>(DocRules{{}, {}, false, true, true});
  doc::Document doc_{warehouseDocumentDef(rules_)};
  doc::LinesModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  QCheckBox* chkDDVObvrznik_ = nullptr;
  QCheckBox* chkNabCena_ = nullptr;
  std::map<QString, QLineEdit*> boxes_;
  std::map<QString, QPushButton*> buttons_;
  std::map<QString, QLabel*> labels_;
  materials::ArticleNames articleNames_;
  std::optional<ReceiptLineValues> computed_;  // the VAT step of the line shown
  int picked_ = -1;                            // the line number picked in the grid
  ReceiptTotals totals_;
};

void registerReceiptWindow();

}  // namespace dx::warehouse
