#include "net/header_echo.h"

#include <climits>

namespace kestrel {

void EchoHeaderBytes(const HeaderEcho& echo, EchoCursor& cursor, std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t line_feed = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, line_feed);
    if (!piece.empty()) {
      if (echo.draw != nullptr) echo.draw(echo.context, cursor.column, cursor.row, piece);
      // A row without line feeds only grows while the header buffer allows, but keep the
      // arithmetic in range whatever the caller feeds.
      const auto room = static_cast<std::size_t>(INT_MAX - cursor.column);
      cursor.column += static_cast<int>(piece.size() < room ? piece.size() : room);
    }
    if (line_feed == std::string_view::npos) break;
    if (cursor.row < INT_MAX) ++cursor.row;
    cursor.column = 0;
    bytes.remove_prefix(line_feed + 1);
  }
}

}  // namespace kestrel
