#pragma once
// The receipt window's " avtomat. kontira": whether the window offers it,
// and the refusal of the kinds that have no posting of their own.  The
// postings themselves are in window_postings.h.
#include <QString>

namespace dx::posting {

inline constexpr const char* kMsgNoAutoPosting = "Za toj vid dokument ne e instalirano avtomatsko kontiranje!";

// Whether the receipt window offers the posting: the document has a line,
// is not posted and no line is being entered.
bool postingEnabled(bool hasLines, bool posted, bool lineEntry);

}  // namespace dx::posting
