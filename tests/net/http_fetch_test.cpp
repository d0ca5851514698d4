// HttpFetch against servers the tests start on the loopback interface.
#include "net/http_fetch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "feedback/feedback_recorder.h"
#include "listener.h"
#include "net/connect_host.h"
#include "net/socket.h"
#include "raw_server.h"
#include "response_fixtures.h"
#include "text/utf8.h"

namespace kestrel {
namespace {

using testing_net::kResponseFixtures;
using testing_net::Answering;
using testing_net::RawServer;
using testing_net::ReadFixture;
using testing_net::ServerMode;
using testing_net::ServerRecord;
using testing_net::ServerScript;

ServerScript InMode(ServerMode mode, std::string answer = {}, std::string repeat = {}) {
  ServerScript script;
  script.mode = mode;
  script.answer = std::move(answer);
  script.repeat = std::move(repeat);
  return script;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Box(const std::string& text) { return "box: Kestrel: " + text; }

// The bytes a status line "%ld %ld " reports, or -1 when the line is something else.
long long ProgressBytes(const std::string& line) {
  long long seconds = 0, bytes = 0;
  char rest = 0;
  if (std::sscanf(line.c_str(), "status: %lld %lld %c", &seconds, &bytes, &rest) == 2) {
    return bytes;
  }
  return -1;
}

class HttpFetchTest : public testing::Test {
 protected:
  void SetUp() override {
    directory_ = std::filesystem::temp_directory_path() /
                 ("kestrel-fetch-" +
                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  // Builds that run the same tests at once each need their own folder.
                  "-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::remove_all(directory_);
    std::filesystem::create_directories(directory_);
    file_ = (directory_ / "TEMPFILE.HTM").string();
    session_.Location = &location_;
    session_.WaitTime = 0;
    session_.Echo = {&echoed_, [](void* context, int column, int row, std::string_view text) {
                       static_cast<std::vector<std::string>*>(context)->push_back(
                           std::to_string(column) + "," + std::to_string(row) + " " +
                           std::string(text));
                     }};
    feedback_.set_record_stages(true);
  }
  void TearDown() override {
    StopSocketsIfStarted(session_.Connection);
    std::filesystem::remove_all(directory_);
  }

  // Fetches path from the server as Navigate would, with the canonical address of a non-80 port.
  int Fetch(std::uint16_t port, const std::string& path, const HeldKeys& keys = {},
            std::string_view referer = {}, const std::string& host = "127.0.0.1") {
    const std::string url = "http://" + host + ":" + std::to_string(port) + path;
    return HttpFetch(session_, url, host, port, path, file_, keys, referer);
  }

  std::string Stored() { return ReadFile(file_); }

  std::vector<std::string> Boxes() const {
    std::vector<std::string> boxes;
    for (const std::string& line : feedback_.lines()) {
      if (line.rfind("box: ", 0) == 0) boxes.push_back(line);
    }
    return boxes;
  }

  // The echoed pieces put back into rows; a piece must start where its row ended.
  std::vector<std::string> EchoRows() const {
    std::vector<std::string> rows;
    for (const std::string& piece : echoed_) {
      std::size_t column = 0, row = 0;
      int text_at = 0;
      // Not "%zu,%zu %n": a space in the format would skip a carriage return of the text.
      EXPECT_EQ(std::sscanf(piece.c_str(), "%zu,%zu%n", &column, &row, &text_at), 2);
      if (rows.size() <= row) rows.resize(row + 1);
      EXPECT_EQ(rows[row].size(), column) << piece;
      rows[row] += piece.substr(static_cast<std::size_t>(text_at) + 1);
    }
    return rows;
  }

  std::vector<std::string> Stages() const {
    std::vector<std::string> stages;
    for (const std::string& line : feedback_.lines()) {
      if (line.rfind("stage: ", 0) == 0) stages.push_back(line.substr(7));
    }
    return stages;
  }

  long long LargestProgress() const {
    long long largest = -1;
    for (const std::string& line : feedback_.lines()) largest = std::max(largest, ProgressBytes(line));
    return largest;
  }

  std::filesystem::path directory_;
  std::string file_;
  UrlParts location_;
  HttpSession session_;
  std::vector<std::string> echoed_;
  FeedbackRecorder feedback_;
};

// What goes on the wire, byte for byte.
TEST_F(HttpFetchTest, SendsTheRequestBytesInOrder) {
  struct Case {
    const char* name;
    std::optional<std::string> post_body;
    std::string userinfo;
    std::string referer;
    bool send_alone;
    std::string expected;  // "PORT" stands for the server's port
  };
  const std::string common_tail =
      "Accept-Language: ja, en\r\n"
      "User-Agent: Mozilla/2.0 (compatible; Kestrel/0.02B)\r\n"
      "Host: 127.0.0.1:PORT\r\n";
  const Case cases[] = {
      {"get", std::nullopt, "", "", false,
       "GET /dir/page.html?q=1 HTTP/1.0\r\nAccept: text/html, */*\r\n" + common_tail + "\r\n"},
      {"post", std::string("name=%82%A0&x=1"), "", "", false,
       "POST /dir/page.html?q=1 HTTP/1.0\r\nAccept: text/html, */*\r\n" + common_tail +
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 15\r\n\r\n"
           "name=%82%A0&x=1"},
      {"userinfo", std::nullopt, "Aladdin:open sesame", "", false,
       "GET /dir/page.html?q=1 HTTP/1.0\r\nAuthorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n"
       "Accept: text/html, */*\r\n" +
           common_tail + "\r\n"},
      {"referer", std::nullopt, "", "http://h/from.html", false,
       "GET /dir/page.html?q=1 HTTP/1.0\r\nAccept: text/html, */*\r\n"
       "Referer: http://h/from.html\r\n" +
           common_tail + "\r\n"},
      {"local referer", std::nullopt, "", "C:\\from.htm", false,
       "GET /dir/page.html?q=1 HTTP/1.0\r\nAccept: text/html, */*\r\n" + common_tail + "\r\n"},
      {"send alone", std::nullopt, "", "", true,
       "GET /dir/page.html?q=1 HTTP/1.0\r\nAccept: text/html, */*\r\n" + common_tail + "\r\n"},
  };
  for (const Case& request : cases) {
    SCOPED_TRACE(request.name);
    RawServer server(Answering("HTTP/1.0 200 OK\r\n\r\nok"));
    ASSERT_TRUE(server.listening());
    session_.PostBody = request.post_body;
    location_.userinfo = request.userinfo;
    session_.Hosts.send_alone_host = request.send_alone ? "127.0.0.1" : "";
    // What the fetch says it handed over, after what an earlier fetch left there.
    std::string sent = "earlier\r\n";
    session_.SentRequest = &sent;
    EXPECT_EQ(Fetch(server.port(), "/dir/page.html?q=1#frag", {}, request.referer), 1);
    std::string expected = request.expected;
    expected.replace(expected.find("PORT"), 4, std::to_string(server.port()));
    const std::string received = server.Finish().request;
    EXPECT_EQ(received, expected);
    EXPECT_EQ(sent, "earlier\r\n" + received);
    EXPECT_EQ(Stored(), "ok");
  }
}

TEST_F(HttpFetchTest, WalksThroughItsStagesAndReports) {
  RawServer server(Answering(ReadFixture("plain_text.http")));
  ASSERT_TRUE(server.listening());
  ASSERT_EQ(Fetch(server.port(), "/p"), 1);
  server.Finish();

  std::vector<std::string> stages = Stages();
  // The first fetch of a session starts the socket library; the file size shows only for
  // reads after the header's.
  std::erase_if(stages, [](const std::string& stage) {
    return stage.find_first_not_of(" 0123456789") == std::string::npos;
  });
  EXPECT_EQ(stages, (std::vector<std::string>{"INIT   ", "SOCKET ", "DNS    ", "CONNECT",
                                              "GetPath", "RECV HD", "RECV BD", "CLOSE  "}));
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/p";
  EXPECT_TRUE(feedback_.Saw("status: " + url));
  EXPECT_TRUE(feedback_.Saw("trace 100: send  =GET /p HTTP/1.0\r\n "));
  // The last status is the transfer rate of the whole answer.
  std::string last_status;
  for (const std::string& line : feedback_.lines()) {
    if (line.rfind("status: ", 0) == 0) last_status = line;
  }
  const std::string total = std::to_string(ReadFixture("plain_text.http").size());
  EXPECT_EQ(last_status.rfind("status: " + total + " / ", 0), 0u) << last_status;
  EXPECT_EQ(LargestProgress(), std::stoll(total));
  EXPECT_TRUE(Boxes().empty());
  // The header was echoed line by line from the top left.
  ASSERT_GE(echoed_.size(), 3u);
  EXPECT_EQ(echoed_[0], "0,0 HTTP/1.0 200 OK\r");
  EXPECT_EQ(echoed_[1], "0,1 Server: fixture\r");
}

// The socket library is started by the first fetch of a session and kept for the next ones,
// until the session gives it back.
TEST_F(HttpFetchTest, TheSocketLibraryStartsOnceForASession) {
  struct Round {
    const char* name;
    bool stopped_before;
    bool starts;
  };
  for (const Round round : {Round{"first", false, true}, Round{"second", false, false},
                            Round{"after the stop", true, true}}) {
    SCOPED_TRACE(round.name);
    if (round.stopped_before) {
      StopSocketsIfStarted(session_.Connection);
      EXPECT_FALSE(session_.Connection.SocketsStarted);
    }
    feedback_.Clear();
    RawServer server(Answering("HTTP/1.0 200 OK\r\n\r\nx"));
    ASSERT_TRUE(server.listening());
    ASSERT_EQ(Fetch(server.port(), "/p"), 1);
    server.Finish();
    const std::vector<std::string> stages = Stages();
    ASSERT_FALSE(stages.empty());
    EXPECT_EQ(stages.front(), round.starts ? "INIT   " : "DNS    ");
    EXPECT_TRUE(session_.Connection.SocketsStarted);
  }
}

TEST_F(HttpFetchTest, StoresAndClassifiesEachKindOfAnswer) {
  for (const auto& fixture : kResponseFixtures) {
    SCOPED_TRACE(fixture.file);
    feedback_.Clear();
    session_.ResponseKind = ContentKind::Other == fixture.kind ? ContentKind::Document
                                                                : ContentKind::Other;
    RawServer server(Answering(ReadFixture(fixture.file)));
    ASSERT_TRUE(server.listening());
    EXPECT_EQ(Fetch(server.port(), "/x"), 1);
    server.Finish();
    EXPECT_EQ(Stored(), fixture.stored);
    EXPECT_EQ(session_.ResponseKind, fixture.kind);
    const std::vector<std::string> boxes = Boxes();
    if (*fixture.message == '\0') {
      EXPECT_TRUE(boxes.empty());
    } else {
      EXPECT_EQ(boxes, std::vector<std::string>{Box(fixture.message)});
    }
  }
}

TEST_F(HttpFetchTest, AnAnswerInManySmallPiecesIsTheSame) {
  // A header longer than one read and a body longer than several.
  std::string header = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n";
  for (int i = 0; i < 20; ++i) header += "X-Filler-" + std::to_string(i) + ": " + std::string(30, 'f') + "\r\n";
  header += "\r\n";
  std::string body;
  for (int i = 0; body.size() < 50000; ++i) body += "line " + std::to_string(i) + "\n";
  RawServer server(Answering(header + body));
  ASSERT_TRUE(server.listening());
  EXPECT_EQ(Fetch(server.port(), "/big"), 1);
  server.Finish();
  EXPECT_EQ(Stored(), body);
  EXPECT_EQ(LargestProgress(), static_cast<long long>(header.size() + body.size()));
  EXPECT_TRUE(feedback_.Saw("stage: " + SizeStageText(static_cast<std::int64_t>(body.size()))));
  // The echo, put together again from its pieces, shows every header line on its own row,
  // however the reads cut them.
  const std::vector<std::string> rows = EchoRows();
  std::size_t line_start = 0;
  for (std::size_t row = 0; row < 23; ++row) {
    const std::size_t line_end = header.find('\n', line_start);
    ASSERT_LT(row, rows.size());
    EXPECT_EQ(rows[row], header.substr(line_start, line_end - line_start));
    line_start = line_end + 1;
  }
}

TEST_F(HttpFetchTest, AnEmptyAnswerIsNoAnswer) {
  for (const ServerMode mode : {ServerMode::Answer, ServerMode::CloseAtOnce}) {
    feedback_.Clear();
    RawServer server(InMode(mode));
    ASSERT_TRUE(server.listening());
    EXPECT_EQ(Fetch(server.port(), "/"), 0);
    EXPECT_TRUE(server.Finish().connected);
    EXPECT_EQ(Stored(), "");
    // Nothing arrived, so there was nothing to repair.
    for (const std::string& box : Boxes()) EXPECT_EQ(box.find("size zero"), std::string::npos);
  }
}

TEST_F(HttpFetchTest, ARefusedConnectionIsReported) {
  std::uint16_t port = 0;
  {
    RawServer closed(Answering(""));  // learn a free port, then let it go
    ASSERT_TRUE(closed.listening());
    port = closed.port();
  }
  std::string sent;
  session_.SentRequest = &sent;
  EXPECT_EQ(Fetch(port, "/"), 0);
  EXPECT_EQ(Boxes(), std::vector<std::string>{Box("ConnectHost Error")});
  EXPECT_EQ(sent, "");  // nothing was handed over without a connection
}

TEST_F(HttpFetchTest, AnUnknownHostIsReported) {
  EXPECT_EQ(Fetch(80, "/", {}, {}, "kestrel-test.invalid"), 0);
  EXPECT_EQ(Boxes(), std::vector<std::string>{Box("host kestrel-test.invalid not found")});
}

// 127.9.8.7 is a loopback address with no name: it must be reached, not looked up.
TEST_F(HttpFetchTest, ADottedAddressWithoutANameIsReached) {
  RawServer server(Answering("HTTP/1.0 200 OK\r\n\r\nreached"), "127.9.8.7");
  if (!server.listening()) GTEST_SKIP() << "127.9.8.7 cannot be bound here";
  EXPECT_EQ(Fetch(server.port(), "/", {}, {}, "127.9.8.7"), 1);
  server.Finish();
  EXPECT_EQ(Stored(), "reached");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(HttpFetchTest, TheReplacementHostIsTriedWhenTheFirstFails) {
  RawServer server(Answering("HTTP/1.0 200 OK\r\n\r\nreplaced"));
  ASSERT_TRUE(server.listening());
  // Nothing listens on 127.0.0.2 at the server's port: the connection is refused there.
  session_.Hosts.replaced_host = "127.0.0.2";
  session_.Hosts.replacement_host = "127.0.0.1";
  EXPECT_EQ(Fetch(server.port(), "/", {}, {}, "127.0.0.2"), 1);
  const ServerRecord& record = server.Finish();
  EXPECT_EQ(Stored(), "replaced");
  EXPECT_EQ(Boxes(), std::vector<std::string>{Box("ConnectHost Error")});
  // The Host line names the host that was asked for.
  EXPECT_NE(record.request.find("Host: 127.0.0.2:" + std::to_string(server.port()) + "\r\n"),
            std::string::npos);
}

TEST_F(HttpFetchTest, LookUpsAskTheFixedHostsAndMoveTheLocation) {
  struct Case {
    HeldKeys keys;
    const char* request_line;
    const char* path;
    const char* stage;
  };
  for (const Case& lookup : {
           Case{{.shift = true}, "GET /web/*/http://orig.test/a/b.html HTTP/1.0\r\n",
                "/web/*/http://orig.test/a/b.html", "GetPath"},
           Case{{.shift = true, .alt = true},
                "GET /search?q=cache:http://orig.test/a/b.html HTTP/1.0\r\n",
                "/search?q=cache:http://orig.test/a/b.html", "GetPath"},
       }) {
    SCOPED_TRACE(lookup.request_line);
    feedback_.Clear();
    RawServer server(Answering("HTTP/1.0 200 OK\r\n\r\nfrom the archive"));
    ASSERT_TRUE(server.listening());
    session_.Hosts.archive_host = "127.0.0.1";
    session_.Hosts.search_host = "127.0.0.1";
    session_.Hosts.lookup_port = server.port();
    location_ = UrlParts{"http", "orig.test", 80, "/a/b.html", ""};
    EXPECT_EQ(HttpFetch(session_, "http://orig.test/a/b.html#part", "orig.test", 80,
                        "/a/b.html#part", file_, lookup.keys),
              1);
    const std::string request = server.Finish().request;
    EXPECT_EQ(request.substr(0, request.find("\r\n") + 2), lookup.request_line);
    // The Host line keeps the host the page was asked of.
    EXPECT_NE(request.find("\r\nHost: orig.test\r\n"), std::string::npos);
    EXPECT_TRUE(feedback_.Saw("status: " + std::string(lookup.request_line)));
    EXPECT_TRUE(feedback_.Saw("stage: " + std::string(lookup.stage)));
    EXPECT_EQ(location_.scheme, "http");
    EXPECT_EQ(location_.host, "127.0.0.1");
    EXPECT_EQ(location_.port, 80);  // the port is left as it was
    EXPECT_EQ(location_.path, lookup.path);
    EXPECT_EQ(Stored(), "from the archive");
  }
}

TEST_F(HttpFetchTest, CtrlSendsTheWholeUrl) {
  RawServer server(Answering("HTTP/1.0 200 OK\r\n\r\nx"));
  ASSERT_TRUE(server.listening());
  session_.PostBody = "a=1";
  EXPECT_EQ(Fetch(server.port(), "/p#frag", {.ctrl = true}), 1);
  const std::string request = server.Finish().request;
  EXPECT_EQ(request.substr(0, request.find("\r\n")),
            "POST http://127.0.0.1:" + std::to_string(server.port()) + "/p HTTP/1.0");
  EXPECT_TRUE(feedback_.Saw("stage: PostUrl"));
}

TEST_F(HttpFetchTest, WithoutATemporaryFileTheAnswerIsStillRead) {
  RawServer server(Answering("HTTP/1.0 200 OK\r\n\r\nlost"));
  ASSERT_TRUE(server.listening());
  file_ = (directory_ / "missing" / "TEMPFILE.HTM").string();
  EXPECT_EQ(Fetch(server.port(), "/"), 1);
  server.Finish();
  EXPECT_EQ(Boxes(), std::vector<std::string>{Box("tmpfile create error")});
  EXPECT_FALSE(std::filesystem::exists(file_));
  EXPECT_EQ(LargestProgress(), 23);
}

// A server that sends header lines for ever, never the blank line: the fetch stops at the
// header buffer's limit, says so and lets the server go.
TEST_F(HttpFetchTest, AnEndlessHeaderIsCutOffWithBoundedMemory) {
  feedback_.set_record_stages(false);
  ServerScript script = InMode(ServerMode::Endless, "HTTP/1.0 200 OK\r\n",
                               "X-Filler: " + std::string(1000, 'f') + "\r\n");
  script.send_limit = 20 << 20;
  RawServer server(script);
  ASSERT_TRUE(server.listening());
  EXPECT_EQ(Fetch(server.port(), "/"), 0);
  const ServerRecord& record = server.Finish();
  EXPECT_TRUE(record.client_went_away);
  EXPECT_LT(record.sent, std::size_t{20} << 20);
  EXPECT_EQ(Boxes(), std::vector<std::string>{Box("recv buf error")});
  // The read that did not fit was counted, not kept.
  EXPECT_GT(LargestProgress(), static_cast<long long>(kMaxHeaderBytes));
  EXPECT_LE(LargestProgress(), static_cast<long long>(kMaxHeaderBytes + kHeaderReadBytes));
  // The pumps kept running while the header came in.
  EXPECT_GT(std::count(feedback_.lines().begin(), feedback_.lines().end(), "pump"),
            static_cast<long>(kMaxHeaderBytes / kHeaderReadBytes) - 1);
}

// A server that ends its header lines with bare line feeds still delivers a body larger than
// the header buffer: the body goes to the file as it arrives.
TEST_F(HttpFetchTest, ABareLineFeedHeaderEndsWhereItsBlankLineIs) {
  feedback_.set_record_stages(false);
  const std::string body(3 << 20, 'b');
  RawServer server(Answering("HTTP/1.0 200 OK\nContent-Type: text/plain\n\n" + body));
  ASSERT_TRUE(server.listening());
  EXPECT_EQ(Fetch(server.port(), "/"), 1);
  server.Finish();
  EXPECT_EQ(Stored().size(), body.size());
  EXPECT_EQ(Stored(), body);
  EXPECT_EQ(session_.LastBodyEnd, BodyEnd::Complete);
  EXPECT_EQ(Boxes(), std::vector<std::string>{Box("linefeed illeg")});
}

// An endless body stops at the limit, keeps what arrived, and says so.
TEST_F(HttpFetchTest, AnEndlessBodyStopsAtItsLimit) {
  feedback_.set_record_stages(false);
  ServerScript script = InMode(ServerMode::Endless,
                               "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nstart",
                               std::string(4096, 'x'));
  script.send_limit = 64 << 20;
  RawServer server(script);
  ASSERT_TRUE(server.listening());
  session_.BodyLimit = 1 << 20;
  EXPECT_EQ(Fetch(server.port(), "/"), 1);
  const ServerRecord& record = server.Finish();
  EXPECT_LT(record.sent, std::size_t{64} << 20);
  const std::string stored = Stored();
  EXPECT_EQ(stored.size(), std::size_t{1} << 20);
  EXPECT_EQ(stored.substr(0, 6), "startx");
  EXPECT_EQ(session_.LastBodyEnd, BodyEnd::Limited);
  EXPECT_TRUE(feedback_.Saw("status: " + SjisFromUtf8("受信を打ち切りました (上限): ") +
                            std::to_string(LargestProgress()) + SjisFromUtf8(" バイト")));
}

// A connection reset in the middle of the body keeps what arrived and says the answer was cut.
TEST_F(HttpFetchTest, AResetInTheBodyIsToldAndKeepsWhatArrived) {
  if (!testing_net::ResetsReachThePeer()) GTEST_SKIP() << "no connection resets here";
  feedback_.set_record_stages(false);
  ServerScript script = InMode(ServerMode::Reset,
                               "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<p>part");
  RawServer server(script);
  ASSERT_TRUE(server.listening());
  EXPECT_EQ(Fetch(server.port(), "/"), 1);
  server.Finish();
  EXPECT_EQ(Stored(), "<p>part");
  EXPECT_EQ(session_.LastBodyEnd, BodyEnd::Cut);
  EXPECT_TRUE(feedback_.Saw("status: " + SjisFromUtf8("受信が途中で切れました: ") +
                            std::to_string(LargestProgress()) + SjisFromUtf8(" バイト")));
}

// Without a user to quit, a server that stops sending ends the fetch after the idle time: before
// the header with nothing, in the body with what arrived.
TEST_F(HttpFetchTest, AServerThatStopsSendingTimesOut) {
  feedback_.set_record_stages(false);
  session_.IdleTimeoutSeconds = 1;
  {
    RawServer server(InMode(ServerMode::Silent));
    ASSERT_TRUE(server.listening());
    EXPECT_EQ(Fetch(server.port(), "/"), 0);
    EXPECT_EQ(session_.LastBodyEnd, BodyEnd::TimedOut);
    EXPECT_TRUE(server.Finish().client_went_away);
  }
  {
    RawServer server(InMode(ServerMode::Silent,
                            "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<p>so far"));
    ASSERT_TRUE(server.listening());
    EXPECT_EQ(Fetch(server.port(), "/"), 1);
    EXPECT_EQ(Stored(), "<p>so far");
    EXPECT_EQ(session_.LastBodyEnd, BodyEnd::TimedOut);
    EXPECT_TRUE(feedback_.Saw("status: " + SjisFromUtf8("応答が止まりました: ") +
                              std::to_string(LargestProgress()) + SjisFromUtf8(" バイト")));
    server.Finish();
  }
}

// A server that accepts and then says nothing: the fetch waits with the window alive and ends
// cleanly when the user quits.
TEST_F(HttpFetchTest, ASilentServerEndsWhenThePumpAnswersQuit) {
  RawServer server(InMode(ServerMode::Silent));
  ASSERT_TRUE(server.listening());
  feedback_.set_pumps_before_quit(20);
  EXPECT_EQ(Fetch(server.port(), "/"), 0);
  EXPECT_TRUE(session_.QuitRequested);
  const ServerRecord& record = server.Finish();
  EXPECT_TRUE(record.client_went_away);  // the socket was closed
  EXPECT_EQ(std::count(feedback_.lines().begin(), feedback_.lines().end(), "pump"), 21);
  EXPECT_TRUE(Boxes().empty());
}

// A host that takes no new connections: a listener whose queue is full and which never accepts
// drops the next connection's first packet, so that connection waits as one to a silent host
// on the network does. The wait keeps the window alive, and the user can quit.
TEST_F(HttpFetchTest, AConnectionThatIsNeverAnsweredEndsWhenThePumpAnswersQuit) {
  // The listener and the queued connections are the test's own, made before the fetch starts
  // the session's sockets: the test starts the socket library for them, as the servers do.
  struct SocketLibrary {
    bool started = StartSocketLibrary();
    ~SocketLibrary() {
      if (started) StopSocketLibrary();
    }
  } library;
  ASSERT_TRUE(library.started);
  std::uint16_t port = 0;
  const SocketHandle listener = testing_net::OpenListener("127.0.0.1", port, 0);
  ASSERT_NE(listener, kNoSocket);
  const std::uint32_t loopback = *ParseDottedIPv4("127.0.0.1");
  std::vector<SocketHandle> queued;
  bool waiting = false;
  for (int attempt = 0; attempt < 16 && !waiting; ++attempt) {
    queued.push_back(OpenStreamSocket());
    waiting = StartConnect(queued.back(), loopback, port) == ConnectProgress::InProgress &&
              WaitConnected(queued.back(), 300) == ConnectProgress::InProgress;
  }
  ASSERT_TRUE(waiting) << "the listener's queue never filled";

  feedback_.set_pumps_before_quit(5);
  EXPECT_EQ(Fetch(port, "/"), 0);
  EXPECT_TRUE(session_.QuitRequested);
  EXPECT_EQ(std::count(feedback_.lines().begin(), feedback_.lines().end(), "pump"), 6);
  EXPECT_TRUE(Boxes().empty()) << "leaving is not a failure to report";
  for (const SocketHandle socket : queued) CloseSocket(socket);
  CloseSocket(listener);
}

// A server that never reads a request too large for the connection's buffers: the send waits
// with the window alive, and the user can quit.
TEST_F(HttpFetchTest, ARequestTheServerNeverReadsEndsWhenThePumpAnswersQuit) {
  RawServer server(InMode(ServerMode::NeverRead));
  ASSERT_TRUE(server.listening());
  session_.PostBody = std::string(64u << 20, 'x');
  feedback_.set_pumps_before_quit(5);
  EXPECT_EQ(Fetch(server.port(), "/form"), 0);
  EXPECT_TRUE(session_.QuitRequested);
  EXPECT_EQ(std::count(feedback_.lines().begin(), feedback_.lines().end(), "pump"), 6);
  EXPECT_TRUE(Boxes().empty()) << "leaving is not a failure to report";
  server.Stop();
}

// A server whose body never ends: it goes to the file, not to memory, and the user can quit.
TEST_F(HttpFetchTest, AnEndlessBodyEndsWhenThePumpAnswersQuit) {
  feedback_.set_record_stages(false);
  RawServer server(InMode(ServerMode::Endless, "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n",
                          std::string(4096, 'b')));
  ASSERT_TRUE(server.listening());
  feedback_.set_pumps_before_quit(200);
  EXPECT_EQ(Fetch(server.port(), "/"), 0);
  EXPECT_TRUE(session_.QuitRequested);
  EXPECT_TRUE(server.Finish().client_went_away);
  EXPECT_LE(std::filesystem::file_size(file_), 200u * kBodyReadBytes);
  EXPECT_TRUE(Boxes().empty());
}

// A load asked for from inside the pumping of a running fetch is refused and leaves the
// running one alone.
TEST_F(HttpFetchTest, ASecondFetchFromThePumpIsRefused) {
  RawServer first(Answering(ReadFixture("plain_text.http")));
  RawServer second(Answering("HTTP/1.0 200 OK\r\n\r\nsecond"));
  ASSERT_TRUE(first.listening() && second.listening());

  struct Nested {
    std::string file;
    std::uint16_t port;
    HttpSession* session;
    std::optional<int> result;
    bool running_seen = false;
  } nested{(directory_ / "SECOND.HTM").string(), second.port(), &session_, std::nullopt};
  Feedback table = SilentFeedback(&nested);
  table.pump_messages = [](void* context) {
    auto& inner = *static_cast<Nested*>(context);
    if (!inner.result) {
      inner.running_seen = inner.session->Running;
      inner.result = HttpFetch(*inner.session, "http://127.0.0.1/", "127.0.0.1", inner.port,
                               "/", inner.file);
    }
    return PumpResult::Continue;
  };
  const Feedback* previous = InstallFeedback(&table);
  const int result = Fetch(first.port(), "/first");
  InstallFeedback(previous);

  EXPECT_EQ(result, 1);
  EXPECT_EQ(nested.result, 0);
  EXPECT_TRUE(nested.running_seen);
  EXPECT_FALSE(session_.Running);
  EXPECT_EQ(Stored(), kResponseFixtures[0].stored);
  EXPECT_FALSE(second.Stop().connected);
  EXPECT_TRUE(first.Finish().connected);
}

}  // namespace
}  // namespace kestrel
