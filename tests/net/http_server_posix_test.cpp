// HttpFetch against a real HTTP server: python3 -m http.server, started by the test in a
// directory of its own on a free port of 127.0.0.1.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "feedback/feedback_recorder.h"
#include "net/http_fetch.h"

namespace kestrel {
namespace {

// Reads the whole file as raw bytes; if the file cannot be opened, the result is empty.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the bytes unchanged in binary mode, replacing any earlier content. The temporary stream
// closes at the end of the statement, so the file is complete before the server serves it.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Each test gets its own python http.server serving root_/site. Fetches are saved to
// root_/TEMPFILE.HTM, outside the served directory.
class PythonHttpServer : public testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / "kestrel-python-http-server";
    // Clears whatever an earlier run left in the directory.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "site");
    // Port 0 lets the server pick a free port; it prints which one. The shell prints its own
    // process id first and then becomes the server, so the test knows whom to stop.
    const std::string command = "cd '" + (root_ / "site").string() +
                                "' && echo $$ && exec python3 -u -m http.server --bind "
                                "127.0.0.1 0 2>/dev/null";
    pipe_ = popen(command.c_str(), "r");
    ASSERT_NE(pipe_, nullptr);
    char line[512];
    // The first line is the shell's process id from "echo $$". Because exec then replaces the
    // shell with python, that id is the server's.
    ASSERT_NE(std::fgets(line, sizeof line, pipe_), nullptr);
    pid_ = static_cast<pid_t>(std::atol(line));
    ASSERT_NE(std::fgets(line, sizeof line, pipe_), nullptr) << "python3 did not start";
    unsigned port = 0;
    // The server's start banner names the port it chose; -u keeps python from buffering it, so
    // fgets does not block.
    ASSERT_EQ(std::sscanf(line, "Serving HTTP on 127.0.0.1 port %u", &port), 1) << line;
    port_ = static_cast<std::uint16_t>(port);
    // session_ points at location_, a member that lives exactly as long as the session.
    session_.Location = &location_;
    session_.WaitTime = 0;
  }

  void TearDown() override {
    // The server is stopped first because pclose waits for the process to end.
    if (pid_ > 0) kill(pid_, SIGTERM);
    if (pipe_ != nullptr) pclose(pipe_);
    std::filesystem::remove_all(root_);
  }

  int Fetch(const std::string& path) {
    const std::string url = "http://127.0.0.1:" + std::to_string(port_) + path;
    return HttpFetch(session_, url, "127.0.0.1", port_, path,
                     (root_ / "TEMPFILE.HTM").string());
  }

  std::filesystem::path root_;
  FILE* pipe_ = nullptr;
  pid_t pid_ = 0;
  std::uint16_t port_ = 0;
  FeedbackRecorder feedback_;
  UrlParts location_;
  HttpSession session_;
};

TEST_F(PythonHttpServer, FetchesDocumentsAndImages) {
  // 2000 numbered lines make every stretch of the body distinct, so lost or repeated bytes show in
  // the comparison.
  std::string page = "<html><head><title>\x93\xfa\x96\x7b</title></head><body>\r\n";
  for (int i = 0; i < 2000; ++i) page += "<p>line " + std::to_string(i) + "</p>\r\n";
  page += "</body></html>\r\n";
  WriteFile(root_ / "site" / "page.html", page);
  // The length of 20 is given explicitly because the literal holds NUL bytes, which would
  // otherwise end the string early.
  const std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00;", 20);
  WriteFile(root_ / "site" / "pixel.gif", gif);

  ASSERT_EQ(Fetch("/page.html"), 1);
  EXPECT_EQ(ReadFile(root_ / "TEMPFILE.HTM"), page);
  EXPECT_EQ(session_.ResponseKind, ContentKind::Document);

  // The second fetch overwrites the same output file, and the session's ResponseKind now must say
  // Image.
  ASSERT_EQ(Fetch("/pixel.gif"), 1);
  EXPECT_EQ(ReadFile(root_ / "TEMPFILE.HTM"), gif);
  EXPECT_EQ(session_.ResponseKind, ContentKind::Image);

  // rfind with position 0 matches only at the start, so no recorded feedback line may begin with
  // "box: ".
  for (const std::string& line : feedback_.lines()) {
    EXPECT_NE(line.rfind("box: ", 0), 0u) << line;
  }
}

}  // namespace
}  // namespace kestrel
