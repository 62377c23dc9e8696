#include "othertax/ui/othertax_windows.h"

#include "common/ui/codelist/register_windows.h"
#include "common/ui/windows.h"
#include "othertax/core/codes.h"
#include "othertax/core/taxpayers.h"
#include "othertax/ui/frmpdisplata.h"
#include "othertax/ui/frmvcitajplata.h"
#include "othertax/ui/frmpdisplatapregled.h"

namespace dx::othertax {

void registerOtherTaxWindows() {
  // The taxpayer register and its list, the picker of a taxpayer.
  codelist::registerCodeListPair(&taxpayerEntry, &taxpayerList);
  // The descriptions of payments and the revenue office's kinds of income,
  // with their lists, the pickers of a description and of a kind.
  codelist::registerCodeListPair(&descriptionEntry, &descriptionList);
  codelist::registerCodeListPair(&kindEntry, &kindList);
  // The entry of a payment with its personal tax.
  registerWindow(kPaymentWindow, [] { return new FrmPDisplata; });
  // The take-over of the year's paid salaries.
  registerWindow(kTakeOverWindow, [] { return new FrmVcitajPlata; });
  // The review of the payments, with their posting, returns, orders and bank file.
  registerWindow(kReviewWindow, [] { return new FrmPDisplataPregled; });
}

}  // namespace dx::othertax
