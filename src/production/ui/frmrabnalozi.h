#pragma once
// "Rabotni Nalozi za proizvodstvo": work orders entered line by line, each
// line written as it is saved, changed or deleted from the grid; the raw
// materials the order needs shown beneath; the bill of a line shown on
// request; an order whose requisition is posted shown read-only.
#include "common/core/doc/document.h"
#include "production/core/articles.h"
#include "production/core/needs.h"
#include "production/ui/production_window.h"

class QTableView;

namespace dx::doc {
class LinesModel;
}

namespace dx::production {

class FrmRabNalozi : public LinesWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmRabNalozi";
  static constexpr const char* kTitle = "Rabotni Nalozi za proizvodstvo";
  // The caller codes of PovikuvacProizvodstvo: the bill display asked, and
  // the return from it.
  static constexpr std::uint8_t kAskDisplay = 96;
  static constexpr std::uint8_t kBackFromDisplay = 99;

  explicit FrmRabNalozi(QWidget* parent = nullptr);

  bool posted() const { return posted_; }
  const doc::Document& order() const { return order_; }
  // The needs grid (the requisition and the print read it) and its rows,
  // BrojRedoviPotrebi.
  NeedsModel* needs() const { return needs_; }
  const Needs& lastNeeds() const { return lastNeeds_; }
  int brojRedoviPotrebi() const { return needs_->rowCount(); }

  // The steps a user takes.
  void enterNumber();
  void leaveNumber();
  void enterArticle();
  void enterQuantity();
  bool leavePocetok();
  void saveLine();
  void pickLine(int line) override;
  void changeLine();
  void deleteLine();
  void showBill();
  // PrikaziPotrebi: the needs of the order in the number box.
  void showNeeds();
  // "trebuvaj": the requisition of the needs shown; "kontiraj": the posted
  // check; "rab.nalog": the order printed with its needs.
  void requisition();
  void checkPosted();
  void printOrder();

 private:
  void build();
  void defineStates();
  void clearLine() override;
  void clearForm();
  void startOver() override;
  // The head boxes from the order as read; false for an order without lines.
  bool showHead();
  // Another station deleted the order or changed its head since it was
  // read: the order read again and shown as it now stands (a deleted one as
  // a new order under its number).
  void readOrderAgain();
  bool lookUpPerson(const char* code, const char* nameBox, std::uint8_t pick);
  struct WorkOrderBoxes boxesNow() const;
  std::vector<struct NeedRow> needRows() const;

  doc::Document order_;
  ArticleNameCache names_;
  NeedsModel* needs_ = nullptr;
  Needs lastNeeds_;
  bool numberLeft_ = false;  // the persons and product boxes opened by leaving the number
  bool posted_ = false;
  bool executorLeft_ = false;
  bool orderShown_ = false;   // an existing order was loaded: its prints and review
  bool kontirajOff_ = false;  // once the requisition is found posted
};

}  // namespace dx::production
