#include "render/fit_scroll_range.h"

namespace kestrel {

void FitScrollRange(const PaintContext& paint, std::int32_t line) {
  ScrollState& scroll = *paint.scroll;
  const Canvas& canvas = paint.canvas;
  const std::int64_t wanted = static_cast<std::int64_t>(line) + scroll.Top + 2 -
                              WindowLinesOf(paint.geometry);
  if (wanted >= scroll.VerticalMaximum) return;
  const std::int32_t n = wanted < 1 ? 1 : static_cast<std::int32_t>(wanted);
  if (n >= scroll.VerticalMaximum) return;
  scroll.VerticalMaximum = n;
  canvas.set_vertical_range(canvas.context, n);
  if (scroll.Top > n) {
    const std::int32_t old_top = scroll.Top;
    scroll.Top = n;
    canvas.set_vertical_position(canvas.context, n);
    canvas.scroll_view(canvas.context, (old_top - n) * paint.geometry.linePitch);
    canvas.update_view(canvas.context);
  }
  canvas.focus_view(canvas.context);
}

}  // namespace kestrel
