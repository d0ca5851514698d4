// The conversion and SGML removal of a text on a thread of their own, a line at a time, while
// the caller's thread parses the lines already done: on two cores the parse no longer waits
// for the stages before it.
//
// The stages run as ConvertPass and SgmlDelPass (keeping the converted lines) would, line for
// line; what they show (the stage names, the message box of a line that could not be
// converted) is left to the caller, whose thread alone may show anything.
#pragma once

#include <cstdint>
#include <exception>
#include <thread>

#include "document/document.h"
#include "document/line_feed.h"
#include "feedback/feedback.h"

namespace kestrel {

class FrontStages {
 public:
  // Starts converting lines 0 to LineCount - 1 of doc.Lines by doc.CharCodeChoice and removing
  // their declarations. With `drop_raw_lines` the file's bytes and their lines go once every
  // line is converted. Throws std::system_error when no thread can be started.
  FrontStages(Document& doc, bool drop_raw_lines);
  // Waits for the thread.
  ~FrontStages();

  FrontStages(const FrontStages&) = delete;
  FrontStages& operator=(const FrontStages&) = delete;

  // The SgmlLines entries: a reader may read every entry the feed has handed over. What else
  // the stages write (the other line tables, DetectedCode and SjisLeaning) may be read once
  // the feed has handed over every line.
  const LineFeed& Removed() const { return removed_; }

  // Waits until both stages are done. Returns the line (counted from 1) whose conversion ran
  // out of memory, or 0; rethrows what the thread could not handle. A UTF-8 line whose work
  // area could not be had ends the program here, with the message box "convert error", as
  // the conversion on one thread ends it (the lines after it were handed over empty).
  std::int32_t Finish();

 private:
  void Run();

  Document& doc_;
  const bool drop_raw_lines_;
  LineFeed removed_;
  std::int32_t failed_line_ = 0;
  bool no_work_area_ = false;
  std::exception_ptr failure_;
  std::thread thread_;
};

// Installed while the parse follows the lines being made: a message box runs a message loop
// of its own, in which the window may paint the lines, and a pump or a fatal exit lets go of
// the window the same way; each first waits for the last line, and from then on the table it
// replaced is installed again. Everything else goes straight to that table.
class FeedbackWhileLinesAreMade {
 public:
  explicit FeedbackWhileLinesAreMade(const LineFeed& lines);
  ~FeedbackWhileLinesAreMade();

  FeedbackWhileLinesAreMade(const FeedbackWhileLinesAreMade&) = delete;
  FeedbackWhileLinesAreMade& operator=(const FeedbackWhileLinesAreMade&) = delete;

 private:
  void Settle();

  static FeedbackWhileLinesAreMade& Of(void* context) {
    return *static_cast<FeedbackWhileLinesAreMade*>(context);
  }
  static void Stage(void* context, std::string_view tag);
  static void Status(void* context, std::string_view text);
  static void Clear(void* context);
  static void CodeLabel(void* context, std::string_view label);
  static BoxAnswer Box(void* context, std::string_view caption, std::string_view text,
                       BoxButtons buttons);
  static PumpResult Pump(void* context);
  static void Trace(void* context, int y, std::string_view text);
  static void Exit(void* context, int exit_code);

  const LineFeed& lines_;
  const Feedback table_;
  // Null for the quiet default, which shows nothing.
  const Feedback* const previous_;
  bool settled_ = false;
};

}  // namespace kestrel
