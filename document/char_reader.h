// Byte-by-byte reading of the SGML-removed lines, across line ends.
//
// The tree builder and the parse driver pull single bytes from here; the reader never copies a
// line. Each entry of SgmlLines normally ends in LF, so line ends reach the parser as ordinary
// whitespace. A null entry below LineCount (a line whose copy could not be allocated) reads as
// an empty line.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "document/char_class.h"

#include "document/line_feed.h"
#include "document/line_store.h"

namespace kestrel {

// How far back an Unread of the parser can reach: an end tag's name and its "</", with room
// to spare. A released line goes only once the lines after it hold at least this many bytes.
inline constexpr std::int64_t kUnreadReach = 256;

// What becomes of the lines a reader has read past.
enum class ReadLines {
  Kept,
  // Released (set to null) once the reader is far enough past them that no Unread of the
  // parser can reach back into them: for a caller that needs the lines only for the parse.
  Released,
};

class CharReader {
 public:
  // Reads `lines.SgmlLines` up to `lines.LineCount`, starting at line 0, column 0. The store
  // must outlive the reader and not change while it reads.
  explicit CharReader(const LineStore& lines);
  // The same, releasing the lines read past with ReadLines::Released. Reset must then come
  // before the reader has left the first line that holds a byte.
  CharReader(LineStore& lines, ReadLines read_lines);
  // The same, reading each line only once `feed` has it: the lines are still being made on
  // another thread, which changes no line the feed has handed over.
  CharReader(LineStore& lines, ReadLines read_lines, const LineFeed* feed);

  // Returns the byte at the position (1-255) and advances; 0 at the end of input, and on
  // every call after that. Moving on to a new line shows its index as the stage tag "%5d  ".
  int Next() {
    const auto byte = static_cast<unsigned char>(*at_);
    if (byte != 0) {
      ++at_;
      return byte;
    }
    return NextLine();
  }

  // Takes the bytes of the current line from the position up to the first byte in `stops`
  // (which always holds NUL), and moves past them. A run never crosses a line end: it may be
  // empty, and the byte after it is for Next to read.
  std::string_view TakeRun(const ByteSet& stops) {
    const char* start = at_;
    const char* end = start;
    // Four bytes a round: a text run is tens of bytes. Each byte is looked at only once the
    // one before it is known not to be the NUL.
    const auto stops_at = [&stops](const char* at) {
      return stops[static_cast<unsigned char>(*at)];
    };
    while (!stops_at(end)) {
      if (stops_at(end + 1)) {
        end += 1;
        break;
      }
      if (stops_at(end + 2)) {
        end += 2;
        break;
      }
      if (stops_at(end + 3)) {
        end += 3;
        break;
      }
      end += 4;
    }
    at_ = end;
    return {start, static_cast<std::size_t>(end - start)};
  }

  // The run that `c`, the byte Next returned last, starts: `c` and the bytes after it in the
  // line up to the first byte in `stops`, moved past like TakeRun's. Empty, and nothing
  // moved, when `c` is not the byte just before the position in the line.
  std::string_view TakeRunFrom(int c, const ByteSet& stops) {
    if (at_ == line_ || static_cast<unsigned char>(at_[-1]) != c) return {};
    const char* start = at_ - 1;
    TakeRun(stops);
    return {start, static_cast<std::size_t>(at_ - start)};
  }

  // The byte at the position without moving past it; 0 at the end of the line (whatever
  // follows it) and of the input.
  int Peek() const { return static_cast<unsigned char>(*at_); }

  // Back to line 0, column 0.
  void Reset();

  // The index of the current line, counted from 0; LineCount at the end of input.
  std::int32_t LineIndex() const { return line_index_; }

  // Moves back `count` positions, across line ends; the end of input counts as one position
  // after the last byte. Stops at line 0, column 0.
  void Unread(std::int32_t count) {
    // Almost always within the current line: the parser gives back a byte or a tag name.
    if (count <= at_ - line_) {
      at_ -= count;
      return;
    }
    UnreadAcrossLines(count);
  }

 private:
  void UnreadAcrossLines(std::int32_t count);
  int NextLine();
  void ShowProgress();
  void Enter(std::int32_t line_index);

  void ReleaseBehind(std::int32_t left_length);
  std::int32_t LeftLength(std::int32_t line_index) const;

  const LineStore& lines_;
  LineStore* releasable_ = nullptr;  // set with ReadLines::Released
  const LineFeed* feed_ = nullptr;
  std::int32_t fed_ = 0;  // lines the feed is known to have handed over
  // The lines left for good are those before furthest_; of them, those from released_ on are
  // not released yet and hold bytes_behind_ bytes. The lengths of the newest kLeftRing of
  // them are kept here, by line index: a line is left once, so they are pushed in order and
  // never need a queue of their own. An older one (only behind a long run of missing lines) is
  // measured again.
  static constexpr std::uint32_t kLeftRing = 512;
  std::array<std::int32_t, kLeftRing> left_lengths_{};
  std::int32_t released_ = 0;
  std::int64_t bytes_behind_ = 0;
  std::int32_t furthest_ = 0;
  std::int32_t line_index_ = 0;
  const char* line_ = "";  // the current line's text; "" for a null line and the end
  // The position in line_: a pointer rather than a column, which every byte read would add.
  const char* at_ = line_;
  // The stage tag last shown, "%5d  " of progress_index_, right-aligned at the end of the
  // buffer whose other bytes are spaces: the next line's tag is this one counted up by one.
  std::array<char, 16> progress_{};
  std::int32_t progress_index_ = -2;
  std::int32_t progress_start_ = 0;
};

// Reads on from `c`, a byte the reader returned, past white space; returns the first byte that
// is not white space (0 at the end of input). `reader` is a CharReader, or another reader of
// bytes with its Next.
template <typename Reader>
int SkipWhitespace(int c, Reader& reader) {
  while (IsWhitespace(c)) c = reader.Next();
  return c;
}

}  // namespace kestrel
