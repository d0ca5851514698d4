// Opening the TCP connection of a fetch, with its stage tags and failure messages.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "net/host_look_up.h"
#include "net/socket.h"

namespace kestrel {

// What connecting keeps from one fetch to the next. The program's is part of its HttpSession;
// tests make fresh ones.
struct ConnectState {
  // Set when a connection started the socket library, which is done once and given back at
  // the end (StopSocketsIfStarted).
  bool SocketsStarted = false;
  // How host names are looked up: the socket seam's LookUpHostName, or a test's stand-in.
  HostLookUp LookUp = LookUpHostName;
};

// The address of a dotted IPv4 text ("192.0.2.1": exactly four decimal parts of 0-255) in
// network byte order, or nothing for any other text.
std::optional<std::uint32_t> ParseDottedIPv4(std::string_view text);

// Connects to `host` at `port` and returns the connected socket, or kNoSocket after one of the
// messages "can't connect internet" (the socket library did not start), "socket" (no socket),
// "host %s not found" (the name has no address) or "ConnectHost Error" (the connection was
// refused or failed). On the first call for `state` the socket library is started, with the
// stage tags "INIT   " and "SOCKET "; then the stages are "DNS    " and "CONNECT".
// A dotted IPv4 address is used as it stands: it needs no name look-up, and one without a
// reverse entry is as reachable as any other.
// While the name is looked up and the connection is under way the window gets its messages
// (PumpMessages); a pump that answers Quit abandons both without a message, sets
// `*quit_requested` (when given) and returns kNoSocket.
SocketHandle ConnectHost(ConnectState& state, std::string_view host, std::uint16_t port,
                         bool* quit_requested = nullptr);

// Stops the socket library if ConnectHost started it for `state`; at program exit, or when a
// process is done with its one fetch.
void StopSocketsIfStarted(ConnectState& state);

}  // namespace kestrel
