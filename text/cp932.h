// Code page 932 (Microsoft's Shift_JIS) <-> UTF-16.
//
// On Windows this is the system's own conversion; elsewhere it is iconv's CP932 with the few
// best-fit mappings Windows adds, so both platforms give the same bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrel {

// Converts UTF-16 units to Shift_JIS into `output`, writing at most `capacity` bytes and never
// half of a double-byte character. A unit with no Shift_JIS form (a lone surrogate, each half
// of a surrogate pair, most non-Japanese letters) becomes "?". Returns the bytes written; no
// NUL is added.
std::size_t Utf16ToCp932(std::u16string_view units, char* output, std::size_t capacity);

// The same, returning the whole conversion.
std::string Utf16ToCp932(std::u16string_view units);

// Converts Shift_JIS bytes to UTF-16 units. Bytes that are not valid code page 932 become
// the platform's replacement unit; callers compare only valid text across platforms.
std::u16string Cp932ToUtf16(std::string_view bytes);

}  // namespace kestrel
