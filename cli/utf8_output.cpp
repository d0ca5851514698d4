#include "cli/utf8_output.h"

#include <array>
#include <cstdint>
#include <vector>

#include "text/cp932.h"
#include "text/sjis.h"
#include "text/utf8.h"

namespace kestrel {

namespace {

using Packed = SjisUtf8Table::Packed;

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

// Converts every single byte and every pair in one call: each candidate stands on a line of
// its own, and one that is not a character comes back as more than one unit on its line.
SjisUtf8Table Build() {
  SjisUtf8Table table;
  table.lead_row.fill(-1);
  for (int byte = 0x81; byte <= 0xFC; ++byte) {
    if (InLeadRange(static_cast<unsigned char>(byte))) {
      table.lead_row[static_cast<std::size_t>(byte)] =
          static_cast<std::int16_t>(LeadRow(static_cast<unsigned char>(byte)));
    }
  }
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

}  // namespace

const SjisUtf8Table& SjisUtf8() {
  static const SjisUtf8Table table = Build();
  return table;
}

namespace {

// Converts `sjis` at `next`, which has room for three bytes a byte (no character takes more
// than three bytes in UTF-8, and none of one byte more than three), and returns the end. With
// Keep::LastLead a lead byte that ends `sjis` is left unconverted and `kept` is set.
enum class Keep { Nothing, LastLead };

char* Convert(std::string_view sjis, char* next, Keep keep, bool& kept) {
  const SjisUtf8Table& table = SjisUtf8();
  kept = false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(sjis.data());
  const std::size_t size = sjis.size();
  std::size_t i = 0;
  while (i < size) {
    const unsigned char byte = bytes[i];
    if (i + 1 == size && keep == Keep::LastLead && table.lead_row[byte] >= 0) {
      kept = true;
      break;
    }
    i += static_cast<std::size_t>(PutUtf8(table, byte, i + 1 < size ? bytes[i + 1] : 0, next));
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
    if (PutUtf8(SjisUtf8(), static_cast<unsigned char>(lead_), static_cast<unsigned char>(sjis[0]),
                next) == 2) {
      sjis.remove_prefix(1);
    }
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
