// Starts the real kestrel.exe under Wine and drives its window from outside.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Polls for a top-level window of the class and caption for up to `milliseconds`.
HWND WaitForWindow(const char* window_class, const char* caption, DWORD milliseconds) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < milliseconds) {
    if (HWND window = FindWindowA(window_class, caption)) return window;
    Sleep(50);
  }
  return nullptr;
}

struct Process {
  PROCESS_INFORMATION info{};
  bool started = false;
  ~Process() {
    if (!started) return;
    if (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info.hProcess, 99);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
  }
};

TEST(StartUp, CodePagesAreJapanese) {
  EXPECT_EQ(GetACP(), 932u);
  EXPECT_EQ(GetOEMCP(), 932u);
}

TEST(StartUp, MainWindowOpensAndClosesWithExitCodeZero) {
  std::string command_line = std::string("\"") + KESTREL_EXE + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  Process process;
  process.started = CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0,
                                   nullptr, nullptr, &startup, &process.info) != 0;
  ASSERT_TRUE(process.started) << "cannot start " << KESTREL_EXE << ": " << GetLastError();

  HWND window = WaitForWindow("Kestrel", "Kestrel", 20000);
  ASSERT_NE(window, nullptr) << "no window of class Kestrel with caption Kestrel";
  EXPECT_TRUE(IsWindowVisible(window));

  PostMessageA(window, WM_CLOSE, 0, 0);
  ASSERT_EQ(WaitForSingleObject(process.info.hProcess, 20000), WAIT_OBJECT_0);
  DWORD exit_code = 12345;
  ASSERT_TRUE(GetExitCodeProcess(process.info.hProcess, &exit_code));
  EXPECT_EQ(exit_code, 0u);
}

}  // namespace
