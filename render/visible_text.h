// Which converted lines are visible in the view, for the copy command: the rows to draw again
// and the text that goes onto the clipboard.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/line_store.h"

namespace kestrel {

// The view as the copy command sees it.
struct VisibleTextView {
  bool wrap = true;
  std::int32_t top = 0;             // ScrollState::Top: first row (wrapping) or line shown
  std::int32_t left = 0;            // ScrollState::Left: first column shown (not wrapping)
  std::int32_t rows_on_screen = 0;  // (main client height - barH) / linePitch
  std::int32_t wrapped_rows = 0;    // ScrollState::WrappedRows
  std::int32_t wrap_width = 0;      // ScrollState::WrapWidth: cells per wrapped row
  int charW = 0;
  int linePitch = 0;
};

// One row to draw again: its text (a view into the line store) at view pixel (x, y).
struct VisibleRow {
  int x = 0;
  int y = 0;
  std::string_view text;
};

struct VisibleText {
  std::vector<VisibleRow> rows;
  // The whole converted lines of the rows, each with its own line feed, in order.
  std::string text;
};

// The rows of ConvLines from one above the top (never above the document's first) to one
// past the last whole row on screen, each at x = charW with wrapping (rows cut as
// WrappedRowLength cuts them for the plain view, counted from the document's first row, and
// no further than one past WrappedRows) or x = (1 - left) * charW without, and y = (row - top
// + 1/4) * linePitch truncated toward zero, as the plain view draws its rows. A line with a
// row among them is copied whole; a line of which only a row below the end is not. Nothing
// with a character width or line pitch below 1.
VisibleText SelectVisibleText(const LineStore& lines, const VisibleTextView& view);

}  // namespace kestrel
