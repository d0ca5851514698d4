// The heap checkpoints' messages.
#include "net/heap_diagnostics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/heap_check.h"
#include "feedback/feedback_recorder.h"
#include "text/utf8.h"

namespace kestrel {
namespace {

TEST(HeapDiagnostics, EachStateShowsItsMessageOrNothing) {
  struct Case {
    HeapState state;
    std::vector<std::string> shown;
  };
  for (const Case& c : {
           Case{HeapState::Intact, {}},
           Case{HeapState::Missing, {"box: Kestrel: " + SjisFromUtf8("ヒープが存在しない")}},
           Case{HeapState::Damaged, {"box: Kestrel: " + SjisFromUtf8("ヒープに問題がある")}},
       }) {
    FeedbackRecorder recorder;
    ReportHeapState(c.state);
    EXPECT_EQ(recorder.lines(), c.shown) << static_cast<int>(c.state);
  }
}

TEST(HeapDiagnostics, CheckpointsRunTheAllocatorsCheckOnceInstalled) {
  FeedbackRecorder recorder;
  const HeapCheckFunction previous = InstallHeapCheck(nullptr);
  InstallAllocatorHeapCheck();
  // An intact heap at a checkpoint: nothing to show, and the program goes on.
  HeapCheck("html_start");
  EXPECT_EQ(InstallHeapCheck(previous), &CheckHeapAtCheckpoint);
  EXPECT_TRUE(recorder.lines().empty());
}

}  // namespace
}  // namespace kestrel
