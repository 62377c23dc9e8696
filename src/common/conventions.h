#pragma once
// Conventions shared by every window: the database-error report, the key
// filter of entry boxes, the date check, window placement and the captions of
// the exit button.
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QSqlError>
#include <QString>
#include <functional>
#include <vector>

#include "common/db.h"

class QLineEdit;
class QWidget;

namespace dx {

// ---------------------------------------------------------------------------
// Database-error report

// Titles, one per kind of operation.
inline constexpr const char* kTitleGreskaZapisuvanje = "Greska pri zapisuvanje !!!";
inline constexpr const char* kTitleGreskaBrisenje = "Greska pri brisenje !!!";
inline constexpr const char* kTitleGreskaCitanje = "Greska pri citanje !!!";
inline constexpr const char* kTitleGreskaOdjava = "Greska pri odjava !!!";
// Labels of the error number.  "Status broj: " belongs to the delete reports
// of document windows and to the consignment check-out.
inline constexpr const char* kLabelGreskaBroj = "Greska broj: ";
inline constexpr const char* kLabelStatusBroj = "Status broj: ";

// The text of one error's message box.
QString greskaBazaText(const QString& label, const DbError& e);

// Shows one critical message box per error, in order, each waiting for OK;
// nothing when the list is empty.  Then runs `cancelPending` (when given),
// which drops the change the failed operation left half-done in the window.
void PrikaziGreskiBaza(const QString& title, const QString& label, const std::vector<DbError>& errors,
                       const std::function<void()>& cancelPending = {});
// The same for the one error Qt SQL reports; a QSqlError without an error is
// an empty list.
void PrikaziGreskiBaza(const QString& title, const QString& label, const QSqlError& error,
                       const std::function<void()>& cancelPending = {});

// ---------------------------------------------------------------------------
// Key filter of entry boxes

enum class DecimalConversion { None, CommaToPoint, PointToComma };

// Allowed sets.  A typed character passes when it occurs in the set.
inline constexpr const char* kSetDigits = "1234567890";            // numeric codes and numbers
inline constexpr const char* kSetDigitsFromZero = "0123456789";    // the same, other order
inline constexpr const char* kSetCashDeskCode = "123456789";       // digits without 0
inline constexpr const char* kSetPriceListNumber = "12";           // price list of a partner
inline constexpr const char* kSetAllowanceCode = "012345";         // meal, travel, milk allowance
inline constexpr const char* kSetAccountKey = "1234567890 ";       // account key, VAT month, payer/payee
inline constexpr const char* kSetDigitsSpace = "0123456789 ";      // the same, other order
inline constexpr const char* kSetDigitsTwoSpaces = "1234567890  "; // the same, space written twice
inline constexpr const char* kSetGiroAccount = "0123456789-";      // giro account numbers
inline constexpr const char* kSetDashedCode = "1234567890-";       // codes with a dash
inline constexpr const char* kSetBankAccountNumber = "0123456789- ";
inline constexpr const char* kSetProfitCentreKey = " 1234567890-";
inline constexpr const char* kSetTaxNumber = "MK0123456789";
inline constexpr const char* kSetTaxNumberDash = "MK0123456789-";
inline constexpr const char* kSetDecimal = "0123456789.";          // prices, rates, percentages
inline constexpr const char* kSetDecimalAlt = "1234567890.";
inline constexpr const char* kSetDecimalTwoPoints = "0123456789..";
inline constexpr const char* kSetDepreciationGroup = "01234567890. ";
inline constexpr const char* kSetAmount = "1234567890.-";          // amounts that may be negative
inline constexpr const char* kSetInvoiceBookAmount = "0123456789.,";
inline constexpr const char* kSetOtherIncomePayment = "1234567890,.";
inline constexpr const char* kSetProductionQuantity = "1234567890.,-";
inline constexpr const char* kSetProductionQuantityAlt = "1234567890,.-";
inline constexpr const char* kSetLevellingPrice = "1234567890,";
inline constexpr const char* kSetLevellingQuantity = "1234567890,-";
inline constexpr const char* kSetJournalKind = ".QWERTYUIOPASDFGHJKLZXCVBNM^@[]\\@0123456789 ";
inline constexpr const char* kSetCurrencyCode = ".QWERTYUIOPASDFGHJKLZXCVBNM^@ ";
inline constexpr const char* kSetShortName = "0123456789/-QWERTYUIOP[]ASDFGHJKLZXCVBNM^@\\ ";
inline constexpr const char* kSetPlaceName = "./-QWERTYUIOPASDFGHJKLZXCVBNM^[]@\\ ";
inline constexpr const char* kSetPlaceRegion = "0123456789/-.QWERTYUIOPASDFGHJKLZXCVBNM^@\\ ";

// Filters one typed character code in place: the decimal conversion, Enter
// moving the focus to `successor`, upper-casing of a-z, control codes below
// 27 passing, and a character outside `allowed` (nullptr: any) becoming 0
// with a beep unless `silent`.
void FiltrirajZnak(int& key, const char* allowed, DecimalConversion conversion = DecimalConversion::None,
                   QWidget* successor = nullptr, bool silent = false);
// kSetAmount, no conversion, no successor.
void SamoIznosi(int& key);
// kSetDigits, no conversion, no successor.
void SamoBrojki(int& key);

// How an entry box treats typed keys.
struct KeyRule {
  const char* allowed = nullptr;  // one of the kSet constants (kept, not copied); nullptr: any key
  DecimalConversion conversion = DecimalConversion::None;
  QWidget* successor = nullptr;   // where Enter moves the focus
  bool silent = false;            // refuse keys without the beep
  bool filter = true;             // false: only Enter moves on; keys pass as typed
  bool selectOnFocus = true;      // OznaciTekst when the box gets the focus

  // A free-text box that only moves on with Enter.
  static KeyRule enterOnly(QWidget* successor) {
    KeyRule r;
    r.successor = successor;
    r.filter = false;
    return r;
  }
};

// Gives `box` its key rule (replacing an earlier one).  Each typed character
// goes through FiltrirajZnak before it reaches the box; shortcuts such as
// Ctrl+V reach the box unfiltered.
void setKeyRule(QLineEdit* box, const KeyRule& rule);
// The box's rule, or nullptr when it has none.
const KeyRule* keyRule(const QLineEdit* box);

// The character code a key press stands for (Enter 13, Backspace 8, Escape
// 27, a typed character its code); -1 when the key types no character or is
// a shortcut.
int keyCodeOf(int qtKey, Qt::KeyboardModifiers mods, const QString& text);

// ---------------------------------------------------------------------------
// Dates typed in boxes

inline constexpr const char* kPrefixPocetenDatum = "Pogresen poceten datum: ";
inline constexpr const char* kPrefixKraenDatum = "Pogresen kraen datum: ";
inline constexpr const char* kPrefixDatum = "Pogresen datum: ";

// True when `text` reads as a date (day-month-year).  Otherwise shows
// prefix + text with the question icon under the application's title, puts
// the focus back on `box` (when given) and returns false.
bool ProveriDatum(const QString& text, const QString& prefix, QWidget* box);

// ---------------------------------------------------------------------------
// Exit-button captions; windows compare them exactly.

inline constexpr const char* kCaptionIzlezi = "Izlezi";      // code-list, list and record windows at rest
inline constexpr const char* kCaptionIzleziDoc = "izlezi";   // document windows at rest
inline constexpr const char* kCaptionOtkazi = "Otka`i se";   // a row is being entered
inline constexpr const char* kCaptionZavrsi = "zavr{i";      // a document is being entered

// ---------------------------------------------------------------------------
// Window placement, in twips (1440 per inch).

inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kListRightMarginTw = 350;
inline constexpr int kListBottomMarginTw = 1200;
inline constexpr int kListGridShortfallTw = 30;

// Twips per pixel of the screen `w` stands on (15 at 96 dpi).
double twipsPerPixelX(const QWidget* w);
double twipsPerPixelY(const QWidget* w);
int twipsToPixelsX(int twips, const QWidget* w);
int twipsToPixelsY(int twips, const QWidget* w);

// Top-left corner of a window, in twips, for a screen of `screenTw`.
QPoint centeredPositionTw(QSize screenTw, QSize windowTw);
QPoint listPositionTw(QSize screenTw, QSize windowTw);

// Sizes the window and centres it on its screen.
void placeCentered(QWidget* window, int widthTw, int heightTw);
// Sizes the window and stands it at the bottom right of its screen.
void placeAsList(QWidget* window, int widthTw, int heightTw);
// Keeps `grid` as high as the window's inner height less 30 twips, when the
// window is first shown and whenever it is resized.
void fitListGrid(QWidget* window, QWidget* grid);

}  // namespace dx
