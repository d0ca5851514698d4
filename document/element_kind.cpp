#include "document/element_kind.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "document/char_class.h"

namespace kestrel {

namespace {

struct NamedKind {
  std::string_view name;  // lower case
  ElementKind kind;
};

constexpr NamedKind kKinds[] = {
    {"html", ElementKind::Html},         {"a", ElementKind::A},
    {"p", ElementKind::P},               {"li", ElementKind::Li},
    {"dt", ElementKind::Dt},             {"dd", ElementKind::Dd},
    {"option", ElementKind::Option},     {"tr", ElementKind::Tr},
    {"td", ElementKind::Td},             {"th", ElementKind::Th},
    {"blockquote", ElementKind::Blockquote}, {"address", ElementKind::Address},
    {"pre", ElementKind::Pre},           {"hr", ElementKind::Hr},
    {"ol", ElementKind::Ol},             {"ul", ElementKind::Ul},
    {"dl", ElementKind::Dl},             {"form", ElementKind::Form},
    {"div", ElementKind::Div},           {"center", ElementKind::Center},
    {"table", ElementKind::Table},       {"dir", ElementKind::Dir},
    {"menu", ElementKind::Menu},         {"img", ElementKind::Img},
    {"input", ElementKind::Input},       {"area", ElementKind::Area},
    {"frame", ElementKind::Frame},       {"meta", ElementKind::Meta},
    {"base", ElementKind::Base},         {"br", ElementKind::Br},
    {"link", ElementKind::Link},         {"nextid", ElementKind::Nextid},
    {"script", ElementKind::Script},     {"plaintext", ElementKind::Plaintext},
    {"xmp", ElementKind::Xmp},           {"listing", ElementKind::Listing},
    {"select", ElementKind::Select},     {"textarea", ElementKind::Textarea},
};

constexpr std::size_t kLongestName = 10;  // "blockquote"

// A name of up to kLongestName bytes folded to lower case and packed into two words, so that
// a look-up compares integers instead of strings; the length goes into the top byte.
struct NameKey {
  std::uint64_t low;
  std::uint64_t high;
  constexpr bool operator==(const NameKey&) const = default;
};

constexpr NameKey KeyOf(std::string_view lower_name) {
  NameKey key{0, static_cast<std::uint64_t>(lower_name.size()) << 56};
  for (std::size_t i = 0; i < lower_name.size(); ++i) {
    const auto byte = static_cast<std::uint64_t>(static_cast<unsigned char>(lower_name[i]));
    if (i < 8) key.low |= byte << (8 * i);
    else key.high |= byte << (8 * (i - 8));
  }
  return key;
}

struct KeyedKind {
  NameKey key;
  ElementKind kind;
};

constexpr auto MakeKeyedKinds() {
  std::array<KeyedKind, std::size(kKinds)> keyed{};
  for (std::size_t i = 0; i < std::size(kKinds); ++i) {
    keyed[i] = {KeyOf(kKinds[i].name), kKinds[i].kind};
  }
  return keyed;
}

constexpr auto kKeyedKinds = MakeKeyedKinds();

}  // namespace

ElementKind KindOfElement(const char* name) {
  if (name == nullptr) return ElementKind::Other;
  if (FoldCase(static_cast<unsigned char>(name[0])) == 'h' && IsDigit(name[1])) {
    return ElementKind::Heading;
  }
  NameKey key{0, 0};
  std::size_t length = 0;
  for (; name[length] != '\0'; ++length) {
    if (length == kLongestName) return ElementKind::Other;
    const auto byte = static_cast<std::uint64_t>(FoldCase(static_cast<unsigned char>(name[length])));
    if (length < 8) key.low |= byte << (8 * length);
    else key.high |= byte << (8 * (length - 8));
  }
  key.high |= static_cast<std::uint64_t>(length) << 56;
  for (const KeyedKind& entry : kKeyedKinds) {
    if (entry.key == key) return entry.kind;
  }
  return ElementKind::Other;
}

ElementKind ControlKindOf(const char* name) {
  if (name == nullptr) return ElementKind::Other;
  switch (FoldCase(static_cast<unsigned char>(name[0]))) {
    case 'i':
      return NamesEqual(name, "input") ? ElementKind::Input : ElementKind::Other;
    case 's':
      return NamesEqual(name, "select") ? ElementKind::Select : ElementKind::Other;
    case 't':
      return NamesEqual(name, "textarea") ? ElementKind::Textarea : ElementKind::Other;
    default:
      return ElementKind::Other;
  }
}

bool IsEmptyElement(ElementKind kind) {
  switch (kind) {
    case ElementKind::Img:
    case ElementKind::Input:
    case ElementKind::Area:
    case ElementKind::Frame:
    case ElementKind::Meta:
    case ElementKind::Base:
    case ElementKind::Br:
    case ElementKind::Hr:
    case ElementKind::Link:
    case ElementKind::Nextid:
      return true;
    default:
      return false;
  }
}

bool IsRawTextElement(ElementKind kind) {
  return kind == ElementKind::Script || kind == ElementKind::Plaintext ||
         kind == ElementKind::Xmp || kind == ElementKind::Listing;
}

}  // namespace kestrel
