#pragma once
// Writing many rows at once: one insert statement of many rows instead of
// one statement (and on a server one round trip, and the table's triggers
// of each statement) per row.  Only inside a transaction of the caller.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "common/core/result.h"

namespace dx {

// Inserts `rows` (each one value per column) into `table`, many rows per
// statement, in their order (the bulk writer's statements of many rows,
// common/core/db/bulk_insert.cpp, on both engines).
Result insertRows(const QSqlDatabase& db, const QString& table, const QStringList& columns,
                  const std::vector<QVariantList>& rows, const QString& title = kTitleGreskaZapisuvanje);

}  // namespace dx
