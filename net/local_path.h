// Local paths: finding separators in Shift_JIS text and splitting a path into folder and name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrel {

// The separators of a local path: slash, backslash and the colon after a drive letter.
inline constexpr std::string_view kPathSeparators = "/\\:";

// The longest file name (the part after the folder) a name proposed by a file dialog may have,
// terminator excluded: the dialogs' file-title buffer holds 256 bytes.
inline constexpr std::size_t kMaxFileNameBytes = 255;

// The position of the last byte of `text` that equals one of the bytes of `set` and is a
// single-byte character (ByteKind 0), or std::string_view::npos when the text or the set is
// empty or nothing matches. The second byte of a double-byte character never matches, so the
// trail byte 0x5C of a kanji is not taken for a backslash.
std::size_t FindLastOf(std::string_view text, std::string_view set);

// Splits a local path after its last separator (kPathSeparators): `directory` receives
// everything up to and including the separator, `name` the rest. Without a separator the
// directory is empty and the name is the whole path.
void SplitDirFile(std::string_view path, std::string& directory, std::string& name);

}  // namespace kestrel
