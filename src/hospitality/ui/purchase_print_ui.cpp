#include "hospitality/ui/purchase_print_ui.h"

#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/ui/report/report_output.h"

namespace dx::hospitality {

bool printPurchaseNote(const PurchaseHead& head, const report::Params& fields, PrintOrigin origin, QWidget* parent) {
  return report::showReport(purchaseNoteLaunch(head, fields, origin), parent);
}

bool printPurchasePlt(const PurchaseHead& head, const report::Params& fields, PrintOrigin origin, QWidget* parent) {
  const ResultOf<report::Launch> l = purchasePltLaunch(bazaFirma(), head, fields, origin);
  if (!reportResult(l)) return false;
  return report::showReport(l.value, parent);
}

}  // namespace dx::hospitality
