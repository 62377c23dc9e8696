#include "hospitality/core/purchase.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include "access/core/locks.h"
#include "common/core/db/db.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"
#include "finance/core/journal_writer.h"
#include "hospitality/core/purchase_costs.h"
#include "materials/core/costs.h"

namespace dx::hospitality {

qint64 outletJournalNumber(int store, const QString& brojDok) {
  static const QRegularExpression lead(R"(^\s*(\d{1,15}))");
  const auto m = lead.match(brojDok);
  if (!m.hasMatch()) return 0;
  const qint64 value = m.captured(1).toLongLong();
  const bool ownsDigit = store == kSmallInventoryStore || (store >= 20 && store <= 29 && store != 24);
  const qint64 prefix = store / 10;
  if (ownsDigit || prefix <= 0) return value;
  QString digits = QString::number(value);
  if (digits.size() < 5) digits = digits.rightJustified(5, '0');
  bool ok = false;
  const qint64 n = (QString::number(prefix) + digits).toLongLong(&ok);
  return ok ? n : 0;
}

ResultOf<bool> isPurchasePosted(const QSqlDatabase& db, const PurchaseHead& head) {
  return finance::isPosted(db, head.vidNalog, outletJournalNumber(head.magacin, head.brojDok));
}

QString postedMessage() { return QString::fromLatin1(kMsgPostedLine1) + "\n" + QString::fromLatin1(kMsgPostedLine2); }

ResultOf<materials::StockPrice> outletAverage(const QSqlDatabase& db, int store, const QString& article,
                                              const QDate& date) {
  return materials::nabavnaCena(db, store, article, date, materials::AverageRule::outletPurchase());
}

Result spreadPurchaseCosts(const QSqlDatabase& db, const RightsRow& rights, const PurchaseHead& head) {
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
    if (Result c = checkPurchaseWrite(db, rights, finance::kLevelChange, head); !c) return c;
    const materials::DocKey key{head.magacin, head.vidDok, head.brojDok};
    const ResultOf<materials::CostTotals> costs = materials::costTotals(db, key);
    if (!costs) return costs;
    return materials::spreadCostsUnchecked(db, key, costs.value.iznos);
  });
}

}  // namespace dx::hospitality
