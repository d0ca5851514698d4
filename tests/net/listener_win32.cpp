/*
 * Winsock side of the test listener, with the same calls as the POSIX one. It binds port 0 so the
 * system picks a free port, reads the port back with getsockname, and maps INVALID_SOCKET to
 * kNoSocket. ResetsReachThePeer is false only when the process runs under Wine.
 */
#include <windows.h>
#include <winsock.h>

#include "listener.h"

namespace kestrel::testing_net {

SocketHandle OpenListener(const char* address, std::uint16_t& port, int backlog) {
  const SOCKET listener = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listener == INVALID_SOCKET) return kNoSocket;
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_port = 0;
  // A malformed address is not rejected here; whatever inet_addr returns goes straight to bind.
  local.sin_addr.s_addr = ::inet_addr(address);
  if (::bind(listener, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
      ::listen(listener, backlog) != 0) {
    ::closesocket(listener);
    return kNoSocket;
  }
  // Winsock takes the address length as an int rather than socklen_t.
  int length = sizeof local;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&local), &length);
  port = ntohs(local.sin_port);
  return static_cast<SocketHandle>(listener);
}

SocketHandle AcceptConnection(SocketHandle listener) {
  const SOCKET connection = ::accept(static_cast<SOCKET>(listener), nullptr, nullptr);
  return connection == INVALID_SOCKET ? kNoSocket : static_cast<SocketHandle>(connection);
}

void ResetConnection(SocketHandle connection) {
  const linger abort_at_once{1, 0};
  ::setsockopt(static_cast<SOCKET>(connection), SOL_SOCKET, SO_LINGER,
               reinterpret_cast<const char*>(&abort_at_once), sizeof abort_at_once);
  ::closesocket(static_cast<SOCKET>(connection));
}

bool ResetsReachThePeer() {
  // Wine names itself through an export of its ntdll; Windows has none.
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  // A missing ntdll handle also counts as real Windows, so resets are assumed to reach the peer.
  return ntdll == nullptr || GetProcAddress(ntdll, "wine_get_version") == nullptr;
}

}  // namespace kestrel::testing_net
