#include "vat/core/vat_rights.h"

#include "common/core/session.h"

namespace dx::vat {

int rightsLevel(const QString& field) { return firma().DozvoliKorisnik.level(field); }

}  // namespace dx::vat
