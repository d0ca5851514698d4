// How far a wheel turn scrolls: the system's lines a notch, pages, finer wheels and the
// setting that turns the wheel off.
#include "shell/wheel_lines.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

TEST(WheelLines, FollowTheSettingAndKeepWhatIsTooSmallForALine) {
  struct Case {
    int delta;
    unsigned lines_per_notch;
    int pending_before;
    int lines;          // towards the end positive
    int pending_after;  // in 1/120 lines
  } cases[] = {
      {-120, 3, 0, 3, 0},                 // a notch towards the user: three lines on
      {120, 3, 0, -3, 0},                 // away from the user: back
      {-240, 1, 0, 2, 0},
      {-120, kWheelScrollsPages, 0, 25, 0},  // a page of 25 window lines
      {-120, 0, 50, 0, 0},                // wheel scrolling turned off
      {-30, 3, 0, 0, -90},                // a quarter notch: not yet a line
      {-30, 3, -90, 1, -60},              // the next quarter makes one
      {30, 3, -90, 0, 90},                // a turn back starts afresh
      {-120, 0xFFFFFFF0u, 0, 1000000, 0}, // any setting stays within bounds
      {-32768, 1000000, 0, 1000000, 0},
  };
  for (const Case& c : cases) {
    int pending = c.pending_before;
    EXPECT_EQ(WheelLines(c.delta, c.lines_per_notch, 25, pending), c.lines)
        << c.delta << " " << c.lines_per_notch << " " << c.pending_before;
    EXPECT_EQ(pending, c.pending_after) << c.delta << " " << c.lines_per_notch;
  }
}

TEST(WheelLines, APageIsAtLeastOneLine) {
  int pending = 0;
  EXPECT_EQ(WheelLines(-120, kWheelScrollsPages, 0, pending), 1);
}

}  // namespace
}  // namespace kestrel
