#include "feedback/feedback.h"
#include "feedback/feedback_recorder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kestrel {
namespace {

TEST(Feedback, RecorderSeesEveryKindOfCallInOrder) {
  FeedbackRecorder recorder;
  recorder.QueueAnswer(BoxAnswer::No);
  ShowStage("ReadTxt");
  ShowStatus("1 KB Over.  3072 ");
  ClearStatus();
  EXPECT_EQ(ShowMessageBox("mem error 3"), BoxAnswer::No);
  EXPECT_EQ(ShowMessageBox("again", "KST", BoxButtons::YesNo), BoxAnswer::Ok);
  TraceLine(40, "ParseUrl");
  EXPECT_EQ(recorder.lines(),
            (std::vector<std::string>{"stage: ReadTxt", "status: 1 KB Over.  3072 ", "clear",
                                      "box: Kestrel: mem error 3", "box: KST: again",
                                      "trace 40: ParseUrl"}));
}

TEST(Feedback, PumpAnswersQuitWhenAsked) {
  FeedbackRecorder recorder;
  recorder.set_pumps_before_quit(2);
  EXPECT_EQ(PumpMessages(), PumpResult::Continue);
  EXPECT_EQ(PumpMessages(), PumpResult::Continue);
  EXPECT_EQ(PumpMessages(), PumpResult::Quit);
}

TEST(Feedback, FatalExitIsRecordedAndDoesNotReturn) {
  FeedbackRecorder recorder;
  try {
    FatalExit(1);
    FAIL() << "FatalExit returned";
  } catch (const FatalExitCalled& exit) {
    EXPECT_EQ(exit.exit_code, 1);
  }
  EXPECT_TRUE(recorder.Saw("exit: 1"));
}

TEST(Feedback, RefusesATableWithAMissingSlot) {
  Feedback table{};
  EXPECT_THROW(InstallFeedback(&table), std::invalid_argument);
}

TEST(Feedback, RecordersNestAndRestore) {
  FeedbackRecorder outer;
  {
    FeedbackRecorder inner;
    ShowStatus("inner");
    EXPECT_TRUE(inner.Saw("status: inner"));
  }
  ShowStatus("outer");
  EXPECT_EQ(outer.lines(), std::vector<std::string>{"status: outer"});
}

}  // namespace
}  // namespace kestrel
