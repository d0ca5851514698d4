// UTF-8 <-> Shift_JIS for the program's own texts and for terminals.
//
// The sources are UTF-8, the program's texts are Shift_JIS: messages are written in the code
// as UTF-8 and turned into Shift_JIS where they are shown, and kestrel-dump turns Shift_JIS
// back into UTF-8 for a terminal. (The document decoders have their own, byte-exact rules.)
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrel {

// Well-formed UTF-8 to Shift_JIS; characters without a form become "?".
std::string SjisFromUtf8(std::string_view utf8);

// Shift_JIS to UTF-8; invalid bytes become the platform's replacement character.
std::string Utf8FromSjis(std::string_view sjis);

// The longest UTF-8 form of one character, in bytes.
inline constexpr std::size_t kMaxUtf8Bytes = 4;

// Writes the UTF-8 form of the code point `code` (at most U+10FFFF) at `out`, which has room
// for kMaxUtf8Bytes; returns the bytes written, one to four.
std::size_t EncodeUtf8(char32_t code, char* out);

}  // namespace kestrel
