// A test HTTP server for a whole browsing session: a thread with a listening socket on
// 127.0.0.1 and a free port that takes connection after connection, reads each request and
// answers from a table of request paths with the exact bytes the test gave (a path not in the
// table gets a short 404 answer), then closes the connection, as an HTTP/1.0 server does.
// Every request is recorded in the order it came.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/socket.h"

namespace kestrel::testing_net {

class PageServer {
 public:
  PageServer();
  ~PageServer();
  PageServer(const PageServer&) = delete;
  PageServer& operator=(const PageServer&) = delete;

  bool listening() const { return listener_ != kNoSocket; }
  std::uint16_t port() const { return port_; }
  // "http://127.0.0.1:PORT" followed by `path`.
  std::string Address(const std::string& path) const;

  // The whole answer (status line, header, blank line, body) for requests of `path`, which is
  // the request target as sent, e.g. "/index.html".
  void Serve(const std::string& path, const std::string& answer);

  // The requests answered so far, each whole, in order.
  std::vector<std::string> Requests() const;
  // Waits until `count` requests have been answered; false when that takes longer than
  // `milliseconds`.
  bool WaitForRequests(std::size_t count, int milliseconds) const;

 private:
  void Run();
  std::string AnswerFor(const std::string& request) const;

  bool library_started_ = false;
  SocketHandle listener_ = kNoSocket;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::map<std::string, std::string> answers_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

}  // namespace kestrel::testing_net
