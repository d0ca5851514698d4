#include "document/find_text.h"

#include <algorithm>
#include <cstring>

#include "text/sjis.h"

namespace kestrel {

namespace {

std::string_view LineOf(const std::array<LineText, kMaxLines>& table, std::int32_t index) {
  const char* text = table[static_cast<std::size_t>(index)].get();
  return text != nullptr ? std::string_view(text) : std::string_view();
}

// The first byte-for-byte match at or after `from` that starts on a character: a match on the
// second byte of a double-byte character ("A" in the katakana 0x83 0x41) would draw half a
// character red.
std::size_t FindExact(std::string_view text, std::string_view pattern, std::size_t from) {
  for (std::size_t at = text.find(pattern, from); at != std::string_view::npos;
       at = text.find(pattern, at + 1)) {
    if (ByteKind(text, at) != 2 && ByteKind(text, at) != -1) return at;
  }
  return std::string_view::npos;
}

// FindNoCase looks at the whole text, so that each byte's kind is judged from the line's start.
std::size_t FindFolded(std::string_view text, std::string_view pattern, std::size_t from) {
  while (from < text.size()) {
    const std::size_t at = FindNoCase(text.substr(from), pattern);
    if (at == std::string_view::npos) return at;
    const std::size_t found = from + at;
    // The kinds FindNoCase compared were judged from `from`; a match must also be one when
    // judged from the line's start.
    bool same = true;
    for (std::size_t i = 0; i < pattern.size() && same; ++i) {
      same = ByteKind(text, found + i) == ByteKind(pattern, i);
    }
    if (same) return found;
    from = found + 1;
  }
  return std::string_view::npos;
}

}  // namespace

std::optional<TextMatch> FindNext(const std::array<LineText, kMaxLines>& table,
                                  std::int32_t line_count, std::string_view pattern,
                                  FoldCase fold_case, SearchPosition& position) {
  if (pattern.empty()) return std::nullopt;
  line_count = std::clamp<std::int32_t>(line_count, 0, kMaxLines);
  if (position.line < 0 || position.line >= line_count) position = SearchPosition{};
  for (std::int32_t line = position.line; line < line_count; ++line) {
    const std::string_view text = LineOf(table, line);
    const std::size_t from = line == position.line ? position.offset : 0;
    if (from > text.size()) continue;
    const std::size_t at = fold_case == FoldCase::On ? FindFolded(text, pattern, from)
                                                     : FindExact(text, pattern, from);
    if (at != std::string_view::npos) {
      position = SearchPosition{line, at + pattern.size()};
      return TextMatch{line, at};
    }
  }
  position = SearchPosition{};
  return std::nullopt;
}

WrappedPlace WrapPosition(const std::array<LineText, kMaxLines>& table, std::int32_t line_count,
                          std::int32_t line, std::size_t offset, std::int32_t wrap_width) {
  line_count = std::clamp<std::int32_t>(line_count, 0, kMaxLines);
  line = std::clamp<std::int32_t>(line, 0, std::max(line_count - 1, 0));
  WrappedPlace place;
  for (std::int32_t index = 0; index < line; ++index) {
    std::string_view rest = LineOf(table, index);
    do {
      rest.remove_prefix(WrappedRowLength(rest, wrap_width));
      ++place.row;
    } while (!rest.empty());
  }
  std::string_view rest = line < line_count ? LineOf(table, line) : std::string_view();
  while (true) {
    const std::size_t length = WrappedRowLength(rest, wrap_width);
    // The place lies in this row, or this is the line's last row.
    if (offset < length || length >= rest.size()) break;
    offset -= length;
    rest.remove_prefix(length);
    ++place.row;
  }
  place.column = static_cast<std::int32_t>(offset);
  return place;
}

}  // namespace kestrel
