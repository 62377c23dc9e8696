#pragma once
// The pension fund's data file of one pay's employees: for each employee
// paid in the pay, the company's tax, statistical and registration numbers,
// his personal number (EMBG), name and date of employment.  The listing
// warns about numbers of the wrong form and still shows them; the file,
// written from the list as shown, refuses a field that does not fit its
// place, naming the employee and the field, and writes nothing then.
//
//   ResultOf<PioInput> in = readPioInput(bazaFirma(), {2014, 7, 1});
//   PioList list = pioList(in.value);          // list.rows, list.warnings
//   ResultOf<QByteArray> bytes = pioFileBytes(list);
//   ResultOf<QString> path = writePioFile(rights, firma().PatekaFirma, bytes.value);
#include <QByteArray>
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "common/core/result.h"
#include "common/core/session.h"
#include "payroll/core/pay.h"

namespace dx::payroll {

inline constexpr const char* kPioWindow = "frmPodatociPIO";
inline constexpr const char* kPioCaption = "Podatoci za PIO";
inline constexpr const char* kMsgPioMonth = kMsgMonth;
inline constexpr const char* kMsgPioYear = kMsgYear;
inline constexpr const char* kMsgPioPayNumber = kMsgPayNumber;
inline constexpr const char* kMsgPioCompanyNumber = "Pogresen danocen broj";
inline constexpr const char* kTitlePioCompany = "Popravete vo Osnovni podatoci za Firmata";
inline constexpr const char* kMsgPioEmbg = "Pogresen EMBG: ";
inline constexpr const char* kTitlePioEmployee = "Popravete vo Kadrova";
inline constexpr const char* kMsgPioDiskette = "Molam stavete DISKETA";
inline constexpr const char* kTitlePioDiskette = "STAVETE DISKETA";
inline constexpr const char* kMsgPioWritten = "Uspesen zapis na podatoci za PIO";
inline constexpr const char* kMsgPioNoRight = "Nemate dozvola za zapis na datotekata za PIO";
inline constexpr const char* kMsgPioEmpty = "Nema vraboteni vo listata: prvo prika`ete gi podatocite od platata";
inline constexpr const char* kPioFolder = "A:\\";
inline constexpr int kPioYearFrom = 2004;
inline constexpr int kPioYearTo = 2050;
inline constexpr int kPioLineWidth = 105;

// The boxes' ranges.
bool pioMonthOk(int mesec);
bool pioYearOk(int godina);
bool pioPayNumberOk(int broj);

// The company's three numbers (dFirma, its first row; empty without one).
struct PioCompany {
  QString edb, statistika, regBroj;
};

// A pay row with its employee as the employee file has him.
struct PioPayRow {
  qint64 dosie = 0;         // plaVraboten
  QString ime, prezime;     // as the pay copied them
  bool inFile = false;      // the employee has a row in dKadrova
  QString embg;             // kadMaticBroj
  QDate vraboten;           // kadVraboten; invalid when not stored
};

struct PioInput {
  PayKey key;
  PioCompany company;
  std::vector<PioPayRow> pay;  // by dossier number
};

// Reads the company row and the pay's rows with their employees.
ResultOf<PioInput> readPioInput(const QSqlDatabase& db, const PayKey& key);

// A warning of the listing: its text and its title.
struct PioWarning {
  QString text, title;
  bool operator==(const PioWarning&) const = default;
};

// One row of the list.
struct PioRow {
  int rbr = 0;
  QString edb, statistika, unit, regBroj, embg, prezime, ime;
  QDate vraboten;
  qint64 dosie = 0;
  bool inFile = false;
};

struct PioList {
  PayKey key;
  std::vector<PioRow> rows;
  std::vector<PioWarning> warnings;  // in the order the listing gives them
};

// The list and its warnings: a company number whose length is not its
// width (13, 10, 7) or that starts with a blank, an EMBG that is not 13
// characters or starts with a blank.
PioList pioList(const PioInput& in);

// The date of employment as the list shows it, dd.mm.yyyy.
QString pioDateText(const QDate& d);

// The file's lines, 105 characters each, CR LF after each.  Numbers wider
// than their place, an EMBG that is not 13 digits, a missing date of
// employment and an empty list are refused; names are cut to their places
// and filled with blanks, shorter company numbers filled with blanks.
ResultOf<QByteArray> pioFileBytes(const PioList& list);

// "<company>.txt": the company code of the open company's path, made safe.
QString pioFileName(const QString& companyPath);

// Writes the file whole into the folder A:\ maps to (dozPlata 2); the path
// written comes back.
ResultOf<QString> writePioFile(const RightsRow& rights, const QString& companyPath, const QByteArray& bytes);

}  // namespace dx::payroll
