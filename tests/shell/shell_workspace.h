// A workspace for the program started in the test's own process. For the life of the object
// a folder of its own is the current directory (history.log goes there) and the profile folder
// (KST.INI); at its end whatever the test left standing is taken down - the main window, the
// messages still queued, the window classes, the shell's records and the installed feedback -
// so that the next test starts from nothing.
#pragma once

#include <windows.h>

#include <string>

#include "feedback/feedback.h"
#include "shell/shell_state.h"
#include "temp_folder.h"

namespace kestrel::testing {

class ShellWorkspace {
 public:
  ShellWorkspace() {
    char directory[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof directory, directory);
    previous_directory_ = directory;
    SetCurrentDirectoryA(folder_.path().c_str());
  }

  ~ShellWorkspace() {
    if (Shell().MainWindow != nullptr && IsWindow(Shell().MainWindow)) {
      DestroyWindow(Shell().MainWindow);
    }
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    UnregisterClassA(kMainWindowClass, GetModuleHandleA(nullptr));
    UnregisterClassA(kViewWindowClass, GetModuleHandleA(nullptr));
    ResetShell();
    InstallFeedback(nullptr);
    SetCurrentDirectoryA(previous_directory_.c_str());
  }

  ShellWorkspace(const ShellWorkspace&) = delete;
  ShellWorkspace& operator=(const ShellWorkspace&) = delete;

  const TempFolder& folder() const { return folder_; }

 private:
  TempFolder folder_;
  ScopedEnvironment profile_{"USERPROFILE", folder_.path()};
  std::string previous_directory_;
};

}  // namespace kestrel::testing
