/*
 * Classifies Shift_JIS bytes and uses that to search text and wrap rows. IsLeadByte decides by the
 * parity of the run of lead-range bytes before a position, and ByteKind adds whether the byte
 * follows a lead. FindNoCase instead carries each byte's kind forward through NextByteKind.
 * WrappedRowLength uses IsLeadByte to keep a row from splitting a character.
 */
#include "text/sjis.h"

#include <algorithm>
#include <array>

namespace kestrel {

bool IsTrailByte(unsigned char byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

bool IsLeadByte(std::string_view text, std::size_t position) {
  if (!InLeadRange(static_cast<unsigned char>(text[position]))) return false;
  std::size_t run = 0;
  // Counts the lead-range bytes directly to the left: for "\x88\x88\x88" at position 2 the run is
  // 2, which is even, so that byte is a lead.
  while (run < position && InLeadRange(static_cast<unsigned char>(text[position - run - 1]))) {
    ++run;
  }
  return run % 2 == 0;
}

int ByteKind(std::string_view text, std::size_t position) {
  // The byte after a lead is that lead's second byte whatever its value, so a lead-range byte
  // there is a trail (2), and a byte outside the trail ranges is -1.
  if (position > 0 && IsLeadByte(text, position - 1)) {
    return IsTrailByte(static_cast<unsigned char>(text[position])) ? 2 : -1;
  }
  return InLeadRange(static_cast<unsigned char>(text[position])) ? 1 : 0;
}

namespace {

unsigned char FoldAscii(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

// The kind of a byte follows from the kind of the byte before it alone, which lets a search
// classify every byte in one left-to-right pass instead of rescanning lead-byte runs.
int NextByteKind(int previous_kind, unsigned char byte) {
  if (previous_kind == 1) return IsTrailByte(byte) ? 2 : -1;
  return InLeadRange(byte) ? 1 : 0;
}

}  // namespace

std::size_t FindNoCase(std::string_view text, std::string_view pattern) {
  if (pattern.size() > kMaxFindPattern || pattern.size() > text.size()) {
    return std::string_view::npos;
  }
  if (pattern.empty()) return 0;

  // The pattern's kinds are computed as if it began a text, so its first byte is never a trail.
  std::array<signed char, kMaxFindPattern> pattern_kinds{};
  int kind = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    kind = NextByteKind(kind, static_cast<unsigned char>(pattern[i]));
    pattern_kinds[i] = static_cast<signed char>(kind);
  }

  const std::size_t last_start = text.size() - pattern.size();
  // start_kind carries the kind of text[start] from one start to the next, so each new start costs
  // one step instead of a rescan.
  int start_kind = 0;
  for (std::size_t start = 0; start <= last_start; ++start) {
    start_kind = NextByteKind(start_kind, static_cast<unsigned char>(text[start]));
    int text_kind = start_kind;
    std::size_t matched = 0;
    while (true) {
      const auto text_byte = static_cast<unsigned char>(text[start + matched]);
      const auto pattern_byte = static_cast<unsigned char>(pattern[matched]);
      // Comparing kinds first keeps the pattern "a" off the trail 0x41 of 0x83 0x41, whose kind is
      // 2.
      if (text_kind != pattern_kinds[matched]) break;
      const bool same = text_kind == 0 ? FoldAscii(text_byte) == FoldAscii(pattern_byte)
                                       : text_byte == pattern_byte;
      if (!same) break;
      if (++matched == pattern.size()) return start;
      text_kind = NextByteKind(text_kind, static_cast<unsigned char>(text[start + matched]));
    }
  }
  return std::string_view::npos;
}

std::size_t WrappedRowLength(std::string_view rest, int width) {
  std::size_t length = std::min<std::size_t>(rest.size(), width > 0 ? static_cast<std::size_t>(width) : 0);
  // Backing off one byte keeps a row from ending on a lead byte; when all of the rest fits,
  // nothing is cut.
  if (length > 0 && length < rest.size() && IsLeadByte(rest, length - 1)) --length;
  // A row that would be empty (width 0, or width 1 with a lead byte first) still takes one
  // character: two bytes for a lead byte with a byte after it, otherwise one.
  if (length == 0 && !rest.empty()) {
    length = (rest.size() >= 2 && InLeadRange(static_cast<unsigned char>(rest[0]))) ? 2 : 1;
  }
  return length;
}

}  // namespace kestrel
