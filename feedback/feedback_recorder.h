// A Feedback table that records every call as one line of text, for tests.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "feedback/feedback.h"

namespace kestrel {

// A complete table whose slots do nothing: stages, status texts, labels and traces vanish,
// message boxes answer Ok, pumps Continue and a fatal exit returns. A test that needs one slot
// of its own starts from this table and sets that slot by name.
Feedback SilentFeedback(void* context);

// Thrown by the recorder's fatal exit so a test can see the exit code and go on.
struct FatalExitCalled {
  int exit_code;
};

// Installs itself on construction and restores the previous table on destruction. Lines are
// "stage: TAG", "status: TEXT", "clear", "code label: LABEL", "box: CAPTION: TEXT", "pump",
// "trace Y: TEXT" and "exit: CODE", with texts as the bytes the core passed (Shift_JIS).
class FeedbackRecorder {
 public:
  FeedbackRecorder();
  ~FeedbackRecorder();
  FeedbackRecorder(const FeedbackRecorder&) = delete;
  FeedbackRecorder& operator=(const FeedbackRecorder&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  // True when some recorded line equals `line`.
  bool Saw(const std::string& line) const;
  void Clear() { lines_.clear(); }

  // Answers for the next message boxes, in order; once used up every box answers Ok.
  void QueueAnswer(BoxAnswer answer) { answers_.push_back(answer); }
  // Stage tags are many (one per parsed line); tests that do not look at them can drop them.
  void set_record_stages(bool record) { record_stages_ = record; }
  // How many pumps answer Continue before one answers Quit; negative means never Quit.
  void set_pumps_before_quit(int count) { pumps_before_quit_ = count; }

 private:
  static FeedbackRecorder& Self(void* context) { return *static_cast<FeedbackRecorder*>(context); }
  static void Stage(void* context, std::string_view tag);
  static void Status(void* context, std::string_view text);
  static void ClearSlot(void* context);
  static void CodeLabel(void* context, std::string_view label);
  static BoxAnswer Box(void* context, std::string_view caption, std::string_view text,
                       BoxButtons buttons);
  static PumpResult Pump(void* context);
  static void Trace(void* context, int y, std::string_view text);
  static void Exit(void* context, int exit_code);

  Feedback table_;
  const Feedback* previous_;
  std::vector<std::string> lines_;
  std::deque<BoxAnswer> answers_;
  bool record_stages_ = true;
  int pumps_before_quit_ = -1;
};

}  // namespace kestrel
