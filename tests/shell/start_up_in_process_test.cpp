// Start-up, the message loop and shutdown, run in this process on its own resources, so the
// test can look at the menu, the children and the records the program keeps.
#include "shell/start_up.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "child_rectangle_print.h"
#include "feedback/feedback.h"
#include "feedback/feedback_recorder.h"
#include "shell/main_window_layout.h"
#include "shell/message_loop.h"
#include "shell/resource_ids.h"
#include "shell/shell_state.h"
#include "shell_workspace.h"
#include "temp_folder.h"
#include "text/utf8.h"

namespace kestrel {
namespace {

// The rectangle of a child in its parent's client coordinates.
ChildRectangle ChildPlace(HWND child) {
  RECT rect{};
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

std::string TextOf(HWND window) {
  char buffer[512] = {};
  const int length = GetWindowTextA(window, buffer, sizeof buffer);
  return std::string(buffer, length > 0 ? length : 0);
}

bool Checked(UINT item) {
  return (GetMenuState(Shell().Menu, item, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

class InProcessStartUp : public ::testing::Test {
 protected:
  void Start(const std::string& command_line, const std::optional<std::string>& ini) {
    if (ini) testing::WriteWholeFile(folder_.File("KST.INI"), *ini);
    ASSERT_TRUE(StartUp(GetModuleHandleA(nullptr), SW_SHOWNORMAL, command_line));
  }

  // Closes the main window, runs the loop to its end and shuts down; returns the exit code.
  int Finish() {
    PostMessageA(Shell().MainWindow, WM_CLOSE, 0, 0);
    const int exit_code = RunMessageLoop();
    ShutDown();
    return exit_code;
  }

  testing::ShellWorkspace workspace_;
  const testing::TempFolder& folder_ = workspace_.folder();
};

TEST_F(InProcessStartUp, BuildsTheWindowFromTheSettings) {
  Start("kst.exe /nothing", "[KST]\r\nlinepitch=7\r\ntabstop=3\r\nhome=http://h.example/\r\n");
  const ShellState& shell = Shell();
  const ViewMetrics& metrics = shell.Metrics;
  ASSERT_GT(metrics.charH, 0);
  ASSERT_GT(metrics.charW, 0);
  {
    // The cell is the painted font's: a run of ten letters spans exactly ten cells.
    HDC device = GetDC(shell.ViewWindow);
    HGDIOBJ previous_font = SelectObject(device, GetStockObject(OEM_FIXED_FONT));
    SIZE extent{};
    GetTextExtentPoint32A(device, "MMMMMMMMMM", 10, &extent);
    SelectObject(device, previous_font);
    ReleaseDC(shell.ViewWindow, device);
    EXPECT_EQ(extent.cx, 10 * metrics.charW);
  }

  // A pitch index of 7 is the widest pitch; tab width 3 has no item and checks none.
  EXPECT_EQ(metrics.linePitch, metrics.charH * 32 / 20);
  // Wine reports a version past 3.95, where the bands are 24 twentieths of a character high.
  ASSERT_GE(shell.PlatformVersion, 0x35F);
  EXPECT_EQ(metrics.barH, metrics.charH * 24 / 20);
  EXPECT_TRUE(Checked(CMD_LINE_PITCH_WIDER));
  for (const UINT item : {105u, 106u, 107u, 108u, 129u, 130u, 131u, 136u, 137u, 138u, 139u}) {
    EXPECT_FALSE(Checked(item)) << item;
  }
  for (const UINT item : {CMD_CODE_AUTO, CMD_VIEW_HTML40, CMD_WRAP}) {
    EXPECT_TRUE(Checked(item)) << item;
  }

  // The main window spans the screen's width, 400 pixels high, at the top left.
  RECT frame{};
  GetWindowRect(shell.MainWindow, &frame);
  EXPECT_EQ(frame.left, 0);
  EXPECT_EQ(frame.top, 0);
  EXPECT_EQ(frame.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(frame.bottom, 400);

  // The children, their ids, texts and places.
  EXPECT_EQ(TextOf(shell.AddressField), "http://h.example/");
  EXPECT_EQ(TextOf(shell.LoadButton), SjisFromUtf8("読"));
  EXPECT_EQ(GetDlgCtrlID(shell.AddressField), ID_ADDRESS_FIELD);
  EXPECT_EQ(GetDlgCtrlID(shell.LoadButton), ID_LOAD_BUTTON);
  EXPECT_EQ(GetDlgCtrlID(shell.ViewWindow), ID_VIEW_WINDOW);
  RECT client{};
  GetClientRect(shell.MainWindow, &client);
  EXPECT_EQ(ChildPlace(shell.AddressField), AddressFieldRectangle(metrics, client.right));
  EXPECT_EQ(ChildPlace(shell.LoadButton), LoadButtonRectangle(metrics, client.right));
  EXPECT_EQ(ChildPlace(shell.ViewWindow),
            ViewWindowRectangle(metrics, client.right, client.bottom));

  EXPECT_NE(testing::ReadWholeFile(folder_.File("history.log")), "<missing>");
  EXPECT_EQ(lstrcmpiA(shell.StartDirectory.c_str(), folder_.path().c_str()), 0)
      << shell.StartDirectory;

  EXPECT_EQ(Finish(), 0);
  const std::string ini = testing::ReadWholeFile(folder_.File("KST.INI"));
  EXPECT_NE(ini.find("linepitch=3"), std::string::npos) << ini;
  EXPECT_NE(ini.find("tabstop=3"), std::string::npos) << ini;
}

TEST_F(InProcessStartUp, ChildrenFollowTheMainWindowsSize) {
  Start("kst.exe", std::nullopt);
  const ShellState& shell = Shell();
  for (const int width : {900, 300, 120}) {
    SetWindowPos(shell.MainWindow, nullptr, 0, 0, width, 300, SWP_NOMOVE | SWP_NOZORDER);
    RECT client{};
    GetClientRect(shell.MainWindow, &client);
    EXPECT_EQ(shell.Metrics.mainWidth, client.right) << width;
    EXPECT_EQ(shell.Metrics.mainHeight, client.bottom) << width;
    const ChildRectangle field = AddressFieldRectangle(shell.Metrics, client.right);
    // A field narrower than nothing is shown as nothing.
    EXPECT_EQ(ChildPlace(shell.AddressField).width, field.width > 0 ? field.width : 0) << width;
    EXPECT_EQ(ChildPlace(shell.LoadButton), LoadButtonRectangle(shell.Metrics, client.right))
        << width;
    EXPECT_EQ(ChildPlace(shell.ViewWindow).width, client.right) << width;
  }
  EXPECT_EQ(Finish(), 0);
}

TEST_F(InProcessStartUp, AnAddressOnTheCommandLineGoesIntoTheField) {
  // The address is loaded at once, so it names a page that exists (a missing one would stop
  // the test at its message box).
  const std::string folder = folder_.File("My Documents");
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string page = folder + "\\page.htm";
  testing::WriteWholeFile(page, "page\n");
  Start("\"C:\\Program Files\\kst.exe\" /x " + page, std::nullopt);
  EXPECT_EQ(TextOf(Shell().AddressField), page);
  EXPECT_EQ(Finish(), 0);
  DeleteFileA(page.c_str());
  RemoveDirectoryA(folder.c_str());
}

TEST_F(InProcessStartUp, AMessageLeftAfterTheLoopIsReported) {
  Start("kst.exe", std::nullopt);
  PostMessageA(Shell().MainWindow, WM_CLOSE, 0, 0);
  EXPECT_EQ(RunMessageLoop(), 0);
  FeedbackRecorder recorder;
  PostThreadMessageA(GetCurrentThreadId(), WM_USER + 5, 0, 0);
  ShutDown();
  EXPECT_EQ(recorder.lines(),
            std::vector<std::string>{"box: KST: 0 " + std::to_string(WM_USER + 5)});
}

TEST_F(InProcessStartUp, NothingLeftMeansNoBox) {
  Start("kst.exe", std::nullopt);
  PostMessageA(Shell().MainWindow, WM_CLOSE, 0, 0);
  EXPECT_EQ(RunMessageLoop(), 0);
  FeedbackRecorder recorder;
  ShutDown();
  EXPECT_TRUE(recorder.lines().empty());
}

TEST_F(InProcessStartUp, ThePumpHandsMessagesOnAndStopsAtQuit) {
  Start("kst.exe", std::nullopt);
  PostMessageA(Shell().MainWindow, WM_NULL, 0, 0);
  EXPECT_EQ(PumpMessages(), PumpResult::Continue);
  EXPECT_TRUE(IsWindow(Shell().MainWindow));
  // Command 102 through the pump closes the main window, whose end posts the quit message,
  // which the same pump then meets.
  PostMessageA(Shell().MainWindow, WM_COMMAND, CMD_EXIT, 0);
  EXPECT_EQ(PumpMessages(), PumpResult::Quit);
  EXPECT_FALSE(IsWindow(Shell().MainWindow));
}

}  // namespace
}  // namespace kestrel
