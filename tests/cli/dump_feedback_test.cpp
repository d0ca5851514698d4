// kestrel-dump's stderr lines: messages always, a fetch's running byte counts only with
// --stages.
#include "cli/dump_feedback.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace kestrel {
namespace {

// What was written to `stream`, which is closed.
std::string ReadBack(std::FILE* stream) {
  std::rewind(stream);
  std::string text;
  for (int byte = std::fgetc(stream); byte != EOF; byte = std::fgetc(stream)) {
    text.push_back(static_cast<char>(byte));
  }
  std::fclose(stream);
  return text;
}

std::string Printed(bool stages, std::string_view status) {
  std::FILE* stream = std::tmpfile();
  EXPECT_NE(stream, nullptr);
  if (stream == nullptr) return {};
  {
    DumpFeedback feedback(stream, stages);
    ShowStatus(status);
  }
  return ReadBack(stream);
}

TEST(DumpFeedback, ProgressCountsShowOnlyWithStages) {
  const struct {
    const char* status;
    bool progress;
  } cases[] = {
      {"0 128 ", true},
      {"12 5204315 ", true},
      {"http://127.0.0.1:8080/p.html", false},
      {"1689 / 0.0 = 563.0 KB/sec", false},
      {"0 128", false},    // not the progress format: shown
      {"0  128 ", false},
      {"128 ", false},
      {"1 KB Over.  3072 ", false},
      {"", false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.status);
    EXPECT_EQ(DumpFeedback::IsProgress(test.status), test.progress);
    const std::string line = std::string("status: ") + test.status + "\n";
    EXPECT_EQ(Printed(false, test.status), test.progress ? "" : line);
    EXPECT_EQ(Printed(true, test.status), line);
  }
}

// Statuses and message boxes quote pages and servers: a parse stopped at a line of the page,
// a host name from a link. Each is one line on the terminal, and none can send it a sequence.
TEST(DumpFeedback, ControlBytesOfAMessageAreBlanks) {
  const struct {
    const char* name;
    void (*show)();
    const char* printed;
  } cases[] = {
      {"a status quoting a line of the page",
       [] { ShowStatus("3 \x82\xC5:text\x1b]0;owned\x07\n"); },
       "status: 3 で:text ]0;owned  \n"},
      {"a message box", [] { ShowMessageBox("host \x1b[2J\r\nbox: forged not found"); },
       "box: Kestrel: host  [2J  box: forged not found\n"},
      {"its caption", [] { ShowMessageBox("text", "\x1b[31mcaption\x7f"); },
       "box:  [31mcaption : text\n"},
      {"a trace line", [] { TraceLine(0, "GET /\x1b[2J HTTP/1.0\r\n"); },
       "trace: GET / [2J HTTP/1.0  \n"},
      {"a stage", [] { ShowStage("\x1b[2J"); }, "stage:  [2J\n"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    {
      DumpFeedback feedback(stream, true);
      test.show();
    }
    EXPECT_EQ(ReadBack(stream), test.printed);
  }
}

}  // namespace
}  // namespace kestrel
