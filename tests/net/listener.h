// The listening side of a test server, which the client code never needs: listener_posix.cpp
// and listener_win32.cpp. Everything else a test server does goes through net/socket.h.
#pragma once

#include <cstdint>

#include "net/socket.h"

namespace kestrel::testing_net {

// A TCP socket listening on the dotted IPv4 `address` at a free port, written to `port`, with
// a queue of `backlog` connections not yet accepted; or kNoSocket when the address cannot be
// bound.
SocketHandle OpenListener(const char* address, std::uint16_t& port, int backlog = 4);

// The next connection of `listener` (which has one waiting), or kNoSocket.
SocketHandle AcceptConnection(SocketHandle listener);

// Closes `connection` with a reset (a linger time of 0) instead of an orderly close, as a
// server or a line that breaks down in the middle of an answer does.
void ResetConnection(SocketHandle connection);

// False where ResetConnection cannot make a reset: Wine's closesocket ends the connection in
// order even with a linger time of 0, so its peer sees an ordinary end.
bool ResetsReachThePeer();

}  // namespace kestrel::testing_net
