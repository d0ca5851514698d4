#include "raw_server.h"

#include <cstdlib>

#include "listener.h"

namespace kestrel::testing_net {

namespace {

constexpr int kPollMs = 20;

// The Content-Length of a request header, or 0.
std::size_t ContentLength(const std::string& header) {
  const std::string name = "Content-Length: ";
  const std::size_t at = header.find(name);
  if (at == std::string::npos) return 0;
  return static_cast<std::size_t>(std::strtoul(header.c_str() + at + name.size(), nullptr, 10));
}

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

const ServerRecord& RawServer::Finish() {
  if (thread_.joinable()) thread_.join();
  return record_;
}

const ServerRecord& RawServer::Stop() {
  stop_ = true;
  return Finish();
}

void RawServer::Run() {
  while (!stop_ && WaitReadable(listener_, kPollMs) != WaitResult::Readable) {
  }
  if (stop_) return;
  const SocketHandle connection = AcceptConnection(listener_);
  if (connection == kNoSocket) return;
  record_.connected = true;

  switch (script_.mode) {
    case ServerMode::CloseAtOnce:
      break;
    case ServerMode::Answer:
      if (ReadRequest(connection)) SendBytes(connection, script_.answer);
      break;
    case ServerMode::Silent:
      if (ReadRequest(connection)) {
        char byte;
        while (!stop_) {
          if (WaitReadable(connection, kPollMs) != WaitResult::Readable) continue;
          if (ReceiveSome(connection, &byte, 1) <= 0) {
            record_.client_went_away = true;
            break;
          }
        }
      }
      break;
    case ServerMode::Endless:
      if (ReadRequest(connection) && SendBytes(connection, script_.answer)) {
        while (!stop_ && (script_.send_limit == 0 || record_.sent < script_.send_limit) &&
               SendBytes(connection, script_.repeat)) {
        }
      }
      break;
  }
  ShutDownAndClose(connection);
}

// Reads one request: its header and as many body bytes as Content-Length says.
bool RawServer::ReadRequest(SocketHandle connection) {
  char buffer[4096];
  while (!stop_) {
    const std::size_t header_end = record_.request.find("\r\n\r\n");
    if (header_end != std::string::npos &&
        record_.request.size() >= header_end + 4 + ContentLength(record_.request)) {
      return true;
    }
    if (WaitReadable(connection, kPollMs) != WaitResult::Readable) continue;
    const long received = ReceiveSome(connection, buffer, sizeof buffer);
    if (received <= 0) {
      record_.client_went_away = true;
      return false;
    }
    record_.request.append(buffer, static_cast<std::size_t>(received));
  }
  return false;
}

bool RawServer::SendBytes(SocketHandle connection, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const long sent = SendSome(connection, bytes.data() + done, bytes.size() - done);
    if (sent <= 0) {
      record_.client_went_away = true;
      return false;
    }
    done += static_cast<std::size_t>(sent);
    record_.sent += static_cast<std::size_t>(sent);
  }
  return true;
}

}  // namespace kestrel::testing_net
