// The copy command's choice of visible lines: the rows drawn again and the clipboard text, with
// wrapping on and off.
#include "render/visible_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "text/utf8.h"

namespace kestrel {
namespace {

constexpr int kCharW = 6;
constexpr int kPitch = 16;

std::unique_ptr<LineStore> StoreOf(const std::vector<std::string>& utf8_lines) {
  auto store = std::make_unique<LineStore>();
  for (std::size_t i = 0; i < utf8_lines.size(); ++i) {
    const std::string line = SjisFromUtf8(utf8_lines[i]) + "\n";
    store->ConvLines[i] = std::make_unique<char[]>(line.size() + 1);
    std::memcpy(store->ConvLines[i].get(), line.c_str(), line.size() + 1);
  }
  store->LineCount = static_cast<std::int32_t>(utf8_lines.size());
  return store;
}

// Rows as "x,y:text" with the line feed shown as "|".
std::vector<std::string> RowsOf(const VisibleText& visible) {
  std::vector<std::string> rows;
  for (const VisibleRow& row : visible.rows) {
    std::string text(row.text);
    for (char& byte : text) {
      if (byte == '\n') byte = '|';
    }
    rows.push_back(std::to_string(row.x) + "," + std::to_string(row.y) + ":" + text);
  }
  return rows;
}

// Wrapped at 5 cells, the document's rows are: 0 "a|", 1 "bbbbb", 2 "bbbbb", 3 "bb|", 4 "c|",
// 5 "d|", 6 "e|".
const std::vector<std::string> kDocument = {"a", "bbbbbbbbbbbb", "c", "d", "e"};
constexpr std::int32_t kWrappedRows = 7;

TEST(SelectVisibleText, WrappedRowsFromAboveTheTopToPastTheBottom) {
  struct Case {
    const char* name;
    std::int32_t top;
    std::int32_t rows_on_screen;
    std::int32_t wrapped_rows;
    std::vector<std::string> rows;
    std::string text;
  };
  for (const Case& c : {
           Case{"at the top: rows 0 to 3",
                0, 2, kWrappedRows,
                {"6,4:a|", "6,20:bbbbb", "6,36:bbbbb", "6,52:bb|"},
                "a\nbbbbbbbbbbbb\n"},
           // Row 2 is one above the top; the long line it belongs to is copied whole.
           Case{"from inside a line: rows 2 to 5",
                3, 1, kWrappedRows,
                {"6,-12:bbbbb", "6,4:bb|", "6,20:c|", "6,36:d|"},
                "bbbbbbbbbbbb\nc\nd\n"},
           // The wrapped row count (which misses rows) bounds the walk at one past it.
           Case{"bounded by the wrapped rows: rows 0 to 2",
                0, 20, 1,
                {"6,4:a|", "6,20:bbbbb", "6,36:bbbbb"},
                "a\nbbbbbbbbbbbb\n"},
           Case{"at the end: rows 5 and 6",
                6, 10, kWrappedRows,
                {"6,-12:d|", "6,4:e|"},
                "d\ne\n"},
           Case{"nothing on screen but the rows around the top",
                4, 0, kWrappedRows,
                {"6,-12:bb|", "6,4:c|", "6,20:d|"},
                "bbbbbbbbbbbb\nc\nd\n"},
       }) {
    SCOPED_TRACE(c.name);
    const auto store = StoreOf(kDocument);
    VisibleTextView view;
    view.wrap = true;
    view.top = c.top;
    view.rows_on_screen = c.rows_on_screen;
    view.wrapped_rows = c.wrapped_rows;
    view.wrap_width = 5;
    view.charW = kCharW;
    view.linePitch = kPitch;
    const VisibleText visible = SelectVisibleText(*store, view);
    EXPECT_EQ(RowsOf(visible), c.rows);
    EXPECT_EQ(visible.text, c.text);
  }
}

TEST(SelectVisibleText, WrappedRowsNeverSplitADoubleByteCharacter) {
  // "あいう" is six bytes: at five cells the third character moves to the next row.
  const auto store = StoreOf({"あいう"});
  VisibleTextView view;
  view.rows_on_screen = 3;
  view.wrapped_rows = 2;
  view.wrap_width = 5;
  view.charW = kCharW;
  view.linePitch = kPitch;
  const VisibleText visible = SelectVisibleText(*store, view);
  ASSERT_EQ(visible.rows.size(), 2u);
  EXPECT_EQ(std::string(visible.rows[0].text), SjisFromUtf8("あい"));
  EXPECT_EQ(std::string(visible.rows[1].text), SjisFromUtf8("う") + "\n");
  EXPECT_EQ(visible.text, SjisFromUtf8("あいう") + "\n");
}

TEST(SelectVisibleText, UnwrappedLinesFromAboveTheTopMovedLeft) {
  struct Case {
    const char* name;
    std::int32_t top;
    std::int32_t left;
    std::int32_t rows_on_screen;
    std::vector<std::string> rows;
    std::string text;
  };
  for (const Case& c : {
           Case{"at the top", 0, 0, 1, {"6,4:a|", "6,20:bbbbbbbbbbbb|"}, "a\nbbbbbbbbbbbb\n"},
           // Line 1 is one above the top, at a negative height; column 3 is at the left edge.
           Case{"scrolled", 2, 3, 1,
                {"-12,-12:bbbbbbbbbbbb|", "-12,4:c|", "-12,20:d|"},
                "bbbbbbbbbbbb\nc\nd\n"},
           Case{"at the end", 4, 0, 10, {"6,-12:d|", "6,4:e|"}, "d\ne\n"},
           Case{"beyond the end", 9, 0, 10, {}, ""},
       }) {
    SCOPED_TRACE(c.name);
    const auto store = StoreOf(kDocument);
    VisibleTextView view;
    view.wrap = false;
    view.top = c.top;
    view.left = c.left;
    view.rows_on_screen = c.rows_on_screen;
    view.charW = kCharW;
    view.linePitch = kPitch;
    const VisibleText visible = SelectVisibleText(*store, view);
    EXPECT_EQ(RowsOf(visible), c.rows);
    EXPECT_EQ(visible.text, c.text);
  }
}

TEST(SelectVisibleText, NothingWithoutMeasuresOrLines) {
  const auto store = StoreOf(kDocument);
  const auto empty = StoreOf({});
  for (const bool wrap : {true, false}) {
    VisibleTextView view;
    view.wrap = wrap;
    view.rows_on_screen = 10;
    view.wrapped_rows = kWrappedRows;
    view.wrap_width = 5;
    view.charW = kCharW;
    view.linePitch = 0;
    EXPECT_TRUE(SelectVisibleText(*store, view).rows.empty());
    view.linePitch = kPitch;
    view.charW = 0;
    EXPECT_TRUE(SelectVisibleText(*store, view).text.empty());
    view.charW = kCharW;
    EXPECT_TRUE(SelectVisibleText(*empty, view).rows.empty());
  }
}

}  // namespace
}  // namespace kestrel
