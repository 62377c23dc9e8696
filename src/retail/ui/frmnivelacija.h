#pragma once
// The price-levelling window "Nivelacija na ceni": a shop's kind-81 document
// entered line by line.  Its document is a doc::Document of
// levellingDocumentDef (levelling.h), saved after every line and shown by a
// doc::LinesModel; its state is the LevellingState machine, its focus checks
// the focus helpers.  The posting button is kontirajNivelacija, the review
// button opens frmNivelPregl.
#include <memory>
#include <optional>

#include "common/core/doc/document.h"
#include "materials/ui/receipt_window.h"
#include "retail/core/levelling.h"
#include "retail/core/levelling_state.h"

class QCheckBox;

namespace dx::retail {

class FrmNivelacija : public materials::EntryWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmNivelacija";
  static constexpr const char* kTitle = "Nivelacija na ceni";
  static constexpr const char* kMsgNotNumber = "Vnesenata vrednost ne e broj: ";
  static constexpr const char* kMsgIncomplete =
      "Vnesete ispravni vrednosti vo site polinja za da moze da bide zapisana stavkata !!!";
  static constexpr const char* kTitleIncomplete = "Nepotpoln vnes !!!";
  static constexpr const char* kMsgNoArticle = "Ne postoi artikal so sifra: ";

  explicit FrmNivelacija(QWidget* parent = nullptr);

  bool hasUnsavedEntry() const override;
  const LevellingState& state() const { return state_; }
  const doc::Document& document() const { return doc_; }
  // A pick in the grid of the line at `row` (the grid's order).
  void pickRow(int row);

 private:
  void build();
  void wireFocus();
  void showStavka();
  void clearLine();
  void showTotal();
  void readDocument();
  void readArticleNames();
  // The line at `i` in the line boxes, its article as the catalogue has it.
  void showLine(int i);
  std::optional<int> storeCode(bool tell);
  // The article's name, unit, group, tariff and rate from the catalogue;
  // with `withPrice` also its retail price as the old price.  Missing when
  // the article is missing, Failed (told once) when the read failed; a
  // save's look-up (`forSave`) tells its failure as the save's own
  // (kit::saveLookUpFailed), once for the save.
  materials::kit::Looked lookUpArticle(bool withPrice, bool forSave = false);
  bool saveDocument();
  // The line the boxes show, with the numbers read from them.
  LevellingLine lineFromBoxes(double kolicina, double stara, double nova) const;
  int highest() const;
  Money total() const;

  void enterNumber();
  void leaveNumber();
  void enterDate();
  void dateLeft(bool valid);
  void enterArticle() override;
  void enterQuantity();
  void leaveQuantity();
  void enterOldPrice();
  void leaveNewPrice();

  void saveLine() override;
  void changeLine() override;
  void deleteLine() override;
  void exitPressed() override;
  void print();
  void post();
  void review();

  LevellingState state_;
  std::shared_ptr<LevellingRules> rules_ = std::make_shared<LevellingRules>();
  doc::Document doc_{levellingDocumentDef(rules_)};
  QCheckBox* chkCena_ = nullptr;
  DateBox* datum_ = nullptr;
  bool lineValid_ = false;  // the prices were left and the line worked out
};

void registerLevellingWindow();

}  // namespace dx::retail
