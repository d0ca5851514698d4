#include "shell/mouse_wheel.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "shell/scroll_ranges.h"
#include "shell/scrolling.h"
#include "shell/shell_state.h"
#include "shell/wheel_lines.h"

namespace kestrel {

namespace {

// Windows' own setting; three lines a notch where it cannot be read.
unsigned SystemLinesPerNotch() {
  UINT lines = 3;
  if (!SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0)) return 3;
  return lines;
}

}  // namespace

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
