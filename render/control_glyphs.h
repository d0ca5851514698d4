// Form controls drawn as text, for the grid canvas: what kestrel-dump shows where the window
// has a native control, in exactly the cells the page layout gives it.
//
//   text field     [value____]       password  [***______]
//   check box      [x] caption       radio     (*) caption     (unchecked: [ ] and ( ))
//   button         [caption]         drop-down [item     v]
//   list box       |*item   |  one row per item, "*" before the chosen ones
//   text area      |line    |  one row per line of its text
#pragma once

#include <string>
#include <vector>

#include "document/memory_controls.h"

namespace kestrel {

// The rows (Shift_JIS) that show `control` in `cells` cells and `rows` rows: every row is
// exactly `cells` cells wide (a double-byte character that would not fit is left out), and
// there are exactly `rows` of them (at least one).
std::vector<std::string> ControlGlyphs(const MemoryControl& control, int cells, int rows);

}  // namespace kestrel
