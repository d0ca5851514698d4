// The document view window: its class, its creation and its window procedure.
#pragma once

#include <windows.h>

#include "shell/main_window_layout.h"
#include "shell/shell_state.h"

namespace kestrel {

// Registers class "kst_childWClass". Its procedure paints the document (the plain lines in
// the source and SGML views or without a tree, the rendered page when wrapping, the tree
// listing otherwise; nothing but the background while no document is loaded), keeps the
// scroll ranges with the view's size, scrolls on the scroll bars and keys (HandleViewKey),
// spends the pauses after a paint of the laid-out page laying the rest of it out (LayOutAhead),
// and asks the dialog manager for arrows, Tab and characters unless a wrapped page has form
// controls to move between. No class styles, the standard application icon, arrow
// cursor, window-colour background, no menu. False when registration fails.
bool RegisterViewWindowClass(const ShellState& shell);

// Creates the view as a child of the main window (border, both scroll bars, tab stop, control
// id -1) in `rectangle` and stores it in shell.ViewWindow. Null when creation fails.
HWND CreateViewWindow(ShellState& shell, const ChildRectangle& rectangle);

}  // namespace kestrel
