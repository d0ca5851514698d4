// The mouse wheel: the scroll a turn makes in the view.
#pragma once

namespace kestrel {

// Scrolls the view by a wheel turn of `delta` (WheelLines), with the system's lines-per-notch
// setting and through ScrollLines like the keys, so the line-position display follows.
void ScrollByWheel(int delta);

}  // namespace kestrel
