#include "shell/find_dialog.h"

#include <windows.h>

#include <string>

#include "shell/resource_ids.h"
#include "shell/setting_values.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "shell/window_text.h"

namespace kestrel {

namespace {

// The edit's whole text, however long: a fixed buffer could end inside a double-byte
// character, which CutToCapacity then could not see.
std::string EditText(HWND dialog) { return WindowText(GetDlgItem(dialog, IDC_FIND_TEXT)); }

INT_PTR OnInitDialog(HWND dialog) {
  const ShellState& shell = Shell();
  CheckDlgButton(dialog, IDC_FIND_FOLD_CASE,
                 shell.Options.FoldCase != 0 ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemTextA(dialog, IDC_FIND_TEXT, shell.UserSettings.SearchString.c_str());
  return TRUE;  // the platform focuses the edit, the first control that takes the focus
}

// The run button: the dialog's choices become the program's, then the search runs and the
// dialog stays open for the next one.
void RunSearch(HWND dialog) {
  ShellState& shell = Shell();
  shell.Options.FoldCase = IsDlgButtonChecked(dialog, IDC_FIND_FOLD_CASE) == BST_CHECKED;
  shell.UserSettings.SearchString = CutToCapacity(EditText(dialog), kSearchStringCapacity);
  SendMessageA(shell.MainWindow, WM_COMMAND, CMD_FIND_NEXT, 0);
}

INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  switch (LOWORD(wparam)) {
    case IDOK:
      RunSearch(dialog);
      return TRUE;
    case IDCANCEL:
      DestroyWindow(dialog);
      return TRUE;
    default:
      return FALSE;
  }
}

// The dialog also goes when its owner does: the handle is forgotten whichever way it ends.
INT_PTR OnDestroy(HWND dialog) {
  if (Shell().FindDialog == dialog) Shell().FindDialog = nullptr;
  return FALSE;
}

INT_PTR CALLBACK FindDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog(dialog);
    case WM_COMMAND:
      return OnCommand(dialog, wparam);
    case WM_CLOSE:
      DestroyWindow(dialog);
      return TRUE;
    case WM_DESTROY:
      return OnDestroy(dialog);
    default:
      return FALSE;
  }
}

}  // namespace

void OpenFindDialog() {
  ShellState& shell = Shell();
  if (shell.FindDialog != nullptr) {
    SetActiveWindow(shell.FindDialog);
    return;
  }
  shell.FindDialog =
      CreateDialogParamA(shell.Instance, "SEARCHDLG", shell.MainWindow, FindDialogProc, 0);
}

}  // namespace kestrel
