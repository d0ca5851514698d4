/*
 * Routes every user-facing call of the core through one installed Feedback table, held by pointer
 * in `current`. That pointer starts at a quiet table of no-op slots whose fatal exit ends the
 * process. InstallFeedback swaps the pointer after checking every slot, and each wrapper calls the
 * matching slot with the table's own context. The table is not copied, so it must outlive its
 * installation.
 */
#include "feedback/feedback.h"

#include <cstdlib>
#include <stdexcept>

namespace kestrel {

namespace {

void QuietStage(void*, std::string_view) {}
void QuietStatus(void*, std::string_view) {}
void QuietClear(void*) {}
void QuietCodeLabel(void*, std::string_view) {}
BoxAnswer QuietBox(void*, std::string_view, std::string_view, BoxButtons) { return BoxAnswer::Ok; }
PumpResult QuietPump(void*) { return PumpResult::Continue; }
void QuietTrace(void*, int, std::string_view) {}
void ExitNow(void*, int exit_code) { std::_Exit(exit_code); }

constexpr Feedback kQuiet = {.context = nullptr,
                             .show_stage = QuietStage,
                             .show_status = QuietStatus,
                             .clear_status = QuietClear,
                             .show_code_label = QuietCodeLabel,
                             .message_box = QuietBox,
                             .pump_messages = QuietPump,
                             .trace_line = QuietTrace,
                             .fatal_exit = ExitNow};

const Feedback* current = &kQuiet;

}  // namespace

const Feedback* InstallFeedback(const Feedback* feedback) {
  if (feedback == nullptr) feedback = &kQuiet;
  if (!feedback->show_stage || !feedback->show_status || !feedback->clear_status ||
      !feedback->show_code_label || !feedback->message_box || !feedback->pump_messages ||
      !feedback->trace_line || !feedback->fatal_exit) {
    // Thrown before `current` changes, so a refused table leaves the installed one in place.
    throw std::invalid_argument("Feedback table with a missing slot");
  }
  const Feedback* previous = current;
  current = feedback;
  // Reporting the quiet table as null lets a caller pass the returned value straight back, since
  // null maps to kQuiet again, so restoring works either way.
  return previous == &kQuiet ? nullptr : previous;
}

void ShowStage(std::string_view tag) { current->show_stage(current->context, tag); }

void ShowStatus(std::string_view text) { current->show_status(current->context, text); }

void ClearStatus() { current->clear_status(current->context); }

void ShowCodeLabel(std::string_view label) { current->show_code_label(current->context, label); }

BoxAnswer ShowMessageBox(std::string_view text, std::string_view caption, BoxButtons buttons) {
  // The wrapper takes the text first but the slot takes the caption first, so the two are swapped
  // here.
  return current->message_box(current->context, caption, text, buttons);
}

PumpResult PumpMessages() { return current->pump_messages(current->context); }

void TraceLine(int y, std::string_view text) {
  current->trace_line(current->context, y, text);
}

void FatalExit(int exit_code) {
  current->fatal_exit(current->context, exit_code);
  std::_Exit(exit_code);  // a slot that returns still ends the program
}

}  // namespace kestrel
