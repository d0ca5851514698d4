#include "render/grid_canvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "text/utf8.h"

namespace kestrel {
namespace {

constexpr int kCellWidth = 8;
constexpr int kLinePitch = 22;

// One letter a cell of a row, as far as the row reaches: '.' never drawn, 's' a cell of its
// own, 'L' the first and 'T' the second byte of a double-byte character.
std::string Roles(const GridCanvas& grid, std::int64_t row) {
  std::string roles;
  for (int column = 0;; ++column) {
    const GridCell* cell = GridCellAt(grid, row, column);
    if (cell == nullptr) return roles;
    if ((cell->flags & CellWritten) == 0) {
      roles += '.';
    } else if (cell->flags & CellLead) {
      roles += 'L';
    } else if (cell->flags & CellTrail) {
      roles += 'T';
    } else {
      roles += 's';
    }
  }
}

struct Window {
  explicit Window(int columns, std::int64_t rows = 4) {
    ResetGrid(grid, kCellWidth, 16, kLinePitch, columns, rows, kBlack, kWhite);
    canvas = GridCanvasOf(grid);
  }
  // Tabbed text at a pixel x on a row, tab stops every four cells from the left edge.
  void Tabbed(int x, std::int64_t row, const std::string& text) {
    canvas.tabbed_text(canvas.context, x, static_cast<int>(row * kLinePitch), text, 4 * kCellWidth,
                       0);
  }
  void Plain(int column, std::int64_t row, const std::string& text) {
    canvas.plain_text(canvas.context, column * kCellWidth, static_cast<int>(row * kLinePitch),
                      text);
  }
  GridCanvas grid;
  Canvas canvas{};
};

TEST(GridCanvas, DrawsTextIntoCellsByteByByte) {
  const std::string kan = SjisFromUtf8("漢");
  const std::string kanji = SjisFromUtf8("漢字漢");
  const struct {
    const char* name;
    std::string before;  // drawn first, from column 0, when not empty
    int x;               // pixels
    std::string text;    // tabbed text
    std::string shown;   // the row's text afterwards
    std::string roles;
    std::int64_t cut_calls;
  } cases[] = {
      {"single and double bytes", "", 0, "ab" + kan, "ab" + kan, "ssLT", 0},
      {"a tab to the next stop", "", 0, kan + "\tx", kan + "  x", "LTsss", 0},
      {"a tab after a lead byte is its second byte", "", 0, "\x8a\tx", "\x8a x", "LTs", 0},
      {"a lead byte that ends the text", "", 0, "a\x8a", "a?", "ss", 0},
      {"control bytes and DEL are blanks", "", 0, "a\x01" "b\x7f", "a b", "ssss", 0},
      {"cut at the last column", "", 10 * kCellWidth, "abc", std::string(10, ' ') + "ab",
       "..........ss", 1},
      {"a character cut in two keeps its first byte", "", 11 * kCellWidth, kan,
       std::string(11, ' ') + kan.substr(0, 1), "...........L", 1},
      {"text right of the last column grows the row to it", "", 13 * kCellWidth, "x", "",
       "............", 1},
      {"a tab in the part cut off", "", 10 * kCellWidth, "ab\tc", std::string(10, ' ') + "ab",
       "..........ss", 1},
      {"half a character covered loses its other half", kanji, 3 * kCellWidth, "x",
       kan + " x" + kan, "LTssLT", 0},
      {"text past the end leaves cells never drawn", "a", 3 * kCellWidth, "b", "a  b", "s..s", 0},
      {"text over the end of a row and on", "abc", 2 * kCellWidth, SjisFromUtf8("漢字"),
       "ab" + SjisFromUtf8("漢字"), "ssLTLT", 0},
      {"text between two cells", "", 2 * kCellWidth + 3, "ab", "  ab", "..ss", 0},
      // Tabs go by pixels: the cells the text reaches end where its last pixel does, and the
      // double-byte character half covered there loses its second half.
      {"tabbed text between two cells over a row", kanji, kCellWidth + 4, "\x8a\tz",
       " \x8a z" + kanji.substr(4, 1), "sLTsLs", 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    Window window(12);
    if (!test.before.empty()) window.Plain(0, 1, test.before);
    window.Tabbed(test.x, 1, test.text);
    EXPECT_EQ(GridRowText(window.grid, 1), test.shown);
    EXPECT_EQ(Roles(window.grid, 1), test.roles);
    EXPECT_EQ(window.grid.CutCalls, test.cut_calls);
  }
}

// A text too long to be staged is drawn in place; both ways give the same cells, colours
// and all.
TEST(GridCanvas, LongTextsGiveTheCellsOfTheirPieces) {
  std::string text;
  std::vector<std::string> pieces;
  for (int i = 0; i < 800; ++i) {
    std::string piece = SjisFromUtf8(i % 3 == 0 ? "漢字かな " : "ab\x01") + "c";
    text += piece;
    pieces.push_back(piece);
  }
  text += "\x8a";
  pieces.push_back("\x8a");
  ASSERT_GT(text.size(), 4096u);
  Window whole(0);
  Window pieced(0);
  for (Window* window : {&whole, &pieced}) {
    window->Plain(0, 0, SjisFromUtf8("前の行の文字"));
    window->canvas.set_text_colour(window->canvas.context, Rgb(0, 0, 255));
  }
  whole.Tabbed(3 * kCellWidth, 0, text);
  int column = 3;
  for (const std::string& piece : pieces) {
    pieced.Tabbed(column * kCellWidth, 0, piece);
    column += static_cast<int>(piece.size());
  }
  ASSERT_EQ(Roles(whole.grid, 0), Roles(pieced.grid, 0));
  for (int i = 0; i <= column; ++i) {
    const GridCell* one = GridCellAt(whole.grid, 0, i);
    const GridCell* other = GridCellAt(pieced.grid, 0, i);
    ASSERT_EQ(one == nullptr, other == nullptr) << "column " << i;
    if (one == nullptr) continue;
    EXPECT_EQ(one->byte, other->byte) << "column " << i;
    EXPECT_EQ(one->flags, other->flags) << "column " << i;
    EXPECT_EQ(one->text, other->text) << "column " << i;
    EXPECT_EQ(one->background, other->background) << "column " << i;
  }
  EXPECT_EQ(GridRowText(whole.grid, 0).substr(0, 3), SjisFromUtf8("前").substr(0, 2) + " ");
}

struct StreamedRow {
  std::int64_t row;
  std::string text;
  bool bold;
};

void KeepRow(void* context, std::int64_t row, const GridRow& cells) {
  bool bold = false;
  for (const GridCell& cell : cells) bold = bold || (cell.flags & CellBold) != 0;
  static_cast<std::vector<StreamedRow>*>(context)->push_back({row, RowText(cells), bold});
}

TEST(GridCanvas, ABandHandsEveryRowOnOnceInOrder) {
  std::vector<StreamedRow> streamed;
  const GridRowSink sink{&streamed, KeepRow};
  GridCanvas grid;
  ResetGrid(grid, kCellWidth, 16, kLinePitch, 0, 4, kBlack, kWhite, &sink);
  const Canvas canvas = GridCanvasOf(grid);
  canvas.tabbed_text(&grid, 0, 0, "zero", 32, 0);
  canvas.tabbed_text(&grid, 0, kLinePitch, "one", 32, 0);
  canvas.tabbed_text(&grid, 4 * kCellWidth, 0, "+", 32, 0);  // back to a row still kept
  canvas.overstrike_text(&grid, 1, 0, "zero");
  canvas.tabbed_text(&grid, 0, 6 * kLinePitch, "six", 32, 0);  // rows 0 to 2 go on
  canvas.tabbed_text(&grid, 0, kLinePitch, "late", 32, 0);
  canvas.draw_line(&grid, LineKind::Rule, 0, 3 * kCellWidth, 4 * kLinePitch + kLinePitch / 2);
  canvas.tabbed_text(&grid, 0, 5 * kLinePitch, "five", 32, 0);
  canvas.tabbed_text(&grid, 4 * kCellWidth, 6 * kLinePitch, "!", 32, 0);
  FlushGrid(grid, 6);
  const std::vector<std::string> texts = {"zero+", "one", "", "", "---", "five", "six !"};
  ASSERT_EQ(streamed.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(streamed[i].row, static_cast<std::int64_t>(i));
    EXPECT_EQ(streamed[i].text, texts[i]) << "row " << i;
    EXPECT_EQ(streamed[i].bold, i == 0) << "row " << i;
  }
  EXPECT_EQ(grid.LateCalls, 1);
}

// A window that scrolls or is emptied from outside numbers its rows afresh: text drawn after
// it lands on the row of its height, not on the row drawn on before.
TEST(GridCanvas, DrawsOnTheRowOfItsHeightAfterTheWindowChanges) {
  Window scrolled(0);
  scrolled.Plain(0, 2, "a");
  scrolled.canvas.scroll_view(scrolled.canvas.context, kLinePitch);
  scrolled.Plain(1, 2, "b");
  EXPECT_EQ(GridRowText(scrolled.grid, 2), " b");
  EXPECT_EQ(GridRowText(scrolled.grid, 3), "a");

  Window emptied(0);
  emptied.Plain(0, 1, "a");
  emptied.grid.Rows.clear();
  emptied.Plain(1, 1, "b");
  EXPECT_EQ(GridRowText(emptied.grid, 1), " b");
  EXPECT_EQ(Roles(emptied.grid, 1), ".s");
}

}  // namespace
}  // namespace kestrel
