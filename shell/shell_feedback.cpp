#include "shell/shell_feedback.h"

#include <windows.h>

#include <string>

#include "feedback/feedback.h"
#include "shell/message_loop.h"
#include "shell/shell_state.h"
#include "shell/status_band.h"

namespace kestrel {

namespace {

void BandStage(void*, std::string_view tag) { DrawStageTag(tag); }
void BandStatus(void*, std::string_view text) { DrawStatusText(text); }
void BandClear(void*) { ClearStatusBand(); }
// Trace lines show what a load is doing, painted straight over the view in white on black
// with the view's default font; the next repaint takes them away.
void PaintTrace(void*, int y, std::string_view text) {
  const HWND view = Shell().ViewWindow;
  if (view == nullptr) return;
  HDC device = GetDC(view);
  SetTextColor(device, RGB(255, 255, 255));
  SetBkColor(device, RGB(0, 0, 0));
  TextOutA(device, 0, y, text.data(), static_cast<int>(text.size()));
  ReleaseDC(view, device);
}

// The code tag sits in the top band just left of the line-position display, drawn at once
// with the device context's default font and colours; like the status band it is not kept,
// and the next repaint of the main window takes it away.
void PaintCodeLabel(void*, std::string_view label) {
  const ShellState& shell = Shell();
  if (shell.MainWindow == nullptr || !IsWindow(shell.MainWindow)) return;
  const ViewMetrics& metrics = shell.Metrics;
  HDC device = GetDC(shell.MainWindow);
  TextOutA(device, metrics.mainWidth - 16 * metrics.charW + 1, (metrics.barH - metrics.charH) / 2,
           label.data(), static_cast<int>(label.size()));
  ReleaseDC(shell.MainWindow, device);
}

UINT BoxStyle(BoxButtons buttons) {
  switch (buttons) {
    case BoxButtons::Ok:
      return MB_OK;
    case BoxButtons::OkCancel:
      return MB_OKCANCEL;
    case BoxButtons::YesNo:
      return MB_YESNO;
    case BoxButtons::YesNoCancel:
      return MB_YESNOCANCEL;
  }
  return MB_OK;
}

BoxAnswer ShowBox(void*, std::string_view caption, std::string_view text, BoxButtons buttons) {
  // After the main window is gone (at shutdown) the box has no owner.
  HWND owner = Shell().MainWindow;
  if (owner != nullptr && !IsWindow(owner)) owner = nullptr;
  const std::string caption_text(caption);
  const std::string body(text);
  switch (MessageBoxA(owner, body.c_str(), caption_text.c_str(), BoxStyle(buttons))) {
    case IDCANCEL:
      return BoxAnswer::Cancel;
    case IDYES:
      return BoxAnswer::Yes;
    case IDNO:
      return BoxAnswer::No;
    default:
      return BoxAnswer::Ok;
  }
}

PumpResult Pump(void*) { return PumpWaitingMessages(); }

void EndProcess(void*, int exit_code) { ExitProcess(static_cast<UINT>(exit_code)); }

constexpr Feedback kShellFeedback = {.context = nullptr,
                                     .show_stage = BandStage,
                                     .show_status = BandStatus,
                                     .clear_status = BandClear,
                                     .show_code_label = PaintCodeLabel,
                                     .message_box = ShowBox,
                                     .pump_messages = Pump,
                                     .trace_line = PaintTrace,
                                     .fatal_exit = EndProcess};

}  // namespace

void InstallShellFeedback() { InstallFeedback(&kShellFeedback); }

}  // namespace kestrel
