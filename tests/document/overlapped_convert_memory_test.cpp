// A line that cannot be converted for want of memory while the conversion runs on the second
// thread. This program replaces the global operator new (tests/failing_allocations.cpp) and
// runs no other tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "document/pipeline.h"
#include "feedback/feedback_recorder.h"
#include "parse_test_support.h"
#include "pipeline_front_support.h"
#include "tests/failing_allocations.h"
#include "text/utf8.h"

namespace kestrel {
namespace {

using testing_support::BufferOf;
using testing_support::LinesOf;
using testing_support::Table;

struct Outcome {
  std::vector<std::string> converted, stripped, feedback;
  std::string tree;
};

Outcome RunWithoutMemoryFor(const std::string& text, std::size_t failing, bool overlapped) {
  FeedbackRecorder recorder;
  auto doc = MakeDocument();
  PipelineChoices choices;
  choices.overlap_from_bytes = overlapped ? 0 : std::numeric_limits<std::size_t>::max();
  auto buffer = BufferOf(text);
  {
    const memory_testing::FailingAllocations failing_allocations(failing);
    RunPipeline(*doc, std::move(buffer), text.size(), choices);
  }
  return {LinesOf(*doc, Table::Conv), LinesOf(*doc, Table::Sgml), recorder.lines(),
          parse_testing::Listing(doc->Tree.TreeRoot)};
}

// The conversion stops at the line, the lines after it are as a pass one after another leaves
// them, and the page is parsed as far as it goes; the message box naming the line comes once,
// after the parse, instead of between the conversion and the removal.
TEST(OverlappedConvertMemory, TheLineIsToldOnceAfterTheParse) {
  std::string text = "<html><body>\n";
  for (int i = 0; i < 300; ++i) text += "<p>before " + std::to_string(i) + "\n";
  text += "<p>" + std::string(1 << 20, 'x') + "\n";  // line 302, counted from 1
  for (int i = 0; i < 300; ++i) text += "<p>after " + std::to_string(i) + "\n";
  text += "</body></html>\n";
  const std::size_t failing = 1 << 19;

  const Outcome sequential = RunWithoutMemoryFor(text, failing, false);
  const Outcome overlapped = RunWithoutMemoryFor(text, failing, true);

  const std::string box =
      "box: Kestrel: " + SjisFromUtf8("文字コード変換のメモリが302行目で不足した");
  ASSERT_EQ(std::count(sequential.feedback.begin(), sequential.feedback.end(), box), 1);
  const auto told = std::find(sequential.feedback.begin(), sequential.feedback.end(), box);
  EXPECT_EQ(*(told - 1), "stage: Convert");
  EXPECT_EQ(*(told + 1), "stage: SgmlDel");
  EXPECT_EQ(std::count(overlapped.feedback.begin(), overlapped.feedback.end(), box), 1);
  EXPECT_EQ(overlapped.feedback.back(), box);

  std::vector<std::string> moved = sequential.feedback;
  moved.erase(moved.begin() + (told - sequential.feedback.begin()));
  moved.push_back(box);
  EXPECT_EQ(overlapped.feedback, moved);
  EXPECT_EQ(overlapped.converted, sequential.converted);
  EXPECT_EQ(overlapped.stripped, sequential.stripped);
  EXPECT_EQ(overlapped.tree, sequential.tree);
  EXPECT_EQ(sequential.converted[301], "<null>");
  EXPECT_EQ(sequential.converted[302], "<null>");
  EXPECT_EQ(sequential.stripped[302], "");
}

// A UTF-8 line whose 16-bit work area cannot be had ends the program with "convert error",
// whether the conversion runs on the parse's thread or beside it; on the second thread it ends
// it once the parse is done, and nothing is shown from that thread itself.
TEST(OverlappedConvertMemory, AMissingWorkAreaEndsTheProgramEitherWay) {
  std::string text = "<html><body>\n";
  for (int i = 0; i < 300; ++i) text += "<p>before " + std::to_string(i) + "\n";
  std::string japanese;
  while (japanese.size() < (1 << 20)) japanese += "\xE6\x97\xA5\xE6\x9C\xAC";  // 日本
  text += "<p>" + japanese + "\n</body></html>\n";
  // The line's scratch bytes (half as much again as the line) can be had, its work area (two
  // bytes a unit, half as many again) cannot.
  const std::size_t failing = 5 << 19;
  for (const bool overlapped : {false, true}) {
    SCOPED_TRACE(overlapped ? "beside the parse" : "before the parse");
    FeedbackRecorder recorder;
    recorder.set_record_stages(false);
    auto doc = MakeDocument();
    PipelineChoices choices;
    choices.overlap_from_bytes = overlapped ? 0 : std::numeric_limits<std::size_t>::max();
    auto buffer = BufferOf(text);
    int exit_code = -1;
    {
      const memory_testing::FailingAllocations failing_allocations(failing);
      try {
        RunPipeline(*doc, std::move(buffer), text.size(), choices);
      } catch (const FatalExitCalled& exit) {
        exit_code = exit.exit_code;
      }
    }
    EXPECT_EQ(exit_code, 1);
    ASSERT_GE(recorder.lines().size(), 2u);
    EXPECT_EQ(recorder.lines()[recorder.lines().size() - 2], "box: Kestrel: convert error");
    EXPECT_EQ(recorder.lines().back(), "exit: 1");
  }
}

}  // namespace
}  // namespace kestrel
