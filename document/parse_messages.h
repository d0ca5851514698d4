// Messages of one parse. A hostile page can repeat a fault thousands of times (over-long tag
// names, controls that cannot be made); a message box for each would hold the user in front of
// an endless row of them. The first of a kind in a parse is a message box, the rest go to the
// status band with their count.
#pragma once

#include <string_view>

namespace kestrel {

// Starts the count afresh; the parse calls it before it reads a page.
void ResetParseMessages();

// The first time in this parse: a message box with `text` (caption "Kestrel"). After that:
// the status band shows `text` and " (N)", N being how often it came so far.
void ShowParseMessage(std::string_view text);

}  // namespace kestrel
