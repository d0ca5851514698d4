// The elements the page renderer gives an effect, recognised by name without regard to ASCII
// case.
#pragma once

#include <cstdint>

#include "document/view_mode.h"

namespace kestrel {

enum class RenderElement : std::uint8_t {
  Other,
  Body,
  Input, Textarea, Select,
  Title,
  Heading,     // h followed by a digit
  Bold,        // b, strong
  Italic,      // i, em
  U,
  Strike,      // strike
  Deleted,     // s, del
  Pre,         // pre, xmp, listing, plaintext
  Ul, Ol, Li,
  Dt, Dd,
  P,
  Blockquote,  // blockquote, bq
  Q,
  Hr,
  A,
  Meta,
  Img,
  Area,
  Frame, Iframe,
  Td, Th,
  Table, Caption, Tr,
  RowGroup,    // tbody, thead, tfoot
  Hidden,      // script, style
  Sup, Sub,
  Division,    // div, center
  Br,
};

// The element a name stands for; Other for null and every name not listed.
RenderElement RenderElementOf(const char* name);

// The least view mode in which the element has its effect; below it the element is a plain
// container.
ViewMode LeastModeOf(RenderElement element);

}  // namespace kestrel
