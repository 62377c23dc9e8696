#pragma once
// What the reconciling reads of the stock documents and of the journal
// share: the value measures and the journal sides, the sums of a group of
// stock lines (each read names its own expressions and selects only the
// sums its measure takes), the amount of a journal on a side, the account
// condition and the head of the two comparisons' prints.
//
//   const StockSumDef kSums[] = {{"Vk660", [](const Dialect& d) { return d.sumTimes("matFaktCena", "matKolicina"); },
//                                 &MatFinSums::vk660}, ...};
//   const SumLists l = sumLists(d, kSums, "Vk660 Trosoci");   // the select lists: "<expr> AS Vk660", "s.Vk660"
//   MatFinSums s = readSums(q, 4, kSums, "Vk660 Trosoci");    // from column 4 on, the others 0
#include <QDate>
#include <QString>
#include <QVariantList>
#include <span>

#include "common/core/money.h"
#include "common/core/report/naslov.h"
#include "common/core/result.h"

class QSqlQuery;

namespace dx {
class Dialect;
}

namespace dx::reconcile {

// The value measures, in the order of their print codes (Broj4: 1 to 6).
enum class MatValue { V660 = 1, V160, V220, V751, V260, V120 };
// The journal side, in the order of its print code (Broj3: 1 to 3).
enum class Side { Dolzi = 1, Pobaruva, Saldo };

// The sums of a group of stock lines.
struct MatFinSums {
  Money vk120, vk751, vk260, vk660, trosoci, carina, vk160;
};

// One sum of a read: its alias, its expression on the engine's dialect and
// the field it fills.
struct StockSumDef {
  const char* alias;
  QString (*expr)(const Dialect& d);
  Money MatFinSums::*field;
};

// The sums the reads take alike, each the line's amount times its quantity:
// the sale value with VAT (Vk120), the cost (Vk660), the dependent costs
// (Trosoci), the duty (Carina) and the VAT paid (Vk160).
QString saleWithVatSum(const Dialect& d);
QString costSum(const Dialect& d);
QString dependentCostsSum(const Dialect& d);
QString dutySum(const Dialect& d);
QString paidVatSum(const Dialect& d);
inline constexpr StockSumDef kSumVk120{"Vk120", &saleWithVatSum, &MatFinSums::vk120};
inline constexpr StockSumDef kSumVk660{"Vk660", &costSum, &MatFinSums::vk660};
inline constexpr StockSumDef kSumTrosoci{"Trosoci", &dependentCostsSum, &MatFinSums::trosoci};
inline constexpr StockSumDef kSumCarina{"Carina", &dutySum, &MatFinSums::carina};
inline constexpr StockSumDef kSumVk160{"Vk160", &paidVatSum, &MatFinSums::vk160};

// Whether `takes` (aliases separated by blanks; nullptr: every one) names
// the sum.
bool takesSum(const char* takes, const StockSumDef& s);

struct SumLists {
  QString inner;  // "<expr> AS <alias>, ..." of the grouping read
  QString outer;  // the money results "s.<alias>, ..." of the outer read
};
SumLists sumLists(const Dialect& d, std::span<const StockSumDef> defs, const char* takes);
// The sums of the row `q` stands on, from column `col` on, as sumLists
// selected them; the others 0.
MatFinSums readSums(const QSqlQuery& q, int col, std::span<const StockSumDef> defs, const char* takes);

inline constexpr const char* kMsgRazlika = "Razlikata mora da bide broj pogolem ili ednakov na 0 !!!";
inline constexpr const char* kTitleRazlika = "Pogresna razlika";

// The period boxes and the least difference shown, as the reads of the
// stock documents take them: a bad date is refused
// with the box to return to; a blank difference leaves *razlika as it is.
Result readPeriodAndDifference(const QString& datPoc, const QString& datZav, const QString& razlikaBox, QDate* od,
                               QDate* doo, Money* razlika);

// A journal's amount on the side: its debit, its credit or their balance.
Money onSide(Side side, Money dolzi, Money pobaruva);

// The condition on the account column `column`: with `prefix` every
// account beginning with `konto` (a key range, so that an account-led index
// drives the read), else the account itself as codes compare.  Its values
// are added to `params`.
QString accountCondition(const Dialect& d, const QString& column, const QString& konto, bool prefix,
                         QVariantList* params);

// The journal lines of `where` (its values in `params`) summed per
// `keys`: the keys, then debit and credit; `order` after ORDER BY (none
// when empty).
QString journalSumsSql(const Dialect& d, const QString& keys, const QString& where, const QString& order);

// The head of the print of a comparison of the stock documents with the
// journal: the period, the least difference shown (blank: "0"), the totals
// as shown, the store, the account, the side and the value; `imeDok` and
// `vidDok` the document kind where the window has one.
struct ComparisonPrint {
  QString datPoc, datZav, razlika;
  QString vlez, saldo, izlez;
  QString imeMagacin, konto, magacin;
  Side side = Side::Dolzi;
  MatValue value = MatValue::V120;
  bool withKind = false;
  QString imeDok, vidDok;
};
report::Params comparisonNaslov(const ComparisonPrint& p);

}  // namespace dx::reconcile
