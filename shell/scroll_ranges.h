// The arithmetic of scrolling: how far the view can scroll, how far one scroll request moves
// it, and the line-position text of the top band. No window is touched here.
#pragma once

#include <cstdint>
#include <string>

#include "document/line_store.h"
#include "render/scroll_state.h"

namespace kestrel {

// The scroll codes of the platform's scroll bar messages (SB_LINEUP ... SB_BOTTOM), which
// the keyboard handler sends as well.
enum ScrollCode : int {
  ScrollLineBack = 0,   // line up / column left
  ScrollLineOn = 1,     // line down / column right
  ScrollPageBack = 2,   // page up / eight columns left
  ScrollPageOn = 3,     // page down / eight columns right
  ScrollThumbPosition = 4,
  ScrollThumbTrack = 5,
  ScrollToStart = 6,    // top / left edge
  ScrollToEnd = 7,      // bottom / right edge
};

// What the ranges depend on besides the lines.
struct ScrollRangeInput {
  bool Wrap = true;
  // An HTML view mode with a tree (ShowsLaidOutPage): the page is rendered, and its length
  // is only estimated.
  bool RenderedPage = false;
  int ViewWidth = 0;   // view client size, pixels
  int ViewHeight = 0;
  int CharW = 1;
  int LinePitch = 1;
};

struct ScrollRanges {
  std::int32_t VerticalMaximum = 0;    // 0..kMaxScrollTop
  std::int32_t HorizontalMaximum = 0;  // 0 while wrapping
  std::int32_t WrappedRows = 0;        // rows of the wrapped document (wrapping on only)
  std::int32_t WrapWidth = 0;          // view width / charW - 2 (wrapping on only)
};

// The window lines of a view `view_height` pixels high: view_height / line_pitch. A pitch
// below 1 counts as 1, so a view that was never measured cannot divide by zero.
int WindowLines(int view_height, int line_pitch);

// The ranges for `lines` (LineCount, MaxLineWidth and, when wrapping, the byte lengths of the
// RawLines) in a view of the given size:
//   wrapping: rows = sum of (max(length - 1, 0) / WrapWidth + 1) over the lines;
//             vertical maximum = rows * 3 - WindowLines for a rendered page,
//             rows + 5 - WindowLines otherwise;
//   no wrapping, rendered page: LineCount * 4 - WindowLines, and MaxLineWidth * 2 - view
//             columns;
//   no wrapping otherwise: LineCount - WindowLines, and MaxLineWidth + 2 - view columns.
// Every maximum is at least 0 and the vertical one at most
// kMaxScrollTop. A view narrower than three characters wraps at one character per row rather
// than dividing by zero or less; the WrapWidth returned is the one the formula gives.
ScrollRanges ComputeScrollRanges(const LineStore& lines, const ScrollRangeInput& input);

// How many lines (or rows) a vertical scroll request moves the view, already limited to
// -Top..(VerticalMaximum - Top). `position` is only read for the thumb codes; unknown codes
// move nothing.
std::int32_t LineScrollDelta(int code, int position, const ScrollState& scroll,
                             int window_lines);

// The same for a horizontal request: one column, eight for a page, limited to
// -Left..(HorizontalMaximum - Left).
std::int32_t ColumnScrollDelta(int code, int position, const ScrollState& scroll);

// The full position of a thumb-code scroll message whose 16-bit word is `message_position`,
// given the bar's 32-bit `tracking_position` (GetScrollInfo with SIF_TRACKPOS): the tracking
// position when its low 16 bits are the message's, otherwise the message's own position.
std::int32_t FullThumbPosition(int message_position, std::int32_t tracking_position);

// The line-position display: "%4d -%5d" with top + 1 and top + window_lines.
std::string PositionText(std::int32_t top, int window_lines);

}  // namespace kestrel
