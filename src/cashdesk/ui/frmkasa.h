#pragma once
// "Kasa Primi" and "Kasa Isplati": the cashier enters the receipts or the
// payments of a desk one after another; each save writes one cash document,
// offers its slip and clears the window for the next one.  One window for
// both sides; the state and the rules live in cashdesk/core/cash_form.h,
// the window copies its boxes into the state before each event and back
// after it.
#include <QHash>
#include <QWidget>

#include "cashdesk/core/cash_form.h"

class QPushButton;
class QRadioButton;

namespace dx::cashdesk {

class FrmKasa : public QWidget {
  Q_OBJECT
 public:
  explicit FrmKasa(CashSide side, QWidget* parent = nullptr);

  CashForm& form() { return form_; }
  void zapisi();
  // Prints the slip of a stored document: on the printer, or in the preview
  // when the workstation has none.
  void printSlip(const CashDocument& d);

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void pull();
  void push();
  void apply(const Step& s);
  void run(const std::function<Step()>& event);

  CashForm form_;
  QHash<QString, QWidget*> boxes_;
  std::vector<QRadioButton*> vat_;
  QPushButton *cmdPisi_ = nullptr, *cmdIzlez_ = nullptr;
};

}  // namespace dx::cashdesk
