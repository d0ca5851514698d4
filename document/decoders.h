// Decoders from the document codes (EUC-JP, ISO-2022-JP, UTF-8) into Shift_JIS, one
// NUL-terminated line at a time.
//
// Malformed input never fails: every byte sequence is decoded by fixed rules. No decoder
// lengthens a line: each writes at most as many bytes as its input line has (up to the NUL),
// so an output of the line's length plus one byte for the terminator is always enough.
#pragma once

#include <cstddef>
#include <memory>

namespace kestrel {

// Maps a JIS X 0208 byte pair (row and cell, 0x21-0x7E each for real characters) to its
// Shift_JIS pair, in place, by the arithmetic mapping; any byte values are accepted and the
// result is taken modulo 256. 0x30 0x21 becomes 0x88 0x9F.
void JisToSjisPair(unsigned char& first, unsigned char& second);

// Decodes an EUC-JP line into `output`, which must hold strlen(line) + 1 bytes. A pair of
// bytes from 0xA0 up is a JIS X 0208 character; 0x8E introduces a half-width katakana byte;
// 0x8F and such a pair is a JIS X 0212 character, which becomes its code page 932 form when
// code page 932 has exactly that character (the IBM extension kanji, "~", the numero sign)
// and "?" otherwise; anything else is copied, a 0x8F not followed by such a pair too. A
// character cut off by the end of the line is dropped. Returns the bytes written, not
// counting the NUL that ends them.
std::size_t EucToSjis(char* output, const char* line);

// Decodes an ISO-2022-JP line into `output`, which must hold strlen(line) + 1 bytes. The line
// starts in single-byte mode; ESC "$" ... and ESC "K" switch to double-byte, ESC "(" ... and
// ESC "H" back; escapes that are not understood are copied. A pair outside JIS X 0208 whose
// mapping gives a 0 byte gets "?" for that byte, so no NUL comes before the end. Returns the
// bytes written, not counting the NUL.
std::size_t JisToSjis(char* output, const char* line);

// Decodes a UTF-8 line into 16-bit units, writing at most `capacity` bytes (capacity / 2
// units) and always ending the units with a 0 unit when there is room for one. Continuation
// bytes are not checked; a sequence cut by the end of the line ends the units there; four-byte
// sequences are read as a three-byte one and a stray byte. Returns the units written, not
// counting the terminating 0. strlen(line) + 1 units always hold the whole line.
std::size_t Utf8ToUtf16(char16_t* output, const char* line, std::size_t capacity);

// The 16-bit work area of Utf8ToSjis. One area serves every line of a pass: it grows to the
// longest line seen and is kept, so converting a document does not allocate per line.
struct Utf16WorkArea {
  std::unique_ptr<char16_t[]> units;
  std::size_t capacity_units = 0;
};

// Grows `work` to hold the units of a line of `line_length` bytes, with room to spare; false,
// and no area, when the memory cannot be had.
bool ReserveWorkArea(Utf16WorkArea& work, std::size_t line_length);

// Decodes a UTF-8 line into Shift_JIS (code page 932) through `work`, writing at most
// `capacity` bytes into `output`, the terminating NUL included, and never half of a
// double-byte character. A unit with no Shift_JIS form (a byte-order mark, most non-Japanese
// letters, each half of a surrogate pair) becomes "?". Returns the bytes written, not
// counting the NUL; with capacity 0 nothing is written and 0 is returned. When the work area
// cannot grow to the line, shows the message box "convert error" and ends the program with
// exit status 1 (FatalExit). The bytes are those of Utf8ToUtf16 and then Utf16ToCp932 on the
// whole line; most lines are converted unit by unit through the remembered unit forms
// (text/cp932_units.h), which give the same bytes without a converter call per line.
std::size_t Utf8ToSjis(char* output, const char* line, std::size_t capacity,
                       Utf16WorkArea& work);

}  // namespace kestrel
