// The document view window: its class and its creation.
#pragma once

#include <windows.h>

#include "shell/main_window_layout.h"
#include "shell/shell_state.h"

namespace kestrel {

// Registers class "kst_childWClass": no class styles, the standard application icon, arrow
// cursor, window-colour background, no menu. False when registration fails.
bool RegisterViewWindowClass(const ShellState& shell);

// Creates the view as a child of the main window (border, both scroll bars, tab stop, control
// id -1) in `rectangle` and stores it in shell.ViewWindow. Null when creation fails.
HWND CreateViewWindow(ShellState& shell, const ChildRectangle& rectangle);

}  // namespace kestrel
