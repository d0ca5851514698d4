#include "text/cp932_units.h"

#include <atomic>
#include <string_view>

#include "text/cp932.h"
#include "text/sjis.h"

namespace kestrel {

namespace cp932_units_internal {

std::uint16_t g_unit_forms[0x10000];

std::uint16_t LookUpUnitForm(char16_t unit) {
  std::uint16_t form = kNoUnitForm;
  // A surrogate's conversion depends on the unit beside it, so it has no form of its own; a 0
  // unit ends the text it is in.
  if (unit != 0 && (unit < 0xD800 || unit > 0xDFFF)) {
    unsigned char bytes[4] = {};
    const std::size_t length =
        Utf16ToCp932(std::u16string_view(&unit, 1), reinterpret_cast<char*>(bytes), sizeof bytes);
    // Only what reads back as exactly one character counts: a single byte outside the lead
    // ranges, or a lead byte and one more. A bounded conversion keeps or drops such a form
    // whole, as Utf16ToCp932 does.
    if (length == 1 && !InLeadRange(bytes[0])) {
      form = static_cast<std::uint16_t>(0x100 | bytes[0]);
    } else if (length == 2 && InLeadRange(bytes[0])) {
      form = static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
    }
  }
  std::atomic_ref<std::uint16_t>(g_unit_forms[unit]).store(form, std::memory_order_relaxed);
  return form;
}

}  // namespace cp932_units_internal

bool Cp932KeepsAscii() {
  static const bool keeps = [] {
    for (char16_t unit = 1; unit < 0x80; ++unit) {
      if (Cp932UnitForm(unit) != (0x100 | unit)) return false;
    }
    return true;
  }();
  return keeps;
}

}  // namespace kestrel
