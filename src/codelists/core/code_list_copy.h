#pragma once
// The copy of the common code lists from a template company database (a
// company-shaped database "_<name>.db" in the year folder) into a company
// database, list by list in a fixed order.  Each list is an add-or-update
// copy: every template row is looked up in the company's table by its key;
// a key the company lacks is added, and the listed columns of the found or
// added row take the template's values, NULL included; the columns not
// listed keep the company's values (a new row their defaults).  Rows only
// the company has stay as they are: nothing is deleted.  A table that
// either database lacks, or a listed column the company's table lacks, is
// passed over.
//
//   ResultOf<int> n = copyCodeLists(templateDb, company);  // one transaction on company
//   if (!reportResult(n)) ...;
#include <QSqlDatabase>
#include <span>
#include <vector>

#include "common/core/result.h"

namespace dx::codelists {

// One list of the copy: its table, key and the columns written after the key.
struct CopyList {
  const char* table;
  const char* key;
  std::vector<const char*> columns;
  // The partners: the company's own record (partner 1) is never written.
  bool leavesOwnCompany = false;
};

// The lists, in the order they are copied: the chart of accounts, places,
// business units, journal kinds, banks, VAT tariffs, balance kinds,
// document kinds, cost kinds, depreciation groups, kinds of change,
// business objects, municipalities, the payroll's business units (after
// the municipalities they name), currencies, kinds of earnings, creditors,
// cash desks, cash document kinds, payment descriptions and kinds of
// payment; then the article groups, the persons engaged on projects and the
// partners the postings name (the company's own record left as it is).
std::span<const CopyList> commonCodeLists();

// Copies every list from `from` into `company` in one transaction (on
// `company`); the number of template rows written.  A failure writes
// nothing.
ResultOf<int> copyCodeLists(const QSqlDatabase& from, const QSqlDatabase& company);

}  // namespace dx::codelists
