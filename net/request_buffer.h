// Collecting a request so that it leaves in one send.
#pragma once

#include <string>
#include <string_view>

#include "net/socket.h"

namespace kestrel {

// The bytes of a request waiting to be sent.
struct RequestBuffer {
  std::string bytes;
};

// Sends the whole of `text`, in as many sends as the socket needs. A send that fails shows
// "socket error" once and the rest of the text is dropped; returns false then.
bool SendAll(SocketHandle socket, std::string_view text);

// Appends `text` to `buffer`. When the buffer cannot grow, what it holds is sent (SendAll) and
// it starts again with only `text`; when even that fails, `text` is sent directly and the
// buffer is left empty. Bytes therefore always leave in their order.
void QueueSend(RequestBuffer& buffer, SocketHandle socket, std::string_view text);

}  // namespace kestrel
