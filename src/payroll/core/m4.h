#pragma once
// The pension insurance form M4: for one employee and year, per month the
// first and last day of insurance, a whole month or its days, the hours,
// the net amount and the sick leave, with the year's totals line; the list
// of the employees paid in a year; the fund's file of 147-character lines,
// one per employee with at least one whole month.
//
//   ResultOf<std::vector<M4Person>> list = m4List(bazaFirma(), range);
//   ResultOf<M4Year> y = readM4Year(bazaFirma(), 2011, list.value[0]);
//   M4Grid cells = m4Grid(y.value);                       // the window's 15 x 8 grid
//   ResultOf<QByteArray> f = m4File(company, 2011, years); // the fund's lines
#include <QByteArray>
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <map>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"

namespace dx::payroll {

inline constexpr const char* kM4Window = "frmPlataM4";
inline constexpr const char* kM4Caption = "M4 Obrazec";
inline constexpr const char* kMsgM4Year = "Molam vnesete GODINA";
inline constexpr const char* kMsgM4Disk = "Molam stavete DISKETA";
inline constexpr const char* kMsgM4Written = "Uspesen zapis na Disketa za M4 - PIO";
inline constexpr const char* kMsgM4NoRight = "Nemate dozvola za zapis na datotekata za M4";
inline constexpr const char* kM4Folder = "A:\\";
inline constexpr int kM4FirstYear = 2004;
inline constexpr int kM4LastYear = 2050;
inline constexpr int kM4LineWidth = 147;

bool m4YearOk(int godina);

// Days of a month of a year by the Gregorian calendar.
int m4DaysInMonth(int godina, int mesec);

// The employee as the year reads him.
struct M4Person {
  qint64 dosie = 0;
  QString ime, prezime;
  int delEdinica = 0;  // the unit of the employee file
};

// One work line of the year.
struct M4Entry {
  int mesec = 0;
  int vid = 0;
  qint64 casovi = 0;
  Money iznos;
};

struct M4Employment {
  QDate vraboten, prestanok;
  int rabOdnos = 0;  // 3: no longer employed
  QString maticen;
};

// The sums of a month (or of the year) before rounding.
struct M4Sums {
  qint64 casovi = 0, bolCasovi = 0;
  Money neto, bolIznos;
  bool shown() const;
};

struct M4Month {
  QString od, doDen;   // "dd.mm"; five blanks when the month has none
  bool whole = false;  // counts as a whole month
  int days = 0;        // counts by days (0: not)
  M4Sums sums;
};

struct M4Year {
  int godina = 0;
  M4Person person;
  bool read = false;  // at least one work line was read
  QString maticen;    // of the employee file, when read
  std::array<M4Month, 12> months;
  QString od, doDen;  // the first from and the last to day; empty when none
  int meseci = 0, denovi = 0;
  M4Sums year;
};

// The year of one employee from his work lines of the year (by month, then
// kind), as a pure function.
M4Year m4Year(int godina, const M4Person& person, const M4Employment& employment, const std::vector<M4Entry>& entries);

// The window's grid: row 0 the titles, 1-12 the months, 13 a separator,
// 14 the totals line; eight columns.
using M4Grid = std::array<std::array<QString, 8>, 15>;
M4Grid m4Grid(const M4Year& y);
extern const char* const kM4Titles[8];

// The range of the list.
struct M4Range {
  int godina = 0;
  qint64 vrabotenOd = 1, vrabotenDo = 9999;
  qint64 delEdinicaOd = 1, delEdinicaDo = 999;
};

// The employees with a pay of the year in the range, by dossier number.
ResultOf<std::vector<M4Person>> m4List(const QSqlDatabase& db, const M4Range& range);

// The year of one employee, read.
ResultOf<M4Year> readM4Year(const QSqlDatabase& db, int godina, const M4Person& person);
// The years of many, in one read of the year's work lines.
ResultOf<std::vector<M4Year>> readM4Years(const QSqlDatabase& db, int godina, const std::vector<M4Person>& persons);

// The company's part of each line.
struct M4Company {
  QString regBroj;  // firRegBroj, at most 10
  QString ime;      // firKluc, cut at 35
};
ResultOf<M4Company> m4CompanyOf(const QSqlDatabase& db);

// One line per employee with at least one whole month, each ended by CR LF.
// Refused, naming the employee and the field, for a personal number not of
// 13 digits, a registration number over 10 characters, an amount below 0 or
// wider than its field; nothing is made then.
ResultOf<QByteArray> m4File(const M4Company& company, int godina, const std::vector<M4Year>& years);

// "<company>-M4-<year>.txt", the company's code made safe for a file name.
QString m4FileName(const QString& companyPath, int godina);

// Writes the file whole into the folder A:\ maps to (dozPlata 2); the path
// written comes back.
ResultOf<QString> writeM4File(const RightsRow& rights, const QString& companyPath, int godina,
                              const QByteArray& bytes);

}  // namespace dx::payroll
