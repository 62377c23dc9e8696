#include "cashdesk/core/cash_rights.h"

#include "common/core/session.h"

namespace dx::cashdesk {

int cashLevel() { return firma().DozvoliKorisnik.level(kBlagajnaField); }

}  // namespace dx::cashdesk
