#pragma once
// The rates and payee accounts per municipality "Pridonesi/Danoci po
// Opstina": a new row from the treasury's defaults, the earlier-years boxes
// taking their twins as they are entered in a new row, the names of the
// municipality, contribution and bank looked up as the focus moves on (the
// list opens for a code it does not find; a bank it does not find is told
// first), the ten checks of a save, and browsing, save and delete of the
// row shown.
#include <QHash>
#include <QWidget>
#include <optional>
#include <vector>

#include "common/core/doc/watched_rows.h"
#include "common/core/navigator.h"
#include "common/core/window_states.h"
#include "common/ui/windows.h"
#include "payroll/core/rates.h"

class QLabel;
class QPushButton;

namespace dx {
class CyrLineEdit;
}

namespace dx::doc {
class ChangeNotice;
}

namespace dx::payroll {

class FrmPridOpstina : public QWidget, public SessionWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmPridOpstina";
  static constexpr const char* kTitle = "Pridonesi/Danoci po Opstina";
  static constexpr int kWidthTw = 7995;
  static constexpr int kHeightTw = 6600;
  // The caller code of the three pickers.
  static constexpr std::uint8_t kCaller = 1;

  explicit FrmPridOpstina(QWidget* parent = nullptr);
  ~FrmPridOpstina() override;

  bool isNewRow() const { return novRed_; }
  bool hasUnsavedEntry() const override;
  // The boxes as they stand.
  RateBoxes boxes() const;
  CyrLineEdit* box(const QString& name) const { return boxes_.value(name); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // false (told once, nothing changed) when the rows cannot be read
  bool Getdata();
  void readNames();
  // The row the cursor stands on read and shown; a read that fails is told
  // once and leaves the boxes as they were.
  void PopulateForm();
  // The row of the last good read in the boxes; one deleted meanwhile gives
  // its place to the row after it (before it, or a new row).
  void showRead();
  void ClearForm();
  void ResetButtons();
  void DataBeingEntered();
  void SaveRecord();
  void BrisiRecord();

  void setBoxes(const RateBoxes& b);
  void showNames();
  // The name of the code in `codeBox` into `label`; a code the names lack
  // opens `list`, told first by the message `missing` (%1 the code) under
  // `missingTitle` when one is given and the box holds a code other than 0.
  void lookUp(const QString& codeBox, const QMap<qint64, QString>& names, QLabel* label, const QString& list,
              const char* missing = nullptr, const char* missingTitle = nullptr);
  void twinEntered(const QString& earlier);
  void moved(NavMove m);
  void save();
  void newRow();
  void exitClicked();
  void openEntry(const QString& window);

  QHash<QString, CyrLineEdit*> boxes_;
  QLabel* lblImeOpstina_ = nullptr;
  QLabel* lblImePridones_ = nullptr;
  QLabel* lblImeBanka_ = nullptr;
  QPushButton* cmdVidi_ = nullptr;

  enum { kBrowsing, kEntering };
  std::vector<RateRow> rows_;  // as read, then as saved here (a row added stays at the end)
  RateCodeNames names_;
  std::optional<qint64> shownId_;  // the row the boxes show, when a stored one
  RateBoxes shown_;                // the boxes as the window last filled them
  bool novRed_ = false;
  IndexCursor cursor_{[this] { return static_cast<int>(rows_.size()); }};
  Navigator nav_{cursor_, NavRules::stepOffThenMessage()};
  WindowStates states_{"cmdIzlez"};
  // The row the boxes show, kept as stored: another station's change of it
  // is read again before the user acts on it, and said.
  std::optional<qint64> watchedId_;
  std::optional<RateRow> read_;  // the last good read; nullopt: none stored
  doc::WatchedRows stored_;
  doc::ChangeNotice* notice_ = nullptr;
};

}  // namespace dx::payroll
