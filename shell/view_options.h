// The display options of one run: set from the menu, never stored in the INI file.
#pragma once

#include <cstdint>

#include "document/view_mode.h"

namespace kestrel {

struct ViewOptions {
  ViewMode Mode = ViewMode::Html40;
  std::int32_t Wrap = 1;  // wrap at the right edge
  std::int32_t NoQuotationColour = 0;
  std::int32_t NoBold = 0;
  std::int32_t NoUnderline = 0;
  std::int32_t FoldCase = 0;  // the find dialog's case folding
};

}  // namespace kestrel
