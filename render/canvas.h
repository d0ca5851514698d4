// The Canvas seam: everything the painters draw with, and the few window operations they need.
//
// The GDI canvas (gdi_canvas.h) wraps a device context and the view window; the grid canvas
// (grid_canvas.h) keeps character cells for kestrel-dump and tests; the recorder canvas
// (recorder_canvas.h) writes one line per call. Coordinates are view client pixels. Text is
// Shift_JIS and drawn with the fixed-pitch font in the current text and background colours,
// filling each character cell with the background (background mode opaque) unless a slot
// says otherwise. Every byte takes one cell (a double-byte character two); control characters
// that are not expanded as tabs are drawn as blank cells.
#pragma once

#include <cstdint>
#include <string_view>

#include "document/form_controls.h"
#include "render/colour.h"

namespace kestrel {

// What a line is for. The GDI canvas draws them all alike; the grid canvas needs to know which
// cell row a line belongs to and what it means there.
enum class LineKind : std::uint8_t { Underline, Strike, Rule };

struct PixelRectangle {
  int left;
  int top;
  int right;
  int bottom;
};

struct Canvas {
  void* context;

  // TabbedTextOutA: draws `text` with its top-left at (x, y); a tab moves on to the next tab
  // stop to the right, the stops lying every `tab_spacing` pixels from `tab_origin`.
  void (*tabbed_text)(void* context, int x, int y, std::string_view text, int tab_spacing,
                      int tab_origin);
  // ExtTextOutA with ETO_OPAQUE: fills `clear` with the background colour, then draws `text`
  // at (x, y) without tab expansion.
  void (*opaque_text)(void* context, int x, int y, std::string_view text,
                      const PixelRectangle& clear);
  // TextOutA: draws `text` at (x, y) without tab expansion.
  void (*plain_text)(void* context, int x, int y, std::string_view text);
  // TextOutA with the background mode transparent for this call only: the second pass of
  // bold text, which the caller places one pixel right of the first.
  void (*overstrike_text)(void* context, int x, int y, std::string_view text);
  // MoveToEx + LineTo with the selected pen: a horizontal line from x1 up to, not including,
  // x2 at height y.
  void (*draw_line)(void* context, LineKind kind, int x1, int x2, int y);
  // SetTextColor.
  void (*set_text_colour)(void* context, Colour colour);
  // SetBkColor.
  void (*set_background_colour)(void* context, Colour colour);
  // Selects the stock white pen and returns what restore_pen needs to put the previous one
  // back.
  void* (*select_white_pen)(void* context);
  // Puts back the pen that select_white_pen replaced.
  void (*restore_pen)(void* context, void* previous);
  // SetWindowTextA on the main window: the page title (Shift_JIS).
  void (*set_caption)(void* context, std::string_view text);
  // GetWindowRect of a form control: its current width and height in pixels.
  ControlSize (*control_size)(void* context, void* control);
  // SetWindowPos of a form control to (x, y) of the view, keeping its size and z-order and not
  // activating it.
  void (*move_control)(void* context, void* control, int x, int y);
  // SetScrollRange of the view's vertical bar to 0..maximum, without redrawing the bar.
  void (*set_vertical_range)(void* context, int maximum);
  // SetScrollPos of the view's vertical bar, redrawing it.
  void (*set_vertical_position)(void* context, int position);
  // ScrollWindow over the whole view client area by dy pixels (positive: content moves
  // down), form controls included.
  void (*scroll_view)(void* context, int dy);
  // UpdateWindow on the view: paints what scroll_view uncovered, at once.
  void (*update_view)(void* context);
  // SetFocus on the view.
  void (*focus_view)(void* context);
};

// Throws std::invalid_argument naming the first empty slot. Every painter checks its canvas
// this way before drawing anything.
void RequireCompleteCanvas(const Canvas& canvas);

}  // namespace kestrel
