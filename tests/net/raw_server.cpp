/*
 * Serves exactly one scripted connection on a background thread. Run waits in poll steps for a
 * connection, then acts as `script_.mode` says and writes what it sees into `record_`;
 * `client_went_away` is set only by ReadRequest, SendBytes and the Silent loop. Finish joins the
 * thread, so a test reads `record_` only after the thread has ended. Stop sets `stop_` first, so a
 * server that never got a connection, or that loops until stopped, can end. The destructor calls
 * Stop before closing the listener.
 */
#include "raw_server.h"

#include <chrono>

#include "listener.h"
#include "server_connection.h"

namespace kestrel::testing_net {

namespace {

constexpr int kPollMs = 20;

}  // namespace

RawServer::RawServer(ServerScript script, const char* address) : script_(std::move(script)) {
  library_started_ = StartSocketLibrary();
  listener_ = OpenListener(address, port_);
  if (listener_ != kNoSocket) thread_ = std::thread(&RawServer::Run, this);
}

RawServer::~RawServer() {
  Stop();
  CloseSocket(listener_);
  if (library_started_) StopSocketLibrary();
}

// Does not set `stop_`: for NeverRead, for Silent while the client stays, and for Endless without
// a limit while sends keep working, this waits until the client or a Stop ends the run.
const ServerRecord& RawServer::Finish() {
  if (thread_.joinable()) thread_.join();
  return record_;
}

const ServerRecord& RawServer::Stop() {
  stop_ = true;
  return Finish();
}

void RawServer::Run() {
  // A stop before any connection arrives returns with `connected` still false.
  while (!stop_ && WaitReadable(listener_, kPollMs) != WaitResult::Ready) {
  }
  if (stop_) return;
  const SocketHandle connection = AcceptConnection(listener_);
  if (connection == kNoSocket) return;
  record_.connected = true;

  switch (script_.mode) {
    // Nothing is read or sent; the connection goes straight to ShutDownAndClose.
    case ServerMode::CloseAtOnce:
      break;
    case ServerMode::NeverRead:
      while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
      break;
    case ServerMode::Answer:
      if (ReadRequest(connection)) SendBytes(connection, script_.answer);
      break;
    case ServerMode::Silent:
      if (ReadRequest(connection) && SendBytes(connection, script_.answer)) {
        char byte;
        while (!stop_) {
          if (WaitReadable(connection, kPollMs) != WaitResult::Ready) continue;
          // A result of 0 or less means the client closed or failed; any byte the client does send
          // is read and dropped.
          if (ReceiveSome(connection, &byte, 1) <= 0) {
            record_.client_went_away = true;
            break;
          }
        }
      }
      break;
    case ServerMode::Reset:
      if (ReadRequest(connection)) SendBytes(connection, script_.answer);
      ResetConnection(connection);
      // Returning here skips the orderly ShutDownAndClose below.
      return;
    case ServerMode::Endless:
      if (ReadRequest(connection) && SendBytes(connection, script_.answer)) {
        // The limit is checked before each repeat, so `sent` can pass `send_limit` by less than
        // one repeat. The loop also ends on the first short send or on a stop.
        while (!stop_ && (script_.send_limit == 0 || record_.sent < script_.send_limit) &&
               SendBytes(connection, script_.repeat)) {
        }
      }
      break;
  }
  ShutDownAndClose(connection);
}

bool RawServer::ReadRequest(SocketHandle connection) {
  // Appends to `record_.request`; Stopped yields false without marking the client gone.
  const RequestEnd end = ReadHttpRequest(connection, stop_, record_.request);
  if (end == RequestEnd::ClientGone) record_.client_went_away = true;
  return end == RequestEnd::Complete;
}

bool RawServer::SendBytes(SocketHandle connection, const std::string& bytes) {
  const std::size_t sent = SendEverything(connection, bytes);
  record_.sent += sent;
  // A short send counts as the client going away, as SendEverything promises; the bytes that did
  // go out are still added to `sent`.
  if (sent < bytes.size()) record_.client_went_away = true;
  return sent == bytes.size();
}

}  // namespace kestrel::testing_net
