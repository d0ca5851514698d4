#include "cli/utf8_output.h"

#include <array>
#include <cstdint>
#include <vector>

#include "text/cp932.h"
#include "text/sjis.h"
#include "text/utf8.h"

namespace kestrel {

namespace {

// What one character converts to, as its UTF-8 bytes packed into a word (first byte lowest,
// the count in the top byte), or none (0) when the bytes are not a character of code page
// 932. Packing the bytes once here spares the output the UTF-16 step for every character.
using Packed = std::uint32_t;

struct Table {
  std::array<Packed, 256> single{};         // bytes that are characters by themselves
  // Row of the lead byte (LeadRow) * 256 + trail: rows for the 60 lead bytes only.
  std::vector<Packed> pair = std::vector<Packed>(60 * 256);
  Packed replacement = 0;
};

// The row of a lead byte (0x81-0x9F, 0xE0-0xFC) in Table::pair.
std::size_t LeadRow(unsigned char lead) {
  return lead <= 0x9F ? static_cast<std::size_t>(lead - 0x81)
                      : static_cast<std::size_t>(lead - 0xE0) + (0x9F - 0x81 + 1);
}

// The UTF-8 form of `unit`, packed as the table keeps it.
Packed PackUnit(char16_t unit) {
  char bytes[kMaxUtf8Bytes];
  const std::size_t count = EncodeUtf8(unit, bytes);
  Packed packed = static_cast<Packed>(count) << 24;
  for (std::size_t i = 0; i < count; ++i) {
    packed |= static_cast<Packed>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  }
  return packed;
}

// Writes the bytes of a packed character at `out` and returns their end. Up to three bytes
// are written one by one, so `out` needs room only for the character itself.
char* PutPacked(Packed packed, char* out) {
  const std::size_t count = packed >> 24;
  out[0] = static_cast<char>(packed & 0xFF);
  if (count > 1) out[1] = static_cast<char>((packed >> 8) & 0xFF);
  if (count > 2) out[2] = static_cast<char>((packed >> 16) & 0xFF);
  return out + count;
}

// Converts every single byte and every pair in one call: each candidate stands on a line of
// its own, and one that is not a character comes back as more than one unit on its line.
Table Build() {
  Table table;
  std::string candidates;
  std::vector<std::uint16_t> keys;
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    if (InLeadRange(static_cast<unsigned char>(byte))) continue;
    candidates += static_cast<char>(byte);
    candidates += '\n';
    keys.push_back(static_cast<std::uint16_t>(byte));
  }
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!InLeadRange(static_cast<unsigned char>(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      candidates += static_cast<char>(lead);
      candidates += static_cast<char>(trail);
      candidates += '\n';
      keys.push_back(static_cast<std::uint16_t>(lead << 8 | trail));
    }
  }
  const std::u16string units = Cp932ToUtf16(candidates);
  std::size_t next = 0;
  for (const std::uint16_t key : keys) {
    std::size_t end = next;
    while (end < units.size() && units[end] != u'\n') ++end;
    if (end == next + 1 && units[next] != 0) {
      if (key < 0x100) {
        table.single[key] = PackUnit(units[next]);
      } else {
        table.pair[LeadRow(static_cast<unsigned char>(key >> 8)) * 256 + (key & 0xFF)] =
            PackUnit(units[next]);
      }
    }
    next = end + 1;
  }
  // What the conversion makes of a lone lead byte.
  const std::u16string lone = Cp932ToUtf16(std::string_view("\x81", 1));
  table.replacement = PackUnit(lone.size() == 1 && lone[0] != 0 ? lone[0] : u'\u30FB');
  return table;
}

const Table& TableOnce() {
  static const Table table = Build();
  return table;
}

// What a lead byte and the byte after it are as one character, or 0.
Packed PairUnit(const Table& table, char lead, char trail) {
  return table.pair[LeadRow(static_cast<unsigned char>(lead)) * 256 +
                    static_cast<unsigned char>(trail)];
}

// Converts `sjis` at `next`, which has room for three bytes a byte (no character takes more
// than three bytes in UTF-8, and none of one byte more than three), and returns the end. With
// Keep::LastLead a lead byte that ends `sjis` is left unconverted and `kept` is set.
enum class Keep { Nothing, LastLead };

char* Convert(std::string_view sjis, char* next, Keep keep, bool& kept) {
  const Table& table = TableOnce();
  kept = false;
  for (std::size_t i = 0; i < sjis.size();) {
    const auto byte = static_cast<unsigned char>(sjis[i]);
    if (byte < 0x80) {
      *next++ = static_cast<char>(byte);
      ++i;
      continue;
    }
    Packed unit = 0;
    std::size_t length = 1;
    if (InLeadRange(byte)) {
      if (i + 1 < sjis.size()) {
        unit = PairUnit(table, sjis[i], sjis[i + 1]);
        if (unit != 0) length = 2;
      } else if (keep == Keep::LastLead) {
        kept = true;
        break;
      }
    } else {
      unit = table.single[byte];
    }
    next = PutPacked(unit != 0 ? unit : table.replacement, next);
    i += length;
  }
  return next;
}

}  // namespace

void AppendUtf8FromSjis(std::string_view sjis, std::string& out) {
  const std::size_t start = out.size();
  out.resize(start + sjis.size() * 3);
  bool kept = false;
  const char* end = Convert(sjis, out.data() + start, Keep::Nothing, kept);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

void Utf8FromSjisPieces::Append(std::string_view sjis, std::string& out) {
  if (sjis.empty()) return;
  const std::size_t start = out.size();
  out.resize(start + (sjis.size() + 1) * 3);
  char* next = Write(sjis, out.data() + start);
  out.resize(static_cast<std::size_t>(next - out.data()));
}

char* Utf8FromSjisPieces::Write(std::string_view sjis, char* next) {
  if (sjis.empty()) return next;
  if (has_lead_) {
    // The kept lead byte and the first byte of this piece make a character, or the lead byte
    // is none and the first byte starts afresh.
    has_lead_ = false;
    const Table& table = TableOnce();
    const Packed unit = PairUnit(table, lead_, sjis[0]);
    next = PutPacked(unit != 0 ? unit : table.replacement, next);
    if (unit != 0) sjis.remove_prefix(1);
  }
  bool kept = false;
  next = Convert(sjis, next, Keep::LastLead, kept);
  if (kept) {
    has_lead_ = true;
    lead_ = sjis.back();
  }
  return next;
}

void Utf8FromSjisPieces::Finish(std::string& out) {
  if (!has_lead_) return;
  has_lead_ = false;
  AppendUtf8FromSjis(std::string_view(&lead_, 1), out);
}

}  // namespace kestrel
