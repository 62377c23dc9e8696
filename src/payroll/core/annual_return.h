#pragma once
// The annual return of the pay to the revenue office (PDD-GI): for a period
// of months, each employee's net pay, contributions, personal tax and
// exemption summed over the pays numbered 1, his gross worked out, the
// totals and the head count; the period's first months may come from
// another company database (last year's file of the company), read on a
// connection of its own that writes nothing.
//
// The return files (GI_SUMAR.txt, GI_POED.txt) are written from the same
// model by one writer, which the review of payments outside employment
// uses as well: its lines are given, the writer lays them out.
//
//   AnnualPeriod p{1, 2014, 12, 2014};
//   ResultOf<AnnualReturn> r = annualReturn(bazaFirma(), p);    // r.value.rows by dossier
//   ResultOf<GiFiles> f = giFiles(header, {giTotal(r.value)}, giPersons(r.value));
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "payroll/core/pay.h"

namespace dx::payroll {

inline constexpr const char* kAnnualWindow = "frmPlataUJP";
inline constexpr const char* kAnnualCaption = "Godisen izvestaj za UJP";
inline constexpr const char* kMsgAnnualYear = kMsgYear;
inline constexpr const char* kMsgAnnualMonth = kMsgMonth;
// %1 the folder the files went into, %2 and %3 the summary's and the
// detail's names as written (giWrittenText).
inline constexpr const char* kMsgGiWritten = "Uspesen zapis na    %1    %2   i   %3";
inline constexpr const char* kMsgNotCompanyFile =
    "Izbranata baza ne e baza na firma so plati (nema vraboteni ili plati): %1";
inline constexpr const char* kMsgGiNoRight = "Nemate dozvola za zapis na datotekite za UJP";
inline constexpr const char* kGiFolder = "C:\\Tervik\\";
inline constexpr const char* kGiSummaryFile = "GI_SUMAR.txt";
inline constexpr const char* kGiDetailFile = "GI_POED.txt";
inline constexpr int kAnnualYearFrom = 2000;
inline constexpr int kAnnualYearTo = 2055;

struct AnnualPeriod {
  int mesec1 = 1, godina1 = 0;   // the first month: of the second database when one is given
  int mesec2 = 12, godina2 = 0;  // the last month, of the open company
  QString secondPath;            // another company database; empty: none
};

// The five amounts of a line, whole denars.
struct GiAmounts {
  Money bruto, pridonesi, osloboduvanje, personalec, neto;
};

struct AnnualRow {
  qint64 dosie = 0;  // plaVraboten
  QString ime, prezime, maticen;
  GiAmounts iznosi;
  // Only the second database has his pay: the cells show plain numbers.
  bool onlySecond = false;
};

struct AnnualReturn {
  std::vector<AnnualRow> rows;  // by dossier number
  GiAmounts vkupno;             // the unrounded sums, each rounded once
  int broj = 0;                 // employees listed
};

// True for a month 1-12, a year of the window's range.
bool annualMonthOk(int mesec);
bool annualYearOk(int godina);

// Reads and sums the period.  The second database is refused when it
// cannot be opened or holds no employees and pays.
ResultOf<AnnualReturn> annualReturn(const QSqlDatabase& db, const AnnualPeriod& period);

// ---- the return files ----------------------------------------------------------

// The header lines: the company (dFirma) and its own partner row (1).
struct GiHeader {
  QString edb, name, year, street, place, capacity, telephone, signatory, email;
};
ResultOf<GiHeader> giHeaderOf(const QSqlDatabase& db, int year);

// A totals line of one income kind, a person's line.
struct GiTotal {
  int kind = 1;
  qint64 persons = 0;
  GiAmounts amounts;
};
struct GiPerson {
  int kind = 1;
  QString maticen;  // 13 digits
  QString name;     // first name, blank, surname
  GiAmounts amounts;
  QString who;      // how a refusal names him
};
struct GiFiles {
  QByteArray summary, detail;
};

// How a person's personal number goes into its 13 places: checked to be
// 13 digits (the payroll's employees), or as stored, trimmed, padded with
// blanks on the right and cut at 13 (the taxpayers paid outside
// employment, whose number may be their dossier number).
enum class GiPersonalNumber { ThirteenDigits, PaddedOrCut };

// Lays the lines out.  Refused, naming the person and the field, for a
// personal number that is not 13 digits (ThirteenDigits), an amount below 0
// or wider than its field; nothing is made then.
ResultOf<GiFiles> giFiles(const GiHeader& header, const std::vector<GiTotal>& totals,
                          const std::vector<GiPerson>& persons,
                          GiPersonalNumber personalNumber = GiPersonalNumber::ThirteenDigits);

// The payroll's lines: one person per listed employee, and the one totals
// line "01" summed from the same amounts (so that the file adds up).
std::vector<GiPerson> giPersons(const AnnualReturn& r);
GiTotal giTotal(const AnnualReturn& r);

// The paths of both files as written.
struct GiWritten {
  QString summary, detail;
};
// Writes both files into the folder C:\Tervik\ maps to (dozPlata 2), each
// whole; their paths come back.
ResultOf<GiWritten> writeGiFiles(const RightsRow& rights, const GiFiles& files);
// The message after the files went out: `format` (kMsgGiWritten or the
// other income's) filled with the folder under the data root and the two
// files' names as they stand on the disk.
QString giWrittenText(const char* format, const GiWritten& written);

}  // namespace dx::payroll
