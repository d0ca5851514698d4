// Filling in and submitting a page's forms with kestrel-dump: --set, --check, --uncheck and
// --select, --submit, and --follow against a server on 127.0.0.1. The dump runs in this
// process from its command line (run_dump.h).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "page_server.h"
#include "run_dump.h"
#include "text/utf8.h"

namespace kestrel {
namespace {

using testing_cli::DumpRun;
using testing_cli::FileBytes;
using testing_cli::RunDumpWith;
using testing_cli::TestFolder;
using testing_net::PageServer;

// KESTREL_FIXTURES is a macro that names the fixture folder; the fixture pages used here are found
// under it.
const std::filesystem::path kFixtures(KESTREL_FIXTURES);

// The order form and the search form of tests/fixtures/pages/forms.html (Shift_JIS). Its
// buttons, in order: 1 the unnamed search button, 2 "lucky", 3 "go", 4 the image button "map".
std::string FormsPage() { return (kFixtures / "pages" / "forms.html").string(); }

// The search page in one character code: two forms, each with a text field "q"; button 1 sends
// the first by GET to /search, button 2 the second by POST to /post.cgi.
std::string SearchPage(const char* code) {
  // The code is one of "sjis", "euc" or "utf8", giving for example forms/search-euc.html.
  return (kFixtures / "forms" / ("search-" + std::string(code) + ".html")).string();
}

// The fixture's bytes are served unchanged, so the server sends the page in its own character
// code.
std::string PageBytes(const std::string& path) { return FileBytes(path); }

// This builds a bare HTTP/1.0 answer: status line, one Content-Type header, a blank line, then the
// body as given.
std::string HtmlAnswer(const std::string& body) {
  return "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n" + body;
}

// The arguments are taken by value so the caller's list is left as it is, and the page goes last,
// after every option.
std::vector<std::string> With(std::vector<std::string> arguments, const std::string& page) {
  arguments.push_back(page);
  return arguments;
}

// The default values of the order form, as it is sent when nothing was changed.
constexpr char kOrderDefaults[] =
    "name=&pin=12&備考=&news=yes&size=M&colour=red&count=3&fruit=b&"
    "note=%88%EA%8Ds%96%DA%0D%0A%93%F1%8Ds%96%DA";

// Each case runs the dump on forms.html with its edits. The first line printed is the method and
// target, and the second is the body, empty for a GET. So a GET prints "GET /search?...\n\n" and a
// POST prints "POST /order.cgi\n" followed by its body and a line feed.
TEST(DumpSubmit, PrintsWhatTheFormSendsAfterTheEditsInTheirOrder) {
  // This is copied into a std::string so the POST cases can build their expected text with +.
  const std::string defaults = kOrderDefaults;
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::string out;
  } cases[] = {
      {"initial values, hidden field, unnamed button left out",
       {"--submit", "1"},
       "GET /search?q=%92%B9&from=top\n\n"},
      {"typed Japanese in Shift_JIS, the named button sent",
       {"--submit", "2", "--set", "q=日本"},
       "GET /search?q=%93%FA%96%7B&from=top&lucky=%88%EA%8C%8F\n\n"},
      {"only the first = splits name from text",
       {"--submit", "1", "--set", "q=a b&c=d"},
       "GET /search?q=a+b%26c%3Dd&from=top\n\n"},
      {"maxlength 8 keeps 8 bytes",
       {"--submit", "1", "--set", "q=あいうえおか"},
       "GET /search?q=%82%A0%82%A2%82%A4%82%A6&from=top\n\n"},
      {"maxlength never keeps half a character",
       {"--submit", "1", "--set", "q=aあいうえ"},
       "GET /search?q=a%82%A0%82%A2%82%A4&from=top\n\n"},
      {"the later --set wins", {"--submit", "1", "--set", "q=x", "--set", "q=y"},
       "GET /search?q=y&from=top\n\n"},
      {"post with the page's values", {"--submit", "3"},
       "POST /order.cgi\n" + defaults + "&go=%92%8D%95%B6\n"},
      {"image button", {"--submit", "4"}, "POST /order.cgi\n" + defaults + "&map=?0,0\n"},
      {"every kind of control changed",
       {"--submit", "3", "--uncheck", "news=yes", "--check", "agree=", "--check", "size=L",
        "--check", "colour=blue", "--select", "count=二", "--select", "fruit=ぶどう", "--set",
        "note=x", "--set", "name=山田", "--set", "pin=9999", "--set", "備考=メモ"},
       "POST /order.cgi\nname=%8ER%93c&pin=9999&備考=%83%81%83%82&agree=&size=L&colour=blue&"
       "count=2&fruit=b&fruit=%82%D4%82%C7%82%A4&note=x&go=%92%8D%95%B6\n"},
      {"a radio button unchecks the rest of its group, in the order given",
       {"--submit", "3", "--check", "size=L", "--check", "size=S"},
       "POST /order.cgi\nname=&pin=12&備考=&news=yes&size=S&colour=red&count=3&fruit=b&"
       "note=%88%EA%8Ds%96%DA%0D%0A%93%F1%8Ds%96%DA&go=%92%8D%95%B6\n"},
      {"an unchecked radio button leaves its question unanswered",
       {"--submit", "3", "--uncheck", "size=M"},
       "POST /order.cgi\nname=&pin=12&備考=&news=yes&colour=red&count=3&fruit=b&"
       "note=%88%EA%8Ds%96%DA%0D%0A%93%F1%8Ds%96%DA&go=%92%8D%95%B6\n"},
      {"items chosen by value; a list adds to its selection",
       {"--submit", "3", "--select", "count=2", "--select", "fruit=a"},
       "POST /order.cgi\nname=&pin=12&備考=&news=yes&size=M&colour=red&count=2&fruit=a&"
       "fruit=b&note=%88%EA%8Ds%96%DA%0D%0A%93%F1%8Ds%96%DA&go=%92%8D%95%B6\n"},
      {"a text area holds every line break as CR LF",
       {"--submit", "3", "--set", "note=a\nb\r\nc\rd"},
       "POST /order.cgi\nname=&pin=12&備考=&news=yes&size=M&colour=red&count=3&fruit=b&"
       "note=a%0D%0Ab%0D%0Ac%0D%0Ad&go=%92%8D%95%B6\n"},
      {"Shift_JIS output keeps the page's own bytes",
       {"--submit", "3", "--out", "sjis", "--set", "備考=メモ"},
       SjisFromUtf8("POST /order.cgi\nname=&pin=12&備考=%83%81%83%82&news=yes&size=M&"
                    "colour=red&count=3&fruit=b&note=%88%EA%8Ds%96%DA%0D%0A%93%F1%8Ds%96%DA&"
                    "go=%92%8D%95%B6\n")},
  };
  // One folder serves every case, since no case writes anything that a later case reads.
  const TestFolder work;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const DumpRun run = RunDumpWith(With(test.arguments, FormsPage()), work.path());
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.out, test.out);
  }
}

// Every case types the same q=日本 (added below), so only the page's character code, or a --code
// choice, changes the bytes sent.
TEST(DumpSubmit, SendsTheTypedTextInThePagesCharacterCode) {
  const struct {
    const char* code;
    std::vector<std::string> arguments;
    const char* out;
  } cases[] = {
      {"sjis", {"--submit", "1"}, "GET /search?q=%93%FA%96%7B\n\n"},
      {"euc", {"--submit", "1"}, "GET /search?q=%C6%FC%CB%DC\n\n"},
      {"utf8", {"--submit", "1"}, "GET /search?q=%E6%97%A5%E6%9C%AC\n\n"},
      // The character-code menu's choice overrides what was detected.
      {"sjis", {"--submit", "1", "--code", "euc"}, "GET /search?q=%C6%FC%CB%DC\n\n"},
      {"euc", {"--submit", "2"}, "POST /post.cgi\nq=%C6%FC%CB%DC&send=%C1%F7%A4%EB\n"},
  };
  const TestFolder work;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.code);
    std::vector<std::string> arguments = test.arguments;
    // The --set comes after the case's own options, after --submit and any --code.
    arguments.insert(arguments.end(), {"--set", "q=日本"});
    const DumpRun run = RunDumpWith(With(arguments, SearchPage(test.code)), work.path());
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.out, test.out);
  }
}

// The target comes from the page: an escape sequence in it must reach the terminal as text.
TEST(DumpSubmit, ControlBytesOfThePageArePrintedAsBlanks) {
  const TestFolder work;
  // The fixture's form target holds an escape sequence. The expected line shows each control byte
  // as a blank, with the printable bytes after it left as text.
  const DumpRun run = RunDumpWith(
      {"--submit", "1", (kFixtures / "forms" / "control-bytes.html").string()}, work.path());
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.out, "POST /x [2J ]0;owned ? end\na=1\n");
}

// A refused edit or button number ends the run with status 2 and prints nothing on out. The
// message is "kestrel-dump: " and the option as typed, then the reason and a line feed. Status 2
// keeps these apart from the status 1 of a target that cannot be loaded.
TEST(DumpSubmit, WhatMatchesNothingIsRefusedAndNothingIsSent) {
  const struct {
    std::vector<std::string> arguments;
    std::string page;
    const char* error;
  } cases[] = {
      {{"--submit", "5"}, FormsPage(), "--submit 5: the page has 4 submit or image buttons"},
      {{"--submit", "1"}, (kFixtures / "pages" / "lists.html").string(),
       "--submit 1: the page has 0 submit or image buttons"},
      {{"--submit", "1", "--set", "nothere=1"}, FormsPage(),
       "--set nothere=1: no text field, password field or text area named nothere"},
      // Names are compared byte for byte.
      {{"--submit", "1", "--set", "Q=1"}, FormsPage(),
       "--set Q=1: no text field, password field or text area named Q"},
      {{"--submit", "1", "--set", "news=yes"}, FormsPage(),
       "--set news=yes: no text field, password field or text area named news"},
      {{"--submit", "3", "--check", "news=no"}, FormsPage(),
       "--check news=no: no check box or radio button named news with the value no"},
      {{"--submit", "3", "--uncheck", "size=XL"}, FormsPage(),
       "--uncheck size=XL: no check box or radio button named size with the value XL"},
      {{"--submit", "3", "--select", "count=4"}, FormsPage(),
       "--select count=4: no list named count has the item 4"},
      {{"--submit", "3", "--select", "q=鳥"}, FormsPage(),
       "--select q=鳥: no list named q has the item 鳥"},
      // An edit that matched does not let a later one through.
      {{"--submit", "1", "--set", "q=x", "--check", "agree=yes"}, FormsPage(),
       "--check agree=yes: no check box or radio button named agree with the value yes"},
  };
  const TestFolder work;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.error);
    const DumpRun run = RunDumpWith(With(test.arguments, test.page), work.path());
    // The empty out shows that nothing is printed as sent, even when earlier edits in the same run
    // matched.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.errors.find("kestrel-dump: " + std::string(test.error) + "\n"),
              std::string::npos)
        << run.errors;
  }
}

class DumpFollowTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server_.listening()); }

  // Every run uses the fixture's folder as its working folder.
  DumpRun Run(const std::vector<std::string>& arguments) {
    return RunDumpWith(arguments, work_.path());
  }

  // What the dump prints for the answer page when it is asked for directly.
  std::string DumpOf(const std::string& path, const std::vector<std::string>& options) {
    // This fetch goes through the same server, so it adds a request to server_.Requests(); tests
    // that count requests read the log before calling it.
    const DumpRun run = Run(With(options, server_.Address(path)));
    EXPECT_EQ(run.status, 0) << run.errors;
    return run.out;
  }

  // answer_ holds Shift_JIS bytes. The tests look for 結果 in its UTF-8 form in run.out, so the
  // default output converts the page to UTF-8.
  const std::string answer_ = SjisFromUtf8(
      "<html><body><h1>結果</h1><p>見つかった <a href=\"more.html\">次</a></p></body></html>\n");
  TestFolder work_;
  PageServer server_;
};

TEST_F(DumpFollowTest, AGetFormSendsTheTypedTextInThePagesCodeAndPrintsTheAnswer) {
  const struct {
    const char* code;
    const char* target;
  } cases[] = {
      {"sjis", "/search?q=%93%FA%96%7B"},
      {"euc", "/search?q=%C6%FC%CB%DC"},
      {"utf8", "/search?q=%E6%97%A5%E6%9C%AC"},
  };
  // The same view options go to the follow run and to DumpOf, so the two printouts can be compared
  // whole.
  const std::vector<std::string> view = {"--links", "--width", "30"};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.code);
    const std::string page = "/search-" + std::string(test.code) + ".html";
    // Each code has its own page and target, so the served answers of earlier iterations do not
    // collide.
    server_.Serve(page, HtmlAnswer(PageBytes(SearchPage(test.code))));
    server_.Serve(test.target, HtmlAnswer(answer_));
    // The log keeps the requests of earlier iterations, including DumpOf's fetches, so only
    // requests after this count are looked at.
    const std::size_t before = server_.Requests().size();

    std::vector<std::string> arguments = {"--submit", "1", "--set", "q=日本", "--follow"};
    arguments.insert(arguments.end(), view.begin(), view.end());
    const DumpRun run = Run(With(arguments, server_.Address(page)));
    EXPECT_EQ(run.status, 0) << run.errors;

    const std::vector<std::string> requests = server_.Requests();
    // There are two new requests: the page itself, then the form's target. The second one is the
    // submission.
    ASSERT_EQ(requests.size(), before + 2);
    const std::string& sent = requests[before + 1];
    // rfind at position 0 is a prefix test: the request must start with this request line.
    EXPECT_EQ(sent.rfind("GET " + std::string(test.target) + " HTTP/1.0\r\n", 0), 0u) << sent;
    // The page came from the server, so its address is sent as the Referer.
    EXPECT_NE(sent.find("Referer: " + server_.Address(page) + "\r\n"), std::string::npos) << sent;
    // A GET carries no body, so it must not announce a length.
    EXPECT_EQ(sent.find("Content-Length"), std::string::npos) << sent;
    // The answer is printed with the view options, as if it had been asked for itself.
    EXPECT_EQ(run.out, DumpOf(test.target, view));
    EXPECT_NE(run.out.find("結果"), std::string::npos) << run.out;
  }
}

TEST_F(DumpFollowTest, APostFormSendsItsBodyWithThatOneRequest) {
  // The EUC page's second button posts its form to /post.cgi.
  server_.Serve("/search-euc.html", HtmlAnswer(PageBytes(SearchPage("euc"))));
  server_.Serve("/post.cgi", HtmlAnswer(answer_));
  const DumpRun run = Run({"--submit", "2", "--set", "q=日本", "--follow",
                           server_.Address("/search-euc.html")});
  EXPECT_EQ(run.status, 0) << run.errors;
  const std::vector<std::string> requests = server_.Requests();
  // A fresh fixture starts with an empty log, so exactly two requests means the POST was sent once
  // and was not fetched a second time.
  ASSERT_EQ(requests.size(), 2u);
  // The page itself was a plain GET.
  EXPECT_EQ(requests[0].rfind("GET /search-euc.html HTTP/1.0\r\n", 0), 0u) << requests[0];
  EXPECT_EQ(requests[0].find("Content-Length"), std::string::npos);
  const std::string& posted = requests[1];
  // Content-Length below is checked against this body's byte count, which is all ASCII after
  // percent encoding.
  const std::string body = "q=%C6%FC%CB%DC&send=%C1%F7%A4%EB";
  EXPECT_EQ(posted.rfind("POST /post.cgi HTTP/1.0\r\n", 0), 0u) << posted;
  EXPECT_NE(posted.find("Content-Type: application/x-www-form-urlencoded\r\n"),
            std::string::npos);
  EXPECT_NE(posted.find("Content-Length: " + std::to_string(body.size()) + "\r\n"),
            std::string::npos);
  // The body is everything after the first blank line that ends the header.
  EXPECT_EQ(posted.substr(posted.find("\r\n\r\n") + 4), body);
  // The printed answer must match what a direct fetch of /post.cgi prints with no options.
  EXPECT_EQ(run.out, DumpOf("/post.cgi", {}));
}

// A local page has no address a server should see, and a relative target resolves against
// its base address.
TEST_F(DumpFollowTest, ALocalPageResolvesAgainstItsBaseAndSendsNoReferer) {
  // The page is on disk, but its base address points at the server's /dir/, so the relative action
  // found.cgi becomes /dir/found.cgi.
  const std::filesystem::path page = work_.path() / "local.html";
  std::ofstream(page, std::ios::binary)
      << "<html><head><base href=\"" << server_.Address("/dir/") << "\"></head><body>\n"
      << "<form action=\"found.cgi\"><input name=\"w\" value=\"1\"><input type=\"submit\">"
      << "</form></body></html>\n";
  // Only the edited value w=2 is served. The page's own value 1 would ask for an address with no
  // answer.
  server_.Serve("/dir/found.cgi?w=2", HtmlAnswer(answer_));
  const DumpRun run = Run({"--submit", "1", "--set", "w=2", "--follow", page.string()});
  EXPECT_EQ(run.status, 0) << run.errors;
  const std::vector<std::string> requests = server_.Requests();
  // One request only: the page was read from disk, and only the form target went to the server.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].rfind("GET /dir/found.cgi?w=2 HTTP/1.0\r\n", 0), 0u) << requests[0];
  EXPECT_EQ(requests[0].find("Referer"), std::string::npos) << requests[0];
  EXPECT_NE(run.out.find("結果"), std::string::npos) << run.out;
}

TEST_F(DumpFollowTest, ALocalTargetIsReadAsAFile) {
  const std::filesystem::path answer = work_.path() / "answer.html";
  std::ofstream(answer, std::ios::binary) << answer_;
  const std::filesystem::path page = work_.path() / "page.html";
  // A form without named controls sends nothing, so its GET target is the action itself.
  std::ofstream(page, std::ios::binary) << "<html><body><form action=\"" << answer.string()
                                        << "\"><input type=\"submit\"></form></body></html>\n";
  const DumpRun run = Run({"--submit", "1", "--follow", page.string()});
  EXPECT_EQ(run.status, 0) << run.errors;
  // The direct run prints answer.html as it would print any page given on the command line, and
  // the followed target must print the same.
  const DumpRun direct = Run({answer.string()});
  EXPECT_EQ(run.out, direct.out);
  EXPECT_NE(run.out.find("結果"), std::string::npos) << run.out;
}

TEST_F(DumpFollowTest, ATargetThatCannotBeLoadedFailsAsAnAddressDoes) {
  std::uint16_t closed_port = 0;
  {
    // The server in this block is destroyed at its end, so nothing listens on that port afterwards
    // unless another process takes it.
    const PageServer closed;  // learn a free port, then let it go
    ASSERT_TRUE(closed.listening());
    closed_port = closed.port();
  }
  const std::string unreachable = "http://127.0.0.1:" + std::to_string(closed_port) + "/x";
  const struct {
    std::string action;
    const char* error;
  } cases[] = {
      {unreachable, "cannot fetch "},
      {"mailto:someone@example.com", "mailto"},
      {(work_.path() / "missing.html").string(), "cannot read "},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.action);
    const std::filesystem::path page = work_.path() / "page.html";
    // The page is rewritten for each case, each time with the case's target as its form action.
    std::ofstream(page, std::ios::binary) << "<html><body><form action=\"" << test.action
                                          << "\"><input type=\"submit\"></form></body></html>\n";
    const DumpRun run = Run({"--submit", "1", "--follow", page.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.errors.find(test.error), std::string::npos) << run.errors;
  }
}

}  // namespace
}  // namespace kestrel
