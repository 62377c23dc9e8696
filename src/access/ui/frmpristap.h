#pragma once
// The user window "Pravo za Pristap do podatocite": adds, finds, changes and
// deletes the users of the rights table, one at a time, with a level box for
// each of the 31 areas.
#include <QWidget>
#include <array>
#include <vector>

#include "access/core/users.h"
#include "common/core/doc/watched_rows.h"
#include "common/ui/windows.h"
#include "common/core/navigator.h"
#include "common/core/window_states.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace dx {
class CyrLineEdit;
}

namespace dx::doc {
class ChangeNotice;
}

namespace dx::access {

// The status line's text when the users were read again because another
// station changed them.
inline constexpr const char* kMsgUsersChangedElsewhere =
    "Vrabotenite se promeneti od drug korisnik. Procitani se povtorno.";

class FrmPristap : public QWidget, public SessionWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmPristap";
  static constexpr const char* kTitle = "Pravo za Pristap do podatocite";
  static constexpr int kWidthTw = 11640;
  static constexpr int kHeightTw = 7275;

  explicit FrmPristap(QWidget* parent = nullptr);

  // State, for the windows around it and for tests.
  bool isEntering() const { return states_.is(kEntering); }
  bool isNewUser() const { return newUser_ || pendingNew_; }
  int selectedArea() const { return selectedArea_; }  // 0 none, else 1..31
  // The id of the stored user shown; 0 when none is shown.
  qint64 shownUserId() const;
  // The boxes hold something typed and not saved.
  bool hasUnsavedEntry() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildUi();
  QWidget* buildTab(const char* tab);

  // The window's procedures.
  bool Getdata();
  void PopulateForm();
  void RefreshForm();
  void ClearForm();
  void ResetButtons();
  void DataBeingEntered();
  void ImeLabeli();
  UserForm formValues() const;

  // Handlers.
  void nameFocused();
  void passwordFocused();
  void legendDoubleClicked(int level);
  void search();
  void startNew();
  void save();
  void remove();
  void showList();
  void exitClicked();
  void showFailure(const FieldFailure& f);
  void showRow(int index);
  void showStoredOrFirst(qint64 id);
  // The users as another station left them, read again before the user
  // acts: the user shown as it stands now, or the first one when it is gone.
  void showChanged();

  CyrLineEdit* txtVraboten_ = nullptr;
  QLineEdit* txtLozinka_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  std::array<QLineEdit*, kAreaCount> levelBoxes_{};
  std::array<QLabel*, kAreaCount> levelLabels_{};
  std::array<QLineEdit*, 5> legend_{};
  QPushButton *cmdBaraj_ = nullptr, *cmdVidi_ = nullptr, *cmdBrisi_ = nullptr, *cmdSnimi_ = nullptr,
              *cmdNov_ = nullptr, *cmdIzlez_ = nullptr;

  enum { kBrowsing, kEntering };
  bool hasCurrent() const { return cursor_.onRow(); }
  const UserRow& current() const { return rows_[cursor_.position()]; }

  UserForm shown_;  // the boxes as the window last filled them
  std::vector<UserRow> rows_;
  // The users as last read from the rights database, kept as stored.
  doc::WatchedRows users_;
  doc::ChangeNotice* notice_ = nullptr;
  IndexCursor cursor_{[this] { return static_cast<int>(rows_.size()); }};
  WindowStates states_{"cmdIzlez"};
  bool newUser_ = false;     // a new user is being entered
  bool pendingNew_ = false;  // a new user whose checks failed waits for the next save
  int selectedArea_ = 0;
};

}  // namespace dx::access
