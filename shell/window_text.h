// Reading a window's text whole.
#pragma once

#include <windows.h>

#include <string>

namespace kestrel {

// The text of `window` (Shift_JIS), whatever its length; empty for none. Throws
// std::bad_alloc when there is no memory for it.
std::string WindowText(HWND window);

}  // namespace kestrel
