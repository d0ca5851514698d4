#include "net/local_path.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

TEST(FindLastOf, TakesOnlySingleByteCharacters) {
  struct Case {
    std::string_view text;
    std::string_view set;
    std::size_t expected;
  };
  constexpr auto npos = std::string_view::npos;
  for (const Case& find : {
           Case{"a/b\\c", "/\\", 3},
           Case{"a/b\\c", "/", 1},
           Case{"C:file", "/\\:", 1},
           Case{"abc", "/\\:", npos},
           Case{"", "/", npos},
           Case{"a/b", "", npos},
           // 0x95 0x5C is one kanji: its trail byte is not a backslash.
           Case{"C:\\\x95\x5c", "\\", 2},
           // After a lead byte run of even length, 0x5C stands alone again.
           Case{"\x81\x81\x5c", "\\", 2},
           // An invalid trail byte still belongs to its lead byte.
           Case{"x/\x81/", "/", 1},
       }) {
    SCOPED_TRACE(testing::PrintToString(std::string(find.text)));
    EXPECT_EQ(FindLastOf(find.text, find.set), find.expected);
  }
}

TEST(SplitDirFile, SplitsAfterTheLastSeparator) {
  struct Case {
    std::string_view path;
    std::string_view directory;
    std::string_view name;
  };
  for (const Case& split : {Case{"C:\\dir\\page.htm", "C:\\dir\\", "page.htm"},
                            Case{"/tmp/TEMPFILE.HTM", "/tmp/", "TEMPFILE.HTM"},
                            Case{"C:page.htm", "C:", "page.htm"},
                            Case{"page.htm", "", "page.htm"},
                            Case{"C:\\dir\\", "C:\\dir\\", ""},
                            Case{"C:\\\x95\x5c.htm", "C:\\", "\x95\x5c.htm"},
                            Case{"", "", ""}}) {
    std::string directory = "stale", name = "stale";
    SplitDirFile(split.path, directory, name);
    EXPECT_EQ(directory, split.directory);
    EXPECT_EQ(name, split.name);
  }
}

}  // namespace
}  // namespace kestrel
