#include "render/gdi_canvas.h"

#include <string>

#include "text/text_length.h"

namespace kestrel {

namespace {

GdiCanvas& GdiOf(void* context) { return *static_cast<GdiCanvas*>(context); }

// The device context of `context`, with the colours set since the last text drawn.
HDC TextDc(void* context) {
  GdiCanvas& gdi = GdiOf(context);
  if (gdi.text_colour_waiting) {
    SetTextColor(gdi.dc, gdi.text_colour);
    gdi.text_colour_waiting = false;
  }
  if (gdi.background_waiting) {
    SetBkColor(gdi.dc, gdi.background);
    gdi.background_waiting = false;
  }
  return gdi.dc;
}

enum class Tabs { Expand, AsCells };

bool IsControl(unsigned char byte, Tabs tabs) {
  return (byte < 0x20 && !(byte == '\t' && tabs == Tabs::Expand)) || byte == 0x7F;
}

// Control characters (the line feed every line ends with, tabs outside tab expansion) have no
// glyph of their own in the fixed font; the system draws them as a box as wide as a
// double-byte character, which covers the next cell and pushes the rest of the line right.
// They are drawn as blanks instead, one cell each, as the layout counts them. No byte below
// 0x20 or equal to 0x7F can be the second byte of a double-byte character, so this never
// changes one.
std::string_view Printable(std::string_view text, Tabs tabs, std::string& copy) {
  std::size_t i = 0;
  while (i < text.size() && !IsControl(static_cast<unsigned char>(text[i]), tabs)) ++i;
  if (i == text.size()) return text;
  copy.assign(text);
  for (; i < copy.size(); ++i) {
    if (IsControl(static_cast<unsigned char>(copy[i]), tabs)) copy[i] = ' ';
  }
  return copy;
}

void TabbedText(void* context, int x, int y, std::string_view text, int tab_spacing,
                int tab_origin) {
  std::string copy;
  text = Printable(text, Tabs::Expand, copy);
  INT stops[1] = {tab_spacing};
  TabbedTextOutA(TextDc(context), x, y, text.data(), LengthOf(text), 1, stops, tab_origin);
}

void OpaqueText(void* context, int x, int y, std::string_view text, const PixelRectangle& clear) {
  std::string copy;
  text = Printable(text, Tabs::AsCells, copy);
  const RECT rectangle{clear.left, clear.top, clear.right, clear.bottom};
  ExtTextOutA(TextDc(context), x, y, ETO_OPAQUE, &rectangle, text.data(),
              static_cast<UINT>(LengthOf(text)), nullptr);
}

void PlainText(void* context, int x, int y, std::string_view text) {
  std::string copy;
  text = Printable(text, Tabs::AsCells, copy);
  TextOutA(TextDc(context), x, y, text.data(), LengthOf(text));
}

void OverstrikeText(void* context, int x, int y, std::string_view text) {
  std::string copy;
  text = Printable(text, Tabs::AsCells, copy);
  HDC dc = TextDc(context);
  SetBkMode(dc, TRANSPARENT);
  TextOutA(dc, x, y, text.data(), LengthOf(text));
  SetBkMode(dc, OPAQUE);
}

void DrawLine(void* context, LineKind, int x1, int x2, int y) {
  HDC dc = GdiOf(context).dc;
  MoveToEx(dc, x1, y, nullptr);
  LineTo(dc, x2, y);
}

void SetTextColour(void* context, Colour colour) {
  GdiCanvas& gdi = GdiOf(context);
  gdi.text_colour = static_cast<COLORREF>(colour);
  gdi.text_colour_waiting = true;
}

void SetBackgroundColour(void* context, Colour colour) {
  GdiCanvas& gdi = GdiOf(context);
  gdi.background = static_cast<COLORREF>(colour);
  gdi.background_waiting = true;
}

void* SelectWhitePen(void* context) {
  return SelectObject(GdiOf(context).dc, GetStockObject(WHITE_PEN));
}

void RestorePen(void* context, void* previous) {
  if (previous != nullptr) SelectObject(GdiOf(context).dc, static_cast<HGDIOBJ>(previous));
}

void SetCaption(void* context, std::string_view text) {
  const std::string caption(text);
  SetWindowTextA(GdiOf(context).main_window, caption.c_str());
}

ControlSize SizeOfControl(void*, void* control) {
  RECT rectangle{};
  if (!GetWindowRect(static_cast<HWND>(control), &rectangle)) return {0, 0};
  return {rectangle.right - rectangle.left, rectangle.bottom - rectangle.top};
}

void MoveControl(void*, void* control, int x, int y) {
  SetWindowPos(static_cast<HWND>(control), nullptr, x, y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetVerticalRange(void* context, int maximum) {
  SetScrollRange(GdiOf(context).view_window, SB_VERT, 0, maximum, FALSE);
}

void SetVerticalPosition(void* context, int position) {
  SetScrollPos(GdiOf(context).view_window, SB_VERT, position, TRUE);
}

void ScrollView(void* context, int dy) {
  ScrollWindow(GdiOf(context).view_window, 0, dy, nullptr, nullptr);
}

void UpdateView(void* context) { UpdateWindow(GdiOf(context).view_window); }

void FocusView(void* context) { SetFocus(GdiOf(context).view_window); }

}  // namespace

Canvas GdiCanvasOf(GdiCanvas& gdi) {
  return Canvas{.context = &gdi,
                .tabbed_text = TabbedText,
                .opaque_text = OpaqueText,
                .plain_text = PlainText,
                .overstrike_text = OverstrikeText,
                .draw_line = DrawLine,
                .set_text_colour = SetTextColour,
                .set_background_colour = SetBackgroundColour,
                .select_white_pen = SelectWhitePen,
                .restore_pen = RestorePen,
                .set_caption = SetCaption,
                .control_size = SizeOfControl,
                .move_control = MoveControl,
                .set_vertical_range = SetVerticalRange,
                .set_vertical_position = SetVerticalPosition,
                .scroll_view = ScrollView,
                .update_view = UpdateView,
                .focus_view = FocusView};
}

}  // namespace kestrel
