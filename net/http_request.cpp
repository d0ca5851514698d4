/*
 * Turns the parts of a fetch into request bytes. BuildRequestLine picks the target from the held
 * keys, and BuildRequestTail yields the header lines and body as separate pieces. Both pass every
 * address through EncodeControlBytes, so no caller-supplied text can end a line early.
 * HistorySlotBefore finds the history entry whose address serves as the referer.
 */
#include "net/http_request.h"

#include "net/base64.h"

namespace kestrel {

namespace {

// Without a '#', find returns npos and substr keeps the whole text: "/a#b" becomes "/a", and "/a"
// stays "/a".
std::string_view CutAtFirstHash(std::string_view text) { return text.substr(0, text.find('#')); }

}  // namespace

std::string EncodeControlBytes(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size());
  for (const char byte : text) {
    const auto value = static_cast<unsigned char>(byte);
    // Only 0x00 to 0x1F and 0x7F are encoded; bytes 0x80 and up, and '%' itself, pass through
    // unchanged.
    if (value < 0x20 || value == 0x7F) {
      encoded.push_back('%');
      // The high and low nibbles index the digit table: 0x0A gives '0' then 'A', so a line feed
      // becomes "%0A".
      encoded.push_back(kHex[value >> 4]);
      encoded.push_back(kHex[value & 0x0F]);
    } else {
      encoded.push_back(byte);
    }
  }
  return encoded;
}

namespace {

}  // namespace

RequestLine BuildRequestLine(const HeldKeys& keys, const FetchHosts& hosts,
                             std::string_view method, std::string_view url,
                             std::string_view path) {
  const bool post = method == "POST";
  RequestLine request;
  std::string target;
  // Shift is tested before Ctrl, so Shift with Ctrl still makes a look-up; Alt matters only
  // together with Shift.
  if (keys.shift) {
    const std::string_view address = CutAtFirstHash(url);
    if (keys.alt) {
      request.lookup_host = hosts.search_host;
      request.lookup_path = "/search?q=cache:";
    } else {
      request.lookup_host = hosts.archive_host;
      request.lookup_path = "/web/*/";
    }
    request.lookup_path.append(EncodeControlBytes(address));
    request.lookup = true;
    target = request.lookup_path;
    request.stage = post ? "PstPath" : "GetPath";
  } else if (keys.ctrl) {
    target = EncodeControlBytes(CutAtFirstHash(url));
    request.stage = post ? "PostUrl" : "Get Url";
  } else {
    target = EncodeControlBytes(CutAtFirstHash(path));
    request.stage = post ? "PstPath" : "GetPath";
  }
  // The 12 covers the space after the method and the 11 bytes of " HTTP/1.0\r\n".
  request.line.reserve(method.size() + target.size() + 12);
  request.line.append(method).append(" ").append(target).append(" HTTP/1.0\r\n");
  return request;
}

// In a ring of 16, index 3 gives 2 and index 0 wraps to 15.
int HistorySlotBefore(int current_index) { return current_index <= 0 ? 15 : current_index - 1; }

std::vector<std::string> BuildRequestTail(std::string_view userinfo, std::string_view referer,
                                          std::string_view host, std::uint16_t port,
                                          const std::string* post_body) {
  std::vector<std::string> pieces;
  if (!userinfo.empty()) {
    // When encoding yields no value, only the Authorization line is left out.
    if (const auto credentials = Base64Encode(userinfo)) {
      pieces.push_back("Authorization: Basic " + *credentials + "\r\n");
    }
  }
  pieces.emplace_back("Accept: text/html, */*\r\n");
  // A local path ("C:\...") says nothing a server should know.
  if (!referer.empty() && !(referer.size() >= 2 && referer[1] == ':')) {
    pieces.emplace_back("Referer: ");
    pieces.push_back(EncodeControlBytes(referer));
    pieces.emplace_back("\r\n");
  }
  pieces.emplace_back("Accept-Language: ja, en\r\n");
  pieces.push_back("User-Agent: Mozilla/2.0 (compatible; " + std::string(kUserAgentProduct) +
                   ")\r\n");
  const std::string host_name = EncodeControlBytes(host);
  // Port 80 is left out of the Host line; port 8080 gives "Host: name:8080".
  if (port == 80) {
    pieces.push_back("Host: " + host_name + "\r\n");
  } else {
    pieces.push_back("Host: " + host_name + ":" + std::to_string(port) + "\r\n");
  }
  if (post_body != nullptr) {
    pieces.emplace_back("Content-Type: application/x-www-form-urlencoded\r\n");
    // The length is the body's byte count, matching the final piece, which queues the body as it
    // is.
    pieces.push_back("Content-Length: " + std::to_string(post_body->size()) + "\r\n");
  }
  pieces.emplace_back("\r\n");
  if (post_body != nullptr) pieces.push_back(*post_body);
  return pieces;
}

}  // namespace kestrel
