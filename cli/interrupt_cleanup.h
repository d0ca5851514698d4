// A file that must not outlive the dump, even when the user stops it (Ctrl+C, SIGTERM): the
// answer of an endless server can grow to hundreds of megabytes before anyone gives up.
#pragma once

#include <string>

namespace kestrel {

// Removes `path` if the process is interrupted or terminated while it is registered, then
// ends the process as the signal would have. One path at a time; a new one replaces it.
// (interrupt_cleanup_posix.cpp, interrupt_cleanup_win32.cpp)
void RemoveOnInterrupt(const std::string& path);

// The registered file is gone or kept on purpose: interruptions no longer touch it.
void ForgetOnInterrupt();

}  // namespace kestrel
