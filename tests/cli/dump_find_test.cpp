// kestrel-dump --find and --images: what F3 and a right click would find, without a window.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_dump.h"

namespace kestrel {
namespace {

using testing_cli::DumpRun;
using testing_cli::RunDumpWith;
using testing_cli::TestFolder;

// Shift_JIS: line 3 holds the katakana ア (0x83 0x41, whose second byte is "A") before "A".
std::string WordsPage() {
  return (std::filesystem::path(KESTREL_FIXTURES) / "find" / "words.html").string();
}

TEST(DumpFind, ListsEveryMatchAsF3FindsThemFromTheTop) {
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    const char* out;
  } cases[] = {
      // The HTML view searches the converted lines, comments included.
      {"exact", {"--find", "word"}, "1:8 1:8\n2:5 2:5\n3:19 3:19\n"},
      {"folded", {"--find", "WORD", "--fold-case"},
       "1:3 1:3\n1:8 1:8\n1:13 1:13\n2:5 2:5\n3:19 3:19\n"},
      // Rows of 10 cells: "<html><bo" "dy>\n", then "<p>Word wo" "rd WORD\n".
      {"wrapped rows", {"--find", "WORD", "--width", "10"}, "1:13 3:3\n"},
      {"unwrapped", {"--find", "WORD", "--width", "10", "--no-wrap"}, "1:13 1:13\n"},
      // The second byte of ア is never a match, folded or not.
      {"not inside a character", {"--find", "A"}, "3:5 3:5\n"},
      {"not inside a character, folded", {"--find", "a", "--fold-case"},
       "2:13 2:13\n3:5 3:5\n3:7 3:7\n4:11 4:11\n4:24 4:24\n"},
      // The SGML view searches the lines without the comment.
      {"the lines of the view", {"--find", "word", "--view", "sgml"}, "1:8 1:8\n3:19 3:19\n"},
      {"nothing", {"--find", "absent"}, ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    TestFolder work;
    std::vector<std::string> arguments = test.arguments;
    arguments.push_back(WordsPage());
    const DumpRun run = RunDumpWith(arguments, work.path());
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.out, test.out);
  }
}

TEST(DumpFind, ImagesAreListedAfterThePage) {
  TestFolder work;
  const DumpRun run = RunDumpWith({"--images", WordsPage()}, work.path());
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string listing = run.out.substr(run.out.find("\n1 ") + 1);
  // "▼アA and the end word " takes 23 cells of line 1; an empty alt shows "[img:]".
  EXPECT_EQ(listing, "1 1:23-1:29 /a/b/pic.gif\n2 1:29-1:40 q.png\n") << run.out;
}

TEST(DumpFind, OptionsThatCannotGoTogetherAreRefused) {
  const struct {
    std::vector<std::string> arguments;
    const char* error;
  } cases[] = {
      {{"--fold-case", "a.html"}, "--fold-case needs --find"},
      {{"--find", "", "a.html"}, "--find needs a text"},
      {{"a.html", "--find"}, "--find needs a value"},
      {{"--find", "x", "--submit", "1", "a.html"}, "--find and --submit cannot go together"},
  };
  for (const auto& test : cases) {
    TestFolder work;
    const DumpRun run = RunDumpWith(test.arguments, work.path());
    EXPECT_EQ(run.status, -1);
    EXPECT_EQ(run.errors, test.error);
  }
}

}  // namespace
}  // namespace kestrel
