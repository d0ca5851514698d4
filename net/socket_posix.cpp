/*
 * Implements the socket seam with POSIX calls; a handle is an int descriptor kept in an intptr_t.
 * Starting and stopping the library do nothing. Connecting turns O_NONBLOCK on so the caller can
 * wait in steps, and turns it off once the connection stands. Sends stay non-blocking through the
 * per-call flag MSG_DONTWAIT, so the socket remains blocking for everything else. An EINTR is
 * retried in send and receive, and reported as "not yet" by the waits.
 */
#include "net/socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kestrel {

namespace {

int Descriptor(SocketHandle socket) { return static_cast<int>(socket); }

}  // namespace

// POSIX sockets need no start-up, so this always succeeds.
bool StartSocketLibrary() { return true; }

void StopSocketLibrary() {}

SocketHandle OpenStreamSocket() {
  const int descriptor = ::socket(AF_INET, SOCK_STREAM, 0);
  // Any negative descriptor becomes kNoSocket.
  return descriptor < 0 ? kNoSocket : descriptor;
}

bool LookUpHostName(const std::string& host, std::uint32_t& address) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // found is freed only after a successful lookup; on failure there is nothing to free.
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return false;
  // AF_INET in the hints makes ai_addr a sockaddr_in; s_addr is already in network byte order and
  // is copied as it is.
  address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
  ::freeaddrinfo(found);
  return true;
}

ConnectProgress StartConnect(SocketHandle socket, std::uint32_t address, std::uint16_t port) {
  const int descriptor = Descriptor(socket);
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags | O_NONBLOCK) != 0) {
    return ConnectProgress::Failed;
  }
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_port = htons(port);
  target.sin_addr.s_addr = address;
  // A connect interrupted by a signal goes on in the background, like one in progress.
  if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
    // On any other error the socket stays non-blocking; the caller closes it.
    return errno == EINPROGRESS || errno == EINTR ? ConnectProgress::InProgress
                                                  : ConnectProgress::Failed;
  }
  // An immediate connection restores the flags saved before the switch.
  return ::fcntl(descriptor, F_SETFL, flags) == 0 ? ConnectProgress::Connected
                                                  : ConnectProgress::Failed;
}

ConnectProgress WaitConnected(SocketHandle socket, int milliseconds) {
  const int descriptor = Descriptor(socket);
  pollfd entry{descriptor, POLLOUT, 0};
  const int ready = ::poll(&entry, 1, milliseconds);
  // An interrupted poll counts as "not yet", so the caller waits again.
  if (ready < 0) return errno == EINTR ? ConnectProgress::InProgress : ConnectProgress::Failed;
  if (ready == 0) return ConnectProgress::InProgress;
  int error = 0;
  socklen_t length = sizeof error;
  // Writable alone does not mean success; SO_ERROR holds the connect's outcome.
  if (::getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
    return ConnectProgress::Failed;
  }
  const int flags = ::fcntl(descriptor, F_GETFL);
  // Clears O_NONBLOCK from the current flags rather than restoring the ones StartConnect saved.
  if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return ConnectProgress::Failed;
  }
  return ConnectProgress::Connected;
}

long SendSome(SocketHandle socket, const char* bytes, std::size_t length) {
  ssize_t sent;
  do {
    // MSG_NOSIGNAL: a peer that has gone must give an error here, not end the process.
    sent = ::send(Descriptor(socket), bytes, length, MSG_NOSIGNAL | MSG_DONTWAIT);
  } while (sent < 0 && errno == EINTR);
  // "Would block" becomes 0, so SendAll waits for room instead of failing.
  if (sent < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
  return static_cast<long>(sent);
}

long ReceiveSome(SocketHandle socket, char* buffer, std::size_t capacity) {
  ssize_t received;
  do {
    received = ::recv(Descriptor(socket), buffer, capacity, 0);
  } while (received < 0 && errno == EINTR);
  // A return of 0 passes through unchanged as "peer closed".
  return received < 0 ? -1 : static_cast<long>(received);
}

namespace {

WaitResult WaitFor(SocketHandle socket, short events, int milliseconds) {
  pollfd watch{};
  watch.fd = Descriptor(socket);
  watch.events = events;
  const int ready = ::poll(&watch, 1, milliseconds);
  // An interrupted poll maps to TimedOut, so SendAll pumps messages and tries again.
  if (ready < 0) return errno == EINTR ? WaitResult::TimedOut : WaitResult::Failed;
  if (ready == 0) return WaitResult::TimedOut;
  // An error or a hang-up is also "ready": the next receive or send reports it.
  return WaitResult::Ready;
}

}  // namespace

WaitResult WaitReadable(SocketHandle socket, int milliseconds) {
  return WaitFor(socket, POLLIN, milliseconds);
}

WaitResult WaitWritable(SocketHandle socket, int milliseconds) {
  return WaitFor(socket, POLLOUT, milliseconds);
}

void ShutDownAndClose(SocketHandle socket) {
  // The shutdown result is ignored; close runs either way.
  if (socket == kNoSocket) return;
  ::shutdown(Descriptor(socket), SHUT_RDWR);
  ::close(Descriptor(socket));
}

void CloseSocket(SocketHandle socket) {
  if (socket == kNoSocket) return;
  ::close(Descriptor(socket));
}

}  // namespace kestrel
