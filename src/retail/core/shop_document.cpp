#include "retail/core/shop_document.h"

#include "warehouse/core/issue_lines.h"

namespace dx::retail {

qint64 shopJournalNumber(const QString& brojDok) { return warehouse::numberValue(brojDok); }

ResultOf<bool> shopDocumentPosted(const QSqlDatabase& db, const QString& vidNalog, const QString& brojDok) {
  return warehouse::issuePosted(db, vidNalog, brojDok);
}

}  // namespace dx::retail
