// The page's form controls as real windows, in this process: a page loaded through the load
// command gets "Edit", "Button", "LISTBOX" and "COMBOBOX" children of the view with the styles,
// texts and selections its elements ask for; radio buttons answer each question on its own;
// the controls sit at their cells after scrolling, are put away by the plain views and take a
// new line pitch.
#include "shell/native_controls.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "document/form_controls.h"
#include "document/html_node.h"
#include "feedback/feedback_recorder.h"
#include "shell/resource_ids.h"
#include "shell/scroll_ranges.h"
#include "shell/scrolling.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"
#include "shell_workspace.h"
#include "temp_folder.h"
#include "text/utf8.h"

namespace kestrel {
namespace {

std::string TextOf(HWND window) {
  char buffer[512] = {};
  const int length = GetWindowTextA(window, buffer, sizeof buffer);
  return std::string(buffer, length > 0 ? length : 0);
}

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM parameter) {
  reinterpret_cast<std::vector<HWND>*>(parameter)->push_back(window);
  return TRUE;
}

// The view-relative position of a child of the view.
POINT PositionInView(HWND control) {
  RECT frame{};
  GetWindowRect(control, &frame);
  POINT corner{frame.left, frame.top};
  ScreenToClient(Shell().ViewWindow, &corner);
  return corner;
}

int HeightOf(HWND control) {
  RECT frame{};
  GetWindowRect(control, &frame);
  return frame.bottom - frame.top;
}

// The styles each window of this thread was created with, as CreateWindowExA received them:
// list and combo boxes change their own styles afterwards (a list hides a scroll bar it does
// not need, a combo box hands its border to its parts).
struct CreatedWindow {
  HWND window;
  DWORD style;
  DWORD extended_style;
};
std::vector<CreatedWindow> g_created;

LRESULT CALLBACK RecordCreation(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HCBT_CREATEWND) {
    const CREATESTRUCTA& create = *reinterpret_cast<CBT_CREATEWNDA*>(lparam)->lpcs;
    g_created.push_back({reinterpret_cast<HWND>(wparam), static_cast<DWORD>(create.style),
                         create.dwExStyle});
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

const CreatedWindow* CreationOf(HWND window) {
  for (const CreatedWindow& created : g_created) {
    if (created.window == window) return &created;
  }
  return nullptr;
}

bool IsChecked(HWND button) { return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

class NativeControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::WriteWholeFile(folder_.File("KST.INI"), "[KST]\r\nwaittime=0\r\nlinepitch=1\r\n");
    ASSERT_TRUE(StartUp(GetModuleHandleA(nullptr), SW_SHOWNORMAL, "kst.exe"));
    // A message box would wait for a click: record what the program says instead.
    recorder_.emplace();
  }

  void TearDown() override { recorder_.reset(); }

  static void Pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }

  // Loads `page` as a file through the load command and lets the view paint it. The styles
  // of the windows the load creates are recorded in g_created.
  void Load(const std::string& page) {
    const std::string path = folder_.File("form" + std::to_string(++loads_) + ".htm");
    testing::WriteWholeFile(path, page);
    SetWindowTextA(Shell().AddressField, path.c_str());
    g_created.clear();
    HHOOK hook = SetWindowsHookExA(WH_CBT, RecordCreation, nullptr, GetCurrentThreadId());
    SendMessageA(Shell().MainWindow, WM_COMMAND, CMD_LOAD, 0);
    UnhookWindowsHookEx(hook);
    ASSERT_NE(Shell().Doc->Tree.TreeRoot, nullptr) << "the page was not parsed";
    Paint();
  }

  static void Paint() {
    InvalidateRect(Shell().ViewWindow, nullptr, TRUE);
    UpdateWindow(Shell().ViewWindow);
    Pump();
  }

  static void Command(int id) {
    SendMessageA(Shell().MainWindow, WM_COMMAND, id, 0);
    Paint();
  }

  // The window of ControlTable entry `index`; null when it has none.
  static HWND Control(int index) {
    const PageTree& tree = Shell().Doc->Tree;
    if (index < 0 || index >= tree.ControlCount) return nullptr;
    return static_cast<HWND>(ControlHandleOf(*tree.ControlTable[static_cast<std::size_t>(index)]));
  }

  static std::vector<HWND> ViewChildren() {
    std::vector<HWND> children;
    EnumChildWindows(Shell().ViewWindow, CollectChild, reinterpret_cast<LPARAM>(&children));
    // EnumChildWindows also reaches grandchildren (a combo box's list); keep the view's own.
    std::erase_if(children, [](HWND child) { return GetParent(child) != Shell().ViewWindow; });
    return children;
  }

  testing::ShellWorkspace workspace_;
  const testing::TempFolder& folder_ = workspace_.folder();
  std::optional<FeedbackRecorder> recorder_;
  int loads_ = 0;
};

TEST_F(NativeControlsTest, EachFormElementBecomesAChildOfTheViewOfItsClassAndStyle) {
  Load(
      "<form action=\"/find\">\n"
      "<input name=t value=hello maxlength=5>\n"
      "<input type=password name=p>\n"
      "<input type=checkbox name=c value=yes checked>\n"
      "<input type=radio name=r value=one>\n"
      "<input type=hidden name=h value=x>\n"
      "<input type=submit>\n"
      "<input type=reset>\n"
      "<input type=button value=b>\n"
      "<select multiple name=m size=3><option>a<option>b</select>\n"
      "<select name=s><option>x<option>y<option selected>z<option>w</select>\n"
      "<textarea name=a>first\nsecond</textarea>\n"
      "</form>\n");
  const PageTree& tree = Shell().Doc->Tree;
  ASSERT_EQ(tree.ControlCount, 11);
  EXPECT_EQ(Control(4), nullptr) << "a hidden input has no control";

  constexpr LONG kButtonType = 0x0F;  // BS_TYPEMASK
  struct Expected {
    int index;
    const char* window_class;
    int id;
    LONG present;  // style bits it must have
    LONG absent;   // style bits it must not have
    LONG button_type;  // the BS_ type of a button, -1 for other classes
    bool client_edge;
    std::string text;
  };
  const Expected table[] = {
      {0, "Edit", 200, WS_TABSTOP | ES_AUTOHSCROLL, ES_PASSWORD | ES_MULTILINE, -1, true, "hello"},
      {1, "Edit", 201, WS_TABSTOP | ES_PASSWORD, ES_AUTOHSCROLL | ES_MULTILINE, -1, true, ""},
      {2, "Button", 202, WS_TABSTOP, WS_DISABLED, BS_AUTOCHECKBOX, false, "yes"},
      // A plain radio button: the automatic kind would group every radio button of the page.
      {3, "Button", 203, WS_TABSTOP, WS_DISABLED | WS_GROUP, BS_RADIOBUTTON, false, "one"},
      {5, "Button", 1, WS_TABSTOP, WS_DISABLED, BS_DEFPUSHBUTTON, false, SjisFromUtf8("送信")},
      {6, "Button", 2, WS_TABSTOP, WS_DISABLED, BS_PUSHBUTTON, false, SjisFromUtf8("クリア")},
      {7, "Button", 2, WS_TABSTOP | WS_DISABLED, 0, BS_PUSHBUTTON, false, "b"},
      {8, "ListBox", 208, WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_MULTIPLESEL, 0, -1, false,
       "test"},
      {9, "ComboBox", 209, WS_BORDER | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, 0, -1, false,
       "z"},
      {10, "Edit", 210,
       WS_GROUP | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, ES_PASSWORD, -1,
       true, "first\r\nsecond"},
  };
  for (const Expected& expected : table) {
    SCOPED_TRACE("control " + std::to_string(expected.index));
    const HWND control = Control(expected.index);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(GetParent(control), Shell().ViewWindow);
    EXPECT_EQ(_stricmp(ClassOf(control).c_str(), expected.window_class), 0) << ClassOf(control);
    EXPECT_EQ(GetDlgCtrlID(control), expected.id);
    const CreatedWindow* created = CreationOf(control);
    ASSERT_NE(created, nullptr);
    const LONG style = static_cast<LONG>(created->style);
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
    EXPECT_EQ(style & expected.present, expected.present) << std::hex << style;
    EXPECT_EQ(style & expected.absent, 0) << std::hex << style;
    if (expected.button_type >= 0) {
      EXPECT_EQ(style & kButtonType, expected.button_type);
    }
    EXPECT_EQ((created->extended_style & WS_EX_CLIENTEDGE) != 0, expected.client_edge);
    EXPECT_TRUE(IsWindowVisible(control));
    EXPECT_EQ(TextOf(control), expected.text);
  }
  // Every control made is a child of the view, and nothing else is.
  EXPECT_EQ(ViewChildren().size(), std::size(table));

  EXPECT_EQ(SendMessageA(Control(0), EM_GETLIMITTEXT, 0, 0), 5);
  EXPECT_TRUE(IsChecked(Control(2)));
  EXPECT_FALSE(IsWindowEnabled(Control(7))) << "a plain button cannot be pressed";
  EXPECT_EQ(SendMessageA(Control(8), LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageA(Control(8), LB_GETSELCOUNT, 0, 0), 0);
  // The third option carries selected: the drop-down list shows it.
  EXPECT_EQ(SendMessageA(Control(9), CB_GETCOUNT, 0, 0), 4);
  EXPECT_EQ(SendMessageA(Control(9), CB_GETCURSEL, 0, 0), 2);
  // The line feed of the content is a line break in the control.
  EXPECT_EQ(SendMessageA(Control(10), EM_GETLINECOUNT, 0, 0), 2);

  // The seam reads the windows back as the submission does.
  const FormControls& controls = NativeControls();
  EXPECT_EQ(controls.text(controls.context, Control(10)), "first\r\nsecond");
  EXPECT_EQ(controls.item_text(controls.context, Control(9), 3), "w");
  EXPECT_EQ(controls.item_text(controls.context, Control(9), 4), "");
  EXPECT_EQ(controls.item_text(controls.context, Control(8), 1), "b");
  EXPECT_EQ(controls.item_count(controls.context, Control(8)), 2);
  SendMessageA(Control(8), LB_SETSEL, TRUE, 1);
  EXPECT_EQ(controls.selected_items(controls.context, Control(8)), std::vector<int>{1});
  EXPECT_EQ(controls.current_item(controls.context, Control(9)), 2);
  EXPECT_TRUE(controls.checked(controls.context, Control(2)));
}

TEST_F(NativeControlsTest, ANewPageDestroysTheControlsOfTheOldOne) {
  Load("<form><input name=a><select name=b><option>x</select></form>\n");
  const HWND field = Control(0);
  const HWND list = Control(1);
  ASSERT_TRUE(IsWindow(field));
  ASSERT_TRUE(IsWindow(list));
  Load("<p>no form here\n");
  EXPECT_FALSE(IsWindow(field));
  EXPECT_FALSE(IsWindow(list));
  EXPECT_TRUE(ViewChildren().empty());
}

TEST_F(NativeControlsTest, EachQuestionKeepsItsOwnAnswer) {
  Load(
      "<form>\n"
      "<input type=radio name=q1 value=a checked><input type=radio name=q1 value=b><br>\n"
      "<input type=radio name=q2 value=a><input type=radio name=q2 value=b checked>\n"
      "<input type=checkbox name=c value=on>\n"
      "</form>\n");
  const HWND q1a = Control(0);
  const HWND q1b = Control(1);
  const HWND q2a = Control(2);
  const HWND q2b = Control(3);
  const HWND box = Control(4);
  ASSERT_TRUE(q1a && q1b && q2a && q2b && box);

  struct Step {
    HWND clicked;
    bool q1a, q1b, q2a, q2b;
  };
  const Step steps[] = {
      {q1b, false, true, false, true},
      {q2a, false, true, true, false},
      {q1a, true, false, true, false},
      // A second click on a chosen answer keeps it.
      {q1a, true, false, true, false},
      // A check box is no answer to either question.
      {box, true, false, true, false},
  };
  for (const Step& step : steps) {
    SendMessageA(step.clicked, BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(IsChecked(q1a), step.q1a);
    EXPECT_EQ(IsChecked(q1b), step.q1b);
    EXPECT_EQ(IsChecked(q2a), step.q2a);
    EXPECT_EQ(IsChecked(q2b), step.q2b);
  }
  EXPECT_TRUE(IsChecked(box));
}

TEST_F(NativeControlsTest, ControlsSitAtTheirCellsWhileScrollingAndArePutAwayByThePlainViews) {
  // Forty rows of text, the field after "name: " on row 40, and forty rows more. Each row is
  // a line of the file of its own (the scroll range is worked out from the file's lines); the
  // line ends stand before the breaks, so that no row starts with a space.
  std::string page = "<html><body>";
  for (int row = 0; row < 40; ++row) page += "row " + std::to_string(row) + "\n<br>";
  const std::string before = "name: ";
  page += before + "<input name=q size=8> end\n";
  for (int row = 41; row < 81; ++row) page += "<br>row " + std::to_string(row) + "\n";
  page += "</body></html>\n";
  constexpr int kFieldRow = 40;
  const int field_column = static_cast<int>(before.size());
  Load(page);
  const HWND field = Control(0);
  ASSERT_NE(field, nullptr);
  const ViewMetrics& metrics = Shell().Metrics;
  ASSERT_GT(metrics.viewHeight, 10 * metrics.linePitch) << "the view is too small for the test";

  for (const int top : {kFieldRow - 5, kFieldRow - 2, kFieldRow - 9, kFieldRow}) {
    SCOPED_TRACE("top " + std::to_string(top));
    ScrollLines(ScrollThumbPosition, top);
    Paint();
    ASSERT_EQ(Shell().Scroll.Top, top);
    const POINT at = PositionInView(field);
    EXPECT_EQ(at.x, (field_column + 1) * metrics.charW);
    EXPECT_EQ(at.y, (kFieldRow - top) * metrics.linePitch);
  }

  for (const int view : {CMD_VIEW_SOURCE, CMD_VIEW_SGML_REMOVED}) {
    SCOPED_TRACE("view " + std::to_string(view));
    Command(CMD_VIEW_HTML40);
    ASSERT_LT(PositionInView(field).x, metrics.viewWidth) << "the HTML view shows the field";
    Command(view);
    EXPECT_GE(PositionInView(field).x, 30000);
  }
}

TEST_F(NativeControlsTest, ANewLinePitchGivesTextFieldsItsHeightAndMovesThemToTheirNewRows) {
  Load("<p>first row<br>name: <input name=q><br><textarea rows=3></textarea>\n");
  const HWND field = Control(0);
  const HWND area = Control(1);
  ASSERT_TRUE(field && area);
  const int area_height = HeightOf(area);
  const ViewMetrics& metrics = Shell().Metrics;

  for (const int command : {CMD_LINE_PITCH_WIDER, CMD_LINE_PITCH_NARROW, CMD_LINE_PITCH_WIDE}) {
    SCOPED_TRACE("command " + std::to_string(command));
    Command(command);
    EXPECT_EQ(HeightOf(field), metrics.linePitch);
    EXPECT_EQ(HeightOf(area), area_height) << "a text area keeps its size";
    EXPECT_EQ(PositionInView(field).y, metrics.linePitch) << "the field is on the second row";
  }
}

}  // namespace
}  // namespace kestrel
