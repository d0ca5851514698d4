// The non-local exit of the parse.
//
// Every allocation failure inside the tree builder, the tokenizer and AddChild, and the form
// code's refusal of a page with too many forms, shows its message box and then leaves the
// whole parse at once by throwing ParseAbort. Only Parse catches it.
#pragma once

#include <string_view>

namespace kestrel {

struct ParseAbort {};

// Shows `message` (Shift_JIS) in a message box with the caption "Kestrel" and throws
// ParseAbort.
[[noreturn]] void AbortParse(std::string_view message);

}  // namespace kestrel
