#pragma once
// frmKadrova "Kadrova Evidencija": one employee at a time over three tab
// pages, Enter walking the 31 boxes across the pages, the codes checked as
// the focus moves on, the choice lists of the "..." buttons and the pickers
// of the bank, unit, profit centre and municipality.
#include <QHash>
#include <QMap>
#include <QWidget>
#include <optional>
#include <vector>

#include "common/core/doc/watched_rows.h"
#include "common/core/window_states.h"
#include "common/ui/windows.h"
#include "payroll/core/employee.h"
#include "payroll/core/employee_codes.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QCheckBox;
class QPushButton;
class QTabWidget;

namespace dx::doc {
class ChangeNotice;
}

namespace dx::payroll {

class FrmKadrova : public QWidget, public SessionWindow {
  Q_OBJECT
 public:
  explicit FrmKadrova(QWidget* parent = nullptr);
  ~FrmKadrova() override;

  // Something typed since the employee was shown or the boxes were cleared.
  bool hasUnsavedEntry() const override { return boxesNow() != untouched_; }
  bool newRecord() const { return newRecord_; }
  // The key of the employee the boxes were read from or last saved; nullopt
  // for none.
  std::optional<qint64> shownKey() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QLineEdit* box(const QString& name) const { return boxes_.value(name); }
  QString text(const QString& name) const;
  void setText(const QString& name, const QString& value);
  QLabel* lbl(const char* name) const;
  void setLabel(const char* name, const QString& text7);
  // Brings forward the page of `w`, then moves the focus there.
  void go(QWidget* w);
  void goLater(QWidget* w);

  // The employees' keys and the four code lists read again; false (told
  // once, the copies kept) when they cannot be read.
  bool getData();
  // The employee the list stands on read and shown; a read that fails is
  // told once and leaves the boxes as they were.
  void populate();
  // The employee of the last good read in the boxes; one deleted meanwhile
  // gives its place to the employee after it (before it, or a new one).
  void showRead();
  void clearForm();
  void proposeKey();
  void newEmployee();
  void setEntering(bool on);
  EmployeeBoxes boxesNow() const;
  void showBoxes(const EmployeeBoxes& b);

  // Focus checks: a coded box's text into its label while entering; false
  // (the focus sent back) for a code outside its list.
  bool checkCode(EmployeeCode code, const char* box, const char* label);
  void lookupBank(bool entering);
  void lookupProfCentar(bool entering);
  void lookupUnit(bool entering);
  void lookupOpstina(bool entering);
  void pick(const char* listWindow);

  void openChoice(int number, QPushButton* by);
  void choicePicked();

  void save();
  void remove();
  void first();
  void previous();
  void next();
  void last();
  void search();
  void exitOrCancel();
  void bulkReset();
  void printSupplementary();

  QHash<QString, QLineEdit*> boxes_;
  QTabWidget* tabs_ = nullptr;
  QListWidget* list1_ = nullptr;
  QCheckBox* chkSindikat_ = nullptr;
  QPushButton* cmdPisi_ = nullptr;
  QPushButton* cmdIzlez_ = nullptr;
  WindowStates states_{"cmdIzlez"};
  int choice_ = 0;

  // The window's copies, read when it loads its data.
  std::vector<qint64> keys_;  // the employees in key order
  int current_ = -1;          // -1 before the first, keys_.size() past the last
  QMap<qint64, QString> banks_, units_, opstini_;
  QMap<QString, QString> profCentri_;
  EmployeeBoxes untouched_;  // the boxes as last shown or cleared
  // The employee the boxes show, kept as stored: another station's change
  // of it is read again before the user acts on it, and said.
  std::optional<qint64> watchedKey_;
  std::optional<EmployeeBoxes> read_;  // the last good read; nullopt: none stored
  doc::WatchedRows stored_;
  doc::ChangeNotice* notice_ = nullptr;
  bool newRecord_ = false;
  bool entering_ = false;
};

}  // namespace dx::payroll
