#pragma once
// The sums of the payments the database keeps in step with pdIsplata by
// itself, with every insert, change and delete of a payment, whoever writes
// it (common/core/db/kept_sums.h):
//   pdIsplataZbir  a row per description, kind (0 for none) and day: the
//                  review's totals of a period;
//   pdIsplataGod   a row per year, kind (0 for none) and taxpayer: the sums
//                  of the annual return.
// Each row holds the count of its payments and the sums of their amounts;
// pzPlata24 the third amount of the payments whose description is exactly
// "PLATA" (the salaries the review's gross adds it for).
//
// A row whose sum would reach kKeptSumsLimit keeps its count but not its
// sums (its "izvan" column 1, sums 0) until its last payment goes, and a
// reader that meets one sums the payments themselves.
#include "common/core/db/kept_sums.h"

namespace dx::othertax {

enum class KeptSums { Days, Years };

// The description of the sums (their table, key and amounts).
const KeptSumsDef& keptSums(KeptSums which);

}  // namespace dx::othertax
