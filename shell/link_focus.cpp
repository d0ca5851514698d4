/*
 * Link focus arithmetic: NextLinkIndex moves through indices, with -1 meaning the address field,
 * and LinkHighlightArea turns a link's start and end cells into up to three pixel boxes.
 */
#include "shell/link_focus.h"

namespace kestrel {

std::int32_t NextLinkIndex(std::int32_t index, std::int32_t count, TabModifiers modifiers) {
  std::int32_t next = 0;
  if (modifiers.Control) {
    next = modifiers.Shift ? count - 1 : 0;
  } else {
    next = modifiers.Shift ? index - 1 : index + 1;
  }
  // Shift from -1 gives -2, which wraps to the last link (or to -1 when count is 0); stepping off
  // either end otherwise yields -1.
  if (next < -1) next = count - 1;
  if (next < 0 || next >= count) return -1;
  return next;
}

LinkArea LinkHighlightArea(const LinkRecord& link, std::int32_t top, int char_width,
                           int line_pitch, std::int32_t wrap_width) {
  const int first_y = (link.StartLine - top) * line_pitch - 1;
  const int last_y = (link.EndLine - top) * line_pitch - 1;
  LinkArea area;
  if (link.StartLine == link.EndLine) {
    area.Boxes[area.Count++] = {(link.StartColumn + 1) * char_width, first_y,
                                (link.EndColumn - link.StartColumn) * char_width, line_pitch};
    return area;
  }
  // A multi-line link's first row runs from its start column to the wrap width; for example, start
  // column 5 with wrap width 80 gives 75 cells.
  area.Boxes[area.Count++] = {(link.StartColumn + 1) * char_width, first_y,
                              (wrap_width - link.StartColumn) * char_width, line_pitch};
  area.Boxes[area.Count++] = {char_width, last_y, link.EndColumn * char_width, line_pitch};
  if (link.StartLine + 1 < link.EndLine) {
    area.Boxes[area.Count++] = {char_width, first_y + line_pitch, wrap_width * char_width,
                                (link.EndLine - link.StartLine - 1) * line_pitch};
  }
  return area;
}

}  // namespace kestrel
