#pragma once
// The periodic VAT return DDV-04: its fifteen boxes summed from the journal
// lines of a range of journal dates.  Each company profile has its own table
// of accounts (the data below); the lines of the table's accounts are summed
// per account and business unit in one query, each account a key range of
// the journal's covering index (nalKonto, nalDatum, nalPatnik, nalDolzi,
// nalPobaruva), so only the few sums meet the table.
//
//   ResultOf<Ddv04> r = vat::computeDdv04(bazaFirma(), firma().ProfilFirma, od, doo);
//   if (r) r.value.box(15) ...   // whole denars, a half to the even one
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <array>
#include <vector>

#include "common/core/money.h"
#include "common/core/report/naslov.h"
#include "common/core/result.h"

namespace dx {
class Dialect;
}

namespace dx::vat {

// ---- the account tables ----------------------------------------------------------

// Which business units a rule takes.
enum class Units { Any, Unit1, Group3, Group4, Group5 };
// What a rule adds to its box.
enum class Adds { CreditLessDebit, Credit, Debit, DebitLessCredit };
// The auxiliary sums of the standard table: input VAT at 18 % and 5 %,
// import VAT at 18 % and 5 %.
enum class Aux { None, Input18, Input5, Import18, Import5 };

struct DdvRule {
  const char* konto;
  bool whole;  // the whole account equals `konto`; else its first five characters
  Units units;
  int box;  // 1..15
  Adds adds;
  Aux aux = Aux::None;
};

const std::vector<DdvRule>& standardRules();
const std::vector<DdvRule>& qelvanRules();
// The table of the profile in force (profile names compare without regard to case).
bool isQelvan(const QString& profil);
const std::vector<DdvRule>& rulesFor(const QString& profil);

// Whether a business unit (NULL: none) belongs to the rule's units.
bool unitMatches(Units u, const QVariant& patnik);

// ---- the query ---------------------------------------------------------------------

struct DdvQuery {
  QString sql;  // nalKonto, nalPatnik, debit sum, credit sum
  QVariantList params;
};
// One query: per account of the table a key range (or the one account) of
// nalKonto and the period, summed per account and unit.
DdvQuery ddvQuery(const Dialect& d, const std::vector<DdvRule>& rules, const QDate& od, const QDate& doo);

// ---- the boxes -------------------------------------------------------------------------

struct Ddv04 {
  std::array<Money, 15> boxes{};  // box 1 in [0], rounded to whole denars
  Money box(int n) const { return boxes[static_cast<size_t>(n - 1)]; }
  // The print may start: box 8 or box 13 is not 0.
  bool printable() const { return !box(8).isZero() || !box(13).isZero(); }
};

// The sums per account and unit as the query returns them.
struct AccountSum {
  QString konto;
  QVariant patnik;  // NULL: no unit
  Money dolzi, pobaruva;
};

// The table applied to the sums, the derived boxes worked out and every box
// rounded to whole denars, a half to the even one.
Ddv04 applyRules(const std::vector<DdvRule>& rules, bool qelvan, const std::vector<AccountSum>& sums);

ResultOf<Ddv04> computeDdv04(const QSqlDatabase& db, const QString& profil, const QDate& od, const QDate& doo);

// ---- the print ----------------------------------------------------------------------------

inline constexpr const char* kTemplateDdv04 = "J:\\Dizivevaz\\crDDV04.rpt";
// The parameter row of the print: the period, Broj1 = 1 and the fifteen boxes.
report::Params ddvNaslov(const Ddv04& d, const QDate& od, const QDate& doo);

}  // namespace dx::vat
