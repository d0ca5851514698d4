#include "shell/about_box.h"

#include <windows.h>

#include "feedback/feedback.h"
#include "shell/shell_state.h"
#include "text/utf8.h"

namespace kestrel {

namespace {

constexpr int kTracePitch = 20;
constexpr int kTraceIndexY = 320;

// The compiler and the runtime headers the program was built with.
std::string BuildToolLine() {
  return "Built with GCC " + std::to_string(__GNUC__) + "." + std::to_string(__GNUC_MINOR__) +
         "." + std::to_string(__GNUC_PATCHLEVEL__) + " (mingw-w64 " __MINGW64_VERSION_STR ")";
}

const char* NewlineName(LineEndKind kind) {
  switch (kind) {
    case LineEndKind::CrLf:
      return "CRLF";
    case LineEndKind::Cr:
      return "CR";
    case LineEndKind::Lf:
      return "LF";
  }
  return "LF";
}

}  // namespace

std::string AboutText(const LineStore& lines) {
  std::string text = SjisFromUtf8("Kestrel 32bit版\nVersion 0.02β\n");
  text += SjisFromUtf8("(C) Kestrel の開発者たち\n");
  text += SjisFromUtf8("行数 ") + std::to_string(lines.LineCount) + "\n";
  text += BuildToolLine() + "\n";
  text += NewlineName(lines.NewlineKind);
  return text;
}

void ShowAbout() {
  ShellState& shell = Shell();
  ShowMessageBox(AboutText(shell.Doc->Lines), "About", BoxButtons::Ok);
  // The box covered part of the view: that part is painted first, or its repaint would take
  // the trace away again at once.
  if (shell.ViewWindow != nullptr) UpdateWindow(shell.ViewWindow);
  TraceHistory();
}

void TraceHistory() {
  const HistoryRing& history = Shell().History;
  for (int slot = 0; slot < kHistorySlots; ++slot) {
    const std::string& address = history.Slots[static_cast<std::size_t>(slot)].Address;
    if (!address.empty()) TraceLine(kTracePitch * slot, " " + address + " ");
  }
  TraceLine(kTraceIndexY, " " + std::to_string(history.Current) + " ");
}

}  // namespace kestrel
