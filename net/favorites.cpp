#include "net/favorites.h"

#include <array>

#include "net/url.h"
#include "text/sjis.h"

namespace kestrel {

namespace {

constexpr std::string_view kShortcutExtension = ".URL";
constexpr std::string_view kNameWhenNothingIsLeft = "Kestrel";
constexpr std::string_view kUrlKey = "url=";

// Bytes no file name may hold, double-byte or not: none of them can be a second byte.
constexpr std::string_view kNeverInName = "\"*/:;<>?";
// Bytes a short (8.3) name refuses as well.
constexpr std::string_view kNeverInShortName = " +,.=";

bool IsControl(unsigned char byte) { return byte < 0x20; }

bool Contains(std::string_view set, char byte) { return set.find(byte) != std::string_view::npos; }

bool DroppedSingleByte(char byte, std::uint16_t platform_version) {
  if (IsControl(static_cast<unsigned char>(byte))) return true;
  if (Contains(kNeverInName, byte) || byte == '\\' || byte == '|') return true;
  if (platform_version < kVersionLongFileNames) {
    return Contains(kNeverInShortName, byte) || byte == '[' || byte == ']';
  }
  return false;
}

char AsciiUpper(char byte) { return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 32) : byte; }

// "CON", "PRN", "AUX", "NUL", "COM1"-"COM9" and "LPT1"-"LPT9" name devices whatever extension
// follows them; trailing spaces before the extension do not change that.
bool NamesADevice(std::string_view stem) {
  const std::size_t dot = stem.find('.');
  std::string_view base = stem.substr(0, dot);
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  std::string upper;
  for (const char byte : base) upper += AsciiUpper(byte);
  constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
  for (const std::string_view device : kDevices) {
    if (upper == device) return true;
  }
  return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
         upper[3] >= '1' && upper[3] <= '9';
}

}  // namespace

std::string FavoriteFileName(std::string_view caption, std::uint16_t platform_version) {
  std::string stem;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    const int kind = ByteKind(caption, i);
    if (kind == 1) {
      // A double-byte character goes in whole, its second byte whatever it is; a lead byte
      // without a valid second byte goes not at all.
      if (i + 1 < caption.size() && ByteKind(caption, i + 1) == 2) {
        stem.append(caption.substr(i, 2));
        ++i;
      }
      continue;
    }
    // Kind 0, or -1: the byte after a dropped lead byte stands alone.
    if (!DroppedSingleByte(caption[i], platform_version)) stem += caption[i];
  }
  // The "_" goes in before the cut, so that a long name still fits with it.
  if (NamesADevice(stem)) stem.insert(0, 1, '_');
  stem = std::string(CutToCharacters(stem, kMaxFileNameBytes - kShortcutExtension.size()));
  if (stem.empty()) stem = kNameWhenNothingIsLeft;
  return stem + std::string(kShortcutExtension);
}

std::string ShortcutFileText(std::string_view address) {
  std::string text = "[InternetShortcut]\nURL=";
  text.append(address);
  text += '\n';
  return text;
}

bool FeedShortcut(ShortcutReader& reader, std::string_view bytes) {
  using State = ShortcutReader::State;
  for (const char byte : bytes) {
    if (reader.state == State::Found) return true;
    const bool line_end = byte == '\n' || byte == '\r';
    switch (reader.state) {
      case State::LineStart:
      case State::Matching:
        if (line_end) {
          reader.state = State::LineStart;
          reader.matched = 0;
        } else if (AsciiUpper(byte) == AsciiUpper(kUrlKey[reader.matched])) {
          ++reader.matched;
          reader.state = reader.matched == kUrlKey.size() ? State::Collecting : State::Matching;
        } else {
          reader.state = State::SkippingLine;
        }
        break;
      case State::SkippingLine:
        if (line_end) {
          reader.state = State::LineStart;
          reader.matched = 0;
        }
        break;
      case State::Collecting:
        if (line_end) {
          reader.state = State::Found;
        } else if (reader.address.size() <= kMaxShortcutAddressBytes) {
          // One byte more than is kept, so that the cut can tell a split character.
          reader.address += byte;
        }
        break;
      case State::Found:
        break;
    }
  }
  return reader.state == State::Found;
}

std::optional<std::string> ShortcutAddress(const ShortcutReader& reader) {
  using State = ShortcutReader::State;
  if (reader.state != State::Found && reader.state != State::Collecting) return std::nullopt;
  if (reader.address.empty()) return std::nullopt;
  return std::string(CutToCharacters(reader.address, kMaxShortcutAddressBytes));
}

std::optional<std::string> ShortcutAddressIn(std::string_view content) {
  ShortcutReader reader;
  FeedShortcut(reader, content);
  return ShortcutAddress(reader);
}

}  // namespace kestrel
