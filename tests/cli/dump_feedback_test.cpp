// kestrel-dump's stderr lines: messages always, a fetch's running byte counts only with
// --stages.
#include "cli/dump_feedback.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace kestrel {
namespace {

std::string Printed(bool stages, std::string_view status) {
  std::FILE* stream = std::tmpfile();
  EXPECT_NE(stream, nullptr);
  if (stream == nullptr) return {};
  {
    DumpFeedback feedback(stream, stages);
    ShowStatus(status);
  }
  std::rewind(stream);
  std::string text;
  for (int byte = std::fgetc(stream); byte != EOF; byte = std::fgetc(stream)) {
    text.push_back(static_cast<char>(byte));
  }
  std::fclose(stream);
  return text;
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

}  // namespace
}  // namespace kestrel
