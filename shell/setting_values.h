// How the settings turn text into numbers and keep texts inside their capacities.
//
// Values come from the INI file and from the settings dialog, so any text may arrive: none of
// these functions fails, and none reads past the text it is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrel {

// Reads a decimal integer the way the INI keys are read: leading white space (space, tab,
// line feed, vertical tab, form feed, carriage return) is skipped, an optional "+" or "-" is
// taken, then decimal digits up to the first other byte. No digits give 0. A value beyond the
// signed 32-bit range is clamped to its nearest end.
std::int32_t ParseDecimal(std::string_view text);

// Reads a signed integer with automatic base, as the settings dialog's number fields are read:
// white space and an optional sign as above, then hexadecimal digits after "0x" or "0X",
// octal digits after a leading "0", decimal digits otherwise, each up to the first byte that
// is not a digit of that base. Text that is not a number gives 0; a value beyond the signed
// 32-bit range is clamped to its nearest end.
std::int32_t ParseAutoBase(std::string_view text);

// Returns `text` cut to fit a NUL-terminated buffer of `capacity` bytes: everything from the
// first NUL on is dropped, then at most capacity - 1 bytes are kept, one fewer when the cut
// would leave the lead byte of a Shift_JIS double-byte character without its trail byte.
// A capacity of 0 gives the empty string.
std::string CutToCapacity(std::string_view text, std::size_t capacity);

}  // namespace kestrel
