#pragma once
// The month's hours and amounts of work: one line per employee and kind for
// a year and month, the month's grid and totals, and its review side (a
// range of months listed, printed and deleted).
#include <QWidget>
#include <optional>
#include <vector>

#include "common/core/doc/watched_rows.h"
#include "payroll/core/work_lines.h"
#include "payroll/ui/month_lines_kit.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dx::doc {
class ChangeNotice;
}

namespace dx::payroll {

class WorkRowsModel;

class FrmVidRabota : public QWidget {
  Q_OBJECT
 public:
  explicit FrmVidRabota(QWidget* parent = nullptr);
  ~FrmVidRabota() override;

  // 1 a new line, 2 the picked line is changed.
  int lineMode() const { return mode_; }
  std::optional<qint64> pickedRow() const { return picked_; }
  QTableView* grid() const { return grid_; }
  const std::vector<WorkRow>& shownRows() const;
  // Picks the grid's row `row`, as a double click does.
  void pickRow(int row);

 private:
  QLineEdit* box(const char* name) const;
  QPushButton* button(const char* name) const;
  QLabel* label(const char* name) const;
  void setName(const char* labelName, const QString& text);

  void lineControls(bool on);
  void resetButtons();
  void dataBeingEntered();
  LineButtons lineButtons() const;
  void clearForm1();
  // The typed month's grid, totals and first line; false (told once,
  // nothing shown changed) when it cannot be read.
  bool showMonth();
  // The month of the last good read in the grid and the totals; the line
  // picked as it is stored now (gone: a new line), else the month's first
  // line in the boxes.
  void showRead();
  void refreshForm();
  // The line's boxes as they stand.
  QStringList lineTexts() const;
  void populateForm(const WorkRow& w);
  void showTotals(const WorkTotals& t);
  void computeMonthHours();
  void acceptYear();
  void enterEmployeeBox();
  void enterKindBox();
  void enterHoursBox();
  void leaveHoursBox();
  void enterAmountBox();
  void leaveAmountBox();
  bool lookUpEmployee(bool askList);
  bool lookUpKind(bool askList);
  void sickPayStep();
  QPushButton* saveButton() const;
  void save(bool fromChange);
  void pick();
  void deleteLine();
  void exitButton();

  // The review side.
  void openReview();
  bool readRange(WorkRange& r);
  void listReview();
  void printReview();
  void deleteReview();

  WorkRowsModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  QGroupBox* frame_ = nullptr;
  QCheckBox* chk_ = nullptr;
  int mode_ = 1;
  std::optional<qint64> picked_;
  std::optional<WorkEmployee> employee_;
  std::optional<WorkKind> kind_;
  bool review_ = false;
  bool hoursRefused_ = false;  // the amount box sent the focus back to the hours
  LinesMonth month_;  // the month the grid shows
  // The month the grid shows, kept as stored: another station's change of
  // its lines is read again before the user acts on them, and said.
  MonthView read_;           // the last good read
  QStringList shownLine_;    // the line's boxes as the window last filled them
  doc::WatchedRows stored_;
  doc::ChangeNotice* notice_ = nullptr;
};

void registerWorkLinesWindow();

}  // namespace dx::payroll
