/*
 * Tests how a text becomes the line store. SplitLines cuts a buffer into RawLines and records the
 * line-end kind and the widest line. ReadTxt reads a file from disk and runs it through the stages
 * the recorder shows ("ReadTxt", "Newline", "Convert", "SgmlDel"), applying the size limit in KB
 * and the kMaxLines cap. TempFile gives each file case a temporary file of exactly the test's
 * bytes. The parameterised suites take tables of named cases, and PrintTo turns each case's name
 * into the test name. A FeedbackRecorder in most tests captures the stage, status and box lines
 * that the code under test emits.
 */
#include "document/read_txt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "document/document.h"
#include "feedback/feedback_recorder.h"
#include "pipeline_front_support.h"
#include "text/utf8.h"

namespace kestrel {
namespace {

using testing_support::BufferOf;
using testing_support::LinesOf;
using testing_support::StagesOf;
using testing_support::Table;

// A file in the temporary directory, removed again at the end of the test. The name is
// random, so the native, sanitizer and Wine runs can share the directory.
class TempFile {
 public:
  // The name joins a random_device draw and the steady clock's ticks. Writing in binary mode keeps
  // CR LF pairs and high bytes unchanged on every platform.
  explicit TempFile(const std::string& bytes) {
    std::random_device entropy;
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = (std::filesystem::temp_directory_path() /
             ("kestrel-read-txt-" + std::to_string(entropy()) + "-" + std::to_string(ticks) +
              ".html"))
                .string();
    std::ofstream out(path_, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // Uses the error_code overload, so a file that is already gone or locked makes remove report the
  // problem instead of throwing from a destructor.
  ~TempFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// One SplitLines case: the input bytes, the RawLines expected, the line-end kind and the widest
// line in bytes.
struct SplitCase {
  const char* name;
  std::string text;
  std::vector<std::string> lines;
  LineEndKind kind;
  int max_width;
};

// gtest prints a parameter through this overload, so a failure names the case instead of dumping
// its bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, CutsAtTheLineEndsOfTheText) {
  const SplitCase& wanted = GetParam();
  FeedbackRecorder recorder;
  auto doc = MakeDocument();
  ASSERT_TRUE(SplitLines(*doc, BufferOf(wanted.text), wanted.text.size()));
  EXPECT_EQ(LinesOf(*doc, Table::Raw), wanted.lines);
  EXPECT_EQ(doc->Lines.NewlineKind, wanted.kind);
  EXPECT_EQ(doc->Lines.MaxLineWidth, wanted.max_width);
  // RawLines keeps a null entry after the last line, so its table ends in null.
  EXPECT_EQ(doc->Lines.RawLines[doc->Lines.LineCount], nullptr);
  // SplitLines alone reports only the "Newline" stage.
  EXPECT_EQ(StagesOf(recorder.lines()), std::vector<std::string>{"Newline"});
}

// A single CR LF makes the kind CrLf, and a text with no LF at all gets Cr. In NulEndsTheText the
// lines stop at "cd", but the width is 8, the bytes of "cd\0ef\ngh" after "ab\n". In
// NulBeforeAnyLf it is 5, from "b\0c\nd", and the LF beyond the NUL does not make the kind Lf.
const SplitCase kSplitCases[] = {
    {"CrLf", "ab\r\ncde\r\n", {"ab", "cde"}, LineEndKind::CrLf, 3},
    {"OneCrLfAmongLf", "ab\ncd\r\nef\n", {"ab", "cd", "ef"}, LineEndKind::CrLf, 2},
    {"Lf", "ab\ncde\n", {"ab", "cde"}, LineEndKind::Lf, 3},
    {"LfWithoutFinalLineEnd", "ab\ncde", {"ab", "cde"}, LineEndKind::Lf, 3},
    {"TwoBareLf", "\n\n", {"", ""}, LineEndKind::Lf, 0},
    {"LoneCrLf", "\r\n", {""}, LineEndKind::CrLf, 0},
    {"CrInsideLfLineStays", "a\rb\ncd\n", {"a\rb", "cd"}, LineEndKind::Lf, 3},
    {"CrOnly", "ab\rcde\rf", {"ab", "cde", "f"}, LineEndKind::Cr, 3},
    {"CrOnlyWithFinalCr", "ab\r", {"ab"}, LineEndKind::Cr, 2},
    {"CrCrIsAnEmptyLine", "a\r\rb", {"a", "", "b"}, LineEndKind::Cr, 1},
    {"NoLineEndAtAll", "abcd", {"abcd"}, LineEndKind::Cr, 4},
    // The NUL ends its line and the text; the width of that last line counts every byte
    // left after the line end before it.
    {"NulEndsTheText", std::string("ab\ncd\0ef\ngh", 11), {"ab", "cd"}, LineEndKind::Lf, 8},
    {"NulBeforeAnyLf", std::string("a\rb\0c\nd", 7), {"a", "b"}, LineEndKind::Cr, 5},
};

INSTANTIATE_TEST_SUITE_P(Texts, SplitLinesTest, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The lines are "L0" to "L65534", so the widest kept line is "L65534" at 6 bytes. The 100-byte
// line after the cap would have been widest if it counted. The converted and stripped copies of
// the last kept line gain their "\n".
TEST(SplitLines, KeepsTheFirst65535LinesOnly) {
  FeedbackRecorder recorder;
  std::string text;
  for (int i = 0; i < kMaxLines; ++i) text += "L" + std::to_string(i) + "\n";
  // Beyond the last kept line: neither its lines nor their width count.
  text += std::string(100, 'x') + "\nlast\n";
  auto doc = MakeDocument();
  ReadTxtFromBuffer(*doc, BufferOf(text), text.size());

  const LineStore& lines = doc->Lines;
  EXPECT_EQ(lines.LineCount, kMaxLines);
  EXPECT_EQ(lines.MaxLineWidth, 6);
  EXPECT_STREQ(lines.RawLines[kMaxLines - 1], "L65534");
  ASSERT_NE(lines.ConvLines[kMaxLines - 1], nullptr);
  EXPECT_STREQ(lines.ConvLines[kMaxLines - 1].get(), "L65534\n");
  EXPECT_STREQ(lines.SgmlLines[kMaxLines - 1].get(), "L65534\n");
}

// The 65535th line, "last", has no LF and still counts. It gives a width of 4 against the 2 of
// "ab".
TEST(SplitLines, ExactlyFullWithoutFinalLineEnd) {
  FeedbackRecorder recorder;
  std::string text;
  for (int i = 0; i < kMaxLines; ++i) text += i + 1 < kMaxLines ? "ab\n" : "last";
  auto doc = MakeDocument();
  ASSERT_TRUE(SplitLines(*doc, BufferOf(text), text.size()));
  EXPECT_EQ(doc->Lines.LineCount, kMaxLines);
  EXPECT_STREQ(doc->Lines.RawLines[kMaxLines - 1], "last");
  EXPECT_EQ(doc->Lines.MaxLineWidth, 4);
}

TEST(ReadTxt, ReadsAFileThroughThePipeline) {
  FeedbackRecorder recorder;
  TempFile file("<html>\r\n<p>\x88\x9F</p>\r\n");
  auto doc = MakeDocument();
  // The choice is set before the read, and afterwards it is Auto: the read resets it. The two high
  // bytes come through conversion unchanged.
  doc->CharCodeChoice = CharCode::Euc;
  ASSERT_TRUE(ReadTxt(*doc, file.path()));

  EXPECT_EQ(LinesOf(*doc, Table::Raw), (std::vector<std::string>{"<html>", "<p>\x88\x9F</p>"}));
  EXPECT_EQ(LinesOf(*doc, Table::Conv),
            (std::vector<std::string>{"<html>\n", "<p>\x88\x9F</p>\n"}));
  EXPECT_EQ(LinesOf(*doc, Table::Sgml), LinesOf(*doc, Table::Conv));
  EXPECT_EQ(doc->Lines.NewlineKind, LineEndKind::CrLf);
  EXPECT_EQ(doc->CharCodeChoice, CharCode::Auto);
  const std::vector<std::string> stages = StagesOf(recorder.lines());
  // Only the first four stages are compared, since the parse may report stages after them.
  ASSERT_GE(stages.size(), 4u);
  const std::vector<std::string> front(stages.begin(), stages.begin() + 4);
  EXPECT_EQ(front, (std::vector<std::string>{"ReadTxt", "Newline", "Convert", "SgmlDel"}));
  // The title holds the line count 2 and the widest line, 9 bytes: "<p>" 3, the two high bytes,
  // then "</p>" 4.
  EXPECT_EQ(TitleText(doc->Lines, "page.html"),
            "Kestrel:page.html 2" + SjisFromUtf8("行 ") + "9" + SjisFromUtf8("桁"));
}

TEST(ReadTxt, TitleWithoutDisplayNameIsTheProductName) {
  auto doc = MakeDocument();
  EXPECT_EQ(TitleText(doc->Lines, std::nullopt), "Kestrel");
}

// kept is the number of leading file bytes that RawLines should hold.
struct SizeLimitCase {
  const char* name;
  int limit_kb;
  std::size_t file_size;
  const char* status;  // null: no status message
  std::size_t kept;
};

void PrintTo(const SizeLimitCase& c, std::ostream* os) { *os << c.name; }

class SizeLimitTest : public ::testing::TestWithParam<SizeLimitCase> {};

TEST_P(SizeLimitTest, KeepsTheDocumentUpToTheLimit) {
  const SizeLimitCase& wanted = GetParam();
  FeedbackRecorder recorder;
  // Lines of 99 letters: a cut at 1024 bytes falls inside the eleventh line.
  std::string text;
  while (text.size() < wanted.file_size) text += std::string(99, 'a') + "\n";
  text.resize(wanted.file_size);
  TempFile file(text);
  auto doc = MakeDocument();
  doc->SizeLimitKB = wanted.limit_kb;
  ASSERT_TRUE(ReadTxt(*doc, file.path()));

  std::string joined;
  for (const std::string& line : LinesOf(*doc, Table::Raw)) joined += line + "\n";
  std::string expected = text.substr(0, wanted.kept);
  // A cut inside a line leaves its start as a last line without LF. Joining adds an LF after every
  // line, so the expected text gets one too.
  if (expected.back() != '\n') expected += '\n';
  EXPECT_EQ(joined, expected);
  // Only the size limit's own message counts; the parse may report on the text as well.
  std::vector<std::string> statuses;
  for (const std::string& line : recorder.lines()) {
    if (line.rfind("status: ", 0) == 0 && line.find("KB Over") != std::string::npos) {
      statuses.push_back(line);
    }
  }
  // A null status means the limit message must not appear at all.
  if (wanted.status == nullptr) {
    EXPECT_EQ(statuses, std::vector<std::string>{});
  } else {
    EXPECT_EQ(statuses, std::vector<std::string>{std::string("status: ") + wanted.status});
  }
}

// 3072 bytes over a 1 KB limit keeps 1024 and reports the limit and the whole size. A size exactly
// at the limit gives no message. Zero and negative limits both read the whole file.
const SizeLimitCase kSizeLimitCases[] = {
    {"ThreeKilobytesOverOne", 1, 3072, "1 KB Over.  3072 ", 1024},
    {"ExactlyAtTheLimit", 1, 1024, nullptr, 1024},
    {"NoLimit", 0, 3072, nullptr, 3072},
    {"NegativeIsNoLimit", -1, 3072, nullptr, 3072},
};

INSTANTIATE_TEST_SUITE_P(Limits, SizeLimitTest, ::testing::ValuesIn(kSizeLimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A file read from disk stops at the line cap, and what it keeps is what a whole read keeps:
// the lines, the width and line-end kind of the kept lines only, and the size limit's message
// with the whole file's size. The tail is long (several read pieces) and would change the
// width and line-end kind if it were counted.
struct CapCase {
  const char* name;
  int limit_kb;
  std::size_t line_length;  // letters a kept line has before its LF
  std::size_t first_extra;  // letters more in the first line
  const char* status;       // the size limit's message, or null
};

void PrintTo(const CapCase& c, std::ostream* os) { *os << c.name; }

class LineCapTest : public ::testing::TestWithParam<CapCase> {};

TEST_P(LineCapTest, AFileReadStopsAtTheLineCapAndKeepsEveryMessage) {
  const CapCase& wanted = GetParam();
  FeedbackRecorder recorder;
  std::string text;
  for (int i = 0; i < kMaxLines + 10; ++i) {
    std::string line = std::to_string(i);
    // Each line starts with its index and is padded with 'a' to line_length; the first line gets
    // first_extra more.
    line.resize(wanted.line_length + (i == 0 ? wanted.first_extra : 0), 'a');
    text += line + "\n";
  }
  // capped counts the kMaxLines + 10 numbered lines. The tail after them is 3 MiB of 'x' followed
  // by CR LF, so reading it would raise the width to 3145728 and the kind to CrLf.
  const std::size_t capped = text.size();
  text += std::string(3 << 20, 'x') + "\r\nend\r\n";
  TempFile file(text);
  auto doc = MakeDocument();
  doc->SizeLimitKB = wanted.limit_kb;
  ASSERT_TRUE(ReadTxt(*doc, file.path()));

  const LineStore& lines = doc->Lines;
  // A limit of 0 means no limit, so the expected text runs to capped.
  const std::size_t limit = wanted.limit_kb > 0 ? std::size_t(wanted.limit_kb) * 1024 : capped;
  std::string kept = text.substr(0, std::min(limit, capped));
  std::vector<std::string> expected;
  // Splits at LF and stops at kMaxLines. For LimitBeforeTheCap, 100 KB is 102400 bytes of 8-byte
  // lines, exactly 12800 lines.
  for (std::size_t at = 0; at < kept.size() && expected.size() < std::size_t(kMaxLines);) {
    const std::size_t end = std::min(kept.find('\n', at), kept.size());
    expected.push_back(kept.substr(at, end - at));
    at = end + 1;
  }
  EXPECT_EQ(LinesOf(*doc, Table::Raw), expected);
  EXPECT_EQ(lines.NewlineKind, LineEndKind::Lf);
  std::size_t widest = 0;
  for (const std::string& line : expected) widest = std::max(widest, line.size());
  EXPECT_EQ(lines.MaxLineWidth, static_cast<std::int32_t>(widest));
  std::vector<std::string> statuses;
  for (const std::string& line : recorder.lines()) {
    if (line.find("KB Over") != std::string::npos) statuses.push_back(line);
  }
  if (wanted.status == nullptr) {
    EXPECT_EQ(statuses, std::vector<std::string>{});
  } else {
    // The message ends with the size of the whole file, tail included, then a space.
    EXPECT_EQ(statuses, std::vector<std::string>{std::string("status: ") + wanted.status +
                                                 std::to_string(text.size()) + " "});
  }
}

// In LimitBeyondTheCap the 1024 KB limit lies past the 524280 bytes of the capped lines. The
// message still comes, because the whole file is over 3 MiB.
const CapCase kCapCases[] = {
    {"NoLimit", 0, 7, 0, nullptr},
    // The cap's last line feed is the last byte of the first MiB (65535 * 16 + 16 bytes).
    {"CapAtTheEndOfAMebibyte", 0, 15, 16, nullptr},
    {"LimitBeyondTheCap", 1024, 7, 0, "1024 KB Over.  "},
    {"LimitBeforeTheCap", 100, 7, 0, "100 KB Over.  "},
};

INSTANTIATE_TEST_SUITE_P(Files, LineCapTest, ::testing::ValuesIn(kCapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadTxt, EmptyFileKeepsThePreviousDocument) {
  FeedbackRecorder recorder;
  auto doc = MakeDocument();
  // The 14 bytes are both lines with their LF, and "<p>one" and "<p>two" give a width of 6.
  ReadTxtFromBuffer(*doc, BufferOf("<p>one\n<p>two\n"), 14);
  doc->CharCodeChoice = CharCode::Sjis;
  TempFile empty("");
  // Clearing drops the first read's messages, so only the empty read's stages are compared.
  recorder.Clear();
  ASSERT_TRUE(ReadTxt(*doc, empty.path()));

  EXPECT_EQ(doc->Lines.LineCount, 2);
  EXPECT_EQ(doc->Lines.MaxLineWidth, 6);
  EXPECT_EQ(LinesOf(*doc, Table::Conv), (std::vector<std::string>{"<p>one\n", "<p>two\n"}));
  EXPECT_EQ(LinesOf(*doc, Table::Sgml), LinesOf(*doc, Table::Conv));
  // The raw lines went with the old buffer; the choice stays, nothing was converted.
  EXPECT_EQ(LinesOf(*doc, Table::Raw), (std::vector<std::string>{"<null>", "<null>"}));
  // The empty read still replaces the raw buffer with one holding just a NUL.
  ASSERT_NE(doc->Lines.RawBuffer, nullptr);
  EXPECT_EQ(doc->Lines.RawBuffer[0], '\0');
  EXPECT_EQ(doc->CharCodeChoice, CharCode::Sjis);
  // The stages stop after "Newline": conversion and SGML removal do not run on an empty file.
  EXPECT_EQ(StagesOf(recorder.lines()), (std::vector<std::string>{"ReadTxt", "Newline"}));
}

TEST(ReadTxt, UnopenableFileChangesNothing) {
  FeedbackRecorder recorder;
  auto doc = MakeDocument();
  ReadTxtFromBuffer(*doc, BufferOf("<p>kept\n"), 8);
  // The directory is not expected to exist, so the open fails.
  const std::string missing =
      (std::filesystem::temp_directory_path() / "kestrel-no-such-dir" / "missing.html").string();
  recorder.Clear();
  EXPECT_FALSE(ReadTxt(*doc, missing));

  // The failure shows a message box with the path, and ReadTxt returns false.
  EXPECT_TRUE(recorder.Saw("box: Kestrel: " + SjisFromUtf8("オープンできません ") + missing))
      << ::testing::PrintToString(recorder.lines());
  // The earlier read's lines are all still there.
  EXPECT_EQ(LinesOf(*doc, Table::Raw), std::vector<std::string>{"<p>kept"});
  EXPECT_EQ(LinesOf(*doc, Table::Sgml), std::vector<std::string>{"<p>kept\n"});
}

// ReleaseDerivedLines frees each converted and stripped line and leaves RawLines and LineCount
// alone.
TEST(ReleaseDerivedLines, ClearsConvertedAndSgmlLinesOnly) {
  FeedbackRecorder recorder;
  auto doc = MakeDocument();
  ReadTxtFromBuffer(*doc, BufferOf("a\nb\n"), 4);
  ReleaseDerivedLines(doc->Lines);
  EXPECT_EQ(LinesOf(*doc, Table::Conv), (std::vector<std::string>{"<null>", "<null>"}));
  EXPECT_EQ(LinesOf(*doc, Table::Sgml), (std::vector<std::string>{"<null>", "<null>"}));
  EXPECT_EQ(LinesOf(*doc, Table::Raw), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace kestrel
