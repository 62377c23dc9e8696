#include "posting/core/receipt_posting.h"


namespace dx::posting {

QString postingTitle(qint64 broj, const QString& vidNalog) {
  return QString("Nalog broj:%1 / %2").arg(broj).arg(vidNalog);
}

bool postingEnabled(bool hasLines, bool posted, bool lineEntry) { return hasLines && !posted && !lineEntry; }

Result postReceipt(const QSqlDatabase& db, const RightsRow& rights, const materials::DocKey& receipt,
                   const QString& vidNalog, const QString& profil) {
  if (receipt.vid != 1 && receipt.vid != 2) return Result::refused(kMsgNoAutoPosting);
  if (rights.level(materials::kRightsField) < 2) return Result::refused(materials::kMsgNoRightAdd);
  const qint64 broj = materials::journalNumber(receipt.broj, profil);
  const ResultOf<bool> posted = materials::isPosted(db, receipt.broj, vidNalog, receipt.vid, profil);
  if (!posted) return posted;
  if (posted.value) return Result::refused(kMsgAlreadyPosted).shownAs(MsgIcon::Critical, postingTitle(broj, vidNalog));
  return Result::refused(kMsgPostingNotReady);
}

}  // namespace dx::posting
