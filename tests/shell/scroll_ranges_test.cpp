// Scroll ranges, scroll steps and the position text, worked out without a window.
#include "shell/scroll_ranges.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kestrel {
namespace {

// A line store whose raw lines have the given byte lengths.
class Lines {
 public:
  explicit Lines(const std::vector<int>& lengths) {
    store_ = std::make_unique<LineStore>();
    for (const int length : lengths) {
      texts_.push_back(std::string(static_cast<std::size_t>(length), 'x'));
    }
    for (std::size_t i = 0; i < texts_.size(); ++i) {
      store_->RawLines[i] = texts_[i].data();
      store_->MaxLineWidth = std::max<std::int32_t>(store_->MaxLineWidth,
                                                    static_cast<std::int32_t>(texts_[i].size()));
    }
    store_->LineCount = static_cast<std::int32_t>(texts_.size());
  }
  const LineStore& store() const { return *store_; }

 private:
  std::unique_ptr<LineStore> store_;
  std::vector<std::string> texts_;
};

// A view `columns` + 2 cells wide and `rows` line pitches high, 8 x 20 pixels a cell.
ScrollRangeInput View(bool wrap, bool rendered, int columns, int rows) {
  ScrollRangeInput input;
  input.Wrap = wrap;
  input.RenderedPage = rendered;
  input.CharW = 8;
  input.LinePitch = 20;
  input.ViewWidth = (columns + 2) * 8 + 5;  // a part cell does not count
  input.ViewHeight = rows * 20 + 19;
  return input;
}

TEST(ScrollRanges, FollowTheDocumentTheModeAndTheView) {
  const Lines hundred_short(std::vector<int>(100, 10));
  struct Case {
    const char* name;
    ScrollRangeInput input;
    std::int32_t vertical;
    std::int32_t horizontal;
  } cases[] = {
      // Plain lines: one position per line, a margin cell either side.
      {"plain, unwrapped", View(false, false, 78, 25), 75, 0},
      // Wrapped: 100 rows, five rows of slack.
      {"plain, wrapped", View(true, false, 78, 25), 80, 0},
      // A rendered page is estimated: three rows or four lines per source line.
      {"page, wrapped", View(true, true, 78, 25), 275, 0},
      {"page, unwrapped", View(false, true, 78, 25), 375, 0},
      // A view taller than the document cannot scroll at all.
      {"plain, tall view", View(false, false, 78, 200), 0, 0},
  };
  for (const Case& c : cases) {
    const ScrollRanges ranges = ComputeScrollRanges(hundred_short.store(), c.input);
    EXPECT_EQ(ranges.VerticalMaximum, c.vertical) << c.name;
    EXPECT_EQ(ranges.HorizontalMaximum, c.horizontal) << c.name;
  }

  // Horizontal room: the widest line plus two margin cells (doubled for a page) past the
  // view's columns.
  const Lines wide({200, 3});
  EXPECT_EQ(ComputeScrollRanges(wide.store(), View(false, false, 78, 25)).HorizontalMaximum,
            200 + 2 - 80);
  EXPECT_EQ(ComputeScrollRanges(wide.store(), View(false, true, 78, 25)).HorizontalMaximum,
            400 - 80);
  EXPECT_EQ(ComputeScrollRanges(wide.store(), View(true, false, 78, 25)).HorizontalMaximum, 0);
}

TEST(ScrollRanges, WrappedRowsCountEachLineByItsLength) {
  // With a WrapWidth of 10 a line takes max(length - 1, 0) / WrapWidth + 1 rows: up to 10
  // bytes one row, 11 to 20 two, 21 to 30 three.
  const Lines lines({0, 1, 10, 11, 12, 21, 22});
  const ScrollRanges ranges = ComputeScrollRanges(lines.store(), View(true, false, 10, 1));
  EXPECT_EQ(ranges.WrapWidth, 10);
  EXPECT_EQ(ranges.WrappedRows, 1 + 1 + 1 + 2 + 2 + 3 + 3);
  EXPECT_EQ(ranges.VerticalMaximum, 13 + 5 - 1);
}

TEST(ScrollRanges, VerticalMaximumGoesPastSixteenBits) {
  // 20000 rows estimated three (wrapped) or four (unwrapped) times over are more than a 16-bit
  // scroll bar counts; the bar holds 32-bit positions, so the estimate stands as it is.
  const Lines many(std::vector<int>(20000, 1));
  EXPECT_EQ(ComputeScrollRanges(many.store(), View(true, true, 78, 25)).VerticalMaximum,
            20000 * 3 - 25);
  EXPECT_EQ(ComputeScrollRanges(many.store(), View(false, true, 78, 25)).VerticalMaximum,
            20000 * 4 - 25);
  EXPECT_EQ(ComputeScrollRanges(many.store(), View(true, false, 78, 25)).VerticalMaximum,
            20000 + 5 - 25);
}

TEST(ScrollRanges, VerticalMaximumStopsAtTheLargestTop) {
  // 65535 lines of 40000 bytes (one line's text shared by all), wrapped at one byte a row:
  // more rows than the largest top, which is where the range stops.
  std::string line(40000, 'x');
  auto store = std::make_unique<LineStore>();
  for (char*& raw : store->RawLines) raw = line.data();
  store->LineCount = kMaxLines;
  store->MaxLineWidth = 40000;
  const ScrollRanges ranges = ComputeScrollRanges(*store, View(true, false, 1, 25));
  EXPECT_EQ(ranges.WrapWidth, 1);
  EXPECT_EQ(ranges.VerticalMaximum, kMaxScrollTop);
}

TEST(ScrollRanges, ViewsTooSmallToMeasureDoNotDivideByZero) {
  const Lines lines({50, 50});
  ScrollRangeInput narrow = View(true, false, 0, 5);
  narrow.ViewWidth = 8;  // one cell: the wrap width would be -1
  const ScrollRanges narrow_ranges = ComputeScrollRanges(lines.store(), narrow);
  EXPECT_EQ(narrow_ranges.WrapWidth, -1);
  EXPECT_EQ(narrow_ranges.WrappedRows, 2 * 50);  // one byte a row

  ScrollRangeInput unmeasured;
  unmeasured.CharW = 0;
  unmeasured.LinePitch = 0;
  const ScrollRanges unmeasured_ranges = ComputeScrollRanges(lines.store(), unmeasured);
  EXPECT_GE(unmeasured_ranges.VerticalMaximum, 0);
  EXPECT_EQ(WindowLines(100, 0), 100);
}

TEST(ScrollSteps, LinesMoveByTheRequestWithinTheRange) {
  ScrollState scroll;
  scroll.Top = 40;
  scroll.VerticalMaximum = 75;
  struct Case {
    int code;
    int position;
    int window_lines;
    std::int32_t delta;
  } cases[] = {
      {ScrollLineBack, 0, 10, -1},       {ScrollLineOn, 0, 10, 1},
      {ScrollPageBack, 0, 10, -10},      {ScrollPageOn, 0, 10, 10},
      {ScrollPageOn, 0, 0, 1},           {ScrollPageBack, 0, 0, -1},  // lower than a line
      {ScrollPageOn, 0, 50, 35},         {ScrollPageBack, 0, 50, -40},  // stops at the ends
      {ScrollThumbPosition, 12, 10, -28}, {ScrollThumbTrack, 30000, 10, 35},
      {ScrollThumbTrack, -5, 10, -40},   {ScrollToStart, 0, 10, -40},
      {ScrollToEnd, 0, 10, 35},          {8, 0, 10, 0},  // SB_ENDSCROLL moves nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LineScrollDelta(c.code, c.position, scroll, c.window_lines), c.delta)
        << "code " << c.code << " position " << c.position;
  }
}

TEST(ScrollSteps, ColumnsMoveByOneOrEight) {
  ScrollState scroll;
  scroll.Left = 5;
  scroll.HorizontalMaximum = 20;
  struct Case {
    int code;
    int position;
    std::int32_t delta;
  } cases[] = {
      {ScrollLineBack, 0, -1}, {ScrollLineOn, 0, 1},   {ScrollPageBack, 0, -5},
      {ScrollPageOn, 0, 8},    {ScrollThumbTrack, 17, 12}, {ScrollThumbPosition, 99, 15},
      {ScrollToStart, 0, -5},  {ScrollToEnd, 0, 15},   {9, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColumnScrollDelta(c.code, c.position, scroll), c.delta) << "code " << c.code;
  }
}

TEST(FullThumbPosition, TakesTheHighBitsFromTheBarWhenTheLowBitsAgree) {
  struct Case {
    int message_position;  // the 16-bit word of the scroll message
    std::int32_t tracking_position;
    std::int32_t position;
  } cases[] = {
      {42, 42, 42},
      {40000, 40000, 40000},
      {60000, 60000, 60000},
      {(131072 + 7) & 0xFFFF, 131072 + 7, 131072 + 7},
      {65525 & 0xFFFF, 65525, 65525},
      // A message with a position of its own, not the bar's: taken as sent.
      {42, 40000, 42},
      {0, 65535, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FullThumbPosition(c.message_position, c.tracking_position), c.position)
        << c.message_position << " " << c.tracking_position;
  }
}

TEST(PositionText, ShowsTheFirstAndLastWindowLine) {
  EXPECT_EQ(PositionText(10, 10), "  11 -   20");
  EXPECT_EQ(PositionText(0, 0), "   1 -    0");
  EXPECT_EQ(PositionText(32767, 40), "32768 -32807");
  EXPECT_EQ(PositionText(65525, 10), "65526 -65535");
  EXPECT_EQ(PositionText(kMaxScrollTop, 10), "1073741824 -1073741833");
}

}  // namespace
}  // namespace kestrel
