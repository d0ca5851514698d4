// The grid canvas: a window of character cells that keeps what the painters drew and how.
//
// Pixel positions map back to cells through charW and linePitch: cell column x / charW, row
// y / linePitch (the painters' first text cell is column 1, after the margin cell). Tabs are
// expanded exactly as the system's tabbed text output places them. Each cell keeps its byte (a double-byte
// character takes two cells), its text and background colours and whether it is bold,
// underlined, struck or crossed by a horizontal rule.
//
// Two uses: a window of fixed size for tests (drawing outside it is clipped, as the system
// clips a view), and a band that streams rows to a sink for kestrel-dump, which lays a whole
// page out in one tall window without keeping it all: once a call draws below the band, the
// rows above it are handed to the sink and forgotten. The painters never draw above a row
// they have moved past; a call that would is counted in LateCalls and dropped. Text that
// reaches past the last column a row keeps is cut there, and the call counted in CutCalls.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/memory_controls.h"
#include "render/canvas.h"

namespace kestrel {

enum GridCellFlag : std::uint8_t {
  CellWritten = 1,    // text was drawn here (a blank from a tab or a clearing counts)
  CellBold = 2,
  CellUnderline = 4,
  CellStrike = 8,
  CellRule = 16,      // a horizontal rule crosses the cell
  CellLead = 32,      // first byte of a double-byte character
  CellTrail = 64,     // second byte of one
};

// A cell never drawn is all zero (no CellWritten): its byte means nothing and shows as a
// blank. Zero is what a row grows with, as one fill instead of a store a field.
struct GridCell {
  char byte;
  std::uint8_t flags;
  std::uint8_t text;        // index into GridCanvas::Palette
  std::uint8_t background;  // index into GridCanvas::Palette
};

using GridRow = std::vector<GridCell>;

struct GridRowSink {
  void* context;
  // Receives every row of the band in order, once, as the band moves past it and at
  // FlushGrid; blank rows included.
  void (*row_done)(void* context, std::int64_t row, const GridRow& cells);
};

struct GridControl {
  ControlSize size;        // what control_size answers
  int x = 0;               // where move_control put it last
  int y = 0;
  int moves = 0;
};

struct GridCanvas {
  int charW = 8;
  int charH = 16;
  int linePitch = 22;
  int columns = 0;            // cells kept per row; 0: no limit at the right
  std::int64_t rows = 0;      // rows of the window, or of the band with a sink
  const GridRowSink* sink = nullptr;

  // Colours: cells hold indices into Palette, which starts with the two window colours.
  std::vector<Colour> Palette;
  std::uint8_t TextColour = 0;
  std::uint8_t BackgroundColour = 1;
  bool WhitePen = false;

  // The band: Rows[0] is row FirstRow.
  std::deque<GridRow> Rows;
  std::vector<GridRow> SpareRows;  // rows handed on, kept empty for reuse
  // The cells of the text being drawn, before they go into their row: a row then grows by a
  // copy of them, not by blank cells that are written over at once. Kept from call to call.
  std::vector<GridCell> Staging;
  std::int64_t FirstRow = 0;
  // The row RowFor last found at the band's end, and its number: most calls draw on it, and
  // it is known again without a look through the band while it is still the last row.
  GridRow* NewestRow = nullptr;
  std::int64_t NewestRowNumber = -1;
  std::int64_t LateCalls = 0;
  // Calls whose text or line went on right of the last kept column and lost cells there.
  std::int64_t CutCalls = 0;

  // The window operations, as the painters left them.
  std::string Caption;
  bool CaptionSet = false;
  std::unordered_map<void*, GridControl> Controls;
  // Set for kestrel-dump: the controls are records of this set, which answer their own size
  // and are drawn as text (control_glyphs.h) wherever the painters move them into view.
  const MemoryControls* Memory = nullptr;
  int VerticalMaximum = -1;   // -1 until set_vertical_range
  int VerticalPosition = -1;  // -1 until set_vertical_position
  int ScrolledBy = 0;         // sum of scroll_view's dy
  int Updates = 0;
  int Focused = 0;
};

// Prepares `grid` as a window of `rows` rows (and `columns` cells, 0 for no limit) for cells
// of the given size, in `window_text` on `window`, empty. With a sink, `rows` is the band
// kept before rows are handed on.
void ResetGrid(GridCanvas& grid, int char_width, int char_height, int line_pitch, int columns,
               std::int64_t rows, Colour window_text, Colour window,
               const GridRowSink* sink = nullptr);

// The canvas that draws into `grid`.
Canvas GridCanvasOf(GridCanvas& grid);

// Hands every row still in the band to the sink, up to and including `last_row`, and empties
// the band. Without a sink it does nothing.
void FlushGrid(GridCanvas& grid, std::int64_t last_row);

// The cell at a row and column, or null outside what the grid keeps.
const GridCell* GridCellAt(const GridCanvas& grid, std::int64_t row, int column);

// The bytes of a row from `first_column` on, as a terminal shows them: cells never drawn and
// control characters as blanks, a rule crossing blank cells as "-", trailing blanks removed.
std::string GridRowText(const GridCanvas& grid, std::int64_t row, int first_column = 0);
std::string RowText(const GridRow& cells, int first_column = 0);

}  // namespace kestrel
