// Favorites: Internet-shortcut files ("[InternetShortcut]", then "URL=" and the address) and
// the file names they are proposed under.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/local_path.h"

namespace kestrel {

// From this platform version word on (major * 256 + minor) file names may be long and hold
// spaces, commas, full stops and the other characters the FAT short names refused.
inline constexpr std::uint16_t kVersionLongFileNames = 0x400;

// Shortcut files are read a line at a time through a buffer of 8001 bytes: what follows
// "url=" is at most this long.
inline constexpr std::size_t kMaxShortcutAddressBytes = 8000 - 4;

// The file name proposed for a favorite of the page whose window caption is `caption`
// (Shift_JIS), ending in ".URL". Dropped from the caption: control bytes (below 0x20); the
// double quote, asterisk, slash, colon, semicolon, less-than, greater-than and question mark;
// the backslash and the vertical bar unless they are the second byte of a double-byte
// character; and below kVersionLongFileNames also the space, plus, comma, full stop and
// equals sign, and the square brackets unless they are a second byte. A lead byte whose
// second byte is missing or invalid is dropped too, so the name never ends in half a
// character. The name is cut (at a character) to fit kMaxFileNameBytes with ".URL". A caption
// that leaves nothing gives "Kestrel.URL", and one that begins with the name of a device of the
// platform ("CON", "LPT1" and the like, in any case, before the first full stop) gets "_"
// before it, so that the name is always one a file can have.
std::string FavoriteFileName(std::string_view caption, std::uint16_t platform_version);

// The content of a shortcut file for `address`: "[InternetShortcut]\n", "URL=", the address
// and "\n". The caller writes it in text mode, so that the platform's line ends go to disk.
std::string ShortcutFileText(std::string_view address);

// Reads the address of a shortcut file fed in pieces of any size: the text after the first
// line that begins with "url=" in any letter case, up to its line end (CR, LF or CR LF), cut
// at a character to kMaxShortcutAddressBytes. Only the starts of real lines count: the text
// of an over-long line never starts another one.
struct ShortcutReader {
  enum class State { LineStart, Matching, SkippingLine, Collecting, Found };
  State state = State::LineStart;
  std::size_t matched = 0;  // bytes of "url=" matched at the start of this line
  std::string address;
};

// Takes the next bytes of the file; true once the address is complete, after which further
// bytes are ignored and the rest of the file need not be read.
bool FeedShortcut(ShortcutReader& reader, std::string_view bytes);

// The address once the whole file (or everything up to FeedShortcut's true) was fed; none when
// the file has no "url=" line or nothing follows it, so that such a file loads nothing. A
// "url=" line at the very end of the file without a line end counts.
std::optional<std::string> ShortcutAddress(const ShortcutReader& reader);

// FeedShortcut over `content` whole, then ShortcutAddress.
std::optional<std::string> ShortcutAddressIn(std::string_view content);

}  // namespace kestrel
