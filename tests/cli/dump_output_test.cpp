// What kestrel-dump prints of a page it cannot trust or cannot hold: the page's and the
// server's control bytes are blanks wherever they are printed, a row of any length goes out
// whole in bounded pieces, and what the view cannot hold is cut and told.
#include "cli/dump_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cli/control_bytes.h"
#include "cli/dump_load.h"
#include "cli/dump_run.h"
#include "run_dump.h"
#include "text/utf8.h"

namespace kestrel {
namespace {

using testing_cli::DumpRun;
using testing_cli::RunDumpWith;
using testing_cli::TestFolder;

const std::filesystem::path kFixtures(KESTREL_FIXTURES);

// The bytes of `text` that a terminal takes as controls, other than the line feeds that end
// its lines, as "\xNN" escapes: empty when there are none.
std::string ControlBytesIn(const std::string& text) {
  std::string found;
  for (const char byte : text) {
    const auto value = static_cast<unsigned char>(byte);
    if ((value < 0x20 && byte != '\n') || value == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", value);
      found += escape;
    }
  }
  return found;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

TEST(ControlBytes, AreBlanksAndNoCharacterChanges) {
  const struct {
    const char* name;
    std::string text;
    std::string blanked;
  } cases[] = {
      {"escape sequences, bell, delete", "a\x1b]0;x\x07" "b\x1b[2J\x7f", "a ]0;x b [2J "},
      {"line breaks and tabs", "a\r\nb\tc\n", "a  b c "},
      {"NUL and the last control byte", std::string("a\0b\x1f", 4), "a b "},
      // Trail bytes run from 0x40: none is a control byte, so no character is touched.
      {"Shift_JIS characters whose second byte is ASCII", "\x83\x5C\x83\x40\x83\x7E\x88\x9F",
       "\x83\x5C\x83\x40\x83\x7E\x88\x9F"},
      {"UTF-8 and half-width kana", "\xE6\x97\xA5\xB1", "\xE6\x97\xA5\xB1"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(BlankControlBytes(test.text), test.blanked);
  }
}

TEST(ControlBytes, ARequestKeepsOnlyTheLineEndsOfItsHeader) {
  const struct {
    const char* name;
    std::string request;
    std::string shown;
  } cases[] = {
      {"a request as built", "GET / HTTP/1.0\r\nHost: h\r\n\r\n",
       "GET / HTTP/1.0\r\nHost: h\r\n\r\n"},
      {"a lone line feed or return in the header", "GET /\n HTTP/1.0\r\nX: a\rb\x1b\r\n\r\n",
       "GET /  HTTP/1.0\r\nX: a b \r\n\r\n"},
      {"line ends and escapes of the body", "POST / HTTP/1.0\r\n\r\na=1\r\n\x1b[2J",
       "POST / HTTP/1.0\r\n\r\na=1   [2J"},
      {"a header that never ends", "GET / HTTP/1.0\r\nX: \x07", "GET / HTTP/1.0\r\nX:  "},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(RequestForTerminal(test.request), test.shown);
  }
}

// The fixture's title, base address and link targets hold escape sequences, a bell, a delete
// and a line feed that would forge a line of the link listing; the text after the page makes
// the parse stop with a status that quotes it.
TEST(DumpOutput, NoControlByteOfThePageReachesTheTerminal) {
  const TestFolder work;
  const DumpRun run = RunDumpWith(
      {"--links", "--info", (kFixtures / "documents" / "control-bytes.html").string()},
      work.path());
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(ControlBytesIn(run.out), "");
  EXPECT_EQ(ControlBytesIn(run.errors), "");

  const std::vector<std::string> lines = LinesOf(run.out);
  const auto counts = std::find(lines.begin(), lines.end(), "LineCount: 4");
  ASSERT_NE(counts, lines.end()) << run.out;
  // The page line, then one line for each of the two links.
  EXPECT_EQ(counts - lines.begin(), 3) << run.out;
  EXPECT_EQ(lines[1], "1 0:1-0:4 a X 9:9-9:9 forged");
  EXPECT_EQ(lines[2], "2 0:5-0:8 b [31m ");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "BaseHref: http://h/ [2J"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Caption: T ]0;owned itle"), lines.end());
  EXPECT_EQ(lines[0], " one two " + Utf8FromSjis("\x83\x5C\x83\x7E"));
  EXPECT_EQ(run.errors, "status: 3 で解析中断:trailing text [1m after \n");
}

// A line of the page that would start an escape sequence on the terminal if an address it
// quotes were printed as it is: the messages and the failure line keep to one line each.
TEST(DumpOutput, NoControlByteOfAnAddressReachesTheTerminal) {
  const TestFolder work;
  const std::filesystem::path page = work.path() / "form.html";
  std::ofstream(page, std::ios::binary)
      << "<html><body><form action=\"/nowhere/\x1b]0;x\x07.html\">"
      << "<input type=\"submit\"></form></body></html>\n";
  const DumpRun run = RunDumpWith({"--submit", "1", "--follow", page.string()}, work.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(ControlBytesIn(run.errors), "");
  // The target is read as a file, resolved against the page's folder where paths have drives.
  const std::size_t told = run.errors.find("kestrel-dump: cannot read ");
  ASSERT_NE(told, std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("/nowhere/ ]0;x .html\n", told), std::string::npos) << run.errors;
}

// Whether a page is markup is told by the first byte SGML removal keeps, before the
// converted lines are let go: a comment before the first tag leaves a page a page, and the
// same comment before plain text leaves the text shown as its lines, comment and all.
TEST(DumpOutput, ACommentBeforeTheFirstByteDecidesNothing) {
  const TestFolder work;
  const std::filesystem::path page = work.path() / "page.html";
  const std::filesystem::path text = work.path() / "text.html";
  std::ofstream(page, std::ios::binary) << "<!-- note\n -->\n<html><body>hello</body></html>\n";
  std::ofstream(text, std::ios::binary) << "<!-- note\n -->\n plain words\n";
  const DumpRun markup = RunDumpWith({page.string()}, work.path());
  EXPECT_EQ(markup.status, 0) << markup.errors;
  EXPECT_EQ(markup.out, "hello\n");
  const DumpRun plain = RunDumpWith({text.string()}, work.path());
  EXPECT_EQ(plain.status, 0) << plain.errors;
  EXPECT_EQ(plain.out, "<!-- note\n -->\n plain words\n");
}

// A line of `count` copies of a small piece must print as `count` copies of what the piece
// prints as: the whole line, written out in pieces no larger than a few hundred kilobytes,
// and a piece may end inside a character without changing it.
TEST(DumpOutput, ALineOfAnyLengthGoesOutWholeInBoundedPieces) {
  // "x", a character whose second byte is "\", an escape, and a character of two bytes: six
  // bytes, so the pieces of 64 KiB end inside characters as often as not.
  const std::string piece = "x\x83\x5C\x1b\x82\xA0";
  const std::string shown = Utf8FromSjis("x\x83\x5C \x82\xA0");
  const struct {
    const char* name;
    std::vector<std::string> options;
    std::string before;
    std::string after;
    int count;
    std::string line_start;  // what the line starts with in the output
  } cases[] = {
      {"a source line without wrapping", {"--view", "source", "--no-wrap"}, "", "\n", 4000000,
       ""},
      {"the caption", {"--info"}, "<html><head><title>",
       "</title></head><body>x</body></html>\n", 1000000, "\nCaption: "},
  };
  const TestFolder work;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const std::filesystem::path file = work.path() / "line.html";
    {
      std::ofstream stream(file, std::ios::binary);
      stream << test.before;
      for (int i = 0; i < test.count; ++i) stream << piece;
      stream << test.after;
    }
    std::vector<std::string> arguments = test.options;
    arguments.push_back(file.string());
    struct Printed {
      std::string text;
      std::size_t largest = 0;
    } printed;
    const DumpSink sink{&printed, [](void* context, std::string_view bytes) {
                          auto& into = *static_cast<Printed*>(context);
                          into.text.append(bytes);
                          into.largest = std::max(into.largest, bytes.size());
                        }};
    std::FILE* errors = std::tmpfile();
    ASSERT_NE(errors, nullptr);
    TempDirSources sources;
    sources.temp = work.path().string();
    EXPECT_EQ(RunDump(ParseDumpOptions(arguments).options, sources, sink, errors), 0);
    std::fclose(errors);

    EXPECT_LE(printed.largest, std::size_t{256} << 10);
    std::string expected = test.line_start;
    expected.reserve(expected.size() + shown.size() * static_cast<std::size_t>(test.count) + 1);
    for (int i = 0; i < test.count; ++i) expected += shown;
    expected += "\n";
    const std::size_t start = printed.text.find(test.line_start);
    ASSERT_NE(start, std::string::npos);
    const std::string line = printed.text.substr(start);
    EXPECT_EQ(line.size(), expected.size());
    EXPECT_TRUE(line == expected);  // not printed: tens of megabytes
  }
}

std::unique_ptr<Document> Loaded(const std::filesystem::path& file,
                                 const std::vector<std::string>& options) {
  std::vector<std::string> arguments = options;
  arguments.push_back(file.string());
  return LoadForDump(ParseDumpOptions(arguments).options);
}

// What the window's rows or a row's columns cannot hold is cut and told; what fits exactly is
// printed whole. The limits here are small stand-ins for the real ones.
TEST(DumpOutput, WhatTheViewCannotHoldIsCutAndTold) {
  const TestFolder work;
  const std::filesystem::path lines = work.path() / "lines.txt";
  std::ofstream(lines, std::ios::binary) << "one\ntwo\nthree\nfour\nfive\nsix\n";
  const std::filesystem::path page = work.path() / "page.html";
  std::ofstream(page, std::ios::binary)
      << "<html><body><p>one<br>two<br>three<br>four<br>five<br>six\n"
      << "<p title=\"0123456789abcdef\">seven</body></html>\n";
  // A window of R lines shows R + 1 rows, the last of them in part; the wrapped plain view
  // paints one more.
  const struct {
    const char* name;
    std::filesystem::path file;
    std::vector<std::string> options;
    DumpLimits limits;
    std::vector<std::string> told;
  } cases[] = {
      {"source lines, wrapped", lines, {"--view", "source"}, {3, 100}, {"output cut at 5 rows"}},
      {"source lines, unwrapped", lines, {"--view", "source", "--no-wrap"}, {4, 100},
       {"output cut at 5 rows"}},
      {"source lines that fit", lines, {"--view", "source", "--no-wrap"}, {5, 100}, {}},
      {"the page", page, {}, {3, 100}, {"output cut at 4 rows"}},
      {"a page that fits", page, {}, {6, 100}, {}},
      {"the tree listing", page, {"--view", "tree"}, {5, 100}, {"output cut at 6 rows"}},
      {"a listing that fits", page, {"--view", "tree"}, {15, 100}, {}},
      {"a row of the source", lines, {"--view", "source", "--no-wrap"}, {100, 5},
       {"output cut at 4 columns"}},
      {"a row of the tree listing", page, {"--view", "tree"}, {100, 33},
       {"output cut at 33 columns"}},
      {"a row that fits", page, {"--view", "tree"}, {100, 34}, {}},
      {"both", lines, {"--view", "source", "--no-wrap"}, {2, 5},
       {"output cut at 3 rows", "output cut at 4 columns"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const auto whole_doc = Loaded(test.file, test.options);
    ASSERT_NE(whole_doc, nullptr);
    const DumpOptions options = ParseDumpOptions([&] {
                                  std::vector<std::string> arguments = test.options;
                                  arguments.push_back(test.file.string());
                                  return arguments;
                                }())
                                    .options;
    const std::string whole = DumpText(*whole_doc, options, nullptr);

    const auto doc = Loaded(test.file, test.options);
    std::string text;
    const DumpSink sink{&text, [](void* context, std::string_view bytes) {
                          static_cast<std::string*>(context)->append(bytes);
                        }};
    const DumpCut cut = WriteDump(*doc, options, nullptr, sink, test.limits);
    EXPECT_EQ(CutMessages(cut), test.told);
    // What was printed is the whole output with its rows and columns cut.
    const std::vector<std::string> rows = LinesOf(whole);
    const std::size_t kept = cut.rows ? static_cast<std::size_t>(cut.rows_printed) : rows.size();
    const std::size_t width =
        cut.columns ? static_cast<std::size_t>(cut.columns_printed) : std::string::npos;
    std::string expected;
    for (std::size_t i = 0; i < kept && i < rows.size(); ++i) {
      std::string row = rows[i].substr(0, width);
      while (!row.empty() && row.back() == ' ') row.pop_back();
      expected += row + "\n";
    }
    EXPECT_EQ(text, expected);
    if (test.told.empty()) {
      EXPECT_EQ(text, whole);
    }
  }
}

}  // namespace
}  // namespace kestrel
