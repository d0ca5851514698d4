// The main window of Kestrel: its class, creation and window procedure.
#pragma once

#include <windows.h>

namespace kestrel {

inline constexpr char kMainWindowClass[] = "Kestrel";
inline constexpr char kMainWindowCaption[] = "Kestrel";

// Registers the main window class; false when registration fails.
bool RegisterMainWindowClass(HINSTANCE instance);

// Creates the main window; null when creation fails.
HWND CreateMainWindow(HINSTANCE instance, int show_command);

}  // namespace kestrel
