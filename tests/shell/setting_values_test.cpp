/*
 * Table-driven tests of two string-to-int32 parsers and a byte-string cutter. Each case pairs an
 * input with its expected result, and the input is streamed in quotes when a check fails. The
 * number cases pin down leading whitespace, an optional sign, stopping at the first byte that is
 * not a digit, and saturation at the int32 limits. The cut cases pin down a capacity that reserves
 * one byte for the terminator and cuts that never split a double-byte character.
 */
#include "shell/setting_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace kestrel {
namespace {

struct NumberCase {
  std::string text;
  std::int32_t expected;
};

// An embedded NUL also ends the number: in the last case the input is "5", NUL, "9" and it reads
// as 5.
TEST(ParseDecimal, ReadsLikeTheIniKeysAreRead) {
  const NumberCase cases[] = {
      {"4", 4},
      {"  \t\r\n\v\f12", 12},
      {"-3", -3},
      {"+7", 7},
      {"12abc", 12},
      {"3.9", 3},
      {"0x10", 0},  // decimal only: the "x" ends the number
      {"010", 10},
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {"- 5", 0},
      {"2147483647", 2147483647},
      {"2147483648", 2147483647},
      {"-2147483648", INT32_MIN},
      {"-2147483649", INT32_MIN},
      {"99999999999999999999999999", 2147483647},
      {std::string("5\0" "9", 3), 5},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(ParseDecimal(test.text), test.expected) << '"' << test.text << '"';
  }
}

// "0x" or "0X" selects base 16, a leading "0" selects base 8, and anything else is decimal.
// Out-of-range values saturate as in ParseDecimal, so "0x80000000" gives 2147483647.
TEST(ParseAutoBase, ChoosesTheBaseFromThePrefix) {
  const NumberCase cases[] = {
      {"0x10", 16},
      {"0X1f", 31},
      {"16", 16},
      {"010", 8},
      {"08", 0},     // octal: the "8" ends the number after "0"
      {"0", 0},
      {"0x", 0},     // no hexadecimal digit: the number is the "0"
      {"0xg", 0},
      {"0x1g", 1},
      {"  -0x10", -16},
      {"+010", 8},
      {"-0", 0},
      {"12 KB", 12},
      {"abc", 0},
      {"", 0},
      {"0x7fffffff", 2147483647},
      {"0x80000000", 2147483647},
      {"-0x80000000", INT32_MIN},
      {"-0xFFFFFFFFFF", INT32_MIN},
      {"037777777777", 2147483647},
      {"9999999999", 2147483647},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(ParseAutoBase(test.text), test.expected) << '"' << test.text << '"';
  }
}

struct CutCase {
  const char* name;
  std::string text;
  std::size_t capacity;
  std::string expected;
};

// The capacity counts the terminator, so at most capacity - 1 bytes are kept: "abcd" with capacity
// 4 keeps "abc", and a capacity of 0 or 1 keeps nothing.
TEST(CutToCapacity, KeepsRoomForTheTerminatorAndWholeCharacters) {
  // "\x88\x9F" is one double-byte character; "\xB1" a half-width katakana (one byte).
  const CutCase cases[] = {
      {"fits", "abc", 4, "abc"},
      {"one too long", "abcd", 4, "abc"},
      {"capacity one", "abc", 1, ""},
      {"capacity zero", "abc", 0, ""},
      {"double-byte fits", "a\x88\x9F", 4, "a\x88\x9F"},
      {"cut would split it", "ab\x88\x9F", 4, "ab"},
      {"cut after it", "\x88\x9F" "ab", 4, "\x88\x9F" "a"},
      {"half-width katakana is whole", "ab\xB1\xB2", 4, "ab\xB1"},
      {"trail byte that looks like a lead", "\x88\x88\x88\x88", 4, "\x88\x88"},
      {"stops at a NUL", std::string("ab\0cd", 5), 10, "ab"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(CutToCapacity(test.text, test.capacity), test.expected) << test.name;
  }
}

}  // namespace
}  // namespace kestrel
