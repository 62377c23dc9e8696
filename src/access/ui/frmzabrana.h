#pragma once
// The period-lock window "Zabrana / Dozvola za knizenje za mesec/godina":
// locks a month for posting ("Zabrani"), unlocks it ("Dozvoli"), walks the
// locked months and opens their list.
#include <QWidget>
#include <vector>

#include "access/core/locks.h"
#include "common/core/db/db.h"
#include "common/core/doc/watched_rows.h"
#include "common/ui/windows.h"
#include "common/core/navigator.h"
#include "common/core/window_states.h"

class QLineEdit;
class QPushButton;

namespace dx::doc {
class ChangeNotice;
}

namespace dx::access {

// The status line's text when the locks were read again because another
// station locked or released a period.
inline constexpr const char* kMsgLocksChangedElsewhere =
    "Zabranite se promeneti od drug korisnik. Procitani se povtorno.";

class FrmZabrana : public QWidget, public SessionWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmZabrana";
  static constexpr const char* kTitle = "Zabrana / Dozvola za knizenje za mesec/godina";
  static constexpr int kWidthTw = 6855;
  static constexpr int kHeightTw = 4500;
  static constexpr const char* kMsgFirst = kMsgFirstRecord;
  static constexpr const char* kMsgLast = kMsgLastRecord;

  explicit FrmZabrana(QWidget* parent = nullptr);

  bool isEntering() const { return states_.is(kEntering); }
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
  void moved(NavMove m);
  void exitClicked();
  // The locks as another station left them, read again before the user
  // acts: the period shown as it stands, or the one in its place.
  void showChanged();

  QLineEdit* txtMesec_ = nullptr;
  QLineEdit* txtGodina_ = nullptr;
  QPushButton *cmdPrv_ = nullptr, *cmdPred_ = nullptr, *cmdNared_ = nullptr, *cmdKraen_ = nullptr,
              *cmdSnimi_ = nullptr, *cmdBrisi_ = nullptr, *cmdVidi_ = nullptr, *cmdIzlez_ = nullptr;

  enum { kBrowsing, kEntering };
  std::vector<Period> rows_;  // as last read, in the database's order
  ReadStamp readFrom_;        // the company connection rows_ was read from
  QString shownMesec_, shownGodina_;  // the boxes as the window last filled them
  // Moving off either end leaves the boxes as they are; the next press of
  // previous or next then gives its message, and first or last come back.
  IndexCursor cursor_{[this] { return static_cast<int>(rows_.size()); }};
  Navigator nav_{cursor_, [] {
                   NavRules r = NavRules::stepOffThenMessage();
                   r.messageWhenOffRow = true;
                   r.backOntoEndRow = false;
                   return r;
                 }()};
  WindowStates states_{"cmdIzlez"};
  // The locks as last read, kept as stored.
  doc::WatchedRows locks_;
  doc::ChangeNotice* notice_ = nullptr;
};

}  // namespace dx::access
