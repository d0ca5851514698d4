// Finding a string in the document's lines, and where a place of a line is shown when lines
// are wrapped. The window's find command and kestrel-dump's --find both go through here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "document/line_store.h"

namespace kestrel {

// Where the next search begins: a line index and a byte offset in it.
struct SearchPosition {
  std::int32_t line = 0;
  std::size_t offset = 0;
};

struct TextMatch {
  std::int32_t line = 0;
  std::size_t offset = 0;  // byte offset of the match in its line
};

enum class FoldCase { Off, On };

// Searches `table` (LineCount lines) for `pattern` from `position` on: with fold-case off byte
// for byte, with it on through FindNoCase. Either way a match starts on a character of the
// line, never on the second byte of a double-byte one, and never spans two lines. A position
// beyond the document starts again at the top. Found: the match, and the position moves behind
// it. Not found up to the end of the document: none, and the position goes back to the top.
// An empty pattern finds nothing and leaves the position alone.
std::optional<TextMatch> FindNext(const std::array<LineText, kMaxLines>& table,
                                  std::int32_t line_count, std::string_view pattern,
                                  FoldCase fold_case, SearchPosition& position);

// Where byte `offset` of line `line` is shown with rows wrapped at `wrap_width` cells
// (WrappedRowLength): its row, counted from 0 at the document's first line, and its column in
// that row.
struct WrappedPlace {
  std::int64_t row = 0;
  std::int32_t column = 0;
};
WrappedPlace WrapPosition(const std::array<LineText, kMaxLines>& table, std::int32_t line_count,
                          std::int32_t line, std::size_t offset, std::int32_t wrap_width);

}  // namespace kestrel
