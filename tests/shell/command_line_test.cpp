/*
 * Checks SplitCommandLine, which cuts a command line into tokens by the program's own rules, and
 * FirstAddressArgument, which picks the address out of those tokens. Spaces separate tokens but
 * tabs do not, and quotes group spaces and are dropped. A backslash before a quote keeps the quote
 * and drops the backslash, unless that backslash is the second byte of a Shift-JIS double-byte
 * character. After the program, the first token that is not an option takes the rest of the line,
 * with trailing spaces cut, and the split stops after fifteen tokens.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/utf8.h"

namespace kestrel {
namespace {

using Tokens = std::vector<std::string>;

// One table row: the name printed when the row fails, the raw line, and the tokens it must split
// into.
struct SplitCase {
  const char* name;
  std::string line;
  Tokens expected;
};

// Builds "kst.exe" followed by " /o1" through " /o16": seventeen tokens in all, two more than the
// split keeps.
std::string FifteenOptions() {
  std::string line = "kst.exe";
  for (int option = 1; option <= 16; ++option) line += " /o" + std::to_string(option);
  return line;
}

TEST(SplitCommandLine, SplitsByTheProgramsRules) {
  const std::string so = SjisFromUtf8("ソ");  // 0x83 0x5C: its second byte is a backslash
  const SplitCase cases[] = {
      {"empty", "", {}},
      {"program only", "kst.exe", {"kst.exe"}},
      {"program and trailing spaces", "kst.exe   ", {"kst.exe"}},
      {"quoted program path with spaces",
       "\"C:\\Program Files\\kst.exe\" page.htm",
       {"C:\\Program Files\\kst.exe", "page.htm"}},
      {"options are cut at spaces", "kst.exe /a  /b /c", {"kst.exe", "/a", "/b", "/c"}},
      {"unquoted path with spaces arrives whole",
       "kst.exe C:\\My Documents\\a page.htm",
       {"kst.exe", "C:\\My Documents\\a page.htm"}},
      {"the rest of the line after an address is one token",
       "kst.exe /x page.htm /y  ",
       {"kst.exe", "/x", "page.htm /y"}},
      {"quoted path loses its quotes",
       "kst.exe \"C:\\My Documents\\a.htm\"",
       {"kst.exe", "C:\\My Documents\\a.htm"}},
      {"quoted spaces inside an option", "kst.exe /t=\"a b\" x", {"kst.exe", "/t=a b", "x"}},
      {"escaped quote stays, its backslash goes",
       "kst.exe /q=\\\"x y",
       {"kst.exe", "/q=\"x", "y"}},
      {"escaped quote does not open quotes",
       "\"kst.exe\" /a\\\"b /c",
       {"kst.exe", "/a\"b", "/c"}},
      {"backslash before a quote ending a path",
       "kst.exe \"C:\\dir\\\"",
       {"kst.exe", "C:\\dir\""}},
      {"second byte of a double-byte character escapes nothing",
       "\"C:\\" + so + "\" /a /b",
       {"C:\\" + so, "/a", "/b"}},
      {"double-byte character kept whole in an address",
       "kst.exe C:\\" + so + "\\x.htm",
       {"kst.exe", "C:\\" + so + "\\x.htm"}},
      {"empty quoted token", "kst.exe \"\"", {"kst.exe", ""}},
      {"unclosed quote keeps the spaces", "\"kst one.exe /a", {"kst one.exe /a"}},
      {"tabs are not separators", "kst.exe\t/a /b", {"kst.exe\t/a", "/b"}},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(SplitCommandLine(test.line), test.expected) << test.name;
  }
}

TEST(SplitCommandLine, StopsAfterTheFifteenthCut) {
  const Tokens tokens = SplitCommandLine(FifteenOptions());
  // Seventeen candidates give exactly kMaxCommandLineTokens: kst.exe and /o1 to /o14 make fifteen,
  // and /o15 and /o16 are dropped rather than joined onto the last token.
  ASSERT_EQ(tokens.size(), kMaxCommandLineTokens);
  EXPECT_EQ(tokens.front(), "kst.exe");
  EXPECT_EQ(tokens.back(), "/o14");

  // Fifteen tokens exactly, the last one ending the line.
  const Tokens fifteen = SplitCommandLine(
      "kst.exe /1 /2 /3 /4 /5 /6 /7 /8 /9 /10 /11 /12 /13 page.htm");
  // Here the fifteenth token is the address itself, so the limit leaves it whole.
  ASSERT_EQ(fifteen.size(), 15u);
  EXPECT_EQ(fifteen.back(), "page.htm");
}

TEST(FirstAddressArgument, SkipsTheProgramEmptyTokensAndOptions) {
  struct AddressCase {
    const char* name;
    Tokens tokens;
    std::optional<std::string> expected;
  };
  // Token 0 is skipped as the program even when it looks like a page, so a lone "page.htm" gives
  // nothing; empty tokens and tokens starting with '/' are passed over.
  const AddressCase cases[] = {
      {"nothing", {}, std::nullopt},
      {"program only", {"kst.exe"}, std::nullopt},
      {"options only", {"kst.exe", "/a", "/b"}, std::nullopt},
      {"program path is never the address", {"page.htm"}, std::nullopt},
      {"first address", {"kst.exe", "/a", "", "page.htm", "other.htm"}, "page.htm"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(FirstAddressArgument(test.tokens), test.expected) << test.name;
  }
  // End to end: the split keeps "C:\a b\c.htm" as one token after the option, and that token is
  // the address.
  EXPECT_EQ(FirstAddressArgument(SplitCommandLine("kst.exe /x C:\\a b\\c.htm")),
            "C:\\a b\\c.htm");
}

}  // namespace
}  // namespace kestrel
