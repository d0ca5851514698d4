#include "document/decoders.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <string_view>

#include "feedback/feedback.h"
#include "text/cp932.h"

namespace kestrel {

namespace {

constexpr unsigned char kEscape = 0x1B;

unsigned char Byte(const char* line, std::size_t at) {
  return static_cast<unsigned char>(line[at]);
}

// The JIS X 0212 characters that code page 932 has, by their two EUC-JP bytes after 0x8F.
struct SupplementaryKanji {
  std::uint16_t euc;
  unsigned char first;
  unsigned char second;  // 0 for a single byte
};
constexpr SupplementaryKanji kSupplementaryKanji[] = {
#include "document/jis_x0212_cp932.inc"
};

// Writes the Shift_JIS form of the JIS X 0212 character `row` `cell` (EUC-JP bytes), or "?"
// when code page 932 does not have it; returns the bytes written, one or two.
std::size_t PutSupplementaryKanji(unsigned char row, unsigned char cell, char* output) {
  const std::uint16_t euc = static_cast<std::uint16_t>(row << 8 | cell);
  const auto* end = std::end(kSupplementaryKanji);
  const auto* found = std::lower_bound(
      std::begin(kSupplementaryKanji), end, euc,
      [](const SupplementaryKanji& entry, std::uint16_t wanted) { return entry.euc < wanted; });
  if (found == end || found->euc != euc) {
    output[0] = '?';
    return 1;
  }
  output[0] = static_cast<char>(found->first);
  if (found->second == 0) return 1;
  output[1] = static_cast<char>(found->second);
  return 2;
}

}  // namespace

void JisToSjisPair(unsigned char& first, unsigned char& second) {
  const unsigned row_offset = first < 0x5F ? 0x70 : 0xB0;
  unsigned cell_offset = 0x7E;
  if (first % 2 != 0) cell_offset = second <= 0x5F ? 0x1F : 0x20;
  first = static_cast<unsigned char>(((first + 1u) >> 1) + row_offset);
  second = static_cast<unsigned char>(second + cell_offset);
}

std::size_t EucToSjis(char* output, const char* line) {
  std::size_t written = 0;
  std::size_t at = 0;
  while (true) {
    unsigned char first = Byte(line, at);
    if (first == 0) break;
    if (first >= 0xA0) {
      unsigned char second = Byte(line, at + 1);
      if (second == 0) break;
      if (second >= 0xA0) {
        first = static_cast<unsigned char>(first - 0x80);
        second = static_cast<unsigned char>(second - 0x80);
        JisToSjisPair(first, second);
      }
      output[written++] = static_cast<char>(first);
      output[written++] = static_cast<char>(second);
      at += 2;
    } else if (first == 0x8F) {
      const unsigned char row = Byte(line, at + 1);
      const unsigned char cell = row == 0 ? 0 : Byte(line, at + 2);
      // Cut off by the end of the line, the character is dropped, as a lone first byte is.
      if (row == 0 || (row >= 0xA0 && cell == 0)) break;
      if (row >= 0xA0 && cell >= 0xA0) {
        // A JIS X 0212 character: its three bytes become at most two.
        written += PutSupplementaryKanji(row, cell, output + written);
        at += 3;
      } else {
        // No three-byte character after all: the 0x8F is copied and what follows is read as
        // usual.
        output[written++] = static_cast<char>(first);
        ++at;
      }
    } else if (first == 0x8E) {
      // A half-width katakana byte has the same value in Shift_JIS.
      const unsigned char kana = Byte(line, at + 1);
      if (kana == 0) break;
      output[written++] = static_cast<char>(kana);
      at += 2;
    } else {
      output[written++] = static_cast<char>(first);
      ++at;
    }
  }
  output[written] = '\0';
  return written;
}

std::size_t JisToSjis(char* output, const char* line) {
  bool double_byte = false;
  std::size_t written = 0;
  std::size_t at = 0;
  while (true) {
    unsigned char first = Byte(line, at);
    if (first == 0) break;
    if (first == kEscape) {
      const unsigned char designator = Byte(line, at + 1);
      if (designator == 0) break;
      std::size_t length = 2;
      if (designator == '$' || designator == '(') {
        const unsigned char final_byte = Byte(line, at + 2);
        if (final_byte == 0) break;
        length = 3;
        // ESC "$" "(" "D" and the like carry one byte more.
        if (designator == '$' && final_byte == '(') {
          if (Byte(line, at + 3) == 0) break;
          length = 4;
        }
      }
      if (designator == 'K' || designator == '$') {
        double_byte = true;
      } else if (designator == 'H' || designator == '(') {
        double_byte = false;
      } else {
        output[written++] = static_cast<char>(kEscape);
        output[written++] = static_cast<char>(designator);
      }
      at += length;
    } else if (first == '\n' || first == '\r') {
      double_byte = false;
      output[written++] = static_cast<char>(first);
      ++at;
    } else if (double_byte) {
      unsigned char second = Byte(line, at + 1);
      if (second == 0) break;
      JisToSjisPair(first, second);
      // Bytes outside the JIS X 0208 range can map to 0 modulo 256; a NUL would cut the line
      // short and lose its line end, so it shows as "?" instead.
      if (first == 0) first = '?';
      if (second == 0) second = '?';
      output[written++] = static_cast<char>(first);
      output[written++] = static_cast<char>(second);
      at += 2;
    } else {
      output[written++] = static_cast<char>(first);
      ++at;
    }
  }
  output[written] = '\0';
  return written;
}

std::size_t Utf8ToUtf16(char16_t* output, const char* line, std::size_t capacity) {
  const std::size_t units = capacity / sizeof(char16_t);
  if (units == 0) return 0;
  std::size_t written = 0;
  std::size_t at = 0;
  // The last unit is kept for the terminator, so a short output still ends properly.
  while (written + 1 < units) {
    const unsigned char lead = Byte(line, at);
    if (lead == 0) break;
    if (lead <= 0x7F) {
      output[written++] = lead;
      ++at;
    } else if ((lead & 0x20) == 0) {
      const unsigned char second = Byte(line, at + 1);
      if (second == 0) break;
      output[written++] = static_cast<char16_t>(((lead & 0x1F) << 6) | (second & 0x3F));
      at += 2;
    } else {
      const unsigned char second = Byte(line, at + 1);
      if (second == 0) break;
      const unsigned char third = Byte(line, at + 2);
      if (third == 0) break;
      output[written++] = static_cast<char16_t>(((lead & 0x1F) << 12) | ((second & 0x3F) << 6) |
                                                (third & 0x3F));
      at += 3;
    }
  }
  output[written] = 0;
  return written;
}

std::size_t Utf8ToSjis(char* output, const char* line, std::size_t capacity,
                       Utf16WorkArea& work) {
  if (capacity == 0) return 0;
  const std::size_t units_needed = std::strlen(line) + 1;
  if (work.capacity_units < units_needed) {
    // Grow with room to spare, so a document whose lines get longer and longer does not
    // reallocate at every line.
    const std::size_t grown = units_needed + units_needed / 2;
    work.units.reset(new (std::nothrow) char16_t[grown]);
    work.capacity_units = work.units ? grown : 0;
    if (!work.units) {
      ShowMessageBox("convert error");
      FatalExit(1);
    }
  }
  const std::size_t count =
      Utf8ToUtf16(work.units.get(), line, units_needed * sizeof(char16_t));
  // An overlong encoding of NUL decodes to a 0 unit, which ends the text as the terminator does.
  std::u16string_view units(work.units.get(), count);
  units = units.substr(0, units.find(u'\0'));
  const std::size_t written = Utf16ToCp932(units, output, capacity - 1);
  output[written] = '\0';
  return written;
}

}  // namespace kestrel
