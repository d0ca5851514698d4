// The running program's process id, which keeps the temporary files of two dumps apart.
#pragma once

#include <cstdint>

namespace kestrel {

// The id the system gave this process (process_id_win32.cpp, process_id_posix.cpp).
std::uint32_t CurrentProcessId();

}  // namespace kestrel
