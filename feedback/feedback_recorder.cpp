/*
 * Test doubles for the Feedback seam: SilentFeedback builds a no-op table around any context, and
 * FeedbackRecorder installs a table whose context is the recorder itself. Each static slot casts
 * that context back through Self and appends one line to lines_. Box answers come from a queue and
 * pump answers from a countdown. table_ is declared before previous_, so it is fully built when
 * the initializer list installs it; the destructor reinstalls the table that was there before.
 */
#include "feedback/feedback_recorder.h"

#include <algorithm>

namespace kestrel {

Feedback SilentFeedback(void* context) {
  return {.context = context,
          .show_stage = [](void*, std::string_view) {},
          .show_status = [](void*, std::string_view) {},
          .clear_status = [](void*) {},
          .show_code_label = [](void*, std::string_view) {},
          .message_box = [](void*, std::string_view, std::string_view,
                            BoxButtons) { return BoxAnswer::Ok; },
          .pump_messages = [](void*) { return PumpResult::Continue; },
          .trace_line = [](void*, int, std::string_view) {},
          .fatal_exit = [](void*, int) {}};
}

FeedbackRecorder::FeedbackRecorder()
    : table_{.context = this,
             .show_stage = Stage,
             .show_status = Status,
             .clear_status = ClearSlot,
             .show_code_label = CodeLabel,
             .message_box = Box,
             .pump_messages = Pump,
             .trace_line = Trace,
             .fatal_exit = Exit},
      previous_(InstallFeedback(&table_)) {}

FeedbackRecorder::~FeedbackRecorder() { InstallFeedback(previous_); }

bool FeedbackRecorder::Saw(const std::string& line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

void FeedbackRecorder::Stage(void* context, std::string_view tag) {
  if (Self(context).record_stages_) Self(context).lines_.push_back("stage: " + std::string(tag));
}

void FeedbackRecorder::Status(void* context, std::string_view text) {
  Self(context).lines_.push_back("status: " + std::string(text));
}

void FeedbackRecorder::ClearSlot(void* context) { Self(context).lines_.push_back("clear"); }

void FeedbackRecorder::CodeLabel(void* context, std::string_view label) {
  Self(context).lines_.push_back("code label: " + std::string(label));
}

BoxAnswer FeedbackRecorder::Box(void* context, std::string_view caption, std::string_view text,
                                BoxButtons) {
  auto& self = Self(context);
  self.lines_.push_back("box: " + std::string(caption) + ": " + std::string(text));
  if (self.answers_.empty()) return BoxAnswer::Ok;
  const BoxAnswer answer = self.answers_.front();
  self.answers_.pop_front();
  return answer;
}

PumpResult FeedbackRecorder::Pump(void* context) {
  auto& self = Self(context);
  self.lines_.push_back("pump");
  if (self.pumps_before_quit_ < 0) return PumpResult::Continue;
  // Example: a count of 2 gives Continue, Continue, then Quit on the third pump and on every pump
  // after it, since zero is never decremented.
  if (self.pumps_before_quit_ == 0) return PumpResult::Quit;
  --self.pumps_before_quit_;
  return PumpResult::Continue;
}

void FeedbackRecorder::Trace(void* context, int y, std::string_view text) {
  Self(context).lines_.push_back("trace " + std::to_string(y) + ": " + std::string(text));
}

void FeedbackRecorder::Exit(void* context, int exit_code) {
  Self(context).lines_.push_back("exit: " + std::to_string(exit_code));
  // Throwing keeps a fatal exit from returning to the core, and the line is recorded first so the
  // test can still see it after catching.
  throw FatalExitCalled{exit_code};
}

}  // namespace kestrel
