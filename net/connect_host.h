// Opening the TCP connection of a fetch, with its stage tags and failure messages.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "net/socket.h"

namespace kestrel {

// The address of a dotted IPv4 text ("192.0.2.1": exactly four decimal parts of 0-255) in
// network byte order, or nothing for any other text.
std::optional<std::uint32_t> ParseDottedIPv4(std::string_view text);

// Connects to `host` at `port` and returns the connected socket, or kNoSocket after one of the
// messages "can't connect internet" (the socket library did not start), "socket" (no socket),
// "host %s not found" (the name has no address) or "ConnectHost Error" (the connection was
// refused or failed). On the first call of the process the socket library is started, with the
// stage tags "INIT   " and "SOCKET "; then the stages are "DNS    " and "CONNECT".
// A dotted IPv4 address is used as it stands: it needs no name look-up, and one without a
// reverse entry is as reachable as any other.
// While the name is looked up and the connection is under way the window gets its messages
// (PumpMessages); a pump that answers Quit abandons both without a message, sets
// `*quit_requested` (when given) and returns kNoSocket.
SocketHandle ConnectHost(std::string_view host, std::uint16_t port,
                         bool* quit_requested = nullptr);

// Stops the socket library at program exit if ConnectHost started it.
void StopSocketsIfStarted();

}  // namespace kestrel
