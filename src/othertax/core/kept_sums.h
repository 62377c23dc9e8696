#pragma once
// The sums of the payments the database keeps in step with pdIsplata by
// itself, with every insert, change and delete of a payment, whoever writes
// it:
//   pdIsplataZbir  a row per description, kind (0 for none) and day: the
//                  review's totals of a period;
//   pdIsplataGod   a row per year, kind (0 for none) and taxpayer: the sums
//                  of the annual return.
// Each row holds the count of its payments and the sums of their amounts;
// pzPlata24 the third amount of the payments whose description is exactly
// "PLATA" (the salaries the review's gross adds it for).
//
// The sums stay far inside 64 bits: a row whose sum would reach
// kKeptSumsLimit keeps its count but not its sums (its "izvan" column 1,
// sums 0) until its last payment goes, and a reader that meets one sums the
// payments themselves.
#include <QString>

namespace dx {
class Dialect;
}

namespace dx::othertax {

inline constexpr const char* kKeptSumsLimit = "4000000000000000000";

enum class KeptSums { Days, Years };

// The table of the sums.
QString keptSumsTable(KeptSums which);
// The statements a trigger runs for the payments `rows` removed or added
// (Dialect::changedRowsTriggerSql): added ones go into their rows, removed
// ones are taken away (a row goes with its last payment).
QString keptSumsTriggerSql(const Dialect& d, KeptSums which, const QString& rows, bool removed);
// The rows of every payment (after a DELETE of them all), and then the
// marking of those whose sums reached the limit.
QString keptSumsFillSql(const Dialect& d, KeptSums which);
QString keptSumsBeyondSql(const Dialect& d, KeptSums which);

}  // namespace dx::othertax
