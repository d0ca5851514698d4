#include "cli/utf8_output.h"

#include <gtest/gtest.h>

#include "text/cp932.h"
#include "text/sjis.h"
#include "text/utf8.h"

namespace kestrel {
namespace {

// Every character code page 932 has, one after another, with ASCII between.
std::string EveryCharacter() {
  std::string text;
  for (int byte = 0x20; byte <= 0xDF; ++byte) {
    if (!InLeadRange(static_cast<unsigned char>(byte)) && byte != 0x7F && byte != 0x80 &&
        byte != 0xA0) {
      text += static_cast<char>(byte);
    }
  }
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!InLeadRange(static_cast<unsigned char>(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
      // Only pairs the conversion knows as one character: the rest is tested below.
      if (Cp932ToUtf16(pair).size() == 1) text += pair + "a";
    }
  }
  return text;
}

TEST(Utf8Output, GivesWhatTheCodePageConversionGives) {
  const std::string text = EveryCharacter();
  ASSERT_GT(text.size(), 20000u);
  std::string out;
  AppendUtf8FromSjis(text, out);
  EXPECT_EQ(out, Utf8FromSjis(text));
}

TEST(Utf8Output, ReplacesWhatIsNotACharacterAndGoesOn) {
  const std::string replacement = Utf8FromSjis("\x81");
  std::string out;
  AppendUtf8FromSjis(std::string_view("a\x81 b\x81", 5), out);
  EXPECT_EQ(out, "a" + replacement + " b" + replacement);
}

// A long row goes out in pieces that may end anywhere, between the bytes of a character too.
TEST(Utf8Output, PiecesGiveWhatTheWholeTextGives) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"every character", EveryCharacter()},
      // A lead byte before a byte that cannot follow it, before a lead byte, and at the end.
      {"what is not a character", "a\x81 b\x85\x81\x40\x81\x81\x82\xA0\x81"},
  };
  for (const auto& test : cases) {
    std::string whole;
    AppendUtf8FromSjis(test.text, whole);
    for (const std::size_t size : {1, 2, 3, 7, 4096}) {
      SCOPED_TRACE(std::string(test.name) + ", pieces of " + std::to_string(size));
      Utf8FromSjisPieces pieces;
      std::string out;
      for (std::size_t at = 0; at < test.text.size(); at += size) {
        pieces.Append(std::string_view(test.text).substr(at, size), out);
      }
      pieces.Finish(out);
      EXPECT_TRUE(out == whole);  // not printed: the table of every character
      EXPECT_EQ(out.size(), whole.size());
    }
  }
}

}  // namespace
}  // namespace kestrel
