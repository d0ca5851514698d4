// The GDI canvas: the painters' drawing on a device context of the view window. Windows only.
#pragma once

#include <windows.h>

#include "render/canvas.h"

namespace kestrel {

// What the canvas draws on. The device context comes from the paint (BeginPaint) with the
// OEM fixed font selected and the background mode OPAQUE; the windows may be null when only
// drawing is wanted (a memory device context in tests): the window operations then do
// nothing useful, as the platform calls fail on a null window.
//
// Colours reach the device context when text is next drawn, not when they are set: a walk
// through a long page changes colours at every link far above the window, and each change
// is a call into the system that nothing drawn would show.
struct GdiCanvas {
  HDC dc = nullptr;
  HWND main_window = nullptr;  // takes the caption
  HWND view_window = nullptr;  // scroll bar, scrolling and focus; parent of the form controls
  // Set since the last text drawn, not yet on the device context.
  bool text_colour_waiting = false;
  COLORREF text_colour = 0;
  bool background_waiting = false;
  COLORREF background = 0;
};

// The canvas that draws through `gdi`; it keeps a reference to it.
Canvas GdiCanvasOf(GdiCanvas& gdi);

}  // namespace kestrel
