// The GDI canvas: the painters' drawing on a device context of the view window. Windows only.
#pragma once

#include <windows.h>

#include "render/canvas.h"

namespace kestrel {

// What the canvas draws on. The device context comes from the paint (BeginPaint) with the
// OEM fixed font selected and the background mode OPAQUE; the windows may be null when only
// drawing is wanted (a memory device context in tests): the window operations then do
// nothing useful, as the platform calls fail on a null window.
struct GdiCanvas {
  HDC dc = nullptr;
  HWND main_window = nullptr;  // takes the caption
  HWND view_window = nullptr;  // scroll bar, scrolling and focus; parent of the form controls
};

// The canvas that draws through `gdi`; it keeps a reference to it.
Canvas GdiCanvasOf(GdiCanvas& gdi);

}  // namespace kestrel
