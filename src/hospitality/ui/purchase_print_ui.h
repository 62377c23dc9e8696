#pragma once
// Printing one outlet purchase from a window: the goods-received note and
// the PLT form (hospitality/core/purchase_prints.h), shown through the
// report launcher (the preview, or the printer where the launch says so).
// The purchase window and the review call the same two functions.
//
//   printPurchaseNote(head, purchaseWindowFields(imeMag, imePartner, vkTrosoci, path),
//                     PrintOrigin::PurchaseWindow, this);
//   printPurchasePlt(head, reviewFields(state), PrintOrigin::Review, this);
#include "common/core/report/naslov.h"
#include "hospitality/core/purchase.h"
#include "hospitality/core/purchase_prints.h"

class QWidget;

namespace dx::hospitality {

// False when nothing was shown; the user has been told why.
bool printPurchaseNote(const PurchaseHead& head, const report::Params& fields, PrintOrigin origin, QWidget* parent);
bool printPurchasePlt(const PurchaseHead& head, const report::Params& fields, PrintOrigin origin, QWidget* parent);

}  // namespace dx::hospitality
