// Where the painters put text and the lines drawn through it within a row of the page. The
// text runs draw at these offsets and the grid canvas reads a line's row back from them, so
// they are kept here once: a line drawn by one rule and read back by another would land on
// the wrong row.
#pragma once

#include "render/canvas.h"

namespace kestrel {

// How far below the top of its row (row * line_pitch) ordinary page text stands.
inline int TextTopOffset(int line_pitch) { return line_pitch / 6; }

// How far below the top of its row a line of `kind` lies, for characters `char_height` high:
// an underline two pixels above the foot of the text, a strike line two pixels above its
// middle, a rule across the middle of the row.
inline int LineOffset(LineKind kind, int char_height, int line_pitch) {
  switch (kind) {
    case LineKind::Underline:
      return char_height + TextTopOffset(line_pitch) - 2;
    case LineKind::Strike:
      return char_height / 2 + TextTopOffset(line_pitch) - 2;
    case LineKind::Rule:
      break;
  }
  return line_pitch / 2;
}

}  // namespace kestrel
