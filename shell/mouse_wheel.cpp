#include "shell/mouse_wheel.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "shell/scroll_ranges.h"
#include "shell/scrolling.h"
#include "shell/shell_state.h"

namespace kestrel {

namespace {

constexpr std::int64_t kNotch = 120;  // WHEEL_DELTA
constexpr std::int64_t kMostLines = 1000000;

// Windows' own setting; three lines a notch where it cannot be read.
unsigned SystemLinesPerNotch() {
  UINT lines = 3;
  if (!SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0)) return 3;
  return lines;
}

}  // namespace

int WheelLines(int delta, unsigned lines_per_notch, int window_lines, int& pending) {
  if (lines_per_notch == 0) {
    pending = 0;
    return 0;
  }
  const std::int64_t per_notch =
      lines_per_notch == kWheelScrollsPages
          ? std::max(window_lines, 1)
          : std::min<std::int64_t>(lines_per_notch, kMostLines);
  // A turn the other way does not pay off what was left of the last one.
  if ((delta > 0 && pending < 0) || (delta < 0 && pending > 0)) pending = 0;
  const std::int64_t total = pending + static_cast<std::int64_t>(delta) * per_notch;
  const std::int64_t lines = std::clamp<std::int64_t>(total / kNotch, -kMostLines, kMostLines);
  const std::int64_t rest = total - lines * kNotch;
  // What the bound cut off is dropped, not kept for later.
  pending = rest > -kNotch && rest < kNotch ? static_cast<int>(rest) : 0;
  // Away from the user is towards the start.
  return static_cast<int>(-lines);
}

void ScrollByWheel(int delta) {
  ShellState& shell = Shell();
  const int window_lines = WindowLines(shell.Metrics.viewHeight, shell.Metrics.linePitch);
  const int lines = WheelLines(delta, SystemLinesPerNotch(), window_lines, shell.WheelPending);
  if (lines == 0) return;
  // The target is limited to the range by the scroll itself; only the sum must stay an int.
  const std::int64_t target = static_cast<std::int64_t>(shell.Scroll.Top) + lines;
  ScrollLines(ScrollThumbPosition,
              static_cast<int>(std::clamp<std::int64_t>(target, 0, shell.Scroll.VerticalMaximum)));
}

}  // namespace kestrel
