/*
 * Runs a loopback HTTP server on a background thread for the length of a test. The constructor
 * starts the socket library and the listener, passing `port_` to OpenListener, and starts the
 * thread running Run only when listening worked. The destructor sets `stop_` and joins the thread
 * before closing the listener. Run takes one connection at a time, reads the whole request,
 * answers from `answers_` by request target and then appends the request to `requests_`. Both
 * tables are shared with the test thread under `mutex_`, so Serve and Requests may be called while
 * the server runs.
 */
#include "page_server.h"

#include <chrono>

#include "listener.h"
#include "server_connection.h"

namespace kestrel::testing_net {

namespace {

// Poll step in milliseconds: how often Run rechecks `stop_` while idle, and how often
// WaitForRequests looks again.
constexpr int kPollMs = 20;

// The request target of a request line "METHOD TARGET HTTP/1.0".
std::string RequestTarget(const std::string& request) {
  // The target lies between the first two spaces: "GET /a.html HTTP/1.0" gives start 3, end 11,
  // target "/a.html". A request with fewer than two spaces gives "", which matches no path unless
  // a test served "".
  const std::size_t start = request.find(' ');
  if (start == std::string::npos) return {};
  const std::size_t end = request.find(' ', start + 1);
  if (end == std::string::npos) return {};
  return request.substr(start + 1, end - start - 1);
}

}  // namespace

PageServer::PageServer() {
  library_started_ = StartSocketLibrary();
  listener_ = OpenListener("127.0.0.1", port_);
  if (listener_ != kNoSocket) thread_ = std::thread(&PageServer::Run, this);
}

PageServer::~PageServer() {
  // Must come before the join, since Run leaves its loop only when it sees `stop_`.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  // Closed only after the thread is joined, so Run never waits on a closed listener.
  CloseSocket(listener_);
  if (library_started_) StopSocketLibrary();
}

std::string PageServer::Address(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void PageServer::Serve(const std::string& path, const std::string& answer) {
  const std::lock_guard lock(mutex_);
  answers_[path] = answer;
}

std::vector<std::string> PageServer::Requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

bool PageServer::WaitForRequests(std::size_t count, int milliseconds) const {
  // A count that is already reached returns true at once, even with 0 milliseconds; otherwise
  // Requests() is checked again after each kPollMs sleep.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (Requests().size() < count) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
  }
  return true;
}

std::string PageServer::AnswerFor(const std::string& request) const {
  const std::lock_guard lock(mutex_);
  const auto found = answers_.find(RequestTarget(request));
  if (found != answers_.end()) return found->second;
  return "HTTP/1.0 404 Not Found\r\nContent-Type: text/html\r\n\r\n<p>not found\n";
}

void PageServer::Run() {
  while (!stop_) {
    // Waiting in short steps instead of blocking in accept lets a stop be noticed.
    if (WaitReadable(listener_, kPollMs) != WaitResult::Ready) continue;
    const SocketHandle connection = AcceptConnection(listener_);
    if (connection == kNoSocket) continue;
    std::string request;
    // Only complete requests are answered and recorded; a client that leaves early or a stop
    // mid-read leaves nothing in `requests_`.
    if (ReadHttpRequest(connection, stop_, request) == RequestEnd::Complete) {
      SendEverything(connection, AnswerFor(request));
      // Recorded after the send, so when WaitForRequests returns true the answer to that request
      // has already been sent.
      const std::lock_guard lock(mutex_);
      requests_.push_back(request);
    }
    ShutDownAndClose(connection);
  }
}

}  // namespace kestrel::testing_net
