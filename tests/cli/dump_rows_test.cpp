/*
 * Tests that turn one grid row of cells into output text. AppendRow writes a row either plain or
 * with terminal sequences, and PlainRowUtf8Room with WritePlainRowUtf8 writes the plain row
 * straight as UTF-8 into a buffer the caller sizes first. Each table case builds its row from Cell
 * values and compares the output with expected text. The UTF-8 test takes its expected text from
 * the plain row converted by AppendUtf8FromSjis, so the direct writer and the two-step path must
 * agree byte for byte.
 */
#include "cli/dump_rows.h"

#include <gtest/gtest.h>

#include "cli/utf8_output.h"

namespace kestrel {
namespace {

// Palette: 0 window text (black), 1 window (white), then the colours the painters use.
const std::vector<Colour> kPalette = {kBlack, kWhite, kMaroon, Rgb(1, 2, 3)};

// By default a cell is marked written, with text colour 0 and background 1, which in kPalette are
// black on white: the ordinary window look. Only the cases that change the look pass more.
GridCell Cell(char byte, std::uint8_t flags = CellWritten, std::uint8_t text = 0,
              std::uint8_t background = 1) {
  return GridCell{byte, flags, text, background};
}

// Each case gives the plain and the sequenced output of the same row from first_column on. In the
// sequenced form each change of look writes "\x1b[0" with its attributes and "m", and a return to
// the plain look writes "\x1b[0m".
TEST(DumpRows, WritesCellsPlainOrWithTerminalSequences) {
  const std::uint8_t bold = CellWritten | CellBold;
  const std::uint8_t underline = CellWritten | CellUnderline;
  const struct {
    const char* name;
    GridRow cells;
    int first_column;
    std::string plain;
    std::string ansi;
  } cases[] = {
      {"the margin cell is left out and trailing blanks go", {Cell(' '), Cell('a'), Cell(' '),
       Cell(' ')}, 1, "a", "a"},
      {"cells never drawn are blanks", {Cell('a'), GridCell{}, Cell('b')}, 0, "a b", "a b"},
      {"a rule over blank cells", {GridCell{'x', CellRule, 0, 1}, Cell(' ', CellWritten | CellRule)},
       0, "--", "--"},
      {"bold and underline", {Cell('a', bold), Cell('b', underline), Cell('c')}, 0, "abc",
       "\x1b[0;1ma\x1b[0;4mb\x1b[0mc"},
      {"an underlined blank at the end stays with sequences", {Cell('a'), Cell(' ', underline)},
       0, "a", "a\x1b[0;4m \x1b[0m"},
      {"link colour, then a colour of no terminal name", {Cell('a', CellWritten, 2),
       Cell('b', CellWritten, 3)}, 0, "ab", "\x1b[0;31ma\x1b[0;38;2;1;2;3mb\x1b[0m"},
      {"window colour on window text is inverse video", {Cell('a', CellWritten, 1, 0)}, 0, "a",
       "\x1b[0;7ma\x1b[0m"},
      {"a double-byte character takes the look of its first cell",
       {Cell('\x82', CellWritten | CellLead | CellBold), Cell('\xA0', CellWritten | CellTrail)},
       0, "\x82\xA0", "\x1b[0;1m\x82\xA0\x1b[0m"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    std::string plain;
    // The same cells are written twice, once in each style, into fresh strings, so neither result
    // depends on the other.
    AppendRow(test.cells, test.first_column, kPalette, RowStyle::Plain, plain);
    EXPECT_EQ(plain, test.plain);
    std::string ansi;
    AppendRow(test.cells, test.first_column, kPalette, RowStyle::Ansi, ansi);
    EXPECT_EQ(ansi, test.ansi);
  }
}

// Rows written straight as UTF-8 are the plain rows converted: a double-byte character only
// where two drawn cells make one, every other byte of its own.
TEST(DumpRows, WritesPlainRowsAsTheirUtf8) {
  // kan_lead and kan_trail are marked lead and trail. The rule cell holds the same byte as the
  // trail but is not marked written, so it shows whether a byte that is never drawn can join a
  // lead byte.
  const GridCell kan_lead = Cell('\x8a', CellWritten | CellLead);
  const GridCell kan_trail = Cell('\xbf', CellWritten | CellTrail);
  const GridCell rule = GridCell{'\xbf', CellRule, 0, 1};
  const struct {
    const char* name;
    GridRow cells;
    int first_column;
  } cases[] = {
      {"a run of characters", {kan_lead, kan_trail, kan_lead, kan_trail, Cell('a')}, 0},
      {"the margin cell is left out", {kan_trail, kan_lead, kan_trail}, 1},
      {"a lead byte before a cell never drawn", {kan_lead, GridCell{'\xbf', 0, 0, 1}, Cell('b')}, 0},
      {"a lead byte before a rule", {kan_lead, rule, Cell('c')}, 0},
      {"a lead byte before a drawn blank", {kan_lead, Cell(' '), kan_lead, kan_trail}, 0},
      {"a lead byte at the end", {Cell('a'), kan_lead}, 0},
      {"a lead byte and a byte that is no trail", {kan_lead, Cell('\x7f'), Cell('\x81'), Cell('!')}, 0},
      {"bytes of their own above 0x7f", {Cell('\xb1'), Cell('\x80'), Cell('\xa0'), Cell('\xfd')}, 0},
      {"a trail byte that is a lead byte", {Cell('\x81'), Cell('\x81'), Cell('\x81')}, 0},
      {"blanks and rules", {Cell(' '), rule, Cell(' ', CellWritten | CellRule), GridCell{}, Cell('x')}, 0},
      {"nothing but blanks", {Cell(' '), GridCell{}}, 0},
      {"first column past the end", {Cell('a')}, 3},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    std::string plain;
    AppendRow(test.cells, test.first_column, kPalette, RowStyle::Plain, plain);
    std::string expected;
    // The line feed is added because the direct writer ends its row with one, as the closing check
    // shows.
    AppendUtf8FromSjis(plain + "\n", expected);
    // The buffer is sized by PlainRowUtf8Room, and what is written must fit in it.
    // WritePlainRowUtf8 returns the end of what it wrote, and the string is cut back to that
    // length.
    std::string written(PlainRowUtf8Room(test.cells, test.first_column), '\0');
    const char* end = WritePlainRowUtf8(test.cells, test.first_column, written.data());
    written.resize(static_cast<std::size_t>(end - written.data()));
    EXPECT_EQ(written, expected);
  }
  // This check does not rest on the conversion: a lead and trail pair gives three UTF-8 bytes,
  // then the line feed.
  std::string written(PlainRowUtf8Room({kan_lead, kan_trail}, 0), '\0');
  written.resize(static_cast<std::size_t>(
      WritePlainRowUtf8({kan_lead, kan_trail}, 0, written.data()) - written.data()));
  EXPECT_EQ(written, "\xe6\xbc\xa2\n");  // U+6F22
}

}  // namespace
}  // namespace kestrel
