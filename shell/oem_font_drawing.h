// Drawing on a window between its paint messages, in the fixed OEM font every painter uses:
// the status band's stage tag, the line-position display, the header echo, a found match, the
// copied rows.
#pragma once

#include <windows.h>

namespace kestrel {

// Takes the device context of `window`, selects the stock OEM_FIXED_FONT into it and calls
// `draw` with it; then puts the previous font back and releases the context. Draws nothing
// when the window gives no device context.
template <typename Draw>
void DrawInOemFont(HWND window, Draw&& draw) {
  HDC device = GetDC(window);
  if (device == nullptr) return;
  HGDIOBJ previous_font = SelectObject(device, GetStockObject(OEM_FIXED_FONT));
  draw(device);
  SelectObject(device, previous_font);
  ReleaseDC(window, device);
}

}  // namespace kestrel
