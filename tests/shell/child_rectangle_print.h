// How a failed check shows a ChildRectangle: its place and size, not its bytes.
#pragma once

#include <ostream>

#include "shell/main_window_layout.h"

namespace kestrel {

inline void PrintTo(const ChildRectangle& r, std::ostream* out) {
  *out << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}

}  // namespace kestrel
