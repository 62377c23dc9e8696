#pragma once
// What an entry window shows beside a box that holds the code of another
// list (a bank, a municipality, a kind of payment): the name that list
// gives the code, and whether the list has rows at all (a code not in an
// empty list opens no list).  The table and columns are the program's own
// names; the code is bound.
//
//   const std::optional<QVariant> name = codeName(bazaFirma(), "dBanka", "banKluc", "banIme", e.box("kreBanka"));
//   if (!name && listHasRows(bazaFirma(), "dBanka")) e.askList(Caller::Opsto, 3, "frmBanka1");
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <optional>

#include "common/core/result.h"

namespace dx::codelist {

// The `name` column (as stored, NULL included) of the row of `table` whose
// `key` is the whole number typed; none for a text that is no whole number
// or a code without a row, and none for a read that failed, which `error`
// (when given) holds: a failed read is no code without a row.
std::optional<QVariant> codeName(const QSqlDatabase& db, const char* table, const char* key, const char* name,
                                 const QString& typed, Result* error = nullptr);
// Whether `table` has a row; false also for a read that failed, which
// `error` (when given) holds.
bool listHasRows(const QSqlDatabase& db, const char* table, Result* error = nullptr);

// What a look-up's query came to: its read error (kTitleGreskaCitanje), or ok.
Result readOutcome(const QSqlQuery& q);

}  // namespace dx::codelist
