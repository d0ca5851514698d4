// The echo of a response header in the view while it arrives.
#pragma once

#include <string_view>

namespace kestrel {

// Where the echo goes. The shell draws each piece at x = column x charW, y = row x charH of
// the view with the fixed font; tests record the pieces. A null `draw` shows nothing.
struct HeaderEcho {
  void* context = nullptr;
  // Draws `text` (no line feed in it; other bytes as received) at a cell of the view.
  void (*draw)(void* context, int column, int row, std::string_view text) = nullptr;
};

// Where the next echoed byte goes: the echo starts at the top left, a line feed starts a new
// row at column 0, and text without a line feed continues the row in the next read.
struct EchoCursor {
  int column = 0;
  int row = 0;
};

// Echoes one read: splits it at each line feed and draws each non-empty piece at the cursor,
// which moves on past it.
void EchoHeaderBytes(const HeaderEcho& echo, EchoCursor& cursor, std::string_view bytes);

}  // namespace kestrel
