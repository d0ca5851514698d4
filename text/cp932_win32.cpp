/*
 * Converts between UTF-16 and code page 932 through the Windows conversion functions. Each
 * direction first asks the function for the size it needs, then converts into a buffer of exactly
 * that size. The bounded UTF-16 form converts the whole text and then cuts it back to whole
 * characters at the capacity.
 */
#include "text/cp932.h"

#include <windows.h>

#include <cstring>

#include "text/sjis.h"

namespace kestrel {

namespace {
constexpr UINT kCodePage = 932;
}

std::string Utf16ToCp932(std::u16string_view units) {
  std::string result;
  if (units.empty()) return result;
  const auto* wide = reinterpret_cast<const wchar_t*>(units.data());
  const int count = static_cast<int>(units.size());
  // With a null output and zero size the function returns the byte count needed; zero or less
  // means failure, and the result stays empty.
  const int needed = WideCharToMultiByte(kCodePage, 0, wide, count, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return result;
  result.resize(static_cast<std::size_t>(needed));
  WideCharToMultiByte(kCodePage, 0, wide, count, result.data(), needed, nullptr, nullptr);
  return result;
}

std::size_t Utf16ToCp932(std::u16string_view units, char* output, std::size_t capacity) {
  const std::string converted = Utf16ToCp932(units);
  std::size_t length = converted.size();
  // Example: "a" then a two-byte kanji with capacity 2: "a" takes one byte, the kanji's lead would
  // need two more, so the length stops at 1.
  if (length > capacity) {
    // Keep whole characters only.
    length = 0;
    while (length < capacity) {
      const std::size_t width = InLeadRange(static_cast<unsigned char>(converted[length])) ? 2 : 1;
      if (length + width > capacity) break;
      length += width;
    }
  }
  std::memcpy(output, converted.data(), length);
  return length;
}

std::u16string Cp932ToUtf16(std::string_view bytes) {
  std::u16string result;
  if (bytes.empty()) return result;
  const int count = static_cast<int>(bytes.size());
  const int needed = MultiByteToWideChar(kCodePage, 0, bytes.data(), count, nullptr, 0);
  if (needed <= 0) return result;
  result.resize(static_cast<std::size_t>(needed));
  MultiByteToWideChar(kCodePage, 0, bytes.data(), count,
                      reinterpret_cast<wchar_t*>(result.data()), needed);
  return result;
}

}  // namespace kestrel
