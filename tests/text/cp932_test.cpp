// The same table runs natively (iconv) and under Wine (the system's code page 932); both must
// give the same bytes.
#include "text/cp932.h"
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace kestrel {
namespace {

struct Cp932Case {
  const char* name;
  std::u16string units;
  std::string bytes;
};

const Cp932Case kBothWays[] = {
    {"ascii", u"Az09 ~\\", "Az09 ~\\"},
    {"hiragana", u"\u3042\u3093", "\x82\xA0\x82\xF1"},
    {"katakana", u"\u30A2\u30F4\u30F6", "\x83\x41\x83\x94\x83\x96"},
    {"half-width katakana", u"\uFF71\uFF9F", "\xB1\xDF"},
    {"kanji level 1", u"\u4E9C\u8155", "\x88\x9F\x98\x72"},
    {"kanji level 2", u"\u5F0C\u7199", "\x98\x9F\xEA\xA4"},
    {"NEC row 13", u"\u2460\u2473\u2160\u3231\u2252\u2235", "\x87\x40\x87\x53\x87\x54\x87\x8A\x81\xE0\x81\xE6"},
    {"IBM extension kanji", u"\u7E8A\u9ED1", "\xFA\x5C\xFC\x4B"},
    {"full-width tilde", u"\uFF5E", "\x81\x60"},
    {"arrow", u"\u2192", "\x81\xA8"},
    {"full-width minus", u"\uFF0D", "\x81\x7C"},
    {"not sign", u"\uFFE2", "\x81\xCA"},
};

TEST(Cp932, ConvertsBothWays) {
  for (const auto& test : kBothWays) {
    EXPECT_EQ(Utf16ToCp932(test.units), test.bytes) << test.name;
    EXPECT_EQ(Cp932ToUtf16(test.bytes), test.units) << test.name;
  }
}

TEST(Cp932, MapsUnitsWithoutAFormLikeWindows) {
  const Cp932Case cases[] = {
      // Windows maps the yen sign to the byte 0x5C and a few others by best fit.
      {"yen sign", u"\u00A5", "\x5C"},
      {"cent and pound", u"\u00A2\u00A3", "\x81\x91\x81\x92"},
      {"accented letter to base letter", u"\u00E9\u00C0", "eA"},
      {"micro sign to Greek mu", u"\u00B5", "\x83\xCA"},
      // These have a JIS form that code page 932 does not use: "?" on Windows.
      {"wave dash", u"\u301C", "?"},
      {"double vertical line", u"\u2016", "?"},
      {"minus sign", u"\u2212", "?"},
      {"em dash", u"\u2014", "?"},
      {"overline", u"\u203E", "?"},
      {"no form", u"\u0100\u4E02", "??"},
      {"each surrogate unit", u"\U0001F600", "??"},
      {"lone surrogate", std::u16string(1, char16_t(0xDC00)), "?"},
      {"mixed", u"a\u301Cb\u3042", "a?b\x82\xA0"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(Utf16ToCp932(test.units), test.bytes) << test.name;
  }
}

TEST(Cp932, BoundedConversionKeepsWholeCharacters) {
  const std::u16string units = u"a\u3042b";  // 1 + 2 + 1 bytes
  char buffer[8];
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(Utf16ToCp932(units, buffer, 2), 1u);  // the hiragana does not fit whole
  EXPECT_EQ(buffer[2], '#');                       // nothing past the capacity
  EXPECT_EQ(Utf16ToCp932(units, buffer, 3), 3u);
  EXPECT_EQ(std::string(buffer, 3), "a\x82\xA0");
  EXPECT_EQ(Utf16ToCp932(units, buffer, 8), 4u);
  EXPECT_EQ(Utf16ToCp932(units, buffer, 0), 0u);
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

TEST(Utf8Texts, RoundTripThroughShiftJis) {
  const std::string message = "オープンできません C:\\a.htm";
  const std::string sjis = SjisFromUtf8(message);
  EXPECT_EQ(sjis, "\x83\x49\x81\x5B\x83\x76\x83\x93\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1 C:\\a.htm");
  EXPECT_EQ(Utf8FromSjis(sjis), message);
  EXPECT_EQ(SjisFromUtf8("\xF0\x9F\x98\x80"), "??");  // outside the BMP: one "?" per unit
}

}  // namespace
}  // namespace kestrel
