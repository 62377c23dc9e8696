#pragma once
// The service document window, "Uslugi - finansiski": invoices, pro-forma
// invoices, credit and debit notes and export invoices for services, each
// line stored the moment it is confirmed (services.h), changed or deleted
// from the grid, the document printed.
#include <memory>
#include <vector>

#include "common/core/window_states.h"
#include "materials/core/services.h"
#include "materials/core/services_state.h"
#include "materials/ui/invoice_window.h"

class QRadioButton;

namespace dx::materials {

class FrmUslugi : public InvoiceWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmUslugi";
  static constexpr const char* kTitle = "Uslugi - finansiski";
  static constexpr const char* kTirvanOpis = "Knigovodstveni uslugi za mesec ";

  explicit FrmUslugi(QWidget* parent = nullptr);

  bool hasUnsavedEntry() const override;
  const ServiceState& state() const { return state_; }
  QString kind() const;

 private:
  explicit FrmUslugi(std::shared_ptr<ServiceRules> rules, QWidget* parent);
  void build();
  void wireFocus();
  void defineStates();
  void applyState() override;
  void chooseKind(QRadioButton* option);
  void clearForm1() override;
  void showTotals() override;

  void enterNumber();
  void leaveNumber();
  void enterDate();
  void enterNote();
  void enterArticle() override;
  // A line picked in the grid for change or deletion, as the state allows.
  bool mayPick() override;
  void showPicked(int line) override;
  void leaveQuantity();
  void leaveTariff();
  void leavePrice();
  // The price of the box as a line stores it: below 1 or above the highest
  // price it is 0; nullopt (after the message) when it is no number.
  std::optional<Money> boxPrice();
  std::optional<ServiceLine> lineFromBoxes();
  ServiceHead headFromBoxes() const;

  void saveLine() override;
  void changeLine() override;
  void exitPressed() override;
  void print();
  void post();
  void takeRules() override;

  // A delete as the state machine allows it; the state follows the highest
  // line left, the code box takes the next line.
  bool mayDelete() override;
  void lineDeleted() override;
  void toNextLine() override;

  ServiceState state_;
  std::shared_ptr<ServiceRules> rules_;
  std::vector<QRadioButton*> options_;
};

void registerServiceWindows();

}  // namespace dx::materials
