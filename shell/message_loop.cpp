#include "shell/message_loop.h"

#include <vector>

#include "shell/resource_ids.h"
#include "shell/shell_state.h"

namespace kestrel {

namespace {

// True when `message` is the press of a key held with Alt that `table` turns into a command
// (Alt+D, Alt+Left, Alt+Home).
bool IsAltAccelerator(HACCEL table, const MSG& message) {
  if (message.message != WM_SYSKEYDOWN || message.wParam == VK_MENU ||
      (HIWORD(message.lParam) & KF_ALTDOWN) == 0) {
    return false;
  }
  const int count = CopyAcceleratorTableA(table, nullptr, 0);
  if (count <= 0) return false;
  std::vector<ACCEL> entries(static_cast<std::size_t>(count));
  CopyAcceleratorTableA(table, entries.data(), count);
  BYTE held = FVIRTKEY | FALT;
  if (GetKeyState(VK_SHIFT) < 0) held |= FSHIFT;
  if (GetKeyState(VK_CONTROL) < 0) held |= FCONTROL;
  for (const ACCEL& entry : entries) {
    if (entry.key == message.wParam &&
        (entry.fVirt & (FVIRTKEY | FSHIFT | FCONTROL | FALT)) == held) {
      return true;
    }
  }
  return false;
}

// Enter in the address field loads what was typed, as F5 and the load button do; Tab and
// Shift+Tab give the focus back to the view, so that the keyboard alone never stays stuck in
// the field. The press is taken before translation, so the field never gets the character,
// which a single-line edit field has no use for. True when the key was taken.
bool TakeAddressFieldKey(const ShellState& shell, const MSG& message) {
  if (message.message != WM_KEYDOWN || message.hwnd == nullptr ||
      message.hwnd != shell.AddressField) {
    return false;
  }
  switch (message.wParam) {
    case VK_RETURN:
      SendMessageA(shell.MainWindow, WM_COMMAND, CMD_LOAD, 0);
      return true;
    case VK_TAB:
      SetFocus(shell.ViewWindow);
      return true;
    default:
      return false;
  }
}

}  // namespace

void DispatchFiltered(MSG& message) {
  ShellState& shell = Shell();
  if (shell.MainWindow != nullptr && shell.Accelerators != nullptr) {
    // Wine's default window processing arms the menu bar when Alt is let go and the last key
    // press it saw was Alt's own; it keeps no other record of a chord. The accelerator table
    // takes the chord's second key away from it, so when Alt is let go before that key (as
    // quick fingers do) the menu bar was armed: it took the letters typed next, and a load
    // that pumps messages met the release and stood still inside the menu's loop until Esc.
    // The default processing is shown the press before the command runs, since the command
    // may pump messages itself. Windows keeps this record on its own, and the press of a key
    // such as D or Left with Alt does nothing else there.
    if (IsAltAccelerator(shell.Accelerators, message)) {
      DefWindowProcA(message.hwnd, message.message, message.wParam, message.lParam);
    }
    if (TranslateAcceleratorA(shell.MainWindow, shell.Accelerators, &message)) return;
  }
  if (TakeAddressFieldKey(shell, message)) return;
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
