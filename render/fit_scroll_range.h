// Shrinking the vertical scroll range to the length of what was painted.
#pragma once

#include <cstdint>

#include "render/paint_context.h"

namespace kestrel {

// After a walk that reached the end of the page with its cursor on window line `line`: the
// largest useful top is line + scroll Top + 2 - WindowLinesOf, at least 1. When that lies
// below the current vertical maximum, the range ends there (bar not redrawn); a Top beyond it
// moves to it, the bar follows (redrawn), the content scrolls down by the difference (2^30 pixels at most: past
// the window nothing of it stays) and the uncovered band is painted at once; then the view
// takes the keyboard focus. The range only ever shrinks here.
void FitScrollRange(const PaintContext& paint, std::int32_t line);

}  // namespace kestrel
