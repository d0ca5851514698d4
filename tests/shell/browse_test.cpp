// Browsing over http with the real kestrel.exe, driven from outside as a user drives it: an
// address typed into the field and F5, a click on a link of the HTML view, Tab to a link and
// Enter, and a click on the "Location:" row of a redirect in the source view. The pages come
// from a server on a thread of this test, on 127.0.0.1.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kestrel_process.h"
#include "page_server.h"
#include "raw_server.h"
#include "shell/main_window.h"
#include "shell/resource_ids.h"
#include "stand_ins.h"
#include "temp_folder.h"
#include "text/utf8.h"

namespace kestrel {
namespace {

using testing::ChordInputs;
using testing::KestrelRun;
using testing::PressAndWaitForClose;
using testing::Release;
using testing::TypeInto;
using testing::WaitUntil;
using testing::WindowText;
using testing_net::PageServer;

class Browsing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.listening());
    // No pauses around a fetch, one cell per row, and a home that is never loaded.
    run_.emplace("", "[KST]\r\nwaittime=0\r\nlinepitch=0\r\nhome=http://home.invalid/\r\n");
    ASSERT_TRUE(run_->Started());
    // The program's own measurement, on the same fonts; with "linepitch=0" a row is one cell
    // high.
    cell_ = MeasureViewCell(nullptr);
    ASSERT_GT(cell_.width, 0);
    ASSERT_GT(cell_.height, 0);
  }

  void TearDown() override {
    if (run_ && run_->Started()) {
      EXPECT_EQ(run_->Close(), 0u);
    }
  }

  // Replaces the field's text with `address` key by key, then presses F5. The keys are posted
  // into the program's queue as the keyboard would put them there, so the accelerator table
  // turns F5 into the load command; they do not depend on which window has the focus.
  void TypeAndPressF5(const std::string& address) {
    HWND field = run_->AddressField();
    SendMessageA(field, EM_SETSEL, 0, -1);
    for (const char byte : address) {
      PostMessageA(field, WM_CHAR, static_cast<unsigned char>(byte), 1);
    }
    PostMessageA(field, WM_KEYDOWN, VK_F5, 1);
    PostMessageA(field, WM_KEYUP, VK_F5, 1 | (3u << 30));
  }

  // Waits until the program is back in its message loop with the view painted, so that a
  // click finds the links of the page now shown. A message sent to the window returns only
  // when the program reads its queue again, that is after the command under way.
  bool WaitForPaintedView() const {
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutA(run_->Window(), WM_NULL, 0, 0, SMTO_NORMAL, testing::kPatience,
                            &answer) == 0) {
      return false;
    }
    HWND view = run_->ViewWindow();
    return WaitUntil([view] { return GetUpdateRect(view, nullptr, FALSE) == FALSE; });
  }

  // A left click in the middle of the cell at `column`, `row` of the view.
  void ClickCell(int column, int row) const {
    const LPARAM point =
        MAKELPARAM(column * cell_.width + cell_.width / 2, row * cell_.height + cell_.height / 2);
    PostMessageA(run_->ViewWindow(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageA(run_->ViewWindow(), WM_LBUTTONUP, 0, point);
  }

  bool WaitForField(const std::string& address) const {
    return WaitUntil([&] { return WindowText(run_->AddressField()) == address; });
  }

  // Waits until `window` of the program has the keyboard focus.
  bool WaitForFocus(HWND window) const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const DWORD thread = GetWindowThreadProcessId(run_->Window(), nullptr);
    return WaitUntil([&] { return GetGUIThreadInfo(thread, &info) && info.hwndFocus == window; });
  }

  std::string Title() const { return WindowText(run_->Window()); }
  // Waits for a caption that begins with `start` (UTF-8): the document name and line count.
  bool WaitForTitle(const std::string& start) const {
    const std::string expected = SjisFromUtf8(start);
    return WaitUntil([&] { return Title().rfind(expected, 0) == 0; });
  }
  std::string TemporaryFile() const { return testing::ReadWholeFile(temp_.File("TEMPFILE.HTM")); }

  PageServer server_;
  // Fetched documents go to a folder of this test.
  testing::TempFolder temp_;
  testing::ScopedEnvironment temp_variable_{"TEMP", temp_.path()};
  std::optional<KestrelRun> run_;
  ViewCell cell_;
};

TEST_F(Browsing, ATypedAddressAndF5ShowThePageAndAClickOnItsLinkLoadsTheTarget) {
  const std::string first_page =
      "<html><body><a href=\"next.html\">next page</a>\n<p>second row</body></html>\n";
  server_.Serve("/dir/index.html", HtmlAnswer(first_page));
  server_.Serve("/dir/next.html", HtmlAnswer("<html><body>\n<p>the next page\n</body></html>\n"));

  const std::string index = server_.Address("/dir/index.html");
  TypeAndPressF5(index);
  ASSERT_TRUE(server_.WaitForRequests(1, 20000));
  ASSERT_TRUE(WaitForTitle("Kestrel:TEMPFILE.HTM 2行 ")) << Utf8FromSjis(Title());
  EXPECT_EQ(TemporaryFile(), first_page);
  EXPECT_EQ(WindowText(run_->AddressField()), index);
  EXPECT_EQ(server_.Requests()[0].rfind("GET /dir/index.html HTTP/1.0\r\n", 0), 0u)
      << server_.Requests()[0];

  // "next page" fills the first cells of the first row.
  ASSERT_TRUE(WaitForPaintedView());
  ClickCell(3, 0);
  ASSERT_TRUE(server_.WaitForRequests(2, 20000));
  const std::string next = server_.Address("/dir/next.html");
  EXPECT_TRUE(WaitForField(next)) << WindowText(run_->AddressField());
  const std::string request = server_.Requests()[1];
  EXPECT_EQ(request.rfind("GET /dir/next.html HTTP/1.0\r\n", 0), 0u) << request;
  EXPECT_NE(request.find("\r\nReferer: " + index + "\r\n"), std::string::npos) << request;
  EXPECT_TRUE(WaitForTitle("Kestrel:TEMPFILE.HTM 3行 ")) << Utf8FromSjis(Title());
}

TEST_F(Browsing, TabToALinkAndEnterLoadItsTarget) {
  server_.Serve("/links.html",
                HtmlAnswer("<p><a href=\"/first.html\">first</a>\n<p><a href=\"second.html\">second"
                           "</a>\n"));
  server_.Serve("/second.html", HtmlAnswer("<p>the second page\n"));
  TypeAndPressF5(server_.Address("/links.html"));
  ASSERT_TRUE(WaitForTitle("Kestrel:TEMPFILE.HTM 2行 ")) << Utf8FromSjis(Title());
  ASSERT_TRUE(WaitForPaintedView());

  // Tab moves the focus to the first link and then to the second; Enter follows it. The view
  // drops keys that pile up in its queue (a held key must not run on), so each key is handed
  // over on its own, as a user's keys come, and has done its work before the next.
  for (const WPARAM key : {VK_TAB, VK_TAB, VK_RETURN}) {
    DWORD_PTR answer = 0;
    ASSERT_NE(SendMessageTimeoutA(run_->ViewWindow(), WM_KEYDOWN, key, 1, SMTO_NORMAL,
                                  testing::kPatience, &answer),
              0);
  }
  ASSERT_TRUE(server_.WaitForRequests(2, 20000));
  EXPECT_EQ(server_.Requests()[1].rfind("GET /second.html HTTP/1.0\r\n", 0), 0u)
      << server_.Requests()[1];
  EXPECT_TRUE(WaitForField(server_.Address("/second.html")))
      << WindowText(run_->AddressField());
}

TEST_F(Browsing, AClickOnTheLocationRowOfARedirectInTheSourceViewFollowsIt) {
  const std::string target = server_.Address("/target.html");
  server_.Serve("/moved.html", "HTTP/1.0 302 Found\r\nLocation: " + target + "\r\n\r\n");
  server_.Serve("/target.html", HtmlAnswer("<p>arrived\n"));

  TypeAndPressF5(server_.Address("/moved.html"));
  // The answer has no body: the program says so and shows the header instead.
  HWND box = run_->WaitForWindow("#32770");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(WindowText(GetDlgItem(box, 0xFFFF)), "size zero");
  ASSERT_TRUE(PressAndWaitForClose(box, IDOK));
  // The header is the page now: its three lines.
  ASSERT_TRUE(WaitForTitle("Kestrel:TEMPFILE.HTM 3行 ")) << Utf8FromSjis(Title());
  EXPECT_NE(TemporaryFile().find("\r\nLocation: " + target + "\r\n"), std::string::npos);

  SendMessageA(run_->Window(), WM_COMMAND, CMD_VIEW_SOURCE, 0);
  ASSERT_TRUE(WaitForPaintedView());
  // The second row is "Location: http://...".
  ClickCell(4, 1);
  ASSERT_TRUE(server_.WaitForRequests(2, 20000));
  EXPECT_EQ(server_.Requests()[1].rfind("GET /target.html HTTP/1.0\r\n", 0), 0u)
      << server_.Requests()[1];
  EXPECT_TRUE(WaitForField(target)) << WindowText(run_->AddressField());
  EXPECT_TRUE(WaitUntil([&] { return TemporaryFile() == "<p>arrived\n"; }));
  // The load is over once the page is titled: closing during the fetch would end the program
  // with status 1.
  EXPECT_TRUE(WaitForTitle("Kestrel:TEMPFILE.HTM 1行 ")) << Utf8FromSjis(Title());
}

// A quoted href that spans lines must not let the page write the user's request: the line
// breaks are dropped, and the request carries no header of the page's making.
TEST_F(Browsing, ALinkWrittenAcrossLinesCannotAddHeaders) {
  server_.Serve("/start.html",
                HtmlAnswer("<a href=\"/inject HTTP/1.0\nX-Injected: yes\nX-More: 1\">go</a>\n"));
  TypeAndPressF5(server_.Address("/start.html"));
  ASSERT_TRUE(WaitForTitle("Kestrel:TEMPFILE.HTM 3行 ")) << Utf8FromSjis(Title());
  ASSERT_TRUE(WaitForPaintedView());
  ClickCell(1, 0);
  ASSERT_TRUE(server_.WaitForRequests(2, 20000));
  const std::string request = server_.Requests()[1];
  EXPECT_EQ(request.rfind("GET /inject", 0), 0u) << request;
  EXPECT_EQ(request.find("\r\nX-Injected"), std::string::npos) << request;
  EXPECT_EQ(request.find("\nX-More"), std::string::npos) << request;
  // One request line, then the program's own header lines only.
  const std::string first_line = request.substr(0, request.find("\r\n"));
  EXPECT_EQ(first_line.find('\n'), std::string::npos) << request;
  EXPECT_EQ(first_line.substr(first_line.size() - 9), " HTTP/1.0") << request;
  // The server's "not found" page is shown: the load is over before the window is closed.
  EXPECT_TRUE(WaitForTitle("Kestrel:TEMPFILE.HTM 1行 ")) << Utf8FromSjis(Title());
}

// Quitting while a fetch waits ends the program at once, with status 1, but the settings
// changed before the load are written all the same.
TEST_F(Browsing, QuittingWhileAFetchWaitsKeepsTheSettings) {
  testing_net::ServerScript silent;
  silent.mode = testing_net::ServerMode::Silent;
  testing_net::RawServer server(silent);
  ASSERT_TRUE(server.listening());
  SendMessageA(run_->Window(), WM_COMMAND, CMD_TAB_WIDTH_2, 0);
  TypeAndPressF5("http://127.0.0.1:" + std::to_string(server.port()) + "/silent.html");
  // Time for the fetch to connect and wait for the answer that does not come.
  Sleep(1500);
  EXPECT_EQ(run_->Close(), 1u);
  const std::string ini = run_->IniText();
  run_.reset();
  server.Stop();
  EXPECT_NE(ini.find("tabstop=2"), std::string::npos) << ini;
}

// An accelerator with Alt leaves the menu bar alone, as on Windows, whichever key of the chord
// is let go first: the letters typed next go into the address field.
TEST_F(Browsing, LettersTypedAfterAltDGoIntoTheAddressField) {
  HWND window = run_->Window();
  HWND field = run_->AddressField();
  for (const Release release : {Release::LastKeyFirst, Release::InPressOrder}) {
    SCOPED_TRACE(release == Release::LastKeyFirst ? "D let go first" : "Alt let go first");
    SendMessageA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    // A click on the top band gives the view the focus.
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ASSERT_TRUE(WaitForFocus(run_->ViewWindow()));

    ASSERT_TRUE(TypeInto(window, ChordInputs({VK_MENU, 'D'}, release)));
    ASSERT_TRUE(WaitForFocus(field));
    std::vector<INPUT> letters = ChordInputs({'A'});
    const std::vector<INPUT> b = ChordInputs({'B'});
    letters.insert(letters.end(), b.begin(), b.end());
    ASSERT_TRUE(TypeInto(window, letters));
    EXPECT_TRUE(WaitUntil([&] { return WindowText(field) == "ab"; })) << WindowText(field);
  }
  EXPECT_TRUE(server_.Requests().empty());
}

// Alt+Left goes back over http, and the load finishes by itself: the release of Alt met while
// the fetch waits for the answer must not start a menu that holds the fetch up.
TEST_F(Browsing, AltLeftLoadsThePreviousPageOverHttp) {
  server_.Serve("/one.html", HtmlAnswer("<p>one\n"));
  server_.Serve("/two.html", HtmlAnswer("<p>two\n<p>rows\n"));
  const std::string one = server_.Address("/one.html");
  TypeAndPressF5(one);
  ASSERT_TRUE(WaitForTitle("Kestrel:TEMPFILE.HTM 1行 ")) << Utf8FromSjis(Title());
  TypeAndPressF5(server_.Address("/two.html"));
  ASSERT_TRUE(WaitForTitle("Kestrel:TEMPFILE.HTM 2行 ")) << Utf8FromSjis(Title());
  ASSERT_TRUE(WaitForPaintedView());

  // Alt is let go before the arrow, as quick fingers do.
  ASSERT_TRUE(TypeInto(run_->Window(), ChordInputs({VK_MENU, VK_LEFT}, Release::InPressOrder)));
  ASSERT_TRUE(server_.WaitForRequests(3, 20000));
  EXPECT_EQ(server_.Requests()[2].rfind("GET /one.html HTTP/1.0\r\n", 0), 0u)
      << server_.Requests()[2];
  EXPECT_TRUE(WaitForTitle("Kestrel:TEMPFILE.HTM 1行 ")) << Utf8FromSjis(Title());
  EXPECT_EQ(WindowText(run_->AddressField()), one);
}

// In the address field, Enter loads the typed address as F5 does.
TEST_F(Browsing, EnterInTheAddressFieldLoadsTheTypedAddress) {
  server_.Serve("/typed.html", HtmlAnswer("<p>typed\n<p>and loaded\n"));
  const std::string address = server_.Address("/typed.html");
  ASSERT_TRUE(TypeInto(run_->Window(), ChordInputs({VK_MENU, 'D'})));
  ASSERT_TRUE(WaitForFocus(run_->AddressField()));
  SendMessageA(run_->AddressField(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(address.c_str()));
  ASSERT_TRUE(TypeInto(run_->Window(), ChordInputs({VK_RETURN})));
  ASSERT_TRUE(server_.WaitForRequests(1, 20000));
  EXPECT_EQ(server_.Requests()[0].rfind("GET /typed.html HTTP/1.0\r\n", 0), 0u)
      << server_.Requests()[0];
  EXPECT_TRUE(WaitForTitle("Kestrel:TEMPFILE.HTM 2行 ")) << Utf8FromSjis(Title());
  // The load ends with the focus in the view.
  EXPECT_TRUE(WaitForFocus(run_->ViewWindow()));
}

// Tab and Shift+Tab leave the address field for the view, and type nothing into it.
TEST_F(Browsing, TabAndShiftTabLeaveTheAddressFieldForTheView) {
  HWND field = run_->AddressField();
  const std::string text = WindowText(field);
  for (const std::vector<WORD>& keys :
       {std::vector<WORD>{VK_TAB}, std::vector<WORD>{VK_SHIFT, VK_TAB}}) {
    SCOPED_TRACE(keys.size() == 1 ? "Tab" : "Shift+Tab");
    ASSERT_TRUE(TypeInto(run_->Window(), ChordInputs({VK_MENU, 'D'})));
    ASSERT_TRUE(WaitForFocus(field));
    ASSERT_TRUE(TypeInto(run_->Window(), ChordInputs(keys)));
    EXPECT_TRUE(WaitForFocus(run_->ViewWindow()));
    EXPECT_EQ(WindowText(field), text);
  }
}

}  // namespace
}  // namespace kestrel
