#pragma once
// The user list "Pegled na dozvoli za Pristap": the users' names in the
// order of the name or of the stored password column, its printout, and the
// pick that hands a user back to the user window.  No password or verifier
// is ever read into this window or printed.
#include "access/ui/access_list.h"
#include "common/ui/picker.h"

class QRadioButton;

namespace dx::access {

class FrmPristap1 : public AccessListWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmPristap1";
  static constexpr const char* kTitle = "Pegled na dozvoli za Pristap";
  static constexpr int kWidthTw = 6180;
  static constexpr int kHeightTw = 5610;
  static constexpr const char* kTemplate = "J:\\opsto\\crPristap.rpt";

  explicit FrmPristap1(QWidget* parent = nullptr);

  // The answer table of the list: PovikuvacOpsto 155 -> frmPristap.txtVraboten.
  static const AnswerTable& answers();

 private:
  void showRows(const QString& orderBy);
  void PrikaziRedosled();
  void print();

  QRadioButton* optSifra_ = nullptr;
  QRadioButton* optNaziv_ = nullptr;
};

}  // namespace dx::access
