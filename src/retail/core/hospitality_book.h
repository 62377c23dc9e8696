#pragma once
// The turnover book of a hospitality outlet, from the general journal: the
// debits the posting of outlet sales writes on the bills account "10096"
// (cash takings) and the customers account "12000" (invoices, non-cash),
// and for the balance brought forward also "4423...", under the journal
// kinds "F" and "SF", of one outlet (nalPatnik), with the article category
// in nalDevDolzi (1 drinks, 2 food).  One row per day with the day's food
// and drinks, cash and non-cash, other turnover and the day's total; the
// balance before the period, the period's total and their sum.
//
//   ResultOf<HospitalityBook> b = readHospitalityBook(db, {20, "20", from, to});
//   b.value.days          // the rows of the grid
//   bookPrintRows(b.value) // the rows of Izlez for the print
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/report/launch.h"
#include "common/core/result.h"

namespace dx::retail {

// The seven amount columns of the book, in their order.
enum BookColumn { kFoodCash, kFoodNonCash, kDrinksCash, kDrinksNonCash, kOtherCash, kOtherNonCash, kTurnover };
inline constexpr int kBookColumns = 7;
using BookAmounts = std::array<Money, kBookColumns>;

// A row of the classification table: a line (or sum of lines) whose account
// and journal kind begin so and whose category is the one named counts in
// `column`.  `outletNumber`: also its journal number, in digits, begins
// with the outlet code as typed.  `balanceOnly`: in the balance brought
// forward only.
struct BookClass {
  const char* account;
  const char* kindPrefix;
  std::optional<int> category;  // nalDevDolzi; nullopt: any
  bool outletNumber;
  bool balanceOnly;
  BookColumn column;
};
inline constexpr BookClass kBookClasses[] = {
    {"10096", "S", 2, false, false, kFoodCash},
    {"12000", "F", 2, false, false, kFoodNonCash},
    {"10096", "S", 1, false, false, kDrinksCash},
    {"12000", "F", 1, false, false, kDrinksNonCash},
    {"4423", "S", std::nullopt, true, true, kDrinksCash},
};
// The accounts whose lines belong to the book, as prefixes.
inline constexpr const char* kBookAccounts[] = {"10096", "12000", "4423"};
// The journal kinds of the book (trailing blanks not significant).
inline constexpr const char* kBookKinds[] = {"F", "SF"};

// A sum of book lines of one account, kind, journal number and category
// (and, in the period, date and document).
struct BookGroup {
  QDate datum;
  QString konto;
  QString vid;
  qint64 broj = 0;
  QString dokument;
  Money kategorija;  // nalDevDolzi
  Money suma;        // of nalDolzi
};

// The column among the first six a group counts in besides the turnover;
// nullopt for none.  `balance`: the group lies before the period (the
// "4423" row applies).
std::optional<BookColumn> classifyGroup(const BookGroup& g, const QString& outletTyped, bool balance);

struct BookDay {
  QDate datum;
  QString opis;  // the kind of the day's last group in five places, " - ", its document
  BookAmounts amounts{};
};

// The journals of the period on the book's accounts and outlet that the
// book leaves out for their journal kind alone (sales posted under a kind
// other than F and SF), per kind: how many and their debits.
struct UnreadKind {
  QString vid;  // without its trailing blanks
  qint64 journals = 0;
  Money suma;
};

struct HospitalityBook {
  BookAmounts previous{};  // before the period
  BookAmounts period{};    // of the period
  std::vector<BookDay> days;
  std::vector<UnreadKind> unread;  // by kind
  BookAmounts cumulative() const;
  // Printing makes sense only for a positive turnover.
  bool printable() const { return period[kTurnover] > Money(); }
};

// The day rows from the period's groups in their order (date, kind,
// document, account); adds each group to `period`.
std::vector<BookDay> bookDays(const std::vector<BookGroup>& groups, const QString& outletTyped, BookAmounts& period);
// The description of a day row.
QString bookDescription(const QString& vid, const QString& dokument);

struct BookRequest {
  qint64 outlet = 0;
  QString outletTyped;  // the code as the box holds it (the "4423" row's test)
  QDate from, to;
};
// Reads and classifies the book lines of the outlet: before the period and
// in it.  Nothing is written.
ResultOf<HospitalityBook> readHospitalityBook(const QSqlDatabase& db, const BookRequest& r);

// The window's note of the journals the book leaves out for their kind
// (typed for the display font), empty when there are none: "... SM 2
// naloga 9,700.00".
inline constexpr const char* kNoteUnreadKinds =
    "Proda`ba vo periodot kni`ena pod vid na nalog {to knigata ne go ~ita (~ita samo F i SF): ";
QString unreadKindsNote(const HospitalityBook& b);

// The rows of Izlez for the print, one per day: the date, the description
// and the seven amounts as the grid shows them.
std::vector<QStringList> bookPrintRows(const HospitalityBook& b);
// The Izlez columns of those rows.
report::GridColumns bookPrintColumns();

inline constexpr const char* kTemplateUgoKniga = "j:\\Ugostitelstvo\\crUgoKniga.rpt";
struct BookPrint {
  QDate from, to;
  qint64 outlet = 0;
  QString outletName;  // as the window shows it
};
// The print's launch: the parameter row (the period, the company's own
// partner record when there is one, the outlet, the balance brought
// forward); the report reads the parameter row and the Izlez rows alone.
ResultOf<report::Launch> hospitalityLaunch(const QSqlDatabase& db, const HospitalityBook& b, const BookPrint& p);

}  // namespace dx::retail
