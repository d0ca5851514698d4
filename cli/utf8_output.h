// Shift_JIS to UTF-8 for kestrel-dump's output, fast enough for pages of many megabytes.
#pragma once

#include <string>
#include <string_view>

namespace kestrel {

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
