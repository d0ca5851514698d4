// What one paint of the view knows: the canvas, the view's measures, the display settings and
// the scroll state.
#pragma once

#include <cstdint>

#include "document/view_mode.h"
#include "render/canvas.h"
#include "render/colour.h"
#include "render/scroll_state.h"

namespace kestrel {

// The measures the painters work in, in pixels.
struct ViewGeometry {
  int charW = 8;       // width of one character cell
  int charH = 16;      // character height
  int linePitch = 22;  // vertical distance between text lines
  int viewWidth = 0;   // view client width
  int viewHeight = 0;  // view client height
};

struct PaintSettings {
  ViewMode Mode = ViewMode::Html40;
  std::int32_t TabWidth = 4;  // "tabstop": 8, 4, 2 or 1 from the menu, anything from the INI
  bool Wrap = true;           // wrap at the right edge
  bool Monochrome = false;
  bool NoBold = false;
  bool NoUnderline = false;
  bool NoQuotationColour = false;
  // The system colours COLOR_WINDOWTEXT and COLOR_WINDOW, and the scheme they make
  // (IsDarkScheme), read by the paint handler before each paint.
  Colour WindowText = kBlack;
  Colour Window = kWhite;
  bool DarkScheme = false;
};

struct PaintContext {
  Canvas canvas;
  ViewGeometry geometry;
  PaintSettings settings;
  ScrollState* scroll;  // never null
};

// The part of the view a paint must draw, in view client pixels; only its top and bottom are
// read.
struct PaintRectangle {
  int top = 0;
  int bottom = 0;
};

// Where a painter's walk ended.
struct PaintResult {
  bool stopped = false;     // the walk passed the bottom of the window
  std::int32_t line = 0;    // cursor line (page), last listed line (tree) or next row (plain),
                            // relative to the window top
  std::int32_t column = 0;  // cursor column of the page
};

// The text columns per line: viewWidth / charW - 2.
int WrapWidthOf(const ViewGeometry& geometry);
// The whole window lines: viewHeight / linePitch.
int WindowLinesOf(const ViewGeometry& geometry);

// The tab width the painters use: below 1 it would divide by zero or draw leftwards, above
// 256 it would overflow pixel positions; it is kept within 1..256.
inline constexpr std::int32_t kMaxTabWidth = 256;
std::int32_t UsableTabWidth(std::int32_t tab_width);

}  // namespace kestrel
