#include "document/tokenizer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "document/char_class.h"
#include "document/char_reader.h"
#include "document/document.h"
#include "document/parse.h"
#include "document/tree_builder.h"
#include "document/parse_messages.h"
#include "feedback/feedback_recorder.h"
#include "parse_test_support.h"
#include "text/utf8.h"

namespace kestrel {
namespace {

using parse_testing::BoxesOf;
using parse_testing::ParseToListing;
using parse_testing::SetSgmlLines;
using parse_testing::StatusesOf;

std::string ReadAll(CharReader& reader) {
  std::string bytes;
  for (int c = reader.Next(); c != 0; c = reader.Next()) bytes += static_cast<char>(c);
  return bytes;
}

TEST(CharReader, ReadsAcrossLineEndsAndKeepsReturningZeroAtTheEnd) {
  auto doc = MakeDocument();
  SetSgmlLines(*doc, "ab\nc\n");
  CharReader reader(doc->Lines);
  EXPECT_EQ(ReadAll(reader), "ab\nc\n");
  EXPECT_EQ(reader.LineIndex(), 2);
  EXPECT_EQ(reader.Next(), 0);
  reader.Reset();
  EXPECT_EQ(reader.LineIndex(), 0);
  EXPECT_EQ(reader.Next(), 'a');
}

// A reader that lets go of the lines behind it reads what one that keeps them reads, Unread
// as far back as the parser ever goes (an end tag's name and "</") included, and only lines
// that far behind are released.
TEST(CharReader, ReleasedLinesAreOnlyThoseNoUnreadReaches) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += i % 7 == 3 ? std::string("\n") : "line " + std::to_string(i) + "\n";
  auto kept_doc = MakeDocument();
  auto released_doc = MakeDocument();
  SetSgmlLines(*kept_doc, text);
  SetSgmlLines(*released_doc, text);
  CharReader kept(kept_doc->Lines);
  CharReader released(released_doc->Lines, ReadLines::Released);
  std::string kept_bytes;
  std::string released_bytes;
  for (int step = 0; step < 4000; ++step) {
    const int a = kept.Next();
    const int b = released.Next();
    ASSERT_EQ(a, b) << "step " << step;
    if (a == 0) break;
    kept_bytes += static_cast<char>(a);
    released_bytes += static_cast<char>(b);
    if (step % 97 == 96) {
      const std::int32_t back = step % 2 == 0 ? kLongestEndTagName + 2 : 1;
      kept.Unread(back);
      released.Unread(back);
    }
  }
  EXPECT_EQ(released_bytes, kept_bytes);
  const LineStore& lines = released_doc->Lines;
  EXPECT_EQ(lines.SgmlLines[0], nullptr);
  EXPECT_EQ(lines.SgmlLines[250], nullptr);
  // The last lines are within reach of an Unread from the end: still there.
  std::int64_t after = 0;
  for (std::int32_t i = lines.LineCount - 1; i >= 0 && after < kLongestEndTagName + 2; --i) {
    ASSERT_NE(lines.SgmlLines[static_cast<std::size_t>(i)], nullptr) << "line " << i;
    after += static_cast<std::int64_t>(std::strlen(lines.SgmlLines[static_cast<std::size_t>(i)].get()));
  }
}

// A parse that lets go of its lines builds the same tree and says the same, also where raw
// text and end tags run over many lines and the parse reads back across them.
TEST(CharReader, AParseThatReleasesItsLinesBuildsTheSameTree) {
  std::string page = "<html><body>\n";
  for (int i = 0; i < 200; ++i) {
    page += "<p>text " + std::to_string(i) + " <b>bold</b>\n";
    if (i % 20 == 5) page += "<xmp>raw\n</no\n\n\n\nxmp\n>still raw</\n\n\nxmp>\n";
    if (i % 20 == 9) page += "</\n" + std::string(60, 'q') + "\n>\n";
  }
  page += "</body></html>\n";
  FeedbackRecorder kept_feedback;
  auto kept_doc = MakeDocument();
  SetSgmlLines(*kept_doc, page);
  Parse(*kept_doc);
  const std::string kept_listing = parse_testing::Listing(kept_doc->Tree.TreeRoot);
  const std::vector<std::string> kept_lines = kept_feedback.lines();

  FeedbackRecorder released_feedback;
  auto released_doc = MakeDocument();
  SetSgmlLines(*released_doc, page);
  Parse(*released_doc, ReadLines::Released);
  EXPECT_EQ(parse_testing::Listing(released_doc->Tree.TreeRoot), kept_listing);
  EXPECT_EQ(released_feedback.lines(), kept_lines);
  EXPECT_EQ(released_doc->Lines.SgmlLines[0], nullptr);
}

// Whatever lies behind, a released reader lets a line go exactly when the lines after it that
// it has read past hold kUnreadReach bytes: also behind a run of missing lines longer than any
// the reader keeps lengths for, and among many one-byte lines.
TEST(CharReader, ALineGoesOnceTheLinesAfterItHoldTheUnreadReach) {
  struct Case {
    const char* name;
    std::vector<int> lengths;  // bytes of each line, LF included; 0 for a missing line
  };
  std::vector<Case> cases;
  {
    Case varied{"lines of 1 to 100 bytes", {}};
    for (int i = 0; i < 400; ++i) varied.lengths.push_back(1 + (i * 37) % 100);
    cases.push_back(varied);
  }
  {
    Case gap{"a line before 1500 missing lines", {200}};
    for (int i = 0; i < 1500; ++i) gap.lengths.push_back(0);
    for (int i = 0; i < 60; ++i) gap.lengths.push_back(i % 3 == 0 ? 0 : 7);
    cases.push_back(gap);
  }
  {
    Case sparse{"one-byte lines between missing ones", {}};
    for (int i = 0; i < 3000; ++i) sparse.lengths.push_back(i % 5 == 2 ? 0 : 1);
    cases.push_back(sparse);
  }
  {
    Case tail{"the reach just met by the last lines", {10, 20}};
    for (int i = 0; i < 8; ++i) tail.lengths.push_back(32);
    cases.push_back(tail);
  }
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::string text;
    for (const int length : test.lengths) {
      text += length == 0 ? std::string("-\n") : std::string(length - 1, 'x') + "\n";
    }
    auto doc = MakeDocument();
    SetSgmlLines(*doc, text);
    std::string expected;
    for (std::size_t i = 0; i < test.lengths.size(); ++i) {
      if (test.lengths[i] == 0) doc->Lines.SgmlLines[i].reset();
      else expected += doc->Lines.SgmlLines[i].get();
    }
    CharReader reader(doc->Lines, ReadLines::Released);
    // At every line the reader enters, the lines it has left are checked from the newest back.
    std::string read;
    std::int32_t checked = 0;
    for (int c = reader.Next();; c = reader.Next()) {
      if (reader.LineIndex() != checked || c == 0) {
        checked = reader.LineIndex();
        std::int64_t after = 0;  // bytes of the lines left after line i
        for (std::int32_t i = checked; i-- > 0;) {
          const auto line = static_cast<std::size_t>(i);
          if (test.lengths[line] != 0) {
            ASSERT_EQ(doc->Lines.SgmlLines[line] == nullptr, after >= kUnreadReach)
                << "line " << i << " seen from line " << checked;
          }
          after += test.lengths[line];
        }
      }
      if (c == 0) break;
      read += static_cast<char>(c);
    }
    EXPECT_EQ(read, expected);
  }
}

TEST(CharReader, UnreadMovesBackAcrossLineEnds) {
  auto doc = MakeDocument();
  SetSgmlLines(*doc, "ab\ncd\n");
  CharReader reader(doc->Lines);
  for (int i = 0; i < 4; ++i) reader.Next();  // a b LF c
  reader.Unread(2);
  EXPECT_EQ(reader.LineIndex(), 0);
  EXPECT_EQ(reader.Next(), '\n');
  EXPECT_EQ(reader.Next(), 'c');

  // The end of input is one position after the last byte.
  ReadAll(reader);
  reader.Unread(1);
  EXPECT_EQ(reader.Next(), '\n');
  EXPECT_EQ(reader.Next(), 0);

  // Never before the first byte.
  reader.Reset();
  reader.Next();
  reader.Unread(10);
  EXPECT_EQ(reader.LineIndex(), 0);
  EXPECT_EQ(reader.Next(), 'a');
}

TEST(CharReader, AMissingLineReadsAsEmpty) {
  auto doc = MakeDocument();
  SetSgmlLines(*doc, "a\nlost\nb\n");
  doc->Lines.SgmlLines[1].reset();
  CharReader reader(doc->Lines);
  EXPECT_EQ(ReadAll(reader), "a\nb\n");
  reader.Unread(3);  // b, then across the empty line to the LF of line 0
  EXPECT_EQ(reader.LineIndex(), 0);
  EXPECT_EQ(reader.Next(), '\n');
}

TEST(CharReader, ShowsEachNewLineIndexAsTheStage) {
  FeedbackRecorder recorder;
  auto doc = MakeDocument();
  SetSgmlLines(*doc, "a\nb\n");
  CharReader reader(doc->Lines);
  ReadAll(reader);
  reader.Next();
  EXPECT_EQ(recorder.lines(), (std::vector<std::string>{"stage:     1  ", "stage:     2  "}));
}

// The stage tag of each line entered is its index as "%5d  ": counted up line after line
// (9 to 10, 99 to 100, 9999 to 10000, up to the last index) and again after an Unread has
// gone back across lines.
TEST(CharReader, StageTagsFollowTheLineIndexEverywhere) {
  const auto tag = [](std::int32_t index) {
    char text[16];
    std::snprintf(text, sizeof text, "stage: %5d  ", static_cast<int>(index));
    return std::string(text);
  };
  {
    FeedbackRecorder recorder;
    auto doc = MakeDocument();
    std::string text;
    for (int i = 0; i < kMaxLines; ++i) text += "x\n";
    SetSgmlLines(*doc, text);
    CharReader reader(doc->Lines);
    ReadAll(reader);
    const std::vector<std::string> stages = recorder.lines();
    ASSERT_EQ(stages.size(), static_cast<std::size_t>(kMaxLines));
    for (std::int32_t index = 1; index <= kMaxLines; ++index) {
      ASSERT_EQ(stages[static_cast<std::size_t>(index - 1)], tag(index));
    }
  }
  struct Back {
    int read;    // bytes read before the Unread
    int unread;  // positions given back
  };
  const Back backs[] = {{25, 4}, {30, 9}, {27, 1}, {31, 30}, {40, 21}};
  for (const Back& back : backs) {
    SCOPED_TRACE(back.read);
    FeedbackRecorder recorder;
    auto doc = MakeDocument();
    SetSgmlLines(*doc, "ab\nab\nab\nab\nab\nab\nab\nab\nab\nab\nab\nab\nab\nab\nab\n");
    CharReader reader(doc->Lines);
    std::vector<std::string> expected;
    std::int32_t line = reader.LineIndex();
    const auto step = [&] {
      reader.Next();
      if (reader.LineIndex() != line) expected.push_back(tag(reader.LineIndex()));
      line = reader.LineIndex();
    };
    for (int i = 0; i < back.read; ++i) step();
    reader.Unread(back.unread);
    line = reader.LineIndex();
    for (int i = 0; i < 20; ++i) step();
    EXPECT_EQ(recorder.lines(), expected);
  }
}

// Names are equal without regard to ASCII case only: bytes 32 apart that are not letters, and
// letters beyond ASCII, stay different, and so do a name and its prefix.
TEST(CharacterClasses, NamesEqualFoldsAsciiLettersOnly) {
  struct Case {
    const char* first;
    const char* second;
    bool equal;
  };
  const Case cases[] = {
      {"table", "table", true},  {"TaBle", "tAbLE", true}, {"", "", true},
      {"a", "ab", false},        {"ab", "a", false},       {"", "a", false},
      {"td", "th", false},       {"@", "`", false},        {"[", "{", false},
      {"a1", "A1", true},        {"a\xC1", "A\xE1", false}, {"\xC1", "\xC1", true},
      {"x-y", "X-Y", true},      {nullptr, "a", false},    {"a", nullptr, false},
      {nullptr, nullptr, false},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(NamesEqual(test.first, test.second), test.equal)
        << (test.first ? test.first : "null") << " / " << (test.second ? test.second : "null");
  }
}

TEST(CharacterClasses, AreAsciiOnly) {
  EXPECT_TRUE(IsWhitespace('\v') && IsWhitespace('\f') && IsWhitespace('\r'));
  EXPECT_FALSE(IsWhitespace(0) || IsWhitespace(0xA0));
  EXPECT_TRUE(IsNameCharacter('-') && IsNameCharacter('.') && IsNameCharacter(':') &&
              IsNameCharacter('_') && IsNameCharacter('9'));
  EXPECT_FALSE(IsNameCharacter(0x82) || IsLetter(0xC1) || IsNameCharacter('/'));
  EXPECT_TRUE(IsUnquotedValueCharacter(0x82) && IsUnquotedValueCharacter('"'));
  EXPECT_FALSE(IsUnquotedValueCharacter('<') || IsUnquotedValueCharacter('>') ||
               IsUnquotedValueCharacter(' '));
}

struct NameCase {
  int length;
  bool reported;
};

TEST(ReadTagName, KeepsAtMostSeventyThreeCharacters) {
  for (const NameCase test : {NameCase{72, false}, NameCase{73, true}, NameCase{75, true}}) {
    FeedbackRecorder recorder;
    recorder.set_record_stages(false);
    ResetParseMessages();  // each name as the first of its parse
    auto doc = MakeDocument();
    SetSgmlLines(*doc, std::string(static_cast<std::size_t>(test.length), 'n') + ">");
    CharReader reader(doc->Lines);
    char buffer[kTagNameBufferSize];
    int length = -1;
    const int after = ReadTagName(reader.Next(), reader, buffer, &length);
    EXPECT_EQ(std::string(buffer), std::string(std::min(test.length, 73), 'n')) << test.length;
    EXPECT_EQ(length, std::min(test.length, 73)) << test.length;
    EXPECT_EQ(after, test.length == 75 ? 'n' : '>') << test.length;
    EXPECT_EQ(recorder.Saw("box: Kestrel: tagsize over"), test.reported) << test.length;
  }
}

TEST(ReadTagName, TheRestOfALongNameBecomesAnAttribute) {
  FeedbackRecorder recorder;
  recorder.set_record_stages(false);
  auto doc = MakeDocument();
  const std::string name(73, 'x');
  EXPECT_EQ(ParseToListing(*doc, "<html><" + name + "yz>t</html>"),
            "html(" + name + "{yz}(\"t\"))");
}

struct AttributeCase {
  const char* what;
  std::string document;
  std::string tree;
  std::vector<std::string> statuses;
};

TEST(ReadAttributes, NamesValuesAndTheirEnds) {
  const std::string error0 = "attribute parse error 0";
  const AttributeCase cases[] = {
      {"quoted, unquoted and valueless", "<html><a href=\"x y\" name=n1 checked>t</a></html>",
       "html(a{href=x y name=n1 checked}(\"t\"))", {}},
      {"names and values keep their case, and repeat", "<html><A HREF=X href='y'>t</A></html>",
       "html(A{HREF=X href=y}(\"t\"))", {}},
      {"an empty quoted value is an empty string", "<html><a href=''>t</a></html>",
       "html(a{href=\"\"}(\"t\"))", {}},
      {"space around = is skipped", "<html><a href = \"x\" >t</a></html>",
       "html(a{href=x}(\"t\"))", {}},
      {"a quote right after the name opens a value", "<html><a title\"q\">t</a></html>",
       "html(a{title=q}(\"t\"))", {}},
      {"a quoted value keeps line ends and markup", "<html><a title=\"a\n<b>\">t</a></html>",
       "html(a{title=a\n<b>}(\"t\"))", {}},
      {"an unquoted value keeps Shift_JIS bytes and quotes",
       "<html><a title=\x82\xA0\"x>t</a></html>", "html(a{title=\x82\xA0\"x}(\"t\"))", {}},
      {"a bare / ends a start tag", "<html>a<br/>b</html>", "html(\"a\" br \"b\")", {}},
      {"attributes after / are lost", "<html><a x=1 / y=2>t</a></html>",
       "html(a{x=1}(\"t\"))", {}},
      {"a valueless attribute before / is an error", "<html><input selected/>t</html>",
       "html(input{selected} \"/>t\")", {error0}},
      {"= directly before > starts the value with >", "<html><a href=>next word</a></html>",
       "html(a{href=>next word})", {}},
      {"a < ends an unclosed tag", "<html><a href=x<b>t</b></html>",
       "html(a{href=x}(b(\"t\")))", {}},
      {"a < after a name ends the tag", "<html><a name <b>t</b></html>",
       "html(a{name}(b(\"t\")))", {}},
      {"a stray byte ends the list and is read as text", "<html><a x=1 ,y>t</a></html>",
       "html(a{x=1 }(\",y>t\"))", {error0}},
      {"the end of input inside a value ends quietly", "<html><a title=\"open",
       "html(a{title=open})", {}},
      // A quoted value is read from its line or collected: the same value either way.
      {"a reference in a quoted value is replaced", "<html><a title=\"a&amp;b\" alt='&lt;'>t</a>",
       "html(a{title=a&b alt=<}(\"t\"))", {}},
      {"a & that ends the line", "<html><a title=\"a&\nb\">t</a></html>",
       "html(a{title=a&\nb}(\"t\"))", {}},
      {"a value that starts on the next line", "<html><a title=\"\nx\">t</a></html>",
       "html(a{title=\nx}(\"t\"))", {}},
      {"the other quote inside", "<html><a title='a\"b' alt=\"c'd\">t</a></html>",
       "html(a{title=a\"b alt=c'd}(\"t\"))", {}},
      {"a long value, then values that fit where it was collected",
       "<html><a title=\"" + std::string(40, 'x') + "\" alt=\"" + std::string(40, 'y') +
           "\" id=\"" + std::string(39, 'z') + "&gt;\">t</a></html>",
       "html(a{title=" + std::string(40, 'x') + " alt=" + std::string(40, 'y') +
           " id=" + std::string(39, 'z') + ">}(\"t\"))",
       {}},
  };
  for (const AttributeCase& test : cases) {
    FeedbackRecorder recorder;
    recorder.set_record_stages(false);
    auto doc = MakeDocument();
    EXPECT_EQ(ParseToListing(*doc, test.document), test.tree) << test.what;
    EXPECT_EQ(StatusesOf(recorder), test.statuses) << test.what;
  }
}

TEST(ReadAttributes, ReportsLongNamesAndValuesButKeepsThemWhole) {
  const std::string long_name = SjisFromUtf8("属性名が72文字を超えた");
  const std::string long_unquoted = SjisFromUtf8("属性値が72文字を超えた");
  const std::string long_quoted = SjisFromUtf8("属性値が1024文字を超えた");
  const std::string overlong_quoted = SjisFromUtf8("属性値が65535文字を超えた");
  struct Case {
    std::string attribute;
    std::size_t stored_length;  // of the value, or of the name when there is none
    std::vector<std::string> statuses;
  };
  const Case cases[] = {
      {std::string(72, 'n'), 72, {}},
      {std::string(73, 'n'), 73, {long_name}},
      {"v=" + std::string(72, 'u'), 72, {}},
      {"v=" + std::string(73, 'u'), 73, {long_unquoted}},
      {"v=\"" + std::string(1024, 'q') + "\"", 1024, {}},
      {"v=\"" + std::string(1025, 'q') + "\"", 1025, {long_quoted}},
      {"v=\"" + std::string(65535, 'q') + "\"", 65535, {long_quoted}},
      {"v=\"" + std::string(65536, 'q') + "\"", 65536, {overlong_quoted}},
  };
  for (const Case& test : cases) {
    FeedbackRecorder recorder;
    recorder.set_record_stages(false);
    auto doc = MakeDocument();
    SetSgmlLines(*doc, "<html><a " + test.attribute + ">t</a></html>");
    Parse(*doc);
    const HtmlNode& a = *ChildrenOf(*doc->Tree.TreeRoot)[0];
    ASSERT_EQ(AttributeCountOf(a), 1);
    const char* stored = a.AttrValues[0] != nullptr ? a.AttrValues[0] : a.AttrNames[0];
    EXPECT_EQ(std::string(stored).size(), test.stored_length) << test.attribute.substr(0, 8);
    EXPECT_EQ(StatusesOf(recorder), test.statuses) << test.stored_length;
  }
}

// The length reports come for every long quoted value, also one read after a longer value
// has made room for it.
TEST(ReadAttributes, ReportsEveryLongQuotedValue) {
  const std::string long_quoted = SjisFromUtf8("属性値が1024文字を超えた");
  FeedbackRecorder recorder;
  recorder.set_record_stages(false);
  auto doc = MakeDocument();
  SetSgmlLines(*doc, "<html><a u=\"" + std::string(1100, 'q') + "\" v=\"" +
                         std::string(1025, 'r') + "\" w=\"" + std::string(1024, 's') +
                         "\">t</a></html>");
  Parse(*doc);
  const HtmlNode& a = *ChildrenOf(*doc->Tree.TreeRoot)[0];
  ASSERT_EQ(AttributeCountOf(a), 3);
  EXPECT_EQ(std::string(a.AttrValues[0]), std::string(1100, 'q'));
  EXPECT_EQ(std::string(a.AttrValues[1]), std::string(1025, 'r'));
  EXPECT_EQ(std::string(a.AttrValues[2]), std::string(1024, 's'));
  EXPECT_EQ(StatusesOf(recorder), (std::vector<std::string>{long_quoted, long_quoted}));
}

// An attribute name is read from its line or collected: the same name, report and link
// count either way, also for a name that goes on past the end of a line without a line feed.
TEST(ReadAttributes, NamesReadFromTheLineOrCollected) {
  const std::string long_name = SjisFromUtf8("属性名が72文字を超えた");
  const std::string room = " w=\"" + std::string(100, 'r') + "\"";  // Scratch grows to hold it
  struct Case {
    const char* what;
    std::vector<std::string> lines;  // each as it stands in SgmlLines
    std::string tree;
    std::vector<std::string> statuses;
    int links;  // the a itself is one
  };
  const Case cases[] = {
      {"names of every length", {"<html><a x=1 ab=2 " + std::string(15, 'c') + "=3 " +
                                 std::string(16, 'd') + "=4>t</a></html>\n"},
       "html(a{x=1 ab=2 " + std::string(15, 'c') + "=3 " + std::string(16, 'd') + "=4}(\"t\"))",
       {}, 1},
      {"a long name after Scratch has grown",
       {"<html><a" + room + " " + std::string(73, 'n') + " cItE=c LONGDESC=l longdescx=m>t</a></html>\n"},
       "html(a{w=" + std::string(100, 'r') + " " + std::string(73, 'n') +
           " cItE=c LONGDESC=l longdescx=m}(\"t\"))",
       {long_name}, 3},
      {"a name that goes on in the next line", {"<html><a" + room + " ci", "te=x>t</a></html>\n"},
       "html(a{w=" + std::string(100, 'r') + " cite=x}(\"t\"))", {}, 2},
      {"a name that ends its line", {"<html><a ci", "\n>t</a></html>\n"}, "html(a{ci}(\"t\"))", {}, 1},
      {"a name after a value that ended a line", {"<html><a x=1", "y=2>t</a></html>\n"},
       "html(a{x=1y=2}(\"t\"))", {}, 1},
  };
  for (const Case& test : cases) {
    FeedbackRecorder recorder;
    recorder.set_record_stages(false);
    auto doc = MakeDocument();
    doc->Lines.LineCount = static_cast<std::int32_t>(test.lines.size());
    for (std::size_t i = 0; i < test.lines.size(); ++i) {
      auto line = std::make_unique<char[]>(test.lines[i].size() + 1);
      std::memcpy(line.get(), test.lines[i].c_str(), test.lines[i].size() + 1);
      doc->Lines.SgmlLines[i] = std::move(line);
    }
    Parse(*doc);
    EXPECT_EQ(parse_testing::Listing(doc->Tree.TreeRoot), test.tree) << test.what;
    EXPECT_EQ(StatusesOf(recorder), test.statuses) << test.what;
    EXPECT_EQ(doc->Tree.LinkCount, test.links) << test.what;
  }
}

TEST(ReadAttributes, CiteAndLongdescCountAsLinks) {
  auto doc = MakeDocument();
  SetSgmlLines(*doc, "<html><q CITE=x>a</q><img LongDesc=d src=i></html>");
  Parse(*doc);
  EXPECT_EQ(doc->Tree.LinkCount, 2);
  EXPECT_EQ(doc->Tree.LinkTable.size(), 12u);
}

}  // namespace
}  // namespace kestrel
