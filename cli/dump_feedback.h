// The Feedback seam of kestrel-dump: everything the core shows goes to stderr as one line.
#pragma once

#include <cstdio>

#include "feedback/feedback.h"

namespace kestrel {

// Lines: "status: TEXT", "box: CAPTION: TEXT", and with `show_stages` "stage: TEXT",
// "trace: TEXT", "code label: LABEL" (one per form value sent) and the status lines that only
// count a fetch's progress (two numbers, "%ld %ld ", one per read: hundreds for a large page).
// Texts are converted from Shift_JIS to UTF-8, their control bytes (line breaks included) as
// blanks, so that each stays one line and none can move the terminal's cursor or send it a
// sequence. Message boxes answer Ok, the pump only returns,
// a fatal exit ends the process with its code.
class DumpFeedback {
 public:
  DumpFeedback(std::FILE* stream, bool show_stages);
  ~DumpFeedback();
  DumpFeedback(const DumpFeedback&) = delete;
  DumpFeedback& operator=(const DumpFeedback&) = delete;

  // Whether `text` is a fetch's progress: two decimal numbers, each followed by one space.
  static bool IsProgress(std::string_view text);

 private:
  static void Stage(void* context, std::string_view tag);
  static void Status(void* context, std::string_view text);
  static void Clear(void* context);
  static void CodeLabel(void* context, std::string_view label);
  static BoxAnswer Box(void* context, std::string_view caption, std::string_view text,
                       BoxButtons buttons);
  static PumpResult Pump(void* context);
  static void Trace(void* context, int y, std::string_view text);
  static void Exit(void* context, int exit_code);
  void Print(const char* kind, std::string_view text);

  std::FILE* stream_;
  bool show_stages_;
  Feedback table_;
  const Feedback* previous_;
};

}  // namespace kestrel
