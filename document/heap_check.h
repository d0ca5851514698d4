// Named heap checkpoints of the parse ("FREE前", "FREE", "html_start", "html_end").
//
// The diagnostics install the check that runs at each checkpoint; until they do, a checkpoint
// does nothing.
#pragma once

#include <string_view>

namespace kestrel {

// Runs the heap consistency check with a checkpoint label (Shift_JIS).
using HeapCheckFunction = void (*)(std::string_view label);

// Installs the check and returns the one it replaces; nullptr installs none.
HeapCheckFunction InstallHeapCheck(HeapCheckFunction check);

// Runs the installed check, if any, with `label`.
void HeapCheck(std::string_view label);

}  // namespace kestrel
