// Raw answers in tests/fixtures/http and what a fetch must make of them.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "net/http_response.h"

namespace kestrel::testing_net {

using namespace std::string_view_literals;

struct ResponseFixture {
  const char* file;
  ContentKind kind;
  std::string_view stored;   // what the temporary file must hold
  const char* message;       // the repair message box, or "" for none
};

inline constexpr ResponseFixture kResponseFixtures[] = {
    {"plain_text.http", ContentKind::Document,
     "<html><body>\x93\xfa\x96\x7b\x8c\xea</body></html>\r\n"sv, ""},
    {"capital_letters.http", ContentKind::Document, "<P>SHOUTING</P>\r\n"sv, ""},
    {"image.http", ContentKind::Image, "GIF89a\x01\x00\x01\x00\x00\x00\x00;"sv, ""},
    {"application_xml.http", ContentKind::Document, "<?xml version=\"1.0\"?><a/>"sv, ""},
    {"other.http", ContentKind::Other, "\x00\x01\x02\x03\xff"sv, ""},
    // No Content-Type line, but the body read with the header names an image.
    {"no_type_image_in_body.http", ContentKind::Image, "Content-Type: image/png\r\n"sv, ""},
    // No body: the answer is stored as its own document, Location line and all.
    {"redirect.http", ContentKind::Document,
     "HTTP/1.0 302 Found\r\nLocation: http://h/new\r\n\r\n"sv, "size zero"},
    {"bare_linefeeds.http", ContentKind::Document, "<html>lf</html>\n"sv, "linefeed illeg"},
    {"bare_returns.http", ContentKind::Document, "cr body\r"sv, "linefeed illeg 2"},
};

inline std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(KESTREL_FIXTURES) + "/http/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace kestrel::testing_net
