#include "shell/commands.h"

#include <windows.h>

#include "shell/resource_ids.h"
#include "shell/settings_dialog.h"
#include "shell/shell_state.h"

namespace kestrel {

namespace {

// Command 102: the main window's default close processing destroys it and ends the loop.
void ExitProgram() { SendMessageA(Shell().MainWindow, WM_CLOSE, 0, 0); }

// Command 140: the settings dialog; only the monochrome choice changes what the view shows at
// once, everything else takes effect at its next use.
void OpenSettings() {
  ShellState& shell = Shell();
  const auto monochrome = shell.UserSettings.Monochrome;
  RunSettingsDialog(shell.Instance, shell.MainWindow, shell.UserSettings);
  if (shell.UserSettings.Monochrome != monochrome && shell.ViewWindow != nullptr) {
    InvalidateRect(shell.ViewWindow, nullptr, TRUE);
  }
}

// Command 142 (Alt+D).
void FocusAddressField() { SetFocus(Shell().AddressField); }

}  // namespace

void Navigate() {}

void RunCommand(int command) {
  switch (command) {
    case CMD_LOAD:
      Navigate();
      break;
    case CMD_EXIT:
      ExitProgram();
      break;
    case CMD_SETTINGS:
      OpenSettings();
      break;
    case CMD_FOCUS_ADDRESS:
      FocusAddressField();
      break;
    default:
      break;
  }
}

}  // namespace kestrel
