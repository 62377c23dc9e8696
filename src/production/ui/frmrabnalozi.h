#pragma once
// "Rabotni Nalozi za proizvodstvo": work orders entered line by line, each
// line written as it is saved, changed or deleted from the grid; the raw
// materials the order needs shown beneath; the bill of a line shown on
// request; an order whose requisition is posted shown read-only.
#include <QWidget>
#include <map>

#include "common/core/doc/document.h"
#include "common/core/window_states.h"
#include "common/ui/windows.h"
#include "production/core/articles.h"
#include "production/core/needs.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dx::doc {
class LinesModel;
}

namespace dx::production {

class FrmRabNalozi : public QWidget, public SessionWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmRabNalozi";
  static constexpr const char* kTitle = "Rabotni Nalozi za proizvodstvo";
  // The caller codes of PovikuvacProizvodstvo: the bill display asked, and
  // the return from it.
  static constexpr std::uint8_t kAskDisplay = 96;
  static constexpr std::uint8_t kBackFromDisplay = 99;

  enum class Mode { NoOrder, Adding, Changing };

  explicit FrmRabNalozi(QWidget* parent = nullptr);
  ~FrmRabNalozi() override;

  bool hasUnsavedEntry() const override { return false; }  // every line is written when saved
  Mode mode() const { return mode_; }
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
  void pickLine(int line);
  void changeLine();
  void deleteLine();
  void exitPressed();
  void showBill();
  // PrikaziPotrebi: the needs of the order in the number box.
  void showNeeds();
  // "trebuvaj": the requisition of the needs shown; "kontiraj": the posted
  // check; "rab.nalog": the order printed with its needs.
  void requisition();
  void checkPosted();
  void printOrder();

 private:
  QLineEdit* box(const char* n) const { return boxes_.at(n); }
  QString txt(const char* n) const;
  void put(const char* n, const QString& t);
  void build();
  void defineStates();
  void applyState();
  void clearLine();
  void clearForm();
  // The head boxes from the order as read; false for an order without lines.
  bool showHead();
  // Another station deleted the order or changed its head since it was
  // read: the order read again and shown as it now stands (a deleted one as
  // a new order under its number).
  void readOrderAgain();
  bool lookUpPerson(const char* code, const char* nameBox, std::uint8_t pick);
  bool lookUpProduct(bool openPicker);
  struct WorkOrderBoxes boxesNow() const;
  std::vector<struct NeedRow> needRows() const;

  doc::Document order_;
  ArticleNameCache names_;
  doc::LinesModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  NeedsModel* needs_ = nullptr;
  Needs lastNeeds_;
  WindowStates states_{"cmdIzlez"};
  std::map<QString, QLineEdit*> boxes_;
  std::map<QString, QLabel*> labels_;
  std::map<QString, QPushButton*> buttons_;
  Mode mode_ = Mode::NoOrder;
  bool headOpen_ = true;     // number, date, persons open
  bool numberLeft_ = false;  // the persons and product boxes opened by leaving the number
  bool entering_ = false;    // the exit button reads "zavr{i"
  bool saveOn_ = false;
  bool changeOn_ = false;
  bool posted_ = false;
  bool executorLeft_ = false;
  bool orderShown_ = false;
  bool kontirajOff_ = false;  // once the requisition is found posted  // an existing order was loaded: its prints and review
  qint64 picked_ = 0;
};

}  // namespace dx::production
