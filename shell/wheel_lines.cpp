#include "shell/wheel_lines.h"

#include <algorithm>
#include <cstdint>

namespace kestrel {

namespace {

constexpr std::int64_t kNotch = 120;  // WHEEL_DELTA
constexpr std::int64_t kMostLines = 1000000;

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

}  // namespace kestrel
