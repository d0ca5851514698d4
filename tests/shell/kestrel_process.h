// Running the real kestrel.exe from a test, as a user would start it, and driving its windows
// from outside: each run gets a profile folder of its own (USERPROFILE) for KST.INI, which is
// also its working directory (for history.log).
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace kestrel::testing {

inline constexpr DWORD kPatience = 20000;  // milliseconds

struct WindowSearch {
  DWORD process;
  const char* window_class;
  HWND found;
};

inline BOOL CALLBACK MatchProcessWindow(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<WindowSearch*>(parameter);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char class_name[64] = {};
  GetClassNameA(window, class_name, sizeof class_name);
  if (process != search.process || std::string(class_name) != search.window_class ||
      !IsWindowVisible(window)) {
    return TRUE;
  }
  search.found = window;
  return FALSE;
}

// Polls for a visible top-level window of `window_class` that belongs to `process`.
inline HWND WaitForProcessWindow(DWORD process, const char* window_class) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < kPatience) {
    WindowSearch search{process, window_class, nullptr};
    EnumWindows(MatchProcessWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr) return search.found;
    Sleep(50);
  }
  return nullptr;
}

// The text of a window of another process: GetWindowText would give only the caption stored
// at creation, so ask the window itself.
inline std::string WindowText(HWND window) {
  char buffer[1024] = {};
  const LRESULT length =
      SendMessageA(window, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
  return std::string(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}

// Which key of a chord is let go first. Quick fingers often lift the modifier before the
// letter; the system must treat both orders alike.
enum class Release { LastKeyFirst, InPressOrder };

// The keyboard events of pressing `keys` in order and then releasing them.
inline std::vector<INPUT> ChordInputs(const std::vector<WORD>& keys,
                                      Release release = Release::LastKeyFirst) {
  std::vector<INPUT> inputs;
  for (const WORD key : keys) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    inputs.push_back(input);
  }
  std::vector<WORD> released = keys;
  if (release == Release::LastKeyFirst) released.assign(keys.rbegin(), keys.rend());
  for (const WORD key : released) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(input);
  }
  return inputs;
}

// Presses and releases `keys` in order, as the keyboard would (the last key first released).
inline void PressKeys(const std::vector<WORD>& keys) {
  std::vector<INPUT> inputs = ChordInputs(keys);
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Hands keyboard events to `window` through the system's input queue, as the keyboard
// would. The events go to the foreground window, which a program started meanwhile (another
// test's) may take: `window` is brought there first, and the answer is false when it was not
// the foreground window both before and after the events went in.
inline bool TypeInto(HWND window, const std::vector<INPUT>& inputs) {
  for (int attempt = 0; attempt < 10 && GetForegroundWindow() != window; ++attempt) {
    SetForegroundWindow(window);
    if (GetForegroundWindow() != window) Sleep(100);
  }
  if (GetForegroundWindow() != window) return false;
  std::vector<INPUT> events = inputs;
  SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT));
  return GetForegroundWindow() == window;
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

// One run of kestrel.exe with its own profile folder.
class KestrelRun {
 public:
  // Writes `ini` (when given) as KST.INI, then starts kestrel.exe with `arguments`.
  explicit KestrelRun(const std::string& arguments,
                      const std::optional<std::string>& ini = std::nullopt) {
    if (ini) testing::WriteWholeFile(IniFile(), *ini);
    testing::ScopedEnvironment profile("USERPROFILE", profile_.path());
    std::string command_line = std::string("\"") + KESTREL_EXE + "\"";
    if (!arguments.empty()) command_line += " " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    process_.started = CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0,
                                      nullptr, profile_.path().c_str(), &startup,
                                      &process_.info) != 0;
    if (!process_.started) return;
    // The main window shows before its children exist: wait until start-up has reached the
    // message loop.
    WaitForInputIdle(process_.info.hProcess, kPatience);
    window_ = WaitForProcessWindow(process_.info.dwProcessId, "Kestrel");
    // Under Wine, with the machine busy, that wait has ended before start-up made the
    // children: a test that looked the view up then got none and waited on nothing. The run
    // has started once the view and the address field (made last) are there.
    const DWORD start = GetTickCount();
    while (window_ != nullptr && (ViewWindow() == nullptr || AddressField() == nullptr)) {
      if (GetTickCount() - start >= kPatience) {
        window_ = nullptr;
        break;
      }
      Sleep(20);
    }
  }

  bool Started() const { return window_ != nullptr; }

  // Sends command 140 and waits for the settings dialog; null when it does not show.
  HWND OpenSettings() const {
    PostMessageA(window_, WM_COMMAND, 140, 0);
    return WaitForWindow("#32770");
  }

  // Waits for a visible top-level window of `window_class` of this run, such as a message box
  // ("#32770"); null when none shows in time.
  HWND WaitForWindow(const char* window_class) const {
    return WaitForProcessWindow(process_.info.dwProcessId, window_class);
  }

  HWND Window() const { return window_; }
  HWND AddressField() const { return GetDlgItem(window_, 99); }
  HWND ViewWindow() const { return FindWindowExA(window_, nullptr, "kst_childWClass", nullptr); }
  std::string ProfileFile(const std::string& name) const { return profile_.File(name); }
  std::string IniFile() const { return profile_.File("KST.INI"); }
  std::string IniText() const { return testing::ReadWholeFile(IniFile()); }

  // Sends the close request and waits for the end; returns the exit code, or 12345 when the
  // program did not end in time.
  DWORD Close() {
    PostMessageA(window_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.info.hProcess, kPatience) != WAIT_OBJECT_0) return 12345;
    DWORD exit_code = 12345;
    GetExitCodeProcess(process_.info.hProcess, &exit_code);
    return exit_code;
  }

 private:
  testing::TempFolder profile_;
  Process process_;
  HWND window_ = nullptr;
};

// Polls `condition` until it holds or the patience runs out; true when it held.
template <typename Condition>
bool WaitUntil(Condition condition, DWORD patience = kPatience) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start >= patience) return false;
    Sleep(20);
  }
  return true;
}

// Presses a button of a dialog of the other process and waits until the dialog is gone.
inline bool PressAndWaitForClose(HWND dialog, int button) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
  return WaitUntil([dialog] { return !IsWindow(dialog); });
}

}  // namespace kestrel::testing
