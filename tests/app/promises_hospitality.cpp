// The outlet's windows under the two promises (promises.h): its transfer
// between stores, driven as the warehouse's transfer note is.
#include "promises.h"
#include "promises_moves.h"

namespace promises_hospitality {

const bool added = dxtest::promises::addCases({
    dxtest::promises::moveLineCase("frmUgoPrenosnica", 46, 21, 6, "PREN"),
});

}  // namespace promises_hospitality
