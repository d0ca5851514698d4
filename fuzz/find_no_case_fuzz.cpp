// FindNoCase against a slow reference built from ByteKind alone: the first byte of the input
// splits it into pattern length and the rest into pattern and text.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "text/sjis.h"

namespace {

// Lower-cases ASCII letters only and passes every other byte through unchanged, so 'A' (65)
// becomes 'a' (97) while bytes of 0x80 and above stay as they are.
unsigned char Fold(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') ? byte + 32 : byte;
}

// Tries each start position in turn; a match needs every pattern byte to have the same ByteKind as
// the text byte at that position, with case folded only where the kind is 0.
std::size_t ReferenceFind(std::string_view text, std::string_view pattern) {
  // A pattern longer than kMaxFindPattern, or longer than the text, gives npos, so FindNoCase must
  // refuse both cases in the same way.
  if (pattern.size() > kestrel::kMaxFindPattern || pattern.size() > text.size()) {
    return std::string_view::npos;
  }
  for (std::size_t start = 0; start + pattern.size() <= text.size(); ++start) {
    std::size_t i = 0;
    for (; i < pattern.size(); ++i) {
      const int kind = kestrel::ByteKind(text, start + i);
      if (kind != kestrel::ByteKind(pattern, i)) break;
      const auto a = static_cast<unsigned char>(text[start + i]);
      const auto b = static_cast<unsigned char>(pattern[i]);
      if (kind == 0 ? Fold(a) != Fold(b) : a != b) break;
    }
    if (i == pattern.size()) return start;
  }
  return std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 4096) return 0;
  // The pattern takes 1 to 8 bytes but never more than what follows the first byte: data[0] = 13
  // gives 13 % 8 + 1 = 6, but with size 4 the pattern gets 3 bytes and the text is empty.
  const std::size_t pattern_length = std::min<std::size_t>(data[0] % 8 + 1, size - 1);
  const std::string_view pattern(reinterpret_cast<const char*>(data + 1), pattern_length);
  const std::string_view text(reinterpret_cast<const char*>(data + 1 + pattern_length),
                              size - 1 - pattern_length);
  // Any disagreement between the two searches aborts, which makes the fuzzer keep the input.
  if (kestrel::FindNoCase(text, pattern) != ReferenceFind(text, pattern)) std::abort();
  return 0;
}
