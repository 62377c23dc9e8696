#pragma once
// The document comparisons: two selections of stock documents (material
// documents of dMater or the storekeeper's of dMagac; one store and kind
// each over one period) compared number by number.  The left selection
// drives: each of its documents is looked up among the right ones of the
// same number; listed are the left documents the right selection lacks and
// those whose values differ by more than the threshold.  Row differences
// are left less right, the total balance right less left.
//
// One design for three windows: CompareWindowDef holds what differs
// between them (tables, boxes, defaults, headings, messages, caller codes).
//
//   ResultOf<CompareResult> r = compareDocuments(bazaFirma(), left, right, od, doo, Basis::Nabavna, threshold);
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"

namespace dx::reconcile {

enum class DocTable { Mater, Magac };
// The price bases, in the order of their options.
enum class Basis { ProdSo, ProdBez, Nabavna, Kolicina };
const char* basisOption(Basis b);   // "optProdSo" ...
const char* basisCaption(Basis b);  // "prod + ddv" ...

struct DocSelection {
  DocTable table = DocTable::Mater;
  qint64 magacin = 0;
  int vidDok = 0;
};

// One document's sums.
struct DocSums {
  QString broj;
  Money prodSo, prodBez, nabavna, kolicina;  // the quantity as an amount of four decimals
  Money on(Basis b) const;
};
// The documents of a selection in a period, in the text order of their
// numbers, with the sum of the basis (the others stay 0).
ResultOf<std::vector<DocSums>> readDocSums(const QSqlDatabase& db, const DocSelection& s, const QDate& od,
                                           const QDate& doo, Basis b);

struct CompareRow {
  QString leftBroj, rightBroj;  // rightBroj empty when none was found
  Money left, right;
  bool found = false;
  Money razlika() const { return left - right; }
  // The right kind and number are shown when a right document was found
  // with a value other than 0.
  bool showsRight() const { return found && !right.isZero(); }
};
struct CompareResult {
  std::vector<CompareRow> rows;
  Money left, right;  // every left document; the right ones found for them
  Money saldo() const { return right - left; }
  bool anyAmount() const { return !left.isZero() || !right.isZero(); }
};
CompareResult compare(const std::vector<DocSums>& left, const std::vector<DocSums>& right, Basis b,
                      const Money& threshold);
ResultOf<CompareResult> compareDocuments(const QSqlDatabase& db, const DocSelection& left, const DocSelection& right,
                                         const QDate& od, const QDate& doo, Basis b, const Money& threshold);

// ---- the three windows -----------------------------------------------------------

// The boxes of one input column (digit 1 or 2: txtMagacin1, txtVidDok1 ...).
struct CompareColumnDef {
  DocTable table;
  const char* heading;      // over the input column
  const char* gridHeading;  // over its block of the grid
  const char *magacin, *imeMagacin, *vidDok, *imeDok;  // defaults at opening
  const char* refill;       // an empty store box when the period is entered
  const char* msgMagacin;   // a store that is no business object
  const char* msgVidDok;    // a kind that is no document kind
};
struct CompareWindowDef {
  const char* name;
  const char* caption;
  int leftDigit;                 // the boxes of the left selection: 1 or 2
  std::array<CompareColumnDef, 2> boxes;  // [0] the boxes of digit 1, [1] of digit 2
  Basis basis;                   // chosen at opening
  std::array<std::uint8_t, 2> callers;  // the pickers' caller codes of digit 1 and 2
  bool centreDifference;         // the difference column centred
  const CompareColumnDef& left() const { return boxes[static_cast<size_t>(leftDigit - 1)]; }
  const CompareColumnDef& right() const { return boxes[static_cast<size_t>(2 - leftDigit)]; }
};
const std::vector<CompareWindowDef>& compareWindows();
const CompareWindowDef* compareWindow(const QString& name);

inline constexpr const char* kTitleCompareMagacin = "Pogresen magacin";
inline constexpr const char* kTitleCompareVidDok = "Pogresen vid dokument";
inline constexpr const char* kMsgPragBroj = "Razlikata mora da bide broj !!!";

}  // namespace dx::reconcile
