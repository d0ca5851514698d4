// Page loading and the view commands, run in this process on the real windows: loads from the
// address field and the command line, the back history, the http branch against a server of
// the test's own, and the menu's view, code and display commands with their check marks.
#include "shell/navigate.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "feedback/feedback.h"
#include "feedback/feedback_recorder.h"
#include "net/temp_dir.h"
#include "net/url.h"
#include "raw_server.h"
#include "shell/commands.h"
#include "shell/link_click.h"
#include "shell/message_loop.h"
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

using testing_net::RawServer;
using testing_net::ServerMode;
using testing_net::ServerScript;

std::string TextOf(HWND window) {
  char buffer[1024] = {};
  const int length = GetWindowTextA(window, buffer, sizeof buffer);
  return std::string(buffer, length > 0 ? length : 0);
}

bool Checked(int item) {
  return (GetMenuState(Shell().Menu, static_cast<UINT>(item), MF_BYCOMMAND) & MF_CHECKED) != 0;
}

std::string Line(const std::array<LineText, kMaxLines>& table, int index) {
  const char* text = table[static_cast<std::size_t>(index)].get();
  return text != nullptr ? text : "<null>";
}

// A page of `count` numbered lines, the first one `first`.
std::string Lines(const std::string& first, int count) {
  std::string text = first + "\n";
  for (int i = 1; i < count; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

class Navigation : public ::testing::Test {
 protected:
  void TearDown() override { recorder_.reset(); }

  // Starts the program with `command_line`; from then on feedback is recorded, so that a
  // failure shows up as a line instead of a box waiting for a click.
  void Start(const std::string& command_line = "kst.exe") {
    testing::WriteWholeFile(folder_.File("KST.INI"),
                            "[KST]\r\nwaittime=0\r\nimageviewer=kestrel-no-viewer\r\n"
                            "home=" + Page("home.htm") + "\r\n");
    ASSERT_TRUE(StartUp(GetModuleHandleA(nullptr), SW_SHOWNORMAL, command_line));
    recorder_.emplace();
  }

  std::string Page(const std::string& name) const { return folder_.File(name); }

  std::string Write(const std::string& name, const std::string& content) {
    testing::WriteWholeFile(folder_.File(name), content);
    return folder_.File(name);
  }

  void Load(const std::string& address) {
    SetWindowTextA(Shell().AddressField, address.c_str());
    SendMessageA(Shell().MainWindow, WM_COMMAND, CMD_LOAD, 0);
  }

  void Command(int id) { SendMessageA(Shell().MainWindow, WM_COMMAND, id, 0); }

  std::string Title() const { return TextOf(Shell().MainWindow); }
  std::string Field() const { return TextOf(Shell().AddressField); }

  testing::ShellWorkspace workspace_;
  const testing::TempFolder& folder_ = workspace_.folder();
  testing::ScopedEnvironment temp_{"TEMP", folder_.path()};
  std::optional<FeedbackRecorder> recorder_;
};

TEST_F(Navigation, TheCommandLineFileIsLoadedAndTitled) {
  const std::string path = Write("first.htm", "<p>one\r\n<p>three\r\ntwo\r\n");
  Start("kst.exe " + path);
  EXPECT_EQ(Title(), SjisFromUtf8("Kestrel:first.htm 3行 8桁"));
  EXPECT_EQ(Field(), path);
  EXPECT_EQ(Shell().Doc->Lines.LineCount, 3);
  EXPECT_EQ(Shell().History.Current, 0);
  EXPECT_EQ(Shell().History.Slots[0].Address, path);
  EXPECT_EQ(Shell().Location.scheme, "file");
  recorder_.reset();
  DestroyWindow(Shell().MainWindow);
  // The log is a text file: the line feed is written as the platform's line end.
  EXPECT_EQ(testing::ReadWholeFile(folder_.File("history.log")), path + "\r\n");
}

TEST_F(Navigation, BackReturnsToEachPageAtItsLineThenStops) {
  const std::string a = Write("a.htm", Lines("page a", 300));
  const std::string b = Write("b.htm", Lines("page b", 300));
  const std::string c = Write("c.htm", Lines("page c", 10));
  Start();
  // Back before any page does nothing visible.
  Command(CMD_BACK);
  EXPECT_EQ(Shell().History.Current, -1);
  EXPECT_EQ(Title(), "Kestrel");

  Load(a);
  ScrollLines(ScrollThumbPosition, 4);
  Load(b);
  EXPECT_EQ(Shell().Scroll.Top, 0) << "a new page starts at its top";
  ScrollLines(ScrollThumbPosition, 7);
  ASSERT_EQ(Shell().Scroll.Top, 7);
  Load(c);
  ASSERT_EQ(Line(Shell().Doc->Lines.ConvLines, 0), "page c\n");

  Command(CMD_BACK);
  EXPECT_EQ(Line(Shell().Doc->Lines.ConvLines, 0), "page b\n");
  EXPECT_EQ(Field(), b);
  EXPECT_EQ(Shell().Scroll.Top, 7);
  EXPECT_EQ(Title(), SjisFromUtf8("Kestrel:b.htm 300行 8桁"));

  Command(CMD_BACK);
  EXPECT_EQ(Line(Shell().Doc->Lines.ConvLines, 0), "page a\n");
  EXPECT_EQ(Shell().Scroll.Top, 4);
  EXPECT_EQ(Shell().History.Current, 0);

  // Slot 15 is empty: a third back leaves everything as it is.
  Command(CMD_BACK);
  EXPECT_EQ(Shell().History.Current, 0);
  EXPECT_EQ(Line(Shell().Doc->Lines.ConvLines, 0), "page a\n");
  EXPECT_EQ(Field(), a);

  // Back steps store nothing: the ring still holds a, b, c in slots 0-2.
  EXPECT_EQ(Shell().History.Slots[1].Address, b);
  EXPECT_EQ(Shell().History.Slots[2].Address, c);
}

TEST_F(Navigation, AFailedResolutionStepsBack) {
  const std::string a = Write("a.htm", "a\n");
  Start();
  Load(a);
  Load("mailto:someone");
  EXPECT_EQ(Field(), a);
  EXPECT_EQ(Shell().History.Current, 0);
  EXPECT_TRUE(recorder_->Saw("box: Kestrel: " +
                             SjisFromUtf8("スキーマ mailto は、サポートされていない")));
  // The next load goes into slot 1 again.
  Load(Write("b.htm", "b\n"));
  EXPECT_EQ(Shell().History.Current, 1);
}

TEST_F(Navigation, HomeAndSearchLoadTheirSettings) {
  Write("home.htm", "home page\n");
  Start();
  Command(CMD_HOME);
  EXPECT_EQ(Line(Shell().Doc->Lines.ConvLines, 0), "home page\n");
  EXPECT_EQ(Field(), Page("home.htm"));
  Shell().UserSettings.SearchPage = Write("search.htm", "search page\n");
  Command(CMD_WEB_SEARCH);
  EXPECT_EQ(Line(Shell().Doc->Lines.ConvLines, 0), "search page\n");
}

TEST_F(Navigation, AnHttpPageIsFetchedIntoTheTemporaryFileAndShown) {
  ServerScript script;
  script.answer =
      "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<html><body>served\n<p>two</body>\n";
  RawServer server(script);
  ASSERT_TRUE(server.listening());
  Start();
  const std::string address =
      "http://127.0.0.1:" + std::to_string(server.port()) + "/dir/p.html";
  Load(address);
  const auto& record = server.Finish();
  EXPECT_NE(record.request.find("GET /dir/p.html HTTP/1.0"), std::string::npos)
      << record.request;

  EXPECT_EQ(Field(), address) << "a port other than 80 is shown";
  EXPECT_EQ(Line(Shell().Doc->Lines.ConvLines, 0), "<html><body>served\n");
  EXPECT_EQ(Title(), SjisFromUtf8("Kestrel:TEMPFILE.HTM 2行 18桁"));
  EXPECT_EQ(Shell().Load.DocumentPath,
            FindTempDir(ReadTempDirSources(Shell().StartDirectory)) + "TEMPFILE.HTM");
  EXPECT_EQ(testing::ReadWholeFile(Shell().Load.DocumentPath),
            "<html><body>served\n<p>two</body>\n");
  EXPECT_EQ(Shell().History.Slots[0].Address, address);
  EXPECT_EQ(Shell().Location.path, "/dir/p.html");
  recorder_.reset();
  DestroyWindow(Shell().MainWindow);
  EXPECT_EQ(testing::ReadWholeFile(folder_.File("history.log")), address + "\r\n");
}

// Marks the keys as held for this thread, as the keyboard would, for GetKeyState to read.
void HoldKeys(bool shift, bool alt, bool ctrl) {
  BYTE state[256] = {};
  GetKeyboardState(state);
  state[VK_SHIFT] = shift ? 0x80 : 0;
  state[VK_MENU] = alt ? 0x80 : 0;
  state[VK_CONTROL] = ctrl ? 0x80 : 0;
  SetKeyboardState(state);
}

TEST_F(Navigation, KeysHeldDuringALoadChooseTheLookUpServerOrTheWholeAddress) {
  struct KeyCase {
    bool shift, alt, ctrl;
    std::string request_line;  // with {URL} for the address loaded
    bool location_moves;       // links of the answer belong to the look-up host
  };
  const KeyCase cases[] = {
      {true, false, false, "GET /web/*/{URL} HTTP/1.0\r\n", true},
      {true, true, false, "GET /search?q=cache:{URL} HTTP/1.0\r\n", true},
      {false, false, true, "GET {URL} HTTP/1.0\r\n", false},
  };
  Start();
  for (const KeyCase& c : cases) {
    ServerScript script;
    script.answer = "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<p>looked up\n";
    RawServer server(script);
    ASSERT_TRUE(server.listening());
    // Both look-up hosts are this server; the address itself names a host that cannot be
    // reached, so only a look-up or the whole-address request can answer.
    Shell().Http.Hosts.archive_host = "127.0.0.1";
    Shell().Http.Hosts.search_host = "127.0.0.1";
    Shell().Http.Hosts.lookup_port = server.port();
    const std::string url = c.ctrl ? "http://127.0.0.1:" + std::to_string(server.port()) +
                                         "/whole.html#part"
                                   : "http://kestrel-unknown.invalid/old.html";
    HoldKeys(c.shift, c.alt, c.ctrl);
    Load(url);
    HoldKeys(false, false, false);
    const std::string request = server.Finish().request;
    std::string expected = c.request_line;
    expected.replace(expected.find("{URL}"), 5, url.substr(0, url.find('#')));
    EXPECT_EQ(request.substr(0, expected.size()), expected) << request;
    EXPECT_EQ(Line(Shell().Doc->Lines.ConvLines, 0), "<p>looked up\n") << url;
    EXPECT_EQ(Shell().Location.host == "127.0.0.1", c.location_moves || c.ctrl) << url;
  }
}

TEST_F(Navigation, AFailedFetchKeepsThePageAndPutsTheLocationBack) {
  const std::string a = Write("a.htm", "local page\n");
  ServerScript script;
  script.mode = ServerMode::CloseAtOnce;
  RawServer server(script);
  ASSERT_TRUE(server.listening());
  Start();
  Load(a);
  const UrlParts before = Shell().Location;
  const std::string title = Title();
  // The page is painted: nothing waits to be painted in the view.
  UpdateWindow(Shell().ViewWindow);
  ASSERT_FALSE(GetUpdateRect(Shell().ViewWindow, nullptr, FALSE));

  Load("http://127.0.0.1:" + std::to_string(server.port()) + "/gone.html");
  server.Finish();
  // The page kept is painted again over whatever the fetch drew into the view.
  EXPECT_TRUE(GetUpdateRect(Shell().ViewWindow, nullptr, FALSE));
  EXPECT_EQ(Field(), a);
  EXPECT_EQ(Title(), title);
  EXPECT_EQ(Line(Shell().Doc->Lines.ConvLines, 0), "local page\n");
  EXPECT_EQ(Shell().History.Current, 0);
  EXPECT_EQ(Shell().Location.scheme, before.scheme);
  EXPECT_EQ(Shell().Location.host, before.host);
  EXPECT_EQ(Shell().Location.path, before.path);
  // A relative address now resolves against the local page again.
  Load(Write("next.htm", "next\n").substr(folder_.path().size() + 1));
  EXPECT_EQ(Line(Shell().Doc->Lines.ConvLines, 0), "next\n");
}

// A local file that cannot be read leaves the page shown, painted again over the trace lines
// the load drew into the view, as a failed fetch does.
TEST_F(Navigation, AFailedLocalLoadPaintsTheKeptPageAgain) {
  const std::string a = Write("a.htm", "local page\n");
  Start();
  Load(a);
  const std::string title = Title();
  UpdateWindow(Shell().ViewWindow);
  ASSERT_FALSE(GetUpdateRect(Shell().ViewWindow, nullptr, FALSE));

  Load(Page("missing.htm"));
  EXPECT_TRUE(recorder_->Saw("box: Kestrel: " + SjisFromUtf8("オープンできません ") +
                             Page("missing.htm")));
  EXPECT_TRUE(GetUpdateRect(Shell().ViewWindow, nullptr, FALSE));
  EXPECT_EQ(Title(), title);
  EXPECT_EQ(Line(Shell().Doc->Lines.ConvLines, 0), "local page\n");
}

TEST_F(Navigation, APictureGoesToTheViewerAndNotIntoTheHistory) {
  const std::string a = Write("a.htm", "local page\n");
  ServerScript script;
  script.answer = "HTTP/1.0 200 OK\r\nContent-Type: image/gif\r\n\r\nGIF89a";
  RawServer server(script);
  ASSERT_TRUE(server.listening());
  Start();
  Load(a);
  Load("http://127.0.0.1:" + std::to_string(server.port()) + "/i.gif");
  server.Finish();
  EXPECT_EQ(Shell().Load.Kind, ContentKind::Image);
  EXPECT_EQ(Field(), a);
  EXPECT_EQ(Line(Shell().Doc->Lines.ConvLines, 0), "local page\n");
  EXPECT_EQ(Shell().History.Current, 0);
  EXPECT_TRUE(Shell().History.Slots[1].Address.empty());
}

TEST_F(Navigation, ViewCommandsSetTheirOptionAndMoveTheCheckMark) {
  Start();
  struct ModeCase {
    int command;
    ViewMode mode;
  };
  for (const ModeCase c : {ModeCase{CMD_VIEW_SOURCE, ViewMode::Source},
                           ModeCase{CMD_VIEW_SGML_REMOVED, ViewMode::SgmlRemoved},
                           ModeCase{CMD_VIEW_HTML20, ViewMode::Html20},
                           ModeCase{CMD_VIEW_HTML32, ViewMode::Html32},
                           ModeCase{CMD_VIEW_HTML40, ViewMode::Html40}}) {
    Command(c.command);
    EXPECT_EQ(Shell().Options.Mode, c.mode);
    for (int item = CMD_VIEW_SOURCE; item <= CMD_VIEW_HTML40; ++item) {
      EXPECT_EQ(Checked(item), item == c.command) << c.command << " " << item;
    }
  }

  struct TabCase {
    int command;
    std::int32_t width;
  };
  for (const TabCase c : {TabCase{CMD_TAB_WIDTH_8, 8}, TabCase{CMD_TAB_WIDTH_1, 1},
                          TabCase{CMD_TAB_WIDTH_2, 2}, TabCase{CMD_TAB_WIDTH_4, 4}}) {
    Command(c.command);
    EXPECT_EQ(Shell().UserSettings.TabWidth, c.width);
    for (int item = CMD_TAB_WIDTH_8; item <= CMD_TAB_WIDTH_1; ++item) {
      EXPECT_EQ(Checked(item), item == c.command) << c.command << " " << item;
    }
  }

  // On a 16-pixel font the pitches are 16, 19, 22 and 25 pixels.
  Shell().Metrics.charH = 16;
  struct PitchCase {
    int command;
    int pitch;
  };
  for (const PitchCase c : {PitchCase{CMD_LINE_PITCH_STANDARD, 19},
                            PitchCase{CMD_LINE_PITCH_WIDE, 22},
                            PitchCase{CMD_LINE_PITCH_WIDER, 25},
                            PitchCase{CMD_LINE_PITCH_NARROW, 16}}) {
    Command(c.command);
    EXPECT_EQ(Shell().Metrics.linePitch, c.pitch);
    for (int item = CMD_LINE_PITCH_NARROW; item <= CMD_LINE_PITCH_WIDER; ++item) {
      EXPECT_EQ(Checked(item), item == c.command) << c.command << " " << item;
    }
  }

  struct ToggleCase {
    int command;
    std::int32_t ViewOptions::*option;
  };
  for (const ToggleCase c : {ToggleCase{CMD_NO_BOLD, &ViewOptions::NoBold},
                             ToggleCase{CMD_NO_QUOTATION_COLOUR, &ViewOptions::NoQuotationColour},
                             ToggleCase{CMD_NO_UNDERLINE, &ViewOptions::NoUnderline},
                             ToggleCase{CMD_WRAP, &ViewOptions::Wrap}}) {
    const std::int32_t before = Shell().Options.*c.option;
    Command(c.command);
    EXPECT_NE(Shell().Options.*c.option, before) << c.command;
    EXPECT_EQ(Checked(c.command), Shell().Options.*c.option != 0) << c.command;
    Command(c.command);
    EXPECT_EQ(Shell().Options.*c.option, before) << c.command;
    EXPECT_EQ(Checked(c.command), before != 0) << c.command;
  }

  // The address field's notifications, ids of no command, and the edit commands with the
  // focus on no edit control do no harm. (The commands with dialogs are driven in
  // file_commands_test.cpp.)
  for (const int id : {CMD_CUT, CMD_PASTE, CMD_DELETE, CMD_SELECT_ALL, ID_ADDRESS_FIELD, 999}) {
    RunCommand(id);
  }
  EXPECT_TRUE(IsWindow(Shell().MainWindow));
}

TEST_F(Navigation, TheCharacterCodeConvertsAgainWithoutReadingTheFile) {
  // "亜" in EUC-JP; its Shift_JIS form is 0x88 0x9F.
  const std::string euc = "\xB0\xA1\n";
  const std::string path = Write("euc.htm", euc);
  Start();
  Load(path);
  EXPECT_TRUE(Checked(CMD_CODE_AUTO));
  // The file goes: the conversions below can only work from the lines already read.
  ASSERT_TRUE(DeleteFileA(path.c_str()));

  Command(CMD_CODE_SJIS);
  EXPECT_EQ(Line(Shell().Doc->Lines.ConvLines, 0), euc);
  Command(CMD_CODE_EUC);
  EXPECT_EQ(Line(Shell().Doc->Lines.ConvLines, 0), "\x88\x9F\n");
  EXPECT_EQ(Shell().Doc->CharCodeChoice, CharCode::Euc);
  for (int item = CMD_CODE_AUTO; item <= CMD_CODE_UTF8; ++item) {
    EXPECT_EQ(Checked(item), item == CMD_CODE_EUC) << item;
  }

  // A newly read text goes back to AUTO, and the check mark with it.
  Load(Write("next.htm", "plain\n"));
  EXPECT_EQ(Shell().Doc->CharCodeChoice, CharCode::Auto);
  EXPECT_TRUE(Checked(CMD_CODE_AUTO));
  EXPECT_FALSE(Checked(CMD_CODE_EUC));
}

TEST_F(Navigation, TheCommentModeRemovesSgmlAgain) {
  Start();
  Load(Write("c.htm", "a<!-- note -->b\n"));
  EXPECT_EQ(Line(Shell().Doc->Lines.SgmlLines, 0), "ab\n");
  Command(CMD_KEEP_COMMENTS);
  EXPECT_EQ(Shell().UserSettings.CommentMode, 1);
  EXPECT_TRUE(Checked(CMD_KEEP_COMMENTS));
  EXPECT_EQ(Line(Shell().Doc->Lines.SgmlLines, 0), "a<!-- note -->b\n");
  Command(CMD_KEEP_COMMENTS);
  EXPECT_FALSE(Checked(CMD_KEEP_COMMENTS));
  EXPECT_EQ(Line(Shell().Doc->Lines.SgmlLines, 0), "ab\n");
}

TEST_F(Navigation, AClickOnALinkInTheSourceViewLoadsIt) {
  Write("target.htm", "the target\n");
  const std::string page = Write("links.htm", "<p>first row\n<a href=\"target.htm\">go</a>\n");
  Start();
  Load(page);
  Command(CMD_VIEW_SOURCE);
  const ViewMetrics& metrics = Shell().Metrics;
  ASSERT_GT(metrics.linePitch, 0);
  // A click on the first row finds no address; nothing happens.
  FollowLinkAt(metrics.charW * 2, metrics.linePitch / 2);
  EXPECT_EQ(Field(), page);
  // The second row holds the link, resolved against the page's folder.
  FollowLinkAt(metrics.charW * 2, metrics.linePitch + metrics.linePitch / 2);
  EXPECT_EQ(Line(Shell().Doc->Lines.ConvLines, 0), "the target\n");
  EXPECT_EQ(Field(), Page("target.htm"));
  EXPECT_TRUE(recorder_->Saw("status: target.htm"));
}

}  // namespace
}  // namespace kestrel
