// Collecting a request so that it leaves in one send.
#pragma once

#include <string>
#include <string_view>

#include "net/socket.h"

namespace kestrel {

// The bytes of a request waiting to be sent.
struct RequestBuffer {
  std::string bytes;
  // Set when a send QueueSend had to make was ended by Quit.
  bool quit = false;
};

enum class SendResult { Sent, Failed, Quit };

// Sends the whole of `text`, in as many sends as the socket needs. While the server takes
// nothing (it does not read), the window gets its messages between short waits; a pump that
// answers Quit ends the send (Quit). A send that fails shows "socket error" once and the rest
// of the text is dropped (Failed).
SendResult SendAll(SocketHandle socket, std::string_view text);

// Appends `text` to `buffer`. When the buffer cannot grow, what it holds is sent (SendAll) and
// it starts again with only `text`; when even that fails, `text` is sent directly and the
// buffer is left empty. Bytes therefore always leave in their order. After a Quit in one of
// those sends, `buffer.quit` is set and nothing more is sent.
void QueueSend(RequestBuffer& buffer, SocketHandle socket, std::string_view text);

}  // namespace kestrel
