#include "shell/setting_values.h"

#include <limits>

#include "text/sjis.h"

namespace kestrel {

namespace {

bool IsSpace(char byte) {
  return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' ||
         byte == '\r';
}

// The value of `byte` as a digit of `base`, or -1.
int DigitValue(char byte, int base) {
  int value = -1;
  if (byte >= '0' && byte <= '9') {
    value = byte - '0';
  } else if (byte >= 'a' && byte <= 'f') {
    value = byte - 'a' + 10;
  } else if (byte >= 'A' && byte <= 'F') {
    value = byte - 'A' + 10;
  }
  return value < base ? value : -1;
}

// Skips white space and a sign; returns the position of the first digit candidate.
std::size_t SkipSpaceAndSign(std::string_view text, bool& negative) {
  std::size_t position = 0;
  while (position < text.size() && IsSpace(text[position])) ++position;
  negative = false;
  if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
    negative = text[position] == '-';
    ++position;
  }
  return position;
}

// Accumulates the digits of `base` from `position` and clamps the signed result. The
// magnitude stops growing once it passes the 32-bit range, so no arithmetic overflows.
std::int32_t ReadDigits(std::string_view text, std::size_t position, int base, bool negative) {
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  for (; position < text.size(); ++position) {
    const int digit = DigitValue(text[position], base);
    if (digit < 0) break;
    if (magnitude <= kLimit) magnitude = magnitude * base + digit;
  }
  if (negative) {
    return magnitude >= kLimit ? std::numeric_limits<std::int32_t>::min()
                               : static_cast<std::int32_t>(-magnitude);
  }
  return magnitude >= kLimit ? std::numeric_limits<std::int32_t>::max()
                             : static_cast<std::int32_t>(magnitude);
}

}  // namespace

std::int32_t ParseDecimal(std::string_view text) {
  bool negative = false;
  const std::size_t position = SkipSpaceAndSign(text, negative);
  return ReadDigits(text, position, 10, negative);
}

std::int32_t ParseAutoBase(std::string_view text) {
  bool negative = false;
  std::size_t position = SkipSpaceAndSign(text, negative);
  int base = 10;
  if (position < text.size() && text[position] == '0') {
    // "0x" counts as a prefix only when a hexadecimal digit follows; "0x" alone is the number
    // 0 followed by other text.
    if (position + 2 < text.size() &&
        (text[position + 1] == 'x' || text[position + 1] == 'X') &&
        DigitValue(text[position + 2], 16) >= 0) {
      base = 16;
      position += 2;
    } else {
      base = 8;
    }
  }
  return ReadDigits(text, position, base, negative);
}

std::string CutToCapacity(std::string_view text, std::size_t capacity) {
  if (capacity == 0) return {};
  text = text.substr(0, text.find('\0'));
  if (text.size() <= capacity - 1) return std::string(text);
  std::size_t keep = capacity - 1;
  if (keep > 0 && IsLeadByte(text, keep - 1)) --keep;
  return std::string(text.substr(0, keep));
}

}  // namespace kestrel
