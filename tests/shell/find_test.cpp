// Finding text in the window, in this process on the real windows: F3 and the find dialog,
// the scroll to each match and the red drawn over it (read back from the view's pixels), the
// switch from an HTML view to the source, and "見つかりません" with the start again at the
// top.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "feedback/feedback.h"
#include "feedback/feedback_recorder.h"
#include "shell/menu_checks.h"
#include "shell/message_loop.h"
#include "shell/resource_ids.h"
#include "shell/scroll_ranges.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"
#include "shell_workspace.h"
#include "temp_folder.h"
#include "text/utf8.h"
#include "window_pixels.h"

namespace kestrel {
namespace {

using testing::kRed;
using testing::PixelsOfColour;
using testing::SetViewLines;

std::string TextOf(HWND window) {
  char buffer[512] = {};
  const int length = GetWindowTextA(window, buffer, sizeof buffer);
  return std::string(buffer, length > 0 ? length : 0);
}

// Red pixels of the view in a rectangle of its client area.
int RedIn(int left, int top, int right, int bottom) {
  return PixelsOfColour(Shell().ViewWindow, left, top, right, bottom, kRed);
}

int RedInView() { return RedIn(0, 0, Shell().Metrics.viewWidth, Shell().Metrics.viewHeight); }

// Cells of the view, counted as the plain view counts them: column 0 is the margin cell left
// of the text, row 0 the top row shown.
struct CellBox {
  int row;
  int first_column;
  int columns;
};

int RedInCells(const CellBox& box) {
  const ViewMetrics& metrics = Shell().Metrics;
  return RedIn((box.first_column + 1) * metrics.charW, box.row * metrics.linePitch,
               (box.first_column + 1 + box.columns) * metrics.charW,
               (box.row + 1) * metrics.linePitch);
}

std::string NumberedLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

class FindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::WriteWholeFile(folder_.File("KST.INI"), "[KST]\r\nwaittime=0\r\ntabstop=4\r\n");
    ASSERT_TRUE(StartUp(GetModuleHandleA(nullptr), SW_SHOWNORMAL, "kst.exe"));
    SetForegroundWindow(Shell().MainWindow);
    Pump();
    recorder_.emplace();
    recorder_->set_record_stages(false);
  }

  void TearDown() override { recorder_.reset(); }

  // Runs the queued messages as the program's message loop does: accelerators first, then
  // the find dialog's keys.
  static void Pump() {
    for (int round = 0; round < 3; ++round) PumpWaitingMessages();
  }

  // Loads `text` as a local file through the address field, in view `mode`.
  void Load(const std::string& text, ViewMode mode, bool wrap) {
    const std::string path = folder_.File("page" + std::to_string(++loads_) + ".htm");
    testing::WriteWholeFile(path, text);
    ShellState& shell = Shell();
    shell.Options.Wrap = wrap ? 1 : 0;
    SetWindowTextA(shell.AddressField, path.c_str());
    SendMessageA(shell.MainWindow, WM_COMMAND, CMD_LOAD, 0);
    SendMessageA(shell.MainWindow, WM_COMMAND, ViewModeCommand(mode), 0);
    UpdateWindow(shell.ViewWindow);
  }

  // F3 as the keyboard gives it to the focused view: the accelerator makes it command 111.
  static void PressF3() {
    PostMessageA(Shell().ViewWindow, WM_KEYDOWN, VK_F3, 1);
    PostMessageA(Shell().ViewWindow, WM_KEYUP, VK_F3, 1 | (3u << 30));
    Pump();
  }

  // The find dialog, moved off the view so that it covers none of the cells looked at.
  static HWND FindDialog() {
    HWND dialog = Shell().FindDialog;
    if (dialog != nullptr) {
      SetWindowPos(dialog, nullptr, GetSystemMetrics(SM_CXSCREEN) - 50,
                   GetSystemMetrics(SM_CYSCREEN) - 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    return dialog;
  }

  bool SawNotFound() const {
    return recorder_->Saw("box: KST: " + SjisFromUtf8("見つかりません"));
  }

  testing::ShellWorkspace workspace_;
  const testing::TempFolder& folder_ = workspace_.folder();
  std::optional<FeedbackRecorder> recorder_;
  int loads_ = 0;
};

TEST_F(FindTest, F3WithoutASearchStringOpensTheDialogOnce) {
  Load(NumberedLines(30), ViewMode::Source, false);
  ASSERT_EQ(Shell().FindDialog, nullptr);
  PressF3();
  HWND dialog = FindDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(IsWindowVisible(dialog));
  EXPECT_EQ(GetWindow(dialog, GW_OWNER), Shell().MainWindow);
  EXPECT_EQ(TextOf(dialog), SjisFromUtf8("文字列の検索"));
  EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_FIND_TEXT)), "");
  EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_FIND_FOLD_CASE)),
            SjisFromUtf8("大文字と小文字を同一視(&C)"));
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_FIND_FOLD_CASE), BST_UNCHECKED);
  EXPECT_EQ(TextOf(GetDlgItem(dialog, IDOK)), SjisFromUtf8("実行(&F)"));
  EXPECT_EQ(TextOf(GetDlgItem(dialog, IDCANCEL)), SjisFromUtf8("終了(&L)"));
  EXPECT_FALSE(SawNotFound()) << "an empty string is not searched for";

  // Command 110 again, from the menu or F3, only brings the same dialog back.
  PressF3();
  SendMessageA(Shell().MainWindow, WM_COMMAND, CMD_FIND, 0);
  EXPECT_EQ(Shell().FindDialog, dialog);

  // The close button destroys it and the handle is forgotten.
  SendMessageA(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
  Pump();
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_EQ(Shell().FindDialog, nullptr);
}

TEST_F(FindTest, TypingAWordAndRunScrollsToItAndDrawsItRed) {
  std::string text = NumberedLines(150) + "ten chars NEEDLE in the haystack\n" + NumberedLines(50);
  Load(text, ViewMode::Source, false);
  SetViewLines(10);
  ShellState& shell = Shell();
  PressF3();
  HWND dialog = FindDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(RedInView(), 0);

  // The word typed in lower case, found in upper case with the box checked.
  HWND edit = GetDlgItem(dialog, IDC_FIND_TEXT);
  SetFocus(edit);
  for (const char c : std::string("needle")) PostMessageA(edit, WM_CHAR, c, 1);
  Pump();
  SendMessageA(GetDlgItem(dialog, IDC_FIND_FOLD_CASE), BM_CLICK, 0, 0);
  SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  Pump();

  EXPECT_EQ(shell.UserSettings.SearchString, "needle");
  EXPECT_EQ(shell.Options.FoldCase, 1);
  EXPECT_EQ(shell.Scroll.Top, 150);
  EXPECT_EQ(shell.FindPosition.line, 150);
  EXPECT_EQ(shell.FindPosition.offset, 16u);
  EXPECT_TRUE(IsWindow(dialog)) << "the dialog stays open for the next search";
  const CellBox match{0, 10, 6};
  EXPECT_GT(RedInCells(match), 0);
  EXPECT_EQ(RedInView(), RedInCells(match)) << "red only in the match's cells";

  // Without the box the upper-case word is not the one typed: nothing more is found.
  SendMessageA(GetDlgItem(dialog, IDC_FIND_FOLD_CASE), BM_CLICK, 0, 0);
  SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  Pump();
  EXPECT_TRUE(SawNotFound());
  EXPECT_EQ(shell.FindPosition.line, 0);
}

TEST_F(FindTest, F3InAnHtmlViewSwitchesToTheSourceFirst) {
  Load("<html><body>\n<p>first paragraph</p>\n<p>the needle is here</p>\n</body></html>\n",
       ViewMode::Html40, true);
  SetViewLines(10);
  ShellState& shell = Shell();
  shell.UserSettings.SearchString = "needle";
  PressF3();
  EXPECT_EQ(shell.Options.Mode, ViewMode::Source);
  EXPECT_NE(GetMenuState(shell.Menu, CMD_VIEW_SOURCE, MF_BYCOMMAND) & MF_CHECKED, 0u);
  EXPECT_EQ(GetMenuState(shell.Menu, CMD_VIEW_HTML40, MF_BYCOMMAND) & MF_CHECKED, 0u);
  // The match is found in the source lines and drawn where the source view shows it; the
  // document is short, so the top stays at 0.
  EXPECT_EQ(shell.FindPosition.line, 2);
  const CellBox match{2, 7, 6};
  EXPECT_GT(RedInCells(match), 0);
  EXPECT_EQ(RedInView(), RedInCells(match));
}

TEST_F(FindTest, EachF3FindsTheNextMatchThenTheTopAgainAcrossLoads) {
  Load("a needle and a needle\nnothing\nlast needle\n", ViewMode::Source, false);
  ShellState& shell = Shell();
  shell.UserSettings.SearchString = "needle";
  struct Step {
    std::int32_t line;
    std::size_t offset;  // the position after the F3
    bool not_found;
  };
  const Step steps[] = {
      {0, 8, false}, {0, 21, false}, {2, 11, false},
      {0, 0, true},  // the end: the box, and the top again
      {0, 8, false},
  };
  for (const Step& step : steps) {
    recorder_->Clear();
    PressF3();
    EXPECT_EQ(SawNotFound(), step.not_found) << step.line << ":" << step.offset;
    EXPECT_EQ(shell.FindPosition.line, step.line);
    EXPECT_EQ(shell.FindPosition.offset, step.offset);
  }

  // A new page keeps the position: the next F3 goes on from line 0, offset 8.
  Load("needle first\nand a needle\n", ViewMode::Source, false);
  PressF3();
  EXPECT_EQ(shell.FindPosition.line, 1);
  EXPECT_EQ(shell.FindPosition.offset, 12u);
}

// Where the red goes: the row and columns the view shows the match in, wrapped or not, behind
// tabs, scrolled sideways, and over two rows when the match runs on into the next one.
TEST_F(FindTest, TheRedCoversTheMatchWhereTheViewShowsIt) {
  struct Case {
    const char* name;
    bool wrap;
    // The document, made once the view's wrap width is known.
    std::function<std::string(int wrap_width)> text;
    std::int32_t top;
    std::int32_t left;
    // A negative first column counts back from the wrap width.
    std::vector<CellBox> red;
  };
  const std::string wide(300, 'x');
  const Case cases[] = {
      {"line 5 of 40", false,
       [](int) { return NumberedLines(5) + "abc needle\n" + NumberedLines(34); }, 5, 0,
       {{0, 4, 6}}},
      // A tab moves the match on to the next stop, four cells from the line's start.
      {"behind a tab", false, [](int) { return "\tneedle\n" + NumberedLines(3); }, 0, 0,
       {{0, 4, 6}}},
      // The view scrolls sideways so that the match starts at the first text column.
      {"in a wide line", false,
       [&](int) { return NumberedLines(2) + wide + "needle" + wide + "\n"; }, 0, 300,
       {{2, 0, 6}}},
      // The last rows cannot become the top row: the match is drawn below it.
      {"near the end, wrapped", true, [](int) { return NumberedLines(98) + "the needle\n"; },
       94, 0, {{4, 4, 6}}},
      {"over a row's end", true,
       [](int width) { return "start\n" + std::string(width - 3, 'y') + "needle\n"; }, 0, 0,
       {{1, -3, 3}, {2, 0, 3}}},
  };
  ShellState& shell = Shell();
  shell.UserSettings.SearchString = "needle";
  for (const Case& c : cases) {
    int wrap_width = 0;
    if (c.wrap) {
      Load("\n", ViewMode::Source, true);
      SetViewLines(10);
      wrap_width = shell.Scroll.WrapWidth;
      ASSERT_GT(wrap_width, 10) << c.name;
    }
    Load(c.text(wrap_width), ViewMode::Source, c.wrap);
    SetViewLines(10);
    ASSERT_EQ(RedInView(), 0) << c.name;
    // Each document is searched from its top.
    shell.FindPosition = SearchPosition{};
    PressF3();
    EXPECT_EQ(shell.Scroll.Top, c.top) << c.name;
    EXPECT_EQ(shell.Scroll.Left, c.left) << c.name;
    int red_in_boxes = 0;
    for (CellBox box : c.red) {
      if (box.first_column < 0) box.first_column += wrap_width;
      const int red = RedInCells(box);
      EXPECT_GT(red, 0) << c.name << ": row " << box.row << ", column " << box.first_column;
      red_in_boxes += red;
    }
    EXPECT_EQ(RedInView(), red_in_boxes) << c.name << ": red outside the match";
  }
}

}  // namespace
}  // namespace kestrel
