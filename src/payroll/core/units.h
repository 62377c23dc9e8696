#pragma once
// The payroll business units (dDelEdinica): the entry window "Delovni
// Edinici" on the code-list frame, its list "Pregled na Delovni Edinici",
// which is the picker of a unit for the employee, payroll and fixed-asset
// windows, and the question which rows name a unit (a unit they name is
// not deleted).
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "common/core/answer_table.h"
#include "common/core/codelist/definition.h"
#include "common/core/result.h"

namespace dx::payroll {

// The municipality a new unit proposes, and the pay takes when the company
// has no unit 1 (unitOneMunicipality, pay.h).
inline constexpr int kDefaultMunicipality = 182;

codelist::EntryDef unitEntry();
codelist::ListDef unitList();
// The callers the list answers: the asset register (PovikuvacOsnSr 2), the
// employee window (PovikuvacOpsto 4) and the payroll windows' unit ranges
// (15 to 24, 27, 28, 30, 31, 123, 124), each only when it asked.
AnswerTable unitAnswers();

// What names the unit: the rows of unitReferences() (references.h) that
// name it, each with its count; nullopt when nothing does.
ResultOf<std::optional<QString>> unitInUse(const QSqlDatabase& db, qint64 unit);

}  // namespace dx::payroll
