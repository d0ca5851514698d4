// Looking a host name up without freezing the window: a resolver that waits for a name server
// that does not answer can take many seconds.
#pragma once

#include <cstdint>
#include <string>

namespace kestrel {

enum class LookUpResult { Found, NotFound, Quit };

// A function that looks a host name up: LookUpHostName of the socket seam, or a test's
// stand-in.
using HostLookUp = bool (*)(const std::string& host, std::uint32_t& address);

// Looks `host` up with `look_up` on a thread of its own and waits for the answer, the window
// getting its messages (PumpMessages) between short waits. Found: `address` holds the first
// IPv4 address in network byte order. Quit: a pump answered Quit; the look-up is left to end
// on its own and its answer is dropped. When no thread can be started the look-up runs here,
// blocking.
LookUpResult LookUpPumping(HostLookUp look_up, const std::string& host,
                           std::uint32_t& address);

}  // namespace kestrel
