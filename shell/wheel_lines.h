// How far a turn of the mouse wheel scrolls, in lines: arithmetic on the turn and the system's
// setting, with nothing of the window in it.
#pragma once

namespace kestrel {

// The system setting that makes every notch scroll a page (WHEEL_PAGESCROLL).
inline constexpr unsigned kWheelScrollsPages = 0xFFFFFFFFu;

// The lines a wheel turn of `delta` scrolls (WHEEL_DELTA, 120, a notch, away from the user
// positive; finer wheels send less), towards the end positive. `lines_per_notch` is the
// system's setting: 0 turns wheel scrolling off, kWheelScrollsPages scrolls `window_lines` a
// notch (at least 1). The part of a turn too small for a line is kept in `pending` (in
// 1/120 lines) and counted with the next turn the same way; a turn the other way starts
// afresh. The answer stays within +-1,000,000.
int WheelLines(int delta, unsigned lines_per_notch, int window_lines, int& pending);

}  // namespace kestrel
