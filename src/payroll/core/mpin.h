#pragma once
// The filing of a calculated pay for the pension fund's MPIN client: the
// window's parameters and kinds, the 46-column rows of every employee, the
// semicolon file the client imports, and the start of the client.
//
//   ResultOf<Opening> o = readOpening(db);                   // rates of the first unit
//   ResultOf<Input> in = readInput(db, {2013, 3, 1}, o.value); // company and pay
//   Display d = computeDisplay(in.value, "110", '.', ask);      // the grid's rows
//   FileContent f = ...;                                        // what the window shows
//   ResultOf<QString> path = writeFile(f, companyCodeFor(firma().PatekaFirma));
//
// Everything is read; nothing of the company database is written.
#include <QChar>
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"
#include "payroll/core/company_data.h"
#include "payroll/core/pay.h"

namespace dx::payroll::mpin {

inline constexpr const char* kWindow = "frmPlataMPPP";
inline constexpr const char* kCaption = "Prenos vo programot MPIN - za PIO";

inline constexpr const char* kMsgNoPay = "Nemate presmetano plata za toj Mesec/Godina/Broj";
inline constexpr const char* kTitleNoPay = "Nema takva Plata";
inline constexpr const char* kMsgNoContributions = "Ne e najden vraboten: ";
inline constexpr const char* kTitleNoContributions = "Pridonesi";
inline constexpr const char* kMsgNoWork = "Ne e najden vraboteniot: ";
inline constexpr const char* kTitleNoWork = "Primanja i odbitoci";
inline constexpr const char* kMsgWritten = "Uspesen zapis za prenos vo progamot na PIO";
// The rate of beneficiary service for a year the table does not hold (%1
// the service code, %2 the year).
inline constexpr const char* kAskRate =
    "Stapka na pridonesot za beneficiran sta` %1 za %2 godina (%):";
inline constexpr const char* kTitleAskRate = "Beneficiran sta`";
inline constexpr const char* kMsgClientMissing = "Programata MPIN ne e najdena: %1";
inline constexpr const char* kMsgClientFailed = "Programata MPIN ne moze da se startuva: %1";
inline constexpr const char* kMsgFileFailed = "Datotekata za MPIN ne moze da se zapi{e: %1";

// The years and pay numbers a filing takes.
inline constexpr int kMinYear = 2004, kMaxYear = 2050, kMaxPayNumber = 4;

// ---- fixed data ---------------------------------------------------------------

inline constexpr int kColumns = 46;
enum class Align { Left, Centre, Right };
struct GridColumn {
  const char* title;
  const char* field;  // the MPIN field number under the title
  int widthTw;
  Align align;
};
const std::array<GridColumn, kColumns>& gridColumns();

// One entry of a kind list: "101 - plata i pridones (prva i kone~na)".
struct Kind {
  const char* code;
  const char* entry;
};
const std::vector<Kind>& obligationKinds();
const std::vector<Kind>& payerKinds();
// The name part of an entry as its label shows it: characters 6 to 35.
QString kindName(const QString& entry);
inline constexpr const char* kDefaultObligation = "101";
inline constexpr const char* kDefaultObligationName = " plata i pridones";
inline constexpr const char* kDefaultPayer = "110";
inline constexpr const char* kDefaultPayerName = " pravno lice";

// The regional unit code of the fund by the first unit's municipality:
// 4061, 4034 (188), 4081 (174).
int regionalUnitCode(int opstina);
// The municipality mark of the company tab: 201-299 less 100, 301-399
// less 200, 401-499 less 300.
int municipalityMark(int opstina);
// The telephone area code of the company's place; empty for other places.
QString areaCode(const QString& place);
// The beneficiary-service rate (per cent) of a year and service code;
// nullopt outside the table (years 2008 to 2011, codes 1 to 6).
std::optional<double> beneficiaryRate(int godina, int code);
// The table's last year.
int lastRateYear();
// Column 26 of a beneficiary row: "170", "137", "6103", "0"; empty for a
// code outside 1 to 6.
QString beneficiaryServiceCode(int code);
// Days of a month by the calendar.
int daysInMonth(int godina, int mesec);
// 8 hours for each Monday to Friday from day `od` to day `doDen`.
int weekdayHours(int godina, int mesec, int od, int doDen);

// ---- rates of the window ------------------------------------------------------

struct Rates {
  double pio = 0, zdravstvo = 0, vrabotuvanje = 0, profZabol = 0;
  double danok = 0;   // codes above 90
  double neto = 100;  // 100 less the codes below 30
};
// The rates from a municipality's rate rows (code, rate) in their order.
Rates ratesFrom(const std::vector<std::pair<int, double>>& rows);
// A rate as plain text: "19", "9.2".
QString rateText(double r);

struct Opening {
  int opstinaPrvaEdinica = 0;
  int sifraPE = 4061;
  Rates rates;
};
ResultOf<Opening> readOpening(const QSqlDatabase& db);

// ---- the display --------------------------------------------------------------

struct PayRow {
  qint64 vraboten = 0;
  QString prezime, ime, opstina;
  int delEdinica = 0;
  Money neto, hrana, prevoz, boleduvanje, zadrski;
  double bodoviRZ = 0, bodoviMT = 0;
  Money vrednostBod;
};
struct Employee {
  QString maticBroj, tekStedna;
  int rabOdnos = 1;
  int koefSloz = 0;    // exemption code
  int kolonaSloz = 0;  // beneficiary-service code
  QDate vraboten, prestanok;
};
struct Contribution {
  int code = 0;
  Money iznos;
};
struct WorkLine {
  int kind = 0;
  int casovi = 0;
  Money iznos;
};
// The company's own data as read: its registration, address and contacts,
// and its first business unit's municipality.
struct Company {
  CompanyContact contact;
  bool hasUnit = false;
  int opstina = 0;
};

struct Input {
  PayKey key;
  Company company;
  bool payFound = false;  // the month has its parameters and the pay is calculated
  int mesCasovi = 0;
  Money osloboduvanje, minPIO;
  int sifraPE = 4061;
  double procentNeto = 100;
  std::vector<PayRow> pay;  // ascending employee
  std::map<qint64, Employee> employees;
  std::map<qint64, std::vector<Contribution>> contributions;  // ascending code
  std::map<qint64, std::vector<WorkLine>> work;                // kinds below 70
};
ResultOf<Input> readInput(const QSqlDatabase& db, const PayKey& key, const Opening& opening);
// The average monthly pay of a filing: the pay's minimal gross pay
// (mesMinPIO) to whole denars, a half to the even one, as plain digits.
QString averagePayText(Money minPIO);

// The labels of the company tab, in the order of the file's third line:
// tax number, statistical number, name, area code, telephone, fax, street,
// number, place, town, municipality mark, postal code, contact, contact's
// telephone, e-mail.
QStringList companyLabels(const Company& c);

using Row = std::array<QString, kColumns>;

struct Totals {
  Money cash, sickPay, sickAmount, gross, pio, topUpPio;
};
struct Notice {
  QString text, title;
};
// Asks the beneficiary rate of a service code for a year the table lacks,
// offering `offered`; nullopt: the display stops.
using RateQuestion = std::function<std::optional<double>(int godina, int code, double offered)>;

struct Display {
  std::vector<Row> rows;
  Totals totals;
  QString payerKind;             // the user's choice, or 111 / 112 by the exemptions
  std::vector<Notice> notices;   // employees without contributions or work lines
  bool writable = false;         // the file may be written from it
  bool stopped = false;          // the rate question was cancelled
  double procentBenStaz = 0;     // the rate of the last lookup
};
// The rows of one pay.  `decimalSign` is the sign the formatted amounts
// carry; `procentBenStaz` the rate of the previous lookup.
Display computeDisplay(const Input& in, const QString& payerChoice, QChar decimalSign, const RateQuestion& ask,
                       double procentBenStaz = 0);
// A total as its label shows it ("##,##0").
QString totalText(Money m);

// ---- the file -----------------------------------------------------------------

struct FileContent {
  QStringList parameters;  // line 1: 17 fields
  int mesec = 0, godina = 0;
  QString obligation, payer;
  QStringList company;     // line 3: 15 fields
  std::vector<Row> rows;
};
// The 17 fields of line 1 from the average pay, the exemption, rates,
// hours, limits and tax rates the first tab shows.
QStringList parameterLine(const QString& prosecnaPlata, const QString& osloboduvanje, const QString& pio,
                          const QString& casovi, const QString& zdravstvo, const QString& vrabotuvanje,
                          const QString& profZabol, const QStringList& granici4, const QStringList& danoci5);
// The file's bytes: every field followed by ";", CR LF after every line.
QByteArray fileBytes(const FileContent& f);
// The folder of the files (created when missing, readable by the user
// only) and a file's name.
QString folder();
QString fileName(const QString& companyCode, int mesec, int godina);
// The company code of a company database path, letters, digits, "-" and
// "_" only ("firma" when nothing is left).
QString companyCodeFor(const QString& companyPath);
// Writes the file (under a temporary name, renamed when complete) and
// returns its path.
ResultOf<QString> writeFile(const FileContent& f, const QString& companyCode);

// ---- the client and the settings ----------------------------------------------

inline constexpr const char* kDefaultClient = "c:\\Program Files\\UJP\\Elektronski MPIN\\MPINcl.exe";
// The client's command as the installation's settings name it (the
// default path when none), mapped to this machine.
QString clientProgram();
void setClientProgram(const QString& command);
// The decimal sign the formatted amounts carry (a setting, "." by default).
QChar decimalSign();
void setDecimalSign(QChar sign);
// Starts the client detached, with no arguments and no shell; refused when
// the program is missing or does not start.
Result startClient(const QString& program);

}  // namespace dx::payroll::mpin
