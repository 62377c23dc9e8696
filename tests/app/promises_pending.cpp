// The windows that show stored rows and write them but do not keep both
// promises yet (promises.h), each with what it lacks.  A window leaves this
// list in the change that gives it its case or its mark.
#include "promises.h"

namespace promises_pending {

const bool listed = dxtest::promises::notYetKeepingBoth({});

// The runs that do not close through the closing text yet, each with what
// it says now.  A run leaves this list in the change that names its entry
// in its mark.
const bool runsListed = dxtest::promises::runsNotYetClosing({});

// The windows driven by a case whose save still writes beside the notice's
// write, each with how.  A window leaves this list in the change that puts
// its save through the frame.
const bool besideListed = dxtest::promises::savesBesideTheFrame({});

}  // namespace promises_pending
