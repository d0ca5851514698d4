/*
 * Reads a leading decimal integer: skips white space, takes one optional sign, gathers digits in
 * 64 bits, then negates and clamps the result into 32 bits.
 */
#include "document/decimal_value.h"

#include <algorithm>

namespace kestrel {

std::int32_t DecimalValue(const char* text) {
  if (text == nullptr) return 0;
  while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  std::int64_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    // The cap of INT32_MAX + 1 lets "-2147483648" reach INT32_MIN exactly, while longer digit
    // strings cannot overflow.
    value = std::min<std::int64_t>(value * 10 + (*text - '0'), std::int64_t{INT32_MAX} + 1);
  }
  if (negative) value = -value;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace kestrel
