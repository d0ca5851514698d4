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
void DropTrace(void*, std::string_view) {}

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

constexpr Feedback kShellFeedback = {nullptr, BandStage, BandStatus, BandClear,
                                     ShowBox, Pump,      DropTrace,  EndProcess};

}  // namespace

void InstallShellFeedback() { InstallFeedback(&kShellFeedback); }

}  // namespace kestrel
