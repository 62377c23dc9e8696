#include "posting/core/posting_report.h"

#include "common/core/messages.h"

namespace dx::posting {

bool kontirajPriem(const QSqlDatabase& db, const RightsRow& rights, const materials::DocKey& receipt,
                   const QString& vidNalog, const QString& profil) {
  const Result r = postReceipt(db, rights, receipt, vidNalog, profil);
  if (!reportResult(r)) return false;
  msgBox(kMsgPosted, MsgIcon::Information, postingTitle(materials::journalNumber(receipt.broj, profil), vidNalog));
  return true;
}

}  // namespace dx::posting
