/*
 * Re-encodes Shift_JIS text as EUC-JP, ISO-2022-JP or UTF-8. The EUC-JP and ISO-2022-JP encoders
 * walk the input once, turning each lead-and-trail pair into its JIS X 0208 row and cell through
 * SjisPairToJis. ISO-2022-JP also keeps the character set it is currently in and writes an escape
 * only when that set changes. UTF-8 goes through code page 932 to UTF-16, and each unit is then
 * packed by itself.
 */
#include "text/sjis_encoders.h"

#include <new>

#include "feedback/feedback.h"
#include "text/cp932.h"
#include "text/sjis.h"

namespace kestrel {

namespace {

bool IsHalfWidthKatakana(unsigned char byte) { return byte >= 0xA1 && byte <= 0xDF; }

unsigned char ByteAt(std::string_view text, std::size_t position) {
  return static_cast<unsigned char>(text[position]);
}

void Append(std::string& out, unsigned char byte) { out.push_back(static_cast<char>(byte)); }

constexpr std::string_view kEscapeAscii = "\x1B(B";
constexpr std::string_view kEscapeKanji = "\x1B$B";
constexpr std::string_view kEscapeKatakana = "\x1B(I";

// The character set the ISO-2022-JP output is in at the moment; SjisToJis starts in Ascii and
// returns to Ascii before it returns.
enum class JisMode { Ascii, Katakana, Kanji };

}  // namespace

JisPair SjisPairToJis(unsigned char lead, unsigned char trail) {
  // Each lead byte covers two JIS rows: trail bytes below 0x9F the odd row, the rest the even.
  int first = lead < 0xA0 ? 2 * (lead - 0x70) : 2 * (lead - 0xB0);
  int second = 0;
  if (trail >= 0x9F) {
    second = trail - 0x7E;
  } else {
    // Example: lead 0x88 with trail 0x40 takes the odd row 47 (0x2F) and the cell 0x40-0x1F =
    // 0x21.
    --first;
    // The trail range skips 0x7F, so the cells above it sit one lower.
    second = trail >= 0x80 ? trail - 0x20 : trail - 0x1F;
  }
  return {static_cast<unsigned char>(first), static_cast<unsigned char>(second)};
}

std::string SjisToEuc(std::string_view sjis) {
  std::string out;
  out.reserve(sjis.size() * 2);
  for (std::size_t i = 0; i < sjis.size(); ++i) {
    const unsigned char byte = ByteAt(sjis, i);
    if (InLeadRange(byte)) {
      // A lead byte that is the last byte of the input has no trail, so it is dropped by leaving
      // the loop.
      if (i + 1 == sjis.size()) break;
      const unsigned char trail = ByteAt(sjis, ++i);
      if (IsTrailByte(trail)) {
        const JisPair pair = SjisPairToJis(byte, trail);
        Append(out, static_cast<unsigned char>(pair.first + 0x80));
        Append(out, static_cast<unsigned char>(pair.second + 0x80));
      } else {
        Append(out, byte);
        Append(out, trail);
      }
    } else if (IsHalfWidthKatakana(byte)) {
      // 0x8E is SS2, which selects the half-width katakana set for the one byte after it.
      Append(out, 0x8E);
      Append(out, byte);
    } else {
      Append(out, byte);
    }
  }
  return out;
}

std::string SjisToJis(std::string_view sjis) {
  std::string out;
  out.reserve(sjis.size() * 8);
  JisMode mode = JisMode::Ascii;
  // The escape is written only on a change of mode, so a run of kanji costs a single ESC $ B.
  auto enter = [&](JisMode wanted, std::string_view escape) {
    if (mode == wanted) return;
    out.append(escape);
    mode = wanted;
  };
  for (std::size_t i = 0; i < sjis.size(); ++i) {
    const unsigned char byte = ByteAt(sjis, i);
    if (byte == '\n') {
      enter(JisMode::Ascii, kEscapeAscii);
      Append(out, byte);
    } else if (InLeadRange(byte)) {
      if (i + 1 == sjis.size()) break;
      const unsigned char trail = ByteAt(sjis, ++i);
      if (IsTrailByte(trail)) {
        const JisPair pair = SjisPairToJis(byte, trail);
        enter(JisMode::Kanji, kEscapeKanji);
        Append(out, pair.first);
        Append(out, pair.second);
      } else {
        Append(out, byte);
        Append(out, trail);
      }
    } else if (IsHalfWidthKatakana(byte)) {
      enter(JisMode::Katakana, kEscapeKatakana);
      // ISO-2022-JP sends JIS X 0201 katakana as 7-bit bytes, so 0xB1 goes out as 0x31.
      Append(out, byte & 0x7F);
    } else {
      enter(JisMode::Ascii, kEscapeAscii);
      Append(out, byte);
    }
  }
  // Output that ended in kanji or katakana gets a closing ESC ( B; empty or all-ASCII input gets
  // none.
  enter(JisMode::Ascii, kEscapeAscii);
  return out;
}

std::string Utf16ToUtf8(std::u16string_view units) {
  std::string out;
  out.reserve(units.size() * 3);
  for (const char16_t unit : units) {
    if (unit < 0x80) {
      Append(out, static_cast<unsigned char>(unit));
    } else if (unit < 0x800) {
      // Example: U+00E9 gives 0xC0|0x03 = 0xC3, then 0x80|0x29 = 0xA9.
      Append(out, static_cast<unsigned char>(0xC0 | (unit >> 6)));
      Append(out, static_cast<unsigned char>(0x80 | (unit & 0x3F)));
    } else {
      // Every unit from 0x800 up, surrogates included, takes three bytes: U+4E9C gives 0xE4, 0xBA,
      // 0x9C.
      Append(out, static_cast<unsigned char>(0xE0 | (unit >> 12)));
      Append(out, static_cast<unsigned char>(0x80 | ((unit >> 6) & 0x3F)));
      Append(out, static_cast<unsigned char>(0x80 | (unit & 0x3F)));
    }
  }
  return out;
}

std::string SjisToUtf8(std::string_view sjis) {
  std::u16string units;
  try {
    units = Cp932ToUtf16(sjis);
  } catch (const std::bad_alloc&) {
    // Nothing sensible can be sent without the value; the program gives up as a whole.
    ShowMessageBox("convert error");
    // Ends the whole program; control never reaches the UTF-8 step without the units.
    FatalExit(1);
  }
  return Utf16ToUtf8(units);
}

}  // namespace kestrel
