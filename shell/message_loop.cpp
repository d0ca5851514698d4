#include "shell/message_loop.h"

#include "shell/shell_state.h"

namespace kestrel {

void DispatchFiltered(MSG& message) {
  ShellState& shell = Shell();
  if (shell.MainWindow != nullptr && shell.Accelerators != nullptr &&
      TranslateAcceleratorA(shell.MainWindow, shell.Accelerators, &message)) {
    return;
  }
  if (shell.FindDialog != nullptr && IsDialogMessageA(shell.FindDialog, &message)) return;
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

int RunMessageLoop() {
  MSG message{};
  for (;;) {
    const BOOL result = GetMessageA(&message, nullptr, 0, 0);
    if (result == 0) return static_cast<int>(message.wParam);
    // -1 only comes with a bad window handle, which this call does not pass; do not spin.
    if (result == -1) return 0;
    DispatchFiltered(message);
  }
}

PumpResult PumpWaitingMessages() {
  MSG message{};
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) return PumpResult::Quit;
    DispatchFiltered(message);
  }
  return PumpResult::Continue;
}

std::string LeftoverMessageText(LeftoverTarget target, std::uint32_t window,
                                std::uint32_t message) {
  const std::string number = std::to_string(message);
  switch (target) {
    case LeftoverTarget::MainWindow:
      return "main  " + number;
    case LeftoverTarget::ViewWindow:
      return "child " + number;
    case LeftoverTarget::AddressField:
      return "edit  " + number;
    case LeftoverTarget::Other:
      break;
  }
  return std::to_string(window) + " " + number;
}

}  // namespace kestrel
