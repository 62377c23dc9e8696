#include "posting/core/receipt_posting.h"

namespace dx::posting {

bool postingEnabled(bool hasLines, bool posted, bool lineEntry) { return hasLines && !posted && !lineEntry; }

}  // namespace dx::posting
