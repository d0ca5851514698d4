// Base64 for the Authorization line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

// Standard Base64 of `bytes` (RFC 4648 alphabet, "=" padding, no line breaks), or nothing when
// memory is short.
std::optional<std::string> Base64Encode(std::string_view bytes);

}  // namespace kestrel
