/*
 * Tests the feedback calls through a FeedbackRecorder, which records each call as one text line
 * while it lives. A test arranges the recorder's answers first (queued box answers, pumps before
 * quit), then makes calls and compares the lines. Recorders nest, the innermost taking the calls.
 * InstallFeedback refuses a table with any slot left null and keeps the table in force.
 */
#include "feedback/feedback.h"
#include "feedback/feedback_recorder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kestrel {
namespace {

TEST(Feedback, RecorderSeesEveryKindOfCallInOrder) {
  FeedbackRecorder recorder;
  // Only the first box gets this answer; the second, with none queued, is answered Ok.
  recorder.QueueAnswer(BoxAnswer::No);
  ShowStage("ReadTxt");
  ShowStatus("1 KB Over.  3072 ");
  ClearStatus();
  ShowCodeLabel("EUC ");
  // Given no caption, the box is recorded under "Kestrel".
  EXPECT_EQ(ShowMessageBox("mem error 3"), BoxAnswer::No);
  EXPECT_EQ(ShowMessageBox("again", "KST", BoxButtons::YesNo), BoxAnswer::Ok);
  TraceLine(40, "ParseUrl");
  EXPECT_EQ(recorder.lines(),
            (std::vector<std::string>{"stage: ReadTxt", "status: 1 KB Over.  3072 ", "clear",
                                      "code label: EUC ", "box: Kestrel: mem error 3",
                                      "box: KST: again", "trace 40: ParseUrl"}));
}

TEST(Feedback, PumpAnswersQuitWhenAsked) {
  FeedbackRecorder recorder;
  // Two pumps answer Continue and the third answers Quit.
  recorder.set_pumps_before_quit(2);
  EXPECT_EQ(PumpMessages(), PumpResult::Continue);
  EXPECT_EQ(PumpMessages(), PumpResult::Continue);
  EXPECT_EQ(PumpMessages(), PumpResult::Quit);
}

TEST(Feedback, FatalExitIsRecordedAndDoesNotReturn) {
  FeedbackRecorder recorder;
  try {
    // Under a recorder FatalExit throws FatalExitCalled, so the FAIL below is reached only if it
    // returns.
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

// Every slot is required: a table complete but for one of them is refused, and the table in
// force stays.
TEST(Feedback, RefusesATableMissingAnyOneSlot) {
  // A complete table with every slot set, from which each case removes one.
  const Feedback complete = SilentFeedback(nullptr);
  using Removal = void (*)(Feedback&);
  const Removal removals[] = {
      [](Feedback& table) { table.show_stage = nullptr; },
      [](Feedback& table) { table.show_status = nullptr; },
      [](Feedback& table) { table.clear_status = nullptr; },
      [](Feedback& table) { table.show_code_label = nullptr; },
      [](Feedback& table) { table.message_box = nullptr; },
      [](Feedback& table) { table.pump_messages = nullptr; },
      [](Feedback& table) { table.trace_line = nullptr; },
      [](Feedback& table) { table.fatal_exit = nullptr; },
  };
  FeedbackRecorder recorder;
  for (std::size_t slot = 0; slot < std::size(removals); ++slot) {
    SCOPED_TRACE(slot);
    Feedback table = complete;
    removals[slot](table);
    EXPECT_THROW(InstallFeedback(&table), std::invalid_argument);
    // After a refusal the recorder's table still receives calls, so it stayed in force.
    ShowCodeLabel("JIS ");
    EXPECT_EQ(recorder.lines(), std::vector<std::string>{"code label: JIS "});
    recorder.Clear();
  }
  // The complete table itself is taken.
  EXPECT_NE(InstallFeedback(&complete), nullptr);
  // The silent table now receives calls in place of the recorder, so nothing is recorded.
  ShowCodeLabel("UTF8");
  EXPECT_TRUE(recorder.lines().empty());
}

TEST(Feedback, RecordersNestAndRestore) {
  FeedbackRecorder outer;
  {
    FeedbackRecorder inner;
    ShowStatus("inner");
    EXPECT_TRUE(inner.Saw("status: inner"));
  }
  // With inner gone, calls reach outer again, and none of inner's lines show up in outer's.
  ShowStatus("outer");
  EXPECT_EQ(outer.lines(), std::vector<std::string>{"status: outer"});
}

}  // namespace
}  // namespace kestrel
