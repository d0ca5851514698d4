// The socket seam: the few TCP operations the HTTP client needs, over IPv4.
//
// socket_win32.cpp implements it with Windows Sockets 1.1 (wsock32), socket_posix.cpp with
// BSD sockets; CMake links one of them. The functions only move bytes and report failure; the
// messages the user sees are chosen by the callers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kestrel {

// A socket, or kNoSocket.
using SocketHandle = std::intptr_t;
inline constexpr SocketHandle kNoSocket = -1;

// Starts the socket library (Windows Sockets version 1.1). False when it cannot start. Calls
// after a successful one must be paired with StopSocketLibrary like the first.
bool StartSocketLibrary();

// Stops the socket library once for each successful start.
void StopSocketLibrary();

// A new TCP stream socket (AF_INET, SOCK_STREAM, protocol 0), or kNoSocket.
SocketHandle OpenStreamSocket();

// Looks a host name up and writes its first IPv4 address (network byte order) to `address`.
// False when the name has no address. Blocks for as long as the resolver takes; safe to call
// from any thread once the library has started.
bool LookUpHostName(const std::string& host, std::uint32_t& address);

// Connecting in two steps, so that the caller can keep the window alive while a slow or
// silent host is reached: StartConnect begins the connection of `socket` to `address` (network
// byte order) and `port` without waiting; while it answers InProgress, WaitConnected waits at
// most `milliseconds` at a time until the connection stands or fails. Once it stands, the
// socket is back in the blocking mode every other function here expects. A connection that
// fails (refused, unreachable, the system's own time limit) is Failed; the caller closes the
// socket then.
enum class ConnectProgress { Connected, InProgress, Failed };
ConnectProgress StartConnect(SocketHandle socket, std::uint32_t address, std::uint16_t port);
ConnectProgress WaitConnected(SocketHandle socket, int milliseconds);

// Sends as many of the `length` bytes as the socket takes without waiting; returns how many,
// 0 when it has no room now (WaitWritable says when it has), or -1 on failure. A peer that
// never reads therefore cannot hold the caller. Never raises a signal when the peer has gone.
long SendSome(SocketHandle socket, const char* bytes, std::size_t length);

// Receives up to `capacity` bytes; returns how many arrived, 0 when the peer closed the
// connection, or -1 on failure.
long ReceiveSome(SocketHandle socket, char* buffer, std::size_t capacity);

// Waits at most `milliseconds` for `socket` to have bytes (or an end) to read, or room to send.
enum class WaitResult { Ready, TimedOut, Failed };
WaitResult WaitReadable(SocketHandle socket, int milliseconds);
WaitResult WaitWritable(SocketHandle socket, int milliseconds);

// Shuts the connection down in both directions and closes the socket. kNoSocket is ignored.
void ShutDownAndClose(SocketHandle socket);

// Closes the socket without a shutdown. kNoSocket is ignored.
void CloseSocket(SocketHandle socket);

}  // namespace kestrel
