// The main window as it shows itself, in this process on the real windows: the top band and
// its controls after each change of size, and the characters of the view and the address
// field, read back from their pixels.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/message_loop.h"
#include "shell/resource_ids.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"
#include "shell_workspace.h"
#include "temp_folder.h"
#include "window_pixels.h"

namespace kestrel {
namespace {

using testing::InkIn;
using testing::Pixels;

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartUp(GetModuleHandleA(nullptr), SW_SHOWNORMAL, "kst.exe"));
    SetForegroundWindow(Shell().MainWindow);
    Pump();
  }

  // Runs the queued messages, paints among them, as the program's loop does.
  static void Pump() {
    for (int round = 0; round < 3; ++round) PumpWaitingMessages();
  }

  // What the top band shows, its controls included (the main window does not clip them).
  static std::vector<COLORREF> BandPixels() {
    const ShellState& shell = Shell();
    return Pixels(shell.MainWindow, 0, 0, shell.Metrics.mainWidth, shell.Metrics.barH);
  }

  testing::ShellWorkspace workspace_;
};

// After every change of size, narrower and wider, the band shows what painting the window and
// all its children afresh shows: the label, the address field, the load button's face.
TEST_F(MainWindowTest, TheBandIsPaintedWholeAfterEveryChangeOfSize) {
  const ShellState& shell = Shell();
  for (const int frame_width : {960, 910, 700, 860, 1000}) {
    SCOPED_TRACE(frame_width);
    SetWindowPos(shell.MainWindow, nullptr, 0, 0, frame_width, 360, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    const std::vector<COLORREF> shown = BandPixels();
    RedrawWindow(shell.MainWindow, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const std::vector<COLORREF> painted_afresh = BandPixels();
    ASSERT_EQ(shown.size(), painted_afresh.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (shown[i] != painted_afresh[i]) ++differing;
    }
    EXPECT_EQ(differing, 0u);
  }
}

// Every printable ASCII character leaves ink where it is drawn; the underscore is the one the
// fonts of a Wine prefix lost below the cell. Each character is checked in its own cell of the
// source view (the plain view keeps column 0 free, and draws a row a quarter pitch down) and
// alone in the address field.
TEST_F(MainWindowTest, EveryPrintableCharacterLeavesInkInTheViewAndTheAddressField) {
  const ShellState& shell = Shell();
  const ViewMetrics& metrics = shell.Metrics;
  std::string printable;
  for (char c = '!'; c <= '~'; ++c) printable += c;
  const std::string page = workspace_.folder().File("printable.txt");
  testing::WriteWholeFile(page, printable + "\n");
  SetWindowTextA(shell.AddressField, page.c_str());
  SendMessageA(shell.MainWindow, WM_COMMAND, CMD_LOAD, 0);
  SendMessageA(shell.MainWindow, WM_COMMAND, CMD_VIEW_SOURCE, 0);
  // No caret in the field.
  SetFocus(shell.ViewWindow);
  Pump();
  UpdateWindow(shell.ViewWindow);

  const COLORREF window_colour = GetSysColor(COLOR_WINDOW);
  const int top = metrics.linePitch / 4;
  // The field draws its border inside its client area: a character adds ink to the empty
  // field's.
  auto field_ink = [&](const std::string& text) {
    SetWindowTextA(shell.AddressField, text.c_str());
    UpdateWindow(shell.AddressField);
    RECT field{};
    GetClientRect(shell.AddressField, &field);
    return InkIn(shell.AddressField, 0, 0, field.right, field.bottom, window_colour);
  };
  const int empty_field_ink = field_ink("");
  for (std::size_t i = 0; i < printable.size(); ++i) {
    SCOPED_TRACE(std::string(1, printable[i]));
    const int left = static_cast<int>(i + 1) * metrics.charW;
    EXPECT_GT(InkIn(shell.ViewWindow, left, top, left + metrics.charW, top + metrics.charH,
                    window_colour),
              0);
    EXPECT_GT(field_ink(std::string(1, printable[i])), empty_field_ink);
  }
}

}  // namespace
}  // namespace kestrel
