// Starts the real kestrel.exe under Wine and drives its window from outside, as a user would:
// each run gets a profile folder of its own (USERPROFILE) for KST.INI, which is also its
// working directory (for history.log).
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "text/utf8.h"

namespace kestrel {
namespace {

using testing::TempFolder;

constexpr DWORD kPatience = 20000;  // milliseconds

struct WindowSearch {
  DWORD process;
  const char* window_class;
  HWND found;
};

BOOL CALLBACK MatchProcessWindow(HWND window, LPARAM parameter) {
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
HWND WaitForProcessWindow(DWORD process, const char* window_class) {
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
std::string WindowText(HWND window) {
  char buffer[1024] = {};
  const LRESULT length =
      SendMessageA(window, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
  return std::string(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}

// Presses and releases `keys` in order, as the keyboard would (the last key first released).
void PressKeys(const std::vector<WORD>& keys) {
  std::vector<INPUT> inputs;
  for (const WORD key : keys) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    inputs.push_back(input);
  }
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = *key;
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(input);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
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
  }

  bool Started() const { return window_ != nullptr; }

  // Sends command 140 and waits for the settings dialog; null when it does not show.
  HWND OpenSettings() const {
    PostMessageA(window_, WM_COMMAND, 140, 0);
    return WaitForProcessWindow(process_.info.dwProcessId, "#32770");
  }

  HWND Window() const { return window_; }
  HWND AddressField() const { return GetDlgItem(window_, 99); }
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
  TempFolder profile_;
  Process process_;
  HWND window_ = nullptr;
};

// KST.INI's lines without line ends, blank lines dropped.
std::vector<std::string> IniLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (const char byte : text + "\n") {
    if (byte == '\r') continue;
    if (byte != '\n') {
      line.push_back(byte);
    } else {
      if (!line.empty()) lines.push_back(line);
      line.clear();
    }
  }
  return lines;
}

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

  // Other programs (other tests among them) may have windows of the same class and caption:
  // look only at this process's.
  HWND window = WaitForProcessWindow(process.info.dwProcessId, "Kestrel");
  ASSERT_NE(window, nullptr) << "no window of class Kestrel";
  EXPECT_EQ(WindowText(window), "Kestrel");
  EXPECT_TRUE(IsWindowVisible(window));

  PostMessageA(window, WM_CLOSE, 0, 0);
  ASSERT_EQ(WaitForSingleObject(process.info.hProcess, 20000), WAIT_OBJECT_0);
  DWORD exit_code = 12345;
  ASSERT_TRUE(GetExitCodeProcess(process.info.hProcess, &exit_code));
  EXPECT_EQ(exit_code, 0u);
}

TEST(StartUp, WithoutAnAddressTheFieldShowsTheHomeSetting) {
  for (const char* arguments : {"", "/a /b", "/x \"\""}) {
    KestrelRun run(arguments, "[KST]\r\nhome=http://home.example/start.html\r\n");
    ASSERT_TRUE(run.Started()) << arguments;
    EXPECT_EQ(WindowText(run.AddressField()), "http://home.example/start.html") << arguments;
    EXPECT_EQ(WindowText(run.Window()), "Kestrel") << arguments;
    EXPECT_EQ(run.Close(), 0u) << arguments;
  }
}

TEST(StartUp, AnAddressArgumentGoesIntoTheField) {
  struct AddressCase {
    std::string arguments;
    std::string shown;
  };
  const AddressCase cases[] = {
      {"/a C:\\My Documents\\page one.htm", "C:\\My Documents\\page one.htm"},
      {"\"C:\\quoted dir\\page.htm\"", "C:\\quoted dir\\page.htm"},
      {SjisFromUtf8("/x C:\\表示\\ソース.htm"), SjisFromUtf8("C:\\表示\\ソース.htm")},
  };
  for (const auto& test : cases) {
    KestrelRun run(test.arguments);
    ASSERT_TRUE(run.Started()) << test.arguments;
    EXPECT_EQ(WindowText(run.AddressField()), test.shown) << test.arguments;
    EXPECT_EQ(run.Close(), 0u) << test.arguments;
  }
}

TEST(StartUp, MissingIniFileIsWrittenWithTheDefaultsInOrder) {
  KestrelRun run("");
  ASSERT_TRUE(run.Started());
  EXPECT_EQ(run.IniText(), "<missing>");
  ASSERT_EQ(run.Close(), 0u);

  char windir[MAX_PATH] = {};
  GetEnvironmentVariableA("WINDIR", windir, sizeof windir);
  const std::vector<std::string> lines = IniLines(run.IniText());
  ASSERT_EQ(lines.size(), 12u) << run.IniText();
  EXPECT_EQ(lines[0], "[KST]");
  EXPECT_EQ(lines[1], "linepitch=2");
  EXPECT_EQ(lines[2], "tabstop=4");
  EXPECT_EQ(lines[3], "comment_mode=0");
  EXPECT_EQ(lines[4], "monochrome=0");
  EXPECT_EQ(lines[5], "waittime=1");
  EXPECT_EQ(lines[6].rfind("home=http://", 0), 0u) << lines[6];
  EXPECT_EQ(lines[7].rfind("kens=http://", 0), 0u) << lines[7];
  EXPECT_EQ(lines[8], "editor=notepad");
  EXPECT_EQ(lines[9].substr(0, 12), "imageviewer=");
  EXPECT_EQ(lines[9].substr(lines[9].size() - 3), " /v");
  EXPECT_EQ(lines[10], std::string("favorites=") + windir + "\\favorite");
  EXPECT_EQ(lines[11], "searchstr=");
}

TEST(StartUp, PitchSevenIsTheWidestAndTabWidthThreeIsKept) {
  KestrelRun run("", "[KST]\r\nlinepitch=7\r\ntabstop=3\r\nsearchstr=abc\r\n");
  ASSERT_TRUE(run.Started());
  ASSERT_EQ(run.Close(), 0u);
  const std::vector<std::string> lines = IniLines(run.IniText());
  ASSERT_EQ(lines.size(), 12u) << run.IniText();
  // The existing keys keep their places; the others follow in the order written.
  EXPECT_EQ(lines[1], "linepitch=3");
  EXPECT_EQ(lines[2], "tabstop=3");
  EXPECT_EQ(lines[3], "searchstr=abc");
  EXPECT_EQ(lines[4], "comment_mode=0");
}

// Presses a button of a dialog of the other process and waits until the dialog is gone.
bool PressAndWaitForClose(HWND dialog, int button) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < kPatience) {
    if (!IsWindow(dialog)) return true;
    Sleep(20);
  }
  return false;
}

void SetField(HWND dialog, int control, const std::string& text) {
  SendMessageA(GetDlgItem(dialog, control), WM_SETTEXT, 0,
               reinterpret_cast<LPARAM>(text.c_str()));
}

TEST(StartUp, SettingsDialogChangesOnlyAfterOkAndTheFileOnlyAtExit) {
  KestrelRun run("", "[KST]\r\nhome=http://before.example/\r\n");
  ASSERT_TRUE(run.Started());

  HWND dialog = run.OpenSettings();
  ASSERT_NE(dialog, nullptr);
  SetField(dialog, 150, "http://cancelled.example/");
  SetField(dialog, 156, "0x10");
  ASSERT_TRUE(PressAndWaitForClose(dialog, IDCANCEL));

  dialog = run.OpenSettings();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(WindowText(GetDlgItem(dialog, 150)), "http://before.example/");
  EXPECT_EQ(WindowText(GetDlgItem(dialog, 156)), "0");
  SetField(dialog, 150, "http://after.example/");
  SetField(dialog, 156, "0x10");
  ASSERT_TRUE(PressAndWaitForClose(dialog, IDOK));

  dialog = run.OpenSettings();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(WindowText(GetDlgItem(dialog, 150)), "http://after.example/");
  EXPECT_EQ(WindowText(GetDlgItem(dialog, 156)), "16");  // the size limit is 16 KB
  ASSERT_TRUE(PressAndWaitForClose(dialog, IDCANCEL));

  // The address field keeps its text, and the file changes only at exit.
  EXPECT_EQ(WindowText(run.AddressField()), "http://before.example/");
  EXPECT_EQ(IniLines(run.IniText())[1], "home=http://before.example/");
  ASSERT_EQ(run.Close(), 0u);
  const std::vector<std::string> lines = IniLines(run.IniText());
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], "home=http://after.example/");
}

TEST(StartUp, AltDMovesTheFocusIntoTheAddressField) {
  KestrelRun run("");
  ASSERT_TRUE(run.Started());
  // The accelerator table turns Alt+D into command 142 before the window sees the key. The
  // keys go to the foreground window, which a program started meanwhile may take: try again.
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  const DWORD thread = GetWindowThreadProcessId(run.Window(), nullptr);
  for (int attempt = 0; attempt < 5 && info.hwndFocus != run.AddressField(); ++attempt) {
    SetForegroundWindow(run.Window());
    PressKeys({VK_MENU, 'D'});
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 2000) {
      if (GetGUIThreadInfo(thread, &info) && info.hwndFocus == run.AddressField()) break;
      Sleep(50);
    }
  }
  EXPECT_EQ(info.hwndFocus, run.AddressField());
  EXPECT_EQ(run.Close(), 0u);
}

}  // namespace
}  // namespace kestrel
