// The layout cursor and attribute depths of one paint of the page.
#pragma once

#include <array>
#include <cstdint>

namespace kestrel {

// A list counter holding this value marks a bullet list; any other value is the next item
// number of a numbered list.
inline constexpr std::int32_t kBulletMark = INT32_MIN;
inline constexpr int kListCounterSlots = 16;

struct LayoutState {
  // The window, fixed for the paint.
  std::int32_t WrapWidth = 0;    // text columns per line
  std::int32_t WindowLines = 0;  // whole lines
  std::int32_t Top = 0;          // the first visible document line

  std::int32_t Column = 0;  // cells from the left margin; a double-byte character takes two
  std::int32_t Line = 0;    // relative to the window top: document line = Line + Top
  // Where continuation lines of ordinary text start, and the least column a run of ordinary
  // text begins at.
  std::int32_t WrapIndent = 0;
  std::int32_t BoldDepth = 0;       // b, strong, headings
  std::int32_t UnderlineDepth = 0;  // i, em
  std::int32_t UDepth = 0;          // u
  std::int32_t StrikeDepth = 0;     // strike, s, del
  std::int32_t QuoteDepth = 0;      // blockquote, bq, q
  std::int32_t Preformatted = 0;    // 1 inside pre, xmp, listing, plaintext
  std::int32_t ListDepth = -1;      // 0 for the outermost ul or ol
  std::array<std::int32_t, kListCounterSlots> ListCounters{};
  std::int32_t RowStartLine = 0;    // line at which the current table row began
  // Window lines outside FirstPaintLine..LastPaintLine are laid out but not drawn.
  std::int32_t FirstPaintLine = 0;
  std::int32_t LastPaintLine = 0;
  bool Stopped = false;  // the cursor passed the bottom of the window
};

}  // namespace kestrel
