/*
 * Encodes bytes as padded Base64, four characters for each three input bytes, with a one- or
 * two-byte tail padded by '='. Running out of memory while building the string gives an empty
 * optional instead of an exception.
 */
#include "net/base64.h"

#include <new>

namespace kestrel {

std::optional<std::string> Base64Encode(std::string_view bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  try {
    std::string encoded;
    // Each full or started group of three bytes becomes four characters, so 5 bytes reserve (5 +
    // 2) / 3 * 4 = 8.
    encoded.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
      const unsigned group = static_cast<unsigned char>(bytes[i]) << 16 |
                             static_cast<unsigned char>(bytes[i + 1]) << 8 |
                             static_cast<unsigned char>(bytes[i + 2]);
      encoded += kAlphabet[group >> 18 & 63];
      encoded += kAlphabet[group >> 12 & 63];
      encoded += kAlphabet[group >> 6 & 63];
      encoded += kAlphabet[group & 63];
    }
    const std::size_t left = bytes.size() - i;
    if (left > 0) {
      unsigned group = static_cast<unsigned char>(bytes[i]) << 16;
      if (left == 2) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
      encoded += kAlphabet[group >> 18 & 63];
      encoded += kAlphabet[group >> 12 & 63];
      // One leftover byte gives two characters and "==", two give three and "="; "M" (0x4D) gives
      // indexes 19 and 16, so "TQ==".
      encoded += left == 2 ? kAlphabet[group >> 6 & 63] : '=';
      encoded += '=';
    }
    return encoded;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

}  // namespace kestrel
