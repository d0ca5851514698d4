// The main window as it shows itself, in this process on the real windows: the top band and
// its controls after each change of size, read back from their pixels.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "shell/message_loop.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"
#include "shell_workspace.h"
#include "window_pixels.h"

namespace kestrel {
namespace {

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

}  // namespace
}  // namespace kestrel
