#include "retail/core/shop_posting.h"

namespace dx::retail {

bool kontirajPriemProd(const QSqlDatabase&, const RightsRow&, const ShopHead&, report::Launch&) { return false; }

}  // namespace dx::retail
