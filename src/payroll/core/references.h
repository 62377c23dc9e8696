#pragma once
// Which rows name a key: the tables and columns that refer to an employee
// or a business unit, each with the Macedonian name a refusal gives it.  A
// key some row names is not deleted, and the refusal says what names it.
// The fixed-asset tables that come later join these lists.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

#include "common/core/result.h"

namespace dx::payroll {

struct RowReference {
  const char* table;
  const char* column;
  const char* name;  // what the rows are, as the refusal names them
};

// The rows that name an employee (dKadrova.kadKluc).
const std::vector<RowReference>& employeeReferences();
// The rows that name a business unit (dDelEdinica.ediKluc).
const std::vector<RowReference>& unitReferences();

// For each reference with rows naming `key`: "<name> (<n> red/reda)", in
// the list's order; empty when none does.
ResultOf<QStringList> namedBy(const QSqlDatabase& db, const std::vector<RowReference>& refs, qint64 key);

}  // namespace dx::payroll
