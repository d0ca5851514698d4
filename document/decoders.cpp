#include "document/decoders.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <string_view>

#include "feedback/feedback.h"
#include "text/cp932.h"
#include "text/cp932_units.h"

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

// The arithmetic mapping of a JIS X 0208 row and cell to Shift_JIS, modulo 256: the first
// byte depends on the row alone, the second on the row's parity and the cell.
struct SjisPair {
  unsigned char first;
  unsigned char second;
};
constexpr SjisPair MapJisPair(unsigned first, unsigned second) {
  const unsigned row_offset = first < 0x5F ? 0x70 : 0xB0;
  unsigned cell_offset = 0x7E;
  if (first % 2 != 0) cell_offset = second <= 0x5F ? 0x1F : 0x20;
  return {static_cast<unsigned char>(((first + 1u) >> 1) + row_offset),
          static_cast<unsigned char>(second + cell_offset)};
}

// The mapping as tables, so that a decoder looks each byte up instead of working it out:
// lead[first] is the first Shift_JIS byte, trail[first & 1][second] the second.
struct PairTables {
  unsigned char lead[256];
  unsigned char trail[2][256];
};

// For ISO-2022-JP, whose pairs are the row and cell bytes themselves. A pair outside JIS X
// 0208 can map to a 0 byte, which would cut the line short and lose its line end: it shows as
// "?" instead.
constexpr PairTables MakeJisPairTables() {
  PairTables tables{};
  auto visible = [](unsigned char byte) { return byte == 0 ? static_cast<unsigned char>('?') : byte; };
  for (unsigned byte = 0; byte < 256; ++byte) {
    tables.lead[byte] = visible(MapJisPair(byte, 0).first);
    for (unsigned parity = 0; parity < 2; ++parity) {
      tables.trail[parity][byte] = visible(MapJisPair(parity, byte).second);
    }
  }
  return tables;
}

// For EUC-JP, whose pairs are the row and cell with the high bit set (both from 0xA0 up).
constexpr PairTables MakeEucPairTables() {
  PairTables tables{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    tables.lead[byte] = MapJisPair((byte - 0x80) & 0xFF, 0).first;
    for (unsigned parity = 0; parity < 2; ++parity) {
      tables.trail[parity][byte] = MapJisPair(parity, (byte - 0x80) & 0xFF).second;
    }
  }
  return tables;
}

constexpr PairTables kJisPairs = MakeJisPairTables();
constexpr PairTables kEucPairs = MakeEucPairTables();

// The bytes an ISO-2022-JP line treats apart from text: its end, an escape and the line ends.
constexpr auto kJisControls = [] {
  std::array<bool, 256> controls{};
  controls[0] = controls[kEscape] = controls['\n'] = controls['\r'] = true;
  return controls;
}();

// Utf8ToSjis the quick way: each unit, decoded as Utf8ToUtf16 decodes it, is looked up in
// the remembered unit forms and written straight out, keeping whole characters within `limit`
// bytes as Utf16ToCp932 does. The line is bytes..end, without a NUL. Returns false, having
// written what it may, when a unit has no plain form (a surrogate): the caller converts the
// line the long way instead. Unbounded: the caller knows that the output cannot pass the
// limit, as when ASCII stays itself and the limit is the line's length (every other sequence
// takes at least as many bytes as its form).
enum class Bound { Checked, Unbounded };

template <Bound kBound>
bool Utf8ToSjisByUnitForms(char* output, const unsigned char* at, const unsigned char* end,
                           std::size_t limit, bool keeps_ascii, std::size_t& written) {
  constexpr bool kChecked = kBound == Bound::Checked;
  char* out = output;
  char* const out_end = output + limit;
  written = 0;
  while (at < end) {
    const unsigned char lead = at[0];
    std::uint32_t unit = lead;
    if (lead < 0x80) {
      ++at;
      if (keeps_ascii) {
        if (kChecked && out == out_end) break;
        *out++ = static_cast<char>(lead);
        continue;
      }
    } else if ((lead & 0x20) == 0) {
      // A sequence cut off by the line's end ends the units there.
      if (end - at < 2) break;
      unit = ((lead & 0x1Fu) << 6) | (at[1] & 0x3Fu);
      at += 2;
    } else {
      if (end - at < 3) break;
      // Taken modulo 65536: the lead's fifth bit (a four-byte sequence's) falls off the top.
      unit = ((lead & 0x0Fu) << 12) | ((at[1] & 0x3Fu) << 6) | (at[2] & 0x3Fu);
      at += 3;
    }
    // A 0 unit (an overlong NUL) has no plain form either: it ends the text, the long way.
    const std::uint16_t form = Cp932UnitForm(static_cast<char16_t>(unit));
    if (IsDoubleByteForm(form)) {
      if (kChecked && out_end - out < 2) break;
      out[0] = static_cast<char>(form >> 8);
      out[1] = static_cast<char>(form & 0xFF);
      out += 2;
    } else if (IsSingleByteForm(form)) {
      if (kChecked && out == out_end) break;
      *out++ = static_cast<char>(form & 0xFF);
    } else {
      return false;
    }
  }
  written = static_cast<std::size_t>(out - output);
  return true;
}

// Follows the ISO-2022-JP escape at `at`: ESC "$" ... and ESC "K" switch to double-byte mode,
// ESC "(" ... and ESC "H" back; an escape that is not understood is copied to `out`. Moves
// `at` past the escape and returns true, or returns false when the line ends inside it.
bool FollowEscape(const unsigned char*& at, char*& out, bool& double_byte) {
  const unsigned char designator = at[1];
  if (designator == 0) return false;
  std::size_t length = 2;
  if (designator == '$' || designator == '(') {
    const unsigned char final_byte = at[2];
    if (final_byte == 0) return false;
    length = 3;
    // ESC "$" "(" "D" and the like carry one byte more.
    if (designator == '$' && final_byte == '(') {
      if (at[3] == 0) return false;
      length = 4;
    }
  }
  if (designator == 'K' || designator == '$') {
    double_byte = true;
  } else if (designator == 'H' || designator == '(') {
    double_byte = false;
  } else {
    *out++ = static_cast<char>(kEscape);
    *out++ = static_cast<char>(designator);
  }
  at += length;
  return true;
}

}  // namespace

void JisToSjisPair(unsigned char& first, unsigned char& second) {
  const SjisPair pair = MapJisPair(first, second);
  first = pair.first;
  second = pair.second;
}

std::size_t EucToSjis(char* output, const char* line) {
  const auto* at = reinterpret_cast<const unsigned char*>(line);
  char* out = output;
  while (true) {
    const unsigned char first = at[0];
    if (first >= 0xA0) {
      const unsigned char second = at[1];
      if (second >= 0xA0) {
        out[0] = static_cast<char>(kEucPairs.lead[first]);
        out[1] = static_cast<char>(kEucPairs.trail[first & 1][second]);
      } else {
        if (second == 0) break;
        out[0] = static_cast<char>(first);
        out[1] = static_cast<char>(second);
      }
      out += 2;
      at += 2;
    } else if (first < 0x80) {
      if (first == 0) break;
      *out++ = static_cast<char>(first);
      ++at;
    } else if (first == 0x8F) {
      const unsigned char row = at[1];
      const unsigned char cell = row == 0 ? 0 : at[2];
      // Cut off by the end of the line, the character is dropped, as a lone first byte is.
      if (row == 0 || (row >= 0xA0 && cell == 0)) break;
      if (row >= 0xA0 && cell >= 0xA0) {
        // A JIS X 0212 character: its three bytes become at most two.
        out += PutSupplementaryKanji(row, cell, out);
        at += 3;
      } else {
        // No three-byte character after all: the 0x8F is copied and what follows is read as
        // usual.
        *out++ = static_cast<char>(first);
        ++at;
      }
    } else if (first == 0x8E) {
      // A half-width katakana byte has the same value in Shift_JIS.
      const unsigned char kana = at[1];
      if (kana == 0) break;
      *out++ = static_cast<char>(kana);
      at += 2;
    } else {
      *out++ = static_cast<char>(first);
      ++at;
    }
  }
  *out = '\0';
  return static_cast<std::size_t>(out - output);
}

std::size_t JisToSjis(char* output, const char* line) {
  const auto* at = reinterpret_cast<const unsigned char*>(line);
  char* out = output;
  bool double_byte = false;
  while (true) {
    unsigned char first = *at;
    if (double_byte) {
      while (!kJisControls[first] && at[1] != 0) {
        out[0] = static_cast<char>(kJisPairs.lead[first]);
        out[1] = static_cast<char>(kJisPairs.trail[first & 1][at[1]]);
        out += 2;
        at += 2;
        first = *at;
      }
      if (!kJisControls[first]) break;  // half a pair at the end
    } else {
      while (!kJisControls[first]) {
        *out++ = static_cast<char>(first);
        first = *++at;
      }
    }
    if (first == 0) break;
    if (first == kEscape) {
      if (!FollowEscape(at, out, double_byte)) break;
    } else {
      // A line end, which ends double-byte mode.
      double_byte = false;
      *out++ = static_cast<char>(first);
      ++at;
    }
  }
  *out = '\0';
  return static_cast<std::size_t>(out - output);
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

bool ReserveWorkArea(Utf16WorkArea& work, std::size_t line_length) {
  const std::size_t units_needed = line_length + 1;
  if (work.capacity_units >= units_needed) return true;
  // Grow with room to spare, so a document whose lines get longer and longer does not
  // reallocate at every line.
  const std::size_t grown = units_needed + units_needed / 2;
  work.units.reset(new (std::nothrow) char16_t[grown]);
  work.capacity_units = work.units ? grown : 0;
  return work.units != nullptr;
}

std::size_t Utf8ToSjis(char* output, const char* line, std::size_t capacity,
                       Utf16WorkArea& work) {
  if (capacity == 0) return 0;
  const std::size_t units_needed = std::strlen(line) + 1;
  if (!ReserveWorkArea(work, units_needed - 1)) {
    ShowMessageBox("convert error");
    FatalExit(1);
  }
  const std::size_t length = units_needed - 1;
  const auto* bytes = reinterpret_cast<const unsigned char*>(line);
  const std::size_t limit = capacity - 1;
  const bool keeps_ascii = Cp932KeepsAscii();
  std::size_t written = 0;
  const bool converted =
      keeps_ascii && limit >= length
          ? Utf8ToSjisByUnitForms<Bound::Unbounded>(output, bytes, bytes + length, limit,
                                                    keeps_ascii, written)
          : Utf8ToSjisByUnitForms<Bound::Checked>(output, bytes, bytes + length, limit,
                                                  keeps_ascii, written);
  if (converted) {
    output[written] = '\0';
    return written;
  }
  const std::size_t count =
      Utf8ToUtf16(work.units.get(), line, units_needed * sizeof(char16_t));
  // An overlong encoding of NUL decodes to a 0 unit, which ends the text as the terminator does.
  std::u16string_view units(work.units.get(), count);
  units = units.substr(0, units.find(u'\0'));
  written = Utf16ToCp932(units, output, capacity - 1);
  output[written] = '\0';
  return written;
}

}  // namespace kestrel
