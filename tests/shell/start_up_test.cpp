// Starts the real kestrel.exe under Wine and drives its window from outside, as a user would:
// each run gets a profile folder of its own (USERPROFILE) for KST.INI, which is also its
// working directory (for history.log).
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kestrel_process.h"
#include "temp_folder.h"
#include "text/utf8.h"

namespace kestrel {
namespace {

using testing::KestrelRun;
using testing::PressAndWaitForClose;
using testing::PressKeys;
using testing::Process;
using testing::WaitForProcessWindow;
using testing::WindowText;
using testing::kPatience;

// KST.INI's lines without line ends, blank lines dropped.
std::vector<std::string> IniLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  // Appending a line end flushes a last line that has none, so "[KST]\r\n\r\nx=1" gives {"[KST]",
  // "x=1"}.
  for (const char byte : text + "\n") {
    // Carriage returns are dropped, so both CRLF and bare LF files split the same way.
    if (byte == '\r') continue;
    if (byte != '\n') {
      line.push_back(byte);
    } else {
      // A blank line, or a doubled line end, adds nothing to the list.
      if (!line.empty()) lines.push_back(line);
      line.clear();
    }
  }
  return lines;
}

TEST(StartUp, CodePagesAreJapanese) {
  // 932 is the Japanese (Shift_JIS) code page; the Shift_JIS strings that other tests build with
  // SjisFromUtf8 and compare through the A functions depend on it.
  EXPECT_EQ(GetACP(), 932u);
  EXPECT_EQ(GetOEMCP(), 932u);
}

TEST(StartUp, MainWindowOpensAndClosesWithExitCodeZero) {
  // The path is quoted so that a program path containing spaces stays one argument.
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
  // A timeout fails the test here, before any exit code is read.
  ASSERT_EQ(WaitForSingleObject(process.info.hProcess, 20000), WAIT_OBJECT_0);
  // A nonzero preset keeps a read that never happened from passing as zero.
  DWORD exit_code = 12345;
  ASSERT_TRUE(GetExitCodeProcess(process.info.hProcess, &exit_code));
  EXPECT_EQ(exit_code, 0u);
}

TEST(StartUp, WithoutAnAddressTheFieldShowsTheHomeSetting) {
  // None of these command lines carries an address: an empty line, only switches, or a switch with
  // an empty quoted argument. Each must fall back to the home key.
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
  // An unquoted path with spaces after a switch is kept whole, a quoted path loses its quotes, and
  // a Shift_JIS path passes through unchanged.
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
  // No file exists while the program runs; it is written only at exit.
  EXPECT_EQ(run.IniText(), "<missing>");
  ASSERT_EQ(run.Close(), 0u);

  char windir[MAX_PATH] = {};
  GetEnvironmentVariableA("WINDIR", windir, sizeof windir);
  const std::vector<std::string> lines = IniLines(run.IniText());
  // The header plus eleven keys, in this fixed order.
  ASSERT_EQ(lines.size(), 12u) << run.IniText();
  EXPECT_EQ(lines[0], "[KST]");
  EXPECT_EQ(lines[1], "linepitch=2");
  EXPECT_EQ(lines[2], "tabstop=4");
  EXPECT_EQ(lines[3], "comment_mode=0");
  EXPECT_EQ(lines[4], "monochrome=0");
  EXPECT_EQ(lines[5], "waittime=1");
  // Only the scheme is fixed for home and kens, not their hosts.
  EXPECT_EQ(lines[6].rfind("home=http://", 0), 0u) << lines[6];
  EXPECT_EQ(lines[7].rfind("kens=http://", 0), 0u) << lines[7];
  EXPECT_EQ(lines[8], "editor=notepad");
  EXPECT_EQ(lines[9].substr(0, 12), "imageviewer=");
  EXPECT_EQ(lines[9].substr(lines[9].size() - 3), " /v");
  // The favorites default is built from WINDIR, read in this process.
  EXPECT_EQ(lines[10], std::string("favorites=") + windir + "\\favorite");
  EXPECT_EQ(lines[11], "searchstr=");
}

TEST(StartUp, PitchSevenIsTheWidestAndTabWidthThreeIsKept) {
  KestrelRun run("", "[KST]\r\nlinepitch=7\r\ntabstop=3\r\nsearchstr=abc\r\n");
  ASSERT_TRUE(run.Started());
  ASSERT_EQ(run.Close(), 0u);
  const std::vector<std::string> lines = IniLines(run.IniText());
  // The count stays at 12: the three given keys plus the nine that are missing, after the header.
  ASSERT_EQ(lines.size(), 12u) << run.IniText();
  // The existing keys keep their places; the others follow in the order written.
  EXPECT_EQ(lines[1], "linepitch=3");
  EXPECT_EQ(lines[2], "tabstop=3");
  // searchstr was the third line of the input, so it stays ahead of the keys the program adds.
  EXPECT_EQ(lines[3], "searchstr=abc");
  EXPECT_EQ(lines[4], "comment_mode=0");
}

// Sent rather than posted, so the text is set before the next step. WM_SETTEXT strings are
// marshalled across the process boundary.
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
  // Control 150 holds the home address and 156 the size limit; Cancel must drop both edits.
  SetField(dialog, 156, "0x10");
  ASSERT_TRUE(PressAndWaitForClose(dialog, IDCANCEL));

  dialog = run.OpenSettings();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(WindowText(GetDlgItem(dialog, 150)), "http://before.example/");
  EXPECT_EQ(WindowText(GetDlgItem(dialog, 156)), "0");
  SetField(dialog, 150, "http://after.example/");
  // A hexadecimal entry is accepted and is shown in decimal the next time the dialog opens.
  SetField(dialog, 156, "0x10");
  ASSERT_TRUE(PressAndWaitForClose(dialog, IDOK));

  dialog = run.OpenSettings();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(WindowText(GetDlgItem(dialog, 150)), "http://after.example/");
  EXPECT_EQ(WindowText(GetDlgItem(dialog, 156)), "16");  // the size limit is 16 KB
  ASSERT_TRUE(PressAndWaitForClose(dialog, IDCANCEL));

  // The address field keeps its text, and the file changes only at exit.
  EXPECT_EQ(WindowText(run.AddressField()), "http://before.example/");
  // The file on disk is still the one this test wrote, where home is the first key.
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
  // At most five tries, each waiting up to two seconds in 50 ms steps. The loop stops as soon as
  // the focus is in the field.
  for (int attempt = 0; attempt < 5 && info.hwndFocus != run.AddressField(); ++attempt) {
    SetForegroundWindow(run.Window());
    PressKeys({VK_MENU, 'D'});
    const DWORD start = GetTickCount();
    // Unsigned subtraction keeps the elapsed time right even across the 32-bit wrap of
    // GetTickCount.
    while (GetTickCount() - start < 2000) {
      // GetGUIThreadInfo reads the focus of the program's thread; GetFocus would only report this
      // process's own focus.
      if (GetGUIThreadInfo(thread, &info) && info.hwndFocus == run.AddressField()) break;
      Sleep(50);
    }
  }
  EXPECT_EQ(info.hwndFocus, run.AddressField());
  EXPECT_EQ(run.Close(), 0u);
}

}  // namespace
}  // namespace kestrel
