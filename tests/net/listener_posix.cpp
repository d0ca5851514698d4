/*
 * POSIX side of the test listener. It binds an IPv4 TCP socket with port 0 so the system picks a
 * free port, then reads the port back with getsockname. AcceptConnection returns kNoSocket on
 * failure, and ResetConnection closes with a zero linger time so the peer sees a reset.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "listener.h"

namespace kestrel::testing_net {

SocketHandle OpenListener(const char* address, std::uint16_t& port, int backlog) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listener < 0) return kNoSocket;
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_port = 0;
  // inet_pton returns 1 only for a valid dotted address. On any failure the socket is closed
  // before kNoSocket is returned, so nothing leaks.
  if (::inet_pton(AF_INET, address, &local.sin_addr) != 1 ||
      ::bind(listener, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
      ::listen(listener, backlog) != 0) {
    ::close(listener);
    return kNoSocket;
  }
  socklen_t length = sizeof local;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&local), &length);
  // getsockname gives the port in network byte order, so it is converted before being written out;
  // port is written only on success.
  port = ntohs(local.sin_port);
  return listener;
}

SocketHandle AcceptConnection(SocketHandle listener) {
  const int connection = ::accept(static_cast<int>(listener), nullptr, nullptr);
  return connection < 0 ? kNoSocket : connection;
}

void ResetConnection(SocketHandle connection) {
  // Linger on with a time of 0 makes close drop unsent data and send a reset instead of an orderly
  // end.
  const linger abort_at_once{1, 0};
  ::setsockopt(static_cast<int>(connection), SOL_SOCKET, SO_LINGER, &abort_at_once,
               sizeof abort_at_once);
  ::close(static_cast<int>(connection));
}

bool ResetsReachThePeer() { return true; }

}  // namespace kestrel::testing_net
