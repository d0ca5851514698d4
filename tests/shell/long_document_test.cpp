// A document as long as the line store holds, in this process on the real windows: its last
// rows are reached by the End key, by the scroll bar's thumb beyond what the 16-bit position
// word of a scroll message can carry, and by F3, which draws a match far down the page red.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "document/line_store.h"
#include "shell/menu_checks.h"
#include "shell/message_loop.h"
#include "shell/resource_ids.h"
#include "shell/scroll_ranges.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"
#include "shell_workspace.h"
#include "temp_folder.h"
#include "window_pixels.h"

namespace kestrel {
namespace {

using testing::InkIn;
using testing::kRed;
using testing::PixelsOfColour;
using testing::SetViewLines;

constexpr int kViewLines = 10;

// kMaxLines lines, "line 1" to "line 65535", each ended by `end`; line `marked` (counted from
// 1) ends in `mark` before that.
std::string LongDocument(const std::string& end = "\n", int marked = 0,
                         const std::string& mark = "") {
  std::string text;
  text.reserve(static_cast<std::size_t>(kMaxLines) * 12);
  for (int i = 1; i <= kMaxLines; ++i) {
    text += "line " + std::to_string(i);
    if (i == marked) text += mark;
    text += end;
  }
  return text;
}

// The ink of one row of the view: its pixels that are not the window colour.
int InkInRow(int row) {
  const ViewMetrics& metrics = Shell().Metrics;
  return InkIn(Shell().ViewWindow, 0, row * metrics.linePitch, metrics.viewWidth,
               (row + 1) * metrics.linePitch, GetSysColor(COLOR_WINDOW));
}

class LongDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::WriteWholeFile(folder_.File("KST.INI"), "[KST]\r\nwaittime=0\r\n");
    ASSERT_TRUE(StartUp(GetModuleHandleA(nullptr), SW_SHOWNORMAL, "kst.exe"));
    SetForegroundWindow(Shell().MainWindow);
    Pump();
  }

  static void Pump() {
    for (int round = 0; round < 3; ++round) PumpWaitingMessages();
  }

  // Loads `text` as a local file through the address field, in view `mode`, in a view
  // kViewLines line pitches high.
  void Load(const std::string& text, ViewMode mode, bool wrap) {
    const std::string path = folder_.File("long" + std::to_string(++loads_) + ".htm");
    testing::WriteWholeFile(path, text);
    ShellState& shell = Shell();
    shell.Options.Wrap = wrap ? 1 : 0;
    SetWindowTextA(shell.AddressField, path.c_str());
    SendMessageA(shell.MainWindow, WM_COMMAND, CMD_LOAD, 0);
    SendMessageA(shell.MainWindow, WM_COMMAND, ViewModeCommand(mode), 0);
    SetViewLines(kViewLines);
    ASSERT_EQ(shell.Doc->Lines.LineCount, kMaxLines);
  }

  static void Key(int key) {
    SendMessageA(Shell().ViewWindow, WM_KEYDOWN, static_cast<WPARAM>(key), 0);
  }

  testing::ShellWorkspace workspace_;
  const testing::TempFolder& folder_ = workspace_.folder();
  int loads_ = 0;
};

// The scroll range once reached only row 32767, half-way down such a document; the End key
// must now show its last rows, in every view.
TEST_F(LongDocumentTest, EndShowsTheLastRowsOfTheLongestDocument) {
  struct Case {
    ViewMode mode;
    bool wrap;
    const char* line_end;
    std::int32_t lowest_top;  // the top End must reach at least
    std::int32_t top;         // exactly this top; 0 where the renderer fits the range itself
  };
  // "line N" fits one row: wrapped, the rows are the lines, and the range has 5 rows more.
  const Case cases[] = {
      {ViewMode::Source, false, "\n", kMaxLines - kViewLines, kMaxLines - kViewLines},
      {ViewMode::Source, true, "\n", kMaxLines + 5 - kViewLines, kMaxLines + 5 - kViewLines},
      // The rendered page, a row a line: the estimate is three times the rows, and the walk
      // to the end shrinks the range to what was laid out.
      {ViewMode::Html40, true, "<br>\n", kMaxLines - kViewLines, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(c.mode) << " wrap " << c.wrap);
    Load(LongDocument(c.line_end), c.mode, c.wrap);
    ShellState& shell = Shell();
    const HWND view = shell.ViewWindow;
    EXPECT_GT(shell.Scroll.VerticalMaximum, 32767);
    Key(VK_END);
    Pump();
    if (c.top != 0) {
      EXPECT_EQ(shell.Scroll.Top, c.top);
    }
    EXPECT_GE(shell.Scroll.Top, c.lowest_top);
    EXPECT_EQ(shell.Scroll.Top, shell.Scroll.VerticalMaximum);
    EXPECT_EQ(GetScrollPos(view, SB_VERT), shell.Scroll.Top);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_POS;
    ASSERT_TRUE(GetScrollInfo(view, SB_VERT, &info));
    EXPECT_EQ(info.nMax, shell.Scroll.VerticalMaximum);
    EXPECT_EQ(info.nPos, shell.Scroll.Top);
    // The rows down there are painted: the first row of the window shows a line.
    EXPECT_GT(InkInRow(0), 0);
    char display[32];
    std::snprintf(display, sizeof display, "%4d -%5d", shell.Scroll.Top + 1,
                  shell.Scroll.Top + kViewLines);
    EXPECT_EQ(shell.PositionDisplay, display);
    // And back to the top in one jump.
    Key(VK_HOME);
    EXPECT_EQ(shell.Scroll.Top, 0);
    EXPECT_GT(InkInRow(0), 0);
  }
}

// A scroll message carries only the low 16 bits of the thumb's position; the view reads the
// rest from the bar (SIF_TRACKPOS), which under a drag holds where the thumb is. Here the bar
// is set first, as a drag leaves it, and the message sent with the 16 bits a drag sends. The
// lines are long enough to wrap into three rows, so the range goes past 65535.
TEST_F(LongDocumentTest, ThumbPositionsBeyondSixteenBitsComeFromTheBar) {
  Load(LongDocument(std::string(400, '-') + "\n"), ViewMode::Source, true);
  ShellState& shell = Shell();
  const HWND view = shell.ViewWindow;
  const std::int32_t maximum = shell.Scroll.VerticalMaximum;
  ASSERT_GT(maximum, 2 * 65536 + 5);
  constexpr std::int32_t kEnd = -2;  // stands for the vertical maximum
  struct Case {
    int code;
    std::int32_t bar;  // the bar's position before the message, -1 to leave it
    std::int32_t top;  // the top after; the message carries its low 16 bits
  };
  const Case cases[] = {
      {SB_THUMBTRACK, 40000, 40000},
      {SB_THUMBTRACK, 70000, 70000},
      {SB_THUMBTRACK, 2 * 65536 + 5, 2 * 65536 + 5},
      {SB_THUMBPOSITION, 150000, 150000},
      {SB_THUMBPOSITION, kEnd, kEnd},
      {SB_THUMBPOSITION, 32768, 32768},
      // A message sent with a position of its own, not the bar's, goes there.
      {SB_THUMBPOSITION, -1, 42},
      {SB_THUMBTRACK, -1, 50000},
  };
  for (const Case& c : cases) {
    const std::int32_t bar = c.bar == kEnd ? maximum : c.bar;
    const std::int32_t top = c.top == kEnd ? maximum : c.top;
    SCOPED_TRACE(::testing::Message() << "code " << c.code << " bar " << bar);
    if (bar >= 0) {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_POS;
      info.nPos = bar;
      SetScrollInfo(view, SB_VERT, &info, TRUE);
    }
    SendMessageA(view, WM_VSCROLL, MAKEWPARAM(c.code, static_cast<WORD>(top & 0xFFFF)), 0);
    EXPECT_EQ(shell.Scroll.Top, top);
    EXPECT_EQ(GetScrollPos(view, SB_VERT), top);
    EXPECT_GT(InkInRow(0), 0);
  }
}

// F3 on a match far below row 32767 scrolls it to the top and draws it red there.
TEST_F(LongDocumentTest, F3ShowsAMatchOnLine60000InRed) {
  constexpr int kMarkedLine = 60000;
  const std::string text = LongDocument("\n", kMarkedLine, " needle");
  for (const bool wrap : {false, true}) {
    SCOPED_TRACE(::testing::Message() << "wrap " << wrap);
    Load(text, ViewMode::Source, wrap);
    ShellState& shell = Shell();
    shell.FindPosition = {};
    shell.UserSettings.SearchString = "needle";
    PostMessageA(shell.ViewWindow, WM_KEYDOWN, VK_F3, 1);
    PostMessageA(shell.ViewWindow, WM_KEYUP, VK_F3, 1 | (3u << 30));
    Pump();
    EXPECT_EQ(shell.FindPosition.line, kMarkedLine - 1);
    // Every line takes one row, so line 60000 is row 59999 either way.
    EXPECT_EQ(shell.Scroll.Top, kMarkedLine - 1);
    // "line 60000 needle": the word takes the six cells after column 11 of the top row.
    const ViewMetrics& metrics = shell.Metrics;
    const int red = PixelsOfColour(shell.ViewWindow, 12 * metrics.charW, 0, 18 * metrics.charW,
                                   metrics.linePitch, kRed);
    EXPECT_GT(red, 0);
    EXPECT_EQ(PixelsOfColour(shell.ViewWindow, 0, 0, metrics.viewWidth, metrics.viewHeight, kRed),
              red)
        << "red only in the match's cells";
  }
}

}  // namespace
}  // namespace kestrel
