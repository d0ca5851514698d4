/*
 * Converts between UTF-8 and Shift_JIS by way of UTF-16, the form the cp932 functions take and
 * return. On the way in, UTF-8 is decoded to UTF-16 units. On the way back, surrogate pairs are
 * rejoined into code points, each written with EncodeUtf8.
 */
#include "text/utf8.h"

#include "text/cp932.h"

namespace kestrel {

namespace {

std::u16string Utf16FromUtf8(std::string_view utf8) {
  std::u16string units;
  units.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    // A lead byte that starts no sequence, such as a lone continuation byte, keeps length 1 and
    // becomes U+FFFD.
    char32_t code = 0xFFFD;
    std::size_t length = 1;
    if (byte < 0x80) {
      code = byte;
    } else if ((byte & 0xE0) == 0xC0) {
      length = 2;
    } else if ((byte & 0xF0) == 0xE0) {
      length = 3;
    } else if ((byte & 0xF8) == 0xF0) {
      length = 4;
    }
    if (length > 1) {
      // A sequence cut off by the end of the input ends the loop, so its bytes are dropped.
      if (i + length > utf8.size()) break;
      // The lead keeps its low 7 - length bits: for C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29
      // gives U+00E9.
      code = byte & (0x7F >> length);
      for (std::size_t k = 1; k < length; ++k) {
        code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
      }
    }
    // Above U+FFFF a surrogate pair is made: U+1F600 less 0x10000 is 0xF600, giving D83D then
    // DE00.
    if (code >= 0x10000) {
      code -= 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(code));
    }
    i += length;
  }
  return units;
}

void AppendUtf8(char32_t code, std::string& out) {
  char bytes[kMaxUtf8Bytes];
  out.append(bytes, EncodeUtf8(code, bytes));
}

}  // namespace

std::size_t EncodeUtf8(char32_t code, char* out) {
  if (code < 0x80) {
    out[0] = static_cast<char>(code);
    return 1;
  }
  if (code < 0x800) {
    out[0] = static_cast<char>(0xC0 | (code >> 6));
    out[1] = static_cast<char>(0x80 | (code & 0x3F));
    return 2;
  }
  if (code < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (code >> 12));
    out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (code & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (code >> 18));
  out[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (code & 0x3F));
  return 4;
}

std::string SjisFromUtf8(std::string_view utf8) { return Utf16ToCp932(Utf16FromUtf8(utf8)); }

std::string Utf8FromSjis(std::string_view sjis) {
  const std::u16string units = Cp932ToUtf16(sjis);
  std::string out;
  out.reserve(units.size() * 3 / 2);
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t code = units[i];
    if (code >= 0xD800 && code < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] < 0xE000) {
      // A high surrogate without a following low one is encoded on its own.
      code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
    }
    AppendUtf8(code, out);
  }
  return out;
}

}  // namespace kestrel
