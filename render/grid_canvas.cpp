#include "render/grid_canvas.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <climits>
#include <cstring>

#include "render/control_glyphs.h"
#include "render/line_offsets.h"
#include "render/park_controls.h"
#include "text/sjis.h"

namespace kestrel {

namespace {

// Even without a limit a row keeps no more cells than this: a listing line of a text that
// fills a whole 50 MB file fits.
constexpr std::int64_t kMostColumns = std::int64_t{1} << 27;

std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
  // A cell width of a power of two spares the division: a shift of a negative value rounds
  // toward minus infinity as well.
  if (divisor > 0 && (divisor & (divisor - 1)) == 0) {
    return value >> std::countr_zero(static_cast<std::uint64_t>(divisor));
  }
  std::int64_t quotient = value / divisor;
  if ((value % divisor != 0) && ((value < 0) != (divisor < 0))) --quotient;
  return quotient;
}

GridCanvas& GridOf(void* context) { return *static_cast<GridCanvas*>(context); }

GridRow BlankRow() { return GridRow(); }

// Whether `row` is the newest row RowFor found and that row is still the last of the band.
// Rows are numbered from the top of the window whatever the band hands on, so the number
// holds as long as the row does; only a scroll or a flush of the band renumbers or removes
// rows, and they forget it.
[[gnu::always_inline]] inline bool IsNewestRow(const GridCanvas& grid, std::int64_t row) {
  return row == grid.NewestRowNumber && !grid.Rows.empty() && &grid.Rows.back() == grid.NewestRow;
}

void ForgetNewestRow(GridCanvas& grid) {
  grid.NewestRow = nullptr;
  grid.NewestRowNumber = -1;
}

// The row `row` of the band, moving the band down when it lies below it (with a sink); null
// when the row is outside the window or already handed on.
[[gnu::noinline]] GridRow* RowFor(GridCanvas& grid, std::int64_t row) {
  if (IsNewestRow(grid, row)) return grid.NewestRow;
  if (row < 0) return nullptr;
  if (row < grid.FirstRow) {
    ++grid.LateCalls;
    return nullptr;
  }
  if (row >= grid.FirstRow + grid.rows) {
    if (grid.sink == nullptr) return nullptr;
    while (row >= grid.FirstRow + grid.rows) {
      if (grid.Rows.empty()) {
        grid.sink->row_done(grid.sink->context, grid.FirstRow, BlankRow());
      } else {
        grid.sink->row_done(grid.sink->context, grid.FirstRow, grid.Rows.front());
        // The row's cells serve again further down: a band streams a whole page through a
        // few rows' worth of memory.
        grid.SpareRows.push_back(std::move(grid.Rows.front()));
        grid.SpareRows.back().clear();
        grid.Rows.pop_front();
      }
      ++grid.FirstRow;
    }
  }
  const auto index = static_cast<std::size_t>(row - grid.FirstRow);
  while (grid.Rows.size() <= index) {
    if (grid.SpareRows.empty()) {
      grid.Rows.emplace_back();
    } else {
      grid.Rows.push_back(std::move(grid.SpareRows.back()));
      grid.SpareRows.pop_back();
    }
  }
  GridRow* found = &grid.Rows[index];
  if (index + 1 == grid.Rows.size()) {
    grid.NewestRow = found;
    grid.NewestRowNumber = row;
  }
  return found;
}

// The row of pixel height y, as RowFor(FloorDiv(y, linePitch)) finds it; the newest row
// without a division.
[[gnu::always_inline]] inline GridRow* RowAt(GridCanvas& grid, std::int64_t y) {
  const std::int64_t top = grid.NewestRowNumber * grid.linePitch;
  if (y >= top && y - top < grid.linePitch && IsNewestRow(grid, grid.NewestRowNumber)) {
    return grid.NewestRow;
  }
  return RowFor(grid, FloorDiv(y, grid.linePitch));
}

std::int64_t ColumnLimit(const GridCanvas& grid) {
  return grid.columns > 0 ? grid.columns : kMostColumns;
}

// The cell at `column` of `row`, growing the row; null outside the kept columns.
GridCell* CellFor(const GridCanvas& grid, GridRow& row, std::int64_t column) {
  if (column < 0 || column >= ColumnLimit(grid)) return nullptr;
  const auto index = static_cast<std::size_t>(column);
  if (row.size() <= index) row.resize(index + 1);
  return &row[index];
}

void PutCell(const GridCanvas& grid, GridRow& row, std::int64_t column, char byte,
             std::uint8_t role) {
  if (GridCell* cell = CellFor(grid, row, column)) {
    const auto value = static_cast<unsigned char>(byte);
    cell->byte = (value < 0x20 || value == 0x7F) ? ' ' : byte;
    cell->flags = static_cast<std::uint8_t>(CellWritten | role);
    cell->text = grid.TextColour;
    cell->background = grid.BackgroundColour;
  }
}

// A double-byte character half covered by new cells loses its other half too, as a blank,
// so that no row ever holds half a character.
void MendEdges(GridRow& row, std::int64_t first, std::int64_t end) {
  auto blank = [&row](std::int64_t column, std::uint8_t role) {
    if (column < 0 || static_cast<std::size_t>(column) >= row.size()) return;
    GridCell& cell = row[static_cast<std::size_t>(column)];
    if (cell.flags & role) {
      cell.byte = ' ';
      cell.flags = static_cast<std::uint8_t>(cell.flags & ~role);
    }
  };
  if (first >= end) return;
  blank(first - 1, CellLead);
  blank(end, CellTrail);
}

enum class Tabs { Expand, AsCells };

// What a byte of drawn text becomes: a cell of its own, the first of a double-byte character,
// or a blank (a control byte or DEL).
enum ByteClass : std::uint8_t { kShownByte, kLeadByte, kBlankByte };

constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (int byte = 0; byte < 256; ++byte) {
    const auto value = static_cast<unsigned char>(byte);
    if (InLeadRange(value)) {
      classes[value] = kLeadByte;
    } else if (value < 0x20 || value == 0x7F) {
      classes[value] = kBlankByte;
    }
  }
  return classes;
}();

// A cell as one word with its fields where they lie in memory, so that the cells of a text are
// made with one store each.
using CellWord = std::uint32_t;
static_assert(sizeof(GridCell) == sizeof(CellWord));

CellWord WordOfCell(const GridCell& cell) {
  CellWord word;
  std::memcpy(&word, &cell, sizeof word);
  return word;
}

// The word of a cell that holds `byte` and nothing else.
constexpr CellWord ByteWord(unsigned char byte) {
  constexpr int kByteShift = std::endian::native == std::endian::little ? 0 : 24;
  return static_cast<CellWord>(byte) << kByteShift;
}

void PutWord(GridCell* cell, CellWord word) { std::memcpy(cell, &word, sizeof word); }

// Texts up to this long are staged (GridCanvas::Staging); longer ones are written in place, so
// that a line of many megabytes never needs its cells twice.
constexpr std::size_t kMostStagedBytes = 4096;

// Stages the cells of `text` drawn from cell `first` (not negative) on, as far as the kept
// columns reach: byte i becomes staged cell i. False, with nothing drawn, when `text` holds a
// tab to expand: tabs go by pixel positions, not by cells.
// Kept out of PutText, so that its loop has the registers to itself.
[[gnu::noinline]] bool StageText(GridCanvas& grid, std::int64_t first, std::string_view text,
                                 Tabs tabs) {
  const std::size_t length = text.size();
  const std::int64_t room = ColumnLimit(grid) - first;
  const std::size_t count = room <= 0 ? 0 : std::min(length, static_cast<std::size_t>(room));
  const bool expand = tabs == Tabs::Expand;
  // A tab in the part cut off still decides how the rest is drawn.
  if (expand && count < length &&
      std::memchr(text.data() + count, '\t', length - count) != nullptr) {
    return false;
  }
  // One cell more than drawn: the trail of a character cut in two by the last column.
  if (grid.Staging.size() <= count) grid.Staging.resize(count + 1);
  GridCell* out = grid.Staging.data();
  // Every cell of the text has the same colours and CellWritten: only its byte and role vary.
  const CellWord shown = WordOfCell(GridCell{0, CellWritten, grid.TextColour, grid.BackgroundColour});
  const CellWord lead = shown | WordOfCell(GridCell{0, CellLead, 0, 0});
  const CellWord trail = shown | WordOfCell(GridCell{0, CellTrail, 0, 0});
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t i = 0;
  for (;;) {
    // Most of a Japanese page: runs of whole double-byte characters, with no checks but these.
    while (i + 1 < count && kByteClasses[in[i]] == kLeadByte &&
           kByteClasses[in[i + 1]] != kBlankByte) {
      PutWord(out + i, lead | ByteWord(in[i]));
      PutWord(out + i + 1, trail | ByteWord(in[i + 1]));
      i += 2;
    }
    if (i >= count) break;
    const unsigned char byte = in[i];
    const std::uint8_t kind = kByteClasses[byte];
    if (kind == kShownByte) {
      PutWord(out + i, shown | ByteWord(byte));
      ++i;
    } else if (kind == kLeadByte) {
      if (i + 1 < length) {
        unsigned char second = in[i + 1];
        if (kByteClasses[second] == kBlankByte) {
          if (expand && second == '\t') return false;
          second = ' ';
        }
        PutWord(out + i, lead | ByteWord(byte));
        PutWord(out + i + 1, trail | ByteWord(second));
        i += 2;
      } else {
        // A lead byte with nothing after it cannot be half a character.
        PutWord(out + i, shown | ByteWord('?'));
        ++i;
      }
    } else {
      if (expand && byte == '\t') return false;
      PutWord(out + i, shown | ByteWord(' '));
      ++i;
    }
  }
  return true;
}

// Puts the staged cells of a text of `length` bytes drawn from cell `first` into `row`:
// cells of the row that they cover are copied over, and the row grows by the rest.
void CommitStaged(GridCanvas& grid, GridRow& row, std::int64_t first, std::int64_t length) {
  const std::int64_t limit = ColumnLimit(grid);
  if (first + length > limit) ++grid.CutCalls;
  const auto end = static_cast<std::size_t>(std::min(first + length, limit));
  const auto start = static_cast<std::size_t>(first);
  if (end <= start) {
    // Text wholly right of the last column still grows the row to it, as drawing in place
    // does.
    if (row.size() < end) row.resize(end);
    return;
  }
  if (row.size() < start) row.resize(start);  // the cells between stay never drawn
  const GridCell* staged = grid.Staging.data();
  const std::size_t covered = std::min(row.size(), end) - start;
  if (covered > 0) std::memcpy(row.data() + start, staged, covered * sizeof(GridCell));
  row.insert(row.end(), staged + covered, staged + (end - start));
  MendEdges(row, first, static_cast<std::int64_t>(end));
}

// Draws `text` on `row` as PutText does, in place: text with tabs to expand, text that starts
// left of the row, and text too long to stage. Kept out of PutText, which then needs fewer
// registers saved for the common case.
[[gnu::noinline]] void PutTextInPlace(GridCanvas& grid, GridRow* row, int x, std::string_view text,
                                      Tabs tabs, int tab_spacing, int tab_origin) {
  const std::int64_t cw = grid.charW;
  const std::int64_t spacing = tab_spacing > 0 ? tab_spacing : cw;
  std::int64_t position = x;
  const std::int64_t first = FloorDiv(position, cw);
  const std::int64_t limit = ColumnLimit(grid) * cw;
  if (tabs == Tabs::AsCells || std::memchr(text.data(), '\t', text.size()) == nullptr) {
    // Without tabs every byte takes the next cell: the row grows once and is written in place.
    const std::int64_t length = static_cast<std::int64_t>(text.size());
    if (first + length > ColumnLimit(grid)) ++grid.CutCalls;
    const std::int64_t end = std::min(first + length, ColumnLimit(grid));
    if (end <= 0) return;
    if (static_cast<std::int64_t>(row->size()) < end) row->resize(static_cast<std::size_t>(end));
    GridCell* cells = row->data();
    if (first >= 0) {
      // Text that starts inside the row, too long to stage: byte i goes to cell first + i,
      // and every cell is written whole in one store.
      const std::uint8_t text_colour = grid.TextColour;
      const std::uint8_t background = grid.BackgroundColour;
      auto cell_of = [&](unsigned char byte, std::uint8_t role) {
        return GridCell{(byte < 0x20 || byte == 0x7F) ? ' ' : static_cast<char>(byte),
                        static_cast<std::uint8_t>(CellWritten | role), text_colour, background};
      };
      GridCell* out = cells + first;
      const auto* in = reinterpret_cast<const unsigned char*>(text.data());
      const std::int64_t count = end - first;
      for (std::int64_t i = 0; i < count;) {
        const unsigned char byte = in[i];
        if (!InLeadRange(byte)) {
          out[i] = cell_of(byte, 0);
          ++i;
        } else if (i + 1 < length) {
          // A lead byte is never a control byte.
          out[i] = GridCell{static_cast<char>(byte), CellWritten | CellLead, text_colour,
                            background};
          if (i + 1 < count) out[i + 1] = cell_of(in[i + 1], CellTrail);
          i += 2;
        } else {
          out[i] = cell_of('?', 0);  // a lead byte with nothing after it cannot be half a character
          ++i;
        }
      }
      MendEdges(*row, first, end);
      return;
    }
    auto put = [&](std::int64_t column, char byte, std::uint8_t role) {
      if (column < 0 || column >= end) return;
      GridCell& cell = cells[column];
      const auto value = static_cast<unsigned char>(byte);
      cell.byte = (value < 0x20 || value == 0x7F) ? ' ' : byte;
      cell.flags = static_cast<std::uint8_t>(CellWritten | role);
      cell.text = grid.TextColour;
      cell.background = grid.BackgroundColour;
    };
    for (std::int64_t i = 0; i < length && first + i < end;) {
      const char byte = text[static_cast<std::size_t>(i)];
      if (!InLeadRange(static_cast<unsigned char>(byte))) {
        put(first + i, byte, 0);
        ++i;
      } else if (i + 1 < length) {
        put(first + i, byte, CellLead);
        put(first + i + 1, text[static_cast<std::size_t>(i + 1)], CellTrail);
        i += 2;
      } else {
        put(first + i, '?', 0);  // a lead byte with nothing after it cannot be half a character
        ++i;
      }
    }
    MendEdges(*row, first, end);
    return;
  }
  bool cut = false;
  std::size_t i = 0;
  for (; i < text.size() && position < limit;) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const std::int64_t column = FloorDiv(position, cw);
    if (byte == '\t' && tabs == Tabs::Expand) {
      // The system divides the distance from the origin by the spacing truncating toward
      // zero, so text scrolled left of the origin meets its first stop one spacing right of
      // the origin.
      const std::int64_t stop = tab_origin + spacing * ((position - tab_origin) / spacing + 1);
      for (std::int64_t cell = column; cell < FloorDiv(stop + cw - 1, cw); ++cell) {
        PutCell(grid, *row, cell, ' ', 0);
      }
      position = stop;
      ++i;
    } else if (InLeadRange(byte) && i + 1 < text.size()) {
      PutCell(grid, *row, column, text[i], CellLead);
      PutCell(grid, *row, column + 1, text[i + 1], CellTrail);
      if (column + 1 >= ColumnLimit(grid)) cut = true;
      position += 2 * cw;
      i += 2;
    } else {
      // A lead byte with nothing after it cannot be shown as half a character.
      PutCell(grid, *row, column, InLeadRange(byte) ? '?' : text[i], 0);
      position += cw;
      ++i;
    }
  }
  if (cut || i < text.size()) ++grid.CutCalls;
  MendEdges(*row, first, FloorDiv(position + cw - 1, cw));
}

// Draws `text` opaquely from pixel x on the row of pixel y.
void PutText(GridCanvas& grid, int x, int y, std::string_view text, Tabs tabs, int tab_spacing,
             int tab_origin) {
  GridRow* row = RowAt(grid, y);
  if (row == nullptr || text.empty()) return;
  const std::int64_t first = FloorDiv(x, grid.charW);
  if (first >= 0 && text.size() <= kMostStagedBytes && StageText(grid, first, text, tabs)) {
    CommitStaged(grid, *row, first, static_cast<std::int64_t>(text.size()));
    return;
  }
  PutTextInPlace(grid, row, x, text, tabs, tab_spacing, tab_origin);
}

std::uint8_t PaletteIndex(GridCanvas& grid, Colour colour) {
  for (std::size_t i = 0; i < grid.Palette.size(); ++i) {
    if (grid.Palette[i] == colour) return static_cast<std::uint8_t>(i);
  }
  if (grid.Palette.size() >= 256) return 0;
  grid.Palette.push_back(colour);
  return static_cast<std::uint8_t>(grid.Palette.size() - 1);
}

void TabbedText(void* context, int x, int y, std::string_view text, int tab_spacing,
                int tab_origin) {
  PutText(GridOf(context), x, y, text, Tabs::Expand, tab_spacing, tab_origin);
}

void OpaqueText(void* context, int x, int y, std::string_view text, const PixelRectangle& clear) {
  GridCanvas& grid = GridOf(context);
  if (GridRow* row = RowAt(grid, y)) {
    const std::int64_t first = FloorDiv(clear.left, grid.charW);
    const std::int64_t end =
        std::min(FloorDiv(clear.right + grid.charW - 1, grid.charW), ColumnLimit(grid));
    for (std::int64_t column = std::max<std::int64_t>(first, 0); column < end; ++column) {
      PutCell(grid, *row, column, ' ', 0);
    }
    MendEdges(*row, first, end);
  }
  PutText(grid, x, y, text, Tabs::AsCells, 0, 0);
}

void PlainText(void* context, int x, int y, std::string_view text) {
  PutText(GridOf(context), x, y, text, Tabs::AsCells, 0, 0);
}

void OverstrikeText(void* context, int x, int y, std::string_view text) {
  GridCanvas& grid = GridOf(context);
  GridRow* row = RowAt(grid, y);
  if (row == nullptr) return;
  // Only cells already drawn turn bold: the row does not grow.
  const std::int64_t first = FloorDiv(x, grid.charW);
  const std::int64_t begin = std::max<std::int64_t>(first, 0);
  const std::int64_t end = std::min(first + static_cast<std::int64_t>(text.size()),
                                    static_cast<std::int64_t>(row->size()));
  GridCell* cells = row->data();
  for (std::int64_t column = begin; column < end; ++column) {
    cells[column].flags = static_cast<std::uint8_t>(cells[column].flags | CellBold);
  }
}

void DrawLine(void* context, LineKind kind, int x1, int x2, int y) {
  GridCanvas& grid = GridOf(context);
  const int lh = grid.linePitch;
  const int offset = LineOffset(kind, grid.charH, lh);
  std::uint8_t flag = CellRule;
  if (kind == LineKind::Underline) {
    flag = CellUnderline;
  } else if (kind == LineKind::Strike) {
    flag = CellStrike;
  }
  GridRow* row = RowAt(grid, static_cast<std::int64_t>(y) - offset);
  if (row == nullptr) return;
  const std::int64_t first = std::max<std::int64_t>(FloorDiv(x1, grid.charW), 0);
  const std::int64_t reach = FloorDiv(x2 + grid.charW - 1, grid.charW);
  if (reach > ColumnLimit(grid)) ++grid.CutCalls;
  const std::int64_t end = std::min(reach, ColumnLimit(grid));
  if (first >= end) return;
  if (static_cast<std::int64_t>(row->size()) < end) row->resize(static_cast<std::size_t>(end));
  GridCell* cells = row->data();
  for (std::int64_t column = first; column < end; ++column) {
    cells[column].flags = static_cast<std::uint8_t>(cells[column].flags | flag);
  }
}

void SetTextColour(void* context, Colour colour) {
  GridCanvas& grid = GridOf(context);
  grid.TextColour = PaletteIndex(grid, colour);
}

void SetBackgroundColour(void* context, Colour colour) {
  GridCanvas& grid = GridOf(context);
  grid.BackgroundColour = PaletteIndex(grid, colour);
}

// The previous pen is told apart by the token's value: the grid has only the two.
void* SelectWhitePen(void* context) {
  GridCanvas& grid = GridOf(context);
  void* previous = grid.WhitePen ? &grid.WhitePen : nullptr;
  grid.WhitePen = true;
  return previous;
}

void RestorePen(void* context, void* previous) { GridOf(context).WhitePen = previous != nullptr; }

void SetCaption(void* context, std::string_view text) {
  GridCanvas& grid = GridOf(context);
  grid.Caption.assign(text);
  grid.CaptionSet = true;
}

ControlSize SizeOfControl(void* context, void* control) {
  GridCanvas& grid = GridOf(context);
  if (grid.Memory != nullptr) {
    const MemoryControl* record = FindMemoryControl(*grid.Memory, control);
    return record != nullptr ? ControlSize{record->width, record->height} : ControlSize{0, 0};
  }
  const auto found = grid.Controls.find(control);
  return found != grid.Controls.end() ? found->second.size : ControlSize{0, 0};
}

// Draws a control of the memory set where it was moved: one cell for every charW pixels of
// its width and one more, as the layout counts them, on the rows its height covers.
void DrawMemoryControl(GridCanvas& grid, const MemoryControl& control, int x, int y) {
  if (x >= kParkedControlX || control.width < 0) return;
  const int cells = (control.width + grid.charW) / grid.charW;
  const int lines = std::max(control.height, 0) / grid.linePitch;
  int rows = 1;
  if (control.kind == ControlKind::TextArea) rows = std::max(lines, 1);
  if (control.kind == ControlKind::ListBox) rows = lines + 1;
  const std::vector<std::string> glyphs = ControlGlyphs(control, cells, rows);
  for (std::size_t row = 0; row < glyphs.size(); ++row) {
    const std::int64_t top = std::int64_t{y} + static_cast<std::int64_t>(row) * grid.linePitch;
    if (top > INT_MAX) break;
    PutText(grid, x, static_cast<int>(top), glyphs[row], Tabs::AsCells, 0, 0);
  }
}

void MoveControl(void* context, void* control, int x, int y) {
  GridCanvas& grid = GridOf(context);
  GridControl& placed = grid.Controls[control];
  placed.x = x;
  placed.y = y;
  ++placed.moves;
  if (grid.Memory != nullptr) {
    if (const MemoryControl* record = FindMemoryControl(*grid.Memory, control)) {
      DrawMemoryControl(grid, *record, x, y);
    }
  }
}

void SetVerticalRange(void* context, int maximum) { GridOf(context).VerticalMaximum = maximum; }

void SetVerticalPosition(void* context, int position) {
  GridOf(context).VerticalPosition = position;
}

void ScrollView(void* context, int dy) {
  GridCanvas& grid = GridOf(context);
  ForgetNewestRow(grid);
  grid.ScrolledBy += dy;
  for (auto& [control, placed] : grid.Controls) placed.y += dy;
  if (grid.sink != nullptr) return;  // a band never scrolls back
  const std::int64_t rows = FloorDiv(dy, grid.linePitch);
  if (rows > 0) {
    for (std::int64_t i = 0; i < rows && i < grid.rows; ++i) grid.Rows.emplace_front();
    while (static_cast<std::int64_t>(grid.Rows.size()) > grid.rows) grid.Rows.pop_back();
  } else {
    for (std::int64_t i = 0; i < -rows && !grid.Rows.empty(); ++i) grid.Rows.pop_front();
  }
}

void UpdateView(void* context) { ++GridOf(context).Updates; }

void FocusView(void* context) { ++GridOf(context).Focused; }

}  // namespace

void ResetGrid(GridCanvas& grid, int char_width, int char_height, int line_pitch, int columns,
               std::int64_t rows, Colour window_text, Colour window, const GridRowSink* sink) {
  grid = GridCanvas{};
  grid.charW = std::max(char_width, 1);
  grid.charH = char_height;
  grid.linePitch = std::max(line_pitch, 1);
  grid.columns = std::max(columns, 0);
  grid.rows = std::max<std::int64_t>(rows, 0);
  grid.sink = sink;
  grid.Palette = {window_text, window};
  grid.TextColour = 0;
  grid.BackgroundColour = 1;
}

Canvas GridCanvasOf(GridCanvas& grid) {
  return Canvas{.context = &grid,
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

void FlushGrid(GridCanvas& grid, std::int64_t last_row) {
  if (grid.sink == nullptr) return;
  ForgetNewestRow(grid);
  while (grid.FirstRow <= last_row) {
    if (grid.Rows.empty()) {
      grid.sink->row_done(grid.sink->context, grid.FirstRow, BlankRow());
    } else {
      grid.sink->row_done(grid.sink->context, grid.FirstRow, grid.Rows.front());
      grid.Rows.pop_front();
    }
    ++grid.FirstRow;
  }
  grid.Rows.clear();
}

const GridCell* GridCellAt(const GridCanvas& grid, std::int64_t row, int column) {
  if (row < grid.FirstRow || row >= grid.FirstRow + static_cast<std::int64_t>(grid.Rows.size()) ||
      column < 0) {
    return nullptr;
  }
  const GridRow& cells = grid.Rows[static_cast<std::size_t>(row - grid.FirstRow)];
  return static_cast<std::size_t>(column) < cells.size() ? &cells[static_cast<std::size_t>(column)]
                                                         : nullptr;
}

std::string RowText(const GridRow& cells, int first_column) {
  std::string text;
  for (std::size_t i = static_cast<std::size_t>(std::max(first_column, 0)); i < cells.size(); ++i) {
    const GridCell& cell = cells[i];
    char byte = (cell.flags & CellWritten) ? cell.byte : ' ';
    if (byte == ' ' && (cell.flags & CellRule)) byte = '-';
    text.push_back(byte);
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string GridRowText(const GridCanvas& grid, std::int64_t row, int first_column) {
  if (row < grid.FirstRow || row >= grid.FirstRow + static_cast<std::int64_t>(grid.Rows.size())) {
    return std::string();
  }
  return RowText(grid.Rows[static_cast<std::size_t>(row - grid.FirstRow)], first_column);
}

}  // namespace kestrel
