#include "shell/main_window_layout.h"

#include <gtest/gtest.h>

#include "child_rectangle_print.h"

namespace kestrel {
namespace {

TEST(MainWindowLayout, PlacesTheChildrenAroundTheBands) {
  ViewMetrics metrics;
  metrics.charW = 8;
  metrics.charH = 16;
  metrics.barH = 19;
  // 1016 wide: label 3 * 8 + 2 = 26, field 1016 - 26 - 19 - 128 = 843, button at 869.
  EXPECT_EQ(AddressFieldRectangle(metrics, 1016), (ChildRectangle{26, 0, 843, 19}));
  EXPECT_EQ(LoadButtonRectangle(metrics, 1016), (ChildRectangle{869, 0, 19, 19}));
  EXPECT_EQ(ViewWindowRectangle(metrics, 1016, 354), (ChildRectangle{0, 19, 1016, 316}));
  // The field ends where the button begins, and 16 cells remain right of the button.
  const ChildRectangle field = AddressFieldRectangle(metrics, 700);
  const ChildRectangle button = LoadButtonRectangle(metrics, 700);
  EXPECT_EQ(field.x + field.width, button.x);
  // 700 - 19 - 128: the button's right edge leaves 128 pixels, 16 cells of 8.
  EXPECT_EQ(button.x + button.width, 572);
}

TEST(MainWindowLayout, NarrowWindowsAreNotClamped) {
  ViewMetrics metrics;
  metrics.charW = 8;
  metrics.barH = 19;
  EXPECT_EQ(AddressFieldRectangle(metrics, 100).width, 100 - 26 - 19 - 128);
  EXPECT_EQ(LoadButtonRectangle(metrics, 100).x, 100 - 19 - 128);
  EXPECT_EQ(ViewWindowRectangle(metrics, 100, 30).height, 30 - 38);
}

}  // namespace
}  // namespace kestrel
