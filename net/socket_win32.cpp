/*
 * Implements the socket seam with Windows Sockets 1.1. Blocking mode is switched with ioctlsocket
 * FIONBIO: around the connect, and around every single send, because 1.1 has no per-call
 * non-blocking flag. Waits use select with a timeval made from milliseconds. Lengths are clamped
 * to int, and SOCKET values travel in intptr_t.
 */
#include "net/socket.h"

#include <windows.h>
#include <winsock.h>

namespace kestrel {

namespace {

SOCKET Native(SocketHandle socket) { return static_cast<SOCKET>(socket); }

// Winsock 1.1 reports a failed select or receive with SOCKET_ERROR; everything it hands out is
// kept in an intptr_t, with INVALID_SOCKET mapped to kNoSocket.
SocketHandle Wrap(SOCKET socket) {
  return socket == INVALID_SOCKET ? kNoSocket : static_cast<SocketHandle>(socket);
}

// Sends and receives take an int length; larger requests are served in pieces.
int ClampLength(std::size_t length) {
  // 0x7FFFFFFF is the largest int. A 3 GiB request therefore sends at most that many bytes per
  // call, and SendAll loops over the rest.
  constexpr std::size_t kLargest = 0x7FFFFFFF;
  return static_cast<int>(length < kLargest ? length : kLargest);
}

bool SetBlocking(SocketHandle socket, bool blocking) {
  // FIONBIO takes nonzero for non-blocking, hence the inversion.
  u_long non_blocking = blocking ? 0 : 1;
  return ::ioctlsocket(Native(socket), FIONBIO, &non_blocking) == 0;
}

}  // namespace

bool StartSocketLibrary() {
  WSADATA data;
  // MAKEWORD(1, 1) asks for version 1.1. A nonzero return means no start, so no WSACleanup is owed
  // for it.
  return WSAStartup(MAKEWORD(1, 1), &data) == 0;
}

void StopSocketLibrary() { WSACleanup(); }

SocketHandle OpenStreamSocket() { return Wrap(::socket(AF_INET, SOCK_STREAM, 0)); }

bool LookUpHostName(const std::string& host, std::uint32_t& address) {
  const hostent* entry = ::gethostbyname(host.c_str());
  // Checking h_addrtype ensures the four bytes copied are an IPv4 address.
  if (entry == nullptr || entry->h_addrtype != AF_INET || entry->h_addr_list == nullptr ||
      entry->h_addr_list[0] == nullptr) {
    return false;
  }
  // Takes the first address in network byte order, as hostent lists it.
  CopyMemory(&address, entry->h_addr_list[0], sizeof address);
  return true;
}

ConnectProgress StartConnect(SocketHandle socket, std::uint32_t address, std::uint16_t port) {
  if (!SetBlocking(socket, false)) return ConnectProgress::Failed;
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_port = htons(port);
  target.sin_addr.s_addr = address;
  if (::connect(Native(socket), reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
    // WSAEWOULDBLOCK is how a non-blocking connect reports that it has begun.
    return WSAGetLastError() == WSAEWOULDBLOCK ? ConnectProgress::InProgress
                                               : ConnectProgress::Failed;
  }
  // An immediate connection goes straight back to blocking mode.
  return SetBlocking(socket, true) ? ConnectProgress::Connected : ConnectProgress::Failed;
}

ConnectProgress WaitConnected(SocketHandle socket, int milliseconds) {
  // A connection that stands makes the socket writable; one that fails is reported among the
  // exceptions.
  fd_set writable;
  fd_set failed;
  FD_ZERO(&writable);
  FD_ZERO(&failed);
  FD_SET(Native(socket), &writable);
  FD_SET(Native(socket), &failed);
  timeval limit{};
  limit.tv_sec = milliseconds / 1000;
  // Milliseconds are split for timeval: 2500 gives 2 s and 500000 µs.
  limit.tv_usec = (milliseconds % 1000) * 1000;
  // Winsock ignores select's first argument, so 0 is passed.
  const int ready = ::select(0, nullptr, &writable, &failed, &limit);
  if (ready == SOCKET_ERROR || FD_ISSET(Native(socket), &failed)) return ConnectProgress::Failed;
  // Neither set came back marked, so the connection is still pending.
  if (ready == 0) return ConnectProgress::InProgress;
  // A writable socket means the connection stands; blocking mode is restored as the seam expects.
  return SetBlocking(socket, true) ? ConnectProgress::Connected : ConnectProgress::Failed;
}

long SendSome(SocketHandle socket, const char* bytes, std::size_t length) {
  // Windows Sockets 1.1 has no per-call flag for this: the socket is non-blocking for the one
  // send and blocking again afterwards.
  if (!SetBlocking(socket, false)) return -1;
  const int sent = ::send(Native(socket), bytes, ClampLength(length), 0);
  // The error is read before the next ioctlsocket call can replace it.
  const int error = sent == SOCKET_ERROR ? WSAGetLastError() : 0;
  // Blocking mode is restored even after a failed send, so other calls find the socket as they
  // expect.
  if (!SetBlocking(socket, true)) return -1;
  if (sent != SOCKET_ERROR) return sent;
  // "Would block" becomes 0, meaning no room yet; any other error is -1.
  return error == WSAEWOULDBLOCK ? 0 : -1;
}

long ReceiveSome(SocketHandle socket, char* buffer, std::size_t capacity) {
  const int received = ::recv(Native(socket), buffer, ClampLength(capacity), 0);
  // 0 passes through as "peer closed".
  return received == SOCKET_ERROR ? -1 : received;
}

namespace {

enum class Direction { Read, Write };

WaitResult WaitFor(SocketHandle socket, Direction direction, int milliseconds) {
  fd_set watched;
  FD_ZERO(&watched);
  FD_SET(Native(socket), &watched);
  timeval limit{};
  limit.tv_sec = milliseconds / 1000;
  limit.tv_usec = (milliseconds % 1000) * 1000;
  const int ready = direction == Direction::Read
                        ? ::select(0, &watched, nullptr, nullptr, &limit)
                        : ::select(0, nullptr, &watched, nullptr, &limit);
  // A select error is Failed; unlike the POSIX side, no error here is mapped to a timeout.
  if (ready == SOCKET_ERROR) return WaitResult::Failed;
  return ready == 0 ? WaitResult::TimedOut : WaitResult::Ready;
}

}  // namespace

WaitResult WaitReadable(SocketHandle socket, int milliseconds) {
  return WaitFor(socket, Direction::Read, milliseconds);
}

WaitResult WaitWritable(SocketHandle socket, int milliseconds) {
  return WaitFor(socket, Direction::Write, milliseconds);
}

void ShutDownAndClose(SocketHandle socket) {
  // The shutdown result is ignored; closesocket runs either way.
  if (socket == kNoSocket) return;
  ::shutdown(Native(socket), 2);  // SD_BOTH, which winsock.h does not name
  ::closesocket(Native(socket));
}

void CloseSocket(SocketHandle socket) {
  if (socket == kNoSocket) return;
  ::closesocket(Native(socket));
}

}  // namespace kestrel
