#pragma once
// The card summaries: the journal lines of an account (or of every
// account beginning with the code typed) in a period, summed per account and
// partner ("Specifikacija na analiticki kartici"), per account and business
// unit ("Specifikacija na kartici po Delovni Edinici"), and the receivables
// and payables summed per partner over the customer and supplier accounts
// ("Pobaruvanja i Obvrski").  Each is one grouped query whose lines a grid
// reads a page at a time; the totals are the sums of the same selection.
// The report parameters and selection formulas of their prints.
//
//   SpecList list;
//   if (reportResult(list.open(db, specKarticiSql(Dialect::of(db), filter))))
//     for (const SpecLine& l : list.lines()) ...;   // fetchMore() reads on
//   list.totals();                                  // debit and credit sums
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

namespace dx::cards {

// One line of a summary.
struct SpecLine {
  QString konto;       // empty in the receivables and payables
  qint64 sifra = 0;    // the partner or the business unit
  QString ime;         // its name
  QString deviza;      // the currency view only
  Money dolzi, pobaruva;
  Money saldo() const { return dolzi - pobaruva; }
};

// A grouped query of journal lines: the selection (joins and conditions with
// their values), the columns of a line and the grouping and order.
struct SpecSql {
  QString from;           // "dNalog INNER JOIN ... WHERE ..."
  QVariantList params;    // the values of `from`
  QString keys;           // the columns of a line before its sums
  QString groupBy;
  QString orderBy;
  QString dolzi, pobaruva;  // the summed columns
  bool hasKonto = true;
  bool hasDeviza = false;
  QString lineSql(const Dialect& d) const;    // every line, in order
  QString totalsSql(const Dialect& d) const;  // the debit and credit sums
};

// "Specifikacija na analiticki kartici": per account and partner.
struct SpecKarticiFilter {
  QString konto;    // the account, or the leading characters of accounts
  QDate od, doo;    // the period of nalDatum, both days included
  QString deviza;   // one currency; empty: every currency
  bool devizi = false;   // currency amounts (and every currency but MKD when none is given)
  bool poSifra = false;  // ordered by partner code (else by name)
};
SpecSql specKarticiSql(const Dialect& d, const SpecKarticiFilter& f);

// "Specifikacija na kartici po Delovni Edinici": per account and unit.
struct SpecPatnikFilter {
  QString konto;
  QDate od, doo;
  qint64 patnik1 = 1, patnik2 = 9999;  // both included
};
SpecSql specPatnikSql(const Dialect& d, const SpecPatnikFilter& f);

// "Pobaruvanja i Obvrski": per partner over the accounts 120, 121, 220 and 221.
struct PobObvrskiFilter {
  QDate od, doo;
  bool poSifra = false;
};
SpecSql pobObvrskiSql(const Dialect& d, const PobObvrskiFilter& f);
// The accounts whose lines the receivables and payables add up.
inline constexpr const char* kPobObvPrefixes[] = {"120", "121", "220", "221"};

// The lines of a summary, read a page at a time in their order.
class SpecList {
 public:
  static constexpr int kPage = 200;

  // Runs the query's first page and its totals.
  Result open(const QSqlDatabase& db, const SpecSql& sql);
  // Empties the list (no query: the grid shows no line).
  void clear();
  // Reads the next page; false when there is none (or a read failed: `error`).
  bool fetchMore(Result* error = nullptr);
  bool atEnd() const { return atEnd_; }
  const std::vector<SpecLine>& lines() const { return lines_; }
  Money totalDolzi() const { return dolzi_; }
  Money totalPobaruva() const { return pobaruva_; }

 private:
  QSqlDatabase db_;
  SpecSql sql_;
  std::vector<SpecLine> lines_;
  Money dolzi_, pobaruva_;
  bool atEnd_ = true;
};

// ---- prints ---------------------------------------------------------------

inline constexpr const char* kTemplateSpecKartici = "J:\\Dizivevaz\\crSpecKartici.rpt";
inline constexpr const char* kTemplateDevSpec = "J:\\Dizivevaz\\crDevSpec.rpt";
inline constexpr const char* kTemplateSpecKartPatnik = "J:\\Dizivevaz\\crSpecKartPatnik.rpt";
inline constexpr const char* kTemplatePobObvrski = "J:\\Dizivevaz\\crPobObvrski.rpt";

// The boxes of the summary by partner as they stand at the click.
struct SpecKarticiPrint {
  QString konto, imeKonto;
  QString datPoc, datZav;  // as typed, "dd-mm-yyyy"
  QString deviza;          // the currency box
};
report::Params specKarticiNaslov(const SpecKarticiPrint& p);
// The denar print selects by account and period, and by the currency the
// grid applies when one is given; the currency print by the currency given,
// or every currency but the denar.
QString specKarticiFormula(const SpecKarticiPrint& p);
QString devSpecFormula(const SpecKarticiPrint& p);

struct SpecPatnikPrint {
  QString konto, imeKonto;
  QString datPoc, datZav;
  qint64 patnik1 = 1, patnik2 = 9999;
};
report::Params specPatnikNaslov(const SpecPatnikPrint& p);
QString specPatnikFormula();

report::Params pobObvrskiNaslov(const QString& datPoc, const QString& datZav);
QString pobObvrskiFormula();

// ---- the business-unit summary's saved selection ------------------

// What the business-unit summary handed over or printed last: put back
// into its boxes while `active`, for the rest of the program run.
struct SpecPatnikSelection {
  bool active = false;
  QString konto;
  QDate od, doo;
  QString patnik1, patnik2;
};
SpecPatnikSelection& specPatnikSelection();

// An emptied unit box at a computation: the first unit 1, the last 9999.
inline constexpr qint64 kFirstUnit = 1;
inline constexpr qint64 kLastUnit = 9999;

// The name of a currency; nullopt when there is none of that code.
std::optional<QString> currencyName(const QSqlDatabase& db, const QString& deviza);

// ---- rights ----------------------------------------------------------------

inline constexpr const char* kMsgNoAnalitika = "Nemate dozvola za pristap do Analitikata";
// The logged-in user may see the analytic cards (dozAnalitika of 1 or more).
bool mayViewAnalytics();

}  // namespace dx::cards
