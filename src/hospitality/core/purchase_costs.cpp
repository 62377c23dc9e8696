#include "hospitality/core/purchase_costs.h"

#include "common/core/db/transaction.h"
#include "hospitality/core/purchase_document.h"
#include "materials/core/doc_rights.h"
#include "materials/core/receipt.h"

namespace dx::hospitality {

namespace {

materials::DocKey keyOf(const PurchaseHead& h) { return {h.magacin, h.vidDok, h.brojDok}; }

}  // namespace

Result checkPurchaseWrite(const QSqlDatabase& db, const RightsRow& rights, int level, const PurchaseHead& head,
                          const std::vector<QDate>& dates) {
  if (Result r = materials::checkDocRight(rights, kPurchaseRights, level); !r) return r;
  const ResultOf<bool> posted = isPurchasePosted(db, head);
  if (!posted) return posted;
  if (posted.value) return Result::refused(postedMessage());
  ResultOf<std::vector<QDate>> stored = materials::documentDates(db, keyOf(head));
  if (!stored) return stored;
  std::vector<QDate> all = std::move(stored.value);
  for (const QDate& d : dates)
    if (d.isValid()) all.push_back(d);
  return materials::checkLocks(db, all);
}

Result savePurchaseCost(const QSqlDatabase& db, const RightsRow& rights, const PurchaseHead& head,
                        const materials::CostRow& row) {
  const std::vector<materials::CostCheck> checks = materials::checkCost(row);
  if (!checks.empty()) return Result::refused(checks.front().text).shownAs(MsgIcon::Question, checks.front().title);
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
    const materials::DocKey key = keyOf(head);
    const ResultOf<bool> has = materials::hasCostRow(db, key, row.vidTrosok);
    if (!has) return has;
    if (Result c = checkPurchaseWrite(db, rights, has.value ? 3 : 2, head, {row.datum, row.dospeva}); !c) return c;
    return has.value ? materials::updateCostRow(db, key, row) : materials::insertCostRow(db, key, row);
  });
}

Result deletePurchaseCost(const QSqlDatabase& db, const RightsRow& rights, const PurchaseHead& head, int vidTrosok) {
  return inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        if (Result c = checkPurchaseWrite(db, rights, 4, head); !c) return c.underTitle(kTitleGreskaBrisenje);
        return materials::deleteCostRows(db, keyOf(head), vidTrosok);
      },
      kTitleGreskaBrisenje);
}

}  // namespace dx::hospitality
