// The sections of the ZumRak layout's take-over, in the order they run.
#include "transfer/core/stock_import.h"
#include "transfer/core/zumrak_codelists.h"
#include "transfer/core/zumrak_moves.h"
#include "transfer/core/zumrak_outgoing.h"
#include "transfer/core/zumrak_receipts.h"

namespace dx::transfer {

const std::vector<ImportStep>& zumRakSteps() {
  static const std::vector<ImportStep> kSteps = {
      {KindBox::DelPar, importZumRakPartners, true},
      {KindBox::DelObj, importZumRakObjects, true},
      {KindBox::Artikal, importZumRakArticles, true},
      {KindBox::Fakturi, importZumRakWholesale},
      {KindBox::Izvoz, importZumRakExport},
      {KindBox::Smetki, importZumRakRetail},
      {KindBox::Povratnici, importZumRakReturns},
      {KindBox::MaterVlezDoma, importZumRakReceipts},
      {KindBox::Trebuvanja, importZumRakRequisitions},
      {KindBox::Prenosnici, importZumRakTransfers},
  };
  return kSteps;
}

}  // namespace dx::transfer
