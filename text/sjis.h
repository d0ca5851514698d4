// Shift_JIS (code page 932) byte helpers.
//
// All text inside Kestrel is Shift_JIS. Lead bytes are 0x81-0x9F and 0xE0-0xFC, valid trail
// bytes 0x40-0x7E and 0x80-0xFC. Character classes are ASCII only.
#pragma once

#include <cstddef>
#include <string_view>

namespace kestrel {

// True when the byte is in one of the two lead-byte ranges. Inline: the grid canvas and the
// terminal output ask it of every byte they handle.
constexpr bool InLeadRange(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// True when the byte is a valid trail byte of a double-byte character.
bool IsTrailByte(unsigned char byte);

// True when the byte at `position` of `text` starts a double-byte character: it is in a lead
// range and the run of lead-range bytes directly before it has even length (such a run
// alternates lead, trail, lead ...). `position` must lie inside `text`.
bool IsLeadByte(std::string_view text, std::size_t position);

// What the byte at `position` is: 0 a single-byte character, 1 a lead byte, 2 a valid trail
// byte, -1 a byte after a lead byte that is not a valid trail byte.
int ByteKind(std::string_view text, std::size_t position);

// The bytes of the row that starts `rest` when text is wrapped at `width` cells: `width` bytes,
// one fewer when the last of them would be the first byte of a double-byte character, and at
// least one whole character, so that a window narrower than that still moves on. The plain
// views paint rows by this rule and link following and find count rows by it: one rule, or
// clicks and matches would land beside the text.
std::size_t WrappedRowLength(std::string_view rest, int width);

// The first position where `pattern` occurs in `text`, or std::string_view::npos. Single-byte
// characters compare without regard to ASCII case, bytes of double-byte characters exactly,
// and a text byte matches a pattern byte only when both have the same ByteKind. A failed
// partial match restarts one byte after where it began. Patterns longer than
// kMaxFindPattern bytes never match.
inline constexpr std::size_t kMaxFindPattern = 256;
std::size_t FindNoCase(std::string_view text, std::string_view pattern);

}  // namespace kestrel
