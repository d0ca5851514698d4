/*
 * Reads and writes one connection of a test server in poll steps. ReadHttpRequest keeps appending
 * until the header's blank line and the body its Content-Length asks for are both in;
 * SendEverything loops over partial sends until all bytes are out or a send fails. PageServer and
 * RawServer both use them.
 */
#include "server_connection.h"

#include <cstdlib>

namespace kestrel::testing_net {

namespace {

constexpr int kPollMs = 20;

// The Content-Length of a request header, or 0.
std::size_t ContentLength(const std::string& header) {
  // Matched case-sensitively and with exactly one space, anywhere in the request; any other
  // spelling, or non-digits after it, counts as 0, so the request ends at the blank line.
  const std::string name = "Content-Length: ";
  const std::size_t at = header.find(name);
  if (at == std::string::npos) return 0;
  return static_cast<std::size_t>(std::strtoul(header.c_str() + at + name.size(), nullptr, 10));
}

}  // namespace

RequestEnd ReadHttpRequest(SocketHandle connection, const std::atomic<bool>& stop,
                           std::string& request) {
  char buffer[4096];
  while (!stop) {
    // Checked before every read, so bytes already in `request` count: with the header end at index
    // 40 and "Content-Length: 5", completion needs size 49.
    const std::size_t header_end = request.find("\r\n\r\n");
    if (header_end != std::string::npos &&
        request.size() >= header_end + 4 + ContentLength(request)) {
      return RequestEnd::Complete;
    }
    if (WaitReadable(connection, kPollMs) != WaitResult::Ready) continue;
    const long received = ReceiveSome(connection, buffer, sizeof buffer);
    // 0 is an orderly close and negative a failure; both mean the client is gone.
    if (received <= 0) return RequestEnd::ClientGone;
    request.append(buffer, static_cast<std::size_t>(received));
  }
  return RequestEnd::Stopped;
}

std::size_t SendEverything(SocketHandle connection, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const long sent = SendSome(connection, bytes.data() + done, bytes.size() - done);
    if (sent < 0) break;
    // A send of zero bytes is taken to mean the socket's buffer is full, so it waits until it is
    // writable and tries again.
    if (sent == 0) {
      // The client has not read what went before yet.
      if (WaitWritable(connection, kPollMs) == WaitResult::Failed) break;
      continue;
    }
    done += static_cast<std::size_t>(sent);
  }
  return done;
}

}  // namespace kestrel::testing_net
