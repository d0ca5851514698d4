// The code page 932 form of one UTF-16 unit at a time, remembered.
//
// Converting a document's text unit by unit through the platform's converter costs a call
// (and on Linux an iconv set-up) per stretch of text; a page of Japanese uses a few thousand
// distinct units over and over. Each unit is converted once, by Utf16ToCp932 itself, the
// first time it is asked for, and the answer is kept for the rest of the run: the forms are
// the platform's own by construction, best-fit mappings and "?" included.
#pragma once

#include <atomic>
#include <cstdint>

namespace kestrel {

// A unit's form, packed in 16 bits:
//   0x01XX          the single byte XX;
//   0xHHLL          from 0x8000 up: the two bytes HH LL (HH the lead byte);
//   kNoUnitForm     no plain form: a surrogate (whose conversion depends on its neighbour),
//                   U+0000 (which ends a text rather than being converted) or anything else
//                   the converter did not answer with one character. The caller converts such
//                   text the long way, through Utf16ToCp932.
inline constexpr std::uint16_t kNoUnitForm = 0x0001;

namespace cp932_units_internal {
// Indexed by the unit; 0 for a unit not looked up yet. Read and written as atomics.
extern std::uint16_t g_unit_forms[0x10000];
std::uint16_t LookUpUnitForm(char16_t unit);
}  // namespace cp932_units_internal

// The form of `unit` as Utf16ToCp932 gives it for that unit alone. Two threads may ask at
// once: a unit first looked up by both is stored twice with the same form.
inline std::uint16_t Cp932UnitForm(char16_t unit) {
  const std::uint16_t known =
      std::atomic_ref<std::uint16_t>(cp932_units_internal::g_unit_forms[unit])
          .load(std::memory_order_relaxed);
  return known != 0 ? known : cp932_units_internal::LookUpUnitForm(unit);
}

// What a form is: one byte (form & 0xFF), two bytes (form >> 8, then form & 0xFF), or
// neither (kNoUnitForm).
constexpr bool IsDoubleByteForm(std::uint16_t form) { return form >= 0x200; }
constexpr bool IsSingleByteForm(std::uint16_t form) { return form >= 0x100 && form < 0x200; }

// True when every unit from U+0001 to U+007F is its own byte in code page 932, so that an
// ASCII text converts to itself. Asked once and remembered.
bool Cp932KeepsAscii();

}  // namespace kestrel
