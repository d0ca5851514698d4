// The file commands' readers and name makers over arbitrary bytes: the shortcut reader (fed
// whole and in pieces, which must agree), the favorite name made from a caption, the proposed
// save name and the paths beside the program. The first byte chooses the platform version and
// where the pieces are cut.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "net/favorites.h"
#include "net/local_path.h"
#include "net/program_files.h"
#include "net/save_name.h"
#include "text/sjis.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool Among(std::string_view set, char byte) { return set.find(byte) != std::string_view::npos; }

// No double-byte character of `text` is cut in half at its end.
bool EndsOnACharacter(std::string_view text) {
  return text.empty() || !kestrel::IsLeadByte(text, text.size() - 1);
}

void CheckShortcut(std::string_view content, std::size_t piece) {
  const std::optional<std::string> whole = kestrel::ShortcutAddressIn(content);
  kestrel::ShortcutReader reader;
  for (std::size_t at = 0; at < content.size(); at += piece) {
    kestrel::FeedShortcut(reader, content.substr(at, piece));
  }
  Check(kestrel::ShortcutAddress(reader) == whole);
  if (!whole) return;
  Check(!whole->empty() && whole->size() <= kestrel::kMaxShortcutAddressBytes);
  Check(whole->find_first_of("\r\n") == std::string::npos);
  Check(EndsOnACharacter(*whole));
}

void CheckFavoriteName(std::string_view caption, std::uint16_t version) {
  const std::string name = kestrel::FavoriteFileName(caption, version);
  Check(name.size() > 4 && name.size() <= kestrel::kMaxFileNameBytes);
  Check(name.substr(name.size() - 4) == ".URL");
  const std::string_view stem = std::string_view(name).substr(0, name.size() - 4);
  Check(EndsOnACharacter(stem));
  for (std::size_t i = 0; i < stem.size(); ++i) {
    const int kind = kestrel::ByteKind(stem, i);
    Check(kind != -1);
    if (kind == 1) Check(i + 1 < stem.size() && kestrel::ByteKind(stem, i + 1) == 2);
    if (kind != 0) continue;
    Check(static_cast<unsigned char>(stem[i]) >= 0x20);
    Check(!Among("\"*/:;<>?\\|", stem[i]));
    if (version < kestrel::kVersionLongFileNames) Check(!Among(" +,.=[]", stem[i]));
  }
}

void CheckSaveName(std::string_view path) {
  const std::string name = kestrel::ProposedSaveName(path);
  Check(name.size() <= kestrel::kMaxFileNameBytes);
  Check(EndsOnACharacter(name));
  for (std::size_t i = 0; i < name.size(); ++i) {
    const int kind = kestrel::ByteKind(name, i);
    Check(kind != -1);
    if (kind == 1) Check(i + 1 < name.size() && kestrel::ByteKind(name, i + 1) == 2);
    if (kind != 0) continue;
    Check(static_cast<unsigned char>(name[i]) >= 0x20);
    Check(!Among("?\"*<>|", name[i]));
    Check(!Among(kestrel::kPathSeparators, name[i]));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 65536) return 0;
  const std::uint8_t choices = data[0];
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  CheckShortcut(input, (choices & 0x0F) + 1);
  CheckFavoriteName(input, (choices & 0x10) != 0 ? 0x35F : 0x400);
  CheckSaveName(input);
  const std::string help = kestrel::HelpPagePath(input);
  Check(help.size() >= 12 && help.substr(help.size() - 12) == kestrel::kHelpPageName);
  const std::string documentation = kestrel::DocumentationPath(input);
  Check(documentation.size() == input.size() || documentation.size() == input.size() + 4);
  return 0;
}
