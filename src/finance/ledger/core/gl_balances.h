#pragma once
// The balances of the accounts: the journal lines of a period and a range of
// business units summed per account, for the general ledger and the trial
// balance ("Glavna Kniga / Zaklucen List"), their prints and the rounding of
// balances.  One query serves all of them:
//
//   BalanceFilter f;
//   f.level = Level::Grupa;
//   f.klasa = "12";
//   f.od = QDate(2013, 1, 1);
//   f.doo = QDate(2013, 12, 31);
//   ResultOf<Balances> b = readBalances(bazaFirma(), f);
//   if (reportResult(b)) for (const BalanceRow& r : b.value.rows) ...;   // b.value.dolzi, .pobaruva
//
// The level is an account prefix made a key range of nalKonto (key_range.h),
// so that the journal's index (nalKonto, nalDatum, nalPatnik, nalDolzi,
// nalPobaruva) is read in the order of the accounts and never the table: the
// lines are summed per account first, then the few sums meet the chart of
// accounts.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/report/naslov.h"
#include "common/core/result.h"

namespace dx {
class Dialect;
}

namespace dx::ledger {

// ---- the level ---------------------------------------------------------------

enum class Level { Site, Klasa, Grupa, Sintetika, Analitika };

// "Site Klasi", "Edna Klasa", "Grupa", "Sintetika", "Analitika".
QString levelName(Level level);

// The class text for the level: refused, with the level's message and title,
// when its length does not fit (one character for a class, two for a group,
// three for a synthetic account, at least four for an analytic one).
Result checkKlasa(Level level, const QString& klasa);

inline constexpr const char* kMsgPogresenIzbor = "Molam odberete Klasa, Grupa, Sintetika ili Analitika";
inline constexpr const char* kTitlePogresenIzbor = "Pogresen izbor";

// ---- business units ------------------------------------------------------------

inline constexpr qint64 kFirstUnit = 0;
inline constexpr qint64 kLastUnit = 9999;
inline constexpr const char* kMsgUnitNotNumber = "Delovnata edinica mora da bide cel broj: ";

// The whole number a unit box holds (blanks around it aside); nullopt when
// it holds something else.
std::optional<qint64> unitNumber(const QString& text);

// ---- the query -------------------------------------------------------------------

struct BalanceFilter {
  Level level = Level::Site;
  QString klasa;            // the class, group, synthetic or analytic account
  QDate od, doo;            // both days included
  bool poDokument = false;  // the period applies to the document date (else the journal date)
  // The range of business units, both included; nullopt: every unit.
  std::optional<std::pair<qint64, qint64>> units = std::pair<qint64, qint64>{kFirstUnit, kLastUnit};
  // Only accounts of the chart of accounts, with their names; false: every
  // account the lines name (the rounding of balances).
  bool inChart = true;
};

struct BalanceQuery {
  QString sql;  // nalKonto, kplNaziv (or NULL), debit sum, credit sum; ordered by nalKonto
  QVariantList params;
};
BalanceQuery balanceQuery(const Dialect& d, const BalanceFilter& f);

struct BalanceRow {
  QString konto, naziv;
  Money dolzi, pobaruva;
  Money saldo() const { return dolzi - pobaruva; }
  QString klasa() const { return konto.left(1); }
  QString grupa() const { return konto.left(2); }
  QString sintetika() const { return konto.left(3); }
};

struct Balances {
  std::vector<BalanceRow> rows;  // in the order of the accounts
  Money dolzi, pobaruva;         // their sums
};

ResultOf<Balances> readBalances(const QSqlDatabase& db, const BalanceFilter& f);

// ---- prints ------------------------------------------------------------------------

enum class GlPrint { GlEdna, GlSite, ZakEdna, ZakSite };

inline constexpr const char* kTemplateGlKniga = "j:\\Dizivevaz\\crGlKniga.rpt";
inline constexpr const char* kTemplateZaklList = "j:\\Dizivevaz\\crZaklListSoPS.rpt";
const char* printTemplate(GlPrint p);
bool oneClass(GlPrint p);

// The boxes of the window as they stand at the print.
struct GlPrintBoxes {
  QString klasa;     // txtKlasa
  QString datPoc, datZav;
  QString imeKlasa;  // the level of the last show
  qint64 proekt1 = kFirstUnit, proekt2 = kLastUnit;
};
report::Params glNaslov(GlPrint p, const GlPrintBoxes& b);
QString glFormula(GlPrint p, bool poDokument);

}  // namespace dx::ledger
