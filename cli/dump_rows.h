// One row of the grid as a terminal line.
#pragma once

#include <string>
#include <vector>

#include "render/colour.h"
#include "render/grid_canvas.h"

namespace kestrel {

enum class RowStyle { Plain, Ansi };

// Appends the cells of `cells` from `first_column` on to `out` as Shift_JIS bytes, without a
// line end: cells never drawn and control characters as blanks, a rule crossing blank cells
// as "-", trailing blanks left out. With RowStyle::Ansi, SGR sequences before each change of
// attributes: 1 bold, 4 underline, 9 strike, 7 for inverse video (text in the window colour on
// the window-text colour), and the text and background colours as the nearest of the 16
// terminal colours when they are one of them exactly, else as 24-bit colours; the window
// colours (palette entries 0 and 1) are the terminal's own. A row that ends with attributes
// set ends with a reset.
void AppendRow(const GridRow& cells, int first_column, const std::vector<Colour>& palette,
               RowStyle style, std::string& out);

}  // namespace kestrel
