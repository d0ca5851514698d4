#include "net/request_buffer.h"

#include <new>

#include "feedback/feedback.h"

namespace kestrel {

bool SendAll(SocketHandle socket, std::string_view text) {
  while (!text.empty()) {
    const long sent = SendSome(socket, text.data(), text.size());
    if (sent <= 0) {  // a blocking send that moves nothing would spin here for ever
      ShowMessageBox("socket error");
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

void QueueSend(RequestBuffer& buffer, SocketHandle socket, std::string_view text) {
  try {
    buffer.bytes.append(text);
    return;
  } catch (const std::bad_alloc&) {
  }
  SendAll(socket, buffer.bytes);
  std::string().swap(buffer.bytes);  // give the memory back before asking for more
  try {
    buffer.bytes.assign(text);
  } catch (const std::bad_alloc&) {
    SendAll(socket, text);
    buffer.bytes.clear();
  }
}

}  // namespace kestrel
