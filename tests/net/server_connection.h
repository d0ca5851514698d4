// One connection of a test server: reading a request whole and sending an answer whole.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

#include "net/socket.h"

namespace kestrel::testing_net {

enum class RequestEnd { Complete, ClientGone, Stopped };

// Appends one request read from `connection` to `request`: its header up to the blank line and
// as many body bytes as its Content-Length says. Waits in short steps so that `stop` ends the
// wait.
RequestEnd ReadHttpRequest(SocketHandle connection, const std::atomic<bool>& stop,
                           std::string& request);

// Sends `bytes` in as many sends as it takes, waiting while the client does not read; returns
// how many left, which is fewer than `bytes.size()` only when the client went away.
std::size_t SendEverything(SocketHandle connection, std::string_view bytes);

}  // namespace kestrel::testing_net
