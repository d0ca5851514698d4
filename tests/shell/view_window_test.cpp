// The view window, scrolling, link tabbing and the status band, in this process on the real
// windows: a document goes into Shell().Doc through ReadTxt, then the test drives the windows
// with messages and reads back scroll positions, texts and pixels.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/read_txt.h"
#include "feedback/feedback.h"
#include "feedback/feedback_recorder.h"
#include "shell/header_echo_view.h"
#include "shell/main_window_layout.h"
#include "shell/message_loop.h"
#include "shell/resource_ids.h"
#include "shell/scroll_ranges.h"
#include "shell/scrolling.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"
#include "shell/status_band.h"
#include "shell/view_keys.h"
#include "shell_workspace.h"
#include "temp_folder.h"
#include "text/utf8.h"
#include "window_pixels.h"

namespace kestrel {
namespace {

std::string NumberedLines(int count, const std::string& prefix = "line ") {
  std::string text;
  for (int i = 1; i <= count; ++i) text += prefix + std::to_string(i) + "\r\n";
  return text;
}

std::string TextOf(HWND window) {
  char buffer[512] = {};
  const int length = GetWindowTextA(window, buffer, sizeof buffer);
  return std::string(buffer, length > 0 ? length : 0);
}

using testing::InkIn;
using testing::Pixels;
using testing::SetViewLines;

// Commands the main window received while the test listened, with the address field's text
// at that moment; the commands themselves are not run.
struct SentCommand {
  int command;
  std::string address;
};
std::vector<SentCommand> g_sent_commands;
WNDPROC g_main_procedure = nullptr;

LRESULT CALLBACK ListeningProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Notifications of the address field come as commands too; only sent commands count.
  if (message == WM_COMMAND && lparam == 0) {
    g_sent_commands.push_back({LOWORD(wparam), TextOf(Shell().AddressField)});
    return 0;
  }
  return CallWindowProcA(g_main_procedure, window, message, wparam, lparam);
}

class ViewWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartUp(GetModuleHandleA(nullptr), SW_SHOWNORMAL, "kst.exe"));
    SetForegroundWindow(Shell().MainWindow);
    Pump();
  }

  void TearDown() override {
    if (g_main_procedure != nullptr) {
      SetWindowLongPtrA(Shell().MainWindow, GWLP_WNDPROC,
                        reinterpret_cast<LONG_PTR>(g_main_procedure));
      g_main_procedure = nullptr;
    }
    g_sent_commands.clear();
    BYTE keys[256] = {};
    SetKeyboardState(keys);
    Pump();
  }

  static void Pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }

  // Reads `text` as a document file into the program's document, as a load does, and paints.
  void Load(const std::string& text, ViewMode mode, bool wrap) {
    ShellState& shell = Shell();
    shell.Options.Mode = mode;
    shell.Options.Wrap = wrap ? 1 : 0;
    const std::string path = folder_.File("page" + std::to_string(++loads_) + ".htm");
    testing::WriteWholeFile(path, text);
    ASSERT_TRUE(ReadTxt(*shell.Doc, path));
    UpdateScrollRanges();
    InvalidateRect(shell.ViewWindow, nullptr, TRUE);
    UpdateWindow(shell.ViewWindow);
  }

  static void Key(HWND window, int key, bool control = false, bool shift = false) {
    BYTE keys[256] = {};
    if (control) keys[VK_CONTROL] = 0x80;
    if (shift) keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    SendMessageA(window, WM_KEYDOWN, static_cast<WPARAM>(key), 0);
    BYTE released[256] = {};
    SetKeyboardState(released);
  }

  static void ListenToCommands() {
    g_main_procedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
        Shell().MainWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListeningProcedure)));
  }

  testing::ShellWorkspace workspace_;
  const testing::TempFolder& folder_ = workspace_.folder();
  int loads_ = 0;
};

TEST_F(ViewWindowTest, KeysScrollByLinePageAndEndAndShowThePosition) {
  Load(NumberedLines(100, std::string(400, '-')), ViewMode::Source, false);
  SetViewLines(10);
  const ShellState& shell = Shell();
  const HWND view = shell.ViewWindow;
  ASSERT_EQ(shell.Scroll.VerticalMaximum, 90);

  Key(view, VK_NEXT);
  EXPECT_EQ(shell.Scroll.Top, 10);
  EXPECT_EQ(GetScrollPos(view, SB_VERT), 10);
  EXPECT_EQ(shell.PositionDisplay, "  11 -   20");

  // Keys the main window gets scroll the view as well.
  Key(shell.MainWindow, VK_DOWN);
  EXPECT_EQ(shell.Scroll.Top, 11);
  Key(view, VK_PRIOR);
  EXPECT_EQ(shell.Scroll.Top, 1);
  Key(view, VK_UP);
  Key(view, VK_UP);
  EXPECT_EQ(shell.Scroll.Top, 0);
  EXPECT_EQ(shell.PositionDisplay, "   1 -   10");

  Key(view, VK_END);
  EXPECT_EQ(shell.Scroll.Top, 90);
  Key(view, VK_NEXT);
  EXPECT_EQ(shell.Scroll.Top, 90);
  // Dragging the thumb past the end stops there too.
  SendMessageA(view, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 30000), 0);
  EXPECT_EQ(shell.Scroll.Top, 90);
  SendMessageA(view, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 42), 0);
  EXPECT_EQ(shell.Scroll.Top, 42);
  Key(view, VK_HOME);
  EXPECT_EQ(shell.Scroll.Top, 0);

  // Left and right move eight columns, within the widest line.
  ASSERT_GT(shell.Scroll.HorizontalMaximum, 8);
  Key(view, VK_RIGHT);
  EXPECT_EQ(shell.Scroll.Left, 8);
  EXPECT_EQ(GetScrollPos(view, SB_HORZ), 8);
  Key(view, VK_LEFT);
  Key(view, VK_LEFT);
  EXPECT_EQ(shell.Scroll.Left, 0);
}

// The wheel scrolls by the system's lines a notch, through the same scrolling as the keys, so
// the bar and the position display follow; a turn while the address field has the focus
// reaches the main window, which scrolls the view as well.
TEST_F(ViewWindowTest, TheWheelScrollsBySystemsLinesANotch) {
  Load(NumberedLines(100), ViewMode::Source, false);
  SetViewLines(10);
  const ShellState& shell = Shell();
  UINT notch = 0;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &notch, 0));
  ASSERT_GE(notch, 1u);
  ASSERT_LE(notch, 20u);
  const int lines = static_cast<int>(notch);
  struct Turn {
    HWND window;
    int delta;  // towards the user is negative, and scrolls towards the end
    int top;
  } turns[] = {
      {shell.ViewWindow, -WHEEL_DELTA, lines},
      {shell.ViewWindow, -2 * WHEEL_DELTA, 3 * lines},
      {shell.MainWindow, WHEEL_DELTA, 2 * lines},
      {shell.ViewWindow, 10 * WHEEL_DELTA, 0},
  };
  for (const Turn& turn : turns) {
    SendMessageA(turn.window, WM_MOUSEWHEEL, MAKEWPARAM(0, turn.delta), MAKELPARAM(100, 100));
    EXPECT_EQ(shell.Scroll.Top, turn.top) << turn.delta;
    EXPECT_EQ(GetScrollPos(shell.ViewWindow, SB_VERT), turn.top);
    EXPECT_EQ(shell.PositionDisplay, PositionText(turn.top, 10));
  }
}

// A change of line pitch changes how many lines the view shows: the position display shows
// the new range at once.
TEST_F(ViewWindowTest, AChangeOfLinePitchShowsTheNewRangeInThePositionDisplay) {
  Load(NumberedLines(200), ViewMode::Source, false);
  SetViewLines(10);
  const ShellState& shell = Shell();
  Key(shell.ViewWindow, VK_NEXT);
  ASSERT_EQ(shell.PositionDisplay, "  11 -   20");
  for (const int command : {CMD_LINE_PITCH_NARROW, CMD_LINE_PITCH_WIDER, CMD_LINE_PITCH_WIDE,
                            CMD_LINE_PITCH_STANDARD}) {
    SendMessageA(shell.MainWindow, WM_COMMAND, command, 0);
    const int window_lines = WindowLines(shell.Metrics.viewHeight, shell.Metrics.linePitch);
    EXPECT_EQ(shell.PositionDisplay, PositionText(shell.Scroll.Top, window_lines)) << command;
  }
}

TEST_F(ViewWindowTest, PositionDisplayIsDrawnInTheTopBandAndComesBackAfterARepaint) {
  Load(NumberedLines(100), ViewMode::Source, false);
  SetViewLines(10);
  const ShellState& shell = Shell();
  const ViewMetrics& metrics = shell.Metrics;
  const int left = metrics.mainWidth - 12 * metrics.charW;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  auto ink = [&] {
    return InkIn(shell.MainWindow, left, 1, metrics.mainWidth, metrics.barH - 1, face);
  };
  EXPECT_EQ(ink(), 0);
  Key(shell.ViewWindow, VK_NEXT);
  EXPECT_GT(ink(), 0);
  // The class background erases it; the paint draws it again.
  InvalidateRect(shell.MainWindow, nullptr, TRUE);
  UpdateWindow(shell.MainWindow);
  EXPECT_GT(ink(), 0);
}

TEST_F(ViewWindowTest, ScrollRangesFollowWrappingAndReachTheEndOfALongDocument) {
  const ShellState& shell = Shell();
  const HWND view = shell.ViewWindow;
  auto vertical_maximum = [&] {
    int minimum = -1;
    int maximum = -1;
    GetScrollRange(view, SB_VERT, &minimum, &maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, shell.Scroll.VerticalMaximum);
    return maximum;
  };

  Load(NumberedLines(100), ViewMode::Source, false);
  SetViewLines(25);
  EXPECT_EQ(vertical_maximum(), 75);
  Load(NumberedLines(100), ViewMode::Source, true);
  EXPECT_EQ(vertical_maximum(), 80);
  EXPECT_EQ(shell.Scroll.WrappedRows, 100);
  EXPECT_EQ(shell.Scroll.HorizontalMaximum, 0);

  // More rows than a 16-bit scroll bar could count: the 32-bit range holds them all, and End
  // shows the last rows rather than stopping half-way at row 32767.
  Load(NumberedLines(40000), ViewMode::Source, true);
  EXPECT_EQ(vertical_maximum(), 40000 + 5 - 25);
  Key(view, VK_END);
  EXPECT_EQ(shell.Scroll.Top, 39980);
  EXPECT_EQ(GetScrollPos(view, SB_VERT), 39980);
  EXPECT_EQ(shell.PositionDisplay, "39981 -40005");

  // A shorter document pulls the top back into its range.
  Load(NumberedLines(100), ViewMode::Source, false);
  EXPECT_EQ(shell.Scroll.Top, 75);
  EXPECT_EQ(GetScrollPos(view, SB_VERT), 75);
}

TEST_F(ViewWindowTest, PaintChoosesThePainterByModeAndWrapping) {
  const ShellState& shell = Shell();
  const std::string page =
      "<html><head><title>Painted</title></head><body><h1>Heading</h1><p>Some text</p></body>"
      "</html>\r\n";
  const COLORREF window_colour = GetSysColor(COLOR_WINDOW);
  // Ink anywhere near the top, and ink in the first cell column, where only the tree listing
  // writes: the other painters keep a margin cell.
  auto ink = [&] {
    return InkIn(shell.ViewWindow, 0, 0, 300, 3 * shell.Metrics.linePitch, window_colour);
  };
  auto margin_ink = [&] {
    return InkIn(shell.ViewWindow, 0, 0, shell.Metrics.charW, 3 * shell.Metrics.linePitch,
                 window_colour);
  };
  struct Case {
    ViewMode mode;
    bool wrap;
    bool rendered;  // the page renderer sets the caption from the title
    bool listing;   // the tree listing starts at the left edge
  } cases[] = {
      {ViewMode::Source, false, false, false},      {ViewMode::Source, true, false, false},
      {ViewMode::SgmlRemoved, false, false, false}, {ViewMode::Html40, true, true, false},
      {ViewMode::Html20, true, true, false},        {ViewMode::Html40, false, false, true},
      {ViewMode::Html32, false, false, true},
  };
  for (const Case& c : cases) {
    SetWindowTextA(shell.MainWindow, kMainWindowCaption);
    Load(page, c.mode, c.wrap);
    SetViewLines(10);
    const std::string which =
        "mode " + std::to_string(static_cast<int>(c.mode)) + " wrap " + std::to_string(c.wrap);
    EXPECT_GT(ink(), 0) << which;
    EXPECT_EQ(TextOf(shell.MainWindow), c.rendered ? "Painted" : kMainWindowCaption) << which;
    EXPECT_EQ(margin_ink() > 0, c.listing) << which;
  }
}

TEST_F(ViewWindowTest, AnEmptyDocumentShowsOnlyTheBackground) {
  const ShellState& shell = Shell();
  InvalidateRect(shell.ViewWindow, nullptr, TRUE);
  UpdateWindow(shell.ViewWindow);
  EXPECT_EQ(InkIn(shell.ViewWindow, 0, 0, 300, 100, GetSysColor(COLOR_WINDOW)), 0);
}

// A page of three links on lines of their own, all within the first ten lines: the renderer
// records the links it painted, and Tab walks those.
std::string LinkPage() {
  return "<html><body>\r\n<a href=\"one.htm\">first link</a><br>\r\nx<br>x<br>x<br>\r\n"
         "<a href=\"two.htm\">second link</a><br>\r\nx<br>x<br>\r\n"
         "<a href=\"three.htm\">third link</a>\r\n" +
         NumberedLines(40, "<br>") + "</body></html>\r\n";
}

TEST_F(ViewWindowTest, TabWalksTheLinksAndShowsWhereTheyGo) {
  Load(LinkPage(), ViewMode::Html40, true);
  SetViewLines(10);
  ShellState& shell = Shell();
  const HWND view = shell.ViewWindow;
  // The first paint recorded the links it drew; the others come as the view scrolls down.
  ASSERT_GE(shell.Doc->Tree.LinkCount, 1);
  FeedbackRecorder recorder;
  recorder.set_record_stages(false);

  Key(view, VK_TAB);
  ASSERT_EQ(shell.FocusedLink, 0);
  EXPECT_TRUE(recorder.Saw("status: one.htm"));
  EXPECT_EQ(shell.Scroll.Top, shell.Doc->Tree.LinkTable[0].StartLine);

  Key(view, VK_TAB);
  ASSERT_EQ(shell.FocusedLink, 1);
  EXPECT_TRUE(recorder.Saw("status: two.htm"));
  EXPECT_EQ(shell.Scroll.Top, shell.Doc->Tree.LinkTable[1].StartLine);
  EXPECT_GT(shell.Scroll.Top, 0);

  Key(view, VK_TAB);
  ASSERT_EQ(shell.FocusedLink, 2);
  EXPECT_TRUE(recorder.Saw("status: three.htm"));
  ASSERT_EQ(shell.Doc->Tree.LinkCount, 3);

  Key(view, VK_TAB, false, true);
  EXPECT_EQ(shell.FocusedLink, 1);
  Key(view, VK_TAB, true, false);
  EXPECT_EQ(shell.FocusedLink, 0);
  Key(view, VK_TAB, true, true);
  EXPECT_EQ(shell.FocusedLink, 2);

  // Tab on the last link leaves the links for the address field.
  SetFocus(view);
  Key(view, VK_TAB);
  EXPECT_EQ(shell.FocusedLink, -1);
  EXPECT_EQ(GetFocus(), shell.AddressField);

  // Shift+Tab from no link comes back to the last one.
  Key(view, VK_TAB, false, true);
  EXPECT_EQ(shell.FocusedLink, 2);
}

TEST_F(ViewWindowTest, TabDoesNothingOutsideTheRenderedPage) {
  Load(LinkPage(), ViewMode::Source, false);
  SetViewLines(10);
  Key(Shell().ViewWindow, VK_TAB);
  EXPECT_EQ(Shell().FocusedLink, -1);
  EXPECT_EQ(Shell().Scroll.Top, 0);
}

TEST_F(ViewWindowTest, HighlightInvertsTheLinkAndTwiceRestoresIt) {
  Load(LinkPage(), ViewMode::Html40, true);
  SetViewLines(10);
  const ShellState& shell = Shell();
  ASSERT_GE(shell.Doc->Tree.LinkCount, 1);
  const LinkRecord& link = shell.Doc->Tree.LinkTable[0];
  const LinkArea area = LinkHighlightArea(link, shell.Scroll.Top, shell.Metrics.charW,
                                          shell.Metrics.linePitch, shell.Scroll.WrapWidth);
  ASSERT_EQ(area.Count, 1);
  const PixelBox box = area.Boxes[0];
  // A link on the first line starts one pixel above the client area.
  const int top = box.y < 0 ? 0 : box.y;
  auto snapshot = [&] {
    return Pixels(shell.ViewWindow, box.x, top, box.x + box.width, box.y + box.height);
  };
  const std::vector<COLORREF> before = snapshot();
  ToggleLinkHighlight(0);
  const std::vector<COLORREF> highlighted = snapshot();
  ASSERT_EQ(highlighted.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    ASSERT_EQ(highlighted[i], before[i] ^ 0xFFFFFF) << "pixel " << i;
  }
  ToggleLinkHighlight(0);
  EXPECT_EQ(snapshot(), before);
  // An index past the painted links draws nothing.
  ToggleLinkHighlight(shell.Doc->Tree.LinkCount);
  ToggleLinkHighlight(-1);
  EXPECT_EQ(snapshot(), before);
}

// The header of an answer shows in the view as it arrives, each piece at its cell.
TEST_F(ViewWindowTest, TheHeaderEchoDrawsEachPieceAtItsCellAndControlBytesBlank) {
  Load("\n", ViewMode::Source, false);
  const ShellState& shell = Shell();
  const HWND view = shell.ViewWindow;
  const int w = shell.Metrics.charW;
  const int h = shell.Metrics.charH;
  ASSERT_GT(w, 0);
  const COLORREF background = Pixels(view, 2 * w, 4 * h, 2 * w + 1, 4 * h + 1)[0];

  const HeaderEcho echo = ViewHeaderEcho();
  echo.draw(echo.context, 2, 1, "HT\r");
  EXPECT_GT(InkIn(view, 2 * w, h, 4 * w, 2 * h, background), 0) << "the text at row 1, column 2";
  EXPECT_EQ(InkIn(view, 4 * w, h, 8 * w, 2 * h, background), 0) << "the carriage return is blank";
  EXPECT_EQ(InkIn(view, 0, h, 2 * w, 2 * h, background), 0) << "nothing before column 2";
  EXPECT_EQ(InkIn(view, 0, 0, 8 * w, h, background), 0) << "nothing on row 0";
}

// A trace line is painted over the view at its y, white on black, and nowhere else. Where the
// glyphs fall depends on the font; the cells of leading blanks hold none, so all of their box
// is the line's black.
TEST_F(ViewWindowTest, ATraceLineIsPaintedAtItsHeightWhiteOnBlack) {
  Load("\n", ViewMode::Source, false);
  const HWND view = Shell().ViewWindow;
  const COLORREF background = Pixels(view, 2, 2, 3, 3)[0];
  ASSERT_NE(background, RGB(0, 0, 0));
  HDC device = GetDC(view);
  SIZE blanks{};
  GetTextExtentPoint32A(device, "    ", 4, &blanks);
  ReleaseDC(view, device);
  ASSERT_GT(blanks.cx, 0);

  TraceLine(40, "    send  =GET / HTTP/1.0\r\n ");
  const std::vector<COLORREF> behind_blanks = Pixels(view, 0, 40, blanks.cx, 40 + blanks.cy);
  EXPECT_EQ(std::count(behind_blanks.begin(), behind_blanks.end(), RGB(0, 0, 0)),
            static_cast<std::ptrdiff_t>(behind_blanks.size()))
      << "the line covers its place";
  const std::vector<COLORREF> letters =
      Pixels(view, blanks.cx, 40, blanks.cx + 40, 40 + blanks.cy);
  EXPECT_NE(std::find(letters.begin(), letters.end(), RGB(255, 255, 255)), letters.end())
      << "white letters";
  EXPECT_EQ(InkIn(view, 0, 0, 40, 40, background), 0) << "nothing above it";
}

TEST_F(ViewWindowTest, EnterLoadsTheFocusedLinkAndBackspaceGoesBack) {
  Load(LinkPage(), ViewMode::Html40, true);
  SetViewLines(10);
  ShellState& shell = Shell();
  ListenToCommands();
  FeedbackRecorder recorder;
  recorder.set_record_stages(false);

  // No focused link: Enter does nothing.
  Key(shell.ViewWindow, VK_RETURN);
  EXPECT_TRUE(g_sent_commands.empty());
  EXPECT_TRUE(recorder.lines().empty());

  Key(shell.ViewWindow, VK_TAB);
  ASSERT_EQ(shell.FocusedLink, 0);
  recorder.Clear();
  Key(shell.ViewWindow, VK_RETURN);
  ASSERT_EQ(g_sent_commands.size(), 1u);
  EXPECT_EQ(g_sent_commands[0].command, CMD_LOAD);
  EXPECT_EQ(g_sent_commands[0].address, "one.htm");
  EXPECT_EQ(recorder.lines(), std::vector<std::string>{"status: one.htm"});

  Key(shell.ViewWindow, VK_BACK);
  ASSERT_EQ(g_sent_commands.size(), 2u);
  EXPECT_EQ(g_sent_commands[1].command, CMD_BACK);
}

TEST_F(ViewWindowTest, DialogManagerGetsArrowsTabAndCharactersFromTheView) {
  EXPECT_EQ(SendMessageA(Shell().ViewWindow, WM_GETDLGCODE, 0, 0), 0x8B);
}

// The rectangle of a child in its parent's client coordinates.
ChildRectangle ChildPlace(HWND child) {
  RECT rect{};
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

TEST_F(ViewWindowTest, MainWindowKeepsItsChildrenLaidOutAsItIsResized) {
  const ShellState& shell = Shell();
  const ViewMetrics& metrics = shell.Metrics;
  // Wide enough for everything, then narrower than the band's fixed parts.
  for (const int frame_width : {900, 120}) {
    SetWindowPos(shell.MainWindow, nullptr, 0, 0, frame_width, 360, SWP_NOMOVE | SWP_NOZORDER);
    RECT client{};
    GetClientRect(shell.MainWindow, &client);
    ASSERT_EQ(metrics.mainWidth, client.right);
    ASSERT_EQ(metrics.mainHeight, client.bottom);
    const ChildRectangle view = ViewWindowRectangle(metrics, client.right, client.bottom);
    EXPECT_EQ(ChildPlace(shell.ViewWindow), view) << frame_width;
    const ChildRectangle field = AddressFieldRectangle(metrics, client.right);
    const ChildRectangle placed_field = ChildPlace(shell.AddressField);
    EXPECT_EQ(placed_field.x, field.x);
    // The platform shows a width below zero as nothing.
    EXPECT_EQ(placed_field.width, field.width < 0 ? 0 : field.width) << frame_width;
    EXPECT_EQ(ChildPlace(shell.LoadButton).x, LoadButtonRectangle(metrics, client.right).x);
  }
}

TEST_F(ViewWindowTest, ClickOnTheTopBandGivesTheViewTheFocus) {
  SetFocus(Shell().AddressField);
  SendMessageA(Shell().MainWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  EXPECT_EQ(GetFocus(), Shell().ViewWindow);
}

class StatusBandTest : public ViewWindowTest {
 protected:
  void SetUp() override {
    ViewWindowTest::SetUp();
    band_ = StatusBandGeometryOf(Shell().Metrics);
    HDC device = GetDC(Shell().MainWindow);
    HGDIOBJ previous = SelectObject(device, GetStockObject(OEM_FIXED_FONT));
    TEXTMETRICA metrics{};
    GetTextMetricsA(device, &metrics);
    SelectObject(device, previous);
    ReleaseDC(Shell().MainWindow, device);
    stage_cell_ = metrics.tmAveCharWidth;
  }

  int MessageInk() const {
    return InkIn(Shell().MainWindow, 0, band_.TextTop, band_.MessageEraseRight, band_.Bottom,
                 GetSysColor(COLOR_BTNFACE));
  }
  int StageInk() const {
    return InkIn(Shell().MainWindow, band_.StageLeft, band_.TextTop, band_.Right, band_.Bottom,
                 GetSysColor(COLOR_BTNFACE));
  }
  std::vector<COLORREF> StageCells(int first, int last) const {
    return Pixels(Shell().MainWindow, band_.StageLeft + first * stage_cell_, band_.TextTop,
                  band_.StageLeft + last * stage_cell_, band_.Bottom);
  }

  StatusBandGeometry band_;
  int stage_cell_ = 0;
};

TEST_F(StatusBandTest, StatusAndStageAreDrawnAndClearedApart) {
  ASSERT_GT(band_.StageLeft, band_.MessageEraseRight);
  ClearStatus();
  EXPECT_EQ(MessageInk(), 0);
  EXPECT_EQ(StageInk(), 0);

  ShowStatus(SjisFromUtf8("読み込み中"));
  EXPECT_GT(MessageInk(), 0);
  EXPECT_EQ(StageInk(), 0);

  ShowStage("ReadTxt");
  EXPECT_GT(StageInk(), 0);
  // An empty status erases the message and leaves the stage.
  ShowStatus("");
  EXPECT_EQ(MessageInk(), 0);
  EXPECT_GT(StageInk(), 0);

  // A shorter tag covers only its own cells.
  const std::vector<COLORREF> tail = StageCells(3, 7);
  ShowStage("123");
  EXPECT_EQ(StageCells(3, 7), tail);

  ClearStatus();
  EXPECT_EQ(StageInk(), 0);
}

TEST_F(StatusBandTest, ThePipelineStagesReachTheBand) {
  ClearStatus();
  Load("<html><body>text</body></html>\r\n", ViewMode::Html40, true);
  SetViewLines(10);
  EXPECT_GT(StageInk(), 0);
  EXPECT_EQ(MessageInk(), 0);
}

}  // namespace
}  // namespace kestrel
