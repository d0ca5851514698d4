/*
 * Picks the converted lines and rows that the copy command draws again and puts on the clipboard.
 * SelectVisibleText rejects unusable metrics and clamps the line count, then hands off to the
 * wrapped or the unwrapped selector. Both fill the same VisibleText. Its row texts are views into
 * the line store, so the store must outlive the result and stay unchanged meanwhile; the joined
 * text is a copy.
 */
#include "render/visible_text.h"

#include <algorithm>

#include "text/sjis.h"

namespace kestrel {

namespace {

// A line with no converted text reads as empty instead of being dereferenced, so in the wrapped
// view it still takes one row.
std::string_view ConvertedLine(const LineStore& lines, std::int32_t index) {
  const char* text = lines.ConvLines[static_cast<std::size_t>(index)].get();
  return text != nullptr ? std::string_view(text) : std::string_view();
}

// The plain view's row placement: the text's top a quarter pitch below the row's top edge.
int RowY(std::int64_t row, std::int64_t top, int line_pitch) {
  // Example with pitch 18: the row two below the top gives (9 * 18) / 4 = 40, and the row just
  // above the top gives (-3 * 18) / 4 = -13, truncated toward zero.
  return static_cast<int>((4 * (row - top) + 1) * line_pitch / 4);
}

void SelectWrapped(const LineStore& lines, const VisibleTextView& view, std::int32_t line_count,
                   VisibleText& visible) {
  const std::int64_t top = view.top;
  // One row above the top and one past the screen are taken too, so partly visible rows are drawn
  // again; last is also capped one past WrappedRows.
  const std::int64_t first = std::max<std::int64_t>(top - 1, 0);
  const std::int64_t last = std::min<std::int64_t>(
      std::int64_t{view.rows_on_screen} + top + 1, std::int64_t{view.wrapped_rows} + 1);
  std::int64_t row = 0;
  // Rows are counted from the document's first line, so lines above the window are still cut only
  // to learn which row number each one starts on; the walk ends once it passes last.
  for (std::int32_t index = 0; index < line_count && row <= last; ++index) {
    const std::string_view line = ConvertedLine(lines, index);
    std::string_view rest = line;
    bool shown = false;
    do {
      const std::size_t length = WrappedRowLength(rest, view.wrap_width);
      if (row >= first && row <= last) {
        visible.rows.push_back({view.charW, RowY(row, top, view.linePitch), rest.substr(0, length)});
        shown = true;
      }
      rest.remove_prefix(length);
      ++row;
    } while (!rest.empty() && row <= last);
    // A line is copied whole, and only once, if any of its rows fell in range.
    if (shown) visible.text.append(line);
  }
}

void SelectUnwrapped(const LineStore& lines, const VisibleTextView& view,
                     std::int32_t line_count, VisibleText& visible) {
  const std::int64_t top = view.top;
  const std::int64_t first = std::max<std::int64_t>(top - 1, 0);
  const std::int64_t last = std::min<std::int64_t>(std::int64_t{view.rows_on_screen} + top + 1,
                                                   std::int64_t{line_count} + 1);
  // Columns far off to the left put the text beyond any window: clamp rather than overflow.
  const std::int64_t x = std::clamp<std::int64_t>(
      (1 - std::int64_t{view.left}) * view.charW, INT32_MIN / 2, INT32_MAX / 2);
  for (std::int64_t index = first; index < last && index < line_count; ++index) {
    // A missing line ends the listing, so the lines after it are neither drawn nor copied.
    if (lines.ConvLines[static_cast<std::size_t>(index)] == nullptr) break;
    const std::string_view line = ConvertedLine(lines, static_cast<std::int32_t>(index));
    visible.rows.push_back({static_cast<int>(x), RowY(index, top, view.linePitch), line});
    visible.text.append(line);
  }
}

}  // namespace

VisibleText SelectVisibleText(const LineStore& lines, const VisibleTextView& view) {
  VisibleText visible;
  if (view.charW < 1 || view.linePitch < 1) return visible;
  // A negative count is taken as no lines at all.
  const std::int32_t line_count = std::clamp(lines.LineCount, 0, kMaxLines);
  if (view.wrap) {
    SelectWrapped(lines, view, line_count, visible);
  } else {
    SelectUnwrapped(lines, view, line_count, visible);
  }
  return visible;
}

}  // namespace kestrel
