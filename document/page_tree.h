// The element tree of the current page and its companions, replaced by every parse.
#pragma once

#include <cstdint>

namespace kestrel {

struct HtmlNode;

struct PageTree {
  HtmlNode* TreeRoot = nullptr;
  const char* BaseHref = nullptr;
  std::int32_t LinkCount = 0;
  std::int32_t ImageCount = 0;
  std::int32_t ControlCount = 0;
};

}  // namespace kestrel
