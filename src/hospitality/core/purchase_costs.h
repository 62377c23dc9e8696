#pragma once
// The dependent-cost rows of an outlet purchase (dTrosoci of the
// purchase's store, kind and number, one row per cost kind) as its cost
// window writes them, and the checks every write of a stored purchase
// makes.  Each write is one transaction.
//
//   Result r = savePurchaseCost(db, rights, head, row);   // a kind the purchase has: that row changes
//   Result d = deletePurchaseCost(db, rights, head, 3);   // the rows of cost kind 3
#include <QDate>
#include <QSqlDatabase>
#include <vector>

#include "common/core/result.h"
#include "common/core/session.h"
#include "hospitality/core/purchase.h"
#include "materials/core/costs.h"

namespace dx::hospitality {

// The checks of a write of a stored purchase, in the caller's transaction:
// the level of dozPriemProd (2 add, 3 change, 4 delete), the posted guard
// (isPurchasePosted), the period lock of every date of its lines and of
// `dates` (what the write itself dates).
Result checkPurchaseWrite(const QSqlDatabase& db, const RightsRow& rights, int level, const PurchaseHead& head,
                          const std::vector<QDate>& dates = {});

// Saves a cost row of the purchase: added at level 2, or, when the
// purchase has a row of that cost kind, that row rewritten at level 3 (a
// cost is named by its kind: never a second row, never a doubled cost).
// The checks of materials::checkCost come first; then checkPurchaseWrite
// with the cost's dates.
Result savePurchaseCost(const QSqlDatabase& db, const RightsRow& rights, const PurchaseHead& head,
                        const materials::CostRow& row);
// Deletes the purchase's rows of the cost kind, at level 4.
Result deletePurchaseCost(const QSqlDatabase& db, const RightsRow& rights, const PurchaseHead& head, int vidTrosok);

}  // namespace dx::hospitality
