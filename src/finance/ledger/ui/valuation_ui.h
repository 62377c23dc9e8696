#pragma once
// The pieces the two valuation-price windows share: their period boxes,
// the name labels beside their code boxes and the checks of their store and
// partner codes.
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace dx {
class DateBox;
}

namespace dx::ledger {

inline constexpr const char* kCardWindow = "frmCenaCinenjeKartica";

// A masked period box completed in `mode` (3 start, 1 end) whose refusal
// starts with `prefix`.
DateBox* periodBox(QWidget* parent, const char* name, int mode, const char* prefix);
// Room for a name of a store, partner or article in the display font.
void holdsNameRoom(QLabel* label);

// The opening state: the period of the calendar year up to today, nothing
// to print and the grid off.
void openingState(DateBox* datPoc, DateBox* datZav, QPushButton* pecati, QTableView* grid);
// The exit button ends the window and what it asked of the lists.
void closesOnExit(QPushButton* izlez, QWidget* window);
// The start of a display: the grid gives its focus to the show button, not
// to the first box, whose entering would start a new choice; the grid is off
// while the display runs.  The period is the one the boxes hold, typed or
// handed over (a display never puts the defaults back): false when a date
// is refused.
bool displayStarts(QTableView* grid, QPushButton* pregled, DateBox* datPoc, DateBox* datZav);

// Entering the period asks for the store first: no store, or one not in the
// register, opens the store list (`window` asks, under `code`).  An empty
// store box becomes "0".
void checkStoreOnEntering(QLineEdit* magacin, QLabel* imeMagacin, QWidget* window, int code);

struct ValuationCodes {
  qint64 magacin = 0;
  qint64 partner = 0;
};
// The store and partner codes of a display (an empty partner box becomes
// "0"); a code that is not a number is refused with its message, nothing
// read.
std::optional<ValuationCodes> readValuationCodes(QLineEdit* magacin, QLineEdit* partner);

// The store and the partner of a display in their registers, their names
// beside the boxes; the partner's label shows `allPartners` unless one is
// found.  A store not in a register that has stores says so; the partner is
// sought only when all before it was found (`ok`) and a partner not found
// opens the partner list.  Gives whether all was found, nothing when a read
// failed (reported).
std::optional<bool> storeAndPartnerFound(const ValuationCodes& codes, bool ok, QLabel* imeMagacin, QLabel* imeDob,
                                         const char* allPartners, QWidget* window, int code);

}  // namespace dx::ledger
