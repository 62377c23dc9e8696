#pragma once
// The yearly record card EVT2 of an employee: the points and the point value
// of each month's final pay, the hours and the amounts of each month by kind
// of work, and the year's sums, in a card of 29 rows and 14 columns (row 0
// the month titles, column 0 the row titles, columns 1-12 the months,
// column 13 the year).  The card is worked out from the stored rows; the
// window shows it and the print lays the same cells out, one card a page.
//
//   Evt2Range r{2014, 1, 9999, 1, 999};
//   ResultOf<std::vector<Evt2Employee>> list = evt2Employees(db, r);   // the list
//   ResultOf<Evt2Card> card = readEvt2Card(db, 2014, 17);              // one card
//   evt2CellText(card.value, 16, 3);                                    // "16800"
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/report/launch.h"
#include "common/core/result.h"

namespace dx::payroll {

inline constexpr const char* kEvt2Window = "frmPlataEVT2";
inline constexpr const char* kEvt2Caption = "Evidenten Karton - EVT2";
inline constexpr const char* kMsgEvt2Year = "Molam vnesete GODINA";
inline constexpr const char* kMsgEvt2Range = "Molam vnesete broj od %1 do %2 (cel broj)";
inline constexpr const char* kMsgEvt2NoCard = "Prvo izberete vraboten od listata";
inline constexpr const char* kMsgEvt2NoFinal = "Nema kone~na presmetka na plata za izbranite vraboteni vo godinata";
inline constexpr const char* kEvt2Template = "J:\\Plata\\crEVT2.rpt";
inline constexpr int kEvt2FirstYear = 2004;
inline constexpr int kEvt2LastYear = 2050;
inline constexpr int kEvt2Rows = 29;     // 0 the titles, 1-28 the card
inline constexpr int kEvt2Columns = 14;  // 0 the titles, 1-12 the months, 13 the year

// Rows of the card.
inline constexpr int kEvt2Points = 1, kEvt2PointValue = 2, kEvt2HoursTitle = 3, kEvt2HoursTotal = 14,
                     kEvt2AmountsTitle = 15, kEvt2AmountsTotal = 28;

// The titles of row 0 and of column 0, as the card prints them.
QString evt2ColumnTitle(int column);
QString evt2RowTitle(int row);

bool evt2YearOk(int godina);

// The row a kind of work adds its hours to (4-13) and its amount to (16-27);
// 0: none.  Kinds 1, 2, 4, 6 regular work, 3 night, 5 Sunday, 7 holiday,
// 61 overtime, 21-23 leave, 31-39 sick leave to 60 days, 41-49 sick leave
// paid by the fund (hours only), 71-79 bonuses, 81-89 deductions (amounts
// only).
int evt2HoursRow(int vidRabota);
int evt2AmountRow(int vidRabota);

// A final pay of the month and a work entry of the year, as stored.
struct Evt2Pay {
  int mesec = 0;
  double bodoviRZ = 0, bodoviMT = 0;
  Money vrednostBod;
};
struct Evt2Work {
  int mesec = 0;
  std::optional<int> rabota;  // no kind: adds nothing
  qint64 casovi = 0;
  Money iznos;
};

struct Evt2Card {
  std::array<std::array<Money, kEvt2Columns>, kEvt2Rows> cells{};  // [row][column]; row 0 and column 0 unused
  Money at(int row, int column) const { return cells[size_t(row)][size_t(column)]; }
};

// The card of the rows given: points and point value set by each final pay
// of its month (the last one read stands), hours and amounts summed by the
// kind groups, into the month and the year column and the totals rows.  A
// row of a month outside 1-12 adds nothing.
Evt2Card evt2Card(const std::vector<Evt2Pay>& finalPays, const std::vector<Evt2Work>& work);

// The text of a cell: rows 1-14 the value with up to four decimals, rows
// 15-28 rounded to two (a half to the even one); no grouping, no trailing
// zeros; a zero shows one blank " ".  A value below zero shows its sign.
QString evt2CellText(const Evt2Card& card, int row, int column);

// The card of one employee's year: his final pays and his work entries.
ResultOf<Evt2Card> readEvt2Card(const QSqlDatabase& db, int godina, qint64 vraboten);

// The year and the ranges of the window, bounds included.
struct Evt2Range {
  int godina = 0;
  qint64 vrabotenOd = 1, vrabotenDo = 9999;
  qint64 delEdinicaOd = 1, delEdinicaDo = 999;
};

// One line of the list: each combination of dossier, name and unit found in
// the pays of the year within the ranges (every pay, final or not), by
// dossier.
struct Evt2Employee {
  qint64 vraboten = 0;
  QString ime, prezime;
  qint64 delEdinica = 0;
};
ResultOf<std::vector<Evt2Employee>> evt2Employees(const QSqlDatabase& db, const Evt2Range& range);

// A printed card: the employee, his personal number, the card.
struct Evt2Printed {
  qint64 vraboten = 0;
  QString imePrezime, maticen;
  Evt2Card card;
};

// The cards to print: one employee (`one`), or every employee within the
// ranges; either way only those with a final pay in the year (and, for the
// ranges, in a unit of the range), by dossier.  `imePrezime` names the one
// employee as the window shows him; empty: the name of his pay.
ResultOf<std::vector<Evt2Printed>> evt2Prints(const QSqlDatabase& db, const Evt2Range& range,
                                               std::optional<qint64> one, const QString& imePrezime = {});

// Writes the parameter row (the year in Broj2, the ranges or the one
// employee in Broj4-7, his name in Tekst1) and the card lines (Izlez: per
// card row Broj1 dossier, Broj2 the row, Tekst1 its title, Tekst2 the name,
// Tekst3 the personal number, Iznos1-13 the cells, a zero left empty), and
// gives the launch of the print.  nullopt: the parameters were not written
// (the message was shown).
std::optional<report::Launch> evt2PrintLaunch(const std::vector<Evt2Printed>& cards, const Evt2Range& range,
                                              std::optional<qint64> one, const QString& imePrezime);

}  // namespace dx::payroll
