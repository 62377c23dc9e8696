#pragma once
// What the cash journal window and the cash review share: the desk box with
// its list button and name, the two boxes of the period, the amount labels
// under the grids, the desk's name looked up as its box is left or the list
// asked when the desk has none, the period read for a listing, and Enter on
// a grid's row.  Their grids are finance::rowsGrid (finance/ui/journal_ui.h).
//
//   DeskBoxes d = deskBoxes(this);                 // txtVidBlag ("2"), cmdDel1, txtImeMag
//   PeriodBoxes p = periodBoxes(this);             // txtDatPoc, txtDatZav
//   focus::onEnter(next, [=] { checkDesk(d, 104, this); });
//   QDate od, doo; if (!readPeriod(p, od, doo)) return;
//   onEnterInGrid(grid, [this](int row) { choose(row); });
#include <QDate>
#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace dx::cashdesk {

struct DeskBoxes {
  QLineEdit* desk = nullptr;
  QPushButton* pick = nullptr;
  QLineEdit* name = nullptr;
};
// The desk box (desk 2 to begin with), its list button and its name.
DeskBoxes deskBoxes(QWidget* parent);
// The desk typed as a number, 0 for none.
int deskOf(const DeskBoxes& d);
// The desk's name into its box; the list of desks asked under `caller` when
// the desk has none (an empty box counts as desk 0).
void checkDesk(const DeskBoxes& d, std::uint8_t caller, QWidget* window);
// Desk 0 before a listing: its name, else the list of desks.
void lookUpDeskZero(const DeskBoxes& d, std::uint8_t caller, QWidget* window);

struct PeriodBoxes {
  QLineEdit* od = nullptr;
  QLineEdit* doo = nullptr;
};
// From 1 January of the working year to the work date.
PeriodBoxes periodBoxes(QWidget* parent);
// The period's dates; a box that holds none is reported and gets the focus.
bool readPeriod(const PeriodBoxes& p, QDate& od, QDate& doo);

// An amount label under a grid, hidden until a listing shows it.
QLabel* amountLabel(QWidget* parent, const char* name, int minWidth);
// Enter on the grid's current row runs `chosen` with its row; Enter goes no
// further.
void onEnterInGrid(QTableView* grid, std::function<void(int)> chosen);

}  // namespace dx::cashdesk
