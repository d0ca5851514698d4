/*
 * Brings the shell up before the message loop and takes it down after. StartUp installs the
 * feedback and control hooks, opens the history log, records the start directory and platform
 * version, registers both window classes and reads the settings, all before the main window
 * exists. It then creates and shows the main window, derives the band height, builds the view,
 * address field and load button, and places the top band. Menu checks follow, and last a
 * command-line address is loaded by sending CMD_LOAD to the main window. ShutDown writes the
 * settings, closes the log, checks the heap, reports one leftover queued message, stops sockets
 * and unregisters the classes.
 */
#include "shell/start_up.h"

#include <malloc.h>

#include <cstdio>
#include <string>

#include "feedback/feedback.h"
#include "net/connect_host.h"
#include "net/heap_diagnostics.h"
#include "shell/command_line.h"
#include "shell/commands.h"
#include "shell/environment.h"
#include "shell/main_window.h"
#include "shell/main_window_layout.h"
#include "shell/menu_checks.h"
#include "shell/message_loop.h"
#include "shell/native_controls.h"
#include "shell/resource_ids.h"
#include "shell/settings.h"
#include "shell/shell_feedback.h"
#include "shell/shell_state.h"
#include "shell/view_window.h"
#include "text/utf8.h"

namespace kestrel {

namespace {

// The load button's caption: "読" (read).
constexpr char kLoadButtonCaptionUtf8[] = "読";
// The address field starts 400 pixels wide; the layout step right after gives it its width.
constexpr int kInitialAddressFieldWidth = 400;
// The text of the fatal exit when the heap is found broken at exit.
constexpr char kBrokenHeapText[] = "4187";

// When the call fails it returns 0; when the buffer is too small it returns the size needed, which
// is at least MAX_PATH. Either case gives an empty directory.
std::string CurrentDirectory() {
  char buffer[MAX_PATH] = {};
  const DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
  // A directory longer than the buffer is not recorded rather than recorded cut.
  if (length == 0 || length >= sizeof buffer) return {};
  return std::string(buffer, length);
}

std::uint16_t PlatformVersionWord() {
  const DWORD version = GetVersion();
  // GetVersion keeps the major version in the low byte and the minor in the next, so the two are
  // swapped: version 6.1 gives 0x0601, that is 1537.
  return static_cast<std::uint16_t>((LOBYTE(LOWORD(version)) << 8) | HIBYTE(LOWORD(version)));
}

std::string SettingsPath() { return IniPath(EnvironmentValue("USERPROFILE")); }

void OpenHistoryLog(ShellState& shell) {
  // Opens the log relative to the current directory in "w" mode, emptying any earlier run's log. A
  // failed fopen leaves the handle null.
  shell.HistoryLog.reset(std::fopen(kHistoryLogName, "w"));
}

void ReadSettingsFile(ShellState& shell) {
  shell.UserSettings =
      ReadSettings(PlatformIniAccess(), SettingsPath(), EnvironmentValue("WINDIR"));
}

void CreateAddressField(ShellState& shell) {
  const ViewMetrics& metrics = shell.Metrics;
  // The field starts with the home page as its text. Its placeholder width of 400 is replaced when
  // PlaceTopBand runs.
  shell.AddressField = CreateWindowExA(
      0, "Edit", shell.UserSettings.HomePage.c_str(),
      WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 3 * metrics.charW + 2, 0,
      kInitialAddressFieldWidth, metrics.barH, shell.MainWindow,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(ID_ADDRESS_FIELD)), shell.Instance, nullptr);
}

void CreateLoadButton(ShellState& shell) {
  const ViewMetrics& metrics = shell.Metrics;
  // The caption is converted to Shift_JIS because the button is created through the ANSI call.
  const std::string caption = SjisFromUtf8(kLoadButtonCaptionUtf8);
  shell.LoadButton = CreateWindowExA(
      0, "Button", caption.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
      3 * metrics.charW + kInitialAddressFieldWidth + 2, 0, metrics.barH, metrics.barH,
      shell.MainWindow, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ID_LOAD_BUTTON)),
      shell.Instance, nullptr);
}

void CheckInitialMenuItems(ShellState& shell) {
  shell.Menu = GetMenu(shell.MainWindow);
  // The pitch index is worked out from the pixel pitch in Metrics, not taken from the settings, so
  // the checks match the pitch in use.
  const std::int32_t line_pitch_index =
      LinePitchIndex(shell.Metrics.linePitch, shell.Metrics.charH);
  for (const int item : InitialMenuChecks(shell.UserSettings, shell.Options,
                                          shell.Doc->CharCodeChoice, line_pitch_index)) {
    CheckMenuItem(shell.Menu, item, MF_BYCOMMAND | MF_CHECKED);
  }
}

void LoadCommandLineAddress(const ShellState& shell, std::string_view command_line) {
  const auto address = FirstAddressArgument(SplitCommandLine(command_line));
  if (!address) return;
  SetWindowTextA(shell.AddressField, address->c_str());
  // SendMessageA runs the load synchronously, before StartUp returns. Without an address argument
  // nothing is loaded.
  SendMessageA(shell.MainWindow, WM_COMMAND, CMD_LOAD, 0);
}

void WriteSettingsFile(const ShellState& shell) {
  // The index is recomputed from the current pixel pitch, so a pitch changed during the run is
  // what reaches the file.
  WriteSettings(shell.UserSettings, LinePitchIndex(shell.Metrics.linePitch, shell.Metrics.charH),
                PlatformIniAccess(), SettingsPath());
}

void CheckHeap() {
  const int state = _heapchk();
  // Any state other than OK or empty ends the process through FatalAppExitA.
  if (state != _HEAPOK && state != _HEAPEMPTY) FatalAppExitA(0, kBrokenHeapText);
}

LeftoverTarget TargetOf(const ShellState& shell, HWND window) {
  if (window == shell.MainWindow) return LeftoverTarget::MainWindow;
  if (window == shell.ViewWindow) return LeftoverTarget::ViewWindow;
  if (window == shell.AddressField) return LeftoverTarget::AddressField;
  return LeftoverTarget::Other;
}

void ReportLeftoverMessage(const ShellState& shell) {
  MSG message{};
  // Only one queued message is taken and reported; an empty queue reports nothing.
  if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) return;
  // The handle is cut to 32 bits for the report text.
  const auto window = static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(message.hwnd));
  ShowMessageBox(LeftoverMessageText(TargetOf(shell, message.hwnd), window, message.message),
                 "KST");
}

}  // namespace

bool StartUp(HINSTANCE instance, int show_command, std::string_view command_line) {
  ShellState& shell = Shell();
  // Feedback is installed first, so message boxes and fatal exits raised by the later steps go
  // through the shell's table.
  InstallShellFeedback();
  InstallNativeControls();
  InstallAllocatorHeapCheck();
  shell.Accelerators = LoadAcceleratorsA(instance, "accel");
  OpenHistoryLog(shell);
  shell.ScrollBarWidth = kDefaultScrollBarWidth;
  shell.StartDirectory = CurrentDirectory();
  shell.Instance = instance;
  shell.PlatformVersion = PlatformVersionWord();
  RegisterMainWindowClass(shell);
  RegisterViewWindowClass(shell);
  // Settings must be read before creation: the address field's text and the initial menu checks
  // depend on them.
  ReadSettingsFile(shell);

  if (CreateMainWindow(shell) == nullptr) {
    // On failure only the history log is closed before returning false.
    shell.HistoryLog.reset();
    return false;
  }
  ShowWindow(shell.MainWindow, show_command);
  UpdateWindow(shell.MainWindow);
  RECT client{};
  GetClientRect(shell.MainWindow, &client);

  // barH is computed only after the main window exists, from charH and the platform version. The
  // view rectangle, the address field and the button all use it, so it must come before them.
  shell.Metrics.barH = BarHeight(shell.Metrics.charH, shell.PlatformVersion);
  CreateViewWindow(shell, ViewWindowRectangle(shell.Metrics, client.right, client.bottom));
  CreateAddressField(shell);
  CreateLoadButton(shell);
  // Gives the address field and the button their real places from the client width.
  PlaceTopBand(shell, client.right);

  CheckInitialMenuItems(shell);
  LoadCommandLineAddress(shell, command_line);
  return true;
}

void SaveSettingsAndHistory() {
  ShellState& shell = Shell();
  WriteSettingsFile(shell);
  // Resetting the handle closes the log file.
  shell.HistoryLog.reset();
}

void ShutDown() {
  ShellState& shell = Shell();
  // Settings are saved before the heap check, so a fatal exit for a broken heap still leaves the
  // INI file written.
  SaveSettingsAndHistory();
  CheckHeap();
  ReportLeftoverMessage(shell);
  // Gives the socket library back only if a fetch started it.
  StopSocketsIfStarted(shell.Http.Connection);
  UnregisterClassA(kMainWindowClass, shell.Instance);
  UnregisterClassA(kViewWindowClass, shell.Instance);
  if (shell.MainIcon != nullptr) DestroyIcon(shell.MainIcon);
  shell.MainIcon = nullptr;
}

}  // namespace kestrel
