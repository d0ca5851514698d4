// Shift_JIS to UTF-8 for kestrel-dump's output, fast enough for pages of many megabytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

// What each character converts to, as its UTF-8 bytes packed into a word (first byte lowest,
// the count in the top byte), or none (0) when the bytes are not a character of code page
// 932. Packing the bytes once spares the output the UTF-16 step for every character.
struct SjisUtf8Table {
  using Packed = std::uint32_t;
  std::array<Packed, 256> single{};  // bytes that are characters by themselves
  // For each byte, its row in `pair` when it is a lead byte, else -1.
  std::array<std::int16_t, 256> lead_row{};
  // Row of the lead byte * 256 + trail: rows for the 60 lead bytes only.
  std::vector<Packed> pair = std::vector<Packed>(60 * 256);
  Packed replacement = 0;
};

// The table, filled from the platform's code page 932 conversion (text/cp932.h) the first time.
const SjisUtf8Table& SjisUtf8();

// Writes the UTF-8 of the character that starts with `byte` at `out` and moves `out` past it;
// `next` is the byte after it (0 when there is none). Returns how many bytes the character
// took: 2 for a lead byte and its trail, else 1 (a lead byte that `next` does not complete
// becomes one replacement character). Three bytes are stored whatever the length, so `out`
// needs room for three.
inline int PutUtf8(const SjisUtf8Table& table, unsigned char byte, unsigned char next,
                   char*& out) {
  if (byte < 0x80) {
    *out++ = static_cast<char>(byte);
    return 1;
  }
  SjisUtf8Table::Packed packed;
  int taken = 1;
  const int row = table.lead_row[byte];
  if (row < 0) {
    packed = table.single[byte];
  } else {
    packed = table.pair[static_cast<std::size_t>(row) * 256 + next];
    if (packed != 0) taken = 2;
  }
  if (packed == 0) packed = table.replacement;
  out[0] = static_cast<char>(packed & 0xFF);
  out[1] = static_cast<char>((packed >> 8) & 0xFF);
  out[2] = static_cast<char>((packed >> 16) & 0xFF);
  out += packed >> 24;
  return taken;
}

// Appends `sjis` to `out` as UTF-8, character by character, with the same results as
// Utf8FromSjis: every character is looked up in a table that the platform's code page 932
// conversion (text/cp932.h) fills the first time, so both give the same characters. A byte
// that does not start a valid character becomes one replacement character and the next byte
// starts afresh.
void AppendUtf8FromSjis(std::string_view sjis, std::string& out);

// The same for a text that arrives in pieces, which may end between the two bytes of a
// character: the pieces converted one after another, then Finish, give what the whole text
// converted at once gives, and no piece needs more room than three times its size.
class Utf8FromSjisPieces {
 public:
  // Appends the UTF-8 of `sjis`, continuing a lead byte kept from the piece before; a lead
  // byte that ends `sjis` is kept for the next piece.
  void Append(std::string_view sjis, std::string& out);
  // The same into `out`, which has room for 3 * (sjis.size() + 1) bytes; returns the end of
  // what was written. Spares a caller that reuses one buffer the clearing of that room.
  char* Write(std::string_view sjis, char* out);
  // Appends what a kept lead byte is when nothing follows it, and starts afresh.
  void Finish(std::string& out);

 private:
  char lead_ = 0;
  bool has_lead_ = false;
};

}  // namespace kestrel
