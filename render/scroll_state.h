// The view's scroll position and ranges: kept by the view window, read and shrunk by the
// painters.
#pragma once

#include <cstdint>

namespace kestrel {

// The largest top the vertical scroll bar can hold.
inline constexpr std::int32_t kMaxScrollTop = 32767;

struct ScrollState {
  std::int32_t Top = 0;                // first visible line (wrap off) or wrapped row (wrap on)
  std::int32_t VerticalMaximum = 0;    // largest allowed Top
  std::int32_t Left = 0;               // first visible column (wrap off)
  std::int32_t HorizontalMaximum = 0;  // largest allowed Left; 0 while wrapping
  std::int32_t WrappedRows = 0;        // rows of the document when wrapped
  std::int32_t WrapWidth = 0;          // characters per wrapped row: view width / charW - 2
};

}  // namespace kestrel
