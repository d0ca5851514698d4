/*
 * Copies text with every control byte (below 0x20, and 0x7F) turned into a blank. The request
 * variant keeps each CR LF pair ending a header line, up to and including the first empty line, so
 * the header still prints as lines.
 */
#include "cli/control_bytes.h"

namespace kestrel {

namespace {

constexpr bool IsControl(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return value < 0x20 || value == 0x7F;
}

}  // namespace

std::string BlankControlBytes(std::string_view text) {
  std::string shown(text);
  for (char& byte : shown) {
    if (IsControl(byte)) byte = ' ';
  }
  return shown;
}

std::string RequestForTerminal(std::string_view request) {
  const std::size_t blank_line = request.find("\r\n\r\n");
  const std::size_t header_end =
      blank_line == std::string_view::npos ? request.size() : blank_line + 4;
  std::string shown(request);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // A pair is kept only when its LF lies inside the header. With no empty line, header_end is
    // the whole request, so every CR LF stays.
    const bool line_end = i + 1 < header_end && shown[i] == '\r' && shown[i + 1] == '\n';
    if (line_end) {
      ++i;  // the line feed of the pair stays too
    } else if (IsControl(shown[i])) {
      shown[i] = ' ';
    }
  }
  return shown;
}

}  // namespace kestrel
