// HttpFetch when memory runs out. This program replaces the global operator new
// (tests/failing_allocations.h) so that a test can make every allocation from a given size on
// fail; it is a program of its own so that no other test runs under that allocator.
#include <gtest/gtest.h>

#include <filesystem>
#include <new>

#include "feedback/feedback.h"
#include "feedback/feedback_recorder.h"
#include "net/connect_host.h"
#include "net/http_fetch.h"
#include "raw_server.h"
#include "tests/failing_allocations.h"

namespace kestrel {
namespace {

using testing_net::RawServer;
using testing_net::ServerMode;
using testing_net::ServerScript;

using memory_testing::FailingAllocations;

// Records message boxes into room reserved beforehand, so that recording needs no memory.
struct BoxLog {
  BoxLog() { texts.reserve(16); }
  std::vector<std::string_view> texts;
};

class MemoryFailureTest : public testing::Test {
 protected:
  void SetUp() override {
    table_ = SilentFeedback(&log_);
    table_.message_box = [](void* context, std::string_view, std::string_view text, BoxButtons) {
      // Only fixed messages are expected here; the views are of the literals below, which
      // live as long as the program.
      for (const std::string_view known : {"memerr", "recv buf error", "socket error"}) {
        if (text == known) static_cast<BoxLog*>(context)->texts.push_back(known);
      }
      return BoxAnswer::Ok;
    };
    previous_ = InstallFeedback(&table_);
    file_ = (std::filesystem::temp_directory_path() / "kestrel-memory-TEMPFILE.HTM").string();
    session_.Location = &location_;
    session_.WaitTime = 0;
  }
  void TearDown() override {
    StopSocketsIfStarted(session_.Connection);
    InstallFeedback(previous_);
    std::filesystem::remove(file_);
  }

  BoxLog log_;
  Feedback table_{};
  const Feedback* previous_ = nullptr;
  std::string file_;
  UrlParts location_;
  HttpSession session_;
};

TEST_F(MemoryFailureTest, NoRoomForTheRequestLineEndsTheFetch) {
  ServerScript script;
  script.answer = "HTTP/1.0 200 OK\r\n\r\nnever asked for";
  RawServer server(script);
  ASSERT_TRUE(server.listening());
  const std::string path = "/" + std::string(2 << 20, 'p');
  int result = -1;
  {
    const FailingAllocations failing(1 << 20);
    result = HttpFetch(session_, "http://127.0.0.1/long", "127.0.0.1", server.port(), path, file_);
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(log_.texts, std::vector<std::string_view>{"memerr"});
  const auto& record = server.Finish();
  EXPECT_TRUE(record.connected);
  EXPECT_TRUE(record.request.empty());
  EXPECT_TRUE(record.client_went_away);  // the socket was closed, not left open
  EXPECT_FALSE(session_.Running);
}

TEST_F(MemoryFailureTest, NoRoomForTheHeaderEndsTheFetch) {
  ServerScript script;
  script.mode = ServerMode::Endless;
  script.answer = "HTTP/1.0 200 OK\r\n";
  script.repeat = "X-Filler: " + std::string(100, 'f') + "\r\n";
  script.send_limit = 4 << 20;
  RawServer server(script);
  ASSERT_TRUE(server.listening());
  int result = -1;
  {
    const FailingAllocations failing(64 << 10);
    result = HttpFetch(session_, "http://127.0.0.1/", "127.0.0.1", server.port(), "/", file_);
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(log_.texts, std::vector<std::string_view>{"recv buf error"});
  EXPECT_TRUE(server.Finish().client_went_away);
  EXPECT_FALSE(session_.Running);
}

}  // namespace
}  // namespace kestrel
