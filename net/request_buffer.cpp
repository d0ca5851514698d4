/*
 * Builds up request bytes and sends text over a socket without blocking the window. SendAll calls
 * SendSome repeatedly. Between sends it waits briefly for room and pumps window messages.
 * QueueSend only appends until the buffer cannot grow, then falls back to SendAll through Send.
 * Send records a Quit in the buffer.
 */
#include "net/request_buffer.h"

#include <new>

#include "feedback/feedback.h"
#include "net/wait_pump.h"

namespace kestrel {

namespace {

void Send(RequestBuffer& buffer, SocketHandle socket, std::string_view text) {
  // Once quit is set, every later fallback send is skipped, so the flag holds for the buffer's
  // lifetime; a Failed send is not recorded.
  if (!buffer.quit && SendAll(socket, text) == SendResult::Quit) buffer.quit = true;
}

}  // namespace

SendResult SendAll(SocketHandle socket, std::string_view text) {
  while (!text.empty()) {
    const long sent = SendSome(socket, text.data(), text.size());
    if (sent > 0) {
      text.remove_prefix(static_cast<std::size_t>(sent));
      continue;
    }
    // A -1 from SendSome goes straight to Failed without waiting; only 0 (no room yet) leads to a
    // wait.
    const WaitResult room = sent == 0 ? WaitWritable(socket, kPumpIntervalMs) : WaitResult::Failed;
    if (room == WaitResult::Failed) {
      ShowMessageBox("socket error");
      return SendResult::Failed;
    }
    // Ready, or a pump that does not answer Quit, loops back to try the send again.
    if (room == WaitResult::TimedOut && PumpMessages() == PumpResult::Quit) {
      return SendResult::Quit;
    }
  }
  return SendResult::Sent;
}

void QueueSend(RequestBuffer& buffer, SocketHandle socket, std::string_view text) {
  try {
    buffer.bytes.append(text);
    return;
  } catch (const std::bad_alloc&) {
  }
  // Flushing the old bytes before taking `text` keeps them ahead of it on the wire.
  Send(buffer, socket, buffer.bytes);
  std::string().swap(buffer.bytes);  // give the memory back before asking for more
  try {
    buffer.bytes.assign(text);
  } catch (const std::bad_alloc&) {
    Send(buffer, socket, text);
    buffer.bytes.clear();
  }
}

}  // namespace kestrel
