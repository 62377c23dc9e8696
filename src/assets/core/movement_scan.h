#pragma once
// Every value movement of dAmort read once, in the table's own order, for
// the readers that sum all movements of every asset (the depreciation's
// calculation and list, the overview): one pass over the table costs less
// than an engine's grouping of millions of rows by asset.
#include <QSqlDatabase>
#include <QString>
#include <functional>

#include "common/core/db/stored_value.h"
#include "common/core/money.h"
#include "common/core/result.h"

namespace dx::assets {

struct ScannedMovement {
  qint64 sifra = 0;
  qint64 day = 0;  // the Julian day of amoMesec; 0 when it holds none
  int vid = 0;
  Money iznos;
  const StoredValue* extra = nullptr;  // the extra column asked for, if any
};

// Calls `each` for every row; `extraColumn` (a column of dAmort named by the
// caller, never typed text) comes with each row when given.
Result scanMovements(const QSqlDatabase& db, const std::function<void(const ScannedMovement&)>& each,
                     const QString& extraColumn = {});

}  // namespace dx::assets
