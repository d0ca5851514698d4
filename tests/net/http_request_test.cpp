/*
 * Tests the request-building helpers. BuildRequestLine picks the request target from the held
 * modifier keys, and BuildRequestTail puts the header lines, an optional Authorization line and an
 * optional body in a fixed order. HistorySlotBefore steps back round a 16-slot ring, and
 * Base64Encode must match the standard vectors. BuildRequestTail returns pieces, and Joined
 * concatenates them so a whole request can be compared as one string. Hostile inputs check that
 * CR, LF, ESC and DEL in any address, Referer or host reach the request only percent-encoded.
 */
#include "net/http_request.h"

#include <gtest/gtest.h>

#include <string>

#include "net/base64.h"

namespace kestrel {
namespace {

// Concatenates the pieces in order; an empty vector gives an empty string.
std::string Joined(const std::vector<std::string>& pieces) {
  std::string joined;
  for (const std::string& piece : pieces) joined += piece;
  return joined;
}

TEST(BuildRequestLine, ChoosesTheTargetByTheHeldKeys) {
  struct Case {
    HeldKeys keys;
    const char* method;
    const char* line;
    const char* stage;
    const char* lookup_host;
  };
  FetchHosts hosts;
  hosts.archive_host = "archive.test";
  hosts.search_host = "search.test";
  // The URL has two '#' and the path one, yet every expected line ends before the first '#', so
  // both are cut there before becoming a target.
  const char* url = "http://h:81/p/q.html?x=1#frag#more";
  const char* path = "/p/q.html?x=1#frag";
  for (const Case& request : {
           Case{{}, "GET", "GET /p/q.html?x=1 HTTP/1.0\r\n", "GetPath", ""},
           Case{{}, "POST", "POST /p/q.html?x=1 HTTP/1.0\r\n", "PstPath", ""},
           Case{{.ctrl = true}, "GET", "GET http://h:81/p/q.html?x=1 HTTP/1.0\r\n", "Get Url", ""},
           Case{{.ctrl = true}, "POST", "POST http://h:81/p/q.html?x=1 HTTP/1.0\r\n", "PostUrl", ""},
           Case{{.shift = true}, "GET", "GET /web/*/http://h:81/p/q.html?x=1 HTTP/1.0\r\n",
                "GetPath", "archive.test"},
           Case{{.shift = true, .ctrl = true}, "POST",
                "POST /web/*/http://h:81/p/q.html?x=1 HTTP/1.0\r\n", "PstPath", "archive.test"},
           Case{{.shift = true, .alt = true}, "GET",
                "GET /search?q=cache:http://h:81/p/q.html?x=1 HTTP/1.0\r\n", "GetPath",
                "search.test"},
       }) {
    SCOPED_TRACE(request.line);
    const RequestLine line = BuildRequestLine(request.keys, hosts, request.method, url, path);
    EXPECT_EQ(line.line, request.line);
    EXPECT_EQ(line.stage, request.stage);
    // lookup is set exactly when shift is held, and lookup_host stays empty in every other case.
    EXPECT_EQ(line.lookup, request.keys.shift);
    EXPECT_EQ(line.lookup_host, request.lookup_host);
    if (line.lookup) {
      // The look-up path is the request target: the page's links resolve against it.
      EXPECT_EQ(std::string(request.method) + " " + line.lookup_path + " HTTP/1.0\r\n", line.line);
    }
  }
}

// No byte of an address, a Referer or a host may end a line of the request: a page must not
// add headers to the user's request.
TEST(BuildRequest, ControlBytesNeverReachTheRequestAsThemselves) {
  // Expected encodings are uppercase hex: CR is %0D, LF is %0A, ESC is %1B and DEL is %7F, while
  // the space and colon stay as they are.
  const std::string_view hostile = "/a\r\nX-Injected: yes\x1b\x7f";
  // The path, full-URL and archive forms each copy the hostile text into the line, so each must
  // encode it.
  for (const HeldKeys keys : {HeldKeys{}, HeldKeys{.ctrl = true}, HeldKeys{.shift = true}}) {
    const RequestLine line = BuildRequestLine(keys, FetchHosts{}, "GET", hostile, hostile);
    EXPECT_NE(line.line.find("/a%0D%0AX-Injected: yes%1B%7F HTTP/1.0\r\n"), std::string::npos)
        << line.line;
  }
  // The bare LF in the host is encoded as %0A, and the port 8080 is still appended after the
  // encoded host.
  const std::string tail =
      Joined(BuildRequestTail("", "http://r/\r\nX: 1", "h\nX: 2", 8080, nullptr));
  EXPECT_NE(tail.find("Referer: http://r/%0D%0AX: 1\r\n"), std::string::npos) << tail;
  EXPECT_NE(tail.find("Host: h%0AX: 2:8080\r\n"), std::string::npos) << tail;
  // No raw line feed may precede an injected header anywhere in the tail.
  EXPECT_EQ(tail.find("\nX:"), std::string::npos);
}

// With no credentials, Referer or body and port 80, the tail is four header lines and the blank
// line, and Host omits ":80".
TEST(BuildRequestTail, GetHasTheHeaderLinesInTheirOrder) {
  EXPECT_EQ(Joined(BuildRequestTail("", "", "h", 80, nullptr)),
            "Accept: text/html, */*\r\n"
            "Accept-Language: ja, en\r\n"
            "User-Agent: Mozilla/2.0 (compatible; Kestrel/0.02B)\r\n"
            "Host: h\r\n"
            "\r\n");
}

TEST(BuildRequestTail, PostCarriesTheBodyAndItsLength) {
  // "user:pw" becomes the Basic credential, and its line comes first. Host gains ":8080" because
  // the port is not 80. Content-Length counts the 12 bytes as sent, so each %XX escape counts
  // three bytes. The body follows the blank line unchanged.
  const std::string body = "a=1&b=%82%A0";
  EXPECT_EQ(Joined(BuildRequestTail("user:pw", "http://h/form.html", "h", 8080, &body)),
            "Authorization: Basic dXNlcjpwdw==\r\n"
            "Accept: text/html, */*\r\n"
            "Referer: http://h/form.html\r\n"
            "Accept-Language: ja, en\r\n"
            "User-Agent: Mozilla/2.0 (compatible; Kestrel/0.02B)\r\n"
            "Host: h:8080\r\n"
            "Content-Type: application/x-www-form-urlencoded\r\n"
            "Content-Length: 12\r\n"
            "\r\n"
            "a=1&b=%82%A0");
  // A non-null body pointer, even to an empty string, adds the Content-Length line, here 0,
  // directly before the blank line.
  const std::string empty;
  EXPECT_NE(Joined(BuildRequestTail("", "", "h", 80, &empty)).find("Content-Length: 0\r\n\r\n"),
            std::string::npos);
}

// An http URL and a relative name are sent as Referer, while an empty string and a drive-letter
// path are not.
TEST(BuildRequestTail, RefererOnlyFromAnotherWebPage) {
  struct Case {
    const char* previous;
    bool sent;
  };
  for (const Case& referer : {Case{"http://h/a.html", true}, Case{"", false},
                              Case{"C:\\docs\\a.htm", false}, Case{"relative.htm", true}}) {
    SCOPED_TRACE(referer.previous);
    const std::string request = Joined(BuildRequestTail("", referer.previous, "h", 80, nullptr));
    EXPECT_EQ(request.find("Referer: " + std::string(referer.previous) + "\r\n") !=
                  std::string::npos,
              referer.sent);
    // When not sent, no Referer line of any other form may appear either.
    EXPECT_EQ(request.find("Referer") != std::string::npos, referer.sent);
  }
}

// The ring has 16 slots: 0 steps back to 15, and -1 also gives 15.
TEST(HistorySlotBefore, WrapsRoundTheRing) {
  EXPECT_EQ(HistorySlotBefore(5), 4);
  EXPECT_EQ(HistorySlotBefore(1), 0);
  EXPECT_EQ(HistorySlotBefore(0), 15);
  EXPECT_EQ(HistorySlotBefore(-1), 15);
}

// The vectors cover zero, one and two '=' of padding, and the last one holds bytes of 0x80 and
// above plus a NUL, kept by giving string_view its length of 4.
TEST(Base64Encode, MatchesTheRfcVectors) {
  for (const auto& [bytes, encoded] :
       {std::pair<std::string_view, std::string_view>{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
        {std::string_view("\xff\xfe\x00\x80", 4), "//4AgA=="}}) {
    EXPECT_EQ(Base64Encode(bytes), std::string(encoded));
  }
}

}  // namespace
}  // namespace kestrel
