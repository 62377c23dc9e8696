#pragma once
// The pieces the two valuation-price windows share: their frame, their
// period boxes, the name labels beside their code boxes and the checks of
// their store and partner codes.
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <optional>

#include "common/core/report/launch.h"
#include "common/core/report/naslov.h"
#include "common/ui/widgets/datebox.h"
#include "finance/ledger/core/valuation.h"
#include "finance/ui/column_model.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace dx::ledger {

inline constexpr const char* kCardWindow = "frmCenaCinenjeKartica";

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


// The frame of the two valuation-price windows: the boxes of the store,
// the period and the partner (the card's article above them), the show,
// print and exit buttons beside them, the grid under them; their keyboard
// path, their checks on entering and leaving, the list buttons; the
// opening state; the start of a display and of its print.  A window adds
// its grid's model, what it shows under the grid, its display and print.
class ValuationFrame : public QWidget {
  Q_OBJECT
 public:
  QTableView* grid() const { return grid_; }

 protected:
  // What the two windows lay out differently.
  struct Look {
    // The card: the article's row heads the boxes.  The averages: a hidden
    // box takes the article of the row opened as a card.
    bool articleRow = false;
    const char* periodCaption = "period";
    const char* periodTo = nullptr;  // the caption between the two dates; none when null
    const char* partnerCaption = "del. partner";
    std::uint8_t code = 0;  // the caller code of the lists the window asks
  };
  ValuationFrame(const char* name, const char* title, const Look& look, QWidget* parent);
  // The grid over `model`, under the boxes.
  void addGrid(finance::ColumnModel* model);
  // Once the window's own rows stand: the opening state, the window placed.
  void opened(int widthTw, int heightTw);
  // Entering the store box, before its text is selected.
  virtual void storeEntered() = 0;

  // The boxes of a display as a filter; the card's article with it.
  ValuationFilter filterOf(const ValuationCodes& codes) const;
  // The head of a print of the display `shown_`: its period, the store's and
  // the partner's names, Tekst3 to Tekst7 the window's `texts`, then the
  // store's and the partner's codes.
  report::Params printHeading(std::initializer_list<QString> texts) const;
  // The print `templ` with `naslov`, one scratch row per grid row (its
  // `columns`); a print shown leaves the print button off.
  void printShown(const char* templ, const report::Params& naslov, const report::GridColumns& columns);

  const Look look_;
  QLineEdit *txtArtikal_ = nullptr, *txtMagacin_ = nullptr, *txtSifDob_ = nullptr;
  DateBox *txtDatPoc_ = nullptr, *txtDatZav_ = nullptr;
  QLabel *lblImeArtikal_ = nullptr, *lblImeMagacin_ = nullptr, *lblImeDob_ = nullptr;
  QPushButton *cmdArtikal1_ = nullptr, *cmdMagacin1_ = nullptr, *cmdDobkup_ = nullptr, *cmdPregled_ = nullptr,
              *cmdPecati_ = nullptr, *cmdIzlez_ = nullptr;
  QVBoxLayout* main_ = nullptr;
  QTableView* grid_ = nullptr;
  finance::ColumnModel* model_ = nullptr;
  // The boxes of the last display: what the grid shows, what the print takes.
  ValuationFilter shown_;
};

}  // namespace dx::ledger
