// The parser's character classes. They are ASCII only: bytes 0x80-0xFF (Shift_JIS lead and
// trail bytes among them) belong to none of them except the unquoted-value class.
#pragma once

#include <array>
#include <cstdint>

namespace kestrel {

namespace char_class_detail {

enum : std::uint8_t {
  kWhitespace = 1,      // space, TAB, LF, VT, FF, CR
  kLetter = 2,          // A-Z, a-z
  kNameCharacter = 4,   // letters, digits, "-", ".", ":", "_"
  kUnquotedValue = 8,   // every byte above 0x20 except "<" and ">"
  kDigit = 16,          // 0-9
  kHexDigit = 32,       // 0-9, A-F, a-f
};

constexpr std::array<std::uint8_t, 256> MakeTable() {
  std::array<std::uint8_t, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    std::uint8_t bits = 0;
    const bool letter = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
    const bool digit = byte >= '0' && byte <= '9';
    if (byte == ' ' || (byte >= 0x09 && byte <= 0x0D)) bits |= kWhitespace;
    if (letter) bits |= kLetter;
    if (letter || digit || byte == '-' || byte == '.' || byte == ':' || byte == '_') {
      bits |= kNameCharacter;
    }
    if (byte > 0x20 && byte != '<' && byte != '>') bits |= kUnquotedValue;
    if (digit) bits |= kDigit;
    if (digit || (byte >= 'A' && byte <= 'F') || (byte >= 'a' && byte <= 'f')) bits |= kHexDigit;
    table[byte] = bits;
  }
  return table;
}

inline constexpr std::array<std::uint8_t, 256> kTable = MakeTable();

}  // namespace char_class_detail

// Each takes a byte as the reader returns it (0-255); 0, the end of input, is in no class.
inline bool IsWhitespace(int byte) {
  return char_class_detail::kTable[byte & 0xFF] & char_class_detail::kWhitespace;
}
inline bool IsLetter(int byte) {
  return char_class_detail::kTable[byte & 0xFF] & char_class_detail::kLetter;
}
inline bool IsNameCharacter(int byte) {
  return char_class_detail::kTable[byte & 0xFF] & char_class_detail::kNameCharacter;
}
inline bool IsUnquotedValueCharacter(int byte) {
  return char_class_detail::kTable[byte & 0xFF] & char_class_detail::kUnquotedValue;
}
inline bool IsDigit(int byte) {
  return char_class_detail::kTable[byte & 0xFF] & char_class_detail::kDigit;
}
inline bool IsHexDigit(int byte) {
  return char_class_detail::kTable[byte & 0xFF] & char_class_detail::kHexDigit;
}

// A set of bytes, for scanning runs of bytes that need no look one by one.
using ByteSet = std::array<bool, 256>;

namespace char_class_detail {

template <typename Member>
constexpr ByteSet MakeByteSet(Member member) {
  ByteSet set{};
  for (int byte = 0; byte < 256; ++byte) set[byte] = member(byte);
  set[0] = true;  // every run stops at the NUL that ends a line
  return set;
}

}  // namespace char_class_detail

// Bytes that end a run of plain text: "<", whitespace (which may collapse) and NUL.
inline constexpr ByteSet kTextRunStops = char_class_detail::MakeByteSet(
    [](int byte) { return byte == '<' || (char_class_detail::kTable[byte] & char_class_detail::kWhitespace); });
// The same and "&": where a text that may go straight into the tree meets a character
// reference, which it must not hold.
inline constexpr ByteSet kPlainTextRunStops = char_class_detail::MakeByteSet([](int byte) {
  return byte == '<' || byte == '&' ||
         (char_class_detail::kTable[byte] & char_class_detail::kWhitespace);
});
// Bytes that end a name: everything but name characters.
inline constexpr ByteSet kNameRunStops = char_class_detail::MakeByteSet(
    [](int byte) { return !(char_class_detail::kTable[byte] & char_class_detail::kNameCharacter); });
// Bytes that end an unquoted value.
inline constexpr ByteSet kUnquotedRunStops = char_class_detail::MakeByteSet(
    [](int byte) { return !(char_class_detail::kTable[byte] & char_class_detail::kUnquotedValue); });
// Bytes that end a quoted value: its quote (and NUL).
inline constexpr ByteSet kDoubleQuotedRunStops =
    char_class_detail::MakeByteSet([](int byte) { return byte == '"'; });
inline constexpr ByteSet kSingleQuotedRunStops =
    char_class_detail::MakeByteSet([](int byte) { return byte == '\''; });

// ASCII letters folded to lower case; every other byte unchanged.
inline unsigned char FoldCase(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

// True when the two NUL-terminated names are equal without regard to ASCII case. A null name
// equals nothing.
inline bool NamesEqual(const char* first, const char* second) {
  if (first == nullptr || second == nullptr) return false;
  for (;; ++first, ++second) {
    const auto a = static_cast<unsigned char>(*first);
    const auto b = static_cast<unsigned char>(*second);
    // A name is mostly compared with one written in the same case: fold only where they differ.
    if (a == b) {
      if (a == 0) return true;
    } else if (FoldCase(a) != FoldCase(b)) {
      return false;
    }
  }
}

}  // namespace kestrel
