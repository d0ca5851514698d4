// Moving the keyboard focus through the links of a page, and the screen area a focused link
// covers. No window is touched here.
#pragma once

#include <array>
#include <cstdint>

#include "document/page_tree.h"

namespace kestrel {

// The modifier keys held with Tab.
struct TabModifiers {
  bool Control = false;
  bool Shift = false;
};

// The link Tab moves to from `index` among `count` links: the next one, the previous one with
// Shift; with Control the first one, or the last one with Shift. Shift+Tab from no link (-1)
// goes to the last link. Moving off either end gives -1: no link, the focus goes to the
// address field.
std::int32_t NextLinkIndex(std::int32_t index, std::int32_t count, TabModifiers modifiers);

struct PixelBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelBox&) const = default;
};

// The view pixels a link covers when the view's first row is `top`, in up to three boxes (a
// link on one line: one; on two lines: its first and last row; on more: also the block
// between). Rows are `line_pitch` high and start one pixel above their line; column c lies at
// (c + 1) * char_width. `wrap_width` is the row width in characters.
struct LinkArea {
  std::array<PixelBox, 3> Boxes{};
  int Count = 0;
};
LinkArea LinkHighlightArea(const LinkRecord& link, std::int32_t top, int char_width,
                           int line_pitch, std::int32_t wrap_width);

}  // namespace kestrel
