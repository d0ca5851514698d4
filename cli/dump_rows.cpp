#include "cli/dump_rows.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "cli/utf8_output.h"

namespace kestrel {

namespace {

struct Look {
  bool bold = false;
  bool underline = false;
  bool strike = false;
  std::uint8_t text = 0;
  std::uint8_t background = 1;

  bool operator==(const Look&) const = default;
};

constexpr Look kDefaultLook{};

struct TerminalColour {
  Colour colour;
  int code;  // foreground; background is 10 more
};

constexpr TerminalColour kTerminalColours[] = {
    {Rgb(0, 0, 0), 30},       {Rgb(128, 0, 0), 31},   {Rgb(0, 128, 0), 32},
    {Rgb(128, 128, 0), 33},   {Rgb(0, 0, 128), 34},   {Rgb(128, 0, 128), 35},
    {Rgb(0, 128, 128), 36},   {Rgb(192, 192, 192), 37}, {Rgb(128, 128, 128), 90},
    {Rgb(255, 0, 0), 91},     {Rgb(0, 255, 0), 92},   {Rgb(255, 255, 0), 93},
    {Rgb(0, 0, 255), 94},     {Rgb(255, 0, 255), 95}, {Rgb(0, 255, 255), 96},
    {Rgb(255, 255, 255), 97},
};

void AppendColour(Colour colour, bool background, std::string& out) {
  for (const TerminalColour& known : kTerminalColours) {
    if (known.colour == colour) {
      out += ';';
      out += std::to_string(known.code + (background ? 10 : 0));
      return;
    }
  }
  out += background ? ";48;2;" : ";38;2;";
  out += std::to_string(RedOf(colour)) + ";" + std::to_string(GreenOf(colour)) + ";" +
         std::to_string(BlueOf(colour));
}

Colour PaletteColour(const std::vector<Colour>& palette, std::uint8_t index) {
  return index < palette.size() ? palette[index] : palette.front();
}

void AppendLook(const Look& look, const std::vector<Colour>& palette, std::string& out) {
  out += "\x1b[0";
  if (look.bold) out += ";1";
  if (look.underline) out += ";4";
  if (look.strike) out += ";9";
  const std::uint8_t window_text = 0;
  const std::uint8_t window = 1;
  if (look.text == window && look.background == window_text) {
    out += ";7";
  } else {
    if (look.text != window_text) AppendColour(PaletteColour(palette, look.text), false, out);
    if (look.background != window) {
      AppendColour(PaletteColour(palette, look.background), true, out);
    }
  }
  out += 'm';
}

bool Shows(const GridCell& cell, RowStyle style) {
  if ((cell.flags & CellRule) != 0) return true;
  if ((cell.flags & CellWritten) != 0 && cell.byte != ' ') return true;
  if (style == RowStyle::Plain) return false;
  return (cell.flags & (CellUnderline | CellStrike)) != 0 ||
         ((cell.flags & CellWritten) != 0 && cell.background != 1);
}

// The byte a plain row shows for a cell.
char PlainByte(const GridCell& cell) {
  const char byte = (cell.flags & CellWritten) ? cell.byte : ' ';
  return byte == ' ' && (cell.flags & CellRule) != 0 ? '-' : byte;
}

// One past the last cell from `first` on that a row of `style` shows, or `first`.
std::size_t ShownEnd(const GridRow& cells, std::size_t first, RowStyle style) {
  std::size_t end = cells.size();
  while (end > first && !Shows(cells[end - 1], style)) --end;
  return end;
}

// Writes the UTF-8 bytes of a packed character (SjisUtf8Table) at `out` and moves `out` past
// them. Where the word's bytes lie in memory in their packed order, one store of all four
// does; `out` then needs room for four.
void PutPacked(SjisUtf8Table::Packed packed, char*& out) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &packed, sizeof packed);
  } else {
    out[0] = static_cast<char>(packed & 0xFF);
    out[1] = static_cast<char>((packed >> 8) & 0xFF);
    out[2] = static_cast<char>((packed >> 16) & 0xFF);
  }
  out += packed >> 24;
}

// A plain row has no attributes to interleave: its bytes go out in runs, each as long as the
// room left before the next hand-on, instead of one append and one check a cell.
void AppendPlainCells(const GridCell* cells, std::size_t count, std::string& out,
                      const RowPieces* pieces) {
  while (count > 0) {
    std::size_t run = count;
    if (pieces != nullptr) {
      const std::size_t room = pieces->size > out.size() ? pieces->size - out.size() : 1;
      run = std::min(run, room);
    }
    const std::size_t start = out.size();
    out.resize(start + run);
    char* next = out.data() + start;
    for (std::size_t i = 0; i < run; ++i) next[i] = PlainByte(cells[i]);
    cells += run;
    count -= run;
    if (pieces != nullptr && out.size() >= pieces->size) pieces->hand_on(pieces->context);
  }
}

}  // namespace

void AppendRow(const GridRow& cells, int first_column, const std::vector<Colour>& palette,
               RowStyle style, std::string& out, const RowPieces* pieces) {
  const std::size_t first = first_column > 0 ? static_cast<std::size_t>(first_column) : 0;
  const std::size_t end = ShownEnd(cells, first, style);
  if (style == RowStyle::Plain) {
    if (end > first) AppendPlainCells(cells.data() + first, end - first, out, pieces);
    return;
  }
  Look current = kDefaultLook;
  for (std::size_t i = first; i < end; ++i) {
    const GridCell& cell = cells[i];
    char byte = (cell.flags & CellWritten) ? cell.byte : ' ';
    const bool rule = byte == ' ' && (cell.flags & CellRule) != 0;
    if (rule) byte = '-';
    if (style == RowStyle::Ansi && (cell.flags & CellTrail) == 0) {
      Look look;
      if (cell.flags & CellWritten) {
        look.bold = (cell.flags & CellBold) != 0;
        look.underline = !rule && (cell.flags & CellUnderline) != 0;
        look.strike = !rule && (cell.flags & CellStrike) != 0;
        look.text = cell.text;
        look.background = cell.background;
      } else {
        look.underline = (cell.flags & CellUnderline) != 0;
        look.strike = (cell.flags & CellStrike) != 0;
      }
      if (!(look == current)) {
        if (look == kDefaultLook) {
          out += "\x1b[0m";
        } else {
          AppendLook(look, palette, out);
        }
        current = look;
      }
    }
    out.push_back(byte);
    if (pieces != nullptr && out.size() >= pieces->size) {
      pieces->hand_on(pieces->context);
    }
  }
  if (!(current == kDefaultLook)) out += "\x1b[0m";
}

std::size_t PlainRowUtf8Room(const GridRow& cells, int first_column) {
  const std::size_t first = first_column > 0 ? static_cast<std::size_t>(first_column) : 0;
  return 3 * (cells.size() > first ? cells.size() - first : 0) + 3;
}

char* WritePlainRowUtf8(const GridRow& cells, int first_column, char* out) {
  const SjisUtf8Table& table = SjisUtf8();
  // The tables in locals: a byte written through `out` might otherwise be part of them, and
  // they would be read again for every character.
  const std::int16_t* const lead_rows = table.lead_row.data();
  const SjisUtf8Table::Packed* const pairs = table.pair.data();
  const std::size_t first = first_column > 0 ? static_cast<std::size_t>(first_column) : 0;
  if (cells.size() <= first) {
    *out++ = '\n';
    return out;
  }
  const GridCell* cell = cells.data() + first;
  const GridCell* const end = cells.data() + ShownEnd(cells, first, RowStyle::Plain);
  while (cell < end) {
    // Most of a Japanese page: runs of drawn cells that hold whole double-byte characters.
    while (cell + 1 < end) {
      const int row = lead_rows[static_cast<unsigned char>(cell[0].byte)];
      if (row < 0 || (cell[0].flags & cell[1].flags & CellWritten) == 0) break;
      const SjisUtf8Table::Packed packed =
          pairs[static_cast<std::size_t>(row) * 256 + static_cast<unsigned char>(cell[1].byte)];
      if (packed == 0) break;
      PutPacked(packed, out);
      cell += 2;
    }
    if (cell == end) break;
    const GridCell here = *cell;
    if ((here.flags & CellWritten) == 0) {
      *out++ = PlainByte(here);
      ++cell;
      continue;
    }
    const auto byte = static_cast<unsigned char>(here.byte);
    if (byte < 0x80) {
      *out++ = byte == ' ' ? PlainByte(here) : here.byte;
      ++cell;
      continue;
    }
    // The byte after a lead byte completes it only when it is a trail byte, which a blank, a
    // rule's "-" or the line end never is: a lead byte that the loop above left is one that
    // nothing completes.
    cell += PutUtf8(table, byte, 0, out);
  }
  *out++ = '\n';
  return out;
}

}  // namespace kestrel
