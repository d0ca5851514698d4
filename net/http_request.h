// Building an HTTP/1.0 request: the request line and the header lines, as bytes. Nothing here
// touches a socket; the fetch queues the pieces and sends them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

// The keys held when a fetch starts. Shift asks the archive host for the page instead of its
// own server, Shift with Alt the search host's cache; Ctrl sends the whole URL as the request
// target. Shift wins over Ctrl.
struct HeldKeys {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

// The fixed hosts of the client. Tests point them at 127.0.0.1 and a port of their own.
struct FetchHosts {
  // The look-up hosts, both reached on lookup_port: the archive serves "/web/*/URL", the
  // search host "/search?q=cache:URL".
  std::string archive_host = "web.archive.org";
  std::string search_host = "webcache.googleusercontent.com";
  std::uint16_t lookup_port = 80;
  // A one-entry replacement table: when connecting to replaced_host fails, replacement_host is
  // tried on the same port.
  std::string replaced_host = "web.archive.org";
  std::string replacement_host = "archive.org";
  // A one-entry table of a host that wants the request line in a send of its own, ahead of the
  // header block. Empty: no server known today needs it. An empty entry matches no host.
  std::string send_alone_host;
};

// The request line of a fetch and what goes with it.
struct RequestLine {
  std::string line;         // e.g. "GET /p HTTP/1.0\r\n"
  std::string_view stage;   // "GetPath", "PstPath", "Get Url" or "PostUrl"
  bool lookup = false;      // Shift was held: the location moves to the look-up host
  std::string lookup_host;  // the look-up host (lookup only)
  std::string lookup_path;  // "/web/*/URL" or "/search?q=cache:URL" (lookup only)
};

// `text` with every control byte (below 0x20, and 0x7F) as "%XX": what an address or a Referer
// carries into a request must never end its line and start a header of its own.
std::string EncodeControlBytes(std::string_view text);

// The request line for `method` ("GET" or "POST"). The URL (look-ups and Ctrl) or the path
// (otherwise) is cut at its first '#' and inserted as it is but for its control bytes, which
// are percent-encoded. Throws std::bad_alloc when memory is short.
RequestLine BuildRequestLine(const HeldKeys& keys, const FetchHosts& hosts,
                             std::string_view method, std::string_view url,
                             std::string_view path);

// The history slot before `current_index` in a ring of 16: 15 when the index is 0 or below.
int HistorySlotBefore(int current_index);

// What goes after the request line. `referer` is the address of the previous history entry
// (empty when there is none); it is sent unless it is empty or a local path with a drive
// letter. Control bytes of the referer and the host are percent-encoded. A non-empty `userinfo` adds the Authorization line (left out when it cannot be
// encoded). `post_body` null means GET. The pieces are queued in order: their concatenation is
// the rest of the request, from the first header line to the end of the body. Throws
// std::bad_alloc when memory is short.
std::vector<std::string> BuildRequestTail(std::string_view userinfo, std::string_view referer,
                                          std::string_view host, std::uint16_t port,
                                          const std::string* post_body);

// The program's name in the User-Agent line.
inline constexpr std::string_view kUserAgentProduct = "Kestrel/0.02B";

}  // namespace kestrel
