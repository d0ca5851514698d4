#include "cli/dump_feedback.h"

#include <cstdlib>
#include <string>

#include "cli/control_bytes.h"
#include "text/utf8.h"

namespace kestrel {

DumpFeedback::DumpFeedback(std::FILE* stream, bool show_stages)
    : stream_(stream),
      show_stages_(show_stages),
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

DumpFeedback::~DumpFeedback() { InstallFeedback(previous_); }

// Messages carry page and server bytes (a parse stopped at a line of the page, a host name the
// server or the page gave), so their control bytes are blanks, as in the view.
void DumpFeedback::Print(const char* kind, std::string_view text) {
  const std::string line =
      std::string(kind) + ": " + Utf8FromSjis(BlankControlBytes(text)) + "\n";
  std::fwrite(line.data(), 1, line.size(), stream_);
}

void DumpFeedback::Stage(void* context, std::string_view tag) {
  auto* self = static_cast<DumpFeedback*>(context);
  if (self->show_stages_) self->Print("stage", tag);
}

void DumpFeedback::Status(void* context, std::string_view text) {
  auto* self = static_cast<DumpFeedback*>(context);
  if (self->show_stages_ || !IsProgress(text)) self->Print("status", text);
}

bool DumpFeedback::IsProgress(std::string_view text) {
  std::size_t at = 0;
  for (int number = 0; number < 2; ++number) {
    const std::size_t start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    if (at == start || at >= text.size() || text[at] != ' ') return false;
    ++at;
  }
  return at == text.size();
}

void DumpFeedback::Clear(void*) {}

// The tag belongs to the window's top band; on a terminal it is one more line of how a
// submission went, which only --stages asks for.
void DumpFeedback::CodeLabel(void* context, std::string_view label) {
  auto* self = static_cast<DumpFeedback*>(context);
  if (self->show_stages_) self->Print("code label", label);
}

BoxAnswer DumpFeedback::Box(void* context, std::string_view caption, std::string_view text,
                            BoxButtons) {
  static_cast<DumpFeedback*>(context)->Print("box", std::string(caption) + ": " + std::string(text));
  return BoxAnswer::Ok;
}

PumpResult DumpFeedback::Pump(void*) { return PumpResult::Continue; }

void DumpFeedback::Trace(void* context, int, std::string_view text) {
  auto* self = static_cast<DumpFeedback*>(context);
  if (self->show_stages_) self->Print("trace", text);
}

void DumpFeedback::Exit(void* context, int exit_code) {
  std::fflush(static_cast<DumpFeedback*>(context)->stream_);
  std::fflush(stdout);
  std::exit(exit_code);
}

}  // namespace kestrel
