#pragma once
// The service document window, "Uslugi - finansiski": invoices, pro-forma
// invoices, credit and debit notes and export invoices for services, each
// line stored the moment it is confirmed (services.h), changed or deleted
// from the grid, the document printed.
#include <QWidget>
#include <map>
#include <memory>

#include "common/core/doc/document.h"
#include "common/core/window_states.h"
#include "common/ui/windows.h"
#include "materials/core/services.h"
#include "materials/core/services_state.h"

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

class FrmUslugi : public QWidget, public SessionWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmUslugi";
  static constexpr const char* kTitle = "Uslugi - finansiski";
  static constexpr const char* kTirvanOpis = "Knigovodstveni uslugi za mesec ";

  explicit FrmUslugi(QWidget* parent = nullptr);

  bool hasUnsavedEntry() const override;
  const ServiceState& state() const { return state_; }
  const doc::Document& document() const { return doc_; }
  QString kind() const;

 private:
  QLineEdit* box(const char* name) const { return boxes_.at(name); }
  QString txt(const char* name) const;
  void put(const char* name, const QString& text);
  void build();
  void wireFocus();
  void defineStates();
  void applyState();
  void chooseKind(QRadioButton* option);
  void clearForm1();
  void showTotal();

  void enterNumber();
  void leaveNumber();
  void enterDate();
  void enterNote();
  void enterCode();
  void leaveQuantity();
  void leaveTariff();
  void leavePrice();
  // The price of the box as a line stores it: below 1 or above the highest
  // price it is 0; nullopt (after the message) when it is no number.
  std::optional<Money> boxPrice();
  std::optional<ServiceLine> lineFromBoxes();
  ServiceHead headFromBoxes() const;

  void saveLine();
  void pickLine(int line);
  void changeLine();
  void deleteLine();
  void exitPressed();
  void print();
  void post();
  Result saveDocument();

  ServiceState state_;
  std::shared_ptr<ServiceRules> rules_;
  WindowStates states_{"cmdIzlez"};
  doc::Document doc_;
  doc::LinesModel* model_ = nullptr;
  doc::ChangeNotice* changes_ = nullptr;
  QTableView* grid_ = nullptr;
  std::map<QString, QLineEdit*> boxes_;
  std::map<QString, QPushButton*> buttons_;
  std::map<QString, QLabel*> labels_;
  std::vector<QRadioButton*> options_;
  bool vnesOk_ = false;
  qint64 pickedStavka_ = 0;
};

void registerServiceWindows();

}  // namespace dx::materials
