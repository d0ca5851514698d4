/*
 * Reads the system's id for this process as an unsigned 32-bit number.
 */
#include <windows.h>

#include "cli/process_id.h"

namespace kestrel {

std::uint32_t CurrentProcessId() { return static_cast<std::uint32_t>(GetCurrentProcessId()); }

}  // namespace kestrel
