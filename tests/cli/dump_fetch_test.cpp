// kestrel-dump's http addresses, in this process, against a scripted server on 127.0.0.1.
#include "cli/dump_fetch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "cli/dump_load.h"
#include "cli/dump_output.h"
#include "cli/process_id.h"
#include "feedback/feedback_recorder.h"
#include "listener.h"
#include "raw_server.h"
#include "response_fixtures.h"
#include "run_dump.h"
#include "text/utf8.h"

namespace kestrel {
namespace {

using testing_net::Answering;
using testing_net::RawServer;
using testing_net::ReadFixture;

std::string Address(std::uint16_t port, const std::string& path) {
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

TEST(ResolveDumpAddress, TellsHttpFromLocalAndWritesTheBrowsersAddress) {
  const struct {
    const char* text;
    AddressKind kind;
    const char* canonical;
    const char* userinfo;
  } cases[] = {
      {"http://127.0.0.1:8080/dir/a.html?q=1#top", AddressKind::Http,
       "http://127.0.0.1:8080/dir/a.html?q=1", ""},
      {"http://example.com:80/", AddressKind::Http, "http://example.com/", ""},
      {"http://example.com", AddressKind::Http, "http://example.com/", ""},
      {"http://user:secret@example.com:81/p", AddressKind::Http, "http://example.com:81/p",
       "user:secret"},
      {"page.html", AddressKind::Local, "", ""},
      {"../pages/page.html", AddressKind::Local, "", ""},
      {"C:\\pages\\page.htm", AddressKind::Local, "", ""},
      {"file:///tmp/page.html", AddressKind::Local, "", ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.text);
    FeedbackRecorder feedback;
    const DumpAddress address = ResolveDumpAddress(test.text);
    EXPECT_EQ(address.kind, test.kind);
    EXPECT_EQ(address.canonical, test.canonical);
    EXPECT_EQ(address.location.userinfo, test.userinfo);
    for (const std::string& line : feedback.lines()) EXPECT_NE(line.rfind("box: ", 0), 0u) << line;
  }
}

TEST(ResolveDumpAddress, RefusesOtherSchemesWithTheBrowsersMessage) {
  FeedbackRecorder feedback;
  EXPECT_EQ(ResolveDumpAddress("ftp://example.com/a").kind, AddressKind::Unsupported);
  EXPECT_TRUE(
      feedback.Saw("box: Kestrel: " + SjisFromUtf8("スキーマ ftp は、サポートされていない")));
}

TEST(ResolveDumpTarget, ResolvesAgainstThePageAndItsBaseAsTheBrowserDoes) {
  const struct {
    const char* page;
    const char* base;
    const char* target;
    AddressKind kind;
    const char* canonical;
    const char* file;
  } cases[] = {
      {"http://h:81/dir/page.html", nullptr, "/search?q=1", AddressKind::Http,
       "http://h:81/search?q=1", ""},
      {"http://h:81/dir/page.html", nullptr, "result.cgi?q=1#part", AddressKind::Http,
       "http://h:81/dir/result.cgi?q=1", ""},
      {"http://h:81/dir/page.html", "http://other/base/", "result.cgi", AddressKind::Http,
       "http://other/base/result.cgi", ""},
      {"http://h/page.html", nullptr, "http://elsewhere:8080/x", AddressKind::Http,
       "http://elsewhere:8080/x", ""},
      {"C:\\pages\\a.htm", nullptr, "b.htm?q=1", AddressKind::Local, "",
       "C:\\pages\\b.htm?q=1"},
      {"C:\\pages\\a.htm", nullptr, "http://h/x", AddressKind::Http, "http://h/x", ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.target);
    FeedbackRecorder feedback;
    const DumpAddress page = ResolveDumpAddress(test.page);
    const DumpAddress target = ResolveDumpTarget(test.target, page.location, test.base);
    EXPECT_EQ(target.kind, test.kind);
    EXPECT_EQ(target.canonical, test.canonical);
    EXPECT_EQ(target.file, test.file);
  }
}

TEST(ResolveDumpTarget, AFileTargetIsCutAsTheBrowserCutsIt) {
  FeedbackRecorder feedback;
  const DumpAddress page = ResolveDumpAddress("C:\\p\\a.htm");
  const std::string long_name(300, 'n');
  const DumpAddress target = ResolveDumpTarget(long_name, page.location, nullptr);
  EXPECT_EQ(target.kind, AddressKind::Local);
  EXPECT_EQ(target.file, ("C:\\p\\" + long_name).substr(0, kMaxPathBytes));
}

class DumpFetchTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps apart the same test run from two builds at once.
    directory_ = std::filesystem::temp_directory_path() /
                 ("kestrel-dump-fetch-" + std::to_string(CurrentProcessId()) + "-" +
                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(directory_);
    std::filesystem::create_directories(directory_);
    sources_.temp = directory_.string();
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  HttpDump Load(const std::string& address_text) {
    address_ = ResolveDumpAddress(address_text);
    EXPECT_EQ(address_.kind, AddressKind::Http);
    return LoadHttpForDump(options_, address_, sources_);
  }

  // Everything left in the test's directory but the probe file of FindTempDir.
  std::vector<std::string> LeftBehind() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
      const std::string name = entry.path().filename().string();
      if (name != "tempfile.tmp") names.push_back(name);
    }
    return names;
  }

  std::vector<std::string> Boxes() const {
    std::vector<std::string> boxes;
    for (const std::string& line : feedback_.lines()) {
      if (line.rfind("box: ", 0) == 0) boxes.push_back(line);
    }
    return boxes;
  }

  std::filesystem::path directory_;
  TempDirSources sources_;
  DumpOptions options_;
  DumpAddress address_;
  FeedbackRecorder feedback_;
};

TEST_F(DumpFetchTest, ThePageServedIsLoadedAndItsFileRemoved) {
  const std::string page =
      "<html><head><title>served</title></head>\n"
      "<body><p>first paragraph</p>\n"
      "<p>second <a href=\"next.html\">link</a></p></body></html>\n";
  for (const DumpView view : {DumpView::Source, DumpView::Page}) {
    SCOPED_TRACE(static_cast<int>(view));
    RawServer server(Answering("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n" + page));
    ASSERT_TRUE(server.listening());
    options_.view = view;
    options_.links = true;
    HttpDump dump = Load(Address(server.port(), "/dir/page.html#part"));
    const std::string received = server.Finish().request;

    ASSERT_EQ(dump.outcome, HttpDumpOutcome::Loaded);
    ASSERT_NE(dump.doc, nullptr);
    EXPECT_EQ(HttpDumpFailure(dump, address_.canonical), "");
    const std::string text = DumpText(*dump.doc, options_, nullptr);
    if (view == DumpView::Source) {
      EXPECT_EQ(text, page);
    } else {
      // The same page read from a file of its own prints the same.
      const std::filesystem::path local = directory_ / "local.html";
      std::ofstream(local, std::ios::binary) << page;
      DumpOptions from_file = options_;
      from_file.address = local.string();
      const auto local_doc = LoadForDump(from_file);
      std::filesystem::remove(local);
      ASSERT_NE(local_doc, nullptr);
      EXPECT_EQ(text, DumpText(*local_doc, from_file, nullptr));
      EXPECT_NE(text.find("second link\n1 "), std::string::npos) << text;
    }
    // What was sent is what the server received: a GET of the path without its fragment,
    // no Referer, no form body.
    EXPECT_EQ(dump.request, received);
    EXPECT_EQ(received.rfind("GET /dir/page.html HTTP/1.0\r\n", 0), 0u) << received;
    EXPECT_NE(received.find("Host: 127.0.0.1:" + std::to_string(server.port()) + "\r\n"),
              std::string::npos);
    EXPECT_EQ(received.find("Referer"), std::string::npos);
    EXPECT_EQ(received.substr(received.size() - 4), "\r\n\r\n");
    // The answer was kept in the dump's own file, which is gone now.
    EXPECT_TRUE(std::regex_match(std::filesystem::path(dump.file).filename().string(),
                                 std::regex("KD[0-9A-F]{8}\\.HTM")))
        << dump.file;
    EXPECT_EQ(std::filesystem::path(dump.file).parent_path(), directory_);
    EXPECT_EQ(LeftBehind(), std::vector<std::string>{});
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
  }
}

TEST_F(DumpFetchTest, TheUserinfoOfTheAddressIsSentAsCredentials) {
  RawServer server(Answering("HTTP/1.0 200 OK\r\n\r\nfine\n"));
  ASSERT_TRUE(server.listening());
  const HttpDump dump = Load("http://Aladdin:open sesame@127.0.0.1:" +
                             std::to_string(server.port()) + "/");
  const std::string received = server.Finish().request;
  EXPECT_EQ(dump.outcome, HttpDumpOutcome::Loaded);
  EXPECT_EQ(dump.request, received);
  EXPECT_NE(received.find("Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n"),
            std::string::npos);
}

TEST_F(DumpFetchTest, WhatIsNotAPageIsRefusedAndLeavesNothingBehind) {
  const struct {
    const char* name;
    const char* fixture;
    HttpDumpOutcome outcome;
    const char* failure;
  } cases[] = {
      {"image", "image.http", HttpDumpOutcome::NotDocument, " is not a text document (image)"},
      {"download", "other.http", HttpDumpOutcome::NotDocument,
       " is not a text document (download)"},
      {"closed at once", "", HttpDumpOutcome::NotFetched, "cannot fetch "},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    RawServer server(Answering(*test.fixture != '\0' ? ReadFixture(test.fixture) : ""));
    ASSERT_TRUE(server.listening());
    const HttpDump dump = Load(Address(server.port(), "/thing"));
    server.Finish();
    EXPECT_EQ(dump.outcome, test.outcome);
    EXPECT_EQ(dump.doc, nullptr);
    const std::string address = Address(server.port(), "/thing");
    const std::string failure = test.failure;
    EXPECT_EQ(HttpDumpFailure(dump, address),
              failure.back() == ' ' ? failure + address : address + failure);
    EXPECT_EQ(LeftBehind(), std::vector<std::string>{});
  }
}

TEST_F(DumpFetchTest, ARefusedConnectionIsReportedAndSendsNothing) {
  std::uint16_t port = 0;
  {
    RawServer closed(Answering(""));  // learn a free port, then let it go
    ASSERT_TRUE(closed.listening());
    port = closed.port();
  }
  const HttpDump dump = Load(Address(port, "/"));
  EXPECT_EQ(dump.outcome, HttpDumpOutcome::NotFetched);
  EXPECT_EQ(dump.request, "");
  EXPECT_EQ(HttpDumpFailure(dump, Address(port, "/")), "cannot fetch " + Address(port, "/"));
  EXPECT_EQ(Boxes(), std::vector<std::string>{"box: Kestrel: ConnectHost Error"});
  EXPECT_EQ(LeftBehind(), std::vector<std::string>{});
}

// A second dump right after the first must find the socket library as a first one does.
TEST_F(DumpFetchTest, EachFetchStartsAndStopsTheSocketLibrary) {
  feedback_.set_record_stages(true);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    feedback_.Clear();
    RawServer server(Answering("HTTP/1.0 200 OK\r\n\r\nagain\n"));
    ASSERT_TRUE(server.listening());
    options_.view = DumpView::Source;
    const HttpDump dump = Load(Address(server.port(), "/"));
    server.Finish();
    ASSERT_EQ(dump.outcome, HttpDumpOutcome::Loaded);
    EXPECT_EQ(DumpText(*dump.doc, options_, nullptr), "again\n");
    EXPECT_TRUE(feedback_.Saw("stage: INIT   "));
  }
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

using testing_cli::DumpRun;
using testing_cli::RunDumpWith;
using testing_cli::TestFolder;
using testing_net::RawServer;
using testing_net::ServerMode;
using testing_net::ServerScript;

// An answer that is not whole is printed as far as it came, then told on stderr with exit 1:
// a script must not take part of a page for all of it. A server that sends nothing at all
// ends the dump after --timeout.
TEST(DumpAnswers, AnAnswerThatIsNotWholeIsPrintedThenTold) {
  const std::string header = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";
  struct Case {
    const char* name;
    ServerMode mode;
    std::string answer;
    std::vector<std::string> options;
    const char* printed;  // the start of what stdout shows
    const char* told;     // what stderr ends with, after the address
  };
  const std::vector<Case> cases = {
      {"reset", ServerMode::Reset, header + "first line\n", {}, "first line",
       " broke off in the answer\n"},
      {"endless", ServerMode::Endless, header + "start\n", {"--size-limit", "1"}, "start",
       " was cut at the size limit\n"},
      {"silent after the header", ServerMode::Silent, header + "so far\n", {"--timeout", "1"},
       "so far", " stopped coming\n"},
      {"silent", ServerMode::Silent, "", {"--timeout", "1"}, "", " in time\n"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    if (test.mode == ServerMode::Reset && !testing_net::ResetsReachThePeer()) continue;
    ServerScript script;
    script.mode = test.mode;
    script.answer = test.answer;
    script.repeat = std::string(100, 'x') + "\n";
    script.send_limit = 8 << 20;
    RawServer server(script);
    ASSERT_TRUE(server.listening());
    TestFolder work;
    std::vector<std::string> arguments = test.options;
    arguments.push_back("http://127.0.0.1:" + std::to_string(server.port()) + "/page.txt");
    const DumpRun run = RunDumpWith(arguments, work.path());
    server.Stop();
    EXPECT_EQ(run.status, 1) << run.errors;
    EXPECT_EQ(run.out.rfind(test.printed, 0), 0u) << run.out.substr(0, 200);
    const std::string told = test.told;
    ASSERT_GE(run.errors.size(), told.size());
    EXPECT_EQ(run.errors.substr(run.errors.size() - told.size()), told) << run.errors;
    // The dump's file is gone, whatever happened.
    for (const auto& entry : std::filesystem::directory_iterator(work.path())) {
      EXPECT_EQ(entry.path().filename().string().rfind("KD", 0), std::string::npos)
          << entry.path();
    }
  }
}

TEST(DumpTemporaryName, CannotBeGuessed) {
  const std::string first = DumpTemporaryName();
  EXPECT_TRUE(std::regex_match(first, std::regex("KD[0-9A-F]{8}\\.HTM"))) << first;
  EXPECT_NE(first, DumpTemporaryName());
}

}  // namespace
}  // namespace kestrel
