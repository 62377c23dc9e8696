#pragma once
// The calculation of a prepared pay: for every pay row, from the points and
// the point value, the month's hours and amounts by kind, the allowances,
// the exemption and the rates, the net pay, the personal tax, the gross,
// the contributions (capped at the maximum base, topped up to the minimum
// base), the deductions and the union fee.
//
// calculate() is the arithmetic alone, from rows in memory to the rows to
// write; calculatePay() reads the pay, calls it and writes the outcome in
// one transaction (dozPlata 2; a calculated, locked or posted pay is
// refused).
//
//   ResultOf<CalcParams> p = calcParamsFor(db, {2013, 3, 1});   // as the window loads them
//   ResultOf<CalcRun> r = calculatePay(db, rights, p.value);     // calculationText(r.value) shown on success
#include <QSqlDatabase>
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "payroll/core/pay.h"

namespace dx::payroll {

inline constexpr const char* kMsgCalculated = "Uspesno presmetana plata";
inline constexpr const char* kMsgAlreadyCalculated = "Prethodno presmetana plata";
inline constexpr const char* kMsgNotPrepared = "Prvo podgotvete ja platata za toj mesec";
inline constexpr const char* kMsgCalcNoNet =
    "Platata ne e presmetana: nitu eden vraboten nema neto plata za mesecot (nema casovi ni iznosi).";
inline constexpr const char* kMsgNoHours =
    "Rabotnite casovi vo mesecot se 0: zapisete gi casovite vo podgotovkata na platata.";
inline constexpr const char* kMsgRatesTooHigh =
    "Zbirot na stapkite na pridonesite (sifri pod 30) e 100 % ili povekje: platata ne moze da se presmeta.";
inline constexpr const char* kMsgTaxTooHigh =
    "Stapkata na personalniot danok (sifri nad 90) e 100 % ili povekje: platata ne moze da se presmeta.";
// A work line of a kind that is not in the list of kinds (%1 the kind, %2
// the employee).
inline constexpr const char* kMsgUnknownKind = "Nepostoecki vid rabota %1 kaj vraboten %2: vnesete go vo vidovi rabota.";
// A result beyond what an amount holds (%1 the employee).
inline constexpr const char* kMsgOutOfRange = "Presmetkata za vraboten %1 dava iznos nadvor od dozvolenoto.";

inline constexpr int kKindRegular = 1;
inline constexpr int kKindMinimumBase = 79;

// The parameters of a run.
struct CalcParams {
  PayKey key;
  Money M;          // minimum contribution base
  Money X;          // maximum contribution base
  Money O;          // monthly personal tax exemption
  Money F, T;       // monthly food and transport allowance
  int H = 0;        // working hours of the month
  bool konecna = true;
  RateSums rates;
  // The month and year as the user typed them, for the union fee's
  // document; empty: the numbers.
  QString mesecText, godinaText;
};

// The month's values from dMesec and the rates of the first business
// unit's municipality; refused (kMsgNotPrepared) when the month has no row
// or its minimum base is 0.
ResultOf<CalcParams> calcParamsFor(const QSqlDatabase& db, const PayKey& key);

struct CalcPayRow {
  qint64 vraboten = 0;
  double bodoviRZ = 0, bodoviMT = 0;
  Money vrednostBod;
  int kakoHrana = 0, kakoPrevoz = 0;
  int delEdinica = 0, rbrSpisok = 0;
};
struct CalcWorkLine {
  qint64 id = 0;  // the row identity, for the priced amount written back
  qint64 vraboten = 0;
  int rabota = 0;
  int casovi = 0;
  Money iznos;
};
struct CalcKind {
  bool inHours = false;
  double koeficient = 0;
};
struct CalcEmployee {
  bool grossSystem = false;  // kadSindikat
  bool unionMember = false;  // kadMleko > 0
};
struct CalcDeduction {
  qint64 vraboten = 0;
  Money iznos;
};

struct CalcInput {
  CalcParams params;
  std::vector<CalcPayRow> payRows;                // in the order of plaVraboten
  std::vector<CalcWorkLine> workLines;            // the month's, any order
  std::map<int, CalcKind> kinds;                  // by nacKluc
  std::map<qint64, CalcEmployee> employees;       // by kadKluc; missing: net system, no member
  std::vector<CalcDeduction> deductions;          // the month's
  std::map<qint64, std::vector<int>> contributionCodes;  // the codes of each employee's rows
};

// The calculated columns of one pay row.
struct CalcPayResult {
  qint64 vraboten = 0;
  int casNeto = 0;
  Money netoPlata;
  int casBoled = 0;
  Money boleduvanje;
  Money zadrski;
  Money osloboduvanje;
  Money persDanok15, persDanok18, persDanok24;
  Money pridBruto1, pridDoplata, pridNadBruto;
  Money hrana, prevoz;
  int mleko = 0;  // Fund sick hours
  bool operator==(const CalcPayResult&) const = default;
};
struct CalcNewWorkLine {
  qint64 vraboten = 0;
  int rabota = 0;
  int casovi = 0;
  Money iznos;
  int delEdinica = 0, rbrSpisok = 0;
  bool operator==(const CalcNewWorkLine&) const = default;
};
struct CalcUnionFee {
  qint64 vraboten = 0;
  QString dokument;
  Money iznos;
  bool operator==(const CalcUnionFee&) const = default;
};

struct CalcOutput {
  std::vector<CalcPayResult> rows;
  std::map<qint64, Money> pricedLines;  // work-line identity -> amount
  std::vector<CalcNewWorkLine> newLines;
  std::vector<CalcUnionFee> unionFees;
  // (employee, code) -> amount of each contribution row.
  std::map<std::pair<qint64, int>, Money> contributions;
};

// The arithmetic of a run; refused for H = 0, R or P of 100 % or more, a
// work line of an unknown kind and a result beyond the range of amounts.
ResultOf<CalcOutput> calculate(const CalcInput& in);

// What a run calculated: the pay's rows, and those of them with a net pay
// or a sick pay.
struct CalcRun {
  int rows = 0;
  int paid = 0;
};
// Reads the pay and the month's rows, calculates and writes everything in
// one transaction.  Refused without dozPlata 2, for a pay not prepared
// (kMsgNotPrepared), already calculated (kMsgAlreadyCalculated), locked or
// posted, and by calculate().  A run where no row comes to a pay writes
// nothing (paid 0): the pay stays to be calculated once its hours and
// amounts are in.
ResultOf<CalcRun> calculatePay(const QSqlDatabase& db, const RightsRow& rights, const CalcParams& params);
// What the calculation tells at its end, through its closing text:
// kMsgCalculated over a pay calculated, or that no employee came to a net
// pay and nothing was written.
QString calculationText(const CalcRun& run);

}  // namespace dx::payroll
