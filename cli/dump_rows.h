// One row of the grid as a terminal line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "render/colour.h"
#include "render/grid_canvas.h"

namespace kestrel {

enum class RowStyle { Plain, Ansi };

// Where the bytes of a long row go before the row ends, so that no row is ever held whole as
// text: once `out` holds `size` bytes or more after a cell, `hand_on` takes them (and leaves
// `out` empty). A piece may end between the two bytes of a double-byte character.
struct RowPieces {
  void* context;
  std::size_t size;
  void (*hand_on)(void* context);
};

// Appends the cells of `cells` from `first_column` on to `out` as Shift_JIS bytes, without a
// line end: cells never drawn and control characters as blanks, a rule crossing blank cells
// as "-", trailing blanks left out. With RowStyle::Ansi, SGR sequences before each change of
// attributes: 1 bold, 4 underline, 9 strike, 7 for inverse video (text in the window colour on
// the window-text colour), and the text and background colours as the nearest of the 16
// terminal colours when they are one of them exactly, else as 24-bit colours; the window
// colours (palette entries 0 and 1) are the terminal's own. A row that ends with attributes
// set ends with a reset. With `pieces`, the row goes to `out` and on through pieces.hand_on in
// pieces of about pieces.size bytes; what is left of it stays in `out`.
void AppendRow(const GridRow& cells, int first_column, const std::vector<Colour>& palette,
               RowStyle style, std::string& out, const RowPieces* pieces = nullptr);

// The row AppendRow makes in RowStyle::Plain and its line end, written straight from the
// cells as UTF-8: the bytes that converting that row and the line end with AppendUtf8FromSjis
// gives. `out` needs PlainRowUtf8Room(cells, first_column) bytes; returns the end.
std::size_t PlainRowUtf8Room(const GridRow& cells, int first_column);
char* WritePlainRowUtf8(const GridRow& cells, int first_column, char* out);

}  // namespace kestrel
