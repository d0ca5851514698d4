#include "render/render_element.h"

#include <cstring>

namespace kestrel {

namespace {

struct NamedElement {
  const char* name;
  RenderElement element;
};

constexpr NamedElement kNames[] = {
    {"a", RenderElement::A},          {"b", RenderElement::Bold},
    {"i", RenderElement::Italic},     {"p", RenderElement::P},
    {"q", RenderElement::Q},          {"s", RenderElement::Deleted},
    {"u", RenderElement::U},          {"bq", RenderElement::Blockquote},
    {"br", RenderElement::Br},        {"dd", RenderElement::Dd},
    {"dt", RenderElement::Dt},        {"em", RenderElement::Italic},
    {"hr", RenderElement::Hr},        {"li", RenderElement::Li},
    {"ol", RenderElement::Ol},        {"td", RenderElement::Td},
    {"th", RenderElement::Th},      {"tr", RenderElement::Tr},
    {"ul", RenderElement::Ul},        {"del", RenderElement::Deleted},
    {"div", RenderElement::Division}, {"img", RenderElement::Img},
    {"pre", RenderElement::Pre},      {"sub", RenderElement::Sub},
    {"sup", RenderElement::Sup},      {"xmp", RenderElement::Pre},
    {"area", RenderElement::Area},    {"body", RenderElement::Body},
    {"meta", RenderElement::Meta},    {"frame", RenderElement::Frame},
    {"input", RenderElement::Input},  {"style", RenderElement::Hidden},
    {"table", RenderElement::Table},  {"tbody", RenderElement::RowGroup},
    {"tfoot", RenderElement::RowGroup}, {"thead", RenderElement::RowGroup},
    {"title", RenderElement::Title},  {"center", RenderElement::Division},
    {"iframe", RenderElement::Iframe}, {"script", RenderElement::Hidden},
    {"select", RenderElement::Select}, {"strike", RenderElement::Strike},
    {"strong", RenderElement::Bold},  {"caption", RenderElement::Caption},
    {"listing", RenderElement::Pre},  {"textarea", RenderElement::Textarea},
    {"plaintext", RenderElement::Pre}, {"blockquote", RenderElement::Blockquote},
};

constexpr std::size_t kLongestName = 10;

}  // namespace

RenderElement RenderElementOf(const char* name) {
  if (name == nullptr) return RenderElement::Other;
  char folded[kLongestName + 1];
  std::size_t length = 0;
  for (; name[length] != '\0'; ++length) {
    if (length == kLongestName) break;
    char byte = name[length];
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte + ('a' - 'A'));
    folded[length] = byte;
  }
  if (length >= 2 && folded[0] == 'h' && folded[1] >= '0' && folded[1] <= '9') {
    return RenderElement::Heading;
  }
  if (name[length] != '\0') return RenderElement::Other;  // longer than any listed name
  folded[length] = '\0';
  for (const NamedElement& entry : kNames) {
    if (entry.name[0] == folded[0] && std::strcmp(entry.name, folded) == 0) {
      return entry.element;
    }
  }
  return RenderElement::Other;
}

int LeastModeOf(RenderElement element) {
  switch (element) {
    case RenderElement::Strike:
    case RenderElement::Area:
    case RenderElement::Td:
    case RenderElement::Th:
    case RenderElement::Table:
    case RenderElement::Caption:
    case RenderElement::Tr:
    case RenderElement::RowGroup:
    case RenderElement::Hidden:
    case RenderElement::Sup:
    case RenderElement::Sub:
    case RenderElement::Division:
      return 4;
    case RenderElement::Deleted:
    case RenderElement::Q:
    case RenderElement::Frame:
    case RenderElement::Iframe:
      return 5;
    default:
      return 3;
  }
}

}  // namespace kestrel
