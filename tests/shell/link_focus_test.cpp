// Tabbing through links and the area of a highlighted link, without a window.
#include "shell/link_focus.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

TEST(NextLinkIndex, WalksTheLinksAndLeavesAtEitherEnd) {
  constexpr TabModifiers kTab{};
  constexpr TabModifiers kShift{false, true};
  constexpr TabModifiers kControl{true, false};
  constexpr TabModifiers kControlShift{true, true};
  struct Case {
    std::int32_t index;
    std::int32_t count;
    TabModifiers modifiers;
    std::int32_t next;
  } cases[] = {
      {-1, 5, kTab, 0},          {0, 5, kTab, 1},           {4, 5, kTab, -1},
      {-1, 5, kShift, 4},        {3, 5, kShift, 2},         {0, 5, kShift, -1},
      {3, 5, kControl, 0},       {-1, 5, kControlShift, 4}, {1, 5, kControlShift, 4},
      {-1, 0, kTab, -1},         {-1, 0, kShift, -1},       {-1, 0, kControlShift, -1},
      {-1, 0, kControl, -1},
      // A focus left over from a longer page ends as no link.
      {9, 5, kTab, -1},          {9, 5, kShift, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NextLinkIndex(c.index, c.count, c.modifiers), c.next)
        << c.index << " of " << c.count << " control " << c.modifiers.Control << " shift "
        << c.modifiers.Shift;
  }
}

TEST(LinkHighlightArea, CoversTheLinksCellsRowByRow) {
  // Cells 8 x 20, the view scrolled to row 2, rows 30 characters wide.
  const LinkArea one_line = LinkHighlightArea({4, 5, 9, 5, "a", nullptr}, 2, 8, 20, 30);
  ASSERT_EQ(one_line.Count, 1);
  EXPECT_EQ(one_line.Boxes[0], (PixelBox{40, 59, 40, 20}));

  const LinkArea two_lines = LinkHighlightArea({25, 5, 3, 6, "a", nullptr}, 2, 8, 20, 30);
  ASSERT_EQ(two_lines.Count, 2);
  EXPECT_EQ(two_lines.Boxes[0], (PixelBox{208, 59, 40, 20}));
  EXPECT_EQ(two_lines.Boxes[1], (PixelBox{8, 79, 24, 20}));

  const LinkArea four_lines = LinkHighlightArea({25, 5, 3, 8, "a", nullptr}, 2, 8, 20, 30);
  ASSERT_EQ(four_lines.Count, 3);
  EXPECT_EQ(four_lines.Boxes[0], (PixelBox{208, 59, 40, 20}));
  EXPECT_EQ(four_lines.Boxes[1], (PixelBox{8, 119, 24, 20}));
  EXPECT_EQ(four_lines.Boxes[2], (PixelBox{8, 79, 240, 40}));
}

}  // namespace
}  // namespace kestrel
