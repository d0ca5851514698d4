// Looking a host name up without freezing the window: a resolver that waits for a name server
// that does not answer can take many seconds.
#pragma once

#include <cstdint>
#include <string>

namespace kestrel {

enum class LookUpResult { Found, NotFound, Quit };

// Looks `host` up on a thread of its own and waits for the answer, the window getting its
// messages (PumpMessages) between short waits. Found: `address` holds the first IPv4 address
// in network byte order. Quit: a pump answered Quit; the look-up is left to end on its own
// and its answer is dropped. When no thread can be started the look-up runs here, blocking.
LookUpResult LookUpPumping(const std::string& host, std::uint32_t& address);

// The function that does the look-up: LookUpHostName of the socket seam, unless a test has put
// another in its place. Returns the one it replaces.
using HostLookUp = bool (*)(const std::string& host, std::uint32_t& address);
HostLookUp ReplaceHostLookUp(HostLookUp look_up);

}  // namespace kestrel
