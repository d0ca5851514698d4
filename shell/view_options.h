// The display options of one run: set from the menu, never stored in the INI file.
#pragma once

#include <cstdint>

#include "document/document.h"

namespace kestrel {

// View modes, numbered as the View menu orders them.
enum ViewMode : std::int32_t {
  ViewSource = 1,
  ViewSgmlRemoved = 2,
  ViewHtml20 = 3,
  ViewHtml32 = 4,
  ViewHtml40 = 5,
};

struct ViewOptions {
  std::int32_t Mode = ViewHtml40;
  std::int32_t Wrap = 1;  // wrap at the right edge
  CharCode CharCodeChoice = CharCode::Auto;
  std::int32_t NoQuotationColour = 0;
  std::int32_t NoBold = 0;
  std::int32_t NoUnderline = 0;
  std::int32_t FoldCase = 0;  // the find dialog's case folding
};

}  // namespace kestrel
