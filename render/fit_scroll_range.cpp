#include "render/fit_scroll_range.h"

#include <algorithm>

namespace kestrel {

void FitScrollRange(const PaintContext& paint, std::int32_t line) {
  ScrollState& scroll = *paint.scroll;
  const Canvas& canvas = paint.canvas;
  const std::int64_t wanted = static_cast<std::int64_t>(line) + scroll.Top + 2 -
                              WindowLinesOf(paint.geometry);
  if (wanted >= scroll.VerticalMaximum) return;
  const std::int32_t last_top = wanted < 1 ? 1 : static_cast<std::int32_t>(wanted);
  if (last_top >= scroll.VerticalMaximum) return;
  scroll.VerticalMaximum = last_top;
  canvas.set_vertical_range(canvas.context, last_top);
  if (scroll.Top > last_top) {
    const std::int32_t old_top = scroll.Top;
    scroll.Top = last_top;
    canvas.set_vertical_position(canvas.context, last_top);
    // A top far past the page (an estimate of millions of rows) would shift by more pixels
    // than an int holds; any shift beyond the window leaves nothing of the picture, so a
    // shorter one that still clears the window does the same.
    constexpr std::int64_t kFarShift = std::int64_t{1} << 30;
    const std::int64_t shift =
        static_cast<std::int64_t>(old_top - last_top) * paint.geometry.linePitch;
    canvas.scroll_view(canvas.context, static_cast<int>(std::min(shift, kFarShift)));
    canvas.update_view(canvas.context);
  }
  canvas.focus_view(canvas.context);
}

}  // namespace kestrel
