/*
 * Works out the scroll arithmetic without touching a window: how far a document can scroll, how
 * far one scroll request moves it, the full thumb position rebuilt from a 16-bit message word, and
 * the position text. ComputeScrollRanges estimates the document's length from line counts or
 * wrapped line lengths. LineScrollDelta and ColumnScrollDelta both pass through Limit, so adding
 * their result to Top or Left keeps it within 0..maximum. Sums are kept in 64 bits and narrowed
 * only after clamping, so large documents cannot overflow the 32-bit fields.
 */
#include "shell/scroll_ranges.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace kestrel {

namespace {

// A negative maximum (a document shorter than the window) becomes 0, and the vertical range is
// capped at kMaxScrollTop.
std::int32_t ClampToScrollBar(std::int64_t maximum) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(maximum, 0, kMaxScrollTop));
}

// Each line takes ceil(length / wrap_width) rows and at least one. With wrap_width 78: 0 bytes
// give 1 row, 78 bytes give 77/78+1 = 1, and 79 bytes give 78/78+1 = 2. A null line counts as
// empty, and lines past kMaxLines are not counted. wrap_width must be at least 1.
std::int64_t WrappedRowsOf(const LineStore& lines, std::int64_t wrap_width) {
  std::int64_t rows = 0;
  for (std::int32_t i = 0; i < lines.LineCount && i < kMaxLines; ++i) {
    const char* line = lines.RawLines[i];
    const std::int64_t length = line == nullptr ? 0 : static_cast<std::int64_t>(std::strlen(line));
    rows += std::max<std::int64_t>(length - 1, 0) / wrap_width + 1;
  }
  return rows;
}

// Keeps position + result inside 0..maximum. With position 10 and maximum 50, a delta of -25
// becomes -10 and a delta of 60 becomes 40.
std::int32_t Limit(std::int64_t delta, std::int32_t position, std::int32_t maximum) {
  // A maximum below the position (the range shrank under it) allows no forward move.
  const std::int64_t highest = std::max<std::int64_t>(maximum - static_cast<std::int64_t>(position), 0);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(delta, -std::int64_t{position}, highest));
}

}  // namespace

int WindowLines(int view_height, int line_pitch) {
  return view_height / std::max(line_pitch, 1);
}

ScrollRanges ComputeScrollRanges(const LineStore& lines, const ScrollRangeInput& input) {
  const std::int64_t window_lines = WindowLines(input.ViewHeight, input.LinePitch);
  const std::int64_t view_columns = input.ViewWidth / std::max(input.CharW, 1);
  ScrollRanges ranges;
  if (input.Wrap) {
    // An 80-column view wraps at 78. A 1-column view stores -1 as is, while rows are counted at
    // width 1.
    ranges.WrapWidth = static_cast<std::int32_t>(view_columns - 2);
    const std::int64_t rows = WrappedRowsOf(lines, std::max<std::int64_t>(ranges.WrapWidth, 1));
    // WrappedRows saturates at INT32_MAX, but the vertical maximum below uses the unsaturated
    // count.
    ranges.WrappedRows = static_cast<std::int32_t>(std::min<std::int64_t>(rows, INT32_MAX));
    // With 100 rows and 40 window lines, this gives 260 for a rendered page and 65 otherwise.
    ranges.VerticalMaximum = ClampToScrollBar(input.RenderedPage ? rows * 3 - window_lines
                                                                 : rows + 5 - window_lines);
    ranges.HorizontalMaximum = 0;
    return ranges;
  }
  const std::int64_t line_count = lines.LineCount;
  const std::int64_t widest = lines.MaxLineWidth;
  if (input.RenderedPage) {
    // With 200 lines, 40 window lines, a widest line of 100 and 80 view columns, this gives 760
    // and 120.
    ranges.VerticalMaximum = ClampToScrollBar(line_count * 4 - window_lines);
    ranges.HorizontalMaximum =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(widest * 2 - view_columns, 0, INT32_MAX));
  } else {
    ranges.VerticalMaximum = ClampToScrollBar(line_count - window_lines);
    ranges.HorizontalMaximum =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(widest + 2 - view_columns, 0, INT32_MAX));
  }
  return ranges;
}

std::int32_t LineScrollDelta(int code, int position, const ScrollState& scroll,
                             int window_lines) {
  // A window of zero lines still pages by one line.
  const std::int64_t page = window_lines == 0 ? 1 : window_lines;
  std::int64_t delta = 0;
  switch (code) {
    case ScrollLineBack: delta = -1; break;
    case ScrollLineOn: delta = 1; break;
    case ScrollPageBack: delta = -page; break;
    case ScrollPageOn: delta = page; break;
    case ScrollThumbPosition:
    // Thumb codes carry an absolute target, so the move is its distance from Top.
    case ScrollThumbTrack: delta = std::int64_t{position} - scroll.Top; break;
    case ScrollToStart: delta = -std::int64_t{scroll.Top}; break;
    case ScrollToEnd: delta = std::int64_t{scroll.VerticalMaximum} - scroll.Top; break;
    default: break;
  }
  return Limit(delta, scroll.Top, scroll.VerticalMaximum);
}

std::int32_t ColumnScrollDelta(int code, int position, const ScrollState& scroll) {
  constexpr std::int64_t kPageColumns = 8;
  std::int64_t delta = 0;
  switch (code) {
    case ScrollLineBack: delta = -1; break;
    case ScrollLineOn: delta = 1; break;
    case ScrollPageBack: delta = -kPageColumns; break;
    case ScrollPageOn: delta = kPageColumns; break;
    case ScrollThumbPosition:
    case ScrollThumbTrack: delta = std::int64_t{position} - scroll.Left; break;
    case ScrollToStart: delta = -std::int64_t{scroll.Left}; break;
    case ScrollToEnd: delta = std::int64_t{scroll.HorizontalMaximum} - scroll.Left; break;
    default: break;
  }
  return Limit(delta, scroll.Left, scroll.HorizontalMaximum);
}

std::int32_t FullThumbPosition(int message_position, std::int32_t tracking_position) {
  // The message carries the low 16 bits of the real position; the bar's tracking position
  // supplies the rest when it agrees with them. A message sent by hand with a position of its
  // own keeps that position.
  const std::uint32_t low_bits = static_cast<std::uint32_t>(message_position) & 0xFFFFu;
  // A position of 70000 arrives as 4464. A tracking position of 70000 has the same low bits, so
  // 70000 is returned; a hand-sent 100 keeps 100.
  if ((static_cast<std::uint32_t>(tracking_position) & 0xFFFFu) == low_bits) {
    return tracking_position;
  }
  return message_position;
}

std::string PositionText(std::int32_t top, int window_lines) {
  char text[48];
  // With top 0 and 40 window lines this gives "   1 -   40".
  std::snprintf(text, sizeof text, "%4lld -%5lld", static_cast<long long>(top) + 1,
                static_cast<long long>(top) + window_lines);
  return text;
}

}  // namespace kestrel
