// One HTTP/1.0 transaction: connect, send one request, receive until the server closes, split
// header from body, classify the answer and write the body to a file.
//
// There is no keep-alive, redirect handling, chunked decoding, proxy or cache. While it waits
// the fetch keeps the window alive through PumpMessages; a pump that answers Quit ends the
// fetch cleanly (file and socket closed) and leaves the decision to exit to the caller.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/connect_host.h"
#include "net/header_echo.h"
#include "net/http_request.h"
#include "net/http_response.h"
#include "net/temp_file.h"
#include "net/url.h"

namespace kestrel {

// The most of an answer's body a fetch stores unless told otherwise: far above any real page,
// well below a full disk.
inline constexpr std::int64_t kMaxBodyBytes = std::int64_t{256} << 20;

// How the body of the last fetch ended.
enum class BodyEnd {
  Complete,  // the server closed the connection
  Limited,   // the fetch stopped at BodyLimit
  Cut,       // the connection failed (a reset) before the server closed it
  TimedOut,  // the server sent nothing for IdleTimeoutSeconds
};

// What a fetch reads from and leaves in the program's records. The program has one; tests make
// fresh ones.
struct HttpSession {
  // The location navigated from: its userinfo becomes the Authorization line; a look-up moves
  // it to the look-up host. Required.
  UrlParts* Location = nullptr;
  // The URL-encoded form body of a POST, set by form submission for one load; none means GET.
  std::optional<std::string> PostBody;
  // The ContentKind of the last response; kept until a later fetch classifies another.
  ContentKind ResponseKind = ContentKind::Document;
  // The "waittime" setting: the fixed pause before and after receiving, in seconds.
  int WaitTime = 1;
  FetchHosts Hosts;
  HeaderEcho Echo;
  // Set when a pump answered Quit during the last fetch.
  bool QuitRequested = false;
  // The most body bytes stored; what arrives beyond them is not read. The size limit of the
  // settings when one is set.
  std::int64_t BodyLimit = kMaxBodyBytes;
  // Seconds without a byte from the server after which the fetch gives up; 0 waits for as
  // long as the user does (the browser, where Quit ends the wait).
  int IdleTimeoutSeconds = 0;
  // How the answer's file is made: the browser replaces its own TEMPFILE.HTM; a process that
  // names its file itself makes a new one. A link standing at the name is never followed.
  TempFileMode FileMode = TempFileMode::Replace;
  // How the last fetch's body ended. Limited, Cut and TimedOut keep what arrived and say so
  // in the status band; a fetch that timed out before its body returns 0.
  BodyEnd LastBodyEnd = BodyEnd::Complete;
  // When set, the request bytes the fetch hands to the socket are appended to it, in order:
  // the request line and the rest of the request, exactly as queued or sent. Not owned.
  std::string* SentRequest = nullptr;
  // True while an HttpFetch runs on this session. The echo, the file and the location belong
  // to the fetch under way, so a fetch asked for meanwhile (from inside its message pumping)
  // is refused, and the shell ignores a load asked for meanwhile.
  bool Running = false;
  // The socket library and the name look-up behind the connections of this session's fetches.
  ConnectState Connection;
};

// Fetches `url` from `host`:`port` (request target `path`) into the file `file_name` and
// returns 1 when at least one byte arrived, else 0. `url` is the full address the caller built
// ("%s://%s%s", or "%s://%s:%u%s" when the port is not 80); `keys` are the keys held when the
// fetch was asked for; `referer` is the address of the previous history entry (empty: none).
//
// Shows the stages "DNS    ", "CONNECT", the request's stage, "RECV HD", "RECV BD", the
// file size ("%7ld") and "CLOSE  "; the URL, the progress "%ld %ld " and the transfer rate in
// the status band; the trace line "send  =%s "; the header as it arrives through
// session.Echo. Message boxes: those of ConnectHost; "送信バッファを確保できない" and "memerr"
// (the request cannot be built; result 0); "socket error" (a send failed; the fetch goes on);
// "tmpfile create error" (the answer is read but not stored); "recv buf error" (the header
// passed kMaxHeaderBytes without its blank line, or memory ran out; result 0); and for an
// answer whose body came out empty "linefeed illeg", "linefeed illeg 2" or "size zero"
// (RepairMissingHeaderEnd), after which the repaired text is stored.
// Every early end closes the file and the socket. A fetch asked for while another one runs on
// the same session (from inside its message pumping) is refused with 0 and touches nothing.
int HttpFetch(HttpSession& session, std::string_view url, std::string_view host,
              std::uint16_t port, std::string_view path, const std::string& file_name,
              const HeldKeys& keys = {}, std::string_view referer = {});

}  // namespace kestrel
