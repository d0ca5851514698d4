// A scripted HTTP server for tests: a thread with a listening socket on 127.0.0.1 (or another
// loopback address) and a free port. It takes one connection, records the request bytes and
// answers as its script says, so a test can see exactly what the client sent and feed it
// exactly the bytes it wants, malformed ones included.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "net/socket.h"

namespace kestrel::testing_net {

enum class ServerMode {
  Answer,       // read the request, send `answer`, close
  Silent,       // read the request, send `answer` (often nothing), wait for the client to go away
  CloseAtOnce,  // close the connection as soon as it is accepted
  Endless,      // read the request, send `answer` and then `repeat` again and again
  NeverRead,    // accept and read nothing, until stopped
  Reset,        // read the request, send `answer`, then reset the connection instead of closing
};

struct ServerScript {
  ServerMode mode = ServerMode::Answer;
  std::string answer;
  std::string repeat;            // Endless only
  std::size_t send_limit = 0;    // Endless: stop after this many bytes; 0 means never
};

// The script of a server that reads the request and answers with `answer`.
inline ServerScript Answering(std::string answer) {
  ServerScript script;
  script.answer = std::move(answer);
  return script;
}

// What the server saw of its one connection.
struct ServerRecord {
  bool connected = false;
  std::string request;
  std::size_t sent = 0;
  bool client_went_away = false;  // a send failed or a read ended before the server closed
};

class RawServer {
 public:
  explicit RawServer(ServerScript script, const char* address = "127.0.0.1");
  ~RawServer();
  RawServer(const RawServer&) = delete;
  RawServer& operator=(const RawServer&) = delete;

  bool listening() const { return listener_ != kNoSocket; }
  std::uint16_t port() const { return port_; }

  // Waits until the server has finished with its connection.
  const ServerRecord& Finish();
  // Stops waiting (for a connection that will not come) and returns what was seen.
  const ServerRecord& Stop();

 private:
  void Run();
  bool ReadRequest(SocketHandle connection);
  bool SendBytes(SocketHandle connection, const std::string& bytes);

  ServerScript script_;
  bool library_started_ = false;
  SocketHandle listener_ = kNoSocket;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  ServerRecord record_;
  std::thread thread_;
};

}  // namespace kestrel::testing_net
