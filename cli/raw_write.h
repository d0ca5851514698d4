// Writing bytes to a standard stream exactly as they are.
#pragma once

#include <cstdio>
#include <string_view>

namespace kestrel {

// Writes `bytes` to `stream` and flushes it, with no line-end translation: a CR LF stays two
// bytes also where the C runtime opens the standard streams in text mode (Windows), which
// would otherwise write CR CR LF. The stream's mode is the same afterwards
// (raw_write_win32.cpp, raw_write_posix.cpp). False when the write failed.
bool WriteRaw(std::FILE* stream, std::string_view bytes);

}  // namespace kestrel
