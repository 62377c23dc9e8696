#pragma once
// Copies rows of a table from one open database into another, whatever the
// engine of either: the rows of a server table into a new SQLite file (the
// client export), the rows of a workstation file into a temporary table of a
// server session (a report that reads both).
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

#include "common/core/db/dialect.h"

namespace dx {

// Creates `table` on `db` with `columns` (and the row identity the engine
// needs), as a temporary table of the session when `temporary`.
bool createTableLike(const QSqlDatabase& db, const QString& table, const std::vector<Dialect::ColumnInfo>& columns,
                     bool temporary, QString* error);

// Copies every row of `fromTable` on `from` into `intoTable` on `into`, the
// named columns only, in the source's stored order, so that the copy keeps
// that order too.  The rows are written a batch per statement; the caller
// holds the transaction on `into` that makes the copy whole.
bool copyRows(const QSqlDatabase& from, const QString& fromTable, const QSqlDatabase& into, const QString& intoTable,
              const QStringList& columns, QString* error);

}  // namespace dx
