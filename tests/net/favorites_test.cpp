// Favorites: the file name made from a window caption, and the address read from (and written
// to) an Internet-shortcut file.
#include "net/favorites.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "text/utf8.h"

namespace kestrel {
namespace {

constexpr std::uint16_t kNew = 0x400;  // long file names
constexpr std::uint16_t kOld = 0x35F;  // the last version before them

TEST(FavoriteFileName, DropsWhatNoFileNameMayHoldAndKeepsSecondBytes) {
  struct Case {
    const char* caption;  // UTF-8, or bytes where \x escapes show them
    std::uint16_t version;
    const char* expected;
  };
  for (const Case& c : {
           // The caption of a page read from a file: the colon goes, spaces stay.
           Case{"Kestrel:page.htm 2行 18桁", kNew, "Kestrelpage.htm 2行 18桁.URL"},
           Case{"Kestrel:page.htm 2行 18桁", kOld, "Kestrelpagehtm2行18桁.URL"},
           Case{"Q&A: why? <now>", kNew, "Q&A why now.URL"},
           Case{"a\"b*c/d:e;f<g>h?i\\j|k", kNew, "abcdefghijk.URL"},
           Case{"tab\there\x1f", kNew, "tabhere.URL"},
           // The version rule: spaces, plus, comma, full stop, equals and brackets.
           Case{"a b+c,d.e=f[g]", kNew, "a b+c,d.e=f[g].URL"},
           Case{"a b+c,d.e=f[g]", kOld, "abcdefg.URL"},
           // Second bytes 0x5C (表, ソ), 0x7C (ポ), 0x5B (ー) and 0x5D (ゾ) stay; the same bytes
           // standing alone go.
           Case{"表\\ソ|ポ", kNew, "表ソポ.URL"},
           Case{"[ゾー]", kOld, "ゾー.URL"},
           Case{"[ゾー]", kNew, "[ゾー].URL"},
           // Half-width katakana are single bytes and stay.
           Case{"ｶﾀｶﾅ", kOld, "ｶﾀｶﾅ.URL"},
           // Nothing left, or a device name: still a name a file can have.
           Case{"", kNew, "Kestrel.URL"},
           Case{"::??**", kNew, "Kestrel.URL"},
           Case{"con", kNew, "_con.URL"},
           Case{"Aux ", kNew, "_Aux .URL"},
           Case{"LPT1.txt", kNew, "_LPT1.txt.URL"},
           Case{"COM10", kNew, "COM10.URL"},
           Case{"console", kNew, "console.URL"},
       }) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(FavoriteFileName(SjisFromUtf8(c.caption), c.version), SjisFromUtf8(c.expected));
  }
}

TEST(FavoriteFileName, HalfACharacterGoesAndWhatFollowsStandsAlone) {
  struct Case {
    std::string caption;  // Shift_JIS bytes
    std::string expected;
  };
  for (const Case& c : {
           Case{"a\x81", "a.URL"},
           Case{"\x81:b", "b.URL"},
           Case{"\x81" "1", "1.URL"},
           Case{"\x81", "Kestrel.URL"},
           // 0x7C after a lead byte is its second byte: the character stays whole.
           Case{"\x83\x7c|", "\x83\x7c.URL"},
       }) {
    SCOPED_TRACE(::testing::PrintToString(c.caption));
    EXPECT_EQ(FavoriteFileName(c.caption, kNew), c.expected);
  }
}

TEST(FavoriteFileName, IsCutToTheFileTitleBufferAtACharacter) {
  EXPECT_EQ(FavoriteFileName(std::string(300, 'a'), kNew), std::string(251, 'a') + ".URL");
  // 150 kanji are 300 bytes: byte 251 would be the first half of the 126th.
  std::string kanji;
  for (int i = 0; i < 150; ++i) kanji += SjisFromUtf8("表");
  const std::string name = FavoriteFileName(kanji, kNew);
  EXPECT_EQ(name, kanji.substr(0, 250) + ".URL");
  EXPECT_LE(name.size(), kMaxFileNameBytes);
}

// Reads `content` once whole and once a byte at a time: the two must agree.
std::optional<std::string> ReadBothWays(const std::string& content) {
  const std::optional<std::string> whole = ShortcutAddressIn(content);
  ShortcutReader reader;
  for (const char byte : content) FeedShortcut(reader, std::string_view(&byte, 1));
  EXPECT_EQ(ShortcutAddress(reader), whole) << "fed byte by byte";
  return whole;
}

TEST(ShortcutAddress, ReadsTheFirstUrlLineInAnyCase) {
  struct Case {
    std::string content;
    std::optional<std::string> address;
  };
  const std::string long_line(10000, 'x');
  for (const Case& c : {
           Case{"[InternetShortcut]\r\nURL=http://a.example/\r\n", "http://a.example/"},
           Case{"[InternetShortcut]\nUrl=http://b.example/p?q=1\n", "http://b.example/p?q=1"},
           Case{"[InternetShortcut]\nuRL=file.htm\nURL=second\n", "file.htm"},
           Case{"[DEFAULT]\nBASEURL=http://base/\n[InternetShortcut]\nURL=http://c/\n",
                "http://c/"},
           // Old Macintosh line ends, and a last line without any.
           Case{"[InternetShortcut]\rURL=http://d/\r", "http://d/"},
           Case{"[InternetShortcut]\nURL=http://e/", "http://e/"},
           // No URL line: no address, rather than the tail of the last line.
           Case{"[InternetShortcut]\nIconFile=C:\\icon.ico\nIconIndex=1\n", std::nullopt},
           Case{"", std::nullopt},
           Case{" URL=http://indented/\nXURL=http://x/\nur=l\n", std::nullopt},
           Case{"URL=\n", std::nullopt},
           Case{"URL", std::nullopt},
           // A line longer than the reading buffer does not start a new line where the buffer
           // would have cut it.
           Case{long_line + "URL=http://inside/\n", std::nullopt},
           Case{long_line + "\nURL=http://after/\n", "http://after/"},
       }) {
    SCOPED_TRACE(c.content.substr(0, 60));
    EXPECT_EQ(ReadBothWays(c.content), c.address);
  }
}

TEST(ShortcutAddress, ALongAddressIsCutAtACharacter) {
  const std::string long_address = "http://h/" + std::string(9000, 'p');
  EXPECT_EQ(ReadBothWays("URL=" + long_address + "\n"),
            long_address.substr(0, kMaxShortcutAddressBytes));
  // A kanji across the limit goes whole.
  const std::string split = std::string(kMaxShortcutAddressBytes - 1, 'a') + SjisFromUtf8("表");
  EXPECT_EQ(ReadBothWays("URL=" + split + "\n"), std::string(kMaxShortcutAddressBytes - 1, 'a'));
}

TEST(ShortcutAddress, StopsTakingBytesOnceTheAddressIsComplete) {
  ShortcutReader reader;
  EXPECT_FALSE(FeedShortcut(reader, "[InternetShortcut]\nURL=http://a/"));
  EXPECT_TRUE(FeedShortcut(reader, "\nURL=http://b/\n"));
  EXPECT_TRUE(FeedShortcut(reader, "more"));
  EXPECT_EQ(ShortcutAddress(reader), "http://a/");
}

TEST(ShortcutFileText, WritesTheSectionAndTheAddressAndReadsBack) {
  const std::string address = SjisFromUtf8("http://example.jp/表示?a=1&b=2");
  EXPECT_EQ(ShortcutFileText(address), "[InternetShortcut]\nURL=" + address + "\n");
  EXPECT_EQ(ShortcutAddressIn(ShortcutFileText(address)), address);
}

}  // namespace
}  // namespace kestrel
