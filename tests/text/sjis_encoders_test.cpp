// The converters from Shift_JIS. The UTF-8 table runs natively (iconv) and under Wine (the
// system's code page 932) and only holds valid text, on which both agree.
#include "text/sjis_encoders.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

// One Shift_JIS byte pair and the JIS X 0208 row and cell it should give, with a name saying which
// branch of the arithmetic the case exercises.
struct PairCase {
  const char* name;
  unsigned char lead;
  unsigned char trail;
  JisPair expected;
};

// One lead byte covers two JIS rows: trails 0x40 to 0x9E give the odd row and 0x9F to 0xFC the
// even one, so 0x81 0x9E gives 0x21 0x7E and 0x81 0x9F gives 0x22 0x21. The trail 0x7F is skipped,
// so 0x7E maps to cell 0x5F and 0x80 to 0x60.
TEST(SjisPairToJis, CoversEveryBranchOfTheArithmetic) {
  const PairCase cases[] = {
      {"first cell (ideographic space)", 0x81, 0x40, {0x21, 0x21}},
      {"last trail below 0x7F (multiplication sign)", 0x81, 0x7E, {0x21, 0x5F}},
      {"first trail above 0x7F (division sign)", 0x81, 0x80, {0x21, 0x60}},
      {"last cell of an odd row", 0x81, 0x9E, {0x21, 0x7E}},
      {"first cell of an even row", 0x81, 0x9F, {0x22, 0x21}},
      {"level 1 kanji (亜)", 0x88, 0x9F, {0x30, 0x21}},
      {"last lead of the first range", 0x9F, 0xFC, {0x5E, 0x7E}},
      {"first lead of the second range", 0xE0, 0x40, {0x5F, 0x21}},
      {"last JIS X 0208 character (熙)", 0xEA, 0xA4, {0x74, 0x26}},
      // Beyond the standard rows the arithmetic runs on past 0x7E.
      {"user-defined area", 0xF0, 0x40, {0x7F, 0x21}},
      {"last pair of all", 0xFC, 0xFC, {0x98, 0x7E}},
  };
  // Each byte of the pair is compared on its own, so a failure shows which one is off;
  // SCOPED_TRACE puts the case name on both checks.
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const JisPair pair = SjisPairToJis(test.lead, test.trail);
    EXPECT_EQ(pair.first, test.expected.first);
    EXPECT_EQ(pair.second, test.expected.second);
  }
}

// Input and expected output as byte strings, shared by the EUC, JIS and UTF-8 tables.
struct ConversionCase {
  const char* name;
  std::string sjis;
  std::string expected;
};

// 日本 is 93 FA 96 7B in Shift_JIS, JIS X 0208 46 7C 4B 5C; ｱ is the half-width katakana B1.
TEST(SjisToEuc, ConvertsByteByByte) {
  // In EUC-JP each JIS byte gains the high bit: 日 is JIS 46 7C and so C6 FC. A half-width katakana
  // byte keeps its value behind the prefix 0x8E.
  const ConversionCase cases[] = {
      {"empty", "", ""},
      {"ascii and controls are copied", "a Z\t0\r\n~", "a Z\t0\r\n~"},
      {"kanji", "\x93\xFA\x96\x7B", "\xC6\xFC\xCB\xDC"},
      {"half-width katakana gets SS2", "\xB1\xA1\xDF", "\x8E\xB1\x8E\xA1\x8E\xDF"},
      {"trail byte in the katakana range is not katakana", "\x83\xA1", "\xA6\xA3"},
      {"lone lead byte at the end is dropped", "a\x93\xFA\x96", "a\xC6\xFC"},
      {"invalid trail byte keeps the pair", "\x93\x20x\x88\x7F", "\x93\x20x\x88\x7F"},
      {"bytes of no class are copied", "\x80\xA0\xFD\xFF", "\x80\xA0\xFD\xFF"},
      {"user-defined area wraps modulo 256", "\xF0\x40", "\xFF\xA1"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(SjisToEuc(test.sjis), test.expected) << test.name;
  }
}

TEST(SjisToJis, EscapesEachChangeOfCharacterSet) {
  const ConversionCase cases[] = {
      {"empty", "", ""},
      {"ascii needs no escape", "abc 1\r\n", "abc 1\r\n"},
      {"kanji", "\x93\xFA\x96\x7B", "\x1B$BF|K\\\x1B(B"},
      {"half-width katakana loses its high bit", "\xB1", "\x1B(I1\x1B(B"},
      {"every change escapes", "a\x93\xFA\xB1\xB2" "b", "a\x1B$BF|\x1B(I12\x1B(Bb"},
      {"katakana then kanji", "\xB1\x93\xFA", "\x1B(I1\x1B$BF|\x1B(B"},
      {"a line feed returns to ascii first", "\x93\xFA\n\x96\x7B",
       "\x1B$BF|\x1B(B\n\x1B$BK\\\x1B(B"},
      {"a line feed also leaves katakana", "\xB1\n\xB1", "\x1B(I1\x1B(B\n\x1B(I1\x1B(B"},
      {"lone lead byte at the end is dropped", "\x93\xFA\x96", "\x1B$BF|\x1B(B"},
      {"lone lead byte alone leaves nothing", "\x96", ""},
      {"invalid trail byte keeps the pair and the escape state", "\x93\xFA\x93\x20\x96\x7B",
       "\x1B$BF|\x93\x20K\\\x1B(B"},
      {"invalid pair from ascii has no escape", "\x88\x7F" "a", "\x88\x7F" "a"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(SjisToJis(test.sjis), test.expected) << test.name;
  }
}

// A UTF-16 input with the UTF-8 bytes expected from it.
struct Utf16Case {
  const char* name;
  std::u16string units;
  std::string expected;
};

TEST(Utf16ToUtf8, EncodesEachUnitByItself) {
  // The cases sit on the boundary of each length: U+007F is the last one-byte unit, U+07FF the
  // last two-byte unit and U+FFFF the last three-byte unit.
  const Utf16Case cases[] = {
      {"empty", u"", ""},
      {"one byte", u"A\u007F", "A\x7F"},
      {"two bytes", u"\u0080\u07FF", "\xC2\x80\xDF\xBF"},
      {"three bytes", u"\u0800\uFFFF", "\xE0\xA0\x80\xEF\xBF\xBF"},
      // A surrogate pair is not joined: each half is written as three bytes of its own.
      {"surrogates one by one", u"\xD83D\xDE00", "\xED\xA0\xBD\xED\xB8\x80"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(Utf16ToUtf8(test.units), test.expected) << test.name;
  }
}

TEST(SjisToUtf8, UsesCodePage932) {
  // The expected bytes follow code page 932 rather than plain JIS X 0208. So 0x81 0x60 gives
  // U+FF5E, and the NEC pair 0x87 0x40 gives a circled digit.
  const ConversionCase cases[] = {
      {"empty", "", ""},
      {"ascii, backslash included", "a \\~", "a \\~"},
      {"kanji", "\x93\xFA\x96\x7B", "\xE6\x97\xA5\xE6\x9C\xAC"},
      {"half-width katakana", "\xB1", "\xEF\xBD\xB1"},
      {"greek takes two bytes", "\x83\x9F", "\xCE\x91"},
      // Code page 932, not JIS: the wave dash is the full-width tilde U+FF5E.
      {"full-width tilde", "\x81\x60", "\xEF\xBD\x9E"},
      {"NEC circled digit", "\x87\x40", "\xE2\x91\xA0"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(SjisToUtf8(test.sjis), test.expected) << test.name;
  }
}

}  // namespace
}  // namespace kestrel
