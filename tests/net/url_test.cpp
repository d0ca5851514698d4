/*
 * Tests ParseUrl, which resolves link text against a mutable UrlParts location standing for the
 * current page, fills a ResolvedUrl and returns 1, or returns 0 for a scheme it rejects. On
 * success it also moves the location, so the next relative link resolves against the new page.
 * Helper builders make starting locations, and two parameterized tables cover http and file
 * resolution. A FeedbackRecorder built in each test captures trace and error lines that some tests
 * compare exactly. SplitUrl and CanonicalAddress are checked at the end.
 */
#include "net/url.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "feedback/feedback_recorder.h"
#include "text/utf8.h"

namespace kestrel {
namespace {

// Port defaults to 80, so callers name a port only when the page uses another; userinfo keeps its
// UrlParts default.
UrlParts HttpLocation(std::string host, std::string path, std::uint16_t port = 80) {
  UrlParts location;
  location.scheme = "http";
  location.host = std::move(host);
  location.port = port;
  location.path = std::move(path);
  return location;
}

// Host and port keep their UrlParts defaults; only scheme and path say where a local file is.
UrlParts FileLocation(std::string path) {
  UrlParts location;
  location.scheme = "file";
  location.path = std::move(path);
  return location;
}

// Builds the exact rejection line the recorder should hold; the Japanese pieces go through
// SjisFromUtf8 so the comparison is byte for byte against Shift JIS output.
std::string Rejected(const std::string& scheme) {
  return "box: Kestrel: " + SjisFromUtf8("スキーマ ") + scheme +
         SjisFromUtf8(" は、サポートされていない");
}

// One table row; FileResolution reads the host column as the current file path, and its port
// column is not checked.
struct Resolution {
  const char* reference;
  const char* scheme;
  const char* host;
  std::uint16_t port;
  const char* path;
};

// Lets gtest label each parameter by its reference text instead of dumping raw bytes.
void PrintTo(const Resolution& resolution, std::ostream* out) { *out << resolution.reference; }

class HttpResolution : public testing::TestWithParam<Resolution> {};

// Links followed from http://h:8080/a/b/c.html.
TEST_P(HttpResolution, ResolvesAgainstTheCurrentPage) {
  const Resolution& expected = GetParam();
  FeedbackRecorder feedback;
  UrlParts location = HttpLocation("h", "/a/b/c.html", 8080);
  std::string text = expected.reference;
  ResolvedUrl result;
  // The arguments after the location are the base (none here), the result, the fragment output
  // (none), and whether the location's path may move.
  ASSERT_EQ(ParseUrl(text, location, nullptr, result, nullptr, KeepPath::No), 1);
  EXPECT_EQ(result.scheme, expected.scheme);
  EXPECT_EQ(result.host, expected.host);
  EXPECT_EQ(result.port, expected.port);
  EXPECT_EQ(result.path, expected.path);
  // The location follows the page: the next relative link resolves against it.
  EXPECT_EQ(location.scheme, expected.scheme);
  EXPECT_EQ(location.host, expected.host);
  EXPECT_EQ(location.port, expected.port);
  EXPECT_EQ(location.path, expected.path);
  // Exactly one line, naming the host the location had before the call: it stays "h" even for rows
  // that move to "other".
  EXPECT_EQ(feedback.lines(), std::vector<std::string>{"trace 0: hostbak=h"});
}

INSTANTIATE_TEST_SUITE_P(
    Examples, HttpResolution,
    testing::Values(Resolution{"d.html", "http", "h", 8080, "/a/b/d.html"},
                    Resolution{"./d.html", "http", "h", 8080, "/a/b/d.html"},
                    Resolution{"../d.html", "http", "h", 8080, "/a/d.html"},
                    // Only one leading "../" is consumed; the rest goes to the server.
                    Resolution{"../../d.html", "http", "h", 8080, "/a/../d.html"},
                    Resolution{"/x", "http", "h", 8080, "/x"},
                    Resolution{"?q=1", "http", "h", 8080, "/a/b/?q=1"},
                    Resolution{"", "http", "h", 8080, "/a/b/"},
                    Resolution{"..", "http", "h", 8080, "/a/"},
                    Resolution{"sub/./e.html", "http", "h", 8080, "/a/b/sub/./e.html"},
                    Resolution{"http://other/p", "http", "other", 80, "/p"},
                    Resolution{"http://other", "http", "other", 80, "/"},
                    Resolution{"http://other:", "http", "other", 0, "/"},
                    Resolution{"http://other:81/x/y", "http", "other", 81, "/x/y"},
                    Resolution{"http:z.html", "http", "h", 8080, "/a/b/z.html"},
                    Resolution{"//other/p", "http", "other", 80, "/p"}));

// From "/index.html" the directory is "/", and "../" cannot climb above it, so "../x.html" gives
// "/x.html" and ".." gives "/".
TEST(ParseUrl, ParentOfARootPageStaysAtTheRoot) {
  FeedbackRecorder feedback;
  for (const auto& [reference, path] : {std::pair{"../x.html", "/x.html"}, std::pair{"..", "/"}}) {
    UrlParts location = HttpLocation("h", "/index.html");
    std::string text = reference;
    ResolvedUrl result;
    ASSERT_EQ(ParseUrl(text, location, nullptr, result, nullptr, KeepPath::No), 1);
    EXPECT_EQ(result.path, path);
  }
}

class FileResolution : public testing::TestWithParam<Resolution> {};

// Links followed from a local document with a drive letter.
TEST_P(FileResolution, ResolvesAgainstTheCurrentFile) {
  const Resolution& expected = GetParam();
  FeedbackRecorder feedback;
  // The current file path is passed through the host column of the row.
  UrlParts location = FileLocation(expected.host);  // host column: the current path
  std::string text = expected.reference;
  ResolvedUrl result;
  ASSERT_EQ(ParseUrl(text, location, nullptr, result, nullptr, KeepPath::No), 1);
  EXPECT_EQ(result.scheme, expected.scheme);
  EXPECT_EQ(result.path, expected.path);
  EXPECT_EQ(location.path, expected.path);
}

// For "..\\b.htm" from C:\dir\page.htm the directory is C:\dir\, one level up is C:\, and the
// result is C:\b.htm. Both separator styles are kept as written.
INSTANTIATE_TEST_SUITE_P(
    Examples, FileResolution,
    testing::Values(Resolution{"sub\\a.htm", "file", "C:\\dir\\page.htm", 0, "C:\\dir\\sub\\a.htm"},
                    Resolution{"..\\b.htm", "file", "C:\\dir\\page.htm", 0, "C:\\b.htm"},
                    Resolution{".\\c.htm", "file", "C:\\dir\\page.htm", 0, "C:\\dir\\c.htm"},
                    Resolution{"sub/a.htm", "file", "C:/dir/page.htm", 0, "C:/dir/sub/a.htm"},
                    Resolution{"D:\\x.htm", "file", "C:\\dir\\page.htm", 0, "D:\\x.htm"},
                    // The trail byte 0x5C of a kanji is not a folder separator.
                    Resolution{"a.htm", "file", "C:\\\x95\x5c.htm", 0, "C:\\a.htm"},
                    Resolution{"a.htm", "file", "C:\\d\\\x95\x5c", 0, "C:\\d\\a.htm"},
                    // A ".." never climbs past the drive.
                    Resolution{"..\\b.htm", "file", "C:\\page.htm", 0, "C:\\b.htm"},
                    Resolution{"..\\b.htm", "file", "C:x.htm", 0, "C:b.htm"},
                    // Bare dots: nothing is read past the reference.
                    Resolution{".", "file", "C:\\dir\\page.htm", 0, "C:\\dir\\"},
                    Resolution{"..", "file", "C:\\dir\\page.htm", 0, "C:\\"}));

// A drive letter switches the location to the file scheme even from an http page.
TEST(ParseUrl, ADriveLetterMeansALocalFile) {
  FeedbackRecorder feedback;
  UrlParts location = HttpLocation("h", "/a/b.html");
  std::string text = "C:\\dir\\page.htm";
  ResolvedUrl result;
  ASSERT_EQ(ParseUrl(text, location, nullptr, result, nullptr, KeepPath::No), 1);
  EXPECT_EQ(result.scheme, "file");
  EXPECT_EQ(result.path, "C:\\dir\\page.htm");
  EXPECT_EQ(location.scheme, "file");
  EXPECT_EQ(location.host, "h");  // only http addresses move the host
  EXPECT_EQ(location.path, "C:\\dir\\page.htm");
}

// With an empty location, a bare name is neither given a scheme nor read as a host; the trace
// shows an empty host.
TEST(ParseUrl, ABareNameWithNothingLoadedIsALocalPath) {
  FeedbackRecorder feedback;
  UrlParts location;
  std::string text = "example.com";
  ResolvedUrl result;
  ASSERT_EQ(ParseUrl(text, location, nullptr, result, nullptr, KeepPath::No), 1);
  EXPECT_EQ(result.scheme, "");
  EXPECT_EQ(result.path, "example.com");
  EXPECT_EQ(location.path, "example.com");
  EXPECT_EQ(feedback.lines(), std::vector<std::string>{"trace 0: hostbak="});
}

// Each text is rejected with return 0, and the message names the scheme as written, so upper-case
// "HTTP" is refused as well.
TEST(ParseUrl, UnsupportedSchemesChangeNothing) {
  struct Case {
    const char* text;
    const char* scheme;
  };
  for (const Case& rejected : {Case{"HTTP://host/", "HTTP"}, Case{"mailto:x", "mailto"},
                               Case{"ftp://x", "ftp"}, Case{"about:blank", "about"},
                               // A host with a port but no scheme: the host becomes the scheme.
                               Case{"host:8080/p", "host"},
                               Case{"verylongschemename:x", "verylongschemename"}}) {
    SCOPED_TRACE(rejected.text);
    FeedbackRecorder feedback;
    UrlParts location = HttpLocation("h", "/a/b.html", 81);
    // A non-empty userinfo shows that a rejection leaves even that field untouched.
    location.userinfo = "u:p";
    const UrlParts before = location;
    std::string text = rejected.text;
    ResolvedUrl result;
    EXPECT_EQ(ParseUrl(text, location, nullptr, result, nullptr, KeepPath::No), 0);
    EXPECT_TRUE(feedback.Saw(Rejected(rejected.scheme)));
    EXPECT_EQ(location.scheme, before.scheme);
    EXPECT_EQ(location.host, before.host);
    EXPECT_EQ(location.port, before.port);
    EXPECT_EQ(location.path, before.path);
    EXPECT_EQ(location.userinfo, before.userinfo);
  }
}

// The userinfo of an absolute URL is stored in the location, never in the result's host, port or
// path.
TEST(ParseUrl, UserinfoBelongsToTheLastUrlOnly) {
  FeedbackRecorder feedback;
  UrlParts location;
  std::string text = "http://user:secret@h:8080/p";
  ResolvedUrl result;
  ASSERT_EQ(ParseUrl(text, location, nullptr, result, nullptr, KeepPath::No), 1);
  EXPECT_EQ(location.userinfo, "user:secret");
  EXPECT_EQ(result.host, "h");
  EXPECT_EQ(result.port, 8080);
  EXPECT_EQ(result.path, "/p");

  // A relative link from that page carries none.
  text = "q";
  // "q" resolves against the directory "/" of "/p", and the stored userinfo is cleared.
  ASSERT_EQ(ParseUrl(text, location, nullptr, result, nullptr, KeepPath::No), 1);
  EXPECT_EQ(location.userinfo, "");
  EXPECT_EQ(result.host, "h");
  EXPECT_EQ(result.port, 8080);
  EXPECT_EQ(result.path, "/q");
}

TEST(ParseUrl, FragmentsAreCutAtTheLastHash) {
  FeedbackRecorder feedback;
  struct Case {
    const char* text;
    const char* rest;
    const char* fragment;
  };
  // The text is cut in place at the last '#'. "stale" is preset so the empty expectations prove
  // the fragment is overwritten even when the text has no '#', or nothing follows it.
  for (const Case& fragment_case :
       {Case{"page.html#sec", "page.html", "sec"}, Case{"a#b#c", "a#b", "c"},
        Case{"plain.html", "plain.html", ""}, Case{"#", "", ""}}) {
    UrlParts location = HttpLocation("h", "/d/e.html");
    std::string text = fragment_case.text;
    std::string fragment = "stale";
    ResolvedUrl result;
    ASSERT_EQ(ParseUrl(text, location, nullptr, result, &fragment, KeepPath::No), 1);
    EXPECT_EQ(text, fragment_case.rest);
    EXPECT_EQ(fragment, fragment_case.fragment);
    EXPECT_EQ(result.path, "/d/" + std::string(fragment_case.rest));
  }
  // Without a fragment output the text stays whole.
  UrlParts location = HttpLocation("h", "/");
  std::string text = "a#b";
  ResolvedUrl result;
  ASSERT_EQ(ParseUrl(text, location, nullptr, result, nullptr, KeepPath::No), 1);
  EXPECT_EQ(text, "a#b");
  EXPECT_EQ(result.path, "/a#b");
}

// An href written across lines must not carry its line breaks into the request line.
TEST(ParseUrl, LineBreaksAndTabsOfAnAddressAreDropped) {
  FeedbackRecorder feedback;
  UrlParts location = HttpLocation("h", "/d/e.html");
  // CR, LF and tab are removed from the text itself, but spaces stay, so "inject HTTP/1.0"
  // survives as part of the path.
  std::string text = "http://evil.test/inject HTTP/1.0\r\nX-Injected: yes\n\tmore";
  ResolvedUrl result;
  ASSERT_EQ(ParseUrl(text, location, nullptr, result, nullptr, KeepPath::No), 1);
  EXPECT_EQ(text, "http://evil.test/inject HTTP/1.0X-Injected: yesmore");
  EXPECT_EQ(result.host, "evil.test");
  EXPECT_EQ(result.path.find_first_of("\r\n\t"), std::string::npos);
}

TEST(ParseUrl, TheBaseSuppliesWhatTheLinkLeavesOut) {
  FeedbackRecorder feedback;
  UrlParts location = HttpLocation("h", "/doc/page.html");
  std::string text = "y.html";
  ResolvedUrl result;
  // The base, not the location, supplies host, port and directory: "y.html" joins "/base/". The
  // location then moves to the resolved page, and the trace names the base instead of the old
  // host.
  ASSERT_EQ(ParseUrl(text, location, "http://b:81/base/x.html", result, nullptr, KeepPath::No), 1);
  EXPECT_EQ(result.host, "b");
  EXPECT_EQ(result.port, 81);
  EXPECT_EQ(result.path, "/base/y.html");
  EXPECT_EQ(location.host, "b");
  EXPECT_EQ(location.path, "/base/y.html");
  EXPECT_EQ(feedback.lines(), std::vector<std::string>{"trace 0: base=http://b:81/base/x.html"});
}

TEST(ParseUrl, KeepPathLeavesThePagePathAlone) {
  FeedbackRecorder feedback;
  UrlParts location = HttpLocation("h", "/doc/page.html");
  std::string text = "http://img/pics/a.gif";
  ResolvedUrl result;
  // KeepPath::Yes changes only whether location.path is updated; the result still carries the new
  // path.
  ASSERT_EQ(ParseUrl(text, location, nullptr, result, nullptr, KeepPath::Yes), 1);
  EXPECT_EQ(result.path, "/pics/a.gif");
  EXPECT_EQ(location.host, "img");  // scheme, host and port move whatever the flag says
  EXPECT_EQ(location.path, "/doc/page.html");
}

// Each stored part is cut to its own byte limit. A port above 65535 becomes 0: 99999 does not
// become 99999 - 65536 = 34463, and 65616 does not wrap to 80.
TEST(ParseUrl, OverLongPartsAreCutAtTheirFields) {
  FeedbackRecorder feedback;
  UrlParts location;
  const std::string long_host(100, 'h');
  const std::string long_user(100, 'u');
  const std::string long_path = "/" + std::string(400, 'p');
  std::string text = "http://" + long_user + "@" + long_host + ":99999" + long_path;
  ResolvedUrl result;
  ASSERT_EQ(ParseUrl(text, location, nullptr, result, nullptr, KeepPath::No), 1);
  EXPECT_EQ(location.host, std::string(kMaxHostBytes, 'h'));
  EXPECT_EQ(result.host, location.host);  // the fetch goes where the location says
  EXPECT_EQ(location.userinfo, std::string(kMaxUserinfoBytes, 'u'));
  EXPECT_EQ(location.port, 0);  // not 99999 - 65536 = 34463: a number too large reaches nothing
  // Only the copy kept in the location is shortened; the request path stays whole.
  EXPECT_EQ(result.path, long_path);  // the output is not cut, the stored path is
  EXPECT_EQ(location.path, long_path.substr(0, kMaxPathBytes));

  text = "http://h:65535/";
  ASSERT_EQ(ParseUrl(text, location, nullptr, result, nullptr, KeepPath::No), 1);
  EXPECT_EQ(location.port, 65535);
  text = "http://h:65616/";  // would wrap to 80
  ASSERT_EQ(ParseUrl(text, location, nullptr, result, nullptr, KeepPath::No), 1);
  EXPECT_EQ(location.port, 0);
}

// The limit falls inside the two-byte character after the 62 ASCII bytes, so the whole character
// is dropped and the host keeps 62 bytes.
TEST(ParseUrl, CuttingNeverSplitsADoubleByteCharacter) {
  FeedbackRecorder feedback;
  UrlParts location;
  // 62 ASCII bytes, then a two-byte character across the 63-byte limit.
  std::string text = "http://" + std::string(62, 'a') + "\x88\x9f" + "/";
  ResolvedUrl result;
  ASSERT_EQ(ParseUrl(text, location, nullptr, result, nullptr, KeepPath::No), 1);
  EXPECT_EQ(location.host, std::string(62, 'a'));
}

struct Split {
  const char* text;
  const char* scheme;
  const char* host;
  std::uint16_t port;
  const char* path;
};

TEST(SplitUrl, OverwritesTheLocationWithoutResolving) {
  for (const Split& split : {Split{"http://h:81/p/q.html", "http", "h", 81, "/p/q.html"},
                             Split{"http://h", "http", "h", 80, "/"},
                             Split{"http://h:", "http", "h", 0, "/"},
                             Split{"C:\\dir\\a.htm", "file", "", 7, "C:\\dir\\a.htm"},
                             Split{"/only/path", "", "", 7, "/only/path"},
                             Split{"relative.html", "", "", 7, "relative.html"},
                             Split{"http://user:pw@h:82/x", "http", "h", 82, "/x"}}) {
    SCOPED_TRACE(split.text);
    UrlParts location = HttpLocation("old", "/old/path", 7);
    location.userinfo = "kept";
    SplitUrl(split.text, location);
    EXPECT_EQ(location.scheme, split.scheme);
    EXPECT_EQ(location.host, split.host);
    EXPECT_EQ(location.port, split.port);
    EXPECT_EQ(location.path, split.path);
    EXPECT_EQ(location.userinfo, "kept");
  }
}

// Port 80 is left out of the address and any other port is written after a colon.
TEST(CanonicalAddress, NamesThePortOnlyWhenItIsNot80) {
  const ResolvedUrl on_80{"http", "h.example", 80, "/a?b=1"};
  EXPECT_EQ(CanonicalAddress(on_80), "http://h.example/a?b=1");
  const ResolvedUrl on_8080{"http", "h.example", 8080, "/"};
  EXPECT_EQ(CanonicalAddress(on_8080), "http://h.example:8080/");
}

}  // namespace
}  // namespace kestrel
