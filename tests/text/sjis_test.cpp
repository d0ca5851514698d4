#include "text/sjis.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

struct KindCase {
  const char* name;
  std::string text;
  std::vector<int> kinds;  // ByteKind at every position
};

TEST(ByteKind, ClassifiesEveryByteOfATable) {
  const KindCase cases[] = {
      {"ascii", "aB1", {0, 0, 0}},
      {"kanji then ascii", "\x88\x9F" "a", {1, 2, 0}},
      // A run of lead-range bytes alternates lead, trail, lead ...
      {"odd run", "\x88\x88\x88", {1, 2, 1}},
      {"even run", "\x88\x88\x88\x88", {1, 2, 1, 2}},
      {"run ending in ascii trail", "\x88\x88\x88\x41", {1, 2, 1, 2}},
      {"invalid trail", "\x88\x20" "a", {1, -1, 0}},
      {"invalid trail 0x7F", "\x88\x7F", {1, -1}},
      {"invalid trail 0xFD", "\x88\xFD", {1, -1}},
      {"half-width katakana is single", "\xB1\xB2", {0, 0}},
      {"0x80 and 0xA0 are single", "\x80\xA0", {0, 0}},
      {"lead after invalid trail", "\x88\x20\x88\x9F", {1, -1, 1, 2}},
      {"second lead range", "\xE0\x40\xFC\xFC", {1, 2, 1, 2}},
  };
  for (const auto& test : cases) {
    ASSERT_EQ(test.text.size(), test.kinds.size()) << test.name;
    for (std::size_t i = 0; i < test.text.size(); ++i) {
      EXPECT_EQ(ByteKind(test.text, i), test.kinds[i]) << test.name << " at " << i;
      EXPECT_EQ(IsLeadByte(test.text, i), test.kinds[i] == 1) << test.name << " at " << i;
    }
  }
}

TEST(IsLeadByte, CountsTheWholeRunBeforeThePosition) {
  // 0x83 0x41 is katakana "A"; in a longer run the parity decides.
  const std::string text = "\x83\x83\x83\x41";
  EXPECT_TRUE(IsLeadByte(text, 0));
  EXPECT_FALSE(IsLeadByte(text, 1));
  EXPECT_TRUE(IsLeadByte(text, 2));
  EXPECT_FALSE(IsLeadByte(text, 3));  // 0x41 is not in a lead range at all
}

struct FindCase {
  const char* name;
  std::string text;
  std::string pattern;
  std::size_t expected;
};

TEST(FindNoCase, MatchesByTheRulesOfShiftJis) {
  constexpr auto npos = std::string_view::npos;
  const FindCase cases[] = {
      {"plain", "hello world", "world", 6},
      {"case folded", "Hello WORLD", "wOrLd", 6},
      {"empty pattern", "abc", "", 0},
      {"pattern longer than text", "ab", "abc", npos},
      {"not found", "abc", "d", npos},
      {"kanji exact", "x\x88\x9F\x88\xA0", "\x88\xA0", 3},
      // 0x83 0x41 is a katakana; its trail byte must not match "a" or "A".
      {"trail looks like A", "\x83\x41", "a", npos},
      {"trail looks like A upper", "\x83\x41", "A", npos},
      {"trail then real A", "\x83\x41" "A", "a", 2},
      // The pattern's "A" is a trail byte too, so it matches the same character.
      {"double-byte pattern", "x\x83\x41", "\x83\x41", 1},
      // A double-byte pattern must not match across a character boundary: here 0x9F 0x88 are
      // the trail of one kanji and the lead of the next.
      {"no match across characters", "\x88\x9F\x88\x9F", "\x9F\x88", npos},
      // Only ASCII letters fold: a full-width letter differs from its other case.
      {"no folding of double-byte letters", "\x82\x60", "\x82\x81", npos},
      {"no folding of bytes above 0x7F", "\xC1", "\xE1", npos},
      // A failed partial match restarts one byte after where it began.
      {"restart after partial", "aab", "ab", 1},
      {"overlapping restart", "ababac", "abac", 2},
      {"pattern at end", "xyzABC", "abc", 3},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(FindNoCase(test.text, test.pattern), test.expected) << test.name;
  }
}

TEST(FindNoCase, RefusesPatternsOverTheLimit) {
  const std::string text(600, 'a');
  EXPECT_EQ(FindNoCase(text, std::string(kMaxFindPattern, 'A')), 0u);
  EXPECT_EQ(FindNoCase(text, std::string(kMaxFindPattern + 1, 'A')), std::string_view::npos);
}

TEST(WrappedRowLength, FillsTheWidthButNeverEndsOnALeadByte) {
  struct Case {
    const char* name;
    std::string_view rest;
    int width;
    std::size_t expected;
  };
  const Case cases[] = {
      {"short text is one row", "abc\n", 8, 4},
      {"ASCII fills the width", "abcdefgh", 4, 4},
      // "a" then the kanji 0x93 0xFA: a row of two would end on its lead byte.
      {"a lead byte moves to the next row", "a\x93\xFA", 2, 1},
      {"a whole double-byte character fits", "\x93\xFA" "b", 2, 2},
      // After an odd run of lead-range bytes the last one is a trail byte.
      {"trail byte in the lead range", "\x93\x93\x93\xFA", 2, 2},
      {"too narrow still moves one character", "\x93\xFA", 1, 2},
      {"no width still moves one byte", "ab", 0, 1},
      {"nothing left", "", 5, 0},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(WrappedRowLength(test.rest, test.width), test.expected) << test.name;
  }
}

}  // namespace
}  // namespace kestrel
