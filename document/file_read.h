// Opening a document file the way the reader needs it: for reading, in binary, with other
// programs' writing denied while it is open, and its size taken from its directory entry.
//
// One header, two twins: file_read_win32.cpp (the C runtime's share-mode open and the
// directory look-up of Win32) and file_read_posix.cpp (which has no share modes to ask for).
#pragma once

#include <cstdint>
#include <string>

#include "document/open_file.h"

namespace kestrel {

// Opens `path` (NUL-terminated, in the platform's multi-byte code) for binary reading with
// others' writing denied while it stays open. Returns null when it cannot be opened.
OpenFile OpenDenyingWriters(const std::string& path);

// Looks `path` up in its directory and stores the file's size in bytes in `size`. Returns
// false, leaving `size` alone, when the look-up fails.
bool LookUpFileSize(const std::string& path, std::uint64_t& size);

}  // namespace kestrel
