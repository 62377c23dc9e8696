#include "finance/ledger/core/ledger_rights.h"

#include "common/core/session.h"

namespace dx::ledger {

int rightsLevel(const QString& field) { return firma().DozvoliKorisnik.level(field); }

}  // namespace dx::ledger
