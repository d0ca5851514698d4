// EncodeUtf8 at the edges of each length, the one encoder the messages and kestrel-dump's
// output share.
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

// Cases sit on both sides of each length boundary: 0x7F and 0x80 for one to two bytes, 0x7FF and
// 0x800 for two to three, 0xFFFF and 0x10000 for three to four, with 0x10FFFF the highest code
// point.
TEST(EncodeUtf8, TakesAsManyBytesAsTheCodePointNeeds) {
  const struct {
    char32_t code;
    std::string bytes;
  } cases[] = {
      {U'\0', std::string(1, '\0')},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0xE9, "\xC3\xA9"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0x4E9C, "\xE4\xBA\x9C"},
      {0xFFFD, "\xEF\xBF\xBD"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x1F600, "\xF0\x9F\x98\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(::testing::Message() << "U+" << std::hex << static_cast<unsigned>(test.code));
    // The buffer holds one byte more than the longest encoding and starts filled with '#' markers,
    // so a byte written beyond the returned count changes a marker.
    char out[kMaxUtf8Bytes + 1] = {'#', '#', '#', '#', '#'};
    const std::size_t written = EncodeUtf8(test.code, out);
    EXPECT_EQ(std::string(out, written), test.bytes);
    // Everything after the written bytes must still be '#': for U+00E9 two bytes are written and
    // the rest stay markers.
    EXPECT_EQ(std::string(out + written, kMaxUtf8Bytes + 1 - written),
              std::string(kMaxUtf8Bytes + 1 - written, '#'))
        << "nothing written past the character";
  }
}

}  // namespace
}  // namespace kestrel
