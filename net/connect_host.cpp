/*
 * Opens the TCP connection of a fetch. It starts the socket library once per ConnectState, opens a
 * socket, and takes the address either from dotted IPv4 text or from a pumped name look-up. It
 * then connects while pumping window messages. Each failure after the socket is opened closes it
 * and returns kNoSocket, and a Quit from the pump sets the caller's flag instead of showing a
 * message. StopSocketsIfStarted gives the library back only if ConnectHost started it for that
 * state.
 */
#include "net/connect_host.h"

#include <string>

#include "feedback/feedback.h"
#include "net/host_look_up.h"
#include "net/wait_pump.h"

namespace kestrel {

namespace {

// Yes means connected, No means refused or failed, and Quit means the message pump asked to quit
// while the connection was under way.
enum class Reached { Yes, No, Quit };

// Connects without blocking the window: a host that does not answer must not keep the user
// from working or quitting until the system gives up on it.
Reached ConnectPumping(SocketHandle socket, std::uint32_t address, std::uint16_t port) {
  ConnectProgress progress = StartConnect(socket, address, port);
  while (progress == ConnectProgress::InProgress) {
    // Each wait lasts at most kPumpIntervalMs, so the window gets its messages between waits; the
    // loop ends on any result other than InProgress.
    progress = WaitConnected(socket, kPumpIntervalMs);
    if (progress == ConnectProgress::InProgress && PumpMessages() == PumpResult::Quit) {
      return Reached::Quit;
    }
  }
  return progress == ConnectProgress::Connected ? Reached::Yes : Reached::No;
}

}  // namespace

std::optional<std::uint32_t> ParseDottedIPv4(std::string_view text) {
  unsigned char parts[4] = {};
  std::size_t position = 0;
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      // Every part after the first must follow exactly one dot, so "1..2.3" and "1.2.3" fail here.
      if (position >= text.size() || text[position] != '.') return std::nullopt;
      ++position;
    }
    unsigned value = 0;
    std::size_t digits = 0;
    while (position < text.size() && text[position] >= '0' && text[position] <= '9') {
      value = value * 10 + static_cast<unsigned>(text[position] - '0');
      ++position;
      // The check runs after each digit, so "256" fails on its third digit and "0001" on its
      // fourth, while "010" is taken as 10.
      if (++digits > 3 || value > 255) return std::nullopt;
    }
    if (digits == 0) return std::nullopt;
    parts[part] = static_cast<unsigned char>(value);
  }
  if (position != text.size()) return std::nullopt;
  // Network byte order is the order of the parts in memory.
  std::uint32_t address = 0;
  auto* bytes = reinterpret_cast<unsigned char*>(&address);
  for (int part = 0; part < 4; ++part) bytes[part] = parts[part];
  return address;
}

SocketHandle ConnectHost(ConnectState& state, std::string_view host, std::uint16_t port,
                         bool* quit_requested) {
  if (!state.SocketsStarted) {
    ShowStage("INIT   ");
    if (!StartSocketLibrary()) {
      ShowMessageBox("can't connect internet");
      return kNoSocket;
    }
    ShowStage("SOCKET ");
    // The flag is set only after a successful start, so a failed start is tried again on the next
    // call.
    state.SocketsStarted = true;
  }

  const SocketHandle socket = OpenStreamSocket();
  if (socket == kNoSocket) {
    ShowMessageBox("socket");
    return kNoSocket;
  }

  ShowStage("DNS    ");
  std::uint32_t address = 0;
  if (const auto dotted = ParseDottedIPv4(host)) {
    address = *dotted;
  } else {
    // A name with a NUL in it would be looked up cut short.
    const LookUpResult found = host.find('\0') != std::string_view::npos
                                   ? LookUpResult::NotFound
                                   : LookUpPumping(state.LookUp, std::string(host), address);
    if (found != LookUpResult::Found) {
      // The socket was opened before the look-up, so it must be closed on this failure as well.
      CloseSocket(socket);
      if (found == LookUpResult::Quit) {
        if (quit_requested != nullptr) *quit_requested = true;
      } else {
        ShowMessageBox("host " + std::string(host) + " not found");
      }
      return kNoSocket;
    }
  }

  ShowStage("CONNECT");
  const Reached reached = ConnectPumping(socket, address, port);
  if (reached != Reached::Yes) {
    CloseSocket(socket);
    if (reached == Reached::Quit) {
      if (quit_requested != nullptr) *quit_requested = true;
    } else {
      ShowMessageBox("ConnectHost Error");
    }
    return kNoSocket;
  }
  return socket;
}

void StopSocketsIfStarted(ConnectState& state) {
  if (!state.SocketsStarted) return;
  StopSocketLibrary();
  state.SocketsStarted = false;
}

}  // namespace kestrel
