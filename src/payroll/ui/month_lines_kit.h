#pragma once
// What the windows of a month's lines share (the work lines and the
// deductions): the grid of the lines, the code buttons beside a box (the
// list that picks a code, the entry window of the codes), the buttons of a
// line picked or being typed, and the review's boxes checked as the focus
// passes on from them.
//
//   grid_ = linesGrid(this, "DbGrid1");
//   codeButtons(button("cmdKadrova1"), button("cmdKadrova"), kWorkLinePick, "frmKadrova1", "frmKadrova", this);
//   LineButtons{cmdSnimi, cmdBrisi, cmdIzlez}.picked(picked_.has_value());
//   checksBoxOnArrival(box("txtGod1"), box("txtMes1"), 1, 12, kMsgReviewMonth, kTitleReviewMonth);
#include <cstdint>

class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace dx::payroll {

// The year and month whose lines a window lists.
struct LinesMonth {
  int year = 0, month = 0;
};

// The lines: a read-only grid in the display font, one line picked at a
// time, rows of 20 pixels without a row header.
QTableView* linesGrid(QWidget* parent, const char* name);

// The two buttons beside a code box: `list` ("...") asks `listWindow` under
// PovikuvacOpsto with `code`, `entry` opens the code list's entry window;
// each stays closed while its window is not built.
void codeButtons(QPushButton* list, QPushButton* entry, std::uint8_t code, const char* listWindow,
                 const char* entryWindow, QWidget* asker);

// "promeni" and "bri{i" act on a picked line only; while a line is typed
// the exit button says "otka`i se" and gives it up.
struct LineButtons {
  QPushButton *change, *remove, *exit;
  // The state of browsing: change and delete with a line picked.
  void picked(bool picked) const;
  // The state while a line is being typed.
  void typing() const;
};

// When the focus arrives at `at`, the review box `checked` before it holds
// a whole number from `lo` to `hi` (an empty box becomes "0"); otherwise
// `text` is told under `title` and the focus goes back to it.
void checksBoxOnArrival(QWidget* at, QLineEdit* checked, int lo, int hi, const char* text, const char* title);

}  // namespace dx::payroll
