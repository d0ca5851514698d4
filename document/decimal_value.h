// Numbers written in attribute values ("size", "rows", "start").
#pragma once

#include <cstdint>

namespace kestrel {

// A decimal integer as the C library reads one: white space, a sign, digits up to the first
// other character; no digits give 0, and so does null. Values beyond 32 bits stop at the
// ends of the range.
std::int32_t DecimalValue(const char* text);

}  // namespace kestrel
