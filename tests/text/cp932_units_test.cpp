// The remembered unit forms must be exactly what the platform's converter gives: natively
// iconv with the best-fit table, under Wine the system's code page 932.
#include "text/cp932_units.h"

#include <gtest/gtest.h>

#include <string>

#include "text/cp932.h"

namespace kestrel {
namespace {

// The bytes a form stands for.
std::string BytesOf(std::uint16_t form) {
  if (IsDoubleByteForm(form)) {
    return {static_cast<char>(form >> 8), static_cast<char>(form & 0xFF)};
  }
  if (IsSingleByteForm(form)) return std::string(1, static_cast<char>(form & 0xFF));
  return "<none>";
}

bool IsSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// A text converted in one call is its units' forms one after another: what lets a UTF-8 line
// be converted unit by unit. Every unit but U+0000 and the surrogates, 256 at a time.
TEST(Cp932UnitForm, EveryUnitConvertsInATextAsItDoesAlone) {
  for (char32_t block = 0; block < 0x10000; block += 0x100) {
    if (IsSurrogate(block)) continue;
    std::u16string units;
    std::string forms;
    for (char32_t unit = block; unit < block + 0x100; ++unit) {
      if (unit == 0) continue;
      const auto one = static_cast<char16_t>(unit);
      const std::uint16_t form = Cp932UnitForm(one);
      ASSERT_NE(form, kNoUnitForm) << std::hex << static_cast<std::uint32_t>(unit);
      ASSERT_EQ(BytesOf(form), Utf16ToCp932(std::u16string_view(&one, 1))) << std::hex << static_cast<std::uint32_t>(unit);
      units += one;
      forms += BytesOf(form);
    }
    EXPECT_EQ(Utf16ToCp932(units), forms) << "block " << std::hex << static_cast<std::uint32_t>(block);
  }
}

TEST(Cp932UnitForm, SurrogatesAndTheZeroUnitHaveNoPlainForm) {
  for (const char16_t unit : {char16_t{0}, char16_t{0xD800}, char16_t{0xDBFF}, char16_t{0xDC00},
                              char16_t{0xDFFF}}) {
    EXPECT_EQ(Cp932UnitForm(unit), kNoUnitForm) << std::hex << int{unit};
    // Asked again, the remembered answer is the same.
    EXPECT_EQ(Cp932UnitForm(unit), kNoUnitForm) << std::hex << int{unit};
  }
}

TEST(Cp932UnitForm, KnowsSomeFormsByHeart) {
  const struct {
    char16_t unit;
    const char* bytes;
  } cases[] = {
      {u'A', "A"},           {u'\\', "\\"},        {u'\u3042', "\x82\xA0"},
      {u'\u4E9C', "\x88\x9F"}, {u'\uFF71', "\xB1"}, {u'\u00A5', "\x5C"},  // best fit
      {u'\u00E9', "e"},      {u'\u301C', "?"},     {u'\u7E8A', "\xFA\x5C"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BytesOf(Cp932UnitForm(c.unit)), c.bytes) << std::hex << int{c.unit};
  }
  EXPECT_TRUE(Cp932KeepsAscii());
}

}  // namespace
}  // namespace kestrel
