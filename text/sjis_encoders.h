// Shift_JIS to the other Japanese codes a server may expect: EUC-JP, ISO-2022-JP and UTF-8.
//
// These are the encoding counterparts of the document decoders, used to send form values in
// the code of the page they came from. The input is Shift_JIS text as the form controls hold
// it: a lead byte is 0x81-0x9F or 0xE0-0xFC, a valid trail byte 0x40-0x7E or 0x80-0xFC, and
// 0xA1-0xDF is a half-width katakana.
#pragma once

#include <string>
#include <string_view>

namespace kestrel {

// A JIS X 0208 character as its two bytes (0x21-0x7E each for the standard rows).
struct JisPair {
  unsigned char first;
  unsigned char second;
};

// The Shift_JIS pair (lead, trail) as its JIS X 0208 pair, by the usual arithmetic. Pairs
// beyond the standard rows (user-defined and vendor areas, leads from 0xF0) give bytes outside
// 0x21-0x7E, computed modulo 256; they are passed on as they come out.
JisPair SjisPairToJis(unsigned char lead, unsigned char trail);

// Shift_JIS to EUC-JP: a double-byte character becomes its JIS pair with the high bits set, a
// half-width katakana byte is preceded by 0x8E (SS2), every other byte is copied. A lead byte
// with an invalid trail byte is copied together with that byte; a lead byte at the end is
// dropped. At most twice as long as the input.
std::string SjisToEuc(std::string_view sjis);

// Shift_JIS to ISO-2022-JP (RFC 1468), starting and ending in ASCII: ESC $ B before kanji,
// ESC ( I before half-width katakana (sent with the high bit cleared, JIS X 0201), ESC ( B
// before anything else after either. A line feed always returns to ASCII before it is
// written, so every line starts in ASCII. A lead byte with an invalid trail byte is copied
// together with that byte without a change of escape; a lead byte at the end is dropped. At
// most eight bytes per input byte (a lone katakana: escape in, the byte, escape out).
std::string SjisToJis(std::string_view sjis);

// UTF-16 units to UTF-8, each unit by itself (one to three bytes). Code page 932 gives no
// surrogates; one that came anyway is written as its own three bytes.
std::string Utf16ToUtf8(std::u16string_view units);

// Shift_JIS to UTF-8 by way of UTF-16 with the code page 932 mapping (text/cp932.h). Bytes
// that are not valid code page 932 come out as the platform's replacement character. If the
// UTF-16 buffer cannot be allocated, shows "convert error" and ends the program with exit
// code 1 (FatalExit); running out of room for the UTF-8 text throws std::bad_alloc.
std::string SjisToUtf8(std::string_view sjis);

}  // namespace kestrel
