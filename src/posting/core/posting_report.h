#pragma once
// The receipt window's " avtomat. kontira": runs the posting and tells the
// user its outcome.
#include "posting/core/receipt_posting.h"

namespace dx::posting {

// Posts the receipt and shows the outcome; true when it was posted.
bool kontirajPriem(const QSqlDatabase& db, const RightsRow& rights, const materials::DocKey& receipt,
                   const QString& vidNalog, const QString& profil);

}  // namespace dx::posting
