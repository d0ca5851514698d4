// Shrinking the vertical scroll range to the length of what was painted.
#pragma once

#include <cstdint>

#include "render/paint_context.h"

namespace kestrel {

// After a walk that reached the end of the page with its cursor on window line `line`: the
// largest useful top is n = line + F + 2 - H, at least 1. When n lies below the current
// vertical maximum, the range becomes 0..n (bar not redrawn); a top beyond n moves to n, the
// bar follows (redrawn), the content scrolls down by the difference (2^30 pixels at most: past
// the window nothing of it stays) and the uncovered band is painted at once; then the view
// takes the keyboard focus. The range only ever shrinks here.
void FitScrollRange(const PaintContext& paint, std::int32_t line);

}  // namespace kestrel
