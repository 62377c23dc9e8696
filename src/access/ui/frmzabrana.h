#pragma once
// The period-lock window "Zabrana / Dozvola za knizenje za mesec/godina":
// locks a month for posting ("Zabrani"), unlocks it ("Dozvoli"), walks the
// locked months and opens their list.
#include <QWidget>
#include <vector>

#include "access/core/locks.h"
#include "common/core/db.h"
#include "common/ui/windows.h"

class QLineEdit;
class QPushButton;

namespace dx::access {

class FrmZabrana : public QWidget, public SessionWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmZabrana";
  static constexpr const char* kTitle = "Zabrana / Dozvola za knizenje za mesec/godina";
  static constexpr int kWidthTw = 6855;
  static constexpr int kHeightTw = 4500;
  static constexpr const char* kMsgFirst = "Toa e prviot zapis vo Sifrarnikot";
  static constexpr const char* kMsgLast = "Toa e posledniot zapis vo Sifrarnikot";

  explicit FrmZabrana(QWidget* parent = nullptr);

  bool isEntering() const { return entering_; }
  // The month or year box holds something typed and not saved.
  bool hasUnsavedEntry() const override;

 private:
  bool Getdata();
  void PopulateForm();
  void RefreshForm();
  void ClearForm();
  void ResetButtons();
  void DataBeingEntered();
  void SaveRecord();
  void BrisiRecord();

  void yearLeft();
  void fillEmptyBoxes();
  void moveTo(int index);
  void previous();
  void next();
  void exitClicked();
  bool hasCurrent() const { return cur_ >= 0 && cur_ < static_cast<int>(rows_.size()); }

  QLineEdit* txtMesec_ = nullptr;
  QLineEdit* txtGodina_ = nullptr;
  QPushButton *cmdPrv_ = nullptr, *cmdPred_ = nullptr, *cmdNared_ = nullptr, *cmdKraen_ = nullptr,
              *cmdSnimi_ = nullptr, *cmdBrisi_ = nullptr, *cmdVidi_ = nullptr, *cmdIzlez_ = nullptr;

  std::vector<Period> rows_;  // as last read, in the database's order
  ReadStamp readFrom_;        // the company connection rows_ was read from
  QString shownMesec_, shownGodina_;  // the boxes as the window last filled them
  int cur_ = -1;              // -1 before the first row, rows_.size() after the last
  bool entering_ = false;
};

}  // namespace dx::access
