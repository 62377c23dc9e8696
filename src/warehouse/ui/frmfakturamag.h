#pragma once
// The warehouse issue window "Izlez od magacin po osnov na: Fakturi, Smetki
// ...": the storekeeper's invoices, bills and other outgoing documents of
// dMagac, entered line by line with the stock of each article shown and an
// issue above it refused.  Each line is written at once through the
// warehouse document definition (warehouse/core/issue_document.h), under
// the rights, the period lock, the posted guard and the stock test; the
// window's controls follow the IssueState machine.  Prints go to the
// printer (the preview on a workstation without one).
#include <QHash>
#include <memory>

#include "common/core/report/launch.h"
#include "materials/ui/invoice_window.h"
#include "warehouse/core/issue_document.h"
#include "warehouse/core/issue_state.h"
#include "warehouse/core/warehouse_prints.h"

namespace dx::warehouse {

class FrmFakturaMag : public materials::InvoiceWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmFakturaMag";
  static constexpr const char* kTitle = "Izlez od magacin po osnov na: Fakturi, Smetki ...";
  // Bad input that the window refuses before anything is written.
  static constexpr const char* kMsgBrojNeNapusten =
      "Vnesete go brojot na dokumentot i potvrdete go so Enter pred da ja zapisete stavkata !!!";
  static constexpr const char* kMsgBezTarifa = "Artiklot nema tarifa za DDV vo sifrarnikot na danoci: ";
  static constexpr const char* kTitleBezTarifa = "POGRESNA TARIFA NA ARTIKAL";
  static constexpr const char* kMsgSifraNeBroj = "Sifrata mora da bide cel broj: ";

  explicit FrmFakturaMag(QWidget* parent = nullptr);
  ~FrmFakturaMag() override;

  bool hasUnsavedEntry() const override;
  const IssueState& state() const { return state_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  FrmFakturaMag(std::shared_ptr<DocRules> rules, QWidget* parent);
  void build();
  void wireFocus();
  void applyState() override;
  void lockHead(bool locked);
  void clearForm1() override;
  void showTotals() override;
  int kind() const;
  Head headFromBoxes() const;
  void fillHead(const doc::Line& top);

  // Head.
  void lookUpStore();
  void enterNumber();
  void leaveNumber();
  void enterPartner();
  void enterDate();
  void leaveDays();
  void leaveDueDate();
  void enterUnitBox();
  void lookUpUnit();

  // Line.
  void enterArticle() override;
  // A line picked in the grid for change or deletion, as the state allows.
  bool mayPick() override;
  void showPicked(int line) override;
  void lookUpArticle(bool withList);
  void leavePackages();
  void leaveQuantity();
  void leavePrice();
  bool readBox(const char* name, LineBox kind, double* out, bool keep = true);

  // Buttons.
  void saveLine() override;
  void changeLine() override;
  void exitPressed() override;
  void print(IssuePrint which);
  void openReview();
  void openCard();

  // A delete needs the delete level; the state follows the lines left and
  // their total, the grid takes the focus with the next line's number shown.
  bool mayDelete() override;
  void lineDeleted() override;
  void toNextLine() override;

  // The rules as they stand now; every change and delete of a line is held
  // to its level, also in a document that had no lines when its number was
  // entered.
  void takeRules() override;
  // The line of the boxes for the line number, with its computed values.
  doc::Line lineFromBoxes(const doc::Line& base, double kolicina, double paketi, double rabat, double cena);
  // The boxes lineFromBoxes fills, as they show now, and shown so again: a
  // save that failed leaves the line as typed, for the next save to work it
  // out as this one did.
  QStringList workedOutBoxes() const;
  void showWorkedOutBoxes(const QStringList& shown);

  IssueState state_;
  std::shared_ptr<DocRules> rules_;
  report::Launch control_;  // the report control: its settings stay from run to run

  bool numberLeft_ = false;  // the number box was left for the number shown
  double stock_ = 0;         // ZalihaArtikal
};

void registerIssueWindow();

}  // namespace dx::warehouse
