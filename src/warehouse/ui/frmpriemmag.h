#pragma once
// The warehouse receipt window "Priem vo magacin": the goods a warehouse
// takes in, entered line by line into dMagac.  The window gathers the boxes;
// its document is a doc::Document of the warehouse document definition
// (issue_document.h, the receipt's switches), saved after every line and
// shown by a doc::LinesModel; its state is the ReceiptState machine, its
// focus checks the focus helpers.  The VAT step of a line is
// receiptLineValues (receipt_line.h).
#include <memory>
#include <optional>

#include "common/core/doc/document.h"
#include "materials/ui/receipt_window.h"
#include "warehouse/core/issue_document.h"
#include "warehouse/core/receipt_line.h"
#include "warehouse/core/receipt_state.h"

class QCheckBox;

namespace dx::warehouse {

class FrmPriemMag : public materials::EntryWindow {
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

  bool hasUnsavedEntry() const override;
  const ReceiptState& state() const { return state_; }
  const doc::Document& document() const { return doc_; }
  // A pick in the grid of the line at `row` (the grid's order).
  void pickRow(int row);

 private:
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
  // catalogue; Missing (told unless `quiet`) when the article or its tariff
  // is missing, Failed (told once) when the read failed.
  // A save's look-up (`forSave`) tells its failure as the save's own
  // (kit::saveLookUpFailed), once for the save.
  materials::kit::Looked lookUpArticle(bool quiet = false, bool forSave = false);
  void readArticleNames();
  bool saveDocument();
  // The user's right of `level` over the kind the box names; told when he
  // lacks it.
  bool allowed(Level level) const;
  // The line the boxes show, of the VAT step last worked out.
  ReceiptLine lineFromBoxes(double kolicina) const;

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
  void enterArticle() override;
  void enterQuantity();
  void leaveQuantity();
  void enterPrice();
  void leavePrice();

  // Buttons.
  void saveLine() override;
  void changeLine() override;
  void deleteLine() override;
  void exitPressed() override;
  void print();
  void review();

  ReceiptState state_;
  std::shared_ptr<DocRules> rules_ = std::make_shared<DocRules>(DocRules{{}, {}, false, true, true});
  doc::Document doc_{warehouseDocumentDef(rules_)};
  QCheckBox* chkDDVObvrznik_ = nullptr;
  QCheckBox* chkNabCena_ = nullptr;
  std::optional<ReceiptLineValues> computed_;  // the VAT step of the line shown
  int picked_ = -1;                            // the line number picked in the grid
  ReceiptTotals totals_;
};

void registerReceiptWindow();

}  // namespace dx::warehouse
