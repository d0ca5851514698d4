// The main window: its class, its creation and its window procedure.
#pragma once

#include <windows.h>

#include "shell/shell_state.h"

namespace kestrel {

// Registers class "Kestrel": no class styles, icon "KSTICON" (kept in shell.MainIcon), arrow
// cursor, button-face background, menu "KSTMenu". False when registration fails.
bool RegisterMainWindowClass(ShellState& shell);

// Creates the main window at (0, 0), as wide as the screen and 400 pixels high, and stores it
// in shell.MainWindow. Its creation message measures the font into shell.Metrics and turns
// the line-pitch setting into pixels. Null when creation fails.
HWND CreateMainWindow(ShellState& shell);

// The view's text cell as the device context of `window` (the screen when null) gives it: the
// width of the fixed font every painter draws with and the height of the system font.
struct ViewCell {
  int width = 0;
  int height = 0;
};
ViewCell MeasureViewCell(HWND window);

// Sizes the address field and places the load button for a client area `client_width` wide,
// each child only if it exists.
void PlaceTopBand(const ShellState& shell, int client_width);

}  // namespace kestrel
