// The windows that show stored rows and write them but do not keep both
// promises yet (promises.h), each with what it lacks.  A window leaves this
// list in the change that gives it its case or its mark.
#include "promises.h"

namespace promises_pending {

const bool listed = dxtest::promises::notYetKeepingBoth({
    {"frmCarina", "no case of either promise"},
    {"frmKniga", "no case of another station's change; its failed save is tested in its area"},
    {"frmKnigaQelvan", "no case of either promise"},
    {"frmPristap", "no case of either promise"},
    {"frmRabNalozi", "no case of either promise"},
    {"frmUgoZavisniTrosoci", "no case of either promise"},
    {"frmZavisniTrosoci", "no case of either promise"},
});

}  // namespace promises_pending
