#include "document/front_stages.h"

#include <algorithm>

#include "document/convert.h"
#include "document/sgml_del.h"

namespace kestrel {

FrontStages::FrontStages(Document& doc, bool drop_raw_lines)
    : doc_(doc),
      drop_raw_lines_(drop_raw_lines),
      removed_(std::min(doc.Lines.LineCount, kMaxLines)),
      thread_([this] { Run(); }) {}

FrontStages::~FrontStages() {
  if (thread_.joinable()) thread_.join();
}

std::int32_t FrontStages::Finish() {
  if (thread_.joinable()) thread_.join();
  if (failure_ != nullptr) std::rethrow_exception(failure_);
  if (no_work_area_) {
    ShowMessageBox("convert error");
    FatalExit(1);
  }
  return failed_line_;
}

void FrontStages::Run() {
  const std::int32_t line_count = removed_.Total();
  try {
    LineConverter converter(doc_);
    DeclarationRemover remover(doc_, SgmlSource::CopyConverted);
    // A line that cannot be converted ends the conversion, as in ConvertPass: the lines after
    // it keep what they held. The removal goes on over all of them.
    bool converting = true;
    for (std::int32_t i = 0; i < line_count; ++i) {
      const LineConverter::Result result =
          converting ? converter.Convert(i) : LineConverter::Result::Converted;
      if (result == LineConverter::Result::NoWorkArea) {
        // The program ends once the parse is done; nothing more is worth making.
        no_work_area_ = true;
        break;
      }
      if (result == LineConverter::Result::OutOfMemory) {
        failed_line_ = i + 1;
        converting = false;
      }
      remover.Remove(i);
      // The bytes go before the last line is handed over: once the reader has every line,
      // nothing of the document changes any more.
      if (i + 1 == line_count && drop_raw_lines_) {
        doc_.Lines.RawBuffer.reset();
        doc_.Lines.RawLines.fill(nullptr);
      }
      removed_.Publish(i + 1);
    }
  } catch (...) {
    // Whatever the lines hold now, the reader must not wait for them any longer; Finish tells.
    failure_ = std::current_exception();
  }
  removed_.Publish(line_count);
}

FeedbackWhileLinesAreMade::FeedbackWhileLinesAreMade(const LineFeed& lines)
    : lines_(lines),
      table_{.context = this,
             .show_stage = Stage,
             .show_status = Status,
             .clear_status = Clear,
             .show_code_label = CodeLabel,
             .message_box = Box,
             .pump_messages = Pump,
             .trace_line = Trace,
             .fatal_exit = Exit},
      previous_(InstallFeedback(&table_)) {}

FeedbackWhileLinesAreMade::~FeedbackWhileLinesAreMade() {
  if (!settled_) InstallFeedback(previous_);
}

void FeedbackWhileLinesAreMade::Settle() {
  lines_.WaitFor(lines_.Total());
  if (settled_) return;
  settled_ = true;
  InstallFeedback(previous_);
}

void FeedbackWhileLinesAreMade::Stage(void* context, std::string_view tag) {
  if (const Feedback* previous = Of(context).previous_) {
    previous->show_stage(previous->context, tag);
  }
}

void FeedbackWhileLinesAreMade::Status(void* context, std::string_view text) {
  if (const Feedback* previous = Of(context).previous_) {
    previous->show_status(previous->context, text);
  }
}

void FeedbackWhileLinesAreMade::Clear(void* context) {
  if (const Feedback* previous = Of(context).previous_) previous->clear_status(previous->context);
}

void FeedbackWhileLinesAreMade::CodeLabel(void* context, std::string_view label) {
  if (const Feedback* previous = Of(context).previous_) {
    previous->show_code_label(previous->context, label);
  }
}

void FeedbackWhileLinesAreMade::Trace(void* context, int y, std::string_view text) {
  if (const Feedback* previous = Of(context).previous_) {
    previous->trace_line(previous->context, y, text);
  }
}

BoxAnswer FeedbackWhileLinesAreMade::Box(void* context, std::string_view caption,
                                         std::string_view text, BoxButtons buttons) {
  Of(context).Settle();
  return ShowMessageBox(text, caption, buttons);
}

PumpResult FeedbackWhileLinesAreMade::Pump(void* context) {
  Of(context).Settle();
  return PumpMessages();
}

void FeedbackWhileLinesAreMade::Exit(void* context, int exit_code) {
  Of(context).Settle();
  FatalExit(exit_code);
}

}  // namespace kestrel
