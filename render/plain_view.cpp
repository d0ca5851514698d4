#include "render/plain_view.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "text/sjis.h"

namespace kestrel {

namespace {

// Draws one row's text with its top a quarter pitch below the row's top edge.
void DrawRow(const PaintContext& paint, int x, std::int64_t row, std::string_view text) {
  const Canvas& canvas = paint.canvas;
  const int lh = paint.geometry.linePitch;
  const int y = static_cast<int>((4 * row + 1) * lh / 4);
  if (paint.settings.TabWidth == 1) {
    canvas.opaque_text(canvas.context, x, y, text, {x, y, paint.geometry.viewWidth, y + lh});
  } else {
    canvas.tabbed_text(canvas.context, x, y, text, paint.settings.TabWidth * paint.geometry.charW,
                       paint.geometry.charW);
  }
}

std::string_view LineAt(const std::array<LineText, kMaxLines>& table, std::int32_t index) {
  const char* text = table[static_cast<std::size_t>(index)].get();
  return text != nullptr ? std::string_view(text) : std::string_view();
}

PaintResult DrawWrapped(const PaintContext& paint, const std::array<LineText, kMaxLines>& table,
                        std::int32_t line_count, const PaintRectangle& area) {
  const int lh = paint.geometry.linePitch;
  const int wrap = WrapWidthOf(paint.geometry);
  const std::int64_t top = paint.scroll->Top;
  const std::int64_t first = std::max<std::int64_t>(0, area.top / lh + top - 1);
  // The paint ends at the bottom of the area or at the end of the document, whichever comes
  // first: the wrapped row count the scroll range is made from is an estimate that misses
  // rows (a line that fills its last row exactly, characters moved to the next row), and the
  // last rows of a document must still show.
  const std::int64_t limit = area.bottom / lh + top + 1;
  std::int64_t row = 0;
  for (std::int32_t i = 0; i < line_count; ++i) {
    const std::string_view line = LineAt(table, i);
    const char* rest = line.data();
    int left = static_cast<int>(line.size());
    do {
      const int piece = static_cast<int>(
          WrappedRowLength(std::string_view(rest, static_cast<std::size_t>(left)), wrap));
      if (row >= first) {
        DrawRow(paint, paint.geometry.charW, row - top,
                std::string_view(rest, static_cast<std::size_t>(piece)));
      }
      if (row >= limit) return {true, static_cast<std::int32_t>(row + 1 - top), 0};
      rest += piece;
      left -= piece;
      ++row;
    } while (left > 0);
  }
  return {false, static_cast<std::int32_t>(row - top), 0};
}

PaintResult DrawUnwrapped(const PaintContext& paint,
                          const std::array<LineText, kMaxLines>& table, std::int32_t line_count,
                          const PaintRectangle& area) {
  const int lh = paint.geometry.linePitch;
  const int cw = paint.geometry.charW;
  const std::int64_t top = paint.scroll->Top;
  const std::int64_t first = std::max<std::int64_t>(0, area.top / lh + top - 1);
  const std::int64_t end = std::min<std::int64_t>(line_count, area.bottom / lh + top + 1);
  const std::int64_t x = (1 - static_cast<std::int64_t>(paint.scroll->Left)) * cw;
  if (x < INT32_MIN / 2) return {end < line_count, static_cast<std::int32_t>(end - top), 0};
  for (std::int64_t i = first; i < end; ++i) {
    DrawRow(paint, static_cast<int>(x), i - top, LineAt(table, static_cast<std::int32_t>(i)));
  }
  return {end < line_count, static_cast<std::int32_t>(std::max(end, first) - top), 0};
}

}  // namespace

PaintResult DrawPlainView(const PaintContext& paint_in, const LineStore& lines,
                          const PaintRectangle& area) {
  RequireCompleteCanvas(paint_in.canvas);
  if (paint_in.scroll == nullptr || paint_in.geometry.charW < 1 ||
      paint_in.geometry.linePitch < 1) {
    return {};
  }
  PaintContext paint = paint_in;
  paint.settings.TabWidth = UsableTabWidth(paint.settings.TabWidth);
  const auto& table = ViewLines(lines, paint.settings.Mode);
  const std::int32_t line_count = std::clamp(lines.LineCount, 0, kMaxLines);
  return paint.settings.Wrap ? DrawWrapped(paint, table, line_count, area)
                             : DrawUnwrapped(paint, table, line_count, area);
}

}  // namespace kestrel
