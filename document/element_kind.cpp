/*
 * Maps element names to ElementKind without regard to ASCII case. At compile time KeyOf packs each
 * table name into a pair of integers. KindOfElement builds the same key from the name it is given,
 * folding each byte as it goes. It then settles names of up to eight bytes with one switch on the
 * key's low word, and longer names by scanning the keyed table. Heading names are caught before
 * any key is built, and ControlKindOf answers only for the three form controls, using the first
 * letter and one name comparison.
 */
#include "document/element_kind.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "document/char_class.h"

namespace kestrel {

namespace {

struct NamedKind {
  // Must be lower case: KeyOf packs it unfolded while KindOfElement folds the name it looks up, so
  // an upper-case entry here could never match.
  std::string_view name;  // lower case
  ElementKind kind;
};

// The order fixes each entry's index, and KindOfElement's switch names the indexes 0 to 37 one by
// one, so adding a name means changing the static_assert and the switch together.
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

// KindOfElement gives Other as soon as a name has an eleventh byte, without reading further.
constexpr std::size_t kLongestName = 10;  // "blockquote"

// A name of up to kLongestName bytes folded to lower case and packed into two words, so that
// a look-up compares integers instead of strings; the length goes into the top byte.
struct NameKey {
  // Bytes 0-7 of the name, byte i at bits 8*i.
  std::uint64_t low;
  // Bytes 8 and 9 in its two lowest bytes; the length in the top byte, which no name byte reaches
  // while names stay within kLongestName.
  std::uint64_t high;
  constexpr bool operator==(const NameKey&) const = default;
};

constexpr NameKey KeyOf(std::string_view lower_name) {
  // Example: "br" gives low 0x7262 ('b' in the lowest byte) and high 2 << 56.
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

// Built at compile time so that each case label in KindOfElement's switch can be a constant taken
// from it.
constexpr auto MakeKeyedKinds() {
  std::array<KeyedKind, std::size(kKinds)> keyed{};
  for (std::size_t i = 0; i < std::size(kKinds); ++i) {
    keyed[i] = {KeyOf(kKinds[i].name), kKinds[i].kind};
  }
  return keyed;
}

constexpr auto kKeyedKinds = MakeKeyedKinds();
// KindOfElement's switch names every entry by its index.
static_assert(std::size(kKinds) == 38, "KindOfElement's switch lists every name");

}  // namespace

// The Heading test comes first: "H1" and "h6x" are Heading, while "hr" and "html" fall through
// because their second byte is not a digit.
ElementKind KindOfElement(const char* name) {
  if (name == nullptr) return ElementKind::Other;
  if (FoldCase(static_cast<unsigned char>(name[0])) == 'h' && IsDigit(name[1])) {
    return ElementKind::Heading;
  }
  // The same packing as KeyOf, but folded, with the length added once the end is found.
  NameKey key{0, 0};
  std::size_t length = 0;
  for (; name[length] != '\0'; ++length) {
    // An eleven-byte name such as "blockquotes" gets here with length 10 and is Other.
    if (length == kLongestName) return ElementKind::Other;
    const auto byte = static_cast<std::uint64_t>(FoldCase(static_cast<unsigned char>(name[length])));
    if (length < 8) key.low |= byte << (8 * length);
    else key.high |= byte << (8 * (length - 8));
  }
  key.high |= static_cast<std::uint64_t>(length) << 56;
  if (length <= 8) {
    // A name of up to eight letters is told by its first word alone (its bytes are never
    // NUL, so no two lengths share a word): one switch instead of a walk of the table.
    switch (key.low) {
// The length test keeps a longer table name from answering for its eight-byte prefix: "plaintex"
// has the low word of "plaintext", but that entry's length is 9, so the result is Other.
#define KESTREL_KIND_CASE(index) \
  case kKeyedKinds[index].key.low: \
    return kKeyedKinds[index].key.high >> 56 <= 8 ? kKeyedKinds[index].kind : ElementKind::Other;
      KESTREL_KIND_CASE(0) KESTREL_KIND_CASE(1) KESTREL_KIND_CASE(2) KESTREL_KIND_CASE(3)
      KESTREL_KIND_CASE(4) KESTREL_KIND_CASE(5) KESTREL_KIND_CASE(6) KESTREL_KIND_CASE(7)
      KESTREL_KIND_CASE(8) KESTREL_KIND_CASE(9) KESTREL_KIND_CASE(10) KESTREL_KIND_CASE(11)
      KESTREL_KIND_CASE(12) KESTREL_KIND_CASE(13) KESTREL_KIND_CASE(14) KESTREL_KIND_CASE(15)
      KESTREL_KIND_CASE(16) KESTREL_KIND_CASE(17) KESTREL_KIND_CASE(18) KESTREL_KIND_CASE(19)
      KESTREL_KIND_CASE(20) KESTREL_KIND_CASE(21) KESTREL_KIND_CASE(22) KESTREL_KIND_CASE(23)
      KESTREL_KIND_CASE(24) KESTREL_KIND_CASE(25) KESTREL_KIND_CASE(26) KESTREL_KIND_CASE(27)
      KESTREL_KIND_CASE(28) KESTREL_KIND_CASE(29) KESTREL_KIND_CASE(30) KESTREL_KIND_CASE(31)
      KESTREL_KIND_CASE(32) KESTREL_KIND_CASE(33) KESTREL_KIND_CASE(34) KESTREL_KIND_CASE(35)
      KESTREL_KIND_CASE(36) KESTREL_KIND_CASE(37)
#undef KESTREL_KIND_CASE
      default:
        // The low word matches no table entry, so the name is unknown.
        return ElementKind::Other;
    }
  }
  // Only nine- and ten-byte names reach this scan; both words are compared, so the length in high
  // must match as well.
  for (const KeyedKind& entry : kKeyedKinds) {
    if (entry.key == key) return entry.kind;
  }
  return ElementKind::Other;
}

// Example: "SELECT" and "span" both reach the 's' case after folding; NamesEqual then gives Select
// for the first and Other for the second.
ElementKind ControlKindOf(const char* name) {
  // Walks ask this of every element; a one-letter name (i, b, s) is none of the three.
  if (name == nullptr || name[0] == '\0' || name[1] == '\0') return ElementKind::Other;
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

}  // namespace kestrel
