// Submitting forms with the real kestrel.exe, driven from outside as a user drives it: Japanese
// text goes into a text field of an EUC-JP page, the submit button is pressed, and the server
// on 127.0.0.1 receives the query or the POST body encoded in the page's own code.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kestrel_process.h"
#include "page_server.h"
#include "shell/resource_ids.h"
#include "stand_ins.h"
#include "temp_folder.h"
#include "text/utf8.h"

namespace kestrel {
namespace {

using testing::KestrelRun;
using testing::WaitUntil;
using testing::WindowText;
using testing_net::PageServer;

// "日本語のページです。今日" in EUC-JP. Most EUC-JP pairs are Shift_JIS pairs too; the last one
// here, followed by an ASCII byte on the same line, is not, and tells the program the page's
// code.
constexpr char kEucSentence[] =
    "\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xA5\xDA\xA1\xBC\xA5\xB8\xA4\xC7\xA4\xB9\xA1\xA3"
    "\xBA\xA3\xC6\xFC";
// "日本" as the form sends it from an EUC-JP page.
constexpr char kEncodedNihon[] = "%C6%FC%CB%DC";

std::string EucPage(const std::string& form) {
  return std::string("<html><body><p>") + kEucSentence + "<br>\n" + form + "\n</body></html>\n";
}

struct ChildSearch {
  const char* window_class;
  std::vector<HWND> found;
};

BOOL CALLBACK MatchChild(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<ChildSearch*>(parameter);
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  if (lstrcmpiA(name, search.window_class) == 0) search.found.push_back(window);
  return TRUE;
}

// The children of `parent` of `window_class`, whatever order the platform lists them in.
std::vector<HWND> ChildrenOf(HWND parent, const char* window_class) {
  ChildSearch search{window_class, {}};
  EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

class FormSubmission : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server_.listening()); }

  void TearDown() override {
    if (run_ && run_->Started()) {
      EXPECT_EQ(run_->Close(), 0u);
    }
  }

  // Starts the program on the page at `path` and waits until its one text field and its one
  // submit button are there.
  void Open(const std::string& path) {
    run_.emplace(server_.Address(path),
                 "[KST]\r\nwaittime=0\r\nhome=http://home.invalid/\r\n");
    ASSERT_TRUE(run_->Started());
    HWND view = run_->ViewWindow();
    ASSERT_TRUE(WaitUntil([&] {
      return ChildrenOf(view, "Edit").size() == 1 && ChildrenOf(view, "Button").size() == 1;
    })) << "the form's controls did not show";
    field_ = ChildrenOf(view, "Edit")[0];
    button_ = ChildrenOf(view, "Button")[0];
  }

  // A click of the mouse on the middle of the button, as the button receives one from the
  // input queue: a press and a release, each handled on its own (not BM_CLICK, which the
  // button answers inside one message).
  void ClickButton() const {
    RECT box{};
    ASSERT_TRUE(GetClientRect(button_, &box));
    const LPARAM middle = MAKELPARAM(box.right / 2, box.bottom / 2);
    PostMessageA(button_, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    PostMessageA(button_, WM_LBUTTONUP, 0, middle);
  }

  // Types "日本" (Shift_JIS, the program's code page) into the field and presses the button.
  void FillInAndSubmit() {
    const std::string nihon = SjisFromUtf8("日本");
    DWORD_PTR answer = 0;
    ASSERT_NE(SendMessageTimeoutA(field_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(nihon.c_str()),
                                  SMTO_NORMAL, testing::kPatience, &answer),
              0);
    ASSERT_EQ(WindowText(field_), nihon);
    // Posted: the whole load runs inside the button's click.
    PostMessageA(button_, BM_CLICK, 0, 0);
  }

  // Waits until the address field shows the server's address of `path`.
  bool WaitForField(const std::string& path) const {
    return WaitUntil([&] { return WindowText(run_->AddressField()) == server_.Address(path); });
  }

  PageServer server_;
  // Fetched documents go to a folder of this test.
  testing::TempFolder temp_;
  testing::ScopedEnvironment temp_variable_{"TEMP", temp_.path()};
  std::optional<KestrelRun> run_;
  HWND field_ = nullptr;
  HWND button_ = nullptr;
};

TEST_F(FormSubmission, AGetFormSendsTheFieldEncodedInThePagesCodeAfterTheAction) {
  server_.Serve("/form.html", HtmlAnswer(EucPage("<form action=\"/search\"><input name=q>"
                                                 "<input type=submit value=go></form>")));
  const std::string target = std::string("/search?q=") + kEncodedNihon;
  server_.Serve(target, HtmlAnswer("<p>found\n"));
  Open("/form.html");
  FillInAndSubmit();

  ASSERT_TRUE(server_.WaitForRequests(2, 20000));
  const std::string request = server_.Requests()[1];
  EXPECT_EQ(request.rfind("GET " + target + " HTTP/1.0\r\n", 0), 0u) << request;
  // The address field shows what was loaded.
  EXPECT_TRUE(WaitForField(target)) << WindowText(run_->AddressField());
}

TEST_F(FormSubmission, APostFormSendsItsPairsAsTheBodyOfThatOneLoadOnly) {
  server_.Serve("/form.html",
                HtmlAnswer(EucPage("<form method=post action=\"/post\"><input name=q>"
                                   "<input type=hidden name=h value=1>"
                                   "<input type=submit name=go value=send></form>")));
  server_.Serve("/post", HtmlAnswer("<p>posted\n"));
  Open("/form.html");
  FillInAndSubmit();

  ASSERT_TRUE(server_.WaitForRequests(2, 20000));
  const std::string body = std::string("q=") + kEncodedNihon + "&h=1&go=send";
  const std::string request = server_.Requests()[1];
  EXPECT_EQ(request.rfind("POST /post HTTP/1.0\r\n", 0), 0u) << request;
  EXPECT_NE(request.find("\r\nContent-Type: application/x-www-form-urlencoded\r\n"),
            std::string::npos)
      << request;
  EXPECT_NE(request.find("\r\nContent-Length: " + std::to_string(body.size()) + "\r\n"),
            std::string::npos)
      << request;
  const std::size_t header_end = request.find("\r\n\r\n");
  ASSERT_NE(header_end, std::string::npos);
  EXPECT_EQ(request.substr(header_end + 4), body);

  // Loading the same address again is a plain GET: the body belonged to the submission.
  ASSERT_TRUE(WaitForField("/post")) << WindowText(run_->AddressField());
  // The caption is set again when the reload has been read; until then the window is not
  // closed, or the quit would end the fetch and the program with status 1.
  const std::string titled = SjisFromUtf8("Kestrel:TEMPFILE.HTM 1行 ");
  ASSERT_TRUE(WaitUntil([&] { return WindowText(run_->Window()).rfind(titled, 0) == 0; }));
  SendMessageA(run_->Window(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("reloading"));
  PostMessageA(run_->Window(), WM_COMMAND, CMD_LOAD, 0);
  ASSERT_TRUE(server_.WaitForRequests(3, 20000));
  EXPECT_EQ(server_.Requests()[2].rfind("GET /post HTTP/1.0\r\n", 0), 0u) << server_.Requests()[2];
  EXPECT_TRUE(WaitUntil([&] { return WindowText(run_->Window()).rfind(titled, 0) == 0; }));
}

// Each submission replaces the page, and with it the button that was pressed: the button must
// not be destroyed while it is still handling its own click. A page that answers with itself is
// submitted again and again; the program must live through it.
TEST_F(FormSubmission, ThePressedButtonOutlivesItsClick) {
  const std::string page =
      EucPage("<form action=\"/again\"><input name=q><input type=submit value=go></form>");
  server_.Serve("/form.html", HtmlAnswer(page));
  const std::string target = std::string("/again?q=") + kEncodedNihon;
  server_.Serve(target, HtmlAnswer(page));
  Open("/form.html");
  for (std::size_t round = 1; round <= 20; ++round) {
    SCOPED_TRACE(round);
    const std::string nihon = SjisFromUtf8("日本");
    SendMessageA(field_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(nihon.c_str()));
    ClickButton();
    ASSERT_TRUE(server_.WaitForRequests(round + 1, 20000));
    // The new page's own controls, not the old ones.
    HWND view = run_->ViewWindow();
    HWND old_button = button_;
    ASSERT_TRUE(WaitUntil([&] {
      const std::vector<HWND> buttons = ChildrenOf(view, "Button");
      return buttons.size() == 1 && buttons[0] != old_button && !IsWindow(old_button);
    }));
    field_ = ChildrenOf(view, "Edit")[0];
    button_ = ChildrenOf(view, "Button")[0];
  }
  EXPECT_EQ(server_.Requests().back().rfind("GET " + target + " HTTP/1.0\r\n", 0), 0u);
}

}  // namespace
}  // namespace kestrel
