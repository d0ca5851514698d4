// The view's scroll position and ranges: kept by the view window, read and shrunk by the
// painters.
#pragma once

#include <cstdint>

namespace kestrel {

// The largest top. The scroll bars hold 32-bit positions (the thumb's is read with
// SIF_TRACKPOS, not from the 16-bit word of the scroll message), so the range is bounded only
// by the arithmetic: a top plus a window of rows, or plus a row of the page, stays within
// int32. Only an estimate for megabytes of text wrapped a few bytes a row comes near it, and
// is cut here.
inline constexpr std::int32_t kMaxScrollTop = INT32_MAX / 2;

struct ScrollState {
  std::int32_t Top = 0;                // first visible line (wrap off) or wrapped row (wrap on)
  std::int32_t VerticalMaximum = 0;    // largest allowed Top
  std::int32_t Left = 0;               // first visible column (wrap off)
  std::int32_t HorizontalMaximum = 0;  // largest allowed Left; 0 while wrapping
  std::int32_t WrappedRows = 0;        // rows of the document when wrapped
  std::int32_t WrapWidth = 0;          // characters per wrapped row: view width / charW - 2
};

}  // namespace kestrel
