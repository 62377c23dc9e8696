#pragma once
// "Zadrski / Krediti od Plata": the month's deduction and loan-instalment
// lines of the employees, by creditor.  The month and year boxes choose
// the month; its lines (with names) stand in the grid, their total below;
// a line is typed into the boxes and saved, or picked in the grid (double
// click) to be changed or deleted, that line alone.  The hidden review panel
// ("pregled") lists a range of years and months for one employee and
// creditor or all, prints it by employee or by creditor, and copies the
// listed lines into the entry month.
//
// The employee list (frmKadrova1) and the creditor list (frmKreditor1)
// answer PovikuvacOpsto 7 into txtVraboten/lblImePrezime and
// txtKreditor/lblImeRabota/lblOpis, and 8 into txtVrab1/lblVrab1 and
// txtVid1/lblVid1.
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

#include "common/core/doc/watched_rows.h"
#include "payroll/core/deductions.h"
#include "payroll/ui/month_lines_kit.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QFrame;

namespace dx::doc {
class ChangeNotice;
}

namespace dx::payroll {

class DeductionLinesModel;

class FrmZadrska : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmZadrska";
  static constexpr const char* kTitle = "Zadrski / Krediti od Plata";
  // The caller codes of the entry side and of the review panel.
  static constexpr int kEntryPick = 7;
  static constexpr int kReviewPick = 8;

  explicit FrmZadrska(QWidget* parent = nullptr);
  ~FrmZadrska() override;

  // 0 at opening, 1 a new line, 2 a line picked.
  int lineMode() const { return mode_; }
  std::optional<qint64> pickedLine() const { return picked_; }
  QTableView* grid() const { return grid_; }
  // The lines the grid shows (read so far): the month's, or the review's.
  const std::vector<DeductionLine>& shownLines() const { return reviewing_ ? listed_ : monthRows_.rows(); }

 private:
  QLineEdit* box(const char* name) const;
  QPushButton* button(const char* name) const;
  QLabel* label(const char* name) const;

  // The month of the boxes listed: its lines, total and first line.
  void showMonth();
  // The lines and total of `year`/`month` read and shown, its first line in
  // the boxes; false (told, nothing changed) when they cannot be read.
  bool refresh(int year, int month);
  // The month of the last good read in the grid and the total; the line
  // picked stays picked while it is stored (gone: a new line), else the
  // month's first line in the boxes.
  void showRead();
  void populate();
  // The line's boxes as they stand.
  QStringList lineTexts() const;
  void lockEntry();
  void unlockEntry();
  void dataBeingEntered();
  void resetButtons();
  LineButtons lineButtons() const;
  void clearLabelsAndAmount();

  void leaveYear();
  bool checkYearAndMonth(const char* monthText, const char* monthTitle);
  void enterEmployee();
  void enterCreditor();
  void enterDocument();
  void leaveAmount();
  void save();
  void change();
  void pickLine();
  void deleteLine();
  void exitButton();

  // The review panel.
  void openReview();
  void listReview();
  DeductionRange rangeOfBoxes() const;
  void print(DeductionPrint p);
  void copyListed();
  void reopen();

  QTableView* grid_ = nullptr;
  DeductionLinesModel* model_ = nullptr;
  QFrame* review_ = nullptr;
  MonthLineRows monthRows_;            // the month's lines, a page at a time
  bool reviewing_ = false;             // the grid shows the review's listing
  std::vector<DeductionLine> listed_;   // the review's last listing
  int mode_ = 0;
  std::optional<qint64> picked_;
  LinesMonth month_;  // the month listed
  // The month the grid lists, kept as stored: another station's change of
  // its lines is read again before the user acts on them, and said.
  MonthLineRows read_;        // the first page and the total of the last good read
  Money readTotal_;
  QStringList shownLine_;     // the line's boxes as the window last filled them
  doc::WatchedRows stored_;
  doc::ChangeNotice* notice_ = nullptr;
};

}  // namespace dx::payroll
