/*
 * Maps element names to RenderElement through a compile-time open-addressed hash table, and gives
 * each element the least view mode in which it has its effect. A name is folded to lower case and
 * packed into two 64-bit numbers, hashed into one of 128 slots, and probed linearly. The table is
 * built once from kNames by the same Pack and SlotOf that lookups use, so a lookup follows the
 * same probe path the insertion took. Names of h followed by a digit are answered as headings
 * without the table.
 */
#include "render/render_element.h"

#include <array>
#include <cstdint>
#include <iterator>

namespace kestrel {

namespace {

struct NamedElement {
  const char* name;
  RenderElement element;
};

// Several names share one element (b and strong, s and del, the four Pre names). The 48 entries
// fill at most 48 of the 128 slots, so every probe sequence meets an empty slot.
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

// The length of "blockquote" and "plaintext"'s neighbour, the longest names in kNames; no longer
// name can match.
constexpr std::size_t kLongestName = 10;

// A name of up to kLongestName letters, folded to lower case, as one number: the letters in
// the low bytes of `low` and `high`, so that comparing names is comparing two numbers.
struct PackedName {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  bool operator==(const PackedName&) const = default;
};

constexpr PackedName Pack(const char* name) {
  PackedName packed;
  // Bytes 0 to 7 go to low and 8 to 9 to high, first byte lowest: "bq" packs to low 0x7162, high
  // 0.
  for (std::size_t i = 0; name[i] != '\0' && i < kLongestName; ++i) {
    char byte = name[i];
    // Only ASCII A to Z are folded; other bytes are packed unchanged.
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte + ('a' - 'A'));
    const auto value = static_cast<std::uint64_t>(static_cast<unsigned char>(byte));
    if (i < 8) {
      packed.low |= value << (8 * i);
    } else {
      packed.high |= value << (8 * (i - 8));
    }
  }
  return packed;
}

// Every node of every paint is looked up here: an open-addressed table of 128 slots answers
// in one or two probes where a walk of the list took up to forty-eight.
constexpr std::size_t kSlots = 128;

constexpr std::size_t SlotOf(const PackedName& name) {
  // Multiplying mixes the bits upward, and the shift by 57 keeps the top 7 bits, a slot from 0 to
  // 127.
  return static_cast<std::size_t>(((name.low ^ (name.high << 7)) * 0x9E3779B97F4A7C15ull) >> 57);
}

struct Slot {
  // An empty slot is recognised by low alone: every stored name has a non-zero first byte, so its
  // low is never zero.
  PackedName name;  // all zero: empty (no name packs to zero)
  RenderElement element = RenderElement::Other;
};

// Linear probing with wrap-around resolves collisions at build time.
constexpr auto kTable = [] {
  std::array<Slot, kSlots> table{};
  for (const NamedElement& named : kNames) {
    const PackedName packed = Pack(named.name);
    std::size_t slot = SlotOf(packed);
    while (table[slot].name.low != 0) slot = (slot + 1) % kSlots;
    table[slot] = {packed, named.element};
  }
  return table;
}();

}  // namespace

RenderElement RenderElementOf(const char* name) {
  if (name == nullptr) return RenderElement::Other;
  std::size_t length = 0;
  while (name[length] != '\0' && length <= kLongestName) ++length;
  // This test comes before the length check, so "H1", "h12" and a heading name over ten bytes all
  // count as headings.
  if (length >= 2 && (name[0] == 'h' || name[0] == 'H') && name[1] >= '0' && name[1] <= '9') {
    return RenderElement::Heading;
  }
  if (length == 0 || length > kLongestName) return RenderElement::Other;
  const PackedName packed = Pack(name);
  // The loop ends because the table always has empty slots; it checks a match before emptiness.
  for (std::size_t slot = SlotOf(packed);; slot = (slot + 1) % kSlots) {
    const Slot& entry = kTable[slot];
    if (entry.name == packed) return entry.element;
    if (entry.name.low == 0) return RenderElement::Other;
  }
}

// Elements not listed, Other, Heading and Bold among them, take effect from HTML 2.0 on.
ViewMode LeastModeOf(RenderElement element) {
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
      return ViewMode::Html32;
    case RenderElement::Deleted:
    case RenderElement::Q:
    case RenderElement::Frame:
    case RenderElement::Iframe:
      return ViewMode::Html40;
    default:
      return ViewMode::Html20;
  }
}

}  // namespace kestrel
