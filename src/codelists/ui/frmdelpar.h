#pragma once
// frmDelPar, the entry window of business partners: the code-list frame's
// entry logic with the partner's own layout, its pickers and add buttons,
// and the checks that run as the cursor enters and leaves its boxes.
#include <QHash>
#include <QString>
#include <QWidget>

#include "codelists/core/partners.h"
#include "common/ui/windows.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace dx::doc {
class ChangeNotice;
}

namespace dx::codelists {

class FrmDelPar : public QWidget, public SessionWindow, private PartnerView {
  Q_OBJECT
 public:
  // Builds the window and opens it in entry state, with a key proposed.
  explicit FrmDelPar(QWidget* parent = nullptr);
  ~FrmDelPar() override;
  // The line that says the partner shown was read again because another
  // station changed or deleted it.
  QLabel* statusLine() const;

  PartnerForm& form() { return form_; }
  // Shows partner 1, the company itself, whose data its papers carry.
  void showOwnCompany();
  // The line that says so, shown while partner 1 is in the boxes.
  QLabel* ownCompanyNote() const { return ownNote_; }
  // The company's profile beside it: kProfileNote and the profile's name.
  static constexpr const char* kProfileNote = "profil na firmata: ";
  QLabel* profileNote() const { return profileNote_; }
  QLineEdit* textBox(const QString& column) const;
  QPushButton* button(const QString& name) const;

  // SessionWindow: the boxes hold something typed and not saved.
  bool hasUnsavedEntry() const override { return form_.entry().hasUnsavedEntry(); }

 private:
  // EntryView / PartnerView
  QVariant boxValue(const QString& column) const override;
  void setBoxValue(const QString& column, const QVariant& value) override;
  void focusControl(const QString& control) override;
  bool requestPick(Caller caller, std::uint8_t value, const QString& listWindow) override;
  void redraw() override;
  void rowReadAgain(bool typedSetAside) override;

  void build();
  QPushButton* addButton(const QString& name, const QString& caption, int left, int top, int width, int height);
  QLabel* addLabel(const QString& name, const QString& caption, int left, int top, int width, int height);
  QRect twips(int left, int top, int width, int height) const;
  void exitClicked();
  void showOwnNote();

  PartnerForm form_;
  QHash<QString, QLineEdit*> boxes_;  // by column, lower case
  QLabel* ownNote_ = nullptr;
  QLabel* profileNote_ = nullptr;
  doc::ChangeNotice* changes_ = nullptr;
};

// Opens the partner window on partner 1, the company's own data (a new
// company's first step).
FrmDelPar* showOwnCompanyData();

// Registers frmDelPar, frmDelPar1, frmMesto, frmMesto1, frmBanka and frmBanka1.
void registerPartnerWindows();

}  // namespace dx::codelists
