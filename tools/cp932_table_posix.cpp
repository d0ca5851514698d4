/*
 * Asks iconv for the CP932 bytes of one UTF-16 unit, passed as two little-endian bytes. A single
 * descriptor, opened on the first call, is reused; if opening failed, every call returns "?".
 */
#include <iconv.h>

#include "tools/cp932_table.h"

std::string Cp932BytesOf(char16_t unit) {
  static const iconv_t descriptor = iconv_open("CP932", "UTF-16LE");
  if (descriptor == reinterpret_cast<iconv_t>(-1)) return "?";
  char in_bytes[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  char out_bytes[8] = {};
  char* in = in_bytes;
  char* out = out_bytes;
  std::size_t in_left = sizeof in_bytes;
  std::size_t out_left = sizeof out_bytes;
  // Resets the state the previous unit left.
  iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
  if (iconv(descriptor, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1)) {
    return "?";
  }
  return std::string(out_bytes, static_cast<std::size_t>(out - out_bytes));
}
