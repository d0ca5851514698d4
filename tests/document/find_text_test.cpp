// Finding a string in the lines and placing it in wrapped rows.
#include "document/find_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "text/utf8.h"

namespace kestrel {
namespace {

// A line table of the given lines (UTF-8, each ending in "\n" as converted lines do).
struct Lines {
  explicit Lines(const std::vector<std::string>& utf8) {
    count = static_cast<std::int32_t>(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
      const std::string line = SjisFromUtf8(utf8[i]) + "\n";
      table[i] = std::make_unique<char[]>(line.size() + 1);
      std::memcpy(table[i].get(), line.c_str(), line.size() + 1);
    }
  }
  std::unique_ptr<std::array<LineText, kMaxLines>> owned =
      std::make_unique<std::array<LineText, kMaxLines>>();
  std::array<LineText, kMaxLines>& table = *owned;
  std::int32_t count = 0;
};

// The matches of successive searches, as "line:offset", until the end of the document.
std::vector<std::string> Matches(const Lines& lines, const char* utf8_pattern, FoldCase fold,
                                 SearchPosition position = {}) {
  std::vector<std::string> found;
  const std::string pattern = SjisFromUtf8(utf8_pattern);
  for (int i = 0; i < 10; ++i) {
    const std::optional<TextMatch> match =
        FindNext(lines.table, lines.count, pattern, fold, position);
    if (!match) {
      EXPECT_EQ(position.line, 0);
      EXPECT_EQ(position.offset, 0u);
      break;
    }
    found.push_back(std::to_string(match->line) + ":" + std::to_string(match->offset));
  }
  return found;
}

TEST(FindNext, FindsEachOccurrenceOnceUntilTheEnd) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    const char* pattern;
    FoldCase fold;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"twice on a line, then the next line", {"abc abc", "x abc"}, "abc", FoldCase::Off,
       {"0:0", "0:4", "1:2"}},
      {"case matters without folding", {"Word word WORD"}, "word", FoldCase::Off, {"0:5"}},
      {"folding finds every case", {"Word word WORD"}, "WORD", FoldCase::On,
       {"0:0", "0:5", "0:10"}},
      {"full-width letters only exactly", {"ＡＢ ａｂ ＡＢ"}, "ＡＢ", FoldCase::On,
       {"0:0", "0:10"}},
      // ア is 0x83 0x41: its second byte is the letter A.
      {"not on a second byte", {"アA"}, "A", FoldCase::Off, {"0:2"}},
      {"not on a second byte, folded", {"アa"}, "A", FoldCase::On, {"0:2"}},
      {"Japanese across lines", {"日本語", "本日"}, "本", FoldCase::Off, {"0:2", "1:0"}},
      {"never across a line end", {"ab", "cd"}, "b\nc", FoldCase::Off, {}},
      {"nothing", {"abc"}, "z", FoldCase::On, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const Lines lines(test.lines);
    EXPECT_EQ(Matches(lines, test.pattern, test.fold), test.expected);
  }
}

TEST(FindNext, AfterTheEndTheSearchStartsAgainFromTheTop) {
  const Lines lines({"one", "two one"});
  SearchPosition position;
  const std::string pattern = "one";
  EXPECT_EQ(FindNext(lines.table, lines.count, pattern, FoldCase::Off, position)->line, 0);
  EXPECT_EQ(FindNext(lines.table, lines.count, pattern, FoldCase::Off, position)->line, 1);
  EXPECT_FALSE(FindNext(lines.table, lines.count, pattern, FoldCase::Off, position));
  const std::optional<TextMatch> again =
      FindNext(lines.table, lines.count, pattern, FoldCase::Off, position);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->line, 0);
  EXPECT_EQ(again->offset, 0u);
}

TEST(FindNext, APositionBeyondAShorterDocumentStartsAtTheTop) {
  const Lines lines({"find me"});
  EXPECT_EQ(Matches(lines, "me", FoldCase::Off, SearchPosition{40, 3}),
            std::vector<std::string>{"0:5"});
  // An offset beyond its line goes on with the next line.
  const Lines two({"me", "me"});
  EXPECT_EQ(Matches(two, "me", FoldCase::Off, SearchPosition{0, 99}),
            std::vector<std::string>{"1:0"});
  // An empty pattern finds nothing and keeps the position.
  SearchPosition kept{0, 1};
  EXPECT_FALSE(FindNext(two.table, two.count, "", FoldCase::Off, kept));
  EXPECT_EQ(kept.offset, 1u);
}

TEST(WrapPosition, CountsTheRowsOfEveryLineBefore) {
  // Rows of 4 cells; every line ends in "\n", which takes a cell too.
  const Lines lines({"abcdefghij", "", "xy日本", "日本語", "abc日"});
  struct Case {
    std::int32_t line;
    std::size_t offset;
    std::int64_t row;
    std::int32_t column;
  };
  const Case cases[] = {
      {0, 0, 0, 0},  {0, 3, 0, 3}, {0, 4, 1, 0}, {0, 9, 2, 1},
      {1, 0, 3, 0},  // "\n" alone is one row
      // "xy日" would end on the lead byte of 本: the row is "xy日", then "本\n".
      {2, 2, 4, 2},  {2, 4, 5, 0}, {2, 5, 5, 1},
      // "日本" fills a row exactly; "語\n" is the next.
      {3, 4, 7, 0},
      // "abc" + the lead byte of 日 would end on it: 日 opens the next row, where it is shown.
      {4, 2, 8, 2},  {4, 3, 9, 0},
  };
  for (const Case& test : cases) {
    const WrappedPlace place = WrapPosition(lines.table, lines.count, test.line, test.offset, 4);
    EXPECT_EQ(place.row, test.row) << test.line << ":" << test.offset;
    EXPECT_EQ(place.column, test.column) << test.line << ":" << test.offset;
  }
}

}  // namespace
}  // namespace kestrel
