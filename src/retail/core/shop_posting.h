#pragma once
// Posting a shop document from its own window: a receipt (21), an import
// (2) and a return (61), each by its own rules, into the journal of the
// document (shop_document.h).
#include <QSqlDatabase>

#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "retail/core/shop_document.h"

namespace dx::retail {

// The window's "kontiraj": reads the stored document, refuses one whose
// journal exists, asks what the posting needs, posts in one transaction,
// tells the outcome and offers the journal's print through the window's
// report control.  True when a journal was written.
bool kontirajPriemProd(const QSqlDatabase& db, const RightsRow& rights, const ShopHead& head, report::Launch& control);

}  // namespace dx::retail
